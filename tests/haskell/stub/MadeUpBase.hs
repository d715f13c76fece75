{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The marshaller run's own layer over the stand-in of the run-time library
-- (tests/haskell/runtime/): a marshaller's text calls the stand-in's names,
-- but those that free what the fixture hands over, or allocate what it
-- takes back, go through the fixture's accounting (fx_*), which tells what
-- was freed, twice or never. Everything else is the stand-in's own.
module MadeUpBase
  ( module Data.GI.Base.ShortPrelude
  , freeMem
  , g_list_free
  , g_slist_free
  , unrefGHashTable
  , textToCString
  , packZeroTerminatedUTF8CArray
  ) where

import Control.Monad (forM_)
import Data.GI.Base.ShortPrelude hiding
  (freeMem, g_list_free, g_slist_free, packZeroTerminatedUTF8CArray, textToCString, unrefGHashTable)
import Foreign.C.String (CString, withCString)
import Foreign.C.Types (CSize (..))
import Foreign.Ptr (Ptr, nullPtr)
import Foreign.Storable (pokeElemOff, sizeOf)
import qualified Data.Text as T

foreign import ccall "fx_free" freeMem :: Ptr a -> IO ()
foreign import ccall "fx_strdup" fx_strdup :: CString -> IO CString
foreign import ccall "fx_malloc" fx_malloc :: CSize -> IO (Ptr a)
foreign import ccall "fx_list_free" g_list_free :: Ptr (GList a) -> IO ()
foreign import ccall "fx_slist_free" g_slist_free :: Ptr (GSList a) -> IO ()
foreign import ccall "fx_hash_unref" unrefGHashTable :: Ptr (GHashTable a b) -> IO ()

-- A copy the fixture accounts for.
textToCString :: T.Text -> IO CString
textToCString t = withCString (T.unpack t) fx_strdup

packZeroTerminatedUTF8CArray :: [T.Text] -> IO (Ptr CString)
packZeroTerminatedUTF8CArray ts = do
  block <- fx_malloc (fromIntegral ((length ts + 1) * sizeOf (nullPtr :: Ptr ())))
  forM_ (zip [0 ..] ts) $ \(i, t) -> textToCString t >>= pokeElemOff block i
  pokeElemOff block (length ts) nullPtr
  return block
