#include "LayoutUses.h"

#include <optional>
#include <regex>

namespace cimports {

namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// The number after the first `marker` in `line`.
std::optional<unsigned long long> numberAfter(std::string_view line, std::string_view marker) {
  const auto at = line.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t i = at + marker.size();
  if (i >= line.size() || line[i] < '0' || line[i] > '9') return std::nullopt;
  unsigned long long n = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    n = n * 10 + static_cast<unsigned long long>(line[i] - '0');
  return n;
}

// The Haskell type a type text of the generated code names as the
// structure it points to or holds: "Ptr (Ptr Gtk.Foo.Foo)" and
// "Ptr (GArray Gtk.Foo.Foo)" name "Gtk.Foo.Foo".
std::string innermostType(std::string t) {
  for (bool changed = true; changed;) {
    changed = false;
    t = trim(t);
    if (t.size() > 1 && t.front() == '(' && t.back() == ')') {
      t = t.substr(1, t.size() - 2);
      changed = true;
    }
    for (const char* prefix : {"Ptr ", "GArray ", "IO ", "Maybe "}) {
      if (startsWith(t, prefix)) {
        t = t.substr(std::string_view(prefix).size());
        changed = true;
      }
    }
  }
  return t;
}

// The argument list of a foreign import or of a C function type synonym:
// each argument's C name and Haskell type, and the result's type.
struct ForeignArgs {
  std::map<std::string, std::string> args;  // name reduced to lower case and digits
  std::string result;
  std::string synonym;  // a "dynamic" or "wrapper" import: the synonym it names
};

std::string key(std::string_view name) {
  std::string k;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') k += static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) k += c;
  }
  return k;
}

// Reads the argument lines that follow line `i`: "    T ->   -- name : ..."
// and the last one, "    IO T". A type synonym's arguments have no names
// beside them: the "-- Args:" list after it gives them, in order.
ForeignArgs readArgs(const std::vector<std::string_view>& lines, std::size_t i) {
  ForeignArgs f;
  // A "wrapper" import may go on on the next line.
  std::string head(lines[i]);
  if (i + 1 < lines.size() && head.find("::") == std::string::npos) head += lines[i + 1];
  if (head.find("\"dynamic\"") != std::string::npos ||
      head.find("\"wrapper\"") != std::string::npos) {
    const auto c = head.find(":: ");
    const auto at = c == std::string::npos ? c : head.find("C_", c);
    if (at != std::string::npos) {
      std::size_t e = at;
      while (e < head.size() && head[e] != ' ' && head[e] != ')') ++e;
      f.synonym = head.substr(at, e - at);
    }
  }
  std::vector<std::string> unnamed;
  std::size_t j = i + 1;
  for (; j < lines.size() && startsWith(lines[j], "    "); ++j) {
    const std::string_view line = lines[j];
    const auto arrow = line.find("->");
    const auto comment = line.find("-- ");
    if (arrow != std::string_view::npos && comment != std::string_view::npos && arrow < comment) {
      const auto colon = line.find(" :", comment);
      if (colon == std::string_view::npos) continue;
      f.args[key(line.substr(comment + 3, colon - comment - 3))] = trim(line.substr(0, arrow));
      continue;
    }
    if (arrow != std::string_view::npos && comment == std::string_view::npos) {
      unnamed.push_back(trim(line.substr(0, arrow)));
      continue;
    }
    if (startsWith(trim(line), "IO ")) {
      f.result = trim(line).substr(3);
      break;
    }
  }
  if (unnamed.empty()) return f;
  std::vector<std::string> names;
  for (++j; j < lines.size() && lines[j].empty(); ++j) {
  }
  for (; j < lines.size() && startsWith(lines[j], "--"); ++j) {
    if (startsWith(lines[j], "-- Lengths:") || startsWith(lines[j], "-- returnType:")) break;
    const auto at = lines[j].find("argCName = \"");
    if (at == std::string_view::npos) continue;
    const auto start = at + 12;
    names.push_back(key(lines[j].substr(start, lines[j].find('"', start) - start)));
  }
  if (names.size() == unnamed.size())
    for (std::size_t k = 0; k < names.size(); ++k) f.args[names[k]] = unnamed[k];
  return f;
}

