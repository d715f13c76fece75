{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE ScopedTypeVariables #-}
-- Memory and small helpers of the generated wrappers. Every block these
-- functions allocate comes from GLib's allocator, so that C may free it
-- with g_free, and every block they free is freed by g_free.
module Data.GI.Base.Internal.Utils
  ( -- * Memory
    allocMem
  , callocMem
  , allocBytes
  , callocBytes
  , freeMem
  , ptr_to_g_free
  , memcpy
    -- * Optional values
  , maybeM
  , whenJust
  , maybeFromPtr
  , convertIfNonNull
  , convertFunPtrIfNonNull
  , checkUnexpectedReturnNULL
  , checkUnexpectedNothing
    -- * Function pointers given to C
  , safeFreeFunPtr
  , safeFreeFunPtrPtr
  , safeFreeFunPtrPtr'
  , maybeReleaseFunPtr
    -- * Pairs
  , mapFirst
  , mapSecond
  , mapFirstA
  , mapSecondA
  ) where

import Control.Exception (throwIO)
import Control.Monad (when)
import Foreign.C.Types (CSize (..))
import Foreign.Ptr (FunPtr, Ptr, castPtrToFunPtr, freeHaskellFunPtr, nullFunPtr, nullPtr)
import Foreign.Storable (Storable (..), peek)
import GHC.Stack (HasCallStack, callStack, prettyCallStack)
import System.IO.Unsafe (unsafePerformIO)
import qualified Data.Text as T

import Data.GI.Base.Internal.BasicTypes (UnexpectedNullPointerReturn (..))

foreign import ccall unsafe "g_malloc" g_malloc :: CSize -> IO (Ptr a)
foreign import ccall unsafe "g_malloc0" g_malloc0 :: CSize -> IO (Ptr a)
foreign import ccall unsafe "g_free" g_free :: Ptr a -> IO ()
foreign import ccall unsafe "&g_free" ptr_to_g_free :: FunPtr (Ptr a -> IO ())
foreign import ccall unsafe "string.h memcpy" c_memcpy :: Ptr a -> Ptr b -> CSize -> IO (Ptr a)

-- | Room for one value of the type, not cleared.
allocMem :: forall a. Storable a => IO (Ptr a)
allocMem = g_malloc (fromIntegral (sizeOf (undefined :: a)))

-- | Room for one value of the type, zero-filled.
callocMem :: forall a. Storable a => IO (Ptr a)
callocMem = g_malloc0 (fromIntegral (sizeOf (undefined :: a)))

-- | The given number of bytes, not cleared.
allocBytes :: Integral n => n -> IO (Ptr a)
allocBytes n = g_malloc (fromIntegral n)

-- | The given number of bytes, zero-filled.
callocBytes :: Int -> IO (Ptr a)
callocBytes n = g_malloc0 (fromIntegral n)

-- | Frees a block GLib allocated (NULL is allowed).
freeMem :: Ptr a -> IO ()
freeMem = g_free

-- | Copies the given number of bytes.
memcpy :: Ptr a -> Ptr b -> Int -> IO ()
memcpy dest src n = () <$ c_memcpy dest src (fromIntegral n)

-- | The action's result on the value, or the default without one.
maybeM :: Monad m => b -> Maybe a -> (a -> m b) -> m b
maybeM d Nothing _ = return d
maybeM _ (Just x) action = action x

-- | Runs the action on the value, if there is one.
whenJust :: Monad m => Maybe a -> (a -> m ()) -> m ()
whenJust Nothing _ = return ()
whenJust (Just x) action = action x

-- | Nothing for NULL.
maybeFromPtr :: Ptr a -> Maybe (Ptr a)
maybeFromPtr p = if p == nullPtr then Nothing else Just p

-- | The conversion of a pointer that may be NULL: Nothing for NULL.
convertIfNonNull :: Ptr a -> (Ptr a -> IO b) -> IO (Maybe b)
convertIfNonNull p convert
  | p == nullPtr = return Nothing
  | otherwise = Just <$> convert p

-- | The conversion of a function pointer that may be NULL.
convertFunPtrIfNonNull :: FunPtr a -> (FunPtr a -> IO b) -> IO (Maybe b)
convertFunPtrIfNonNull p convert
  | p == nullFunPtr = return Nothing
  | otherwise = Just <$> convert p

-- | Fails, naming the wrapper, when a C function returned NULL where it
-- says it never does.
checkUnexpectedReturnNULL :: HasCallStack => T.Text -> Ptr a -> IO ()
checkUnexpectedReturnNULL fn p =
  when (p == nullPtr) $
    throwIO . UnexpectedNullPointerReturn . T.pack $
      "Received unexpected nullPtr in \"" ++ T.unpack fn ++ "\".\n" ++ prettyCallStack callStack

-- | The value of an action that should give one, failing otherwise.
checkUnexpectedNothing :: HasCallStack => T.Text -> IO (Maybe a) -> IO a
checkUnexpectedNothing fn action = do
  r <- action
  case r of
    Just x -> return x
    Nothing ->
      throwIO . UnexpectedNullPointerReturn . T.pack $
        "Received unexpected nothing in \"" ++ T.unpack fn ++ "\".\n" ++ prettyCallStack callStack

-- | Frees a Haskell function pointer that was cast to a data pointer
-- (a callback's user data); NULL is allowed.
safeFreeFunPtr :: Ptr a -> IO ()
safeFreeFunPtr p = when (p /= nullPtr) $ freeHaskellFunPtr (castPtrToFunPtr p)

foreign import ccall "wrapper" mkDestroyNotify :: (Ptr a -> IO ()) -> IO (FunPtr (Ptr a -> IO ()))
foreign import ccall "wrapper" mkClosureNotify ::
  (Ptr a -> Ptr b -> IO ()) -> IO (FunPtr (Ptr a -> Ptr b -> IO ()))

-- | A destroy notifier that frees the Haskell function pointer it is
-- given as data: C calls it when it drops a callback.
safeFreeFunPtrPtr :: FunPtr (Ptr a -> IO ())
safeFreeFunPtrPtr = unsafePerformIO (mkDestroyNotify safeFreeFunPtr)
{-# NOINLINE safeFreeFunPtrPtr #-}

-- | The same for notifiers that also receive a second pointer (a
-- closure's).
safeFreeFunPtrPtr' :: FunPtr (Ptr a -> Ptr b -> IO ())
safeFreeFunPtrPtr' = unsafePerformIO (mkClosureNotify (\p _ -> safeFreeFunPtr p))
{-# NOINLINE safeFreeFunPtrPtr' #-}

-- | Frees the function pointer a callback of asynchronous scope was given
-- (stored in a block that holds it) and the block itself.
maybeReleaseFunPtr :: Maybe (Ptr (FunPtr a)) -> IO ()
maybeReleaseFunPtr Nothing = return ()
maybeReleaseFunPtr (Just slot) = do
  f <- peek slot
  freeHaskellFunPtr f
  freeMem slot

mapFirst :: (a -> c) -> [(a, b)] -> [(c, b)]
mapFirst f = map (\(a, b) -> (f a, b))

mapSecond :: (b -> c) -> [(a, b)] -> [(a, c)]
mapSecond f = map (\(a, b) -> (a, f b))

mapFirstA :: Applicative f => (a -> f c) -> [(a, b)] -> f [(c, b)]
mapFirstA f = traverse (\(a, b) -> (\c -> (c, b)) <$> f a)

mapSecondA :: Applicative f => (b -> f c) -> [(a, b)] -> f [(a, c)]
mapSecondA f = traverse (\(a, b) -> (\c -> (a, c)) <$> f b)
