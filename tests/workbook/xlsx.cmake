# Tests of the embedded .xlsx engine: reading, writing and saving real workbooks, number formats, bad input.
find_program(TALLIVOR_SOFFICE soffice)
find_program(TALLIVOR_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_executable(xlsx_tests
    ${CMAKE_CURRENT_LIST_DIR}/XlsxTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XlsxReadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XlsxWriteTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XlsxRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XlsxNumberFormatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XlsxBadInputTest.cpp)
target_link_libraries(xlsx_tests PRIVATE tallivor_spreadsheet tallivor_xlsx PkgConfig::LIBZIP GTest::gtest_main)
target_compile_definitions(xlsx_tests PRIVATE
    TALLIVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TALLIVOR_SOFFICE="${TALLIVOR_SOFFICE}"
    TALLIVOR_PYTHON="${TALLIVOR_SYSTEM_PYTHON}")
tallivor_warnings(xlsx_tests)
gtest_discover_tests(xlsx_tests DISCOVERY_TIMEOUT 30)
