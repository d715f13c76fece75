{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of a meta added to a buffer: the registration of
-- a meta is given to the buffer and dropped; after the run's collections
-- C reads it through the buffer's meta, and frees the buffer, which reads
-- it again. A meta added to a buffer, or found on it, is all the program
-- holds of the buffer: after the collections C reads its timestamp, in the
-- buffer's memory. A bus's sync handler that answers GST_BUS_DROP takes
-- the message over, which its wrapper releases: a message dropped so is
-- freed at once, one passed on is the bus's, and 10^5 dropped keep no more
-- than as many dropped by C's own handler. A C handler called through its
-- pointer is given a reference of its own: one that drops the message
-- leaves the program's message alive, one that passes it leaks nothing.
module Main (main) where

import Control.Concurrent (threadDelay)
import Control.Monad (replicateM_, unless, when)
import Data.IORef (atomicModifyIORef', modifyIORef', newIORef, readIORef)
import Data.Word (Word64)
import Foreign.C.Types (CInt (..))
import Foreign.Ptr (FunPtr, castPtr, nullPtr)
import System.Mem (performMajorGC)

import RunParts (Part, expect, runParts)

import GI.Gst.Callbacks
  (C_BusSyncHandler, C_PadProbeCallback, dynamic_BusSyncHandler, dynamic_PadProbeCallback)
import qualified GI.Gst.Enums as Gst
import qualified GI.Gst.Flags as GstFlags
import qualified GI.Gst.Functions as Gst
import GI.Gst.Objects.Bus (Bus, busNew, busSetSyncHandler)
import GI.Gst.Objects.Pad (padAddProbe)
import qualified GI.GstBase.Functions as GstBase
import GI.GstBase.Objects.CollectPads (collectPadsEventDefault, collectPadsSetEventFunction)
import GI.Gst.Structs.Buffer (getBufferPts)
import GI.Gst.Structs.PadProbeInfo
  ( getPadProbeInfoType, newZeroPadProbeInfo, padProbeInfoGetBuffer, setPadProbeInfoData
  , setPadProbeInfoType )
import Data.GI.Base.ManagedPtr (withManagedPtr)
import GI.Gst.Structs.ReferenceTimestampMeta (ReferenceTimestampMeta)

foreign import ccall "gstrun_finish" gstrun_finish :: IO CInt
foreign import ccall "&gstrun_own_drop" ownDrop :: FunPtr C_BusSyncHandler
foreign import ccall "&gstrun_own_pass" ownPass :: FunPtr C_BusSyncHandler
foreign import ccall "&gstrun_own_handled" ownHandled :: FunPtr C_PadProbeCallback

meta :: Part
meta failures = do
  Gst.runInit
  buffer <- Gst.bufferNew
  wanted <- added buffer
  -- Read after the collections of the run.
  return $ do
    size <- Gst.runMetaSize buffer
    expect failures "the size the meta's registration gives" wanted size
  where
    added buffer = do
      info <- Gst.referenceTimestampMetaGetInfo
      _ <- Gst.bufferAddMeta buffer info nullPtr
      Gst.runMetaSize buffer

stamp :: Word64
stamp = 42

-- A meta of a new buffer, which the program drops: `found` takes the meta
-- the buffer gives back when asked for it, else the one added.
metaOfDroppedBuffer :: Bool -> IO (Maybe ReferenceTimestampMeta)
metaOfDroppedBuffer found = do
  Gst.runInit
  buffer <- Gst.bufferNew
  Gst.runWatch buffer
  caps <- Gst.capsNewAny
  added <- Gst.bufferAddReferenceTimestampMeta buffer caps stamp 7
  if found then Gst.bufferGetReferenceTimestampMeta buffer Nothing else return added

-- The meta keeps its buffer alive: C reads its timestamp after the
-- collections, once nothing else holds the buffer.
metaRead :: Bool -> Part
metaRead found failures = do
  kept <- metaOfDroppedBuffer found
  return $ case kept of
    Nothing -> expect failures "a meta given back" True False
    Just m -> Gst.runTimestamp m >>= expect failures "the timestamp read through the meta" stamp

-- A bus whose sync handler, the program's, gives the answers of the list
-- in turn, then drops every message.
busAnswering :: [Gst.BusSyncReply] -> IO Bus
busAnswering answers = do
  Gst.runInit
  left <- newIORef answers
  bus <- busNew
  busSetSyncHandler bus (Just (\_ _ -> atomicModifyIORef' left next)) nullPtr
  return bus
  where
    next (a : rest) = (rest, a)
    next [] = ([], Gst.BusSyncReplyDrop)

-- The message dropped is freed when the handler returns; the one passed on
-- is the bus's until it is popped.
busDrop :: Part
busDrop failures = do
  bus <- busAnswering [Gst.BusSyncReplyDrop, Gst.BusSyncReplyPass]
  Gst.runPost bus 2
  Gst.runMessagesAlive >>= expect failures "messages alive once posted (one queued)" 1
  Gst.runPop bus >>= expect failures "the message passed on, queued" True
  Gst.runMessagesAlive >>= expect failures "messages alive once the queue is popped" 0
  return (return ())

-- C's own handlers called through their pointers with messages the program
-- owns: the one that drops a message unrefs the reference it was given,
-- the program's message stays the program's (read after the call and
-- after the run's collections, which go on until it is freed); the one
-- that passes a message leaves it to the caller, which frees it.
dynamicDrop :: Part
dynamicDrop failures = do
  Gst.runInit
  bus <- busNew
  dropped <- Gst.runNewMessage
  passed <- Gst.runNewMessage
  before <- Gst.runMessageSeqnum dropped
  dynamic_BusSyncHandler ownDrop bus dropped nullPtr
    >>= expect failures "the answer of C's handler that drops" Gst.BusSyncReplyDrop
  dynamic_BusSyncHandler ownPass bus passed nullPtr
    >>= expect failures "the answer of C's handler that passes" Gst.BusSyncReplyPass
  Gst.runMessagesAlive >>= expect failures "the program's messages alive after the calls" 2
  Gst.runMessageSeqnum dropped >>= expect failures "the dropped message read after the call" before
  return $ do
    _ <- Gst.runMessageSeqnum dropped
    _ <- Gst.runMessageSeqnum passed
    return ()

-- A pad probe of the program's that answers PadProbeReturnHandled for the
-- buffers and events pushed through a pad has handled them: its wrapper
-- releases what C handed over (C's push paths leave it to the probe), and
-- the buffer the probe reads is a reference of its own. No buffer or event
-- is left once the run's collections are over.
probeHandled :: Part
probeHandled failures = do
  Gst.runInit
  pad <- Gst.runProbePad
  seen <- newIORef (0 :: Int)
  -- The probe is kept for good: it keeps no buffer.
  buffers <- newIORef (0 :: Int)
  let probe _ info = do
        modifyIORef' seen (+ 1)
        types <- getPadProbeInfoType info
        when (GstFlags.PadProbeTypeBuffer `elem` types) $
          padProbeInfoGetBuffer info >>= maybe (return ()) (\b -> do
            _ <- getBufferPts b
            modifyIORef' buffers (+ 1))
        return Gst.PadProbeReturnHandled
  _ <- padAddProbe pad [GstFlags.PadProbeTypeBuffer, GstFlags.PadProbeTypeEventDownstream] probe nullPtr
  Gst.runPush pad 1000
  readIORef seen >>= expect failures "the buffers and events the probe handled" 2000
  readIORef buffers >>= expect failures "the buffers the probe read" 1000
  Gst.runEventsAlive >>= expect failures "events alive once handled" 0
  return (return ())

-- C's own probe, called through its pointer with information that carries
-- a buffer the program owns, pushed: the probe handles it and unrefs the
-- reference it was given, and the program's buffer stays the program's
-- (read after the call and after the collections, which go on until it is
-- freed).
dynamicHandled :: Part
dynamicHandled failures = do
  Gst.runInit
  pad <- Gst.runProbePad
  buffer <- Gst.bufferNew
  Gst.runWatch buffer
  before <- getBufferPts buffer
  info <- newZeroPadProbeInfo
  setPadProbeInfoType info [GstFlags.PadProbeTypeBuffer, GstFlags.PadProbeTypePush]
  withManagedPtr buffer $ \p -> do
    setPadProbeInfoData info (castPtr p)
    dynamic_PadProbeCallback ownHandled pad info nullPtr
      >>= expect failures "the answer of C's probe" Gst.PadProbeReturnHandled
  getBufferPts buffer >>= expect failures "the handled buffer read after the call" before
  return (getBufferPts buffer >> return ())

-- The event function of collect pads takes over each event it is given,
-- whatever it answers: one chains up to the default, which takes it over
-- in turn, the other keeps it and drops it. No event is left once the
-- run's collections are over.
collectEvents :: Part
collectEvents failures = do
  Gst.runInit
  pads <- GstBase.runCollectPads
  seen <- newIORef (0 :: Int)
  collectPadsSetEventFunction pads $ \p d event -> do
    n <- atomicModifyIORef' seen (\k -> (k + 1, k))
    if even n then collectPadsEventDefault p d event True else return True
  GstBase.runCollectSend pads 1000
  readIORef seen >>= expect failures "the events the function was given" 1000
  return (return ())

-- The messages posted, and the bytes a message the wrapper may keep above
-- C's own handler, of C's heap and of the process's resident memory.
messages :: Int
messages = 100000

boundOverControl :: Double
boundOverControl = 64

settle :: IO ()
settle = replicateM_ 3 (performMajorGC >> threadDelay 10000)

-- C's heap and the resident memory after `post`, less before it, a
-- message.
perMessage :: IO () -> IO (Double, Double)
perMessage post = do
  settle
  heap <- Gst.allocatedBytes
  resident <- Gst.residentBytes
  post
  settle
  heap' <- Gst.allocatedBytes
  resident' <- Gst.residentBytes
  let each before after = (fromIntegral after - fromIntegral before) / fromIntegral messages
  return (each heap heap', each resident resident')

growBusDrop :: Part
growBusDrop failures = do
  bus <- busAnswering []
  -- A first round of each leaves GStreamer's and the run-time system's
  -- memory as it stays, and fills the sanitizer's quarantine (gstmeta.c).
  Gst.runPost bus 20000
  Gst.runPostToOwnHandler 20000
  (controlHeap, controlResident) <- perMessage (Gst.runPostToOwnHandler (fromIntegral messages))
  (heap, resident) <- perMessage (Gst.runPost bus (fromIntegral messages))
  let shown x = show (round x :: Int)
  putStrLn ("growth: BusSyncHandler answering BusSyncReplyDrop: C's heap " ++ shown heap
              ++ " bytes a message (C's own handler " ++ shown controlHeap ++ "), resident "
              ++ shown resident ++ " (C's own handler " ++ shown controlResident ++ ")")
  unless (heap <= controlHeap + boundOverControl) $
    expect failures "bytes of C's heap a message above C's own handler, at most 64" True False
  unless (resident <= controlResident + boundOverControl) $
    expect failures "resident bytes a message above C's own handler, at most 64" True False
  Gst.runMessagesAlive >>= expect failures "messages alive once dropped" 0
  return (return ())

main :: IO ()
main =
  runParts (fromIntegral <$> sum <$> sequence alive) gstrun_finish
    -- The messages first: the blocks they free go through the sanitizer's
    -- quarantine before the metas' buffers are dropped, whose blocks must
    -- still be there when C reads them.
    [ ("bus-drop", busDrop), ("grow-bus-drop", growBusDrop), ("dynamic-drop", dynamicDrop)
    , ("probe-handled", probeHandled), ("dynamic-handled", dynamicHandled)
    , ("collect-events", collectEvents)
    , ("meta", meta), ("meta-added", metaRead False), ("meta-found", metaRead True) ]
  where
    alive = [Gst.runBuffersAlive, Gst.runMessagesAlive, Gst.runEventsAlive]
