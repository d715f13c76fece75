/*
 * Turns the values of the introspection model into text through a Printer. The overload for Type
 * picks the constructor by the alternative its sum holds; nested types sit in a Box, whose own
 * overload hands the inner type back to the printer, so type expressions print recursively. The
 * text of a scalar kind comes from the table in basicTypeName.
 */
#include "gir/BasicTypes.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Name& n) {
  // The label is "namespace" while the member ends in an underscore, because the word is reserved
  // in C++.
  p.record(d, "Name", field("namespace", n.namespace_), field("name", n.name));
}

void showsPrec(Printer& p, int d, const Alias& a) {
  p.constructor(d, "Alias", a.name);
}

void showsPrec(Printer& p, int, Transfer t) {
  switch (t) {
    case Transfer::TransferNothing:
      p.raw("TransferNothing");
      break;
    case Transfer::TransferContainer:
      p.raw("TransferContainer");
      break;
    case Transfer::TransferEverything:
      p.raw("TransferEverything");
      break;
  }
}

std::string_view basicTypeName(BasicType t) {
  // Indexed by the enumerator's value, so the order has to follow BasicType exactly: TUniChar has
  // the value 15 and is the sixteenth entry.
  static constexpr std::string_view names[] = {
      "TBoolean", "TInt",     "TUInt",   "TLong",      "TULong",    "TInt8",   "TUInt8",
      "TInt16",   "TUInt16",  "TInt32",  "TUInt32",    "TInt64",    "TUInt64", "TFloat",
      "TDouble",  "TUniChar", "TGType",  "TUTF8",      "TFileName", "TPtr",    "TIntPtr",
      "TUIntPtr", "TShort",   "TUShort", "TSize",      "TSSize",    "Ttime_t", "Toff_t",
      "Tdev_t",   "Tgid_t",   "Tpid_t",  "Tsocklen_t", "Tuid_t"};
  // Compares the count alone, taking Tuid_t as the last enumerator. The order is kept by hand, and
  // an enumerator added at the end has to replace Tuid_t here.
  static_assert(std::size(names) == static_cast<std::size_t>(BasicType::Tuid_t) + 1);
  return names[static_cast<std::size_t>(t)];
}

void showsPrec(Printer& p, int, BasicType t) {
  p.raw(basicTypeName(t));
}

void showsPrec(Printer& p, int d, const Type& t) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        // A new alternative of Type needs a branch of its own: the chain has no final else, so
        // without one it would compile and print nothing.
        if constexpr (std::is_same_v<X, TBasicType>) {
          // cBool is not passed on, so a gboolean and a C bool print alike, just as they compare
          // equal.
          p.constructor(d, "TBasicType", x.basicType);
        } else if constexpr (std::is_same_v<X, TError>) {
          p.raw("TError");
        } else if constexpr (std::is_same_v<X, TVariant>) {
          p.raw("TVariant");
        } else if constexpr (std::is_same_v<X, TGValue>) {
          p.raw("TGValue");
        } else if constexpr (std::is_same_v<X, TParamSpec>) {
          p.raw("TParamSpec");
        } else if constexpr (std::is_same_v<X, TCArray>) {
          p.constructor(d, "TCArray", x.zeroTerminated, x.fixedSize, x.lengthArg, x.elementType);
        } else if constexpr (std::is_same_v<X, TGArray>) {
          p.constructor(d, "TGArray", x.elementType);
        } else if constexpr (std::is_same_v<X, TPtrArray>) {
          p.constructor(d, "TPtrArray", x.elementType);
        } else if constexpr (std::is_same_v<X, TByteArray>) {
          p.raw("TByteArray");
        } else if constexpr (std::is_same_v<X, TGList>) {
          p.constructor(d, "TGList", x.elementType);
        } else if constexpr (std::is_same_v<X, TGSList>) {
          p.constructor(d, "TGSList", x.elementType);
        } else if constexpr (std::is_same_v<X, TGHash>) {
          p.constructor(d, "TGHash", x.keyType, x.valueType);
        } else if constexpr (std::is_same_v<X, TGClosure>) {
          p.constructor(d, "TGClosure", x.closureType);
        } else if constexpr (std::is_same_v<X, TInterface>) {
          p.constructor(d, "TInterface", x.name);
        }
      },
      t.v);
}

}  // namespace corvane
