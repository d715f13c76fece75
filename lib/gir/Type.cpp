#include "gir/Type.h"

#include <array>
#include <utility>
#include <vector>

#include "gir/TypeNames.h"

namespace corvane {

namespace {

const char* const kNoType = "Did not find a type for the element.";
const char* const kManyTypes = "Found more than one type for the element.";
const char* const kUnexpectedNone = "Unexpected \"none\" type.";

// Reads the type `name` into `out`. `closureType`: `name` is the
// "closure-type" of a GObject.Closure of the current element, so it may not
// name GObject.Closure once more.
std::optional<ParseError> typeFromName(const ParseContext& ctx, std::string_view name,
                                       std::optional<Type>& out, bool closureType = false);
std::optional<ParseError> readTypeChild(const ParseContext& ctx, std::optional<Type>& out);
Result<std::optional<Type>> readArrayChild(const ParseContext& ctx);

// Children that `parseChildrenWithLocalName` reads: not marked as not
// introspectable, not shadowed.
bool readableChild(const XmlElement& c) {
  return !detail::skippedByIntrospectable(c) && !detail::skippedByShadowedBy(c);
}

// What the type-describing children of an element hold: every "type" child,
// then every "array" child, read in that order. Most elements have exactly
// one, so the first is kept apart and the others only when asked for.
struct TypeChildren {
  // `first` is read into `into`: the caller's own place for the type.
  explicit TypeChildren(std::optional<Type>& into) : first(into) {}

  std::size_t count = 0;
  std::optional<Type>& first;
  // When given, receives every child's type, the first one included.
  std::vector<std::optional<Type>>* all = nullptr;
  // The C types of the same children: the first present one of the "type"
  // children, of the "array" children, and how many are present.
  const std::string_view* firstTypeCType = nullptr;
  const std::string_view* firstArrayCType = nullptr;
  std::size_t cTypes = 0;

  void add(std::optional<Type> t) {
    if (all) {
      all->push_back(std::move(t));
    } else if (count == 0) {
      first = std::move(t);
    }
    ++count;
  }

