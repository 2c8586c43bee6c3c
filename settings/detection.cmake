# The spreadsheet detection at start-up: present or missing, from the spreadsheet layer and the override.
# tallivor_spreadsheet is defined later (workbook/), so it is linked by name.
add_library(tallivor_detection STATIC SpreadsheetDetection.cpp SpreadsheetDetection.h)
target_include_directories(tallivor_detection PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_detection PUBLIC tallivor_spreadsheet)
tallivor_warnings(tallivor_detection)
