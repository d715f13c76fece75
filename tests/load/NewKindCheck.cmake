# The check that a kind of C fact added with its record is named by the
# compiler at every place that must decide it. Every translation unit of
# the build that sees the kinds (lib/, tools/ and tests/: each whose
# dependencies hold lib/load/CFactKinds.h) is compiled, syntax only, with
# its own build's command and CORVANE_TRIAL_CFACT_KIND, which adds one
# made-up kind and its record, and CORVANE_CFACT_KIND_TESTS_REFUSED, which
# makes a test of one kind against another (`kind == CFactKind::X`) an
# error. The compiler then names each switch over the kinds, however its
# cases are written (through `using enum`, an alias, a constant): one that
# lacks a `default:` by -Wswitch, one that has one by -Wswitch-enum. It
# fails for a switch with a `default:` (the new kind would pass it unseen),
# for a test of kinds outside a test's assertions (*Test.cpp, and what the
# assertions of a test framework instantiate), and for a use of the list of
# kinds outside CFactKinds.h (cases made of the list name every kind).
#
# Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... [-DNINJA=...] [-DJOBS=n]
#              [-DORIGINAL_SOURCE_DIR=... -DONLY=regex] -P NewKindCheck.cmake
# ORIGINAL_SOURCE_DIR: the build's commands name it, and SOURCE_DIR (a copy
# of it) is read in its place; ONLY: compile only the units whose sources
# or dependencies match it (the check's own test, on a copy it changes).
cmake_minimum_required(VERSION 3.25)
if(NOT JOBS)
  set(JOBS 4)
endif()
if(NOT ORIGINAL_SOURCE_DIR)
  set(ORIGINAL_SOURCE_DIR ${SOURCE_DIR})
endif()
set(work ${BUILD_DIR}/new-kind-check)
if(ONLY)
  string(MD5 tag "${SOURCE_DIR}${ONLY}")
  set(work ${work}-${tag})
