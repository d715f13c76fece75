// The recoverable failures of a generation: a generator that cannot handle
// an item throws `CGError`, which only `CodeGen::handleCGExc` catches.
#pragma once

#include <string>
#include <variant>

namespace corvane {

class Printer;

struct CGErrorNotImplemented {
  std::string message;
};
struct CGErrorBadIntrospectionInfo {
  std::string message;
};
struct CGErrorMissingInfo {
  std::string message;
};

// Thrown by a generator that cannot handle an item; caught only by
// `handleCGExc`.
struct CGError {
  std::variant<CGErrorNotImplemented, CGErrorBadIntrospectionInfo, CGErrorMissingInfo> v;
  // The dotted name of the submodule the error left first, filled on its
  // way out: the report of an error no handler caught names it.
  std::string escapedFrom = {};
  // Set when the item is refused because it refers to one that is not
  // written (`unwrittenReferenceError`).
  bool refersToUnwritten = false;
  const std::string& message() const;
};
void showsPrec(Printer& p, int d, const CGError& e);
// The text `printCGError` writes: "Not implemented: ", "Bad introspection
// data: " or "Missing info: " and the message.
std::string cgErrorText(const CGError& e);

[[noreturn]] void notImplementedError(std::string message);
[[noreturn]] void badIntroError(std::string message);
[[noreturn]] void missingInfoError(std::string message);

}  // namespace corvane
