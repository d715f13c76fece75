{-# LANGUAGE GADTs, RankNTypes, ScopedTypeVariables, TypeApplications, NamedFieldPuns #-}
-- The names a module's declarations mention, told apart by what they do:
-- a use refers to something in scope, a local binding (a parameter, a
-- pattern variable, a let or where binding) brings a name into scope for
-- part of one body, and a call is a use as the function of an application
-- (its head, or an operand of "$", "." and the like that takes a
-- function). A body is one top-level binding, instance method or default
-- method; the name a body defines is none of these.
module Check.Occurrences
  ( Occ (..)
  , Body (..)
  , occurrences
  , leaves
  ) where

import GHC.Data.Bag (bagToList)
import Data.Data (Data, Proxy (..), TypeRep, gmapQr, typeRep)
import Data.Type.Equality ((:~:) (..))
import Data.Typeable (eqT)
import GHC.Data.FastString (FastString)
import GHC.Hs
import GHC.Types.Basic (SourceText)
import GHC.Types.Name.Occurrence (occNameFS, occNameString)
import GHC.Types.Name.Reader
import GHC.Types.SrcLoc

-- | A call comes with the use of the same name.
data Occ = Use !RdrName | Bind !RdrName | Call !RdrName

-- | One body: the name it defines and what it mentions.
data Body = Body {bodyName :: !FastString, bodyOccs :: [Occ]}

-- | What the declarations mention outside any body (types, instance heads,
-- export-free parts of declarations), and each body.
occurrences :: [LHsDecl GhcPs] -> ([Occ], [Body])
occurrences decls = (foldr (\(L _ d) acc -> declTypes d acc) [] decls, concatMap (declBodies . unLoc) decls)

declBodies :: HsDecl GhcPs -> [Body]
declBodies d = case d of
  ValD _ b -> [bindBody b]
  InstD _ (ClsInstD _ ClsInstDecl {cid_binds}) -> map (bindBody . unLoc) (bagToList cid_binds)
  TyClD _ ClassDecl {tcdMeths} -> map (bindBody . unLoc) (bagToList tcdMeths)
  _ -> []

-- The parts of a declaration that are no body.
declTypes :: HsDecl GhcPs -> [Occ] -> [Occ]
declTypes d acc = case d of
  ValD {} -> acc
  SigD _ sig -> signature sig acc
  ForD _ ForeignImport {fd_sig_ty = HsIB _ t} -> typeNames t acc
  InstD _ (TyFamInstD _ (TyFamInstDecl (HsIB _ e))) -> equation e acc
  InstD _ (ClsInstD _ ClsInstDecl {cid_poly_ty = HsIB _ t, cid_sigs, cid_tyfam_insts, cid_datafam_insts}) ->
    typeNames t . flip (foldr (signature . unLoc)) cid_sigs $
      foldr (\(L _ (TyFamInstDecl (HsIB _ e))) rest -> equation e rest) (walk cid_datafam_insts acc) cid_tyfam_insts
  -- A deprecation names a declaration of the module, as a type or a
  -- constructor alike.
  WarningD {} -> acc
  TyClD _ cls@ClassDecl {} -> walk cls {tcdMeths = emptyLHsBinds} acc
  -- Data types and type families by hand, for their number and size:
  -- their own names and variables are no uses.
  TyClD _ DataDecl {tcdDataDefn = HsDataDefn {dd_ctxt = L _ ctxt, dd_kindSig, dd_cons, dd_derivs}} ->
    foldr typeNames (walk dd_kindSig (foldr (constructor . unLoc) (walk dd_derivs acc) dd_cons)) ctxt
  TyClD _ (FamDecl _ FamilyDecl {fdInfo = ClosedTypeFamily (Just eqns), fdResultSig}) ->
    foldr (\(L _ (HsIB _ e)) rest -> equation e rest) (walk fdResultSig acc) eqns
  _ -> walk d acc

constructor :: ConDecl GhcPs -> [Occ] -> [Occ]
constructor c acc = case c of
  ConDeclH98 {con_mb_cxt, con_args} -> walk con_mb_cxt $ case con_args of
    PrefixCon ts -> foldr (\(HsScaled _ t) rest -> typeNames t rest) acc ts
    InfixCon (HsScaled _ a) (HsScaled _ b) -> typeNames a (typeNames b acc)
    RecCon fields -> walk fields acc
  _ -> walk c acc

-- A body: the name a top-level or instance binding defines is not one of
-- its occurrences, nor are the variables of a top-level pattern binding.
bindBody :: HsBindLR GhcPs GhcPs -> Body
bindBody b = case b of
  FunBind {fun_id = L _ n, fun_matches} -> Body (name n) (matchGroup fun_matches [])
  PatBind {pat_lhs, pat_rhs} ->
    Body (firstName (collectPatBinders pat_lhs)) ([o | o@(Use _) <- pat pat_lhs []] ++ grhss pat_rhs [])
  PatSynBind _ PSB {psb_id = L _ n, psb_def, psb_dir} -> Body (name n) (pat psb_def (walk psb_dir []))
  _ -> Body mempty (walk b [])
  where
    name = occNameFS . rdrNameOcc
    firstName ns = case ns of
      n : _ -> name n
      [] -> mempty

-- Every name below a node, found by a walk over GHC's Data instances that
-- steps over the leaves which hold no names (locations, texts, doc
-- strings). Types and code, most of a generated module's tree, are walked
-- by hand: the generic walk costs several times as much per node.
walk :: forall d. Data d => d -> [Occ] -> [Occ]
walk d acc
  | Just Refl <- eqT @d @(LHsExpr GhcPs) = expr d acc
  | Just Refl <- eqT @d @(LHsType GhcPs) = typeNames d acc
  | Just Refl <- eqT @d @RdrName = Use d : acc
  | Just Refl <- eqT @d @(LPat GhcPs) = pat d acc
  | Just Refl <- eqT @d @(HsBindLR GhcPs GhcPs) = localBind d acc
  | Just Refl <- eqT @d @(Sig GhcPs) = signature d acc
  | Just Refl <- eqT @d @(FamEqn GhcPs (LHsType GhcPs)) = equation d acc
  -- The context of a function's equation names the function: no use.
  | Just Refl <- eqT @d @(HsMatchContext GhcPs) = acc
  | typeRep (Proxy @d) `elem` leaves = acc
  | otherwise = generic d acc

generic :: Data d => d -> [Occ] -> [Occ]
generic d acc = gmapQr (.) id walk d acc

expr :: LHsExpr GhcPs -> [Occ] -> [Occ]
expr (L _ e) acc = case e of
  HsVar _ (L _ n) -> Use n : acc
  HsApp _ f a -> heads f (expr f (expr a acc))
  HsAppType _ f t -> heads f (expr f (walk t acc))
  OpApp _ l op r -> calls l op r (expr l (expr op (expr r acc)))
  HsPar _ x -> expr x acc
  NegApp _ x _ -> expr x acc
  SectionL _ x op -> heads op (expr x (expr op acc))
  SectionR _ op x -> heads op (expr op (expr x acc))
  ExplicitList _ _ xs -> foldr expr acc xs
  HsLam _ mg -> matchGroup mg acc
  HsLamCase _ mg -> matchGroup mg acc
  HsCase _ x mg -> expr x (matchGroup mg acc)
  HsIf _ c t f -> expr c (expr t (expr f acc))
  HsLet _ (L _ bs) x -> localBinds bs (expr x acc)
  HsDo _ _ (L _ ss) -> foldr stmt acc ss
  ExprWithTySig _ x t -> expr x (walk t acc)
  HsLit {} -> acc
  HsOverLit {} -> acc
  _ -> generic e acc

stmt :: ExprLStmt GhcPs -> [Occ] -> [Occ]
stmt (L _ s) acc = case s of
  BindStmt _ p x -> pat p (expr x acc)
  BodyStmt _ x _ _ -> expr x acc
  LastStmt _ x _ _ -> expr x acc
  LetStmt _ (L _ bs) -> localBinds bs acc
  _ -> generic s acc

matchGroup :: MatchGroup GhcPs (LHsExpr GhcPs) -> [Occ] -> [Occ]
matchGroup mg acc = case mg of
  MG {mg_alts = L _ alts} -> foldr match acc alts

match :: LMatch GhcPs (LHsExpr GhcPs) -> [Occ] -> [Occ]
match (L _ m) acc = case m of
  Match {m_pats, m_grhss} -> foldr pat (grhss m_grhss acc) m_pats

grhss :: GRHSs GhcPs (LHsExpr GhcPs) -> [Occ] -> [Occ]
grhss g acc = case g of
  GRHSs {grhssGRHSs, grhssLocalBinds = L _ bs} -> foldr grhs (localBinds bs acc) grhssGRHSs
  where
    grhs (L _ (GRHS _ guards body)) rest = foldr stmt (expr body rest) guards

localBinds :: HsLocalBinds GhcPs -> [Occ] -> [Occ]
localBinds bs acc = case bs of
  HsValBinds _ (ValBinds _ binds sigs) -> foldr (localBind . unLoc) (foldr (signature . unLoc) acc sigs) (bagToList binds)
  EmptyLocalBinds _ -> acc
  _ -> generic bs acc

localBind :: HsBindLR GhcPs GhcPs -> [Occ] -> [Occ]
localBind b acc = case b of
  FunBind {fun_id = L _ n, fun_matches} -> Bind n : matchGroup fun_matches acc
  PatBind {pat_lhs, pat_rhs} -> pat pat_lhs (grhss pat_rhs acc)
  _ -> generic b acc

pat :: LPat GhcPs -> [Occ] -> [Occ]
pat (L _ p) acc = case p of
  VarPat _ (L _ n) -> Bind n : acc
  WildPat _ -> acc
  AsPat _ (L _ n) q -> Bind n : pat q acc
  ParPat _ q -> pat q acc
  BangPat _ q -> pat q acc
  LazyPat _ q -> pat q acc
  TuplePat _ qs _ -> foldr pat acc qs
  ListPat _ qs -> foldr pat acc qs
  ConPat {pat_con = L _ c, pat_args = PrefixCon qs} -> Use c : foldr pat acc qs
  NPlusKPat _ (L _ n) _ _ _ _ -> Bind n : acc
  LitPat {} -> acc
  NPat {} -> acc
  _ -> generic p acc

-- An equation of a type family, or a type instance (the method and
-- attribute resolution families have hundreds).
equation :: FamEqn GhcPs (LHsType GhcPs) -> [Occ] -> [Occ]
equation e acc = case e of
  FamEqn {feqn_tycon = L _ n, feqn_pats, feqn_rhs} -> Use n : foldr arg (typeNames feqn_rhs acc) feqn_pats
  where
    arg a rest = case a of
      HsValArg t -> typeNames t rest
      HsTypeArg _ t -> typeNames t rest
      HsArgPar _ -> rest

-- A signature's names are those of the bindings it describes.
signature :: Sig GhcPs -> [Occ] -> [Occ]
signature s acc = case s of
  TypeSig _ _ (HsWC _ (HsIB _ t)) -> typeNames t acc
  PatSynSig _ _ t -> walk t acc
  ClassOpSig _ _ _ t -> walk t acc
  _ -> acc

-- The calls an operator application makes: the operator itself, and the
-- operands that an operator of the prelude applies.
calls :: LHsExpr GhcPs -> LHsExpr GhcPs -> LHsExpr GhcPs -> [Occ] -> [Occ]
calls l op r acc = heads op $ case operator op of
  Just o
    | o `elem` ["$", "$!", "<$>", "=<<", "<=<"] -> heads l acc
    | o `elem` [".", ">=>"] -> heads l (heads r acc)
    | o == ">>=" -> heads r acc
  _ -> acc
  where
    operator (L _ (HsVar _ (L _ n))) = Just (occNameString (rdrNameOcc n))
    operator _ = Nothing

-- The name at the head of an expression that is applied.
heads :: LHsExpr GhcPs -> [Occ] -> [Occ]
heads (L _ e) acc = case e of
  HsVar _ (L _ n) -> Call n : acc
  HsPar _ x -> heads x acc
  HsApp _ f _ -> heads f acc
  HsAppType _ f _ -> heads f acc
  _ -> acc

typeNames :: LHsType GhcPs -> [Occ] -> [Occ]
typeNames (L _ t) acc = case t of
  HsTyVar _ _ (L _ n) -> Use n : acc
  HsAppTy _ a b -> typeNames a (typeNames b acc)
  HsFunTy _ arrow a b -> walk arrow (typeNames a (typeNames b acc))
  HsListTy _ a -> typeNames a acc
  HsTupleTy _ _ ts -> foldr typeNames acc ts
  HsOpTy _ a (L _ op) b -> Use op : typeNames a (typeNames b acc)
  HsParTy _ a -> typeNames a acc
  HsKindSig _ a k -> typeNames a (typeNames k acc)
  HsBangTy _ _ a -> typeNames a acc
  HsExplicitListTy _ _ ts -> foldr typeNames acc ts
  HsExplicitTupleTy _ ts -> foldr typeNames acc ts
  HsTyLit _ _ -> acc
  HsDocTy _ a _ -> typeNames a acc
  HsQualTy {hst_ctxt = L _ ctxt, hst_body} -> foldr typeNames (typeNames hst_body acc) ctxt
  HsForAllTy {hst_tele, hst_body} -> walk hst_tele (typeNames hst_body acc)
  HsStarTy {} -> acc
  _ -> gmapQr (.) id walk t acc

leaves :: [TypeRep]
leaves =
  [ typeRep (Proxy @SrcSpan)
  , typeRep (Proxy @FastString)
  , typeRep (Proxy @String)
  , typeRep (Proxy @SourceText)
  , typeRep (Proxy @HsDocString)
  , typeRep (Proxy @NoExtField)
  , typeRep (Proxy @Bool)
  , typeRep (Proxy @Integer)
  ]
