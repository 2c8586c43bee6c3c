# Tests of the error report: names and report text, the failure record, and real crashes of a helper program.
add_executable(error_report_crash_helper ErrorReportCrashHelper.cpp)
target_link_libraries(error_report_crash_helper PRIVATE tallivor_error_report tallivor_texts)
# The helper must fail with the signal itself; the sanitizers would stop it first.
target_compile_options(error_report_crash_helper PRIVATE -fno-sanitize=all)
tallivor_warnings(error_report_crash_helper)

add_executable(error_report_tests ErrorReportTest.cpp ErrorReportCrashTest.cpp)
target_link_libraries(error_report_tests PRIVATE tallivor_error_report tallivor_texts GTest::gtest_main)
target_compile_definitions(error_report_tests PRIVATE
    TALLIVOR_CRASH_HELPER="$<TARGET_FILE:error_report_crash_helper>"
    TALLIVOR_CRASH_HELPER_SOURCE="${CMAKE_CURRENT_SOURCE_DIR}/ErrorReportCrashHelper.cpp")
add_dependencies(error_report_tests error_report_crash_helper)
tallivor_warnings(error_report_tests)
gtest_discover_tests(error_report_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 30)
