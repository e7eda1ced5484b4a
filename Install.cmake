# What "cmake --install" puts where, and the Debian package CPack makes of it.
include(GNUInstallDirs)
set(TONVERA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tonvera)

install(TARGETS tonvera tonvera-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${TONVERA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${TONVERA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/${TONVERA_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES man/tonvera.1 man/tonvera-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/completion/tonvera-cli.bash RENAME tonvera-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES data/completion/_tonvera-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES LICENSE README.md DESTINATION ${TONVERA_DOC_DIR})
install(DIRECTORY examples/ DESTINATION ${TONVERA_DOC_DIR}/examples)

set(TONVERA_MAINTAINER "Tonvera developers <tonvera@example.org>"
  CACHE STRING "The Debian package's maintainer")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME tonvera)
set(CPACK_PACKAGE_VENDOR "Tonvera developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse code receiving practice")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Morse code receiving practice
 Tonvera keys a text as Morse code and writes it as a WAV file to listen to
 and copy. The text is typed, pasted, loaded, or made by the built-in
 generator of random code groups of digits, Cyrillic or Latin letters.
 .
 tonvera-cli renders and generates lessons from the command line.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TONVERA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them: the icon's SVG engine,
# Qt's Russian texts for the file dialogs, and the sound server's client
# library that tonvera-cli play loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, libpulse0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sox")
include(CPack)
