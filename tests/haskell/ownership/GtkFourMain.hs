{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
-- The program of the run of the callbacks GTK 4 keeps: a handler added to
-- a builder scope, which the builder connects to a button's signal, runs
-- at a press before a collection and at another after it; a custom
-- layout given to a box is measured after a collection, through its
-- functions. The sanitizers see the rest.
module Main (main) where

import Control.Monad (unless)
import Data.IORef (modifyIORef, newIORef, readIORef)
import qualified Data.Text as T
import Foreign.C.Types (CInt (..))
import System.Exit (exitFailure)

import RunParts (Part, expect, runParts)

import qualified GI.Gtk.Functions as Gtk
import GI.Gtk.Objects.BuilderCScope (builderCScopeAddCallbackSymbol, builderCScopeNew)
import GI.Gtk.Objects.CustomLayout (customLayoutNew)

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

main :: IO ()
main = do
  started <- Gtk.init
  unless started $ putStrLn "FAULT: GTK found no display" >> exitFailure
  runParts (return 0) gtkfour_finish [("scope", scope), ("layout", layout)]
