{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- The pieces of GLib hash tables that the generated conversions name:
-- the hash and equality functions of keys, and the wrapping of keys and
-- values as the data pointers a table stores.
module Data.GI.Base.Internal.GHashTable
  ( GHashFunc
  , GEqualFunc
  , gStrHash
  , gStrEqual
  , gDirectHash
  , gDirectEqual
  , ptrPackPtr
  , ptrUnpackPtr
  , cstringPackPtr
  , cstringUnpackPtr
  , gvaluePackPtr
  , gvalueUnpackPtr
  ) where

import Data.Int (Int32)
import Data.Word (Word32)
import Foreign.C.String (CString)
import Foreign.Ptr (FunPtr, Ptr, castPtr)

import Data.GI.Base.Internal.BasicTypes (PtrWrapped (..))
import Data.GI.Base.Internal.GValue (GValue)

-- | The C hash function of keys of type a.
type GHashFunc a = FunPtr (PtrWrapped a -> IO Word32)

-- | The C equality of keys of type a.
type GEqualFunc a = FunPtr (PtrWrapped a -> PtrWrapped a -> IO Int32)

foreign import ccall unsafe "&g_str_hash" gStrHash :: GHashFunc CString
foreign import ccall unsafe "&g_str_equal" gStrEqual :: GEqualFunc CString
foreign import ccall unsafe "&g_direct_hash" gDirectHash :: GHashFunc (Ptr a)
foreign import ccall unsafe "&g_direct_equal" gDirectEqual :: GEqualFunc (Ptr a)

-- | A pointer stored as itself.
ptrPackPtr :: Ptr a -> PtrWrapped (Ptr a)
ptrPackPtr = PtrWrapped . castPtr

ptrUnpackPtr :: PtrWrapped (Ptr a) -> Ptr a
ptrUnpackPtr = castPtr . unwrapPtr

-- | A C string stored as its pointer.
cstringPackPtr :: CString -> PtrWrapped CString
cstringPackPtr = PtrWrapped . castPtr

cstringUnpackPtr :: PtrWrapped CString -> CString
cstringUnpackPtr = castPtr . unwrapPtr

-- | A GValue stored as its pointer.
gvaluePackPtr :: Ptr GValue -> PtrWrapped (Ptr GValue)
gvaluePackPtr = PtrWrapped . castPtr

gvalueUnpackPtr :: PtrWrapped (Ptr GValue) -> Ptr GValue
gvalueUnpackPtr = castPtr . unwrapPtr
