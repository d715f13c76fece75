{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of what GIO keeps of a task's result and passes
-- its functions: three tasks return a result with a notifier of the
-- program's, one whose result C propagates, one whose result is NULL and
-- one whose result C leaves for the notifier; and a task's function is
-- called with the task's source object, which a task made without one
-- does not have. Once the collector has dropped the program's references,
-- C drops its own, the last: GIO calls the notifier of the result it left,
-- and of the others none. The sanitizers see the rest: a notifier not
-- released, or released before C called it.
module Main (main) where

import Control.Concurrent (threadDelay)
import Data.IORef (modifyIORef, newIORef, readIORef, writeIORef)
import Data.Maybe (isNothing)
import Foreign.C.Types (CInt (..))
import Foreign.Ptr (Ptr, nullPtr)

import RunParts (Part, expect, runParts)

import qualified GI.Gio.Functions as Gio
import GI.Gio.Objects.Task (taskReturnPointer)

foreign import ccall "g_main_context_iteration" g_main_context_iteration :: Ptr () -> CInt -> IO CInt
foreign import ccall "kept_live_objects" kept_live_objects :: IO CInt
foreign import ccall "kept_finish" kept_finish :: IO CInt

-- Turns the main loop, without blocking, until the condition holds or
-- five seconds have passed; says whether it holds.
turnUntil :: IO Bool -> IO Bool
turnUntil done = go (5000 :: Int)
  where
    go tries = do
      _ <- g_main_context_iteration nullPtr 0
      ok <- done
      if ok || tries == 0 then return ok else threadDelay 1000 >> go (tries - 1)

-- The notifier of a result runs when the task is finalized, unless C took
-- the result or it is NULL; its function pointer is released with the task
-- either way.
results :: Part
results failures = do
  calls <- newIORef (0 :: Int)
  let notifier block = modifyIORef calls (+ 1) >> Gio.blockFree block
  propagated <- Gio.taskNew True
  Gio.blockNew >>= \block -> taskReturnPointer propagated block (Just notifier)
  none <- Gio.taskNew False
  taskReturnPointer none nullPtr (Just notifier)
  left <- Gio.taskNew False
  Gio.blockNew >>= \block -> taskReturnPointer left block (Just notifier)
  done <- turnUntil ((== 3) <$> Gio.tasksDone)
  expect failures "the tasks completed" True done
  return $ do
    Gio.tasksRelease
    readIORef calls >>= expect failures "the notifier's calls" 1

-- A task made without a source object gives its function none.
noSource :: Part
noSource failures = do
  task <- Gio.taskNew False
  sourceless <- newIORef False
  Gio.taskRunHere task (\_ source _ _ -> writeIORef sourceless (isNothing source))
  readIORef sourceless >>= expect failures "the function given no source object" True
  return Gio.tasksRelease

parts :: [(String, Part)]
parts = [("results", results), ("no-source", noSource)]

main :: IO ()
main = runParts kept_live_objects kept_finish parts
