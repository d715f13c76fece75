// Label values tied to one type: `buttonUseUnderline` names the
// use-underline attribute of Button without the overloaded-label syntax.
#include <map>
#include <string>

#include "base/Show.h"
#include "base/Util.h"
#include "generators/Properties.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"

namespace corvane {

void genNamespacedPropLabels(CodeGen& cg, const Name& owner,
                             const std::vector<const Property*>& props,
                             const std::vector<Method>& methods) {
  // The labels of the methods are gathered once, before the loop, since each property is checked
  // against all of them.
  const MethodLabels methodNames = methodLabels(methods);
  std::map<std::string, const std::string*> written;  // label -> GIR name of its property
  for (const Property* bound : props) {
    const Property& p = *bound;
    if (propertyLabelLeftOut(p, methodNames)) continue;
    const std::string label = propertyLabel(p);
    // Each property has its own handler, so an error is printed for that one and the loop goes on
    // with the next.
    cg.handleCGExc([&](const CGError& e) { cg.printCGError(e); },
                   [&] {
                     const std::string proxy = propertyLabelProxyName(owner, p);
                     // Claims the label before any text is written. If two properties both give
                     // "useUnderline", the first keeps the proxy and the second raises an error
                     // naming both. The map holds pointers to names inside `props`, which outlive
                     // it.
                     const auto [it, fresh] = written.emplace(label, &p.propName);
                     if (!fresh)
                       badIntroError("The label " + proxy + " of property " +
                                     quoteText(p.propName) + " is already that of property " +
                                     quoteText(*it->second));
                     cg.group([&] {
                       cg.line(proxy + " :: AttrLabelProxy " + quoteText(label));
                       cg.line(proxy + " = AttrLabelProxy");
                       // The label names the subsection here as in `propertyFacts`, so the proxy
                       // is listed beside the property's accessors.
                       cg.export_(NamedSubsection{NamedSection::PropertySection, label}, proxy);
                     });
                   });
  }
}

}  // namespace corvane
