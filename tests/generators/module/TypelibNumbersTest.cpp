// Numbers as g-ir-compiler reads them: a namespace of constants, enumeration
// members and bit widths written in the forms g-ir-compiler accepts
// (hexadecimal, octal, signed, with an exponent or spaces), compiled by
// g-ir-compiler and read back through libgirepository. Every value the
// bindings write is the typelib's; a value they cannot write as the
// typelib's refuses its constant, enumeration or field alone, with a
// one-line reason, and the rest of the namespace is generated. Each form has
// its near miss.
#include <girepository.h>
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>

#include "HaskellParse.h"
#include "ModuleTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// The value goes into the attribute exactly as given, unlike in `enumeration`, so a row whose text
// holds "<", "&" or a double quote would make the XML malformed.
std::string constant(const std::string& name, const std::string& type, const std::string& value) {
  return "<constant name=\"" + name + "\" value=\"" + value + "\" c:type=\"NUMS_" + name +
         "\"><type name=\"" + type + "\" c:type=\"" + type + "\"/></constant>";
}

// Replaces "<" alone, which is what "1 << 4" needs to become "1 &lt;&lt; 4"; an ampersand or a
// quote would pass through unchanged.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '<' ? std::string("&lt;") : std::string(1, c);
  return out;
}

// Members are named a, b, c and so on by position, and the test derives the constructors' last
// letters from the same index, so the order of `values` matters and 26 is the most that still
// gives letters.
std::string enumeration(const std::string& name, const std::vector<std::string>& values) {
  std::string out = "<enumeration name=\"" + name + "\" c:type=\"Nums" + name + "\">";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string m = std::string(1, static_cast<char>('a' + i));
    out += "<member name=\"" + m + "\" value=\"" + escaped(values[i]) + "\" c:identifier=\"NUMS_" +
           name + "_" + m + "\"/>";
  }
  return out + "</enumeration>";
}

// The second field's width is fixed and valid, but its place in C follows from the first field's
// width. That shows whether an unreadable width also stops the field behind it.
std::string bitsRecord(const std::string& name, const std::string& bits) {
  return "<record name=\"" + name + "\" c:type=\"Nums" + name +
         "\"><field name=\"a\" writable=\"1\" bits=\"" + bits +
         "\"><type name=\"guint\" c:type=\"guint\"/></field><field name=\"b\" writable=\"1\" "
         "bits=\"3\"><type name=\"guint\" c:type=\"guint\"/></field></record>";
}

// A function with the enumeration as its parameter, which lets the test see that a refused
// enumeration takes the functions needing it along.
std::string takes(const std::string& type) {
  return "<function name=\"take_" + type + "\" c:identifier=\"nums_take_" + type +
         "\"><return-value transfer-ownership=\"none\"><type name=\"none\" c:type=\"void\"/>"
         "</return-value><parameters><parameter name=\"v\" transfer-ownership=\"none\"><type "
         "name=\"" +
         type + "\" c:type=\"Nums" + type + "\"/></parameter></parameters></function>";
}

// `refusal` is the text expected after "-- Bad introspection data: " in the generated constants
// module.
struct ConstantRow {
  const char* name;
  const char* type;
  const char* value;
  const char* refusal;  // none when the typelib's value is written
};

// No row states the number expected, since the test takes it from the typelib. With a leading 0 an
// integer is octal: "012" is 10, "0400" is 256 and so one past Word8's 255, and the digits of
// OCT_WIDE make 2^64 - 1, the largest guint64. As a gdouble the same "012" is 12.
const ConstantRow kConstants[] = {
    {"DEC", "gint", "10", nullptr},
    {"OCT", "gint", "012", nullptr},
    {"OCT_NEG", "gint", "-012", nullptr},
    {"ZEROS", "gint", "00", nullptr},
    {"OCT_WIDE", "guint64", "01777777777777777777777", nullptr},
    {"HEX", "gint", "0x10", nullptr},
    {"HEX_NEG", "gint", "-0x10", nullptr},
    {"HEX_UPPER", "gint", "0X1F", nullptr},
    {"OCT_BIG", "guint8", "0400", "The constant's value \"0400\" does not fit its type Word8."},
    {"EIGHT", "gint", "08",
     "The constant's value \"08\" is no octal number, as its leading 0 makes it for "
     "g-ir-compiler."},
    {"SPACED", "gint", " 3", "The constant's value \" 3\" is not an integer"},
    {"PLUS", "gint", "+3", "The constant's value \"+3\" is not an integer"},
    {"EXPONENT", "gint", "1e3", "The constant's value \"1e3\" is not an integer"},
    {"DOUBLE_OCT", "gdouble", "012", nullptr},
    {"DOUBLE_HEX", "gdouble", "0x10", nullptr},
    {"DOUBLE_EXP", "gdouble", "1e3", nullptr},
};

// The refusal covers the whole enumeration, so one unreadable member is enough to lose the
// readable ones beside it, as in the row Hex.
struct EnumRow {
  const char* name;
  std::vector<std::string> values;
  const char* refusal;
};

