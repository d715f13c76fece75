{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE ScopedTypeVariables, TypeApplications #-}
-- GLib's errors as Haskell exceptions: the boxed GError, the classes of
-- error domains (whose codes are an enumeration) and the propagation of
-- the error a C function reports through its last argument.
module Data.GI.Base.Internal.GError
  ( GError (..)
  , GErrorDomain
  , GErrorCode
  , GErrorMessage
  , GErrorClass (..)
  , gerrorDomain
  , gerrorCode
  , gerrorMessage
  , gerrorNew
  , propagateGError
  , checkGError
  , catchGErrorJustDomain
  , handleGErrorJustDomain
  ) where

import Control.Exception (Exception, catch, throwIO)
import Data.Int (Int32)
import Data.Word (Word32)
import Foreign.C.String (CString, peekCString, withCString)
import Foreign.C.Types (CSize (..))
import Foreign.Ptr (Ptr, nullPtr)
import Foreign.Storable (peek, peekByteOff, poke)
import System.IO.Unsafe (unsafePerformIO)
import qualified Data.Text as T

import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.Internal.ManagedPtr

-- | A GLib error, a boxed value.
newtype GError = GError (ManagedPtr GError)

instance ManagedPtrNewtype GError where
  toManagedPtr (GError p) = p

foreign import ccall unsafe "g_error_get_type" g_error_get_type :: IO GType

instance TypedObject GError where
  glibType = g_error_get_type

instance GBoxed GError

instance Show GError where
  show e = unsafePerformIO $ do
    d <- gerrorDomain e
    c <- gerrorCode e
    m <- gerrorMessage e
    return ("GError (" ++ show d ++ ", " ++ show c ++ "): " ++ T.unpack m)

instance Exception GError

-- | An error domain, the quark of its name.
type GErrorDomain = Word32

-- | An error code within its domain.
type GErrorCode = Int32

-- | The message of an error.
type GErrorMessage = T.Text

-- | The enumerations of the codes of an error domain, with the name of
-- the domain (its quark's string).
class Enum err => GErrorClass err where
  gerrorClassDomain :: err -> T.Text

foreign import ccall unsafe "g_quark_from_string" g_quark_from_string :: CString -> IO Word32
foreign import ccall unsafe "g_error_new_literal" g_error_new_literal ::
  Word32 -> Int32 -> CString -> IO (Ptr GError)
foreign import ccall unsafe "g_malloc0" g_malloc0 :: CSize -> IO (Ptr a)
foreign import ccall unsafe "g_free" g_free :: Ptr a -> IO ()

-- GError: the domain (a quark), the code and the message, in that order.
gerrorDomain :: GError -> IO GErrorDomain
gerrorDomain e = withManagedPtr e $ \p -> peekByteOff p 0

gerrorCode :: GError -> IO GErrorCode
gerrorCode e = withManagedPtr e $ \p -> peekByteOff p 4

gerrorMessage :: GError -> IO GErrorMessage
gerrorMessage e = withManagedPtr e $ \p -> do
  m <- peekByteOff p 8 :: IO CString
  if m == nullPtr then return T.empty else T.pack <$> peekCString m

-- | A new error of the domain named, with the code and message.
gerrorNew :: T.Text -> GErrorCode -> GErrorMessage -> IO GError
gerrorNew domain code message =
  withCString (T.unpack domain) $ \d -> withCString (T.unpack message) $ \m -> do
    q <- g_quark_from_string d
    g_error_new_literal q code m >>= wrapBoxed GError

-- | Throws the error C set, if it set one (taking it over).
checkGError :: Ptr (Ptr GError) -> IO ()
checkGError slot = do
  e <- peek slot
  if e == nullPtr
    then return ()
    else do
      poke slot nullPtr
      wrapBoxed GError e >>= throwIO

-- | Runs a C call that reports an error through its last argument, and
-- throws the error it reports.
propagateGError :: (Ptr (Ptr GError) -> IO a) -> IO a
propagateGError call = do
  slot <- g_malloc0 (fromIntegral (8 :: Int)) :: IO (Ptr (Ptr GError))
  r <- call slot `catch` \(ex :: GError) -> g_free slot >> throwIO ex
  (checkGError slot >> g_free slot) `catch` \(ex :: GError) -> g_free slot >> throwIO ex
  return r

-- | Catches the errors of the domain of the handler's enumeration.
catchGErrorJustDomain :: forall err a. GErrorClass err => IO a -> (err -> GErrorMessage -> IO a) -> IO a
catchGErrorJustDomain action handler = action `catch` \(e :: GError) -> do
  d <- gerrorDomain e
  q <- withCString (T.unpack (gerrorClassDomain (undefined :: err))) g_quark_from_string
  if d /= q
    then throwIO e
    else do
      c <- gerrorCode e
      m <- gerrorMessage e
      handler (toEnum (fromIntegral c)) m

-- | 'catchGErrorJustDomain' with its arguments swapped.
handleGErrorJustDomain :: GErrorClass err => (err -> GErrorMessage -> IO a) -> IO a -> IO a
handleGErrorJustDomain = flip catchGErrorJustDomain
