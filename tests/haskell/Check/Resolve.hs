{-# LANGUAGE NamedFieldPuns #-}
-- The renamer-level check of generated package sets: what GHC's renamer
-- would reject in a set of namespaces (one namespace and everything it
-- includes) before any type checking, the local bindings that take the
-- name of something the same body calls from an import (the renamer lets
-- them shadow it; the call then reaches the wrong thing), and the
-- variables a body binds twice or binds again in an inner scope (GHC
-- rejects some, and lets the others shadow: generated code never means
-- to).
--
-- Most of the work does not depend on the set: each module's names are
-- resolved once against the whole corpus, and a finding remembers the
-- generated modules it was read from. A set then reports the findings of
-- its modules whose sources it holds, and, in their place, the imports of
-- modules it does not hold.
module Check.Resolve
  ( File (..)
  , Kind (..)
  , kindText
  , Finding (..)
  , Counts (..)
  , SetReport (..)
  , Report (..)
  , checkCorpus
  ) where

import Data.Graph (SCC (..), stronglyConnComp)
import Data.List (intercalate, sort)
import qualified Data.Map.Strict as Map
import Data.Map.Strict (Map)
import Data.Maybe (fromMaybe, isJust, isNothing)
import qualified Data.Set as Set
import Data.Set (Set)
import GHC.Data.FastString (FastString, unpackFS)

import Check.Binders
import Check.Facts
import Check.Instances (instanceKeys)
import Check.RunTime (runTimeFaults, runTimeNamesUsed)
import Check.Scope

-- | A parsed file: the namespace folder it was written in, the module name
-- its path gives, whether it is a boot file, and its facts.
data File = File
  { fileNamespace :: !FastString
  , fileModule :: !FastString
  , fileBoot :: !Bool
  , fileFacts :: !Facts
  }

data Kind
  = MissingModule
  | UnexportedName
  | NotInScope
  | UnknownExport
  | ExportConflict
  | BootMismatch
  | Duplicate
  | RepeatedInstance
  | ImportCycle
  | Ambiguous
  | Shadowing
  | HiddenVariable
  | ParameterTwice
  | BoundTwice
  | ConfigModuleList
  | LonePragma
  | RunTimeName
  deriving (Eq, Ord, Show, Enum, Bounded)

kindText :: Kind -> String
kindText k = case k of
  MissingModule -> "import of a module not written"
  UnexportedName -> "name not exported"
  NotInScope -> "unqualified name nothing supplies"
  UnknownExport -> "export neither defined nor imported"
  ExportConflict -> "two things exported under one name"
  BootMismatch -> "boot file unlike its module"
  Duplicate -> "defined or exported twice"
  RepeatedInstance -> "instance repeated"
  ImportCycle -> "import cycle"
  Ambiguous -> "name both defined and imported"
  Shadowing -> "local binding shadowing a call"
  HiddenVariable -> "local binding shadowing a parameter or an enclosing local"
  ParameterTwice -> "parameter named twice"
  BoundTwice -> "variable bound twice in one block"
  ConfigModuleList -> "configuration module list"
  LonePragma -> "pragma naming nothing the module defines"
  RunTimeName -> "run-time module or name the library is not known to have"

data Finding = Finding
  { findingNamespace :: !String
  , findingKind :: !Kind
  , findingModule :: !String
  , findingText :: !String
  }
  deriving (Eq, Ord, Show)

-- | What was checked: qualified and import-list names resolved into
-- generated modules, unqualified names (each once per file), export
-- entries, boot declarations, instances, names taken from the run-time
-- library (each once per file).
data Counts = Counts {countNames, countUnqualified, countExports, countBoot, countInstances, countRunTime :: !Int}

instance Semigroup Counts where
  Counts a b c d e g <> Counts a' b' c' d' e' g' = Counts (a + a') (b + b') (c + c') (d + d') (e + e') (g + g')

instance Monoid Counts where
  mempty = Counts 0 0 0 0 0 0

data SetReport = SetReport
  { reportSet :: String
  , reportNamespaces :: [String]
  , reportModules :: !Int
  , reportBootFiles :: !Int
  , reportCounts :: !Counts
  , reportFindings :: [Finding]
  }

-- | The sets' reports, and what was checked over the whole corpus (each
-- module once).
data Report = Report {reportSets :: [SetReport], reportTotal :: !Counts}

