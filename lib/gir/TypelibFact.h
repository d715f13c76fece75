// A value that only the compiled typelibs know (a field offset, a structure
// size, an interface's prerequisites). The GIR readers leave it unfilled;
// the loader fills it. Reading it before that, directly or through the text
// form of a record holding it, is a bug of the caller and ends the run with
// a message naming the item.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "base/Show.h"
#include "base/Util.h"
#include "gir/BasicTypes.h"

namespace corvane {

template <class T>
class TypelibFact {
 public:
  // An unfilled fact. Reading it fails with `what` followed by the text form
  // of `item`; the message is only composed when that happens.
  static TypelibFact unfilled(std::string_view what, std::string item) {
    return TypelibFact(Unfilled{what, std::move(item)});
  }
  static TypelibFact unfilled(std::string_view what, Name item) {
    return TypelibFact(Unfilled{what, std::move(item)});
  }

  // A filled fact.
  TypelibFact(T value) : state_(std::in_place_type<T>, std::move(value)) {}  // NOLINT

  bool filled() const { return std::holds_alternative<T>(state_); }

  const T& get() const {
    if (const auto* v = std::get_if<T>(&state_)) return *v;
    const Unfilled& u = std::get<Unfilled>(state_);
    std::string message(u.what);
    std::visit([&](const auto& item) { message += show(item); }, u.item);
    fatalError(std::move(message));
  }

  friend void showsPrec(Printer& p, int d, const TypelibFact& f) { p.show(d, f.get()); }

 private:
  struct Unfilled {
    std::string_view what;  // a literal with static lifetime
    std::variant<std::string, Name> item;
  };
  explicit TypelibFact(Unfilled u) : state_(std::in_place_type<Unfilled>, std::move(u)) {}

  std::variant<Unfilled, T> state_;
};

}  // namespace corvane
