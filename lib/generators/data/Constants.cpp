// Constants as pattern synonyms: a name usable both as a value and as a
// pattern. The value text of the GIR data is checked to be a literal of the
// constant's type before it is written into the module.
#include <sys/socket.h>
#include <sys/types.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>

#include "base/Show.h"
#include "base/Text.h"
#include "conversions/Conversions.h"
#include "generators/Callable.h"
#include "generators/DataTypes.h"
#include "gir/TypeNames.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace {

struct SimpleSynonym {
  std::string value;
  std::string type;
};
struct ExplicitSynonym {
  std::string viewFunction;
  std::string builderFunction;
  std::string value;
  std::string type;
};
using PatternSynonym = std::variant<SimpleSynonym, ExplicitSynonym>;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool allOf(std::string_view s, bool (*pred)(char)) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!pred(c)) return false;
  }
  return true;
}

std::string_view dropMinus(std::string_view s) {
  return !s.empty() && s[0] == '-' ? s.substr(1) : s;
}

// A decimal or hexadecimal integer literal, possibly negative.
bool isIntegerLiteral(std::string_view s) {
  s = dropMinus(s);
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    return allOf(s.substr(2), [](char c) {
      return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
  return allOf(s, isDigit);
}

// An integer literal, or a decimal fraction with digits on both sides of
// its point and an optional exponent.
bool isFloatLiteral(std::string_view s) {
  if (isIntegerLiteral(s)) return true;
  s = dropMinus(s);
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i > start;
  };
  if (!digits()) return false;
  bool fraction = false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
    fraction = true;
  }
  bool exponent = false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
    exponent = true;
  }
  return i == s.size() && (fraction || exponent);
}

[[noreturn]] void badValue(std::string_view value, std::string_view what) {
  badIntroError("The constant's value " + quoteText(value) + " is not " + std::string(what));
}

// The decimal text of `v`.
std::string decimalText(unsigned __int128 v) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return digits;
}

// The literal to write for an integer value text: the text itself, in
// decimal or hexadecimal. g-ir-compiler reads such a text as C's `strtoll`
// does in base 0, and so reads one with a leading 0 in octal: the typelib's
// value of "012" is ten, where Haskell reads twelve. Such a text is written
// as the decimal literal of the typelib's value, and one with a digit that
// is no octal digit ("08", whose value is 0 for g-ir-compiler, which stops
// at the 8) is not written.
std::string integerValue(std::string_view value) {
  if (!isIntegerLiteral(value)) badValue(value, "an integer");
  const std::string_view digits = dropMinus(value);
  if (digits.size() < 2 || digits[0] != '0' || digits[1] == 'x' || digits[1] == 'X')
    return std::string(value);
  if (digits.find_first_of("89") != std::string_view::npos)
    badIntroError("The constant's value " + quoteText(value) +
                  " is no octal number, as its leading 0 makes it for g-ir-compiler.");
  // Far beyond every integer type's range: no larger value is needed.
  constexpr unsigned __int128 kBeyond = static_cast<unsigned __int128>(1) << 66;
  unsigned __int128 v = 0;
  for (const char c : digits) {
    v = v * 8 + static_cast<unsigned>(c - '0');
    if (v > kBeyond) v = kBeyond;
  }
  return (digits.size() == value.size() || v == 0 ? "" : "-") + decimalText(v);
}

