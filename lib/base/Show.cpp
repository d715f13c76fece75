#include "base/Show.h"

#include <algorithm>
#include <cstring>

#include "base/ShowLayout.h"
#include "base/Text.h"
#include "base/Words.h"

namespace corvane {

std::string_view asciiControlName(char32_t c) {
  static constexpr std::string_view kControlNames[] = {
      "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",   "n",
      "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
      "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  return c < 32 ? kControlNames[c] : std::string_view();
}

namespace {

// What an escape needs to know about the character written after it: a
// numeric escape may not be followed by a digit and "\SO" may not be
// followed by 'H' without the empty escape "\&".
enum class Pending { None, Numeric, SO };

// Writes the escape of one character that is no plain printable one in a
// literal quoted by `quote` (string and character literals differ only in
// which quote needs a backslash).
Pending appendEscaped(std::string& out, char32_t c, char quote) {
  if (c == static_cast<unsigned char>(quote)) {
    out += '\\';
    out += quote;
  } else if (c == '\\') {
    out += "\\\\";
  } else if (c >= 32 && c <= 126) {
    out += static_cast<char>(c);
  } else if (c == 127) {
    out += "\\DEL";
  } else if (c < 32) {
    out += '\\';
    out += asciiControlName(c);
    if (c == 14) return Pending::SO;
  } else {
    out += '\\';
    out += std::to_string(static_cast<std::uint32_t>(c));
    return Pending::Numeric;
  }
  return Pending::None;
}

// A byte that stands for itself in a string literal.
bool plainInString(char c) {
  return c >= 32 && c <= 126 && c != '"' && c != '\\';
}

// Whether one of the eight bytes of `w` does not stand for itself in a
// string literal, tested on all of them at once.
bool wordNeedsEscape(std::uint64_t w) {
  return hasByteBelow(w, 32) || hasHighByte(w) || hasByte(w, 127) || hasByte(w, '"') ||
         hasByte(w, '\\');
}

// The end of the run of plain bytes of `text` from `pos`.
std::size_t plainRunEnd(std::string_view text, std::size_t pos) {
  std::size_t end = skipPlainWords(text, pos, [](std::uint64_t w) { return !wordNeedsEscape(w); });
  while (end < text.size() && plainInString(text[end])) ++end;
  return end;
}

// Puts the empty escape between the two characters of every "/*" and "*/"
// of the literal's body from `from` on: GHC's C preprocessor, which reads
// every generated module first, would take them for the ends of a C comment
// wherever the literal stands, in a comment line too. No escape holds "/" or
// "*", so each pair is two characters of the text.
void breakCommentMarks(std::string& out, std::size_t from) {
  std::size_t star = out.find('*', from);
  if (star == std::string::npos) return;
  std::string body = out.substr(from);
  out.resize(from);
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (i > 0 && ((body[i - 1] == '/' && body[i] == '*') || (body[i - 1] == '*' && body[i] == '/')))
      out += "\\&";
    out += body[i];
  }
}

}  // namespace

void appendQuoted(std::string& out, std::string_view text) {
  // Most texts quoted are short names with nothing to escape and no "*" of
  // a C comment mark: the literal goes in with one append.
  constexpr std::size_t kShort = 62;
  if (text.size() <= kShort && plainRunEnd(text, 0) == text.size() &&
      text.find('*') == std::string_view::npos) {
    char literal[kShort + 2];
    literal[0] = '"';
    // An empty view may hold no pointer, which memcpy must not be given.
    if (!text.empty()) std::memcpy(literal + 1, text.data(), text.size());
    literal[text.size() + 1] = '"';
    out.append(literal, text.size() + 2);
    return;
  }
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  const std::size_t body = out.size();
  Pending pending = Pending::None;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Most text is plain ASCII: a run of it is copied in one append, and
    // only the run's first character can need the empty escape.
    const std::size_t end = plainRunEnd(text, pos);
    if (end > pos) {
      const char first = text[pos];
      if ((pending == Pending::Numeric && first >= '0' && first <= '9') ||
          (pending == Pending::SO && first == 'H')) {
        out += "\\&";
      }
      pending = Pending::None;
      out.append(text, pos, end - pos);
      pos = end;
      continue;
    }
    char32_t c;
    std::size_t len;
    if (!decodeUtf8(text, pos, c, len)) c = 0xFFFD;
    pos += len;
    pending = appendEscaped(out, c, '"');
  }
  breakCommentMarks(out, body);
  out += '"';
}

