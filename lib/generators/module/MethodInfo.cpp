// The method-information type of an ordinary method: which wrapper
// implements it, at which signature, and where its documentation is.
#include <optional>

#include "base/Show.h"
#include "base/Util.h"
#include "generators/Callable.h"
#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {

std::string MethodInfoOwner::infoName(const Method& m, const std::string& label) {
  std::string bare = pages_.typeName() + ucFirst(label) + "MethodInfo";
  if (bare_) return bare;
  std::string name = methodInfoName(cg_, owner_, m);
  // The owner's own module names the type bare; a reference into the
  // module's own namespace records no dependency either.
  bare_ = name == bare && owner_.namespace_ == cg_.config().modName;
  return name;
}

void genMethodInfo(CodeGen& cg, MethodInfoOwner& owner, const Method& m, const Callable& bound,
                   const std::string& label, const WrittenWrapper& written) {
  if (m.methodType != MethodType::OrdinaryMethod) return;
  cg.group([&] {
    const Name& name = owner.owner();
    cg.findAPIByName(name);
    const std::string info = owner.infoName(m, label);

    // The instance is always given, whatever the C side accepts; when the C
    // side does not accept a null instance either, the signature is the
    // wrapper's own.
    const bool nullableInstance = !bound.args.empty() && bound.args.front().mayBeNull;
    std::optional<Signature> own;
    if (nullableInstance) {
      Callable forSignature = fixupCallerAllocates(cg, bound);
      forSignature.args.front().mayBeNull = false;
      // The signature computation never reads the symbol.
      own = callableSignature(cg, forSignature, KnownForeignSymbol{"undefined"},
                              ExposeClosures::WithoutClosures);
    }
    const Signature& sig = own ? *own : written.signature;

    cg.bline("data " + info);

    const std::string& link = owner.link();
    if (sig.signatureArgTypes.empty()) fatalError("Internal error: too few parameters! " + show(m));
    const std::string& instance = sig.signatureArgTypes.front().second;
    std::string context = "signature ~ (";
    for (std::size_t i = 1; i < sig.signatureArgTypes.size(); ++i)
      context.append(sig.signatureArgTypes[i].second).append(" -> ");
    context += sig.signatureReturnType;
    context += ')';
    for (const std::string& c : sig.signatureConstraints) context.append(", ").append(c);
    const std::string& wrapper = written.wrapperName;
    const std::string& path = owner.modulePath();

    cg.group([&] {
      std::string head = "instance (";
      head.append(context)
          .append(") => O.OverloadedMethod ")
          .append(info)
          .append(" ")
          .append(instance)
          .append(" signature where");
      cg.line(std::move(head));
      cg.indent([&] {
        cg.line(nullableInstance ? "overloadedMethod i = " + wrapper + " (Just i)"
                                 : "overloadedMethod = " + wrapper);
      });
    });
    cg.group([&] {
      cg.line("instance O.OverloadedMethodInfo " + info + " " + instance + " where");
      cg.indent([&] {
        cg.line("overloadedMethodInfo = P.Just (O.ResolvedSymbolInfo {");
        cg.indent([&] {
          // The link holds the package's name and version, which the
          // caller chose.
          cg.line("O.resolvedSymbolName = " + quoteText(path + "." + wrapper) + ",");
          cg.line("O.resolvedSymbolURL = " + quoteText(link + "#v:" + wrapper));
          cg.line("})");
        });
      });
    });
    cg.export_(NamedSubsection{NamedSection::MethodSection, label}, info);
  });
}

}  // namespace corvane
