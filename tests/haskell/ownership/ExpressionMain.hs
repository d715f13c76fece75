{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of expressions given an array of parameters: an
-- expression made of a closure and two parameters is evaluated after a
-- collection, and expressions made and dropped through the wrapper keep
-- no more of C's heap than C's own calls, which free the array they give.
-- The sanitizers see the rest.
module Main (main) where

import Control.Concurrent (threadDelay)
import Control.Monad (replicateM_, unless)
import Foreign.C.Types (CInt (..))
import System.Mem (performMajorGC)

import RunParts (Part, expect, runParts)

import qualified GI.Gtk.Functions as Gtk
import GI.Gtk.Objects.ClosureExpression (ClosureExpression, closureExpressionNew)

foreign import ccall "expression_finish" expression_finish :: IO CInt

-- An expression of the closure and a parameter for each number, made
-- through the wrapper.
expressionOf :: [Int] -> IO ClosureExpression
expressionOf numbers = do
  params <- mapM (Gtk.constant . fromIntegral) numbers
  closure <- Gtk.closure
  valueType <- Gtk.intType
  closureExpressionNew valueType closure (Just params)

-- An expression that sums 1 and 2.
sumOfTwo :: IO ClosureExpression
sumOfTwo = expressionOf [1, 2]

-- The parameters C took are the expression's: it evaluates them after a
-- collection.
evaluated :: Part
evaluated failures = do
  made <- sumOfTwo
  return $ Gtk.sum made >>= expect failures "the sum of the expression's parameters" 3

-- The calls measured, the parameters of each (an array of 128 bytes, more
-- than the bound), and the bytes a call they may keep above C's own.
calls :: Int
calls = 100000

params :: Int
params = 16

boundOverControl :: Double
boundOverControl = 64

-- Lets the finalizers of what the program dropped run.
settle :: IO ()
settle = replicateM_ 3 (performMajorGC >> threadDelay 10000)

-- C's heap in use after `n` rounds of `round`, less before them, a call.
perCall :: Int -> IO () -> IO Double
perCall n round = do
  settle
  before <- Gtk.allocatedBytes
  mapM_ (const round) [1 .. n]
  settle
  after <- Gtk.allocatedBytes
  return ((fromIntegral after - fromIntegral before) / fromIntegral n)

growExpression :: Part
growExpression failures = do
  -- A first round of each leaves GTK's tables as they stay.
  let dropped = () <$ expressionOf [1 .. params]
  replicateM_ 200 dropped
  Gtk.make 200 (fromIntegral params)
  control <- perCall calls (Gtk.make 1 (fromIntegral params))
  wrapped <- perCall calls dropped
  putStrLn ("growth: gtk_closure_expression_new: " ++ show (round control :: Int)
              ++ " bytes a call from C, " ++ show (round wrapped :: Int) ++ " through the wrapper")
  unless (wrapped <= control + boundOverControl) $
    expect failures ("bytes a call above C's own, at most " ++ show boundOverControl) True False
  return (return ())

main :: IO ()
main =
  runParts (return 0) expression_finish
    [("evaluated", evaluated), ("grow-expression", growExpression)]
