/*
 * Turns the text of a generated Haskell module into its foreign imports, with argument and result
 * types reduced to machine classes. Text goes through tokenize, TypeParser builds a tree of HsType
 * from the tokens, and signatureOf and classify reduce the tree to kinds, widths, signs and
 * pointer depths. readForeignImports needs two passes: the first gathers import declarations and
 * type synonyms, the second parses the imports against the finished synonym table. Text that does
 * not parse raises ParseError, which the two public functions catch and turn into an error text on
 * the import or a class that carries only its spelling.
 */
#include "ForeignImports.h"

#include <cctype>
#include <map>
#include <stdexcept>

namespace cimports {

namespace {

// A Haskell type as far as foreign types need: a constructor applied to
// arguments, a function, a type variable, the unit type, a list or a tuple.
struct HsType {
  // The form fixes the shape of args: Fun holds exactly two, the argument and the result; List
  // holds one; Tuple holds two or more; Var and Unit hold none. Code below indexes args[0] and
  // args[1] on the strength of this.
  enum class Form { Con, Fun, Var, Unit, List, Tuple };
  Form form = Form::Con;
  std::string name;  // Con (qualifier dropped) and Var
  std::vector<HsType> args;
};

// With `atom` set, a function or an applied constructor is put in parentheses, because it stands
// where Haskell expects a single atom. A pointer to a pointer thus renders as `Ptr (Ptr CInt)`,
// while a bare `CInt` stays as it is.
std::string render(const HsType& t, bool atom = false) {
  std::string s;
  switch (t.form) {
    case HsType::Form::Var:
      return t.name;
    case HsType::Form::Unit:
      return "()";
    case HsType::Form::List:
      return "[" + render(t.args[0]) + "]";
    case HsType::Form::Tuple:
      for (const HsType& a : t.args) s += (s.empty() ? "(" : ", ") + render(a);
      return s + ")";
    case HsType::Form::Fun:
      s = render(t.args[0], true) + " -> " + render(t.args[1]);
      return atom ? "(" + s + ")" : s;
    case HsType::Form::Con:
      s = t.name;
      for (const HsType& a : t.args) s += " " + render(a, true);
      return atom && !t.args.empty() ? "(" + s + ")" : s;
  }
  return s;
}

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits a declaration into names, quoted strings and punctuation. Any character outside this
// small set throws, so a declaration using other syntax is rejected as a whole instead of being
// half read.
std::vector<std::string> tokenize(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      // The dot belongs to the name, so `FCT.CSize` is one token; atype() drops the qualifier
      // later.
      while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) ||
                                 text[j] == '_' || text[j] == '\'' || text[j] == '.'))
        ++j;
      out.emplace_back(text.substr(i, j - i));
      i = j;
    } else if (c == '"') {
      size_t j = text.find('"', i + 1);
      if (j == std::string_view::npos) throw ParseError("unterminated string");
      // The quotes stay in the token. readForeignImports recognises the entity by its leading
      // quote and strips both itself.
      out.emplace_back(text.substr(i, j + 1 - i));
      i = j + 1;
    } else if (text.substr(i, 2) == "->" || text.substr(i, 2) == "::") {
      out.emplace_back(text.substr(i, 2));
      i += 2;
    } else if (c == '(' || c == ')' || c == '[' || c == ']' || c == ',' || c == '=') {
      out.emplace_back(1, c);
      ++i;
    } else {
      throw ParseError(std::string("unexpected character '") + c + "'");
    }
  }
  return out;
}

class TypeParser {
 public:
  // Only a reference to the tokens is kept, so the vector must outlive the parser. A temporary is
  // enough when parseAll() is called in the same full expression, as classifyHaskellType does.
  TypeParser(const std::vector<std::string>& tokens, size_t pos) : tokens_(tokens), pos_(pos) {}

  // Requires the type to reach to the last token, so trailing text is an error and not silently
  // dropped.
  HsType parseAll() {
    HsType t = type();
    if (pos_ != tokens_.size()) throw ParseError("unexpected '" + tokens_[pos_] + "'");
    return t;
  }

 private:
  bool at(std::string_view s) const { return pos_ < tokens_.size() && tokens_[pos_] == s; }
  void expect(std::string_view s) {
    if (!at(s)) throw ParseError("expected '" + std::string(s) + "'");
    ++pos_;
  }
  // Tells btype() whether another argument follows. Closing brackets, commas, arrows and quoted
  // strings are not atoms, so an application ends in front of them.
  bool atAtom() const {
    if (pos_ >= tokens_.size()) return false;
    const std::string& t = tokens_[pos_];
    return t == "(" || t == "[" || std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_';
  }

