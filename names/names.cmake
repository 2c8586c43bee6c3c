# tallivor_names: the name analysis, the first-name database and its stored format. No Qt.
add_library(tallivor_names STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Utf8.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Utf16Text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookupKey.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstNameTableFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstNameDatabase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EmbeddedFirstNameTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pcre2Pattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamePatterns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NameVocabulary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FullNameSplitter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstNamesAnalysis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AddressForGender.cpp
)
tallivor_embed(tallivor_names tallivorFirstNameTable ${PROJECT_SOURCE_DIR}/data/FirstNames.lzma)
target_include_directories(tallivor_names PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_names PUBLIC PkgConfig::PCRE2 ICU::uc LibLZMA::LibLZMA OpenSSL::Crypto)
target_compile_definitions(tallivor_names PUBLIC PCRE2_CODE_UNIT_WIDTH=8)
tallivor_warnings(tallivor_names)
