#include "load/CFactFit.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

bool takes(const Callable& c, std::string_view name) {
  return std::any_of(c.args.begin(), c.args.end(),
                     [&](const Arg& a) { return a.argCName == name; });
}

const Arg* argNamed(const Callable& c, std::string_view name) {
  const auto found =
      std::find_if(c.args.begin(), c.args.end(), [&](const Arg& a) { return a.argCName == name; });
  return found == c.args.end() ? nullptr : &*found;
}

// Whether the row's holder names an argument: the memory's keeper, its
// notifier or the callback C calls. (The holder of FlagsCleared lists
// flags, that of CopyingSibling a function; KeptWith without one is kept
// with the result.)
bool holderIsArgument(const CFact& f) {
  const bool keptWith = f.kind == CFactKind::KeptWith ||
                        f.kind == CFactKind::KeptWhileHolderLives ||
                        f.kind == CFactKind::ResultKept;
  return f.kind == CFactKind::HandedWithNotifier || f.kind == CFactKind::KeptUntilCalled ||
         f.kind == CFactKind::KeptOnStack || f.kind == CFactKind::NotifierReleasesKept ||
         f.kind == CFactKind::KeptInRoom || f.kind == CFactKind::KeptInDataset ||
         f.kind == CFactKind::CalledWhileHolderLives || (keptWith && !f.holder.empty());
}

