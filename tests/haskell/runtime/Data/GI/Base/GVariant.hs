{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Variants: wrapping them, and handing them to C.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.GVariant is
-- the stand-in's own.
module Data.GI.Base.GVariant
  ( newGVariantFromPtr
  , wrapGVariantPtr
  , disownGVariant
  ) where

import Data.GI.Base.Internal.GVariant
