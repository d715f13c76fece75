{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of the callbacks GTK 4 keeps: a handler added to
-- a builder scope, which the builder connects to a button's signal, runs
-- at a press before a collection and at another after it; a custom
-- layout given to a box is measured after a collection, through its
-- functions; layouts made and dropped keep nothing of their functions
-- once the collector has released them; a custom filter, a custom sorter
-- and a map list model given no function after one stop calling it; and a
-- column drop function is given no column beside a drop at either end;
-- constraints keep the guides they point at for as long as they live; an
-- input method's client widget, an input method context given a client,
-- and a window fullscreen on a monitor stay until the call that lets go of
-- them.
-- The sanitizers see the rest.
module Main (main) where

import Control.Concurrent (threadDelay)
import Control.Monad (unless, when)
import Data.IORef (modifyIORef, newIORef, readIORef, writeIORef)
import Data.Int (Int32)
import Data.Maybe (isJust)
import qualified Data.Text as T
import Foreign.C.Types (CInt (..))
import Foreign.ForeignPtr (newForeignPtr, touchForeignPtr)
import Foreign.Marshal.Alloc (finalizerFree, mallocBytes)
import Foreign.Ptr (nullPtr)
import System.Environment (lookupEnv)
import System.Exit (exitFailure)
import System.Mem (performMajorGC)

import RunParts (Part, expect, g_main_context_iteration, releasedOf, runParts, threeCollections)

import qualified GI.Gtk.Functions as Gtk
import GI.Gtk.Enums (ConstraintAttribute (..), ConstraintRelation (..))
import GI.Gtk.Objects.BuilderCScope (builderCScopeAddCallbackSymbol, builderCScopeNew)
import GI.Gtk.Objects.Constraint (constraintNew, constraintNewConstant)
import GI.Gtk.Objects.ConstraintGuide (ConstraintGuide, constraintGuideNew, constraintGuideSetName)
import GI.Gtk.Objects.CustomFilter (customFilterNew, customFilterSetFilterFunc)
import GI.Gtk.Objects.CustomLayout (customLayoutNew)
import GI.Gtk.Objects.CustomSorter (customSorterNew, customSorterSetSortFunc)
import GI.Gtk.Objects.IMContext (iMContextSetClientWidget)
import GI.Gtk.Objects.IMMulticontext (iMMulticontextNew)
import GI.Gtk.Objects.MapListModel (mapListModelSetMapFunc)
import GI.Gtk.Objects.Widget (Widget)
import GI.Gtk.Objects.Window (windowDestroy, windowFullscreenOnMonitor, windowUnfullscreen)

foreign import ccall "gtkfour_finish" gtkfour_finish :: IO CInt

-- The scope keeps the handler for every signal the builder connects it
-- to, each emission a call.
scope :: Part
scope failures = do
  calls <- newIORef (0 :: Int)
  s <- builderCScopeNew
  builderCScopeAddCallbackSymbol s (T.pack "on_clicked") (modifyIORef calls (+ 1))
  built <- Gtk.build s
  expect failures "the builder read its definition" True built
  Gtk.click
  return $ do
    Gtk.click
    readIORef calls >>= expect failures "the handler's calls, one before a collection" 2

-- What a handler added to a scope keeps, which stays for good: the
-- builder hands the scope's function pointer to every closure it connects,
-- with no notifier, and those closures outlive the scope (its name given
-- again replaces it in the scope's table, not in them). Printed when
-- GTKFOUR_FIGURES is set (the number of calls), failing nothing: C's heap
-- and the process's resident memory a call, 10 handlers added to one
-- scope each time, the scope dropped.
figureScopeSymbol :: Part
figureScopeSymbol _ = do
  wanted <- lookupEnv "GTKFOUR_FIGURES"
  case wanted of
    Nothing -> return ()
    Just n -> do
      let add = do
            s <- builderCScopeNew
            mapM_ (\i -> builderCScopeAddCallbackSymbol s (T.pack ("on_" ++ show i)) (return ())) [1 .. 10 :: Int]
          rounds = read n :: Int
      mapM_ (const add) [1 .. 20 :: Int]
      settle
      before <- Gtk.allocatedBytes
      residentBefore <- residentBytes
      mapM_ (\i -> add >> when (i `mod` 100 == 0) settle) [1 .. rounds]
      settle
      after <- Gtk.allocatedBytes
      residentAfter <- residentBytes
      let each :: Integer -> Integer -> String
          each a b = show (round ((fromIntegral b - fromIntegral a) / fromIntegral (rounds * 10) :: Double) :: Int)
      putStrLn ("figure: builderCScopeAddCallbackSymbol: " ++ each (toInteger before) (toInteger after) ++ " bytes a call, "
        ++ each residentBefore residentAfter ++ " resident")
  return (return ())

-- The process's resident memory, in bytes.
residentBytes :: IO Integer
residentBytes = do
  statm <- readFile "/proc/self/statm"
  case words statm of
    (_ : pages : _) -> return (read pages * 4096)
    _ -> return 0

-- The layout keeps its functions, and calls them at every measure.
layout :: Part
layout failures = do
  measured <- newIORef (0 :: Int)
  l <- customLayoutNew Nothing
    (\_ _ _ -> modifyIORef measured (+ 1) >> return (10, 42, -1, -1))
    (\_ _ _ _ -> return ())
  Gtk.holdLayout l
  return $ do
    Gtk.measure >>= expect failures "the box's natural width, from its layout" 42
    n <- readIORef measured
    expect failures "the layout measured the box" True (n >= 1)

-- What a dropped layout keeps, measured as C's heap in use after
-- `layouts` more layouts made and dropped than after a first round that
-- leaves GTK's own tables as they stay. The functions of each hold a block
-- of C memory of `heldBytes`, which their release frees: functions kept
-- for good keep it at every layout, those released with their layout
-- stay within the bound.
layouts :: Int
layouts = 2000

heldBytes :: Int
heldBytes = 256

-- Half the held block: GTK's own caches and the sanitizer's bookkeeping
-- leave some tens of bytes a layout that vary from run to run (up to 75
-- seen on a loaded machine), while functions kept for good keep at least
-- the whole block at every layout.
boundPerLayout :: Double
boundPerLayout = fromIntegral heldBytes / 2

-- Collects, lets the finalizers run and turns the main loop until C's heap
-- in use stops shrinking: a layout's release runs its data's notifiers,
-- calls into Haskell that take a while for thousands of layouts, and the
-- functions they release are collected only at the next collection.
settle :: IO ()
settle = go (100 :: Int) maxBound
  where
    go 0 _ = return ()
    go n lastBytes = do
      performMajorGC
      threadDelay 20000
      mapM_ (const (g_main_context_iteration nullPtr 0)) [1 .. 4 :: Int]
      now <- Gtk.allocatedBytes
      when (now < lastBytes) $ go (n - 1) now

droppedLayout :: IO ()
droppedLayout = do
  held <- mallocBytes heldBytes >>= newForeignPtr finalizerFree
  _ <- customLayoutNew Nothing
    (\_ _ _ -> touchForeignPtr held >> return (0, 0, -1, -1))
    (\_ _ _ _ -> touchForeignPtr held)
  return ()

growLayout :: Part
growLayout failures = do
  mapM_ (const droppedLayout) [1 .. 200 :: Int]
  settle
  before <- Gtk.allocatedBytes
  mapM_ (const droppedLayout) [1 .. layouts]
  settle
  after <- Gtk.allocatedBytes
  let perLayout = (fromIntegral after - fromIntegral before) / fromIntegral layouts :: Double
  putStrLn ("growth: customLayoutNew: " ++ show (round perLayout :: Int) ++ " bytes a layout")
  unless (perLayout <= boundPerLayout) $
    expect failures ("bytes a dropped layout keeps, at most " ++ show boundPerLayout) True False
  return (return ())

-- A custom filter given no function matches every item: made without
-- one, and given none after one, which it then no longer calls.
unsetFilter :: Part
unsetFilter failures = do
  none <- customFilterNew Nothing
  Gtk.filtered none >>= expect failures "the items a filter made without a function lets through" 3
  calls <- newIORef (0 :: Int)
  f <- customFilterNew (Just (\_ -> modifyIORef calls (+ 1) >> return False))
  Gtk.filtered f >>= expect failures "the items the filter's function lets through" 0
  customFilterSetFilterFunc f Nothing
  before <- readIORef calls
  Gtk.filtered f >>= expect failures "the items the filter lets through once given no function" 3
  readIORef calls >>= expect failures "the function's calls once the filter was given none" before
  return (return ())

-- A custom sorter given no function leaves the items in their order; its
-- function, which sorts them in reverse, is no longer called.
unsetSorter :: Part
unsetSorter failures = do
  calls <- newIORef (0 :: Int)
  let reverseOrder a b = do
        modifyIORef calls (+ 1)
        i <- Gtk.itemIndex a
        j <- Gtk.itemIndex b
        return (j - i)
  s <- customSorterNew (Just reverseOrder)
  Gtk.sorted s >>= expect failures "the order of the sorter's function" 210
  customSorterSetSortFunc s Nothing
  before <- readIORef calls
  Gtk.sorted s >>= expect failures "the order once the sorter was given no function" 12
  readIORef calls >>= expect failures "the function's calls once the sorter was given none" before
  return (return ())

-- A map list model given no function gives its items as they are, and
-- no longer calls the function it had.
unsetMap :: Part
unsetMap failures = do
  calls <- newIORef (0 :: Int)
  m <- Gtk.mapModelNew
  mapListModelSetMapFunc m (Just (\item -> modifyIORef calls (+ 1) >> return item))
  Gtk.mapped m >>= expect failures "the items of the map list model" 3
  mapped <- readIORef calls
  expect failures "the map function mapped the items" True (mapped >= 3)
  mapListModelSetMapFunc m Nothing
  Gtk.mapped m >>= expect failures "the items once the model was given no function" 3
  readIORef calls >>= expect failures "the function's calls once the model was given none" mapped
  return (return ())

-- GTK gives a column drop function no column before a drop at the start
-- of the view, and none after one at its end.
dropAtEnds :: Part
dropAtEnds failures = do
  seen <- newIORef []
  allowed <- Gtk.dropAtEnds $ \_ _ prev next -> do
    modifyIORef seen (++ [(isJust prev, isJust next)])
    return True
  expect failures "the drops the function allowed" 2 allowed
  readIORef seen >>= expect failures "the columns beside each drop" [(False, True), (True, False)]
  return (return ())

-- A constraint points at its target and source without a reference
-- (gtk/gtkconstraint.c:75, 87): the guides given to one, which the program
-- then drops, live as long as the constraint, and no longer. C reads each
-- end through the constraint after collections (a freed guide is a read of
-- freed memory), then the program drops the constraints, after which the
-- guides must be finalized too.
constraintTarget :: Part
constraintTarget failures = do
  held <- newIORef Nothing
  do
    target <- watchedGuide "target"
    source <- watchedGuide "source"
    constantTarget <- watchedGuide "constant target"
    c <- constraintNew (Just target) ConstraintAttributeWidth ConstraintRelationEq
      (Just source) ConstraintAttributeHeight 2 0 requiredStrength
    k <- constraintNewConstant (Just constantTarget) ConstraintAttributeHeight
      ConstraintRelationGe 10 requiredStrength
    writeIORef held (Just (c, k))
  return $ do
    threeCollections
    constraints <- readIORef held
    case constraints of
      Nothing -> expect failures "the constraints made" True False
      Just (c, k) -> do
        Gtk.constraintEnd c False >>= expect failures "the constraint's target" (Just (T.pack "target"))
        Gtk.constraintEnd c True >>= expect failures "the constraint's source" (Just (T.pack "source"))
        Gtk.constraintEnd k False >>= expect failures "the constant constraint's target" (Just (T.pack "constant target"))
        Gtk.constraintEnd k True >>= expect failures "the constant constraint's source" Nothing
    writeIORef held Nothing
    released guides >>= expect failures "the guides alive once their constraints were dropped" 0
  where
    -- GTK_CONSTRAINT_STRENGTH_REQUIRED; the constructors take an int.
    requiredStrength = 1001001000
    watchedGuide :: String -> IO ConstraintGuide
    watchedGuide name = do
      guide <- constraintGuideNew
      constraintGuideSetName guide (Just (T.pack name))
      Gtk.watch guide guides
      return guide

-- An input method's client widget, which the context points at without
-- a reference until it is given another (gtk/gtkimmulticontext.c:330):
-- the program drops the widget and collects, and C focuses the context,
-- which reads the widget; once the context is given none, the widget goes.
imClientWidget :: Part
imClientWidget failures = do
  held <- newIORef Nothing
  do
    context <- iMMulticontextNew
    widget <- Gtk.clientWidgetNew
    Gtk.watch widget clients
    iMContextSetClientWidget context (Just widget)
    writeIORef held (Just context)
  return $ do
    threeCollections
    Gtk.watchedAlive clients >>= expect failures "the client widget alive while the context has it" 1
    contexts <- readIORef held
    case contexts of
      Nothing -> expect failures "the context made" True False
      Just context -> do
        Gtk.imFocus context
        iMContextSetClientWidget context (Nothing :: Maybe Widget)
    writeIORef held Nothing
    released clients >>= expect failures "the client widget alive once the context was given none" 0

-- An input method context given a client widget, which a handler on the
-- widget's settings points at without a reference until it is given no
-- widget (gtk/gtkimmulticontext.c:336): the program drops the context and
-- collects, and C chooses another input method in the settings, whose
-- handler reads the context; given back and given no widget, it goes.
imContextKept :: Part
imContextKept failures = do
  held <- newIORef Nothing
  do
    context <- iMMulticontextNew
    Gtk.watch context contexts
    widget <- Gtk.clientWidgetNew
    iMContextSetClientWidget context (Just widget)
    Gtk.rememberContext context
    writeIORef held (Just widget)
  return $ do
    threeCollections
    Gtk.watchedAlive contexts >>= expect failures "the context alive while it has a client" 1
    Gtk.changeImModule
    context <- Gtk.lastContext
    iMContextSetClientWidget context (Nothing :: Maybe Widget)
    writeIORef held Nothing
    released contexts >>= expect failures "the context alive once it was given no client" 0

-- A window made fullscreen on a monitor, whose handler points at the
-- window without a reference until the window is made fullscreen again
-- or unfullscreened (gtk/gtkwindow.c:5501, 5420): destroyed and dropped,
-- it stays for the monitor's "invalidate", which C emits after a
-- collection; unfullscreened, it goes.
fullscreenOnMonitor :: Part
fullscreenOnMonitor failures = do
  do
    window <- Gtk.windowNew
    Gtk.watch window windows
    monitor <- Gtk.firstMonitor
    windowFullscreenOnMonitor window monitor
    windowDestroy window
  return $ do
    threeCollections
    Gtk.watchedAlive windows >>= expect failures "the window alive while the monitor points at it" 1
    Gtk.invalidateFirstMonitor
    Gtk.lastWindow >>= windowUnfullscreen
    released windows >>= expect failures "the window alive once it was unfullscreened" 0

-- The groups of watched objects C counts, one for each part that
-- watches.
guides, clients, windows, contexts :: Int32
guides = 0
clients = 1
windows = 2
contexts = 3

-- The objects of a group still alive once the collector has run their
-- finalizers (on a thread of their own).
released :: Int32 -> IO Int32
released group = releasedOf (Gtk.watchedAlive group)

main :: IO ()
main = do
  started <- Gtk.init
  unless started $ putStrLn "FAULT: GTK found no display" >> exitFailure
  runParts (return 0) gtkfour_finish
    [ ("scope", scope)
    , ("layout", layout)
    , ("grow-layout", growLayout)
    , ("unset-filter", unsetFilter)
    , ("unset-sorter", unsetSorter)
    , ("unset-map", unsetMap)
    , ("drop-at-ends", dropAtEnds)
    , ("constraint-target", constraintTarget)
    , ("im-client-widget", imClientWidget)
    , ("im-context-kept", imContextKept)
    , ("fullscreen-on-monitor", fullscreenOnMonitor)
    , ("figure-scope-symbol", figureScopeSymbol)
    ]
