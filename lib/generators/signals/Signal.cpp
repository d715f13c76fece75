// The binding of a signal of an object or interface: its handler type with
// the C-side pieces and marshaller, the two connectors and, with
// overloading, its information instance.
#include "base/Util.h"
#include "conversions/TypePredicates.h"
#include "corvane/Settings.h"
#include "generators/Callable.h"
#include "generators/MemberFailures.h"
#include "generators/Signals.h"
#include "generators/signals/SignalsInternal.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"

namespace corvane {

std::string signalDetailNote(const Signal& signal) {
  if (!signal.sigDetailed) return "";
  return "This signal admits a optional parameter @detail@.\n"
         "If it's not @Nothing@, we will connect to “@" +
         signal.sigName + "::detail@” instead.\n";
}

namespace {

// The documentation of one connector. `ownerVar` (the owner's `lowerName`)
// and `h` (the signal's target-language name) are the same for both
// connectors of a signal, so they are computed once for the two. The text is
// built in one buffer.
std::string connectorDoc(ConnectMoment moment, std::string_view ownerVar, std::string_view h,
                         const Signal& signal) {
  const bool before = moment == ConnectMoment::Before;
  const std::string anchor = unmacroed(std::string(h));
  const std::string detailNote = signalDetailNote(signal);
  constexpr std::string_view kHomepage = settings::homepage;
  constexpr std::string_view kAfterNote =
      "\nBy default the object invoking the signal is not passed to the callback.\n"
      "If you need to access it, you can use the implit @?self@ parameter.\n"
      "Note that this requires activating the @ImplicitParams@ GHC extension.\n\n";
  std::string doc;
  doc.reserve(400 + 2 * h.size() + anchor.size() + ownerVar.size() + detailNote.size() +
              kHomepage.size() + (before ? 0 : kAfterNote.size()));
  doc += "Connect a signal handler for the [";
  doc += h;
  doc += "](#signal:";
  doc += anchor;
  doc += ") signal, to be run ";
  doc += before ? "before" : "after";
  doc += " the default handler.\n";
  doc += "When <";
  doc += kHomepage;
  doc += "/wiki/Overloading overloading> is enabled, this is equivalent to\n\n";
  doc += "@\n";
  doc += before ? "'Data.GI.Base.Signals.on' " : "'Data.GI.Base.Signals.after' ";
  doc += ownerVar;
  doc += " #";
  doc += h;
  doc += " callback\n";
  doc += "@\n\n";
  doc += detailNote;
  doc += "\n";
  if (!before) doc += kAfterNote;
  return doc;
}

}  // namespace

std::string signalConnectorDoc(ConnectMoment moment, const Name& owner, const Signal& signal) {
  return connectorDoc(moment, lowerName(owner), signalHaskellName(signal.sigName), signal);
}

namespace {

void genSignalConnector(CodeGen& cg, const Signal& signal, const std::string& handlerType,
                        const std::string& section, const std::string& doc, const std::string& name,
                        const std::string& tail, const std::string& mode) {
  cg.group([&] {
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol, doc);
    cg.line(name + tail);
    cg.line(name + (signal.sigDetailed ? " obj detail cb = liftIO $ do" : " obj cb = liftIO $ do"));
    cg.indent([&] {
      cg.line("let wrapped self = let ?self = self in cb");
      genConnectSignalCall(cg, signal.sigName, signal.sigCallable, handlerType, mode,
                           signal.sigDetailed ? "detail" : "Nothing", "wrapped");
    });
    cg.export_(signalSubsection(section), name);
  });
}

}  // namespace

void genSignalConnectors(CodeGen& cg, const Signal& signal, const Name& owner) {
  genSignalConnectors(cg, signal, owner, signalNames(owner, signal));
}

void genSignalConnectors(CodeGen& cg, const Signal& signal, const Name& owner,
                         const SignalNames& names) {
  const std::string constraint = classConstraint(cg, owner);
  cg.addLanguagePragma("ImplicitParams");
  cg.addLanguagePragma("RankNTypes");
  const std::string tail = " :: (" + constraint + " a, MonadIO m) => " +
                           (signal.sigDetailed ? "a -> P.Maybe T.Text -> " : "a -> ") +
                           "((?self :: a) => " + names.handlerType + ") -> m SignalHandlerId";
  const std::string ownerVar = lowerName(owner);
  genSignalConnector(cg, signal, names.handlerType, names.section,
                     connectorDoc(ConnectMoment::Before, ownerVar, names.haskellName, signal),
                     names.onName, tail, "SignalConnectBefore");
  genSignalConnector(cg, signal, names.handlerType, names.section,
                     connectorDoc(ConnectMoment::After, ownerVar, names.haskellName, signal),
                     names.afterName, tail, "SignalConnectAfter");
}

void genSignal(CodeGen& cg, const Signal& signal, const Name& owner) {
  const SignalNames names = signalNames(owner, signal);
  // A name that gives no Haskell name gives none to a placeholder either:
  // its information type would take a name no claim covers (the owner's
  // type and "SignalInfo"). The lists of signals leave such a signal out.
  if (names.haskellName.empty()) {
    writeMemberFailure(
        cg, owner, MemberKind::Signal, signal.sigName,
        CGError{CGErrorBadIntrospectionInfo{"The signal name " + quoteText(signal.sigName) +
                                            " gives no Haskell name"}},
        MemberFailure::Failed);
    return;
  }
  cg.handleCGExc(
      [&](const CGError& e) { genSignalErrorPlaceholder(cg, owner, signal, e); },
      [&] {
        // C writes what the handler gives into memory it provides.
        const Callable callable = readCallerMemory(cg, signal.sigCallable);
        checkPositionsRead(callable);
        checkTypesLoaded(cg, callable);
        checkCallbackTypesBound(cg, callable);
        // The connectors hand the handler to C through the marshaller and,
        // with closure arguments, the closure-dropping adapter; neither is
        // written for such signals, so they are not bound at all.
        if (callable.callableThrows)
          notImplementedError("Signals whose handlers throw are not supported");
        if (callableHasClosures(callable))
          notImplementedError("Signals whose handlers take closure arguments are not supported");
        cg.line("-- signal " + names.displayName);
        deprecatedPragma(cg, names.handlerType, callable.callableDeprecated);
        genCallbackHType(cg, names.section, callable, names.handlerType,
                         ExposeClosures::WithoutClosures, true, signal.sigDoc);
        genCCallbackType(cg, names.section, callable, names.handlerType, names.ownerType);
        genFunPtrFactory(cg, names.section, names.handlerType, true);
        // The connectors would hand C a handler it could not call.
        if (const auto failure = genCallbackMarshaller(cg, names.section, callable,
                                                       names.handlerType, names.ownerType))
          refuseUncallable("The signal handler " + names.handlerType,
                           "its marshaller could not be generated (" + *failure + ").");
        cg.group([&] { genSignalConnectors(cg, signal, owner, names); });
        cg.cppIf(CPPOverloading{},
                 [&] { cg.group([&] { genSignalInfoInstance(cg, owner, signal, names); }); });
      });
}

}  // namespace corvane
