# Build time. Most of a fresh build is spent parsing the same third-party headers (GoogleTest,
# spdlog/fmt, nlohmann-json, GLM, Box2D) in one small file after another. Two remedies, applied
# to every first-party target once all are defined (gravemaw_speed_up_build at the end of the
# top-level CMakeLists, so folder lists stay free of them):
# - unity builds: each target compiles its sources a batch at a time, so the headers are read
#   once per batch, not once per file. A batch is compiled as one file, so names in anonymous
#   namespaces must differ between the files of a target (give helpers specific names).
# - precompiled headers: the heavy headers are parsed once per build and reused by every target
#   with the same flags (the libraries share one, the tests another).
option(GRAVEMAW_UNITY_BUILD "Compile each target in unity batches" ON)
set(GRAVEMAW_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per unity batch")
option(GRAVEMAW_PCH "Precompile the heavy third-party headers" ON)
option(GRAVEMAW_LEAN_TEST_DEBUG_INFO "Build the tests with line tables only (-g1)" OFF)
set(GRAVEMAW_TEST_OPTIMIZE "" CACHE STRING "Optimisation of the tests' own code, e.g. -O0 (empty: the build type's)")

set(GRAVEMAW_PCH_library
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <span> <string> <string_view>
    <unordered_map> <vector>
    <box2d/box2d.h> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>
    <spdlog/spdlog.h>)
set(GRAVEMAW_PCH_test ${GRAVEMAW_PCH_library} <filesystem> <fstream> <gmock/gmock.h> <gtest/gtest.h>)

# Every target defined in `dir` and the folders added below it.
function(gravemaw_targets_below dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        gravemaw_targets_below(${sub} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(gravemaw_speed_up_build)
    gravemaw_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
            continue()
        endif()
        get_target_property(links ${target} LINK_LIBRARIES)
        set(kind library)
        if("GTest::gtest" IN_LIST links)
            set(kind test)
            if(GRAVEMAW_LEAN_TEST_DEBUG_INFO)
                # Line tables are enough for a failing test's stack trace, and much less to write.
                target_compile_options(${target} PRIVATE -g1)
            endif()
            # The game under test is optimised as the build type says; the tests' own code
            # (assertions, fixtures) is quick to run and, unoptimised, much quicker to compile.
            if(GRAVEMAW_TEST_OPTIMIZE)
                target_compile_options(${target} PRIVATE ${GRAVEMAW_TEST_OPTIMIZE})
            endif()
        endif()
        if(GRAVEMAW_UNITY_BUILD)
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                UNITY_BUILD_BATCH_SIZE ${GRAVEMAW_UNITY_BATCH_SIZE})
            if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
                # GCC takes every file of a batch for a header, and so warns about each test
                # fixture in an anonymous namespace; in a .cpp that is what one wants.
                target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
            endif()
        endif()
        if(NOT GRAVEMAW_PCH)
            continue()
        endif()
        # The first target of each kind and set of compile options compiles the header; the
        # rest reuse it (a precompiled header only serves the options it was built with).
        # Reusing makes a target wait for the owner's whole build, so the fuzz targets, which
        # compile only the few sources they parse with, keep a header of their own instead of
        # waiting for the engine library they never link.
        get_target_property(target_dir ${target} SOURCE_DIR)
        set(pch_kind ${kind})
        if(target_dir STREQUAL "${PROJECT_SOURCE_DIR}/fuzz")
            set(pch_kind fuzz)
        endif()
        get_target_property(options ${target} COMPILE_OPTIONS)
        string(MD5 group "${pch_kind};${options}")
        if(NOT DEFINED pch_owner_${group})
            target_precompile_headers(${target} PRIVATE ${GRAVEMAW_PCH_${kind}})
            set(pch_owner_${group} ${target})
        else()
            target_precompile_headers(${target} REUSE_FROM ${pch_owner_${group}})
        endif()
    endforeach()
endfunction()