// The closed range of the values a Haskell integer type holds.
struct IntegerRange {
  __int128 lo;
  __int128 hi;
};
template <class T>
constexpr IntegerRange rangeOf() {
  return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

// The integer literal's value; none when it does not fit in 65 bits, far
// beyond every range above. The literal is checked already.
std::optional<__int128> integerLiteralValue(std::string_view s) {
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  constexpr __int128 kLimit = __int128{1} << 65;
  __int128 v = 0;
  for (const char c : s) {
    const int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    v = v * base + d;
    if (v > kLimit) return std::nullopt;
  }
  return negative ? -v : v;
}

// The integer literal, checked to be a value of the Haskell type `type`
// whose range is `range`: a literal out of it would be written and wrap
// silently ("300 :: Int8" is 44).
std::string integerValueIn(std::string_view value, IntegerRange range, std::string_view type) {
  const std::string text = integerValue(value);
  const std::optional<__int128> v = integerLiteralValue(text);
  if (!v || *v < range.lo || *v > range.hi)
    badIntroError("The constant's value " + quoteText(value) + " does not fit its type " +
                  std::string(type) + ".");
  return text;
}

// The range of the integer types the basic types are written as; none for
// the others.
std::optional<IntegerRange> basicIntegerRange(BasicType b) {
  switch (b) {
    case BasicType::TInt:
    case BasicType::TInt32:
      return rangeOf<std::int32_t>();
    case BasicType::TUInt:
    case BasicType::TUInt32:
      return rangeOf<std::uint32_t>();
    case BasicType::TLong:
      return rangeOf<long>();
    case BasicType::TULong:
      return rangeOf<unsigned long>();
    case BasicType::TInt8:
      return rangeOf<std::int8_t>();
    case BasicType::TUInt8:
      return rangeOf<std::uint8_t>();
    case BasicType::TInt16:
      return rangeOf<std::int16_t>();
    case BasicType::TUInt16:
      return rangeOf<std::uint16_t>();
    case BasicType::TInt64:
      return rangeOf<std::int64_t>();
    case BasicType::TUInt64:
      return rangeOf<std::uint64_t>();
    case BasicType::TIntPtr:
    case BasicType::TPtr:
      return rangeOf<std::intptr_t>();
    case BasicType::TUIntPtr:
      return rangeOf<std::uintptr_t>();
    case BasicType::TShort:
      return rangeOf<short>();
    case BasicType::TUShort:
      return rangeOf<unsigned short>();
    case BasicType::TSize:
      return rangeOf<std::size_t>();
    case BasicType::TSSize:
      return rangeOf<ssize_t>();
    case BasicType::Ttime_t:
      return rangeOf<time_t>();
    case BasicType::Toff_t:
      return rangeOf<off_t>();
    case BasicType::Tdev_t:
      return rangeOf<dev_t>();
    case BasicType::Tgid_t:
      return rangeOf<gid_t>();
    case BasicType::Tpid_t:
      return rangeOf<pid_t>();
    case BasicType::Tsocklen_t:
      return rangeOf<socklen_t>();
    case BasicType::Tuid_t:
      return rangeOf<uid_t>();
    case BasicType::TGType:
      return rangeOf<std::uint64_t>();
    default:
      return std::nullopt;
  }
}

// The number literal, checked to be a finite value of `Float` or `Double`
// other than zero when it is not zero: one beyond the type's range would be
// written and read as Infinity, or as 0.
std::string floatValueIn(const std::string& value, BasicType b, std::string_view type) {
  if (!isFloatLiteral(value)) badValue(value, "a number");
  double d = 0;
  bool fits = false;
  const std::string_view digits = dropMinus(value);
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    // g-ir-compiler reads it as C's `strtod` does, as Haskell does: in hexadecimal.
    const std::optional<__int128> v = integerLiteralValue(value);
    d = v ? static_cast<double>(*v) : 0;
    fits = v.has_value();
  } else {
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, d);
    fits = ec == std::errc() && ptr == end && std::isfinite(d);
  }
  if (fits && b == BasicType::TFloat) {
    const auto f = static_cast<float>(d);
    fits = std::isfinite(f) && (f != 0 || d == 0);
  }
  if (!fits)
    badIntroError("The constant's value " + quoteText(value) + " does not fit its type " +
                  std::string(type) + ".");
  return value;
}

