// The binding of a callback type: its C function type and factory, the
// typed caller of C function pointers, the target-language types, the
// closure helpers and the marshaller, in the namespace's callbacks module.
#include <algorithm>

#include "base/Util.h"
#include "conversions/TypePredicates.h"
#include "generators/Callable.h"
#include "generators/Signals.h"
#include "generators/callable/Answers.h"
#include "generators/signals/SignalsInternal.h"
#include "haddock/Haddock.h"
#include "naming/LocalNames.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// A text made safe for a block comment. GIR documentation may hold the
// sequences that open or close one; most texts hold neither and are kept
// as they are, without a copy made a character at a time.
std::string commentSafeText(std::string text) {
  if (text.find("{-") == std::string::npos && text.find("-}") == std::string::npos) return text;
  return blockCommentSafe(text);
}

void genDropClosuresWrapper(CodeGen& cg, const std::string& name, const Callable& callable) {
  cg.group([&] {
    const std::string drop = callbackDropClosures(name);
    cg.export_(signalSubsection(name), drop);
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                 "A simple wrapper that ignores the closure arguments.");
    cg.line(drop + " :: " + name + " -> " + callbackHTypeWithClosures(name));
    const std::vector<Arg> withClosures =
        callableHInArgs(callable, ExposeClosures::WithClosures).first;
    const std::vector<Arg> without =
        callableHInArgs(callable, ExposeClosures::WithoutClosures).first;
    // The function's parameter is named apart from the arguments'.
    LocalNames locals;
    for (const Arg& arg : callable.args) locals.reserve(escapedArgName(arg));
    const std::string f = locals.fresh("_f");
    std::string params;
    std::string passed;
    for (const Arg& arg : withClosures) {
      // Argument lists are a handful of entries long.
      const bool kept = std::find(without.begin(), without.end(), arg) != without.end();
      const std::string var = escapedArgName(arg);
      if (!params.empty()) params += ' ';
      params += kept ? var : "_";
      if (kept) {
        if (!passed.empty()) passed += ' ';
        passed += var;
      }
    }
    cg.line(drop + " " + f + " " + params + " = " + f + " " + passed);
  });
}

void genGClosureGenerator(CodeGen& cg, const std::string& name, const Callable& callable) {
  cg.group([&] {
    const std::string gen = callbackClosureGenerator(name);
    cg.export_(signalSubsection(name), gen);
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol, "Wrap the callback into a `GClosure`.");
    cg.group([&] {
      cg.line(gen + " :: MonadIO m => " + name + " -> m (GClosure " + callbackCType(name) + ")");
      cg.line(gen + " cb = liftIO $ do");
      cg.indent([&] {
        const std::string w = genHandlerWrapping(cg, callable, "cb", name, false);
        cg.line(callbackWrapperAllocator(name) + " " + w + " >>= B.GClosure.newGClosure");
      });
    });
  });
}

}  // namespace

namespace {

CGError skippedReturnError() {
  return CGError{CGErrorNotImplemented{"Callbacks skipping return are not supported."}};
}

}  // namespace

BindingOutcome genCallback(CodeGen& cg, const Name& name, const Callback& callback) {
  const std::string n = upperName(name);
  const Callable& original = callback.cbCallable;
  const Callable cb = fixupCallerAllocates(cg, original);
  // The record's text form carries GIR documentation, which may hold the
  // sequences that open or close a block comment.
  const std::string shown =
      cg.writesDocumentation() ? commentSafeText(prettyShow(cb)) : std::string();
  cg.line("-- callback " + n);
  cg.line("{- " + shown + "\n-}");
  BindingOutcome outcome;
  if (cb.skipReturn) {
    cg.group([&] {
      cg.line("-- XXX Skipping callback " + n);
      if (cg.writesDocumentation())
        cg.line("{- Callbacks skipping return unsupported :\n" +
                blockCommentSafe(prettyShow(name)) + "\n" + shown + "-}");
    });
    outcome.refused = skippedReturnError();
    return outcome;
  }
  cg.handleCGExc(
      [&](const CGError& e) {
        outcome = BindingOutcome{e, std::nullopt};
        cg.line("-- XXX Could not generate callback wrapper for " + n);
        cg.printCGError(e);
      },
      [&] {
        checkTypesLoaded(cg, original);
        checkCFactsFitCallback(cg, cb, declaredCType(callback), name.namespace_);
        const std::string ctypeName = genCCallbackType(cg, n, cb, n, std::nullopt);
        const std::vector<CFact> answers =
            answerFactsOf(cg, declaredCType(callback), name.namespace_);
        const std::string dynamic =
            genDynamicCallableWrapper(cg, name, ctypeName, original, answers);
        cg.export_(signalSubsection(n), dynamic);
        genFunPtrFactory(cg, n, n, false);
        deprecatedPragma(cg, n, cb.callableDeprecated);
        genCallbackHType(cg, n, cb, n, ExposeClosures::WithoutClosures, false,
                         callback.cbDocumentation);
        if (callableHasClosures(cb)) {
          genCallbackHType(cg, n, cb, n, ExposeClosures::WithClosures, false,
                           callback.cbDocumentation);
          genDropClosuresWrapper(cg, n, cb);
        }
        if (cb.callableThrows) {
          cg.line("-- No Haskell->C wrapper generated since the function throws.");
          cg.blank();
        } else {
          genGClosureGenerator(cg, n, cb);
          outcome.uncallable = genCallbackMarshaller(cg, n, cb, n, std::nullopt,
                                                     declaredCType(callback), name.namespace_);
        }
      });
  return outcome;
}

}  // namespace corvane
