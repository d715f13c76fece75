{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers
-- 
-- /No description available in the introspection data./

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Unions.Data
    ( 

-- * Exported types
    Data(..)                                ,
    newZeroData                             ,


 -- * Methods
-- | 
-- 
--  === __Click to display all available methods, including inherited ones__
-- ==== Methods
-- [clear]("GI.Fixture.Unions.Data#g:method:clear").
-- 
-- ==== Getters
-- /None/.
-- 
-- ==== Setters
-- /None/.

#if defined(ENABLE_OVERLOADING)
    ResolveDataMethod                       ,
#endif

-- ** clear #method:clear#

#if defined(ENABLE_OVERLOADING)
    DataClearMethodInfo                     ,
#endif
    dataClear                               ,




 -- * Properties


-- ** d #attr:d#
-- | /No description available in the introspection data./

#if defined(ENABLE_OVERLOADING)
    data_d                                  ,
#endif
    getDataD                                ,
    setDataD                                ,


-- ** i #attr:i#
-- | /No description available in the introspection data./

#if defined(ENABLE_OVERLOADING)
    data_i                                  ,
#endif
    getDataI                                ,
    setDataI                                ,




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
newtype Data = Data (SP.ManagedPtr Data)
    deriving (Eq)

instance SP.ManagedPtrNewtype Data where
    toManagedPtr (Data p) = p

instance BoxedPtr Data where
    boxedPtrCopy = \p -> B.ManagedPtr.withManagedPtr p (copyBytes 8 >=> B.ManagedPtr.wrapPtr Data)
    boxedPtrFree = \x -> SP.withManagedPtr x SP.freeMem
instance CallocPtr Data where
    boxedPtrCalloc = callocBytes 8


-- | Construct a t'Data' struct initialized to zero.
newZeroData :: MonadIO m => m Data
newZeroData = liftIO $ boxedPtrCalloc >>= wrapPtr Data

instance tag ~ 'AttrSet => Constructible Data tag where
    new _ attrs = do
        o <- newZeroData
        GI.Attributes.set o attrs
        return o


-- | Get the value of the “@i@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.get' data #i
-- @
getDataI :: MonadIO m => Data -> m Int32
getDataI s = liftIO $ withManagedPtr s $ \ptr -> do
    val <- peek (ptr `plusPtr` 0) :: IO Int32
    return val

-- | Set the value of the “@i@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.set' data [ #i 'Data.GI.Base.Attributes.:=' value ]
-- @
setDataI :: MonadIO m => Data -> Int32 -> m ()
setDataI s val = liftIO $ withManagedPtr s $ \ptr -> do
    poke (ptr `plusPtr` 0) (val :: Int32)

#if defined(ENABLE_OVERLOADING)
data DataIFieldInfo
instance AttrInfo DataIFieldInfo where
    type AttrBaseTypeConstraint DataIFieldInfo = (~) Data
    type AttrAllowedOps DataIFieldInfo = '[ 'AttrSet, 'AttrGet]
    type AttrSetTypeConstraint DataIFieldInfo = (~) Int32
    type AttrTransferTypeConstraint DataIFieldInfo = (~)Int32
    type AttrTransferType DataIFieldInfo = Int32
    type AttrGetType DataIFieldInfo = Int32
    type AttrLabel DataIFieldInfo = "i"
    type AttrOrigin DataIFieldInfo = Data
    attrGet = getDataI
    attrSet = setDataI
    attrConstruct = undefined
    attrClear = undefined
    attrTransfer _ v = do
        return v
    dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Unions.Data.i"
        , O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Unions-Data.html#g:attr:i"
        })

data_i :: AttrLabelProxy "i"
data_i = AttrLabelProxy

#endif


-- | Get the value of the “@d@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.get' data #d
-- @
getDataD :: MonadIO m => Data -> m Double
getDataD s = liftIO $ withManagedPtr s $ \ptr -> do
    val <- peek (ptr `plusPtr` 0) :: IO CDouble
    let val' = realToFrac val
    return val'

-- | Set the value of the “@d@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.set' data [ #d 'Data.GI.Base.Attributes.:=' value ]
-- @
setDataD :: MonadIO m => Data -> Double -> m ()
setDataD s val = liftIO $ withManagedPtr s $ \ptr -> do
    let val' = realToFrac val
    poke (ptr `plusPtr` 0) (val' :: CDouble)

#if defined(ENABLE_OVERLOADING)
data DataDFieldInfo
instance AttrInfo DataDFieldInfo where
    type AttrBaseTypeConstraint DataDFieldInfo = (~) Data
    type AttrAllowedOps DataDFieldInfo = '[ 'AttrSet, 'AttrGet]
    type AttrSetTypeConstraint DataDFieldInfo = (~) Double
    type AttrTransferTypeConstraint DataDFieldInfo = (~)Double
    type AttrTransferType DataDFieldInfo = Double
    type AttrGetType DataDFieldInfo = Double
    type AttrLabel DataDFieldInfo = "d"
    type AttrOrigin DataDFieldInfo = Data
    attrGet = getDataD
    attrSet = setDataD
    attrConstruct = undefined
    attrClear = undefined
    attrTransfer _ v = do
        return v
    dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Unions.Data.d"
        , O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Unions-Data.html#g:attr:d"
        })

data_d :: AttrLabelProxy "d"
data_d = AttrLabelProxy

#endif



#if defined(ENABLE_OVERLOADING)
instance O.HasAttributeList Data
type instance O.AttributeList Data = DataAttributeList
type DataAttributeList = ('[ '("i", DataIFieldInfo), '("d", DataDFieldInfo)] :: [(Symbol, DK.Type)])
#endif

-- method Data::clear
-- method type : OrdinaryMethod
-- Args: [ Arg
--           { argCName = "data"
--           , argType = TInterface (Name {namespace = "Fixture", name = "Data"})
--           , argCType = Just "FixtureData*"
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
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "fixture_data_clear" fixture_data_clear :: 
    Ptr Data ->                             -- data : TInterface (Name {namespace = "Fixture", name = "Data"})
    IO ()

-- | /No description available in the introspection data./
dataClear ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Data
    -> m ()
dataClear data_ = liftIO $ do
    data_' <- unsafeManagedPtrGetPtr data_
    fixture_data_clear data_'
    touchManagedPtr data_
    return ()

#if defined(ENABLE_OVERLOADING)
data DataClearMethodInfo
instance (signature ~ (m ()), MonadIO m) => O.OverloadedMethod DataClearMethodInfo Data signature where
    overloadedMethod = dataClear

instance O.OverloadedMethodInfo DataClearMethodInfo Data where
    overloadedMethodInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Unions.Data.dataClear",
        O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Unions-Data.html#v:dataClear"
        })


#endif

#if defined(ENABLE_OVERLOADING)
type family ResolveDataMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveDataMethod "clear" o = DataClearMethodInfo
    ResolveDataMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveDataMethod t Data, O.OverloadedMethod info Data p) => OL.IsLabel t (Data -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveDataMethod t Data, O.OverloadedMethod info Data p, R.HasField t Data p) => R.HasField t Data p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveDataMethod t Data, O.OverloadedMethodInfo info Data) => OL.IsLabel t (O.MethodProxy info Data) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif


