# Builds the probes (one file a private header) in one go, going on past failures, and passes
# when each file failed because its header was not found, and none compiled.
#   cmake -D BUILD_DIR=... -D PROBE_COUNT=12 -D HEADERS=x.h;y.h -D GENERATOR=... -P check_probes.cmake
if(GENERATOR MATCHES "Ninja")
  set(keep_going -k 0)
else()
  set(keep_going -k)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target boundary_probes -- ${keep_going}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
set(count ${PROBE_COUNT})
string(REGEX MATCHALL "fatal error: [^:\n]+: No such file" found "${out}")
list(LENGTH found misses)
if(NOT misses EQUAL count)
  message(FATAL_ERROR "${misses} of ${count} probes failed to find their private header:\n${out}")
endif()
foreach(header ${HEADERS})
  string(FIND "${out}" "${header}: No such file" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "a probe reached ${header}:\n${out}")
  endif()
endforeach()
message(STATUS "${count} probes: no private header reachable from nextterm")
