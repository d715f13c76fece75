// What ties a type to its GType and its place in the type hierarchy: the
// get-type import, the type identity, the "Is" class with the parent types
// and the safe upcast.
#include <utility>

#include "generators/module/ModuleGen.h"
#include "haddock/Haddock.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"

namespace corvane {

// Returns the Haskell name of the get-type import, whether or not this call wrote the import
// itself. The one GObject test decides both the GObject instance and the class constraint, so the
// two agree.
std::string genCasts(CodeGen& cg, const Name& name, const std::string& typeInit,
                     const std::vector<Name>& parents) {
  const bool gobject = isGObject(cg, TInterface{name});
  const std::string t = upperName(name);
  const std::string getType = foreignImportName("c_", typeInit);

  // Only a successful claim writes the declaration; the instance below refers to the import by
  // name in either case.
  if (cg.claimForeignImport(getType, typeInit, "IO B.Types.GType")) {
    cg.group([&] {
      cg.line("foreign import ccall \"" + typeInit + "\"");
      cg.indent([&] { cg.line(getType + " :: IO B.Types.GType"); });
    });
  }
  cg.group([&] {
    cg.bline("instance B.Types.TypedObject " + t + " where");
    cg.indent([&] { cg.line("glibType = " + getType); });
  });
  if (gobject) cg.group([&] { cg.bline("instance B.Types.GObject " + t); });

  const std::string cls = classConstraint(cg, name);
  cg.group([&] {
    const std::string constraint =
        gobject ? "(SP.GObject o, O.IsDescendantOf " + t + " o)"
                : "(SP.BoxedPtr o, SP.TypedObject o, O.IsDescendantOf " + t + " o)";
    cg.exportDecl(cls);
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                 "Type class for types which can be safely cast to t'" + t +
                     "', for instance with `to" + t + "`.");
    cg.bline("class " + constraint + " => " + cls + " o");
    // The instance has the same constraint as the class, so a type that meets it belongs to the
    // class without an instance of its own.
    cg.bline("instance " + constraint + " => " + cls + " o");
    cg.blank();
    // Every parent is looked up before any is rendered.
    std::vector<std::pair<const API*, const Name*>> found;
    found.reserve(parents.size());
    for (const Name& p : parents) found.emplace_back(&cg.getAPI(TInterface{p}), &p);
    std::string rendered;
    // Builds the inside of a type-level list: two parents A and B give "A, B", and no parents
    // leave it empty, so the line below ends in '[].
    for (const auto& [api, p] : found) {
      if (!rendered.empty()) rendered += ", ";
      rendered += qualifiedAPI(cg, *api, *p);
    }
    cg.bline("instance O.HasParentTypes " + t);
    cg.line("type instance O.ParentTypes " + t + " = '[" + rendered + "]");
  });

  const std::string castName = safeCast(cg, name);
  cg.group([&] {
    cg.exportDecl(castName);
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                 "Cast to t'" + t +
                     "', for types for which this is known to be safe. For general casts, use "
                     "'Data.GI.Base.ManagedPtr.castTo'.");
    // The class constraint is what makes the unchecked cast below sound: the type checker accepts
    // only arguments whose type descends from the target, so no runtime test is needed.
    cg.bline(castName + " :: (MIO.MonadIO m, " + cls + " o) => o -> m " + t);
    cg.line(castName + " = MIO.liftIO . B.ManagedPtr.unsafeCastTo " + t);
  });
  return getType;
}

}  // namespace corvane
