# Writes one translated man page: po4a translates the English template with
# its PO file as man/po4a.cfg says, then the version is filled in as
# configure_file fills it in the English page. po4a leaves out a page that is
# not translated in full (--keep 100) and still succeeds, so the build fails
# here instead.
# Usage: cmake -DPO4A=po4a -DCONFIG=man/po4a.cfg -DWORK_DIR=dir -DPAGE=ru/page.1
#        -DOUTPUT=file -DPROJECT_VERSION=x.y.z -P translate_page.cmake
get_filename_component(source_dir ${CONFIG} DIRECTORY)
file(REMOVE ${OUTPUT})
# A fresh folder: po4a reads an input from its output folder first, and a
# page left from an earlier build must not stand in for a discarded one.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${PO4A} --no-update --translate-only ${PAGE} --srcdir ${source_dir}
    --destdir ${WORK_DIR} ${CONFIG}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/${PAGE})
  message(FATAL_ERROR "po4a wrote no ${PAGE}:\n${log}"
    "Run 'cmake --build <build> --target update-man-po' and translate what is new or "
    "fuzzy in man/po/.")
endif()
configure_file(${WORK_DIR}/${PAGE} ${OUTPUT} @ONLY)
