# The text table and its ciphers (no Qt): the enciphered sources in data/ are linked into the library.
add_library(tallivor_texts STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/RC4unicode_customized.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/TextTable.cpp)
target_include_directories(tallivor_texts PUBLIC ${PROJECT_SOURCE_DIR})
tallivor_embed(tallivor_texts tallivor_text_constants ${PROJECT_SOURCE_DIR}/data/Tallivor.aa)
tallivor_embed(tallivor_texts tallivor_text_interface ${PROJECT_SOURCE_DIR}/data/Tallivor.nl)
tallivor_warnings(tallivor_texts)
