{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers
-- 
-- /No description available in the introspection data./

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Objects.Token
    ( 

-- * Exported types
    Token(..)                               ,
    IsToken                                 ,
    toToken                                 ,


 -- * Methods

#if defined(ENABLE_OVERLOADING)
    ResolveTokenMethod                      ,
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
newtype Token = Token (SP.ManagedPtr Token)
    deriving (Eq)

instance SP.ManagedPtrNewtype Token where
    toManagedPtr (Token p) = p

foreign import ccall "fixture_token_get_type"
    c_fixture_token_get_type :: IO B.Types.GType

instance B.Types.TypedObject Token where
    glibType = c_fixture_token_get_type

-- | Type class for types which can be safely cast to t'Token', for instance with `toToken`.
class (SP.BoxedPtr o, SP.TypedObject o, O.IsDescendantOf Token o) => IsToken o
instance (SP.BoxedPtr o, SP.TypedObject o, O.IsDescendantOf Token o) => IsToken o

instance O.HasParentTypes Token
type instance O.ParentTypes Token = '[]

-- | Cast to t'Token', for types for which this is known to be safe. For general casts, use 'Data.GI.Base.ManagedPtr.castTo'.
toToken :: (MIO.MonadIO m, IsToken o) => o -> m Token
toToken = MIO.liftIO . B.ManagedPtr.unsafeCastTo Token

--- XXX Missing getter and/or setter, so no GValue instance could be generated.
#if defined(ENABLE_OVERLOADING)
type family ResolveTokenMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
    ResolveTokenMethod l o = O.MethodResolutionFailed l o

instance (info ~ ResolveTokenMethod t Token, O.OverloadedMethod info Token p) => OL.IsLabel t (Token -> p) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.overloadedMethod @info
#else
    fromLabel _ = O.overloadedMethod @info
#endif

#if MIN_VERSION_base(4,13,0)
instance (info ~ ResolveTokenMethod t Token, O.OverloadedMethod info Token p, R.HasField t Token p) => R.HasField t Token p where
    getField = O.overloadedMethod @info

#endif

instance (info ~ ResolveTokenMethod t Token, O.OverloadedMethodInfo info Token) => OL.IsLabel t (O.MethodProxy info Token) where
#if MIN_VERSION_base(4,10,0)
    fromLabel = O.MethodProxy
#else
    fromLabel _ = O.MethodProxy
#endif

#endif

-- XXX Wrapping a foreign struct/union with no known destructor or size, leak?
instance BoxedPtr Token where
    boxedPtrCopy = return
    boxedPtrFree = \_x -> return ()



