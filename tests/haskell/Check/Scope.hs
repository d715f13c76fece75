{-# LANGUAGE NamedFieldPuns #-}
-- What is in scope where, as GHC's renamer works it out: what each
-- generated module exports (following its re-exports), what each import
-- brings, and where a name written in a file comes from.
--
-- Modules outside the generated set are opaque: a name qualified by one is
-- taken to exist there. Unqualified names are another matter, since every
-- generated module imports the run-time library's prelude unqualified: an
-- opaque module supplies an unqualified name when its import list names
-- it, the prelude when it is among the names the generated code is known
-- to use from it (Check.Prelude), and any other opaque module imported
-- whole may supply any name.
module Check.Scope
  ( Unit (..)
  , Origin (..)
  , Exports (..)
  , Env (..)
  , Resolution (..)
  , buildEnv
  , targetExports
  , resolve
  , importedUnqualified
  , lookupName
  , childrenOf
  , topDefs
  , opaqueProviders
  , unknownProviders
  ) where

import Data.Graph (SCC (..), stronglyConnComp)
import Data.List (foldl', nub)
import qualified Data.Map as Map
import Data.Map (Map)
import Data.Maybe (fromMaybe)
import qualified Data.Set as Set
import GHC.Data.FastString (FastString)

import Check.Facts
import Check.Prelude

-- | One module of the corpus: the namespace folder that holds it, the
-- name its path gives, and the facts of its module file and boot file.
data Unit = Unit
  { unitName :: !FastString
  , unitNamespace :: !FastString
  , unitHs :: !(Maybe Facts)
  , unitBoot :: !(Maybe Facts)
  }

-- | Where a name is defined: the module and the name there.
data Origin = Origin {originModule :: !FastString, originKey :: !Key}
  deriving (Eq, Ord)

-- | What a module exports. An open export list re-exports an opaque
-- module, so any name may be among them. The conflicts are the names that
-- two entries of the export list give different origins (GHC rejects
-- them; the first origin is the one kept).
data Exports = Exports
  { exportMap :: !(Map Key Origin)
  , exportOpen :: !Bool
  , exportConflicts :: [(Origin, Origin)]
  }

-- | What an import brings into scope.
data Brought
  = Opaque -- ^ a module outside the generated set
  | Missing -- ^ a generated module (or the boot file a SOURCE import reads) that was not written
  | Names !Exports

data Env = Env
  { envUnits :: Map FastString Unit
  , envExports :: Map FastString Exports -- ^ of the module files
  , envBootExports :: Map FastString Exports
  }

buildEnv :: [Unit] -> Env
buildEnv units = env
  where
    env = Env unitMap exportsMap bootMap
    unitMap = Map.fromList [(unitName u, u) | u <- units]
    -- Lazily tied: a module's exports are worked out when first asked for,
    -- from the exports of the modules it re-exports. Modules whose
    -- re-exports run in a circle (an import cycle, reported as such) see
    -- only their own names.
    exportsMap = Map.fromList [(unitName u, moduleExports env (unitName u `Set.member` circular) u f) | u <- units, Just f <- [unitHs u]]
    bootMap = Map.fromList [(unitName u, ownExports (unitName u) b) | u <- units, Just b <- [unitBoot u]]
    circular = Set.fromList (concat [ms | CyclicSCC ms <- stronglyConnComp reexportGraph])
    reexportGraph =
      [ (unitName u, unitName u, [importModule i | i <- factsImports f, isGenerated (importModule i), not (importSource i), reexports f i])
      | u <- units
      , Just f <- [unitHs u]
      , Just _ <- [factsExports f]
      ]
    reexports f i =
      not (importQualified i) || importAs i `elem` [q | ExportItem (Item (Ref (Just q) _) _) <- fromMaybe [] (factsExports f)]

-- | The names a file defines at the top level or as children, each once.
topDefs :: Facts -> Map Key Def
topDefs = factsDefMap

-- A file without an export list exports every name it defines; a boot
-- file with one, the names it lists among its own (boot files re-export
-- nothing).
ownExports :: FastString -> Facts -> Exports
ownExports m f = case factsExports f of
  Nothing -> Exports (Map.mapWithKey (\k _ -> Origin m k) (topDefs f)) False []
  Just entries ->
    let defs = topDefs f
        keys = [k | ExportItem (Item (Ref Nothing k) _) <- entries, k `Map.member` defs]
        kids = concat [maybe [] defChildren (Map.lookup k defs) | ExportItem (Item (Ref Nothing k) AllChildren) <- entries]
     in Exports (Map.fromList [(k, Origin m k) | k <- keys ++ kids]) False []

moduleExports :: Env -> Bool -> Unit -> Facts -> Exports
moduleExports env circular u f = case factsExports f of
  Nothing -> ownExports (unitName u) f
  Just entries -> foldl' add (Exports Map.empty False []) entries
  where
    imports = if circular then [] else factsImports f
    add ex (ExportModule q) =
      foldl' merge ex [brought env i | i <- imports, importAs i == q, not (importQualified i)]
    add ex (ExportItem (Item ref children)) =
      let r = resolveIn env (unitName u) f imports ref
          origins = resOrigins r ++ [Origin p (refKey ref) | p <- take 1 (resOpaque r)]
          kids o = case children of
            NoChildren -> []
            AllChildren -> [Origin (originModule o) k | k <- childrenOf env o]
            SomeChildren cs ->
              [Origin (originModule o) k | k <- childrenOf env o, keyName k `elem` map (keyName . refKey) cs]
          new = concat [o : kids o | o <- take 1 origins]
       in merge ex (Names (Exports (Map.fromListWith (\_ old -> old) [(originKey o, o) | o <- new]) False []))
    merge ex Opaque = ex {exportOpen = True}
    merge ex Missing = ex
    merge ex (Names n) =
      Exports
        (Map.unionWith (\old _ -> old) (exportMap ex) (exportMap n))
        (exportOpen ex || exportOpen n)
        (exportConflicts ex ++ Map.elems (Map.filter (uncurry (/=)) (Map.intersectionWith (,) (exportMap ex) (exportMap n))))

-- | The children (constructors, fields, methods, associated families) of a
-- type or class defined in a generated module.
childrenOf :: Env -> Origin -> [Key]
childrenOf env (Origin m k) =
  case Map.lookup m (envUnits env) >>= unitHs >>= Map.lookup k . topDefs of
    Just d -> defChildren d
    Nothing -> []

-- | The exports an import reads: a boot file's for a SOURCE import.
targetExports :: Env -> Import -> Maybe Exports
targetExports env i
  | importSource i = Map.lookup (importModule i) (envBootExports env)
  | otherwise = Map.lookup (importModule i) (envExports env)

-- | What an import brings into scope, after its import or hiding list.
brought :: Env -> Import -> Brought
brought env i
  | not (isGenerated (importModule i)) = Opaque
  | otherwise = case targetExports env i of
      Nothing -> Missing
      Just ex -> Names (restrict ex)
  where
    restrict ex = case importList i of
      Just items -> ex {exportMap = Map.fromList (concatMap (itemNames ex) items), exportOpen = False}
      Nothing ->
        let hidden = Set.fromList (map fst (concatMap (itemNames ex) (importHiding i)))
         in ex {exportMap = Map.withoutKeys (exportMap ex) hidden}
    itemNames ex (Item (Ref _ k) children) =
      case lookupName k (exportMap ex) of
        o : _ ->
          (k, o) : [(c, Origin (originModule o) c) | c <- childKeys o children, c `Map.member` exportMap ex]
        [] -> []
    childKeys o children = case children of
      NoChildren -> []
      AllChildren -> childrenOf env o
      SomeChildren cs -> [c | c <- childrenOf env o, keyName c `elem` map (keyName . refKey) cs]

-- | The origins of a name among exports. A type-space name that names no
-- type may name a promoted data constructor.
lookupName :: Key -> Map Key Origin -> [Origin]
lookupName k m = case Map.lookup k m of
  Just o -> [o]
  Nothing
    | keySpace k == Types -> maybe [] pure (Map.lookup k {keySpace = Constructors} m)
    | otherwise -> []

data Resolution = Resolution
  { resOrigins :: [Origin] -- ^ distinct generated places the name may come from
  , resImports :: !Int -- ^ imports consulted (for a qualified name: those with its alias)
  , resOpaque :: [FastString] -- ^ opaque modules that may supply it
  , resMissing :: !Bool -- ^ a consulted generated module was not written
  , resTargets :: [FastString] -- ^ the generated modules consulted
  }

-- | Where a name written in a file comes from, by its own definitions and
-- imports.
resolve :: Env -> FastString -> Facts -> Ref -> Resolution
resolve env m f = resolveIn env m f (factsImports f)

resolveIn :: Env -> FastString -> Facts -> [Import] -> Ref -> Resolution
resolveIn env _ _ imports (Ref (Just q) k) = fromImports env k [i | i <- imports, importAs i == q]
resolveIn env m f imports (Ref Nothing k)
  | k `Map.member` topDefs f = Resolution [Origin m k] 0 [] False []
  | null (resOrigins r) = r {resOpaque = resOpaque r ++ opaqueProviders f k ++ unknownProviders f k}
  | otherwise = r
  where
    r = fromImports env k [i | i <- imports, not (importQualified i), isGenerated (importModule i)]

-- | What a file's unqualified imports of generated modules bring under an
-- unqualified name, whatever the file defines itself.
importedUnqualified :: Env -> Facts -> Key -> Resolution
importedUnqualified env f k = fromImports env k [i | i <- factsImports f, not (importQualified i), isGenerated (importModule i)]

fromImports :: Env -> Key -> [Import] -> Resolution
fromImports env k imps =
  Resolution
    { resOrigins = nub (concat [lookupName k (exportMap ex) | (_, Names ex) <- results])
    , resImports = length imps
    , resOpaque = [importModule i | (i, Opaque) <- results] ++ [importModule i | (i, Names ex) <- results, exportOpen ex]
    , resMissing = or [True | (_, Missing) <- results]
    , resTargets = [importModule i | i <- imps, isGenerated (importModule i)]
    }
  where
    results = [(i, brought env i) | i <- imps]

-- | The opaque modules a file imports unqualified that are known to supply
-- an unqualified name: those whose import list names it, and the prelude
-- imported whole when the name is among those known of it.
opaqueProviders :: Facts -> Key -> [FastString]
opaqueProviders f k =
  [ importModule i
  | i <- unqualifiedOpaque f k
  , case importList i of
      Just items -> keyName k `elem` [keyName (refKey r) | Item r _ <- items]
      Nothing -> importModule i == preludeModule && preludeSupplies k
  ]

-- | The opaque modules other than the prelude that a file imports whole
-- and unqualified: what they supply is not known, so any name may be
-- theirs.
unknownProviders :: Facts -> Key -> [FastString]
unknownProviders f k =
  [importModule i | i <- unqualifiedOpaque f k, Nothing <- [importList i], importModule i /= preludeModule]

unqualifiedOpaque :: Facts -> Key -> [Import]
unqualifiedOpaque f k =
  [ i
  | i <- factsImports f
  , not (importQualified i)
  , not (isGenerated (importModule i))
  , keyName k `notElem` [keyName (refKey r) | Item r _ <- importHiding i]
  ]
