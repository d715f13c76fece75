{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of an attribute iterator used after its list is
-- collected: two attributes of the run's own class go into a list, whose
-- iterator (or a copy of it) is then all the program holds; after a
-- collection C walks the iterator's array of attributes and the program
-- steps the iterator; an attribute cast to its kind is then all the
-- program holds of it, and C reads the cast after a collection. The
-- sanitizers see the rest.
module Main (main) where

import Foreign.C.Types (CInt (..))

import RunParts (Part, expect, runParts)

import qualified GI.Pango.Functions as Pango
import GI.Pango.Structs.AttrIterator (AttrIterator, attrIteratorCopy, attrIteratorNext, attrIteratorRange)
import GI.Pango.Structs.AttrList (attrListGetIterator, attrListInsert, attrListNew)
import GI.Pango.Structs.Attribute (attributeAsInt)

foreign import ccall "attrs_finish" attrs_finish :: IO CInt

-- An iterator of a list of two attributes, of which nothing else is held.
iteratorOfTwo :: IO AttrIterator
iteratorOfTwo = do
  list <- attrListNew
  Pango.countedNew 0 5 >>= attrListInsert list
  Pango.countedNew 3 9 >>= attrListInsert list
  attrListGetIterator list

stepped :: AttrIterator -> Part
stepped iter failures = return $ do
  n <- Pango.walk iter
  expect failures "the attributes the iterator walks over, as C reads them" 2 n
  first <- attrIteratorRange iter
  expect failures "the iterator's first range" (0, 3) first
  more <- attrIteratorNext iter
  second <- attrIteratorRange iter
  expect failures "the iterator's second range" (True, (3, 5)) (more, second)

iterator :: Part
iterator failures = iteratorOfTwo >>= \iter -> stepped iter failures

copy :: Part
copy failures = iteratorOfTwo >>= attrIteratorCopy >>= \iter -> stepped iter failures

-- PANGO_WEIGHT_BOLD.
bold :: Int
bold = 700

-- The cast is the attribute's own memory: the attribute, of which nothing
-- else is held, lives as long as the cast.
cast :: Part
cast failures = do
  int <- Pango.attrWeightNew (fromIntegral bold) >>= attributeAsInt
  expect failures "an integer attribute, cast to its kind" True (int /= Nothing)
  return $ case int of
    Nothing -> return ()
    Just i -> Pango.intValue i >>= expect failures "the weight, read through the cast" bold . fromIntegral

main :: IO ()
main =
  runParts (fromIntegral <$> Pango.live) attrs_finish
    [("iterator", iterator), ("copy", copy), ("cast", cast)]
