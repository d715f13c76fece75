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
    newZeroSettings                         ,


 -- * Methods

#if defined(ENABLE_OVERLOADING)
    ResolveSettingsMethod                   ,
#endif



 -- * Properties


-- ** count #attr:count#
-- | /No description available in the introspection data./

    getSettingsCount                        ,
    setSettingsCount                        ,
#if defined(ENABLE_OVERLOADING)
    settings_count                          ,
#endif


-- ** enabled #attr:enabled#
-- | /No description available in the introspection data./

    getSettingsEnabled                      ,
    setSettingsEnabled                      ,
#if defined(ENABLE_OVERLOADING)
    settings_enabled                        ,
#endif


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
        
    

-- | Construct a t'Settings' struct initialized to zero.
newZeroSettings :: MonadIO m => m Settings
newZeroSettings = liftIO $ callocBoxedBytes 12 >>= wrapBoxed Settings

instance tag ~ 'AttrSet => Constructible Settings tag where
    new _ attrs = do
        o <- newZeroSettings
        GI.Attributes.set o attrs
        return o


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


-- | Get the value of the “@enabled@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.get' settings #enabled
-- @
getSettingsEnabled :: MonadIO m => Settings -> m Bool
getSettingsEnabled s = liftIO $ withManagedPtr s $ \ptr -> do
    val <- peek (ptr `plusPtr` 4) :: IO FCT.CBool
    let val' = (/= 0) val
    return val'

-- | Set the value of the “@enabled@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.set' settings [ #enabled 'Data.GI.Base.Attributes.:=' value ]
-- @
setSettingsEnabled :: MonadIO m => Settings -> Bool -> m ()
setSettingsEnabled s val = liftIO $ withManagedPtr s $ \ptr -> do
    let val' = (P.fromIntegral . P.fromEnum) val
    poke (ptr `plusPtr` 4) (val' :: FCT.CBool)

#if defined(ENABLE_OVERLOADING)
data SettingsEnabledFieldInfo
instance AttrInfo SettingsEnabledFieldInfo where
    type AttrBaseTypeConstraint SettingsEnabledFieldInfo = (~) Settings
    type AttrAllowedOps SettingsEnabledFieldInfo = '[ 'AttrSet, 'AttrGet]
    type AttrSetTypeConstraint SettingsEnabledFieldInfo = (~) Bool
    type AttrTransferTypeConstraint SettingsEnabledFieldInfo = (~)Bool
    type AttrTransferType SettingsEnabledFieldInfo = Bool
    type AttrGetType SettingsEnabledFieldInfo = Bool
    type AttrLabel SettingsEnabledFieldInfo = "enabled"
    type AttrOrigin SettingsEnabledFieldInfo = Settings
    attrGet = getSettingsEnabled
    attrSet = setSettingsEnabled
    attrConstruct = undefined
    attrClear = undefined
    attrTransfer _ v = do
        return v
    dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Structs.Settings.enabled"
        , O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Structs-Settings.html#g:attr:enabled"
        })

settings_enabled :: AttrLabelProxy "enabled"
settings_enabled = AttrLabelProxy

#endif


-- | Get the value of the “@count@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.get' settings #count
-- @
getSettingsCount :: MonadIO m => Settings -> m Int32
getSettingsCount s = liftIO $ withManagedPtr s $ \ptr -> do
    val <- peek (ptr `plusPtr` 8) :: IO Int32
    return val

-- | Set the value of the “@count@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.set' settings [ #count 'Data.GI.Base.Attributes.:=' value ]
-- @
setSettingsCount :: MonadIO m => Settings -> Int32 -> m ()
setSettingsCount s val = liftIO $ withManagedPtr s $ \ptr -> do
    poke (ptr `plusPtr` 8) (val :: Int32)

#if defined(ENABLE_OVERLOADING)
data SettingsCountFieldInfo
instance AttrInfo SettingsCountFieldInfo where
    type AttrBaseTypeConstraint SettingsCountFieldInfo = (~) Settings
    type AttrAllowedOps SettingsCountFieldInfo = '[ 'AttrSet, 'AttrGet]
    type AttrSetTypeConstraint SettingsCountFieldInfo = (~) Int32
    type AttrTransferTypeConstraint SettingsCountFieldInfo = (~)Int32
    type AttrTransferType SettingsCountFieldInfo = Int32
    type AttrGetType SettingsCountFieldInfo = Int32
    type AttrLabel SettingsCountFieldInfo = "count"
    type AttrOrigin SettingsCountFieldInfo = Settings
    attrGet = getSettingsCount
    attrSet = setSettingsCount
    attrConstruct = undefined
    attrClear = undefined
    attrTransfer _ v = do
        return v
    dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Structs.Settings.count"
        , O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Structs-Settings.html#g:attr:count"
        })

settings_count :: AttrLabelProxy "count"
settings_count = AttrLabelProxy

#endif



#if defined(ENABLE_OVERLOADING)
instance O.HasAttributeList Settings
type instance O.AttributeList Settings = SettingsAttributeList
type SettingsAttributeList = ('[ '("level", SettingsLevelFieldInfo), '("enabled", SettingsEnabledFieldInfo), '("count", SettingsCountFieldInfo)] :: [(Symbol, DK.Type)])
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


