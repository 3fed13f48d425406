# Installs the build into a temporary prefix and plays the installed game from there.
add_test(NAME install.AnInstalledGameRunsFromItsPrefix
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install-check.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install.AnInstalledGameRunsFromItsPrefix PROPERTIES TIMEOUT 300)
