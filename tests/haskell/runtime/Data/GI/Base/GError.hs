{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Errors: the type the documentation names, and the functions the
-- generated catch and handle functions specialise.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.GError is
-- the stand-in's own.
module Data.GI.Base.GError
  ( GError
  , catchGErrorJustDomain
  , handleGErrorJustDomain
  ) where

import Data.GI.Base.Internal.GError
