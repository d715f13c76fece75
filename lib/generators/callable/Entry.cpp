// The entry points of the wrapper generator, the comment and foreign import
// that start every binding, and the typed wrapper with the order of its
// body's steps.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Show.h"
#include "base/ShowLayout.h"
#include "base/Text.h"
#include "base/Util.h"
#include "codegen/ModuleMemos.h"
#include "conversions/Conversions.h"
#include "conversions/ModuleHelpers.h"
#include "generators/Signals.h"
#include "generators/callable/Answers.h"
#include "generators/callable/CallableInternal.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace callable {

namespace {

// The arguments a list refers to, shown as the list of their values.
struct ArgValues {
  const ArgRefs& refs;
};
void showsPrec(Printer& p, int, const ArgValues& values) {
  p.group('[', ']', [&](auto&& element) {
    for (const Arg* a : values.refs) element(*a);
  });
}

// Whether `text` holds "{-" or "-}". Braces are rarer than dashes in a
// comment block, whose every line starts with "--".
bool holdsBlockCommentMark(std::string_view text) {
  for (std::size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
    if (i + 1 < text.size() && text[i + 1] == '-') return true;
  }
  for (std::size_t i = text.find('}'); i != std::string_view::npos; i = text.find('}', i + 1)) {
    if (i > 0 && text[i - 1] == '-') return true;
  }
  return false;
}

// The block of `valueBlock` for the value `shown` holds, as one line of code
// holding the comment's lines, when it can be one: without line breaks of
// its own in the text or "{-" and "-}" in the layout (the comment is at the
// top level, where lines carry no indentation).
std::optional<std::string> oneLineBlock(std::string_view label, const ShownForLayout& shown) {
  const std::string& flat = shown.text;
  if (flat.find('\n') != std::string::npos) return std::nullopt;
  std::string block;
  block.reserve(flat.size() * 2 + 3 + label.size() + 2);
  block += "-- ";
  block += label;
  block += ": ";
  std::string indent = "-- ";
  indent.append(label.size() + 2, ' ');
  appendPrettyLayout(block, shown, indent);
  if (holdsBlockCommentMark(block)) return std::nullopt;
  return block;
}

// The block of `valueBlock` for the value `shown` holds, when it takes
// several lines of code.
void manyLineBlock(CodeGen& cg, std::string_view label, const ShownForLayout& shown) {
  const std::size_t indentWidth = 3 + label.size() + 2;
  std::string pretty;
  appendPrettyLayout(pretty, shown, {});
  const std::string text = blockCommentSafe(pretty);
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    line.reserve(indentWidth + end - start);
    if (first) {
      line += "-- ";
      line += label;
      line += ": ";
    } else {
      line += "-- ";
      line.append(label.size() + 2, ' ');
    }
    line.append(text, start, end - start);
    cg.line(std::move(line));
    first = false;
    start = end + 1;
  }
}

// A value pretty-printed over several comment lines, the later ones
// indented under the first one's text.
template <class T>
void valueBlock(CodeGen& cg, std::string_view label, const T& value, ShownForLayout& shown) {
  showForLayout(shown, value);
  if (std::optional<std::string> block = oneLineBlock(label, shown)) {
    cg.line(std::move(*block));
    return;
  }
  manyLineBlock(cg, label, shown);
}

// One argument shown as a list of it alone.
struct OneArg {
  const Arg& arg;
};
void showsPrec(Printer& p, int, const OneArg& one) {
  p.group('[', ']', [&](auto&& element) { element(one.arg); });
}

// An argument's record laid out standing at column `col`, as the layout of
// a list of arguments too wide for its line writes it, written field by
// field: laying out the list's whole tree cost more than the rest of the
// comment.
bool appendArgLines(std::string& out, const Arg& a, std::string_view indent, std::size_t col) {
  return appendRecordLines(out, a, indent, col);
}