std::string quoteText(std::string_view text) {
  std::string out;
  appendQuoted(out, text);
  return out;
}

std::string quoteChar(char32_t c) {
  std::string out = "'";
  appendEscaped(out, c, '\'');
  out += '\'';
  return out;
}

void showsPrec(Printer& p, int, std::string_view text) {
  p.atom([&](std::string& out) { appendQuoted(out, text); });
}
void showsPrec(Printer& p, int d, const std::string& text) {
  showsPrec(p, d, std::string_view(text));
}
void showsPrec(Printer& p, int d, const char* text) {
  showsPrec(p, d, std::string_view(text));
}
void showsPrec(Printer& p, int, bool b) {
  p.word(b ? "True" : "False");
}

// ---------------------------------------------------------------------------
// The layout tree built while showing. The nodes are those the parser below
// reads from the same text: every form comes out in its one-line spacing, so
// each node's width is its length.

namespace {

// The bytes that end an atom of a structural text form.
struct DelimiterTable {
  bool at[256] = {};
  constexpr DelimiterTable() {
    for (const char c : std::string_view(" ()[]{},\"=")) at[static_cast<unsigned char>(c)] = true;
  }
};
constexpr DelimiterTable kDelimiters;

bool hasDelimiter(std::string_view s) {
  for (const char c : s) {
    if (kDelimiters.at[static_cast<unsigned char>(c)]) return true;
  }
  return false;
}

}  // namespace

void Printer::layRaw(std::string_view s) {
  if (hasDelimiter(s)) {
    lay_->failed = true;
    return;
  }
  layWord(s);
}

void Printer::layWord(std::string_view s) {
  LayoutBuild& b = *lay_;
  if (b.failed || s.empty()) return;
  // Pieces of one word written one after the other read as one atom.
  if (b.openAtom != LayoutNode::kNone && b.nodes[b.openAtom].end == out_.size()) {
    LayoutNode& n = b.nodes[b.openAtom];
    n.end += static_cast<std::uint32_t>(s.size());
    n.width = n.end - n.start;
    return;
  }
  LayoutNode n;
  n.start = static_cast<std::uint32_t>(out_.size());
  n.end = static_cast<std::uint32_t>(out_.size() + s.size());
  n.width = n.end - n.start;
  b.openAtom = static_cast<std::uint32_t>(b.nodes.size());
  b.pending.push_back(b.openAtom);
  b.nodes.push_back(n);
}

void Printer::addNode(LayoutNode n) {
  n.end = static_cast<std::uint32_t>(out_.size());
  n.width = n.end - n.start;
  lay_->pending.push_back(static_cast<std::uint32_t>(lay_->nodes.size()));
  lay_->nodes.push_back(n);
}

void Printer::makeApp(const Frame& f, std::size_t start) {
  LayoutBuild& b = *lay_;
  if (b.pending.size() < f.mark + 2) {
    b.failed = true;
    return;
  }
  LayoutNode app;
  app.kind = LayoutNode::Kind::App;
  app.start = static_cast<std::uint32_t>(start);
  // An application among the terms of another one (a payload shown without
  // its parentheses) reads as more terms of the outer one.
  std::uint32_t last = LayoutNode::kNone;
  const auto link = [&](std::uint32_t k) {
    (last == LayoutNode::kNone ? app.firstKid : b.nodes[last].next) = k;
    last = k;
  };
  for (std::size_t i = f.mark; i < b.pending.size(); ++i) {
    const std::uint32_t k = b.pending[i];
    if (b.nodes[k].kind != LayoutNode::Kind::App) {
      link(k);
      continue;
    }
    for (std::uint32_t g = b.nodes[k].firstKid; g != LayoutNode::kNone;) {
      const std::uint32_t next = b.nodes[g].next;
      b.nodes[g].next = LayoutNode::kNone;
      link(g);
      g = next;
    }
  }
  b.pending.resize(f.mark);
  addNode(app);
}

void Printer::makeGroup(const Frame& f, std::size_t start, LayoutNode::Kind kind, char openChar) {
  LayoutBuild& b = *lay_;
  LayoutNode g;
  g.kind = kind;
  g.open = openChar;
  g.start = static_cast<std::uint32_t>(start);
  std::uint32_t last = LayoutNode::kNone;
  for (std::size_t i = f.mark; i < b.pending.size(); ++i) {
    const std::uint32_t k = b.pending[i];
    (last == LayoutNode::kNone ? g.firstKid : b.nodes[last].next) = k;
    last = k;
  }
  if (kind == LayoutNode::Kind::List && openChar == '(' && b.pending.size() == f.mark + 1)
    g.kind = LayoutNode::Kind::Paren;
  b.pending.resize(f.mark);
  addNode(g);
}

