{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- GParamSpecs as the generated conversions take and give them: a wrapped
-- value holds a reference of its own.
module Data.GI.Base.Internal.GParamSpec
  ( GParamSpec (..)
  , newGParamSpecFromPtr
  , wrapGParamSpecPtr
  , unrefGParamSpec
  , disownGParamSpec
  ) where

import Control.Monad (void)
import Foreign.Ptr (Ptr)

import Data.GI.Base.Internal.BasicTypes
import Data.GI.Base.Internal.ManagedPtr

instance ManagedPtrNewtype GParamSpec where
  toManagedPtr (GParamSpec p) = p

-- The type of parameter specifications is a fundamental type, G_TYPE_PARAM.
instance TypedObject GParamSpec where
  glibType = return (GType (19 * 4))

foreign import ccall unsafe "g_param_spec_ref_sink" g_param_spec_ref_sink :: Ptr GParamSpec -> IO (Ptr GParamSpec)
foreign import ccall unsafe "g_param_spec_unref" g_param_spec_unref :: Ptr GParamSpec -> IO ()

-- | Wraps a parameter specification the caller does not own: the value
-- takes a reference (sinking a floating one).
newGParamSpecFromPtr :: Ptr GParamSpec -> IO GParamSpec
newGParamSpecFromPtr p = do
  void (g_param_spec_ref_sink p)
  GParamSpec <$> newManagedPtr p (g_param_spec_unref p)

-- | Wraps one whose reference the caller hands over.
wrapGParamSpecPtr :: Ptr GParamSpec -> IO GParamSpec
wrapGParamSpecPtr p = GParamSpec <$> newManagedPtr p (g_param_spec_unref p)

unrefGParamSpec :: GParamSpec -> IO ()
unrefGParamSpec ps = withManagedPtr ps g_param_spec_unref

-- | Hands the reference the value holds to C.
disownGParamSpec :: GParamSpec -> IO (Ptr GParamSpec)
disownGParamSpec = disownManagedPtr
