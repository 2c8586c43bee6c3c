# The update check (no Qt): the version query over libcurl, the signed update package, the updater unpacked
# with libarchive and started detached.
find_package(CURL REQUIRED)
find_package(LibArchive REQUIRED)

add_library(tallivor_update STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateAnswer.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateCheck.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateFiles.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateLauncher.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdatePackage.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateQuery.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateSignature.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateTransfer.cpp)
target_include_directories(tallivor_update PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_update
    PUBLIC tallivor_texts
    PRIVATE tallivor_names CURL::libcurl LibArchive::LibArchive OpenSSL::Crypto)
tallivor_warnings(tallivor_update)
