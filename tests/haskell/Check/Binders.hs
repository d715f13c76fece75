{-# LANGUAGE DeriveGeneric, DeriveAnyClass, GADTs, RankNTypes, ScopedTypeVariables,
             TypeApplications, NamedFieldPuns #-}
-- The variables a body binds, scope by scope: what GHC rejects (a name
-- bound twice by one equation's parameters, one pattern or one let group)
-- and what it accepts but generated code never means (a local that hides
-- a parameter of its definition or a variable of an enclosing scope, and
-- a do block or pattern guard that binds a name it bound already, so that
-- the later code silently reads the wrong value).
module Check.Binders
  ( BindingKind (..)
  , Site (..)
  , BindingFault (..)
  , bindingFaults
  , siteText
  ) where

import Control.DeepSeq (NFData)
import Data.Data (Data, Proxy (..), gmapQr, typeRep)
import Data.List (foldl')
import qualified Data.Map.Strict as Map
import Data.Map.Strict (Map)
import qualified Data.Set as Set
import Data.Set (Set)
import Data.Type.Equality ((:~:) (..))
import Data.Typeable (eqT)
import GHC.Data.Bag (bagToList)
import GHC.Data.FastString (FastString)
import GHC.Generics (Generic)
import GHC.Hs
import GHC.Types.Name.Occurrence (occNameFS)
import GHC.Types.Name.Reader (rdrNameOcc)
import GHC.Types.SrcLoc

import Check.Occurrences (leaves)

data BindingKind
  = HidesVariable -- ^ a local takes the name of a variable of an enclosing scope
  | RepeatedParameter -- ^ a definition's equation names one parameter twice
  | RepeatedBinding -- ^ one block (a do block, a let, a pattern) binds a name twice
  deriving (Eq, Ord, Show, Generic, NFData)

-- | Where a local binding is made.
data Site = DoBlock | LetGroup | WhereGroup | Lambda | CaseAlternative | PatternGuard | LocalFunction
  deriving (Eq, Ord, Show, Generic, NFData)

siteText :: Site -> String
siteText s = case s of
  DoBlock -> "a do block"
  LetGroup -> "a let"
  WhereGroup -> "a where"
  Lambda -> "a lambda's patterns"
  CaseAlternative -> "a case alternative's pattern"
  PatternGuard -> "a guard"
  LocalFunction -> "a local function's parameters"

-- | One fault: the body it is in (by the name it defines), the variable,
-- where it is bound, and, for a shadowing, whether the hidden variable is
-- a parameter of the definition (or else a local of an enclosing scope).
data BindingFault = BindingFault
  { faultKind :: !BindingKind
  , faultBody :: !FastString
  , faultName :: !FastString
  , faultSite :: !(Maybe Site) -- ^ none for the definition's own parameters
  , faultHidesParameter :: !Bool
  }
  deriving (Generic, NFData)

-- What a name in scope is: a parameter of the definition or a local.
data Binder = Parameter | Local

-- The walk's state at a point of a body: the body's name and what is in
-- scope there (locals only: top-level names and imports are other checks').
data Walk = Walk {walkBody :: !FastString, walkScope :: !(Map FastString Binder)}

type Faults = [BindingFault] -> [BindingFault]

-- | The binding faults of a module's bodies (top-level bindings, instance
-- methods, default methods), in order.
bindingFaults :: [LHsDecl GhcPs] -> [BindingFault]
bindingFaults decls = foldr (\(L _ d) acc -> decl d acc) [] decls
  where
    decl d acc = case d of
      ValD _ b -> definition b acc
      InstD _ (ClsInstD _ ClsInstDecl {cid_binds}) -> foldr (definition . unLoc) acc (bagToList cid_binds)
      TyClD _ ClassDecl {tcdMeths} -> foldr (definition . unLoc) acc (bagToList tcdMeths)
      _ -> acc

-- A definition: each equation's parameters are in scope in its body.
definition :: HsBindLR GhcPs GhcPs -> Faults
definition b acc = case b of
  FunBind {fun_id = L _ n, fun_matches = MG {mg_alts = L _ alts}} -> foldr (equation (nameOf n)) acc alts
  PatBind {pat_lhs, pat_rhs} ->
    grhss (Walk (firstName (collectPatBinders pat_lhs)) Map.empty) pat_rhs acc
  _ -> acc
  where
    firstName ns = case ns of
      n : _ -> nameOf n
      [] -> mempty
    equation body (L _ Match {m_pats, m_grhss}) rest =
      let names = concatMap patNames m_pats
          twice = [BindingFault RepeatedParameter body n Nothing False | n <- repeated names]
       in twice ++ grhss (Walk body (Map.fromList [(n, Parameter) | n <- names])) m_grhss rest

-- Brings the names a site binds at once into scope. A name the site
-- binds twice, or that the block it belongs to bound before, is bound
-- twice; one an enclosing scope binds is hidden.
bring :: Walk -> Site -> Set FastString -> [FastString] -> (Walk, Faults)
bring w site block names = case names of
  [] -> (w, id)
  -- The usual case: one name, with no repeats to look for.
  [n] -> (w {walkScope = Map.insert n Local scope}, (again n ++))
  _ ->
    ( w {walkScope = foldl' (\m n -> Map.insert n Local m) scope names}
    , (([fault RepeatedBinding n False | n <- repeated names] ++ concatMap again (unique names)) ++)
    )
  where
    scope = walkScope w
    fault kind n = BindingFault kind (walkBody w) n (Just site)
    again n
      | n `Set.member` block = [fault RepeatedBinding n False]
      | otherwise = case Map.lookup n scope of
          Just Parameter -> [fault HidesVariable n True]
          Just Local -> [fault HidesVariable n False]
          Nothing -> []

-- The names bound twice in a list, each once; and the list without
-- repeats.
repeated, unique :: [FastString] -> [FastString]
repeated names = [n | (n, c) <- Map.toList (Map.fromListWith (+) [(n, 1 :: Int) | n <- names]), c > 1]
unique = Set.toList . Set.fromList

nameOf :: IdP GhcPs -> FastString
nameOf = occNameFS . rdrNameOcc

patNames :: LPat GhcPs -> [FastString]
patNames = map nameOf . collectPatBinders

-- Right-hand sides: the where group is in scope in every guard and body.
grhss :: Walk -> GRHSs GhcPs (LHsExpr GhcPs) -> Faults
grhss w GRHSs {grhssGRHSs, grhssLocalBinds = L _ bs} acc =
  let (w', faults) = bring w WhereGroup Set.empty (groupNames bs)
   in faults (groupBodies w' bs (foldr (grhs w') acc grhssGRHSs))

-- A guarded right-hand side: the guards bind in order, the body sees them
-- all.
grhs :: Walk -> LGRHS GhcPs (LHsExpr GhcPs) -> Faults
grhs w (L _ (GRHS _ guards body)) acc = stmts w PatternGuard Set.empty guards (\w' -> expr w' body) acc

-- The statements of a do block or guard: each binding is in scope in the
-- statements after it, and the continuation sees them all.
stmts :: Walk -> Site -> Set FastString -> [ExprLStmt GhcPs] -> (Walk -> Faults) -> Faults
stmts w _ _ [] k acc = k w acc
stmts w site block (L _ s : rest) k acc = case s of
  BindStmt _ p x ->
    let names = patNames p
        (w', faults) = bring w site block names
     in expr w x (faults (stmts w' site (addAll names block) rest k acc))
  LetStmt _ (L _ bs) ->
    let names = groupNames bs
        (w', faults) = bring w site block names
     in faults (groupBodies w' bs (stmts w' site (addAll names block) rest k acc))
  BodyStmt _ x _ _ -> expr w x (stmts w site block rest k acc)
  LastStmt _ x _ _ -> expr w x (stmts w site block rest k acc)
  _ -> generic w s (stmts w site block rest k acc)
  where
    addAll names set = foldl' (flip Set.insert) set names

-- The names a let or where group binds.
groupNames :: HsLocalBinds GhcPs -> [FastString]
groupNames bs = case bs of
  HsValBinds _ (ValBinds _ binds _) -> concatMap (names . unLoc) (bagToList binds)
  _ -> []
  where
    names b = case b of
      FunBind {fun_id = L _ n} -> [nameOf n]
      PatBind {pat_lhs} -> patNames pat_lhs
      _ -> []

-- The bodies of a group's bindings, the group in scope; a local function's
-- parameters are in scope in its body.
groupBodies :: Walk -> HsLocalBinds GhcPs -> Faults
groupBodies w bs acc = case bs of
  HsValBinds _ (ValBinds _ binds _) -> foldr (binding . unLoc) acc (bagToList binds)
  EmptyLocalBinds _ -> acc
  _ -> generic w bs acc
  where
    binding b rest = case b of
      FunBind {fun_matches} -> alternatives w LocalFunction fun_matches rest
      PatBind {pat_rhs} -> grhss w pat_rhs rest
      _ -> generic w b rest

-- The alternatives of a lambda, a case or a local function: each one's
-- patterns are in scope in its right-hand sides.
alternatives :: Walk -> Site -> MatchGroup GhcPs (LHsExpr GhcPs) -> Faults
alternatives w site MG {mg_alts = L _ alts} acc = foldr alternative acc alts
  where
    alternative (L _ Match {m_pats, m_grhss}) rest =
      let (w', faults) = bring w site Set.empty (concatMap patNames m_pats)
       in faults (grhss w' m_grhss rest)

expr :: Walk -> LHsExpr GhcPs -> Faults
expr w (L _ e) acc = case e of
  HsVar {} -> acc
  HsLit {} -> acc
  HsOverLit {} -> acc
  HsApp _ f a -> expr w f (expr w a acc)
  HsAppType _ f _ -> expr w f acc
  OpApp _ l op r -> expr w l (expr w op (expr w r acc))
  HsPar _ x -> expr w x acc
  NegApp _ x _ -> expr w x acc
  SectionL _ x op -> expr w x (expr w op acc)
  SectionR _ op x -> expr w op (expr w x acc)
  ExplicitList _ _ xs -> foldr (expr w) acc xs
  HsLam _ mg -> alternatives w Lambda mg acc
  HsLamCase _ mg -> alternatives w CaseAlternative mg acc
  HsCase _ x mg -> expr w x (alternatives w CaseAlternative mg acc)
  HsIf _ c t f -> expr w c (expr w t (expr w f acc))
  HsMultiIf _ gs -> foldr (grhs w) acc gs
  HsLet _ (L _ bs) x ->
    let (w', faults) = bring w LetGroup Set.empty (groupNames bs)
     in faults (groupBodies w' bs (expr w' x acc))
  HsDo _ _ (L _ ss) -> stmts w DoBlock Set.empty ss (\_ rest -> rest) acc
  ExprWithTySig _ x _ -> expr w x acc
  _ -> generic w e acc

-- Any other node: the expressions below it, in the same scope. Types and
-- the leaves that hold no code are stepped over.
generic :: forall d. Data d => Walk -> d -> Faults
generic w = gmapQr (.) id sub
  where
    sub :: forall c. Data c => c -> Faults
    sub c acc
      | Just Refl <- eqT @c @(LHsExpr GhcPs) = expr w c acc
      | Just Refl <- eqT @c @(LHsType GhcPs) = acc
      | typeRep (Proxy @c) `elem` leaves = acc
      | otherwise = generic w c acc
