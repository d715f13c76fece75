// The reader of GIR type expressions ("type" and "array" children) and of
// the C type names of the c: namespace.
#pragma once

#include <optional>
#include <string>

#include "gir/BasicTypes.h"
#include "gir/Parser.h"

namespace corvane {

// The single type child of the current element; a "none" type fails.
Result<Type> parseType(const ParseContext& ctx);
// The single type child; absent for "none".
Result<std::optional<Type>> parseOptionalType(const ParseContext& ctx);
// The required c:type attribute of the current element.
Result<std::string> parseCType(const ParseContext& ctx);
// The c:type attribute of the current element, if any.
std::optional<std::string> queryCType(const ParseContext& ctx);

// The attribute in which an element whose document the overrides edit keeps
// the c:type the document declared it with before the edits ("" for none).
// No overrides line can name it: its XML namespace is none of theirs.
const XmlName& declaredCTypeAttr();
// The C type the current element's document declared it with, where the
// overrides' edits changed its c:type (none inside: it declared none).
std::optional<std::optional<std::string>> queryDeclaredCType(const ParseContext& ctx);
// The c:type of the element's type or array child; fails when more than one
// such child carries one.
Result<std::optional<std::string>> queryElementCType(const ParseContext& ctx);

// `parseType`, then `queryElementCType`, in one walk over the children.
struct TypeWithCType {
  Type type;
  std::optional<std::string> cType;
};
Result<TypeWithCType> parseTypeWithCType(const ParseContext& ctx);
// The same read into the caller's places: an argument's type moves once,
// straight into the argument, instead of through every wrapper on the way.
std::optional<ParseError> readTypeWithCType(const ParseContext& ctx, std::optional<Type>& type,
                                            std::optional<std::string>& cType);
// `parseOptionalType` and the c:type of the same child, in one walk.
std::optional<ParseError> readOptionalTypeWithCType(const ParseContext& ctx,
                                                    std::optional<Type>& type,
                                                    std::optional<std::string>& cType);

// Records in a C array type whether its elements are pointers, from the C
// type of the value that holds the array. `throughPointer`: that C type
// points to the array's own place (a parameter the callee fills). Other
// types, and a value without a C type, are left as they are.
void markArrayElementStorage(Type& t, const std::optional<std::string>& cType, bool throughPointer);

// The basic type a GIR type name stands for ("gint", "utf8", ...), if any.
std::optional<BasicType> basicTypeFromName(std::string_view name);

// A C type name taken apart, the one reading of C types: the named type
// without its qualifiers, the qualifiers written on it, and the number of
// pointers written after it. "volatile const gint*" is a const volatile
// "gint" behind one pointer, "const gchar* const*" a const "gchar" behind
// two. The qualifiers of the pointers themselves ("const" after a "*",
// "restrict") say nothing of what is pointed to, and are dropped.
struct CTypeShape {
  std::string base;
  int pointers = 0;
  bool baseConst = false;
  bool baseVolatile = false;
};
CTypeShape cTypeShape(std::string_view cType);
// Whether the C type names C's own one-byte bool ("bool" or "_Bool").
bool isCBoolCType(std::string_view cType);

}  // namespace corvane
