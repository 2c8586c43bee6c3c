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

if(TALLIVOR_BUILD_GUI)
    add_library(tallivor_run STATIC
        ${CMAKE_CURRENT_LIST_DIR}/CancelPoll.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ResultListModel.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProcessingWindow.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RunMessages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RunController.cpp
    )
    set_target_properties(tallivor_run PROPERTIES AUTOMOC ON)
    target_include_directories(tallivor_run PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(tallivor_run PUBLIC tallivor_run_core tallivor_texts tallivor_startup Qt6::Widgets)
    # The engines behind CreateAutomationObject.
    foreach(engine tallivor_spreadsheet tallivor_xlsx)
        if(TARGET ${engine})
            target_link_libraries(tallivor_run PUBLIC ${engine})
        endif()
    endforeach()
    tallivor_warnings(tallivor_run)
endif()