-- What one module yields, whatever the set.
data UnitResult = UnitResult
  { urFindings :: [(Finding, [FastString])] -- ^ with the generated modules each was read from
  , urImports :: [(FastString, Bool)] -- ^ generated modules imported, with the SOURCE mark
  , urCounts :: !Counts
  , urInstances :: [String]
  }

-- | Checks the set of every namespace: the namespace and, transitively,
-- the namespaces its entry in the include map names.
checkCorpus :: Map FastString [FastString] -> [File] -> Report
checkCorpus includes files = Report (map report (Set.toList namespaces)) (mconcat (map urCounts (Map.elems results)))
  where
    namespaces = Set.fromList (Map.keys includes ++ map fileNamespace files)
    (units, written) = gatherUnits files
    env = buildEnv (Map.elems units)
    results = Map.map (checkUnit env) units
    instances = Map.fromListWith (flip (++)) [(k, [unitName u]) | u <- Map.elems units, k <- urInstances (results Map.! unitName u)]
    repeated = Map.filter ((> 1) . length) instances
    cycles = [ms | CyclicSCC ms <- stronglyConnComp (importGraph units)]
    byNamespace = Map.fromListWith (++) [(unitNamespace u, [u]) | u <- Map.elems units]
    configs = Map.mapWithKey configFindings byNamespace
    report ns =
      let set = closure includes ns
          inSet m = maybe False ((`Set.member` set) . unitNamespace) (Map.lookup m units)
          members = concat [Map.findWithDefault [] n byNamespace | n <- Set.toList set]
          unitFindings u =
            let r = results Map.! unitName u
             in [f | (f, deps) <- urFindings r, all inSet deps] ++ missingImports units set inSet u (urImports r)
          found =
            concatMap unitFindings members
              ++ concat [Map.findWithDefault [] n configs | n <- Set.toList set]
              ++ repeatedInstances units inSet repeated
              ++ concatMap (cycleFindings units inSet) cycles
              ++ [f | (f, owners) <- written, all (`Set.member` set) owners]
              ++ [ Finding (unpackFS n) MissingModule "" "the namespace wrote no module"
                 | n <- Set.toList set
                 , not (n `Map.member` byNamespace)
                 ]
       in SetReport
            { reportSet = unpackFS ns
            , reportNamespaces = map unpackFS (Set.toList set)
            , reportModules = length [() | u <- members, isJust (unitHs u)]
            , reportBootFiles = length [() | u <- members, isJust (unitBoot u)]
            , reportCounts = mconcat [urCounts (results Map.! unitName u) | u <- members]
            , reportFindings = Set.toList (Set.fromList found)
            }

closure :: Map FastString [FastString] -> FastString -> Set FastString
closure includes = go Set.empty . pure
  where
    go seen [] = seen
    go seen (n : rest)
      | n `Set.member` seen = go seen rest
      | otherwise = go (Set.insert n seen) (Map.findWithDefault [] n includes ++ rest)

