// Structures and unions with a boxed GType: the run-time library copies,
// frees and stores them in GValues through that type.
#include "conversions/TypePredicates.h"
#include "generators/DataTypes.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"

namespace corvane {

// Writes a boxed type's Haskell bindings as a run of groups: the import of its get-type function,
// the instances that tie the type to that function, and last the IsGValue instance for Maybe of
// the type. The name in `imported` links them, since both glibType and gvalueGType_ refer to it.
// Only the IsGValue group depends on sharedCopyReason; the groups before it are written either
// way.
void genBoxed(CodeGen& cg, const Name& name, const std::string& typeInit) {
  const std::string n = upperName(name);
  const std::string imported = foreignImportName("c_", typeInit);
  if (cg.claimForeignImport(imported, typeInit, "IO GType")) {
    cg.group([&] {
      cg.line("foreign import ccall \"" + typeInit + "\" " + imported + " :: ");
      cg.indent([&] { cg.line("IO GType"); });
    });
  }
  cg.group([&] {
    cg.line("type instance O.ParentTypes " + n + " = '[]");
    cg.bline("instance O.HasParentTypes " + n);
  });
  cg.group([&] {
    cg.bline("instance B.Types.TypedObject " + n + " where");
    cg.indent([&] { cg.line("glibType = " + imported); });
  });
  cg.group([&] { cg.bline("instance B.Types.GBoxed " + n); });
  // A value stored in a GValue is a copy, and so is a value read back.
  if (const std::optional<std::string_view> reason = sharedCopyReason(cg, name)) {
    cg.group(
        [&] { cg.line("-- No conversion to and from a GValue: " + std::string(*reason) + "."); });
    // Leaving before writeHaddock matters: a doc comment written without its instance would attach
    // to the next declaration in the module.
    return;
  }
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               "Convert t'" + n +
                   "' to and from 'Data.GI.Base.GValue.GValue'. See "
                   "'Data.GI.Base.GValue.toGValue' and 'Data.GI.Base.GValue.fromGValue'.");
  cg.group([&] {
    cg.bline("instance B.GValue.IsGValue (Maybe " + n + ") where");
    cg.indent([&] {
      cg.group([&] {
        cg.line("gvalueGType_ = " + imported);
        // Nothing and the null pointer stand for each other: it is stored as null here, and
        // gvalueGet_ tests for null before it calls newBoxed, so Nothing survives a round trip.
        cg.line("gvalueSet_ gv P.Nothing = B.GValue.set_boxed gv (FP.nullPtr :: FP.Ptr " + n + ")");
        cg.line(
            "gvalueSet_ gv (P.Just obj) = B.ManagedPtr.withManagedPtr obj (B.GValue.set_boxed "
            "gv)");
        cg.line("gvalueGet_ gv = do");
        cg.indent([&] {
          cg.group([&] {
            cg.line("ptr <- B.GValue.get_boxed gv :: IO (Ptr " + n + ")");
            cg.line("if ptr /= FP.nullPtr");
            cg.line("then P.Just <$> B.ManagedPtr.newBoxed " + n + " ptr");
            cg.line("else return P.Nothing");
          });
        });
      });
    });
  });
}

}  // namespace corvane
