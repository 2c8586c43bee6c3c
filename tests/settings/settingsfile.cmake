# Tests of the settings file format, the settings keys and the installation identifier.
add_executable(settingsfile_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/SettingsFileTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SettingsKeysTest.cpp)
target_link_libraries(settingsfile_tests PRIVATE tallivor_settingsfile GTest::gtest_main)
tallivor_warnings(settingsfile_tests)
gtest_discover_tests(settingsfile_tests)
