{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- GVariants as the generated conversions take and give them: a wrapped
-- value holds a reference of its own.
module Data.GI.Base.Internal.GVariant
  ( GVariant (..)
  , newGVariantFromPtr
  , wrapGVariantPtr
  , disownGVariant
  , unrefGVariant
  ) where

import Control.Monad (void)
import Foreign.Ptr (Ptr)

import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.Internal.ManagedPtr

instance ManagedPtrNewtype GVariant where
  toManagedPtr (GVariant p) = p

foreign import ccall unsafe "g_variant_get_gtype" g_variant_get_gtype :: IO GType

instance TypedObject GVariant where
  glibType = g_variant_get_gtype

foreign import ccall unsafe "g_variant_ref_sink" g_variant_ref_sink :: Ptr GVariant -> IO (Ptr GVariant)
foreign import ccall unsafe "g_variant_take_ref" g_variant_take_ref :: Ptr GVariant -> IO (Ptr GVariant)
foreign import ccall unsafe "g_variant_unref" g_variant_unref :: Ptr GVariant -> IO ()

-- | Wraps a variant the caller does not own: the value takes a reference
-- (sinking a floating one).
newGVariantFromPtr :: Ptr GVariant -> IO GVariant
newGVariantFromPtr p = do
  void (g_variant_ref_sink p)
  GVariant <$> newManagedPtr p (g_variant_unref p)

-- | Wraps a variant whose reference the caller hands over (a floating one
-- is sunk into it).
wrapGVariantPtr :: Ptr GVariant -> IO GVariant
wrapGVariantPtr p = do
  void (g_variant_take_ref p)
  GVariant <$> newManagedPtr p (g_variant_unref p)

-- | Hands the reference the value holds to C.
disownGVariant :: GVariant -> IO (Ptr GVariant)
disownGVariant = disownManagedPtr

unrefGVariant :: GVariant -> IO ()
unrefGVariant v = withManagedPtr v g_variant_unref
