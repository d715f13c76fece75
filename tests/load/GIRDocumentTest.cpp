// Reading a GIR document into a GIRInfo: the repository's children, the
// dispatch of namespace children to their readers, and the checks on the
// namespaces found.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "load/GIRDocument.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Binds the default, c and glib XML namespaces, so unprefixed children land in the core namespace
// and prefixed names such as c:type resolve. It opens the repository element without closing it;
// whoever uses it appends the closing tag.
const std::string kHeader =
    "<repository xmlns=\"http://www.gtk.org/introspection/core/1.0\" "
    "xmlns:c=\"http://www.gtk.org/introspection/c/1.0\" "
    "xmlns:glib=\"http://www.gtk.org/introspection/glib/1.0\">";

// The extra text goes verbatim into the start tag, so it has to be whole attributes, as in
// c:type="shared". Without it the constant carries no C type, and the C identifier is X whatever
// the name.
std::string constant(const std::string& name, const std::string& extra = "") {
  return "<constant name=\"" + name + "\" value=\"1\" c:identifier=\"X\" " + extra +
         "><type name=\"gint\"/></constant>";
}

// Runs both stages, the reading of the elements and the conversion to a GIRInfo. The document dies
// on return while callers go on using the result, so a GIRInfo must not depend on the document's
// lifetime. A wrong number of valid namespaces comes back as the error of the Result; a bad child
// element ends the run instead.
Result<GIRInfo> read(const std::string& children) {
  const XmlDocument doc = parseXmlString(kHeader + children + "</repository>");
  return toGIRInfo(parseGIRDocument({}, doc.root));
}

// Joins the item names in stored order and keeps duplicates, so one string comparison checks
// count, order and repetition together, as in "A,A,B".
std::string names(const GIRInfo& info) {
  std::string out;
  for (const auto& [name, api] : info.girAPIs) out += (out.empty() ? "" : ",") + name.name;
  return out;
}

TEST(GIRDocument, RepositoryChildren) {
  // Three package elements give two packages, since the one without a name is dropped; the C
  // include and the doc element add nothing to the list.
  auto r = read(
      "<package name=\"gtk+-3.0\"/><package/><c:include name=\"gtk/gtk.h\"/>"
      "<include name=\"GLib\" version=\"2.0\"/><doc>ignored</doc><package name=\"x11\"/>"
      "<namespace name=\"Foo\" version=\"1.0\"/>");
  // An assertion, not an expectation, because the lines below take the value, which exists only on
  // success.
  ASSERT_TRUE(r);
  EXPECT_EQ((std::vector<std::string>{"gtk+-3.0", "x11"}), r.value().girPCPackages);
  EXPECT_EQ("Foo", r.value().girNSName);
  EXPECT_EQ("1.0", r.value().girNSVersion);
  EXPECT_TRUE(r.value().girAPIs.empty());
  EXPECT_TRUE(r.value().girCTypes.empty());

  // Includes of any XML namespace are read; one without a version is absent.
  const XmlDocument doc = parseXmlString(
      kHeader +
      "<c:include name=\"gtk/gtk.h\"/><include name=\"GLib\" version=\"2.0\"/></repository>");
  // Stops after the first stage, where the includes are still one optional entry per element: the
  // C include gives Nothing, and GLib gives its name and version.
  const GIRInfoParse parse = parseGIRDocument({}, doc.root);
  EXPECT_EQ("[Nothing,Just (\"GLib\",\"2.0\")]", show(parse.girIPIncludes));
}

