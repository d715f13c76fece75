# Writes the Haskell module Check.PreludeNames from the generator's list of
# the names generated code takes from the run-time library's prelude
# (lib/naming/PreludeNames.inc), so that the renamer-level check knows of
# the prelude exactly the names the generator keeps apart; and, with
# SHORT_PRELUDE, the stand-in's short prelude (tests/haskell/runtime/),
# whose export list is that list and nothing else.
# Usage: cmake -DINPUT=PreludeNames.inc -DOUTPUT=Check/PreludeNames.hs
#              [-DTEMPLATE=ShortPrelude.hs.in -DSHORT_PRELUDE=.../ShortPrelude.hs]
#              -P PreludeNames.cmake
# Any line of the list that is neither blank, nor a comment, nor one entry
# fails the build: the two sides cannot read the list differently.
file(STRINGS ${INPUT} lines)
set(values)
set(constructors)
set(types)
set(exports)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*$" OR line MATCHES "^//")
    continue()
  elseif(line MATCHES "^CORVANE_PRELUDE_(VALUE|CONSTRUCTOR|TYPE)\\(\"([^\"\\\\ ]+)\"\\)$")
    string(TOLOWER ${CMAKE_MATCH_1} kind)
    set(name ${CMAKE_MATCH_2})
    list(APPEND ${kind}s "\"${name}\"")
    # An operator is exported in parentheses, a data constructor on its own
    # as a pattern.
    if(kind STREQUAL "constructor")
      list(APPEND exports "pattern ${name}")
    elseif(name MATCHES "^[A-Za-z_]")
      list(APPEND exports "${name}")
    else()
      list(APPEND exports "(${name})")
    endif()
  else()
    message(FATAL_ERROR "${INPUT}: not an entry of the list: ${line}")
  endif()
endforeach()
foreach(kind values constructors types)
  if(NOT ${kind})
    message(FATAL_ERROR "${INPUT}: no ${kind}")
  endif()
  list(JOIN ${kind} "\n  , " ${kind})
endforeach()
set(text "-- Written by the build from lib/naming/PreludeNames.inc (tests/haskell/PreludeNames.cmake).
module Check.PreludeNames
  ( preludeValues
  , preludeConstructors
  , preludeTypes
  ) where

preludeValues :: [String]
preludeValues =
  [ ${values}
  ]

preludeConstructors :: [String]
preludeConstructors =
  [ ${constructors}
  ]

preludeTypes :: [String]
preludeTypes =
  [ ${types}
  ]
")
# Each file is rewritten only when it changes, so that GHC recompiles only
# then.
function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()
write_if_changed(${OUTPUT} "${text}")
if(DEFINED SHORT_PRELUDE)
  file(READ ${TEMPLATE} prelude)
  list(JOIN exports "\n  , " exports)
  string(REPLACE "@EXPORTS@" "${exports}" prelude "${prelude}")
  write_if_changed(${SHORT_PRELUDE} "${prelude}")
endif()
