{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of what GStreamer takes over, or keeps, of an
-- argument its GIR says it is lent: each part gives C an argument, drops
-- it, and once the run has collected asks C to use what it took or kept
-- (an iterator pushed on another, a buffer the test chain function or the
-- clipping function of collect pads took, a task's lock, the data of two
-- readers and a writer). The sanitizers see the rest: a value freed while
-- C still uses it, freed twice, or never freed.
module Main (main) where

import Control.Concurrent (threadDelay)
import qualified Data.ByteString as B
import Foreign.C.Types (CInt (..))
import Foreign.Ptr (castPtr, nullPtr)
import System.Mem (performMajorGC)

import Data.GI.Base.ManagedPtr (newManagedPtr)

import RunParts (Part, expect, runParts)

import qualified GI.Gst.Enums as Gst
import qualified GI.Gst.Functions as Gst
import GI.Gst.Objects.CollectPads (collectPadsClipRunningTime)
import GI.Gst.Objects.Task (taskSetLock)
import GI.Gst.Structs.BitReader (bitReaderInit, newZeroBitReader)
import GI.Gst.Structs.ByteReader (byteReaderInit, newZeroByteReader)
import GI.Gst.Structs.ByteWriter (byteWriterInitWithData, newZeroByteWriter)
import GI.Gst.Structs.CollectData (CollectData (..))
import GI.Gst.Structs.Iterator (iteratorPush)
import GI.Gst.Structs.RecMutex (newZeroRecMutex)

foreign import ccall "gsttaken_live_objects" gsttaken_live_objects :: IO CInt
foreign import ccall "gsttaken_finish" gsttaken_finish :: IO CInt

-- An iterator pushed on another is the first's, which gives what it gives
-- first and frees it when it is done with it, or when the first is freed
-- before that.
iterators :: Part
iterators failures = do
  it <- Gst.takenIteratorNew 1
  Gst.takenIteratorNew 2 >>= iteratorPush it
  dropped <- Gst.takenIteratorNew 3
  Gst.takenIteratorNew 4 >>= iteratorPush dropped
  return $ Gst.takenIteratorSum it >>= expect failures "the sum of an iterator and the one pushed on it" 3

-- The test chain function keeps the buffer it is given in its list.
chained :: Part
chained failures = do
  pad <- Gst.takenPadNew
  Gst.takenBufferNew 7 >>= Gst.checkChainFunc pad pad
    >>= expect failures "the chain function's answer" Gst.FlowReturnOk
  return $ Gst.takenReceivedPts >>= expect failures "the time of the buffer received" 7

-- The clipping function gives back the buffer it takes as its out buffer.
clipped :: Part
clipped failures = do
  pads <- Gst.takenCollectPadsNew
  cdata <- Gst.takenCollectData pads >>= \p -> CollectData <$> newManagedPtr (castPtr p) (return ())
  (answer, out) <- Gst.takenBufferNew 5 >>= \b -> collectPadsClipRunningTime pads cdata b nullPtr
  expect failures "the clipping function's answer" Gst.FlowReturnOk answer
  return $ Gst.takenPts out >>= expect failures "the running time of the buffer clipped" 5

-- A task locks the lock it is given whenever it runs.
locked :: Part
locked failures = do
  task <- Gst.takenTaskNew
  newZeroRecMutex >>= taskSetLock task
  return $ Gst.takenTaskUseLock task >>= expect failures "the task's lock" True

-- The readers read, and the writer writes, the data they were given after
-- the call; a reader set again reads the data of the second call.
bytes :: Part
bytes failures = do
  reader <- newZeroByteReader
  byteReaderInit reader (B.pack [9, 9])
  byteReaderInit reader (B.pack [1, 2, 3, 4])
  bits <- newZeroBitReader
  bitReaderInit bits (B.pack [1, 2, 3, 4])
  writer <- newZeroByteWriter
  let written = B.pack [1, 2, 3, 4]
  byteWriterInitWithData writer written True
  return $ do
    Gst.takenReadBytes reader >>= expect failures "the sum of the bytes read" 10
    Gst.takenReadBits bits >>= expect failures "the sum of the bits read" 10
    Gst.takenWriteBytes writer >>= expect failures "the sum of the bytes written over" 18
    expect failures "the data the writer was given" [1, 2, 3, 4] (B.unpack written)

parts :: [(String, Part)]
parts =
  [ ("iterators", iterators)
  , ("chained", chained)
  , ("clipped", clipped)
  , ("locked", locked)
  , ("bytes", bytes)
  ]

-- The lock is released with the task's data when the last collection
-- finalizes the task: one more collection frees it.
main :: IO ()
main = do
  Gst.takenInit
  runParts gsttaken_live_objects gsttaken_finish parts
  performMajorGC
  threadDelay 100000