TEST(GIRDocument, NamespacesFound) {
  struct Case {
    std::string children;
    std::string expected;
  };
  // A namespace counts only when it has both a name and a version. The third row has two namespace
  // elements but one valid one, so it gives Bar-2 and not the error for multiple namespaces, which
  // the fourth row gets.
  const Case cases[] = {
      {"", "error: Found no valid namespace."},
      {"<namespace name=\"Foo\"/>", "error: Found no valid namespace."},
      {"<namespace version=\"1.0\"/><namespace name=\"Bar\" version=\"2\"/>", "Bar-2"},
      {"<namespace name=\"Foo\" version=\"1\"/><namespace name=\"Bar\" version=\"2\"/>",
       "error: Found multiple namespaces."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children);
    auto r = read(c.children);
    // Success and failure are folded into one string, "Bar-2" or "error: ...", so each row needs a
    // single expected value and an unexpected outcome shows its text in the failure.
    EXPECT_EQ(c.expected, r ? r.value().girNSName + "-" + r.value().girNSVersion
                            : "error: " + r.error().message);
  }
  // The root element's own name is not looked at.
  const XmlDocument doc = parseXmlString(
      "<anything xmlns:c=\"http://www.gtk.org/introspection/c/1.0\"><namespace name=\"A\" "
      "version=\"1\">" +
      constant("C") + "</namespace></anything>");
  // This root declares no default namespace either, so the namespace and constant elements here
  // belong to none and are still read. It does bind the c prefix, because the constant helper
  // writes a c:identifier attribute.
  auto r = toGIRInfo(parseGIRDocument({}, doc.root));
  ASSERT_TRUE(r);
  EXPECT_EQ("C", names(r.value()));
}

TEST(GIRDocument, NamespaceChildren) {
  const std::string returnNone =
      "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";
  // Mixes elements that become items with ones that give none: the alias, the boxed type and the
  // docsection. Those marked introspectable="0" are passed over before their element name is
  // judged, which is why this mystery element does not end the run. The C type "shared" is on the
  // first A and again on B, so the map below must give it to A, while the second A still adds
  // "other".
  auto r = read(
      "<namespace name=\"Foo\" version=\"1.0\">" + constant("A", "c:type=\"shared\"") +
      "<alias name=\"Al\" c:type=\"AliasT\"><type name=\"gint\"/></alias>"
      "<glib:boxed glib:name=\"B\"/><docsection name=\"intro\"/>" +
      constant("A", "c:type=\"other\"") + constant("B", "c:type=\"shared\"") +
      "<record name=\"Hidden\" introspectable=\"0\" c:type=\"FooHidden\"/>"
      "<mystery introspectable=\"0\"/>"
      "<record name=\"R\" c:type=\"FooR\" introspectable=\"1\"/>"
      "<enumeration name=\"E\" c:type=\"FooE\"/><bitfield name=\"F\" c:type=\"FooF\"/>"
      "<function name=\"f\" c:identifier=\"foo_f\">" +
      returnNone + "</function><callback name=\"Cb\">" + returnNone +
      "</callback><union name=\"U\"/><class name=\"C\" glib:get-type=\"g\" glib:type-name=\"C\"/>"
      "<interface name=\"I\"/></namespace>");
  ASSERT_TRUE(r) << r.error().message;
  const GIRInfo& info = r.value();
  // Two entries of one name both stay, in document order.
  EXPECT_EQ("A,A,B,R,E,F,f,Cb,U,C,I", names(info));
  // The name list proves the order only; this proves that each element went to the right reader.
  // The positions follow that list: 0 is the first A, 3 is R, 10 is I. Adding an element to the
  // document above shifts them.
  const std::vector<bool> kinds{
      info.girAPIs[0].second.is<APIConst>(),     info.girAPIs[3].second.is<APIStruct>(),
      info.girAPIs[4].second.is<APIEnum>(),      info.girAPIs[5].second.is<APIFlags>(),
      info.girAPIs[6].second.is<APIFunction>(),  info.girAPIs[7].second.is<APICallback>(),
      info.girAPIs[8].second.is<APIUnion>(),     info.girAPIs[9].second.is<APIObject>(),
      info.girAPIs[10].second.is<APIInterface>()};
  // Comparing whole vectors makes a failure print every flag, so the position of the wrong kind
  // can be read off.
  EXPECT_EQ(std::vector<bool>(kinds.size(), true), kinds);
  // The first element carrying a C type keeps it; skipped elements carry none.
  EXPECT_EQ(
      "fromList [(\"FooE\",Name {namespace = \"Foo\", name = \"E\"}),(\"FooF\",Name {namespace "
      "= \"Foo\", name = \"F\"}),(\"FooR\",Name {namespace = \"Foo\", name = \"R\"}),(\"other\","
      "Name {namespace = \"Foo\", name = \"A\"}),(\"shared\",Name {namespace = \"Foo\", name = "
      "\"A\"})]",
      show(info.girCTypes));
}