  // Counts the C type of the child `c` when it has one.
  void addCType(const XmlElement& c, bool isType) {
    const std::string_view* cType =
        lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, kReaderNames.type, c);
    if (!cType) return;
    const std::string_view*& firstCType = isType ? firstTypeCType : firstArrayCType;
    if (!firstCType) firstCType = cType;
    ++cTypes;
  }
};

// The element of `node` when it is a readable "type" or "array" child, with
// `isType` telling which; null for every other node.
const XmlElement* typeDescribingChild(const XmlNode& node, bool& isType) {
  const XmlElement* c = nodeToElement(node);
  if (!c) return nullptr;
  isType = c->name.localName == kReaderNames.type;
  if (!isType && c->name.localName != kReaderNames.array) return nullptr;
  return readableChild(*c) ? c : nullptr;
}

// Reads every type-describing child in one walk over the children; the
// arrays wait until every type is read, so that the first failure is the
// one of the reads in that order.
std::optional<ParseError> readTypeChildren(const ParseContext& ctx, TypeChildren& out) {
  const XmlElement* arrays[4];
  std::vector<const XmlElement*> moreArrays;
  std::size_t arrayCount = 0;
  for (const XmlNode& node : ctx.currentElement().nodes) {
    bool isType = false;
    const XmlElement* c = typeDescribingChild(node, isType);
    if (!c) continue;
    out.addCType(*c, isType);
    if (isType) {
      ParseContext child(ctx, *c);
      if (!out.all && out.count == 0) {
        if (auto e = readTypeChild(child, out.first)) return e;
        ++out.count;
      } else {
        std::optional<Type> t;
        if (auto e = readTypeChild(child, t)) return e;
        out.add(std::move(t));
      }
    } else {
      if (arrayCount < std::size(arrays)) {
        arrays[arrayCount] = c;
      } else {
        moreArrays.push_back(c);
      }
      ++arrayCount;
    }
  }
  for (std::size_t i = 0; i < arrayCount; ++i) {
    const XmlElement* c = i < std::size(arrays) ? arrays[i] : moreArrays[i - std::size(arrays)];
    ParseContext child(ctx, *c);
    auto a = readArrayChild(child);
    if (!a) return std::move(a).error();
    out.add(std::move(a).value());
  }
  return std::nullopt;
}

// The rule of `parseType` over already-read children.
std::optional<ParseError> singleType(const ParseContext& ctx, const TypeChildren& types) {
  if (types.count == 0) return parseError(ctx, kNoType);
  if (types.count > 1) return parseError(ctx, kManyTypes);
  if (!types.first) return parseError(ctx, kUnexpectedNone);
  return std::nullopt;
}

// The rule of `queryElementCType` over already-read children, into `cType`.
std::optional<ParseError> elementCType(const ParseContext& ctx, const TypeChildren& types,
                                       std::optional<std::string>& cType) {
  if (types.cTypes == 0) {
    cType.reset();
    return std::nullopt;
  }
  if (types.cTypes > 1) return parseError(ctx, kManyTypes);
  cType.emplace(types.firstTypeCType ? *types.firstTypeCType : *types.firstArrayCType);
  return std::nullopt;
}

std::optional<ParseError> readTypeChild(const ParseContext& ctx, std::optional<Type>& out) {
  const std::string_view* name = lookupLocalAttr(kReaderNames.name, ctx.currentElement());
  if (!name) return getAttr(ctx, "name").error();
  if (*name == "none") {
    out.reset();
    return std::nullopt;
  }
  return typeFromName(ctx, *name, out);
}

Result<Type> listElementType(const ParseContext& ctx) {
  std::optional<Type> first;
  TypeChildren types(first);
  if (auto e = readTypeChildren(ctx, types)) return std::move(*e);
  if (types.count == 0) return basic(BasicType::TPtr);
  if (auto e = singleType(ctx, types)) return std::move(*e);
  return std::move(*types.first);
}

Result<Type> hashType(const ParseContext& ctx) {
  std::vector<std::optional<Type>> all;
  std::optional<Type> first;
  TypeChildren types(first);
  types.all = &all;
  if (auto e = readTypeChildren(ctx, types)) return std::move(*e);
  if (all.empty()) return Type(TGHash{basic(BasicType::TPtr), basic(BasicType::TPtr)});
  if (all.size() == 2 && all[0] && all[1]) {
    return Type(TGHash{std::move(*all[0]), std::move(*all[1])});
  }
  std::string shown;
  for (const std::optional<Type>& t : all)
    shown += (shown.empty() ? "" : ", ") + (t ? girTypeName(*t) : std::string("none"));
  return parseError(ctx, "Unsupported hash type: GLib.HashTable<" + shown + ">");
}

// A named type that is not one of the basic or the specially read types,
// into `out`: the target of an alias, or the named type itself.
void namedType(const ParseContext& ctx, std::string_view ns, std::string_view local,
               std::optional<Type>& out) {
  const AliasMap& aliases = ctx.knownAliases();
  if (auto it = aliases.find(AliasKey{ns, local}); it != aliases.end()) {
    out.emplace(resolveQualifiedTypeName(aliases, it->first.name));
    return;
  }
  // The name is written in its final place, so that its texts never move.
  Name& n = out.emplace(TInterface{}).as<TInterface>()->name;
  n.namespace_ = ns;
  n.name = local;
}

// A boolean of the current element: C's one-byte bool when its C type
// says so, gboolean's int otherwise.
Type booleanType(const ParseContext& ctx) {
  const std::string_view* cType =
      lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, kReaderNames.type, ctx.currentElement());
  return TBasicType{BasicType::TBoolean, cType != nullptr && isCBoolCType(*cType)};
}