// What an argument a row names must be for the row's kind to act on it.
enum Need : unsigned {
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

// The shape each kind acts on, of its argument and of its holder, and what
// the row says of the argument, in the order of CFactKind. (A result row
// and a boxed type's row are checked apart.)
struct KindShape {
  unsigned argument;
  unsigned holder;
  std::string_view says;
};

constexpr unsigned kGivenCallback = kIn | kOfCaller | kCallback;

constexpr std::array<KindShape, kCFactKinds> kShapes{{
    {kNone, kNone, "C cannot be called with it as its GIR describes it"},
    {kGivenCallback | kAlone, kNone, "C calls it during the call only"},
    {kIn | kLent, kNotInout | kLent, "C keeps its memory in its holder"},
    {kIn, kGivenCallback | kCalledLater | kAlone,
     "C frees it with its holder, a notifier C calls once"},
    {kNone, kNone, "C copies it"},
    {kIn | kLent, kNone, "C keeps it for good"},
    {kIn | kNoCallback | kLent, kGivenCallback | kCalledLater | kAlone,
     "C keeps it until it calls its holder"},
    {kIn, kNone, "C takes its nodes"},
    {kIn | kOfCaller | kFlags, kNone, "flags of it are cleared before the call"},
    {kNone, kNone, "C hands over the container it returns but not its elements"},
    {kIn, kNone, "C frees it"},
    {kGivenCallback | kCalledLater, kNone,
     "C calls it once the operation completes, having copied what it was lent"},
    {kGivenCallback | kCalledLater, kNone, "C calls it once, after the call"},
    {kNone, kNone, "its boxed type's copy shares what C keeps in it"},
    {kNone, kIn | kNoCallback, "it gives back its own memory"},
    {kNone, kNone, "it gives back a plain value"},
    {kIn | kNoCallback | kLent, kNotInout | kLent, "C keeps it while its holder lives"},
    {kIn | kLent, kNone, "C keeps it for good, where its sibling copies it"},
    {kIn | kLent, kNone, "C keeps it for good, once per text"},
    {kNone, kNone, "its boxed type's copy makes no value of a zeroed block"},
    {kNone, kNone, "C may pass NULL for it"},
    {kIn | kNoCallback, kNone, "C makes it the group of a new member"},
    {kIn | kNoCallback | kLent, kNotInout | kLent,
     "C keeps it on its holder's stack until it pops it"},
    {kIn, kNone, "C pops what was pushed on it"},
    {kNone, kNone, "its notifier releases what is kept with it"},
    {kNone, kNone, "what a value of its type points to is another value's"},
    {kIn | kNoCallback | kLent, kRoom, "C keeps it in the memory it fills for its holder"},
    {kGivenCallback | kAlone, kNone, "C calls it for as long as the object it returns lives"},
    {kIn | kNoCallback | kLent, kIn | kLent,
     "C keeps pointers into it in its holder until it is set again"},
    {kNone, kNone, "what its values keep is kept in GLib's dataset of their addresses"},
    {kGivenCallback | kAlone, kIn, "C calls it for as long as its holder lives"},
    {kIn | kNoCallback, kNone, "C copies the container and never frees the caller's"},
    {kIn | kNoCallback, kNone, "C keeps it for good, as it keeps its own"},
}};
static_assert(!kShapes.back().says.empty(), "every kind has its shape");

std::string inQuotes(std::string_view name) {
  return "“" + std::string(name) + "”";
}

std::string_view scopeName(Scope s) {
  switch (s) {
    case Scope::ScopeTypeCall:
      return "call";
    case Scope::ScopeTypeAsync:
      return "async";
    case Scope::ScopeTypeNotified:
      return "notified";
    case Scope::ScopeTypeForever:
      return "forever";
    case Scope::ScopeTypeInvalid:
      break;
  }
  return "";
}

// The argument for which the wrapper fills `a` itself: the callback whose
// user data or destroy notifier it is, the array whose length it is. None
// when the caller gives it.
std::optional<std::string> filledFor(const Callable& c, const Arg& a) {
  const auto at = static_cast<std::int64_t>(&a - c.args.data());
  for (const Arg& b : c.args) {
    if (&b == &a) continue;
    if (b.argDestroy == at) return "is the destroy notifier of " + inQuotes(b.argCName);
    if (b.argClosure == at && b.argScope != Scope::ScopeTypeInvalid)
      return "is the user data of " + inQuotes(b.argCName);
    if (const auto* array = b.argType.as<TCArray>(); array != nullptr && array->lengthArg == at)
      return "is the length of " + inQuotes(b.argCName);
  }
  return std::nullopt;
}

// What the kind of the item `t` names is, as `need` asks: none when it is
// what it needs, or when nothing can tell.
std::optional<std::string> wrongItem(const Type& t, unsigned need, const FindAPI& find) {
  // A callback's function pointer is released by its scope, whatever C
  // keeps.
  if ((need & kNoCallback) != 0 && find && t.is<TInterface>()) {
    const API* api = find(t);
    if (api != nullptr && api->is<APICallback>()) return std::string("is a callback");
  }
  if ((need & (kCallback | kFlags)) == 0) return std::nullopt;
  const bool callback = (need & kCallback) != 0;
  const std::string wanted = callback ? "is no callback" : "is of no flags type";
  if (!t.is<TInterface>()) return wanted;
  if (!find) return std::nullopt;
  const API* api = find(t);
  const bool fits = api != nullptr && (callback ? api->is<APICallback>() : api->is<APIFlags>());
  return fits ? std::nullopt : std::optional<std::string>(wanted);
}

// Why `a` of `c` is not of the shape `need` asks, or none.
std::optional<std::string> wrongShape(const Callable& c, const Arg& a, unsigned need,
                                      const FindAPI& find) {
  if ((need & (kIn | kNotInout)) != 0 && a.direction == Direction::DirectionInout)
    return std::string("is an in-out argument");
  if ((need & kIn) != 0 && a.direction == Direction::DirectionOut)
    return std::string("is an out-argument");
  if ((need & kRoom) != 0 && (a.direction != Direction::DirectionOut || !a.argCallerAllocates))
    return std::string("is no out-argument in memory the caller provides");
  // What the wrapper keeps, or keeps with it, is its own to free.
  if ((need & kLent) != 0 && a.direction == Direction::DirectionIn &&
      a.transfer != Transfer::TransferNothing)
    return std::string("is handed over to C (transfer “") +
           (a.transfer == Transfer::TransferContainer ? "container" : "full") + "”)";
  if ((need & kOfCaller) != 0)
    if (std::optional<std::string> filled = filledFor(c, a)) return filled;
  if (std::optional<std::string> item = wrongItem(a.argType, need, find)) return item;
  if ((need & kCalledLater) != 0 && a.argScope != Scope::ScopeTypeAsync)
    return a.argScope == Scope::ScopeTypeInvalid
               ? std::string("has no scope, where “async” says C calls it once, later")
               : "has the scope “" + std::string(scopeName(a.argScope)) +
                     "”, where “async” says C calls it once, later";
  if ((need & kAlone) != 0 && a.argDestroy != -1)
    return std::string("has a destroy notifier of its own");
  return std::nullopt;
}

// Whether the result `t` is a container of elements.
bool isContainer(const Type& t) {
  return t.is<TGList>() || t.is<TGSList>() || t.is<TCArray>() || t.is<TPtrArray>() ||
         t.is<TGArray>();
}

// Whether `c` gives back an object of its own, with its ownership: a
// holder no other call's data shares. True when nothing can tell.
bool newObject(const Callable& c, const FindAPI& find) {
  if (!c.returnType || !c.returnType->is<TInterface>() ||
      c.returnTransfer != Transfer::TransferEverything)
    return false;
  if (!find) return true;
  const API* api = find(*c.returnType);
  return api != nullptr && api->is<APIObject>();
}

// Where edits of the overrides renamed or moved the arguments of `c`: why
// the argument `name` the row speaks of is not the one C declares by that
// name, or none. A row names C's arguments, not what the edits call them.
std::optional<std::string> renamedArgument(const CFact& f, const Callable& c,
                                           std::string_view name) {
  if (!c.callableCNames) return std::nullopt;
  const std::vector<std::string>& declared = *c.callableCNames;
  const auto at = std::find(declared.begin(), declared.end(), name);
  const std::string head = "The overrides rename or move the arguments of " +
                           std::string(f.function) + ", but the table of C facts speaks of C's " +
                           inQuotes(name);
  if (at == declared.end()) return head + ", which C does not declare.";
  const auto place = static_cast<std::size_t>(at - declared.begin());
  if (place >= c.args.size()) return head + ", which they take away.";
  if (c.args[place].argCName != name)
    return head + ", which they name " + inQuotes(c.args[place].argCName) + ".";
  return std::nullopt;
}

// The shape of the argument and holder the row names, against what its
// kind acts on.
std::optional<std::string> shapeMisfit(const CFact& f, const Callable& c, const FindAPI& find) {
  const KindShape& shape = kShapes[static_cast<std::size_t>(f.kind)];
  const Arg* a = argNamed(c, f.argument);
  if (a == nullptr && f.kind == CFactKind::ResultKept && holderIsArgument(f)) {
    // The argument whose memory the result is.
    if (std::optional<std::string> wrong =
            wrongShape(c, *argNamed(c, f.holder), shape.holder, find))
      return "The table of C facts says that the result of " + std::string(f.function) +
             " is the memory of " + inQuotes(f.holder) + ", but " + inQuotes(f.holder) + " " +
             *wrong + ".";
    return std::nullopt;
  }
  if (a == nullptr) return std::nullopt;
  const std::string what = "The table of C facts says of " + inQuotes(f.argument) + " of " +
                           std::string(f.function) + " that " + std::string(shape.says) + ", but ";
  if (std::optional<std::string> wrong = wrongShape(c, *a, shape.argument, find))
    return what + "it " + *wrong + ".";
  if (!holderIsArgument(f)) return std::nullopt;
  const Arg* holder = argNamed(c, f.holder);
  if (holder == a) return what + "its holder is itself.";
  if (std::optional<std::string> wrong = wrongShape(c, *holder, shape.holder, find))
    return what + "its holder " + inQuotes(f.holder) + " " + *wrong + ".";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> cFactMisfit(const CFact& f, const Callable& c, CFactUser user,
                                       const FindAPI& find) {
  const std::string symbol(f.function);
  const std::string what = "The table of C facts ";
  const bool ofCallback = f.kind == CFactKind::Refused || f.kind == CFactKind::PassesNull;
  if (user == CFactUser::CallbackType && !ofCallback)
    return what + "says of the callback type " + symbol +
           " what only the wrapper of a C function can do.";
  if (f.kind == CFactKind::SharedByCopy || f.kind == CFactKind::NoZeroedCopy)
    return what + "speaks of " + symbol + " as a boxed type, not as a function.";
  if (user == CFactUser::Function && f.kind == CFactKind::PassesNull)
    return what + "says of the function " + symbol +
           " what only C's call of a callback type can do.";
  if (f.kind == CFactKind::ContentsNotOwned || f.kind == CFactKind::DatasetOfValue)
    return what + "speaks of " + symbol + " as a structure type, not as a function.";
  // C's own structure, or a plain value copied: what C gives back without
  // its ownership, of a named type.
  const bool handedBack = f.kind == CFactKind::ResultKept || f.kind == CFactKind::ResultPlain;
  const bool resultOnly = f.kind == CFactKind::ContainerReturned || handedBack ||
                          f.kind == CFactKind::NotifierReleasesKept;
  if (f.argument.empty() && !(f.kind == CFactKind::Refused || resultOnly))
    return what + "names no argument of " + symbol + ", for a fact of an argument.";
  if (!f.argument.empty() && resultOnly)
    return what + "names the argument “" + std::string(f.argument) + "” of " + symbol +
           ", for a fact of the result.";
  if (!f.argument.empty())
    if (std::optional<std::string> moved = renamedArgument(f, c, f.argument)) return moved;
  if (holderIsArgument(f))
    if (std::optional<std::string> moved = renamedArgument(f, c, f.holder)) return moved;
  if (!f.argument.empty() && !takes(c, f.argument))
    return what + "names the argument “" + std::string(f.argument) + "” of " + symbol +
           ", which it does not take.";
  if (holderIsArgument(f) && !takes(c, f.holder))
    return what + "names “" + std::string(f.holder) + "” as " +
           (f.argument.empty() ? "the argument whose memory the result is"
                               : "the holder of “" + std::string(f.argument) + "”") +
           " of " + symbol + ", which it does not take.";
  // A result row, or memory kept with the result.
  const bool speaksOfResult =
      f.argument.empty() || f.kind == CFactKind::CalledWhileResultLives ||
      ((f.kind == CFactKind::KeptWith || f.kind == CFactKind::KeptWhileHolderLives) &&
       f.holder.empty());
  if (speaksOfResult && !c.returnType)
    return what + "names the result of " + symbol + ", which returns nothing.";
  if (f.kind == CFactKind::CalledWhileResultLives && !f.holder.empty())
    return what + "names “" + std::string(f.holder) + "” as the holder of “" +
           std::string(f.argument) + "” of " + symbol + ", which its result holds.";
  if (f.kind == CFactKind::CalledWhileResultLives && !newObject(c, find))
    return what + "says of “" + std::string(f.argument) + "” of " + symbol + " that " +
           std::string(kShapes[static_cast<std::size_t>(f.kind)].says) +
           ", but it gives back no new object.";
  if (handedBack &&
      (!c.returnType->is<TInterface>() || c.returnTransfer != Transfer::TransferNothing))
    return what + "says of the result of " + symbol +
           " what it says only of a structure C gives back without its ownership.";
  if (f.kind == CFactKind::ContainerReturned && !isContainer(*c.returnType))
    return what + "says of the result of " + symbol + " that " +
           std::string(kShapes[static_cast<std::size_t>(f.kind)].says) +
           ", but it is no container.";
  return shapeMisfit(f, c, find);
}

std::string cFactRefusal(const CFact& f) {
  const std::string subject =
      f.argument.empty() ? "The result" : "The argument “" + std::string(f.argument) + "”";
  return subject + " of " + std::string(f.function) + " cannot be bound: " + std::string(f.reason) +
         ".";
}

}  // namespace corvane
