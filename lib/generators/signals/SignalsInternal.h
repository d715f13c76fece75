// The pieces shared by the bindings of callback types and of signals, and
// the steps of each; the two generators call into each other's pieces, so
// they share this header.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "codegen/ModuleInfo.h"
#include "conversions/ConversionProgram.h"
#include "gir/Arg.h"
#include "gir/BasicTypes.h"
#include "gir/Callable.h"
#include "gir/Documentation.h"
#include "gir/Signal.h"
#include "naming/LocalNames.h"
#include "naming/MemberNaming.h"

namespace corvane {

// The export section of everything written for one callback type or signal:
// the named subsection `title` of the signals section.
HaddockSection signalSubsection(const std::string& title);

// --- The C side.

// The type synonym of the C function type of `name` ("C_" + name), and its
// name. With an owner (the target-language type of a signal's object) the
// object pointer comes first and the user data last, and nothing is
// exported or documented.
std::string genCCallbackType(CodeGen& cg, const std::string& section, const Callable& callable,
                             const std::string& name, const std::optional<std::string>& owner);
// The "wrapper" import "mk_" + name that turns a function into a C function
// pointer; exported unless it serves a signal.
void genFunPtrFactory(CodeGen& cg, const std::string& section, const std::string& name,
                      bool forSignal);

// --- The target-language side.

// The type synonym of the functions users supply, and for a callback type
// its empty optional value "no" + the type.
void genCallbackHType(CodeGen& cg, const std::string& section, const Callable& callable,
                      const std::string& typeName, ExposeClosures expose, bool forSignal,
                      const Documentation& doc);

// Raises CGErrorNotImplemented for `what`, a callback type or a signal's
// handler type, which C cannot call: `why`.
[[noreturn]] void refuseUncallable(const std::string& what, const std::string& why);

// Refuses the callback type `callable`, of the C type `cType` declared in
// the namespace `ns`, when a row the table of C facts has of that C type
// does not fit it (load/CFactFit.h): the overrides renamed or moved the
// argument the row speaks of, and neither C's call of it nor a call
// through a pointer of it can follow the row.
void checkCFactsFitCallback(const CodeGen& cg, const Callable& callable,
                            const std::optional<std::string>& cType, std::string_view ns);

// The marshaller "wrap_" + typeName through which C calls a target-language
// function. `signalOwner` present: the signal form. Failures of the body
// are caught and replaced by a body that reports them; the text of the
// failure is returned then. `cType` is a callback type's C type, by which
// the table of C facts knows it, and `cTypeNamespace` the namespace that
// declares the callback type.
std::optional<std::string> genCallbackMarshaller(CodeGen& cg, const std::string& section,
                                                 const Callable& callable,
                                                 const std::string& typeName,
                                                 const std::optional<std::string>& signalOwner,
                                                 const std::optional<std::string>& cType = {},
                                                 std::string_view cTypeNamespace = {});
// The lines that turn one C argument into the value the callback receives;
// gives the variable to pass. `args` are all arguments of the callable,
// whose variables `locals` knows.
std::string prepareMarshallerArg(CodeGen& cg, LocalNames& locals, const std::vector<Arg>& args,
                                 const Arg& arg);
// How the callback's value of a caller-allocated out or in-out argument is
// written into the memory C gives: a structure's bytes copied in, or a
// GValue set on the value C initialised. CGErrorNotImplemented for what
// cannot be written there.
enum class CallerMemory { Bytes, Value };
CallerMemory callerMemoryKind(CodeGen& cg, const Arg& arg);
// Writes the callback's value in `out` into the memory of the
// caller-allocated `arg`; the memory stays C's.
void storeIntoCallerMemory(CodeGen& cg, LocalNames& locals, const Arg& arg, const std::string& out);
// What the marshaller stores for an absent optional out-value of type `t`.
std::string outNullValue(CodeGen& cg, const Type& t);
// The lines that store the callback's value of an out-argument, bound to
// `out`, through its C pointer; only when that pointer is not NULL, for an
// argument C's caller may pass NULL for (`argOptional`).
void storeMarshallerOutArg(CodeGen& cg, LocalNames& locals, const Arg& arg, const std::string& out);

// --- Shared fragments.

// The null test around `conversion` of the C value in `name`; gives
// "maybe" + the name with its first letter in upper case, a local of
// `locals` (so escaped apart from the values the generated code uses
// unqualified). The conversion's locals are those of the branch.
std::string genNullableConversion(CodeGen& cg, LocalNames& locals, const std::string& name,
                                  const std::function<std::string()>& conversion, const Type& t);
// The let-bindings that prepare the callback value in `var` for C; gives the
// last name bound.
std::string genHandlerWrapping(CodeGen& cg, const Callable& callable, const std::string& var,
                               const std::string& typeName, bool forSignal);
// Wraps `handler`, makes its C function pointer and connects it.
void genConnectSignalCall(CodeGen& cg, const std::string& sigName, const Callable& callable,
                          const std::string& typeName, const std::string& mode,
                          const std::string& detail, const std::string& handler);

// --- Signals.

enum class ConnectMoment { Before, After };

// The forms that take `names` are given the signal's `signalNames`, which
// the other forms compute.
void genSignalConnectors(CodeGen& cg, const Signal& signal, const Name& owner);
void genSignalConnectors(CodeGen& cg, const Signal& signal, const Name& owner,
                         const SignalNames& names);
std::string signalConnectorDoc(ConnectMoment moment, const Name& owner, const Signal& signal);
std::string signalDetailNote(const Signal& signal);

void genSignalInfoInstance(CodeGen& cg, const Name& owner, const Signal& signal);
void genSignalInfoInstance(CodeGen& cg, const Name& owner, const Signal& signal,
                           const SignalNames& names);
void genSignalErrorPlaceholder(CodeGen& cg, const Name& owner, const Signal& signal,
                               const CGError& error);

}  // namespace corvane
