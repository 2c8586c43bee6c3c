# The start-up environment: command line, single instance, folders, fonts, logo and platform checks.
add_library(tallivor_startup STATIC
    StartupEnvironment.h
    StartupEnvironment.cpp
    CommandLine.cpp
    Folders.cpp
    Fonts.cpp
    ProgramLogo.cpp
    SingleInstance.cpp)
set_target_properties(tallivor_startup PROPERTIES AUTOMOC ON)
target_include_directories(tallivor_startup PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tallivor_startup PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network PRIVATE ICU::uc)
tallivor_embed(tallivor_startup tallivor_logo_100 ${PROJECT_SOURCE_DIR}/data/tallivor-100.png)
tallivor_embed(tallivor_startup tallivor_logo_512 ${PROJECT_SOURCE_DIR}/data/tallivor-512.png)
tallivor_warnings(tallivor_startup)
