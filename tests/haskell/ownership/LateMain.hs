{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of what C uses after a call returns: it starts
-- asynchronous operations (with and without a completion callback of its
-- own) that C completes from the main loop, hands C data it keeps until
-- it calls a notifier, gives C handlers that return values they keep,
-- clears a queue with a per-element destroy function and matches a
-- regular expression whose string C reads later; then it runs the main
-- loop until every operation completed, lets the collector release what
-- the program no longer holds, and asks C what it found. The sanitizers
-- see the rest.
module Main (main) where

import Control.Monad (when)
import Data.IORef (modifyIORef, newIORef, readIORef)
import Foreign.C.String (CString, newCString, peekCString, withCString)
import Foreign.C.Types (CInt (..))
import Foreign.Marshal.Alloc (free)
import Foreign.Ptr (Ptr, castPtr, nullPtr)
import qualified Data.ByteString.Char8 as B8
import qualified Data.Text as T

import Data.GI.Base.ShortPrelude (touchManagedPtr, withManagedPtr)

import RunParts (Part, expect, runParts)

import GI.Gio.Callbacks (AsyncReadyCallback)
import qualified GI.Gio.Functions as Gio
import GI.Gio.Objects.MemoryInputStream (memoryInputStreamAddData, memoryInputStreamNew)
import GI.Gio.Objects.TlsPassword (tlsPasswordNew, tlsPasswordSetValueFull)
import GI.Gio.Structs.LateBox (newZeroLateBox, setLateBoxValue)
import GI.Gio.Structs.MatchInfo (matchInfoFetch)
import GI.Gio.Structs.OutputVector (OutputVector, newZeroOutputVector, setOutputVectorBuffer, setOutputVectorSize)
import GI.Gio.Structs.Queue (newZeroQueue, queueClearFull, queueFree, queueFreeFull, queuePushTail)
import GI.Gio.Structs.Regex (regexMatch)

foreign import ccall "g_main_context_iteration" g_main_context_iteration :: Ptr () -> CInt -> IO CInt
foreign import ccall "g_free" g_free :: Ptr () -> IO ()
foreign import ccall "g_strdup" g_strdup :: CString -> IO (Ptr ())
foreign import ccall "late_pending" late_pending :: IO CInt
foreign import ccall "late_live_objects" late_live_objects :: IO CInt
foreign import ccall "late_finish" late_finish :: IO CInt

-- Runs the main loop until every operation completed and nothing is left
-- to dispatch.
drain :: IO ()
drain = do
  n <- late_pending
  if n > 0
    then g_main_context_iteration nullPtr 1 >> drain
    else do
      more <- g_main_context_iteration nullPtr 0
      when (more /= 0) drain

vector :: Ptr () -> Int -> IO OutputVector
vector buffer size = do
  v <- newZeroOutputVector
  setOutputVectorBuffer v buffer
  setOutputVectorSize v (fromIntegral size)
  return v

-- An operation that reads what it was lent on a later turn of the main
-- loop, started with a completion callback of the caller's or without
-- one; `wanted` is what C read, which the caller's callback gets back.
completed :: String -> (Maybe AsyncReadyCallback -> IO ()) -> Bool -> Part
completed wanted start own failures = do
  results <- newIORef []
  let done _ r = Gio.writeFinish r >>= \t -> modifyIORef results (T.unpack t :)
  start (if own then Just done else Nothing)
  drain
  got <- readIORef results
  expect failures "what the completed operation read" (if own then [wanted] else []) got
  return (return ())

bytes, block, strings, progress :: Bool -> Part
bytes = completed "abc" (Gio.writeAsync (B8.pack "abc"))
block own failures = do
  de <- newCString "de"
  fg <- newCString "fg"
  vectors <- sequence [vector (castPtr de) 2, vector (castPtr fg) 2]
  check <- completed "defg" (Gio.writevAsync vectors) own failures
  free de
  free fg
  return check
strings = completed "hi there" (Gio.writeLinesAsync (map T.pack ["hi", "there"]))
-- A progress callback called on later turns of the main loop, until the
-- operation completes.
progress own failures = do
  calls <- newIORef []
  let onProgress current total = modifyIORef calls ((current, total) :)
  check <- completed "" (Gio.moveAsync 3 (Just onProgress)) own failures
  readIORef calls >>= expect failures "the progress calls" [(3, 3), (2, 3), (1, 3)]
  return check

-- Data C keeps until it calls the notifier given with it: GIO frees it
-- when the stream is finalized, or when the password's value is replaced,
-- after calling the caller's notifier, if one was given.
stream :: Part
stream failures = do
  s <- memoryInputStreamNew
  memoryInputStreamAddData s (B8.pack "kept ") Nothing
  memoryInputStreamAddData s (B8.pack "until notified") Nothing
  Gio.readStream s >>= expect failures "the stream's data" (T.pack "kept until notified")
  return (return ())

password :: Part
password failures = do
  calls <- newIORef []
  p <- tlsPasswordNew 0 (T.pack "a password")
  -- The value C frees is the wrapper's copy: the caller's notifier is
  -- given no address of it.
  let notifier d = modifyIORef calls ((d == nullPtr) :)
  tlsPasswordSetValueFull p (B8.pack "first\0") (Just notifier)
  Gio.passwordText p >>= expect failures "the password's first value" (T.pack "first")
  tlsPasswordSetValueFull p (B8.pack "secret") Nothing
  readIORef calls >>= expect failures "the caller's notifier, given no address" [True]
  Gio.passwordText p >>= expect failures "the password's value" (T.pack "secret")
  return (return ())

-- Handlers that return a value they keep, each called twice: C takes a
-- reference or copy of its own.
object, box, variant :: Part
object failures = do
  o <- Gio.objectNew
  Gio.callObjectTwice (return o) >>= expect failures "callObjectTwice" 2
  return (return ())
box failures = do
  b <- newZeroLateBox
  setLateBoxValue b 7
  Gio.callBoxTwice (return b) >>= expect failures "callBoxTwice" 2
  return (return ())
variant failures = do
  v <- Gio.variantNew 11
  Gio.callVariantTwice (return v) >>= expect failures "callVariantTwice" 2
  return (return ())

-- A destroy function C calls once for every element.
queue :: Part
queue failures = do
  q <- Gio.queueOfTwo
  freed <- newIORef []
  queueClearFull q (Just (\p -> do
    s <- peekCString (castPtr p)
    modifyIORef freed (s :)
    g_free p))
  readIORef freed >>= expect failures "the elements destroyed" ["second", "first"]
  return (return ())

-- A zero-filled queue, the wrapper's own block, given two elements and
-- freed with a destroy function (`queue-free-full`) or without
-- (`queue-free`, the elements the program's to free): C frees the nodes
-- and calls the function on each element, but never frees the block, which
-- is not its slice allocator's; the value frees it when it is collected.
queueFreed :: Bool -> Part
queueFreed full failures = do
  q <- newZeroQueue
  elements <- mapM (`withCString` g_strdup) ["first", "second"]
  mapM_ (queuePushTail q) elements
  block <- withManagedPtr q return
  freed <- newIORef []
  if full
    then queueFreeFull q (\p -> do
      s <- peekCString (castPtr p)
      modifyIORef freed (s :)
      g_free p)
    else queueFree q >> mapM_ g_free elements
  when full $ readIORef freed >>= expect failures "the elements destroyed" ["second", "first"]
  Gio.blockAllocated (castPtr block) >>= expect failures "the queue's block, after the queue is freed" True
  return (touchManagedPtr q)

-- A string C keeps in the match it gives back, and reads in later calls.
regex :: Part
regex failures = do
  r <- Gio.regexNew (T.pack "w.rld")
  (found, match) <- regexMatch r (T.pack "hello world") 0
  expect failures "regexMatch" True found
  matchInfoFetch match 0 >>= expect failures "matchInfoFetch" (Just (T.pack "world"))
  Gio.matchText match >>= expect failures "matchText" (T.pack "hello world")
  return (return ())

parts :: [(String, Part)]
parts =
  [ ("bytes", bytes True), ("bytes-alone", bytes False)
  , ("block", block True), ("block-alone", block False)
  , ("strings", strings True), ("strings-alone", strings False)
  , ("progress", progress True), ("progress-alone", progress False)
  , ("stream", stream), ("password", password)
  , ("object", object), ("box", box), ("variant", variant)
  , ("queue", queue), ("queue-free", queueFreed False), ("queue-free-full", queueFreed True)
  , ("regex", regex)
  ]

main :: IO ()
main = runParts late_live_objects late_finish parts
