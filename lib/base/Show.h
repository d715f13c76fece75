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

#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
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

// The layout tree of a structural text form: one vector of nodes linked by
// index (first child, next sibling). A node is a slice [start, end) of the
// text; `canon` marks a slice that already is the node's one-line form (as
// `show` writes it), which is then copied whole. Built either by parsing a
// text (`prettyLayout`) or by a printer while it shows a value
// (`prettyShow`), which saves reading the text a second time.
struct LayoutNode {
  static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
  enum class Kind : std::uint8_t { Atom, App, Paren, List, Record } kind = Kind::Atom;
  char open = '(';  // Paren: '(' ; List: '[' or '(' for tuples
  bool canon = true;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::uint32_t width = 0;  // of the one-line form
  std::uint32_t firstKid = kNone;
  std::uint32_t next = kNone;
  // The field name, on the value of a record's field.
  std::uint32_t nameStart = 0;
  std::uint32_t nameLen = 0;
};

// What a printer in layout mode keeps besides the text. Each finished node
// waits in `pending` until the form around it takes it as a child. When a
// value writes text the printer cannot place in the tree (hand-written
// punctuation, writes through `out()`), `failed` is set and the text is
// parsed instead, so the layout never depends on which way it was built.
struct LayoutBuild {
  LayoutBuild() {
    nodes.reserve(128);
    pending.reserve(32);
  }
  // Ready for another value, keeping the room already taken.
  void clear() {
    nodes.clear();
    pending.clear();
    openAtom = LayoutNode::kNone;
    depth = 0;
    failed = false;
  }
  std::vector<LayoutNode> nodes;
  std::vector<std::uint32_t> pending;
  std::uint32_t openAtom = LayoutNode::kNone;  // a raw atom that the next raw text extends
  int depth = 0;
  bool failed = false;
};

class Printer {
 public:
  explicit Printer(std::string& out) : out_(out) {}
  // A printer in layout mode, writing into an empty `out`.
  Printer(std::string& out, LayoutBuild& layout) : out_(out), lay_(&layout) {}

  Printer& raw(std::string_view s) {
    if (lay_ != nullptr) layRaw(s);
    out_ += s;
    return *this;
  }
  Printer& raw(char c) { return raw(std::string_view(&c, 1)); }

  // Raw text the caller knows to hold no delimiter of the text form (a
  // constructor's name, a number's digits), so that it need not be checked.
  Printer& word(std::string_view s) {
    if (lay_ != nullptr) layWord(s);
    out_ += s;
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
    if constexpr (sizeof...(Args) == 0) {
      word(name);
    } else {
      const bool paren = d >= kAppPrec;
      const Frame f = open(paren);
      const std::size_t appStart = out_.size();
      word(name);
      ((put(' '), kid(kAppPrec, args)), ...);
      close(f, paren, [&] { makeApp(f, appStart); });
    }
  }

  // A record: `Name {f1 = v1, f2 = v2}`, field values at precedence 0.
  template <class... Fs>
  void record(int d, std::string_view name, const FieldRef<Fs>&... fields) {
    const bool paren = d >= kAppPrec;
    const Frame f = open(paren);
    const std::size_t appStart = out_.size();
    word(name);
    put(' ');
    const Frame body = open(false);
    const std::size_t recordStart = out_.size();
    put('{');
    bool first = true;
    (recordField(first, fields), ...);
    put('}');
    close(body, false, [&] { makeGroup(body, recordStart, LayoutNode::Kind::Record, '{'); });
    close(f, paren, [&] { makeApp(f, appStart); });
  }

  // Elements between `open` and `close`, ',' apart: `each(element)` calls
  // `element(value)` for each one, shown at precedence 0.
  template <class F>
  void group(char openChar, char closeChar, F&& each) {
    const Frame f = open(false);
    const std::size_t start = out_.size();
    put(openChar);
    bool first = true;
    each([&](const auto& value) {
      if (!first) put(',');
      first = false;
      kid(0, value);
    });
    put(closeChar);
    close(f, false, [&] { makeGroup(f, start, LayoutNode::Kind::List, openChar); });
  }

  // `fromList [e1,e2]`, parenthesised in an argument position.
  template <class F>
  void fromList(int d, F&& each) {
    const bool paren = d >= kAppPrec;
    const Frame f = open(paren);
    const std::size_t appStart = out_.size();
    word("fromList");
    put(' ');
    kidWith([&] { group('[', ']', each); });
    close(f, paren, [&] { makeApp(f, appStart); });
  }

  // Wraps `body` in parentheses when `cond` holds.
  template <class F>
  void parensIf(bool cond, F&& body) {
    const Frame f = open(cond);
    body();
    close(f, cond, [&] {
      if (lay_->pending.size() != f.mark + 1) lay_->failed = true;
    });
  }

  // The text, for writing past the printer: a layout is then parsed.
  std::string& out() {
    if (lay_ != nullptr) lay_->failed = true;
    return out_;
  }

  // Writes an atom that `write` appends to the text directly (a quoted
  // literal, say).
  template <class F>
  void atom(F&& write) {
    if (lay_ == nullptr) {
      write(out_);
      return;
    }
    const std::size_t start = out_.size();
    lay_->openAtom = LayoutNode::kNone;
    write(out_);
    addNode(LayoutNode{.start = static_cast<std::uint32_t>(start)});
  }

 private:
  // Forms nested deeper than this are left to the parser, whose own limit
  // then decides.
  static constexpr int kMaxLayoutDepth = 48;

  struct Frame {
    std::size_t mark = 0;   // the pending nodes before the form
    std::size_t start = 0;  // where the form's text starts
  };

