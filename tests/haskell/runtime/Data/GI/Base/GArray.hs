{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- GLib arrays of the generated code's own element handling.
module Data.GI.Base.GArray
  ( allocGArray
  ) where

import Foreign.C.Types (CInt (..), CUInt (..))
import Foreign.Ptr (Ptr)

import Data.GI.Base.Internal.BasicTypes (GArray)

foreign import ccall unsafe "g_array_sized_new" g_array_sized_new ::
  CInt -> CInt -> CUInt -> CUInt -> IO (Ptr (GArray a))

-- | A new empty GLib array whose elements have the given size (freed by
-- the C side or with g_array_unref).
allocGArray :: CUInt -> IO (Ptr (GArray a))
allocGArray size = g_array_sized_new 0 1 size 0
