{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, ScopedTypeVariables #-}
-- The program of the ownership run: it calls every wrapper and hands every
-- handler of the generated namespace Own to its C side (own.c), checks
-- the values that come back, lets the collector release what the
-- program no longer holds, and asks C whether every object was released
-- by its owner. The sanitizers see the rest.
module Main (main) where

import Control.Concurrent (threadDelay)
import Control.Exception (SomeException, try)
import Control.Monad (unless, when)
import Data.IORef (IORef, modifyIORef, newIORef, readIORef)
import Data.Int (Int32)
import Data.Word (Word64)
import Foreign.C.String (CString, peekCString, withCString)
import Foreign.C.Types (CInt (..))
import Foreign.Ptr (Ptr, castPtr)
import Foreign.Storable (peek)
import System.Environment (getArgs)
import System.Exit (exitFailure)
import System.Mem (performMajorGC)
import qualified Data.Text as T

import Data.GI.Base.Internal.BasicTypes (GType (..))
import Data.GI.Base.Internal.GValue (GValue, newGValue)
import Data.GI.Base.ManagedPtr (withManagedPtr)
import qualified GI.Own.Functions as Own
import GI.Own.Objects.Keeper (Keeper, keeperGetId, keeperNew)
import GI.Own.Structs.Rect (newZeroRect, setRectHeight, setRectWidth, setRectX, setRectY)

foreign import ccall "g_value_set_string" g_value_set_string :: Ptr GValue -> CString -> IO ()
foreign import ccall "g_value_get_string" g_value_get_string :: Ptr GValue -> IO CString
foreign import ccall "g_value_set_int" g_value_set_int :: Ptr GValue -> CInt -> IO ()
foreign import ccall "g_value_get_int" g_value_get_int :: Ptr GValue -> IO CInt
foreign import ccall "own_live_keepers" own_live_keepers :: IO CInt
foreign import ccall "own_finish" own_finish :: IO CInt

-- GObject's fundamental types.
gTypeInt, gTypeString :: Word64
gTypeInt = 6 * 4
gTypeString = 16 * 4

stringValue :: String -> IO GValue
stringValue s = do
  v <- newGValue (GType gTypeString)
  withManagedPtr v $ \p -> withCString s (g_value_set_string p)
  return v

intValue :: Int -> IO GValue
intValue n = do
  v <- newGValue (GType gTypeInt)
  withManagedPtr v $ \p -> g_value_set_int p (fromIntegral n)
  return v

-- What a GValue holds, as text.
shown :: GValue -> IO String
shown v = withManagedPtr v $ \p -> do
  t <- peek (castPtr p) :: IO Word64
  if t == gTypeString
    then g_value_get_string p >>= peekCString
    else show <$> g_value_get_int p

expect :: (Eq a, Show a) => IORef Int -> String -> a -> a -> IO ()
expect failures what wanted got =
  unless (wanted == got) $ do
    putStrLn ("FAULT: " ++ what ++ ": " ++ show got ++ ", not " ++ show wanted)
    modifyIORef failures (+ 1)

ids :: [Keeper] -> IO [Int32]
ids = mapM keeperGetId

-- Arrays C fills in room the wrapper made, with strings and objects it
-- keeps or hands over.
filled :: IORef Int -> IO ()
filled failures = do
  names <- Own.fillNames (replicate 3 (T.pack "the caller's"))
  expect failures "fillNames" (map T.pack ["even", "odd", "even"]) names
  room <- keeperNew 0
  lent <- Own.fillKeepers (replicate 4 room)
  ids lent >>= expect failures "fillKeepers" [1, 2, 3, 1]
  given <- Own.fillNewKeepers (replicate 3 room)
  ids given >>= expect failures "fillNewKeepers" [100, 101]

-- Arrays C rewrites in the caller's memory: strings lent and objects
-- handed over, and a call that fails after C has rewritten its array.
rewritten :: IORef Int -> IO ()
rewritten failures = do
  names <- Own.rewriteNames (map T.pack ["a", "b", "c"])
  expect failures "rewriteNames" (map T.pack ["a", "replaced", "c"]) names
  failed <- try (Own.rewriteNames (map T.pack ["fail", "x"]))
  case failed of
    Left (_ :: SomeException) -> return ()
    Right got -> expect failures "rewriteNames failing" [] got
  keepers <- mapM keeperNew [7, 8]
  back <- Own.rewriteKeepers keepers
  ids back >>= expect failures "rewriteKeepers" [1007, 1008]

-- Blocks of GValues: lent, and rewritten in place, where C frees what
-- each value held and sets it anew.
values :: IORef Int -> IO ()
values failures = do
  vs <- sequence [stringValue "abc", intValue 4]
  Own.measureValues vs >>= expect failures "measureValues" 7
  back <- Own.rewriteValues vs
  mapM shown back >>= expect failures "rewriteValues" ["ABC", "8"]
  mapM shown vs >>= expect failures "the caller's values" ["abc", "4"]

-- An iterator whose outs C leaves NULL when it returns FALSE, and outs C
-- leaves unwritten.
unwritten :: IORef Int -> IO ()
unwritten failures = do
  (more1, name1, value1) <- Own.nextAttribute
  expect failures "nextAttribute 1" (True, T.pack "first", T.pack "0") (more1, name1, value1)
  (more2, name2, value2) <- Own.nextAttribute
  expect failures "nextAttribute 2" (True, T.pack "second", T.pack "1") (more2, name2, value2)
  (more3, _, _) <- Own.nextAttribute
  expect failures "nextAttribute at the end" False more3
  Own.parseNumber (T.pack "x") >>= expect failures "parseNumber x" (0, '\0')
  Own.parseNumber (T.pack "42") >>= expect failures "parseNumber 42" (42, '4')

-- Handlers: outs C passes NULL for, a GValue C left empty and one it
-- initialised, a block of GValues C lends.
handlers :: IORef Int -> IO ()
handlers failures = do
  let measure = do
        r <- newZeroRect
        setRectX r 1
        setRectY r 2
        setRectWidth r 3
        setRectHeight r 4
        return (3, 5, r, T.pack "label")
  Own.callMeasure measure >>= expect failures "callMeasure" (T.pack "3 5 1,2,3,4 label")
  Own.callGetValue (intValue 42) >>= expect failures "callGetValue" (T.pack "gint 42 42")
  let visit vs = do
        got <- mapM shown vs
        expect failures "the values C lent" ["visited", "5"] got
        return 12
  Own.callVisitValues visit >>= expect failures "callVisitValues" 12

-- Collects until the objects the program held are released (C keeps
-- three of its own), or gives up.
collect :: Int -> IO ()
collect tries = do
  performMajorGC
  threadDelay 10000
  live <- own_live_keepers
  when (live > 3 && tries > 0) $ collect (tries - 1)

main :: IO ()
main = do
  args <- getArgs
  -- A handler's value that cannot become the type C asked for fails the
  -- handler, which ends the program here.
  when (args == ["mismatch"]) $ do
    Own.callGetObjectValue (intValue 42)
    putStrLn "FAULT: a value C could not take passed"
    exitFailure
  failures <- newIORef 0
  mapM_ ($ failures) [filled, rewritten, values, unwritten, handlers]
  collect 200
  cFaults <- own_finish
  failed <- readIORef failures
  if failed == 0 && cFaults == 0
    then putStrLn "every value was freed once, by its owner"
    else exitFailure
