{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Construction with attributes, which the documentation names.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.Constructible is
-- the stand-in's own.
module Data.GI.Base.Constructible
  ( new
  ) where

import Data.GI.Base.Internal.Constructible
