{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Overloaded methods, attributes and signals, and the ancestry of types.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.Overloading is
-- the stand-in's own.
module Data.GI.Base.Overloading
  ( ParentTypes
  , HasParentTypes
  , IsDescendantOf
  , AttributeList
  , HasAttributeList
  , SignalList
  , OverloadedMethod (overloadedMethod)
  , OverloadedMethodInfo (overloadedMethodInfo)
  , MethodProxy (MethodProxy)
  , MethodResolutionFailed
  , UnsupportedMethodError
  , ResolvedSymbolInfo (ResolvedSymbolInfo, resolvedSymbolName, resolvedSymbolURL)
  ) where

import Data.GI.Base.Internal.Overloading