endif()
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# A path of the build's, read in the copy: the build folder stays.
function(in_copy text out)
  string(REPLACE "${BUILD_DIR}" "@BUILD@" text "${text}")
  string(REPLACE "${ORIGINAL_SOURCE_DIR}" "${SOURCE_DIR}" text "${text}")
  string(REPLACE "@BUILD@" "${BUILD_DIR}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(failures 0)
macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

# The list of kinds makes the enumeration, and cases made of it would name
# a new kind unseen.
file(GLOB_RECURSE sources ${SOURCE_DIR}/lib/*.cpp ${SOURCE_DIR}/lib/*.h ${SOURCE_DIR}/tools/*.cpp
     ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h)
# The files that name the kinds, besides where they are defined and the
# rows of the table: a unit none of whose files does cannot write a case
# or a test of a kind (but through `decltype`), and is not compiled.
set(naming)
foreach(source ${sources})
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  if(NOT name STREQUAL "lib/load/CFactKinds.h")
    file(STRINGS ${source} uses REGEX "CORVANE_CFACT_KINDS\\(")
    if(uses)
      fail("${name}: uses the list of kinds, whose cases would name a new kind unseen")
    endif()
  endif()
  if(name MATCHES "^lib/load/(CFactKinds[.]h|CFactKinds[.]cpp|CFacts[.]h|cfacts/)")
    continue()
  endif()
  file(STRINGS ${source} uses REGEX "CFactKind")
  if(uses)
    # As the dependencies name it: from its folder down (lib/ is seen
    # through the build's views of its folders, build/lib/layers/*/).
    string(REGEX REPLACE "^[^/]+" "" tail "${name}")
    list(APPEND naming "${tail}\n")
  endif()
endforeach()

# The units that see the kinds, by the build's record of each object's
# dependencies; every unit where there is none.
file(READ ${BUILD_DIR}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(deps_text "")
if(NINJA)
  execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t deps OUTPUT_VARIABLE deps_text
                  RESULT_VARIABLE r ERROR_QUIET)
  if(NOT r EQUAL 0)
    set(deps_text "")
  endif()
endif()
# Each object's block of dependencies, keyed by the object.
set(units)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  string(JSON command GET "${commands}" ${i} command)
  set(output "")
  if(command MATCHES " -o ([^ ]+)")
    set(output "${CMAKE_MATCH_1}")
  endif()
  set(wanted TRUE)
  set(block "${file}")
  if(deps_text AND output)
    string(FIND "${deps_text}" "${output}: #deps" at)
    if(at EQUAL -1)
      set(block "")
    else()
      string(SUBSTRING "${deps_text}" ${at} -1 rest)
      string(FIND "${rest}" "\n\n" end)
      string(SUBSTRING "${rest}" 0 ${end} block)
    endif()
    # Through the build's view of the library's folders too
    # (build/lib/layers/load/load/).
    if(NOT block MATCHES "load/CFactKinds\\.h")
      set(wanted FALSE)
    endif()
    set(names FALSE)
    foreach(tail ${naming})
      string(FIND "${block}\n" "${tail}" at)
      if(NOT at EQUAL -1)
        set(names TRUE)
        break()
      endif()
    endforeach()
    # The records must take the new kind's.
    if(file MATCHES "/lib/load/CFactKinds[.]cpp$")
      set(names TRUE)
    endif()
    if(NOT names)
      set(wanted FALSE)
    endif()
  endif()
  if(wanted AND ONLY AND NOT block MATCHES "${ONLY}")
    set(wanted FALSE)
  endif()
  if(wanted)
    list(APPEND units ${i})
  endif()
endforeach()
if(NOT units)
  message(FATAL_ERROR "No unit of the build sees the kinds of C fact")
endif()

# Writes each unit's command, compiled with the made-up kind, into a script
# that runs JOBS at a time, each into its own file.
set(script "")
set(n 0)
foreach(i ${units})
  string(JSON directory GET "${commands}" ${i} directory)
  string(JSON command GET "${commands}" ${i} command)
  string(JSON file GET "${commands}" ${i} file)
  set(generated FALSE)
  if(file MATCHES "^${BUILD_DIR}/")
    set(generated TRUE)
  endif()
  in_copy("${command}" command)
  in_copy("${file}" file)
  if(generated)
    # A unit the build writes (a batch of sources): its includes, in the copy.
    file(READ ${file} unit)
    in_copy("${unit}" unit)
    get_filename_component(extension ${file} EXT)
    set(copied ${work}/unit${n}${extension})
    file(WRITE ${copied} "${unit}")
    string(REPLACE "${file}" "${copied}" command "${command}")
  endif()
  separate_arguments(argv UNIX_COMMAND "${command}")
  list(FIND argv "-o" o)
  if(NOT o EQUAL -1)
    math(EXPR object "${o} + 1")
    list(REMOVE_AT argv ${o} ${object})
  endif()
  list(APPEND argv -fsyntax-only -DCORVANE_TRIAL_CFACT_KIND -DCORVANE_CFACT_KIND_TESTS_REFUSED
       -Wno-error -Wswitch -Wswitch-enum -fmax-errors=0)
  set(quoted "")
  foreach(arg ${argv})
    string(REPLACE "'" "'\\''" arg "${arg}")
    string(APPEND quoted " '${arg}'")
  endforeach()
  string(APPEND script "(cd '${directory}' && LC_ALL=C ${quoted}) >'${work}/out${n}' 2>&1 &\n")
  math(EXPR n "${n} + 1")
  math(EXPR batch "${n} % ${JOBS}")
  if(batch EQUAL 0)
    string(APPEND script "wait\n")
  endif()
endforeach()
string(APPEND script "wait\n")
file(WRITE ${work}/run.sh "${script}")
execute_process(COMMAND sh ${work}/run.sh)

# The diagnostics of every unit, each switch and each test of kinds once
# (a header's are given by every unit that includes it).
set(switches)
set(defaulted)
set(tests)
set(others)
math(EXPR last_unit "${n} - 1")
foreach(k RANGE ${last_unit})
  file(STRINGS ${work}/out${k} lines)
  # g++ names the place of the project's an instantiation comes from before
  # its error (in a header of the test framework, of the library): a test
  # of kinds there is the project's.
  set(from "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(.*:[0-9]+:[0-9]+): +required from here")
      set(from "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(.*:[0-9]+:[0-9]+): (warning|error): enumeration values? 'TrialKind'.*\\[-W(error=)?(switch|switch-enum)\\]$")
      list(APPEND switches "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_4 STREQUAL "switch-enum")
        list(APPEND defaulted "${CMAKE_MATCH_1}")
      endif()
    elseif(line MATCHES "^(.*:[0-9]+:[0-9]+): error: (.*operator==.*CFactKind|overload resolution selected deleted operator '==')")
      set(at "${CMAKE_MATCH_1}")
      if(NOT at MATCHES "^${SOURCE_DIR}/" AND from)
        set(at "${from}")
      endif()
      list(APPEND tests "${at}")
    elseif(line MATCHES ": error: ")
      list(APPEND others "${line}")
    endif()
    if(line MATCHES ": (error|warning): ")
      set(from "")
    endif()
  endforeach()
endforeach()
if(others)
  list(REMOVE_DUPLICATES others)
  string(REPLACE ";" "\n" others "${others}")
  fail("Units fail with the new kind for more than what must decide it:\n${others}")
endif()
list(REMOVE_DUPLICATES switches)
list(REMOVE_DUPLICATES defaulted)
list(REMOVE_DUPLICATES tests)

# Switches by file.
set(files)
foreach(at ${switches})
  string(REGEX REPLACE ":[0-9]+:[0-9]+$" "" f "${at}")
  list(APPEND files "${f}")
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)
foreach(f ${files})
  set(total 0)
  set(open 0)
  foreach(at ${switches})
    if(at MATCHES "^${f}:[0-9]+:[0-9]+$")
      math(EXPR total "${total} + 1")
      if(NOT at IN_LIST defaulted)
        math(EXPR open "${open} + 1")
      endif()
    endif()
  endforeach()
  file(RELATIVE_PATH name ${SOURCE_DIR} ${f})
  if(open LESS total)
    math(EXPR closed "${total} - ${open}")
    fail("${name}: ${closed} of its ${total} switches over the kinds have a `default:`, which a new kind passes unseen")
  else()
    message(STATUS "${name}: ${total} switches name the new kind")
  endif()
endforeach()
foreach(at ${defaulted})
  message(STATUS "  a `default:` in the switch at ${at}")
endforeach()

foreach(at ${tests})
  string(REGEX REPLACE ":[0-9]+:[0-9]+$" "" f "${at}")
  if(f MATCHES "Test\\.cpp$" OR NOT f MATCHES "^${SOURCE_DIR}/")
    continue()
  endif()
  file(RELATIVE_PATH name ${SOURCE_DIR} ${at})
  fail("${name}: a test of one kind against another, which decides for one kind outside a switch or a record")
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} places would let a new kind of C fact through unseen")
endif()
