#include "base/Show.h"

#include "base/Text.h"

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

}  // namespace

void appendQuoted(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  Pending pending = Pending::None;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Most text is plain ASCII: a run of it is copied in one append, and
    // only the run's first character can need the empty escape.
    std::size_t end = pos;
    while (end < text.size() && plainInString(text[end])) ++end;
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
  appendQuoted(p.out(), text);
}
void showsPrec(Printer& p, int, const std::string& text) {
  appendQuoted(p.out(), text);
}
void showsPrec(Printer& p, int, const char* text) {
  appendQuoted(p.out(), text);
}
void showsPrec(Printer& p, int, bool b) {
  p.raw(b ? "True" : "False");
}

// ---------------------------------------------------------------------------
// Pretty layout of a structural text form.

namespace {

constexpr std::size_t kWidth = 80;

// Texts are views into the laid-out form, which outlives the tree; each
// node knows the width of its one-line form, so fitting a node is a
// comparison and printing it flat appends each character once.
struct Node {
  enum class Kind { Atom, App, Paren, List, Record } kind = Kind::Atom;
  std::string_view text;                 // Atom
  std::vector<Node> kids;                // App terms, Paren/List elements, Record values
  std::vector<std::string_view> fields;  // Record field names
  char open = '(';                       // Paren: '(' ; List: '[' or '(' for tuples
  std::size_t width = 0;                 // of the one-line form
};

class LayoutParser {
 public:
  explicit LayoutParser(std::string_view s) : s_(s) {}

  bool parse(Node& out) {
    if (!expr(out, 0)) return false;
    skipSpace();
    return pos_ == s_.size();
  }

 private:
  static constexpr int kMaxDepth = 200;

  void skipSpace() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  bool atTermStart() {
    skipSpace();
    if (pos_ >= s_.size()) return false;
    const char c = s_[pos_];
    return c != ')' && c != ']' && c != '}' && c != ',' && c != '=';
  }

  bool expr(Node& out, int depth) {
    if (depth > kMaxDepth) return false;
    if (!atTermStart() || !term(out, depth + 1)) return false;
    // Most expressions are a single term: it is parsed in place, and only an
    // application gets a vector of terms.
    if (!atTermStart()) return true;
    std::vector<Node> terms;
    terms.push_back(std::move(out));
    do {
      terms.emplace_back();
      if (!term(terms.back(), depth + 1)) return false;
    } while (atTermStart());
    out = Node{};
    out.kind = Node::Kind::App;
    out.kids = std::move(terms);
    out.width = out.kids.size() - 1;  // the separating spaces
    for (const Node& k : out.kids) out.width += k.width;
    return true;
  }

  bool term(Node& out, int depth) {
    const char c = s_[pos_];
    if (c == '"') return stringLiteral(out);
    if (c == '(' || c == '[') return group(out, depth, c, c == '(' ? ')' : ']');
    if (c == '{') return record(out, depth);
    const std::size_t start = pos_;
    while (pos_ < s_.size()) {
      const char d = s_[pos_];
      if (d == ' ' || d == '(' || d == ')' || d == '[' || d == ']' || d == '{' || d == '}' ||
          d == ',' || d == '"' || d == '=')
        break;
      ++pos_;
    }
    if (pos_ == start) return false;
    atom(out, start);
    return true;
  }

  bool stringLiteral(Node& out) {
    const std::size_t start = pos_++;
    while (pos_ < s_.size() && s_[pos_] != '"') {
      pos_ += (s_[pos_] == '\\') ? 2 : 1;
    }
    if (pos_ >= s_.size()) return false;
    ++pos_;
    atom(out, start);
    return true;
  }

  void atom(Node& out, std::size_t start) {
    out.kind = Node::Kind::Atom;
    out.text = s_.substr(start, pos_ - start);
    out.width = out.text.size();
  }

