-- Parses every preprocessed file of a generated corpus with GHC's own
-- parser and checks the corpus as GHC's renamer would see it, set by set
-- (a namespace and every namespace it includes), and that it takes from
-- the run-time library only modules and names the library is known to
-- export (Check.RunTime).
--
-- Usage: corpus-check LIBDIR [-XEXTENSION]...
--                     (--name NAME --includes FILE (--src DIR | --boot DIR)...)...
--        corpus-check LIBDIR [-XEXTENSION]... --parse FILE...
--
-- A DIR holds one folder per namespace, each holding the namespace's
-- preprocessed files (ghc -E output, ".hspp") at their module paths; --boot
-- folders hold the boot files. FILE has a line per namespace: its name and
-- the names of the namespaces it includes. NAME names the corpus (or its
-- configuration) in the output, which begins with the line "NAME: N files
-- parsed, M failed". Each --name starts a corpus of its own, checked apart
-- from the others in the same process (the small corpora of the fuzz
-- inputs share its start-up). Any file that fails to parse, and any
-- finding, fails the run. With --parse, the files named are only parsed
-- (the tests of generated text that is not a whole corpus).
module Main (main) where

import Control.Exception (evaluate)
import Control.Monad (forM, forM_, unless, when)
import Data.Either (lefts, rights)
import Data.List (intercalate, isSuffixOf, sortOn)
import qualified Data.Map.Strict as Map
import GHC.Data.FastString (FastString, fsLit)
import GHC.Data.StringBuffer (hGetStringBuffer)
import System.Directory (doesDirectoryExist, listDirectory)
import System.Environment (getArgs)
import System.Exit (exitFailure)
import System.FilePath (dropExtension, joinPath, splitDirectories, (</>))
import System.IO (BufferMode (..), hPutStr, hPutStrLn, hSetBuffering, stderr, stdout)
import Text.Printf (printf)

import Check.Facts (extractFacts)
import Check.Parse
import Check.Resolve

data Options = Options
  { optLibdir :: FilePath
  , optFlags :: [String]
  , optCorpora :: [Corpus]
  }

-- | One corpus to check: its name in the output, its file of includes and
-- its folders of module files (False) and boot files (True).
data Corpus = Corpus
  { corpusName :: String
  , corpusIncludes :: FilePath
  , corpusRoots :: [(Bool, FilePath)]
  }

main :: IO ()
main = do
  args <- getArgs
  case span ((== "-X") . take 2) (drop 1 args) of
    (flags, "--parse" : files) -> parseOnly (head args) flags files
    _ -> checkMain args

-- Parses each file; any that fails fails the run.
parseOnly :: FilePath -> [String] -> [FilePath] -> IO ()
parseOnly libdir flags files = do
  parsed <- withParser libdir flags $ \p ->
    forM files $ \path -> either (Just . unlines) (const Nothing) <$> (parseSource p path =<< hGetStringBuffer path)
  let failures = [f | Just f <- parsed]
  mapM_ (hPutStr stderr) failures
  unless (null failures) exitFailure

checkMain :: [String] -> IO ()
checkMain args = do
  opts <- either (\e -> hPutStrLn stderr e >> exitFailure) return (options args)
  -- The messages on standard error stay in order with the lines around them.
  hSetBuffering stdout LineBuffering
  results <- withParser (optLibdir opts) (optFlags opts) $ \p -> mapM (checkCorpusFiles p) (optCorpora opts)
  unless (and results) exitFailure

-- Parses and checks one corpus; whether it passed.
checkCorpusFiles :: Parser -> Corpus -> IO Bool
checkCorpusFiles p corpus = do
  includes <- readIncludes (corpusIncludes corpus)
  sources <- concat <$> mapM (\(boot, dir) -> map (\(ns, m, path) -> (boot, ns, m, path)) <$> listRoot dir) (corpusRoots corpus)
  parsed <- forM sources $ \(boot, ns, m, path) -> do
    r <- parseSource p path =<< hGetStringBuffer path
    case r of
      Left msgs -> return (Left (unlines msgs))
      Right (dflags, hsmod) ->
        Right . File (fsLit ns) (fsLit m) boot <$> evaluate (extractFacts boot (implicitPrelude dflags) hsmod)
  let failures = lefts parsed
      name = corpusName corpus
  printf "%s: %d files parsed, %d failed\n" name (length parsed) (length failures)
  mapM_ (hPutStr stderr) failures
  if not (null failures)
    then do
      printf "%s: the renamer check is left out while files fail to parse\n" name
      return False
    else do
      let Report sets total = checkCorpus includes (rights parsed)
      printTable sets
      let found = Map.fromListWith (flip (++)) [(f, [reportSet s]) | s <- sets, f <- reportFindings s]
      printFindings found
      printf "%s: %d sets checked: %s names, %s unqualified names, %s exports, %s boot declarations, %s instances, %s run-time names; %d findings\n"
        name (length sets) (showCount (countNames total)) (showCount (countUnqualified total)) (showCount (countExports total))
        (showCount (countBoot total)) (showCount (countInstances total)) (showCount (countRunTime total)) (Map.size found)
      return (Map.null found)

