-- Parses Haskell source files with GHC's own parser, honouring each file's
-- LANGUAGE and OPTIONS pragmas and with Haddock comments parsed, and reports
-- every file that fails with its location and GHC's message.
--
-- Usage: parse-check LIBDIR [-XEXTENSION]... FILE... ; the extensions are
-- those a package enables for all its modules, and an argument @LIST names a
-- file that lists further files, one per line.
module Main (main) where

import Control.Monad (forM, unless)
import Control.Monad.IO.Class (liftIO)
import qualified GHC
import GHC.Data.StringBuffer (hGetStringBuffer)
import GHC.Driver.Session
import GHC.Parser (parseModule)
import GHC.Parser.Header (getOptions)
import GHC.Parser.Lexer
import GHC.Types.SrcLoc (mkRealSrcLoc, noLoc)
import GHC.Data.FastString (mkFastString)
import GHC.Data.Bag (bagToList)
import GHC.Utils.Error (errMsgSpan)
import GHC.Utils.Outputable (showSDoc, ppr)
import System.Environment (getArgs)
import System.Exit (exitFailure)
import System.IO

main :: IO ()
main = do
  args <- getArgs
  case args of
    (libdir : rest) -> do
      let (flags, specs) = span ((== "-X") . take 2) rest
      files <- concat <$> mapM expand specs
      failures <- GHC.runGhc (Just libdir) $ do
        dflags0 <- GHC.getSessionDynFlags
        (dflagsX, _, _) <- GHC.parseDynamicFlags dflags0 (map noLoc flags)
        let dflags1 = gopt_set dflagsX Opt_Haddock
        fmap concat $ forM files $ \file -> do
          buf <- liftIO $ hGetStringBuffer file
          let opts = getOptions dflags1 buf file
          (dflags, _, _) <- parseDynamicFilePragma dflags1 opts
          let loc = mkRealSrcLoc (mkFastString file) 1 1
          case unP parseModule (mkPState dflags buf loc) of
            POk _ _ -> return []
            PFailed st -> do
              let msgs = bagToList (getErrorMessages st dflags)
              return [unlines [showSDoc dflags (ppr (errMsgSpan m)) ++ ": " ++ show m | m <- msgs]]
      mapM_ (hPutStr stderr) failures
      hPutStrLn stderr (show (length files) ++ " files parsed, " ++ show (length failures) ++ " failed")
      unless (null failures) exitFailure
    _ -> hPutStrLn stderr "usage: parse-check LIBDIR FILE... (or @LIST)" >> exitFailure
  where
    expand ('@' : list) = filter (not . null) . lines <$> readFile list
    expand file = return [file]
