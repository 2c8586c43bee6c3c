# Tests of the text table and its ciphers.
add_executable(texts_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/CipherTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/TextTableTest.cpp)
target_link_libraries(texts_tests PRIVATE tallivor_texts GTest::gtest_main)
tallivor_warnings(texts_tests)
gtest_discover_tests(texts_tests)

# The committed sources themselves must pass the maintainer tool's check.
if(TARGET tallivor-texttool)
    add_test(NAME texttool_check_sources
        COMMAND tallivor-texttool check ${PROJECT_SOURCE_DIR}/data/Tallivor.aa ${PROJECT_SOURCE_DIR}/data/Tallivor.nl)
endif()
