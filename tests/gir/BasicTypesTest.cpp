/*
 * Pins the ordering and equality of the basic GIR value types: names, aliases, enumerations and
 * type expressions. Names compare namespace first, and types compare the kind of type before its
 * contents. The enumerations follow declaration order, so moving an enumerator or a Type
 * alternative can break these checks.
 */
#include <gtest/gtest.h>

#include "gir/BasicTypes.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

Type utf8() {
  return basic(BasicType::TUTF8);
}

TEST(BasicTypes, NamesOrderByNamespaceThenNameBytewise) {
  EXPECT_LT((Name{"GLib", "List"}), (Name{"GLib", "SList"}));
  EXPECT_LT((Name{"GLib", "List"}), (Name{"GObject", "Object"}));
  EXPECT_LT((Name{"G", "zzz"}), (Name{"GLib", "a"}));  // proper prefix first
  EXPECT_LT((Name{"GLx", "a"}), (Name{"Gi", "a"}));    // upper case before lower
  EXPECT_NE((Name{"Gtk", "widget"}), (Name{"Gtk", "Widget"}));
  EXPECT_LT((Name{"Gtk", "Widget"}), (Name{"Gtk", "widget"}));
  // Non-ASCII sorts after ASCII, by code point.
  EXPECT_LT((Name{"N", "z"}), (Name{"N", "\xC3\xA9"}));
  EXPECT_EQ((Alias{Name{"GLib", "List"}}), (Alias{Name{"GLib", "List"}}));
  EXPECT_LT((Alias{Name{"GLib", "List"}}), (Alias{Name{"GLib", "SList"}}));
}

TEST(BasicTypes, EnumerationsOrderByPosition) {
  EXPECT_LT(Transfer::TransferNothing, Transfer::TransferContainer);
  EXPECT_LT(Transfer::TransferContainer, Transfer::TransferEverything);
  EXPECT_LT(BasicType::TBoolean, BasicType::Tuid_t);
  EXPECT_EQ("Tsocklen_t", basicTypeName(BasicType::Tsocklen_t));
}

TEST(BasicTypes, TypesOrderByAlternativeThenPayload) {
  EXPECT_LT(basic(BasicType::Tuid_t), Type(TError{}));
  // The kind decides: a closure sorts before an interface although the Z.Z inside it sorts after
  // A.A.
  EXPECT_LT(Type(TGClosure{Box<Type>(interfaceType("Z", "Z"))}), interfaceType("A", "A"));
  // The first field, false against true, settles it before 5 is compared with -1 or Z.Z with a
  // string.
  EXPECT_LT(Type(TCArray{false, 5, 5, interfaceType("Z", "Z")}),
            Type(TCArray{true, -1, -1, utf8()}));
  // The first fields tie, and -1 against 0 decides; the 9 that follows no longer matters.
  EXPECT_LT(Type(TCArray{true, -1, 9, utf8()}), Type(TCArray{true, 0, 0, utf8()}));
  // An absent callback type sorts before a present one.
  EXPECT_LT(Type(TGClosure{}), Type(TGClosure{Box<Type>(basic(BasicType::TBoolean))}));
  EXPECT_LT(Type(TGHash{utf8(), basic(BasicType::TInt)}), Type(TGHash{utf8(), utf8()}));
  EXPECT_EQ(Type(TGList{utf8()}), Type(TGList{utf8()}));
  EXPECT_NE(Type(TGList{utf8()}), Type(TGSList{utf8()}));
  // Nested payloads compare structurally, not by identity of the box.
  EXPECT_EQ(Type(TGList{Type(TGList{utf8()})}), Type(TGList{Type(TGList{utf8()})}));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
