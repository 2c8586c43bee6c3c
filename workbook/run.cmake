# The run: the Qt-free core (row selection, reading and writing over a spreadsheet) and, with the GUI, the
# processing window and the controller the main window's event table calls.
add_library(tallivor_run_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/RowSelection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadStep.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadStepAnalyser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WriteStep.cpp
)
target_include_directories(tallivor_run_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_run_core PUBLIC tallivor_names)
tallivor_warnings(tallivor_run_core)
