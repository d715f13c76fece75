-- The renamer check can fail: for each kind of finding, a small
-- generated-looking package set with that fault put in is reported (with
-- that kind only), and its clean twin, the same set with a near miss that
-- GHC accepts, is not.
--
-- Usage: corpus-check-test LIBDIR [-XEXTENSION]...
module Main (main) where

import Control.Monad (forM, unless)
import Data.List (intercalate, nub)
import qualified Data.Map.Strict as Map
import GHC.Data.FastString (fsLit)
import GHC.Data.StringBuffer (stringToStringBuffer)
import System.Environment (getArgs)
import System.Exit (exitFailure)
import Text.Printf (printf)

import Check.Facts (extractFacts)
import Check.Parse
import Check.Resolve

-- A file of a corpus: namespace, module, boot file or not.
type Path = (String, String, Bool)

type Corpus = Map.Map Path String

data Edit
  = Replace Path String String -- ^ in a file, the one occurrence of a text by another
  | Add Path [String]
  | Remove Path

data Case = Case
  { caseKind :: Kind
  , caseName :: String
  , caseFault :: [Edit]
  , caseTwin :: [Edit] -- ^ the near miss that is no fault
  , caseSets :: [String] -- ^ the sets the fault shows in
  }

main :: IO ()
main = do
  args <- getArgs
  case args of
    libdir : flags -> withParser libdir flags run
    [] -> putStrLn "usage: corpus-check-test LIBDIR [-XEXTENSION]..." >> exitFailure

run :: Parser -> IO ()
run p = do
  baseReport <- check p base
  let baseClean = null (findings baseReport)
      counted = reportTotal baseReport
      countsOk = all (> 0) [countNames counted, countUnqualified counted, countExports counted, countBoot counted, countInstances counted, countRunTime counted]
  printf "%s the clean set has no finding and checks names, unqualified names, exports, boot declarations, instances and run-time names\n" (mark (baseClean && countsOk))
  unless baseClean $ mapM_ (putStrLn . ("    " ++) . show) (findings baseReport)
  results <- forM cases $ \c -> do
    fault <- findings <$> check p (applyAll (caseFault c) base)
    twin <- findings <$> check p (applyAll (caseTwin c) base)
    let kinds = nub [findingKind f | (f, _) <- fault]
        sets = nub [s | (_, s) <- fault]
        ok = kinds == [caseKind c] && null twin && all (`elem` sets) (caseSets c) && all (`elem` caseSets c) sets
    printf "%s %s: %s\n" (mark ok) (kindText (caseKind c)) (caseName c)
    unless ok $ do
      mapM_ (\(f, s) -> printf "    fault [%s]: %s\n" s (show f)) fault
      mapM_ (\(f, s) -> printf "    twin [%s]: %s\n" s (show f)) twin
    return ok
  let passed = length (filter id ((baseClean && countsOk) : results))
      failed = length cases + 1 - passed
  printf "%d passed, %d failed\n" passed failed
  unless (failed == 0) exitFailure
  where
    mark ok = if ok then "ok  " else "FAIL"

check :: Parser -> Corpus -> IO Report
check p corpus = do
  files <- forM (Map.toList corpus) $ \((ns, m, isBoot), text) -> do
    let path = ns ++ "/" ++ m ++ (if isBoot then ".hs-boot" else ".hs")
    r <- parseSource p path (stringToStringBuffer text)
    case r of
      Left msgs -> error (unlines (path : msgs))
      Right (dflags, hsmod) -> return (File (fsLit ns) (fsLit m) isBoot (extractFacts isBoot (implicitPrelude dflags) hsmod))
  return (checkCorpus (Map.fromList [(fsLit "Foo", [fsLit "Bar"]), (fsLit "Bar", [])]) files)

findings :: Report -> [(Finding, String)]
findings r = [(f, reportSet s) | s <- reportSets r, f <- reportFindings s]

applyAll :: [Edit] -> Corpus -> Corpus
applyAll edits corpus = foldl (flip apply) corpus edits
  where
    apply (Replace path old new) c
      | path `Map.member` c = Map.adjust (replaceOnce old new) path c
      | otherwise = error ("no fixture " ++ show path)
    apply (Add path text) c = Map.insert path (unlines text) c
    apply (Remove path) c = Map.delete path c
    replaceOnce old new text = case breakOn old text of
      Just (before, after) -> before ++ new ++ after
      Nothing -> error ("no " ++ show old ++ " in the fixture")
    breakOn old text
      | old `isPrefixOf'` text = Just ("", drop (length old) text)
      | c : rest <- text = (\(b, a) -> (c : b, a)) <$> breakOn old rest
      | otherwise = Nothing
    isPrefixOf' a b = take (length a) b == a