-- The files by module, and a finding for each module written twice (with
-- the namespaces that wrote it).
gatherUnits :: [File] -> (Map FastString Unit, [(Finding, [FastString])])
gatherUnits files = (Map.map fst grouped, concatMap snd (Map.elems grouped))
  where
    grouped = Map.fromListWith merge [(fileModule f, (unit f, [])) | f <- files]
    unit f =
      Unit
        { unitName = fileModule f
        , unitNamespace = fileNamespace f
        , unitHs = if fileBoot f then Nothing else Just (fileFacts f)
        , unitBoot = if fileBoot f then Just (fileFacts f) else Nothing
        }
    -- fromListWith hands the later file first.
    merge (new, _) (old, dups) =
      let clash which = (twice old new which, [unitNamespace old, unitNamespace new])
       in case (unitHs new, unitBoot new) of
            (Just _, _) | isJust (unitHs old) -> (old, clash "module" : dups)
            (_, Just _) | isJust (unitBoot old) -> (old, clash "boot file" : dups)
            _ -> (old {unitHs = maybe (unitHs new) Just (unitHs old), unitBoot = maybe (unitBoot new) Just (unitBoot old)}, dups)
    twice old new which =
      Finding (unpackFS (unitNamespace new)) Duplicate (unpackFS (unitName new)) $
        "the " ++ which ++ " is written both by " ++ unpackFS (unitNamespace old) ++ " and by " ++ unpackFS (unitNamespace new)

-- Per module -----------------------------------------------------------------

checkUnit :: Env -> Unit -> UnitResult
checkUnit env u =
  UnitResult
    { urFindings =
        maybe [] (fileChecks "module") (unitHs u)
          ++ maybe [] (fileChecks "boot file") (unitBoot u)
          ++ maybe [] (exportChecks env u) (unitHs u)
          ++ bootChecks env u
    , urImports = Set.toList (Set.fromList [(importModule i, importSource i) | f <- files, i <- factsImports f, isGenerated (importModule i)])
    , urCounts =
        Counts
          { countNames = sum [namesResolved f (resolved f) | f <- files]
          , countUnqualified = sum [Set.size (unqualifiedUsed f) | f <- files]
          , countExports = maybe 0 (length . fromMaybe [] . factsExports) (unitHs u)
          , countBoot = maybe 0 (\b -> length (bootDecls b) + length (factsInstances b)) (unitBoot u)
          , countInstances = maybe 0 (length . factsInstances) (unitHs u)
          , countRunTime = sum [Set.size (Set.fromList (runTimeNamesUsed f)) | f <- files]
          }
    , urInstances = maybe [] (instanceKeys env (unitName u)) (unitHs u)
    }
  where
    files = maybe [] pure (unitHs u) ++ maybe [] pure (unitBoot u)
    resolved f = [(ref, resolve env (unitName u) f ref) | ref <- factsQualified f]
    finding kind text = Finding (unpackFS (unitNamespace u)) kind (unpackFS (unitName u)) text
    fileChecks what f =
      [ (finding MissingModule ("the " ++ what ++ " at its path declares the module " ++ unpackFS (factsModule f)), [])
      | factsModule f /= unitName u
      ]
        ++ [(finding Duplicate ("the " ++ what ++ " defines " ++ describe k ++ " twice"), []) | k <- twiceDefined f]
        ++ [ (finding kind (prefix what ++ text), deps)
           | (kind, text, deps) <- nameChecks env f (resolved f) ++ unqualifiedChecks env (unitName u) f
           ]
        ++ [(finding kind (prefix what ++ text), []) | (kind, text) <- map bindingFinding (factsBindingFaults f)]
        ++ [(finding LonePragma (prefix what ++ text), []) | text <- lonePragmas f]
        ++ [(finding RunTimeName (prefix what ++ text), []) | text <- runTimeFaults f]
    prefix what = if what == "module" then "" else "the boot file: "

-- A deprecation pragma must name something the module itself defines (a
-- value, constructor, type or class, or a child of one): GHC rejects one
-- that names nothing ("lacks an accompanying binding"), such as the pragma
-- left behind by an item whose binding was not written.
lonePragmas :: Facts -> [String]
lonePragmas f =
  [ "deprecates " ++ unpackFS n ++ ", which it does not define"
  | n <- factsWarned f
  , not (any ((`Map.member` factsDefMap f) . (`Key` n)) [Values, Constructors, Types])
  ]

twiceDefined :: Facts -> [Key]
twiceDefined f = Map.keys (Map.filter (> (1 :: Int)) (Map.fromListWith (+) [(defKey d, 1) | d <- factsDefs f]))

