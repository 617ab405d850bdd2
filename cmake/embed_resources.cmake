# Compiles files into a GResource bundle as C source, so nothing is read from disk at run
# time. scrivlet_embed_folder takes every file of a folder as it stands when the build runs
# (the built interface has hashed file names).
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)

set(_scrivlet_embed_script ${CMAKE_CURRENT_LIST_DIR}/write_gresource.cmake)

# scrivlet_embed_folder(OUT_SOURCE NAME PREFIX FOLDER)
function(scrivlet_embed_folder out_source name prefix folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.c)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DPREFIX=${prefix} -DFOLDER=${folder}
            -DOUTPUT=${source} -DCOMPILER=${GLIB_COMPILE_RESOURCES} -P ${_scrivlet_embed_script}
    DEPENDS ${files} ${_scrivlet_embed_script}
    COMMENT "Embedding ${folder}"
    VERBATIM)
  set(${out_source} ${source} PARENT_SCOPE)
endfunction()