struct Accessor {
  std::string field;
  std::string name;
  int start = 0;  // line number of its signature
  std::vector<std::pair<int, std::string_view>> body;
};

// Reads one accessor's body into a use; none when it is no form the
// generator writes.
std::optional<FieldUse> fieldUse(const Accessor& a) {
  static const std::regex peekOrPoke(R"((peek|poke) \(ptr `plusPtr` (\d+)\))");
  static const std::regex embedded(R"(let val = ptr `plusPtr` (\d+) :: )");
  static const std::regex unitLine(R"(unit <- peek \(ptr `plusPtr` (\d+)\) :: IO Word(\d+))");
  FieldUse u;
  u.field = a.field;
  u.accessor = a.name;
  u.line = a.start;
  bool placed = false;
  std::optional<unsigned long long> shift, span;
  for (const auto& [number, line] : a.body) {
    std::match_results<std::string_view::const_iterator> m;
    if (std::regex_search(line.begin(), line.end(), m, unitLine)) {
      u.offset = std::stoll(m[1].str());
      u.unitBytes = std::stoi(m[2].str()) / 8;
      placed = true;
      continue;
    }
    if (u.unitBytes > 0) {
      // The getter's reading of the bits, or the setter's new unit.
      if (startsWith(trim(line), "let val = ") || startsWith(trim(line), "poke ")) {
        if (!shift) shift = numberAfter(line, "`P.div` ");
        if (!span && startsWith(trim(line), "let val = ")) span = numberAfter(line, "`P.mod` ");
      }
      if (startsWith(trim(line), "let bits = ")) span = numberAfter(line, "`P.mod` ");
      continue;
    }
    if (std::regex_search(line.begin(), line.end(), m, embedded)) {
      u.offset = std::stoll(m[1].str());
      placed = true;
      continue;
    }
    if (std::regex_search(line.begin(), line.end(), m, peekOrPoke)) {
      u.offset = std::stoll(m[2].str());
      const std::string_view rest =
          line.substr(static_cast<std::size_t>(m.position(0) + m.length(0)));
      const auto colons = rest.rfind(":: ");
      if (colons == std::string_view::npos) return std::nullopt;
      std::string t = trim(rest.substr(colons + 3));
      if (m[1] == "poke" && !t.empty() && t.back() == ')') t.pop_back();
      if (startsWith(t, "IO ")) t = t.substr(3);
      u.access = trim(t);
      placed = true;
    }
  }
  if (!placed) return std::nullopt;
  if (u.unitBytes > 0) {
    const int s = log2Exact(shift.value_or(1));
    const int w = span ? log2Exact(*span) : 8 * u.unitBytes;
    if (s < 0 || w <= 0) return std::nullopt;
    u.shift = s;
    u.width = w;
  }
  return u;
}

std::optional<TypeModule> typeModuleOfPath(const std::string& file) {
  // GI/<namespace>/<Structs|Unions>/<Name>.hs
  static const std::regex path(R"(^GI/([^/]+)/(Structs|Unions)/([^/]+)\.hs$)");
  std::smatch m;
  if (!std::regex_match(file, m, path)) return std::nullopt;
  return TypeModule{m[1].str(), m[2].str(), m[3].str()};
}

}  // namespace

std::string TypeModule::path() const {
  return "GI/" + namespace_ + "/" + folder + "/" + name + ".hs";
}

int log2Exact(unsigned long long n) {
  if (n == 0 || (n & (n - 1)) != 0) return -1;
  int k = 0;
  while (n > 1) {
    n >>= 1;
    ++k;
  }
  return k;
}

namespace {

// What a module declares that its sizes are read against: the modules it
// imports, and the arguments of its foreign imports and C function type
// synonyms.
class Declarations {
 public:
  Declarations(const std::vector<std::string_view>& lines, const LayoutUses& uses);

  // A Haskell type of the text as the module of the structure it names.
  std::optional<TypeModule> resolve(const std::string& haskell) const;
  // The arguments of the foreign import a line before `i` declares.
  const ForeignArgs* argsBefore(std::size_t i) const;

