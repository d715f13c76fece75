// The information type and "SignalInfo" instance through which overloaded
// code reaches a signal, and the placeholder written when a signal cannot
// be bound.
#include "base/Show.h"
#include "codegen/ModulePath.h"
#include "generators/MemberFailures.h"
#include "generators/signals/SignalsInternal.h"
#include "naming/SymbolNaming.h"

namespace corvane {

void genSignalInfoInstance(CodeGen& cg, const Name& owner, const Signal& signal) {
  genSignalInfoInstance(cg, owner, signal, signalNames(owner, signal));
}

// Works as a template: it prints an empty data type, then an instance whose text refers to the
// handler type by name only. The synonym names.handlerType must therefore be written to the same
// module as well; genSignal does that before it calls this.
void genSignalInfoInstance(CodeGen& cg, const Name& owner, const Signal& signal,
                           const SignalNames& names) {
  const API& api = cg.findAPIByName(owner);
  const std::string link = hackageModuleLink(cg, owner);
  const std::string info = signalInfoName(cg, owner, signal);
  const std::string module = dotModulePath(moduleLocation(owner, api));
  cg.bline("data " + info);
  cg.line("instance SignalInfo " + info + " where");
  cg.indent([&] {
    cg.line("type HaskellCallbackType " + info + " = " + names.handlerType);
    // The strings passed below are the parameter names of this generated line, so both must change
    // together. Unlike the two connectors, which fix the mode and wrap the callback to bind ?self,
    // this method hands on the mode, detail and callback it receives.
    cg.line("connectSignal obj cb connectMode detail = do");
    cg.indent([&] {
      genConnectSignalCall(cg, signal.sigName, signal.sigCallable, names.handlerType, "connectMode",
                           "detail", "cb");
    });
    cg.line("dbgSignalInfo = P.Just (O.ResolvedSymbolInfo {");
    cg.indent([&] {
      // The parenthesis and brace opened above are closed by the URL line, which must stay last.
      // For module A.B and signal clicked the name reads A.B::clicked.
      cg.line("O.resolvedSymbolName = " + quoteText(module + "::" + signal.sigName));
      cg.line(", O.resolvedSymbolURL = " +
              quoteText(link + "#" + std::string(haddockSignalAnchor) + unmacroed(names.section)) +
              "})");
    });
  });
  cg.export_(signalSubsection(names.section), info);
}

void genSignalErrorPlaceholder(CodeGen& cg, const Name& owner, const Signal& signal,
                               const CGError& error) {
  const SignalNames names = signalNames(owner, signal);
  writeMemberFailure(cg, owner, MemberKind::Signal, signal.sigName, error, MemberFailure::Failed);
  cg.cppIf(CPPOverloading{}, [&] {
    cg.group([&] {
      const std::string info = signalInfoName(cg, owner, signal);
      cg.bline("data " + info);
      cg.line("instance SignalInfo " + info + " where");
      cg.indent([&] {
        cg.line("type HaskellCallbackType " + info + " = B.Signals.SignalCodeGenError " +
                quoteText(names.displayName));
        cg.line("connectSignal = undefined");
      });
      cg.export_(signalSubsection(names.section), info);
    });
  });
}

}  // namespace corvane
