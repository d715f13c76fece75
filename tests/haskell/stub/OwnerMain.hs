-- The program around a generated marshaller (the golden text of the
-- callback type Owner, appended below by MarshallerRunTest.cpp): the C fixture calls it
-- with every kind of value, and counts what was freed.
{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
module Main (main) where

import Control.Monad (unless)
import Data.Int (Int32)
import Foreign (freeHaskellFunPtr)
import Foreign.C.String (CString)
import System.Exit (exitFailure)
import qualified Data.Map as Map
import qualified Data.Text as T
import MadeUpBase
import qualified Data.GI.Base.GHashTable as B.GHT

type C_Owner =
  CString -> CString -> Ptr (GList CString) -> Ptr (GSList CString) ->
  Ptr (GHashTable CString CString) -> Ptr CString -> Ptr CString -> Int32 ->
  Ptr CString -> Ptr (Ptr CString) -> IO ()

type Owner =
  T.Text -> T.Text -> [T.Text] -> [T.Text] -> Map.Map T.Text T.Text -> [T.Text] ->
  [T.Text] -> T.Text -> [T.Text] -> IO (T.Text, [T.Text])

foreign import ccall "wrapper" mk_Owner :: C_Owner -> IO (FunPtr C_Owner)
foreign import ccall "fx_run_owner" fx_run_owner :: FunPtr C_Owner -> IO Int32

handler :: Owner
handler name kept names nodes table words_ items label tags = do
  let got = (name, kept, names, nodes, Map.toList table, words_, items, label, tags)
      want = ( T.pack "name", T.pack "kept", map T.pack ["name-1", "name-2"]
             , map T.pack ["node-1", "node-2"], [(T.pack "key", T.pack "value")]
             , map T.pack ["word-1", "word-2"], map T.pack ["item-1", "item-2"]
             , T.pack "label", map T.pack ["tag-1", "tag-2"] )
  unless (got == want) $ error ("the callback received " ++ show got)
  return (T.toUpper label, map T.toUpper tags)

main :: IO ()
main = do
  f <- mk_Owner (wrap_Owner Nothing handler)
  faults <- fx_run_owner f
  freeHaskellFunPtr f
  if faults == 0
    then putStrLn "every value the callback owned was freed once, and nothing else"
    else exitFailure

-- The generated marshaller.
