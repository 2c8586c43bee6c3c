# The settings file format, the settings keys and the installation identifier (no Qt).
add_library(tallivor_settingsfile STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/SettingsFile.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SettingsKeys.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/InstallationId.cpp)
target_include_directories(tallivor_settingsfile PUBLIC ${PROJECT_SOURCE_DIR})
tallivor_warnings(tallivor_settingsfile)
