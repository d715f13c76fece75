// Every function and method of a loaded namespace, as the namespace driver
// hands them to the wrapper generator. Shared by the corpus test and the
// benchmark (no test framework in here).
#pragma once

#include <functional>
#include <string>

#include "load/API.h"
#include "load/Fixups.h"

namespace corvane::test {

// A method's callable as the method generator passes it on: the instance
// argument is an input, and the positions of the other arguments count it.
inline Callable methodCallable(const Method& m) {
  Callable c = m.methodCallable;
  if (m.methodType != MethodType::OrdinaryMethod || c.args.empty()) return c;
  const auto shift = [](std::int64_t p) { return p == -1 ? p : p + 1; };
  const auto shiftType = [&](Type& t) {
    if (auto* a = t.as<TCArray>()) a->lengthArg = shift(a->lengthArg);
  };
  c.args[0].direction = Direction::DirectionIn;
  for (std::size_t i = 1; i < c.args.size(); ++i) {
    Arg& a = c.args[i];
    a.argClosure = shift(a.argClosure);
    a.argDestroy = shift(a.argDestroy);
    shiftType(a.argType);
  }
  if (c.returnType) shiftType(*c.returnType);
  return c;
}

// Calls `f` with the name, C symbol and callable of every function and
// method of the namespace, after the driver's closure fix-ups.
inline void forEachCallable(
    const GIRInfo& info,
    const std::function<void(const Name&, const std::string&, const Callable&)>& f) {
  const auto methods = [&](const std::vector<Method>& ms) {
    for (const Method& m : ms) f(m.methodName, m.methodSymbol, methodCallable(m));
  };
  for (const auto& [name, loaded] : info.girAPIs) {
    API api = loaded;
    fixClosures(api);
    checkClosureDestructors(api);
    if (const auto* fn = api.as<APIFunction>()) {
      if (!fn->function.fnMovedTo) f(name, fn->function.fnSymbol, fn->function.fnCallable);
    }
    if (const std::vector<Method>* ms = membersOf(api).methods) methods(*ms);
  }
}

}  // namespace corvane::test
