# Writes the Haskell module Check.PreludeNames from the generator's list of
# the names generated code takes unqualified from the run-time library's
# prelude (lib/naming/PreludeNames.inc), so that the renamer-level check
# knows of the prelude exactly the names the generator keeps apart.
# Usage: cmake -DINPUT=PreludeNames.inc -DOUTPUT=Check/PreludeNames.hs -P PreludeNames.cmake
# Any line of the list that is neither blank, nor a comment, nor one entry
# fails the build: the two sides cannot read the list differently.
file(STRINGS ${INPUT} lines)
set(values)
set(constructors)
set(types)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*$" OR line MATCHES "^//")
    continue()
  elseif(line MATCHES "^CORVANE_PRELUDE_(VALUE|CONSTRUCTOR|TYPE)\\(\"([^\"\\\\ ]+)\"\\)$")
    string(TOLOWER ${CMAKE_MATCH_1} kind)
    list(APPEND ${kind}s "\"${CMAKE_MATCH_2}\"")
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
# Rewritten only when it changes, so that GHC recompiles only then.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
