# Generates the client code of a Wayland protocol from its XML description at build time,
# with wayland-scanner from libwayland-bin: Debian 12 packages neither data-control protocol.
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

# scrivlet_wayland_protocol(OUT_SOURCES XML): the header <name>-client.h lands in the binary
# folder's wayland/, which the target using the sources adds to its include path.
function(scrivlet_wayland_protocol out_sources xml)
  get_filename_component(name ${xml} NAME_WE)
  set(folder ${CMAKE_BINARY_DIR}/wayland)
  set(header ${folder}/${name}-client.h)
  set(code ${folder}/${name}-protocol.c)
  add_custom_command(
    OUTPUT ${header} ${code}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml}
    COMMENT "Generating the Wayland protocol ${name}"
    VERBATIM)
  set(${out_sources} ${${out_sources}} ${header} ${code} PARENT_SCOPE)
endfunction()