  // The recursion on the right of the arrow makes it right-associative: `A -> B -> C` becomes
  // Fun[A, Fun[B, C]], the chain that flatten() walks.
  HsType type() {
    HsType b = btype();
    if (!at("->")) return b;
    ++pos_;
    HsType f{HsType::Form::Fun, "", {}};
    f.args.push_back(std::move(b));
    f.args.push_back(type());
    return f;
  }

  // Arguments are appended to the head in one flat list, so `Ptr CInt` is the constructor Ptr with
  // one argument. Each argument is an atype, so a nested application needs its own parentheses.
  HsType btype() {
    HsType head = atype();
    while (atAtom()) {
      if (head.form != HsType::Form::Con) throw ParseError("application of a non-constructor");
      head.args.push_back(atype());
    }
    return head;
  }

  HsType atype() {
    if (!atAtom())
      throw ParseError(pos_ < tokens_.size() ? "unexpected '" + tokens_[pos_] + "'"
                                             : "unexpected end of type");
    const std::string& t = tokens_[pos_++];
    if (t == "(") {
      if (at(")")) {
        ++pos_;
        return HsType{HsType::Form::Unit, "", {}};
      }
      // Parentheses around a single type leave no trace in the tree; a comma after the first type
      // is what makes a tuple.
      HsType inner = type();
      if (!at(",")) {
        expect(")");
        return inner;
      }
      HsType tuple{HsType::Form::Tuple, "", {}};
      tuple.args.push_back(std::move(inner));
      while (at(",")) {
        ++pos_;
        tuple.args.push_back(type());
      }
      expect(")");
      return tuple;
    }
    if (t == "[") {
      HsType list{HsType::Form::List, "", {}};
      list.args.push_back(type());
      expect("]");
      return list;
    }
    // A qualified name keeps its last part: `FCT.CSize`, `B.Types.GType`.
    std::string name = t.substr(t.rfind('.') == std::string::npos ? 0 : t.rfind('.') + 1);
    // A name that ends in a dot has nothing left after its qualifier, and the next line reads
    // name[0].
    if (name.empty()) throw ParseError("bad name '" + t + "'");
    bool con = std::isupper(static_cast<unsigned char>(name[0]));
    return HsType{con ? HsType::Form::Con : HsType::Form::Var, name, {}};
  }

  const std::vector<std::string>& tokens_;
  size_t pos_;
};

struct Scalar {
  int bits;
  Sign sign;
};

// The fixed-size types of Haskell's foreign function interface and the
// generated code's own newtypes of them, on a 64-bit target.
const std::map<std::string, Scalar, std::less<>>& integerTypes() {
  static const std::map<std::string, Scalar, std::less<>> table = {
      {"Int8", {8, Sign::Signed}},       {"Word8", {8, Sign::Unsigned}},
      {"CChar", {8, Sign::Signed}},      {"CSChar", {8, Sign::Signed}},
      {"CUChar", {8, Sign::Unsigned}},   {"CBool", {8, Sign::Unsigned}},
      {"Int16", {16, Sign::Signed}},     {"Word16", {16, Sign::Unsigned}},
      {"CShort", {16, Sign::Signed}},    {"CUShort", {16, Sign::Unsigned}},
      {"Int32", {32, Sign::Signed}},     {"Word32", {32, Sign::Unsigned}},
      {"CInt", {32, Sign::Signed}},      {"CUInt", {32, Sign::Unsigned}},
      {"CWchar", {32, Sign::Signed}},    {"Int64", {64, Sign::Signed}},
      {"Word64", {64, Sign::Unsigned}},  {"Int", {64, Sign::Signed}},
      {"Word", {64, Sign::Unsigned}},    {"CLong", {64, Sign::Signed}},
      {"CULong", {64, Sign::Unsigned}},  {"CLLong", {64, Sign::Signed}},
      {"CULLong", {64, Sign::Unsigned}}, {"CSize", {64, Sign::Unsigned}},
      {"CSsize", {64, Sign::Signed}},    {"CPtrdiff", {64, Sign::Signed}},
      {"CIntPtr", {64, Sign::Signed}},   {"CUIntPtr", {64, Sign::Unsigned}},
      {"CIntMax", {64, Sign::Signed}},   {"CUIntMax", {64, Sign::Unsigned}},
      {"CTime", {64, Sign::Signed}},     {"GType", {64, Sign::Unsigned}},
      {"CGType", {64, Sign::Unsigned}},
  };
  return table;
}

