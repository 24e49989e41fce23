# The Debian packages (`cpack` in a build configured with ZORVANTA_DEBIAN_PACKAGE, as
# scripts/debian-package.sh does), laid out as Debian keeps games: zorvanta, the program
# stripped as Debian strips programs, with its desktop files and manual page, and
# zorvanta-data, the pictures and sounds, the same on every architecture. Each has its
# changelog compressed and the licence in a machine-readable copyright file.

if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "The Debian package installs into /usr: configure it with "
                        "-DCMAKE_INSTALL_PREFIX=/usr")
endif()
set(ZORVANTA_MAINTAINER "The Zorvanta developers <zorvanta@users.noreply.github.com>"
    CACHE STRING "Who answers for the Debian package, as Name <address>")
if(NOT ZORVANTA_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
    message(FATAL_ERROR "ZORVANTA_MAINTAINER reads \"${ZORVANTA_MAINTAINER}\"; the package "
                        "needs a name and a mail address: \"Name <name@example.org>\"")
endif()
# The package's own revision of this version of the game.
set(ZORVANTA_DEBIAN_REVISION 1)

# The licence's grant as the copyright file's licence text: each line indented by a space,
# an empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" grantStart)
string(SUBSTRING "${licence}" ${grantStart} -1 grant)
string(STRIP "${grant}" grant)
string(REPLACE "\n\n" "\n.\n" grant "${grant}")
string(REPLACE "\n" "\n " ZORVANTA_LICENCE_GRANT "${grant}")
configure_file(debian/copyright.in copyright @ONLY)
configure_file(debian/changelog.in changelog.Debian @ONLY)

# Compressed as Debian compresses documentation: at the best level, with no name or time
# stamp inside, so that the same sources give the same package.
foreach(document zorvanta.6 changelog.Debian)
    add_custom_command(OUTPUT ${document}.gz
        COMMAND gzip -9n -c ${document} > ${document}.gz
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${document}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        VERBATIM)
endforeach()
add_custom_target(debian_documents ALL DEPENDS zorvanta.6.gz changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zorvanta.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The install rules that name no component, the program's among them, make the package
# zorvanta; the data's make zorvanta-data. Each package has its own documents and overrides.
set(ZORVANTA_GAME_COMPONENT ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
if(NOT ZORVANTA_GAME_COMPONENT)
    set(ZORVANTA_GAME_COMPONENT Unspecified)
endif()
foreach(component ${ZORVANTA_GAME_COMPONENT} data)
    string(TOUPPER ${component} componentVariable)
    set(package zorvanta)
    if(component STREQUAL "data")
        set(package zorvanta-data)
    endif()
    set(CPACK_DEBIAN_${componentVariable}_PACKAGE_NAME ${package})
    configure_file(debian/lintian-overrides ${package}.lintian-overrides @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright
        ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${package}.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package}
        COMPONENT ${component})
endforeach()

# The installed program without its debugging symbols and the compiler's notes, stripped as
# Debian strips programs; the program's own install rule comes earlier (screens/).
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
    --remove-section=.note --strip-unneeded
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZORVANTA_INSTALL_PROGRAM_DIR}/zorvanta\"
    COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE zorvanta)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZORVANTA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZORVANTA_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Each package's description with its own synopsis as the first line: CPack puts the common
# summary in front of a description only when the summary is not its default one.
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
string(TOUPPER ${ZORVANTA_GAME_COMPONENT} game)
set(CPACK_DEBIAN_${game}_DESCRIPTION
    "space arcade shooter: hold the middle of the arena against waves of enemies
Zorvanta is a single-player arcade shooter. Your ship holds the middle of a
square arena while waves of enemies come at it in rings, rows and scattered
swarms. Shoot them down with the mouse or a gamepad, and sweep the screen with
a nova when they crowd you. All texts of the game are in Russian.")
set(CPACK_DEBIAN_DATA_DESCRIPTION
    "pictures and sounds of the space arcade shooter Zorvanta
Zorvanta is a single-player arcade shooter. Your ship holds the middle of a
square arena while waves of enemies come at it in rings, rows and scattered
swarms.
.
This package holds the game's pictures, music and sound effects, the same on
every architecture.")
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)

# The libraries the program links are found by dpkg-shlibdeps; the font is opened by name at
# run time, and Qt loads its Wayland plugin only on a Wayland desktop, so no library tells of
# either. The program reads the data of its own version.
set(CPACK_DEBIAN_${game}_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_${game}_PACKAGE_DEPENDS
    "zorvanta-data (= ${PROJECT_VERSION}-${ZORVANTA_DEBIAN_REVISION}), fonts-dejavu-core")
set(CPACK_DEBIAN_${game}_PACKAGE_RECOMMENDS qt6-wayland)
