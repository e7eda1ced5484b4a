# What "cmake --install" puts where. The Debian package (debian/) installs
# through this too; the version in the man pages and the AppStream data is the
# project's.
include(GNUInstallDirs)
set(TONVERA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tonvera)

install(TARGETS tonvera tonvera-cli tonvera-trainer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window and the trainer each have their entry in the desktop's menu.
install(FILES data/${TONVERA_APP_ID}.desktop data/${TONVERA_APP_ID}.Trainer.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The type of practice texts (*.dkm), so that desktops open them with the
# window; a package's trigger (or update-mime-database) adds it to the cache.
install(FILES data/${TONVERA_APP_ID}.mime.xml RENAME ${TONVERA_APP_ID}.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

foreach(component ${TONVERA_APP_ID} ${TONVERA_APP_ID}.Trainer)
  configure_file(data/${component}.metainfo.xml ${component}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${component}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()

# The icon as drawn, and as pixels for the desktops and docks that want them,
# rendered from the drawing at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_pngs)
foreach(icon ${TONVERA_APP_ID} ${TONVERA_APP_ID}.Trainer)
  install(FILES data/${icon}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 48 64 128 256)
    set(png ${PROJECT_BINARY_DIR}/icons/${size}/${icon}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
        ${PROJECT_SOURCE_DIR}/data/${icon}.svg
      DEPENDS data/${icon}.svg
      COMMENT "Rendering the ${size}x${size} icon ${icon}")
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND icon_pngs ${png})
  endforeach()
endforeach()
add_custom_target(tonvera_icons ALL DEPENDS ${icon_pngs})

foreach(page tonvera.1 tonvera-cli.1 tonvera-trainer.1)
  configure_file(man/${page} man/${page} @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
include(man/TranslatedPages.cmake)
install(FILES data/completion/tonvera-cli.bash RENAME tonvera-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES data/completion/_tonvera-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES LICENSE README.md CHANGELOG.md DESTINATION ${TONVERA_DOC_DIR})
install(DIRECTORY examples/ DESTINATION ${TONVERA_DOC_DIR}/examples)
# The word lists are data that groups --words reads; where they come from
# and their licence is documentation.
install(FILES data/words/en.words data/words/ru.words
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tonvera/words)
install(FILES data/words/README DESTINATION ${TONVERA_DOC_DIR} RENAME README.words)
