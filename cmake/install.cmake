# The installed layout (cmake --install) and the Debian package built from it (CPack).
#
#   bin/                                  kelmora, kelmora-cli
#   share/kelmora/{lng,data}/             shipped files; a per-user program folder is seeded
#                                         from here on first start
#   share/applications/ID.desktop         menu entry
#   share/metainfo/ID.metainfo.xml        AppStream metadata
#   share/icons/hicolor/*/apps/ID.{png,svg}   the painted emblem, rendered at build time
#   share/man/man1/kelmora{,-cli}.1.gz    manual pages, generated from --help and the docs
#   share/doc/kelmora/                    copyright, Debian changelog
include(GNUInstallDirs)

set(KELMORA_APP_ID "org.kelmora.kelmora" CACHE STRING
    "Reverse-DNS id of the desktop entry, the AppStream component and the icon")
set(KELMORA_MAINTAINER "The Kelmora developers <kelmora@example.org>" CACHE STRING
    "Maintainer of the Debian package, 'Name <address>'")
set(KELMORA_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING
    "SPDX licence expression of Kelmora, for the AppStream metadata and the copyright file")
set(KELMORA_LICENSE_TEXT "All rights reserved." CACHE STRING
    "Licence text (or reference) of the copyright file")
set(KELMORA_SCREENSHOT_URL "" CACHE STRING
    "Address of a folder holding overview.png, tables.png and awards.png; empty: no screenshots in the AppStream metadata")

set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)
set(KELMORA_DEB_RELEASE 1)
set(KELMORA_DEB_VERSION ${PROJECT_VERSION}-${KELMORA_DEB_RELEASE})
# Honours SOURCE_DATE_EPOCH, so a rebuild of the same sources gives the same files.
string(TIMESTAMP KELMORA_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP KELMORA_MAN_DATE "%Y-%m-%d" UTC)

# --- Programs and shipped files ------------------------------------------------------------
install(TARGETS kelmora kelmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sample statistics service is a tool for development and demonstrations: installed only
# on request (cmake --install build --component sample), never packaged.
install(TARGETS kelmora-sample-service RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT sample EXCLUDE_FROM_ALL)
install(DIRECTORY lng/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kelmora/lng FILES_MATCHING PATTERN "*.xml")
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kelmora/data FILES_MATCHING PATTERN "*.csv")

# The running program names its desktop entry, so the desktop shows the entry's icon and name.
target_compile_definitions(kelmora PRIVATE KELMORA_APP_ID="${KELMORA_APP_ID}")

# --- Desktop entry and AppStream metadata --------------------------------------------------
configure_file(packaging/kelmora.desktop.in ${packaging_dir}/${KELMORA_APP_ID}.desktop @ONLY)

set(screenshot_captions
  "overview|The overview after a lookup: scores, times, rank progress, the Top Ten and the friends' leaderboard"
  "tables|Maps, theatres, armies, weapons, vehicles and kits"
  "awards|Badges, ribbons and medals, with the progress towards every award")
function(kelmora_screenshots base out)
  if(base STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(xml "  <screenshots>\n")
  set(type " type=\"default\"")
  foreach(entry ${screenshot_captions})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 caption)
    string(APPEND xml "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
                      "      <image>${base}/${file}.png</image>\n    </screenshot>\n")
    set(type "")
  endforeach()
  string(APPEND xml "  </screenshots>")
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()

kelmora_screenshots("${KELMORA_SCREENSHOT_URL}" KELMORA_SCREENSHOTS)
configure_file(packaging/kelmora.metainfo.xml.in ${packaging_dir}/${KELMORA_APP_ID}.metainfo.xml @ONLY)
# The same metadata with screenshots, so their markup is validated even while no address is set.
kelmora_screenshots("https://screenshots.invalid/kelmora" KELMORA_SCREENSHOTS)
configure_file(packaging/kelmora.metainfo.xml.in ${packaging_dir}/check/${KELMORA_APP_ID}.metainfo.xml @ONLY)

