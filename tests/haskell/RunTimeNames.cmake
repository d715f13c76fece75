# Writes the Haskell module Check.RunTimeNamesText, whose one value is the
# text of the list of the names the run-time library is known to export
# (tests/haskell/runtime-names), so that the corpus check (Check.RunTime)
# reads the list the tests keep, wherever it runs.
# Usage: cmake -DINPUT=runtime-names -DOUTPUT=Check/RunTimeNamesText.hs -P RunTimeNames.cmake
file(READ ${INPUT} text)
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\t" "\\t" text "${text}")
string(REPLACE "\n" "\\n\\\n  \\" text "${text}")
set(content "-- Written by the build from tests/haskell/runtime-names (tests/haskell/RunTimeNames.cmake).
module Check.RunTimeNamesText (runTimeNamesText) where

runTimeNamesText :: String
runTimeNamesText =
  \"${text}\"
")
# Rewritten only when it changes, so that GHC recompiles only then.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${content}")