-- The clean set -------------------------------------------------------------

foo, bar :: String -> Path
foo m = ("Foo", m, False)
bar m = ("Bar", m, False)

boot :: Path -> Path
boot (ns, m, _) = (ns, m, True)

base :: Corpus
base = Map.fromList [(path, unlines text) | (path, text) <- barFiles ++ fooFiles]

standard :: [String]
standard =
  [ "import Data.GI.Base.ShortPrelude"
  , "import qualified Data.GI.Base.ShortPrelude as SP"
  , "import qualified Data.GI.Base.Overloading as O"
  , "import qualified Prelude as P"
  ]

config :: String -> [String] -> [String]
config ns modules =
  [ "{-# LANGUAGE OverloadedStrings #-}"
  , "module GI." ++ ns ++ ".Config ( overrides, modules ) where"
  , "import qualified Data.Text as T"
  , "import Data.Text (Text)"
  , "overrides :: Text"
  , "overrides = T.unlines"
  , " [ ]"
  , "modules :: [Text]"
  , "modules =  [ " ++ show ("GI." ++ ns ++ ".Config")
  ]
    ++ [" , " ++ show m | m <- modules]
    ++ [" ]"]

barFiles :: [(Path, [String])]
barFiles =
  [ (bar "GI.Bar.Config", config "Bar" ["GI.Bar", "GI.Bar.Enums", "GI.Bar.Structs", "GI.Bar.Structs.Point"])
  , ( bar "GI.Bar"
    , ["module GI.Bar", "    ( module GI.Bar.Enums, module GI.Bar.Structs, module Data.GI.Base ) where", "import GI.Bar.Enums", "import GI.Bar.Structs"]
        ++ standard
        ++ ["import Data.GI.Base"]
    )
  , (bar "GI.Bar.Structs", ["module GI.Bar.Structs ( module GI.Bar.Structs.Point ) where", "import GI.Bar.Structs.Point"])
  , ( bar "GI.Bar.Enums"
    , ["module GI.Bar.Enums", "    ( Side(..) ) where"]
        ++ standard
        ++ [ "data Side = SideLeft | SideRight | AnotherSide Int"
           , "    deriving (Show, Eq)"
           , "instance P.Enum Side where"
           , "    fromEnum SideLeft = 0"
           , "    fromEnum SideRight = 1"
           , "    fromEnum (AnotherSide k) = k"
           , "    toEnum 0 = SideLeft"
           , "    toEnum 1 = SideRight"
           , "    toEnum k = AnotherSide k"
           ]
    )
  , (boot (bar "GI.Bar.Enums"), ["module GI.Bar.Enums where"] ++ standard ++ ["data Side", "instance P.Enum Side"])
  , ( bar "GI.Bar.Structs.Point"
    , ["module GI.Bar.Structs.Point", "    ( Point(..), newZeroPoint, getPointX, getPointSide ) where"]
        ++ standard
        ++ [ "import {-# SOURCE #-} qualified GI.Bar.Enums as Bar.Enums"
           , "newtype Point = Point (SP.ManagedPtr Point)"
           , "instance SP.ManagedPtrNewtype Point where"
           , "    toManagedPtr (Point p) = p"
           , "instance BoxedPtr Point where"
           , "    boxedPtrCopy = return"
           , "newZeroPoint :: MonadIO m => m Point"
           , "newZeroPoint = liftIO (callocBoxedBytes 8 >>= wrapBoxed Point)"
           , "getPointX :: MonadIO m => Point -> m Int32"
           , "getPointX s = liftIO $ withManagedPtr s $ \\ptr -> do"
           , "    val <- peek (ptr `plusPtr` 0) :: IO Int32"
           , "    return val"
           , "getPointSide :: MonadIO m => Point -> m Bar.Enums.Side"
           , "getPointSide s = liftIO $ withManagedPtr s $ \\ptr -> do"
           , "    val <- peek (ptr `plusPtr` 4) :: IO CUInt"
           , "    let val' = (toEnum . fromIntegral) val"
           , "    return val'"
           ]
    )
  , ( boot (bar "GI.Bar.Structs.Point")
    , ["module GI.Bar.Structs.Point where"]
        ++ standard
        ++ ["newtype Point = Point (SP.ManagedPtr Point)", "instance SP.ManagedPtrNewtype Point where", "instance BoxedPtr Point where"]
    )
  ]

