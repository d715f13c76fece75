/*
 * Raises and words the recoverable errors of a generation. The throwing functions wrap a message
 * in the matching alternative of the variant, and `kindOf` later turns that alternative into the
 * constructor name for the structural form or the prefix for the readable text.
 */
#include "codegen/CGError.h"

#include <string_view>
#include <utility>

#include "base/Show.h"

namespace corvane {

const std::string& CGError::message() const {
  // The spelled-out return type keeps the lambda from returning a copy, which would leave the
  // caller with a dangling reference.
  return std::visit([](const auto& x) -> const std::string& { return x.message; }, v);
}

namespace {

// How each kind of error is shown and written.
struct ErrorKind {
  std::string_view constructor;
  std::string_view prefix;
};
constexpr ErrorKind kindOf(const CGErrorNotImplemented&) {
  return {"CGErrorNotImplemented", "Not implemented: "};
}
constexpr ErrorKind kindOf(const CGErrorBadIntrospectionInfo&) {
  return {"CGErrorBadIntrospectionInfo", "Bad introspection data: "};
}
constexpr ErrorKind kindOf(const CGErrorMissingInfo&) {
  return {"CGErrorMissingInfo", "Missing info: "};
}
// An alternative added without its own overload fails to compile here.
ErrorKind kindOf(const CGError& e) {
  return std::visit([](const auto& x) { return kindOf(x); }, e.v);
}

}  // namespace

void showsPrec(Printer& p, int d, const CGError& e) {
  p.constructor(d, kindOf(e).constructor, e.message());
}

std::string cgErrorText(const CGError& e) {
  std::string text(kindOf(e).prefix);
  text += e.message();
  return text;
}

void notImplementedError(std::string message) {
  throw CGError{CGErrorNotImplemented{std::move(message)}};
}
void badIntroError(std::string message) {
  throw CGError{CGErrorBadIntrospectionInfo{std::move(message)}};
}
void missingInfoError(std::string message) {
  throw CGError{CGErrorMissingInfo{std::move(message)}};
}

}  // namespace corvane
