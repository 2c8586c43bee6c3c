# Tests of the start-up environment; they run headless on Qt's offscreen platform.
add_executable(startup_instance_helper StartupInstanceHelper.cpp)
target_link_libraries(startup_instance_helper PRIVATE tallivor_startup)
tallivor_warnings(startup_instance_helper)

add_executable(startup_tests
    StartupTestMain.cpp
    StartupCommandLineTest.cpp
    StartupFoldersTest.cpp
    StartupFontsLogoTest.cpp
    StartupSingleInstanceTest.cpp)
target_link_libraries(startup_tests PRIVATE tallivor_startup GTest::gtest)
target_compile_definitions(startup_tests PRIVATE
    TALLIVOR_INSTANCE_HELPER="$<TARGET_FILE:startup_instance_helper>")
add_dependencies(startup_tests startup_instance_helper)
tallivor_warnings(startup_tests)
gtest_discover_tests(startup_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 30)
