// The kinds of C fact (CFactKind) and what each means everywhere: one
// record per kind, in one table indexed by the kind. A new kind is a name
// in CORVANE_CFACT_KINDS and its record in CFactKinds.cpp, which the build
// refuses without the other. What a kind does is decided either by a field
// of its record that every record states (`Stated`: the record of a new
// kind that leaves one out does not compile) or by a `switch` over the
// kinds that names each one (none has a `default:`), so that the
// compiler's -Wswitch names every other place that must decide what the
// wrapper does with it. No kind is tested against another (`kind ==`)
// outside a test's assertions; tests/load/NewKindCheck.cmake checks all
// three.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace corvane {

// A made-up kind that only the build's check of the switches over the kinds
// defines (tests/load/NewKindCheck.cmake): no row and no wrapper has it.
// It comes first, so that a compiler that lists the kinds a switch lacks
// (clang shows the first few) names it whatever else is missing.
#ifdef CORVANE_TRIAL_CFACT_KIND
#define CORVANE_CFACT_TRIAL_KINDS(X) X(TrialKind)
#else
#define CORVANE_CFACT_TRIAL_KINDS(X)
#endif

// Every kind, in order: the enumeration, its count and the order of the
// records are made of this list alone.
#define CORVANE_CFACT_KINDS(X) \
  CORVANE_CFACT_TRIAL_KINDS(X) \
  X(Refused)                   \
  X(CalledDuringCall)          \
  X(KeptWith)                  \
  X(HandedWithNotifier)        \
  X(Copied)                    \
  X(KeptForGood)               \
  X(KeptUntilCalled)           \
  X(HandedOver)                \
  X(FlagsCleared)              \
  X(ContainerReturned)         \
  X(FreedByCall)               \
  X(CopiedBeforeReturn)        \
  X(CalledOnce)                \
  X(SharedByCopy)              \
  X(ResultKept)                \
  X(ResultPlain)               \
  X(KeptWhileHolderLives)      \
  X(CopyingSibling)            \
  X(Interned)                  \
  X(NoZeroedCopy)              \
  X(PassesNull)                \
  X(GroupOfMember)             \
  X(KeptOnStack)               \
  X(PopsKept)                  \
  X(NotifierReleasesKept)      \
  X(ContentsNotOwned)          \
  X(KeptInRoom)                \
  X(CalledWhileResultLives)    \
  X(KeptInDataset)             \
  X(DatasetOfValue)            \
  X(CalledWhileHolderLives)    \
  X(ContainerCopied)           \
  X(KeptForGoodOnce)           \
  X(TakenOnAnswer)             \
  X(PassedAs)                  \
  X(DataTakenOnAnswer)         \
  X(TakenOver)                 \
  X(KeptUntilSetAgain)         \
  X(LetsGoOfKept)              \
  X(LetsGoOfOneKept)           \
  X(KeptWhenTrue)              \
  X(KeptUntilGivenNone)

#define CORVANE_CFACT_KIND_ENUMERATOR(name) name,
#define CORVANE_CFACT_KIND_ONE(name) +1

// What C does with an argument of a function, or with the result of a
// callback or function, that its GIR does not say, and so what the wrapper
// does with it: the comment of each kind's record (CFactKinds.cpp) says
// what.
enum class CFactKind { CORVANE_CFACT_KINDS(CORVANE_CFACT_KIND_ENUMERATOR) };

#ifdef CORVANE_CFACT_KIND_TESTS_REFUSED
// Only the build's check of the decisions per kind defines it
// (tests/load/NewKindCheck.cmake): a test of one kind against another
// decides for one kind what a new kind would pass by unseen, where a
// `switch` or a record would name it.
bool operator==(CFactKind, CFactKind) = delete;
#endif

// The number of kinds of CFactKind.
inline constexpr std::size_t kCFactKinds = 0 CORVANE_CFACT_KINDS(CORVANE_CFACT_KIND_ONE);

#define CORVANE_CFACT_KIND_TEXT(name) #name,
// The name of each enumerator of CFactKind, in its order, as the docs that
// list the kinds name them.
inline constexpr std::array<std::string_view, kCFactKinds> kCFactKindIdentifiers{
    CORVANE_CFACT_KINDS(CORVANE_CFACT_KIND_TEXT)};
#undef CORVANE_CFACT_KIND_TEXT

#undef CORVANE_CFACT_KIND_ENUMERATOR
#undef CORVANE_CFACT_KIND_ONE