using Synonyms = std::map<std::string, HsType, std::less<>>;

// Finds a synonym only for a constructor without arguments. The result points into the map, so it
// stays valid only while that entry is left in place and unchanged.
const HsType* synonymOf(const HsType& t, const Synonyms& synonyms) {
  if (t.form != HsType::Form::Con || !t.args.empty()) return nullptr;
  auto it = synonyms.find(t.name);
  return it == synonyms.end() ? nullptr : &it->second;
}

// How many pointer levels a type adds when something points at it: a
// pointer's own, nothing for what a pointer cannot hold (an opaque record,
// a scalar, a function).
int pointerLevels(const HsType& t, const Synonyms& synonyms, int guard = 0) {
  // Stops synonyms that lead back to themselves, such as `type T = Ptr T`. Only expansions are
  // counted: nesting of Ptr passes the count on unchanged, since written types are finite.
  if (guard > 32) throw ParseError("synonyms expand without end");
  if (const HsType* s = synonymOf(t, synonyms)) return pointerLevels(*s, synonyms, guard + 1);
  if (t.form != HsType::Form::Con) return 0;
  // Levels add up through synonyms: with `type P = Ptr CInt`, `Ptr P` gives 1 + 1 = 2. FunPtr and
  // StablePtr below stop at 1 whatever they point to.
  if (t.name == "Ptr" && t.args.size() == 1) return 1 + pointerLevels(t.args[0], synonyms, guard);
  if ((t.name == "FunPtr" || t.name == "StablePtr") && t.args.size() == 1) return 1;
  if ((t.name == "CString" || t.name == "CWString") && t.args.empty()) return 1;
  return 0;
}

// Whether the innermost value of a pointer type is `()`: `Ptr ()`,
// `Ptr (Ptr ())`.
bool pointsToUnit(const HsType& t, const Synonyms& synonyms, int guard = 0) {
  if (guard > 32) throw ParseError("synonyms expand without end");
  if (const HsType* s = synonymOf(t, synonyms)) return pointsToUnit(*s, synonyms, guard + 1);
  if (t.form == HsType::Form::Unit) return true;
  return t.form == HsType::Form::Con && t.name == "Ptr" && t.args.size() == 1 &&
         pointsToUnit(t.args[0], synonyms, guard);
}

// Synonyms are expanded first, then the unit type, pointers and scalars are tried in turn. A type
// that matches none of them, such as a type variable or an opaque record, keeps the kind a new
// MachineClass starts with.
MachineClass classify(const HsType& t, const Synonyms& synonyms) {
  MachineClass c;
  c.spelling = render(t);
  if (const HsType* s = synonymOf(t, synonyms)) {
    MachineClass e = classify(*s, synonyms);
    // The class comes from the expansion, but the spelling stays the synonym's name as the module
    // wrote it.
    e.spelling = c.spelling;
    return e;
  }
  if (t.form == HsType::Form::Unit) {
    c.kind = Kind::Void;
  } else if (int levels = pointerLevels(t, synonyms); levels > 0) {
    c.kind = Kind::Pointer;
    c.depth = levels;
    c.toVoid = pointsToUnit(t, synonyms);
    // Peels off the written Ptr constructors to find the scalar underneath. `Ptr (Ptr CInt)` has
    // two levels, so two steps reach CInt, and the pointee is an integer of 32 bits.
    const HsType* inner = &t;
    for (int i = 0; i < levels && inner->form == HsType::Form::Con && inner->name == "Ptr" &&
                    inner->args.size() == 1;
         ++i)
      inner = &inner->args[0];
    // When nothing was peeled off, as for CString or a FunPtr, `inner` is still `t` itself, and
    // classifying it again would recurse without end.
    if (inner != &t) {
      MachineClass v = classify(*inner, synonyms);
      if (v.kind == Kind::Integer || v.kind == Kind::Float || v.kind == Kind::Double) {
        c.pointee = v.kind;
        c.pointeeBits = v.bits;
      }
    }
  } else if (t.form == HsType::Form::Con && t.args.empty()) {
    if (auto it = integerTypes().find(t.name); it != integerTypes().end()) {
      c.kind = Kind::Integer;
      c.bits = it->second.bits;
      c.sign = it->second.sign;
    } else if (t.name == "CFloat" || t.name == "Float") {
      c.kind = Kind::Float;
    } else if (t.name == "CDouble" || t.name == "Double") {
      c.kind = Kind::Double;
    }
  }
  return c;
}