// The "Args" block as `valueBlock` writes it. A list too wide for its line
// has each element on lines of its own at one column, so its text is its
// elements' texts joined: each argument's is found in the module's table of
// shown arguments, or worked out from the list of it alone and kept there.
// An argument whose text does not stand so (its list fits on one line, or
// takes the block's other forms) sends the whole list the long way.
void argsBlock(CodeGen& cg, const std::vector<Arg>& args, ShownForLayout& scratch) {
  constexpr std::string_view kLabel = "Args";
  if (args.empty()) {
    valueBlock(cg, kLabel, args, scratch);
    return;
  }
  const std::string label = "-- " + std::string(kLabel) + ": ";
  const std::string indent = "-- " + std::string(kLabel.size() + 2, ' ');
  const std::string head = label + "[ ";
  const std::string tail = "\n" + indent + "]";
  const auto standingText = [&](const Arg& a) -> std::optional<std::string> {
    // An argument's record, laid out one field per line, is what stands
    // after the list's "[ " whenever the list is too wide.
    std::string lines;
    lines.reserve(512);
    if (appendArgLines(lines, a, indent, 2)) {
      if (holdsBlockCommentMark(lines)) return std::nullopt;
      return lines;
    }
    showForLayout(scratch, OneArg{a});
    if (scratch.text.find('\n') != std::string::npos) return std::nullopt;
    std::string block = label;
    appendPrettyLayout(block, scratch, indent);
    if (holdsBlockCommentMark(block) || !block.starts_with(head) || !block.ends_with(tail)) {
      return std::nullopt;
    }
    return block.substr(head.size(), block.size() - head.size() - tail.size());
  };
  ShownArguments& shown = cg.moduleMemos().shownArguments;
  std::vector<const std::string*> texts;
  texts.reserve(args.size());
  std::size_t size = head.size() + tail.size();
  for (const Arg& a : args) {
    ShownArguments::Shown& known = shown.of(a);
    if (!known.recordKnown) {
      known.record = standingText(a);
      known.recordKnown = true;
    }
    if (!known.record) {
      valueBlock(cg, kLabel, args, scratch);
      return;
    }
    texts.push_back(&*known.record);
    size += known.record->size() + indent.size() + 3;
  }
  std::string block;
  block.reserve(size);
  block += head;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) {
      block += '\n';
      block += indent;
      block += ", ";
    }
    block += *texts[i];
  }
  block += tail;
  cg.line(std::move(block));
}

// An argument's name from the introspection data inside the comment that
// ends a line of code: a line break in it would make the rest code, and
// "/*" or "*/" would reach GHC's C preprocessor.
void appendCommentName(std::string& line, std::string_view name) {
  if (name.find_first_of("\n\r") == std::string_view::npos) {
    appendPreprocessorSafe(line, name);
    return;
  }
  std::string oneLine(name);
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
  appendPreprocessorSafe(line, oneLine);
}

}  // namespace

LocalNames argumentLocals(const Callable& c) {
  LocalNames locals;
  for (const Arg& a : c.args) locals.reserve(escapedArgName(a));
  return locals;
}

void genCallableComment(CodeGen& cg, const Callable& c) {
  if (!cg.writesDocumentation()) return;
  cg.group([&] {
    // The three values are shown in turn into the same buffers, which stay
    // for the next callable's comment: making them anew for each comment
    // cost 1.9 million instructions more in a dry run of Gtk 3.0.
    static thread_local ShownForLayout scratch = [] {
      ShownForLayout s;
      s.text.reserve(1024);
      return s;
    }();
    argsBlock(cg, c.args, scratch);
    const ArgRefs lengths = arrayLengths(c);
    // Most callables have no array lengths: their block is the empty list's.
    if (lengths.empty()) {
      cg.line("-- Lengths: []");
    } else {
      valueBlock(cg, "Lengths", ArgValues{lengths}, scratch);
    }
    // About half of them return nothing.
    if (c.returnType) {
      // Shown as the optional value it is, "Just" and all.
      constexpr std::string_view kLabel = "returnType";
      ShownReturnTypes::Shown& known = cg.moduleMemos().shownReturnTypes.of(*c.returnType);
      if (!known.known) {
        showForLayout(scratch, c.returnType);
        known.line = oneLineBlock(kLabel, scratch);
        known.known = true;
        if (!known.line) manyLineBlock(cg, kLabel, scratch);
      } else if (!known.line) {
        valueBlock(cg, kLabel, c.returnType, scratch);
      }
      if (known.line) cg.line(*known.line);
    } else {
      cg.line("-- returnType: Nothing");
    }
    cg.line(std::string("-- throws : ") + (c.callableThrows ? "True" : "False"));
    cg.line(std::string("-- Skip return : ") + (c.skipReturn ? "True" : "False"));
    if (c.skipReturn && !(c.returnType && *c.returnType == basic(BasicType::TBoolean))) {
      cg.line("-- XXX return value ignored, but it is not a boolean.");
      cg.line("--     This may be a memory leak?");
    }
  });
}

