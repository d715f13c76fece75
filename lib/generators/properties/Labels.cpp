// Label values tied to one type: `buttonUseUnderline` names the
// use-underline attribute of Button without the overloaded-label syntax.
#include <map>
#include <set>
#include <string>

#include "base/Show.h"
#include "base/Util.h"
#include "generators/Properties.h"
#include "naming/SymbolNaming.h"

namespace corvane {

void genNamespacedPropLabels(CodeGen& cg, const Name& owner, const std::vector<Property>& props,
                             const std::vector<Method>& methods) {
  const std::string prefix = lcFirst(upperName(owner));
  std::set<std::string> methodNames;
  for (const Method& m : methods) methodNames.insert(lowerName(m.methodName));
  std::map<std::string, const std::string*> written;  // label -> GIR name of its property
  for (const Property& p : props) {
    const std::string label = lcFirst(hyphensToCamelCase(p.propName));
    // A method of the type already generates this very name.
    if (methodNames.count(label) != 0) continue;
    cg.handleCGExc([&](const CGError& e) { cg.printCGError(e); },
                   [&] {
                     const std::string proxy = prefix + ucFirst(label);
                     const auto [it, fresh] = written.emplace(label, &p.propName);
                     if (!fresh)
                       badIntroError("The label " + proxy + " of property " +
                                     quoteText(p.propName) + " is already that of property " +
                                     quoteText(*it->second));
                     cg.group([&] {
                       cg.line(proxy + " :: AttrLabelProxy " + quoteText(label));
                       cg.line(proxy + " = AttrLabelProxy");
                       cg.export_(NamedSubsection{NamedSection::PropertySection, label}, proxy);
                     });
                   });
  }
}

}  // namespace corvane
