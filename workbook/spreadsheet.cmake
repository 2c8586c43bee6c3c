# The spreadsheet layer: chooses and creates the engine behind the Spreadsheet interface (Qt-free).
add_library(tallivor_spreadsheet STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Spreadsheet.cpp)
target_include_directories(tallivor_spreadsheet PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_spreadsheet PUBLIC tallivor_xlsx)
tallivor_warnings(tallivor_spreadsheet)
