// Parses the text of every "doc" element of every installed GIR file and
// prints how many tokens and symbol references of each kind the corpus
// holds; checks that no well-formed bracketed reference is left in text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <regex>

#include "TestUtil.h"
#include "gir/Xml.h"
#include "gtkdoc/ParseDriver.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

constexpr std::array<const char*, 10> kKinds = {
    "Literal", "Comment",        "Verbatim",     "CodeBlock",     "ExternalLink",
    "Image",   "UnnumberedList", "NumberedList", "SectionHeader", "SymbolRef"};

constexpr std::array<const char*, 16> kRefKinds = {
    "FunctionRef",    "OldFunctionRef", "MethodRef",   "ParamRef",       "ConstantRef", "SignalRef",
    "OldSignalRef",   "LocalSignalRef", "PropertyRef", "OldPropertyRef", "VMethodRef",  "VFuncRef",
    "StructFieldRef", "EnumMemberRef",  "CTypeRef",    "TypeRef"};

// The bracketed references as the markup defines them, written out
// independently of the parser: kind word, namespace (letters), type or name
// (C identifier), and the member after its separator.
const std::regex& wellFormedBracketedRef() {
  static const std::regex re(R"(\[(?:)"
                             R"((?:func|class|iface|enum|struct)@[A-Za-z]+\.\w+)"
                             R"(|(?:func|method|ctor|vfunc|enum)@[A-Za-z]+\.\w+\.\w+)"
                             R"(|signal@[A-Za-z]+\.\w+::[A-Za-z-]+)"
                             R"(|property@[A-Za-z]+\.\w+:[A-Za-z-]+)"
                             R"(|id@\w+)"
                             R"()\])");
  return re;
}

// Anything that looks like "[word@...]": what the text keeps of the forms
// the markup does not define, printed for information.
const std::regex& bracketedLookalike() {
  static const std::regex re(R"(\[[a-z]+@[^\]\s]*\])");
  return re;
}

// How an older reference is written. A bracketed form that the parser does
// not take falls apart into text and these ("[func", "@Gtk", ".init]"), so
// the check below looks at runs of text and older references together.
std::optional<std::string> writtenAs(const CRef& ref) {
  if (const auto* r = ref.as<ParamRef>()) return "@" + r->param;
  if (const auto* r = ref.as<ConstantRef>()) return "%" + r->constant;
  if (const auto* r = ref.as<CTypeRef>()) return "#" + r->cType;
  if (const auto* r = ref.as<LocalSignalRef>()) return "::" + r->signal;
  if (const auto* r = ref.as<OldSignalRef>()) return "#" + r->cType + "::" + r->signal;
  if (const auto* r = ref.as<OldPropertyRef>()) return "#" + r->cType + ":" + r->property;
  if (const auto* r = ref.as<StructFieldRef>()) return "#" + r->cType + "." + r->field;
  if (const auto* r = ref.as<VMethodRef>()) return "#" + r->cType + "." + r->method + "()";
  if (const auto* r = ref.as<OldFunctionRef>()) return r->symbol + "()";
  return std::nullopt;
}

struct Counts {
  std::array<long, kKinds.size()> perKind{};
  std::array<long, kRefKinds.size()> perRefKind{};
  long sentinels = 0;
  std::vector<std::string> refsInText;     // well-formed bracketed references left as text
  std::map<std::string, long> lookalikes;  // other "[word@...]" left as text

  // One run of text and older references between other tokens.
  void checkTextRun(const std::string& run) {
    if (run.find('@') == std::string::npos || run.find('[') == std::string::npos) return;
    std::smatch m;
    if (std::regex_search(run, m, wellFormedBracketedRef())) refsInText.push_back(m.str());
    for (std::sregex_iterator it(run.begin(), run.end(), bracketedLookalike()), end; it != end;
         ++it) {
      ++lookalikes[it->str()];
    }
  }

  void add(const GtkDoc& doc) {
    std::string run;
    for (const Token& t : doc.tokens) {
      ++perKind[t.v.index()];
      if (const auto* l = t.as<Token::Literal>()) {
        sentinels += l->text.find("\xC2\x98") != std::string::npos;
        run += l->text;
        continue;
      }
      if (const auto* r = t.as<Token::SymbolRef>()) {
        ++perRefKind[r->ref.v.index()];
        if (auto written = writtenAs(r->ref)) {
          run += *written;
          continue;
        }
      }
      checkTextRun(run);
      run.clear();
      if (const auto* u = t.as<Token::UnnumberedList>()) {
        for (const GtkDoc& item : u->items) add(item);
      } else if (const auto* n = t.as<Token::NumberedList>()) {
        for (const auto& item : n->items) add(item.second);
      } else if (const auto* h = t.as<Token::SectionHeader>()) {
        add(h->title);
      }
    }
    checkTextRun(run);
  }
};

