{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- The classes every generated type instantiates, and the type of type ids.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.BasicTypes is
-- the stand-in's own.
module Data.GI.Base.BasicTypes
  ( GObject
  , GType
  , TypedObject (glibType)
  , GBoxed
  , BoxedEnum
  , BoxedFlags
  ) where

import Data.GI.Base.Internal.BasicTypes
