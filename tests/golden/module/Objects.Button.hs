{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Objects.Button
    ( 
#if defined(ENABLE_OVERLOADING)
    ButtonNewMethodInfo                     ,
#endif
#if defined(ENABLE_OVERLOADING)
    ButtonClickMethodInfo                   ,
#endif
#if defined(ENABLE_OVERLOADING)
    ButtonGetLabelMethodInfo                ,
#endif
#if defined(ENABLE_OVERLOADING)
    ButtonSetLabelMethodInfo                ,
#endif
#if defined(ENABLE_OVERLOADING)
    ButtonPressMethodInfo                   ,
#endif

-- * Exported types
    Button(..)                              ,
    IsButton                                ,
    toButton                                ,


 -- * Methods
-- | 
-- 
--  === __Click to display all available methods, including inherited ones__
-- ==== Methods
-- [activate]("GI.Fixture.Interfaces.Activatable#g:method:activate"), [click]("GI.Fixture.Objects.Button#g:method:click"), [notify]("GI.GObject.Objects.Object#g:method:notify"), [press]("GI.Fixture.Objects.Button#g:method:press"), [show]("GI.Fixture.Objects.Widget#g:method:show").
-- 
-- ==== Getters
-- [getId]("GI.Fixture.Interfaces.Buildable#g:method:getId"), [getLabel]("GI.Fixture.Objects.Button#g:method:getLabel"), [getName]("GI.Fixture.Objects.Widget#g:method:getName").
-- 
-- ==== Setters
-- [setLabel]("GI.Fixture.Objects.Button#g:method:setLabel"), [setName]("GI.Fixture.Objects.Widget#g:method:setName").

#if defined(ENABLE_OVERLOADING)
    ResolveButtonMethod                     ,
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
import {-# SOURCE #-} qualified GI.Fixture.Interfaces.Activatable as Fixture.Activatable
import {-# SOURCE #-} qualified GI.Fixture.Interfaces.Buildable as Fixture.Buildable
import {-# SOURCE #-} qualified GI.Fixture.Objects.Widget as Fixture.Widget
import qualified GI.GObject.Objects.Object as GObject.Object

#else
import {-# SOURCE #-} qualified GI.Fixture.Interfaces.Activatable as Fixture.Activatable
import {-# SOURCE #-} qualified GI.Fixture.Interfaces.Buildable as Fixture.Buildable
import {-# SOURCE #-} qualified GI.Fixture.Objects.Widget as Fixture.Widget
import qualified GI.GObject.Objects.Object as GObject.Object

#endif

-- | Memory-managed wrapper type.
newtype Button = Button (SP.ManagedPtr Button)
    deriving (Eq)

instance SP.ManagedPtrNewtype Button where
    toManagedPtr (Button p) = p

foreign import ccall "fixture_button_get_type"
    c_fixture_button_get_type :: IO B.Types.GType

instance B.Types.TypedObject Button where
    glibType = c_fixture_button_get_type

instance B.Types.GObject Button

-- | Type class for types which can be safely cast to t'Button', for instance with `toButton`.
class (SP.GObject o, O.IsDescendantOf Button o) => IsButton o
instance (SP.GObject o, O.IsDescendantOf Button o) => IsButton o

instance O.HasParentTypes Button
type instance O.ParentTypes Button = '[Fixture.Widget.Widget, GObject.Object.Object, Fixture.Activatable.Activatable, Fixture.Buildable.Buildable]

-- | Cast to t'Button', for types for which this is known to be safe. For general casts, use 'Data.GI.Base.ManagedPtr.castTo'.
toButton :: (MIO.MonadIO m, IsButton o) => o -> m Button
toButton = MIO.liftIO . B.ManagedPtr.unsafeCastTo Button

-- | Convert t'Button' to and from t'Data.GI.Base.GValue.GValue'. See 'Data.GI.Base.GValue.toGValue' and 'Data.GI.Base.GValue.fromGValue'.
instance B.GValue.IsGValue (Maybe Button) where
    gvalueGType_ = c_fixture_button_get_type
    gvalueSet_ gv P.Nothing = B.GValue.set_object gv (FP.nullPtr :: FP.Ptr Button)
    gvalueSet_ gv (P.Just obj) = B.ManagedPtr.withManagedPtr obj (B.GValue.set_object gv)
    gvalueGet_ gv = do
        ptr <- B.GValue.get_object gv :: IO (FP.Ptr Button)
        if ptr /= FP.nullPtr
        then P.Just <$> B.ManagedPtr.newObject Button ptr
        else return P.Nothing
        
    

#if defined(ENABLE_OVERLOADING)
type family ResolveButtonMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveButtonMethod "activate" o = Fixture.Activatable.ActivatableActivateMethodInfo
    ResolveButtonMethod "click" o = ButtonClickMethodInfo
    ResolveButtonMethod "notify" o = GObject.Object.ObjectNotifyMethodInfo
    ResolveButtonMethod "press" o = ButtonPressMethodInfo
    ResolveButtonMethod "show" o = Fixture.Widget.WidgetShowMethodInfo
    ResolveButtonMethod "getId" o = Fixture.Buildable.BuildableGetIdMethodInfo
    ResolveButtonMethod "getLabel" o = ButtonGetLabelMethodInfo
    ResolveButtonMethod "getName" o = Fixture.Widget.WidgetGetNameMethodInfo
    ResolveButtonMethod "setLabel" o = ButtonSetLabelMethodInfo
    ResolveButtonMethod "setName" o = Fixture.Widget.WidgetSetNameMethodInfo
    ResolveButtonMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveButtonMethod t Button, O.OverloadedMethod info Button p) => OL.IsLabel t (Button -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveButtonMethod t Button, O.OverloadedMethod info Button p, R.HasField t Button p) => R.HasField t Button p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveButtonMethod t Button, O.OverloadedMethodInfo info Button) => OL.IsLabel t (O.MethodProxy info Button) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif

#if defined(ENABLE_OVERLOADING)
#endif

#if defined(ENABLE_OVERLOADING)
type instance O.SignalList Button = ButtonSignalList
type ButtonSignalList = ('[ '("activated", Fixture.Activatable.ActivatableActivatedSignalInfo), '("clicked", ButtonClickedSignalInfo), '("notify", GObject.Object.ObjectNotifySignalInfo), '("sizeAllocate", Fixture.Widget.WidgetSizeAllocateSignalInfo)] :: [(Symbol, DK.Type)])

#endif

-- XXX Could not generate method Button::new
-- Not implemented: callable wrappers are not generated yet: fixture_button_new
#if defined(ENABLE_OVERLOADING)
-- XXX: Dummy instance, since code generation failed.
-- Please file a bug at https://corvane.invalid/issues.
data ButtonNewMethodInfo
instance (p ~ (), o ~ O.UnsupportedMethodError "new" Button) => O.OverloadedMethod ButtonNewMethodInfo o p where
    overloadedMethod = undefined

instance (o ~ O.UnsupportedMethodError "new" Button) => O.OverloadedMethodInfo ButtonNewMethodInfo o where
    overloadedMethodInfo = undefined

#endif

-- XXX Could not generate method Button::click
-- Not implemented: callable wrappers are not generated yet: fixture_button_click
#if defined(ENABLE_OVERLOADING)
-- XXX: Dummy instance, since code generation failed.
-- Please file a bug at https://corvane.invalid/issues.
data ButtonClickMethodInfo
instance (p ~ (), o ~ O.UnsupportedMethodError "click" Button) => O.OverloadedMethod ButtonClickMethodInfo o p where
    overloadedMethod = undefined

instance (o ~ O.UnsupportedMethodError "click" Button) => O.OverloadedMethodInfo ButtonClickMethodInfo o where
    overloadedMethodInfo = undefined

#endif

-- XXX Could not generate method Button::get_label
-- Not implemented: callable wrappers are not generated yet: fixture_button_get_label
#if defined(ENABLE_OVERLOADING)
-- XXX: Dummy instance, since code generation failed.
-- Please file a bug at https://corvane.invalid/issues.
data ButtonGetLabelMethodInfo
instance (p ~ (), o ~ O.UnsupportedMethodError "getLabel" Button) => O.OverloadedMethod ButtonGetLabelMethodInfo o p where
    overloadedMethod = undefined

instance (o ~ O.UnsupportedMethodError "getLabel" Button) => O.OverloadedMethodInfo ButtonGetLabelMethodInfo o where
    overloadedMethodInfo = undefined

#endif

-- XXX Could not generate method Button::set_label
-- Not implemented: callable wrappers are not generated yet: fixture_button_set_label
#if defined(ENABLE_OVERLOADING)
-- XXX: Dummy instance, since code generation failed.
-- Please file a bug at https://corvane.invalid/issues.
data ButtonSetLabelMethodInfo
instance (p ~ (), o ~ O.UnsupportedMethodError "setLabel" Button) => O.OverloadedMethod ButtonSetLabelMethodInfo o p where
    overloadedMethod = undefined

instance (o ~ O.UnsupportedMethodError "setLabel" Button) => O.OverloadedMethodInfo ButtonSetLabelMethodInfo o where
    overloadedMethodInfo = undefined

#endif

-- XXX Could not generate method Button::press
-- Not implemented: callable wrappers are not generated yet: fixture_button_press_unresolvable
#if defined(ENABLE_OVERLOADING)
-- XXX: Dummy instance, since code generation failed.
-- Please file a bug at https://corvane.invalid/issues.
data ButtonPressMethodInfo
instance (p ~ (), o ~ O.UnsupportedMethodError "press" Button) => O.OverloadedMethod ButtonPressMethodInfo o p where
    overloadedMethod = undefined

instance (o ~ O.UnsupportedMethodError "press" Button) => O.OverloadedMethodInfo ButtonPressMethodInfo o where
    overloadedMethodInfo = undefined

#endif