// What an argument a row names must be for the row's kind to act on it
// (of the argument and of its holder), as bits.
namespace cfactshape {
enum : unsigned {
  kNone = 0,
  kIn = 1,            // handed in by the caller (not out, not in-out)
  kNotInout = 2,      // an in-argument or an out-argument
  kOfCaller = 4,      // not a value the wrapper fills itself
  kCallback = 8,      // of a callback type
  kCalledLater = 16,  // with the scope "async": kept past the call, called once
  kAlone = 32,        // with no destroy notifier of its own
  kFlags = 64,        // of a flags type
  kNoCallback = 128,  // of no callback type: its memory is what C keeps
  kRoom = 256,        // an out-argument in memory the caller provides
  kLent = 512,        // given in, lent for the call: not handed over to C
};
inline constexpr unsigned kGivenCallback = kIn | kOfCaller | kCallback;
}  // namespace cfactshape

// What a row of the kind speaks of: its `function` and `argument`.
enum class CFactSubject : unsigned char {
  Argument,       // an argument of a function (`argument` names it)
  Result,         // the result of a function (`argument` empty)
  Any,            // an argument, the result, or the whole of a function or callback type
  CallbackType,   // an argument of a callback type (`function` is its C type)
  BoxedType,      // a boxed type (`function` is its C type, `argument` empty)
  StructureType,  // a structure type (`function` is its C type, `argument` empty)
};

// What the `holder` of a row of the kind names.
enum class CFactHolder : unsigned char {
  None,              // nothing: it is empty
  Argument,          // an argument of the function, always given
  ArgumentOrResult,  // an argument; empty: the function's result
  ArgumentIfAny,     // an argument, or nothing
  Flags,             // the C names of flags, separated by "|"
  Function,          // a C function, always given
  FunctionIfAny,     // a C function, or nothing
  Keys,              // keys of GLib's dataset ("symbol argument"), separated by "|"
  Answers,           // the C names of values of a callback's result, separated by "|"
};

// What a row of the kind says of the result of its function.
enum class CFactResult : unsigned char {
  Nothing,        // nothing: the row is of an argument or a type
  OwnMemory,      // a structure given back without its ownership: C's own memory (or `holder`'s)
  PlainValue,     // such a structure, but a plain value, copied
  ElementsLent,   // a container handed over, its elements the caller's
  HoldsCallback,  // a new object, which keeps the argument, a callback
  ReleasesKept,   // its notifier (`holder`) releases what is kept with it
};

// A field of CFactKindRecord every record must state: it has no default,
// so a record (a new kind's) that leaves it out does not compile.
template <class T>
struct Stated {
  T value;
  // Implicit: a record says `.field = v`.
  constexpr Stated(T v) : value(v) {}
  constexpr operator T() const { return value; }
};

struct CFactKindRecord {
  CFactKind kind;
  // What a row of the kind says, as a decision of the doc check and the
  // counts of the join name it.
  std::string_view name;
  // Whether the function cannot be bound: every user of the row refuses
  // it, with the row's reason.
  Stated<bool> refuses;
  // What the row says of the function's result, which what the result must
  // be (cFactMisfit) and what the wrapper and the join do with it follow.
  Stated<CFactResult> result;
  CFactSubject subject = CFactSubject::Argument;
  CFactHolder holder = CFactHolder::None;
  // The shape of the argument and of the holder it acts on (cfactshape),
  // and what the row says of the argument, in the words of a misfit.
  unsigned argumentShape = cfactshape::kNone;
  unsigned holderShape = cfactshape::kNone;
  std::string_view says;
  // Whether C keeps, takes or has flags cleared of the argument, which the
  // argument's docs must then say for how long.
  bool keepsArgument = false;
  // Whether the holder may be the argument itself: C keeps the argument
  // on its own behalf, in no value the call is given.
  bool holderMayBeArgument = false;
  // Whether the row gives a reason: one the user reads, or the C line
  // that shows what a checked kind says.
  bool givesReason = false;
  // Whether a flag of the reading of C's sources (that C keeps what it is
  // lent) the row decides is a false alarm, which the join counts by its
  // reason: the kind says C keeps nothing the wrapper frees.
  bool falseAlarm = false;
  // The paragraph of the argument's Haddock that says what C keeps of it
  // and for how long, where the kind alone says it: "{}" stands for the
  // holder. Empty where it is made otherwise (keepingSentence), or where
  // the kind keeps nothing.
  std::string_view sentence = {};
};

// The record of each kind, in the order of CFactKind.
extern const std::array<CFactKindRecord, kCFactKinds> kCFactKindRecords;

inline const CFactKindRecord& cFactKindRecord(CFactKind kind) {
  return kCFactKindRecords[static_cast<std::size_t>(kind)];
}

}  // namespace corvane