// Every type child of every document comes here: the type is built in the
// caller's place, not moved out through a result.
std::optional<ParseError> typeFromName(const ParseContext& ctx, std::string_view name,
                                       std::optional<Type>& out, bool closureType) {
  if (auto b = basicTypeFromName(name)) {
    if (*b == BasicType::TBoolean && !closureType) {
      out.emplace(booleanType(ctx));
    } else {
      out.emplace(TBasicType{*b});
    }
    return std::nullopt;
  }

  std::string_view ns = ctx.ctxNamespace();
  std::string_view local = name;
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
    if (name.find('.', dot + 1) != std::string_view::npos) {
      std::string msg = "Unsupported type form: \"";
      msg += name;
      msg += '"';
      return parseError(ctx, msg);
    }
    ns = name.substr(0, dot);
    local = name.substr(dot + 1);
  }

  const auto set = [&](Result<Type> t) -> std::optional<ParseError> {
    if (!t) return std::move(t).error();
    out.emplace(std::move(t).value());
    return std::nullopt;
  };
  if (ns == "GLib") {
    if (local == "List") {
      CORVANE_TRY(Type e, listElementType(ctx));
      return set(Type(TGList{std::move(e)}));
    }
    if (local == "SList") {
      CORVANE_TRY(Type e, listElementType(ctx));
      return set(Type(TGSList{std::move(e)}));
    }
    if (local == "HashTable") return set(hashType(ctx));
    if (local == "Error") return set(Type(TError{}));
    if (local == "Variant") return set(Type(TVariant{}));
    if (local == "ObjectPath") return set(basic(BasicType::TUTF8));
  } else if (ns == "GObject") {
    if (local == "ParamSpec") return set(Type(TParamSpec{}));
    if (local == "Value") return set(Type(TGValue{}));
    if (local == "Closure") {
      // The attribute belongs to the element, not to the name, so a closure
      // type that is GObject.Closure again would read it without end.
      if (closureType) {
        return parseError(ctx, "The closure type of a GObject.Closure cannot be \"" +
                                   std::string(name) + "\" itself.");
      }
      const std::string_view* attr = lookupLocalAttr("closure-type", ctx.currentElement());
      if (!attr) return set(Type(TGClosure{std::nullopt}));
      std::optional<Type> t;
      if (auto e = typeFromName(ctx, *attr, t, true)) return e;
      return set(Type(TGClosure{Box<Type>(std::move(*t))}));
    }
  }
  namedType(ctx, ns, local, out);
  return std::nullopt;
}

Result<std::optional<Type>> readArrayChild(const ParseContext& ctx) {
  if (const std::string_view* name = lookupLocalAttr("name", ctx.currentElement())) {
    if (*name == "GLib.Array") {
      std::optional<Type> e;
      std::optional<std::string> cType;
      if (auto err = readTypeWithCType(ctx, e, cType)) return std::move(*err);
      const bool byPointer = cType && cTypeShape(*cType).pointers > 0;
      return std::optional<Type>(TGArray{std::move(*e), byPointer});
    }
    if (*name == "GLib.PtrArray") {
      CORVANE_TRY(Type e, parseType(ctx));
      return std::optional<Type>(TPtrArray{std::move(e)});
    }
    if (*name == "GLib.ByteArray") return std::optional<Type>(TByteArray{});
    return parseError(ctx, "Unsupported array type: \"" + std::string(*name) + "\"");
  }
  // Without the attribute, an array whose length is given otherwise (by an
  // argument, or a fixed size) is not zero-terminated, as libgirepository
  // reads the typelib compiled from it: C reads that many elements.
  const bool lengthKnown = lookupLocalAttr("length", ctx.currentElement()) != nullptr ||
                           lookupLocalAttr("fixed-size", ctx.currentElement()) != nullptr;
  CORVANE_TRY(bool zeroTerminated,
              optionalAttr(ctx, "zero-terminated", !lengthKnown,
                           [&](std::string_view v) { return parseBool(ctx, v); }));
  CORVANE_TRY(std::int64_t length, optionalAttr(ctx, "length", std::int64_t{-1},
                                                [&](std::string_view v) -> Result<std::int64_t> {
                                                  return readPosition(ctx, v);
                                                }));
  CORVANE_TRY(std::int64_t fixedSize, optionalAttr(ctx, "fixed-size", std::int64_t{-1},
                                                   [&](std::string_view v) -> Result<std::int64_t> {
                                                     return readPosition(ctx, v);
                                                   }));
  CORVANE_TRY(Type element, parseType(ctx));
  return std::optional<Type>(TCArray{zeroTerminated, fixedSize, length, std::move(element)});
}

}  // namespace

