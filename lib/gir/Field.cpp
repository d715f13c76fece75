/*
 * Reads the members of a C structure or union from its GIR element, and prints fields.
 * `parseFieldsAndMembers` walks the children once and keeps two lists: fields, and members that
 * have no field entry but still take room in C. A "field" child goes to `parseField`, which reads
 * its type strictly or leniently depending on "introspectable". An inline "record" or "union" goes
 * to `inlineDeclaration`, which calls the walk again for its contents. A field whose type cannot
 * be read may come back empty and is then noted as an unlisted member. Byte offsets are left
 * unfilled here.
 */
#include "gir/Field.h"

#include <cstdint>
#include <limits>

#include "gir/ReaderNames.h"
#include "gir/Type.h"

namespace corvane {

void showsPrec(Printer& p, int, FieldInfoFlag f) {
  p.raw(f == FieldInfoFlag::FieldIsReadable ? "FieldIsReadable" : "FieldIsWritable");
}

void showsPrec(Printer& p, int d, const Field& f) {
  p.record(d, "Field", field("fieldName", f.fieldName), field("fieldVisible", f.fieldVisible),
           field("fieldType", f.fieldType), field("fieldIsPointer", f.fieldIsPointer),
           field("fieldCallback", f.fieldCallback), field("fieldOffset", f.fieldOffset),
           field("fieldFlags", f.fieldFlags), field("fieldDocumentation", f.fieldDocumentation),
           field("fieldDeprecated", f.fieldDeprecated));
}

namespace {

// What the type, array or callback child of a field tells about it. `isPointer` has three states:
// unset means that no C type was given, which is not the same as false.
struct FieldShape {
  Type type;
  std::optional<bool> isPointer;
  std::optional<Callback> callback;
  std::optional<std::string> cType{};
};

// The C type of the element type of the field's array child, if any.
const std::string_view* arrayElementCType(const ParseContext& ctx) {
  // Looks one level into the array: when the element is itself an array, its inner type is not
  // searched and the result is null.
  for (const XmlNode& node : ctx.currentElement().nodes) {
    const XmlElement* a = nodeToElement(node);
    if (a == nullptr || a->name.localName != kReaderNames.array) continue;
    for (const XmlNode& inner : a->nodes) {
      const XmlElement* t = nodeToElement(inner);
      if (t != nullptr && t->name.localName == kReaderNames.type)
        return lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, kReaderNames.type, *t);
    }
  }
  return nullptr;
}

Result<FieldShape> typeFromChildren(const ParseContext& ctx) {
  CORVANE_TRY(TypeWithCType type, parseTypeWithCType(ctx));
  const std::optional<std::string>& cType = type.cType;
  std::optional<bool> isPointer;
  // Without a C type the answer stays unset rather than false, so that callers can tell "not a
  // pointer" from "not known".
  if (cType) isPointer = cTypeShape(*cType).pointers > 0;
  // An array the structure holds itself has no C type of its own in the
  // GIR; the C type of its element tells whether it holds pointers
  // (`GdkRGBA *rgba[2]`).
  if (auto* a = type.type.as<TCArray>(); a != nullptr && a->fixedSize >= 0 && !cType) {
    // An element C type of `GdkRGBA*` has one pointer level and sets the flag; without an element
    // C type the flag keeps the value the type reader gave it. This edits `type.type` in place, so
    // it has to come before the move below.
    if (const std::string_view* element = arrayElementCType(ctx))
      a->elementsByPointer = cTypeShape(*element).pointers > 0;
  }
  return FieldShape{std::move(type.type), isPointer, std::nullopt, std::move(type.cType)};
}

// An optionally signed run of decimal digits within the range of `int`.
std::optional<int> decimalInt(std::string_view text) {
  // Takes off one sign at most: "-8" leaves "8", while "+-8" leaves "-8" and is refused by the
  // digit check.
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  // Ten digits are enough for the largest `int`, 2147483647, and keep the sum below at 9999999999
  // or less, far inside 64 bits. The loop therefore needs no overflow check of its own.
  if (digits.empty() || digits.size() > 10 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::int64_t n = 0;
  for (const char c : digits) n = n * 10 + (c - '0');
  if (negative) n = -n;
  // The sign is applied in 64 bits before this check, so "-2147483648" is accepted and
  // "2147483648" is refused.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(n);
}

Result<FieldShape> multipleCallbacks(const ParseContext& ctx) {
  return parseError(ctx, "Multiple callbacks in field");
}

// Looks for callbacks first and reads a type child when there is none. The callback is parsed in
// full, so a faulty signature is an error of the field.
Result<FieldShape> introspectableShape(const ParseContext& ctx) {
  CORVANE_TRY(auto callbacks, parseChildrenWithLocalName(ctx, "callback", parseCallback));
  if (callbacks.empty()) return typeFromChildren(ctx);
  if (callbacks.size() > 1) return multipleCallbacks(ctx);
  auto& [name, callback] = callbacks[0];
  // A callback member is a function pointer in C, hence the fixed true; `cType` stays unset
  // because no type child was read.
  return FieldShape{TInterface{std::move(name)}, true, std::move(callback)};
}

// The lenient counterpart for non-introspectable fields: it reads just the callback's name, so a
// signature that cannot be parsed does not cost the field its type. The callback itself is left
// unset.
Result<FieldShape> opaqueShape(const ParseContext& ctx) {
  CORVANE_TRY(auto names, parseAllChildrenWithLocalName(ctx, "callback", parseName));
  if (names.empty()) return typeFromChildren(ctx);
  if (names.size() > 1) return multipleCallbacks(ctx);
  return FieldShape{TInterface{std::move(names[0])}, true, std::nullopt};
}

}  // namespace

Result<std::optional<Field>> parseField(const ParseContext& ctx) {
  // A failure in one of these attributes fails the field even when it is not introspectable; the
  // leniency further down covers its type alone.
  CORVANE_TRY(std::string name, getAttr(ctx, "name"));
  CORVANE_TRY(bool readable, optionalBoolAttr(ctx, "readable", true));
  CORVANE_TRY(bool writable, optionalBoolAttr(ctx, "writable", false));
  CORVANE_TRY(bool introspectable, optionalBoolAttr(ctx, "introspectable", true));
  CORVANE_TRY(bool isPrivate, optionalBoolAttr(ctx, "private", false));
  // A width that is no decimal int leaves the field's place unknown; it
  // does not fail the structure.
  std::optional<int> bits;
  std::optional<std::string> unreadBits;
  if (const std::string_view* v = queryAttr(ctx, "bits")) {
    // "3" gives a width of 3 and no unread text; "0x3" gives no width and keeps the text. At most
    // one of the two is set, and neither is for an ordinary field.
    bits = decimalInt(*v);
    if (!bits) unreadBits = *v;
  }

  Result<FieldShape> shape = introspectable ? introspectableShape(ctx) : opaqueShape(ctx);
  if (!shape) {
    // Bindings never expose a non-introspectable field, so a type we cannot
    // read there is no reason to reject the whole structure.
    if (!introspectable) return std::optional<Field>();
    return std::move(shape).error();
  }
  FieldShape& s = shape.value();

  std::vector<FieldInfoFlag> flags;
  if (readable) flags.push_back(FieldInfoFlag::FieldIsReadable);
  if (writable) flags.push_back(FieldInfoFlag::FieldIsWritable);
  // Has to be built before the initializer below, whose first member moves `name` away.
  auto offset = TypelibFact<int>::unfilled("unfixed field offset ", name);
  return std::optional<Field>(Field{.fieldName = std::move(name),
                                    .fieldVisible = introspectable && !isPrivate,
                                    .fieldType = std::move(s.type),
                                    .fieldIsPointer = s.isPointer,
                                    .fieldCallback = std::move(s.callback),
                                    .fieldOffset = std::move(offset),
                                    .fieldFlags = std::move(flags),
                                    .fieldDocumentation = parseDocumentation(ctx),
                                    .fieldDeprecated = parseDeprecation(ctx),
                                    .fieldCType = std::move(s.cType),
                                    .fieldBits = bits,
                                    .fieldUnreadBits = std::move(unreadBits)});
}

namespace {

bool isMemberElement(const XmlElement& c) {
  const InternedName local = c.name.localName;
  return local == kReaderNames.field || local == kReaderNames.record ||
         local == kReaderNames.union_;
}

// What a field the reader drops takes in C: a pointer when its C type says
// so. Its type child is read no further.
UnlistedMember droppedField(const ParseContext& ctx, std::size_t position) {
  // Starts as `Unknown` and becomes `Pointer` on clear evidence: a missing C type, one that fails
  // to read and one without a pointer level all leave it unknown.
  UnlistedMember m{.position = position};
  if (const std::string_view* name = queryAttr(ctx, kReaderNames.name)) m.name = *name;
  auto cType = queryElementCType(ctx);
  if (cType && cType.value() && cTypeShape(*cType.value()).pointers > 0)
    m.kind = UnlistedMember::Kind::Pointer;
  return m;
}

// A structure or union declared inside another; one whose members cannot
// be read is of unknown kind.
UnlistedMember inlineDeclaration(const ParseContext& ctx, std::size_t position) {
  // Recurses through `parseFieldsAndMembers`, so nested declarations of any depth form a tree.
  // Positions inside it count the fields of the inner declaration, not those of the outer one.
  UnlistedMember m{.position = position};
  if (const std::string_view* name = queryAttr(ctx, kReaderNames.name)) m.name = *name;
  auto members = parseFieldsAndMembers(ctx);
  // The error is dropped on purpose: the member keeps its name and position, so the layout knows
  // that something of unknown size stands there.
  if (!members) return m;
  // `isMemberElement` lets through "field", "record" and "union", and fields are handled
  // elsewhere, so what is not a union here is a structure.
  m.kind = ctx.currentElement().name.localName == kReaderNames.union_
               ? UnlistedMember::Kind::Union
               : UnlistedMember::Kind::Struct;
  m.fields = std::move(members.value().fields);
  m.members = std::move(members.value().members);
  return m;
}

}  // namespace

Result<FieldsAndMembers> parseFieldsAndMembers(const ParseContext& ctx) {
  FieldsAndMembers out;
  // Counts dropped fields too, so this is an upper bound on the final size.
  out.fields.reserve(detail::countChildren(ctx.currentElement(), [](const XmlElement& c) {
    return c.name.localName == kReaderNames.field;
  }));
  // Non-introspectable children have to be visited as well, since C gives them room like the
  // others; skipping one would shift everything after it.
  auto error =
      detail::forEachChild(ctx, isMemberElement, false, false,
                           [&](const ParseContext& child) -> std::optional<ParseError> {
                             if (child.currentElement().name.localName != kReaderNames.field) {
                               // The position is the number of fields listed so far. For field a,
                               // record r, field b and a dropped field c, the fields are a and b,
                               // r gets position 1 and c gets 2. Members that share a position
                               // keep their document order in `members`.
                               out.members.push_back(inlineDeclaration(child, out.fields.size()));
                               return std::nullopt;
                             }
                             auto f = parseField(child);
                             // A field that fails ends the walk and fails the whole structure,
                             // unlike an inline declaration.
                             if (!f) return std::move(f).error();
                             if (f.value()) {
                               out.fields.push_back(std::move(*f.value()));
                             } else {
                               out.members.push_back(droppedField(child, out.fields.size()));
                             }
                             return std::nullopt;
                           });
  if (error) return std::move(*error);
  return out;
}

// For callers that do not need the layout; the unlisted members are read and thrown away.
Result<std::vector<Field>> parseFields(const ParseContext& ctx) {
  CORVANE_TRY(FieldsAndMembers read, parseFieldsAndMembers(ctx));
  return std::move(read.fields);
}

}  // namespace corvane
