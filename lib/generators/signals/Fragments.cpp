// Small pieces of the bodies of callback and signal code: the null test of
// a C value, the preparation of a callback value for C, and the connection
// of a signal handler.
#include "base/Util.h"
#include "conversions/PointerTypes.h"
#include "conversions/TypePredicates.h"
#include "generators/signals/SignalsInternal.h"
#include "gir/TypeNames.h"
#include "naming/SymbolNaming.h"

namespace corvane {

std::string genNullableConversion(CodeGen& cg, LocalNames& locals, const std::string& name,
                                  const std::function<std::string()>& conversion, const Type& t) {
  const std::optional<std::string> null = nullPtrForType(cg, t);
  // Callers test `typeIsNullable` first, which holds only for pointers.
  if (!null) terror("Unexpected non-pointer type " + girTypeName(t));
  // The argument "m" would give "maybeM", a helper the marshaller calls.
  const std::string result = locals.fresh("maybe" + ucFirst(name));
  cg.line(result + " <-");
  cg.indent([&] {
    cg.line("if " + name + " == " + *null);
    cg.line("then return Nothing");
    cg.line("else do");
    cg.indent([&] {
      const LocalNames::Scope branch(locals);
      const std::string converted = conversion();
      cg.line("return $ Just " + converted);
    });
  });
  return result;
}

std::string genHandlerWrapping(CodeGen& cg, const Callable& callable, const std::string& var,
                               const std::string& typeName, bool forSignal) {
  std::string u = var;
  if (callableHasClosures(callable)) {
    const std::string dropped = prime(u);
    cg.line("let " + dropped + " = " + callbackDropClosures(typeName) + " " + u);
    u = dropped;
  }
  const std::string wrapped = prime(u);
  cg.line("let " + wrapped + " = " + callbackHaskellToForeign(typeName) +
          (forSignal ? " " : " Nothing ") + u);
  return wrapped;
}

void genConnectSignalCall(CodeGen& cg, const std::string& sigName, const Callable& callable,
                          const std::string& typeName, const std::string& mode,
                          const std::string& detail, const std::string& handler) {
  const std::string w = genHandlerWrapping(cg, callable, handler, typeName, true);
  const std::string funPtr = prime(w);
  cg.line(funPtr + " <- " + callbackWrapperAllocator(typeName) + " " + w);
  cg.line("connectSignalFunPtr obj " + quoteText(sigName) + " " + funPtr + " " + mode + " " +
          detail);
}

}  // namespace corvane
