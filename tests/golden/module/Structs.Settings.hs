{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers
-- 
-- /No description available in the introspection data./

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Structs.Settings
    ( 

-- * Exported types
    Settings(..)                            ,


 -- * Methods

#if defined(ENABLE_OVERLOADING)
    ResolveSettingsMethod                   ,
#endif



 -- * Properties


-- ** level #attr:level#
-- | /No description available in the introspection data./

    getSettingsLevel                        ,
    setSettingsLevel                        ,
#if defined(ENABLE_OVERLOADING)
    settings_level                          ,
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

#else

#endif

-- | Memory-managed wrapper type.
newtype Settings = Settings (SP.ManagedPtr Settings)
    deriving (Eq)

instance SP.ManagedPtrNewtype Settings where
    toManagedPtr (Settings p) = p

foreign import ccall "fixture_settings_get_type" c_fixture_settings_get_type :: 
    IO GType

type instance O.ParentTypes Settings = '[]
instance O.HasParentTypes Settings

instance B.Types.TypedObject Settings where
    glibType = c_fixture_settings_get_type

instance B.Types.GBoxed Settings

-- | Convert t'Settings' to and from 'Data.GI.Base.GValue.GValue'. See 'Data.GI.Base.GValue.toGValue' and 'Data.GI.Base.GValue.fromGValue'.
instance B.GValue.IsGValue (Maybe Settings) where
    gvalueGType_ = c_fixture_settings_get_type
    gvalueSet_ gv P.Nothing = B.GValue.set_boxed gv (FP.nullPtr :: FP.Ptr Settings)
    gvalueSet_ gv (P.Just obj) = B.ManagedPtr.withManagedPtr obj (B.GValue.set_boxed gv)
    gvalueGet_ gv = do
        ptr <- B.GValue.get_boxed gv :: IO (Ptr Settings)
        if ptr /= FP.nullPtr
        then P.Just <$> B.ManagedPtr.newBoxed Settings ptr
        else return P.Nothing
        
    

-- | Get the value of the “@level@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.get' settings #level
-- @
getSettingsLevel :: MonadIO m => Settings -> m Int32
getSettingsLevel s = liftIO $ withManagedPtr s $ \ptr -> do
    val <- peek (ptr `plusPtr` 0) :: IO Int32
    return val

-- | Set the value of the “@level@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.set' settings [ #level 'Data.GI.Base.Attributes.:=' value ]
-- @
setSettingsLevel :: MonadIO m => Settings -> Int32 -> m ()
setSettingsLevel s val = liftIO $ withManagedPtr s $ \ptr -> do
    poke (ptr `plusPtr` 0) (val :: Int32)

#if defined(ENABLE_OVERLOADING)
data SettingsLevelFieldInfo
instance AttrInfo SettingsLevelFieldInfo where
    type AttrBaseTypeConstraint SettingsLevelFieldInfo = (~) Settings
    type AttrAllowedOps SettingsLevelFieldInfo = '[ 'AttrSet, 'AttrGet]
    type AttrSetTypeConstraint SettingsLevelFieldInfo = (~) Int32
    type AttrTransferTypeConstraint SettingsLevelFieldInfo = (~)Int32
    type AttrTransferType SettingsLevelFieldInfo = Int32
    type AttrGetType SettingsLevelFieldInfo = Int32
    type AttrLabel SettingsLevelFieldInfo = "level"
    type AttrOrigin SettingsLevelFieldInfo = Settings
    attrGet = getSettingsLevel
    attrSet = setSettingsLevel
    attrConstruct = undefined
    attrClear = undefined
    attrTransfer _ v = do
        return v
    dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Structs.Settings.level"
        , O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Structs-Settings.html#g:attr:level"
        })

settings_level :: AttrLabelProxy "level"
settings_level = AttrLabelProxy

#endif


-- XXX Skipped attribute for "Settings:enabled"
-- Not implemented: The offset of the field in C is not known: the typelib lays out C's one-byte bool, which the field “enabled” holds, as a four-byte gboolean.
-- XXX Skipped attribute for "Settings:count"
-- Not implemented: The offset of the field in C is not known: the typelib lays out C's one-byte bool, which the field “enabled” holds, as a four-byte gboolean.

#if defined(ENABLE_OVERLOADING)
instance O.HasAttributeList Settings
type instance O.AttributeList Settings = SettingsAttributeList
type SettingsAttributeList = ('[ '("level", SettingsLevelFieldInfo)] :: [(Symbol, DK.Type)])
#endif

#if defined(ENABLE_OVERLOADING)
type family ResolveSettingsMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveSettingsMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveSettingsMethod t Settings, O.OverloadedMethod info Settings p) => OL.IsLabel t (Settings -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveSettingsMethod t Settings, O.OverloadedMethod info Settings p, R.HasField t Settings p) => R.HasField t Settings p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveSettingsMethod t Settings, O.OverloadedMethodInfo info Settings) => OL.IsLabel t (O.MethodProxy info Settings) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif


