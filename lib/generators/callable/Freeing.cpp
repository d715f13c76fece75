// After the C call: the lines that free what the wrapper allocated for its
// arguments, and the touches that keep managed in-values alive until the
// call has returned.
#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "generators/callable/CallableInternal.h"
#include "naming/SymbolNaming.h"

namespace corvane::callable {

namespace {

// The length of the C array passed for `a`, for the freeing of its
// elements; absent where none is needed.
LengthExpr lengthExpression(CodeGen& cg, const Arg& a, const std::vector<Arg>& args) {
  const auto* array = a.argType.as<TCArray>();
  if (array == nullptr || array->zeroTerminated || array->fixedSize != -1) return std::nullopt;
  if (array->lengthArg == -1) {
    const std::string x = escapedArgName(a);
    // An optional list is measured inside its Maybe; Nothing has no elements.
    if (wrapMaybe(cg, a)) return parenthesize("maybe 0 length " + x);
    return parenthesize("length " + x);
  }
  const auto i = static_cast<std::size_t>(array->lengthArg);
  if (i >= args.size()) badIntroError("Unknown length for \"" + escapedArgName(a) + "\"");
  return escapedArgName(args[i]);
}

}  // namespace

std::vector<std::string> freeInArgs(CodeGen& cg, FreeFn f, const std::vector<Arg>& args,
                                    const ArgNameMap& names) {
  std::vector<std::string> lines;
  for (const Arg& a : args) {
    const auto found = names.find(escapedArgName(a));
    if (found == names.end())
      badIntroError("freeInArgs: do not understand " + blockCommentSafe(show(a)));
    for (std::string& l : f(cg, a, found->second, lengthExpression(cg, a, args)))
      lines.push_back(std::move(l));
  }
  return lines;
}

void touchInArgs(CodeGen& cg, const std::vector<Arg>& args) {
  for (const Arg& a : args) {
    if (a.direction == Direction::DirectionOut) continue;
    // The name is made only for the arguments that are touched.
    const auto maybe = [&] { return a.mayBeNull && maybeNullConvert(cg, a.argType).has_value(); };
    if (const auto e = elementType(a.argType)) {
      if (!isManaged(cg, *e)) continue;
      const std::string n = escapedArgName(a);
      cg.line(maybe() ? "whenJust " + n + " (mapM_ touchManagedPtr)"
                      : "mapM_ touchManagedPtr " + n);
      continue;
    }
    if (!isManaged(cg, a.argType)) continue;
    const std::string n = escapedArgName(a);
    cg.line(maybe() ? "whenJust " + n + " touchManagedPtr" : "touchManagedPtr " + n);
  }
}

}  // namespace corvane::callable
