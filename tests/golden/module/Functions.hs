

-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Fixture.Functions
    ( 

 -- * Methods


-- ** add #method:add#

    add                                     ,


-- ** rectEqual #method:rectEqual#

    rectEqual                               ,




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
import {-# SOURCE #-} qualified GI.Fixture.Structs.Rect as Fixture.Rect

#else
import {-# SOURCE #-} qualified GI.Fixture.Structs.Rect as Fixture.Rect

#endif

-- function add
-- Args: [ Arg
--           { argCName = "a"
--           , argType = TBasicType TInt
--           , argCType = Just "gint"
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
--       , Arg
--           { argCName = "b"
--           , argType = TBasicType TInt
--           , argCType = Just "gint"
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

foreign import ccall "fixture_add" fixture_add :: 
    Int32 ->                                -- a : TBasicType TInt
    Int32 ->                                -- b : TBasicType TInt
    IO Int32

-- | /No description available in the introspection data./
add ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Int32
    -> Int32
    -> m Int32
add a b = liftIO $ do
    result <- fixture_add a b
    return result


-- function init
-- XXX Could not generate function init

-- Bad introspection data: Could not resolve the symbol “fixture_init_unresolvable” in the “Fixture” namespace, ignoring.

-- function rect_equal
-- Args: [ Arg
--           { argCName = "a"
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
--       , Arg
--           { argCName = "b"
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
-- returnType: Just (TBasicType TBoolean)
-- throws : False
-- Skip return : False

foreign import ccall "fixture_rect_equal" fixture_rect_equal :: 
    Ptr Fixture.Rect.Rect ->                -- a : TInterface (Name {namespace = "Fixture", name = "Rect"})
    Ptr Fixture.Rect.Rect ->                -- b : TInterface (Name {namespace = "Fixture", name = "Rect"})
    IO CInt

-- | /No description available in the introspection data./
rectEqual ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Fixture.Rect.Rect
    -> Fixture.Rect.Rect
    -> m Bool
rectEqual a b = liftIO $ do
    a' <- unsafeManagedPtrGetPtr a
    b' <- unsafeManagedPtrGetPtr b
    result <- fixture_rect_equal a' b'
    let result' = (/= 0) result
    touchManagedPtr a
    touchManagedPtr b
    return result'