-- The options; each --name starts a corpus.
options :: [String] -> Either String Options
options (libdir : rest) = go [] others
  where
    (flags, others) = span ((== "-X") . take 2) rest
    go corpora [] = case corpora of
      [] -> Left usage
      _ | any (null . corpusIncludes) corpora -> Left usage
        | otherwise -> Right (Options libdir flags (reverse [c {corpusRoots = reverse (corpusRoots c)} | c <- corpora]))
    go corpora ("--name" : n : more) = go (Corpus n "" [] : corpora) more
    go (c : cs) ("--includes" : f : more) = go (c {corpusIncludes = f} : cs) more
    go (c : cs) ("--src" : d : more) = go (c {corpusRoots = (False, d) : corpusRoots c} : cs) more
    go (c : cs) ("--boot" : d : more) = go (c {corpusRoots = (True, d) : corpusRoots c} : cs) more
    go _ (a : _) = Left ("corpus-check: unexpected argument " ++ a ++ "\n" ++ usage)
options [] = Left usage

usage :: String
usage = "usage: corpus-check LIBDIR [-XEXTENSION]... (--name NAME --includes FILE (--src DIR | --boot DIR)...)..."

readIncludes :: FilePath -> IO (Map.Map FastString [FastString])
readIncludes path = do
  text <- readFile path
  return (Map.fromList [(fsLit n, map fsLit is) | n : is <- map words (lines text)])

-- The preprocessed files below a folder: (namespace, module, path).
listRoot :: FilePath -> IO [(String, String, FilePath)]
listRoot root = do
  namespaces <- listDirectory root
  concat <$> forM namespaces (\ns -> map (\rel -> (ns, moduleOf rel, root </> ns </> rel)) <$> walk (root </> ns) [])
  where
    moduleOf rel = intercalate "." (splitDirectories (dropExtension rel))
    walk dir rel = do
      entries <- listDirectory (dir </> joinPath rel)
      concat <$> forM entries (\e -> do
        isDir <- doesDirectoryExist (dir </> joinPath (rel ++ [e]))
        return' isDir e)
      where
        return' True e = walk dir (rel ++ [e])
        return' False e = return [joinPath (rel ++ [e]) | ".hspp" `isSuffixOf` e]

printTable :: [SetReport] -> IO ()
printTable sets = do
  printf "set %-16s %4s %8s %6s %9s %9s %8s %8s %9s %8s %8s\n" "" "nss" "modules" "boots" "names" "unqual" "exports" "boot-dec" "instances" "run-time" "findings"
  forM_ sets $ \s -> do
    let c = reportCounts s
    printf "set %-16s %4d %8d %6d %9d %9d %8d %8d %9d %8d %8d\n" (reportSet s) (length (reportNamespaces s))
      (reportModules s) (reportBootFiles s) (countNames c) (countUnqualified c) (countExports c) (countBoot c)
      (countInstances c) (countRunTime c) (length (reportFindings s))

-- Findings once each, by namespace and kind, with the sets they were
-- found in.
printFindings :: Map.Map Finding [String] -> IO ()
printFindings found = forM_ (groups (Map.toList found)) $ \((ns, kind), items) -> do
  printf "%s: %s: %d\n" ns (kindText kind) (length items)
  forM_ (take limit items) $ \(f, sets) ->
    printf "    %s%s [sets: %s]\n" (prefix (findingModule f)) (findingText f) (intercalate ", " sets)
  when (length items > limit) $ printf "    ... and %d more\n" (length items - limit)
  where
    limit = 25
    prefix m = if null m then "" else m ++ ": "
    groups = Map.toList . Map.fromListWith (flip (++)) . map (\(f, s) -> ((findingNamespace f, findingKind f), [(f, s)])) . sortOn fst

showCount :: Int -> String
showCount n = reverse (intercalate "," (chunks (reverse (show n))))
  where
    chunks [] = []
    chunks s = take 3 s : chunks (drop 3 s)
