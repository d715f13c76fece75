{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of what GLib, GObject and GIO keep past a call:
-- it connects a handler to a signal group and has C emit the signal twice,
-- makes a static quark, makes a source from a table of functions and a
-- poll record and attaches it, matches a regular expression and calls a
-- method on a D-Bus peer with and without a completion callback of
-- its own; then it lets the collector release what it no longer holds, and
-- reads back what C kept: the quark's string, the match's string, the
-- source's functions and poll record as the main loop runs it. The
-- sanitizers see the rest. Last, it measures the heap each kept form
-- grows by per call, the holder freed each time.
module Main (main) where

import Control.Concurrent (threadDelay)
import Control.Exception (SomeException, try)
import Control.Monad (unless, when)
import Data.IORef (IORef, atomicModifyIORef', modifyIORef, newIORef, readIORef)
import System.Environment (getArgs, lookupEnv, withArgs)
import System.IO.Unsafe (unsafePerformIO)
import Foreign.C.Types (CInt (..))
import Foreign.ForeignPtr (newForeignPtr, touchForeignPtr)
import Foreign.Marshal.Alloc (finalizerFree, mallocBytes)
import Foreign.Ptr (Ptr, castPtr, nullPtr)
import System.Mem (performMajorGC)
import qualified Data.Text as T

import Data.GI.Base.ShortPrelude (newPtr, touchManagedPtr, withManagedPtr)

import RunParts (Part, expect, g_main_context_iteration, runParts, turnUntil)

import qualified GI.Gio.Functions as Gio
import GI.Gio.Objects.Cancellable (Cancellable)
import GI.Gio.Objects.DBusConnection (dBusConnectionCall)
import GI.Gio.Objects.SignalGroup (signalGroupConnectSwapped)
import GI.Gio.Structs.MainContext
  (mainContextAddPoll, mainContextFindSourceByFuncsUserData, mainContextNew, mainContextRemovePoll)
import GI.Gio.Structs.MarkupParseContext
  (MarkupParseContext, markupParseContextNew, markupParseContextPop, markupParseContextPush)
import GI.Gio.Structs.MarkupParser (MarkupParser, newZeroMarkupParser)
import GI.Gio.Structs.MatchInfo (MatchInfo, matchInfoFetch)
import GI.Gio.Structs.PollFD (newZeroPollFD, setPollFDEvents, setPollFDFd)
import GI.Gio.Structs.Regex (regexMatch)
import GI.Gio.Structs.Source
  (Source, sourceAddPoll, sourceGetName, sourceNew, sourceRemoveByFuncsUserData,
   sourceSetCallbackIndirect, sourceSetFuncs, sourceSetStaticName)
import GI.Gio.Structs.SourceCallbackFuncs (newZeroSourceCallbackFuncs)
import GI.Gio.Structs.SourceFuncs (SourceFuncs, newZeroSourceFuncs)
import GI.Gio.Structs.UriParamsIter
  (UriParamsIter (..), newZeroUriParamsIter, uriParamsIterInit, uriParamsIterNext)

foreign import ccall "kept_live_objects" kept_live_objects :: IO CInt
foreign import ccall "kept_sources_running" kept_sources_running :: IO CInt
foreign import ccall "kept_dbus_calls_seen" kept_dbus_calls_seen :: IO CInt
foreign import ccall "kept_dbus_calls_expecting_no_reply" kept_dbus_calls_expecting_no_reply :: IO CInt
foreign import ccall "kept_finish" kept_finish :: IO CInt
foreign import ccall "getpagesize" c_getpagesize :: IO CInt

-- A handler GObject calls on every emission of the signal, as long as the
-- group lives.
signalGroup :: Part
signalGroup failures = do
  calls <- newIORef (0 :: Int)
  group <- Gio.signalGroupNew
  signalGroupConnectSwapped group (T.pack "poke") (modifyIORef calls (+ 1))
  Gio.signalGroupEmit group
  performMajorGC
  Gio.signalGroupEmit group
  readIORef calls >>= expect failures "the handler's calls" 2
  return (return ())

-- Two handlers on one group, each GObject's to call for as long as the
-- group lives: the second's keeping must not release the first's.
signalGroupTwo :: Part
signalGroupTwo failures = do
  first <- newIORef (0 :: Int)
  second <- newIORef (0 :: Int)
  group <- Gio.signalGroupNew
  signalGroupConnectSwapped group (T.pack "poke") (modifyIORef first (+ 1))
  signalGroupConnectSwapped group (T.pack "poke") (modifyIORef second (+ 1))
  performMajorGC
  Gio.signalGroupEmit group
  performMajorGC
  Gio.signalGroupEmit group
  readIORef first >>= expect failures "the first handler's calls" 2
  readIORef second >>= expect failures "the second handler's calls" 2
  return (return ())

-- A quark whose string GLib keeps without a copy, read after the call.
staticQuark :: Part
staticQuark failures = do
  let name = concat ["kept-", "static-", "quark"]
  quark <- Gio.quarkFromStaticString (Just (T.pack name))
  return $ do
    Gio.quarkText quark >>= expect failures "the quark's string, as C reads it" (T.pack name)
    Gio.quarkToString quark >>= expect failures "quarkToString" (T.pack name)

-- The parameters an iterator over URI parameters points into, dropped
-- with the call: after a collection C reads what is left of them through
-- the iterator, and the program steps it, seeing the repeated key twice.
-- The copy of an iterator (`copied`) points into the same parameters, and
-- is all the program holds.
uriParams :: Bool -> Part
uriParams copied failures = do
  let text = T.pack (concat ["a=1", "&a=2", "&b=3"])
  first <- newZeroUriParamsIter
  uriParamsIterInit first text (-1) (T.pack "&") []
  iter <- if copied then withManagedPtr first (newPtr UriParamsIter) else return first
  return $ do
    Gio.uriIterRest iter >>= expect failures "the parameters, as C reads them" text
    pairs <- steps iter
    let wanted = [(T.pack k, Just (T.pack v)) | (k, v) <- [("a", "1"), ("a", "2"), ("b", "3")]]
    expect failures "the attributes and values" wanted pairs
  where
    steps iter = do
      (attribute, value) <- uriParamsIterNext iter
      case attribute of
        Nothing -> return []
        Just a -> ((a, value) :) <$> steps iter

-- A source made from a table of functions and given a poll record, one of
-- which the program drops once the source is attached, holding the other
-- until the source ran; the main loop reads both each time it runs the
-- source.
data Dropped = Table | PollRecord

source :: Dropped -> Part
source dropped failures = do
  hold <- attach
  return $ do
    ran <- turnUntil ((== 0) <$> kept_sources_running)
    unless ran $ kept_sources_running >>= expect failures "the sources not yet run twice" 0
    hold
  where
    attach = do
      funcs <- newZeroSourceFuncs
      Gio.sourceFuncsFill funcs
      s <- Gio.sourceSize >>= sourceNew funcs
      poll <- newZeroPollFD
      Gio.readyFd >>= setPollFDFd poll
      setPollFDEvents poll 1
      sourceAddPoll s poll
      Gio.sourceAttach s
      -- What the check keeps alive: the one the program holds, alone.
      case dropped of
        Table -> return (touchManagedPtr poll)
        PollRecord -> return (touchManagedPtr funcs)

-- A source whose last reference is the program's, made from a table of
-- functions the program drops with the call (given by `sourceNew`, or by
-- `sourceSetFuncs` to a source made from another table), and ended as C
-- ends one: destroyed while the program still holds it, removed by its own
-- dispatch returning G_SOURCE_REMOVE, or never attached. Only after
-- collections does the program drop it: GLib reads the table's finalizer
-- at the last release, and the finalizer, C's, reads the table through the
-- source.
data SourceEnd = Destroyed | RemovedByDispatch | NeverAttached

sourceEnd :: Bool -> SourceEnd -> Part
sourceEnd setFuncs end failures = do
  (s, slot) <- made
  case end of
    Destroyed -> Gio.sourceAttachOnly s >> Gio.sourceDestroy s
    RemovedByDispatch -> do
      Gio.sourceAttachOnly s
      ran <- turnUntil ((>= 1) <$> Gio.sourceDispatched s)
      unless ran $ expect failures "the source dispatched" True False
    NeverAttached -> return ()
  settle
  touchManagedPtr s
  return $ do
    gone <- untilTrue (Gio.sourceFinalized slot)
    expect failures "the source finalized" True gone
  where
    table = do
      funcs <- newZeroSourceFuncs
      Gio.sourceFuncsFillOnce funcs
      return funcs
    made = do
      size <- Gio.sourceSize
      s <- if setFuncs
        then do
          first <- newZeroSourceFuncs
          Gio.sourceFuncsFillOnce first
          s <- sourceNew first size
          table >>= sourceSetFuncs s
          return s
        else table >>= \funcs -> sourceNew funcs size
      poll <- newZeroPollFD
      Gio.readyFd >>= setPollFDFd poll
      setPollFDEvents poll 1
      sourceAddPoll s poll
      slot <- Gio.sourceWatch s
      return (s, slot)

-- A source found by the table it was made from and its callback's data,
-- through both of GLib's searches, which compare the table's address:
-- the source's table must be the program's.
sourceFound :: Part
sourceFound failures = do
  funcs <- newZeroSourceFuncs
  Gio.sourceFuncsFill funcs
  s <- Gio.sourceSize >>= sourceNew funcs
  Gio.sourceMark s
  Gio.sourceAttachOnly s
  marker <- Gio.sourceMarker
  found <- try (mainContextFindSourceByFuncsUserData Nothing funcs marker)
  case found of
    Left e -> expect failures "the source found by its table" "found" (show (e :: SomeException))
    Right f -> Gio.sourceIs s f >>= expect failures "the source found by its table is the one made" True
  removed <- sourceRemoveByFuncsUserData funcs marker
  expect failures "the source removed by its table" True removed
  destroyed <- Gio.sourceIsDestroyed s
  unless destroyed $ Gio.sourceDestroy s
  expect failures "the source removed by its table, destroyed" True destroyed
  return (return ())

-- A table given to a source already attached, which GLib refuses with a
-- critical warning (run alone, the warning not fatal), keeping the table
-- the source has: the main loop goes on reading that one, which the
-- program dropped with the first call.
sourceFuncsAttached :: Part
sourceFuncsAttached _ = do
  first <- newZeroSourceFuncs
  Gio.sourceFuncsFill first
  s <- Gio.sourceSize >>= sourceNew first
  Gio.sourceAttachOnly s
  other <- newZeroSourceFuncs
  Gio.sourceFuncsFill other
  sourceSetFuncs s other
  settle
  mapM_ (const (g_main_context_iteration nullPtr 0)) [1 .. 3 :: Int]
  Gio.sourceDestroy s
  return (return ())

-- A source whose table C replaces with one of its own before it is
-- attached, unseen by the wrappers, and which the program drops: C frees
-- it with its own table's finalizer, and nothing may stay under its
-- address in GLib's dataset, which a later value may have (C checks).
sourceFuncsReplaced :: Part
sourceFuncsReplaced failures = do
  funcs <- newZeroSourceFuncs
  Gio.sourceFuncsFill funcs
  Gio.sourceSize >>= sourceNew funcs >>= Gio.sourceReplaceFuncs
  return $ do
    freed <- untilTrue Gio.sourceReplacedFreed
    expect failures "the source whose table C replaced, freed" True freed

-- Collects and turns the main loop until the condition holds, or five
-- seconds have passed.
untilTrue :: IO Bool -> IO Bool
untilTrue done = go (500 :: Int)
  where
    go tries = do
      ok <- done
      if ok || tries == 0 then return ok else settle >> threadDelay 10000 >> go (tries - 1)

-- The match information of a match, used after a collection when nothing
-- else the program made is left: the match reads the string it was made
-- in. (A second reference to it, which would outlive the string, has no
-- wrapper.)
match :: Part
match failures = do
  info <- matched
  return $ do
    Gio.matchText info >>= expect failures "the match's string" (T.pack "hello world")
    matchInfoFetch info 0 >>= expect failures "matchInfoFetch" (Just (T.pack "world"))
  where
    matched :: IO MatchInfo
    matched = do
      r <- Gio.regexNew (T.pack "w.rld")
      (found, info) <- regexMatch r (T.pack "hello world") 0
      expect failures "regexMatch" True found
      return info

-- A markup context whose outer parser pops the subparser C finished at
-- the end of each element named "a", when `pops`; else the program pops it.
-- Its notifier counts it freed: the parsers it kept are then left to the
-- next collection.
markupContext :: Bool -> IO MarkupParseContext
markupContext pops = do
  outer <- newZeroMarkupParser
  Gio.markupOuterFill outer pops
  atomicModifyIORef' liveContexts (\n -> (n + 1, ()))
  markupParseContextNew outer 0 nullPtr $ \_ -> do
    atomicModifyIORef' liveContexts (\n -> (n - 1, ()))
    atomicModifyIORef' contextsFreedSinceCount (\n -> (n + 1, ()))

{-# NOINLINE liveContexts #-}
liveContexts :: IORef Int
liveContexts = unsafePerformIO (newIORef 0)

{-# NOINLINE contextsFreedSinceCount #-}
contextsFreedSinceCount :: IORef Int
contextsFreedSinceCount = unsafePerformIO (newIORef 0)

-- The objects alive, the markup contexts alive, and one more for the
-- contexts freed since the last count, whose parsers the next collection
-- frees: the run collects until none is left.
liveValues :: IO CInt
liveValues = do
  objects <- kept_live_objects
  contexts <- readIORef liveContexts
  freed <- atomicModifyIORef' contextsFreedSinceCount (\n -> (0, n))
  return (objects + fromIntegral (contexts + min 1 freed))

-- Collects until at most `n` markup contexts are alive (five seconds at
-- most): each is freed by a finalizer that runs C's release and the
-- wrapper's notifier, which may take longer than the collections of
-- `settle`.
settleContexts :: Int -> IO ()
settleContexts n = go (500 :: Int)
  where
    go tries = do
      live <- readIORef liveContexts
      if live <= n || tries == 0
        then settle
        else performMajorGC >> threadDelay 10000 >> go (tries - 1)

-- Every markup context dropped freed, and then what their releases let
-- go: the parsers a context kept are left to later collections, whose
-- finalizers run in a thread of their own.
contextsFreed :: IO ()
contextsFreed = settleContexts 0 >> settleShrinking

-- A subparser that counts the elements it starts.
subparser :: IO MarkupParser
subparser = do
  parser <- newZeroMarkupParser
  Gio.markupSubFill parser
  return parser

-- A subparser pushed on a context and dropped: after a collection, C
-- parses two elements through it.
markupPush :: Part
markupPush failures = do
  context <- markupContext True
  Gio.markupFeed context (T.pack "<r><a>")
  subparser >>= \parser -> markupParseContextPush context parser nullPtr
  performMajorGC
  before <- Gio.markupSubElements
  Gio.markupFeed context (T.pack "<b/><b/></a></r>")
  after <- Gio.markupSubElements
  expect failures "the elements the pushed parser started" 2 (after - before)
  return (touchManagedPtr context)

-- A subparser pushed on a context C made, which C pops at the end of the
-- element and frees when the program drops it, neither through the
-- wrappers: what the wrapper kept must not stay under the freed context's
-- address, which a later context may have.
markupCContext :: Part
markupCContext failures = do
  address <- pushedOnCContext
  freed <- untilTrue ((== 0) <$> Gio.markupCContextsAlive)
  expect failures "the context C made, freed" True freed
  Gio.addressKeepsPushed address >>= expect failures "what the freed context's address keeps" False
  return (return ())
  where
    pushedOnCContext = do
      context <- Gio.markupCContextNew
      Gio.markupFeed context (T.pack "<r><a>")
      subparser >>= \parser -> markupParseContextPush context parser nullPtr
      Gio.markupFeed context (T.pack "<b/></a></r>")
      withManagedPtr context (return . castPtr)

-- One closure set on many sources, which the program drops: GClosure
-- holds at most 255 invalidation notifiers, C's one a source among them,
-- so what the wrapper keeps of every source takes one of its own at most.
-- Invalidated, the closure has C destroy each source, alive until then,
-- and nothing of the wrapper's stays keyed with the closure.
closureManySources :: Part
closureManySources failures = do
  closure <- Gio.closureNew
  first <- Gio.idleSourceNew
  Gio.sourceSetClosure first closure
  mapM_ (const (Gio.idleSourceNew >>= \s -> Gio.sourceSetClosure s closure)) [2 .. 200 :: Int]
  settle
  Gio.closureKeeps closure >>= expect failures "what the closure keeps, before it is invalidated" True
  Gio.closureInvalidate closure
  Gio.sourceIsDestroyed first >>= expect failures "the first source, destroyed" True
  Gio.closureKeeps closure >>= expect failures "what the invalidated closure keeps" False
  return (touchManagedPtr closure)

-- A method call on a D-Bus peer: without a completion callback the peer
-- is told to send no reply; with one it replies, and the callback runs.
dbus :: Bool -> Part
dbus own failures = do
  connection <- Gio.dbusPeer
  replies <- newIORef (0 :: Int)
  let done _ _ = modifyIORef replies (+ 1)
  dBusConnectionCall connection Nothing (T.pack "/kept") (T.pack "kept.Peer") (T.pack "Ping")
    Nothing Nothing 0 (-1) (Nothing :: Maybe Cancellable) (if own then Just done else Nothing)
  let answered = (== 1) <$> readIORef replies
  seen <- turnUntil ((&&) <$> ((>= 1) <$> kept_dbus_calls_seen) <*> (if own then answered else return True))
  unless seen $ putStrLn "FAULT: the call never reached the peer, or its reply never came back"
  noReply <- kept_dbus_calls_expecting_no_reply
  expect failures "the calls the peer was told to send no reply to" (if own then 0 else 1) noReply
  return (return ())

-- What a call keeps, measured as the heap in use (C's allocations, which
-- hold every value the wrappers lend) after `calls` more calls, each
-- holder freed before the next, than after a first round that leaves
-- GLib's own tables as they stay. A form that keeps something for good at
-- every call grows by at least the size of what it keeps; one that keeps
-- it while its holder lives, or once per text, stays within the bound.
calls :: Int
calls = unsafePerformIO $ maybe 2000 read <$> lookupEnv "KEPT_GROWTH_CALLS"
{-# NOINLINE calls #-}

boundPerCall :: Double
boundPerCall = 16

settle :: IO ()
settle = mapM_ (const (performMajorGC >> threadDelay 5000 >> turn)) [1 .. 4 :: Int]
  where
    turn = mapM_ (const (g_main_context_iteration nullPtr 0)) [1 .. 4 :: Int]

growth :: String -> IO () -> Part
growth = growthSettled settle

-- Likewise, with collections of one's own after each round.
growthSettled :: IO () -> String -> IO () -> Part
growthSettled = growthWithin (Just boundPerCall)

-- Likewise, within the bound given, or none. Beside C's heap it measures
-- the process's resident memory, which also holds what neither C's heap
-- nor the collector's live data shows: a function pointer made of a
-- Haskell action costs about a page of its own.
growthWithin :: Maybe Double -> IO () -> String -> IO () -> Part
growthWithin bound settled what call failures = do
  chunk <- residentChunk
  mapM_ (const call) [1 .. maybe 200 id chunk]
  settled
  before <- Gio.allocatedBytes
  residentBefore <- residentBytes
  callsCollecting chunk settled call
  settled
  after <- Gio.allocatedBytes
  residentAfter <- residentBytes
  let perCall = (fromIntegral after - fromIntegral before) / fromIntegral calls :: Double
      residentPerCall = fromIntegral (residentAfter - residentBefore) / fromIntegral calls :: Double
  putStrLn ("growth: " ++ what ++ ": " ++ show (round perCall :: Int) ++ " bytes a call, "
    ++ show (round residentPerCall :: Int) ++ " resident")
  case bound of
    Just most -> do
      when (perCall > most) $
        expect failures ("bytes " ++ what ++ " keeps per call, at most " ++ show most) True False
      control <- residentControl
      case control of
        Just c | residentPerCall > c + residentBoundPerCall ->
          expect failures ("resident bytes " ++ what ++ " keeps per call, at most "
            ++ show residentBoundPerCall ++ " over the control's " ++ show (round c :: Int)) True False
        _ -> return ()
    _ -> return ()
  return (return ())

-- The resident memory a call may add over the control's. Resident memory
-- is judged only in a run whose sanitizer returns freed memory at once
-- (KEPT_RESIDENT set; the test's second run, of 10^5 calls a part): in
-- quarantine it would grow with every block freed. A value kept by a
-- function pointer made of a Haskell action cost a page (4.1 KB) a call;
-- one kept for good at every call costs at least its size.
residentBoundPerCall :: Double
residentBoundPerCall = 64

-- What the control (a source C makes, dropped) adds to resident memory per
-- call, measured once, in a run that judges resident memory.
residentControl :: IO (Maybe Double)
residentControl = do
  judged <- lookupEnv "KEPT_RESIDENT"
  case judged of
    Nothing -> return Nothing
    Just _ -> do
      known <- readIORef controlFigure
      case known of
        Just c -> return (Just c)
        Nothing -> do
          c <- residentPerCallOf (Gio.idleSourceNew >> return ())
          putStrLn ("resident control: " ++ show (round c :: Int) ++ " bytes a call")
          modifyIORef controlFigure (const (Just c))
          return (Just c)

-- In a run that judges resident memory, the calls are made in rounds of
-- this many, with collections between, after a first round of as many:
-- the collector's heap then holds no more than a round's dropped values,
-- and reaches its size in the first, so that resident memory grows with
-- what stays, not with what waits for a collection.
residentChunk :: IO (Maybe Int)
residentChunk = fmap (const 1000) <$> lookupEnv "KEPT_RESIDENT"

-- `calls` calls, settled after each round of `chunk`, if any.
callsCollecting :: Maybe Int -> IO () -> IO () -> IO ()
callsCollecting chunk settled call =
  mapM_ (\i -> call >> when (maybe False (\c -> i `mod` c == 0) chunk) settled) [1 .. calls]

controlFigure :: IORef (Maybe Double)
controlFigure = unsafePerformIO (newIORef Nothing)
{-# NOINLINE controlFigure #-}

residentPerCallOf :: IO () -> IO Double
residentPerCallOf call = do
  chunk <- residentChunk
  mapM_ (const call) [1 .. maybe 200 id chunk]
  settle
  before <- residentBytes
  callsCollecting chunk settle call
  settle
  after <- residentBytes
  return (fromIntegral (after - before) / fromIntegral calls)

-- The process's resident memory, in bytes (the second field of statm, in
-- pages).
residentBytes :: IO Integer
residentBytes = do
  statm <- readFile "/proc/self/statm"
  pages <- case words statm of
    (_ : resident : _) -> return (read resident)
    _ -> ioError (userError "/proc/self/statm has no resident field")
  page <- c_getpagesize
  return (pages * fromIntegral page)

-- A text long enough that a copy kept at every call shows.
longText :: T.Text
longText = T.replicate 8 (T.pack "kept-text-")

-- Parameters long enough that a copy kept at every call shows.
longParams :: T.Text
longParams = T.intercalate (T.pack "&") (replicate 4 (T.pack "kept=") ++ [longText])

-- The plain sources' one table: GLib reads a source's table up to its
-- last release, past any hook C gives, so a table given to a source is
-- kept for good, once.
plainTable :: SourceFuncs
plainTable = unsafePerformIO newZeroSourceFuncs
{-# NOINLINE plainTable #-}

plainSource :: IO Source
plainSource = Gio.plainSourceSize >>= sourceNew plainTable

-- 100,000 sources made from one table and dropped, collections between,
-- against as many sources C makes (the control): the table is kept once,
-- not once a source. Its source costs C's heap and the collector's data
-- while it lives, and nothing after: more than 64 bytes a source over the
-- control, of C's heap, or of resident memory in the run that judges it,
-- fails the run.
growSourcesOfOneTable :: Part
growSourcesOfOneTable failures = do
  (heapControl, residentControlFigure) <- perSource (Gio.idleSourceNew >> return ())
  (heap, resident) <- perSource (plainSource >> return ())
  putStrLn ("growth: sourceNew, 100,000 sources of one table: " ++ show (round heap :: Int)
    ++ " bytes a call, " ++ show (round resident :: Int) ++ " resident, against the control's "
    ++ show (round heapControl :: Int) ++ " and " ++ show (round residentControlFigure :: Int))
  when (heap > heapControl + 64) $
    expect failures "C's heap a source of one table keeps over the control's, at most 64" True False
  judged <- lookupEnv "KEPT_RESIDENT"
  when (judged /= Nothing && resident > residentControlFigure + 64) $
    expect failures "resident bytes a source of one table keeps over the control's, at most 64" True False
  return (return ())
  where
    count = 100000 :: Int
    perSource call = do
      mapM_ (const call) [1 .. 2000 :: Int]
      settle
      heapBefore <- Gio.allocatedBytes
      before <- residentBytes
      mapM_ (\i -> call >> when (i `mod` 10000 == 0) settle) [1 .. count]
      settle
      heapAfter <- Gio.allocatedBytes
      after <- residentBytes
      let heap = fromIntegral heapAfter - fromIntegral heapBefore :: Double
      return (heap / fromIntegral count, fromIntegral (after - before) / fromIntegral count)

-- Collects, lets the finalizers run and turns the main loop until C's heap
-- in use stops shrinking: a group's release frees its handlers' function
-- pointers, whose actions, and the blocks they hold, go only at the next
-- collection.
settleShrinking :: IO ()
settleShrinking = go (100 :: Int) maxBound
  where
    go 0 _ = return ()
    go n lastBytes = do
      settle
      now <- Gio.allocatedBytes
      when (now < lastBytes) $ go (n - 1) now

-- A signal group given a handler that holds a block of C memory, and
-- dropped: the handler is released with the group, and the block with it.
droppedSignalGroup :: IO ()
droppedSignalGroup = do
  held <- mallocBytes 256 >>= newForeignPtr finalizerFree
  group <- Gio.signalGroupNew
  signalGroupConnectSwapped group (T.pack "poke") (touchForeignPtr held)
  signalGroupConnectSwapped group (T.pack "poke") (touchForeignPtr held)

-- What a form C gives no hook for keeps per call, printed when
-- KEPT_NO_HOOK_FIGURES is set (it fails nothing, and is skipped
-- otherwise): a source never destroyed keeps its closure, which keeps it;
-- a parser pushed on a context C made is kept for the life of the program.
noHookFigure :: String -> IO () -> Part
noHookFigure what call failures = do
  wanted <- lookupEnv "KEPT_NO_HOOK_FIGURES"
  case wanted of
    Nothing -> return (return ())
    Just _ -> growthWithin Nothing settle what call failures

growthParts :: [(String, Part)]
growthParts =
  [ ("figure-closure-undestroyed", noHookFigure "sourceSetClosure, the source never destroyed" $ do
      s <- Gio.idleSourceNew
      Gio.closureNew >>= Gio.sourceSetClosure s)
  , ("figure-markup-push-c", noHookFigure "markupParseContextPush, on a context C made" $ do
      context <- Gio.markupCContextNew
      Gio.markupFeed context (T.pack "<a>")
      subparser >>= \parser -> markupParseContextPush context parser nullPtr
      Gio.markupFeed context (T.pack "</a>"))
  , ("figure-source-new-tables", noHookFigure "sourceNew, a new table each time, kept for good" $ do
      funcs <- newZeroSourceFuncs
      _ <- Gio.plainSourceSize >>= sourceNew funcs
      return ())
  , ("figure-context-poll-new", noHookFigure "mainContextAddPoll, a new record each time" $ do
      context <- mainContextNew
      poll <- newZeroPollFD
      mainContextAddPoll context poll 0
      mainContextRemovePoll context poll)
  ] ++ growthPartsBounded

growthPartsBounded :: [(String, Part)]
growthPartsBounded =
  [ ("grow-signal-group", growthSettled settleShrinking "signalGroupConnectSwapped, twice on a new group"
      droppedSignalGroup)
  , ("grow-control", growth "idleSourceNew, a source C makes (the control)" (Gio.idleSourceNew >> return ()))
  , ("grow-source-new", growth "sourceNew" (plainSource >> return ()))
  , ("grow-source-new-destroyed", growth "sourceNew, attached and destroyed" $ do
      s <- plainSource
      Gio.sourceAttachOnly s
      Gio.sourceDestroy s)
  , ("grow-source-funcs", growth "sourceSetFuncs" $ do
      s <- plainSource
      sourceSetFuncs s plainTable)
  , ("grow-sources-of-one-table", growSourcesOfOneTable)
  , ("grow-source-poll", growth "sourceAddPoll" $ do
      s <- plainSource
      newZeroPollFD >>= sourceAddPoll s)
  , ("grow-callback-funcs", growth "sourceSetCallbackIndirect" $ do
      s <- plainSource
      funcs <- newZeroSourceCallbackFuncs
      Gio.callbackFuncsFill funcs
      sourceSetCallbackIndirect s nullPtr funcs)
  , ("grow-closure", growth "sourceSetClosure" $ do
      s <- Gio.idleSourceNew
      closure <- Gio.closureNew
      Gio.sourceSetClosure s closure
      Gio.sourceAttachDestroy s)
  , ("grow-static-name", \failures -> do
      s <- plainSource
      check <- growth "sourceSetStaticName" (sourceSetStaticName s longText) failures
      sourceGetName s >>= expect failures "the source's name" (Just longText)
      return check)
  , ("grow-intern", \failures -> do
      check <- growth "internStaticString" (Gio.internStaticString (Just longText) >> return ()) failures
      Gio.internStaticString (Just longText) >>= expect failures "the interned string" longText
      return check)
  , ("grow-uri-params", \failures -> do
      iter <- newZeroUriParamsIter
      check <- growth "uriParamsIterInit" (uriParamsIterInit iter longParams (-1) (T.pack "&") []) failures
      Gio.uriIterRest iter >>= expect failures "the parameters, as C reads them" longParams
      return (check >> touchManagedPtr iter))
  , ("grow-uri-params-new", growth "uriParamsIterInit, a new iterator each time" $ do
      iter <- newZeroUriParamsIter
      uriParamsIterInit iter longParams (-1) (T.pack "&") []
      withManagedPtr iter (newPtr UriParamsIter) >> return ())
  , ("grow-quark", growth "quarkFromStaticString" (Gio.quarkFromStaticString (Just longText) >> return ()))
  , ("grow-markup-push", growthSettled contextsFreed "markupParseContextPush" $ do
      context <- markupContext True
      Gio.markupFeed context (T.pack "<a>")
      subparser >>= \parser -> markupParseContextPush context parser nullPtr
      Gio.markupFeed context (T.pack "</a>"))
  , ("grow-markup-push-pop", growthSettled contextsFreed
      "markupParseContextPush and Pop, a new context each time" $ do
      context <- markupContext False
      Gio.markupFeed context (T.pack "<a>")
      subparser >>= \parser -> markupParseContextPush context parser nullPtr
      _ <- markupParseContextPop context
      Gio.markupFeed context (T.pack "</a>"))
  , ("grow-markup-push-c-same", \failures -> do
      parser <- subparser
      check <- growth "markupParseContextPush, one parser on a new context C made each time" (do
          context <- Gio.markupCContextNew
          Gio.markupFeed context (T.pack "<a>")
          markupParseContextPush context parser nullPtr
          Gio.markupFeed context (T.pack "</a>")) failures
      return (check >> touchManagedPtr parser))
  , ("grow-context-poll", \failures -> do
      context <- mainContextNew
      poll <- newZeroPollFD
      check <- growth "mainContextAddPoll, one record added and removed"
        (mainContextAddPoll context poll 0 >> mainContextRemovePoll context poll) failures
      return (check >> touchManagedPtr poll >> touchManagedPtr context))
  , ("grow-markup-pop", \failures -> do
      context <- markupContext False
      Gio.markupFeed context (T.pack "<r>")
      check <- growth "markupParseContextPop" (do
          Gio.markupFeed context (T.pack "<a>")
          subparser >>= \parser -> markupParseContextPush context parser nullPtr
          _ <- markupParseContextPop context
          Gio.markupFeed context (T.pack "</a>")) failures
      return (check >> touchManagedPtr context))
  ]

parts :: [(String, Part)]
parts =
  [ ("signal-group", signalGroup), ("signal-group-two", signalGroupTwo)
  , ("static-quark", staticQuark), ("source", source Table)
  , ("source-poll", source PollRecord)
  , ("source-destroyed", sourceEnd False Destroyed)
  , ("source-removed", sourceEnd False RemovedByDispatch)
  , ("source-unattached", sourceEnd False NeverAttached)
  , ("source-funcs-destroyed", sourceEnd True Destroyed)
  , ("source-funcs-removed", sourceEnd True RemovedByDispatch)
  , ("source-funcs-unattached", sourceEnd True NeverAttached)
  , ("source-found", sourceFound), ("source-funcs-replaced", sourceFuncsReplaced)
  , ("markup-push", markupPush), ("closure-many-sources", closureManySources)
  , ("match", match)
  , ("uri-params", uriParams False), ("uri-params-copy", uriParams True), ("dbus", dbus True)
  , ("dbus-alone", dbus False)
  ] ++ growthParts

-- Run only when named: the parser pushed on a context C made is kept for
-- the life of the program, which the leak checker reports; GLib refuses a
-- table given to a source attached with a critical warning.
namedOnly :: [(String, Part)]
namedOnly = [("markup-c-context", markupCContext), ("source-funcs-attached", sourceFuncsAttached)]

-- "resident" runs the parts that bound what a call keeps, and no other:
-- the run that judges resident memory.
main :: IO ()
main = do
  args <- getArgs
  if args == ["resident"]
    then do
      -- The control first, before the parts' rounds take the collector's
      -- heap to its size.
      _ <- residentControl
      withArgs (map fst growthPartsBounded) (runParts liveValues kept_finish growthPartsBounded)
    else runParts liveValues kept_finish (parts ++ [p | p@(n, _) <- namedOnly, n `elem` args])