void Printer::wrapParen(const Frame& f) {
  LayoutBuild& b = *lay_;
  if (b.pending.size() != f.mark + 1) {
    b.failed = true;
    return;
  }
  LayoutNode paren;
  paren.kind = LayoutNode::Kind::Paren;
  paren.start = static_cast<std::uint32_t>(f.start);
  paren.firstKid = b.pending.back();
  b.pending.pop_back();
  addNode(paren);
}

// ---------------------------------------------------------------------------
// Pretty layout of a structural text form.

namespace {

constexpr std::size_t kWidth = kLayoutWidth;
constexpr std::uint32_t kNone = LayoutNode::kNone;
using Node = LayoutNode;

class LayoutParser {
 public:
  LayoutParser(std::string_view s, std::vector<Node>& nodes) : s_(s), nodes_(nodes) {}

  // The root's index, or kNone when the text is no structural form.
  std::size_t parse() {
    std::size_t root;
    if (!expr(root, 0)) return kNone;
    skipSpace();
    return pos_ == s_.size() ? root : kNone;
  }

 private:
  static constexpr int kMaxDepth = 200;

  // The scanning loops run on locals: a store to the member position could
  // alias the text's size, which would be reloaded for every byte.
  void skipSpace() {
    std::size_t p = pos_;
    while (p < s_.size() && s_[p] == ' ') ++p;
    pos_ = p;
  }
  bool atTermStart() {
    skipSpace();
    if (pos_ >= s_.size()) return false;
    const char c = s_[pos_];
    return c != ')' && c != ']' && c != '}' && c != ',' && c != '=';
  }

  std::size_t add(const Node& n) {
    nodes_.push_back(n);
    return nodes_.size() - 1;
  }

  bool expr(std::size_t& out, int depth) {
    if (depth > kMaxDepth) return false;
    if (!atTermStart() || !term(out, depth + 1)) return false;
    if (!atTermStart()) return true;
    // An application: its terms are one space apart in the one-line form.
    Node app;
    app.kind = Node::Kind::App;
    app.firstKid = out;
    app.start = nodes_[out].start;
    app.width = nodes_[out].width;
    app.canon = nodes_[out].canon;
    std::size_t last = out;
    do {
      std::size_t t;
      if (!term(t, depth + 1)) return false;
      const Node& k = nodes_[t];
      app.canon = app.canon && k.canon && k.start == nodes_[last].end + 1;
      app.width += 1 + k.width;
      nodes_[last].next = t;
      last = t;
    } while (atTermStart());
    app.end = nodes_[last].end;
    out = add(app);
    return true;
  }

  bool term(std::size_t& out, int depth) {
    const char c = s_[pos_];
    if (c == '"') return stringLiteral(out);
    if (c == '(' || c == '[') return group(out, depth, c, c == '(' ? ')' : ']');
    if (c == '{') return record(out, depth);
    const std::size_t start = pos_;
    std::size_t p = start;
    while (p < s_.size() && !kDelimiters.at[static_cast<unsigned char>(s_[p])]) ++p;
    pos_ = p;
    if (pos_ == start) return false;
    out = atom(start);
    return true;
  }

  bool stringLiteral(std::size_t& out) {
    const std::size_t start = pos_;
    std::size_t p = start + 1;
    while (p < s_.size() && s_[p] != '"') {
      p += (s_[p] == '\\') ? 2 : 1;
    }
    pos_ = p;
    if (pos_ >= s_.size()) return false;
    ++pos_;
    out = atom(start);
    return true;
  }

  std::size_t atom(std::size_t start) {
    Node n;
    n.start = start;
    n.end = pos_;
    n.width = pos_ - start;
    return add(n);
  }

