{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Signals: the handler type of a signal that could not be bound, and
-- connecting, which the documentation names.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.Signals is
-- the stand-in's own.
module Data.GI.Base.Signals
  ( SignalCodeGenError
  , on
  , after
  ) where

import Data.GI.Base.Internal.Signals
