{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE AllowAmbiguousTypes, ScopedTypeVariables, TypeApplications #-}
-- GValues: the boxed value, the class of the Haskell types that can be
-- stored in one (with their GType), and the setters and getters of
-- object and boxed contents that the generated instances call.
module Data.GI.Base.Internal.GValue
  ( GValue (..)
  , IsGValue (..)
  , GValueConstruct (..)
  , toGValue
  , fromGValue
  , newGValue
  , newGValueFromPtr
  , wrapGValuePtr
  , unsetGValue
  , gvalueSize
  , packGValueArray
  , unpackGValueArrayWithLength
  , mapGValueArrayWithLength
  , disownGValue
  , ptr_to_gvalue_free
  , set_object
  , get_object
  , set_boxed
  , get_boxed
  ) where

import Control.Monad.IO.Class (MonadIO, liftIO)
import Foreign.C.Types (CSize (..))
import Foreign.Ptr (Ptr, castPtr, nullPtr, plusPtr)
import Foreign.Storable (peek)
import System.IO.Unsafe (unsafePerformIO)
import qualified Data.Text as T

import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.Internal.ManagedPtr

-- | A GValue, a boxed value (copied and freed as GObject's "GValue"
-- boxed type does: the copy holds a copy of the contents).
newtype GValue = GValue (ManagedPtr GValue)

instance ManagedPtrNewtype GValue where
  toManagedPtr (GValue p) = p

foreign import ccall unsafe "g_value_get_type" g_value_get_type :: IO GType

instance TypedObject GValue where
  glibType = g_value_get_type

instance GBoxed GValue

-- | The Haskell types a GValue can hold: the GType such a GValue is
-- initialised with, and how a value is stored in it and read from it.
-- The type is not among the arguments of 'gvalueGType_', so a use names
-- it (@gvalueGType_ \@(Maybe Foo)@).
class IsGValue a where
  gvalueGType_ :: IO GType
  gvalueSet_ :: Ptr GValue -> a -> IO ()
  gvalueGet_ :: Ptr GValue -> IO a

-- | A construction argument of an object of type o: a property name and
-- its value.
data GValueConstruct o = GValueConstruct T.Text GValue

-- The size of a GValue: its GType and two words of data.
gvalueSize :: Int
gvalueSize = 24

foreign import ccall unsafe "g_malloc0" g_malloc0 :: CSize -> IO (Ptr a)
foreign import ccall unsafe "g_free" g_free :: Ptr a -> IO ()
foreign import ccall unsafe "g_value_init" g_value_init :: Ptr GValue -> CGType -> IO (Ptr GValue)
foreign import ccall unsafe "g_value_unset" g_value_unset :: Ptr GValue -> IO ()
foreign import ccall unsafe "g_value_copy" g_value_copy :: Ptr GValue -> Ptr GValue -> IO ()
foreign import ccall unsafe "g_value_set_object" g_value_set_object :: Ptr GValue -> Ptr a -> IO ()
foreign import ccall unsafe "g_value_get_object" g_value_get_object :: Ptr GValue -> IO (Ptr a)
foreign import ccall unsafe "g_value_set_boxed" g_value_set_boxed :: Ptr GValue -> Ptr a -> IO ()
foreign import ccall unsafe "g_value_get_boxed" g_value_get_boxed :: Ptr GValue -> IO (Ptr a)

-- | A GValue initialised with the type, empty. Its memory is GLib's, and
-- its finalizer unsets it and frees it.
newGValue :: GType -> IO GValue
newGValue (GType t) = do
  p <- g_malloc0 (fromIntegral gvalueSize)
  _ <- g_value_init p t
  GValue <$> newManagedPtr p (g_value_unset p >> g_free p)

-- | A copy of the GValue behind the pointer, which stays the caller's.
newGValueFromPtr :: Ptr GValue -> IO GValue
newGValueFromPtr p = do
  t <- peekGType p
  v <- newGValue (GType t)
  withManagedPtr v $ \dest -> g_value_copy p dest
  return v

-- | The GValue behind the pointer, taken over: the block (GLib's) is
-- unset and freed with the value.
wrapGValuePtr :: Ptr GValue -> IO GValue
wrapGValuePtr p = GValue <$> newManagedPtr p (g_value_unset p >> g_free p)

-- | Unsets a GValue's contents.
unsetGValue :: Ptr GValue -> IO ()
unsetGValue = g_value_unset

-- The first word of a GValue is its GType.
peekGType :: Ptr GValue -> IO CGType
peekGType p = peek (castPtr p)

-- | A GValue holding the value.
toGValue :: forall a m. (IsGValue a, MonadIO m) => a -> m GValue
toGValue x = liftIO $ do
  t <- gvalueGType_ @a
  v <- newGValue t
  withManagedPtr v $ \p -> gvalueSet_ p x
  return v

-- | The value a GValue holds.
fromGValue :: (IsGValue a, MonadIO m) => GValue -> m a
fromGValue v = liftIO $ withManagedPtr v gvalueGet_

-- | A block of copies of the GValues, one after the other (each unset
-- and the block freed by the caller).
packGValueArray :: [GValue] -> IO (Ptr GValue)
packGValueArray vs = do
  block <- g_malloc0 (fromIntegral (gvalueSize * max 1 (length vs)))
  let copyInto (i, v) = withManagedPtr v $ \src -> do
        t <- peekGType src
        let dest = block `plusPtr` (i * gvalueSize)
        _ <- g_value_init dest t
        g_value_copy src dest
  mapM_ copyInto (zip [0 ..] vs)
  return block

-- | Copies of the first n GValues of a block.
unpackGValueArrayWithLength :: Integral a => a -> Ptr GValue -> IO [GValue]
unpackGValueArrayWithLength n p =
  mapM (\i -> newGValueFromPtr (p `plusPtr` (i * gvalueSize))) [0 .. fromIntegral n - 1]

-- | Runs the action on the address of each of the first n GValues of a
-- block (none for a NULL block).
mapGValueArrayWithLength :: Integral a => a -> (Ptr GValue -> IO c) -> Ptr GValue -> IO ()
mapGValueArrayWithLength n f p
  | p == nullPtr = return ()
  | otherwise = mapM_ (\i -> f (p `plusPtr` (i * gvalueSize))) [0 .. fromIntegral n - 1]

-- | Hands the GValue to C, which unsets and frees it.
disownGValue :: GValue -> IO (Ptr GValue)
disownGValue = disownManagedPtr

foreign import ccall "wrapper" mkGValueFree :: (Ptr (Ptr GValue) -> IO ()) -> IO (GDestroyNotify (Ptr GValue))

-- | A destroy notifier that unsets and frees a GValue GLib allocated (as
-- a hash table's value is stored: the data pointer is the GValue's).
ptr_to_gvalue_free :: GDestroyNotify (Ptr GValue)
ptr_to_gvalue_free = unsafePerformIO $ mkGValueFree $ \p -> do
  let v = castPtr p :: Ptr GValue
  g_value_unset v
  g_free v
{-# NOINLINE ptr_to_gvalue_free #-}

-- | Stores an object (a new reference of the GValue's) or NULL.
set_object :: GObject a => Ptr GValue -> Ptr a -> IO ()
set_object = g_value_set_object

-- | The object a GValue holds (its reference stays the GValue's), or NULL.
get_object :: GObject a => Ptr GValue -> IO (Ptr a)
get_object = g_value_get_object

-- | Stores a copy of a boxed value, or NULL: a value of a boxed type,
-- which the GValue copies and frees by its GType.
set_boxed :: GBoxed a => Ptr GValue -> Ptr a -> IO ()
set_boxed = g_value_set_boxed

-- | The boxed value a GValue holds (still the GValue's), or NULL: a value
-- of a boxed type.
get_boxed :: GBoxed b => Ptr GValue -> IO (Ptr b)
get_boxed = g_value_get_boxed
