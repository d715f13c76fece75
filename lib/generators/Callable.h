// The bindings of C callables: the foreign import and typed wrapper of a
// function, method or constructor, the dynamic wrapper of a function
// pointer, and the signature queries other generators use.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "gir/Arg.h"
#include "gir/BasicTypes.h"
#include "gir/Callable.h"
#include "load/CFacts.h"
#include "naming/TypeRep.h"

namespace corvane {

struct DynamicWrapper {
  std::string dynamicWrapper;  // "__dynamic_" + the C-side function type
  std::string dynamicType;     // the C-side function type
};
struct KnownForeignSymbol {
  std::string symbol;  // the import name of the foreign declaration
};
struct DynamicForeignSymbol {
  DynamicWrapper wrapper;
};
using ForeignSymbol = std::variant<KnownForeignSymbol, DynamicForeignSymbol>;

struct Signature {
  std::vector<std::string> signatureConstraints;
  // One entry per visible argument; the argument is null only for the
  // function-pointer argument of a dynamic wrapper. It points into the
  // callable the signature was computed from, and is good as long as
  // that callable is: only the types outlive it.
  std::vector<std::pair<const Arg*, std::string>> signatureArgTypes;
  std::string signatureReturnType;
};

// What a typed wrapper that was written is known by: its name and the
// signature it was written with (whose arguments are not to be followed:
// the wrapper's callable is gone).
struct WrittenWrapper {
  std::string wrapperName;
  Signature signature;
};

// The complete binding of a C function, method or constructor with symbol
// `symbol`; gives the typed wrapper's name and signature, which the method
// information of a method repeats.
WrittenWrapper genCCallableWrapper(CodeGen& cg, const Name& name, const std::string& symbol,
                                   const Callable& callable);
// The dynamic import and typed caller of function pointers of C type
// `cType`; gives the caller's name ("dynamic_" + upperName). `answers` are
// the rows of the arguments the C function may take over by its answer.
std::string genDynamicCallableWrapper(CodeGen& cg, const Name& name, const std::string& cType,
                                      const Callable& callable,
                                      std::span<const CFact> answers = {});

// Raise CGErrorBadIntrospectionInfo, with the lookup's own message, when
// the type, or a type of the callable, names an item that is not loaded
// (a non-introspectable callback, say): the item that uses it gets its
// error comment, where the lookup would end the run.
void checkTypeLoaded(const CodeGen& cg, const Type& t);
void checkTypesLoaded(const CodeGen& cg, const Callable& c);
// Raises CGErrorBadIntrospectionInfo when a closure, destroy or array
// length position, or an array's fixed size, of the callable is not written
// as a decimal number (`kUnreadPosition`).
void checkPositionsRead(const Callable& c);

// Raises CGErrorBadIntrospectionInfo for an array argument whose length is
// given by the array itself: no other value tells how long it is.
void checkArrayLengthsApart(const Callable& c);

// Raises CGErrorNotImplemented when `t`, the type of `what` ("the field"),
// is a callback type, or a closure of one, that is not bound: one that the
// driver does not write (of the namespace or of one it includes). The
// binding would refer to what that callback type's binding lacks.
void checkCallbackTypeBound(CodeGen& cg, const Type& t, const std::string& what);
// The same for every argument and the result of the callable.
void checkCallbackTypesBound(CodeGen& cg, const Callable& c);

// The callable as C reads and writes the memory of its out and in-out
// arguments: one whose value C can only write into memory the caller
// provides through the one pointer its C type has (a structure, a GValue, a
// GByteArray, an array rewritten in place) is caller-allocated whatever the
// annotation says, and a scalar marked caller-allocated is an ordinary out
// cell. A pointer to a pointer keeps the annotation's reading.
Callable readCallerMemory(CodeGen& cg, const Callable& callable);
// `readCallerMemory`, then caller-allocated arrays become in-out arguments
// of full transfer, passed in and returned, and their lengths inputs.
Callable fixupCallerAllocates(CodeGen& cg, const Callable& callable);
// The same, none when the callable is bound as it is declared (as most are).
std::optional<Callable> fixupCallerAllocatesChanged(CodeGen& cg, const Callable& callable);
// The arguments target-language code receives (first), and those it does
// not (second).
std::pair<std::vector<Arg>, std::vector<Arg>> callableHInArgs(const Callable& callable,
                                                              ExposeClosures expose);
std::vector<Arg> callableHOutArgs(const Callable& callable);
TypeRep hOutType(CodeGen& cg, const Callable& callable, const std::vector<Arg>& outs);
bool wrapMaybe(CodeGen& cg, const Arg& arg);
// Whether the argument is the completion callback of an asynchronous call:
// one of scope "async" of the type of GIO's completion callbacks, which C
// calls once when the operation is done, whether it succeeded, failed or
// was cancelled. What a wrapper lends such a call lives until it has run.
bool isCompletionCallback(const Arg& a);
Signature callableSignature(CodeGen& cg, const Callable& callable, const ForeignSymbol& symbol,
                            ExposeClosures expose);
// The callable of a C function as C uses it, where the facts `facts` of
// the table of C facts (load/CFacts.h) say otherwise than its GIR: the
// scopes of the callbacks C calls otherwise, and the docs of every
// argument C keeps, takes or has flags cleared of, which say what C keeps
// and for how long. Nothing when they change nothing.
std::optional<Callable> callableAsCUsesIt(const Callable& c, std::span<const CFact> facts);
// The paragraph that callableAsCUsesIt adds to the docs of the argument
// `a` (as its GIR declares it) for the fact `f`: what C keeps of it and for
// how long. Empty for a fact that keeps nothing of it.
std::string cFactKeepingSentence(const CFact& f, const Arg& a);

}  // namespace corvane
