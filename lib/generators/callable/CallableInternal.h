// The steps of the callable wrapper generator, shared by its sources: the
// roles of the arguments (which are shown, which are lengths, which are
// returned), the signature, the foreign import and comment, the preparation
// of the C call's arguments, the call, the conversion of what came back and
// the freeing. The steps call one another in circles, so they are declared
// together here; nothing outside lib/generators/callable includes this.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Show.h"
#include "base/Util.h"
#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "conversions/Freeing.h"
#include "generators/Callable.h"
#include "generators/callable/Answers.h"
#include "gir/Arg.h"
#include "gir/Callable.h"
#include "gir/Callback.h"
#include "load/CFacts.h"
#include "naming/LocalNames.h"

namespace corvane::callable {

// From the escaped name of each argument to the variable that holds its
// C-side value at the current point of the wrapper body.
using ArgNameMap = std::map<std::string, std::string>;

// Arguments are referred to by pointer into the callable's `args`; lists
// compare them by value, as the model does.
using ArgRefs = std::vector<const Arg*>;
bool containsArg(const ArgRefs& list, const Arg& arg);
std::vector<Arg> copyArgs(const ArgRefs& list);

// The pretty-printed form of a value for an error message. Error texts of
// several lines become block comments, which GIR text must not close.
template <class T>
std::string commentSafe(const T& value) {
  return blockCommentSafe(prettyShow(value));
}

// ---------------------------------------------------------------------------
// Argument roles (pure).

// The argument at a recorded position; null for -1 and for a position that
// names no argument.
const Arg* argAt(const Callable& c, std::int64_t position);

// Whether the wrapper drops the C return value: skipped by annotation, or the
// boolean of a throwing function, which only repeats whether it failed.
bool skipRetVal(const Callable& c);

// (array, length) for every array argument whose length is another
// argument, the last array first.
std::vector<std::pair<const Arg*, const Arg*>> arrayLengthsMap(const Callable& c);
// The length arguments of the arrays, then the length of a returned array.
ArgRefs arrayLengths(const Callable& c);

struct HInArgs {
  ArgRefs visible;
  ArgRefs omitted;
};
HInArgs hInArgs(const Callable& c, ExposeClosures expose);
ArgRefs hOutArgs(const Callable& c);
// `hOutType` of the arguments where they stand.
TypeRep outType(CodeGen& cg, const Callable& callable, const ArgRefs& outs);

struct SharedLength {
  const Arg* array;
  const Arg* length;
  const Arg* previous;  // the array that used the same length before; null for the first
};
std::vector<SharedLength> markSharedLengths(
    const std::vector<std::pair<const Arg*, const Arg*>>& pairs);

// Raises CGErrorBadIntrospectionInfo when a closure, destroy or length
// position names no argument of the callable.
void checkPositions(const Callable& c);
// Raises CGErrorBadIntrospectionInfo when an argument's closure position
// names the argument itself, or an argument that cannot take a pointer to
// user data (a number, a function pointer); the types must be loaded.
void checkUserDataPositions(CodeGen& cg, const Callable& c);
// Raises CGErrorNotImplemented for a structure or union passed or returned
// by value; the types must be loaded.
void checkNothingByValue(const CodeGen& cg, const Callable& c);
// Raises CGErrorNotImplemented for a result that is a function pointer of a
// callback type that takes user data: the function made of it would need
// user data that nothing gives it, and its type would not be the callback
// type's. (An out value of a callback type is refused where it is
// converted.) The types must be loaded.
void checkReturnedCallback(const CodeGen& cg, const Callable& c);
// Raises CGErrorBadIntrospectionInfo for a row of the table of C facts
// (load/CFacts.h), the facts of the C function of `c`, that does not fit
// `c` (load/CFactFit.h), and CGErrorNotImplemented for an argument, or the
// result, that the table refuses.
void checkRefusedByCFacts(const CodeGen& cg, const Callable& c, std::span<const CFact> facts);
// The callable as C uses it where the table of C facts says otherwise than
// its GIR (a callback C calls during the call only, or keeps for good,
// whatever its scope; a list C returns without its elements; the notifier
// of memory C is handed, which is given no address); none when the table
// changes nothing.
std::optional<Callable> withCFacts(const Callable& c, std::span<const CFact> facts);
// Raises CGErrorNotImplemented for caller-allocated room of a callable that
// completes asynchronously: C fills it when the operation completes, long
// after the wrapper has read and freed it.
void checkNoRoomOutlivesTheCall(const Callable& c);

// How a wrapper reaches its C function: by its symbol, or through a
// function pointer, whose caller passes the user data itself.
enum class CalledThrough { Symbol, Pointer };
// The checks of a whole callable that both wrappers make before they write
// anything, in order: each refuses the callable, raising its error (a new
// refusal of a whole callable goes here, and holds for both). `facts` are
// the C function's rows of the table of C facts (none for a function
// pointer). Gives the callable as C uses it where those rows say otherwise
// than its GIR (`withCFacts`).
std::optional<Callable> checkWholeCallable(CodeGen& cg, const Callable& c, CalledThrough through,
                                           std::span<const CFact> facts);

// ---------------------------------------------------------------------------
// Signature.

struct ArgInterfaces {
  std::vector<std::string> constraints;
  std::vector<std::string> types;
};
ArgInterfaces inArgInterfaces(CodeGen& cg, const ArgRefs& args, ExposeClosures expose);

// ---------------------------------------------------------------------------
// Comment and foreign imports.

// The comment precedes a foreign import, a top-level declaration, so it is
// always written at a module's top level: its lines are laid out as one
// multi-line line of code, which the writer does not indent.
void genCallableComment(CodeGen& cg, const Callable& c);
// Gives the import's name; `written`, when given, whether the import was
// written here (false when the module imports the C function already).
std::string genForeignImport(CodeGen& cg, const std::string& symbol, const Callable& c,
                             bool* written = nullptr);
DynamicWrapper genDynamicImport(CodeGen& cg, const std::string& cType);

// ---------------------------------------------------------------------------
// The typed wrapper.

// Where C keeps memory an argument lent it (`LateFrees::kept`).
enum class KeptIn {
  // A boxed value C hands over, through an out-argument or as the result:
  // its release frees the memory.
  Release,
  // A GObject, in-argument or result: the memory is data of the object.
  ObjectData,
  // A structure, in-argument or result, that holds a keyed data list
  // which C clears when it frees it: the memory is data of that list.
  DataList,
  // Memory the wrapper gives C to fill for an out-argument, which holds a
  // value that is no value of its type's making: the value given back
  // frees it, never through the type's release, and runs the freeing.
  Room,
};

// What C goes on using of the wrapper's arguments after the call returns,
// which the wrapper frees later than right after it, or never: by the rule
// of asynchronous calls, or by the table of C facts. The arguments are the
// callable's the wrapper is written from.
struct LateFrees {
  // The completion callback of an asynchronous call: everything the
  // wrapper lends the call stays alive, and its other callbacks stay
  // callable, until it has run; it frees them then.
  const Arg* completion = nullptr;
  // An argument whose memory C keeps until it calls the destroy notifier
  // given with it (`notifier`), which the wrapper makes: the memory is C's.
  const Arg* handed = nullptr;
  const Arg* notifier = nullptr;
  // An argument whose memory C keeps in the value `keeper` (null: the
  // result), as `keptIn` says: the memory is freed with that value.
  // DataList: the offset of the list in the structure.
  const Arg* kept = nullptr;
  const Arg* keeper = nullptr;
  KeptIn keptIn = KeptIn::Release;
  int dataListOffset = 0;
  // Whether `kept` is a callback, whose function pointer is what is kept.
  bool keptCallback = false;
  // The callbacks C calls once, whose function pointers free themselves
  // when called, and which C, when the call fails, neither calls nor
  // keeps: a failed call releases them.
  ArgRefs releasedOnFailure;
  // The facts of the C function, which name what else C keeps, frees,
  // takes or must be kept from (`factArgs`): an argument kept for good or
  // until C calls a callback, the flags the wrapper clears.
  std::span<const CFact> facts;

