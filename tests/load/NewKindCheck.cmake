# The check that a kind of C fact added with its record is named by the
# compiler in every place that must decide it, and nowhere else: each
# source of the product (lib/, tools/) that has a `switch` over the kinds
# is compiled (syntax only, with its own build's command) with
# CORVANE_TRIAL_CFACT_KIND, which adds one made-up kind and its record.
# Each must fail, and only for a switch that does not handle the new kind
# (-Wswitch); the records and a reader of them (CFactFit.cpp) must compile:
# a table indexed by the kind has no entry to add.
#
# Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P NewKindCheck.cmake
file(READ ${BUILD_DIR}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(index_files)
foreach(i RANGE ${last})
  string(JSON f GET "${commands}" ${i} file)
  list(APPEND index_files "${f}")
endforeach()

# Compiles `source` with the made-up kind; sets `rc` and `out` in the
# caller.
function(compile_with_trial_kind source)
  list(FIND index_files "${source}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${source}: no command of the build compiles it")
  endif()
  string(JSON directory GET "${commands}" ${at} directory)
  string(JSON command GET "${commands}" ${at} command)
  separate_arguments(argv UNIX_COMMAND "${command}")
  # No object is written: syntax only.
  list(FIND argv "-o" o)
  if(NOT o EQUAL -1)
    math(EXPR object "${o} + 1")
    list(REMOVE_AT argv ${o} ${object})
  endif()
  list(APPEND argv -fsyntax-only -DCORVANE_TRIAL_CFACT_KIND -Werror=switch)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${argv} WORKING_DIRECTORY ${directory} RESULT_VARIABLE r
                  OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(rc ${r} PARENT_SCOPE)
  set(out "${o}${e}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources ${SOURCE_DIR}/lib/*.cpp ${SOURCE_DIR}/tools/*.cpp)
set(switching)
foreach(source ${sources})
  file(STRINGS ${source} cases REGEX "case CFactKind::")
  if(cases)
    list(APPEND switching ${source})
  endif()
endforeach()
if(NOT switching)
  message(FATAL_ERROR "No source of the product has a switch over the kinds of C fact")
endif()

set(failures 0)
foreach(source ${switching})
  compile_with_trial_kind(${source})
  string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${out}")
  set(named 0)
  set(others)
  foreach(error IN LISTS errors)
    if(error MATCHES "TrialKind[^ ]* not handled in switch")
      math(EXPR named "${named} + 1")
    else()
      list(APPEND others "${error}")
    endif()
  endforeach()
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  if(rc EQUAL 0 OR named EQUAL 0)
    message(SEND_ERROR "${name}: the new kind is not named by its switches (exit ${rc})\n${out}")
    math(EXPR failures "${failures} + 1")
  elseif(others)
    message(SEND_ERROR "${name}: fails for more than its switches:\n${others}")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "${name}: ${named} switches name the new kind")
  endif()
endforeach()

foreach(source ${SOURCE_DIR}/lib/load/CFactKinds.cpp ${SOURCE_DIR}/lib/load/CFactFit.cpp)
  compile_with_trial_kind(${source})
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${source} does not compile with the new kind and its record:\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} sources do not name the new kind as they should")
endif()