 private:
  const LayoutUses& uses_;
  // Module aliases: "import qualified GI.Gdk.Structs.Rectangle as Gdk.Rectangle".
  std::map<std::string, TypeModule> aliases_;
  // Foreign imports and C function type synonyms, by the line they begin.
  std::map<std::size_t, ForeignArgs> imports_;
  std::map<std::string, ForeignArgs> synonyms_;
};

Declarations::Declarations(const std::vector<std::string_view>& lines, const LayoutUses& uses)
    : uses_(uses) {
  static const std::regex import(
      R"(^import (?:\{-# SOURCE #-\} )?qualified GI\.([^. ]+)\.(Structs|Unions)\.([^. ]+) as (\S+)$)");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    std::match_results<std::string_view::const_iterator> m;
    if (startsWith(line, "import ") && std::regex_match(line.begin(), line.end(), m, import)) {
      aliases_[m[4].str()] = TypeModule{m[1].str(), m[2].str(), m[3].str()};
    } else if (startsWith(line, "foreign import ")) {
      imports_[i] = readArgs(lines, i);
    } else if (startsWith(line, "type C_")) {
      const auto eq = line.find(" =");
      if (eq != std::string_view::npos)
        synonyms_[std::string(line.substr(5, eq - 5))] = readArgs(lines, i);
    }
  }
}

std::optional<TypeModule> Declarations::resolve(const std::string& haskell) const {
  const std::string t = innermostType(haskell);
  if (t == "GValue" || t == "B.GValue.GValue") return TypeModule{"", "", "GValue"};
  const auto dot = t.rfind('.');
  if (dot == std::string::npos) {
    if (uses_.isTypeModule && t == uses_.own.name) return uses_.own;
    return std::nullopt;
  }
  const auto it = aliases_.find(t.substr(0, dot));
  if (it == aliases_.end() || it->second.name != t.substr(dot + 1)) return std::nullopt;
  return it->second;
}

const ForeignArgs* Declarations::argsBefore(std::size_t i) const {
  auto it = imports_.upper_bound(i);
  if (it == imports_.begin()) return nullptr;
  --it;
  if (it->second.synonym.empty()) return &it->second;
  const auto s = synonyms_.find(it->second.synonym);
  return s == synonyms_.end() ? nullptr : &s->second;
}

// The sizes a line writes, each with the helper that takes it.
std::vector<std::pair<std::string, long long>> sizesOf(std::string_view line) {
  static const std::regex sized(
      R"(\b(copyBytes|callocBytes|callocBoxedBytes|packBlockArray|unpackBlockArrayWithLength|gi'wrapBoxedBlock|allocGArray) (\d+)(\)? (\d+))?)");
  std::vector<std::pair<std::string, long long>> found;
  // Most lines hold no size: the regular expression is for those that may.
  if (line.find("Bytes ") == std::string_view::npos &&
      line.find("BlockArray") == std::string_view::npos &&
      line.find("GArray ") == std::string_view::npos &&
      line.find("BoxedBlock ") == std::string_view::npos)
    return found;
  std::string_view rest = line;
  std::match_results<std::string_view::const_iterator> m;
  while (std::regex_search(rest.begin(), rest.end(), m, sized)) {
    found.emplace_back(m[1].str(), std::stoll(m[2].str()));
    // "gi'packZeroTerminatedBlock (packBlockArray 16) 16": the helper's
    // own size comes after the packer.
    if (m[4].matched) found.emplace_back(m[1].str(), std::stoll(m[4].str()));
    rest = rest.substr(static_cast<std::size_t>(m.position(0) + m.length(0)));
  }
  return found;
}

