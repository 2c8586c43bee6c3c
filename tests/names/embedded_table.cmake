# The generated first-name table as the program embeds it.
add_executable(embedded_table_tests ${CMAKE_CURRENT_LIST_DIR}/EmbeddedFirstNameTableTest.cpp)
target_link_libraries(embedded_table_tests PRIVATE tallivor_names GTest::gtest_main)
tallivor_warnings(embedded_table_tests)
gtest_discover_tests(embedded_table_tests)
