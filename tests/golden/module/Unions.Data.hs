{-# LANGUAGE TypeApplications #-}


-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Unions.Data
    ( 

-- * Exported types
    Data(..)                                ,


 -- * Methods

#if defined(ENABLE_OVERLOADING)
    ResolveDataMethod                       ,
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
newtype Data = Data (SP.ManagedPtr Data)
    deriving (Eq)

instance SP.ManagedPtrNewtype Data where
    toManagedPtr (Data p) = p

-- XXX Could not generate method Data::clear
-- Not implemented: callable wrappers are not generated yet: fixture_data_clear
#if defined(ENABLE_OVERLOADING)
type family ResolveDataMethod (t :: Symbol) (o :: DK.Type) :: DK.Type where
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


