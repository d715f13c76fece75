{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of a radio group built one button at a time: the
-- first button alone, the second from the first's group, the third from
-- the second button; then, after a collection, C walks the group of each
-- and the program reads the third's, which must have grown from the list
-- GTK made for the first. The sanitizers see the rest.
module Main (main) where

import Control.Monad (unless)
import Foreign.C.Types (CInt (..))
import System.Exit (exitFailure)

import RunParts (Part, expect, runParts)

import qualified GI.Gtk.Functions as Gtk
import GI.Gtk.Objects.RadioButton (RadioButton, radioButtonGetGroup, radioButtonNew, radioButtonNewFromWidget)

foreign import ccall "radio_finish" radio_finish :: IO CInt

group :: Part
group failures = do
  first <- radioButtonNew ([] :: [RadioButton])
  Gtk.holdGroup first
  second <- radioButtonGetGroup first >>= radioButtonNew
  third <- radioButtonNewFromWidget (Just second)
  return $ do
    sizes <- mapM Gtk.groupSize [first, second, third]
    expect failures "the size of each button's group, as C walks it" [3, 3, 3] sizes
    members <- radioButtonGetGroup third
    expect failures "the third button's group: its length" 3 (length members)
    expect failures "the third button's group: the buttons, last made first" True
      (members == [third, second, first])
    Gtk.heldInGroup third >>= expect failures "the first button's own list, in the group" True

main :: IO ()
main = do
  started <- Gtk.init
  unless started $ putStrLn "FAULT: GTK found no display" >> exitFailure
  runParts (return 0) radio_finish [("group", group)]
