{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers
-- 
-- /No description available in the introspection data./

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Objects.Node
    ( 

-- * Exported types
    Node(..)                                ,
    IsNode                                  ,
    toNode                                  ,


 -- * Methods
-- | 
-- 
--  === __Click to display all available methods, including inherited ones__
-- ==== Methods
-- /None/.
-- 
-- ==== Getters
-- [getDepth]("GI.Fixture.Objects.Node#g:method:getDepth").
-- 
-- ==== Setters
-- /None/.

#if defined(ENABLE_OVERLOADING)
    ResolveNodeMethod                       ,
#endif

-- ** getDepth #method:getDepth#

#if defined(ENABLE_OVERLOADING)
    NodeGetDepthMethodInfo                  ,
#endif
    nodeGetDepth                            ,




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
newtype Node = Node (SP.ManagedPtr Node)
    deriving (Eq)

instance SP.ManagedPtrNewtype Node where
    toManagedPtr (Node p) = p

foreign import ccall "fixture_node_get_type"
    c_fixture_node_get_type :: IO B.Types.GType

instance B.Types.TypedObject Node where
    glibType = c_fixture_node_get_type

-- | Type class for types which can be safely cast to t'Node', for instance with `toNode`.
class (SP.BoxedPtr o, SP.TypedObject o, O.IsDescendantOf Node o) => IsNode o
instance (SP.BoxedPtr o, SP.TypedObject o, O.IsDescendantOf Node o) => IsNode o

instance O.HasParentTypes Node
type instance O.ParentTypes Node = '[]

-- | Cast to t'Node', for types for which this is known to be safe. For general casts, use 'Data.GI.Base.ManagedPtr.castTo'.
toNode :: (MIO.MonadIO m, IsNode o) => o -> m Node
toNode = MIO.liftIO . B.ManagedPtr.unsafeCastTo Node

foreign import ccall "fixture_value_get_node" gv_get_fixture_value_get_node ::
    FP.Ptr B.GValue.GValue -> IO (FP.Ptr Node)

foreign import ccall "fixture_value_set_node" gv_set_fixture_value_set_node ::
    FP.Ptr B.GValue.GValue -> FP.Ptr Node -> IO ()

-- | Convert t'Node' to and from t'Data.GI.Base.GValue.GValue'. See 'Data.GI.Base.GValue.toGValue' and 'Data.GI.Base.GValue.fromGValue'.
instance B.GValue.IsGValue (Maybe Node) where
    gvalueGType_ = c_fixture_node_get_type
    gvalueSet_ gv P.Nothing = gv_set_fixture_value_set_node gv (FP.nullPtr :: FP.Ptr Node)
    gvalueSet_ gv (P.Just obj) = B.ManagedPtr.withManagedPtr obj (gv_set_fixture_value_set_node gv)
    gvalueGet_ gv = do
        ptr <- gv_get_fixture_value_get_node gv :: IO (FP.Ptr Node)
        if ptr /= FP.nullPtr
        then P.Just <$> B.ManagedPtr.newPtr Node ptr
        else return P.Nothing
        
    

#if defined(ENABLE_OVERLOADING)
type family ResolveNodeMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveNodeMethod "getDepth" o = NodeGetDepthMethodInfo
    ResolveNodeMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveNodeMethod t Node, O.OverloadedMethod info Node p) => OL.IsLabel t (Node -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveNodeMethod t Node, O.OverloadedMethod info Node p, R.HasField t Node p) => R.HasField t Node p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveNodeMethod t Node, O.OverloadedMethodInfo info Node) => OL.IsLabel t (O.MethodProxy info Node) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif

foreign import ccall "fixture_node_ref" _Node_copy_fixture_node_ref :: Ptr a -> IO (Ptr a)

foreign import ccall "fixture_node_unref" _Node_free_fixture_node_unref :: Ptr a -> IO ()

instance BoxedPtr Node where
    boxedPtrCopy = \p -> B.ManagedPtr.withManagedPtr p (_Node_copy_fixture_node_ref >=> B.ManagedPtr.wrapPtr Node)
    boxedPtrFree = \p -> B.ManagedPtr.withManagedPtr p _Node_free_fixture_node_unref


-- method Node::get_depth
-- method type : OrdinaryMethod
-- Args: [ Arg
--           { argCName = "node"
--           , argType = TInterface (Name {namespace = "Fixture", name = "Node"})
--           , argCType = Just "FixtureNode*"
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

foreign import ccall "fixture_node_get_depth" fixture_node_get_depth :: 
    Ptr Node ->                             -- node : TInterface (Name {namespace = "Fixture", name = "Node"})
    IO Int32

-- | /No description available in the introspection data./
nodeGetDepth ::
    (B.CallStack.HasCallStack, MonadIO m, IsNode a) =>
    a
    -> m Int32
nodeGetDepth node = liftIO $ do
    node' <- unsafeManagedPtrCastPtr node
    result <- fixture_node_get_depth node'
    touchManagedPtr node
    return result

#if defined(ENABLE_OVERLOADING)
data NodeGetDepthMethodInfo
instance (signature ~ (m Int32), MonadIO m, IsNode a) => O.OverloadedMethod NodeGetDepthMethodInfo a signature where
    overloadedMethod = nodeGetDepth

instance O.OverloadedMethodInfo NodeGetDepthMethodInfo a where
    overloadedMethodInfo = P.Just (O.ResolvedSymbolInfo {
        O.resolvedSymbolName = "GI.Fixture.Objects.Node.nodeGetDepth",
        O.resolvedSymbolURL = "https://hackage.haskell.org/package/gi-Fixture-1.0.0/docs/GI-Fixture-Objects-Node.html#v:nodeGetDepth"
        })


#endif


