{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- GValues: the class of the types that go into one, wrapping them,
-- arrays of them and the object and boxed accessors.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.GValue is
-- the stand-in's own.
module Data.GI.Base.GValue
  ( GValue
  , IsGValue (gvalueGType_, gvalueSet_, gvalueGet_)
  , toGValue
  , fromGValue
  , newGValueFromPtr
  , wrapGValuePtr
  , disownGValue
  , packGValueArray
  , unpackGValueArrayWithLength
  , mapGValueArrayWithLength
  , ptr_to_gvalue_free
  , set_object
  , get_object
  , set_boxed
  , get_boxed
  ) where

import Data.GI.Base.Internal.GValue