file(READ packaging/kelmora.metainfo.xml.in metainfo_text)
if(NOT metainfo_text MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(SEND_ERROR "packaging/kelmora.metainfo.xml.in has no release entry for version ${PROJECT_VERSION}")
endif()

install(FILES ${packaging_dir}/${KELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${KELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# --- Icons ---------------------------------------------------------------------------------
set(icon_dir ${packaging_dir}/icons)
set(icon_outputs ${icon_dir}/scalable/apps/${KELMORA_APP_ID}.svg)
install(FILES ${icon_dir}/scalable/apps/${KELMORA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND icon_outputs ${icon_dir}/${size}x${size}/apps/${KELMORA_APP_ID}.png)
  install(FILES ${icon_dir}/${size}x${size}/apps/${KELMORA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:icon-render> ${icon_dir} ${KELMORA_APP_ID}
  DEPENDS icon-render
  COMMENT "Rendering the application icons" VERBATIM)
add_custom_target(kelmora_icons ALL DEPENDS ${icon_outputs})

# --- Manual pages --------------------------------------------------------------------------
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(man_script ${CMAKE_SOURCE_DIR}/scripts/make_man_page.py)
set(readme ${CMAKE_SOURCE_DIR}/README.md)
add_custom_command(OUTPUT ${packaging_dir}/kelmora.1.gz
  COMMAND Python3::Interpreter ${man_script} --program $<TARGET_FILE:kelmora> --name kelmora
          --summary "Battlefield 2 player statistics, awards and leaderboards"
          --version ${PROJECT_VERSION} --date ${KELMORA_MAN_DATE}
          "--section=DESCRIPTION=${readme}#Kelmora"
          "--section=DESCRIPTION=${readme}#Friends online and joining their server"
          "--section=DESCRIPTION=${readme}#Updates"
          "--section=NOTES=${readme}#Options of `kelmora`"
          "--section=FILES=${readme}#Where Kelmora keeps its files"
          --see-also "kelmora-cli(1)" -o ${packaging_dir}/kelmora.1.gz
  DEPENDS kelmora ${man_script} ${readme}
  COMMENT "Writing the manual page of kelmora" VERBATIM)
add_custom_command(OUTPUT ${packaging_dir}/kelmora-cli.1.gz
  COMMAND Python3::Interpreter ${man_script} --program $<TARGET_FILE:kelmora-cli> --name kelmora-cli
          --summary "Battlefield 2 player lookups, Top Ten and player search without a window"
          --version ${PROJECT_VERSION} --date ${KELMORA_MAN_DATE} --help-section USAGE
          "--section=DESCRIPTION=${readme}#kelmora-cli"
          "--section=OUTPUT=${CMAKE_SOURCE_DIR}/docs/cli.md"
          "--section=FILES=${readme}#Where Kelmora keeps its files"
          --see-also "kelmora(1)" -o ${packaging_dir}/kelmora-cli.1.gz
  DEPENDS kelmora-cli ${man_script} ${readme} ${CMAKE_SOURCE_DIR}/docs/cli.md
  COMMENT "Writing the manual page of kelmora-cli" VERBATIM)
add_custom_target(kelmora_man ALL DEPENDS ${packaging_dir}/kelmora.1.gz ${packaging_dir}/kelmora-cli.1.gz)
install(FILES ${packaging_dir}/kelmora.1.gz ${packaging_dir}/kelmora-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- Package documents ---------------------------------------------------------------------
configure_file(packaging/copyright.in ${packaging_dir}/copyright @ONLY)
configure_file(packaging/changelog.Debian.in ${packaging_dir}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${packaging_dir}/changelog.Debian.gz
  COMMAND gzip -9nf -k ${packaging_dir}/changelog.Debian
  DEPENDS ${packaging_dir}/changelog.Debian VERBATIM)
add_custom_target(kelmora_package_docs ALL DEPENDS ${packaging_dir}/changelog.Debian.gz)
install(FILES ${packaging_dir}/copyright ${packaging_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelmora)

# --- Checks of the shipped metadata (the validators come from scripts/deps.sh) --------------
if(KELMORA_TESTS AND NOT KELMORA_FUZZ)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME packaging.desktop_entry
             COMMAND ${DESKTOP_FILE_VALIDATE} ${packaging_dir}/${KELMORA_APP_ID}.desktop)
    # desktop-file-validate reports hints on standard output but exits 0 for them.
    set_tests_properties(packaging.desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning" LABELS core)
  endif()
  if(APPSTREAMCLI)
    add_test(NAME packaging.metainfo
             COMMAND ${APPSTREAMCLI} validate --no-net --explain ${packaging_dir}/${KELMORA_APP_ID}.metainfo.xml
                     ${packaging_dir}/check/${KELMORA_APP_ID}.metainfo.xml)
    set_tests_properties(packaging.metainfo PROPERTIES LABELS core)
  endif()
endif()

# --- Debian package (scripts/package.sh) ---------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kelmora developers")
set(CPACK_PACKAGE_CONTACT ${KELMORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Battlefield 2 player statistics, awards and leaderboards")
# Lines of the extended description stay under 80 columns, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kelmora is a desktop companion for players of Battlefield 2. Given a nickname"
  "or a player id it asks the game's statistics service for the player's whole"
  "career and shows scores, times, teamwork and combat figures, maps, weapons,"
  "vehicles and kits, badges, ribbons, medals and unlocks, with the progress"
  "towards every award."
  ""
  "It keeps a leaderboard of friends with their online status, shows the Top Ten"
  "lists, searches players and exports statistics as HTML or CSV. The"
  "command-line tool kelmora-cli runs the same lookups for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KELMORA_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KELMORA_MAINTAINER})
# A companion to a game, not a game: Debian keeps the games section for games in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: Qt's platform plugins and the
# SQLite driver of the lookup history, and libcurl (loaded by the first transfer; 7.85 has the
# protocol lists by name).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, libcurl4 (>= 7.85.0)")
# Opening web pages and handing a downloaded installer to the desktop; joining a server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
include(CPack)
