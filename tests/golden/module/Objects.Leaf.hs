{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers
-- 
-- /No description available in the introspection data./

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Objects.Leaf
    ( 

-- * Exported types
    Leaf(..)                                ,
    IsLeaf                                  ,
    toLeaf                                  ,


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
    ResolveLeafMethod                       ,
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
import {-# SOURCE #-} qualified GI.Fixture.Objects.Node as Fixture.Node

#else
import {-# SOURCE #-} qualified GI.Fixture.Objects.Node as Fixture.Node

#endif

-- | Memory-managed wrapper type.
newtype Leaf = Leaf (SP.ManagedPtr Leaf)
    deriving (Eq)

instance SP.ManagedPtrNewtype Leaf where
    toManagedPtr (Leaf p) = p

foreign import ccall "fixture_leaf_get_type"
    c_fixture_leaf_get_type :: IO B.Types.GType

instance B.Types.TypedObject Leaf where
    glibType = c_fixture_leaf_get_type

-- | Type class for types which can be safely cast to t'Leaf', for instance with `toLeaf`.
class (SP.BoxedPtr o, SP.TypedObject o, O.IsDescendantOf Leaf o) => IsLeaf o
instance (SP.BoxedPtr o, SP.TypedObject o, O.IsDescendantOf Leaf o) => IsLeaf o

instance O.HasParentTypes Leaf
type instance O.ParentTypes Leaf = '[Fixture.Node.Node]

-- | Cast to t'Leaf', for types for which this is known to be safe. For general casts, use 'Data.GI.Base.ManagedPtr.castTo'.
toLeaf :: (MIO.MonadIO m, IsLeaf o) => o -> m Leaf
toLeaf = MIO.liftIO . B.ManagedPtr.unsafeCastTo Leaf

--- XXX Missing getter and/or setter, so no GValue instance could be generated.
#if defined(ENABLE_OVERLOADING)
type family ResolveLeafMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveLeafMethod "getDepth" o = Fixture.Node.NodeGetDepthMethodInfo
    ResolveLeafMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveLeafMethod t Leaf, O.OverloadedMethod info Leaf p) => OL.IsLabel t (Leaf -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveLeafMethod t Leaf, O.OverloadedMethod info Leaf p, R.HasField t Leaf p) => R.HasField t Leaf p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveLeafMethod t Leaf, O.OverloadedMethodInfo info Leaf) => OL.IsLabel t (O.MethodProxy info Leaf) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif

foreign import ccall "fixture_node_ref" _Leaf_copy_fixture_node_ref :: Ptr a -> IO (Ptr a)

foreign import ccall "fixture_node_unref" _Leaf_free_fixture_node_unref :: Ptr a -> IO ()

instance BoxedPtr Leaf where
    boxedPtrCopy = \p -> B.ManagedPtr.withManagedPtr p (_Leaf_copy_fixture_node_ref >=> B.ManagedPtr.wrapPtr Leaf)
    boxedPtrFree = \p -> B.ManagedPtr.withManagedPtr p _Leaf_free_fixture_node_unref