  // Elements are one comma apart in the one-line form, with no space inside
  // the brackets.
  bool group(std::size_t& out, int depth, char open, char close) {
    Node g;
    g.start = pos_++;
    g.open = open;
    std::size_t count = 0;
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == close) {
      ++pos_;
    } else {
      std::size_t last = kNone;
      std::size_t expected = g.start + 1;
      for (;;) {
        std::size_t e;
        if (!expr(e, depth + 1)) return false;
        const Node& k = nodes_[e];
        g.canon = g.canon && k.canon && k.start == expected;
        g.width += k.width;
        (last == kNone ? g.firstKid : nodes_[last].next) = e;
        last = e;
        ++count;
        skipSpace();
        if (pos_ >= s_.size()) return false;
        g.canon = g.canon && pos_ == nodes_[e].end;
        if (s_[pos_] == ',') {
          expected = ++pos_;
          continue;
        }
        if (s_[pos_] != close) return false;
        ++pos_;
        break;
      }
    }
    g.end = pos_;
    if (count == 0) g.canon = g.end == g.start + 2;
    g.kind = open == '(' && count == 1 ? Node::Kind::Paren : Node::Kind::List;
    // The brackets, and a comma between elements.
    g.width += count == 0 ? 2 : count + 1;
    out = add(g);
    return true;
  }

  // Fields are "name = value", ", " apart, with no space inside the braces.
  bool record(std::size_t& out, int depth) {
    Node r;
    r.kind = Node::Kind::Record;
    r.start = pos_++;
    r.width = 2;  // the braces
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      r.end = pos_;
      r.canon = r.end == r.start + 2;
      out = add(r);
      return true;
    }
    std::size_t last = kNone;
    std::size_t expected = r.start + 1;
    for (;;) {
      skipSpace();
      const std::size_t nameStart = pos_;
      std::size_t nameEnd = nameStart;
      while (nameEnd < s_.size() && s_[nameEnd] != ' ' && s_[nameEnd] != '=') ++nameEnd;
      pos_ = nameEnd;
      skipSpace();
      if (nameEnd == nameStart || pos_ >= s_.size() || s_[pos_] != '=') return false;
      ++pos_;
      std::size_t v;
      if (!expr(v, depth + 1)) return false;
      Node& k = nodes_[v];
      k.nameStart = nameStart;
      k.nameLen = nameEnd - nameStart;
      r.canon = r.canon && k.canon && nameStart == expected && k.start == nameEnd + 3 &&
                s_[nameEnd] == ' ' && s_[nameEnd + 1] == '=';
      if (last != kNone) r.width += 2;     // ", "
      r.width += k.nameLen + 3 + k.width;  // "name = value"
      (last == kNone ? r.firstKid : nodes_[last].next) = v;
      last = v;
      skipSpace();
      if (pos_ >= s_.size()) return false;
      r.canon = r.canon && pos_ == nodes_[v].end;
      if (s_[pos_] == ',') {
        ++pos_;
        expected = pos_ + 1;
        continue;
      }
      if (s_[pos_] != '}') return false;
      ++pos_;
      break;
    }
    r.end = pos_;
    out = add(r);
    return true;
  }

  std::string_view s_;
  std::vector<Node>& nodes_;
  std::size_t pos_ = 0;
};

char closing(char open) {
  return open == '(' ? ')' : ']';
}

class LayoutRenderer {
 public:
  LayoutRenderer(std::string_view s, const std::vector<Node>& nodes, std::string& out,
                 std::string_view indent = {})
      : s_(s), nodes_(nodes), out_(out), indent_(indent) {
    // A line break with its indentation is one append of a prefix of this.
    if (1 + indent.size() + kWidth <= sizeof pad_) {
      padLen_ = 1 + indent.size() + kWidth;
      pad_[0] = '\n';
      std::copy(indent.begin(), indent.end(), pad_ + 1);
      std::fill(pad_ + 1 + indent.size(), pad_ + padLen_, ' ');
    }
  }

  // The one-line form: single spaces between applied terms, none after
  // commas in lists and tuples, ", " and " = " in records.
  void flat(std::size_t i) {
    const Node& n = nodes_[i];
    if (n.canon) {
      out_.append(s_.data() + n.start, n.end - n.start);
      return;
    }
    switch (n.kind) {
      case Node::Kind::Atom:
        break;
      case Node::Kind::App:
        for (std::size_t k = n.firstKid; k != kNone; k = nodes_[k].next) {
          if (k != n.firstKid) out_ += ' ';
          flat(k);
        }
        break;
      case Node::Kind::Paren:
      case Node::Kind::List:
        out_ += n.open;
        for (std::size_t k = n.firstKid; k != kNone; k = nodes_[k].next) {
          if (k != n.firstKid) out_ += ',';
          flat(k);
        }
        out_ += closing(n.open);
        break;
      case Node::Kind::Record:
        out_ += '{';
        for (std::size_t k = n.firstKid; k != kNone; k = nodes_[k].next) {
          if (k != n.firstKid) out_ += ", ";
          appendName(nodes_[k]);
          out_ += " = ";
          flat(k);
        }
        out_ += '}';
        break;
    }
  }

