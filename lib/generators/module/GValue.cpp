// The instance that stores values of an object or interface type in a
// GValue and reads them back.
#include "generators/module/ModuleGen.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"

namespace corvane {

// The four string arguments are pasted into the generated Haskell as expressions, so the caller
// chooses how values are wrapped and accessed; genInterfaceModule, for example, passes
// B.GValue.get_object and B.GValue.set_object.
void genGValueInstance(CodeGen& cg, const Name& name, const std::string& gtype,
                       const std::string& wrap, const std::string& get, const std::string& set) {
  const std::string t = upperName(name);
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               "Convert t'" + t +
                   "' to and from t'Data.GI.Base.GValue.GValue'. See "
                   "'Data.GI.Base.GValue.toGValue' and 'Data.GI.Base.GValue.fromGValue'.");
  cg.group([&] {
    cg.bline("instance B.GValue.IsGValue (Maybe " + t + ") where");
    cg.indent([&] {
      cg.group([&] {
        cg.line("gvalueGType_ = " + gtype);
        // Nothing is stored as a null pointer, which gvalueGet_ below turns back into Nothing.
        cg.line("gvalueSet_ gv P.Nothing = " + set + " gv (FP.nullPtr :: FP.Ptr " + t + ")");
        // The setter runs inside withManagedPtr, which keeps the object alive until its pointer
        // has been stored.
        cg.line("gvalueSet_ gv (P.Just obj) = B.ManagedPtr.withManagedPtr obj (" + set + " gv)");
        cg.line("gvalueGet_ gv = do");
        cg.indent([&] {
          cg.group([&] {
            cg.line("ptr <- " + get + " gv :: IO (FP.Ptr " + t + ")");
            // The test comes before the wrapper is applied, so a null pointer is never wrapped as
            // an object.
            cg.line("if ptr /= FP.nullPtr");
            cg.line("then P.Just <$> " + wrap + " " + t + " ptr");
            cg.line("else return P.Nothing");
          });
        });
      });
    });
  });
}

}  // namespace corvane
