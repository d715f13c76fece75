-- The run-time library's modules and names that generated code may use:
-- those it is known to export (tests/haskell/runtime-names, which the
-- build writes into Check.RunTimeNamesText). The library is not ours and
-- not at hand; a name of it that generated code uses and that the list
-- lacks may be missing from the real library, and the stand-in the type
-- checks use cannot tell, so each is a finding of its own.
module Check.RunTime
  ( runTimeFaults
  , runTimeNamesUsed
  ) where

import Data.List (isPrefixOf, sortOn)
import qualified Data.Map.Strict as Map
import qualified Data.Set as Set
import GHC.Data.FastString (FastString, fsLit, unpackFS)

import Check.Facts
import Check.RunTimeNamesText (runTimeNamesText)

-- | Whether generated code imports a module of the run-time library: the
-- library's modules are Data.GI.Base and those below it.
isRunTimeModule :: FastString -> Bool
isRunTimeModule m = s == "Data.GI.Base" || "Data.GI.Base." `isPrefixOf` s
  where
    s = unpackFS m

-- | The names each module of the library is known to export.
knownRunTimeNames :: Map.Map FastString (Set.Set FastString)
knownRunTimeNames = parseNames runTimeNamesText

-- Reads the list: module lines declare a module and its alias, names
-- qualified by an alias (or a module's name) are that module's, the others
-- the short prelude's. A line it cannot read stops the check: the list is
-- ours, and a check with half of it would report nonsense.
parseNames :: String -> Map.Map FastString (Set.Set FastString)
parseNames text =
  Map.fromListWith Set.union ([(fsLit m, Set.empty) | (m, _) <- modules] ++ [(fsLit m, Set.singleton (fsLit n)) | (m, n) <- names])
  where
    entries = [(l, entry l) | l <- lines text, not (null l), take 1 l /= "#"]
    entry l = case break (== '\t') l of
      (name, '\t' : wording) | not (null name), not (null wording) -> name
      _ -> error ("runtime-names: not a name, a tab and its wording: " ++ l)
    modules = [moduleOf (words n) | (_, n) <- entries, take 7 n == "module "]
    moduleOf ["module", m] = (m, m)
    moduleOf ["module", m, "as", a] = (m, a)
    moduleOf w = error ("runtime-names: not a module line: " ++ unwords w)
    -- The longest qualifier first, should one begin another.
    qualifiers = sortOn (negate . length . snd) modules
    names = [nameOf n | (_, n) <- entries, take 7 n /= "module "]
    nameOf n = case [(m, drop (length a + 1) n) | (m, a) <- qualifiers, (a ++ ".") `isPrefixOf` n, length n > length a + 1] of
      q : _ -> q
      [] -> ("Data.GI.Base.ShortPrelude", n)

-- | The run-time names a file uses, each with the modules it may come
-- from: its qualified names whose qualifier names only imports of the
-- library's modules, and the names of its import lists of them.
runTimeNamesUsed :: Facts -> [([FastString], Key)]
runTimeNamesUsed f =
  [ (map importModule is, k)
  | Ref (Just q) k <- factsQualified f
  , let is = [i | i <- factsImports f, importAs i == q]
  , not (null is)
  , all (isRunTimeModule . importModule) is
  ]
    ++ [([importModule i], k) | i <- runTimeImports f, Just items <- [importList i], Item (Ref _ k) _ <- items]

-- | What a file takes from the run-time library that the library is not
-- known to have: modules, and names of its modules. A name is reported
-- when none of the known modules it may come from has it (an unknown
-- module is reported as such).
runTimeFaults :: Facts -> [String]
runTimeFaults f =
  [ "imports " ++ unpackFS (importModule i) ++ ", a module the run-time library is not known to have"
  | i <- runTimeImports f
  , not (importModule i `Map.member` knownRunTimeNames)
  ]
    ++ [ "uses " ++ unpackFS (keyName k) ++ " of " ++ unpackFS m ++ ", which the run-time library is not known to export"
       | (m : ms, k) <- Set.toList (Set.fromList (runTimeNamesUsed f))
       , let known = [names | x <- m : ms, Just names <- [Map.lookup x knownRunTimeNames]]
       , length known == length (m : ms)
       , not (any (Set.member (keyName k)) known)
       ]

runTimeImports :: Facts -> [Import]
runTimeImports f = [i | i <- factsImports f, isRunTimeModule (importModule i)]