// Members follow other rules than constants: "+5" is accepted here while a constant's "+3" is
// refused, and hexadecimal is refused here while a constant may have it.
const EnumRow kEnums[] = {
    {"Plain", {"1", "012", "+5", "-3"}, nullptr},
    {"Hex", {"1", "0x10"}, "The value \"0x10\" of the member \"b\" is no decimal number."},
    {"NegHex", {"-0x10"}, "The value \"-0x10\" of the member \"a\" is no decimal number."},
    {"Exponent", {"1e3"}, "The value \"1e3\" of the member \"a\" is no decimal number."},
    {"Spaced", {" 3"}, "The value \" 3\" of the member \"a\" is no decimal number."},
    {"Trailing", {"3 "}, "The value \"3 \" of the member \"a\" is no decimal number."},
    {"Shift", {"1 << 4"}, "The value \"1 << 4\" of the member \"a\" is no decimal number."},
    {"Empty", {""}, "The value \"\" of the member \"a\" is no decimal number."},
};

// `bound` tells whether the getters of both fields are expected, not just that of the field with
// this width.
struct BitsRow {
  const char* name;
  const char* bits;
  bool bound;
};

const BitsRow kBits[] = {
    {"Three", "3", true},
    {"Plus", "+3", true},
    {"Hex", "0x3", false},
    {"Spaced", " 3", false},
    {"Large", "99999999999", false},
    {"Exponent", "3e0", false},
};

// Both readers get this same text, g-ir-compiler through `loadTypelib` and the generator through
// the test, so their results can be compared row by row. The prefix "Bits" keeps the records apart
// from enumerations of the same name, such as Hex and Spaced.
std::string body() {
  std::string out;
  for (const ConstantRow& c : kConstants) out += constant(c.name, c.type, c.value);
  for (const EnumRow& e : kEnums) out += enumeration(e.name, e.values) + takes(e.name);
  for (const BitsRow& b : kBits) out += bitsRecord(std::string("Bits") + b.name, b.bits);
  return out;
}

// The namespace compiled by g-ir-compiler and loaded through libgirepository.
GIRepository* loadTypelib(const TempDir& dir) {
  const std::string gir =
      dir.write("Nums-1.0.gir", std::string("<?xml version=\"1.0\"?>") + kGirHeader +
                                    "<namespace name=\"Nums\" version=\"1.0\" "
                                    "shared-library=\"\" "
                                    "c:identifier-prefixes=\"Nums\" "
                                    "c:symbol-prefixes=\"nums\">" +
                                    body() + "</namespace></repository>")
          .string();
  const std::string typelib = (dir.path() / "Nums-1.0.typelib").string();
  const ProgramRun compiled = runProgram({"g-ir-compiler", gir, "-o", typelib}, dir.path());
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
  // return a pointer.
  EXPECT_EQ(compiled.status, 0) << compiled.output;
  GIRepository* repo = g_irepository_get_default();
  GError* error = nullptr;
  // The private form looks for the typelib in the given directory instead of the usual search
  // path. The repository is the process-wide default one, so the caller must not release it.
  if (g_irepository_require_private(repo, dir.path().c_str(), "Nums", "1.0",
                                    static_cast<GIRepositoryLoadFlags>(0), &error) == nullptr) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return nullptr;
  }
  return repo;
}

// A constant's value in the typelib, as the text of a number.
std::string typelibConstant(GIRepository* repo, const char* name) {
  GIBaseInfo* info = g_irepository_find_by_name(repo, "Nums", name);
  // This text equals no number, so a constant absent from the typelib fails the comparison instead
  // of dereferencing null.
  if (info == nullptr) return "(none)";
  GIArgument v;
  g_constant_info_get_value(reinterpret_cast<GIConstantInfo*>(info), &v);
  GITypeInfo* type = g_constant_info_get_type(reinterpret_cast<GIConstantInfo*>(info));
  std::string out;
  // Covers the types used in `kConstants`; a row of another type needs its own case here.
  switch (g_type_info_get_tag(type)) {
    case GI_TYPE_TAG_INT32:
      out = std::to_string(v.v_int32);
      break;
    case GI_TYPE_TAG_UINT8:
      out = std::to_string(v.v_uint8);
      break;
    case GI_TYPE_TAG_UINT64:
      out = std::to_string(v.v_uint64);
      break;
    case GI_TYPE_TAG_DOUBLE:
      // Gives six decimals, as "12.000000"; `literalValue` formats with the same function, so the
      // two texts can be compared.
      out = std::to_string(v.v_double);
      break;
    default:
      out = "(unexpected type)";
  }
  g_constant_info_free_value(reinterpret_cast<GIConstantInfo*>(info), &v);
  g_base_info_unref(type);
  g_base_info_unref(info);
  return out;
}

