// One parameter of a C callable, and the reading of ownership transfer
// shared by parameters, return values and properties.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/Parser.h"

namespace corvane {

enum class Direction { DirectionIn, DirectionOut, DirectionInout };
void showsPrec(Printer& p, int d, Direction dir);

// How long a callback passed in the parameter stays valid;
// `ScopeTypeInvalid` for every parameter without a "scope" attribute.
enum class Scope {
  ScopeTypeInvalid,
  ScopeTypeCall,
  ScopeTypeAsync,
  ScopeTypeNotified,
  ScopeTypeForever
};
void showsPrec(Printer& p, int d, Scope scope);

struct Arg {
  std::string argCName{};
  Type argType;  // no default: every argument has its own
  std::optional<std::string> argCType{};
  Direction direction = Direction::DirectionIn;
  bool mayBeNull = false;
  Documentation argDoc{};
  Scope argScope = Scope::ScopeTypeInvalid;
  std::int64_t argClosure = -1;  // -1: none
  std::int64_t argDestroy = -1;  // -1: none
  bool argCallerAllocates = false;
  // Set by the loader's fix-ups for the user-data argument of a callback.
  bool argCallbackUserData = false;
  Transfer transfer = Transfer::TransferNothing;
  // Of an out or in-out argument: C's caller may pass NULL for the pointer
  // through which the value is written, to ignore it. (Not shown with the
  // other fields: the record as the bindings' comments show it is the
  // model's without it.)
  bool argOptional = false;

  friend bool operator==(const Arg&, const Arg&) = default;
  friend std::strong_ordering operator<=>(const Arg&, const Arg&) = default;
};
// The record's name and fields, in the order its text form shows them:
// `f(name, field(...)...)`. The bindings' comments lay arguments out from
// the same list.
template <class F>
decltype(auto) withRecordFields(const Arg& a, F&& f) {
  return f("Arg", field("argCName", a.argCName), field("argType", a.argType),
           field("argCType", a.argCType), field("direction", a.direction),
           field("mayBeNull", a.mayBeNull), field("argDoc", a.argDoc),
           field("argScope", a.argScope), field("argClosure", a.argClosure),
           field("argDestroy", a.argDestroy), field("argCallerAllocates", a.argCallerAllocates),
           field("argCallbackUserData", a.argCallbackUserData), field("transfer", a.transfer));
}
void showsPrec(Printer& p, int d, const Arg& arg);

// Reads a "parameter" or "instance-parameter" element.
Result<Arg> parseArg(const ParseContext& ctx);
// The same read into `out`, an argument in its final place (the list of its
// callable): fills every field the reader sets. On failure `out` is left
// partly written.
std::optional<ParseError> readArg(const ParseContext& ctx, Arg& out);
// The required "transfer-ownership" attribute of the current element.
Result<Transfer> parseTransfer(const ParseContext& ctx);
// "none", "container" or "full".
Result<Transfer> parseTransferString(const ParseContext& ctx, std::string_view text);

}  // namespace corvane
