{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of a key binding added through the wrappers: the
-- binding set of a widget class is found by its name, an entry that emits
-- the class's action signal is added to it, and the key is pressed; after
-- a collection, pressed once more. What the wrappers' calls keep of the
-- set is measured against C's own calls. The sanitizers see the rest.
module Main (main) where

import Control.Monad (replicateM_, unless)
import qualified Data.Text as T
import Foreign.C.Types (CInt (..))
import System.Exit (exitFailure)
import GHC.Stats (gc, gcdetails_live_bytes, getRTSStats, getRTSStatsEnabled)

import RunParts (Part, expect, runParts, threeCollections)

import qualified GI.Gtk.Functions as Gtk
import GI.Gtk.Structs.BindingSet (bindingSetFind)

foreign import ccall "bindings_finish" bindings_finish :: IO CInt

entry :: Part
entry failures = do
  found <- bindingSetFind (T.pack "BindTarget")
  case found of
    Nothing -> expect failures "the binding set of the class, found" True False
    Just set -> do
      _ <- Gtk.bindingEntryAddSignalFromString set (T.pack "bind \"a\" { \"counted\" () }")
      return ()
  pressed <- Gtk.press 11
  expect failures "the activations of the entry added through the wrappers" 11 pressed
  return $ do
    again <- Gtk.press 1
    expect failures "the activations after a collection" 12 again

-- The calls measured, and the bytes a call they may keep above C's own.
calls :: Int
calls = 100000

boundOverControl :: Double
boundOverControl = 64

-- The memory in use: C's heap, and the program's live data after the last
-- collection (what a value kept for good holds), when the run-time system
-- counts it (the test links the program with -T).
inUse :: IO Integer
inUse = do
  c <- Gtk.allocatedBytes
  counted <- getRTSStatsEnabled
  live <- if counted then gcdetails_live_bytes . gc <$> getRTSStats else return 0
  return (fromIntegral c + fromIntegral live)

-- The memory in use after `n` rounds of `round`, less before them, a call.
perCall :: Int -> IO () -> IO Double
perCall n round = do
  threeCollections
  before <- inUse
  mapM_ (const round) [1 .. n]
  threeCollections
  after <- inUse
  return ((fromIntegral after - fromIntegral before) / fromIntegral n)

-- An entry added through the wrappers to the set found each time, which is
-- then dropped. GTK keeps its own set for good, which needs nothing kept.
wrappedEntry :: IO ()
wrappedEntry = do
  found <- bindingSetFind (T.pack "BindTarget")
  case found of
    Nothing -> return ()
    Just set -> () <$ Gtk.bindingEntryAddSignalFromString set (T.pack "bind \"a\" { \"counted\" () }")

growEntry :: Part
growEntry failures = do
  -- A first round of each leaves GTK's and the wrappers' tables as they stay.
  replicateM_ 200 wrappedEntry
  Gtk.addEntries 200
  control <- perCall calls (Gtk.addEntries 1)
  wrapped <- perCall calls wrappedEntry
  putStrLn ("growth: gtk_binding_entry_add_signal_from_string: " ++ show (round control :: Int)
              ++ " bytes a call from C, " ++ show (round wrapped :: Int) ++ " through the wrapper")
  unless (wrapped <= control + boundOverControl) $
    expect failures ("bytes a call above C's own, at most " ++ show boundOverControl) True False
  return (return ())

main :: IO ()
main = do
  started <- Gtk.init
  unless started $ putStrLn "FAULT: GTK found no display" >> exitFailure
  runParts (return 0) bindings_finish [("entry", entry), ("grow-entry", growEntry)]
