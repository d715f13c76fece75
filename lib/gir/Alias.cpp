/*
 * Gathers the aliases of each namespace element into one map, keyed by namespace and name. They
 * are parsed against an empty alias map, because the map of known aliases is the very thing being
 * built.
 */
#include "gir/Alias.h"

#include "base/Util.h"
#include "gir/Type.h"

namespace corvane {

namespace {
Result<std::pair<std::string, Type>> parseAlias(const ParseContext& ctx) {
  CORVANE_TRY(std::string name, getAttr(ctx, "name"));
  CORVANE_TRY(std::optional<Type> target, parseOptionalType(ctx));
  // An alias element that gives no type becomes a plain TPtr.
  return std::pair<std::string, Type>(std::move(name),
                                      target ? std::move(*target) : basic(BasicType::TPtr));
}
}  // namespace

AliasMap documentListAliases(const XmlDocument& doc) {
  AliasMap result;
  const AliasMap noAliases;
  for (const XmlElement* ns : childElemsWithLocalName("namespace", doc.root)) {
    const std::string_view* nsNameView = lookupLocalAttr("name", *ns);
    if (!nsNameView) fatalError("Namespace with no name!");
    const std::string nsName(*nsNameView);
    auto aliases = runParser(nsName, noAliases, *ns, [](const ParseContext& ctx) {
      return parseChildrenWithLocalName(ctx, "alias", parseAlias);
    });
    if (!aliases) fatalError(std::move(aliases).error().message);
    AliasMap local;
    for (auto& [name, target] : aliases.value()) {
      // Within one namespace element the last of two equal names wins, the opposite of the rule
      // between elements.
      local.insert_or_assign(Alias{Name{nsName, std::move(name)}}, std::move(target));
    }
    // An alias already collected from an earlier namespace element wins.
    result.merge(local);
  }
  return result;
}

}  // namespace corvane
