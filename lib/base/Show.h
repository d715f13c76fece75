// The structural text form of model values.
//
// Every model value describes itself to one printer through a
// `showsPrec(Printer&, int precedence, const T&)` overload. The forms are
// those of a derived Haskell `Show` instance, because they are written into
// generated Haskell code and into messages users compare against:
//   - constructors with positional payloads: `TCArray False (-1) 0 (TBasicType TUTF8)`
//   - records: `Name {namespace = "GLib", name = "List"}`
//   - texts as Haskell string literals, optionals as `Nothing`/`Just x`,
//     lists as `[a,b]`, maps as `fromList [(k,v)]`.
// Records and constructors are printed with `Printer::record` and
// `Printer::constructor`; nobody writes `"Name {namespace = "` by hand.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

class Printer;

// Precedence of a constructor's payload position.
inline constexpr int kAppPrec = 11;

// The escape name of an ASCII control character below 32 as Haskell writes
// it after a backslash ("NUL", "a", "n", "ESC", ...).
std::string_view asciiControlName(char32_t c);

// Appends `text` as a Haskell string literal (quotes included).
void appendQuoted(std::string& out, std::string_view text);
std::string quoteText(std::string_view text);
// A Haskell character literal of `c`, quotes included: '\'' and '\\'
// escaped, controls by their escape names, DEL and beyond as numeric
// escapes.
std::string quoteChar(char32_t c);

// Standard forms, declared before the printer so that its templates find them.
void showsPrec(Printer& p, int d, std::string_view text);
void showsPrec(Printer& p, int d, const std::string& text);
void showsPrec(Printer& p, int d, const char* text);
void showsPrec(Printer& p, int d, bool b);
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) void showsPrec(Printer& p, int d,
                                                                          I value);
template <class T>
void showsPrec(Printer& p, int d, const std::optional<T>& value);
template <class T>
void showsPrec(Printer& p, int d, const std::vector<T>& values);
template <class A, class B>
void showsPrec(Printer& p, int d, const std::pair<A, B>& pair);
template <class K, class V, class C>
void showsPrec(Printer& p, int d, const std::map<K, V, C>& map);
template <class T, class C>
void showsPrec(Printer& p, int d, const std::set<T, C>& set);

// A named field of a record, as handed to `Printer::record`.
template <class T>
struct FieldRef {
  std::string_view name;
  const T& value;
};
template <class T>
FieldRef<T> field(std::string_view name, const T& value) {
  return {name, value};
}

class Printer {
 public:
  explicit Printer(std::string& out) : out_(out) {}

  Printer& raw(std::string_view s) {
    out_ += s;
    return *this;
  }
  Printer& raw(char c) {
    out_ += c;
    return *this;
  }

  template <class T>
  Printer& show(int d, const T& value) {
    showsPrec(*this, d, value);
    return *this;
  }

  // A constructor applied to positional payloads, each at precedence 11;
  // parenthesised in an argument position when it has a payload.
  template <class... Args>
  void constructor(int d, std::string_view name, const Args&... args) {
    const bool paren = sizeof...(Args) > 0 && d >= kAppPrec;
    if (paren) raw('(');
    raw(name);
    ((raw(' '), show(kAppPrec, args)), ...);
    if (paren) raw(')');
  }

  // A record: `Name {f1 = v1, f2 = v2}`, field values at precedence 0.
  template <class... Fs>
  void record(int d, std::string_view name, const FieldRef<Fs>&... fields) {
    const bool paren = d >= kAppPrec;
    if (paren) raw('(');
    raw(name).raw(" {");
    bool first = true;
    (recordField(first, fields), ...);
    raw('}');
    if (paren) raw(')');
  }

  // Wraps `body` in parentheses when `cond` holds.
  template <class F>
  void parensIf(bool cond, F&& body) {
    if (cond) raw('(');
    body();
    if (cond) raw(')');
  }

  std::string& out() { return out_; }

 private:
  template <class T>
  void recordField(bool& first, const FieldRef<T>& f) {
    if (!first) out_.append(", ", 2);
    first = false;
    out_.append(f.name);
    out_.append(" = ", 3);
    show(0, f.value);
  }

  std::string& out_;
};

template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) void showsPrec(Printer& p, int d,
                                                                          I value) {
  const bool paren = value < 0 && d > 6;
  if (paren) p.raw('(');
  p.raw(std::to_string(value));
  if (paren) p.raw(')');
}

template <class T>
void showsPrec(Printer& p, int d, const std::optional<T>& value) {
  if (!value) {
    p.raw("Nothing");
    return;
  }
  p.constructor(d, "Just", *value);
}

template <class T>
void showsPrec(Printer& p, int, const std::vector<T>& values) {
  p.raw('[');
  bool first = true;
  for (const auto& v : values) {
    if (!first) p.raw(',');
    first = false;
    p.show(0, v);
  }
  p.raw(']');
}

template <class A, class B>
void showsPrec(Printer& p, int, const std::pair<A, B>& pair) {
  p.raw('(').show(0, pair.first).raw(',').show(0, pair.second).raw(')');
}

template <class K, class V, class C>
void showsPrec(Printer& p, int d, const std::map<K, V, C>& map) {
  p.parensIf(d >= kAppPrec, [&] {
    p.raw("fromList [");
    bool first = true;
    for (const auto& [k, v] : map) {
      if (!first) p.raw(',');
      first = false;
      p.raw('(').show(0, k).raw(',').show(0, v).raw(')');
    }
    p.raw(']');
  });
}

template <class T, class C>
void showsPrec(Printer& p, int d, const std::set<T, C>& set) {
  p.parensIf(d >= kAppPrec, [&] {
    p.raw("fromList [");
    bool first = true;
    for (const auto& v : set) {
      if (!first) p.raw(',');
      first = false;
      p.show(0, v);
    }
    p.raw(']');
  });
}

// The text form of a value at precedence `d` (0: top level).
template <class T>
std::string showPrec(int d, const T& value) {
  std::string out;
  Printer p(out);
  p.show(d, value);
  return out;
}

template <class T>
std::string show(const T& value) {
  return showPrec(0, value);
}

// Re-lays a structural text form out over several indented lines when it
// does not fit in 80 columns (records one field per line, lists one element
// per line). Texts that are not a well-formed structural form are returned
// unchanged.
std::string prettyLayout(std::string_view textForm);

template <class T>
std::string prettyShow(const T& value) {
  // Shown values are mostly large records: start with room for a few.
  std::string text;
  text.reserve(1024);
  Printer p(text);
  p.show(0, value);
  return prettyLayout(text);
}

}  // namespace corvane
