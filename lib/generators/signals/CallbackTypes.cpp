// The type synonyms of a callback type or signal handler: the C function
// type with its function-pointer factory, and the type of the functions
// users supply.
#include "base/Util.h"
#include "conversions/CTypes.h"
#include "conversions/TypeMapping.h"
#include "generators/Callable.h"
#include "generators/signals/SignalsInternal.h"
#include "haddock/Haddock.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

HaddockSection signalSubsection(const std::string& title) {
  return NamedSubsection{NamedSection::SignalSection, title};
}

// With `owner` set this is the signal form: the object pointer comes first and the user data last,
// as the marshaller's parameter list has them, and the type stays unexported. Without it the type
// is exported and holds only the callable's own arguments. For owner `Button`, one `Int32`
// argument and no result, the lines read `Ptr Button -> Int32 -> Ptr () -> IO ()`. The name
// returned is the one `genFunPtrFactory` derives again from the same `name`.
std::string genCCallbackType(CodeGen& cg, const std::string& section, const Callable& callable,
                             const std::string& name, const std::optional<std::string>& owner) {
  return cg.group([&] {
    ForeignSignature sig = checkedForeignSignature(cg, callable);
    const std::string ctypeName = callbackCType(name);
    if (!owner) {
      cg.export_(signalSubsection(section), ctypeName);
      writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                   "Type for the callback on the (unwrapped) C side.");
    }
    cg.line("type " + ctypeName + " =");
    cg.indent([&] {
      if (owner) cg.line(withComment("Ptr " + *owner + " ->", "object"));
      for (const TypeRep& t : sig.args) cg.line(typeShow(t) + " ->");
      // The error location follows the declared arguments, where GLib's convention puts it.
      if (callable.callableThrows) cg.line("Ptr (Ptr GError) ->");
      if (owner) cg.line(withComment("Ptr () ->", "user_data"));
      // `sig` is a local copy, so its result can be moved out; a callable without one gives `IO
      // ()`.
      cg.line(typeShow(io(sig.result ? std::move(*sig.result) : con0("()"))));
    });
    return ctypeName;
  });
}

// A "wrapper" import allocates a new function pointer on each call, which lives until it is freed
// explicitly.
void genFunPtrFactory(CodeGen& cg, const std::string& section, const std::string& name,
                      bool forSignal) {
  cg.group([&] {
    const std::string ctypeName = callbackCType(name);
    const std::string factory = callbackWrapperAllocator(name);
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                 "Generate a function pointer callable from C code, from a `" + ctypeName + "`.");
    cg.line("foreign import ccall \"wrapper\"");
    cg.indent([&] { cg.line(factory + " :: " + ctypeName + " -> IO (FunPtr " + ctypeName + ")"); });
    // The signal form is called by the connecting code that `genConnectSignalCall` writes, so it
    // is not exported.
    if (!forSignal) cg.export_(signalSubsection(section), factory);
  });
}

// The arguments come from `callableHInArgs`, as do those the marshaller passes, so number and
// order agree. A callback with closures gets two such types, told apart by name.
void genCallbackHType(CodeGen& cg, const std::string& section, const Callable& callable,
                      const std::string& typeName, ExposeClosures expose, bool forSignal,
                      const Documentation& doc) {
  cg.group([&] {
    const std::string t =
        expose == ExposeClosures::WithClosures ? callbackHTypeWithClosures(typeName) : typeName;
    const HaddockSection s = signalSubsection(section);
    const std::vector<Arg> visible = callableHInArgs(callable, expose).first;
    cg.export_(s, t);
    writeDocumentation(cg, RelativeDocPosition::DocBeforeSymbol, doc);
    cg.line("type " + t + " =");
    cg.indent([&] {
      bool first = true;
      for (const Arg& arg : visible) {
        const TypeRep ht = isoHaskellType(cg, arg.argType);
        // The marshaller asks `wrapMaybe` too before it passes a `Maybe`; the two must agree or
        // the generated module does not type-check.
        const bool optional = wrapMaybe(cg, arg);
        cg.line((first ? "" : "-> ") + typeShow(optional ? maybeT(ht) : ht));
        writeArgDocumentation(cg, arg);
        first = false;
      }
      const TypeRep result = hOutType(cg, callable, callableHOutArgs(callable));
      // With no visible argument the type is the bare `IO` result, so the arrow is left out.
      cg.line((visible.empty() ? "" : "-> ") + typeShow(io(result)));
      writeReturnDocumentation(cg, callable, false);
    });
    if (!forSignal) {
      cg.blank();
      const std::string none = callbackNothing(t);
      cg.export_(s, none);
      writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                   "A convenience synonym for @`Nothing` :: `Maybe` `" + t + "`@.");
      cg.line(none + " :: Maybe " + t);
      cg.line(none + " = Nothing");
    }
  });
}

}  // namespace corvane
