// The fields of a C structure or union.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gir/BasicTypes.h"
#include "gir/Callback.h"
#include "gir/Documentation.h"
#include "gir/Parser.h"
#include "gir/TypelibFact.h"

namespace corvane {

enum class FieldInfoFlag { FieldIsReadable, FieldIsWritable };
void showsPrec(Printer& p, int d, FieldInfoFlag f);

struct Field {
  std::string fieldName{};
  // Introspectable and not private.
  bool fieldVisible = false;
  // For a field declaring a callback: `TInterface` of the callback's name.
  Type fieldType;
  // Unset when the type child carries no C type.
  std::optional<bool> fieldIsPointer{};
  // The inline callback of an introspectable field.
  std::optional<Callback> fieldCallback{};
  // Byte offset in the structure or union as C lays it out: of the field,
  // or for a bit field of the storage unit that holds its bits (a value of
  // its declared type, aligned as one). Filled by loading
  // (load/Layout.h); -1 when the GIR does not tell C's layout up to the
  // field.
  TypelibFact<int> fieldOffset;
  std::vector<FieldInfoFlag> fieldFlags{};
  Documentation fieldDocumentation{};
  std::optional<DeprecationInfo> fieldDeprecated{};
  // The C type of the type or array child, if it has one. Not part of the
  // printed form, nor are the members below.
  std::optional<std::string> fieldCType{};
  // The GIR's "bits": the width of a bit field; unset for any other field.
  std::optional<int> fieldBits{};
  // The "bits" text when it is no decimal int ("0x3", " 3", "99999999999"):
  // the field's width, and so its place and those of the members after it,
  // are not known. `fieldBits` is unset then.
  std::optional<std::string> fieldUnreadBits{};
  // Of a bit field, filled with the offset: the size in bytes of its
  // storage unit, and the position of its lowest bit in the unit, counted
  // from the unit's least significant bit.
  int fieldBitUnit = 0;
  int fieldBitOffset = 0;
};
void showsPrec(Printer& p, int d, const Field& f);

// A member of a structure or union that C lays out among its fields but
// that the GIR declares without a field of its own: a structure or union
// declared inside it (a "record" or "union" child, named or not), or a
// field the reader drops (one that is not introspectable and whose type it
// cannot read). Bindings never expose one; the layout needs them all.
struct UnlistedMember {
  enum class Kind {
    Struct,   // a structure declared inline: `fields` and `members`
    Union,    // a union declared inline: the same
    Pointer,  // a dropped field whose C type is a pointer
    Unknown,  // a dropped field of another C type, or an inline
              // declaration that cannot be read
  };
  std::size_t position = 0;  // how many fields come before it
  std::string name{};        // empty for an anonymous one
  Kind kind = Kind::Unknown;
  std::vector<Field> fields{};
  std::vector<UnlistedMember> members{};
};

// The fields of a structure or union and the members the GIR declares
// without a field.
struct FieldsAndMembers {
  std::vector<Field> fields;
  std::vector<UnlistedMember> members;
};

// The "field" children of a "record" or "union" element, in document order.
// None is skipped: a non-introspectable field is read as invisible, and
// dropped when its type cannot be read.
Result<std::vector<Field>> parseFields(const ParseContext& ctx);
// One "field" element; none when a non-introspectable field is dropped.
Result<std::optional<Field>> parseField(const ParseContext& ctx);
// `parseFields`, with the unlisted members of the same element, read in
// the same walk over its children. Reading an unlisted member never fails:
// one that cannot be read is of unknown kind.
Result<FieldsAndMembers> parseFieldsAndMembers(const ParseContext& ctx);

}  // namespace corvane
