/*
 * Pins down the override record itself, without parsing any text: how it is displayed and how two
 * records merge. The display comes first because the identity and associativity tests compare
 * records through it. The merge tests then check that the empty record changes nothing, that
 * overlapping fields follow their own rule for which side wins, and that grouping does not affect
 * the result.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "overrides/Overrides.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

Name nm(const std::string& ns, const std::string& n) {
  return Name{ns, n};
}

// Leaves the other two operations unknown, which lets the merge test tell a whole entry being kept
// from one being filled in operation by operation.
AllocationInfo freeOnly(const std::string& fn) {
  AllocationInfo info;
  info.allocFree = AllocationOp::known(fn);
  return info;
}

// `a <> b`, leaving both operands as they are.
Overrides mergeOverrides(Overrides a, const Overrides& b) {
  // Merges in place into the by-value parameter, so the caller's left record is untouched and can
  // be reused in later expectations.
  mergeOverridesInto(a, b);
  return a;
}

// A rule whose path is a single plain name, enough to tell rules apart and follow their order.
GIRRule deleteNode(const std::string& name) {
  return GIRDeleteNode{{GIRNamed{GIRPlainName{name}}}};
}

// One record with every field set, to check identities and displays.
Overrides sample() {
  Overrides o;
  o.ignoredElems[nm("Gtk", "Window")] = {"show"};
  o.ignoredAPIs = {nm("Gtk", "Dialog")};
  o.sealedStructs = {nm("Gtk", "Border")};
  o.allocInfo[nm("Gtk", "Border")] = freeOnly("gtk_border_free");
  o.pkgConfigMap["gtk"] = "gtk+-3.0";
  o.cabalPkgVersion = "1.2";
  o.nsChooseVersion["Gtk"] = "3.0";
  o.girFixups = {deleteNode("a")};
  o.onlineDocsMap["Gtk"] = "https://example.org/gtk3/";
  return o;
}

TEST(Overrides, DisplayOfTheEmptyRecordAndTheState) {
  EXPECT_EQ(
      "Overrides {ignoredElems = fromList [], ignoredAPIs = fromList [], sealedStructs = "
      "fromList [], allocInfo = fromList [], pkgConfigMap = fromList [], cabalPkgVersion = "
      "Nothing, nsChooseVersion = fromList [], girFixups = [], onlineDocsMap = fromList []}",
      show(defaultOverrides));
  EXPECT_EQ("ParserState {currentNS = Nothing, flags = []}", show(emptyParserState));
  // Innermost condition first.
  ParserState s{"Gtk", {false, true}};
  EXPECT_EQ("ParserState {currentNS = Just \"Gtk\", flags = [False,True]}", show(s));
  // At precedence 11, that of a function argument, a record is wrapped in parentheses, while a
  // bare constructor such as OSX is not.
  EXPECT_EQ("(ParserState {currentNS = Just \"Gtk\", flags = [False,True]})", showPrec(11, s));
  EXPECT_EQ("Linux", show(OSType::Linux));
  EXPECT_EQ("OSX", showPrec(11, OSType::OSX));
  EXPECT_EQ("Windows", show(OSType::Windows));
}

// Parentheses depend on the position: the name inside GIRNamed is an argument and gets them, while
// records inside lists and pairs do not.
TEST(Overrides, DisplayOfEveryField) {
  EXPECT_EQ(
      "Overrides {ignoredElems = fromList [(Name {namespace = \"Gtk\", name = \"Window\"},"
      "fromList [\"show\"])], ignoredAPIs = fromList [Name {namespace = \"Gtk\", name = "
      "\"Dialog\"}], sealedStructs = fromList [Name {namespace = \"Gtk\", name = \"Border\"}], "
      "allocInfo = fromList [(Name {namespace = \"Gtk\", name = \"Border\"},AllocationInfo "
      "{allocCalloc = AllocationOpUnknown, allocCopy = AllocationOpUnknown, allocFree = "
      "AllocationOp \"gtk_border_free\"})], pkgConfigMap = fromList [(\"gtk\",\"gtk+-3.0\")], "
      "cabalPkgVersion = Just \"1.2\", nsChooseVersion = fromList [(\"Gtk\",\"3.0\")], "
      "girFixups = [GIRDeleteNode [GIRNamed (GIRPlainName \"a\")]], onlineDocsMap = fromList "
      "[(\"Gtk\",\"https://example.org/gtk3/\")]}",
      show(sample()));
  EXPECT_EQ("(" + show(sample()) + ")", showPrec(11, sample()));
}

// The left side matters for the maps, where the left entry wins, and the right side for
// cabalPkgVersion, where an unset value must not erase "1.2".
TEST(Overrides, DefaultIsTheIdentityOnBothSides) {
  EXPECT_EQ(show(sample()), show(mergeOverrides(defaultOverrides, sample())));
  EXPECT_EQ(show(sample()), show(mergeOverrides(sample(), defaultOverrides)));
}

TEST(Overrides, MergeRulesFieldByField) {
  Overrides a;
  a.ignoredElems[nm("Gtk", "Window")] = {"show"};
  a.ignoredAPIs = {nm("Gtk", "A")};
  a.sealedStructs = {nm("Gtk", "S")};
  a.allocInfo[nm("Gtk", "S")] = freeOnly("left_free");
  a.pkgConfigMap["gtk"] = "left";
  a.cabalPkgVersion = "1.0";
  a.nsChooseVersion["Gtk"] = "3.0";
  a.girFixups = {deleteNode("a"), deleteNode("b")};
  a.onlineDocsMap["Gtk"] = "left-url";

  Overrides b;
  b.ignoredElems[nm("Gtk", "Window")] = {"hide"};
  b.ignoredElems[nm("Gtk", "Button")] = {"click"};
  b.ignoredAPIs = {nm("Gtk", "B")};
  b.sealedStructs = {nm("Gtk", "S"), nm("Gtk", "T")};
  // Sets calloc, which the left entry for the same struct lacks. If entries were combined
  // operation by operation, "right_new" would show up in the merged one.
  AllocationInfo right;
  right.allocCalloc = AllocationOp::known("right_new");
  right.allocFree = AllocationOp::known("right_free");
  b.allocInfo[nm("Gtk", "S")] = right;
  b.allocInfo[nm("Gtk", "U")] = right;
  b.pkgConfigMap["gtk"] = "right";
  b.pkgConfigMap["gdk"] = "gdk-3.0";
  b.nsChooseVersion["Gtk"] = "4.0";
  b.girFixups = {deleteNode("a")};
  b.onlineDocsMap["Gtk"] = "right-url";

  const Overrides m = mergeOverrides(a, b);
  // Element sets under a shared key are united, unlike the maps below, where the left value
  // replaces the right one.
  EXPECT_EQ((std::set<std::string>{"hide", "show"}), m.ignoredElems.at(nm("Gtk", "Window")));
  EXPECT_EQ((std::set<std::string>{"click"}), m.ignoredElems.at(nm("Gtk", "Button")));
  EXPECT_EQ((std::set<Name>{nm("Gtk", "A"), nm("Gtk", "B")}), m.ignoredAPIs);
  EXPECT_EQ((std::set<Name>{nm("Gtk", "S"), nm("Gtk", "T")}), m.sealedStructs);
  // The left entry wins whole, also where it leaves an operation unset.
  EXPECT_EQ(show(freeOnly("left_free")), show(m.allocInfo.at(nm("Gtk", "S"))));
  EXPECT_EQ(show(right), show(m.allocInfo.at(nm("Gtk", "U"))));
  EXPECT_EQ("left", m.pkgConfigMap.at("gtk"));
  EXPECT_EQ("gdk-3.0", m.pkgConfigMap.at("gdk"));
  EXPECT_EQ("3.0", m.nsChooseVersion.at("Gtk"));
  EXPECT_EQ("left-url", m.onlineDocsMap.at("Gtk"));
  // Repeated rules stay repeated, the left ones first.
  EXPECT_EQ((std::vector<GIRRule>{deleteNode("a"), deleteNode("b"), deleteNode("a")}), m.girFixups);

  // cabalPkgVersion: the right one when it has one, else the left one.
  EXPECT_EQ("1.0", mergeOverrides(a, b).cabalPkgVersion);
  // Set only now, so that the expectation above covers a right record without a version, which
  // keeps "1.0".
  b.cabalPkgVersion = "2.0";
  EXPECT_EQ("2.0", mergeOverrides(a, b).cabalPkgVersion);
  EXPECT_EQ("2.0", mergeOverrides(b, defaultOverrides).cabalPkgVersion);
  EXPECT_EQ(std::nullopt, mergeOverrides(defaultOverrides, defaultOverrides).cabalPkgVersion);
}

// The three records overlap where grouping could matter: "gtk" is in the first two, the version is
// missing from the middle one, and each has its own edit rule. Both groupings must give
// "gtk+-3.0", version "9" and the rules in the order a, b, c.
TEST(Overrides, MergeIsAssociative) {
  Overrides a = sample();
  Overrides b;
  b.ignoredElems[nm("Gtk", "Window")] = {"hide"};
  b.pkgConfigMap["gtk"] = "other";
  b.girFixups = {deleteNode("b")};
  Overrides c;
  c.cabalPkgVersion = "9";
  c.girFixups = {deleteNode("c")};
  EXPECT_EQ(show(mergeOverrides(mergeOverrides(a, b), c)),
            show(mergeOverrides(a, mergeOverrides(b, c))));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
