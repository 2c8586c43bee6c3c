# The desktop program: the main window, its event table, the settings binding, start-up and end.
tallivor_include_parts(error_report)

set(TALLIVOR_UI_REQUIRED
    tallivor_texts tallivor_settingsfile tallivor_startup tallivor_names tallivor_spreadsheet tallivor_detection)
foreach(required ${TALLIVOR_UI_REQUIRED})
    if(NOT TARGET ${required})
        message(STATUS "tallivor_ui: ${required} is not there yet; the desktop program is not built")
        return()
    endif()
endforeach()

add_library(tallivor_ui STATIC
    ControlNumbers.h
    DependentControls.cpp DependentControls.h
    Dialogs.h QtDialogs.cpp
    DroppedFiles.cpp DroppedFiles.h
    Event.h
    MainWindow.cpp MainWindow.h
    MainWindowLayout.cpp MainWindowLayout.h
    Program.cpp Program.h
    SettingsBinding.cpp SettingsBinding.h
    StartProgram.cpp StartProgram.h
    UiText.h)
set_target_properties(tallivor_ui PROPERTIES AUTOMOC ON)
target_include_directories(tallivor_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_ui PUBLIC ${TALLIVOR_UI_REQUIRED} Qt6::Widgets Qt6::Network)
if(TARGET tallivor_run)
    target_link_libraries(tallivor_ui PUBLIC tallivor_run)
    target_compile_definitions(tallivor_ui PRIVATE TALLIVOR_HAVE_RUN)
endif()
if(TARGET tallivor_update)
    target_link_libraries(tallivor_ui PUBLIC tallivor_update)
    target_compile_definitions(tallivor_ui PRIVATE TALLIVOR_HAVE_UPDATE)
endif()
if(TARGET tallivor_error_report)
    target_link_libraries(tallivor_ui PUBLIC tallivor_error_report)
    target_compile_definitions(tallivor_ui PRIVATE TALLIVOR_HAVE_ERROR_REPORT)
endif()
tallivor_warnings(tallivor_ui)

add_executable(tallivor Tallivor.cpp)
target_link_libraries(tallivor PRIVATE tallivor_ui)
tallivor_warnings(tallivor)