  // Whether nothing of the call outlives it (nearly every call).
  bool none() const {
    return completion == nullptr && handed == nullptr && kept == nullptr && facts.empty();
  }
};
// The argument of `c` the fact names, and the one its holder names; null
// for each that `c` lacks.
std::pair<const Arg*, const Arg*> argAndHolder(const Callable& c, const CFact& f);
// The arguments of `c` that the facts whose kind `stepOf` maps to `step`
// name, in order: `stepOf` is a switch over every kind, of the steps of a
// stage of the wrapper.
template <class Step>
ArgRefs factArgs(const Callable& c, std::span<const CFact> facts, Step (*stepOf)(CFactKind),
                 Step step) {
  ArgRefs args;
  for (const CFact& f : facts)
    if (const Arg* a = argAndHolder(c, f).first; stepOf(f.kind) == step && a != nullptr)
      args.push_back(a);
  return args;
}
// The arguments the body prepares after the others (`prepareLateArgs`).
ArgRefs lateArgs(const Callable& c, const LateFrees& late);
// Gives the lateness of a wrapper of `c` (after the caller-allocates
// rewrite) by the facts of its C function.
LateFrees lateFrees(CodeGen& cg, const Callable& c, std::span<const CFact> facts);

// What the typed wrapper prepares once and its body's steps share.
struct WrapperContext {
  const Name& name;
  const ForeignSymbol& symbol;
  const Callable& callable;
  const Callable& declared;  // the callable before the caller-allocates rewrite
  ArgRefs visible;
  ArgRefs omitted;
  int exposeNumber;  // 0 with closures exposed, 1 without
  // The wrapper's variables: every argument's, then the locals its steps
  // make.
  LocalNames& locals;
  // The function-pointer parameter of a dynamic wrapper; empty otherwise.
  std::string funPtr;
  LateFrees late;
  // Of a caller of a C handler: the rows of the arguments its answer may
  // take over (generators/callable/Answers.h).
  std::span<const CFact> answers = {};
};

// The supply of a wrapper's locals, which knows the variables of all the
// callable's arguments.
LocalNames argumentLocals(const Callable& c);

// Gives the wrapper's name; its signature too, into `signature` when given.
// `c` is `declared` after the caller-allocates rewrite.
std::string genTypedWrapper(CodeGen& cg, const Name& name, const ForeignSymbol& symbol,
                            const Callable& c, const Callable& declared, ExposeClosures expose,
                            Signature* signature = nullptr, std::span<const CFact> facts = {},
                            std::span<const CFact> answers = {});
void genWrapperBody(CodeGen& cg, const WrapperContext& w);

// Inputs.
void bindInArrayLengths(CodeGen& cg, LocalNames& locals, const Name& name, const ArgRefs& visible,
                        const std::vector<SharedLength>& triples);
// C reads (and for in-out arrays writes) as many elements of a fixed-size
// array as its size says, whatever the list the caller passed: a list of
// another length fails the call, before anything is allocated for it.
void checkFixedSizes(CodeGen& cg, LocalNames& locals, const Name& name, const ArgRefs& visible);
// What the C call receives for each argument, in order; what the wrapper
// still owns of the values it made, to free after the call: for each in-out
// argument with a cell of the wrapper's the input value poked into it, and
// for each container that C takes without its elements the list of the
// elements.
struct PreparedArgs {
  std::vector<std::string> names;
  ArgNameMap inoutInputs;   // by escaped argument name
  ArgNameMap keptElements;  // by escaped argument name
};
// `declared` is `c` before the caller-allocates rewrite. The arguments of
// `later` are left for the body to prepare: their names are their own.
PreparedArgs marshalCallArgs(CodeGen& cg, LocalNames& locals, const Callable& c,
                             const Callable& declared, const ArgRefs& omitted, int exposeNumber,
                             const ArgRefs& later = {});
// `kept`, when given, receives the name of the list of elements kept for a
// container that C takes without them. `transfer`, when given, is the one
// the value is converted with in place of `conversionTransfer`'s.
std::string marshalInArg(CodeGen& cg, LocalNames& locals, const Arg& a, std::string* kept = nullptr,
                         std::optional<Transfer> transfer = std::nullopt);
std::string prepareInCallback(CodeGen& cg, LocalNames& locals, const Arg& a, const Callback& cb,
                              int exposeNumber);
// The completion callback of an asynchronous call, made into a function
// pointer that runs the caller's callback, if one was given, and then the
// action `release`: whether or not the caller gave one, C gets a callback.
std::string prepareCompletion(CodeGen& cg, LocalNames& locals, const Arg& a, const Callback& cb,
                              int exposeNumber, const std::string& release);
// The destroy notifier given with memory C keeps (`handed`): a function
// pointer that runs the caller's notifier, if one was given, and then
// frees the memory, whose address C passes it.
std::string prepareHandedNotifier(CodeGen& cg, LocalNames& locals, const Arg& notifier,
                                  const Arg& handed);
std::string allocOutArg(CodeGen& cg, LocalNames& locals, const Arg& a);
// Zeroed memory of the wrapper's own for the out-argument `a`, in which C
// fills a value that is no value of its type's making (KeptIn::Room).
std::string allocRoom(CodeGen& cg, LocalNames& locals, const Arg& a);
// Gives the cell's name; `input` receives the input value's when the
// wrapper allocates the cell, `kept` as for `marshalInArg`. `declared` is
// the argument before the caller-allocates rewrite.
std::string marshalInoutArg(CodeGen& cg, LocalNames& locals, const Arg& a, const Arg& declared,
                            std::string* input = nullptr, std::string* kept = nullptr);
// The argument `a` of `c` as `declared`, the callable before the
// caller-allocates rewrite, has it.
const Arg& declaredArg(const Callable& c, const Callable& declared, const Arg& a);
// What the elements of a C array in the caller's memory hold, which says
// what the wrapper puts into its block and whose is what C leaves there.
enum class CallerElements {
  // Numbers, enumerations, flags, untyped pointers and structures whose
  // bytes are a whole copy of them: the block holds all there is.
  Plain,
  // GValues, which own what they were set to: the block is given copies of
  // the caller's values, and whatever its values hold after the call is
  // the wrapper's, unset with them.
  Values,
  // Pointers to what someone owns (strings, objects, boxed values, lists),
  // or structures that hold such pointers: whose they are is the
  // element's transfer.
  Owning,
};
CallerElements callerElements(const CodeGen& cg, const Type& array);
ArgNameMap bindClosureArgs(CodeGen& cg, const Callable& c,
                           const std::vector<std::string>& prepared);
// The transfer with which the argument's value is converted. The rewrite
// of caller-allocated arrays gives them `TransferEverything`, as the block
// is the wrapper's; but what the elements of such a block point to is the
// element transfer's, the one of the argument before the rewrite
// (`declared`): unless C declares the elements handed over, what C leaves
// in the block is copied out (boxed structures and owning pointers, whose
// block is then converted as one whose container alone moves), and the
// caller's boxed structures are copied in as the elements of such a block
// are. The values of a block of GValues are the wrapper's whatever the
// transfer.
Transfer conversionTransfer(const CodeGen& cg, const Arg& a,
                            Transfer declared = Transfer::TransferNothing);
// The callback record of a callback-typed argument; null for other types.
const Callback* argCallback(const CodeGen& cg, const Arg& a);
// Whether the argument is a callback handed to C as the caller's own
// function pointer, without a pointer the wrapper made (throwing callbacks).
bool passesCallbackUnconverted(const CodeGen& cg, const Arg& a);

// The call; gives the variable of the C result, absent when there is none
// or the wrapper drops it. `funPtr` is the function pointer that a dynamic
// wrapper calls.
std::optional<std::string> emitCallLine(CodeGen& cg, LocalNames& locals, const Callable& c,
                                        const ForeignSymbol& s, const std::string& funPtr,
                                        const std::vector<std::string>& args);
// Reads back the out lengths of arrays; gives the variables that hold them,
// by the escaped name of the length argument.
ArgNameMap peekOutArrayLengths(CodeGen& cg, LocalNames& locals, const Callable& c,
                               const ArgNameMap& names);
// The converted result among the values the wrapper returns; absent when it
// returns none.
std::optional<std::string> returnedResult(const Callable& c,
                                          const std::optional<std::string>& result);
// "()", the one value or the tuple of them.
std::string tupled(const std::vector<std::string>& values);
// The value the wrapper returns: "()", one variable or a tuple of them.
std::string returnedValues(const Callable& c, const std::optional<std::string>& result,
                           const std::vector<std::string>& outs);
void emitReturnLine(CodeGen& cg, const Callable& c, const std::optional<std::string>& result,
                    const std::vector<std::string>& outs);
void emitLines(CodeGen& cg, const std::vector<std::string>& lines);
void freeCallScopedCallbacks(CodeGen& cg, const Callable& c, const ArgNameMap& names);
// The lines that release the call-scoped callbacks; the comments on a
// call-scoped argument that is no callback are written at once.
std::vector<std::string> callScopedCallbackFrees(CodeGen& cg, const Callable& c,
                                                 const ArgNameMap& names);

// Outputs.
// Whether the wrapper checks that C did not return NULL, where the
// annotations say it never does.
bool checkedResult(CodeGen& cg, const Callable& c);
// The check of the result: `late` when it must wait until the wrapper has
// freed what it holds after the call; the result is then converted only
// when it is not NULL, and `value` receives the name the checked result is
// bound to.
struct ResultCheck {
  bool late = false;
  std::string value;
};
// `lengths` holds the out lengths read back after the call. Absent when
// the callable returns nothing the wrapper uses; `result` is the variable
// of the C result.
// The value in which C keeps memory of an argument (`LateFrees::kept`),
// wrapped so that the action `release` frees that memory with it.
struct KeepingValue {
  const Arg* keeper = nullptr;  // null: the result
  std::string release;
  bool room = false;              // the keeper is memory the wrapper gave C to fill
  const Name* wrapper = nullptr;  // of a room: the wrapper's, for its check
};
std::optional<std::string> convertResult(CodeGen& cg, LocalNames& locals, const Name& name,
                                         const Callable& c,
                                         const std::optional<std::string>& result,
                                         const ArgNameMap& names, const ArgNameMap& lengths,
                                         ResultCheck& check, const KeepingValue* keeping = nullptr,
                                         const std::optional<std::string>& keptByC = {});
// An out value that C must not leave NULL: converted when it is not, and
// checked later, once nothing remains to be freed; `position` is its place
// among the out values, whose name there is the optional value's until
// `value` is bound by the check.
struct NullCheck {
  std::size_t position;
  std::string value;
  std::string argCName;  // the out-argument's, for the messages
};
// Whether the out-argument is such a value; whether the callable has one.
bool checkedOutValue(CodeGen& cg, const Arg& a);
bool hasCheckedOutValue(CodeGen& cg, const Callable& c);
// `outs` are arguments of `c`, which is `declared` after the
// caller-allocates rewrite.
std::vector<std::string> convertOutArgs(CodeGen& cg, LocalNames& locals, const Callable& c,
                                        const Callable& declared, const ArgNameMap& names,
                                        const ArgNameMap& lengths, const ArgRefs& outs,
                                        std::vector<NullCheck>& checks,
                                        const KeepingValue* keeping = nullptr);
// What the body frees after the call otherwise than right after it.
struct AfterCall {
  // The arguments whose lines of the successful path are written before
  // the call, into an action that runs later.
  ArgRefs skipped;
  // The value C keeps an argument's memory in, with the action that frees
  // it; no release when there is none.
  KeepingValue keeping;
  // The lines the handler of a failed call runs besides its freeing.
  std::vector<std::string> onError;
  // The cell the result's C pointer is written into after the call, for a
  // notifier made before it; empty when there is none.
  std::string resultCell;
  // The references of its own a C handler is given of what its answer may
  // take over, released after the call unless it did.
  std::vector<AnswerCopy> answerCopies;
};
// Prepares the arguments that the body makes after the others, since what
// they do refers to them, and gives what the successful path frees
// otherwise than right after the call (below).
AfterCall prepareLateArgs(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared);
// The line that makes the value `holder` (the C pointer of an in-argument
// or of the result) keep the memory C keeps in it as its data
// (`KeptIn::ObjectData`, `KeptIn::DataList`); none for the other holders.
std::optional<std::string> keepInHolderLine(CodeGen& cg, const WrapperContext& w,
                                            const ArgNameMap& names,
                                            const std::optional<std::string>& result);
// What C keeps while another value lives, or once per text, made before
// the call: an interned copy of such a string passed in place of the
// wrapper's, and a notifier on a closure that keeps a value until C
// invalidates the closure.
void prepareBoundedKeeping(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared,
                           AfterCall& after);
// The lines that release what the wrapper keeps on the stack of the
// result, run by the wrapper's function for `notifier`, which C calls when
// it frees the result; the cell they read the result's address from is
// made here, into `after`. None when the facts say nothing of it.
std::vector<std::string> releasePushedLines(CodeGen& cg, const WrapperContext& w,
                                            const Arg& notifier, AfterCall& after);
// The lines, after the call, that make a GSource (an in-argument or the
// result, `result`) keep alive the values C keeps while it lives, and that
// release what C popped off the stack of an argument.
std::vector<std::string> keepWhileHolderLivesLines(CodeGen& cg, const WrapperContext& w,
                                                   const ArgNameMap& names,
                                                   const std::optional<std::string>& result);
// The lines, after the call, that free the containers C copies (the
// wrapper's own, whatever their transfer says of them).
std::vector<std::string> copiedContainerLines(CodeGen& cg, const WrapperContext& w,
                                              const ArgNameMap& names);
// The C function the wrapper of `symbol` calls: its copying sibling, or
// the sibling that frees only what a value C would free holds, where the
// facts name one, else itself.
std::string importedSymbol(const std::string& symbol, std::span<const CFact> facts);
// Whether C would free `a`, but the wrapper calls a sibling that frees
// only what it holds (a FreedByCall row naming one).
bool freedBySibling(const Callable& c, std::span<const CFact> facts, const Arg& a);
// Whether `a` is a GSource's table of functions (GSourceFuncs), which C
// reads until it finalizes the source: the table is kept alive for good,
// once for each table (funcsIntoSourceHelper), as its docs say
// (withCFacts). By its C type,
// which the docs read without the loaded items.
bool isSourceFuncsTable(const Arg& a);
// The conversion of the value that keeps an argument's memory: a boxed
// value C hands over, wrapped so that its release frees the memory too.
Free keepingConversion(CodeGen& cg, const Type& t, Transfer transfer, const std::string& release);
// The conversion of memory the wrapper gave C to fill (KeptIn::Room): its
// release frees it and runs `release`.
Free roomKeepingConversion(CodeGen& cg, const Name& name, const Type& t,
                           const std::string& release);
// Whether the facts say the result is C's own memory (CFactKind::ResultKept):
// then the action that keeps alive the argument the memory is of (empty when
// it is no argument's), and its conversion: the structure wrapped as it is,
// never freed, whose release runs that action.
std::optional<std::string> resultKeptByC(CodeGen& cg, const Callable& c,
                                         std::span<const CFact> facts);
Free keptResultConversion(CodeGen& cg, const Type& t, const std::string& keep);
// The lines of the checks, which fail the call for a NULL value: the
// result's when it is checked late, then the out values'; the names of the
// result and the out values become those of the checked values. C may
// leave the out values of a function whose result is a gboolean unset when
// it returns FALSE: they are checked only after TRUE, and after FALSE a
// NULL one is a value that fails only when it is used.
void emitNullChecks(CodeGen& cg, const Name& name, const Callable& c,
                    const ResultCheck& resultCheck, std::optional<std::string>& result,
                    const std::vector<NullCheck>& checks, std::vector<std::string>& outs);
std::string convertOutCArray(CodeGen& cg, LocalNames& locals, const Callable& c, const Type& t,
                             const std::string& var, const ArgNameMap& names,
                             const ArgNameMap& lengths, Transfer transfer);

// Freeing and touches.
enum class FreeMoment { AfterCall, OnError };
// `skipped`: arguments whose lines are written elsewhere.
std::vector<std::string> freeInArgs(CodeGen& cg, LocalNames& locals, FreeMoment moment,
                                    const std::vector<Arg>& args, const ArgNameMap& names,
                                    const PreparedArgs& prepared, const ArgRefs& skipped = {});
void touchInArgs(CodeGen& cg, const std::vector<Arg>& args);
std::vector<std::string> touchLines(CodeGen& cg, const std::vector<Arg>& args);

}  // namespace corvane::callable
