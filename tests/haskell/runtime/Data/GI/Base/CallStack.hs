{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- The call stacks every generated wrapper asks for, so that a failure
-- names where the wrapper was called.
module Data.GI.Base.CallStack
  ( HasCallStack
  ) where

import GHC.Stack (HasCallStack)
