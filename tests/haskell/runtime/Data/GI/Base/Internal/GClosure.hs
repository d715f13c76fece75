{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- GClosures: a closure of C callback type a, whose callback is a Haskell
-- function pointer that the closure frees when it is finalized.
module Data.GI.Base.Internal.GClosure
  ( GClosure (..)
  , newGClosure
  , newGClosureFromPtr
  , wrapGClosurePtr
  , unrefGClosure
  , disownGClosure
  ) where

import Control.Monad.IO.Class (MonadIO, liftIO)
import Control.Monad (void)
import Data.Bits (testBit)
import Data.Word (Word32)
import Foreign.Ptr (FunPtr, Ptr, castFunPtrToPtr, castPtr)
import Foreign.Storable (peek)

import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.Internal.ManagedPtr
import Data.GI.Base.Internal.Utils (safeFreeFunPtrPtr')

instance ManagedPtrNewtype (GClosure a) where
  toManagedPtr (GClosure p) = p

foreign import ccall unsafe "g_closure_get_type" g_closure_get_type :: IO GType

instance TypedObject (GClosure a) where
  glibType = g_closure_get_type

instance GBoxed (GClosure a)

foreign import ccall unsafe "g_cclosure_new" g_cclosure_new ::
  FunPtr a -> Ptr () -> FunPtr (Ptr () -> Ptr () -> IO ()) -> IO (Ptr (GClosure a))
foreign import ccall unsafe "g_closure_ref" g_closure_ref :: Ptr (GClosure a) -> IO (Ptr (GClosure a))
foreign import ccall unsafe "g_closure_sink" g_closure_sink :: Ptr (GClosure a) -> IO ()
foreign import ccall unsafe "g_closure_unref" g_closure_unref :: Ptr (GClosure a) -> IO ()

-- | A closure calling the function pointer, which it frees when it is
-- finalized.
newGClosure :: MonadIO m => FunPtr a -> m (GClosure a)
newGClosure f = liftIO $ do
  p <- g_cclosure_new f (castFunPtrToPtr f) safeFreeFunPtrPtr'
  wrapGClosurePtr p

-- | Wraps a closure the caller does not own: the value takes a reference
-- (sinking a floating one).
newGClosureFromPtr :: Ptr (GClosure a) -> IO (GClosure a)
newGClosureFromPtr p = do
  void (g_closure_ref p)
  g_closure_sink p
  GClosure <$> newManagedPtr p (g_closure_unref p)

-- | Wraps a closure whose reference the caller hands over: a floating
-- closure is sunk (its floating reference becomes the value's), any other
-- keeps the reference as it is.
wrapGClosurePtr :: Ptr (GClosure a) -> IO (GClosure a)
wrapGClosurePtr p = do
  floating <- isFloating p
  if floating then void (g_closure_ref p) >> g_closure_sink p else return ()
  GClosure <$> newManagedPtr p (g_closure_unref p)

-- The closure's first word holds its bit fields, the reference count in
-- the lowest 15 bits and the floating flag in bit 28.
isFloating :: Ptr (GClosure a) -> IO Bool
isFloating p = do
  w <- peek (castPtr p) :: IO Word32
  return (testBit w 28)

unrefGClosure :: GClosure a -> IO ()
unrefGClosure c = withManagedPtr c g_closure_unref

-- | Hands the reference the value holds to C.
disownGClosure :: GClosure a -> IO (Ptr (GClosure a))
disownGClosure c = castPtr <$> (disownManagedPtr c :: IO (Ptr (GClosure ())))