std::string genForeignImport(CodeGen& cg, const std::string& symbol, const Callable& c,
                             bool* written) {
  const std::string importName = foreignImportName("", symbol);
  ForeignSignature sig = checkedForeignSignature(cg, c);
  std::vector<std::string> argTypes;
  argTypes.reserve(c.args.size());
  std::string type;
  for (const TypeRep& t : sig.args) {
    argTypes.push_back(typeShow(t));
    type += argTypes.back();
    type += " -> ";
  }
  if (c.callableThrows) type += "Ptr (Ptr GError) -> ";
  const std::string result = typeShow(io(sig.result ? std::move(*sig.result) : con0("()")));
  type += result;
  // A C function that two items bind is imported once.
  const bool claimed = cg.claimForeignImport(importName, symbol, type);
  if (written != nullptr) *written = claimed;
  if (!claimed) return importName;
  cg.line("foreign import ccall " + quoteText(symbol) + " " + importName + " :: ");
  cg.indent([&] {
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      const Arg& a = c.args[i];
      // The type padded to 40 columns, then the argument's name and model
      // type, built in one string.
      std::string line = std::move(argTypes[i]);
      line.reserve(line.size() + 64 + a.argCName.size());
      line.append(" -> ", 4);
      padForComment(line);
      line.append("-- ", 3);
      appendCommentName(line, a.argCName);
      line.append(" : ", 3);
      std::optional<std::string>& type = cg.moduleMemos().shownArguments.of(a).type;
      if (!type) type = show(a.argType);
      line += *type;
      cg.line(std::move(line));
    }
    if (c.callableThrows) cg.line(withComment("Ptr (Ptr GError) ->", "error"));
    cg.line(result);
  });
  return importName;
}

DynamicWrapper genDynamicImport(CodeGen& cg, const std::string& cType) {
  DynamicWrapper w{"__dynamic_" + cType, cType};
  cg.line("foreign import ccall \"dynamic\" " + w.dynamicWrapper + " :: FunPtr " + cType + " -> " +
          cType);
  return w;
}

std::string genTypedWrapper(CodeGen& cg, const Name& name, const ForeignSymbol& symbol,
                            const Callable& c, const Callable& declared, ExposeClosures expose,
                            Signature* signature, std::span<const CFact> facts,
                            std::span<const CFact> answers) {
  const bool dynamic = std::holds_alternative<DynamicForeignSymbol>(symbol);
  const std::string wrapperName =
      dynamic ? modifyQualified(callbackDynamicWrapper, upperName(name)) : functionName(name);
  cg.group([&] {
    cg.line(wrapperName + " ::");
    Signature sig = callableSignature(cg, c, symbol, expose);
    cg.indent([&] {
      std::string constraints = "B.CallStack.HasCallStack";
      for (const std::string& s : sig.signatureConstraints) constraints += ", " + s;
      cg.line("(" + constraints + ") =>");
      bool first = true;
      for (const auto& [arg, type] : sig.signatureArgTypes) {
        cg.line(first ? type : "-> " + type);
        first = false;
        if (arg) writeArgDocumentation(cg, *arg);
      }
      cg.line(sig.signatureArgTypes.empty() ? sig.signatureReturnType
                                            : "-> " + sig.signatureReturnType);
      writeReturnDocumentation(cg, c, skipRetVal(c));
    });
    if (signature != nullptr) *signature = std::move(sig);

    HInArgs in = hInArgs(c, expose);
    // The parameters are the visible arguments' variables, which locals do
    // not take, nor the name of what the body calls.
    LocalNames locals = argumentLocals(c);
    std::string funPtr;
    if (const auto* known = std::get_if<KnownForeignSymbol>(&symbol)) {
      locals.reserve(known->symbol);
    } else {
      locals.reserve(std::get<DynamicForeignSymbol>(symbol).wrapper.dynamicWrapper);
      funPtr = locals.fresh("__funPtr");
    }
    std::string head = wrapperName + " " + funPtr;
    bool firstArg = !dynamic;
    for (const Arg* a : in.visible) {
      if (!firstArg) head += " ";
      head += escapedArgName(*a);
      firstArg = false;
    }
    cg.line(head + " = liftIO $ do");
    const WrapperContext w{name,
                           symbol,
                           c,
                           declared,
                           std::move(in.visible),
                           std::move(in.omitted),
                           expose == ExposeClosures::WithClosures ? 0 : 1,
                           locals,
                           std::move(funPtr),
                           lateFrees(cg, c, facts),
                           answers};
    cg.indent([&] { genWrapperBody(cg, w); });
  });
  return wrapperName;
}