fooFiles :: [(Path, [String])]
fooFiles =
  [ (foo "GI.Foo.Config", config "Foo" ["GI.Foo", "GI.Foo.Callbacks", "GI.Foo.Objects", "GI.Foo.Objects.Button", "GI.Foo.Objects.Widget"])
  , ( foo "GI.Foo"
    , ["module GI.Foo", "    ( module GI.Foo.Callbacks, module GI.Foo.Objects, module Data.GI.Base ) where", "import GI.Foo.Callbacks", "import GI.Foo.Objects"]
        ++ standard
        ++ ["import Data.GI.Base"]
    )
  , ( foo "GI.Foo.Objects"
    , ["module GI.Foo.Objects ( module GI.Foo.Objects.Button, module GI.Foo.Objects.Widget ) where", "import GI.Foo.Objects.Button", "import GI.Foo.Objects.Widget"]
    )
  , ( foo "GI.Foo.Callbacks"
    , ["module GI.Foo.Callbacks", "    ( WidgetCallback, C_WidgetCallback ) where"]
        ++ standard
        ++ [ "import {-# SOURCE #-} qualified GI.Foo.Objects.Widget as Foo.Widget"
           , "type WidgetCallback = Foo.Widget.Widget -> IO ()"
           , "type C_WidgetCallback = Ptr Foo.Widget.Widget -> IO ()"
           ]
    )
  , ( foo "GI.Foo.Objects.Widget"
    , ["module GI.Foo.Objects.Widget", "    ( Widget(..), IsWidget, toWidget, widgetShow, widgetGetOrigin, widgetOnClicked ) where"]
        ++ standard
        ++ [ "import qualified GI.Bar.Structs.Point as Bar.Point"
           , "import qualified GI.Foo.Callbacks as Foo.Callbacks"
           , "import {-# SOURCE #-} qualified GI.Foo.Objects.Button as Foo.Button"
           , "newtype Widget = Widget (SP.ManagedPtr Widget)"
           , "instance SP.ManagedPtrNewtype Widget where"
           , "    toManagedPtr (Widget p) = p"
           , "class (SP.GObject o, O.IsDescendantOf Widget o) => IsWidget o"
           , "instance (SP.GObject o, O.IsDescendantOf Widget o) => IsWidget o"
           , "instance O.HasParentTypes Widget"
           , "toWidget :: (MonadIO m, IsWidget o) => o -> m Widget"
           , "toWidget = liftIO . unsafeCastTo Widget"
           , "widgetShow :: (MonadIO m, IsWidget a) => a -> m ()"
           , "widgetShow _ = return ()"
           , "widgetGetOrigin :: MonadIO m => Widget -> m Bar.Point.Point"
           , "widgetGetOrigin _ = liftIO (callocBoxedBytes 8 >>= wrapBoxed Bar.Point.Point)"
           , "widgetOnClicked :: Foo.Button.Button -> Foo.Callbacks.WidgetCallback -> IO ()"
           , "widgetOnClicked _ _ = return ()"
           ]
    )
  , ( boot (foo "GI.Foo.Objects.Widget")
    , ["module GI.Foo.Objects.Widget where"]
        ++ standard
        ++ [ "newtype Widget = Widget (SP.ManagedPtr Widget)"
           , "instance SP.ManagedPtrNewtype Widget where"
           , "class (SP.GObject o, O.IsDescendantOf Widget o) => IsWidget o"
           , "instance (SP.GObject o, O.IsDescendantOf Widget o) => IsWidget o"
           , "instance O.HasParentTypes Widget"
           , "toWidget :: (MonadIO m, IsWidget o) => o -> m Widget"
           ]
    )
  , ( foo "GI.Foo.Objects.Button"
    , ["module GI.Foo.Objects.Button", "    ( Button(..), IsButton, buttonClicked ) where"]
        ++ standard
        ++ [ "import qualified GI.Foo.Callbacks as Foo.Callbacks"
           , "import {-# SOURCE #-} qualified GI.Foo.Objects.Widget as Foo.Widget"
           , "newtype Button = Button (SP.ManagedPtr Button)"
           , "instance SP.ManagedPtrNewtype Button where"
           , "    toManagedPtr (Button p) = p"
           , "class (SP.GObject o, O.IsDescendantOf Button o) => IsButton o"
           , "instance (SP.GObject o, O.IsDescendantOf Button o) => IsButton o"
           , "type instance O.ParentTypes Button = '[Foo.Widget.Widget]"
           , "instance O.HasParentTypes Button"
           , "buttonClicked :: (MonadIO m, IsButton a) => a -> Foo.Callbacks.WidgetCallback -> m ()"
           , "buttonClicked _ _ = return ()"
           , "buttonWidget :: Button -> IO Foo.Widget.Widget"
           , "buttonWidget b = Foo.Widget.toWidget b"
           ]
    )
  , ( boot (foo "GI.Foo.Objects.Button")
    , ["module GI.Foo.Objects.Button where"]
        ++ standard
        ++ [ "newtype Button = Button (SP.ManagedPtr Button)"
           , "instance SP.ManagedPtrNewtype Button where"
           , "class (SP.GObject o, O.IsDescendantOf Button o) => IsButton o"
           , "instance (SP.GObject o, O.IsDescendantOf Button o) => IsButton o"
           ]
    )
  ]

