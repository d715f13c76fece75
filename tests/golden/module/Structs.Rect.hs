{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers
-- 
-- /No description available in the introspection data./

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Structs.Rect
    ( 

-- * Exported types
    Rect(..)                                ,
    newZeroRect                             ,


 -- * Methods
-- | 
-- 
--  === __Click to display all available methods, including inherited ones__
-- ==== Methods
-- /None/.
-- 
-- ==== Getters
-- [getArea]("GI.Fixture.Structs.Rect#g:method:getArea").
-- 
-- ==== Setters
-- /None/.

#if defined(ENABLE_OVERLOADING)
    ResolveRectMethod                       ,
#endif

-- ** getArea #method:getArea#

#if defined(ENABLE_OVERLOADING)
    RectGetAreaMethodInfo                   ,
#endif
    rectGetArea                             ,




 -- * Properties


-- ** height #attr:height#
-- | /No description available in the introspection data./

    getRectHeight                           ,
#if defined(ENABLE_OVERLOADING)
    rect_height                             ,
#endif
    setRectHeight                           ,


-- ** width #attr:width#
-- | /No description available in the introspection data./

    getRectWidth                            ,
#if defined(ENABLE_OVERLOADING)
    rect_width                              ,
#endif
    setRectWidth                            ,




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
newtype Rect = Rect (SP.ManagedPtr Rect)
    deriving (Eq)

instance SP.ManagedPtrNewtype Rect where
    toManagedPtr (Rect p) = p

foreign import ccall "fixture_rect_get_type" c_fixture_rect_get_type :: 
    IO GType

type instance O.ParentTypes Rect = '[]
instance O.HasParentTypes Rect

instance B.Types.TypedObject Rect where
    glibType = c_fixture_rect_get_type

instance B.Types.GBoxed Rect

-- | Convert t'Rect' to and from 'Data.GI.Base.GValue.GValue'. See 'Data.GI.Base.GValue.toGValue' and 'Data.GI.Base.GValue.fromGValue'.
instance B.GValue.IsGValue (Maybe Rect) where
    gvalueGType_ = c_fixture_rect_get_type
    gvalueSet_ gv P.Nothing = B.GValue.set_boxed gv (FP.nullPtr :: FP.Ptr Rect)
    gvalueSet_ gv (P.Just obj) = B.ManagedPtr.withManagedPtr obj (B.GValue.set_boxed gv)
    gvalueGet_ gv = do
        ptr <- B.GValue.get_boxed gv :: IO (Ptr Rect)
        if ptr /= FP.nullPtr
        then P.Just <$> B.ManagedPtr.newBoxed Rect ptr
        else return P.Nothing
        
    

-- | Construct a t'Rect' struct initialized to zero.
newZeroRect :: MonadIO m => m Rect
newZeroRect = liftIO $ callocBoxedBytes 8 >>= wrapBoxed Rect

instance tag ~ 'AttrSet => Constructible Rect tag where
    new _ attrs = do
        o <- newZeroRect
        GI.Attributes.set o attrs
        return o


-- | Get the value of the “@width@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.get' rect #width
-- @
getRectWidth :: MonadIO m => Rect -> m Int32
getRectWidth s = liftIO $ withManagedPtr s $ \ptr -> do
    val <- peek (ptr `plusPtr` 0) :: IO Int32
    return val

-- | Set the value of the “@width@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.set' rect [ #width 'Data.GI.Base.Attributes.:=' value ]
-- @
setRectWidth :: MonadIO m => Rect -> Int32 -> m ()
setRectWidth s val = liftIO $ withManagedPtr s $ \ptr -> do
    poke (ptr `plusPtr` 0) (val :: Int32)

#if defined(ENABLE_OVERLOADING)
data RectWidthFieldInfo
instance AttrInfo RectWidthFieldInfo where
    type AttrBaseTypeConstraint RectWidthFieldInfo = (~) Rect
    type AttrAllowedOps RectWidthFieldInfo = '[ 'AttrSet, 'AttrGet]
    type AttrSetTypeConstraint RectWidthFieldInfo = (~) Int32
    type AttrTransferTypeConstraint RectWidthFieldInfo = (~)Int32
    type AttrTransferType RectWidthFieldInfo = Int32
    type AttrGetType RectWidthFieldInfo = Int32
    type AttrLabel RectWidthFieldInfo = "width"
    type AttrOrigin RectWidthFieldInfo = Rect
    attrGet = getRectWidth
    attrSet = setRectWidth
    attrConstruct = undefined
    attrClear = undefined
    attrTransfer _ v = do
        return v
    dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Structs.Rect.width"
        , O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Structs-Rect.html#g:attr:width"
        })

