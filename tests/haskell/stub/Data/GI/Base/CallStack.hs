-- The constraint every generated wrapper carries.
module Data.GI.Base.CallStack (HasCallStack) where

import GHC.Stack (HasCallStack)
