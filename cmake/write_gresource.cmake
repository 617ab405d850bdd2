# Script mode: writes NAME.gresource.xml listing every file below FOLDER under PREFIX and
# compiles it into OUTPUT, a C source whose bundle registers itself at start-up.
file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)
set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"${PREFIX}\">\n")
foreach(file IN LISTS files)
  string(APPEND xml "    <file>${file}</file>\n")
endforeach()
string(APPEND xml "  </gresource>\n</gresources>\n")
get_filename_component(out_dir ${OUTPUT} DIRECTORY)
file(WRITE ${out_dir}/${NAME}.gresource.xml "${xml}")
execute_process(
  COMMAND ${COMPILER} --generate-source --c-name=${NAME} --sourcedir=${FOLDER}
          --target=${OUTPUT} ${out_dir}/${NAME}.gresource.xml
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "glib-compile-resources failed for ${FOLDER}")
endif()
