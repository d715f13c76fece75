// A tagged union of model alternatives: a std::variant wrapped in a named
// struct, so that it can recurse through `Box` and carry operations. Every
// alternative converts implicitly to the sum.
#pragma once

#include <compare>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

namespace corvane {

// Whether `X` is one of `Ts`. A chain of `if constexpr` branches over the
// alternatives of a sum ends in a branch that asserts it of the kinds it
// means, so that an alternative added to the sum stops the build there
// until the chain says what it does with it.
template <class X, class... Ts>
inline constexpr bool isAmong = (std::is_same_v<X, Ts> || ...);

template <class... Alts>
struct Sum {
  using Variant = std::variant<Alts...>;
  Variant v;

  template <class T>
  requires(std::is_same_v<std::remove_cvref_t<T>, Alts> || ...) Sum(T&& x)
      : v(std::forward<T>(x)) {}  // NOLINT(google-explicit-constructor)
  // The alternative `T` made in place from `args`: no payload to move in.
  template <class T, class... Args>
  requires(std::is_same_v<T, Alts> || ...) explicit Sum(std::in_place_type_t<T> t, Args&&... args)
      : v(t, std::forward<Args>(args)...) {}

  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <class T>
  const T* as() const {
    return std::get_if<T>(&v);
  }
  template <class T>
  T* as() {
    return std::get_if<T>(&v);
  }

  // The order of the alternatives in the list above: the first step of an
  // order of sums, before their payloads are compared.
  std::strong_ordering compareAlternative(const Sum& o) const { return v.index() <=> o.v.index(); }

  // Equal when the alternatives and their payloads are; deleted where an
  // alternative has no equality.
  friend bool operator==(const Sum&, const Sum&) = default;
};

}  // namespace corvane