describe :: Key -> String
describe (Key space n) = what ++ " " ++ unpackFS n
  where
    what = case space of
      Values -> "the value"
      Constructors -> "the constructor"
      Types -> "the type"

-- A variable bound twice or bound again, as a finding.
bindingFinding :: BindingFault -> (Kind, String)
bindingFinding f = case faultKind f of
  RepeatedParameter -> (ParameterTwice, body ++ " names the parameter " ++ var ++ " twice")
  RepeatedBinding -> (BoundTwice, body ++ " binds " ++ var ++ " twice in " ++ site)
  HidesVariable ->
    ( HiddenVariable
    , body ++ " binds " ++ var ++ " in " ++ site ++ ", which hides "
        ++ (if faultHidesParameter f then "its parameter " else "the local of an enclosing scope ") ++ var
    )
  where
    body = unpackFS (faultBody f)
    var = unpackFS (faultName f)
    site = maybe "its parameters" siteText (faultSite f)

-- Qualified names of the code and names of import lists.
nameChecks :: Env -> Facts -> [(Ref, Resolution)] -> [(Kind, String, [FastString])]
nameChecks env f resolved = concatMap qualifiedName resolved ++ concatMap listed (factsImports f)
  where
    qualifiedName (ref@(Ref (Just q) _), r)
      | resImports r == 0 = [(UnexportedName, showRef ref ++ ": no import is named " ++ unpackFS q, [])]
      | not (null (resOpaque r)) || resMissing r = []
      | [] <- resOrigins r = [(UnexportedName, showRef ref ++ " is not exported by " ++ modules (resTargets r), resTargets r)]
      | _ : _ : _ <- resOrigins r =
          [(UnexportedName, showRef ref ++ " is ambiguous: " ++ origins (resOrigins r), resTargets r)]
      | otherwise = []
    qualifiedName _ = []
    listed i = case (importList i, targetExports env i) of
      (Just items, Just ex) | isGenerated (importModule i) ->
        [ (UnexportedName, "imports " ++ showKey k ++ " from " ++ unpackFS (importModule i) ++ ", which does not export it", [importModule i])
        | Item (Ref _ k) _ <- items
        , null (lookupName k (exportMap ex))
        , not (exportOpen ex)
        ]
      _ -> []
    modules = intercalate ", " . map unpackFS
    origins os = intercalate ", " [unpackFS (originModule o) ++ "." ++ showKey (originKey o) | o <- os]

-- Unqualified names of the code and the export list: each must come from
-- exactly one place, the module's own definitions or an unqualified import
-- (GHC rejects a name defined here that an import brings too, and one that
-- nothing brings); and no local binding of a body may take the name of
-- something an import brings that the body calls, since the call then
-- reaches the local binding.
unqualifiedChecks :: Env -> FastString -> Facts -> [(Kind, String, [FastString])]
unqualifiedChecks env m f = concatMap check (Set.toList (unqualifiedUsed f)) ++ concatMap shadowing (factsShadows f)
  where
    defs = topDefs f
    -- The modules that an import brings a name from, with what the
    -- imports of generated modules gave.
    supply k =
      let r = importedUnqualified env f k
          origins = filter (/= Origin m k) (resOrigins r)
       in (map (unpackFS . originModule) origins ++ map unpackFS (opaqueProviders f k), r)
    check k
      | k `Map.member` defs =
          [ (Ambiguous, "uses " ++ describe k ++ " unqualified, which it defines and " ++ list suppliers ++ " supplies too", resTargets r)
          | let (suppliers, r) = supply k
          , not (null suppliers)
          ]
      | otherwise =
          [ (NotInScope, "uses " ++ describe k ++ " unqualified, which it does not define and no import supplies" ++ hint, resTargets r)
          | let r = resolve env m f (Ref Nothing k)
          , null (resOrigins r) && null (resOpaque r) && not (resMissing r)
          ]
    shadowing (body, n) =
      [ (Shadowing, unpackFS body ++ " binds " ++ unpackFS n ++ " locally and calls " ++ unpackFS n ++ ", which " ++ list suppliers ++ " supplies", resTargets r)
      | let (suppliers, r) = supply (Key Values n)
      , not (null suppliers)
      ]
    list = intercalate " and "
    hint = " (a name the run-time library's prelude is known to export belongs in the generator's list of the names it takes from there)"

