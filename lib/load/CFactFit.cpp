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

using namespace cfactshape;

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
  const CFactKindRecord& shape = cFactKindRecord(f.kind);
  const Arg* a = argNamed(c, f.argument);
  if (a == nullptr && shape.result == CFactResult::OwnMemory && cFactHolderIsArgument(f)) {
    // The argument whose memory the result is.
    if (std::optional<std::string> wrong =
            wrongShape(c, *argNamed(c, f.holder), shape.holderShape, find))
      return "The table of C facts says that the result of " + std::string(f.function) +
             " is the memory of " + inQuotes(f.holder) + ", but " + inQuotes(f.holder) + " " +
             *wrong + ".";
    return std::nullopt;
  }
  if (a == nullptr) return std::nullopt;
  const std::string what = "The table of C facts says of " + inQuotes(f.argument) + " of " +
                           std::string(f.function) + " that " + std::string(shape.says) + ", but ";
  if (std::optional<std::string> wrong = wrongShape(c, *a, shape.argumentShape, find))
    return what + "it " + *wrong + ".";
  if (!cFactHolderIsArgument(f)) return std::nullopt;
  const Arg* holder = argNamed(c, f.holder);
  if (holder == a && !shape.holderMayBeArgument) return what + "its holder is itself.";
  if (std::optional<std::string> wrong = wrongShape(c, *holder, shape.holderShape, find))
    return what + "its holder " + inQuotes(f.holder) + " " + *wrong + ".";
  return std::nullopt;
}

// Why the answers a row names (C names of values of the callback's result,
// separated by "|") are not values `c` can give back, or none; none when
// nothing can tell.
std::optional<std::string> wrongAnswers(const CFact& f, const Callable& c, const FindAPI& find) {
  const std::string head = "The table of C facts says that " + std::string(f.function) +
                           " takes over " + inQuotes(f.argument) + " when it answers " +
                           std::string(f.holder) + ", but ";
  if (!c.returnType || !c.returnType->is<TInterface>())
    return head + "it gives back no enumeration.";
  if (!find) return std::nullopt;
  const API* api = find(*c.returnType);
  const auto* e = api != nullptr ? api->as<APIEnum>() : nullptr;
  if (e == nullptr) return head + "it gives back no enumeration.";
  std::string_view rest = f.holder;
  while (!rest.empty()) {
    const std::string_view name = rest.substr(0, rest.find('|'));
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    const auto& members = e->enumeration.enumMembers;
    if (std::none_of(members.begin(), members.end(),
                     [&](const EnumerationMember& m) { return m.enumMemberCId == name; }))
      return head + inQuotes(name) + " is none of its values.";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> cFactMisfit(const CFact& f, const Callable& c, CFactUser user,
                                       const FindAPI& find) {
  const std::string symbol(f.function);
  const std::string what = "The table of C facts ";
  const CFactKindRecord& kind = cFactKindRecord(f.kind);
  const CFactSubject subject = kind.subject;
  const bool ofCallback = subject == CFactSubject::Any || subject == CFactSubject::CallbackType;
  if (user == CFactUser::CallbackType && !ofCallback)
    return what + "says of the callback type " + symbol +
           " what only the wrapper of a C function can do.";
  if (subject == CFactSubject::BoxedType)
    return what + "speaks of " + symbol + " as a boxed type, not as a function.";
  if (user == CFactUser::Function && subject == CFactSubject::CallbackType)
    return what + "says of the function " + symbol +
           " what only C's call of a callback type can do.";
  if (subject == CFactSubject::StructureType)
    return what + "speaks of " + symbol + " as a structure type, not as a function.";
  // C's own structure, or a plain value copied: what C gives back without
  // its ownership, of a named type.
  const bool handedBack =
      kind.result == CFactResult::OwnMemory || kind.result == CFactResult::PlainValue;
  const bool resultOnly = subject == CFactSubject::Result;
  if (f.argument.empty() && !(subject == CFactSubject::Any || resultOnly))
    return what + "names no argument of " + symbol + ", for a fact of an argument.";
  if (!f.argument.empty() && resultOnly)
    return what + "names the argument “" + std::string(f.argument) + "” of " + symbol +
           ", for a fact of the result.";
  if (!f.argument.empty())
    if (std::optional<std::string> moved = renamedArgument(f, c, f.argument)) return moved;
  if (cFactHolderIsArgument(f))
    if (std::optional<std::string> moved = renamedArgument(f, c, f.holder)) return moved;
  if (!f.argument.empty() && !takes(c, f.argument))
    return what + "names the argument “" + std::string(f.argument) + "” of " + symbol +
           ", which it does not take.";
  if (cFactHolderIsArgument(f) && !takes(c, f.holder))
    return what + "names “" + std::string(f.holder) + "” as " +
           (f.argument.empty() ? "the argument whose memory the result is"
                               : "the holder of “" + std::string(f.argument) + "”") +
           " of " + symbol + ", which it does not take.";
  // A result row, or memory kept with the result.
  const bool speaksOfResult = f.argument.empty() || kind.result == CFactResult::HoldsCallback ||
                              (kind.holder == CFactHolder::ArgumentOrResult && f.holder.empty());
  if (speaksOfResult && !c.returnType)
    return what + "names the result of " + symbol + ", which returns nothing.";
  if (kind.result == CFactResult::HoldsCallback && !f.holder.empty())
    return what + "names “" + std::string(f.holder) + "” as the holder of “" +
           std::string(f.argument) + "” of " + symbol + ", which its result holds.";
  if (kind.result == CFactResult::HoldsCallback && !newObject(c, find))
    return what + "says of “" + std::string(f.argument) + "” of " + symbol + " that " +
           std::string(kind.says) + ", but it gives back no new object.";
  if (handedBack &&
      (!c.returnType->is<TInterface>() || c.returnTransfer != Transfer::TransferNothing))
    return what + "says of the result of " + symbol +
           " what it says only of a structure C gives back without its ownership.";
  if (kind.holder == CFactHolder::Answers)
    if (std::optional<std::string> wrong = wrongAnswers(f, c, find)) return wrong;
  if (kind.result == CFactResult::ElementsLent && !isContainer(*c.returnType))
    return what + "says of the result of " + symbol + " that " + std::string(kind.says) +
           ", but it is no container.";
  return shapeMisfit(f, c, find);
}

bool cFactHolderIsArgument(const CFact& f) {
  switch (cFactKindRecord(f.kind).holder) {
    case CFactHolder::Argument:
      return true;
    case CFactHolder::ArgumentOrResult:
    case CFactHolder::ArgumentIfAny:
      return !f.holder.empty();
    case CFactHolder::None:
    case CFactHolder::Flags:
    case CFactHolder::Function:
    case CFactHolder::FunctionIfAny:
    case CFactHolder::Keys:
    case CFactHolder::Answers:
      break;
  }
  return false;
}

std::string cFactRefusal(const CFact& f) {
  const std::string subject =
      f.argument.empty() ? "The result" : "The argument “" + std::string(f.argument) + "”";
  return subject + " of " + std::string(f.function) + " cannot be bound: " + std::string(f.reason) +
         ".";
}

}  // namespace corvane
