#include "gir/Type.h"

#include <array>
#include <utility>

namespace corvane {

namespace {

const char* const kNoType = "Did not find a type for the element.";
const char* const kManyTypes = "Found more than one type for the element.";
const char* const kUnexpectedNone = "Unexpected \"none\" type.";

// `closureType`: `name` is the "closure-type" of a GObject.Closure of the
// current element, so it may not name GObject.Closure once more.
Result<Type> typeFromName(const ParseContext& ctx, std::string_view name, bool closureType = false);
Result<std::optional<Type>> readTypeChild(const ParseContext& ctx);
Result<std::optional<Type>> readArrayChild(const ParseContext& ctx);

// Children that `parseChildrenWithLocalName` reads: not marked as not
// introspectable, not shadowed.
bool readableChild(const XmlElement& c) {
  return !detail::skippedByIntrospectable(c) && !detail::skippedByShadowedBy(c);
}

// All type-describing children: every "type" child, then every "array" child.
// One walk over the children; the arrays wait until every type is read, so
// that the first failure is the one of the reads in that order.
Result<std::vector<std::optional<Type>>> readTypeChildren(const ParseContext& ctx) {
  std::vector<std::optional<Type>> types;
  const XmlElement* arrays[4];
  std::vector<const XmlElement*> moreArrays;
  std::size_t arrayCount = 0;
  for (const XmlNode& node : ctx.currentElement().nodes) {
    const XmlElement* c = nodeToElement(node);
    if (!c) continue;
    const std::string& local = c->name.localName;
    if (local == "type") {
      if (!readableChild(*c)) continue;
      ParseContext child(ctx, *c);
      CORVANE_TRY(auto t, readTypeChild(child));
      types.push_back(std::move(t));
    } else if (local == "array") {
      if (!readableChild(*c)) continue;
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
    CORVANE_TRY(auto a, readArrayChild(child));
    types.push_back(std::move(a));
  }
  return types;
}

// The rule of `parseType` over already-read children.
Result<Type> singleType(const ParseContext& ctx, std::vector<std::optional<Type>>& types) {
  if (types.empty()) return parseError(ctx, kNoType);
  if (types.size() > 1) return parseError(ctx, kManyTypes);
  if (!types[0]) return parseError(ctx, kUnexpectedNone);
  return std::move(*types[0]);
}

Result<std::optional<Type>> readTypeChild(const ParseContext& ctx) {
  CORVANE_TRY(std::string name, getAttr(ctx, "name"));
  if (name == "none") return std::optional<Type>();
  CORVANE_TRY(Type t, typeFromName(ctx, name));
  return std::optional<Type>(std::move(t));
}

Result<Type> listElementType(const ParseContext& ctx) {
  CORVANE_TRY(auto types, readTypeChildren(ctx));
  if (types.empty()) return basic(BasicType::TPtr);
  return singleType(ctx, types);
}

Result<Type> hashType(const ParseContext& ctx) {
  CORVANE_TRY(auto types, readTypeChildren(ctx));
  if (types.empty()) return Type(TGHash{basic(BasicType::TPtr), basic(BasicType::TPtr)});
  if (types.size() == 2 && types[0] && types[1]) {
    return Type(TGHash{std::move(*types[0]), std::move(*types[1])});
  }
  return parseError(ctx, "Unsupported hash type: " + show(types));
}

Result<Type> typeFromName(const ParseContext& ctx, std::string_view name, bool closureType) {
  if (auto b = basicTypeFromName(name)) return basic(*b);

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

  if (ns == "GLib") {
    if (local == "List") {
      CORVANE_TRY(Type e, listElementType(ctx));
      return Type(TGList{std::move(e)});
    }
    if (local == "SList") {
      CORVANE_TRY(Type e, listElementType(ctx));
      return Type(TGSList{std::move(e)});
    }
    if (local == "HashTable") return hashType(ctx);
    if (local == "Error") return Type(TError{});
    if (local == "Variant") return Type(TVariant{});
    if (local == "ObjectPath") return basic(BasicType::TUTF8);
  } else if (ns == "GObject") {
    if (local == "ParamSpec") return Type(TParamSpec{});
    if (local == "Value") return Type(TGValue{});
    if (local == "Closure") {
      // The attribute belongs to the element, not to the name, so a closure
      // type that is GObject.Closure again would read it without end.
      if (closureType) {
        return parseError(ctx, "The closure type of a GObject.Closure cannot be \"" +
                                   std::string(name) + "\" itself.");
      }
      const std::string* attr = lookupLocalAttr("closure-type", ctx.currentElement());
      if (!attr) return Type(TGClosure{std::nullopt});
      CORVANE_TRY(Type t, typeFromName(ctx, *attr, true));
      return Type(TGClosure{Box<Type>(std::move(t))});
    }
  }
  return resolveQualifiedTypeName(ctx, Name{std::string(ns), std::string(local)});
}

Result<std::optional<Type>> readArrayChild(const ParseContext& ctx) {
  if (const std::string* name = lookupLocalAttr("name", ctx.currentElement())) {
    if (*name == "GLib.Array") {
      CORVANE_TRY(Type e, parseType(ctx));
      return std::optional<Type>(TGArray{std::move(e)});
    }
    if (*name == "GLib.PtrArray") {
      CORVANE_TRY(Type e, parseType(ctx));
      return std::optional<Type>(TPtrArray{std::move(e)});
    }
    if (*name == "GLib.ByteArray") return std::optional<Type>(TByteArray{});
    return parseError(ctx, "Unsupported array type: \"" + *name + "\"");
  }
  CORVANE_TRY(bool zeroTerminated,
              optionalAttr(ctx, "zero-terminated", true,
                           [&](const std::string& v) { return parseBool(ctx, v); }));
  CORVANE_TRY(std::int64_t length,
              optionalAttr(ctx, "length", std::int64_t{-1}, [&](const std::string& v) {
                return parseIntegral<std::int64_t>(ctx, v);
              }));
  CORVANE_TRY(std::int64_t fixedSize,
              optionalAttr(ctx, "fixed-size", std::int64_t{-1}, [&](const std::string& v) {
                return parseIntegral<std::int64_t>(ctx, v);
              }));
  CORVANE_TRY(auto types, readTypeChildren(ctx));
  CORVANE_TRY(Type element, singleType(ctx, types));
  return std::optional<Type>(TCArray{zeroTerminated, fixedSize, length, std::move(element)});
}

}  // namespace

std::optional<BasicType> basicTypeFromName(std::string_view name) {
  using B = BasicType;
  static constexpr std::array<std::pair<std::string_view, BasicType>, 34> table{{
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
  }};
  for (const auto& [n, b] : table) {
    if (n == name) return b;
  }
  return std::nullopt;
}

Result<Type> parseType(const ParseContext& ctx) {
  CORVANE_TRY(auto types, readTypeChildren(ctx));
  return singleType(ctx, types);
}

Result<std::optional<Type>> parseOptionalType(const ParseContext& ctx) {
  CORVANE_TRY(auto types, readTypeChildren(ctx));
  if (types.empty()) return parseError(ctx, kNoType);
  if (types.size() > 1) return parseError(ctx, kManyTypes);
  return std::move(types[0]);
}

Result<std::string> parseCType(const ParseContext& ctx) {
  return getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "type");
}

std::optional<std::string> queryCType(const ParseContext& ctx) {
  if (const std::string* v = queryAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "type")) {
    return *v;
  }
  return std::nullopt;
}

Result<std::optional<std::string>> queryElementCType(const ParseContext& ctx) {
  // The C types of the "type" children, then of the "array" children: only
  // the first present one and how many there are matter.
  const std::string* firstOfTypes = nullptr;
  const std::string* firstOfArrays = nullptr;
  std::size_t present = 0;
  for (const XmlNode& node : ctx.currentElement().nodes) {
    const XmlElement* c = nodeToElement(node);
    if (!c) continue;
    const std::string& local = c->name.localName;
    const bool isType = local == "type";
    if (!isType && local != "array") continue;
    if (!readableChild(*c)) continue;
    const std::string* cType = lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, "type", *c);
    if (!cType) continue;
    ++present;
    const std::string*& first = isType ? firstOfTypes : firstOfArrays;
    if (!first) first = cType;
  }
  if (present == 0) return std::optional<std::string>();
  if (present > 1) return parseError(ctx, kManyTypes);
  return std::optional<std::string>(firstOfTypes ? *firstOfTypes : *firstOfArrays);
}

}  // namespace corvane
