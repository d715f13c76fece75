{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of what GTK 3 points at without a reference until
-- a later call lets go of it: a widget grabbed twice and dropped stays
-- while either grab points at it, read by C after a collection, and goes
-- once both are removed; a grab added and removed a great many times keeps
-- nothing C's own calls do not, measured by C's heap and by the pages
-- resident. The sanitizers see the rest.
module Main (main) where

import Control.Monad (replicateM_, unless)
import Data.Int (Int32)
import Data.Word (Word64)
import Foreign.C.Types (CInt (..))
import System.Exit (exitFailure)

import RunParts (Part, expect, releasedOf, runParts, threeCollections)

import qualified GI.Gtk.Functions as Gtk

foreign import ccall "gtkthree_finish" gtkthree_finish :: IO CInt

-- A widget two grabs of the pointer point at (gtk/gtkwindowgroup.c:288),
-- with another's between them, so that C adds an entry for each: one is
-- removed, and the widget, dropped, stays for the other. After a
-- collection the program, given the grabs back, removes the other's, so
-- that the pointer's grab is the widget's, which C reads; removed too, the
-- widget goes. (Let go of at the first removal, it was freed while C's
-- list pointed at it.)
deviceGrab :: Part
deviceGrab failures = do
  pointer <- Gtk.pointer
  do
    widget <- Gtk.widgetNew
    other <- Gtk.widgetNew
    Gtk.watch widget
    Gtk.deviceGrabAdd widget pointer False
    Gtk.deviceGrabAdd other pointer False
    Gtk.deviceGrabAdd widget pointer False
    Gtk.deviceGrabRemove widget pointer
    Gtk.unparent widget
    Gtk.unparent other
  return $ do
    Gtk.watchedAlive >>= expect failures "the widget alive while a grab points at it" 1
    removeGrab pointer
    removeGrab pointer
    released >>= expect failures "the widget alive once its grabs were removed" 0
  where
    removeGrab device = do
      grabbed <- Gtk.currentGrab device
      case grabbed of
        Nothing -> expect failures "the grab of the pointer, found" True False
        Just widget -> Gtk.deviceGrabRemove widget device

-- The calls measured, and the bytes a call of the wrappers may cost over
-- C's own: a keeper kept for good costs tens of bytes of C's heap, a
-- function pointer made of a Haskell action a page the heap does not show.
-- The pages resident count what the sanitizer holds of the blocks freed,
-- which GTK's own calls free too.
calls :: Int
calls = 20000

heapBound, residentBound :: Double
heapBound = 16
residentBound = 512

-- A grab added and removed, round after round, through the wrappers keeps
-- nothing C's own calls do not.
grabGrowth :: Part
grabGrowth failures = do
  pointer <- Gtk.pointer
  widget <- Gtk.widgetNew
  let wrapped = Gtk.deviceGrabAdd widget pointer False >> Gtk.deviceGrabRemove widget pointer
      own = Gtk.grabPairs widget pointer (fromIntegral calls)
  -- A first round of each leaves GTK's tables and the collector's heap as
  -- they stay.
  own
  replicateM_ calls wrapped
  (heapOwn, residentOwn) <- perCall own
  (heap, resident) <- perCall (replicateM_ calls wrapped)
  putStrLn ("growth: deviceGrabAdd and deviceGrabRemove: " ++ show (round heap :: Int)
    ++ " bytes of heap, " ++ show (round resident :: Int) ++ " resident, a pair ("
    ++ show (round heapOwn :: Int) ++ " and " ++ show (round residentOwn :: Int)
    ++ " by C's own calls)")
  expect failures "heap over C's own, under the bound, a pair" True (heap - heapOwn < heapBound)
  expect failures "resident memory over C's own, under the bound, a pair" True
    (resident - residentOwn < residentBound)
  return (return ())

-- The memory in use after `round`, less before it, a call.
perCall :: IO () -> IO (Double, Double)
perCall round = do
  threeCollections
  heap <- Gtk.heapInUse
  resident <- Gtk.resident
  round
  threeCollections
  heap' <- Gtk.heapInUse
  resident' <- Gtk.resident
  return (grown heap heap', grown resident resident')
  where
    grown :: Word64 -> Word64 -> Double
    grown before after = (fromIntegral after - fromIntegral before) / fromIntegral calls

-- The objects watched still alive once the collector has run their
-- finalizers (on a thread of their own).
released :: IO Int32
released = releasedOf Gtk.watchedAlive

main :: IO ()
main = do
  started <- Gtk.init
  unless started $ putStrLn "FAULT: GTK found no display" >> exitFailure
  runParts (return 0) gtkthree_finish
    [ ("device-grab", deviceGrab)
    , ("grab-growth", grabGrowth)
    ]
