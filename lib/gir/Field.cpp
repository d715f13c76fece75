#include "gir/Field.h"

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

struct FieldShape {
  Type type;
  std::optional<bool> isPointer;
  std::optional<Callback> callback;
};

Result<FieldShape> typeFromChildren(const ParseContext& ctx) {
  CORVANE_TRY(TypeWithCType type, parseTypeWithCType(ctx));
  const std::optional<std::string>& cType = type.cType;
  std::optional<bool> isPointer;
  if (cType) isPointer = cTypeShape(*cType).pointers > 0;
  return FieldShape{std::move(type.type), isPointer, std::nullopt};
}

Result<FieldShape> multipleCallbacks(const ParseContext& ctx) {
  return parseError(ctx, "Multiple callbacks in field");
}

Result<FieldShape> introspectableShape(const ParseContext& ctx) {
  CORVANE_TRY(auto callbacks, parseChildrenWithLocalName(ctx, "callback", parseCallback));
  if (callbacks.empty()) return typeFromChildren(ctx);
  if (callbacks.size() > 1) return multipleCallbacks(ctx);
  auto& [name, callback] = callbacks[0];
  return FieldShape{TInterface{std::move(name)}, true, std::move(callback)};
}

Result<FieldShape> opaqueShape(const ParseContext& ctx) {
  CORVANE_TRY(auto names, parseAllChildrenWithLocalName(ctx, "callback", parseName));
  if (names.empty()) return typeFromChildren(ctx);
  if (names.size() > 1) return multipleCallbacks(ctx);
  return FieldShape{TInterface{std::move(names[0])}, true, std::nullopt};
}

}  // namespace

Result<std::optional<Field>> parseField(const ParseContext& ctx) {
  CORVANE_TRY(std::string name, getAttr(ctx, "name"));
  CORVANE_TRY(bool readable, optionalBoolAttr(ctx, "readable", true));
  CORVANE_TRY(bool writable, optionalBoolAttr(ctx, "writable", false));
  CORVANE_TRY(bool introspectable, optionalBoolAttr(ctx, "introspectable", true));
  CORVANE_TRY(bool isPrivate, optionalBoolAttr(ctx, "private", false));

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
  auto offset = TypelibFact<int>::unfilled("unfixed field offset ", name);
  return std::optional<Field>(Field{.fieldName = std::move(name),
                                    .fieldVisible = introspectable && !isPrivate,
                                    .fieldType = std::move(s.type),
                                    .fieldIsPointer = s.isPointer,
                                    .fieldCallback = std::move(s.callback),
                                    .fieldOffset = std::move(offset),
                                    .fieldFlags = std::move(flags),
                                    .fieldDocumentation = parseDocumentation(ctx),
                                    .fieldDeprecated = parseDeprecation(ctx)});
}

Result<std::vector<Field>> parseFields(const ParseContext& ctx) {
  CORVANE_TRY(auto fields, parseAllChildrenWithLocalName(ctx, "field", parseField));
  std::vector<Field> out;
  out.reserve(fields.size());
  for (auto& f : fields) {
    if (f) out.push_back(std::move(*f));
  }
  return out;
}

}  // namespace corvane
