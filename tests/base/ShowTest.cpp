#include <gtest/gtest.h>

#include "base/Show.h"
#include "base/Util.h"
#include "gir/Allocation.h"
#include "gir/Arg.h"
#include "gir/BasicTypes.h"
#include "gir/Documentation.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

Type utf8() {
  return basic(BasicType::TUTF8);
}
Name glibList() {
  return Name{"GLib", "List"};
}

// Values whose text forms a printer cannot build the layout tree of by
// itself, or builds only by joining what it was handed.
struct HandWritten {  // punctuation written as raw text
  std::string inner;
};
void showsPrec(Printer& p, int, const HandWritten& h) {
  p.raw("Hand (").show(0, h.inner).raw(")");
}
struct PastPrinter {};  // text written around the printer
void showsPrec(Printer& p, int, const PastPrinter&) {
  p.out() += "Past";
}
struct Bare {  // a payload-taking constructor shown without its parentheses
  Type t;
};
void showsPrec(Printer& p, int, const Bare& b) {
  p.constructor(0, "Bare", b.t, -1);
}
struct Pieces {};  // one word written in pieces
void showsPrec(Printer& p, int, const Pieces&) {
  p.raw("Pie").raw("ces");
}

// A value inside a record too wide for one line, once as a field and once
// as a constructor's payload.
template <class T>
struct Framed {
  const T& value;
};
template <class T>
void showsPrec(Printer& p, int d, const Framed<T>& f) {
  const std::string pad(50, 'p');
  const std::optional<T> just(f.value);
  p.record(d, "Framed", field("pad", pad), field("value", f.value), field("just", just));
}

Type nestedList(int depth) {
  Type t = utf8();
  for (int i = 0; i < depth; ++i) t = Type(TGList{t});
  return t;
}

TEST(Show, TextFormsOfTheModel) {
  struct Case {
    std::string expected;
    std::string actual;
  };
  const Case cases[] = {
      {"TUTF8", show(BasicType::TUTF8)},
      {"Ttime_t", show(BasicType::Ttime_t)},
      {"TransferContainer", show(Transfer::TransferContainer)},
      {"Name {namespace = \"GLib\", name = \"List\"}", show(glibList())},
      {"Alias (Name {namespace = \"GLib\", name = \"List\"})", show(Alias{glibList()})},
      {"TBasicType TUTF8", show(utf8())},
      {"TCArray False (-1) 0 (TBasicType TUTF8)", show(Type(TCArray{false, -1, 0, utf8()}))},
      {"TCArray True (-1) (-1) (TBasicType TUTF8)", show(Type(TCArray{true, -1, -1, utf8()}))},
      {"TGHash (TBasicType TUTF8) (TBasicType TPtr)",
       show(Type(TGHash{utf8(), basic(BasicType::TPtr)}))},
      {"TGClosure Nothing", show(Type(TGClosure{}))},
      {"TGClosure (Just (TBasicType TPtr))",
       show(Type(TGClosure{Box<Type>(basic(BasicType::TPtr))}))},
      {"TGClosure (Just TGValue)", show(Type(TGClosure{Box<Type>(Type(TGValue{}))}))},
      {"TInterface (Name {namespace = \"GObject\", name = \"Object\"})",
       show(interfaceType("GObject", "Object"))},
      {"TGList (TInterface (Name {namespace = \"GObject\", name = \"Object\"}))",
       show(Type(TGList{interfaceType("GObject", "Object")}))},
      {"[Name {namespace = \"GLib\", name = \"List\"},Name {namespace = \"GLib\", name = "
       "\"SList\"}]",
       show(std::vector<Name>{glibList(), Name{"GLib", "SList"}})},
      {"[]", show(std::vector<Name>{})},
      {"Documentation {rawDocText = Nothing, sinceVersion = Just \"1.0\"}",
       show(Documentation{std::nullopt, "1.0"})},
      {"DeprecationInfo {deprecatedSinceVersion = Just \"1.0\", deprecationMessage = Nothing}",
       show(DeprecationInfo{"1.0", std::nullopt})},
      {"AllocationInfo {allocCalloc = AllocationOpUnknown, allocCopy = AllocationOp \"copy\", "
       "allocFree = AllocationOpUnknown}",
       show(AllocationInfo{.allocCopy = AllocationOp::known("copy")})},
      {"fromList [(\"a\",1),(\"b\",-2)]", show(std::map<std::string, int>{{"b", -2}, {"a", 1}})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual);
}

TEST(Show, NegativeNumbersAreParenthesisedOnlyInPayloads) {
  std::string out;
  Printer p(out);
  p.record(0, "R", field("n", -1L));
  EXPECT_EQ("R {n = -1}", out);
  EXPECT_EQ("(-1)", showPrec(11, -1));
  EXPECT_EQ("-1", showPrec(6, -1));
  EXPECT_EQ("(-1)", showPrec(7, -1));
  EXPECT_EQ("(Name {namespace = \"\", name = \"\"})", showPrec(11, Name{}));
  EXPECT_EQ("Just \"1.0\"", show(std::optional<std::string>("1.0")));
}

TEST(Show, QuotingUsesHaskellEscapes) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"\n", "\"\\n\""},
      {"\"\\", "\"\\\"\\\\\""},
      {"\xC3\xA9"
       "1",
       "\"\\233\\&1\""},
      {"\xC3\xA9x", "\"\\233x\""},
      {"\x0EH", "\"\\SO\\&H\""},
      {"\x0E"
       "A",
       "\"\\SOA\""},
      {std::string("\0", 1), "\"\\NUL\""},
      {"\x01\x06\x07\x08\t\v\f\r\x0F\x1B\x1F", "\"\\SOH\\ACK\\a\\b\\t\\v\\f\\r\\SI\\ESC\\US\""},
      {"\x7F", "\"\\DEL\""},
      {"~ a", "\"~ a\""},
      {"\xF0\x9F\x98\x80"
       "9",
       "\"\\128512\\&9\""},
      // The "\&" only separates an escape from a following digit.
      {"\xC3\xA9\"", "\"\\233\\\"\""},
      // Plain text after an escape is copied as one run; only its first
      // character can need the empty escape.
      {"\xC3\xA9x1", "\"\\233x1\""},
      {"\x0E"
       "AH",
       "\"\\SOAH\""},
      // A byte that starts no UTF-8 sequence stands for the replacement character.
      {"\xFF"
       "1",
       "\"\\65533\\&1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.expected, quoteText(c.text));
  }
  // An empty view with no text behind it (the sanitizer build checks that
  // nothing reads through its null pointer).
  EXPECT_EQ("\"\"", quoteText(std::string_view{}));
}