TEST(DocCorpus, EveryDocumentationTextParses) {
  const std::vector<std::string> texts = test::corpusDocTexts();
  ASSERT_FALSE(texts.empty());
  Counts counts;
  std::map<std::string, long> bracketedInSource;  // well-formed ones by kind word
  for (const std::string& text : texts) {
    counts.add(parseGtkDoc(text));
    if (text.find('@') == std::string::npos) continue;
    for (std::sregex_iterator it(text.begin(), text.end(), wellFormedBracketedRef()), end;
         it != end; ++it) {
      const std::string ref = it->str();
      ++bracketedInSource[ref.substr(1, ref.find('@') - 1)];
    }
  }

  std::cout << texts.size() << " documentation texts in " << test::corpusGirFiles().size()
            << " GIR files\n";
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    std::cout << "  " << kKinds[k] << ": " << counts.perKind[k] << "\n";
  }
  std::cout << "symbol references:\n";
  for (std::size_t k = 0; k < kRefKinds.size(); ++k) {
    std::cout << "  " << kRefKinds[k] << ": " << counts.perRefKind[k] << "\n";
  }
  std::cout << "well-formed bracketed references in the source texts, by kind word:\n";
  for (const auto& [kind, n] : bracketedInSource) std::cout << "  " << kind << ": " << n << "\n";
  std::cout << "other bracketed forms left as text:\n";
  for (const auto& [form, n] : counts.lookalikes) std::cout << "  " << form << " x" << n << "\n";

  EXPECT_GT(texts.size(), 10000u);
  EXPECT_EQ(counts.sentinels, 0);
  // The corpus uses every kind of token.
  for (std::size_t k = 0; k < kKinds.size(); ++k) EXPECT_GT(counts.perKind[k], 0) << kKinds[k];
  // The reference kinds the installed files use: the older gtk-doc forms
  // (Gtk 3) and the bracketed forms of the newer libraries (Pango,
  // GdkPixbuf, GLib). No installed file writes a bracketed property,
  // virtual-function, "[id@" or enumeration-member reference.
  for (const char* kind : {"OldFunctionRef", "ParamRef", "ConstantRef", "OldSignalRef",
                           "LocalSignalRef", "OldPropertyRef", "StructFieldRef", "CTypeRef",
                           "FunctionRef", "MethodRef", "SignalRef", "TypeRef"}) {
    const auto k = std::find(kRefKinds.begin(), kRefKinds.end(), std::string_view(kind));
    EXPECT_GT(counts.perRefKind[k - kRefKinds.begin()], 0) << kind;
  }
  EXPECT_TRUE(counts.refsInText.empty())
      << counts.refsInText.size() << " references left in text, first "
      << counts.refsInText.front();
}

TEST(DocCorpus, TheReferencePatternRecognisesEveryForm) {
  // The check above is only as good as its pattern.
  for (const char* ref :
       {"[func@Gtk.init]", "[func@Gtk.Widget.show]", "[method@Gtk.Widget.show]",
        "[ctor@Gtk.Button.new]", "[vfunc@Gtk.Widget.snapshot]", "[enum@Gtk.Orientation.X_1]",
        "[class@Gtk.Widget]", "[iface@Gtk.Orientable]", "[enum@Gtk.Orientation]",
        "[struct@Gdk.Rectangle]", "[signal@Gtk.Widget::size-allocate]",
        "[property@Gtk.Widget:margin-start]", "[id@gtk_widget_show]"}) {
    EXPECT_TRUE(std::regex_match(std::string(ref), wellFormedBracketedRef())) << ref;
    Counts c;
    c.add(GtkDoc{{Token::Literal{std::string("x ") + ref + " y"}}});
    EXPECT_EQ(c.refsInText.size(), 1u) << ref;
  }
  // A reference broken up by the parser is still found.
  Counts c;
  c.add(GtkDoc{
      {Token::Literal{"x [func"}, Token::SymbolRef{ParamRef{"Gtk"}}, Token::Literal{".init] y"}}});
  EXPECT_EQ(c.refsInText, std::vector<std::string>{"[func@Gtk.init]"});
  for (const char* notRef :
       {"[func@Gtk4.init]", "[method@Gtk.show]", "[class@Gtk.Widget ]", "[signal@Gtk.Widget::a_b]",
        "[property@Gtk.Widget::x]", "[callback@Gdk.Func]", "[id@]"}) {
    EXPECT_FALSE(std::regex_match(std::string(notRef), wellFormedBracketedRef())) << notRef;
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
