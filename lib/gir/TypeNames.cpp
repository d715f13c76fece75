/*
 * Turns a parsed type back into GIR notation for messages. The overload for types dispatches on
 * the variant held in the type and calls itself for element, key, value and closure types, so
 * nesting of any depth unfolds from the outside in. The recursion ends at basic types, looked up
 * in a table, at named types, joined from namespace and name, and at fixed names such as
 * GLib.Error. No state is kept between calls.
 */
#include "gir/TypeNames.h"

#include <iterator>
#include <type_traits>

namespace corvane {

std::string_view girBasicTypeName(BasicType t) {
  // gchar reads as gint8: one type, named by its width.
  static constexpr std::string_view names[] = {
      "gboolean", "gint",     "guint",   "glong",     "gulong",   "gint8",    "guint8",
      "gint16",   "guint16",  "gint32",  "guint32",   "gint64",   "guint64",  "gfloat",
      "gdouble",  "gunichar", "GType",   "utf8",      "filename", "gpointer", "gintptr",
      "guintptr", "gshort",   "gushort", "gsize",     "gssize",   "time_t",   "off_t",
      "dev_t",    "gid_t",    "pid_t",   "socklen_t", "uid_t"};
  // Checks only the number of names, with Tuid_t as the last enumerator. The order must follow
  // BasicType by hand, because the enumerator's value is the index.
  static_assert(std::size(names) == static_cast<std::size_t>(BasicType::Tuid_t) + 1);
  return names[static_cast<std::size_t>(t)];
}

std::string girTypeName(const Name& n) {
  return n.namespace_ + "." + n.name;
}

namespace {

// A position or size the GIR gives as no decimal number reads as "?".
std::string girNumber(std::int64_t n) {
  return n == kUnreadPosition ? std::string("?") : std::to_string(n);
}

std::string girArrayName(const TCArray& a) {
  std::string attrs;
  const auto add = [&](const std::string& attr) { attrs += (attrs.empty() ? "" : ", ") + attr; };
  if (a.zeroTerminated) add("zero-terminated");
  // -1 means the attribute was absent, the default readArrayChild gives it, so nothing is printed
  // for it.
  if (a.fixedSize != -1) add("fixed size " + girNumber(a.fixedSize));
  if (a.lengthArg != -1) add("length in argument " + girNumber(a.lengthArg));
  std::string out = "array<" + girTypeName(*a.elementType) + ">";
  // The notes follow the closing bracket, so an inner array keeps its own: "array<array<gint>
  // (fixed size 2)> (fixed size 3)".
  return attrs.empty() ? out : out + " (" + attrs + ")";
}

}  // namespace

std::string girTypeName(const Type& t) {
  const auto of = [](std::string_view container, const Box<Type>& e) {
    return std::string(container) + "<" + girTypeName(*e) + ">";
  };
  // Each alternative of the variant needs a branch below; one without would run off the end of the
  // lambda with no string returned.
  return std::visit(
      [&](const auto& x) -> std::string {
        using X = std::decay_t<decltype(x)>;
        // The C bool flag is not shown: a one-byte bool also reads "gboolean".
        if constexpr (std::is_same_v<X, TBasicType>)
          return std::string(girBasicTypeName(x.basicType));
        if constexpr (std::is_same_v<X, TError>) return "GLib.Error";
        if constexpr (std::is_same_v<X, TVariant>) return "GLib.Variant";
        if constexpr (std::is_same_v<X, TGValue>) return "GObject.Value";
        if constexpr (std::is_same_v<X, TParamSpec>) return "GObject.ParamSpec";
        if constexpr (std::is_same_v<X, TCArray>) return girArrayName(x);
        if constexpr (std::is_same_v<X, TGArray>) return of("GLib.Array", x.elementType);
        if constexpr (std::is_same_v<X, TPtrArray>) return of("GLib.PtrArray", x.elementType);
        if constexpr (std::is_same_v<X, TByteArray>) return "GLib.ByteArray";
        if constexpr (std::is_same_v<X, TGList>) return of("GLib.List", x.elementType);
        if constexpr (std::is_same_v<X, TGSList>) return of("GLib.SList", x.elementType);
        if constexpr (std::is_same_v<X, TGHash>) {
          return "GLib.HashTable<" + girTypeName(*x.keyType) + ", " + girTypeName(*x.valueType) +
                 ">";
        }
        if constexpr (std::is_same_v<X, TGClosure>) {
          return x.closureType ? of("GObject.Closure", *x.closureType) : "GObject.Closure";
        }
        if constexpr (std::is_same_v<X, TInterface>) return girTypeName(x.name);
      },
      t.v);
}

}  // namespace corvane
