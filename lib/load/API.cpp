/*
 * Gives uniform access to the API variant, whatever kind of item it holds: its printed form, its
 * member lists and its description as a value held in place. Each of these visits the variant and
 * ends in a static_assert, so a new kind does not build until it is handled in all three. The
 * member lists and in-place records are pointers into the item passed in, so they are usable only
 * while that item lives and keeps its kind. The remaining functions print the loaded and parsed
 * namespace records.
 */
#include "load/API.h"

namespace corvane {

// Each name is spelled out because it is part of the printed text; renaming a C++ type does not
// change the output, but editing a string does.
void showsPrec(Printer& p, int d, const API& api) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIConst>) {
          p.constructor(d, "APIConst", x.constant);
        } else if constexpr (std::is_same_v<X, APIFunction>) {
          p.constructor(d, "APIFunction", x.function);
        } else if constexpr (std::is_same_v<X, APICallback>) {
          p.constructor(d, "APICallback", x.callback);
        } else if constexpr (std::is_same_v<X, APIEnum>) {
          p.constructor(d, "APIEnum", x.enumeration);
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          p.constructor(d, "APIFlags", x.flags);
        } else if constexpr (std::is_same_v<X, APIInterface>) {
          p.constructor(d, "APIInterface", x.interface);
        } else if constexpr (std::is_same_v<X, APIObject>) {
          p.constructor(d, "APIObject", x.object);
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          p.constructor(d, "APIStruct", x.struct_);
        } else {
          static_assert(std::is_same_v<X, APIUnion>);
          p.constructor(d, "APIUnion", x.union_);
        }
      },
      api.v);
}

namespace {

// One template serves both overloads: A is deduced as API or const API, and the lists become const
// with it. The initialisers are positional, in the order methods, properties, signals, fields.
template <class A>
MembersOf<A> membersOfAny(A& api) {
  return std::visit(
      [](auto& x) -> MembersOf<A> {
        using X = std::remove_cvref_t<decltype(x)>;
        // remove_cvref_t strips the const a const item brings; without it none of these
        // comparisons would match for the const overload.
        if constexpr (std::is_same_v<X, APIInterface>) {
          return {&x.interface.ifMethods, &x.interface.ifProperties, &x.interface.ifSignals,
                  nullptr};
        } else if constexpr (std::is_same_v<X, APIObject>) {
          return {&x.object.objMethods, &x.object.objProperties, &x.object.objSignals, nullptr};
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          return {&x.struct_.structMethods, nullptr, nullptr, &x.struct_.structFields};
        } else if constexpr (std::is_same_v<X, APIUnion>) {
          return {&x.union_.unionMethods, nullptr, nullptr, &x.union_.unionFields};
        } else {
          static_assert(isAmong<X, APIConst, APIFunction, APICallback, APIEnum, APIFlags>);
          return {};
        }
      },
      api.v);
}

}  // namespace

// The lists can be changed through the result, and such changes land in the item itself.
MembersOf<API> membersOf(API& api) {
  return membersOfAny(api);
}

MembersOf<const API> membersOf(const API& api) {
  return membersOfAny(api);
}

std::optional<InPlaceRecord> heldInPlace(const API& api) {
  return std::visit(
      [](const auto& x) -> std::optional<InPlaceRecord> {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIStruct>) {
          const Struct& s = x.struct_;
          // An unfilled size is reported as 0 and not read. The boxed fact is passed as a pointer,
          // still unread, so describing a structure whose fact was never filled does not end the
          // run; the final false is ignored because isBoxed prefers the pointer. The heldInPlace
          // called here is the overload for Struct, not a recursion.
          return InPlaceRecord{&s.structFields,
                               &s.structCType,
                               s.structSize.filled() ? s.structSize.get() : 0,
                               &s.structLayoutGap,
                               heldInPlace(s),
                               &s.structIsBoxed,
                               false};
        } else if constexpr (std::is_same_v<X, APIUnion>) {
          const Union& u = x.union_;
          // A union is the reverse case: the null fact makes isBoxed use the flag in the last
          // place. It is always held as itself.
          return InPlaceRecord{
              &u.unionFields,    &u.unionCType,       u.unionSize.filled() ? u.unionSize.get() : 0,
              &u.unionLayoutGap, HeldInPlace::Itself, nullptr,
              u.unionIsBoxed};
        } else {
          // An object is held by pointer (an instance structure that holds
          // its parent's by value is laid out, not bound); the others are
          // numbers or functions.
          static_assert(isAmong<X, APIConst, APIFunction, APICallback, APIEnum, APIFlags,
                                APIInterface, APIObject>);
          return std::nullopt;
        }
      },
      api.v);
}

// Fields are listed by hand, so a member added to GIRInfo stays out of the printed form until it
// is named here.
void showsPrec(Printer& p, int d, const GIRInfo& info) {
  p.record(d, "GIRInfo", field("girPCPackages", info.girPCPackages),
           field("girNSName", info.girNSName), field("girNSVersion", info.girNSVersion),
           field("girAPIs", info.girAPIs), field("girCTypes", info.girCTypes));
}

void showsPrec(Printer& p, int d, const GIRNamespace& ns) {
  p.record(d, "GIRNamespace", field("nsName", ns.nsName), field("nsVersion", ns.nsVersion),
           field("nsAPIs", ns.nsAPIs), field("nsCTypes", ns.nsCTypes));
}

// Unlike the two records above, this one prints all its members, absent entries included.
void showsPrec(Printer& p, int d, const GIRInfoParse& parse) {
  p.record(d, "GIRInfoParse", field("girIPPackage", parse.girIPPackage),
           field("girIPIncludes", parse.girIPIncludes),
           field("girIPNamespaces", parse.girIPNamespaces));
}

}  // namespace corvane