-- The unqualified names a file uses in its code and its export list. An
-- export entry that names nothing the file defines is left to the export
-- checks.
unqualifiedUsed :: Facts -> Set Key
unqualifiedUsed f = Set.union code (Set.intersection exported (Map.keysSet (topDefs f)))
  where
    code = Set.fromList (factsUses f ++ map (Key Types) (factsTypeNames f))
    exported = Set.fromList [k | ExportItem (Item (Ref Nothing k) _) <- fromMaybe [] (factsExports f)]

-- The qualified names of a file that resolve into generated modules, and
-- the names of its import lists of generated modules.
namesResolved :: Facts -> [(Ref, Resolution)] -> Int
namesResolved f resolved =
  length [() | (_, r) <- resolved, [_] <- [resOrigins r], null (resOpaque r)]
    + sum [length items | i <- factsImports f, isGenerated (importModule i), Just items <- [importList i]]

-- Export lists: every entry defined or imported, children that belong to
-- their parent, re-exported modules imported unqualified, nothing twice.
exportChecks :: Env -> Unit -> Facts -> [(Finding, [FastString])]
exportChecks env u f = case factsExports f of
  Nothing -> []
  Just entries -> concatMap entry entries ++ twice entries ++ conflicts
  where
    m = unitName u
    finding kind text = Finding (unpackFS (unitNamespace u)) kind (unpackFS m) text
    entry (ExportModule q) = case [i | i <- factsImports f, importAs i == q] of
      [] -> [(finding UnknownExport ("exports module " ++ unpackFS q ++ ", which it does not import"), [])]
      is
        | all importQualified is ->
            [(finding UnknownExport ("exports module " ++ unpackFS q ++ ", which it imports only qualified"), [])]
        | otherwise -> []
    entry (ExportItem (Item ref children))
      | null (resOrigins r) && null (resOpaque r) && not (resMissing r) =
          [(finding UnknownExport ("exports " ++ showRef ref ++ ", which is neither defined nor imported here"), resTargets r)]
      | SomeChildren cs <- children, o : _ <- resOrigins r =
          [ (finding UnknownExport ("exports " ++ showRef ref ++ "(" ++ showRef c ++ "), which is no child of " ++ showRef ref), resTargets r)
          | c <- cs
          , keyName (refKey c) `notElem` map keyName (childrenOf env o)
          ]
      | otherwise = []
      where
        r = resolve env m f ref
    twice entries =
      [ (finding Duplicate ("exports " ++ name ++ " twice"), [])
      | (name, n) <- Map.toList (Map.fromListWith (+) [(entryName e, 1 :: Int) | e <- entries])
      , n > 1
      ]
    conflicts =
      [ ( finding ExportConflict $
            "exports " ++ describe (originKey a) ++ " both as " ++ qualifiedName a ++ " and as " ++ qualifiedName b
        , [originModule a, originModule b]
        )
      | Just ex <- [Map.lookup m (envExports env)]
      , (a, b) <- exportConflicts ex
      ]
    qualifiedName o = unpackFS (originModule o) ++ "." ++ showKey (originKey o)
    entryName (ExportModule q) = "module " ++ unpackFS q
    entryName (ExportItem (Item ref _)) = showRef ref

-- The top-level declarations of a boot file (children are checked with
-- their parent).
bootDecls :: Facts -> [Def]
bootDecls b = [d | d <- factsDefs b, defKind d `notElem` [ConstructorDef, FieldDef, MethodDef, AssociatedDef]]

