# The check of a new kind of C fact (NewKindCheck.cmake) fails for each way
# a kind could slip through: each case changes one source of a copy of
# the tree, runs the check on the copy (only the units that see that
# source) and expects it to fail, naming the place.
#
# Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... [-DNINJA=...] -P NewKindCheckTest.cmake
set(copy ${BUILD_DIR}/new-kind-check-test)
file(REMOVE_RECURSE ${copy})
file(MAKE_DIRECTORY ${copy})
foreach(folder lib tools tests)
  file(COPY ${SOURCE_DIR}/${folder} DESTINATION ${copy} PATTERN "*.gir" EXCLUDE PATTERN "*.hs"
       EXCLUDE)
endforeach()

set(failures 0)
# Runs the check with `file` (relative) changed from `from` to `to`, and
# expects it to fail with `expected` (a regular expression) in its output.
function(sabotage name file from to expected)
  file(READ ${SOURCE_DIR}/${file} original)
  string(FIND "${original}" "${from}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${name}: ${file} no longer holds the text the case changes")
    set(failed TRUE PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "${from}" "${to}" changed "${original}")
  file(WRITE ${copy}/${file} "${changed}")
  string(REGEX REPLACE "[.]" "[.]" only "${file}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${copy} -DORIGINAL_SOURCE_DIR=${SOURCE_DIR}
            -DBUILD_DIR=${BUILD_DIR} -DNINJA=${NINJA} -DONLY=${only} -P
            ${CMAKE_CURRENT_LIST_DIR}/NewKindCheck.cmake
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE ${copy}/${file} "${original}")
  # CMake wraps the lines of its messages.
  string(REGEX REPLACE "[ \n]+" " " flat "${out}${err}")
  if(rc EQUAL 0)
    message(SEND_ERROR "${name}: the check passes:\n${out}${err}")
    set(failed TRUE PARENT_SCOPE)
  elseif(NOT flat MATCHES "${expected}")
    message(SEND_ERROR "${name}: the check fails, but not for it:\n${out}${err}")
    set(failed TRUE PARENT_SCOPE)
  else()
    message(STATUS "${name}: the check fails")
  endif()
endfunction()

set(failed FALSE)

# A `default:` in one of the two switches of a file.
sabotage(
  "a default in one of two switches" lib/generators/callable/LateDocs.cpp
  "\n      break;\n  }\n  return withHolder"
  "\n    default:\n      break;\n  }\n  return withHolder"
  "LateDocs[.]cpp: 1 of its 2 switches over the kinds have a `default:`")

# Cases written through an alias of the kinds, with a `default:`.
sabotage(
  "a switch through an alias" lib/load/Fixups.cpp "LoadedChange loadedChange(CFactKind k) {\n  switch (k) {"
  "LoadedChange loadedChange(CFactKind k) {\n  using enum CFactKind;\n  switch (k) {\n    default:\n      return LoadedChange::None;\n    case PassesNull:\n      return LoadedChange::PassesNull;\n  }\n  switch (k) {"
  "Fixups[.]cpp: 1 of its 2 switches over the kinds have a `default:`")
sabotage(
  "a constant of a kind" lib/load/Fixups.cpp "LoadedChange loadedChange(CFactKind k) {\n  switch (k) {"
  "LoadedChange loadedChange(CFactKind k) {\n  constexpr auto kNull = CFactKind::PassesNull;\n  switch (k) {\n    case kNull:\n      return LoadedChange::PassesNull;\n    default:\n      return LoadedChange::None;\n  }\n  switch (k) {"
  "Fixups[.]cpp: 1 of its 2 switches over the kinds have a `default:`")

# A `default:` in a switch of the tests' (the join).
sabotage(
  "a default in a switch under tests" tests/ckeeps/join/Join.h
  "\n      break;\n  }\n  return JoinRole::None;"
  "\n    default:\n      break;\n  }\n  return JoinRole::None;"
  "Join[.]h: 1 of its 1 switches over the kinds have a `default:`")

# A test of one kind against another, outside any switch.
sabotage(
  "a test of kinds" lib/generators/signals/Marshaller.cpp "if (cFactKindRecord(f.kind).refuses)"
  "if (f.kind == CFactKind::Refused)" "Marshaller[.]cpp:[0-9]+:[0-9]+: a test of one kind against another")
sabotage(
  "a test of kinds through a library's algorithm" lib/generators/signals/Marshaller.cpp
  "if (cFactKindRecord(f.kind).refuses)"
  "if (std::count(&f.kind, &f.kind + 1, CFactKind::Refused) != 0)"
  "Marshaller[.]cpp:[0-9]+:[0-9]+: a test of one kind against another")

# Cases made of the list of kinds, which name a new kind unseen.
sabotage(
  "cases made of the list" lib/load/Fixups.cpp "LoadedChange loadedChange(CFactKind k) {\n  switch (k) {"
  "#define CORVANE_CASE(name) case CFactKind::name:\nLoadedChange loadedChange(CFactKind k) {\n  switch (k) {\n    CORVANE_CFACT_KINDS(CORVANE_CASE)\n    return LoadedChange::None;\n  }\n  switch (k) {"
  "Fixups[.]cpp: uses the list of kinds")

if(failed)
  message(FATAL_ERROR "The check of a new kind passes a way a kind slips through")
endif()
file(REMOVE_RECURSE ${copy})