-- The faults ------------------------------------------------------------------

widget, button, point :: Path
widget = foo "GI.Foo.Objects.Widget"
button = foo "GI.Foo.Objects.Button"
point = bar "GI.Bar.Structs.Point"

both :: [String]
both = ["Foo"]

cases :: [Case]
cases =
  [ Case MissingModule "an import of a module no namespace writes"
      [Replace widget "import qualified GI.Bar.Structs.Point as Bar.Point" "import qualified GI.Bar.Structs.Size as Bar.Point"]
      [Replace widget "import qualified GI.Bar.Structs.Point as Bar.Point" "import qualified GI.Bar.Structs as Bar.Point"]
      both
  , Case MissingModule "an import of a namespace the set does not include"
      [addImport point "import qualified GI.Foo.Callbacks as Foo.Callbacks"]
      [addImport point "import qualified GI.Bar.Enums as Bar.Enums2"]
      ["Bar"]
  , Case MissingModule "a {-# SOURCE #-} import of a module without boot file"
      [Replace widget "import qualified GI.Foo.Callbacks" "import {-# SOURCE #-} qualified GI.Foo.Callbacks"]
      [ Replace widget "import qualified GI.Foo.Callbacks" "import {-# SOURCE #-} qualified GI.Foo.Callbacks"
      , Add (boot (foo "GI.Foo.Callbacks")) $
          ["module GI.Foo.Callbacks where"]
            ++ standard
            ++ ["import {-# SOURCE #-} qualified GI.Foo.Objects.Widget as Foo.Widget", "type WidgetCallback = Foo.Widget.Widget -> IO ()"]
      ]
      both
  , Case MissingModule "a module file whose header names another module"
      [Replace button "module GI.Foo.Objects.Button" "module GI.Foo.Objects.Buton"]
      [Replace button "( Button(..)," "( Button(Button),"]
      both
  , Case UnexportedName "a qualified name its module does not export"
      [Replace widget "wrapBoxed Bar.Point.Point)" "wrapBoxed Bar.Point.Pointt)"]
      [Replace widget "wrapBoxed Bar.Point.Point)" "wrapBoxed Bar.Point.Point . P.id)"]
      both
  , Case UnexportedName "a constructor of a type exported without it"
      [Replace point "( Point(..)," "( Point,", abstractPoint]
      [Replace point "( Point(..)," "( Point(Point),", abstractPoint]
      both
  , Case UnexportedName "a name the boot file of a {-# SOURCE #-} import lacks"
      [Replace button "buttonWidget b = Foo.Widget.toWidget b" "buttonWidget b = Foo.Widget.widgetShow b >> Foo.Widget.toWidget b"]
      [ Replace button "buttonWidget b = Foo.Widget.toWidget b" "buttonWidget b = Foo.Widget.widgetShow b >> Foo.Widget.toWidget b"
      , Replace (boot widget) "toWidget :: " "widgetShow :: (MonadIO m, IsWidget a) => a -> m ()\ntoWidget :: "
      ]
      both
  , Case UnexportedName "a qualifier no import is named"
      [Replace button "IO Foo.Widget.Widget" "IO Foo.Wdget.Widget"]
      [Replace button "IO Foo.Widget.Widget" "IO B.Types.GObject", addImport button "import qualified Data.GI.Base.BasicTypes as B.Types"]
      both
  , Case UnexportedName "an import-list name its module does not export"
      [addImport widget "import GI.Bar.Enums (Side(..), Corner)"]
      [addImport widget "import GI.Bar.Enums (Side(..))"]
      both
  , Case UnknownExport "an export neither defined nor imported"
      [Replace widget "widgetShow, widgetGetOrigin" "widgetHide, widgetGetOrigin"]
      [Replace widget "widgetShow, widgetGetOrigin" "widgetGetOrigin, widgetShow"]
      both
  , Case UnknownExport "a re-exported module that is not imported"
      [Replace (foo "GI.Foo") "module GI.Foo.Objects," "module GI.Foo.Objects, module GI.Foo.Signals,"]
      [Replace (foo "GI.Foo") "module GI.Foo.Objects," "module GI.Foo.Objects, module GI.Bar.Enums,", addImport (foo "GI.Foo") "import GI.Bar.Enums"]
      both
  , Case UnknownExport "an exported child its parent does not have"
      [Replace widget "( Widget(..)," "( Widget(Widget, Gadget),"]
      [Replace widget "( Widget(..)," "( Widget(Widget),"]
      both
  , Case BootMismatch "a boot declaration the module lacks"
      [Replace (boot widget) "toWidget :: " "widgetHide :: Widget -> IO ()\ntoWidget :: "]
      [Replace (boot widget) "toWidget :: " "widgetShow :: Widget -> IO ()\ntoWidget :: "]
      both
  , Case BootMismatch "a boot declaration the module does not export"
      [Replace widget "IsWidget, toWidget, widgetShow" "IsWidget, widgetShow"]
      [Replace widget "IsWidget, toWidget, widgetShow" "IsWidget, toWidget"]
      both
  , Case BootMismatch "a boot newtype that the module makes a data type"
      [Replace widget "newtype Widget = Widget" "data Widget = Widget"]
      [Replace widget "newtype Widget = Widget" "data Widget = Widget", Replace (boot widget) "newtype Widget = Widget (SP.ManagedPtr Widget)" "data Widget"]
      both
  , Case BootMismatch "a boot instance the module lacks"
      [Replace widget "instance O.HasParentTypes Widget" "instance O.HasAttributeList Widget"]
      [Replace widget "instance (SP.GObject o, O.IsDescendantOf Widget o) => IsWidget o" "instance (SP.GObject a, O.IsDescendantOf Widget a) => IsWidget a"]
      both
  , Case Duplicate "a value defined twice"
      [Replace button "buttonWidget b = Foo.Widget.toWidget b" "buttonWidget b = Foo.Widget.toWidget b\nbuttonClicked _ _ = return ()"]
      [Replace button "buttonClicked _ _ = return ()" "buttonClicked _ _ = return ()\nbuttonClicked _ _ = return ()"]
      both
  , Case Duplicate "a field of two types"
      [Replace (bar "GI.Bar.Enums") "data Side =" "data A = A { size :: Int }\ndata B = B { size :: Int }\ndata Side ="]
      [Replace (bar "GI.Bar.Enums") "data Side =" "data A = A1 { size :: Int } | A2 { size :: Int }\ndata Side ="]
      ["Bar", "Foo"]
  , Case Duplicate "an export listed twice"
      [Replace button "IsButton, buttonClicked )" "IsButton, buttonClicked, buttonClicked )"]
      [Replace button "IsButton, buttonClicked )" "IsButton, buttonClicked, buttonWidget )"]
      both
  , Case RepeatedInstance "an instance of another module's type repeated"
      [Replace button "instance O.HasParentTypes Button" "instance O.HasParentTypes Button\ninstance O.HasParentTypes Foo.Widget.Widget"]
      [Replace button "instance O.HasParentTypes Button" "instance O.HasParentTypes Button\ninstance O.HasAttributeList Foo.Widget.Widget"]
      both
  , Case RepeatedInstance "an instance repeated across namespaces"
      [addImport widget "import qualified GI.Bar.Enums as Bar.Enums", Replace widget "newtype Widget" "instance P.Enum Bar.Enums.Side\nnewtype Widget"]
      [addImport widget "import qualified GI.Bar.Enums as Bar.Enums", Replace widget "newtype Widget" "instance P.Bounded Bar.Enums.Side\nnewtype Widget"]
      both
  , Case ImportCycle "two modules importing each other without {-# SOURCE #-}"
      [ Replace widget "import {-# SOURCE #-} qualified GI.Foo.Objects.Button" "import qualified GI.Foo.Objects.Button"
      , Replace button "import {-# SOURCE #-} qualified GI.Foo.Objects.Widget" "import qualified GI.Foo.Objects.Widget"
      ]
      [Replace widget "import {-# SOURCE #-} qualified GI.Foo.Objects.Button" "import qualified GI.Foo.Objects.Button"]
      both
  , Case ImportCycle "a boot file importing a module that reads it"
      [addImport (boot widget) "import qualified GI.Foo.Objects.Button as Foo.Button"]
      [addImport (boot widget) "import {-# SOURCE #-} qualified GI.Foo.Objects.Button as Foo.Button"]
      both
  , Case Ambiguous "a type named like a prelude type the code uses"
      (structModule "Int")
      (structModule "Integer")
      ["Bar", "Foo"]
  , Case Ambiguous "a constructor named like a prelude constructor the code uses"
      (structModule "Just")
      (structModule "Justify")
      ["Bar", "Foo"]
  , Case Ambiguous "a function named like a helper the code calls unqualified"
      [ Replace widget "widgetShow, widgetGetOrigin" "widgetShow, when, widgetGetOrigin"
      , Replace widget "widgetShow _ = return ()" "widgetShow _ = return ()\nwhen :: MonadIO m => Bool -> m ()\nwhen _ = return ()"
      ]
      [ Replace widget "widgetShow, widgetGetOrigin" "widgetShow, when_, widgetGetOrigin"
      , Replace widget "widgetShow _ = return ()" "widgetShow _ = return ()\nwhen_ :: MonadIO m => Bool -> m ()\nwhen_ _ = return ()"
      ]
      both
  , Case NotInScope "a helper the prelude is not known to supply"
      [Replace point "val <- peek (ptr `plusPtr` 0)" "val <- peekByteOff ptr 0"]
      [Replace point "val <- peek (ptr `plusPtr` 0)" "val <- SP.peek (ptr `plusPtr` 0)"]
      ["Bar", "Foo"]
  , Case RunTimeName "a name of a run-time module the library is not known to export"
      [addImport widget managedPtrImport, Replace widget "widgetShow _ = return ()" "widgetShow w = liftIO (B.ManagedPtr.copyBoxed w >> return ())"]
      [addImport widget managedPtrImport, Replace widget "widgetShow _ = return ()" "widgetShow w = liftIO (B.ManagedPtr.disownObject w >> return ())"]
      both
  , Case RunTimeName "a name of the prelude qualified by SP that it is not known to export"
      [Replace point "val <- peek (ptr `plusPtr` 0)" "val <- SP.peekByteOff ptr 0"]
      [Replace point "val <- peek (ptr `plusPtr` 0)" "val <- SP.peek (ptr `plusPtr` 0)"]
      ["Bar", "Foo"]
  , Case RunTimeName "an import list naming what a run-time module is not known to export"
      [addImport widget "import Data.GI.Base.ManagedPtr (copyBoxed)"]
      [addImport widget "import Data.GI.Base.ManagedPtr (disownObject)"]
      both
  , Case RunTimeName "an import of a module the run-time library is not known to have"
      [addImport widget "import qualified Data.GI.Base.Utils as B.Utils"]
      [addImport widget "import qualified Data.GI.Base.GValue as B.GValue"]
      both
  , Case Shadowing "a parameter named like a helper its body calls"
      [Replace widget "widgetShow _ = return ()" "widgetShow liftIO = liftIO $ return ()"]
      [Replace widget "widgetShow _ = return ()" "widgetShow maybeM = liftIO $ touchManagedPtr maybeM"]
      both
  , Case Shadowing "a local binding named like a helper its body calls"
      [Replace point "\\ptr -> do\n    val <- peek (ptr `plusPtr` 0)" "\\peek -> do\n    val <- peek (peek `plusPtr` 0)"]
      [Replace point "\\ptr -> do\n    val <- peek (ptr `plusPtr` 0)" "\\nullPtr -> do\n    val <- peek (nullPtr `plusPtr` 0)"]
      ["Bar", "Foo"]
  , Case HiddenVariable "a do block's local named like a parameter of its definition"
      [Replace widget "widgetShow _ = return ()" "widgetShow n = liftIO $ do\n    let n = 3\n    touchManagedPtr n"]
      [Replace widget "widgetShow _ = return ()" "widgetShow n = liftIO $ do\n    let n' = n\n    touchManagedPtr n'"]
      both
  , Case HiddenVariable "a lambda's parameter named like a local of the enclosing do block"
      [Replace point pointSideResult "    let val' = (toEnum . fromIntegral) val\n    (\\val -> return val) val'"]
      [Replace point pointSideResult "    let val' = (toEnum . fromIntegral) val\n    (\\v -> return v) val'"]
      ["Bar", "Foo"]
  , Case ParameterTwice "an equation naming one parameter twice"
      [Replace widget "widgetOnClicked _ _ = return ()" "widgetOnClicked b b = return ()"]
      [Replace widget "widgetOnClicked _ _ = return ()" "widgetOnClicked b b' = return ()"]
      both
  , Case BoundTwice "a do block binding one name twice"
      [Replace point pointSideResult "    val <- return ((toEnum . fromIntegral) val)\n    return val"]
      [Replace point pointSideResult "    val' <- return ((toEnum . fromIntegral) val)\n    return val'"]
      ["Bar", "Foo"]
  , Case BoundTwice "a let binding one name twice"
      [Replace point pointSideResult "    let { val' = fromIntegral val; val' = toEnum val' }\n    return val'"]
      [Replace point pointSideResult "    let { val'' = fromIntegral val; val' = toEnum val'' }\n    return val'"]
      ["Bar", "Foo"]
  , Case BoundTwice "a lambda's patterns binding one name twice"
      [Replace widget "widgetOnClicked _ _ = return ()" "widgetOnClicked = \\gi'cb gi'cb -> return ()"]
      [Replace widget "widgetOnClicked _ _ = return ()" "widgetOnClicked = \\gi'cb gi'cb' -> return ()"]
      both
  , Case BoundTwice "a case alternative's pattern binding one name twice"
      [Replace (bar "GI.Bar.Enums") "    toEnum k = AnotherSide k" "    toEnum k = case (k, k) of\n        (j, j) -> AnotherSide j"]
      [Replace (bar "GI.Bar.Enums") "    toEnum k = AnotherSide k" "    toEnum k = case (k, k) of\n        (j, _) -> AnotherSide j"]
      ["Bar", "Foo"]
  , Case ExportConflict "a record constructor and an enumeration member of one name"
      (reexportedModule "GI.Bar.Structs.SideLeft" ["SideLeft(..)"] (newtypeDecl "SideLeft"))
      (reexportedModule "GI.Bar.Structs.LeftSide" ["LeftSide(..)"] (newtypeDecl "LeftSide"))
      ["Bar", "Foo"]
  , Case ExportConflict "a constant's pattern and an enumeration member of one name"
      (reexportedModule "GI.Bar.Constants" ["pattern SideRight"] ["pattern SideRight = 1 :: Int32"])
      (reexportedModule "GI.Bar.Constants" ["pattern SIDE_RIGHT"] ["pattern SIDE_RIGHT = 1 :: Int32"])
      ["Bar", "Foo"]
  , Case UnexportedName "a reference to a type its module does not define"
      (classStructure ["module GI.Bar.Structs.PointClass () where"])
      (classStructure ["module GI.Bar.Structs.PointClass", "    ( PointClass(..) ) where", "newtype PointClass = PointClass (SP.ManagedPtr PointClass)"])
      both
  , Case LonePragma "a deprecation of a name the module does not define"
      [Replace widget "widgetShow _ = return ()" "widgetShow _ = return ()\n{-# DEPRECATED widgetHide [\"(Since version 1.2)\"] #-}"]
      [Replace widget "widgetShow _ = return ()" "widgetShow _ = return ()\n{-# DEPRECATED widgetShow, Widget [\"(Since version 1.2)\"] #-}"]
      both
  , Case ConfigModuleList "a listed module that was not written"
      [Replace (bar "GI.Bar.Config") enumsEntry (enumsEntry ++ "\n , \"GI.Bar.Flags\"")]
      [ Replace (bar "GI.Bar.Config") enumsEntry (enumsEntry ++ "\n , \"GI.Bar.Flags\"")
      , Add (bar "GI.Bar.Flags") ("module GI.Bar.Flags () where" : standard)
      ]
      ["Bar", "Foo"]
  , Case ConfigModuleList "a written module that is not listed"
      [Remove (bar "GI.Bar.Config"), Add (bar "GI.Bar.Config") (config "Bar" ["GI.Bar", "GI.Bar.Structs", "GI.Bar.Structs.Point"])]
      [Remove (bar "GI.Bar.Config"), Add (bar "GI.Bar.Config") (config "Bar" ["GI.Bar", "GI.Bar.Structs", "GI.Bar.Structs.Point", "GI.Bar.Enums"])]
      ["Bar", "Foo"]
  , Case ConfigModuleList "no configuration module"
      [Remove (foo "GI.Foo.Config")]
      [Remove (foo "GI.Foo.Config"), Add (foo "GI.Foo.Config") (config "Foo" ["GI.Foo", "GI.Foo.Objects", "GI.Foo.Callbacks", "GI.Foo.Objects.Widget", "GI.Foo.Objects.Button"])]
      both
  ]

