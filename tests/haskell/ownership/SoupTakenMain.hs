{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of a response body given to libsoup: a body
-- given with each memory use is dropped, and once the run has collected C
-- reads it. libsoup keeps a body given as static without a copy, and
-- frees one it takes; the wrapper always asks it to copy. The sanitizers
-- see the rest: a body read after it was freed, or freed twice.
module Main (main) where

import qualified Data.ByteString as B
import qualified Data.Text as T
import Foreign.C.Types (CInt (..))

import RunParts (Part, expect, runParts)

import qualified GI.Soup.Enums as Soup
import qualified GI.Soup.Functions as Soup
import GI.Soup.Objects.ServerMessage (serverMessageSetResponse)

foreign import ccall "souptaken_live_objects" souptaken_live_objects :: IO CInt
foreign import ccall "souptaken_finish" souptaken_finish :: IO CInt

-- A body given with the memory use `use`, read after the collections.
body :: Soup.MemoryUse -> Part
body use failures = do
  msg <- Soup.takenMessageNew
  serverMessageSetResponse msg (Just (T.pack "text/plain")) use (Just (B.pack [1, 2, 3, 4]))
  return $ Soup.takenBodySum msg >>= expect failures ("the sum of the body given as " ++ show use) 10

parts :: [(String, Part)]
parts =
  [ ("static", body Soup.MemoryUseStatic)
  , ("take", body Soup.MemoryUseTake)
  , ("copy", body Soup.MemoryUseCopy)
  ]

main :: IO ()
main = runParts souptaken_live_objects souptaken_finish parts