namespace {

// The basic types by the length of their names. Every type child asks, most
// of them for a name that is none of these: a name of another length is
// refused at once, and one of a basic type's length is compared with the
// few names of that length, without hashing it.
struct BasicTypeNames {
  static constexpr std::size_t kLongest = 9;
  std::array<std::vector<std::pair<std::string_view, BasicType>>, kLongest + 1> byLength;

  BasicTypeNames() {
    using B = BasicType;
    const std::pair<std::string_view, BasicType> table[] = {
        {"gpointer", B::TPtr},   {"gboolean", B::TBoolean}, {"gchar", B::TInt8},
        {"gint", B::TInt},       {"guint", B::TUInt},       {"glong", B::TLong},
        {"gulong", B::TULong},   {"gint8", B::TInt8},       {"guint8", B::TUInt8},
        {"gint16", B::TInt16},   {"guint16", B::TUInt16},   {"gint32", B::TInt32},
        {"guint32", B::TUInt32}, {"gint64", B::TInt64},     {"guint64", B::TUInt64},
        {"gfloat", B::TFloat},   {"gdouble", B::TDouble},   {"gunichar", B::TUniChar},
        {"GType", B::TGType},    {"utf8", B::TUTF8},        {"filename", B::TFileName},
        {"gintptr", B::TIntPtr}, {"guintptr", B::TUIntPtr}, {"gshort", B::TShort},
        {"gushort", B::TUShort}, {"gssize", B::TSSize},     {"gsize", B::TSize},
        {"time_t", B::Ttime_t},  {"off_t", B::Toff_t},      {"dev_t", B::Tdev_t},
        {"gid_t", B::Tgid_t},    {"pid_t", B::Tpid_t},      {"socklen_t", B::Tsocklen_t},
        {"uid_t", B::Tuid_t},
    };
    for (const auto& entry : table) byLength.at(entry.first.size()).push_back(entry);
  }
};

}  // namespace

std::optional<BasicType> basicTypeFromName(std::string_view name) {
  static const BasicTypeNames names;
  if (name.size() > BasicTypeNames::kLongest) return std::nullopt;
  // Names this short are compared byte by byte: most differ within the
  // first two, which a call to memcmp would cost more than.
  const auto same = [&](std::string_view n) {
    for (std::size_t i = 0; i < n.size(); ++i) {
      if (n[i] != name[i]) return false;
    }
    return true;
  };
  for (const auto& [n, type] : names.byLength[name.size()]) {
    if (same(n)) return type;
  }
  return std::nullopt;
}

CTypeShape cTypeShape(std::string_view cType) {
  CTypeShape shape;
  std::size_t i = 0;
  while (i < cType.size()) {
    const char c = cType[i];
    if (c == '*') {
      ++shape.pointers;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < cType.size() && cType[i] != '*' && cType[i] != ' ' && cType[i] != '\t') ++i;
    const std::string_view word = cType.substr(start, i - start);
    if (word == "const" || word == "volatile") {
      // A qualifier after the first pointer qualifies a pointer.
      if (shape.pointers == 0) (word == "const" ? shape.baseConst : shape.baseVolatile) = true;
      continue;
    }
    if (word == "restrict") continue;
    if (!shape.base.empty()) shape.base += ' ';
    shape.base += word;
  }
  return shape;
}

bool isCBoolCType(std::string_view cType) {
  const std::string base = cTypeShape(cType).base;
  return base == "bool" || base == "_Bool";
}

Result<Type> parseType(const ParseContext& ctx) {
  std::optional<Type> first;
  TypeChildren types(first);
  if (auto e = readTypeChildren(ctx, types)) return std::move(*e);
  if (auto e = singleType(ctx, types)) return std::move(*e);
  return std::move(*types.first);
}

