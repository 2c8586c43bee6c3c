# Tests of the update check: pure parts, the signature and package steps, and whole checks against a
# loopback HTTP server of the tests' own.
find_package(Threads REQUIRED)
find_package(LibArchive REQUIRED)

add_executable(update_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/TestHttpServer.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateTestSupport.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateAnswerTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateCheckTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateFilesTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateFinishTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdatePackageTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UpdateSignatureTest.cpp)
target_include_directories(update_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(update_tests PRIVATE
    tallivor_update tallivor_texts LibArchive::LibArchive OpenSSL::Crypto Threads::Threads GTest::gtest_main)
tallivor_warnings(update_tests)
gtest_discover_tests(update_tests)
