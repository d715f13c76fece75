{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE ExplicitNamespaces, PatternSynonyms #-}
-- The attribute operations a user names through the documentation.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.Attributes is
-- the stand-in's own.
module Data.GI.Base.Attributes
  ( get
  , set
  , clear
  , pattern (:=)
  ) where

import Data.GI.Base.Internal.Attributes