namespace {

// Whether the wrapper holds something after the call that a failing check
// of the result, made right after the call, would leak: what C handed over
// in the out values; and, unless the handler of a throwing callable frees
// them, the out cells, the function pointers of call-scoped callbacks and
// what the wrapper made of the in-arguments.
bool holdsAfterCall(CodeGen& cg, const LocalNames& locals, const Callable& c,
                    const ArgNameMap& names, const PreparedArgs& prepared, const LateFrees& late,
                    const ArgRefs& skipped) {
  for (const Arg& a : c.args) {
    if (a.direction == Direction::DirectionIn) continue;
    if (!c.callableThrows) return true;
    if (a.transfer != Transfer::TransferNothing && typeIsNullable(cg, a.argType)) return true;
  }
  if (c.callableThrows) return false;
  for (const Arg& a : c.args) {
    if (late.completion == nullptr && a.argScope == Scope::ScopeTypeCall &&
        argCallback(cg, a) != nullptr && !passesCallbackUnconverted(cg, a))
      return true;
  }
  // The freeing lines may define helpers and locals of their own: they are
  // made in a run whose output is dropped, from a copy of the supply.
  bool frees = false;
  LocalNames trial = locals;
  cg.errorOf([&] {
    frees = !freeInArgs(cg, trial, FreeMoment::AfterCall, c.args, names, prepared, skipped).empty();
  });
  return frees;
}

// What the call and the conversions after it give the end of the body: the
// converted result and out values, and the checks of those C must not leave
// NULL.
struct CallOutcome {
  ResultCheck resultCheck;
  std::vector<NullCheck> checks;
  std::optional<std::string> result;
  std::vector<std::string> outs;
};

// The call and what follows it up to the checks: the call line, the result
// and the out values converted, and what the wrapper made for the call freed.
void genCallSteps(CodeGen& cg, const WrapperContext& w, const PreparedArgs& prepared,
                  const ArgNameMap& names, const AfterCall& after, CallOutcome& out) {
  const Callable& c = w.callable;
  LocalNames& locals = w.locals;
  const std::optional<std::string> cResult =
      emitCallLine(cg, locals, c, w.symbol, w.funPtr, prepared.names);
  if (!after.answerCopies.empty()) {
    if (!cResult) terror("A handler's answer that takes an argument over is not bound.");
    releaseCopiesNotTaken(cg, locals, c, after.answerCopies, *cResult);
  }
  const ArgNameMap lengths = peekOutArrayLengths(cg, locals, c, names);
  const KeepingValue* keeping = after.keeping.release.empty() ? nullptr : &after.keeping;
  out.result = convertResult(cg, locals, w.name, c, cResult, names, lengths, out.resultCheck,
                             keeping, resultKeptByC(cg, c, w.late.facts));
  out.outs =
      convertOutArgs(cg, locals, c, w.declared, names, lengths, hOutArgs(c), out.checks, keeping);
  if (w.late.kept != nullptr) {
    if (const std::optional<std::string> keep = keepInHolderLine(cg, w, names, cResult))
      cg.line(*keep);
  }
  if (!after.resultCell.empty()) {
    if (!cResult) terror("A notifier reads the address of a result that is not bound.");
    cg.line("poke " + after.resultCell + " (FP.castPtr " + *cResult + ")");
    // What is pushed on the new value is kept on its stack, which the
    // notifier releases.
    cg.line(openPushedHelper(cg) + " " + *cResult);
  }
  if (!w.late.facts.empty()) emitLines(cg, keepWhileHolderLivesLines(cg, w, names, cResult));
  // What C goes on using after the call is released by the completion
  // callback.
  if (w.late.completion == nullptr) {
    freeCallScopedCallbacks(cg, c, names);
    touchInArgs(cg, c.args);
  }
  if (!w.late.facts.empty()) emitLines(cg, copiedContainerLines(cg, w, names));
  emitLines(cg,
            freeInArgs(cg, locals, FreeMoment::AfterCall, c.args, names, prepared, after.skipped));
}

// The checks of the values C must not leave NULL, then the return line.
void genChecksAndReturn(CodeGen& cg, const WrapperContext& w, CallOutcome& out) {
  emitNullChecks(cg, w.name, w.callable, out.resultCheck, out.result, out.checks, out.outs);
  emitReturnLine(cg, w.callable, out.result, out.outs);
}

// The body of a callable that throws, from the call on: the call steps in
// a block whose handler frees what the wrapper made for a call that failed.
// Out values to check are checked after the block, whose handler would free
// again what the successful call has freed: the block gives what it
// converted.
void genThrowingCall(CodeGen& cg, const WrapperContext& w, const PreparedArgs& prepared,
                     const ArgNameMap& names, const AfterCall& after, CallOutcome& out) {
  const Callable& c = w.callable;
  LocalNames& locals = w.locals;
  const bool checked = out.resultCheck.late || hasCheckedOutValue(cg, c);
  const std::string values = checked ? locals.fresh("gi'values") : std::string();
  cg.line(checked ? values + " <- onException (do" : "onException (do");
  // The block and its handler are scopes of their own.
  locals.scoped([&] {
    cg.indent([&] {
      genCallSteps(cg, w, prepared, names, after, out);
      emitReturnLine(cg, c, out.result, out.outs);
    });
  });
  cg.line(" ) (do");
  locals.scoped([&] {
    cg.indent([&] {
      freeCallScopedCallbacks(cg, c, names);
      std::vector<std::string> lines =
          freeInArgs(cg, locals, FreeMoment::OnError, c.args, names, prepared);
      lines.insert(lines.end(), after.onError.begin(), after.onError.end());
      if (lines.empty()) {
        cg.line("return ()");
      } else {
        emitLines(cg, lines);
      }
    });
  });
  cg.line(" )");
  if (!checked) return;
  if (out.checks.empty() && out.resultCheck.value.empty())
    terror("The values of a wrapper to check were not checked.");
  // The values the block gave are bound again under their names, but for
  // those bound out here already (the caller-allocated cell an out value
  // may be), which stay as they are.
  std::vector<std::string> pattern = out.outs;
  if (const std::optional<std::string> shown = returnedResult(c, out.result))
    pattern.insert(pattern.begin(), *shown);
  for (std::string& v : pattern) {
    if (locals.taken(v)) {
      v = "_";
    } else {
      locals.rebind(v);
    }
  }
  if (!out.resultCheck.value.empty()) locals.rebind(out.resultCheck.value);
  for (const NullCheck& check : out.checks) locals.rebind(check.value);
  cg.line("let " + tupled(pattern) + " = " + values);
  genChecksAndReturn(cg, w, out);
}

// C calls the functions the wrapper makes of the caller's callbacks through
// their marshallers, which must exist. Checked once the body is written, so
// that a wrapper refused for another reason keeps its own error.
void checkCallbacksMarshallable(CodeGen& cg, const WrapperContext& w) {
  for (const Arg& a : w.callable.args) {
    if (a.direction != Direction::DirectionIn || containsArg(w.omitted, a)) continue;
    if (passesCallbackUnconverted(cg, a) || argCallback(cg, a) == nullptr) continue;
    checkCallbackMarshallable(cg, a.argType.as<TInterface>()->name);
  }
}

}  // namespace

