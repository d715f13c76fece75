{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of a radio group built one button at a time: the
-- first button alone, the second from the first's group, the third from
-- the second button; then, after a collection, C walks the group of each
-- and the program reads the third's. The sanitizers see the rest.
module Main (main) where

import Control.Monad (unless)
import Data.IORef (IORef, modifyIORef, newIORef, readIORef)
import Foreign.C.Types (CInt (..))
import System.Exit (exitFailure)
import System.Mem (performMajorGC)

import qualified GI.Gtk.Functions as Gtk
import GI.Gtk.Objects.RadioButton (RadioButton, radioButtonGetGroup, radioButtonNew, radioButtonNewFromWidget)

foreign import ccall "radio_finish" radio_finish :: IO CInt

expect :: (Eq a, Show a) => IORef Int -> String -> a -> a -> IO ()
expect failures what wanted got =
  unless (wanted == got) $ do
    putStrLn ("FAULT: " ++ what ++ ": " ++ show got ++ ", not " ++ show wanted)
    modifyIORef failures (+ 1)

main :: IO ()
main = do
  failures <- newIORef 0
  started <- Gtk.init
  unless started $ putStrLn "FAULT: GTK found no display" >> exitFailure
  first <- radioButtonNew ([] :: [RadioButton])
  second <- radioButtonGetGroup first >>= radioButtonNew
  third <- radioButtonNewFromWidget (Just second)
  performMajorGC
  sizes <- mapM Gtk.groupSize [first, second, third]
  expect failures "the size of each button's group, as C walks it" [3, 3, 3] sizes
  group <- radioButtonGetGroup third
  expect failures "the third button's group: its length" 3 (length group)
  expect failures "the third button's group: the buttons, last made first" True
    (group == [third, second, first])
  cFaults <- radio_finish
  failed <- readIORef failures
  if failed == 0 && cFaults == 0
    then putStrLn "C used nothing after its owner freed it"
    else exitFailure
