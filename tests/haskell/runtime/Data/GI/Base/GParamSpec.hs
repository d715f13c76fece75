{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Parameter specifications: wrapping them, and handing them to C.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.GParamSpec is
-- the stand-in's own.
module Data.GI.Base.GParamSpec
  ( newGParamSpecFromPtr
  , wrapGParamSpecPtr
  , disownGParamSpec
  ) where

import Data.GI.Base.Internal.GParamSpec