void genWrapperBody(CodeGen& cg, const WrapperContext& w) {
  const Callable& c = w.callable;
  LocalNames& locals = w.locals;
  bindInArrayLengths(cg, locals, w.name, w.visible, markSharedLengths(arrayLengthsMap(c)));
  checkFixedSizes(cg, locals, w.name, w.visible);
  const ArgRefs later = w.late.none() ? ArgRefs{} : lateArgs(c, w.late);
  PreparedArgs prepared =
      marshalCallArgs(cg, locals, c, w.declared, w.omitted, w.exposeNumber, later);
  AfterCall after = w.late.none() ? AfterCall{} : prepareLateArgs(cg, w, prepared);
  after.answerCopies = copyTakenOnAnswer(cg, locals, c, w.answers, prepared.names);
  const ArgNameMap names = bindClosureArgs(cg, c, prepared.names);

  // The result and the out values C must not leave NULL are checked once
  // nothing remains to be freed.
  CallOutcome out;
  out.resultCheck.late =
      checkedResult(cg, c) && holdsAfterCall(cg, locals, c, names, prepared, w.late, after.skipped);
  if (c.callableThrows) {
    genThrowingCall(cg, w, prepared, names, after, out);
  } else {
    genCallSteps(cg, w, prepared, names, after, out);
    genChecksAndReturn(cg, w, out);
  }
  checkCallbacksMarshallable(cg, w);
}