TEST(Show, QuotingFindsAnEscapeAtAnyPlaceInALongRun) {
  // Runs of plain text are scanned eight bytes at a time; an escape must be
  // found wherever it falls in such a block, and the bytes at the edges of
  // the plain range (' ', '~') stay as they are.
  struct Case {
    std::string c;
    std::string escaped;
  };
  const Case cases[] = {
      {"\"", "\\\""},      {"\\", "\\\\"},    {"\n", "\\n"},
      {"\x1F", "\\US"},    {"\x7F", "\\DEL"}, {"\xC3\xA9", "\\233"},
      {"\xFF", "\\65533"}, {"~", "~"},        {" ", " "},
  };
  for (const auto& c : cases) {
    for (std::size_t at = 0; at < 20; ++at) {
      const std::string before(at, 'a');
      const std::string after(19 - at, 'z');
      SCOPED_TRACE(c.escaped + " at " + std::to_string(at));
      EXPECT_EQ("\"" + before + c.escaped + after + "\"", quoteText(before + c.c + after));
    }
  }
}

TEST(Show, CharacterLiterals) {
  // Unlike in a string, the double quote stands bare and no escape needs
  // the empty escape after it.
  const struct {
    char32_t c;
    const char* expected;
  } cases[] = {
      {U'a', "'a'"},     {U'\'', "'\\''"},  {U'\\', "'\\\\'"},
      {U'"', "'\"'"},    {U'\n', "'\\n'"},  {0x0E, "'\\SO'"},
      {0x7F, "'\\DEL'"}, {0xE9, "'\\233'"}, {0x1F600, "'\\128512'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.expected, quoteChar(c.c));
  }
}

TEST(Show, PrettyLayoutBreaksWideValuesAndKeepsNarrowOnes) {
  EXPECT_EQ("Name {namespace = \"GLib\", name = \"List\"}", prettyShow(glibList()));
  const std::vector<Name> names(4, Name{"GObject", "SomeLongishTypeName"});
  const std::string pretty = prettyShow(names);
  EXPECT_NE(std::string::npos, pretty.find('\n'));
  // Re-joining the layout's pieces gives the one-line form back.
  std::string flat;
  for (std::size_t i = 0; i < pretty.size(); ++i) {
    if (pretty[i] == '\n') {
      while (i + 1 < pretty.size() && pretty[i + 1] == ' ') ++i;
      continue;
    }
    flat += pretty[i];
  }
  std::string expected = show(names);
  std::string squeezed;
  for (char c : expected) {
    if (c != ' ') squeezed += c;
  }
  std::string flatSqueezed;
  for (char c : flat) {
    if (c != ' ') flatSqueezed += c;
  }
  EXPECT_EQ(squeezed, flatSqueezed);
  for (const auto& line : splitOn('\n', pretty)) EXPECT_LE(line.size(), 80u) << line;
  // Text that is no structural form stays as it is.
  EXPECT_EQ("not {a form", prettyLayout("not {a form"));
}

TEST(Show, PrettyLayoutBreaksExactlyPastEightyColumns) {
  // Each root holds every kind of node, so a miscounted one-line width of
  // any kind moves the point where the root breaks. (A parenthesised root
  // is no case: its content gains a column and still fits.)
  const std::string mixed = "[a,b] (x,y) {f = 1} (J z) [] {} () \"s\\\"\" ";
  const std::function<std::string(const std::string&)> forms[] = {
      [&](const std::string& pad) { return "C " + mixed + pad; },
      [](const std::string& pad) {
        return "[[a,b],(x,y),{f = 1},(J z),[],{},(),\"s\"," + pad + "]";
      },
      [&](const std::string& pad) { return "{f = [a,b], g = (x,y), h = J " + mixed + pad + "}"; },
      [](const std::string& pad) { return "((x,y),{f = 1},[]," + pad + ")"; },
  };
  for (const auto& form : forms) {
    const std::size_t base = form("").size();
    const std::string fits = form(std::string(80 - base, 'p'));
    const std::string wide = form(std::string(81 - base, 'p'));
    SCOPED_TRACE(fits);
    EXPECT_EQ(prettyLayout(fits), fits);
    EXPECT_NE(prettyLayout(wide).find('\n'), std::string::npos);
  }
}

TEST(Show, PrettyShowLaysOutValuesAsTheParserDoesTheirText) {
  // The printer builds the layout tree while it shows; whatever the value,
  // the layout is the one read back from the one-line text.
  const auto check = [](const auto& value) {
    using T = std::decay_t<decltype(value)>;
    const std::vector<T> many(3, value);
    const Framed<T> framed{value};
    SCOPED_TRACE(show(value));
    EXPECT_EQ(prettyLayout(show(value)), prettyShow(value));
    EXPECT_EQ(prettyLayout(show(many)), prettyShow(many));
    EXPECT_EQ(prettyLayout(show(framed)), prettyShow(framed));
  };
  check(glibList());
  check(Type(TCArray{false, -1, 0, utf8()}));
  check(Type(TGHash{interfaceType("GObject", "Object"), basic(BasicType::TPtr)}));
  check(std::optional<Type>(Type(TGClosure{Box<Type>(Type(TGValue{}))})));
  check(std::optional<Type>());
  check(Arg{.argCName = "user_data",
            .argType = TCArray{true, -1, 2, utf8()},
            .argCType = "gchar**",
            .direction = Direction::DirectionInout,
            .mayBeNull = true,
            .argDoc = Documentation{"A \"quoted\" text, with {braces} = and (parens)\n", "2.4"},
            .argScope = Scope::ScopeTypeNotified,
            .argClosure = 3,
            .argDestroy = -1,
            .argCallerAllocates = false,
            .argCallbackUserData = true,
            .transfer = Transfer::TransferEverything});
  check(std::vector<Name>{});
  check(std::map<std::string, int>{{"b", -2}, {"a", 1}});
  check(std::set<std::string>{"x", "y"});
  check(std::pair<int, Name>(-7, glibList()));
  check(std::vector<std::int64_t>{-1, 2, -3});
  check(HandWritten{"a b"});
  check(PastPrinter{});
  check(Bare{Type(TGList{utf8()})});
  check(Pieces{});
  // Nested deeper than the printer builds, and deeper than the parser reads.
  check(nestedList(60));
  check(nestedList(120));
}

TEST(Show, PrettyLayoutNormalisesSpacingOfHandWrittenForms) {
  // Forms not written by `show` have other spacing; the layout prints each
  // in the one-line spacing and measures it by that, not by its own length.
  // Some have exactly the canonical length with the spaces moved.
  struct Case {
    std::string messy;
    std::string canonical;
  };
  const Case cases[] = {
      {"f(x)", "f (x)"},
      {"f(x)  y", "f (x) y"},
      {"[ a , b ]", "[a,b]"},
      {"[ ]", "[]"},
      {"( x )", "(x)"},
      {"(a ,b)", "(a,b)"},
      {"{f=1,g  =  2}", "{f = 1, g = 2}"},
      {"{f  =1}", "{f = 1}"},
      {"{f =1 ,g = 2}", "{f = 1, g = 2}"},
      {"{ }", "{}"},
      {"  J  (\"a b\")  ", "J (\"a b\")"},
      {"C {f = [ a,b ]} (x)", "C {f = [a,b]} (x)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.messy);
    EXPECT_EQ(c.canonical, prettyLayout(c.messy));
    // Inside a form that is broken over lines, each part keeps its
    // canonical one-line form and the break points do not move.
    const std::string pad(80, 'p');
    EXPECT_EQ(prettyLayout("[" + c.canonical + "," + pad + "," + c.canonical + "]"),
              prettyLayout("[" + c.messy + "," + pad + "," + c.messy + "]"));
    EXPECT_EQ(prettyLayout("W " + c.canonical + " " + pad),
              prettyLayout("W " + c.messy + " " + pad));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
