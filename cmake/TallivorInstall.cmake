# Installation layout on a Linux system and the Debian package.
#
# The program looks for its help document in its own folder (the folder of the real executable, symbolic links
# resolved), so the executable and the manual share a private folder, and the command in bin is a relative link
# to it. The names tool has no such needs and is installed to bin by its own folder's rules.
#
#   bin/tallivor -> ../lib/tallivor/tallivor
#   lib/tallivor/tallivor, lib/tallivor/Tallivor-Hilfe.html
#   bin/tallivor-names
#   share/applications/tallivor.desktop
#   share/icons/hicolor/512x512/apps/tallivor.png
#   share/mime/packages/tallivor.xml         (file type of .tlvcfg configuration files)
#   share/doc/tallivor/NOTICE

include(GNUInstallDirs)

# A private folder, not CMAKE_INSTALL_LIBDIR: that one becomes a multiarch path under /usr, and nothing here is
# a library that others link against.
set(TALLIVOR_INSTALL_PROGRAMDIR "lib/tallivor" CACHE STRING
    "Folder of the program and its help document, relative to the installation prefix")
if(IS_ABSOLUTE "${TALLIVOR_INSTALL_PROGRAMDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    message(FATAL_ERROR "TALLIVOR_INSTALL_PROGRAMDIR and CMAKE_INSTALL_BINDIR must be relative to the prefix, "
                        "so that the command in bin can be a relative link to the program")
endif()

set(TALLIVOR_HELP_DOCUMENT "${PROJECT_SOURCE_DIR}/docs/Tallivor-Hilfe.html")
set(TALLIVOR_DATA_DIR "${PROJECT_SOURCE_DIR}/data")

if(TARGET tallivor)
    # The UNO libraries of the office engine are found through the run path the engine's link options set; the
    # other libraries are system libraries, so the program needs no run path of its own.
    install(TARGETS tallivor RUNTIME DESTINATION "${TALLIVOR_INSTALL_PROGRAMDIR}")
    install(FILES "${TALLIVOR_HELP_DOCUMENT}" DESTINATION "${TALLIVOR_INSTALL_PROGRAMDIR}")

    # The link is made at install time, under whatever prefix and DESTDIR that install uses.
    file(RELATIVE_PATH tallivor_link_target
         "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${TALLIVOR_INSTALL_PROGRAMDIR}/tallivor")
    install(CODE "
        set(tallivor_bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${tallivor_bindir}\")
        message(STATUS \"Installing: \${tallivor_bindir}/tallivor -> ${tallivor_link_target}\")
        file(CREATE_LINK \"${tallivor_link_target}\" \"\${tallivor_bindir}/tallivor\" SYMBOLIC)
    ")

    install(FILES "${TALLIVOR_DATA_DIR}/tallivor.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    # Only the 512-pixel image has a size of the icon theme; desktops scale it down for menus and launchers.
    install(FILES "${TALLIVOR_DATA_DIR}/tallivor-512.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps" RENAME tallivor.png)
    install(FILES "${TALLIVOR_DATA_DIR}/tallivor-config.xml"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME tallivor.xml)
else()
    message(STATUS "Installation: the desktop program is not built; only the names tool is installed")
endif()

# Debian keeps a package's documents under its package name.
install(FILES "${TALLIVOR_DATA_DIR}/NOTICE" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/tallivor")

# The error report reads the source position of a failure from the program's own debug information, so the
# installed executables keep it (never strip them); compressed, it takes about a third of the space. The
# names tool was installed by its folder's rules, which run before these.
if(CMAKE_OBJCOPY)
    install(CODE "
        foreach(tallivor_executable
                \"${TALLIVOR_INSTALL_PROGRAMDIR}/tallivor\" \"${CMAKE_INSTALL_BINDIR}/tallivor-names\")
            set(tallivor_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${tallivor_executable}\")
            if(EXISTS \"\${tallivor_file}\" AND NOT IS_SYMLINK \"\${tallivor_file}\")
                execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --compress-debug-sections=zlib \"\${tallivor_file}\"
                                RESULT_VARIABLE tallivor_result)
                if(NOT tallivor_result EQUAL 0)
                    message(FATAL_ERROR \"cannot compress the debug information of \${tallivor_file}\")
                endif()
            endif()
        endforeach()
    ")
endif()

# --- Debian package: cpack -G DEB ---------------------------------------------------------------------------

set(CPACK_PACKAGE_NAME "tallivor")
set(CPACK_PACKAGE_VENDOR "Tallivor")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Tallivor <support@tallivor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "splits people's names in spreadsheet workbooks and adds gender and salutation")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tallivor.example/")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

set(CPACK_DEBIAN_PACKAGE_NAME "tallivor")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
# The first line is the synopsis; continuation lines of the control field are indented by CPack.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
Tallivor works through lists of people's names kept in .xlsx workbooks. For every
name in the chosen column it finds salutation words, academic titles, first names,
the last name with its particles and generational suffixes, decides the gender
from the first names (an embedded table of first names) or a salutation word, and
writes the gender, a German letter salutation and the name parts into the chosen
columns. It runs from one window or unattended with the command-line word batch.
.
The package also contains tallivor-names, the name analysis on the command line.")

# Shared libraries are found by dpkg-shlibdeps (the UNO libraries of a built-in office engine through the
# program's run path). Qt loads its platform plugin at run time: without the xcb plugin the window cannot open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own German texts: the buttons of message boxes, the file requesters and the names of keys.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# Outside a desktop portal, Qt opens the help document, web pages and finished workbooks with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# With the office engine built in, the program can drive workbooks through the office suite; its UNO libraries
# come in through shlibdeps, the suite itself only as a suggestion: the embedded .xlsx engine needs neither, and
# a recommendation would pull the whole suite onto every machine.
if(TARGET tallivor_spreadsheet AND TARGET tallivor_office)
    get_target_property(tallivor_spreadsheet_links tallivor_spreadsheet LINK_LIBRARIES)
    if(tallivor_office IN_LIST tallivor_spreadsheet_links)
        set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc-nogui | libreoffice-calc")
    endif()
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debug information stays in the program (see above); the package is compressed harder than by default.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
