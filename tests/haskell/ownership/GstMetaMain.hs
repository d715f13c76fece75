{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of a meta added to a buffer: the registration of
-- a meta is given to the buffer and dropped; after the run's collections
-- C reads it through the buffer's meta, and frees the buffer, which reads
-- it again.
module Main (main) where

import Foreign.C.Types (CInt (..))
import Foreign.Ptr (nullPtr)

import RunParts (Part, expect, runParts)

import qualified GI.Gst.Functions as Gst

foreign import ccall "gstrun_finish" gstrun_finish :: IO CInt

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

main :: IO ()
main = runParts (return 0) gstrun_finish [("meta", meta)]
