// Temporary stand-in for the callable wrapper generator while it is built.
#include "generators/Callable.h"

namespace corvane {

// Answers the argument queries from the callable's own data, and hands wrappers, result types and
// signatures to notImplementedError.
void genCCallableWrapper(CodeGen&, const Name&, const std::string& symbol, const Callable&) {
  notImplementedError("callable wrappers are not generated yet: " + symbol);
}
std::string genDynamicCallableWrapper(CodeGen&, const Name&, const std::string& cType,
                                      const Callable&) {
  notImplementedError("dynamic wrappers are not generated yet: " + cType);
}
Callable fixupCallerAllocates(const Callable& callable) {
  return callable;
}
// Every argument counts as received, whatever the closure setting: a callable with three gives
// three and an empty second list.
std::pair<std::vector<Arg>, std::vector<Arg>> callableHInArgs(const Callable& callable,
                                                              ExposeClosures) {
  return {callable.args, {}};
}
std::vector<Arg> callableHOutArgs(const Callable&) {
  return {};
}
// There is no return statement, so notImplementedError must not come back here.
TypeRep hOutType(CodeGen&, const Callable&, const std::vector<Arg>&) {
  notImplementedError("result types are not computed yet");
}
// Goes by the argument's null flag alone; its type is not consulted.
bool wrapMaybe(CodeGen&, const Arg& arg) {
  return arg.mayBeNull;
}
Signature callableSignature(CodeGen&, const Callable&, const ForeignSymbol&, ExposeClosures) {
  notImplementedError("signatures are not computed yet");
}

}  // namespace corvane
