{-# LANGUAGE DeriveGeneric, DeriveAnyClass, GADTs, RankNTypes, ScopedTypeVariables,
             TypeApplications, NamedFieldPuns #-}
-- What the renamer check needs of one parsed module or boot file: its name,
-- export list, imports, the names it defines (with their kind and, for
-- types and classes, their children), its instance heads, the qualified
-- names and the unqualified names its code uses, the local bindings that
-- take a name their body also calls, the variables a body binds twice or
-- that hide another of its variables (Check.Binders), the strings of a
-- top-level binding named "modules" (the configuration module's list) and
-- the names its deprecation pragmas give.
--
-- Extraction keeps no part of GHC's syntax tree: the facts are small and
-- fully evaluated, so a whole corpus of them fits in memory while each tree
-- is dropped after its file.
module Check.Facts
  ( Space (..)
  , Key (..)
  , Ref (..)
  , DefKind (..)
  , Def (..)
  , Children (..)
  , Item (..)
  , ExportEntry (..)
  , Import (..)
  , TyTree (..)
  , InstKind (..)
  , Instance (..)
  , Facts (..)
  , extractFacts
  , isGenerated
  , showKey
  , showRef
  ) where

import Control.DeepSeq (NFData, force)
import Data.Data (Data, Proxy (..), gmapQr, typeRep)
import Data.List (foldl')
import qualified Data.Map.Strict as Map
import qualified Data.Set as Set
import Data.Type.Equality ((:~:) (..))
import Data.Typeable (eqT)
import GHC.Data.FastString (FastString, fsLit, unpackFS)
import GHC.Generics (Generic)
import GHC.Hs
import GHC.Types.Name.Occurrence
import GHC.Types.Name.Reader
import GHC.Types.SrcLoc
import GHC.Unit.Module.Name (moduleNameFS)
import GHC.Unit.Types (IsBootInterface (..))

import Check.Binders (BindingFault, bindingFaults)
import Check.Occurrences

-- | GHC's three name spaces as the check tells them apart: values
-- (functions, fields, methods), data constructors and pattern synonyms,
-- and types (types, classes, families).
data Space = Values | Constructors | Types
  deriving (Eq, Ord, Show, Generic, NFData)

data Key = Key {keySpace :: !Space, keyName :: !FastString}
  deriving (Eq, Ord, Generic, NFData)

-- | A name as the code writes it: a qualifier (an import's alias) or none.
data Ref = Ref {refQualifier :: !(Maybe FastString), refKey :: !Key}
  deriving (Eq, Ord, Generic, NFData)

data DefKind
  = DataDef | NewtypeDef | SynonymDef | FamilyDef | ClassDef | ValueDef | PatternDef
  | ConstructorDef | FieldDef | MethodDef | AssociatedDef
  deriving (Eq, Show, Generic, NFData)

-- | A name the module defines. Types and classes list their children
-- (constructors and fields, methods and associated families), which are
-- definitions of their own too.
data Def = Def {defKey :: !Key, defKind :: !DefKind, defChildren :: ![Key]}
  deriving (Generic, NFData)

data Children = NoChildren | AllChildren | SomeChildren ![Ref]
  deriving (Generic, NFData)

-- | An entry of an import or export list that names something.
data Item = Item {itemRef :: !Ref, itemChildren :: !Children}
  deriving (Generic, NFData)

data ExportEntry = ExportItem !Item | ExportModule !FastString
  deriving (Generic, NFData)

data Import = Import
  { importModule :: !FastString
  , importAs :: !FastString -- ^ the alias, or the module's name without one
  , importQualified :: !Bool
  , importSource :: !Bool -- ^ a {-# SOURCE #-} import
  , importList :: !(Maybe [Item]) -- ^ the names imported, when listed
  , importHiding :: ![Item]
  }
  deriving (Generic, NFData)

-- | An instance head with its type variables numbered in order of
-- appearance, so that heads written with other variable names compare
-- equal.
data TyTree
  = TCon !Ref
  | TVar !Int
  | TApp TyTree TyTree
  | TFun TyTree TyTree
  | TList TyTree
  | TTuple [TyTree]
  | TPromotedList [TyTree]
  | TPromotedTuple [TyTree]
  | TLit String
  deriving (Eq, Ord, Generic, NFData)

data InstKind = ClassInstance | FamilyInstance
  deriving (Eq, Ord, Show, Generic, NFData)

data Instance = Instance {instKind :: !InstKind, instHead :: !TyTree}
  deriving (Generic, NFData)

data Facts = Facts
  { factsModule :: !FastString -- ^ the name the module header declares
  , factsExports :: !(Maybe [ExportEntry])
  , factsImports :: ![Import]
  , factsDefs :: ![Def]
  , factsDefMap :: !(Map.Map Key Def) -- ^ the definitions by name, the first of each
  , factsInstances :: ![Instance]
  , factsQualified :: ![Ref] -- ^ each qualified name the code uses, once
  , factsTypeNames :: ![FastString] -- ^ each unqualified type-space name, once
  , factsUses :: ![Key]
  -- ^ each unqualified value or constructor name used where no local
  -- binding of its body gives it, once
  , factsShadows :: ![(FastString, FastString)]
  -- ^ per body (by the name it defines), each name that a local binding
  -- of the body takes and that the body also calls
  , factsBindingFaults :: ![BindingFault]
  , factsModuleList :: !(Maybe [FastString])
  , factsWarned :: ![FastString] -- ^ the names of the module's deprecation and warning pragmas
  }
  deriving (Generic, NFData)

-- | Whether a module name is one the generator writes: every generated
-- module lives under "GI."; everything else (the run-time library,
-- base, text, ...) is outside the generated set.
isGenerated :: FastString -> Bool
isGenerated m = take 3 (unpackFS m) == "GI."

showKey :: Key -> String
showKey (Key _ n) = unpackFS n

showRef :: Ref -> String
showRef (Ref q k) = maybe "" ((++ ".") . unpackFS) q ++ showKey k

-- | The facts of a parsed file. In a boot file a type signature declares
-- a value; in a module it only describes one. When the module's settings
-- import the Prelude implicitly, that import is added as GHC adds it.
extractFacts :: Bool -> Bool -> HsModule -> Facts
extractFacts boot implicitPrelude m =
  force
    Facts
      { factsModule = maybe (fsLit "Main") (moduleNameFS . unLoc) (hsmodName m)
      , factsExports = concatMap (exportEntry . unLoc) . unLoc <$> hsmodExports m
      , factsImports = implicit ++ imports
      , factsDefs = defs
      , factsDefMap = Map.fromListWith (\_ old -> old) [(defKey d, d) | d <- defs]
      , factsInstances = concatMap (declInstances . unLoc) decls
      , factsQualified = Set.toList (Set.fromList [r | r@(Ref (Just _) _) <- refs])
      , factsTypeNames = Set.toList (Set.fromList [keyName k | Ref Nothing k@(Key Types _) <- refs])
      , factsUses =
          Set.toList . Set.fromList $
            concatMap fst bodyUses ++ [k | Use n <- outside, Just (Ref Nothing k@(Key Constructors _)) <- [nameRef n]]
      , factsShadows = concatMap snd bodyUses
      , factsBindingFaults = bindingFaults decls
      , factsModuleList = moduleList decls
      , factsWarned = [occNameFS (rdrNameOcc n) | L _ (WarningD _ (Warnings _ _ ws)) <- decls, L _ (Warning _ ns _) <- ws, L _ n <- ns]
      }
  where
    decls = hsmodDecls m
    defs = concatMap (declDefs boot . unLoc) decls
    imports = map (importFact . unLoc) (hsmodImports m)
    prelude = fsLit "Prelude"
    implicit
      | implicitPrelude && all ((/= prelude) . importModule) imports =
          [Import prelude prelude False False Nothing []]
      | otherwise = []
    (outside, bodies) = occurrences decls
    refs = [r | Use n <- outside ++ concatMap bodyOccs bodies, Just r <- [nameRef n]]
    bodyUses = map unqualifiedUses bodies

-- The unqualified values and constructors a body uses outside the local
-- bindings of their names, and the names it both binds locally and calls.
unqualifiedUses :: Body -> ([Key], [(FastString, FastString)])
unqualifiedUses (Body name occs) = (free, [(name, n) | n <- Set.toList (Set.intersection bound called)])
  where
    bound = Set.fromList [occNameFS (rdrNameOcc n) | Bind n <- occs]
    used = [k | Use n <- occs, Just (Ref Nothing k) <- [nameRef n], keySpace k /= Types]
    called = Set.fromList [keyName k | Call n <- occs, Just (Ref Nothing k@(Key Values _)) <- [nameRef n]]
    free = [k | k <- used, keySpace k == Constructors || not (keyName k `Set.member` bound)]

-- | The reference a parsed name makes; none for GHC's built-in syntax
-- (unit, lists, tuples, the function arrow) and for type variables.
nameRef :: RdrName -> Maybe Ref
nameRef (Unqual occ)
  | isTvNameSpace (occNameSpace occ) = Nothing
  | otherwise = Just (Ref Nothing (occKey occ))
nameRef (Qual q occ) = Just (Ref (Just (moduleNameFS q)) (occKey occ))
nameRef _ = Nothing

occKey :: OccName -> Key
occKey occ = Key (spaceOf (occNameSpace occ)) (occNameFS occ)

spaceOf :: NameSpace -> Space
spaceOf ns
  | isTcClsNameSpace ns = Types
  | isDataConNameSpace ns = Constructors
  | otherwise = Values

-- The string literals of a syntax tree, in order.
collectStrings :: Data a => a -> [FastString]
collectStrings x = go x []
  where
    go :: forall d. Data d => d -> [FastString] -> [FastString]
    go d acc
      | Just Refl <- eqT @d @OverLitVal = case d of
          HsIsString _ s -> s : acc
          _ -> acc
      | Just Refl <- eqT @d @(HsLit GhcPs) = case d of
          HsString _ s -> s : acc
          _ -> acc
      | typeRep (Proxy @d) `elem` leaves = acc
      | otherwise = gmapQr (.) id go d acc

-- The string list bound to a top-level "modules".
moduleList :: [LHsDecl GhcPs] -> Maybe [FastString]
moduleList decls =
  case [b | L _ (ValD _ b@FunBind {fun_id = L _ n}) <- decls, occNameString (rdrNameOcc n) == "modules"] of
    b : _ -> Just (collectStrings b)
    [] -> Nothing

-- Imports ---------------------------------------------------------------

importFact :: ImportDecl GhcPs -> Import
importFact ImportDecl {ideclName, ideclAs, ideclQualified, ideclSource, ideclHiding} =
  Import
    { importModule = name
    , importAs = maybe name (moduleNameFS . unLoc) ideclAs
    , importQualified = ideclQualified /= NotQualified
    , importSource = ideclSource == IsBoot
    , importList = case ideclHiding of
        Just (False, L _ ies) -> Just (concatMap (items . unLoc) ies)
        _ -> Nothing
    , importHiding = case ideclHiding of
        Just (True, L _ ies) -> concatMap (items . unLoc) ies
        _ -> []
    }
  where
    name = moduleNameFS (unLoc ideclName)
    items ie = [i | ExportItem i <- exportEntry ie]

exportEntry :: IE GhcPs -> [ExportEntry]
exportEntry ie = case ie of
  IEVar _ (L _ w) -> [ExportItem (Item (wrappedRef Nothing w) NoChildren)]
  IEThingAbs _ (L _ w) -> [ExportItem (Item (wrappedRef (Just Types) w) NoChildren)]
  IEThingAll _ (L _ w) -> [ExportItem (Item (wrappedRef (Just Types) w) AllChildren)]
  IEThingWith _ (L _ w) _ cs _ ->
    [ExportItem (Item (wrappedRef (Just Types) w) (SomeChildren [wrappedRef Nothing c | L _ c <- cs]))]
  IEModuleContents _ (L _ q) -> [ExportModule (moduleNameFS q)]
  _ -> []

-- The reference of a list entry: "pattern P" names a constructor, "type T"
-- a type, a thing with children a type or class; otherwise the space of
-- the name as parsed.
wrappedRef :: Maybe Space -> IEWrappedName RdrName -> Ref
wrappedRef space w = case w of
  IEPattern (L _ n) -> withSpace (Just Constructors) n
  IEType (L _ n) -> withSpace (Just Types) n
  IEName (L _ n) -> withSpace space n
  where
    withSpace s n =
      let occ = rdrNameOcc n
          key = Key (maybe (spaceOf (occNameSpace occ)) id s) (occNameFS occ)
       in case n of
            Qual q _ -> Ref (Just (moduleNameFS q)) key
            _ -> Ref Nothing key

-- Definitions ------------------------------------------------------------

declDefs :: Bool -> HsDecl GhcPs -> [Def]
declDefs boot decl = case decl of
  TyClD _ d -> tyClDefs d
  ValD _ b -> bindDefs b
  SigD _ (TypeSig _ names _) | boot -> [leaf Values ValueDef n | L _ n <- names]
  SigD _ (PatSynSig _ names _) | boot -> [leaf Constructors PatternDef n | L _ n <- names]
  ForD _ ForeignImport {fd_name = L _ n} -> [leaf Values ValueDef n]
  InstD _ (DataFamInstD _ (DataFamInstDecl (HsIB _ FamEqn {feqn_rhs}))) -> snd (dataChildren feqn_rhs)
  _ -> []

leaf :: Space -> DefKind -> RdrName -> Def
leaf space kind n = Def (Key space (occNameFS (rdrNameOcc n))) kind []

tyClDefs :: TyClDecl GhcPs -> [Def]
tyClDefs d = case d of
  FamDecl {tcdFam = FamilyDecl {fdLName = L _ n}} -> [leaf Types FamilyDef n]
  SynDecl {tcdLName = L _ n} -> [leaf Types SynonymDef n]
  DataDecl {tcdLName = L _ n, tcdDataDefn = defn@HsDataDefn {dd_ND}} ->
    let (keys, defs) = dataChildren defn
        kind = if dd_ND == NewType then NewtypeDef else DataDef
     in Def (Key Types (occNameFS (rdrNameOcc n))) kind keys : defs
  ClassDecl {tcdLName = L _ n, tcdSigs, tcdATs} ->
    let methods = [leaf Values MethodDef m | L _ (ClassOpSig _ _ ms _) <- tcdSigs, L _ m <- ms]
        families = [leaf Types AssociatedDef f | L _ FamilyDecl {fdLName = L _ f} <- tcdATs]
        children = methods ++ families
     in Def (Key Types (occNameFS (rdrNameOcc n))) ClassDef (map defKey children) : children

-- The constructors and fields of a data definition; a field shared by
-- several constructors is one definition.
dataChildren :: HsDataDefn GhcPs -> ([Key], [Def])
dataChildren HsDataDefn {dd_cons} = (map defKey defs, defs)
  where
    defs = constructors ++ fields
    constructors = [leaf Constructors ConstructorDef n | L _ c <- dd_cons, L _ n <- conNames c]
    fields =
      map (\f -> Def (Key Values f) FieldDef []) . nubOrd $
        [ occNameFS (rdrNameOcc (unLoc (rdrNameFieldOcc fo)))
        | L _ c <- dd_cons
        , RecCon (L _ flds) <- [con_args c]
        , L _ fld <- flds
        , L _ fo <- cd_fld_names fld
        ]
    conNames :: ConDecl GhcPs -> [Located RdrName]
    conNames c = case c of
      ConDeclH98 {con_name} -> [con_name]
      ConDeclGADT {con_names} -> con_names

bindDefs :: HsBind GhcPs -> [Def]
bindDefs b = case b of
  FunBind {fun_id = L _ n} -> [leaf Values ValueDef n]
  PatBind {pat_lhs} -> [leaf Values ValueDef n | n <- collectPatBinders pat_lhs]
  PatSynBind _ PSB {psb_id = L _ n, psb_args} ->
    leaf Constructors PatternDef n
      : case psb_args of
        RecCon fs -> [leaf Values FieldDef s | RecordPatSynField {recordPatSynSelectorId = L _ s} <- fs]
        _ -> []
  _ -> []

nubOrd :: Ord a => [a] -> [a]
nubOrd = go Set.empty
  where
    go _ [] = []
    go seen (x : xs)
      | x `Set.member` seen = go seen xs
      | otherwise = x : go (Set.insert x seen) xs

-- Instances ---------------------------------------------------------------

declInstances :: HsDecl GhcPs -> [Instance]
declInstances decl = case decl of
  InstD _ (ClsInstD _ ClsInstDecl {cid_poly_ty}) -> [classInstance (getLHsInstDeclHead cid_poly_ty)]
  InstD _ (TyFamInstD _ (TyFamInstDecl (HsIB _ eqn))) -> familyInstance eqn
  InstD _ (DataFamInstD _ (DataFamInstDecl (HsIB _ eqn))) -> familyInstance eqn
  DerivD _ DerivDecl {deriv_type = HsWC _ sig} -> [classInstance (getLHsInstDeclHead sig)]
  TyClD _ DataDecl {tcdLName = L _ n, tcdTyVars, tcdDataDefn = HsDataDefn {dd_derivs = L _ clauses}} ->
    [ Instance ClassInstance (TApp (head (tyTrees [t])) (derivedType n tcdTyVars))
    | L _ HsDerivingClause {deriv_clause_tys = L _ tys} <- clauses
    , HsIB _ t <- tys
    ]
  _ -> []
  where
    classInstance t = Instance ClassInstance (head (tyTrees [t]))
    familyInstance :: FamEqn GhcPs rhs -> [Instance]
    familyInstance FamEqn {feqn_tycon = L _ n, feqn_pats} =
      [Instance FamilyInstance (foldl' TApp (conTree n) (tyTrees [t | HsValArg t <- feqn_pats]))]

-- The type a deriving clause derives for: the data type applied to its
-- type variables, numbered as an instance head's.
derivedType :: RdrName -> LHsQTyVars GhcPs -> TyTree
derivedType n vars = foldl' TApp (conTree n) args
  where
    args = case vars of
      HsQTvs {hsq_explicit} -> zipWith (\i _ -> TVar i) [0 ..] hsq_explicit

conTree :: RdrName -> TyTree
conTree n = maybe (TLit (occNameString (rdrNameOcc n))) TCon (nameRef n)

-- Types as trees; type variables are numbered from 0 in order of first
-- appearance across the whole list.
tyTrees :: [LHsType GhcPs] -> [TyTree]
tyTrees = snd . many Map.empty
  where
    many vs = foldl' (\(acc, xs) x -> let (acc', x') = conv acc x in (acc', xs ++ [x'])) (vs, [])
    conv :: Map.Map FastString Int -> LHsType GhcPs -> (Map.Map FastString Int, TyTree)
    conv vs (L _ t) = case t of
      HsForAllTy {hst_body} -> conv vs hst_body
      HsQualTy {hst_body} -> conv vs hst_body
      HsTyVar _ _ (L _ (Unqual occ))
        | isTvNameSpace (occNameSpace occ) ->
            let v = occNameFS occ
             in case Map.lookup v vs of
                  Just i -> (vs, TVar i)
                  Nothing -> let i = Map.size vs in (Map.insert v i vs, TVar i)
      HsTyVar _ _ (L _ n) -> (vs, conTree n)
      HsAppTy _ f a -> two TApp f a
      HsAppKindTy _ f _ -> conv vs f
      HsFunTy _ _ a b -> two TFun a b
      HsListTy _ a -> TList <$> conv vs a
      HsTupleTy _ _ as -> TTuple <$> many vs as
      HsOpTy _ a (L _ op) b -> two (\a' b' -> TApp (TApp (conTree op) a') b') a b
      HsParTy _ a -> conv vs a
      HsKindSig _ a _ -> conv vs a
      HsDocTy _ a _ -> conv vs a
      HsBangTy _ _ a -> conv vs a
      HsExplicitListTy _ _ as -> TPromotedList <$> many vs as
      HsExplicitTupleTy _ as -> TPromotedTuple <$> many vs as
      HsTyLit _ (HsNumTy _ i) -> (vs, TLit (show i))
      HsTyLit _ (HsStrTy _ s) -> (vs, TLit (show (unpackFS s)))
      HsStarTy _ _ -> (vs, TLit "*")
      _ -> (vs, TLit "?")
      where
        two k a b =
          let (vs1, a') = conv vs a
              (vs2, b') = conv vs1 b
           in (vs2, k a' b')
