{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- The run-time names a user of the bindings imports with a package's
-- top module (which re-exports this one): the attribute and signal
-- operations, construction, casts and the basic types.
module Data.GI.Base
  ( module Data.GI.Base.Attributes
  , module Data.GI.Base.BasicTypes
  , module Data.GI.Base.Constructible
  , module Data.GI.Base.GValue
  , module Data.GI.Base.Signals
  , castTo
  , unsafeCastTo
  , withManagedPtr
  ) where

import Data.GI.Base.Attributes (AttrOp (..), AttrOpTag (..), clear, get, set)
import Data.GI.Base.BasicTypes (GObject, GType (..), ManagedPtr, TypedObject (..), gtypeName)
import Data.GI.Base.Constructible (Constructible (..))
import Data.GI.Base.GValue (GValue, IsGValue, fromGValue, toGValue)
import Data.GI.Base.ManagedPtr (castTo, unsafeCastTo, withManagedPtr)
import Data.GI.Base.Signals (SignalProxy (..), after, on)
