-- Parsing with GHC's own parser, as GHC reads a module: the package's
-- extensions first, then the file's own LANGUAGE and OPTIONS pragmas, with
-- Haddock comments parsed (a malformed one is an error there too).
module Check.Parse
  ( Parser
  , withParser
  , parseSource
  , implicitPrelude
  ) where

import Control.Monad.IO.Class (liftIO)
import qualified GHC
import GHC.Data.Bag (bagToList)
import GHC.Data.FastString (mkFastString)
import GHC.Data.StringBuffer (StringBuffer)
import GHC.Driver.Session
import qualified GHC.LanguageExtensions as LangExt
import GHC.Hs (HsModule)
import GHC.Parser (parseModule)
import GHC.Parser.Header (getOptions)
import GHC.Parser.Lexer
import GHC.Types.SrcLoc (mkRealSrcLoc, noLoc, unLoc)
import GHC.Utils.Error (errMsgSpan)
import GHC.Utils.Outputable (ppr, showSDoc)

-- | The settings every file starts from: GHC's defaults with the package's
-- extensions and Haddock parsing.
newtype Parser = Parser DynFlags

-- | Runs the action with the settings of GHC's library directory and the
-- given -X flags.
withParser :: FilePath -> [String] -> (Parser -> IO a) -> IO a
withParser libdir flags action = do
  dflags <- GHC.runGhc (Just libdir) $ do
    dflags0 <- GHC.getSessionDynFlags
    (dflagsX, _, _) <- GHC.parseDynamicFlags dflags0 (map noLoc flags)
    liftIO (return (gopt_set dflagsX Opt_Haddock))
  action (Parser dflags)

-- | Parses one source text, named by the path GHC's messages give; the
-- result is the module with the settings its pragmas made, or GHC's
-- messages, one line each, with their locations.
parseSource :: Parser -> FilePath -> StringBuffer -> IO (Either [String] (DynFlags, HsModule))
parseSource (Parser base) path buf = do
  let opts = getOptions base buf path
  (dflags, _, _) <- parseDynamicFilePragma base opts
  let start = mkRealSrcLoc (mkFastString path) 1 1
  return $ case unP parseModule (mkPState dflags buf start) of
    POk _ m -> Right (dflags, unLoc m)
    PFailed st ->
      Left [showSDoc dflags (ppr (errMsgSpan m)) ++ ": " ++ show m | m <- bagToList (getErrorMessages st dflags)]

-- | Whether the module's settings import the Prelude implicitly.
implicitPrelude :: DynFlags -> Bool
implicitPrelude = xopt LangExt.ImplicitPrelude