// A function type's arguments and result, synonyms in the result position
// expanded (`FunPtr C_X -> C_X` is the arguments of C_X after the first).
void flatten(const HsType& t, const Synonyms& synonyms, std::vector<HsType>& args, HsType& result) {
  // Walks by pointer through the type and the synonym table without copying either; only the
  // arguments and the final result are copied out.
  const HsType* cur = &t;
  for (int guard = 0;; ++guard) {
    // Counts arrows as well as expansions, so a type may take up to 64 steps of both together
    // before it is refused.
    if (guard > 64) throw ParseError("synonyms expand without end");
    if (cur->form == HsType::Form::Fun) {
      args.push_back(cur->args[0]);
      cur = &cur->args[1];
    } else if (const HsType* s = synonymOf(*cur, synonyms)) {
      cur = s;
    } else {
      result = *cur;
      return;
    }
  }
}

// Flattens the type, then classifies each argument and what IO wraps. `CInt -> Ptr () -> IO CInt`
// gives two parameters, a 32-bit integer and a pointer to void, and a 32-bit integer result.
// Parameter names stay empty, as a Haskell type has none.
Signature signatureOf(const HsType& t, const Synonyms& synonyms) {
  std::vector<HsType> args;
  HsType result;
  flatten(t, synonyms, args, result);
  // A result outside IO is refused, so an import declared as a pure function ends up with an error
  // instead of a signature.
  if (result.form != HsType::Form::Con || result.name != "IO" || result.args.size() != 1)
    throw ParseError("the result is not in IO: " + render(result));
  Signature sig;
  for (const HsType& a : args) sig.params.push_back(Param{"", classify(a, synonyms)});
  sig.result = classify(result.args[0], synonyms);
  return sig;
}

// A top-level declaration's text: its first line and the indented lines
// after it, each without its line comment. The generated declarations
// that the check reads hold no string but the import's entity, and no
// block comment.
std::string declarationText(const std::vector<std::string_view>& lines, size_t first) {
  std::string text;
  for (size_t i = first; i < lines.size(); ++i) {
    std::string_view l = lines[i];
    // The declaration ends at the first line that is empty or not indented; the first line itself
    // is exempt, as it starts in column one.
    if (i > first && (l.empty() || !std::isspace(static_cast<unsigned char>(l[0])))) break;
    size_t from = 0;
    if (i == first) {
      // On the first line the search for `--` starts at the closing quote of the entity, so dashes
      // inside the string are not taken for a comment. Without a complete string it starts at the
      // beginning.
      size_t q = l.find('"');
      if (q != std::string_view::npos) from = l.find('"', q + 1);
      if (from == std::string_view::npos) from = 0;
    }
    size_t dash = l.find("--", from);
    text += l.substr(0, dash);
    // The line break keeps the last word of one line from joining the first of the next.
    text += '\n';
  }
  if (text.find("{-") != std::string::npos) throw ParseError("a block comment in a declaration");
  return text;
}

bool startsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

}  // namespace

// Works without a synonym table, so a name that only a module defines is not resolved here. Text
// that does not parse gives a class holding just that text as its spelling.
MachineClass classifyHaskellType(std::string_view text) {
  try {
    return classify(TypeParser(tokenize(text), 0).parseAll(), Synonyms{});
  } catch (const ParseError&) {
    MachineClass c;
    c.spelling = std::string(text);
    return c;
  }
}