-- The last lines of the body of getPointSide, which bind and return its
-- result.
pointSideResult :: String
pointSideResult = "    let val' = (toEnum . fromIntegral) val\n    return val'"

abstractPoint :: Edit
abstractPoint = Replace (boot point) "newtype Point = Point (SP.ManagedPtr Point)" "data Point"

managedPtrImport :: String
managedPtrImport = "import qualified Data.GI.Base.ManagedPtr as B.ManagedPtr"

-- An import added after the standard ones.
addImport :: Path -> String -> Edit
addImport path line = Replace path "import qualified Prelude as P" ("import qualified Prelude as P\n" ++ line)

-- A module of Bar with the given exports and declarations, listed in
-- Bar's configuration module and re-exported by the namespace's module.
reexportedModule :: String -> [String] -> [String] -> [Edit]
reexportedModule m exports decls =
  [ Add (bar m) $ ["{-# LANGUAGE PatternSynonyms #-}", "module " ++ m, "    ( " ++ intercalate ", " exports ++ " ) where"] ++ standard ++ decls
  , Replace (bar "GI.Bar.Config") enumsEntry (enumsEntry ++ "\n , " ++ show m)
  , Replace (bar "GI.Bar") "module GI.Bar.Structs," ("module GI.Bar.Structs, module " ++ m ++ ",")
  , Replace (bar "GI.Bar") "import GI.Bar.Structs\n" ("import GI.Bar.Structs\nimport " ++ m ++ "\n")
  ]