-- A boot file must declare only what its module defines, in the same kind,
-- only instances its module has, and export only what its module exports.
bootChecks :: Env -> Unit -> [(Finding, [FastString])]
bootChecks env u = case (unitHs u, unitBoot u) of
  (Nothing, Just _) -> [(finding MissingModule "has a boot file but no module file", [])]
  (Just f, Just b) ->
    let defs = topDefs f
        moduleInstances = Set.fromList (instanceKeys env (unitName u) f)
     in concatMap (declaration defs) (bootDecls b)
          ++ [ (finding BootMismatch ("the boot file declares the instance " ++ k ++ ", which the module does not have"), [])
             | k <- instanceKeys env (unitName u) b
             , not (k `Set.member` moduleInstances)
             ]
          ++ [ (finding BootMismatch ("the boot file exports " ++ describe k ++ ", which the module does not export"), [])
             | Just ex <- [Map.lookup (unitName u) (envExports env)]
             , not (exportOpen ex)
             , Just bootEx <- [Map.lookup (unitName u) (envBootExports env)]
             , k <- Map.keys (exportMap bootEx)
             , k `Map.member` defs
             , Map.lookup k (exportMap ex) /= Just (Origin (unitName u) k)
             ]
  _ -> []
  where
    finding kind text = Finding (unpackFS (unitNamespace u)) kind (unpackFS (unitName u)) text
    declaration defs d = case Map.lookup (defKey d) defs of
      Nothing -> [(finding BootMismatch ("the boot file declares " ++ describe (defKey d) ++ ", which the module does not define"), [])]
      Just md
        | not (sameKind d md) ->
            [ ( finding BootMismatch $
                  "the boot file declares " ++ describe (defKey d) ++ " as " ++ kindName d ++ ", the module defines it as " ++ kindName md
              , []
              )
            ]
        | otherwise -> []
    -- An abstract data type may be given by any type; one with
    -- constructors (or a newtype) by the same kind with the same ones.
    sameKind d md = case defKind d of
      DataDef | null (defChildren d) -> defKind md `elem` [DataDef, NewtypeDef, SynonymDef]
      DataDef -> defKind md == DataDef && sort (defChildren d) == sort (defChildren md)
      NewtypeDef -> defKind md == NewtypeDef && sort (defChildren d) == sort (defChildren md)
      k -> defKind md == k
    kindName d = case defKind d of
      DataDef -> if null (defChildren d) then "a data type" else "a data type with constructors " ++ names d
      NewtypeDef -> "a newtype with constructor " ++ names d
      SynonymDef -> "a type synonym"
      FamilyDef -> "a type family"
      ClassDef -> "a class"
      ValueDef -> "a value"
      PatternDef -> "a pattern synonym"
      ConstructorDef -> "a constructor"
      FieldDef -> "a field"
      MethodDef -> "a class method"
      AssociatedDef -> "an associated type"
    names d = intercalate ", " [unpackFS (keyName k) | k <- defChildren d, keySpace k == Constructors]

-- Per set -------------------------------------------------------------------

missingImports :: Map FastString Unit -> Set FastString -> (FastString -> Bool) -> Unit -> [(FastString, Bool)] -> [Finding]
missingImports units set inSet u = concatMap missing
  where
    finding text = Finding (unpackFS (unitNamespace u)) MissingModule (unpackFS (unitName u)) text
    missing (m, source) = case Map.lookup m units of
      Nothing -> [finding ("imports " ++ unpackFS m ++ ", which no namespace writes")]
      Just t
        | not (inSet m) ->
            [ finding $
                "imports " ++ unpackFS m ++ " of the namespace " ++ unpackFS (unitNamespace t)
                  ++ ", which is not among the set's namespaces ("
                  ++ intercalate ", " (map unpackFS (Set.toList set))
                  ++ ")"
            ]
        | source && isNothing (unitBoot t) ->
            [finding ("imports " ++ unpackFS m ++ " with {-# SOURCE #-}, but it has no boot file")]
        | not source && isNothing (unitHs t) ->
            [finding ("imports " ++ unpackFS m ++ ", of which only a boot file was written")]
        | otherwise -> []