// The value of a Haskell integer or fractional literal, as the text of a
// number in the form `typelibConstant` gives.
std::string literalValue(std::string text, bool fractional) {
  // The sign is taken off first because the unsigned parse below accepts none. "-0x10" becomes
  // "0x10", then 16, and is returned as "-16".
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  if (fractional) {
    const double d = text.starts_with("0x") ? static_cast<double>(std::stoull(text, nullptr, 16))
                                            : std::stod(text);
    return std::to_string(negative ? -d : d);
  }
  unsigned long long n = 0;
  // `std::from_chars` does not skip a "0x" prefix, hence the offset of 2. Other digits are read in
  // base 10 even after a leading 0, as Haskell reads them, so a C octal "012" copied unchanged
  // would give 12 and fail against the typelib's 10.
  if (text.starts_with("0x") || text.starts_with("0X")) {
    std::from_chars(text.data() + 2, text.data() + text.size(), n, 16);
  } else {
    std::from_chars(text.data(), text.data() + text.size(), n, 10);
  }
  return negative ? std::to_string(-static_cast<long long>(n)) : std::to_string(n);
}

// The value text of "pattern NAME = VALUE :: TYPE" in `code`; none when
// there is no such line.
std::optional<std::string> patternValue(const std::string& code, const std::string& name) {
  const std::string head = "pattern " + name + " = ";
  // The newline ties the match to the start of a line, and the " = " ending `head` keeps OCT from
  // matching OCT_NEG.
  const std::size_t at = code.find("\n" + head);
  if (at == std::string::npos) return std::nullopt;
  // Skips the newline and the head: for "pattern DEC = 10 :: " that is 1 + 14 characters, leaving
  // "10" before the " :: ".
  const std::size_t start = at + 1 + head.size();
  return code.substr(start, code.find(" :: ", start) - start);
}

TEST(TypelibNumbers, ValuesAreTheTypelibsOrRefusedAlone) {
  TempDir dir;
  GIRepository* repo = loadTypelib(dir);
  ASSERT_NE(repo, nullptr);
  const ModuleInfo root = generateTree(readInlineNamespace(body(), "Nums"));
  // The `take` functions are searched for in the text of all modules, so the test does not depend
  // on which one holds them.
  std::string all;
  for (const ModuleText& t : moduleTexts(root)) all += t.text;
  const std::string constants = codeText(*findModule(root, "Constants"));

  for (const ConstantRow& c : kConstants) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> written = patternValue(constants, c.name);
    if (c.refusal == nullptr) {
      ASSERT_TRUE(written.has_value()) << constants;
      EXPECT_EQ(literalValue(*written, std::string(c.type) == "gdouble"),
                typelibConstant(repo, c.name));
    } else {
      // The streamed `*written` is evaluated only when the expectation fails, which is when there
      // is a value to show.
      EXPECT_FALSE(written.has_value()) << *written;
      EXPECT_NE(constants.find("-- Bad introspection data: " + std::string(c.refusal)),
                std::string::npos)
          << constants;
    }
  }

  const std::string enums = codeText(*findModule(root, "Enums"));
  for (const EnumRow& e : kEnums) {
    SCOPED_TRACE(e.name);
    GIBaseInfo* info = g_irepository_find_by_name(repo, "Nums", e.name);
    // Holds for refused rows too: g-ir-compiler accepts each of these enumerations, and the
    // refusal is the generator's own.
    ASSERT_NE(info, nullptr);
    const std::string function = "take" + std::string(e.name) + " ::";
    if (e.refusal == nullptr) {
      for (std::size_t i = 0; i < e.values.size(); ++i) {
        GIValueInfo* v = g_enum_info_get_value(reinterpret_cast<GIEnumInfo*>(info), i);
        // For the first member of Plain this is "fromEnum PlainA = 1", with the number taken from
        // the typelib rather than from the row.
        const std::string line = "fromEnum " + std::string(e.name) + static_cast<char>('A' + i) +
                                 " = " + std::to_string(g_value_info_get_value(v));
        EXPECT_NE(enums.find(line), std::string::npos) << line << "\n" << enums;
        g_base_info_unref(v);
      }
      EXPECT_NE(all.find(function), std::string::npos);
    } else {
      // Matches the heading, the error line and the reason as consecutive lines, so the reason
      // must stand under its own enumeration.
      EXPECT_NE(enums.find("-- Enum " + std::string(e.name) +
                           "\n-- XXX Code Generation error\n-- Bad introspection data: " +
                           e.refusal + "\n"),
                std::string::npos)
          << enums;
      EXPECT_EQ(all.find(function), std::string::npos);
    }
    g_base_info_unref(info);
  }

  for (const BitsRow& b : kBits) {
    SCOPED_TRACE(b.name);
    const std::string name = std::string("Bits") + b.name;
    const std::string code = codeText(*findModule(root, "Structs." + name));
    // One comparison serves both outcomes: the getter must exist when `bound` is true and be
    // absent when it is false.
    EXPECT_EQ(code.find("get" + name + "A ::") != std::string::npos, b.bound) << code;
    EXPECT_EQ(code.find("get" + name + "B ::") != std::string::npos, b.bound) << code;
    if (!b.bound) {
      EXPECT_NE(code.find("-- Not implemented: The offset of the field in C is not known: the "
                          "field “a” has the width " +
                          quoteText(b.bits) + ", which is no decimal number of bits.\n"),
                std::string::npos)
          << code;
    }
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
