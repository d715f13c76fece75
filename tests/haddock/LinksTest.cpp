// The documentation base, link addresses, link targets and the rendering of
// references to documented symbols with and without bindings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "corvane/Settings.h"
#include "haddock/Format.h"
#include "haddock/HaddockTestUtil.h"
#include "haddock/Links.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Puts `docs` behind an `Overrides` object in which nothing else is set. Even an empty map
// therefore gives a config that has overrides, which is a different path from the null pointer in
// the first case of the table below.
Config configWithDocs(std::string ns, std::map<std::string, std::string> docs) {
  auto o = std::make_shared<Overrides>();
  o->onlineDocsMap = std::move(docs);
  return Config{std::move(ns), "1.0", "gi-x", "1.0.0", false, std::move(o)};
}

// The root of the default addresses, taken from the settings constant so that the expectations
// follow a change of host. It ends in a slash, so a case appends the namespace part directly:
// `host() + "gtk/stable"`.
std::string host() {
  return std::string("http://") + settings::cDocsHost + "/";
}

// The default is the host, the lower-cased namespace and "stable"; the namespace version plays no
// part, as GObject "2.0" gives "gobject/stable". An entry counts only under the exact namespace
// name, and is then returned unchanged, even when it is no address. The last case needs Unicode
// lower-casing that can lengthen the text: U+0130 becomes "i" followed by U+0307, which a mapping
// of bytes or of single characters would miss.
TEST(OnlineDocsBase, OverridesEntryOrDefault) {
  struct Case {
    const char* what;
    Config config;
    std::string base;
  };
  const std::vector<Case> cases = {
      {"no overrides", Config{"GObject", "2.0", "demo-gobject-bindings", "2.0.0", false, nullptr},
       host() + "gobject/stable"},
      {"entry of another namespace", configWithDocs("Gtk", {{"Gdk", "http://x"}}),
       host() + "gtk/stable"},
      {"keys are case-sensitive", configWithDocs("Gtk", {{"gtk", "http://x"}}),
       host() + "gtk/stable"},
      {"entry taken as written", configWithDocs("Gtk", {{"Gtk", "not an address/"}}),
       "not an address/"},
      {"digits, dots and underscores stay", configWithDocs("My_NS2.X", {}),
       host() + "my_ns2.x/stable"},
      {"full lower-case mapping", configWithDocs("\u0130ZMIR\u00c9", {}),
       host() + "i\u0307zmir\u00e9/stable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.base, onlineDocsBase(c.config));
  }
  // The overload for a generator has to reach the same entry through the configuration that the
  // generator was built with.
  CodeGen cg(makeCodeGenConfig(configWithDocs("Gtk", {{"Gtk", "https://g/"}}), nullptr),
             toModulePath("Gtk"));
  EXPECT_EQ("https://g/", onlineDocsBase(cg));
}

TEST(ResolveLinkAddress, AbsoluteOrJoined) {
  struct Case {
    std::string address, base, resolved;
  };
  const std::vector<Case> cases = {
      {"http://a/b", "http://base", "http://a/b"},
      {"https://a/b", "http://base", "https://a/b"},
      {"http://", "http://base", "http://"},
      {"https://", "http://base", "https://"},
      {"HTTP://a", "http://base", "http://base/HTTP://a"},
      {"ftp://a", "http://base", "http://base/ftp://a"},
      {"http:/", "b", "b/http:/"},
      {"x.png", "http://base", "http://base/x.png"},
      {"x.png", "http://base/", "http://base/x.png"},
      {"", "http://base", "http://base/"},
      {"", "http://base/", "http://base/"},
      {"/x", "http://base", "http://base//x"},
      {"#anchor", "http://base", "http://base/#anchor"},
      {"x", "", "/x"},
      {"https://a", "", "https://a"},
  };
  for (const Case& c : cases) {
    // Both parts are traced because several cases share an address and differ only in the base.
    SCOPED_TRACE(c.address + " against " + c.base);
    EXPECT_EQ(c.resolved, resolveLinkAddress(c.address, c.base));
  }
}

// An anchored link without a label is the quoted module and anchor alone; a label puts it into the
// "[label](...)" form. The last case pins that label, module and anchor are written unescaped, so
// a caller has to supply text that cannot end the markup early.
TEST(FormatHyperlink, EveryForm) {
  struct Case {
    Hyperlink link;
    std::string text;
  };
  const std::vector<Case> cases = {
      {ValueIdentifier{"GI.Gtk.f"}, "'GI.Gtk.f'"},
      {TypeIdentifier{"GI.Gtk.T"}, "t'GI.Gtk.T'"},
      {ModuleLink{"GI.Gtk"}, "\"GI.Gtk\""},
      {ModuleLinkWithAnchor{std::nullopt, "GI.M", "g:signal:x"}, "\"GI.M#g:signal:x\""},
      {ModuleLinkWithAnchor{"W::x", "GI.M", "g:signal:x"}, "[W::x](\"GI.M#g:signal:x\")"},
      {ModuleLinkWithAnchor{"a]b)c\"", "m\"", "a)"}, "[a]b)c\"](\"m\"#a)\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, test::appended(formatHyperlink, c.link));
  }
}

// The current namespace completes relative names only. An empty namespace in an absolute name is
// kept as it is, which leaves the leading dot of ".x".
TEST(DottedSymbolName, AbsoluteOrInTheCurrentNamespace) {
  EXPECT_EQ("Gdk.Event", dottedSymbolName(AbsoluteName{"Gdk", "Event"}, "Gtk"));
  EXPECT_EQ("Gtk.Button", dottedSymbolName(RelativeName{"Button"}, "Gtk"));
  EXPECT_EQ(".x", dottedSymbolName(AbsoluteName{"", "x"}, "Gtk"));
}

TEST(FormatLinks, ImagesAndExternalLinks) {
  const std::string base = "http://b/gtk";
  EXPECT_EQ("<<http://b/gtk/a.png>>", formatImage(base, Link{"", "a.png"}));
  EXPECT_EQ("<<http://b/gtk/a.png a\\>b>>", formatImage(base, Link{"a>b", "a.png"}));
  EXPECT_EQ("<<https://x/a.png ]@/>>", formatImage(base, Link{"]@/", "https://x/a.png"}));
  EXPECT_EQ("<http://b/gtk/a.html >", formatExternalLink(base, Link{"", "a.html"}));
  EXPECT_EQ("<http://x/a>b a\\>b\\>>", formatExternalLink(base, Link{"a>b>", "http://x/a>b"}));
  EXPECT_EQ("<https://x/@ ]/@>", formatExternalLink(base, Link{"]/@", "https://x/@"}));
}

// Slash and at sign delimit the emphasised code, so inside the symbol they get a backslash; dots,
// colons and parentheses do not. An empty symbol still yields the delimiters.
TEST(FormatCSymbol, EscapedInsideEmphasisedCode) {
  EXPECT_EQ("@//@", formatCSymbol(""));
  EXPECT_EQ("@/g_free()/@", formatCSymbol("g_free()"));
  EXPECT_EQ(R"(@/a.b:c\/d\@e/@)", formatCSymbol("a.b:c/d@e"));
}

// Every kind of reference: with an entry of its own, through its owner's
// entry, and with neither.
TEST(FormatCRef, EveryReferenceKind) {
  const AbsoluteName button{"Gtk", "Button"};
  // Its target differs from the owner's link, so the output shows which entry was used.
  const Hyperlink own = ValueIdentifier{"Own.link"};
  const Hyperlink owner = TypeIdentifier{"GI.Gtk.Button"};

  struct Case {
    const char* what;
    CRef ref;
    std::string withOwner;  // the owner (where it has one) has an entry
    std::string bare;       // neither has
  };
  // With a linked owner only the member is set as code and a method's "()" follows outside it;
  // without one the whole dotted name, "()" included, is code. Kinds that have no owner expect the
  // same text in both columns. A relative type is not completed for the lookup of its own entry,
  // so `Button` stays unlinked although Gtk.Button has one.
  const std::vector<Case> cases = {
      {"function", FunctionRef{button}, "@/Gtk.Button/@", "@/Gtk.Button/@"},
      {"relative function", FunctionRef{RelativeName{"init"}}, "@/Gtk.init/@", "@/Gtk.init/@"},
      {"old function", OldFunctionRef{"g_free"}, "@/g_free()/@", "@/g_free()/@"},
      {"method", MethodRef{button, "clicked"}, "t'GI.Gtk.Button'.@/clicked/@()",
       "@/Gtk.Button.clicked()/@"},
      {"method of a relative owner", MethodRef{RelativeName{"Button"}, "clicked"},
       "t'GI.Gtk.Button'.@/clicked/@()", "@/Gtk.Button.clicked()/@"},
      {"parameter", ParamRef{"user_data"}, "/@userData@/", "/@userData@/"},
      {"parameter with leading underscore", ParamRef{"_x"}, "/@x_@/", "/@x_@/"},
      {"constant", ConstantRef{"G_MAXINT"}, "@/G_MAXINT/@", "@/G_MAXINT/@"},
      {"signal", SignalRef{button, "clicked"}, "t'GI.Gtk.Button'::@/clicked/@",
       "@/Gtk.Button::clicked/@"},
      {"old signal", OldSignalRef{"GtkButton", "button-press"},
       "t'GI.Gtk.Button'::@/button-press/@", "@/GtkButton::button-press/@"},
      {"local signal", LocalSignalRef{"size-allocate"}, "[sizeAllocate](#g:signal:sizeAllocate)",
       "[sizeAllocate](#g:signal:sizeAllocate)"},
      {"property", PropertyRef{button, "use-underline"}, "t'GI.Gtk.Button':@/use-underline/@",
       "@/Gtk.Button:use-underline/@"},
      {"old property", OldPropertyRef{"GtkButton", "label"}, "t'GI.Gtk.Button':@/label/@",
       "@/GtkButton:label/@"},
      {"virtual method", VMethodRef{"GtkButton", "activate"}, "t'GI.Gtk.Button'.@/activate/@()",
       "@/GtkButton.activate()/@"},
      {"virtual function", VFuncRef{button, "activate"}, "t'GI.Gtk.Button'.@/activate/@()",
       "@/Gtk.Button.activate()/@"},
      {"structure field", StructFieldRef{"GtkButton", "parent"}, "t'GI.Gtk.Button'.@/parent/@",
       "@/GtkButton.parent/@"},
      {"enumeration member", EnumMemberRef{button, "PRIMARY"}, "t'GI.Gtk.Button'.@/PRIMARY/@",
       "@/Gtk.Button.PRIMARY/@"},
      {"C type", CTypeRef{"GtkLabel"}, "@/GtkLabel/@", "@/GtkLabel/@"},
      {"type", TypeRef{AbsoluteName{"Gtk", "Label"}}, "@/Gtk.Label/@", "@/Gtk.Label/@"},
      {"relative type of a linked owner", TypeRef{RelativeName{"Button"}}, "@/Gtk.Button/@",
       "@/Gtk.Button/@"},
      {"escaped member", MethodRef{AbsoluteName{"Gtk", "Button"}, "a/b@c"},
       "t'GI.Gtk.Button'.@/a\\/b\\@c/@()", "@/Gtk.Button.a\\/b\\@c()/@"},
      {"empty name", CTypeRef{""}, "@//@", "@//@"},
  };
  // The owners' entries: the type by its introspection name and by its C
  // type name. A relative name is no key of its own, only after it has
  // been made absolute.
  const C2HMap owners{{TypeRef{button}, owner}, {CTypeRef{"GtkButton"}, owner}};
  const C2HMap none;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.withOwner, test::appended(formatCRef, owners, "Gtk", c.ref));
    EXPECT_EQ(c.bare, test::appended(formatCRef, none, "Gtk", c.ref));
    // An entry of its own wins over everything else.
    C2HMap withOwn = owners;
    // The map is copied afresh for each case, so an entry added here cannot affect the cases after
    // it.
    withOwn.insert_or_assign(c.ref, own);
    EXPECT_EQ("'Own.link'", test::appended(formatCRef, withOwn, "Gtk", c.ref));
  }
}

// The current namespace completes relative owners: the owner key of a
// relative name is looked up in the current namespace, not in another.
TEST(FormatCRef, RelativeOwnerTakesTheCurrentNamespace) {
  // Only Gdk.Event has an entry, so the same relative `Event` is linked when the current namespace
  // is Gdk and falls back to plain code when it is Gtk.
  const C2HMap links{{TypeRef{AbsoluteName{"Gdk", "Event"}}, TypeIdentifier{"E"}}};
  EXPECT_EQ("t'E'.@/type/@",
            test::appended(formatCRef, links, "Gdk", EnumMemberRef{RelativeName{"Event"}, "type"}));
  EXPECT_EQ("@/Gtk.Event.type/@",
            test::appended(formatCRef, links, "Gtk", EnumMemberRef{RelativeName{"Event"}, "type"}));
  // A relative reference with an entry under its relative form is found
  // as it stands.
  const C2HMap rel{{TypeRef{RelativeName{"Event"}}, TypeIdentifier{"R"}}};
  EXPECT_EQ("t'R'", test::appended(formatCRef, rel, "Gtk", TypeRef{RelativeName{"Event"}}));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
