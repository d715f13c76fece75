// Constants as pattern synonyms: a name usable both as a value and as a
// pattern. The value text of the GIR data is checked to be a literal of the
// constant's type before it is written into the module.
#include "base/Show.h"
#include "base/Text.h"
#include "conversions/Conversions.h"
#include "generators/Callable.h"
#include "generators/DataTypes.h"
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

std::string integerValue(std::string_view value) {
  if (!isIntegerLiteral(value)) badValue(value, "an integer");
  return std::string(value);
}

std::string basicValueLiteral(BasicType b, const std::string& value) {
  switch (b) {
    case BasicType::TBoolean:
      if (value == "0" || value == "false") return "P.False";
      if (value == "1" || value == "true") return "P.True";
      notImplementedError("Could not parse boolean " + quoteText(value));
    case BasicType::TFloat:
    case BasicType::TDouble:
      if (!isFloatLiteral(value)) badValue(value, "a number");
      return value;
    case BasicType::TUniChar: {
      char32_t c = 0;
      std::size_t len = 0;
      if (value.empty() || !decodeUtf8(value, 0, c, len) || len != value.size())
        badValue(value, "one character");
      return quoteChar(c);
    }
    case BasicType::TGType:
      return "GType " + integerValue(value);
    case BasicType::TUTF8:
    case BasicType::TFileName:
      return quoteText(value);
    default:
      return integerValue(value);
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
  notImplementedError("Don't know how to treat constants of type " + show(t));
}

void emitConstantSynonym(CodeGen& cg, const std::string& name, const Type& t,
                         const std::string& value) {
  if (const auto* b = t.as<TBasicType>()) {
    const std::string type = typeShow(haskellType(cg, t));
    if (b->basicType == BasicType::TPtr) {
      emitPatternSynonym(cg, name,
                         ExplicitSynonym{"ptrToIntPtr", "intPtrToPtr", integerValue(value), type});
    } else {
      emitPatternSynonym(cg, name, SimpleSynonym{basicValueLiteral(b->basicType, value), type});
    }
    return;
  }
  if (t.is<TInterface>()) {
    const std::string type = typeShow(haskellType(cg, t));
    const API* api = cg.findAPI(t);
    if (api != nullptr && api->is<APIEnum>()) {
      emitPatternSynonym(cg, name,
                         ExplicitSynonym{"fromEnum", "toEnum", integerValue(value), type});
      return;
    }
    if (api != nullptr && api->is<APIFlags>()) {
      emitPatternSynonym(cg, name,
                         ExplicitSynonym{"gflagsToWord", "wordToGFlags",
                                         "(" + integerValue(value) + " :: Word64)", type});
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
    deprecatedPragma(cg, n, constant.constantDeprecated);
    cg.handleCGExc(
        [&](const CGError& e) {
          cg.line("-- XXX: Could not generate constant");
          cg.printCGError(e);
        },
        [&] {
          checkTypeLoaded(cg, constant.constantType);
          writeDocumentation(cg, RelativeDocPosition::DocBeforeSymbol,
                             constant.constantDocumentation);
          emitConstantSynonym(cg, n, constant.constantType, constant.constantValue);
          cg.export_(ToplevelSection{}, "pattern " + n);
        });
  });
}

}  // namespace corvane