std::optional<Callable> checkWholeCallable(CodeGen& cg, const Callable& c, CalledThrough through,
                                           std::span<const CFact> facts) {
  checkPositions(c);
  checkTypesLoaded(cg, c);
  checkNothingByValue(cg, c);
  // The caller of a function pointer passes the user data itself.
  if (through == CalledThrough::Symbol) checkUserDataPositions(cg, c);
  std::optional<Callable> factual;
  if (!facts.empty()) {
    checkRefusedByCFacts(cg, c, facts);
    factual = withCFacts(c, facts);
  }
  const Callable& used = factual ? *factual : c;
  checkNoRoomOutlivesTheCall(used);
  checkCallbackTypesBound(cg, used);
  checkReturnedCallback(cg, used);
  return factual;
}

}  // namespace callable

using namespace callable;

WrittenWrapper genCCallableWrapper(CodeGen& cg, const Name& name, const std::string& symbol,
                                   const Callable& callable) {
  if (!callable.callableResolvable) terror("Resolvability of “" + symbol + "” unkown.");
  if (!*callable.callableResolvable)
    badIntroError("Could not resolve the symbol “" + symbol + "” in the “" + name.namespace_ +
                  "” namespace, ignoring.");
  const std::span<const CFact> facts =
      cFactsOf(name.namespace_, cg.namespaceVersion(name.namespace_), symbol);
  // The callable as C uses it, where the table of C facts says otherwise.
  const std::optional<Callable> factual =
      checkWholeCallable(cg, callable, CalledThrough::Symbol, facts);
  const Callable& used = factual ? *factual : callable;
  const std::optional<Callable> changed = fixupCallerAllocatesChanged(cg, used);
  const Callable& fixed = changed ? *changed : used;
  genCallableComment(cg, callable);
  bool imported = false;
  const std::string importName =
      genForeignImport(cg, importedSymbol(symbol, facts), fixed, &imported);
  // The comment's group ends in a blank line already.
  if (imported) cg.blank();
  deprecatedPragma(cg, functionName(name), callable.callableDeprecated);
  writeDocumentation(cg, RelativeDocPosition::DocBeforeSymbol, callable.callableDocumentation);
  WrittenWrapper written;
  written.wrapperName = genTypedWrapper(cg, name, KnownForeignSymbol{importName}, fixed, used,
                                        ExposeClosures::WithoutClosures, &written.signature, facts);
  return written;
}

std::string genDynamicCallableWrapper(CodeGen& cg, const Name& name, const std::string& cType,
                                      const Callable& callable, std::span<const CFact> answers) {
  checkWholeCallable(cg, callable, CalledThrough::Pointer, {});
  Callable fixed = fixupCallerAllocates(cg, callable);
  // The caller of a function pointer passes the user data itself.
  for (Arg& a : fixed.args) {
    a.argClosure = -1;
    a.argCallbackUserData = false;
  }
  genCallableComment(cg, callable);
  const DynamicWrapper w = genDynamicImport(cg, cType);
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               "Given a pointer to a foreign C function, wrap it into a function callable from "
               "Haskell.");
  return genTypedWrapper(cg, name, DynamicForeignSymbol{w}, fixed, callable,
                         ExposeClosures::WithClosures, nullptr, {}, answers);
}

}  // namespace corvane
