// The C call line, the reading of out-array lengths after it, the release
// of call-scoped callbacks and the return line.
#include "base/Show.h"
#include "conversions/Conversions.h"
#include "generators/callable/CallableInternal.h"
#include "naming/SymbolNaming.h"

namespace corvane::callable {

// Writes the Haskell lines of a wrapper around its C call and builds the text of what the wrapper
// returns. The variable bound by the call line goes on to the return line; both consult
// `skipRetVal`, so a dropped result is neither named nor returned. Lengths and callbacks are
// looked up in a map from escaped argument name to C-side variable. Lines go to `cg` in the order
// of the calls, so lengths must be peeked and callbacks freed after the call line.
std::optional<std::string> emitCallLine(CodeGen& cg, LocalNames& locals, const Callable& c,
                                        const ForeignSymbol& s, const std::string& funPtr,
                                        const std::vector<std::string>& args) {
  std::string text;
  std::optional<std::string> result;
  if (c.returnType && !skipRetVal(c)) result = locals.fresh("result");
  // A dropped result is still bound, to `_`; without a return type nothing is bound. A throwing
  // call may read `result <- propagateGError $ f a b`.
  if (c.returnType) text = result ? *result + " <- " : "_ <- ";
  if (c.callableThrows) text += "propagateGError $ ";
  if (const auto* known = std::get_if<KnownForeignSymbol>(&s)) {
    text += known->symbol;
  } else {
    // The dynamic wrapper turns the function pointer into a function, so the parentheses make that
    // application the head of the call.
    text += "(" + std::get<DynamicForeignSymbol>(s).wrapper.dynamicWrapper + " " + funPtr + ")";
  }
  for (const std::string& a : args) text += " " + a;
  cg.line(std::move(text));
  return result;
}

ArgNameMap peekOutArrayLengths(CodeGen& cg, LocalNames& locals, const Callable& c,
                               const ArgNameMap& names) {
  ArgNameMap lengths;
  for (const Arg* l : arrayLengths(c)) {
    // Only out and in-out lengths have a cell that C may have written.
    if (l->direction == Direction::DirectionIn) continue;
    const std::string name = escapedArgName(*l);
    // Arrays may share one length argument; a second pass would write a second peek of the same
    // cell.
    if (lengths.count(name) != 0) continue;
    const auto found = names.find(name);
    if (found == names.end()) badIntroError("Couldn't find out array length " + name);
    lengths.emplace(name, genConversion(cg, locals, found->second, apply(M{"peek"})));
  }
  return lengths;
}

std::optional<std::string> returnedResult(const Callable& c,
                                          const std::optional<std::string>& result) {
  if (skipRetVal(c) || !c.returnType) return std::nullopt;
  // Reached only if the caller passes no variable for a result that is to be returned.
  if (!result) terror("convertResult: unreachable code reached, bug!");
  return result;
}

std::string tupled(const std::vector<std::string>& values) {
  if (values.empty()) return "()";
  // A single value stays bare: `a` alone gives `a`, while `a` and `b` give `(a, b)`.
  if (values.size() == 1) return values.front();
  std::string joined;
  for (const std::string& v : values) joined += (joined.empty() ? "" : ", ") + v;
  return "(" + joined + ")";
}

std::string returnedValues(const Callable& c, const std::optional<std::string>& result,
                           const std::vector<std::string>& outs) {
  std::vector<std::string> values;
  if (const std::optional<std::string> shown = returnedResult(c, result)) values.push_back(*shown);
  // The C result precedes the out values: `r` with outs `a`, `b` gives `(r, a, b)`.
  values.insert(values.end(), outs.begin(), outs.end());
  return tupled(values);
}

void emitReturnLine(CodeGen& cg, const Callable& c, const std::optional<std::string>& result,
                    const std::vector<std::string>& outs) {
  cg.line("return " + returnedValues(c, result, outs));
}

void emitLines(CodeGen& cg, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) cg.line(l);
}

namespace {

// Gives `emit` the line that releases each call-scoped callback.
template <class Emit>
void callScopedFrees(CodeGen& cg, const Callable& c, const ArgNameMap& names, Emit&& emit) {
  for (const Arg& p : c.args) {
    const std::string e = escapedArgName(p);
    const auto found = names.find(e);
    // This precedes the scope test, so `names` must hold every argument, call-scoped or not.
    if (found == names.end())
      badIntroError("Could not find " + e + " in " + commentSafe(c) + "\n" + commentSafe(names));
    if (p.argScope != Scope::ScopeTypeCall) continue;
    if (argCallback(cg, p) == nullptr) {
      cg.comment("XXX: Ignoring scope annotation on a non-callback argument: " + e);
      continue;
    }
    // Only a function pointer the wrapper made is the wrapper's to free.
    if (passesCallbackUnconverted(cg, p)) continue;
    emit("safeFreeFunPtr $ castFunPtrToPtr " + found->second);
  }
}

}  // namespace

void freeCallScopedCallbacks(CodeGen& cg, const Callable& c, const ArgNameMap& names) {
  callScopedFrees(cg, c, names, [&](std::string line) { cg.line(std::move(line)); });
}

std::vector<std::string> callScopedCallbackFrees(CodeGen& cg, const Callable& c,
                                                 const ArgNameMap& names) {
  std::vector<std::string> lines;
  callScopedFrees(cg, c, names, [&](std::string line) { lines.push_back(std::move(line)); });
  return lines;
}

}  // namespace corvane::callable