repeatedInstances :: Map FastString Unit -> (FastString -> Bool) -> Map String [FastString] -> [Finding]
repeatedInstances units inSet repeated =
  [ Finding (unpackFS (unitNamespace (units Map.! last holders))) RepeatedInstance (unpackFS (last holders)) $
      "the instance " ++ key ++ " is defined in " ++ intercalate " and in " (map unpackFS holders)
  | (key, all') <- Map.toList repeated
  , let holders = sort (filter inSet all')
  , length holders > 1
  ]

-- Module files and boot files with an edge for each import of a generated
-- module: a SOURCE import reads the boot file.
importGraph :: Map FastString Unit -> [((FastString, Bool), (FastString, Bool), [(FastString, Bool)])]
importGraph units =
  [ ((unitName u, boot), (unitName u, boot), edges f)
  | u <- Map.elems units
  , (boot, Just f) <- [(False, unitHs u), (True, unitBoot u)]
  ]
  where
    edges f =
      [ (importModule i, importSource i)
      | i <- factsImports f
      , Just t <- [Map.lookup (importModule i) units]
      , isJust (if importSource i then unitBoot t else unitHs t)
      ]

-- The cycles of an import cycle that lie within the set: a cycle of the
-- set is part of one of the whole corpus.
cycleFindings :: Map FastString Unit -> (FastString -> Bool) -> [(FastString, Bool)] -> [Finding]
cycleFindings units inSet members =
  [ Finding (unpackFS (unitNamespace (units Map.! fst (head ms)))) ImportCycle (node (head ms)) $
      "imports run in a circle, unbroken by {-# SOURCE #-}, through " ++ intercalate ", " (map node ms)
  | CyclicSCC ms0 <- stronglyConnComp [(n, n, filter (`Set.member` inside) (edgesOf n)) | n <- Set.toList inside]
  , let ms = sort ms0
  ]
  where
    inside = Set.fromList (filter (inSet . fst) members)
    edgesOf n = [e | (n', _, es) <- importGraph (Map.restrictKeys units (Set.map fst inside)), n' == n, e <- es]
    node (m, boot) = unpackFS m ++ (if boot then " (boot file)" else "")

-- The configuration module of a namespace ("GI.", the namespace, ".Config")
-- lists every module the namespace wrote, its own name first, each once.
configFindings :: FastString -> [Unit] -> [Finding]
configFindings ns us = case configs of
  [] -> [Finding (unpackFS ns) ConfigModuleList "" "no configuration module with a module list was written"]
  (m, listed) : _ ->
    let finding text = Finding (unpackFS ns) ConfigModuleList (unpackFS m) text
        counted = Map.fromListWith (+) [(l, 1 :: Int) | l <- listed]
     in [finding ("lists " ++ unpackFS l ++ " " ++ show n ++ " times") | (l, n) <- Map.toList counted, n > 1]
          ++ [finding ("lists " ++ unpackFS l ++ ", which was not written") | l <- Map.keys counted, not (l `Set.member` written)]
          ++ [finding ("does not list " ++ unpackFS w ++ ", which was written") | w <- Set.toList written, not (w `Map.member` counted)]
          ++ [finding ("lists " ++ unpackFS (head listed) ++ " first, not itself") | take 1 listed /= [m]]
  where
    written = Set.fromList [unitName u | u <- us, isJust (unitHs u)]
    configs =
      [ (unitName u, listed)
      | u <- us
      , isConfig (unpackFS (unitName u))
      , Just f <- [unitHs u]
      , Just listed <- [factsModuleList f]
      ]
    isConfig name = case splitDots name of
      ["GI", _, "Config"] -> True
      _ -> False
    splitDots name = case break (== '.') name of
      (a, []) -> [a]
      (a, _ : rest) -> a : splitDots rest
