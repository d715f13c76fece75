// The C call line, the reading of out-array lengths after it, the release
// of call-scoped callbacks and the return line.
#include <set>

#include "base/Show.h"
#include "conversions/Conversions.h"
#include "generators/callable/CallableInternal.h"
#include "naming/SymbolNaming.h"

namespace corvane::callable {

void emitCallLine(CodeGen& cg, const Callable& c, const ForeignSymbol& s,
                  const std::vector<std::string>& args) {
  std::string text;
  if (c.returnType) text = skipRetVal(c) ? "_ <- " : "result <- ";
  if (c.callableThrows) text += "propagateGError $ ";
  if (const auto* known = std::get_if<KnownForeignSymbol>(&s)) {
    text += known->symbol;
  } else {
    text += "(" + std::get<DynamicForeignSymbol>(s).wrapper.dynamicWrapper + " __funPtr)";
  }
  for (const std::string& a : args) text += " " + a;
  cg.line(std::move(text));
}

void peekOutArrayLengths(CodeGen& cg, const Callable& c, const ArgNameMap& names) {
  std::set<std::string> seen;
  for (const Arg* l : arrayLengths(c)) {
    if (l->direction == Direction::DirectionIn) continue;
    const std::string name = escapedArgName(*l);
    if (!seen.insert(name).second) continue;
    const auto found = names.find(name);
    if (found == names.end()) badIntroError("Couldn't find out array length " + name);
    genConversion(cg, found->second, apply(M{"peek"}));
  }
}

std::string returnedValues(const Callable& c, const std::optional<std::string>& result,
                           const std::vector<std::string>& outs) {
  std::vector<std::string> values;
  if (!skipRetVal(c) && c.returnType) {
    if (!result) terror("convertResult: unreachable code reached, bug!");
    values.push_back(*result);
  }
  values.insert(values.end(), outs.begin(), outs.end());
  if (values.empty()) return "()";
  if (values.size() == 1) return values.front();
  std::string joined;
  for (const std::string& v : values) joined += (joined.empty() ? "" : ", ") + v;
  return "(" + joined + ")";
}

void emitReturnLine(CodeGen& cg, const Callable& c, const std::optional<std::string>& result,
                    const std::vector<std::string>& outs) {
  cg.line("return " + returnedValues(c, result, outs));
}

void emitLines(CodeGen& cg, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) cg.line(l);
}

void freeCallScopedCallbacks(CodeGen& cg, const Callable& c, const ArgNameMap& names) {
  for (const Arg& p : c.args) {
    const std::string e = escapedArgName(p);
    const auto found = names.find(e);
    if (found == names.end())
      badIntroError("Could not find " + e + " in " + commentSafe(c) + "\n" + commentSafe(names));
    if (p.argScope != Scope::ScopeTypeCall) continue;
    if (argCallback(cg, p) == nullptr) {
      cg.comment("XXX: Ignoring scope annotation on a non-callback argument: " + e);
      continue;
    }
    // Only a function pointer the wrapper made is the wrapper's to free.
    if (passesCallbackUnconverted(cg, p)) continue;
    cg.line("safeFreeFunPtr $ castFunPtrToPtr " + found->second);
  }
}

}  // namespace corvane::callable
