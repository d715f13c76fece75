-- Imported by every generated module; the tested modules use none of it.
module Data.GI.Base.Signals () where