  void render(std::size_t i, std::size_t col) {
    const Node& n = nodes_[i];
    if (col + n.width <= kWidth || n.kind == Node::Kind::Atom) {
      flat(i);
      return;
    }
    switch (n.kind) {
      case Node::Kind::Atom:
        break;
      case Node::Kind::App:
        flat(n.firstKid);
        for (std::size_t k = nodes_[n.firstKid].next; k != kNone; k = nodes_[k].next) {
          newline(col + 2);
          render(k, col + 2);
        }
        break;
      case Node::Kind::Paren:
        out_ += '(';
        render(n.firstKid, col + 1);
        out_ += ')';
        break;
      case Node::Kind::List:
        for (std::size_t k = n.firstKid; k != kNone; k = nodes_[k].next) {
          if (k != n.firstKid) newline(col);
          const char lead[2] = {k == n.firstKid ? n.open : ',', ' '};
          out_.append(lead, 2);
          render(k, col + 2);
        }
        newline(col);
        out_ += closing(n.open);
        break;
      case Node::Kind::Record:
        for (std::size_t k = n.firstKid; k != kNone; k = nodes_[k].next) {
          const Node& v = nodes_[k];
          const bool first = k == n.firstKid;
          const std::size_t valueCol = col + 2 + v.nameLen + 3;
          if (first) {
            out_.append("{ ", 2);
          } else {
            newline(col);
          }
          // A field of a record in one-line form whose value stays on the
          // line is its text as it stands, with the ", " before it.
          if (n.canon && (valueCol + v.width <= kWidth || v.kind == Node::Kind::Atom)) {
            const std::size_t from = first ? v.nameStart : v.nameStart - 2;
            out_.append(s_.data() + from, v.end - from);
            continue;
          }
          if (!first) out_.append(", ", 2);
          appendName(v);
          out_.append(" = ", 3);
          render(k, valueCol);
        }
        newline(col);
        out_ += '}';
        break;
    }
  }

 private:
  void appendName(const Node& value) { out_.append(s_.data() + value.nameStart, value.nameLen); }
  void newline(std::size_t col) {
    if (1 + indent_.size() + col <= padLen_) {
      out_.append(pad_, 1 + indent_.size() + col);
      return;
    }
    out_ += '\n';
    out_ += indent_;
    out_.append(col, ' ');
  }

  std::string_view s_;
  const std::vector<Node>& nodes_;
  std::string& out_;
  std::string_view indent_;
  char pad_[160];
  std::size_t padLen_ = 0;
};

}  // namespace

bool appendPrettyLayoutAt(std::string& out, const ShownForLayout& shown, std::string_view indent,
                          std::size_t col) {
  const std::string_view text = shown.text;
  const LayoutBuild& build = shown.build;
  if (!build.failed && build.pending.size() == 1) {
    const std::uint32_t root = build.pending[0];
    if (build.nodes[root].start == 0 && build.nodes[root].end == text.size()) {
      LayoutRenderer(text, build.nodes, out, indent).render(root, col);
      return true;
    }
  }
  std::vector<Node> nodes;
  nodes.reserve(text.size() / 8 + 8);
  const std::size_t root = LayoutParser(text, nodes).parse();
  if (root == kNone) return false;
  LayoutRenderer(text, nodes, out, indent).render(root, col);
  return true;
}

void appendPrettyLayout(std::string& out, const ShownForLayout& shown, std::string_view indent) {
  if (!appendPrettyLayoutAt(out, shown, indent, 0)) out += shown.text;
}

void appendLayoutBreak(std::string& out, std::string_view indent, std::size_t col) {
  out.reserve(out.size() + 1 + indent.size() + col);
  out += '\n';
  out += indent;
  out.append(col, ' ');
}

std::string prettyLayout(std::string_view textForm) {
  std::vector<Node> nodes;
  nodes.reserve(textForm.size() / 8 + 8);
  const std::size_t root = LayoutParser(textForm, nodes).parse();
  if (root == kNone) return std::string(textForm);
  std::string out;
  out.reserve(textForm.size() * 2);
  LayoutRenderer(textForm, nodes, out).render(root, 0);
  return out;
}

}  // namespace corvane
