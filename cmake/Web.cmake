# The browser build (Debian's emscripten; scripts/web.sh sets it up and builds the libraries).
# The same objects make two programs: the page's game (game.js, game.wasm, game.data) and the
# command line under node (gravemaw.js, gravemaw.wasm) reading and writing real files.

# The save decoder, the JSON readers and CLI11 throw: WebAssembly's own exceptions.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its libc++ keeps coroutines under std::experimental (platform/core/Coroutine.h), which clang
# 14 accepts with a notice that later versions will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# SDL2_mixer and SDL2_ttf built static export only their "-static" targets.
foreach(lib SDL2_mixer SDL2_ttf)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
        add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
endforeach()

set(GRAVEMAW_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")

function(gravemaw_web_executables app_sources)
    set(common -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576)
    # The page: files in IndexedDB, the assets and fonts preloaded at the paths the desktop
    # game reads them from, SDL's audio resumed on the first tap or key.
    set_target_properties(gravemaw PROPERTIES OUTPUT_NAME game SUFFIX .js)
    target_link_options(gravemaw PRIVATE ${common} -sENVIRONMENT=web -lidbfs.js -sFORCE_FILESYSTEM=1
        "-sEXPORTED_RUNTIME_METHODS=[FS,callMain]"
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[gravemaw_sdl_audio_helpers]
        "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
        "SHELL:--preload-file ${GRAVEMAW_ASSETS_DIR}@/assets"
        "SHELL:--preload-file ${GRAVEMAW_WEB_FONTS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
        "SHELL:--preload-file ${GRAVEMAW_WEB_FONTS}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

    add_executable(gravemaw_node ${app_sources})
    target_link_libraries(gravemaw_node PRIVATE gravemaw_game gravemaw_sdl CLI11::CLI11)
    target_compile_definitions(gravemaw_node PRIVATE GRAVEMAW_VERSION="${PROJECT_VERSION}")
    add_dependencies(gravemaw_node gravemaw_assets)
    gravemaw_warnings(gravemaw_node)
    set_target_properties(gravemaw_node PROPERTIES OUTPUT_NAME gravemaw SUFFIX .js)
    target_link_options(gravemaw_node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node-pre.js")
    set_property(TARGET gravemaw_node APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node-pre.js)
    set_property(TARGET gravemaw APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/library.js)
endfunction()
