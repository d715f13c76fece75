{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE AllowAmbiguousTypes, DataKinds, DefaultSignatures, FlexibleContexts, FlexibleInstances, GADTs #-}
{-# LANGUAGE ImplicitParams #-}
{-# LANGUAGE KindSignatures, MultiParamTypeClasses, RankNTypes, ScopedTypeVariables #-}
{-# LANGUAGE TypeApplications, TypeFamilies, UndecidableInstances, TypeOperators #-}
-- Signals: the class through which a user's @on obj #signal handler@
-- reaches a signal (its signal-info type), and the connection of a C
-- function pointer to a signal of an object.
module Data.GI.Base.Internal.Signals
  ( SignalInfo (..)
  , SignalConnectMode (..)
  , SignalHandlerId
  , SignalProxy (..)
  , SignalCodeGenError
  , connectSignalFunPtr
  , disconnectSignalHandler
  , on
  , after
  ) where

import Control.Monad.IO.Class (MonadIO, liftIO)
import Data.Kind (Constraint, Type)
import Foreign.C.String (CString)
import Foreign.C.Types (CUInt (..), CULong (..))
import Foreign.Ptr (FunPtr, Ptr, castFunPtr, castFunPtrToPtr)
import GHC.OverloadedLabels (IsLabel (..))
import GHC.TypeLits (ErrorMessage (..), Symbol, TypeError)
import qualified Data.Text as T

import Data.GI.Base.Internal.BasicConversions (withTextCString)
import Data.GI.Base.Internal.BasicTypes (GObject)
import Data.GI.Base.Internal.ManagedPtr (withManagedPtr)
import Data.GI.Base.Internal.Overloading (ResolveSignal, ResolvedSymbolInfo)
import Data.GI.Base.Internal.Utils (safeFreeFunPtrPtr')

-- | Whether a handler runs before or after the signal's default handler.
data SignalConnectMode = SignalConnectBefore | SignalConnectAfter

-- | The identifier of a connected handler (a C @gulong@).
type SignalHandlerId = CULong

-- | What a connection needs of one signal, through its signal-info type:
-- the type of its Haskell handlers (which receive the emitting object),
-- and how one is connected to an object with a mode and a detail.
class SignalInfo (info :: Type) where
  type HaskellCallbackType info :: Type
  connectSignal ::
    GObject o => o -> (o -> HaskellCallbackType info) -> SignalConnectMode -> Maybe T.Text ->
    IO SignalHandlerId
  -- | Where the signal is documented.
  dbgSignalInfo :: Maybe ResolvedSymbolInfo
  -- Only the placeholder of a signal that could not be bound names no
  -- documentation.
  default dbgSignalInfo :: SignalDocumentationLeftOut info (HaskellCallbackType info) => Maybe ResolvedSymbolInfo
  dbgSignalInfo = Nothing

-- | The handler type of a signal whose binding could not be generated: no
-- handler has it, and connecting one is a type error naming the signal
-- ('Connectable').
data SignalCodeGenError (signal :: Symbol)

-- | That a handler of the type can be connected: a type error naming the
-- signal for the handler type of a signal that could not be bound.
type family Connectable (handler :: Type) :: Constraint where
  Connectable (SignalCodeGenError signal) =
    TypeError ('Text "The signal \8216" ':<>: 'Text signal ':<>: 'Text "\8217 could not be bound.")
  Connectable handler = ()

-- | That the signal-info instance may leave its documentation out: it is
-- the placeholder of a signal that could not be bound.
type family SignalDocumentationLeftOut (info :: Type) (handler :: Type) :: Constraint where
  SignalDocumentationLeftOut info (SignalCodeGenError signal) = ()
  SignalDocumentationLeftOut info handler =
    TypeError ('Text "The signal-info instance \8216" ':<>: 'ShowType info ':<>: 'Text "\8217 names no dbgSignalInfo.")

-- | A label (@#signal@) resolved to a signal of the object's signal
-- list, possibly with a detail (@#notify ::: "name"@).
data SignalProxy (object :: Type) (info :: Type) where
  SignalProxy :: SignalProxy o info
  (:::) :: SignalProxy o info -> T.Text -> SignalProxy o info

instance (info ~ ResolveSignal slot object) => IsLabel (slot :: Symbol) (SignalProxy object info) where
  fromLabel = SignalProxy

foreign import ccall "g_signal_connect_data" g_signal_connect_data ::
  Ptr a -> CString -> FunPtr b -> Ptr () -> FunPtr (Ptr () -> Ptr () -> IO ()) -> CUInt -> IO CULong
foreign import ccall "g_signal_handler_disconnect" g_signal_handler_disconnect :: Ptr a -> CULong -> IO ()

-- | Connects the C function pointer to the named signal of the object
-- (with the detail, if any). The connection owns the function pointer:
-- it is freed when the handler is disconnected or the object finalized.
connectSignalFunPtr ::
  GObject o => o -> T.Text -> FunPtr a -> SignalConnectMode -> Maybe T.Text -> IO SignalHandlerId
connectSignalFunPtr obj name f mode detail =
  withManagedPtr obj $ \p ->
    withTextCString (maybe name (\d -> name <> T.pack "::" <> d) detail) $ \signal ->
      g_signal_connect_data p signal (castFunPtr f) (castFunPtrToPtr f) safeFreeFunPtrPtr'
        (case mode of SignalConnectBefore -> 0; SignalConnectAfter -> 1)

-- | Disconnects a handler.
disconnectSignalHandler :: GObject o => o -> SignalHandlerId -> IO ()
disconnectSignalHandler obj h = withManagedPtr obj $ \p -> g_signal_handler_disconnect p h

connectProxy ::
  forall object info m. (GObject object, MonadIO m, SignalInfo info, Connectable (HaskellCallbackType info)) =>
  SignalConnectMode -> object -> SignalProxy object info ->
  ((?self :: object) => HaskellCallbackType info) -> m SignalHandlerId
connectProxy mode obj proxy handler =
  liftIO $ connectSignal @info obj (\self -> let ?self = self in handler) mode (detailOf proxy)
  where
    detailOf :: SignalProxy object info -> Maybe T.Text
    detailOf SignalProxy = Nothing
    detailOf (_ ::: d) = Just d

-- | Connects a handler to run before the default handler.
on ::
  forall object info m. (GObject object, MonadIO m, SignalInfo info, Connectable (HaskellCallbackType info)) =>
  object -> SignalProxy object info -> ((?self :: object) => HaskellCallbackType info) -> m SignalHandlerId
on = connectProxy SignalConnectBefore

-- | Connects a handler to run after the default handler.
after ::
  forall object info m. (GObject object, MonadIO m, SignalInfo info, Connectable (HaskellCallbackType info)) =>
  object -> SignalProxy object info -> ((?self :: object) => HaskellCallbackType info) -> m SignalHandlerId
after = connectProxy SignalConnectAfter
