{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Managed pointers: wrapping C pointers, using them, casts, and handing
-- them to C.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.ManagedPtr is
-- the stand-in's own.
module Data.GI.Base.ManagedPtr
  ( newObject
  , newBoxed
  , newPtr
  , wrapPtr
  , newManagedPtr
  , withNewObject
  , withTransient
  , withManagedPtr
  , disownObject
  , disownBoxed
  , disownManagedPtr
  , castTo
  , unsafeCastTo
  ) where

import Data.GI.Base.Internal.ManagedPtr
