{-# LANGUAGE ImplicitParams, RankNTypes, TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers
-- 
-- /No description available in the introspection data./

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Interfaces.Activatable
    ( 

-- * Exported types
    Activatable(..)                         ,
    IsActivatable                           ,
    toActivatable                           ,


 -- * Methods
-- | 
-- 
--  === __Click to display all available methods, including inherited ones__
-- ==== Methods
-- [activate]("GI.Fixture.Interfaces.Activatable#g:method:activate"), [notify]("GI.GObject.Objects.Object#g:method:notify").
-- 
-- ==== Getters
-- /None/.
-- 
-- ==== Setters
-- /None/.

#if defined(ENABLE_OVERLOADING)
    ResolveActivatableMethod                ,
#endif

-- ** activate #method:activate#

#if defined(ENABLE_OVERLOADING)
    ActivatableActivateMethodInfo           ,
#endif
    activatableActivate                     ,




 -- * Signals


-- ** activated #signal:activated#

    ActivatableActivatedCallback            ,
#if defined(ENABLE_OVERLOADING)
    ActivatableActivatedSignalInfo          ,
#endif
    afterActivatableActivated               ,
    onActivatableActivated                  ,




    ) where

import Data.GI.Base.ShortPrelude
import qualified Data.GI.Base.ShortPrelude as SP
import qualified Data.GI.Base.Overloading as O
import qualified Prelude as P

import qualified Data.GI.Base.Attributes as GI.Attributes
import qualified Data.GI.Base.BasicTypes as B.Types
import qualified Data.GI.Base.ManagedPtr as B.ManagedPtr
import qualified Data.GI.Base.GArray as B.GArray
import qualified Data.GI.Base.GClosure as B.GClosure
import qualified Data.GI.Base.GError as B.GError
import qualified Data.GI.Base.GHashTable as B.GHT
import qualified Data.GI.Base.GVariant as B.GVariant
import qualified Data.GI.Base.GValue as B.GValue
import qualified Data.GI.Base.GParamSpec as B.GParamSpec
import qualified Data.GI.Base.CallStack as B.CallStack
import qualified Data.GI.Base.Properties as B.Properties
import qualified Data.GI.Base.Signals as B.Signals
import qualified Control.Monad.IO.Class as MIO
import qualified Data.Coerce as Coerce
import qualified Data.Text as T
import qualified Data.Kind as DK
import qualified Data.ByteString.Char8 as B
import qualified Data.Map as Map
import qualified Foreign.Ptr as FP
import qualified GHC.OverloadedLabels as OL
import qualified GHC.Records as R
import qualified Data.Word as DW
import qualified Data.Int as DI
import qualified System.Posix.Types as SPT
import qualified Foreign.C.Types as FCT

-- Workaround for https://gitlab.haskell.org/ghc/ghc/-/issues/23239
#if MIN_VERSION_base(4,18,0)
import qualified GI.GObject.Objects.Object as GObject.Object

#else
import qualified GI.GObject.Objects.Object as GObject.Object

#endif

-- interface Activatable 
-- | Memory-managed wrapper type.
newtype Activatable = Activatable (SP.ManagedPtr Activatable)
    deriving (Eq)

instance SP.ManagedPtrNewtype Activatable where
    toManagedPtr (Activatable p) = p

foreign import ccall "fixture_activatable_get_type"
    c_fixture_activatable_get_type :: IO B.Types.GType

instance B.Types.TypedObject Activatable where
    glibType = c_fixture_activatable_get_type

instance B.Types.GObject Activatable

-- | Type class for types which can be safely cast to t'Activatable', for instance with `toActivatable`.
class (SP.GObject o, O.IsDescendantOf Activatable o) => IsActivatable o
instance (SP.GObject o, O.IsDescendantOf Activatable o) => IsActivatable o

instance O.HasParentTypes Activatable
type instance O.ParentTypes Activatable = '[GObject.Object.Object]

-- | Cast to t'Activatable', for types for which this is known to be safe. For general casts, use 'Data.GI.Base.ManagedPtr.castTo'.
toActivatable :: (MIO.MonadIO m, IsActivatable o) => o -> m Activatable
toActivatable = MIO.liftIO . B.ManagedPtr.unsafeCastTo Activatable

-- | Convert t'Activatable' to and from t'Data.GI.Base.GValue.GValue'. See 'Data.GI.Base.GValue.toGValue' and 'Data.GI.Base.GValue.fromGValue'.
instance B.GValue.IsGValue (Maybe Activatable) where
    gvalueGType_ = c_fixture_activatable_get_type
    gvalueSet_ gv P.Nothing = B.GValue.set_object gv (FP.nullPtr :: FP.Ptr Activatable)
    gvalueSet_ gv (P.Just obj) = B.ManagedPtr.withManagedPtr obj (B.GValue.set_object gv)
    gvalueGet_ gv = do
        ptr <- B.GValue.get_object gv :: IO (FP.Ptr Activatable)
        if ptr /= FP.nullPtr
        then P.Just <$> B.ManagedPtr.newObject Activatable ptr
        else return P.Nothing
        
    

#if defined(ENABLE_OVERLOADING)
instance O.HasAttributeList Activatable
type instance O.AttributeList Activatable = ActivatableAttributeList
type ActivatableAttributeList = ('[ ] :: [(Symbol, DK.Type)])
#endif

#if defined(ENABLE_OVERLOADING)
#endif

#if defined(ENABLE_OVERLOADING)
type family ResolveActivatableMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveActivatableMethod "activate" o = ActivatableActivateMethodInfo
    ResolveActivatableMethod "notify" o = GObject.Object.ObjectNotifyMethodInfo
    ResolveActivatableMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveActivatableMethod t Activatable, O.OverloadedMethod info Activatable p) => OL.IsLabel t (Activatable -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveActivatableMethod t Activatable, O.OverloadedMethod info Activatable p, R.HasField t Activatable p) => R.HasField t Activatable p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveActivatableMethod t Activatable, O.OverloadedMethodInfo info Activatable) => OL.IsLabel t (O.MethodProxy info Activatable) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif

-- method Activatable::activate
-- method type : OrdinaryMethod
-- Args: [ Arg
--           { argCName = "self"
--           , argType = TInterface (Name {namespace = "Fixture", name = "Activatable"})
--           , argCType = Just "FixtureActivatable*"
--           , direction = DirectionIn
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       ]
-- Lengths: []
-- returnType: Just (TBasicType TBoolean)
-- throws : False
-- Skip return : False

foreign import ccall "fixture_activatable_activate" fixture_activatable_activate :: 
    Ptr Activatable ->                      -- self : TInterface (Name {namespace = "Fixture", name = "Activatable"})
    IO CInt

-- | /No description available in the introspection data./
activatableActivate ::
    (B.CallStack.HasCallStack, MonadIO m, IsActivatable a) =>
    a
    -> m Bool
activatableActivate self = liftIO $ do
    self' <- unsafeManagedPtrCastPtr self
    result <- fixture_activatable_activate self'
    let result' = (/= 0) result
    touchManagedPtr self
    return result'

#if defined(ENABLE_OVERLOADING)
data ActivatableActivateMethodInfo
instance (signature ~ (m Bool), MonadIO m, IsActivatable a) => O.OverloadedMethod ActivatableActivateMethodInfo a signature where
    overloadedMethod = activatableActivate

instance O.OverloadedMethodInfo ActivatableActivateMethodInfo a where
    overloadedMethodInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Interfaces.Activatable.activatableActivate",
        O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Interfaces-Activatable.html#v:activatableActivate"
        })


#endif

-- signal Activatable::activated
-- | /No description available in the introspection data./
type ActivatableActivatedCallback =
    IO ()

type C_ActivatableActivatedCallback =
    Ptr Activatable ->                      -- object
    Ptr () ->                               -- user_data
    IO ()

-- | Generate a function pointer callable from C code, from a `C_ActivatableActivatedCallback`.
foreign import ccall "wrapper"
    mk_ActivatableActivatedCallback :: C_ActivatableActivatedCallback -> IO (FunPtr C_ActivatableActivatedCallback)

wrap_ActivatableActivatedCallback :: 
    GObject a => (a -> ActivatableActivatedCallback) ->
    C_ActivatableActivatedCallback
wrap_ActivatableActivatedCallback gi'cb gi'selfPtr _ = do
    B.ManagedPtr.withNewObject gi'selfPtr $ \gi'self -> gi'cb (Coerce.coerce gi'self) 


-- | Connect a signal handler for the [activated](#signal:activated) signal, to be run before the default handler.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Signals.on' activatable #activated callback
-- @
-- 
-- 
onActivatableActivated :: (IsActivatable a, MonadIO m) => a -> ((?self :: a) => ActivatableActivatedCallback) -> m SignalHandlerId
onActivatableActivated obj cb = liftIO $ do
    let wrapped self = let ?self = self in cb
    let wrapped' = wrap_ActivatableActivatedCallback wrapped
    wrapped'' <- mk_ActivatableActivatedCallback wrapped'
    connectSignalFunPtr obj "activated" wrapped'' SignalConnectBefore Nothing

-- | Connect a signal handler for the [activated](#signal:activated) signal, to be run after the default handler.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Signals.after' activatable #activated callback
-- @
-- 
-- 
-- 
-- By default the object invoking the signal is not passed to the callback.
-- If you need to access it, you can use the implit @?self@ parameter.
-- Note that this requires activating the @ImplicitParams@ GHC extension.
-- 
afterActivatableActivated :: (IsActivatable a, MonadIO m) => a -> ((?self :: a) => ActivatableActivatedCallback) -> m SignalHandlerId
afterActivatableActivated obj cb = liftIO $ do
    let wrapped self = let ?self = self in cb
    let wrapped' = wrap_ActivatableActivatedCallback wrapped
    wrapped'' <- mk_ActivatableActivatedCallback wrapped'
    connectSignalFunPtr obj "activated" wrapped'' SignalConnectAfter Nothing


#if defined(ENABLE_OVERLOADING)
data ActivatableActivatedSignalInfo
instance SignalInfo ActivatableActivatedSignalInfo where
    type HaskellCallbackType ActivatableActivatedSignalInfo = ActivatableActivatedCallback
    connectSignal obj cb connectMode detail = do
        let cb' = wrap_ActivatableActivatedCallback cb
        cb'' <- mk_ActivatableActivatedCallback cb'
        connectSignalFunPtr obj "activated" cb'' connectMode detail
    dbgSignalInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Interfaces.Activatable::activated"
        , O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Interfaces-Activatable.html#g:signal:activated"})

#endif

#if defined(ENABLE_OVERLOADING)
type instance O.SignalList Activatable = ActivatableSignalList
type ActivatableSignalList = ('[ '("activated", ActivatableActivatedSignalInfo), '("notify", GObject.Object.ObjectNotifySignalInfo)] :: [(Symbol, DK.Type)])

#endif


