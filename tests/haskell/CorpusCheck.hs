-- Parses every preprocessed file of a generated corpus with GHC's own
-- parser and checks the corpus as GHC's renamer would see it, set by set
-- (a namespace and every namespace it includes).
--
-- Usage: corpus-check LIBDIR [-XEXTENSION]... --name NAME --includes FILE
--                     (--src DIR | --boot DIR)...
--        corpus-check LIBDIR [-XEXTENSION]... --parse FILE...
--
-- A DIR holds one folder per namespace, each holding the namespace's
-- preprocessed files (ghc -E output, ".hspp") at their module paths; --boot
-- folders hold the boot files. FILE has a line per namespace: its name and
-- the names of the namespaces it includes. NAME names the configuration in
-- the output. Any file that fails to parse, and any finding, fails the run.
-- With --parse, the files named are only parsed (the tests of generated
-- text that is not a whole corpus).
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
import System.IO (hPutStr, hPutStrLn, stderr)
import Text.Printf (printf)

import Check.Facts (extractFacts)
import Check.Parse
import Check.Resolve

data Options = Options
  { optLibdir :: FilePath
  , optFlags :: [String]
  , optName :: String
  , optIncludes :: FilePath
  , optRoots :: [(Bool, FilePath)]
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
  includes <- readIncludes (optIncludes opts)
  sources <- concat <$> mapM (\(boot, dir) -> map (\(ns, m, path) -> (boot, ns, m, path)) <$> listRoot dir) (optRoots opts)
  parsed <- withParser (optLibdir opts) (optFlags opts) $ \p ->
    forM sources $ \(boot, ns, m, path) -> do
      r <- parseSource p path =<< hGetStringBuffer path
      case r of
        Left msgs -> return (Left (unlines msgs))
        Right (dflags, hsmod) ->
          Right . File (fsLit ns) (fsLit m) boot <$> evaluate (extractFacts boot (implicitPrelude dflags) hsmod)
  let failures = lefts parsed
      name = optName opts
  mapM_ (hPutStr stderr) failures
  printf "%s: %d files parsed, %d failed\n" name (length parsed) (length failures)
  unless (null failures) $ do
    printf "%s: the renamer check is left out while files fail to parse\n" name
    exitFailure
  let Report sets total = checkCorpus includes (rights parsed)
  printTable sets
  let found = Map.fromListWith (flip (++)) [(f, [reportSet s]) | s <- sets, f <- reportFindings s]
  printFindings found
  printf "%s: %d sets checked: %s names, %s unqualified names, %s exports, %s boot declarations, %s instances; %d findings\n"
    name (length sets) (showCount (countNames total)) (showCount (countUnqualified total)) (showCount (countExports total))
    (showCount (countBoot total)) (showCount (countInstances total)) (Map.size found)
  when (Map.size found > 0) exitFailure

options :: [String] -> Either String Options
options (libdir : rest) = go (Options libdir flags "" "" []) others
  where
    (flags, others) = span ((== "-X") . take 2) rest
    go o [] | null (optIncludes o) = Left usage
            | otherwise = Right o {optRoots = reverse (optRoots o)}
    go o ("--name" : n : more) = go o {optName = n} more
    go o ("--includes" : f : more) = go o {optIncludes = f} more
    go o ("--src" : d : more) = go o {optRoots = (False, d) : optRoots o} more
    go o ("--boot" : d : more) = go o {optRoots = (True, d) : optRoots o} more
    go _ (a : _) = Left ("corpus-check: unknown argument " ++ a ++ "\n" ++ usage)
options [] = Left usage

usage :: String
usage = "usage: corpus-check LIBDIR [-XEXTENSION]... --name NAME --includes FILE (--src DIR | --boot DIR)..."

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
  printf "set %-16s %4s %8s %6s %9s %9s %8s %8s %9s %8s\n" "" "nss" "modules" "boots" "names" "unqual" "exports" "boot-dec" "instances" "findings"
  forM_ sets $ \s -> do
    let c = reportCounts s
    printf "set %-16s %4d %8d %6d %9d %9d %8d %8d %9d %8d\n" (reportSet s) (length (reportNamespaces s))
      (reportModules s) (reportBootFiles s) (countNames c) (countUnqualified c) (countExports c) (countBoot c)
      (countInstances c) (length (reportFindings s))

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
