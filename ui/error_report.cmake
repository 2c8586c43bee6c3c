# The error report: signal handlers that record a failure, and the report mode that shows it.
pkg_check_modules(LIBDW REQUIRED IMPORTED_TARGET libdw)
add_library(tallivor_error_report STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/ErrorReport.h
    ${CMAKE_CURRENT_SOURCE_DIR}/ErrorReport.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FatalFailureCodes.h
    ${CMAKE_CURRENT_SOURCE_DIR}/FatalFailureCodes.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FatalRecord.h
    ${CMAKE_CURRENT_SOURCE_DIR}/FatalRecord.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FatalSignalHandler.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FatalSourcePosition.h
    ${CMAKE_CURRENT_SOURCE_DIR}/FatalSourcePosition.cpp)
target_include_directories(tallivor_error_report PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_error_report PUBLIC Qt6::Widgets tallivor_texts PRIVATE PkgConfig::LIBDW)
# A failure is reported at the innermost statement of the program's own source, not of generated files.
target_compile_definitions(tallivor_error_report PRIVATE
    TALLIVOR_SOURCE_ROOT="${PROJECT_SOURCE_DIR}/"
    TALLIVOR_BUILD_ROOT="${PROJECT_BINARY_DIR}/")
tallivor_warnings(tallivor_error_report)
