# nlohmann-json for the WebAssembly build: the build machine's header-only library, reached
# through the build's own include folder (see web/CMakeLists.txt) rather than /usr/include.
set(_json_header ${HOST_HEADERS}/nlohmann/json.hpp)
if(EXISTS ${_json_header})
  # The version macros sit in json.hpp or, in newer releases, in detail/abi_macros.hpp.
  set(_json_version_lines)
  foreach(_file ${_json_header} ${HOST_HEADERS}/nlohmann/detail/abi_macros.hpp)
    if(EXISTS ${_file})
      file(STRINGS ${_file} _lines REGEX "#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+")
      list(APPEND _json_version_lines ${_lines})
    endif()
  endforeach()
  foreach(part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*NLOHMANN_JSON_VERSION_${part} +([0-9]+).*" "\\1" _json_${part}
           "${_json_version_lines}")
  endforeach()
  set(nlohmann_json_VERSION ${_json_MAJOR}.${_json_MINOR}.${_json_PATCH})
endif()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(nlohmann_json REQUIRED_VARS _json_header VERSION_VAR
                                  nlohmann_json_VERSION)
if(nlohmann_json_FOUND AND NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${HOST_HEADERS})
endif()
