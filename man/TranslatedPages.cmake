# The Russian man pages: po4a translates the English templates with
# man/po/ru.po at build time (man/po4a.cfg), and the project's version is
# filled in as in the English pages. Included by Install.cmake.
find_program(PO4A po4a REQUIRED)
set(ru_pages)
foreach(page tonvera-cli.1 tonvera.1 tonvera-trainer.1)
  set(ru_page ${PROJECT_BINARY_DIR}/man/ru/${page})
  add_custom_command(OUTPUT ${ru_page}
    COMMAND ${CMAKE_COMMAND} -DPO4A=${PO4A} -DCONFIG=${PROJECT_SOURCE_DIR}/man/po4a.cfg
      -DWORK_DIR=${PROJECT_BINARY_DIR}/man/po4a-${page} -DPAGE=ru/${page} -DOUTPUT=${ru_page}
      -DPROJECT_VERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/man/translate_page.cmake
    DEPENDS man/${page} man/po/ru.po man/po4a.cfg man/translate_page.cmake
    COMMENT "Translating ${page} into Russian")
  list(APPEND ru_pages ${ru_page})
endforeach()
add_custom_target(tonvera_man_ru ALL DEPENDS ${ru_pages})
install(FILES ${ru_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

# For maintainers, after the English page changed: merges its paragraphs into
# man/po/ru.po, new ones untranslated and changed ones fuzzy, to translate.
add_custom_target(update-man-po
  COMMAND ${PO4A} --force --no-translations po4a.cfg
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/man
  COMMENT "Updating man/po/ru.po from the English man pages"
  VERBATIM)
