# CLI11 for the WebAssembly build: the build machine's header-only library, reached through the
# build's own include folder (see web/CMakeLists.txt). The command line that links it is not
# part of the module; this only lets the front end's folder configure.
set(CLI11_FOUND TRUE)
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${HOST_HEADERS})
endif()
