# Run at install time (see Install.cmake). GC_ROLE "strip": strips the installed copy of GC_PROGRAM at
# GC_INSTALLED. GC_ROLE "keep-debug": writes GC_PROGRAM's debug information to
# GC_DEBUG_ROOT/.build-id/xx/rest.debug, the place debuggers look for a program with that build id.
if(NOT GC_OBJCOPY)
  message(FATAL_ERROR "objcopy is needed to split the debug information (binutils)")
endif()
if(GC_ROLE STREQUAL "strip")
  execute_process(COMMAND "${GC_OBJCOPY}" --strip-debug --strip-unneeded "${GC_INSTALLED}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${GC_INSTALLED}")
  endif()
  return()
endif()

set(note_file "${GC_DEBUG_ROOT}/build-id.note")
file(MAKE_DIRECTORY "${GC_DEBUG_ROOT}")
execute_process(COMMAND "${GC_OBJCOPY}" -O binary --only-section=.note.gnu.build-id "${GC_PROGRAM}" "${note_file}"
                RESULT_VARIABLE failed)
# The note is: name size, descriptor size, type (4 bytes each), "GNU\0", then the id itself.
set(hex "")
if(EXISTS "${note_file}")
  file(READ "${note_file}" hex HEX)
  file(REMOVE "${note_file}")
endif()
string(LENGTH "${hex}" length)
if(failed OR length LESS 34)
  message(FATAL_ERROR "${GC_PROGRAM} has no build id (link with --build-id)")
endif()
string(SUBSTRING "${hex}" 32 -1 id)
string(SUBSTRING "${id}" 0 2 head)
string(SUBSTRING "${id}" 2 -1 rest)
set(target "${GC_DEBUG_ROOT}/.build-id/${head}/${rest}.debug")
file(MAKE_DIRECTORY "${GC_DEBUG_ROOT}/.build-id/${head}")
execute_process(COMMAND "${GC_OBJCOPY}" --only-keep-debug --compress-debug-sections "${GC_PROGRAM}" "${target}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${target}")
endif()
message(STATUS "Installing: ${target}")
