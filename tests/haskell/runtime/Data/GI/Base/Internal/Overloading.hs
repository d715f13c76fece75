{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE AllowAmbiguousTypes, ConstraintKinds, DataKinds, KindSignatures, PolyKinds #-}
{-# LANGUAGE TypeFamilies, TypeOperators, UndecidableInstances, MultiParamTypeClasses #-}
-- The type-level machinery of the overloading layer: the ancestors of a
-- type and the check that one type descends from another, the attribute
-- and signal lists, the resolution of a label to a method and its
-- failures, and where a resolved symbol is documented.
module Data.GI.Base.Internal.Overloading
  ( -- * Ancestry
    ParentTypes
  , HasParentTypes
  , IsDescendantOf
    -- * Attributes and signals
  , AttributeList
  , HasAttributeList
  , ResolveAttribute
  , SignalList
  , ResolveSignal
    -- * Methods
  , OverloadedMethod (..)
  , OverloadedMethodInfo (..)
  , MethodProxy (..)
  , MethodResolutionFailed
  , UnsupportedMethodError
    -- * Documentation
  , ResolvedSymbolInfo (..)
  ) where

import Data.Kind (Constraint, Type)
import qualified Data.Text as T
import GHC.TypeLits (ErrorMessage (..), Symbol, TypeError)


-- | Every type a value of the type is also: the ancestors of a class and
-- the interfaces they implement, or the prerequisites of an interface,
-- all in one flat list.
type family ParentTypes (a :: Type) :: [Type]

-- | The types whose ancestry is known ('ParentTypes' has an instance).
class HasParentTypes (o :: Type)

-- | That the type d is a or has a among its 'ParentTypes'; a type error
-- naming both otherwise.
type family IsDescendantOf (a :: Type) (d :: Type) :: Constraint where
  IsDescendantOf d d = ()
  IsDescendantOf a d = (HasParentTypes d, CheckAncestor a d (Elem a (ParentTypes d)))

type family Elem (x :: Type) (xs :: [Type]) :: Bool where
  Elem x '[] = 'False
  Elem x (x ': rest) = 'True
  Elem x (y ': rest) = Elem x rest

type family CheckAncestor (a :: Type) (d :: Type) (found :: Bool) :: Constraint where
  CheckAncestor a d 'True = ()
  CheckAncestor a d 'False =
    TypeError ('Text "Required ancestor \8216" ':<>: 'ShowType a ':<>: 'Text "\8217 not found for type \8216"
               ':<>: 'ShowType d ':<>: 'Text "\8217.")

-- | The attributes of a type: each label with its attribute-info type.
type family AttributeList (a :: Type) :: [(Symbol, Type)]

-- | The types that have an 'AttributeList'.
class HasAttributeList (a :: Type)

-- | The attribute-info type of a label of the type's attribute list.
type family ResolveAttribute (label :: Symbol) (o :: Type) :: Type where
  ResolveAttribute label o = FindLabel "attribute" label o (AttributeList o)

-- | The signals of a type: each label with its signal-info type.
type family SignalList (a :: Type) :: [(Symbol, Type)]

-- | The signal-info type of a label of the type's signal list.
type family ResolveSignal (label :: Symbol) (o :: Type) :: Type where
  ResolveSignal label o = FindLabel "signal" label o (SignalList o)

type family FindLabel (kind :: Symbol) (label :: Symbol) (o :: Type) (list :: [(Symbol, Type)]) :: Type where
  FindLabel kind label o '[] =
    TypeError ('Text "Unknown " ':<>: 'Text kind ':<>: 'Text " \8216" ':<>: 'Text label
               ':<>: 'Text "\8217 for object \8216" ':<>: 'ShowType o ':<>: 'Text "\8217.")
  FindLabel kind label o ('(label, info) ': rest) = info
  FindLabel kind label o (other ': rest) = FindLabel kind label o rest

-- | The method that the method-info type info stands for, as a function
-- of the object o whose type is sig.
class OverloadedMethod (info :: Type) (o :: Type) (sig :: Type) where
  overloadedMethod :: o -> sig

-- | Where the method that info stands for is documented.
class OverloadedMethodInfo (info :: Type) (o :: Type) where
  overloadedMethodInfo :: Maybe ResolvedSymbolInfo

-- | A label resolved to the method-info type of a method of obj, for
-- asking about the method rather than calling it.
data MethodProxy (info :: Type) (obj :: Type) = MethodProxy

-- | What a method-resolution family gives for a label that names no
-- method of the type: a type error.
type family MethodResolutionFailed (label :: Symbol) (o :: Type) :: Type where
  MethodResolutionFailed label o =
    TypeError ('Text "Unknown method \8216" ':<>: 'Text label ':<>: 'Text "\8217 for type \8216"
               ':<>: 'ShowType o ':<>: 'Text "\8217.")

-- | What the method-info instance of a method that could not be bound
-- demands: a type error naming it.
type family UnsupportedMethodError (label :: Symbol) (o :: Type) :: Type where
  UnsupportedMethodError label o =
    TypeError ('Text "Unsupported method \8216" ':<>: 'Text label ':<>: 'Text "\8217 of type \8216"
               ':<>: 'ShowType o ':<>: 'Text "\8217.")

-- | The name of a symbol of the bindings and the address of its
-- documentation.
data ResolvedSymbolInfo = ResolvedSymbolInfo
  { resolvedSymbolName :: T.Text
  , resolvedSymbolURL :: T.Text
  }
  deriving (Show)
