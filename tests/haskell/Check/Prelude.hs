-- The run-time library's prelude, which every generated module imports
-- whole and unqualified. The library is not ours and not at hand, so the
-- check cannot read its exports; it knows of them the names the generated
-- code uses unqualified (the fixed import block brings them in, and the
-- conversion and wrapper code calls them). Those names are the generator's
-- own list of them (lib/naming/PreludeNames.inc), which the build writes
-- into Check.PreludeNames: a generated module that uses a name unqualified
-- which neither it nor an import supplies is reported, so a name the
-- generator starts to use goes into that list, and the generator then
-- keeps the names of the introspection data apart from it too.
module Check.Prelude
  ( preludeModule
  , preludeSupplies
  ) where

import qualified Data.Set as Set
import GHC.Data.FastString (FastString, fsLit)

import Check.Facts (Key (..), Space (..))
import Check.PreludeNames (preludeConstructors, preludeTypes, preludeValues)

preludeModule :: FastString
preludeModule = fsLit "Data.GI.Base.ShortPrelude"

-- | Whether the prelude is known to supply a name.
preludeSupplies :: Key -> Bool
preludeSupplies k = k `Set.member` names

names :: Set.Set Key
names =
  Set.fromList $
    map (Key Values . fsLit) preludeValues
      ++ map (Key Constructors . fsLit) preludeConstructors
      ++ map (Key Types . fsLit) preludeTypes
