{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The frame of the programs of the runs of what C keeps (LateMain.hs,
-- KeptMain.hs, RadioMain.hs, BindingsMain.hs, ZeroMain.hs, AttrsMain.hs,
-- LoadMain.hs, GtkFourMain.hs, GtkThreeMain.hs): each part checks what it
-- can at once and gives what to check once the collector has released
-- what the program no longer holds; the program runs the parts named on
-- its command line, or all, collects, runs those checks, collects again,
-- and asks C what it found.
module RunParts
  (Part, expect, g_main_context_iteration, releasedOf, runParts, threeCollections, turnUntil)
where

import Control.Concurrent (threadDelay)
import Control.Monad (unless, when)
import Data.IORef (IORef, modifyIORef, newIORef, readIORef)
import Foreign.C.Types (CInt (..))
import Foreign.Ptr (Ptr, nullPtr)
import System.Environment (getArgs)
import System.Exit (exitFailure)
import System.Mem (performMajorGC)

-- A part of the run: it checks what it can at once, and gives what to
-- check once the collector has released what the program held.
type Part = IORef Int -> IO (IO ())

foreign import ccall "g_main_context_iteration" g_main_context_iteration :: Ptr () -> CInt -> IO CInt

-- Turns the main loop, without blocking, until the condition holds or
-- five seconds have passed; says whether it holds.
turnUntil :: IO Bool -> IO Bool
turnUntil done = go (5000 :: Int)
  where
    go tries = do
      _ <- g_main_context_iteration nullPtr 0
      ok <- done
      if ok || tries == 0 then return ok else threadDelay 1000 >> go (tries - 1)

expect :: (Eq a, Show a) => IORef Int -> String -> a -> a -> IO ()
expect failures what wanted got =
  unless (wanted == got) $ do
    putStrLn ("FAULT: " ++ what ++ ": " ++ show got ++ ", not " ++ show wanted)
    modifyIORef failures (+ 1)

-- Three collections, each given time for the finalizers the collector
-- runs on a thread of their own.
threeCollections :: IO ()
threeCollections = mapM_ (const (performMajorGC >> threadDelay 10000)) [1 .. 3 :: Int]

-- Collects until `alive` counts none of the objects it watches (released
-- by the collector's finalizers, on a thread of their own), or gives up;
-- gives what it counted last.
releasedOf :: (Eq a, Num a) => IO a -> IO a
releasedOf alive = go (200 :: Int)
  where
    go tries = do
      performMajorGC
      threadDelay 10000
      n <- alive
      if n == 0 || tries == 0 then return n else go (tries - 1)

-- Collects until the objects C counts alive are released, or gives up.
collect :: IO CInt -> Int -> IO ()
collect liveObjects tries = do
  performMajorGC
  threadDelay 10000
  live <- liveObjects
  when (live > 0 && tries > 0) $ collect liveObjects (tries - 1)

-- Runs the parts named, or all, with C's count of the objects alive and
-- C's last word (the number of faults it found).
runParts :: IO CInt -> IO CInt -> [(String, Part)] -> IO ()
runParts liveObjects finish parts = do
  args <- getArgs
  failures <- newIORef 0
  checks <- mapM (\(_, part) -> part failures) [p | p@(n, _) <- parts, null args || n `elem` args]
  collect liveObjects 200
  sequence_ checks
  -- And what the checks held.
  collect liveObjects 200
  liveObjects >>= expect failures "objects still alive" 0
  cFaults <- finish
  failed <- readIORef failures
  if failed == 0 && cFaults == 0
    then putStrLn "C used nothing after its owner freed it"
    else exitFailure
