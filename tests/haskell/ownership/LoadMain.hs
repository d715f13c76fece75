{-# LANGUAGE CPP, ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of infos made from an info: the info of GLib's
-- g_filename_from_uri is found in its typelib, its return type and its
-- first argument are made from it, and that argument's type from the
-- argument; each is then all the program holds, and after a collection C
-- reads each one's container. Where the module still has the loads into
-- the caller's memory (the test defines LOADERS then), the return type and
-- the argument are loaded. The sanitizers see the rest.
module Main (main) where

import Control.Concurrent (threadDelay)
import Control.Monad (replicateM_)
import qualified Data.Text as T
import Foreign.C.Types (CInt (..))
import System.Mem (performMajorGC)

import RunParts (Part, expect, runParts)

import GI.GIRepository.Functions
  ( argInfoGetType,
    baseInfoGetContainer,
    baseInfoGetName,
#ifdef LOADERS
    callableInfoLoadArg,
    callableInfoLoadReturnType,
#else
    callableInfoGetArg,
    callableInfoGetReturnType,
#endif
    containerIs,
    find,
    typeInfoGetTag,
  )
import GI.GIRepository.Structs.BaseInfo (BaseInfo)

foreign import ccall "load_finish" load_finish :: IO CInt

-- The return type and the argument `n` of a callable info.
returnTypeOf :: BaseInfo -> IO BaseInfo
argumentOf :: BaseInfo -> Int -> IO BaseInfo
#ifdef LOADERS
returnTypeOf = callableInfoLoadReturnType
argumentOf info n = callableInfoLoadArg info (fromIntegral n)
#else
returnTypeOf = callableInfoGetReturnType
argumentOf info n = callableInfoGetArg info (fromIntegral n)
#endif

-- GI_TYPE_TAG_UTF8 and GI_TYPE_TAG_FILENAME.
tagUtf8, tagFilename :: Int
tagUtf8 = 13
tagFilename = 14

-- Lets the finalizers of what the program dropped run.
settle :: IO ()
settle = replicateM_ 3 (performMajorGC >> threadDelay 10000)

-- The return type of g_filename_from_uri; its info is dropped.
returnType :: Part
returnType failures = do
  made <- find (T.pack "filename_from_uri") >>= returnTypeOf
  return $ do
    settle
    alive <- containerIs made (T.pack "filename_from_uri")
    expect failures "the return type's container, as C reads it" True alive
    tag <- typeInfoGetTag made
    expect failures "the tag of the return type" tagFilename (fromIntegral tag)
    name <- baseInfoGetContainer made >>= baseInfoGetName
    expect failures "the name of the return type's container" (T.pack "filename_from_uri") name

-- The type of its first argument, made from the argument, itself made
-- from the function's info: only the type is held.
argumentType :: Part
argumentType failures = do
  arg <- find (T.pack "filename_from_uri") >>= \info -> argumentOf info 0
  made <- argInfoGetType arg
  name <- baseInfoGetContainer arg >>= baseInfoGetName
  expect failures "the name of the argument's container" (T.pack "filename_from_uri") name
  return $ do
    settle
    alive <- containerIs made (T.pack "uri")
    expect failures "the argument type's container, as C reads it" True alive
    tag <- typeInfoGetTag made
    expect failures "the tag of the first argument's type" tagUtf8 (fromIntegral tag)

-- An argument read after its info is dropped.
argument :: Part
argument failures = do
  arg <- find (T.pack "filename_from_uri") >>= \info -> argumentOf info 0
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
