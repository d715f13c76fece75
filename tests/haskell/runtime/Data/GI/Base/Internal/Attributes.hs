{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE AllowAmbiguousTypes, ConstraintKinds, DataKinds, DefaultSignatures, FlexibleContexts #-}
{-# LANGUAGE FlexibleInstances #-}
{-# LANGUAGE GADTs, KindSignatures, MultiParamTypeClasses, PolyKinds, RankNTypes #-}
{-# LANGUAGE ScopedTypeVariables, TypeApplications, TypeFamilies, TypeOperators #-}
{-# LANGUAGE UndecidableInstances #-}
-- Attributes: the class through which the overloaded attribute operations
-- reach a property or a structure field (its attribute-info type), the
-- operations a user writes (@get obj #label@, @set obj [#label := v]@)
-- and the checks that the label is an attribute of the type and allows
-- the operation.
module Data.GI.Base.Internal.Attributes
  ( AttrInfo (..)
  , AttrOpTag (..)
  , AttrOp (..)
  , AttrLabelProxy (..)
  , AttrOpAllowed
  , AttrGetC
  , AttrSetC
  , AttrClearC
  , AttrConstructC
  , get
  , set
  , clear
  , construct
  ) where

import Control.Monad.IO.Class (MonadIO, liftIO)
import Data.Kind (Constraint, Type)
import Data.Proxy (Proxy (..))
import GHC.OverloadedLabels (IsLabel (..))
import GHC.TypeLits (ErrorMessage (..), Symbol, TypeError)

import Data.GI.Base.Internal.GValue (GValueConstruct)
import Data.GI.Base.Internal.Overloading (HasAttributeList, ResolveAttribute, ResolvedSymbolInfo)

-- | The operations an attribute may allow.
data AttrOpTag = AttrGet | AttrSet | AttrConstruct | AttrClear | AttrPut

-- | What the attribute operations know of one attribute, through its
-- attribute-info type: the operations it allows, the constraint on the
-- types of the values that have it (the base type), on the values it is
-- set to and transferred from, the type it is got as and transferred
-- to, its name and the type that declares it, and the accessors.
--
-- The generated instances leave the methods' types to the class, so each
-- is as precise as the generated accessors allow: the base type is any
-- type of the base constraint, a getter gives the get type, a setter
-- takes any value of the set constraint, a put (allowed only where the
-- setter takes exactly the get type) takes the get type back, and a
-- transfer turns a value of the transfer constraint into the transfer
-- type, for the base type its proxy names.
class AttrInfo (info :: Type) where
  type AttrAllowedOps info :: [AttrOpTag]
  type AttrBaseTypeConstraint info :: Type -> Constraint
  type AttrGetType info :: Type
  type AttrSetTypeConstraint info :: Type -> Constraint
  type AttrTransferTypeConstraint info :: Type -> Constraint
  type AttrTransferType info :: Type
  type AttrLabel info :: Symbol
  type AttrOrigin info :: Type

  attrGet :: AttrBaseTypeConstraint info o => o -> IO (AttrGetType info)
  attrSet :: (AttrBaseTypeConstraint info o, AttrSetTypeConstraint info b) => o -> b -> IO ()
  attrClear :: AttrBaseTypeConstraint info o => o -> IO ()
  attrConstruct :: (AttrBaseTypeConstraint info o, AttrSetTypeConstraint info b) => b -> IO (GValueConstruct o)
  attrTransfer ::
    (AttrBaseTypeConstraint info o, AttrTransferTypeConstraint info b) =>
    Proxy o -> b -> IO (AttrTransferType info)
  attrPut :: AttrBaseTypeConstraint info o => o -> AttrGetType info -> IO ()
  -- | Where the attribute is documented.
  dbgAttrInfo :: Maybe ResolvedSymbolInfo

  -- Only the instances that name no put have one by default: a structure
  -- field's and the placeholder of a property that could not be bound. A
  -- property's instance names its put (undefined when it allows none).
  default attrPut ::
    (PutLeftOut info (AttrBaseTypeConstraint info), AttrBaseTypeConstraint info o) =>
    o -> AttrGetType info -> IO ()
  attrPut _ _ = error "attrPut: the attribute does not allow a put"
  -- Only the placeholder of a property that could not be bound names no
  -- documentation.
  default dbgAttrInfo :: DocumentationLeftOut info (AttrBaseTypeConstraint info) => Maybe ResolvedSymbolInfo
  dbgAttrInfo = Nothing

-- | That the attribute-info instance may leave its put out: its base type
-- constraint is an equality (with a structure, for a structure's field; with
-- (), for a property's placeholder), not a property owner's class.
type family PutLeftOut (info :: Type) (base :: Type -> Constraint) :: Constraint where
  PutLeftOut info ((~) x) = ()
  PutLeftOut info base =
    TypeError ('Text "The attribute-info instance \8216" ':<>: 'ShowType info
               ':<>: 'Text "\8217 of a property names no attrPut.")

-- | That the attribute-info instance may leave its documentation out: it
-- is a property's placeholder, whose base type constraint is an equality
-- with ().
type family DocumentationLeftOut (info :: Type) (base :: Type -> Constraint) :: Constraint where
  DocumentationLeftOut info ((~) ()) = ()
  DocumentationLeftOut info base =
    TypeError ('Text "The attribute-info instance \8216" ':<>: 'ShowType info ':<>: 'Text "\8217 names no dbgAttrInfo.")

-- | A label (@#label@) naming an attribute.
data AttrLabelProxy (label :: Symbol) = AttrLabelProxy

instance (a ~ x) => IsLabel x (AttrLabelProxy a) where
  fromLabel = AttrLabelProxy

-- | That the attribute allows the operation; a type error naming the
-- attribute and its type otherwise.
type AttrOpAllowed (tag :: AttrOpTag) (info :: Type) (obj :: Type) =
  OpAllowed tag (AttrAllowedOps info) (AttrLabel info) (AttrOrigin info) obj

type family OpAllowed (tag :: AttrOpTag) (ops :: [AttrOpTag]) (label :: Symbol) (origin :: Type) (obj :: Type) :: Constraint where
  OpAllowed tag '[] label origin obj =
    TypeError ('Text "Attribute \8216" ':<>: 'Text label ':<>: 'Text "\8217 of \8216" ':<>: 'ShowType origin
               ':<>: 'Text "\8217 used on \8216" ':<>: 'ShowType obj ':<>: 'Text "\8217 does not allow "
               ':<>: 'ShowType tag ':<>: 'Text ".")
  OpAllowed tag (tag ': ops) label origin obj = ()
  OpAllowed tag (other ': ops) label origin obj = OpAllowed tag ops label origin obj

-- | The attribute a label resolves to on the type, with what it needs of
-- the type.
type AttrResolves (info :: Type) (attr :: Symbol) (obj :: Type) =
  (HasAttributeList obj, info ~ ResolveAttribute attr obj, AttrInfo info, AttrBaseTypeConstraint info obj)

type AttrGetC info obj attr result =
  (AttrResolves info attr obj, AttrOpAllowed 'AttrGet info obj, result ~ AttrGetType info)

type AttrSetC info obj attr value =
  (AttrResolves info attr obj, AttrOpAllowed 'AttrSet info obj, AttrSetTypeConstraint info value)

type AttrClearC info obj attr = (AttrResolves info attr obj, AttrOpAllowed 'AttrClear info obj)

type AttrConstructC info obj attr value =
  (AttrResolves info attr obj, AttrOpAllowed 'AttrConstruct info obj, AttrSetTypeConstraint info value)

infixr 0 :=, :=>, :~, :~>, :&=

-- | An operation on an attribute of a value of type obj, of the kind tag
-- (setting, or constructing).
data AttrOp (obj :: Type) (tag :: AttrOpTag) where
  -- | Sets the attribute to the value.
  (:=) ::
    (AttrResolves info attr obj, AttrOpAllowed tag info obj, AttrSetTypeConstraint info b) =>
    AttrLabelProxy (attr :: Symbol) -> b -> AttrOp obj tag
  -- | Sets the attribute to the result of the action.
  (:=>) ::
    (AttrResolves info attr obj, AttrOpAllowed tag info obj, AttrSetTypeConstraint info b) =>
    AttrLabelProxy (attr :: Symbol) -> IO b -> AttrOp obj tag
  -- | Sets the attribute to the function of its value.
  (:~) ::
    ( AttrResolves info attr obj, tag ~ 'AttrSet, AttrOpAllowed 'AttrSet info obj
    , AttrOpAllowed 'AttrGet info obj, AttrSetTypeConstraint info b, a ~ AttrGetType info ) =>
    AttrLabelProxy (attr :: Symbol) -> (a -> b) -> AttrOp obj tag
  -- | Sets the attribute to the result of the action on its value.
  (:~>) ::
    ( AttrResolves info attr obj, tag ~ 'AttrSet, AttrOpAllowed 'AttrSet info obj
    , AttrOpAllowed 'AttrGet info obj, AttrSetTypeConstraint info b, a ~ AttrGetType info ) =>
    AttrLabelProxy (attr :: Symbol) -> (a -> IO b) -> AttrOp obj tag
  -- | Sets the attribute to the transfer of the value.
  (:&=) ::
    ( AttrResolves info attr obj, AttrOpAllowed tag info obj, AttrTransferTypeConstraint info b
    , AttrSetTypeConstraint info (AttrTransferType info) ) =>
    AttrLabelProxy (attr :: Symbol) -> b -> AttrOp obj tag

-- | The attribute's value.
get :: forall info attr obj result m. (AttrGetC info obj attr result, MonadIO m) =>
  obj -> AttrLabelProxy (attr :: Symbol) -> m result
get o _ = liftIO (attrGet @info o)

-- | Sets the attributes in order.
set :: forall o m. MonadIO m => o -> [AttrOp o 'AttrSet] -> m ()
set o = liftIO . mapM_ setOne
  where
    setOne :: AttrOp o 'AttrSet -> IO ()
    setOne ((_ :: AttrLabelProxy attr) := v) = attrSet @(ResolveAttribute attr o) o v
    setOne ((_ :: AttrLabelProxy attr) :=> action) = action >>= attrSet @(ResolveAttribute attr o) o
    setOne ((_ :: AttrLabelProxy attr) :~ f) =
      attrGet @(ResolveAttribute attr o) o >>= attrSet @(ResolveAttribute attr o) o . f
    setOne ((_ :: AttrLabelProxy attr) :~> f) =
      attrGet @(ResolveAttribute attr o) o >>= f >>= attrSet @(ResolveAttribute attr o) o
    setOne ((_ :: AttrLabelProxy attr) :&= v) =
      attrTransfer @(ResolveAttribute attr o) (Proxy :: Proxy o) v
        >>= attrSet @(ResolveAttribute attr o) o

-- | Sets the attribute to its empty value.
clear :: forall info attr obj m. (AttrClearC info obj attr, MonadIO m) =>
  obj -> AttrLabelProxy (attr :: Symbol) -> m ()
clear o _ = liftIO (attrClear @info o)

-- | The construction argument of an attribute operation.
construct :: forall o. AttrOp o 'AttrConstruct -> IO (GValueConstruct o)
construct ((_ :: AttrLabelProxy attr) := v) = attrConstruct @(ResolveAttribute attr o) v
construct ((_ :: AttrLabelProxy attr) :=> action) = action >>= attrConstruct @(ResolveAttribute attr o)
construct ((_ :: AttrLabelProxy attr) :&= v) =
  attrTransfer @(ResolveAttribute attr o) (Proxy :: Proxy o) v >>= attrConstruct @(ResolveAttribute attr o)
