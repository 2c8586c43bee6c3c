# run_tests: the run's core against an in-memory spreadsheet, and (with the GUI) the controller, the processing
# window and batch runs through the real program on real workbooks.
add_executable(run_tests
    ${CMAKE_CURRENT_LIST_DIR}/FakeSpreadsheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RowSelectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadStepTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WriteStepTest.cpp
)
tallivor_warnings(run_tests)
if(TARGET tallivor_run)
    target_sources(run_tests PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/RunTestMain.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RunControllerTest.cpp
    )
    target_link_libraries(run_tests PRIVATE tallivor_run GTest::gtest)
else()
    target_link_libraries(run_tests PRIVATE tallivor_run_core GTest::gtest_main)
endif()
gtest_discover_tests(run_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
if(TARGET tallivor_run AND TARGET tallivor_spreadsheet)
    target_sources(run_tests PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/RunWorkbookTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RunScreenshotTest.cpp)
    target_compile_definitions(run_tests PRIVATE
        TALLIVOR_DEMO_WORKBOOK="${PROJECT_SOURCE_DIR}/examples/demo.xlsx")
endif()
if(TARGET tallivor AND TARGET tallivor_run AND TARGET tallivor_spreadsheet)
    target_sources(run_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RunBatchTest.cpp)
    target_compile_definitions(run_tests PRIVATE
        TALLIVOR_EXECUTABLE="$<TARGET_FILE:tallivor>"
        TALLIVOR_DEMO_CONFIGURATION="${PROJECT_SOURCE_DIR}/examples/demo.tlvcfg")
    add_dependencies(run_tests tallivor)
endif()
