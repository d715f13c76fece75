// The method-information type of an ordinary method: which wrapper
// implements it, at which signature, and where its documentation is.
#include "base/Util.h"
#include "generators/Callable.h"
#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {

void genMethodInfo(CodeGen& cg, const Name& name, const Method& m) {
  if (m.methodType != MethodType::OrdinaryMethod) return;
  cg.group([&] {
    const API& api = cg.findAPIByName(name);
    const std::string info = methodInfoName(cg, name, m);

    const Callable fixed = fixupCallerAllocates(m.methodCallable);
    Callable forSignature = fixed;
    // The instance is always given, whatever the C side accepts.
    if (!forSignature.args.empty()) forSignature.args.front().mayBeNull = false;
    // The signature computation never reads the symbol.
    const Signature sig = callableSignature(cg, forSignature, KnownForeignSymbol{"undefined"},
                                            ExposeClosures::WithoutClosures);

    cg.bline("data " + info);

    const std::string link = hackageModuleLink(cg, name);
    if (sig.signatureArgTypes.empty()) fatalError("Internal error: too few parameters! " + show(m));
    const std::string& instance = sig.signatureArgTypes.front().second;
    std::string context = "signature ~ (";
    for (std::size_t i = 1; i < sig.signatureArgTypes.size(); ++i)
      context += sig.signatureArgTypes[i].second + " -> ";
    context += sig.signatureReturnType + ")";
    for (const std::string& c : sig.signatureConstraints) context += ", " + c;
    const std::string wrapper =
        lowerName(Name{m.methodName.namespace_, name.name + "_" + m.methodName.name});
    const std::string label = methodLabel(m);
    const std::string path = dotModulePath(moduleLocation(name, api));

    cg.group([&] {
      cg.line("instance (" + context + ") => O.OverloadedMethod " + info + " " + instance +
              " signature where");
      cg.indent([&] {
        const bool nullableInstance = !fixed.args.empty() && fixed.args.front().mayBeNull;
        cg.line(nullableInstance ? "overloadedMethod i = " + wrapper + " (Just i)"
                                 : "overloadedMethod = " + wrapper);
      });
    });
    cg.group([&] {
      cg.line("instance O.OverloadedMethodInfo " + info + " " + instance + " where");
      cg.indent([&] {
        cg.line("overloadedMethodInfo = P.Just (O.ResolvedSymbolInfo {");
        cg.indent([&] {
          cg.line("O.resolvedSymbolName = \"" + path + "." + wrapper + "\",");
          cg.line("O.resolvedSymbolURL = \"" + link + "#v:" + wrapper + "\"");
          cg.line("})");
        });
      });
    });
    cg.export_(NamedSubsection{NamedSection::MethodSection, label}, info);
  });
}

}  // namespace corvane
