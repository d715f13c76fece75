{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE AllowAmbiguousTypes, DataKinds, FlexibleInstances, KindSignatures, ScopedTypeVariables #-}
{-# LANGUAGE TypeApplications, TypeFamilies, TypeOperators, UndecidableInstances #-}
-- GObject properties, read, written and given at construction through a
-- GValue of the property's type: one getter, setter and constructor per
-- kind of value. A value that may be absent (a string, an object, a
-- boxed value...) is a Maybe; the others are plain.
module Data.GI.Base.Internal.Properties
  ( getObjectPropertyBool, setObjectPropertyBool, constructObjectPropertyBool
  , getObjectPropertyInt32, setObjectPropertyInt32, constructObjectPropertyInt32
  , getObjectPropertyUInt32, setObjectPropertyUInt32, constructObjectPropertyUInt32
  , getObjectPropertyInt64, setObjectPropertyInt64, constructObjectPropertyInt64
  , getObjectPropertyUInt64, setObjectPropertyUInt64, constructObjectPropertyUInt64
  , getObjectPropertyLong, setObjectPropertyLong, constructObjectPropertyLong
  , getObjectPropertyULong, setObjectPropertyULong, constructObjectPropertyULong
  , getObjectPropertyFloat, setObjectPropertyFloat, constructObjectPropertyFloat
  , getObjectPropertyDouble, setObjectPropertyDouble, constructObjectPropertyDouble
  , getObjectPropertyGType, setObjectPropertyGType, constructObjectPropertyGType
  , getObjectPropertyString, setObjectPropertyString, constructObjectPropertyString
  , getObjectPropertyStringArray, setObjectPropertyStringArray, constructObjectPropertyStringArray
  , getObjectPropertyPtr, setObjectPropertyPtr, constructObjectPropertyPtr
  , getObjectPropertyPtrGList, setObjectPropertyPtrGList, constructObjectPropertyPtrGList
  , getObjectPropertyEnum, setObjectPropertyEnum, constructObjectPropertyEnum
  , getObjectPropertyFlags, setObjectPropertyFlags, constructObjectPropertyFlags
  , getObjectPropertyObject, setObjectPropertyObject, constructObjectPropertyObject
  , getObjectPropertyBoxed, setObjectPropertyBoxed, constructObjectPropertyBoxed
  , getObjectPropertyByteArray, setObjectPropertyByteArray, constructObjectPropertyByteArray
  , getObjectPropertyClosure, setObjectPropertyClosure, constructObjectPropertyClosure
  , getObjectPropertyVariant, setObjectPropertyVariant, constructObjectPropertyVariant
  , getObjectPropertyParamSpec, setObjectPropertyParamSpec, constructObjectPropertyParamSpec
  , getObjectPropertyHash, setObjectPropertyHash, constructObjectPropertyHash, GHashElement (..)
  , getObjectPropertyCallback, setObjectPropertyCallback, constructObjectPropertyCallback
  , getObjectPropertyGError, setObjectPropertyGError, constructObjectPropertyGError
  , getObjectPropertyGValue, setObjectPropertyGValue, constructObjectPropertyGValue
  , getObjectPropertyIsGValueInstance, setObjectPropertyIsGValueInstance
  , constructObjectPropertyIsGValueInstance
  ) where

import qualified Data.ByteString as BS
import Data.Kind (Constraint, Type)
import GHC.TypeLits (ErrorMessage (..), TypeError)
import Data.Int (Int32, Int64)
import qualified Data.Map as Map
import Data.Word (Word32, Word64)
import Foreign.C.String (CString)
import Foreign.C.Types (CDouble (..), CFloat (..), CInt (..), CLong (..), CUInt (..), CULong (..))
import Foreign.Ptr (FunPtr, Ptr, castFunPtr, castFunPtrToPtr, castPtr, castPtrToFunPtr, nullPtr)
import qualified Data.Text as T

import Data.GI.Base.Internal.BasicConversions
import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.Internal.GClosure (GClosure, newGClosureFromPtr)
import Data.GI.Base.Internal.GError (GError (..))
import Data.GI.Base.Internal.GHashTable (GEqualFunc, GHashFunc, gDirectEqual, gDirectHash, gStrEqual, gStrHash)
import Data.GI.Base.Internal.GParamSpec (newGParamSpecFromPtr)
import Data.GI.Base.Internal.GValue
import Data.GI.Base.Internal.GVariant (newGVariantFromPtr)
import Data.GI.Base.Internal.ManagedPtr
import Data.GI.Base.Internal.Utils (convertIfNonNull, ptr_to_g_free)

foreign import ccall "g_object_get_property" g_object_get_property :: Ptr a -> CString -> Ptr GValue -> IO ()
foreign import ccall "g_object_set_property" g_object_set_property :: Ptr a -> CString -> Ptr GValue -> IO ()

-- The fundamental types of the type system (their numbers shifted by two).
fundamental :: CGType -> GType
fundamental n = GType (n * 4)

-- | Reads the property into a GValue of the type and converts it.
getProperty :: GObject a => a -> T.Text -> GType -> (Ptr GValue -> IO b) -> IO b
getProperty obj name t convert = withManagedPtr obj $ \p -> withTextCString name $ \cname -> do
  v <- newGValue t
  withManagedPtr v $ \gv -> g_object_get_property p cname gv >> convert gv

-- | Stores the value in a GValue of the type and writes the property.
setProperty :: GObject a => a -> T.Text -> GType -> (Ptr GValue -> IO ()) -> IO ()
setProperty obj name t store = withManagedPtr obj $ \p -> withTextCString name $ \cname -> do
  v <- newGValue t
  withManagedPtr v $ \gv -> store gv >> g_object_set_property p cname gv

-- | A construction argument of the property.
constructProperty :: T.Text -> GType -> (Ptr GValue -> IO ()) -> IO (GValueConstruct o)
constructProperty name t store = do
  v <- newGValue t
  withManagedPtr v store
  return (GValueConstruct name v)

foreign import ccall unsafe "g_value_get_boolean" g_value_get_boolean :: Ptr GValue -> IO CInt
foreign import ccall unsafe "g_value_set_boolean" g_value_set_boolean :: Ptr GValue -> CInt -> IO ()
foreign import ccall unsafe "g_value_get_int" g_value_get_int :: Ptr GValue -> IO Int32
foreign import ccall unsafe "g_value_set_int" g_value_set_int :: Ptr GValue -> Int32 -> IO ()
foreign import ccall unsafe "g_value_get_uint" g_value_get_uint :: Ptr GValue -> IO Word32
foreign import ccall unsafe "g_value_set_uint" g_value_set_uint :: Ptr GValue -> Word32 -> IO ()
foreign import ccall unsafe "g_value_get_int64" g_value_get_int64 :: Ptr GValue -> IO Int64
foreign import ccall unsafe "g_value_set_int64" g_value_set_int64 :: Ptr GValue -> Int64 -> IO ()
foreign import ccall unsafe "g_value_get_uint64" g_value_get_uint64 :: Ptr GValue -> IO Word64
foreign import ccall unsafe "g_value_set_uint64" g_value_set_uint64 :: Ptr GValue -> Word64 -> IO ()
foreign import ccall unsafe "g_value_get_long" g_value_get_long :: Ptr GValue -> IO CLong
foreign import ccall unsafe "g_value_set_long" g_value_set_long :: Ptr GValue -> CLong -> IO ()
foreign import ccall unsafe "g_value_get_ulong" g_value_get_ulong :: Ptr GValue -> IO CULong
foreign import ccall unsafe "g_value_set_ulong" g_value_set_ulong :: Ptr GValue -> CULong -> IO ()
foreign import ccall unsafe "g_value_get_float" g_value_get_float :: Ptr GValue -> IO CFloat
foreign import ccall unsafe "g_value_set_float" g_value_set_float :: Ptr GValue -> CFloat -> IO ()
foreign import ccall unsafe "g_value_get_double" g_value_get_double :: Ptr GValue -> IO CDouble
foreign import ccall unsafe "g_value_set_double" g_value_set_double :: Ptr GValue -> CDouble -> IO ()
foreign import ccall unsafe "g_value_get_gtype" g_value_get_gtype :: Ptr GValue -> IO CGType
foreign import ccall unsafe "g_value_set_gtype" g_value_set_gtype :: Ptr GValue -> CGType -> IO ()
foreign import ccall unsafe "g_gtype_get_type" g_gtype_get_type :: IO CGType
foreign import ccall unsafe "g_value_get_string" g_value_get_string :: Ptr GValue -> IO CString
foreign import ccall unsafe "g_value_set_string" g_value_set_string :: Ptr GValue -> CString -> IO ()
-- The boxed types without a Haskell type of their own (string arrays,
-- byte arrays, hash tables) are stored and read by their GType alone.
foreign import ccall unsafe "g_value_set_boxed" g_value_set_boxed :: Ptr GValue -> Ptr a -> IO ()
foreign import ccall unsafe "g_value_get_boxed" g_value_get_boxed :: Ptr GValue -> IO (Ptr a)
foreign import ccall unsafe "g_value_get_pointer" g_value_get_pointer :: Ptr GValue -> IO (Ptr a)
foreign import ccall unsafe "g_value_set_pointer" g_value_set_pointer :: Ptr GValue -> Ptr a -> IO ()
foreign import ccall unsafe "g_value_get_enum" g_value_get_enum :: Ptr GValue -> IO CInt
foreign import ccall unsafe "g_value_set_enum" g_value_set_enum :: Ptr GValue -> CInt -> IO ()
foreign import ccall unsafe "g_value_get_flags" g_value_get_flags :: Ptr GValue -> IO CUInt
foreign import ccall unsafe "g_value_set_flags" g_value_set_flags :: Ptr GValue -> CUInt -> IO ()
foreign import ccall unsafe "g_value_get_variant" g_value_get_variant :: Ptr GValue -> IO (Ptr GVariant)
foreign import ccall unsafe "g_value_set_variant" g_value_set_variant :: Ptr GValue -> Ptr GVariant -> IO ()
foreign import ccall unsafe "g_value_get_param" g_value_get_param :: Ptr GValue -> IO (Ptr GParamSpec)
foreign import ccall unsafe "g_value_set_param" g_value_set_param :: Ptr GValue -> Ptr GParamSpec -> IO ()
foreign import ccall unsafe "g_strv_get_type" g_strv_get_type :: IO CGType
foreign import ccall unsafe "g_byte_array_get_type" g_byte_array_get_type :: IO CGType
foreign import ccall unsafe "g_hash_table_get_type" g_hash_table_get_type :: IO CGType
foreign import ccall unsafe "g_closure_get_type" g_closure_get_type :: IO CGType
foreign import ccall unsafe "g_strfreev" g_strfreev :: Ptr CString -> IO ()

getObjectPropertyBool :: GObject a => a -> T.Text -> IO Bool
getObjectPropertyBool o n = getProperty o n (fundamental 5) (fmap (/= 0) . g_value_get_boolean)

setObjectPropertyBool :: GObject a => a -> T.Text -> Bool -> IO ()
setObjectPropertyBool o n x = setProperty o n (fundamental 5) (storeBool x)

constructObjectPropertyBool :: T.Text -> Bool -> IO (GValueConstruct o)
constructObjectPropertyBool n x = constructProperty n (fundamental 5) (storeBool x)

storeBool :: Bool -> Ptr GValue -> IO ()
storeBool x gv = g_value_set_boolean gv (if x then 1 else 0)

getObjectPropertyInt32 :: GObject a => a -> T.Text -> IO Int32
getObjectPropertyInt32 o n = getProperty o n (fundamental 6) g_value_get_int

setObjectPropertyInt32 :: GObject a => a -> T.Text -> Int32 -> IO ()
setObjectPropertyInt32 o n x = setProperty o n (fundamental 6) (`g_value_set_int` x)

constructObjectPropertyInt32 :: T.Text -> Int32 -> IO (GValueConstruct o)
constructObjectPropertyInt32 n x = constructProperty n (fundamental 6) (`g_value_set_int` x)

getObjectPropertyUInt32 :: GObject a => a -> T.Text -> IO Word32
getObjectPropertyUInt32 o n = getProperty o n (fundamental 7) g_value_get_uint

setObjectPropertyUInt32 :: GObject a => a -> T.Text -> Word32 -> IO ()
setObjectPropertyUInt32 o n x = setProperty o n (fundamental 7) (`g_value_set_uint` x)

constructObjectPropertyUInt32 :: T.Text -> Word32 -> IO (GValueConstruct o)
constructObjectPropertyUInt32 n x = constructProperty n (fundamental 7) (`g_value_set_uint` x)

getObjectPropertyLong :: GObject a => a -> T.Text -> IO CLong
getObjectPropertyLong o n = getProperty o n (fundamental 8) g_value_get_long

setObjectPropertyLong :: GObject a => a -> T.Text -> CLong -> IO ()
setObjectPropertyLong o n x = setProperty o n (fundamental 8) (`g_value_set_long` x)

constructObjectPropertyLong :: T.Text -> CLong -> IO (GValueConstruct o)
constructObjectPropertyLong n x = constructProperty n (fundamental 8) (`g_value_set_long` x)

getObjectPropertyULong :: GObject a => a -> T.Text -> IO CULong
getObjectPropertyULong o n = getProperty o n (fundamental 9) g_value_get_ulong

setObjectPropertyULong :: GObject a => a -> T.Text -> CULong -> IO ()
setObjectPropertyULong o n x = setProperty o n (fundamental 9) (`g_value_set_ulong` x)

constructObjectPropertyULong :: T.Text -> CULong -> IO (GValueConstruct o)
constructObjectPropertyULong n x = constructProperty n (fundamental 9) (`g_value_set_ulong` x)

getObjectPropertyInt64 :: GObject a => a -> T.Text -> IO Int64
getObjectPropertyInt64 o n = getProperty o n (fundamental 10) g_value_get_int64

setObjectPropertyInt64 :: GObject a => a -> T.Text -> Int64 -> IO ()
setObjectPropertyInt64 o n x = setProperty o n (fundamental 10) (`g_value_set_int64` x)

constructObjectPropertyInt64 :: T.Text -> Int64 -> IO (GValueConstruct o)
constructObjectPropertyInt64 n x = constructProperty n (fundamental 10) (`g_value_set_int64` x)

getObjectPropertyUInt64 :: GObject a => a -> T.Text -> IO Word64
getObjectPropertyUInt64 o n = getProperty o n (fundamental 11) g_value_get_uint64

setObjectPropertyUInt64 :: GObject a => a -> T.Text -> Word64 -> IO ()
setObjectPropertyUInt64 o n x = setProperty o n (fundamental 11) (`g_value_set_uint64` x)

constructObjectPropertyUInt64 :: T.Text -> Word64 -> IO (GValueConstruct o)
constructObjectPropertyUInt64 n x = constructProperty n (fundamental 11) (`g_value_set_uint64` x)

getObjectPropertyFloat :: GObject a => a -> T.Text -> IO Float
getObjectPropertyFloat o n = getProperty o n (fundamental 14) (fmap realToFrac . g_value_get_float)

setObjectPropertyFloat :: GObject a => a -> T.Text -> Float -> IO ()
setObjectPropertyFloat o n x = setProperty o n (fundamental 14) (`g_value_set_float` realToFrac x)

constructObjectPropertyFloat :: T.Text -> Float -> IO (GValueConstruct o)
constructObjectPropertyFloat n x = constructProperty n (fundamental 14) (`g_value_set_float` realToFrac x)

getObjectPropertyDouble :: GObject a => a -> T.Text -> IO Double
getObjectPropertyDouble o n = getProperty o n (fundamental 15) (fmap realToFrac . g_value_get_double)

setObjectPropertyDouble :: GObject a => a -> T.Text -> Double -> IO ()
setObjectPropertyDouble o n x = setProperty o n (fundamental 15) (`g_value_set_double` realToFrac x)

constructObjectPropertyDouble :: T.Text -> Double -> IO (GValueConstruct o)
constructObjectPropertyDouble n x = constructProperty n (fundamental 15) (`g_value_set_double` realToFrac x)

gtypeGType :: IO GType
gtypeGType = GType <$> g_gtype_get_type

getObjectPropertyGType :: GObject a => a -> T.Text -> IO GType
getObjectPropertyGType o n = gtypeGType >>= \t -> getProperty o n t (fmap GType . g_value_get_gtype)

setObjectPropertyGType :: GObject a => a -> T.Text -> GType -> IO ()
setObjectPropertyGType o n (GType x) = gtypeGType >>= \t -> setProperty o n t (`g_value_set_gtype` x)

constructObjectPropertyGType :: T.Text -> GType -> IO (GValueConstruct o)
constructObjectPropertyGType n (GType x) = gtypeGType >>= \t -> constructProperty n t (`g_value_set_gtype` x)

getObjectPropertyString :: GObject a => a -> T.Text -> IO (Maybe T.Text)
getObjectPropertyString o n =
  getProperty o n (fundamental 16) $ \gv -> g_value_get_string gv >>= (`convertIfNonNull` cstringToText)

setObjectPropertyString :: GObject a => a -> T.Text -> Maybe T.Text -> IO ()
setObjectPropertyString o n x = setProperty o n (fundamental 16) (storeString x)

constructObjectPropertyString :: T.Text -> Maybe T.Text -> IO (GValueConstruct o)
constructObjectPropertyString n x = constructProperty n (fundamental 16) (storeString x)

storeString :: Maybe T.Text -> Ptr GValue -> IO ()
storeString Nothing gv = g_value_set_string gv nullPtr
storeString (Just t) gv = withTextCString t (g_value_set_string gv)

strvGType :: IO GType
strvGType = GType <$> g_strv_get_type

getObjectPropertyStringArray :: GObject a => a -> T.Text -> IO (Maybe [T.Text])
getObjectPropertyStringArray o n = strvGType >>= \t ->
  getProperty o n t $ \gv -> g_value_get_boxed gv >>= (`convertIfNonNull` unpackZeroTerminatedUTF8CArray)

setObjectPropertyStringArray :: GObject a => a -> T.Text -> Maybe [T.Text] -> IO ()
setObjectPropertyStringArray o n x = strvGType >>= \t -> setProperty o n t (storeStrv x)

constructObjectPropertyStringArray :: T.Text -> Maybe [T.Text] -> IO (GValueConstruct o)
constructObjectPropertyStringArray n x = strvGType >>= \t -> constructProperty n t (storeStrv x)

-- The GValue copies the array; the packed one is freed here.
storeStrv :: Maybe [T.Text] -> Ptr GValue -> IO ()
storeStrv Nothing gv = g_value_set_boxed gv (nullPtr :: Ptr CString)
storeStrv (Just ts) gv = do
  strv <- packZeroTerminatedUTF8CArray ts
  g_value_set_boxed gv strv
  g_strfreev strv

-- | A pointer property: an untyped pointer, as the property's GValue
-- holds it.
getObjectPropertyPtr :: GObject a => a -> T.Text -> IO (Ptr ())
getObjectPropertyPtr o n = getProperty o n (fundamental 17) g_value_get_pointer

setObjectPropertyPtr :: GObject a => a -> T.Text -> Ptr () -> IO ()
setObjectPropertyPtr o n x = setProperty o n (fundamental 17) (`g_value_set_pointer` x)

constructObjectPropertyPtr :: T.Text -> Ptr () -> IO (GValueConstruct o)
constructObjectPropertyPtr n x = constructProperty n (fundamental 17) (`g_value_set_pointer` x)

-- | A pointer property holding a GList (the list stays the object's).
getObjectPropertyPtrGList :: GObject a => a -> T.Text -> IO [Ptr ()]
getObjectPropertyPtrGList o n = getObjectPropertyPtr o n >>= unpackGList . castPtr

setObjectPropertyPtrGList :: GObject a => a -> T.Text -> [Ptr ()] -> IO ()
setObjectPropertyPtrGList o n xs = packGList xs >>= setObjectPropertyPtr o n . castPtr

constructObjectPropertyPtrGList :: T.Text -> [Ptr ()] -> IO (GValueConstruct o)
constructObjectPropertyPtrGList n xs = packGList xs >>= constructObjectPropertyPtr n . castPtr

getObjectPropertyEnum :: forall a b. (GObject a, Enum b, BoxedEnum b) => a -> T.Text -> IO b
getObjectPropertyEnum o n = glibType @b >>= \t -> getProperty o n t (fmap (toEnum . fromIntegral) . g_value_get_enum)

setObjectPropertyEnum :: forall a b. (GObject a, Enum b, BoxedEnum b) => a -> T.Text -> b -> IO ()
setObjectPropertyEnum o n x = glibType @b >>= \t -> setProperty o n t (`g_value_set_enum` fromIntegral (fromEnum x))

constructObjectPropertyEnum :: forall b o. (Enum b, BoxedEnum b) => T.Text -> b -> IO (GValueConstruct o)
constructObjectPropertyEnum n x =
  glibType @b >>= \t -> constructProperty n t (`g_value_set_enum` fromIntegral (fromEnum x))

getObjectPropertyFlags :: forall a b. (GObject a, IsGFlag b, BoxedFlags b) => a -> T.Text -> IO [b]
getObjectPropertyFlags o n = glibType @b >>= \t -> getProperty o n t (fmap wordToGFlags . g_value_get_flags)

setObjectPropertyFlags :: forall a b. (GObject a, IsGFlag b, BoxedFlags b) => a -> T.Text -> [b] -> IO ()
setObjectPropertyFlags o n x = glibType @b >>= \t -> setProperty o n t (`g_value_set_flags` gflagsToWord x)

constructObjectPropertyFlags :: forall b o. (IsGFlag b, BoxedFlags b) => T.Text -> [b] -> IO (GValueConstruct o)
constructObjectPropertyFlags n x = glibType @b >>= \t -> constructProperty n t (`g_value_set_flags` gflagsToWord x)

getObjectPropertyObject :: forall a b. (GObject a, GObject b) => a -> T.Text -> (ManagedPtr b -> b) -> IO (Maybe b)
getObjectPropertyObject o n constructor = glibType @b >>= \t ->
  getProperty o n t $ \gv -> get_object @b gv >>= (`convertIfNonNull` newObject constructor)

setObjectPropertyObject :: forall a b. (GObject a, GObject b) => a -> T.Text -> Maybe b -> IO ()
setObjectPropertyObject o n x = glibType @b >>= \t -> setProperty o n t (storeObject x)

constructObjectPropertyObject :: forall a o. GObject a => T.Text -> Maybe a -> IO (GValueConstruct o)
constructObjectPropertyObject n x = glibType @a >>= \t -> constructProperty n t (storeObject x)

storeObject :: GObject b => Maybe b -> Ptr GValue -> IO ()
storeObject x gv = maybeWithManagedPtr x (set_object gv)

getObjectPropertyBoxed :: forall a b. (GObject a, GBoxed b) => a -> T.Text -> (ManagedPtr b -> b) -> IO (Maybe b)
getObjectPropertyBoxed o n constructor = glibType @b >>= \t ->
  getProperty o n t $ \gv -> get_boxed gv >>= (`convertIfNonNull` newBoxed constructor)

setObjectPropertyBoxed :: forall a b. (GObject a, GBoxed b) => a -> T.Text -> Maybe b -> IO ()
setObjectPropertyBoxed o n x = glibType @b >>= \t -> setProperty o n t (\gv -> maybeWithManagedPtr x (set_boxed gv))

constructObjectPropertyBoxed :: forall a o. GBoxed a => T.Text -> Maybe a -> IO (GValueConstruct o)
constructObjectPropertyBoxed n x = glibType @a >>= \t -> constructProperty n t (\gv -> maybeWithManagedPtr x (set_boxed gv))

byteArrayGType :: IO GType
byteArrayGType = GType <$> g_byte_array_get_type

getObjectPropertyByteArray :: GObject a => a -> T.Text -> IO (Maybe BS.ByteString)
getObjectPropertyByteArray o n = byteArrayGType >>= \t ->
  getProperty o n t $ \gv -> g_value_get_boxed gv >>= (`convertIfNonNull` unpackGByteArray)

setObjectPropertyByteArray :: GObject a => a -> T.Text -> Maybe BS.ByteString -> IO ()
setObjectPropertyByteArray o n x = byteArrayGType >>= \t -> setProperty o n t (storeByteArray x)

constructObjectPropertyByteArray :: T.Text -> Maybe BS.ByteString -> IO (GValueConstruct o)
constructObjectPropertyByteArray n x = byteArrayGType >>= \t -> constructProperty n t (storeByteArray x)

storeByteArray :: Maybe BS.ByteString -> Ptr GValue -> IO ()
storeByteArray Nothing gv = g_value_set_boxed gv (nullPtr :: Ptr GByteArray)
storeByteArray (Just bs) gv = do
  array <- packGByteArray bs
  g_value_set_boxed gv array
  unrefGByteArray array

closureGType :: IO GType
closureGType = GType <$> g_closure_get_type

-- | The types a closure property's value is read as: () for a closure of
-- no callback type, or a C callback's function type.
type family ClosureCallback (c :: Type) :: Constraint where
  ClosureCallback () = ()
  ClosureCallback (a -> b) = ()
  ClosureCallback c =
    TypeError ('Text "A closure property read as a closure of \8216" ':<>: 'ShowType c
               ':<>: 'Text "\8217, which is neither () nor a callback type.")

-- | A closure property's value: a closure of no callback type (C does not
-- know one), or of the callback type the property declares, read as
-- such. Any closure may be stored.
getObjectPropertyClosure :: (GObject a, ClosureCallback b) => a -> T.Text -> IO (Maybe (GClosure b))
getObjectPropertyClosure o n = closureGType >>= \t ->
  getProperty o n t $ \gv -> get_boxed gv >>= (`convertIfNonNull` newGClosureFromPtr)

setObjectPropertyClosure :: GObject a => a -> T.Text -> Maybe (GClosure b) -> IO ()
setObjectPropertyClosure o n x = closureGType >>= \t -> setProperty o n t (\gv -> maybeWithManagedPtr x (set_boxed gv))

constructObjectPropertyClosure :: T.Text -> Maybe (GClosure a) -> IO (GValueConstruct o)
constructObjectPropertyClosure n x = closureGType >>= \t -> constructProperty n t (\gv -> maybeWithManagedPtr x (set_boxed gv))

getObjectPropertyVariant :: GObject a => a -> T.Text -> IO (Maybe GVariant)
getObjectPropertyVariant o n =
  getProperty o n (fundamental 21) $ \gv -> g_value_get_variant gv >>= (`convertIfNonNull` newGVariantFromPtr)

setObjectPropertyVariant :: GObject a => a -> T.Text -> Maybe GVariant -> IO ()
setObjectPropertyVariant o n x = setProperty o n (fundamental 21) (\gv -> maybeWithManagedPtr x (g_value_set_variant gv))

constructObjectPropertyVariant :: T.Text -> Maybe GVariant -> IO (GValueConstruct o)
constructObjectPropertyVariant n x = constructProperty n (fundamental 21) (\gv -> maybeWithManagedPtr x (g_value_set_variant gv))

getObjectPropertyParamSpec :: GObject a => a -> T.Text -> IO (Maybe GParamSpec)
getObjectPropertyParamSpec o n =
  getProperty o n (fundamental 19) $ \gv -> g_value_get_param gv >>= (`convertIfNonNull` newGParamSpecFromPtr)

setObjectPropertyParamSpec :: GObject a => a -> T.Text -> Maybe GParamSpec -> IO ()
setObjectPropertyParamSpec o n x = setProperty o n (fundamental 19) (\gv -> maybeWithManagedPtr x (g_value_set_param gv))

constructObjectPropertyParamSpec :: T.Text -> Maybe GParamSpec -> IO (GValueConstruct o)
constructObjectPropertyParamSpec n x = constructProperty n (fundamental 19) (\gv -> maybeWithManagedPtr x (g_value_set_param gv))

hashGType :: IO GType
hashGType = GType <$> g_hash_table_get_type

-- | The Haskell values a hash-table property's keys and values are
-- (a property's Map is of these on both sides): how each is stored in a
-- table as a data pointer, and how a key is hashed and compared.
class GHashElement a where
  packHashElement :: a -> IO (Ptr ())
  unpackHashElement :: Ptr () -> IO a
  -- | The hash and equality of keys of the type, and the destroy
  -- notifier of what 'packHashElement' made.
  hashElementFunctions :: (GHashFunc (), GEqualFunc (), Maybe (GDestroyNotify ()))

-- | Strings, copied into the table and compared as strings.
instance GHashElement T.Text where
  packHashElement t = castPtr <$> textToCString t
  unpackHashElement = cstringToText . castPtr
  hashElementFunctions = (castFunPtr gStrHash, castFunPtr gStrEqual, Just ptr_to_g_free)

-- | Pointers, stored and compared as they are.
instance GHashElement (Ptr a) where
  packHashElement = return . castPtr
  unpackHashElement = return . castPtr
  hashElementFunctions = (castFunPtr gDirectHash, castFunPtr gDirectEqual, Nothing)

-- | A hash-table property, as a map of its keys and values (copies of
-- what the table holds).
getObjectPropertyHash ::
  (GObject a, Ord k, GHashElement k, GHashElement v) => a -> T.Text -> IO (Maybe (Map.Map k v))
getObjectPropertyHash o n = hashGType >>= \t ->
  getProperty o n t $ \gv -> g_value_get_boxed gv >>= (`convertIfNonNull` readTable)
  where
    readTable :: (Ord k, GHashElement k, GHashElement v) => Ptr (GHashTable () ()) -> IO (Map.Map k v)
    readTable p = do
      pairs <- unpackGHashTable p
      Map.fromList <$> mapM (\(k, v) -> (,) <$> unpackHashElement (castPtr (unwrapPtr k))
                                            <*> unpackHashElement (castPtr (unwrapPtr v))) pairs

setObjectPropertyHash ::
  forall a k v. (GObject a, GHashElement k, GHashElement v) => a -> T.Text -> Maybe (Map.Map k v) -> IO ()
setObjectPropertyHash o n x = hashGType >>= \t -> setProperty o n t (storeHash x)

constructObjectPropertyHash ::
  forall k v o. (GHashElement k, GHashElement v) => T.Text -> Maybe (Map.Map k v) -> IO (GValueConstruct o)
constructObjectPropertyHash n x = hashGType >>= \t -> constructProperty n t (storeHash x)

-- The GValue takes a reference of the table; the one made here is dropped.
storeHash :: forall k v. (GHashElement k, GHashElement v) => Maybe (Map.Map k v) -> Ptr GValue -> IO ()
storeHash Nothing gv = g_value_set_boxed gv (nullPtr :: Ptr (GHashTable () ()))
storeHash (Just m) gv = do
  let (hash, equal, freeKey) = hashElementFunctions @k
      (_, _, freeValue) = hashElementFunctions @v
  pairs <- mapM (\(k, v) -> (,) <$> (PtrWrapped <$> packHashElement k) <*> (PtrWrapped <$> packHashElement v))
                (Map.toList m)
  table <- packGHashTable hash equal freeKey freeValue pairs
  g_value_set_boxed gv table
  unrefGHashTable table

-- | A pointer property holding a C function pointer.
getObjectPropertyCallback :: GObject a => a -> T.Text -> (FunPtr b -> c) -> IO (Maybe c)
getObjectPropertyCallback o n wrap = do
  p <- getObjectPropertyPtr o n
  return $ if p == nullPtr then Nothing else Just (wrap (castPtrToFunPtr p))

setObjectPropertyCallback :: GObject a => a -> T.Text -> FunPtr b -> IO ()
setObjectPropertyCallback o n f = setObjectPropertyPtr o n (castFunPtrToPtr f)

constructObjectPropertyCallback :: T.Text -> FunPtr b -> IO (GValueConstruct o)
constructObjectPropertyCallback n f = constructObjectPropertyPtr n (castFunPtrToPtr f)

getObjectPropertyGError :: GObject a => a -> T.Text -> IO (Maybe GError)
getObjectPropertyGError o n = getObjectPropertyBoxed o n GError

setObjectPropertyGError :: GObject a => a -> T.Text -> Maybe GError -> IO ()
setObjectPropertyGError = setObjectPropertyBoxed

constructObjectPropertyGError :: T.Text -> Maybe GError -> IO (GValueConstruct o)
constructObjectPropertyGError = constructObjectPropertyBoxed

-- | A property holding a GValue (a boxed GValue).
getObjectPropertyGValue :: GObject a => a -> T.Text -> IO (Maybe GValue)
getObjectPropertyGValue o n = getObjectPropertyBoxed o n GValue

setObjectPropertyGValue :: GObject a => a -> T.Text -> Maybe GValue -> IO ()
setObjectPropertyGValue = setObjectPropertyBoxed

constructObjectPropertyGValue :: T.Text -> Maybe GValue -> IO (GValueConstruct o)
constructObjectPropertyGValue = constructObjectPropertyBoxed

-- | A property of any type that can be stored in a GValue.
getObjectPropertyIsGValueInstance :: forall a b. (GObject a, IsGValue b) => a -> T.Text -> IO b
getObjectPropertyIsGValueInstance o n = gvalueGType_ @b >>= \t -> getProperty o n t gvalueGet_

setObjectPropertyIsGValueInstance :: forall a b. (GObject a, IsGValue b) => a -> T.Text -> b -> IO ()
setObjectPropertyIsGValueInstance o n x = gvalueGType_ @b >>= \t -> setProperty o n t (`gvalueSet_` x)

constructObjectPropertyIsGValueInstance :: forall b o. IsGValue b => T.Text -> b -> IO (GValueConstruct o)
constructObjectPropertyIsGValueInstance n x = gvalueGType_ @b >>= \t -> constructProperty n t (`gvalueSet_` x)