std::string basicValueLiteral(BasicType b, const std::string& value, std::string_view type) {
  switch (b) {
    case BasicType::TBoolean:
      if (value == "0" || value == "false") return "P.False";
      if (value == "1" || value == "true") return "P.True";
      notImplementedError("Could not parse boolean " + quoteText(value));
    case BasicType::TFloat:
    case BasicType::TDouble:
      return floatValueIn(value, b, type);
    case BasicType::TUniChar: {
      char32_t c = 0;
      std::size_t len = 0;
      if (value.empty() || !decodeUtf8(value, 0, c, len) || len != value.size())
        badValue(value, "one character");
      return quoteChar(c);
    }
    case BasicType::TGType:
      return "GType " + integerValueIn(value, *basicIntegerRange(b), type);
    case BasicType::TUTF8:
    case BasicType::TFileName:
      return quoteText(value);
    default:
      return integerValueIn(value, *basicIntegerRange(b), type);
  }
}

void emitPatternSynonym(CodeGen& cg, const std::string& n, const PatternSynonym& synonym) {
  if (const auto* s = std::get_if<SimpleSynonym>(&synonym)) {
    cg.line("pattern " + n + " = " + s->value + " :: " + s->type);
    return;
  }
  const auto& e = std::get<ExplicitSynonym>(synonym);
  cg.setModuleMinBase(BaseVersion::Base48);
  cg.line("pattern " + n + " <- (" + e.viewFunction + " -> " + e.value + ") :: " + e.type +
          " where");
  cg.indent([&] { cg.line(n + " = " + e.builderFunction + " " + e.value + " :: " + e.type); });
}

[[noreturn]] void unsupportedType(const Type& t) {
  notImplementedError("Don't know how to treat constants of type " + girTypeName(t));
}

void emitConstantSynonym(CodeGen& cg, const std::string& name, const Type& t,
                         const std::string& value) {
  if (const auto* b = t.as<TBasicType>()) {
    const std::string type = typeShow(haskellType(cg, t));
    if (b->basicType == BasicType::TPtr) {
      emitPatternSynonym(
          cg, name,
          ExplicitSynonym{"ptrToIntPtr", "intPtrToPtr",
                          integerValueIn(value, rangeOf<std::intptr_t>(), "IntPtr"), type});
    } else {
      emitPatternSynonym(cg, name,
                         SimpleSynonym{basicValueLiteral(b->basicType, value, type), type});
    }
    return;
  }
  if (t.is<TInterface>()) {
    const std::string type = typeShow(haskellType(cg, t));
    const API* api = cg.findAPI(t);
    if (api != nullptr && api->is<APIEnum>()) {
      emitPatternSynonym(
          cg, name,
          ExplicitSynonym{"fromEnum", "toEnum",
                          integerValueIn(value, rangeOf<std::int64_t>(), "Int"), type});
      return;
    }
    if (api != nullptr && api->is<APIFlags>()) {
      emitPatternSynonym(
          cg, name,
          ExplicitSynonym{
              "gflagsToWord", "wordToGFlags",
              "(" + integerValueIn(value, rangeOf<std::uint64_t>(), "Word64") + " :: Word64)",
              type});
      return;
    }
  }
  unsupportedType(t);
}

}  // namespace

void genConstant(CodeGen& cg, const Name& name, const Constant& constant) {
  cg.group([&] {
    cg.setLanguagePragmas({"PatternSynonyms", "ScopedTypeVariables", "ViewPatterns"});
    const std::string n = constantName(name);
    cg.handleCGExc(
        [&](const CGError& e) {
          cg.line("-- XXX: Could not generate constant");
          cg.printCGError(e);
        },
        [&] {
          // The pragma goes with the synonym it names: GHC rejects one
          // whose name the module does not define.
          deprecatedPragma(cg, n, constant.constantDeprecated);
          checkTypeLoaded(cg, constant.constantType);
          writeDocumentation(cg, RelativeDocPosition::DocBeforeSymbol,
                             constant.constantDocumentation);
          emitConstantSynonym(cg, n, constant.constantType, constant.constantValue);
          cg.export_(ToplevelSection{}, "pattern " + n);
        });
  });
}

}  // namespace corvane