  bool group(Node& out, int depth, char open, char close) {
    ++pos_;
    std::vector<Node> elems;
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == close) {
      ++pos_;
    } else {
      for (;;) {
        Node e;
        if (!expr(e, depth + 1)) return false;
        elems.push_back(std::move(e));
        skipSpace();
        if (pos_ >= s_.size()) return false;
        if (s_[pos_] == ',') {
          ++pos_;
          continue;
        }
        if (s_[pos_] != close) return false;
        ++pos_;
        break;
      }
    }
    const bool single = open == '(' && elems.size() == 1;
    out.kind = single ? Node::Kind::Paren : Node::Kind::List;
    out.open = open;
    out.kids = std::move(elems);
    // The brackets, and a comma between elements.
    out.width = out.kids.empty() ? 2 : out.kids.size() + 1;
    for (const Node& k : out.kids) out.width += k.width;
    return true;
  }

  bool record(Node& out, int depth) {
    ++pos_;
    out.kind = Node::Kind::Record;
    out.width = 2;  // the braces
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      skipSpace();
      const std::size_t start = pos_;
      while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '=') ++pos_;
      const std::string_view name = s_.substr(start, pos_ - start);
      skipSpace();
      if (name.empty() || pos_ >= s_.size() || s_[pos_] != '=') return false;
      ++pos_;
      Node v;
      if (!expr(v, depth + 1)) return false;
      if (!out.fields.empty()) out.width += 2;  // ", "
      out.width += name.size() + 3 + v.width;   // "name = value"
      out.fields.push_back(name);
      out.kids.push_back(std::move(v));
      skipSpace();
      if (pos_ >= s_.size()) return false;
      if (s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (s_[pos_] != '}') return false;
      ++pos_;
      break;
    }
    return true;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

char closing(char open) {
  return open == '(' ? ')' : ']';
}

// The one-line form: single spaces between applied terms, none after commas
// in lists and tuples, ", " and " = " in records.
void renderFlat(const Node& n, std::string& out) {
  switch (n.kind) {
    case Node::Kind::Atom:
      out += n.text;
      break;
    case Node::Kind::App:
      for (std::size_t i = 0; i < n.kids.size(); ++i) {
        if (i > 0) out += ' ';
        renderFlat(n.kids[i], out);
      }
      break;
    case Node::Kind::Paren:
    case Node::Kind::List:
      out += n.open;
      for (std::size_t i = 0; i < n.kids.size(); ++i) {
        if (i > 0) out += ',';
        renderFlat(n.kids[i], out);
      }
      out += closing(n.open);
      break;
    case Node::Kind::Record:
      out += '{';
      for (std::size_t i = 0; i < n.kids.size(); ++i) {
        if (i > 0) out += ", ";
        out += n.fields[i];
        out += " = ";
        renderFlat(n.kids[i], out);
      }
      out += '}';
      break;
  }
}

void newline(std::string& out, std::size_t col) {
  out += '\n';
  out.append(col, ' ');
}

void render(const Node& n, std::size_t col, std::string& out) {
  if (col + n.width <= kWidth || n.kind == Node::Kind::Atom) {
    renderFlat(n, out);
    return;
  }
  switch (n.kind) {
    case Node::Kind::Atom:
      break;
    case Node::Kind::App: {
      renderFlat(n.kids[0], out);
      for (std::size_t i = 1; i < n.kids.size(); ++i) {
        newline(out, col + 2);
        render(n.kids[i], col + 2, out);
      }
      break;
    }
    case Node::Kind::Paren:
      out += '(';
      render(n.kids[0], col + 1, out);
      out += ')';
      break;
    case Node::Kind::List: {
      for (std::size_t i = 0; i < n.kids.size(); ++i) {
        if (i > 0) newline(out, col);
        out += (i == 0 ? n.open : ',');
        out += ' ';
        render(n.kids[i], col + 2, out);
      }
      newline(out, col);
      out += closing(n.open);
      break;
    }
    case Node::Kind::Record: {
      for (std::size_t i = 0; i < n.kids.size(); ++i) {
        if (i > 0) newline(out, col);
        out += (i == 0 ? "{ " : ", ");
        out += n.fields[i];
        out += " = ";
        render(n.kids[i], col + 2 + n.fields[i].size() + 3, out);
      }
      newline(out, col);
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string prettyLayout(std::string_view textForm) {
  Node root;
  LayoutParser parser(textForm);
  if (!parser.parse(root)) return std::string(textForm);
  std::string out;
  out.reserve(textForm.size() * 2);
  render(root, 0, out);
  return out;
}

}  // namespace corvane
