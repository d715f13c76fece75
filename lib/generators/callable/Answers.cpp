#include "generators/callable/Answers.h"

#include <algorithm>
#include <cstdint>

#include "base/Util.h"
#include "codegen/CGError.h"
#include "conversions/ModuleHelpers.h"
#include "load/CFactKinds.h"
#include "naming/SymbolNaming.h"

namespace corvane {

std::vector<CFact> answerFactsOf(const CodeGen& cg, const std::optional<std::string>& cType,
                                 std::string_view ns) {
  std::vector<CFact> out;
  if (!cType) return out;
  for (const CFact& f : cFactsOf(ns, cg.namespaceVersion(ns), *cType))
    // Only the kind of the answers a callback takes its argument over by
    // has them for its holder.
    if (cFactKindRecord(f.kind).holder == CFactHolder::Answers) out.push_back(f);
  return out;
}

namespace {

// The value of each answer a row names (a C name of a member of the
// callback's result's enumeration, separated by "|").
std::vector<std::int64_t> answerValues(CodeGen& cg, const Callable& callable, const CFact& f) {
  const API* api = callable.returnType ? cg.findAPI(*callable.returnType) : nullptr;
  const auto* e = api != nullptr ? api->as<APIEnum>() : nullptr;
  if (e == nullptr)
    badIntroError("The callback " + std::string(f.function) + " answers no enumeration.");
  std::vector<std::int64_t> values;
  std::string_view rest = f.holder;
  while (!rest.empty()) {
    const std::string_view name = rest.substr(0, rest.find('|'));
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    for (const EnumerationMember& m : e->enumeration.enumMembers)
      if (m.enumMemberCId == name) values.push_back(m.enumMemberValue);
  }
  return values;
}

}  // namespace

std::string answerTest(CodeGen& cg, const Callable& callable, const CFact& f,
                       const std::string& answer, bool negated) {
  std::string test;
  for (const std::int64_t v : answerValues(cg, callable, f))
    test += (test.empty() ? "" : negated ? " P.&& " : " P.|| ") + answer +
            (negated ? " P./= " : " P.== ") +
            (v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v));
  // The fit of a row checks that it names answers of the enumeration.
  if (test.empty()) terror("A row of " + std::string(f.function) + " names no answer.");
  return test;
}

TakenArgument takenArgument(CodeGen& cg, const Callable& callable, const CFact& f) {
  const auto arg = std::find_if(callable.args.begin(), callable.args.end(),
                                [&](const Arg& a) { return a.argCName == f.argument; });
  if (arg == callable.args.end()) terror("A row of " + std::string(f.function) + " names no argument.");
  const API* api = cg.findAPI(arg->argType);
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  const auto* u = api != nullptr ? api->as<APIUnion>() : nullptr;
  const std::optional<std::string> getType =
      s != nullptr && s->struct_.structIsBoxed.get() ? s->struct_.structTypeInit
      : u != nullptr && u->union_.unionIsBoxed       ? u->union_.unionTypeInit
                                                     : std::nullopt;
  if (!getType || arg->mayBeNull)
    notImplementedError("The callback takes “" + arg->argCName +
                        "” over by its answer, which its wrappers can release only when it is a "
                        "boxed value never NULL.");
  return {&*arg, static_cast<std::size_t>(arg - callable.args.begin()), *getType};
}

std::vector<AnswerCopy> copyTakenOnAnswer(CodeGen& cg, LocalNames& locals, const Callable& c,
                                          std::span<const CFact> facts,
                                          std::vector<std::string>& names) {
  std::vector<AnswerCopy> copies;
  for (const CFact& f : facts) {
    const TakenArgument taken = takenArgument(cg, c, f);
    if (taken.index >= names.size()) terror("A row of " + std::string(f.function) + " names no argument passed.");
    // The handler is given a reference of its own, which an answer that
    // takes the argument over leaves to it: the caller's stays the caller's.
    const std::string copy = locals.fresh(escapedArgName(*taken.arg) + "Given");
    cg.line(copy + " <- " + boxedCopyHelper(cg) + " " + getTypeHelper(cg, taken.getType) + " " +
            escapedArgName(*taken.arg));
    names[taken.index] = copy;
    copies.push_back({copy, taken.getType, f});
  }
  return copies;
}

void releaseCopiesNotTaken(CodeGen& cg, LocalNames& locals, const Callable& c,
                           std::span<const AnswerCopy> copies, const std::string& answer) {
  for (const AnswerCopy& given : copies) {
    const LocalNames::Scope block(locals);
    const std::string type = locals.fresh("gi'type");
    cg.line("when (" + answerTest(cg, c, given.fact, answer, true) + ") $ do");
    cg.indent([&] {
      cg.line(type + " <- " + getTypeHelper(cg, given.getType));
      cg.line(boxedFreeHelper(cg) + " " + type + " " + given.copy);
    });
  }
}

}  // namespace corvane