// The type whose size the line `i` writes, as the line or the foreign
// import before it tells.
std::optional<TypeModule> sizedType(const std::vector<std::string_view>& lines, std::size_t i,
                                    const Declarations& declared, const LayoutUses& out,
                                    bool inCallocInstance) {
  static const std::regex annotated(R"(:: IO \((Ptr .*)\)\s*$)");
  static const std::regex wrapped(
      R"((?:wrapPtr|wrapBoxed|gi'wrapBoxedBlock \d+) ([A-Za-z_][\w.']*))");
  const std::string_view line = lines[i];
  std::match_results<std::string_view::const_iterator> m;
  if (std::regex_search(line.begin(), line.end(), m, annotated))
    return declared.resolve(m[1].str());
  if (std::regex_search(line.begin(), line.end(), m, wrapped)) return declared.resolve(m[1].str());
  if (inCallocInstance && out.isTypeModule) return out.own;
  const ForeignArgs* f = declared.argsBefore(i);
  if (f == nullptr) return std::nullopt;
  // A block passed to or received from C: the last word is the variable
  // that holds or will hold it, named after the argument.
  std::string var = trim(line);
  var = var.substr(var.rfind(' ') + 1);
  while (!var.empty() && var.back() == '\'') var.pop_back();
  std::string k = key(var);
  auto it = f->args.find(k);
  // A value of a Maybe, bound as "jName".
  if (it == f->args.end() && var.size() > 1 && var[0] == 'j') it = f->args.find(key(var.substr(1)));
  if (it != f->args.end()) return declared.resolve(it->second);
  if (k == "result") return declared.resolve(f->result);
  return std::nullopt;
}

// Every size the module writes, with the type it is written for.
void readSizes(const std::vector<std::string_view>& lines, const Declarations& declared,
               LayoutUses& out) {
  bool inCallocInstance = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (startsWith(line, "instance CallocPtr ")) inCallocInstance = true;
    if (line.empty()) inCallocInstance = false;
    const std::vector<std::pair<std::string, long long>> found = sizesOf(line);
    if (found.empty()) continue;
    const std::string what = found.front().first == "copyBytes"          ? "copy"
                             : found.front().first == "callocBytes"      ? "allocation"
                             : found.front().first == "callocBoxedBytes" ? "allocation"
                             : found.front().first == "allocGArray"      ? "GArray allocation"
                                                                         : "stride";
    const std::optional<TypeModule> type = sizedType(lines, i, declared, out, inCallocInstance);
    if (!type) {
      out.unresolved.push_back(std::to_string(i + 1) + ": " + trim(line));
      continue;
    }
    for (const auto& [helper, size] : found) {
      std::string w = what;
      if (helper == "callocBoxedBytes" && line.find("wrapBoxed") != std::string_view::npos)
        w = "zero constructor";
      out.sizes.push_back(SizeUse{*type, size, w, static_cast<int>(i + 1)});
    }
  }
}

// Field accessors: the documentation line names the field; the body runs
// from the signature to the next blank line.
void readFieldUses(const std::vector<std::string_view>& lines, LayoutUses& out) {
  static const std::regex doc(R"(^-- \| (?:Get|Set) the value of the “@(.*)@” field)");
  std::optional<Accessor> current;
  std::string pendingField;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    std::match_results<std::string_view::const_iterator> m;
    if (startsWith(line, "-- | ") && std::regex_search(line.begin(), line.end(), m, doc)) {
      pendingField = m[1].str();
      continue;
    }
    if (!current && !pendingField.empty()) {
      const auto sig = line.find(" :: MonadIO m => ");
      if (sig != std::string_view::npos && line.find(' ') == sig) {
        current =
            Accessor{pendingField, std::string(line.substr(0, sig)), static_cast<int>(i + 1), {}};
        pendingField.clear();
      }
      continue;
    }
    if (!current) continue;
    if (!line.empty()) {
      current->body.emplace_back(static_cast<int>(i + 1), line);
      continue;
    }
    if (auto u = fieldUse(*current)) {
      out.fields.push_back(std::move(*u));
    } else {
      out.unreadable.push_back(std::to_string(current->start) + ": " + current->name);
    }
    current.reset();
  }
}

}  // namespace

LayoutUses readLayoutUses(std::string_view text, const std::string& file) {
  LayoutUses out;
  if (auto own = typeModuleOfPath(file)) {
    out.isTypeModule = true;
    out.own = *own;
  }
  const std::vector<std::string_view> lines = linesOf(text);
  readSizes(lines, Declarations(lines, out), out);
  if (out.isTypeModule) readFieldUses(lines, out);
  return out;
}

}  // namespace cimports