TEST(GIRDocument, AliasesGiveTheCTypesTheyStandFor) {
  // Each alias varies one condition. Tag is the plain case and Strv shows that an array's C type
  // counts too. Bare lacks its own C type and Untyped lacks that of its target, so both are left
  // out. Again repeats FooTag with gint, and guint32 must stay.
  auto r = read(
      "<namespace name=\"Foo\" version=\"1.0\">"
      "<alias name=\"Tag\" c:type=\"FooTag\"><type name=\"guint32\" c:type=\"guint32\"/></alias>"
      "<alias name=\"Strv\" c:type=\"FooStrv\" introspectable=\"0\">"
      "<array c:type=\"gchar**\"><type name=\"utf8\"/></array></alias>"
      "<alias name=\"Bare\"><type name=\"gint\" c:type=\"gint\"/></alias>"
      "<alias name=\"Untyped\" c:type=\"FooUntyped\"><type name=\"gint\"/></alias>"
      "<alias name=\"Again\" c:type=\"FooTag\"><type name=\"gint\" c:type=\"gint\"/></alias>"
      "</namespace>");
  ASSERT_TRUE(r) << r.error().message;
  // Only an alias that gives both C types counts, the first one of a C
  // type, introspectable or not; aliases are no items.
  EXPECT_EQ("fromList [(\"FooStrv\",\"gchar**\"),(\"FooTag\",\"guint32\")]",
            show(r.value().girCAliases));
  EXPECT_TRUE(r.value().girAPIs.empty());
}

TEST(GIRDocument, UnknownElementEndsTheRun) {
  // Leaving out introspectable and setting it to "1" come to the same: just the value "0" spares
  // an unknown element, so both forms must stop with the same message.
  EXPECT_EQ("Unknown GIR element \"mystery\" when processing namespace \"Foo\", aborting.",
            test::fatalMessage([] {
              (void)read("<namespace name=\"Foo\" version=\"1\"><mystery/></namespace>");
            }));
  EXPECT_EQ("Unknown GIR element \"mystery\" when processing namespace \"Foo\", aborting.",
            test::fatalMessage([] {
              (void)read(
                  "<namespace name=\"Foo\" version=\"1\"><mystery introspectable=\"1\"/>"
                  "</namespace>");
            }));
}

TEST(GIRDocument, ReaderFailureEndsTheRun) {
  const std::string message = test::fatalMessage([] {
    (void)read("<namespace name=\"Foo\" version=\"1\"><constant name=\"A\"/></namespace>");
  });
  // A find result of 0 means the message starts with this text. The remainder, which goes on
  // printing the attribute's name, is left open.
  EXPECT_EQ(0u, message.find("Parse error: Error when parsing \"constant [A]\": Expected attribute "
                             "\"XmlName {localName = \"value\""))
      << message;
}

TEST(GIRDocument, LoadRawGIRInfo) {
  test::TempDir dir;
  dir.write("Raw-1.0.gir", kHeader +
                               "<package name=\"raw\"/><include name=\"GLib\" version=\"2.0\"/>"
                               "<namespace name=\"Raw\" version=\"1.0\">" +
                               constant("A", "c:type=\"gint\"") + "</namespace></repository>");
  // This namespace has no version, so the file is found and parsed but yields no valid namespace.
  dir.write("Broken-1.0.gir", kHeader + "<namespace name=\"Broken\"/></repository>");
  const std::vector<std::string> dirs{dir.path().string()};

  // Returns a plain GIRInfo and not a Result: at this level a failure ends the run, as the last
  // check shows.
  const GIRInfo info = loadRawGIRInfo(false, "Raw", std::string("1.0"), dirs);
  EXPECT_EQ("Raw", info.girNSName);
  EXPECT_EQ(std::vector<std::string>{"raw"}, info.girPCPackages);
  EXPECT_EQ("A", names(info));
  // With no version given, the file Broken-1.0.gir is still found by its name alone, since the
  // error concerns its contents. The message puts the requested name before the reason from the
  // conversion.
  EXPECT_EQ("Error when raw parsing \"Broken\": Found no valid namespace.",
            test::fatalMessage([&] { loadRawGIRInfo(false, "Broken", std::nullopt, dirs); }));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
