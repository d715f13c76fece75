-- Instance heads in a form that compares equal wherever the same instance
-- is written: every type constructor and class is named by the module that
-- defines it (or, for an opaque module, the module it is imported from),
-- and type variables by their order of appearance.
module Check.Instances
  ( instanceKeys
  ) where

import Data.List (intercalate)
import GHC.Data.FastString (FastString, unpackFS)

import Check.Facts
import Check.Scope

-- | The heads of a file's instances, each as a text that names its kind.
instanceKeys :: Env -> FastString -> Facts -> [String]
instanceKeys env m f = [prefix (instKind i) ++ render (instHead i) | i <- factsInstances f]
  where
    prefix ClassInstance = "instance "
    prefix FamilyInstance = "type instance "
    render t = case t of
      TCon ref -> origin ref
      TVar i -> 'v' : show i
      TApp a b -> "(" ++ render a ++ " " ++ render b ++ ")"
      TFun a b -> "(" ++ render a ++ " -> " ++ render b ++ ")"
      TList a -> "[" ++ render a ++ "]"
      TTuple as -> "(" ++ commas as ++ ")"
      TPromotedList as -> "'[" ++ commas as ++ "]"
      TPromotedTuple as -> "'(" ++ commas as ++ ")"
      TLit s -> s
    commas = intercalate ", " . map render
    origin ref =
      let r = resolve env m f ref
       in case (resOrigins r, resOpaque r) of
            (o : _, _) -> unpackFS (originModule o) ++ "." ++ showKey (originKey o)
            ([], p : _) -> unpackFS p ++ "." ++ showKey (refKey ref)
            _ -> '?' : showRef ref