Result<TypeWithCType> parseTypeWithCType(const ParseContext& ctx) {
  std::optional<Type> type;
  std::optional<std::string> cType;
  if (auto e = readTypeWithCType(ctx, type, cType)) return std::move(*e);
  return TypeWithCType{std::move(*type), std::move(cType)};
}

std::optional<ParseError> readTypeWithCType(const ParseContext& ctx, std::optional<Type>& type,
                                            std::optional<std::string>& cType) {
  TypeChildren types(type);
  if (auto e = readTypeChildren(ctx, types)) return e;
  if (auto e = singleType(ctx, types)) return e;
  return elementCType(ctx, types, cType);
}

Result<std::optional<Type>> parseOptionalType(const ParseContext& ctx) {
  std::optional<Type> first;
  TypeChildren types(first);
  if (auto e = readTypeChildren(ctx, types)) return std::move(*e);
  if (types.count == 0) return parseError(ctx, kNoType);
  if (types.count > 1) return parseError(ctx, kManyTypes);
  return std::move(types.first);
}

std::optional<ParseError> readOptionalTypeWithCType(const ParseContext& ctx,
                                                    std::optional<Type>& type,
                                                    std::optional<std::string>& cType) {
  TypeChildren types(type);
  if (auto e = readTypeChildren(ctx, types)) return e;
  if (types.count == 0) return parseError(ctx, kNoType);
  if (types.count > 1) return parseError(ctx, kManyTypes);
  return elementCType(ctx, types, cType);
}

void markArrayElementStorage(Type& t, const std::optional<std::string>& cType,
                             bool throughPointer) {
  auto* a = t.as<TCArray>();
  if (a == nullptr || !cType) return;
  CTypeShape shape = cTypeShape(*cType);
  if (throughPointer && shape.pointers > 0) --shape.pointers;
  // One pointer is the array itself; a second one is each element.
  a->elementsByPointer = shape.pointers >= 2;
  if (shape.pointers != 1) return;
  // The array's C type is what C passes, so it decides the size of boolean
  // elements, which an element written without a C type (as an
  // "element-type gboolean" annotation writes it) leaves to gboolean.
  if (const auto* b = a->elementType->as<TBasicType>();
      b != nullptr && b->basicType == BasicType::TBoolean &&
      (isCBoolCType(shape.base) || shape.base == "gboolean"))
    a->elementType = Type(TBasicType{BasicType::TBoolean, isCBoolCType(shape.base)});
  a->inlineElementCType = std::move(shape.base);
}

Result<std::string> parseCType(const ParseContext& ctx) {
  return getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "type");
}

std::optional<std::string> queryCType(const ParseContext& ctx) {
  if (const std::string_view* v = queryAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "type")) {
    return std::string(*v);
  }
  return std::nullopt;
}

const XmlName& declaredCTypeAttr() {
  static const XmlName name{InternedName::intern("c-type"),
                            InternedText::intern("urn:corvane:declared-before-overrides"),
                            {}};
  return name;
}

std::optional<std::optional<std::string>> queryDeclaredCType(const ParseContext& ctx) {
  const std::string_view* declared = lookupAttr(declaredCTypeAttr(), ctx.currentElement());
  if (declared == nullptr) return std::nullopt;
  const std::optional<std::string> now = queryCType(ctx);
  if (now ? *now == *declared : declared->empty()) return std::nullopt;
  if (declared->empty()) return std::optional<std::string>();
  return std::optional<std::string>(std::string(*declared));
}

Result<std::optional<std::string>> queryElementCType(const ParseContext& ctx) {
  // The C types of the "type" children, then of the "array" children: only
  // the first present one and how many there are matter.
  std::optional<Type> unread;
  TypeChildren types(unread);
  for (const XmlNode& node : ctx.currentElement().nodes) {
    bool isType = false;
    if (const XmlElement* c = typeDescribingChild(node, isType)) types.addCType(*c, isType);
  }
  std::optional<std::string> cType;
  if (auto e = elementCType(ctx, types, cType)) return std::move(*e);
  return cType;
}

}  // namespace corvane
