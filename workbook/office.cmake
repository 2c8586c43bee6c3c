# The office engine: LibreOffice Calc, started headless and driven through UNO (Qt-free). Optional: without the
# office SDK (cppumaker, the UNO headers and libraries) nothing is defined and only the embedded engine is built.
set(TALLIVOR_OFFICE_PROGRAM_DIR "/usr/lib/libreoffice/program" CACHE PATH "Program folder of the office suite")
set(TALLIVOR_OFFICE_SDK_DIR "/usr/lib/libreoffice/sdk" CACHE PATH "Folder of the office SDK")
find_program(TALLIVOR_CPPUMAKER cppumaker HINTS "${TALLIVOR_OFFICE_SDK_DIR}/bin" NO_DEFAULT_PATH)
find_path(TALLIVOR_UNO_INCLUDE_DIR cppuhelper/bootstrap.hxx PATHS /usr/include/libreoffice "${TALLIVOR_OFFICE_SDK_DIR}/include")
find_library(TALLIVOR_UNO_CPPUHELPER uno_cppuhelpergcc3 HINTS "${TALLIVOR_OFFICE_SDK_DIR}/lib" NO_DEFAULT_PATH)
find_library(TALLIVOR_UNO_CPPU uno_cppu HINTS "${TALLIVOR_OFFICE_SDK_DIR}/lib" NO_DEFAULT_PATH)
find_library(TALLIVOR_UNO_SAL uno_sal HINTS "${TALLIVOR_OFFICE_SDK_DIR}/lib" NO_DEFAULT_PATH)
set(TALLIVOR_UNO_TYPE_DBS
    "${TALLIVOR_OFFICE_PROGRAM_DIR}/types.rdb"
    "${TALLIVOR_OFFICE_PROGRAM_DIR}/types/offapi.rdb")

set(TALLIVOR_HAVE_OFFICE_ENGINE OFF)
if(TALLIVOR_CPPUMAKER AND TALLIVOR_UNO_INCLUDE_DIR AND TALLIVOR_UNO_CPPUHELPER AND TALLIVOR_UNO_CPPU
   AND TALLIVOR_UNO_SAL AND EXISTS "${TALLIVOR_OFFICE_PROGRAM_DIR}/types.rdb"
   AND EXISTS "${TALLIVOR_OFFICE_PROGRAM_DIR}/types/offapi.rdb")
    set(TALLIVOR_HAVE_OFFICE_ENGINE ON)
endif()

if(TALLIVOR_HAVE_OFFICE_ENGINE)
    # The com/sun/star headers are not shipped: generated from the type libraries, only the types used here
    # (cppumaker adds what they depend on).
    set(uno_types
        com.sun.star.beans.PropertyValue
        com.sun.star.beans.XPropertySet
        com.sun.star.bridge.UnoUrlResolver
        com.sun.star.bridge.XUnoUrlResolver
        com.sun.star.connection.NoConnectException
        com.sun.star.container.XIndexAccess
        com.sun.star.frame.Desktop
        com.sun.star.frame.XComponentLoader
        com.sun.star.frame.XController
        com.sun.star.frame.XDesktop2
        com.sun.star.frame.XModel
        com.sun.star.frame.XStorable
        com.sun.star.lang.DisposedException
        com.sun.star.lang.Locale
        com.sun.star.lang.XComponent
        com.sun.star.lang.XMultiComponentFactory
        com.sun.star.sheet.XCellFormatRangesSupplier
        com.sun.star.sheet.XCellRangeAddressable
        com.sun.star.sheet.XCellRangeData
        com.sun.star.sheet.XSheetCellCursor
        com.sun.star.sheet.XSpreadsheet
        com.sun.star.sheet.XSpreadsheetDocument
        com.sun.star.sheet.XSpreadsheetView
        com.sun.star.sheet.XSpreadsheets
        com.sun.star.sheet.XUsedAreaCursor
        com.sun.star.table.CellContentType
        com.sun.star.table.XCell
        com.sun.star.table.XCellRange
        com.sun.star.text.XTextRange
        com.sun.star.uno.DeploymentException
        com.sun.star.uno.XComponentContext
        com.sun.star.util.CloseVetoException
        com.sun.star.util.XCloseable
        com.sun.star.util.XNumberFormats
        com.sun.star.util.XNumberFormatsSupplier)
    list(JOIN uno_types ";" uno_type_list)
    set(uno_header_dir "${CMAKE_CURRENT_BINARY_DIR}/uno_headers")
    set(uno_stamp "${uno_header_dir}/generated.stamp")
    add_custom_command(
        OUTPUT "${uno_stamp}"
        COMMAND ${CMAKE_COMMAND} -E rm -rf "${uno_header_dir}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${uno_header_dir}"
        COMMAND "${TALLIVOR_CPPUMAKER}" "-O${uno_header_dir}" "-T${uno_type_list}" ${TALLIVOR_UNO_TYPE_DBS}
        COMMAND ${CMAKE_COMMAND} -E touch "${uno_stamp}"
        DEPENDS ${TALLIVOR_UNO_TYPE_DBS} "${CMAKE_CURRENT_LIST_FILE}"
        COMMENT "Generating the UNO headers"
        VERBATIM)
    add_custom_target(tallivor_uno_headers DEPENDS "${uno_stamp}")

    add_library(tallivor_office STATIC
        ${CMAKE_CURRENT_LIST_DIR}/OfficeProcess.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OfficeSpreadsheet.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OfficeWriteBatch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UnoConnection.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UnoStrings.cpp)
    add_dependencies(tallivor_office tallivor_uno_headers)
    target_include_directories(tallivor_office PUBLIC ${PROJECT_SOURCE_DIR})
    target_include_directories(tallivor_office SYSTEM PRIVATE "${uno_header_dir}" "${TALLIVOR_UNO_INCLUDE_DIR}")
    target_compile_definitions(tallivor_office PRIVATE LINUX UNX GCC CPPU_ENV=gcc3
        TALLIVOR_OFFICE_PROGRAM_DIR="${TALLIVOR_OFFICE_PROGRAM_DIR}")
    target_link_libraries(tallivor_office PRIVATE
        ${TALLIVOR_UNO_CPPUHELPER} ${TALLIVOR_UNO_CPPU} ${TALLIVOR_UNO_SAL})
    # The UNO libraries the SDK links against live beside the office program.
    target_link_options(tallivor_office INTERFACE "LINKER:-rpath,${TALLIVOR_OFFICE_PROGRAM_DIR}")
    tallivor_warnings(tallivor_office)
    if(TALLIVOR_SANITIZE)
        # Remote objects are bridge proxies whose vtables the UNO runtime builds at run time; the vptr check
        # cannot know them and reports every call on them. The other checks stay on.
        target_compile_options(tallivor_office PRIVATE -fno-sanitize=vptr)
    endif()

    # CreateAutomationObject offers the office engine.
    if(TARGET tallivor_spreadsheet)
        target_compile_definitions(tallivor_spreadsheet PRIVATE TALLIVOR_HAVE_OFFICE_ENGINE)
        target_link_libraries(tallivor_spreadsheet PUBLIC tallivor_office)
    endif()
else()
    message(STATUS "Office SDK not found: building without the office spreadsheet engine")
endif()
