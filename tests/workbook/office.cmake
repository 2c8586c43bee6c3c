# Tests of the office engine against the installed office suite; only where the engine is built.
if(TARGET tallivor_office)
    find_program(TALLIVOR_OFFICE_TEST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    add_executable(office_tests
        ${CMAKE_CURRENT_LIST_DIR}/OfficeLifecycleTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OfficeSpreadsheetTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OfficeTestSupport.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OfficeWriteBatchTest.cpp)
    target_link_libraries(office_tests PRIVATE tallivor_office tallivor_xlsx GTest::gtest_main)
    target_compile_definitions(office_tests PRIVATE
        TALLIVOR_OFFICE_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/OfficeFixtures.py"
        TALLIVOR_PYTHON="${TALLIVOR_OFFICE_TEST_PYTHON}")
    tallivor_warnings(office_tests)
    gtest_discover_tests(office_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 300)
endif()
