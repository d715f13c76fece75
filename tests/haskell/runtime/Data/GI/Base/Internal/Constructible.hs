{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE DataKinds, FlexibleContexts, FlexibleInstances, KindSignatures, MultiParamTypeClasses #-}
{-# LANGUAGE ScopedTypeVariables, TypeApplications, TypeFamilies, UndecidableInstances #-}
-- Construction of a wrapped value with a list of attribute operations:
-- the generated structures construct a zero-filled value and set the
-- attributes; objects are constructed with the attributes as
-- construction properties.
module Data.GI.Base.Internal.Constructible
  ( Constructible (..)
  , constructObject
  ) where

import Control.Monad.IO.Class (MonadIO, liftIO)
import Foreign.C.String (CString)
import Foreign.C.Types (CUInt (..))
import Foreign.Ptr (Ptr, plusPtr)
import Foreign.Storable (peekElemOff, pokeElemOff)

import Data.GI.Base.Internal.Attributes (AttrOp, AttrOpTag (..), construct)
import Data.GI.Base.Internal.BasicConversions (textToCString)
import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.Internal.GValue (GValue, GValueConstruct (..), gvalueSize)
import Data.GI.Base.Internal.ManagedPtr (withManagedPtrList, wrapObject)
import Data.GI.Base.Internal.Utils (allocBytes, freeMem, memcpy)

-- | The types whose values can be constructed with attribute operations
-- of the kind tag.
class Constructible a (tag :: AttrOpTag) where
  new :: MonadIO m => (ManagedPtr a -> a) -> [AttrOp a tag] -> m a

-- | Objects are constructed with their construction properties.
instance {-# OVERLAPPABLE #-} (GObject a, tag ~ 'AttrConstruct) => Constructible a tag where
  new = constructObject

foreign import ccall "g_object_new_with_properties" g_object_new_with_properties ::
  CGType -> CUInt -> Ptr CString -> Ptr GValue -> IO (Ptr a)

-- | A new object of the type, with the construction properties.
constructObject ::
  forall o m. (GObject o, MonadIO m) => (ManagedPtr o -> o) -> [AttrOp o 'AttrConstruct] -> m o
constructObject constructor ops = liftIO $ do
  props <- mapM construct ops
  let n = length props
  names <- allocBytes (8 * max 1 n) :: IO (Ptr CString)
  values <- allocBytes (gvalueSize * max 1 n) :: IO (Ptr GValue)
  let nameOf (GValueConstruct name _) = name
      valueOf (GValueConstruct _ v) = v
  mapM_ (\(i, p) -> textToCString (nameOf p) >>= pokeElemOff names i) (zip [0 ..] props)
  GType t <- glibType @o
  result <- withManagedPtrList (map valueOf props) $ \vs -> do
    -- The values are read only during the call: a shallow copy of each
    -- GValue into the block is enough.
    mapM_ (\(i, v) -> memcpy (values `plusPtr` (i * gvalueSize)) v gvalueSize) (zip [0 ..] vs)
    p <- g_object_new_with_properties t (fromIntegral n) names values
    wrapObject constructor (p :: Ptr o)
  mapM_ (\i -> peekElemOff names i >>= freeMem) [0 .. n - 1]
  freeMem names
  freeMem values
  return result
