// Memory handed to C with a destroy notifier (CFactKind::HandedWithNotifier):
// the wrapper's notifier, which runs the caller's and frees the memory.
#include <algorithm>
#include <cstdint>

#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/RecordLayout.h"
#include "conversions/TypePredicates.h"
#include "generators/callable/CallableInternal.h"
#include "generators/callable/LateInternal.h"
#include "gir/TypeNames.h"
#include "load/CFactFit.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace callable {

// Whether a value of type `t` the wrapper made is one block that g_free
// frees whole: a string, or an array of numbers.
bool isOneBlock(const Type& t) {
  const auto* array = t.as<TCArray>();
  const bool block =
      array != nullptr && array->elementType->is<TBasicType>() && !basicFreeFn(*array->elementType);
  return block || t == basic(BasicType::TUTF8) || t == basic(BasicType::TFileName);
}

std::string prepareHandedNotifier(CodeGen& cg, LocalNames& locals, const Arg& notifier,
                                  const Arg& handed) {
  const Callback* cb = argCallback(cg, notifier);
  if (cb == nullptr || notifier.argClosure != -1 || notifier.direction != Direction::DirectionIn)
    notImplementedError("C frees “" + handed.argCName + "” with “" + notifier.argCName +
                        "”, which is no destroy notifier the wrapper can make.");
  // C hands the notifier the address alone: the memory must be one block
  // that holds nothing of its own.
  if (!isOneBlock(handed.argType))
    notImplementedError("C frees “" + handed.argCName + "” with “" + notifier.argCName +
                        "”, given its address alone, which cannot free " +
                        girTypeName(handed.argType) + ".");
  // The notifier's one argument is the address.
  if (callableHasClosures(cb->cbCallable) ||
      callableHInArgs(cb->cbCallable, ExposeClosures::WithClosures).first.size() != 1)
    notImplementedError("C frees “" + handed.argCName + "” with “" + notifier.argCName +
                        "”, which does not take the address alone.");
  const CallbackSymbols s = callbackSymbols(cg, notifier, *cb, 0);
  // The caller's notifier, then the free; `f` names the caller's function.
  // The memory is the wrapper's copy: the caller's notifier is given no
  // address, which it could only free a second time.
  const auto notifierThenFree = [&](const std::string& f) {
    const LocalNames::Scope lambda(locals);
    const std::string address = locals.fresh("gi'data");
    return "(\\" + address + " -> " + f + " FP.nullPtr >> freeMem " + address + ")";
  };
  const std::string x = escapedArgName(notifier);
  if (!wrapMaybe(cg, notifier)) return madeOnce(cg, locals, notifier, s, notifierThenFree(x));
  // Without the caller's notifier, C frees the memory with g_free itself:
  // C may drop it from anywhere (an object's finalization), where no
  // function of the program's could be called.
  const std::string made = locals.fresh(prime(x));
  const std::string free = gFreeAddressHelper(cg);
  cg.line(made + " <- case " + x + " of");
  cg.indent([&] {
    cg.line("Nothing -> return (FP.castFunPtr " + free + ")");
    const std::string inner = locals.fresh(innerName(x));
    cg.line("Just " + inner + " -> do");
    cg.indent([&] {
      const std::string innerMade = madeOnce(cg, locals, notifier, s, notifierThenFree(inner));
      cg.line("return " + innerMade);
    });
  });
  return made;
}

}  // namespace callable

}  // namespace corvane