rect_width :: AttrLabelProxy "width"
rect_width = AttrLabelProxy

#endif


-- | Get the value of the “@height@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.get' rect #height
-- @
getRectHeight :: MonadIO m => Rect -> m Int32
getRectHeight s = liftIO $ withManagedPtr s $ \ptr -> do
    val <- peek (ptr `plusPtr` 4) :: IO Int32
    return val

-- | Set the value of the “@height@” field.
-- When <https://corvane.invalid/wiki/Overloading overloading> is enabled, this is equivalent to
-- 
-- @
-- 'Data.GI.Base.Attributes.set' rect [ #height 'Data.GI.Base.Attributes.:=' value ]
-- @
setRectHeight :: MonadIO m => Rect -> Int32 -> m ()
setRectHeight s val = liftIO $ withManagedPtr s $ \ptr -> do
    poke (ptr `plusPtr` 4) (val :: Int32)

#if defined(ENABLE_OVERLOADING)
data RectHeightFieldInfo
instance AttrInfo RectHeightFieldInfo where
    type AttrBaseTypeConstraint RectHeightFieldInfo = (~) Rect
    type AttrAllowedOps RectHeightFieldInfo = '[ 'AttrSet, 'AttrGet]
    type AttrSetTypeConstraint RectHeightFieldInfo = (~) Int32
    type AttrTransferTypeConstraint RectHeightFieldInfo = (~)Int32
    type AttrTransferType RectHeightFieldInfo = Int32
    type AttrGetType RectHeightFieldInfo = Int32
    type AttrLabel RectHeightFieldInfo = "height"
    type AttrOrigin RectHeightFieldInfo = Rect
    attrGet = getRectHeight
    attrSet = setRectHeight
    attrConstruct = undefined
    attrClear = undefined
    attrTransfer _ v = do
        return v
    dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Structs.Rect.height"
        , O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Structs-Rect.html#g:attr:height"
        })

rect_height :: AttrLabelProxy "height"
rect_height = AttrLabelProxy

#endif



#if defined(ENABLE_OVERLOADING)
instance O.HasAttributeList Rect
type instance O.AttributeList Rect = RectAttributeList
type RectAttributeList = ('[ '("width", RectWidthFieldInfo), '("height", RectHeightFieldInfo)] :: [(Symbol, DK.Type)])
#endif

-- method Rect::get_area
-- method type : OrdinaryMethod
-- Args: [ Arg
--           { argCName = "rect"
--           , argType = TInterface (Name {namespace = "Fixture", name = "Rect"})
--           , argCType = Just "FixtureRect*"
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
-- returnType: Just (TBasicType TInt)
-- throws : False
-- Skip return : False

foreign import ccall "fixture_rect_get_area" fixture_rect_get_area :: 
    Ptr Rect ->                             -- rect : TInterface (Name {namespace = "Fixture", name = "Rect"})
    IO Int32

-- | /No description available in the introspection data./
rectGetArea ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Rect
    -> m Int32
rectGetArea rect = liftIO $ do
    rect' <- unsafeManagedPtrGetPtr rect
    result <- fixture_rect_get_area rect'
    touchManagedPtr rect
    return result

#if defined(ENABLE_OVERLOADING)
data RectGetAreaMethodInfo
instance (signature ~ (m Int32), MonadIO m) => O.OverloadedMethod RectGetAreaMethodInfo Rect signature where
    overloadedMethod = rectGetArea

instance O.OverloadedMethodInfo RectGetAreaMethodInfo Rect where
    overloadedMethodInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Structs.Rect.rectGetArea",
        O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Structs-Rect.html#v:rectGetArea"
        })


#endif

-- XXX Could not generate method Rect::inflate
-- Bad introspection data: Could not resolve the symbol “fixture_rect_inflate_unresolvable” in the “Fixture” namespace, ignoring.
#if defined(ENABLE_OVERLOADING)
type family ResolveRectMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveRectMethod "getArea" o = RectGetAreaMethodInfo
    ResolveRectMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveRectMethod t Rect, O.OverloadedMethod info Rect p) => OL.IsLabel t (Rect -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveRectMethod t Rect, O.OverloadedMethod info Rect p, R.HasField t Rect p) => R.HasField t Rect p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveRectMethod t Rect, O.OverloadedMethodInfo info Rect) => OL.IsLabel t (O.MethodProxy info Rect) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif


