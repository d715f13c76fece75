{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Objects.Widget
    ( 
#if defined(ENABLE_OVERLOADING)
    WidgetGetNameMethodInfo                 ,
#endif
#if defined(ENABLE_OVERLOADING)
    WidgetSetNameMethodInfo                 ,
#endif
#if defined(ENABLE_OVERLOADING)
    WidgetShowMethodInfo                    ,
#endif

-- * Exported types
    Widget(..)                              ,
    IsWidget                                ,
    toWidget                                ,


 -- * Methods
-- | 
-- 
--  === __Click to display all available methods, including inherited ones__
-- ==== Methods
-- [notify]("GI.GObject.Objects.Object#g:method:notify"), [show]("GI.Fixture.Objects.Widget#g:method:show").
-- 
-- ==== Getters
-- [getName]("GI.Fixture.Objects.Widget#g:method:getName").
-- 
-- ==== Setters
-- [setName]("GI.Fixture.Objects.Widget#g:method:setName").

#if defined(ENABLE_OVERLOADING)
    ResolveWidgetMethod                     ,
#endif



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

-- | Memory-managed wrapper type.
newtype Widget = Widget (SP.ManagedPtr Widget)
    deriving (Eq)

instance SP.ManagedPtrNewtype Widget where
    toManagedPtr (Widget p) = p

foreign import ccall "fixture_widget_get_type"
    c_fixture_widget_get_type :: IO B.Types.GType

instance B.Types.TypedObject Widget where
    glibType = c_fixture_widget_get_type

instance B.Types.GObject Widget

-- | Type class for types which can be safely cast to t'Widget', for instance with `toWidget`.
class (SP.GObject o, O.IsDescendantOf Widget o) => IsWidget o
instance (SP.GObject o, O.IsDescendantOf Widget o) => IsWidget o

instance O.HasParentTypes Widget
type instance O.ParentTypes Widget = '[GObject.Object.Object]

-- | Cast to t'Widget', for types for which this is known to be safe. For general casts, use 'Data.GI.Base.ManagedPtr.castTo'.
toWidget :: (MIO.MonadIO m, IsWidget o) => o -> m Widget
toWidget = MIO.liftIO . B.ManagedPtr.unsafeCastTo Widget

-- | Convert t'Widget' to and from t'Data.GI.Base.GValue.GValue'. See 'Data.GI.Base.GValue.toGValue' and 'Data.GI.Base.GValue.fromGValue'.
instance B.GValue.IsGValue (Maybe Widget) where
    gvalueGType_ = c_fixture_widget_get_type
    gvalueSet_ gv P.Nothing = B.GValue.set_object gv (FP.nullPtr :: FP.Ptr Widget)
    gvalueSet_ gv (P.Just obj) = B.ManagedPtr.withManagedPtr obj (B.GValue.set_object gv)
    gvalueGet_ gv = do
        ptr <- B.GValue.get_object gv :: IO (FP.Ptr Widget)
        if ptr /= FP.nullPtr
        then P.Just <$> B.ManagedPtr.newObject Widget ptr
        else return P.Nothing
        
    

#if defined(ENABLE_OVERLOADING)
type family ResolveWidgetMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveWidgetMethod "notify" o = GObject.Object.ObjectNotifyMethodInfo
    ResolveWidgetMethod "show" o = WidgetShowMethodInfo
    ResolveWidgetMethod "getName" o = WidgetGetNameMethodInfo
    ResolveWidgetMethod "setName" o = WidgetSetNameMethodInfo
    ResolveWidgetMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveWidgetMethod t Widget, O.OverloadedMethod info Widget p) => OL.IsLabel t (Widget -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveWidgetMethod t Widget, O.OverloadedMethod info Widget p, R.HasField t Widget p) => R.HasField t Widget p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveWidgetMethod t Widget, O.OverloadedMethodInfo info Widget) => OL.IsLabel t (O.MethodProxy info Widget) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif

#if defined(ENABLE_OVERLOADING)
#endif

#if defined(ENABLE_OVERLOADING)
type instance O.SignalList Widget = WidgetSignalList
type WidgetSignalList = ('[ '("notify", GObject.Object.ObjectNotifySignalInfo), '("sizeAllocate", WidgetSizeAllocateSignalInfo)] :: [(Symbol, DK.Type)])

#endif

-- XXX Could not generate method Widget::get_name
-- Not implemented: callable wrappers are not generated yet: fixture_widget_get_name
#if defined(ENABLE_OVERLOADING)
-- XXX: Dummy instance, since code generation failed.
-- Please file a bug at https://corvane.invalid/issues.
data WidgetGetNameMethodInfo
instance (p ~ (), o ~ O.UnsupportedMethodError "getName" Widget) => O.OverloadedMethod WidgetGetNameMethodInfo o p where
    overloadedMethod = undefined

instance (o ~ O.UnsupportedMethodError "getName" Widget) => O.OverloadedMethodInfo WidgetGetNameMethodInfo o where
    overloadedMethodInfo = undefined

#endif

-- XXX Could not generate method Widget::set_name
-- Not implemented: callable wrappers are not generated yet: fixture_widget_set_name
#if defined(ENABLE_OVERLOADING)
-- XXX: Dummy instance, since code generation failed.
-- Please file a bug at https://corvane.invalid/issues.
data WidgetSetNameMethodInfo
instance (p ~ (), o ~ O.UnsupportedMethodError "setName" Widget) => O.OverloadedMethod WidgetSetNameMethodInfo o p where
    overloadedMethod = undefined

instance (o ~ O.UnsupportedMethodError "setName" Widget) => O.OverloadedMethodInfo WidgetSetNameMethodInfo o where
    overloadedMethodInfo = undefined

#endif

-- XXX Could not generate method Widget::show
-- Not implemented: callable wrappers are not generated yet: fixture_widget_show
#if defined(ENABLE_OVERLOADING)
-- XXX: Dummy instance, since code generation failed.
-- Please file a bug at https://corvane.invalid/issues.
data WidgetShowMethodInfo
instance (p ~ (), o ~ O.UnsupportedMethodError "show" Widget) => O.OverloadedMethod WidgetShowMethodInfo o p where
    overloadedMethod = undefined

instance (o ~ O.UnsupportedMethodError "show" Widget) => O.OverloadedMethodInfo WidgetShowMethodInfo o where
    overloadedMethodInfo = undefined

#endif


