{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE AllowAmbiguousTypes, FlexibleContexts, ScopedTypeVariables, TypeApplications #-}
{-# LANGUAGE DataKinds, KindSignatures, PolyKinds, TypeFamilies, TypeOperators, UndecidableInstances #-}
-- Managed pointers: wrapping C pointers into Haskell values, with the
-- reference or copy each wrapping takes and the release its finalizer
-- makes, and handing them back to C.
module Data.GI.Base.Internal.ManagedPtr
  ( -- * Wrapping
    newObject
  , wrapObject
  , newBoxed
  , wrapBoxed
  , newPtr
  , wrapPtr
  , withNewObject
  , withTransient
    -- * Using
  , withManagedPtr
  , maybeWithManagedPtr
  , withManagedPtrList
  , unsafeManagedPtrGetPtr
  , unsafeManagedPtrCastPtr
  , touchManagedPtr
    -- * Handing to C
  , disownObject
  , disownBoxed
  , disownManagedPtr
  , PointerTo
    -- * Casts
  , castTo
  , unsafeCastTo
    -- * Copies and allocation
  , copyBoxedPtr
  , copyBytes
  , callocBoxedBytes
  , newManagedPtr
  , newManagedPtr'
  , newManagedPtr_
  ) where

import Control.Monad (unless, void, when)
import Data.Coerce (coerce)
import Data.IORef (newIORef, readIORef, writeIORef)
import Data.Kind (Constraint, Type)
import Data.Maybe (isJust)
import Foreign.C.Types (CInt (..), CSize (..))
import qualified Foreign.Concurrent as FC
import Foreign.ForeignPtr (newForeignPtr_, touchForeignPtr, withForeignPtr)
import Foreign.ForeignPtr.Unsafe (unsafeForeignPtrToPtr)
import Foreign.Ptr (FunPtr, Ptr, castPtr, nullPtr)
import GHC.Stack (HasCallStack, callStack, prettyCallStack)
import GHC.TypeLits (ErrorMessage (..), TypeError)

import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.CallStack ()
import Data.GI.Base.Internal.Overloading (IsDescendantOf)

foreign import ccall unsafe "g_object_ref_sink" g_object_ref_sink :: Ptr a -> IO (Ptr a)
foreign import ccall unsafe "g_object_ref" g_object_ref :: Ptr a -> IO (Ptr a)
-- The last release of a value may run notifiers the program gave C (a
-- markup context's, an object's data), which call back into Haskell: the
-- releases are safe calls.
foreign import ccall "g_object_unref" g_object_unref :: Ptr a -> IO ()
foreign import ccall unsafe "g_object_is_floating" g_object_is_floating :: Ptr a -> IO CInt
foreign import ccall unsafe "g_boxed_copy" g_boxed_copy :: CGType -> Ptr a -> IO (Ptr a)
foreign import ccall "g_boxed_free" g_boxed_free :: CGType -> Ptr a -> IO ()
foreign import ccall unsafe "g_malloc0" g_malloc0 :: CSize -> IO (Ptr a)
foreign import ccall unsafe "g_memdup2" g_memdup2 :: Ptr a -> CSize -> IO (Ptr a)
foreign import ccall unsafe "g_free" g_free :: Ptr a -> IO ()
foreign import ccall unsafe "g_type_check_instance_is_a" g_type_check_instance_is_a ::
  Ptr a -> CGType -> IO CInt
foreign import ccall "dynamic" callFinalizer :: FunPtr (Ptr a -> IO ()) -> Ptr a -> IO ()

-- | Wraps a pointer whose release is the given action, run when the value
-- is collected unless the pointer has been disowned by then.
newManagedPtr :: HasCallStack => Ptr a -> IO () -> IO (ManagedPtr a)
newManagedPtr p release = do
  disowned <- newIORef Nothing
  fp <- FC.newForeignPtr p $ do
    d <- readIORef disowned
    unless (isJust d) release
  return (ManagedPtr fp (Just callStack) disowned)

-- | Wraps a pointer released by a C function.
newManagedPtr' :: HasCallStack => FunPtr (Ptr a -> IO ()) -> Ptr a -> IO (ManagedPtr a)
newManagedPtr' finalizer p = newManagedPtr p (callFinalizer finalizer p)

-- | Wraps a pointer that nothing releases.
newManagedPtr_ :: HasCallStack => Ptr a -> IO (ManagedPtr a)
newManagedPtr_ p = do
  disowned <- newIORef Nothing
  fp <- newForeignPtr_ p
  return (ManagedPtr fp (Just callStack) disowned)

-- | The value of a wrapped type around a managed pointer, for the
-- functions that have no constructor at hand: every wrapped type has the
-- representation of its managed pointer (the superclass of
-- 'ManagedPtrNewtype').
fromManagedPtr :: ManagedPtrNewtype a => ManagedPtr a -> a
fromManagedPtr mp = coerce (coerce mp :: ManagedPtr ())

nullCheck :: HasCallStack => String -> Ptr a -> IO ()
nullCheck what p =
  when (p == nullPtr) $
    error (what ++ ": a NULL pointer to wrap\n" ++ prettyCallStack callStack)

-- | Wraps an object the caller does not own: the value takes a reference
-- of its own (sinking a floating one), which its finalizer releases.
newObject :: (HasCallStack, GObject a) => (ManagedPtr a -> a) -> Ptr a -> IO a
newObject constructor p = do
  nullCheck "newObject" p
  void (g_object_ref_sink p)
  constructor <$> newManagedPtr p (g_object_unref p)

-- | Wraps an object whose reference the caller hands over: the value
-- keeps that reference (sinking it when it is floating), which its
-- finalizer releases.
wrapObject :: (HasCallStack, GObject a) => (ManagedPtr a -> a) -> Ptr a -> IO a
wrapObject constructor p = do
  nullCheck "wrapObject" p
  floating <- g_object_is_floating p
  when (floating /= 0) $ void (g_object_ref_sink p)
  constructor <$> newManagedPtr p (g_object_unref p)

-- | Runs the action on a wrapping of an object the caller does not own
-- (the emitter of a signal), with a reference of its own.
withNewObject :: (HasCallStack, GObject o) => Ptr o -> (o -> IO b) -> IO b
withNewObject p action = do
  nullCheck "withNewObject" p
  void (g_object_ref p)
  mp <- newManagedPtr p (g_object_unref p)
  action (fromManagedPtr mp)

-- | Runs the action on a wrapping that neither owns nor releases the
-- pointer (a value of a boxed type C lends for the length of a call, which
-- the action may copy by the type's copy function).
withTransient :: (HasCallStack, GBoxed a) => Ptr a -> (a -> IO b) -> IO b
withTransient p action = do
  nullCheck "withTransient" p
  mp <- newManagedPtr_ p
  action (fromManagedPtr mp)

-- | Wraps a boxed value the caller does not own: the value holds a copy
-- made by the type's copy function, which its finalizer frees.
newBoxed :: forall a. (HasCallStack, GBoxed a) => (ManagedPtr a -> a) -> Ptr a -> IO a
newBoxed constructor p = do
  nullCheck "newBoxed" p
  GType t <- glibType @a
  copy <- g_boxed_copy t p
  constructor <$> newManagedPtr copy (g_boxed_free t copy)

-- | Wraps a boxed value the caller hands over, freed by the type's free
-- function.
wrapBoxed :: forall a. (HasCallStack, GBoxed a) => (ManagedPtr a -> a) -> Ptr a -> IO a
wrapBoxed constructor p = do
  nullCheck "wrapBoxed" p
  GType t <- glibType @a
  constructor <$> newManagedPtr p (g_boxed_free t p)

-- | Wraps a structure the caller does not own: the value holds the
-- type's copy of it.
newPtr :: (HasCallStack, BoxedPtr a) => (ManagedPtr a -> a) -> Ptr a -> IO a
newPtr constructor p = do
  nullCheck "newPtr" p
  lent <- constructor <$> newManagedPtr_ p
  boxedPtrCopy lent

-- | Wraps a structure the caller hands over, freed by the type's free.
wrapPtr :: (HasCallStack, BoxedPtr a) => (ManagedPtr a -> a) -> Ptr a -> IO a
wrapPtr constructor p = do
  nullCheck "wrapPtr" p
  lent <- constructor <$> newManagedPtr_ p
  constructor <$> newManagedPtr p (boxedPtrFree lent)

checkOwned :: HasCallStack => ManagedPtr a -> IO ()
checkOwned mp = do
  d <- readIORef (managedPtrIsDisowned mp)
  case d of
    Nothing -> return ()
    Just where_ ->
      error
        ( "a managed pointer used after it was disowned at\n" ++ prettyCallStack where_
            ++ "\nused at\n" ++ prettyCallStack callStack )

-- | Runs the action on the C pointer, keeping the value alive until it ends.
withManagedPtr :: (HasCallStack, ManagedPtrNewtype a) => a -> (Ptr a -> IO c) -> IO c
withManagedPtr x action = do
  let mp = toManagedPtr x
  checkOwned mp
  withForeignPtr (managedForeignPtr mp) action

-- | 'withManagedPtr' of an optional value, NULL for Nothing.
maybeWithManagedPtr :: (HasCallStack, ManagedPtrNewtype a) => Maybe a -> (Ptr a -> IO c) -> IO c
maybeWithManagedPtr Nothing action = action nullPtr
maybeWithManagedPtr (Just x) action = withManagedPtr x action

-- | 'withManagedPtr' of every value of a list.
withManagedPtrList :: (HasCallStack, ManagedPtrNewtype a) => [a] -> ([Ptr a] -> IO c) -> IO c
withManagedPtrList [] action = action []
withManagedPtrList (x : xs) action =
  withManagedPtr x $ \p -> withManagedPtrList xs (action . (p :))

-- | The C pointer, which stays valid only while the value is alive: the
-- generated wrappers call 'touchManagedPtr' after the C call.
unsafeManagedPtrGetPtr :: (HasCallStack, ManagedPtrNewtype a) => a -> IO (Ptr a)
unsafeManagedPtrGetPtr = castManagedPtr

-- | 'unsafeManagedPtrGetPtr' as a pointer to one of the value's types:
-- a wrapper hands C a value of any type of the Is class of the argument's
-- type, whose pointer is a pointer to that type (and a closure of any
-- callback type, which is a C closure).
unsafeManagedPtrCastPtr ::
  forall a b. (HasCallStack, ManagedPtrNewtype a, PointerTo b a) => a -> IO (Ptr b)
unsafeManagedPtrCastPtr = castManagedPtr

-- | Keeps the value alive up to this point.
touchManagedPtr :: ManagedPtrNewtype a => a -> IO ()
touchManagedPtr x = touchForeignPtr (managedForeignPtr (toManagedPtr x))

-- | That a pointer to a value of type a may be handed to C as a pointer
-- to b: b is a or one of its ancestors; or b is a closure of no callback
-- type (C does not know a closure's callback type), and a any closure; or
-- both are closures of the same callback type.
type family PointerTo (b :: Type) (a :: Type) :: Constraint where
  PointerTo (GClosure ()) (GClosure y) = ()
  PointerTo (GClosure x) (GClosure y) = SameCallback x y
  PointerTo b a = IsDescendantOf b a

-- | That a closure of callback type y is handed on as one of callback
-- type x: only when they are the same type.
type family SameCallback (x :: Type) (y :: Type) :: Constraint where
  SameCallback x x = ()
  SameCallback x y =
    TypeError ('Text "A closure of callback type \8216" ':<>: 'ShowType y
               ':<>: 'Text "\8217 handed on as one of callback type \8216" ':<>: 'ShowType x ':<>: 'Text "\8217.")

-- The pointer of a value, as any pointer type.
castManagedPtr :: forall a b. (HasCallStack, ManagedPtrNewtype a) => a -> IO (Ptr b)
castManagedPtr x = do
  let mp = toManagedPtr x
  checkOwned mp
  return (castPtr (unsafeForeignPtrToPtr (managedForeignPtr mp)))

-- The value's pointer, as any pointer type, handed to C without being
-- released: the finalizer no longer runs, and later uses of the value
-- fail.
disown :: forall a b. (HasCallStack, ManagedPtrNewtype a) => a -> IO (Ptr b)
disown x = do
  p <- castManagedPtr x
  writeIORef (managedPtrIsDisowned (toManagedPtr x)) (Just callStack)
  return p

-- | Hands the value's pointer to C without releasing it: the finalizer
-- no longer runs, and later uses of the value fail. The value may be of
-- any type of the Is class of the C argument's type (a wrapper's argument
-- of a type that is no GObject), whose pointer is a pointer to that type.
disownManagedPtr :: forall a b. (HasCallStack, ManagedPtrNewtype a, PointerTo b a) => a -> IO (Ptr b)
disownManagedPtr = disown

-- | Hands the reference an object value holds to C. The value may be of
-- any type of the Is class of the C argument's type (a wrapper's
-- argument), whose pointer is a pointer to that type.
disownObject :: forall o b. (HasCallStack, GObject o, PointerTo b o) => o -> IO (Ptr b)
disownObject = disown

-- | Hands a boxed value to C, which frees it.
disownBoxed :: (HasCallStack, GBoxed o) => o -> IO (Ptr o)
disownBoxed = disown

-- | A copy of the boxed value behind a pointer.
copyBoxedPtr :: forall a. GBoxed a => Ptr a -> IO (Ptr a)
copyBoxedPtr p = do
  GType t <- glibType @a
  g_boxed_copy t p

-- | A copy of the given number of bytes, allocated by GLib (freed by
-- 'Data.GI.Base.Internal.Utils.freeMem').
copyBytes :: Int -> Ptr a -> IO (Ptr a)
copyBytes n p = g_memdup2 p (fromIntegral n)

-- | A zero-filled boxed value of the given size, made by the type's copy
-- function (so that its free function can free it).
callocBoxedBytes :: forall a. GBoxed a => Int -> IO (Ptr a)
callocBoxedBytes n = do
  zeroed <- g_malloc0 (fromIntegral n)
  GType t <- glibType @a
  boxed <- g_boxed_copy t zeroed
  g_free zeroed
  return boxed

isInstanceOf :: forall o. TypedObject o => Ptr () -> IO Bool
isInstanceOf p = do
  GType t <- glibType @o
  (/= 0) <$> g_type_check_instance_is_a p t

-- | The value as another wrapped type, when the type system says it is
-- an instance of it.
castTo ::
  forall o o'.
  (HasCallStack, ManagedPtrNewtype o, TypedObject o, ManagedPtrNewtype o', TypedObject o') =>
  (ManagedPtr o' -> o') -> o -> IO (Maybe o')
castTo constructor x = withManagedPtr x $ \p -> do
  ok <- isInstanceOf @o' (castPtr p)
  return $ if ok then Just (constructor (coerce (toManagedPtr x))) else Nothing

-- | The value as another wrapped type; an error when it is no instance
-- of it.
unsafeCastTo ::
  forall o o'.
  (HasCallStack, ManagedPtrNewtype o, TypedObject o, ManagedPtrNewtype o', TypedObject o') =>
  (ManagedPtr o' -> o') -> o -> IO o'
unsafeCastTo constructor x = do
  r <- castTo constructor x
  case r of
    Just y -> return y
    Nothing -> do
      GType t <- glibType @o'
      name <- gtypeName (GType t)
      error ("unsafeCastTo: the value is no instance of " ++ name ++ "\n" ++ prettyCallStack callStack)
