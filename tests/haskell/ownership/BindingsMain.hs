{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of a key binding added through the wrappers: the
-- binding set of a widget class is found by its name, an entry that emits
-- the class's action signal is added to it, and the key is pressed; after
-- a collection, pressed once more. The sanitizers see the rest.
module Main (main) where

import Control.Monad (unless)
import qualified Data.Text as T
import Foreign.C.Types (CInt (..))
import System.Exit (exitFailure)

import RunParts (Part, expect, runParts)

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

main :: IO ()
main = do
  started <- Gtk.init
  unless started $ putStrLn "FAULT: GTK found no display" >> exitFailure
  runParts (return 0) bindings_finish [("entry", entry)]
