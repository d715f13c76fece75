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


