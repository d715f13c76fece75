{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of infos loaded into memory the caller provides:
-- the info of GLib's g_filename_from_uri is found in its typelib, an info
-- is loaded from it (its return type, its first argument), and that is all
-- the program holds; after a collection the program reads the loaded
-- info's container (which C kept without a reference) and what it was
-- loaded from. The sanitizers see the rest.
module Main (main) where

import Control.Concurrent (threadDelay)
import Control.Monad (replicateM_)
import qualified Data.Text as T
import Foreign.C.Types (CInt (..))
import System.Mem (performMajorGC)

import RunParts (Part, expect, runParts)

import GI.GIRepository.Functions
  ( argInfoLoadType,
    baseInfoGetContainer,
    baseInfoGetName,
    callableInfoLoadArg,
    callableInfoLoadReturnType,
    containerIs,
    find,
    typeInfoGetTag,
  )

foreign import ccall "load_finish" load_finish :: IO CInt

-- GI_TYPE_TAG_UTF8 and GI_TYPE_TAG_FILENAME.
tagUtf8, tagFilename :: Int
tagUtf8 = 13
tagFilename = 14

-- Lets the finalizers of what the program dropped run.
settle :: IO ()
settle = replicateM_ 3 (performMajorGC >> threadDelay 10000)

-- The return type of g_filename_from_uri, loaded into the caller's
-- memory; its info is dropped.
returnType :: Part
returnType failures = do
  loaded <- find (T.pack "filename_from_uri") >>= callableInfoLoadReturnType
  return $ do
    settle
    alive <- containerIs loaded (T.pack "filename_from_uri")
    expect failures "the return type's container, as C reads it" True alive
    tag <- typeInfoGetTag loaded
    expect failures "the tag of the return type" tagFilename (fromIntegral tag)
    name <- baseInfoGetContainer loaded >>= baseInfoGetName
    expect failures "the name of the return type's container" (T.pack "filename_from_uri") name

-- The type of its first argument, loaded from the argument, itself loaded
-- into the caller's memory: only the type is held.
argumentType :: Part
argumentType failures = do
  arg <- find (T.pack "filename_from_uri") >>= \info -> callableInfoLoadArg info 0
  loaded <- argInfoLoadType arg
  name <- baseInfoGetContainer arg >>= baseInfoGetName
  expect failures "the name of the argument's container" (T.pack "filename_from_uri") name
  return $ do
    settle
    tag <- typeInfoGetTag loaded
    expect failures "the tag of the first argument's type" tagUtf8 (fromIntegral tag)

-- An argument loaded into the caller's memory, read after its info is
-- dropped.
argument :: Part
argument failures = do
  arg <- find (T.pack "filename_from_uri") >>= \info -> callableInfoLoadArg info 0
  return $ do
    settle
    alive <- containerIs arg (T.pack "filename_from_uri")
    expect failures "the argument's container, as C reads it" True alive
    name <- baseInfoGetName arg
    expect failures "the name of the first argument" (T.pack "uri") name
    container <- baseInfoGetContainer arg >>= baseInfoGetName
    expect failures "the name of the argument's container" (T.pack "filename_from_uri") container

main :: IO ()
main =
  runParts (return 0) load_finish
    [("return-type", returnType), ("argument-type", argumentType), ("argument", argument)]
