{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- How keys and values of hash tables are packed into pointers.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.GHashTable is
-- the stand-in's own.
module Data.GI.Base.GHashTable
  ( ptrPackPtr
  , ptrUnpackPtr
  , cstringPackPtr
  , cstringUnpackPtr
  , gvaluePackPtr
  , gvalueUnpackPtr
  ) where

import Data.GI.Base.Internal.GHashTable