newtypeDecl :: String -> [String]
newtypeDecl t = ["newtype " ++ t ++ " = " ++ t ++ " (SP.ManagedPtr " ++ t ++ ")"]

-- Bar's class structure module, with the header and declarations given,
-- and a Foo function that takes a pointer to the class structure.
classStructure :: [String] -> [Edit]
classStructure header =
  [ Add (bar "GI.Bar.Structs.PointClass") (take 2 header ++ standard ++ drop 2 header)
  , Replace (bar "GI.Bar.Config") enumsEntry (enumsEntry ++ "\n , \"GI.Bar.Structs.PointClass\"")
  , addImport widget "import qualified GI.Bar.Structs.PointClass as Bar.PointClass"
  , Replace widget "widgetShow _ = return ()" "widgetShow _ = return ()\nwidgetInstallProperties :: Ptr Bar.PointClass.PointClass -> IO ()\nwidgetInstallProperties _ = return ()"
  ]

enumsEntry :: String
enumsEntry = " , \"GI.Bar.Enums\""

-- A structure module of Bar named by the given type, listed in Bar's
-- configuration module.
structModule :: String -> [Edit]
structModule t =
  [ Add (bar ("GI.Bar.Structs." ++ t)) $
      ["module GI.Bar.Structs." ++ t, "    ( " ++ t ++ "(..) ) where"]
        ++ standard
        ++ ["newtype " ++ t ++ " = " ++ t ++ " (SP.ManagedPtr " ++ t ++ ")", "instance SP.ManagedPtrNewtype " ++ t ++ " where", "    toManagedPtr (" ++ t ++ " p) = p"]
  , Replace (bar "GI.Bar.Config") enumsEntry (enumsEntry ++ "\n , \"GI.Bar.Structs." ++ t ++ "\"")
  ]
