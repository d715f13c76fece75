{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE ScopedTypeVariables #-}
-- Conversions between Haskell values and their C forms: strings, C
-- arrays, GLib's lists, arrays and hash tables, and flags. What the pack
-- functions allocate comes from GLib's allocator (C may free it with
-- g_free, or with the container's own free function); the unpack
-- functions read and never free.
module Data.GI.Base.Internal.BasicConversions
  ( -- * Strings
    cstringToText
  , textToCString
  , withTextCString
  , cstringToString
  , stringToCString
  , cstringToByteString
  , byteStringToCString
    -- * Flags
  , gflagsToWord
  , wordToGFlags
    -- * C arrays
  , packByteString
  , packZeroTerminatedByteString
  , unpackByteStringWithLength
  , unpackZeroTerminatedByteString
  , packStorableArray
  , packZeroTerminatedStorableArray
  , unpackStorableArrayWithLength
  , unpackZeroTerminatedStorableArray
  , packMapStorableArray
  , packMapZeroTerminatedStorableArray
  , unpackMapStorableArrayWithLength
  , unpackMapZeroTerminatedStorableArray
  , packUTF8CArray
  , packZeroTerminatedUTF8CArray
  , unpackUTF8CArrayWithLength
  , unpackZeroTerminatedUTF8CArray
  , packFileNameArray
  , packZeroTerminatedFileNameArray
  , unpackFileNameArrayWithLength
  , unpackZeroTerminatedFileNameArray
  , packPtrArray
  , packZeroTerminatedPtrArray
  , unpackPtrArrayWithLength
  , unpackZeroTerminatedPtrArray
  , packBlockArray
  , unpackBlockArrayWithLength
  , unpackBoxedArrayWithLength
  , mapZeroTerminatedCArray
  , mapCArrayWithLength
    -- * GLib containers
  , packGList
  , unpackGList
  , mapGList
  , g_list_free
  , packGSList
  , unpackGSList
  , mapGSList
  , g_slist_free
  , packGArray
  , unpackGArray
  , mapGArray
  , unrefGArray
  , packGPtrArray
  , unpackGPtrArray
  , mapPtrArray
  , unrefPtrArray
  , packGByteArray
  , unpackGByteArray
  , unrefGByteArray
  , packGHashTable
  , unpackGHashTable
  , unrefGHashTable
  ) where

import Control.Monad (foldM, forM, forM_, zipWithM_)
import Data.Bits (Bits, shiftL, testBit, (.|.))
import qualified Data.ByteString as BS
import qualified Data.ByteString.Unsafe as BSU
import Data.Int (Int32)
import Data.Word (Word32, Word8)
import Foreign.C.String (CString, peekCString, withCString)
import Foreign.C.Types (CInt (..), CSize (..), CUInt (..))
import Foreign.Ptr (FunPtr, Ptr, castPtr, nullFunPtr, nullPtr, plusPtr)
import Foreign.Storable (Storable (..))
import GHC.Stack (HasCallStack)
import qualified Data.Text as T
import qualified Data.Text.Encoding as TE

import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.Internal.GHashTable (GEqualFunc, GHashFunc)
import Data.GI.Base.Internal.ManagedPtr (copyBoxedPtr)
import Data.GI.Base.Internal.Utils (allocBytes, callocBytes, freeMem, memcpy)

foreign import ccall unsafe "strlen" c_strlen :: CString -> IO CSize

-- | The UTF-8 text of a NUL-terminated C string.
cstringToText :: HasCallStack => CString -> IO T.Text
cstringToText p = TE.decodeUtf8 <$> cstringToByteString p

-- | A NUL-terminated UTF-8 copy of the text, which C frees with g_free.
textToCString :: T.Text -> IO CString
textToCString = byteStringToCString . TE.encodeUtf8

-- | Runs the action on a temporary C copy of the text.
withTextCString :: T.Text -> (CString -> IO a) -> IO a
withTextCString t = BS.useAsCString (TE.encodeUtf8 t)

-- | A file name: the bytes of the C string, in the locale's encoding.
cstringToString :: HasCallStack => CString -> IO String
cstringToString = peekCString

-- | A copy of the file name, freed with g_free.
stringToCString :: String -> IO CString
stringToCString s = withCString s $ \p -> do
  n <- c_strlen p
  copy <- allocBytes (n + 1)
  memcpy copy p (fromIntegral n + 1)
  return copy

-- | The bytes of a NUL-terminated C string.
cstringToByteString :: HasCallStack => CString -> IO BS.ByteString
cstringToByteString p = do
  n <- c_strlen p
  BS.packCStringLen (p, fromIntegral n)

-- | A NUL-terminated copy of the bytes, freed with g_free.
byteStringToCString :: BS.ByteString -> IO CString
byteStringToCString bs = BSU.unsafeUseAsCStringLen bs $ \(src, n) -> do
  copy <- allocBytes (n + 1)
  memcpy copy src n
  pokeByteOff copy n (0 :: Word8)
  return copy

-- | The C value of a set of flags: the union of each flag's bits.
gflagsToWord :: (Num b, IsGFlag a) => [a] -> b
gflagsToWord = fromIntegral . foldr ((.|.) . fromEnum) (0 :: Int)

-- | The flags whose bits the C value holds, one per bit that is set.
wordToGFlags :: (Storable a, Integral a, Bits a, IsGFlag b) => a -> [b]
wordToGFlags w =
  [toEnum (1 `shiftL` i) | i <- [0 .. 8 * sizeOf w - 1], testBit w i]

packByteString :: BS.ByteString -> IO (Ptr Word8)
packByteString bs = BSU.unsafeUseAsCStringLen bs $ \(src, n) -> do
  copy <- allocBytes (max 1 n)
  memcpy copy src n
  return copy

packZeroTerminatedByteString :: BS.ByteString -> IO (Ptr Word8)
packZeroTerminatedByteString bs = castPtr <$> byteStringToCString bs

unpackByteStringWithLength :: Integral a => a -> Ptr Word8 -> IO BS.ByteString
unpackByteStringWithLength n p = BS.packCStringLen (castPtr p, fromIntegral n)

unpackZeroTerminatedByteString :: Ptr Word8 -> IO BS.ByteString
unpackZeroTerminatedByteString p = cstringToByteString (castPtr p)

-- | A block of the values, one after the other.
packStorableArray :: Storable a => [a] -> IO (Ptr a)
packStorableArray = packMapStorableArray id

-- | The same, followed by a zero.
packZeroTerminatedStorableArray :: (Num a, Storable a) => [a] -> IO (Ptr a)
packZeroTerminatedStorableArray = packMapZeroTerminatedStorableArray id

packMapStorableArray :: forall a b. Storable b => (a -> b) -> [a] -> IO (Ptr b)
packMapStorableArray f xs = do
  block <- allocBytes (max 1 (length xs * sizeOf (undefined :: b)))
  zipWithM_ (pokeElemOff block) [0 ..] (map f xs)
  return block

packMapZeroTerminatedStorableArray :: forall a b. (Num b, Storable b) => (a -> b) -> [a] -> IO (Ptr b)
packMapZeroTerminatedStorableArray f xs = do
  block <- allocBytes ((length xs + 1) * sizeOf (undefined :: b))
  zipWithM_ (pokeElemOff block) [0 ..] (map f xs ++ [0])
  return block

unpackStorableArrayWithLength :: (Integral a, Storable b) => a -> Ptr b -> IO [b]
unpackStorableArrayWithLength = unpackMapStorableArrayWithLength id

unpackMapStorableArrayWithLength :: (Integral a, Storable b) => (b -> c) -> a -> Ptr b -> IO [c]
unpackMapStorableArrayWithLength f n p = map f <$> mapM (peekElemOff p) [0 .. fromIntegral n - 1]

-- | The elements before the first zero.
unpackZeroTerminatedStorableArray :: (Eq a, Num a, Storable a) => Ptr a -> IO [a]
unpackZeroTerminatedStorableArray = unpackMapZeroTerminatedStorableArray id

unpackMapZeroTerminatedStorableArray :: (Eq a, Num a, Storable a) => (a -> b) -> Ptr a -> IO [b]
unpackMapZeroTerminatedStorableArray f p = map f <$> go 0
  where
    go i = do
      x <- peekElemOff p i
      if x == 0 then return [] else (x :) <$> go (i + 1)

-- | Copies of the strings, in a block of pointers (each freed with g_free).
packUTF8CArray :: [T.Text] -> IO (Ptr CString)
packUTF8CArray ts = mapM textToCString ts >>= packPtrArray

packZeroTerminatedUTF8CArray :: [T.Text] -> IO (Ptr CString)
packZeroTerminatedUTF8CArray ts = mapM textToCString ts >>= packZeroTerminatedPtrArray

unpackUTF8CArrayWithLength :: (HasCallStack, Integral a) => a -> Ptr CString -> IO [T.Text]
unpackUTF8CArrayWithLength n p = unpackPtrArrayWithLength n p >>= mapM cstringToText

unpackZeroTerminatedUTF8CArray :: HasCallStack => Ptr CString -> IO [T.Text]
unpackZeroTerminatedUTF8CArray p = unpackZeroTerminatedPtrArray p >>= mapM cstringToText

packFileNameArray :: [String] -> IO (Ptr CString)
packFileNameArray ss = mapM stringToCString ss >>= packPtrArray

packZeroTerminatedFileNameArray :: [String] -> IO (Ptr CString)
packZeroTerminatedFileNameArray ss = mapM stringToCString ss >>= packZeroTerminatedPtrArray

unpackFileNameArrayWithLength :: (HasCallStack, Integral a) => a -> Ptr CString -> IO [String]
unpackFileNameArrayWithLength n p = unpackPtrArrayWithLength n p >>= mapM cstringToString

unpackZeroTerminatedFileNameArray :: HasCallStack => Ptr CString -> IO [String]
unpackZeroTerminatedFileNameArray p = unpackZeroTerminatedPtrArray p >>= mapM cstringToString

-- | A block of the pointers.
packPtrArray :: [Ptr a] -> IO (Ptr (Ptr a))
packPtrArray = packStorableArray

-- | The same, followed by NULL.
packZeroTerminatedPtrArray :: [Ptr a] -> IO (Ptr (Ptr a))
packZeroTerminatedPtrArray ps = do
  block <- allocBytes ((length ps + 1) * sizeOf nullPtr)
  zipWithM_ (pokeElemOff block) [0 ..] (ps ++ [nullPtr])
  return block

unpackPtrArrayWithLength :: Integral a => a -> Ptr (Ptr b) -> IO [Ptr b]
unpackPtrArrayWithLength = unpackStorableArrayWithLength

-- | The pointers before the first NULL.
unpackZeroTerminatedPtrArray :: Ptr (Ptr a) -> IO [Ptr a]
unpackZeroTerminatedPtrArray p = go 0
  where
    go i = do
      x <- peekElemOff p i
      if x == nullPtr then return [] else (x :) <$> go (i + 1)

-- | A block holding a copy of each structure of the given size, one after
-- the other (the structures stay the caller's).
packBlockArray :: Int -> [Ptr a] -> IO (Ptr a)
packBlockArray size items = do
  block <- callocBytes (max 1 (size * length items))
  forM_ (zip [0 ..] items) $ \(i, item) -> memcpy (block `plusPtr` (i * size)) item size
  return block

-- | Pointers to the structures of the given size in a block (the block
-- stays the caller's: the elements are copied out before it is freed).
unpackBlockArrayWithLength :: Integral a => Int -> a -> Ptr b -> IO [Ptr b]
unpackBlockArrayWithLength size n p =
  return [p `plusPtr` (i * size) | i <- [0 .. fromIntegral n - 1]]

-- | Boxed copies of the structures of the given size in a block, each
-- the caller's to free (by wrapping it).
unpackBoxedArrayWithLength :: forall a b. (Integral a, GBoxed b) => Int -> a -> Ptr b -> IO [Ptr b]
unpackBoxedArrayWithLength size n p =
  mapM copyBoxedPtr [p `plusPtr` (i * size) | i <- [0 .. fromIntegral n - 1]]

-- | Runs the action on each pointer before the first NULL.
mapZeroTerminatedCArray :: (Ptr a -> IO b) -> Ptr (Ptr a) -> IO ()
mapZeroTerminatedCArray f p
  | p == nullPtr = return ()
  | otherwise = unpackZeroTerminatedPtrArray p >>= mapM_ f

-- | Runs the action on each of the first n elements.
mapCArrayWithLength :: (Storable a, Integral b) => b -> (a -> IO c) -> Ptr a -> IO ()
mapCArrayWithLength n f p
  | p == nullPtr = return ()
  | otherwise = unpackStorableArrayWithLength n p >>= mapM_ f

foreign import ccall unsafe "g_list_prepend" g_list_prepend :: Ptr (GList (Ptr a)) -> Ptr a -> IO (Ptr (GList (Ptr a)))
foreign import ccall unsafe "g_list_free" g_list_free :: Ptr (GList a) -> IO ()
foreign import ccall unsafe "g_slist_prepend" g_slist_prepend :: Ptr (GSList (Ptr a)) -> Ptr a -> IO (Ptr (GSList (Ptr a)))
foreign import ccall unsafe "g_slist_free" g_slist_free :: Ptr (GSList a) -> IO ()

-- | A new list of the pointers, freed with g_list_free.
packGList :: [Ptr a] -> IO (Ptr (GList (Ptr a)))
packGList = foldM g_list_prepend nullPtr . reverse

-- A list node holds its data first, then the next node.
listNodes :: Ptr b -> IO [Ptr a]
listNodes p
  | p == nullPtr = return []
  | otherwise = do
      d <- peekByteOff p 0
      next <- peekByteOff p (sizeOf nullPtr) :: IO (Ptr ())
      (d :) <$> listNodes next

unpackGList :: Ptr (GList (Ptr a)) -> IO [Ptr a]
unpackGList = listNodes

mapGList :: (Ptr a -> IO b) -> Ptr (GList (Ptr a)) -> IO ()
mapGList f p = listNodes p >>= mapM_ f

packGSList :: [Ptr a] -> IO (Ptr (GSList (Ptr a)))
packGSList = foldM g_slist_prepend nullPtr . reverse

unpackGSList :: Ptr (GSList (Ptr a)) -> IO [Ptr a]
unpackGSList = listNodes

mapGSList :: (Ptr a -> IO b) -> Ptr (GSList (Ptr a)) -> IO ()
mapGSList f p = listNodes p >>= mapM_ f

foreign import ccall unsafe "g_array_sized_new" g_array_sized_new ::
  CInt -> CInt -> CUInt -> CUInt -> IO (Ptr (GArray a))
foreign import ccall unsafe "g_array_append_vals" g_array_append_vals ::
  Ptr (GArray a) -> Ptr a -> CUInt -> IO (Ptr (GArray a))
foreign import ccall unsafe "g_array_unref" g_array_unref :: Ptr (GArray a) -> IO ()
foreign import ccall unsafe "g_ptr_array_sized_new" g_ptr_array_sized_new :: CUInt -> IO (Ptr (GPtrArray (Ptr a)))
foreign import ccall unsafe "g_ptr_array_add" g_ptr_array_add :: Ptr (GPtrArray (Ptr a)) -> Ptr a -> IO ()
foreign import ccall unsafe "g_ptr_array_unref" g_ptr_array_unref :: Ptr (GPtrArray a) -> IO ()
foreign import ccall unsafe "g_byte_array_new" g_byte_array_new :: IO (Ptr GByteArray)
foreign import ccall unsafe "g_byte_array_append" g_byte_array_append ::
  Ptr GByteArray -> Ptr Word8 -> CUInt -> IO (Ptr GByteArray)
foreign import ccall unsafe "g_byte_array_unref" g_byte_array_unref :: Ptr GByteArray -> IO ()

-- GArray, GPtrArray and GByteArray: the data pointer, then the length
-- (a guint).
arrayData :: Ptr b -> IO (Ptr a)
arrayData p = peekByteOff p 0

arrayLength :: Ptr b -> IO Word32
arrayLength p = peekByteOff p (sizeOf nullPtr)

-- | A new GLib array of the values (element size that of the type).
packGArray :: forall a. Storable a => [a] -> IO (Ptr (GArray a))
packGArray xs = do
  let size = sizeOf (undefined :: a)
  array <- g_array_sized_new 0 0 (fromIntegral size) (fromIntegral (length xs))
  block <- packStorableArray xs
  _ <- g_array_append_vals array block (fromIntegral (length xs))
  freeMem block
  return array

unpackGArray :: forall a. Storable a => Ptr (GArray a) -> IO [a]
unpackGArray array = do
  n <- arrayLength array
  d <- arrayData array
  unpackStorableArrayWithLength n d

mapGArray :: forall a b. Storable a => (a -> IO b) -> Ptr (GArray a) -> IO ()
mapGArray f array
  | array == nullPtr = return ()
  | otherwise = unpackGArray array >>= mapM_ f

unrefGArray :: Ptr (GArray a) -> IO ()
unrefGArray = g_array_unref

packGPtrArray :: [Ptr a] -> IO (Ptr (GPtrArray (Ptr a)))
packGPtrArray ps = do
  array <- g_ptr_array_sized_new (fromIntegral (length ps))
  mapM_ (g_ptr_array_add array) ps
  return array

unpackGPtrArray :: Ptr (GPtrArray (Ptr a)) -> IO [Ptr a]
unpackGPtrArray array = do
  n <- arrayLength array
  d <- arrayData array
  unpackPtrArrayWithLength n d

mapPtrArray :: (Ptr a -> IO b) -> Ptr (GPtrArray (Ptr a)) -> IO ()
mapPtrArray f array
  | array == nullPtr = return ()
  | otherwise = unpackGPtrArray array >>= mapM_ f

unrefPtrArray :: Ptr (GPtrArray a) -> IO ()
unrefPtrArray = g_ptr_array_unref

packGByteArray :: BS.ByteString -> IO (Ptr GByteArray)
packGByteArray bs = do
  array <- g_byte_array_new
  BSU.unsafeUseAsCStringLen bs $ \(p, n) -> g_byte_array_append array (castPtr p) (fromIntegral n)

unpackGByteArray :: Ptr GByteArray -> IO BS.ByteString
unpackGByteArray array = do
  n <- arrayLength array
  d <- arrayData array
  unpackByteStringWithLength n d

unrefGByteArray :: Ptr GByteArray -> IO ()
unrefGByteArray = g_byte_array_unref

foreign import ccall unsafe "g_hash_table_new_full" g_hash_table_new_full ::
  GHashFunc a -> GEqualFunc a -> GDestroyNotify a -> GDestroyNotify b -> IO (Ptr (GHashTable a b))
foreign import ccall unsafe "g_hash_table_insert" g_hash_table_insert ::
  Ptr (GHashTable a b) -> PtrWrapped a -> PtrWrapped b -> IO Int32
foreign import ccall unsafe "g_hash_table_get_keys" g_hash_table_get_keys ::
  Ptr (GHashTable a b) -> IO (Ptr (GList (Ptr a)))
foreign import ccall unsafe "g_hash_table_lookup" g_hash_table_lookup ::
  Ptr (GHashTable a b) -> PtrWrapped a -> IO (PtrWrapped b)
foreign import ccall unsafe "g_hash_table_unref" g_hash_table_unref :: Ptr (GHashTable a b) -> IO ()

-- | A new hash table of the pairs, with the hash and equality functions
-- of the keys and the destroy notifiers of keys and values, if any.
packGHashTable ::
  GHashFunc a -> GEqualFunc a -> Maybe (GDestroyNotify a) -> Maybe (GDestroyNotify b) ->
  [(PtrWrapped a, PtrWrapped b)] -> IO (Ptr (GHashTable a b))
packGHashTable hash equal keyDestroy valueDestroy pairs = do
  table <- g_hash_table_new_full hash equal (orNull keyDestroy) (orNull valueDestroy)
  forM_ pairs $ \(k, v) -> g_hash_table_insert table k v
  return table
  where
    orNull :: Maybe (FunPtr x) -> FunPtr x
    orNull = maybe nullFunPtr id

-- | The pairs of the table (neither keys nor values are copied).
unpackGHashTable :: Ptr (GHashTable a b) -> IO [(PtrWrapped a, PtrWrapped b)]
unpackGHashTable table = do
  keys <- g_hash_table_get_keys table
  ks <- listNodes keys
  g_list_free keys
  forM ks $ \k -> do
    v <- g_hash_table_lookup table (PtrWrapped k)
    return (PtrWrapped k, v)

unrefGHashTable :: Ptr (GHashTable a b) -> IO ()
unrefGHashTable = g_hash_table_unref
