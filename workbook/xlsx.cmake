# The embedded .xlsx engine: reads and writes workbooks with libzip and pugixml (Qt-free).
add_library(tallivor_xlsx STATIC
    ${CMAKE_CURRENT_LIST_DIR}/NumberDateFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberDisplayConventions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberFormatTokens.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberFormatter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SharedStrings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SheetData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Styles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkbookAccess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkbookParts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XlsxDom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XlsxSpreadsheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XlsxXml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZipPackage.cpp)
target_include_directories(tallivor_xlsx PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_xlsx PRIVATE PkgConfig::LIBZIP PUBLIC pugixml::pugixml)
tallivor_warnings(tallivor_xlsx)