  // Text of the form itself, never a node of its own.
  void put(char c) { out_ += c; }
  void put(std::string_view s) { out_ += s; }

  void layRaw(std::string_view s);
  void layWord(std::string_view s);
  void addNode(LayoutNode n);

  Frame open(bool paren) {
    Frame f;
    f.start = out_.size();
    if (lay_ != nullptr) {
      lay_->openAtom = LayoutNode::kNone;
      f.mark = lay_->pending.size();
      if (++lay_->depth > kMaxLayoutDepth) lay_->failed = true;
    }
    if (paren) put('(');
    return f;
  }
  // Ends a form: `build` turns the pending nodes since the frame's mark into
  // the form's node, which a parenthesis then wraps.
  template <class B>
  void close(const Frame& f, bool paren, B&& build) {
    if (lay_ == nullptr) {
      if (paren) put(')');
      return;
    }
    lay_->openAtom = LayoutNode::kNone;
    --lay_->depth;
    if (!lay_->failed) build();
    if (paren) {
      put(')');
      if (!lay_->failed) wrapParen(f);
    }
  }

  // Shows a payload that must come out as exactly one node.
  template <class T>
  void kid(int d, const T& value) {
    kidWith([&] { show(d, value); });
  }
  template <class F>
  void kidWith(F&& body) {
    if (lay_ == nullptr) {
      body();
      return;
    }
    lay_->openAtom = LayoutNode::kNone;
    const std::size_t before = lay_->pending.size();
    body();
    lay_->openAtom = LayoutNode::kNone;
    if (lay_->pending.size() != before + 1) lay_->failed = true;
  }

  void makeApp(const Frame& f, std::size_t start);
  void makeGroup(const Frame& f, std::size_t start, LayoutNode::Kind kind, char openChar);
  void wrapParen(const Frame& f);

  template <class T>
  void recordField(bool& first, const FieldRef<T>& f) {
    std::size_t nameStart;
    // The separator, name and " = " go in with one append.
    char lead[64];
    if (f.name.size() + 5 <= sizeof lead) {
      std::size_t n = 0;
      if (!first) {
        lead[0] = ',';
        lead[1] = ' ';
        n = 2;
      }
      nameStart = out_.size() + n;
      std::memcpy(lead + n, f.name.data(), f.name.size());
      n += f.name.size();
      std::memcpy(lead + n, " = ", 3);
      put(std::string_view(lead, n + 3));
    } else {
      if (!first) put(std::string_view(", ", 2));
      nameStart = out_.size();
      put(f.name);
      put(std::string_view(" = ", 3));
    }
    first = false;
    kid(0, f.value);
    if (lay_ != nullptr && !lay_->failed) {
      LayoutNode& v = lay_->nodes[lay_->pending.back()];
      v.nameStart = static_cast<std::uint32_t>(nameStart);
      v.nameLen = static_cast<std::uint32_t>(f.name.size());
    }
  }

  std::string& out_;
  LayoutBuild* lay_ = nullptr;
};

template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) void showsPrec(Printer& p, int d,
                                                                          I value) {
  p.parensIf(value < 0 && d > 6, [&] {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    p.word(std::string_view(buf, static_cast<std::size_t>(end - buf)));
  });
}

template <class T>
void showsPrec(Printer& p, int d, const std::optional<T>& value) {
  if (!value) {
    p.word("Nothing");
    return;
  }
  p.constructor(d, "Just", *value);
}

template <class T>
void showsPrec(Printer& p, int, const std::vector<T>& values) {
  p.group('[', ']', [&](auto&& element) {
    for (const auto& v : values) element(v);
  });
}

// A pair as a tuple: `(a,b)`.
template <class A, class B>
struct PairRef {
  const A& first;
  const B& second;
};
template <class A, class B>
void showsPrec(Printer& p, int, const PairRef<A, B>& pair) {
  p.group('(', ')', [&](auto&& element) {
    element(pair.first);
    element(pair.second);
  });
}

template <class A, class B>
void showsPrec(Printer& p, int, const std::pair<A, B>& pair) {
  p.show(0, PairRef<A, B>{pair.first, pair.second});
}

template <class K, class V, class C>
void showsPrec(Printer& p, int d, const std::map<K, V, C>& map) {
  p.fromList(d, [&](auto&& element) {
    for (const auto& [k, v] : map) element(PairRef<K, V>{k, v});
  });
}

template <class T, class C>
void showsPrec(Printer& p, int d, const std::set<T, C>& set) {
  p.fromList(d, [&](auto&& element) {
    for (const auto& v : set) element(v);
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

// A value's one-line text form with the layout tree its printer built.
struct ShownForLayout {
  std::string text;
  LayoutBuild build;
};
// Shows `value` into `into`, whose buffers are reused.
template <class T>
void showForLayout(ShownForLayout& into, const T& value) {
  into.text.clear();
  into.build.clear();
  Printer p(into.text, into.build);
  p.show(0, value);
}
template <class T>
ShownForLayout showForLayout(const T& value) {
  ShownForLayout shown;
  // Shown values are mostly large records: start with room for a few.
  shown.text.reserve(1024);
  showForLayout(shown, value);
  return shown;
}

// Appends the layout of a shown value to `out`; each line break the layout
// makes is followed by `indent`, then the layout's own indentation.
void appendPrettyLayout(std::string& out, const ShownForLayout& shown, std::string_view indent);

template <class T>
std::string prettyShow(const T& value) {
  const ShownForLayout shown = showForLayout(value);
  std::string out;
  out.reserve(shown.text.size() * 2);
  appendPrettyLayout(out, shown, {});
  return out;
}

}  // namespace corvane
