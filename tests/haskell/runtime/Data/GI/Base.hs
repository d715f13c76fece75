{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- The run-time names a user of the bindings imports with a package's
-- top module (which re-exports this one): the attribute and signal
-- operations, construction, casts and the basic types.
module Data.GI.Base
  ( module Data.GI.Base.Internal.Attributes
  , module Data.GI.Base.Internal.BasicTypes
  , module Data.GI.Base.Internal.Constructible
  , module Data.GI.Base.Internal.GValue
  , module Data.GI.Base.Internal.Signals
  , castTo
  , unsafeCastTo
  , withManagedPtr
  ) where

import Data.GI.Base.Internal.Attributes (AttrOp (..), AttrOpTag (..), clear, get, set)
import Data.GI.Base.Internal.BasicTypes (GObject, GType (..), ManagedPtr, TypedObject (..), gtypeName)
import Data.GI.Base.Internal.Constructible (Constructible (..))
import Data.GI.Base.Internal.GValue (GValue, IsGValue, fromGValue, toGValue)
import Data.GI.Base.Internal.ManagedPtr (castTo, unsafeCastTo, withManagedPtr)
import Data.GI.Base.Internal.Signals (SignalProxy (..), after, on)
