{-# LANGUAGE CPP, ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of zero-filled boxed values: a string made
-- zero-filled, and one C fills in memory the program provides, are read
-- by C and dropped. A byte array has a zero-filled constructor only where
-- the test finds one in the generated module (it defines
-- ZERO_COUNTED_CONSTRUCTOR then): the value it makes is read by C too.
module Main (main) where

import Foreign.C.Types (CInt (..))

import RunParts (Part, expect, runParts)

import qualified GI.GLib.Functions as Zero
#ifdef ZERO_COUNTED_CONSTRUCTOR
import GI.GLib.Structs.Counted (newZeroCounted)
#endif
import GI.GLib.Structs.Text (newZeroText)

foreign import ccall "zero_finish" zero_finish :: IO CInt

text :: Part
text failures = do
  t <- newZeroText
  n <- Zero.textLength t
  expect failures "the length of a zero-filled string" 0 n
  filled <- Zero.textFill
  m <- Zero.textLength filled
  expect failures "the length of a string C filled" 0 m
  return (return ())

counted :: Part
#ifdef ZERO_COUNTED_CONSTRUCTOR
counted failures = do
  c <- newZeroCounted
  n <- Zero.countedLength c
  expect failures "the length of a zero-filled byte array" 0 n
  return (return ())
#else
counted _ = return (return ())
#endif

main :: IO ()
main = runParts (return 0) zero_finish [("text", text), ("counted", counted)]