std::vector<ForeignImport> readForeignImports(std::string_view text) {
  std::vector<std::string_view> lines;
  // The bound is inclusive, so text ending in a newline yields a last empty line, and empty text
  // yields one. The lines are views into `text`, and their index plus one is the line number
  // reported.
  for (size_t pos = 0; pos <= text.size();) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    lines.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }

  Synonyms synonyms;
  // Imports wait here until the whole module has been scanned, because Haskell lets a synonym be
  // declared below the import that uses it.
  std::vector<std::pair<size_t, std::string>> importTexts;
  std::vector<ForeignImport> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (startsWith(lines[i], "foreign import ")) {
      try {
        importTexts.emplace_back(i, declarationText(lines, i));
      } catch (const ParseError& e) {
        // An import whose text cannot be gathered is still returned, with its line and the reason.
        // It enters the list during this first pass, ahead of those parsed later, so the result is
        // not strictly in line order.
        ForeignImport bad;
        bad.line = static_cast<int>(i + 1);
        bad.error = e.what();
        out.push_back(std::move(bad));
      }
    } else if (startsWith(lines[i], "type ")) {
      // A synonym that does not read as one is no foreign type; only
      // those an import names matter, and an unknown name fails there.
      try {
        std::vector<std::string> tokens = tokenize(declarationText(lines, i));
        // The tokens are `type`, the name, `=` and the type. A synonym with parameters has a
        // variable in third place and is left out; a repeated name replaces the earlier entry.
        if (tokens.size() >= 4 && tokens[2] == "=")
          synonyms[tokens[1]] = TypeParser(tokens, 3).parseAll();
      } catch (const ParseError&) {
      }
    }
  }

  for (const auto& [line, decl] : importTexts) {
    ForeignImport fi;
    fi.line = static_cast<int>(line + 1);
    try {
      std::vector<std::string> tokens = tokenize(decl);
      // The first two tokens are `foreign` and `import`, as the line's prefix guarantees; the
      // calling convention comes third and the safety keyword after it may be absent.
      size_t p = 2;
      if (tokens.size() < 3 || tokens[p] != "ccall") throw ParseError("not a ccall import");
      ++p;
      if (p < tokens.size() && (tokens[p] == "safe" || tokens[p] == "unsafe")) ++p;
      if (p + 2 >= tokens.size() || tokens[p][0] != '"' || tokens[p + 2] != "::")
        throw ParseError("expected \"entity\" name ::");
      // Removes the two quotes tokenize() kept: the eight characters of `"g_free"` become the six
      // of the symbol.
      std::string entity = tokens[p].substr(1, tokens[p].size() - 2);
      fi.name = tokens[p + 1];
      HsType type = TypeParser(tokens, p + 3).parseAll();
      if (entity == "dynamic" || entity == "wrapper") {
        fi.entity = entity == "dynamic" ? Entity::Dynamic : Entity::Wrapper;
        // dynamic: FunPtr C_X -> C_X; wrapper: C_X -> IO (FunPtr C_X).
        const HsType* cb = nullptr;
        if (type.form == HsType::Form::Fun) {
          const HsType& first = type.args[0];
          if (fi.entity == Entity::Wrapper)
            cb = &first;
          else if (first.form == HsType::Form::Con && first.name == "FunPtr" &&
                   first.args.size() == 1)
            cb = &first.args[0];
        }
        // The signature below is read from the synonym's definition and not from the import's own
        // type, so the callback must be a bare name in the table. With `type C_X = CInt -> IO ()`,
        // both forms of import get one 32-bit integer parameter and a void result.
        if (cb == nullptr || synonymOf(*cb, synonyms) == nullptr)
          throw ParseError("the callback type is not a synonym of this module");
        fi.callbackType = cb->name;
        fi.signature = signatureOf(*synonymOf(*cb, synonyms), synonyms);
      } else if (!entity.empty() && entity[0] == '&') {
        // An address: the function's type is what the pointer points to.
        fi.entity = Entity::Address;
        fi.symbol = entity.substr(1);
        const HsType* pointee = nullptr;
        if (type.form == HsType::Form::Con && type.name == "FunPtr" && type.args.size() == 1)
          pointee = &type.args[0];
        // The entity must be the ampersand and the symbol alone; a space or a second ampersand is
        // refused.
        if (fi.symbol.empty() || fi.symbol.find_first_of(" &") != std::string::npos ||
            pointee == nullptr)
          throw ParseError("expected \"&symbol\" name :: FunPtr type");
        fi.signature = signatureOf(*pointee, synonyms);
      } else {
        // Only a plain symbol is accepted, so an entity that also names a header or says `static`
        // is refused because of its space.
        if (entity.empty() || entity.find_first_of(" &") != std::string::npos)
          throw ParseError("unexpected entity \"" + entity + "\"");
        fi.symbol = entity;
        fi.signature = signatureOf(type, synonyms);
      }
    } catch (const ParseError& e) {
      // The import is kept and carries the message. Fields set before the failure, such as the
      // name or the symbol, keep their values, so `error` has to be looked at before the signature
      // is used.
      fi.error = e.what();
    }
    out.push_back(std::move(fi));
  }
  return out;
}

}  // namespace cimports
