{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Closures: wrapping them, and handing them to C.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.GClosure is
-- the stand-in's own.
module Data.GI.Base.GClosure
  ( newGClosure
  , newGClosureFromPtr
  , wrapGClosurePtr
  , unrefGClosure
  , disownGClosure
  ) where

import Data.GI.Base.Internal.GClosure
