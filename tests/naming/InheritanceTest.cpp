/*
 * Checks how properties, methods and signals are gathered from ancestors, interfaces and
 * prerequisites, how repeated names are merged, and when differences are reported. Small GIR
 * snippets go through readAPIs into an API map; the list functions run on that map directly, or
 * through a CodeGen whose config holds it, in which case the report lands in the module's code.
 * Results are mostly compared as "Owner.name" strings. Two tests compare against a second
 * computation instead: the merge against a simple table, and kept class lists against the full
 * walk. The last tests cover input that must end the run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DecidedFates.h"
#include "naming/Inheritance.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::gclass;
using test::ginterface;
using test::gmethod;
using test::gproperty;
using test::gsignal;
using testing::ElementsAre;
using testing::HasSubstr;

// The root that ancestor walks reach for classes derived from GObject.InitiallyUnowned.
const Name kObject{"GObject", "Object"};

Name foo(const std::string& n) {
  return Name{"Foo", n};
}

// Fates as the driver would decide them: the items and members added are
// not written.
class KnownFates final : public ItemFates {
 public:
  // emplace keeps the first reason given for a name; adding the same item again changes nothing.
  void addItem(const Name& name, CGError reason) { items_.emplace(name, std::move(reason)); }
  // The kind is part of the key, so leaving out a method says nothing about a property or signal
  // of the same name.
  void addMember(const Name& owner, MemberKind kind, std::string member) {
    members_.emplace(owner, kind, std::move(member));
  }
  // Null means the item is written. The pointer leads into a map node, which stays in place when
  // more items are added, so it remains valid while this object lives.
  const CGError* unwrittenItem(const Name& name) const override {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : &it->second;
  }
  // Always null: in these tests no callback counts as uncallable.
  const std::string* uncallableCallback(const Name&) const override { return nullptr; }
  bool isUnwrittenMember(const Name& owner, MemberKind kind,
                         const std::string& member) const override {
    // The owner must match exactly. A "zap" left out for Base is still written for an interface
    // that declares its own "zap".
    return members_.count(std::tuple(owner, kind, member)) != 0;
  }

 private:
  std::map<Name, CGError> items_;
  std::set<std::tuple<Name, MemberKind, std::string>> members_;
};

// InitiallyUnowned carries members of its own, iu-prop and ref_sink, so that a walk which wrongly
// stopped at it would show them. The expected lists contain just Object's o-prop and ref.
test::APIs gobjectNamespace() {
  return test::readAPIs(
      gclass("Object", "", gproperty("o-prop") + gmethod("ref")) +
          gclass("InitiallyUnowned", "Object", gproperty("iu-prop") + gmethod("ref_sink")),
      "GObject");
}

// Each member as "Owner.name", from lists that hold their owners' names or
// view them.
const Name& ownerOf(const Name& owner) {
  return owner;
}
// For lists whose owner field is a pointer, such as the one fullInterfaceMethodList returns;
// overload resolution in owned picks between the two.
const Name& ownerOf(const Name* owner) {
  return *owner;
}
// Keeps the order of the list, so the expectations check order as well as content. The namespace
// is dropped: a method of GObject.Object reads "Object.ref".
template <template <class> class List, class M>
std::vector<std::string> owned(const std::vector<List<M>>& members) {
  std::vector<std::string> out;
  for (const auto& m : members)
    out.push_back(ownerOf(m.owner).name + "." + Inheritable<M>::iName(*m.member));
  return out;
}

// Returns a reference into apis, which must outlive its use. The name has to exist and be a class:
// at throws for an unknown name, and the result of as is dereferenced unchecked.
const Object& objectOf(const test::APIs& apis, const std::string& n) {
  return apis.at(foo(n)).as<APIObject>()->object;
}
const Interface& interfaceOf(const test::APIs& apis, const std::string& n) {
  return apis.at(foo(n)).as<APIInterface>()->interface;
}

// Gathers and then merges, keeping the members and discarding the report. The merged result is a
// temporary, but it lives until owned has copied the names into strings.
template <class M>
std::vector<std::string> mergedObject(const test::APIs& apis, const std::string& n) {
  return owned(removeDuplicates(true, fullObjectInheritableList<M>(apis, foo(n), objectOf(apis, n)))
                   .members);
}

// The tree lists ancestors from the nearest outwards and leaves out the type itself. Button gives
// Widget and then GObject.Object, since InitiallyUnowned is replaced by Object.
TEST(Inheritance, InstanceTree) {
  const test::APIs apis = test::readAPIs(
      gclass("Widget", "GObject.InitiallyUnowned") + gclass("Button", "Widget") +
          gclass("Lone", "") + "<record name=\"S\" c:type=\"FooS\"/>" + gclass("OnStruct", "S"),
      "Foo", {}, gobjectNamespace());
  EXPECT_THAT(instanceTree(apis, foo("Button")), ElementsAre(foo("Widget"), kObject));
  EXPECT_THAT(instanceTree(apis, foo("Widget")), ElementsAre(kObject));
  // Two ways to get an empty tree: Lone is a class without a parent, and S is a record, which has
  // no ancestry to walk.
  EXPECT_TRUE(instanceTree(apis, foo("Lone")).empty());
  EXPECT_TRUE(instanceTree(apis, foo("S")).empty());
  // A parent that is not an object is listed; the walk stops there.
  EXPECT_THAT(instanceTree(apis, foo("OnStruct")), ElementsAre(foo("S")));
}

// Fixes the order before merging: own members, then ancestors from the nearest outwards, then
// implemented interfaces. The merge keeps the first of each name, so this order decides which
// declaration wins.
TEST(Inheritance, ObjectListsOwnThenAncestorsThenInterfaces) {
  const test::APIs apis = test::readAPIs(
      gclass("Widget", "GObject.InitiallyUnowned",
             gproperty("visible") + gmethod("show") + gmethod("old", "moved-to=\"x\"") +
                 gsignal("draw")) +
          gclass("Button", "Widget",
                 "<implements name=\"Actionable\"/>" + gproperty("label") + gmethod("clicked") +
                     gsignal("clicked")) +
          ginterface("Actionable", gproperty("action-name") + gmethod("get_action_name") +
                                       gmethod("gone", "moved-to=\"x\"")) +
          gclass("Lone", "", gproperty("z") + gproperty("a") + gproperty("m")),
      "Foo", {}, gobjectNamespace());
  const Object& button = objectOf(apis, "Button");
  EXPECT_THAT(
      owned(fullObjectInheritableList<Property>(apis, foo("Button"), button)),
      ElementsAre("Button.label", "Widget.visible", "Object.o-prop", "Actionable.action-name"));
  // The methods marked moved-to are missing from the list: "old" on the ancestor Widget and "gone"
  // on the interface Actionable.
  EXPECT_THAT(
      owned(fullObjectInheritableList<Method>(apis, foo("Button"), button)),
      ElementsAre("Button.clicked", "Widget.show", "Object.ref", "Actionable.get_action_name"));
  EXPECT_THAT(mergedObject<Signal>(apis, "Button"), ElementsAre("Button.clicked", "Widget.draw"));
  // Merged lists come in name order; the declaration order is lost.
  EXPECT_THAT(mergedObject<Property>(apis, "Lone"), ElementsAre("Lone.a", "Lone.m", "Lone.z"));
  // apiInheritables stops at the item itself: neither Object.ref nor the moved "old" is listed for
  // Widget.
  EXPECT_THAT(owned(apiInheritables<Method>(apis, foo("Widget"))), ElementsAre("Widget.show"));
}

// Prerequisites come from the map given to readAPIs as its third argument, not from the snippet.
// Editable requires CellEditable and GObject.Object, and members follow in that order after its
// own.
TEST(Inheritance, InterfaceListsOwnThenPrerequisites) {
  const test::APIs apis =
      test::readAPIs(ginterface("Editable", gproperty("text") + gmethod("old", "moved-to=\"x\"")) +
                         ginterface("CellEditable", gproperty("editing") + gmethod("start")) +
                         ginterface("Bare", gproperty("b2") + gproperty("b1")),
                     "Foo", {{"Editable", {foo("CellEditable"), kObject}}}, gobjectNamespace());
  const Interface& editable = interfaceOf(apis, "Editable");
  EXPECT_THAT(owned(fullInterfaceInheritableList<Property>(apis, foo("Editable"), editable)),
              ElementsAre("Editable.text", "CellEditable.editing", "Object.o-prop"));
  // Moved methods of the interface itself and of prerequisite interfaces stay.
  EXPECT_THAT(owned(fullInterfaceInheritableList<Method>(apis, foo("Editable"), editable)),
              ElementsAre("Editable.old", "CellEditable.start", "Object.ref"));
  // The form that takes just a name looks up the kind itself and must give the same list as the
  // interface form above.
  EXPECT_THAT(owned(fullAPIInheritableList<Property>(apis, foo("Editable"))),
              ElementsAre("Editable.text", "CellEditable.editing", "Object.o-prop"));
  // Bare declares b2 before b1, so the expected b1, b2 shows that merging puts interface lists in
  // name order too.
  EXPECT_THAT(owned(removeDuplicates(true, fullInterfaceInheritableList<Property>(
                                               apis, foo("Bare"), interfaceOf(apis, "Bare")))
                        .members),
              ElementsAre("Bare.b1", "Bare.b2"));
}

// "same" is declared identically at all three levels and merges silently. "p" has a different type
// at each: gchar in Obj, gdouble in Mid, gint in Base. Obj's is kept, and the report pairs it with
// Mid's, the first that differs.
TEST(Inheritance, DuplicatesKeepTheFirstAndReportDifferences) {
  const test::APIs apis = test::readAPIs(
      gclass("Base", "", gproperty("same") + gproperty("p", "gint") + gmethod("m")) +
          gclass("Mid", "Base", gproperty("same") + gproperty("p", "gdouble") + gmethod("m")) +
          gclass("Obj", "Mid", gproperty("same") + gproperty("p", "gchar")),
      "Foo");
  // Kept in a variable because the merged members are checked against it several times, with and
  // without the report.
  const auto props = fullObjectInheritableList<Property>(apis, foo("Obj"), objectOf(apis, "Obj"));
  const MergedInheritables<Property> merged = removeDuplicates(true, props);
  EXPECT_THAT(owned(merged.members), ElementsAre("Obj.p", "Obj.same"));
  // The part of the printed property that follows its type. It is the same for both reported
  // records, since they differ in type alone; gchar prints as TInt8 and gdouble as TDouble.
  const std::string prop =
      ", propFlags = [PropertyReadable], propReadNullable = Nothing, propWriteNullable = Nothing, "
      "propSetter = Nothing, propGetter = Nothing, propTransfer = TransferNothing, propDoc = "
      "Documentation {rawDocText = Nothing, sinceVersion = Nothing}, propDeprecated = Nothing}";
  // The third declaration differs again but adds nothing.
  EXPECT_THAT(
      merged.comments,
      ElementsAre("--- XXX Duplicated object with different types:",
                  "  --- Name {namespace = \"Foo\", name = \"Obj\"} -> Property {propName = "
                  "\"p\", propType = TBasicType TInt8" +
                      prop,
                  "  --- Name {namespace = \"Foo\", name = \"Mid\"} -> Property {propName = "
                  "\"p\", propType = TBasicType TDouble" +
                      prop));
  // The flag turns off the report, not the merge: the members kept are the same either way.
  EXPECT_TRUE(removeDuplicates(false, props).comments.empty());
  EXPECT_THAT(owned(removeDuplicates(false, props).members), ElementsAre("Obj.p", "Obj.same"));
}

// The merge as a first-seen table over the list in order would do it.
MergedInheritables<Property> firstSeen(const std::vector<Inherited<Property>>& members) {
  // Each entry holds the first member met under a name and whether a difference was already
  // reported for it. The pointers lead into members, which must stay unchanged while the table is
  // in use.
  std::map<std::string, std::pair<const Inherited<Property>*, bool>> byName;
  MergedInheritables<Property> out;
  for (const Inherited<Property>& m : members) {
    auto [it, added] = byName.try_emplace(m.member->propName, &m, false);
    // try_emplace leaves an existing entry alone, so the first member stays. A new name has
    // nothing to be compared with, and a name already reported is not reported again.
    if (added || it->second.second) continue;
    const Inherited<Property>& kept = *it->second.first;
    // Compares the records by value, so equal declarations from different owners pass without a
    // report.
    if (*kept.member == *m.member) continue;
    it->second.second = true;
    out.comments.push_back("--- XXX Duplicated object with different types:");
    out.comments.push_back("  --- " + show(kept.owner) + " -> " + show(*kept.member));
    out.comments.push_back("  --- " + show(m.owner) + " -> " + show(*m.member));
  }
  // The map iterates in the order of std::string, which compares bytes as unsigned, so the name
  // starting with \xc3 comes after "z".
  for (const auto& [name, entry] : byName) out.members.push_back(*entry.first);
  return out;
}

// Pairs the owner with the record's address, not its contents. Two equal records therefore compare
// as different, and the merge must keep the very one met first.
std::vector<std::pair<std::string, const Property*>> keptOf(const MergedInheritables<Property>& m) {
  std::vector<std::pair<std::string, const Property*>> out;
  for (const auto& i : m.members) out.emplace_back(i.owner.name, i.member);
  return out;
}

// Lists in and out of name order, with names that share their first eight
// bytes or end where another goes on, and repeats that are the same record,
// an equal one, or a different one, within one owner and across owners.
TEST(Inheritance, DuplicatesMergeAsAFirstSeenTableWould) {
  // For example, "get_visible" and "get_visible_window" agree in their first eight bytes,
  // "get_visi", and part later, while "get_vis" ends after seven. A comparison that looked at a
  // fixed prefix alone would misorder or join them.
  const std::vector<std::string> names = {
      "a",       "ab", "get_visible",       "get_visible_window", "get_visibl",
      "get_vis", "z",  "\xc3\xa9t\xc3\xa9", "get_view",           "get_visible\x01"};
  const BasicType types[] = {BasicType::TInt, BasicType::TInt, BasicType::TDouble};
  // Ten names times three types make 30 records. The pool must be complete before the rounds
  // start, as the lists keep pointers into it and a later push_back could move the records.
  std::vector<Property> pool;  // equal records two by two, then a different one
  for (const std::string& n : names)
    for (const BasicType t : types) pool.push_back(Property{.propName = n, .propType = basic(t)});
  // The seed is fixed and the raw output is reduced by modulo, so the same lists are drawn on each
  // run and a failing round can be repeated.
  std::mt19937 random(20261213);
  for (int round = 0; round < 300; ++round) {
    std::vector<Inherited<Property>> list;
    // One to six owners with zero to seven members each, so a list has at most 42 entries and may
    // be empty. A record can be drawn twice for the same owner.
    const int owners = 1 + static_cast<int>(random() % 6);
    for (int o = 0; o < owners; ++o) {
      const Name owner = foo("T" + std::to_string(o));
      std::vector<const Property*> own;
      const int count = static_cast<int>(random() % 8);
      for (int k = 0; k < count; ++k) own.push_back(&pool[random() % pool.size()]);
      // Mostly in name order, as the GIR files declare them.
      if (random() % 3 != 0)
        std::stable_sort(own.begin(), own.end(), [](const Property* a, const Property* b) {
          // Only names are compared and the sort is stable, so records of one name keep the order
          // they were drawn in, and either type may come first.
          return a->propName < b->propName;
        });
      for (const Property* p : own) list.push_back(Inherited<Property>{owner, p});
    }
    SCOPED_TRACE(round);
    const MergedInheritables<Property> expected = firstSeen(list);
    const MergedInheritables<Property> merged = removeDuplicates(true, list);
    // Three things must agree with the table: the members kept, the text and order of the report,
    // and the members kept when no report is asked for.
    EXPECT_EQ(keptOf(merged), keptOf(expected));
    EXPECT_EQ(merged.comments, expected.comments);
    EXPECT_EQ(keptOf(removeDuplicates(false, list)), keptOf(expected));
  }
}

// The functions taking a CodeGen merge as well, but only the property list writes its differences
// into the module. Obj and Iface both declare p, s and m; p differs in type and m in whether it
// throws.
TEST(Inheritance, EntryPointsWriteTheReportIntoTheModule) {
  auto apis = std::make_shared<const APIMap>(
      test::readAPIs(ginterface("Iface", gproperty("p", "gint") + gsignal("s") + gmethod("m")) +
                         gclass("Obj", "",
                                "<implements name=\"Iface\"/>" + gproperty("p", "gdouble") +
                                    gsignal("s") + gmethod("m", "throws=\"1\"")),
                     "Foo", {{"Iface", {}}}));
  CodeGen cg = test::decidedGen(
      makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0", false, nullptr}, apis),
      "Foo.Objects.Obj");
  const Object& obj = apis->at(foo("Obj")).as<APIObject>()->object;
  EXPECT_THAT(owned(fullObjectMethodList(cg, foo("Obj"), obj)), ElementsAre("Obj.m"));
  EXPECT_THAT(owned(fullObjectSignalList(cg, foo("Obj"), obj)), ElementsAre("Obj.s"));
  // Must come before the property list is asked for. It shows that the method and signal lists
  // wrote nothing, although the two methods named "m" differ.
  EXPECT_TRUE(cg.moduleInfo().moduleCode.empty());
  EXPECT_THAT(owned(fullObjectPropertyList(cg, foo("Obj"), obj)), ElementsAre("Obj.p"));
  std::vector<std::string> lines;
  // std::get throws if a token is not a Line, so this also requires the report to consist of plain
  // lines.
  for (const CodeToken& t : cg.moduleInfo().moduleCode) lines.push_back(std::get<Line>(t.v).text);
  // Guards the indexing below: with fewer lines the test ends here.
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("--- XXX Duplicated object with different types:", lines[0]);
  // Matches just the start, up to the type, which is what tells the two declarations apart.
  EXPECT_THAT(lines[1],
              testing::StartsWith("  --- Name {namespace = \"Foo\", name = \"Obj\"} -> "
                                  "Property {propName = \"p\", propType = TBasicType TDouble"));
  EXPECT_THAT(lines[2],
              testing::StartsWith("  --- Name {namespace = \"Foo\", name = \"Iface\"} -> "
                                  "Property {propName = \"p\", propType = TBasicType TInt,"));

  const Interface& iface = apis->at(foo("Iface")).as<APIInterface>()->interface;
  // Asked for on its own, the interface lists its own members and nothing of the class that
  // implements it.
  EXPECT_THAT(owned(fullInterfaceMethodList(cg, foo("Iface"), iface)), ElementsAre("Iface.m"));
  EXPECT_THAT(owned(fullInterfacePropertyList(cg, foo("Iface"), iface)), ElementsAre("Iface.p"));
  EXPECT_THAT(owned(fullInterfaceSignalList(cg, foo("Iface"), iface)), ElementsAre("Iface.s"));
  EXPECT_TRUE(instanceTree(cg, foo("Obj")).empty());
}

// The method list of an interface: its own methods, those of its interface
// prerequisites and the full list of an object prerequisite, one per name
// in name order, the first met winning without a report; the owners are
// the names the loaded APIs keep.
TEST(Inheritance, InterfaceMethodListMergesOwnAndPrerequisiteMethods) {
  // Two names collide: "show" in Editable and Widget, and "get_text" in Editable and CellEditable.
  // Editable's own are met first and win both. The two "show" methods differ by throws, which must
  // still leave the module's code empty.
  auto apis = std::make_shared<const APIMap>(test::readAPIs(
      gclass("Widget", "GObject.InitiallyUnowned", gmethod("show") + gmethod("destroy")) +
          ginterface("Editable", gmethod("show", "throws=\"1\"") + gmethod("get_text")) +
          ginterface("CellEditable", gmethod("start") + gmethod("get_text")),
      "Foo", {{"Editable", {foo("CellEditable"), foo("Widget")}}, {"CellEditable", {}}},
      gobjectNamespace()));
  CodeGen cg = test::decidedGen(
      makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0", false, nullptr}, apis),
      "Foo.Interfaces.Editable");
  const Interface& editable = apis->at(foo("Editable")).as<APIInterface>()->interface;
  const auto methods = fullInterfaceMethodList(cg, foo("Editable"), editable);
  EXPECT_THAT(owned(methods), ElementsAre("Widget.destroy", "Editable.get_text", "Object.ref",
                                          "Editable.show", "CellEditable.start"));
  EXPECT_TRUE(cg.moduleInfo().moduleCode.empty());
  // The owner must point at the key inside the map. The name passed to the call was a temporary,
  // gone after that statement, so a pointer to it would dangle here.
  for (const auto& m : methods) EXPECT_EQ(&apis->find(*m.owner)->first, m.owner);
}

// The kept lists of the classes give what the whole walk gives: a class's
// own method wins over its ancestors' of the same name, and its ancestors'
// over its interfaces', and no member left out is listed; a list kept while
// a class was written is not used once that class is not.
TEST(Inheritance, KeptClassMethodListsAgreeWithTheWholeWalk) {
  auto apis = std::make_shared<const APIMap>(test::readAPIs(
      gclass("Base", "GObject.InitiallyUnowned",
             gmethod("destroy") + gmethod("show") + gmethod("zap")) +
          gclass("Mid", "Base", gmethod("add") + gmethod("show", "throws=\"1\"")) +
          gclass("Other", "Base", gmethod("add")) +
          gclass("Leaf", "Mid", "<implements name=\"Iface\"/>" + gmethod("a_first")) +
          ginterface("Iface", gmethod("add") + gmethod("get_text") + gmethod("zap")),
      "Foo", {{"Iface", {}}}, gobjectNamespace()));
  // Built directly and not through decidedGen, because this test supplies its own fates and
  // changes them midway.
  CodeGen cg(makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0", false, nullptr}, apis),
             toModulePath("Foo"));
  KnownFates fates;
  cg.withFates(fates, [&] {
    // With Base's "zap" left out, the interface's method of that name is no longer hidden and must
    // appear as Iface.zap.
    fates.addMember(foo("Base"), MemberKind::Method, "zap");
    // One object serves all the calls below, so lists kept for one class can be used for the next:
    // Leaf, Mid and Other all go through Base.
    ClassMethodLists kept;
    // Asks for a class's list both ways and compares them, then returns the names so that the
    // caller can also check them against a written list.
    const auto agree = [&](const std::string& n) {
      SCOPED_TRACE(n);
      const auto listed = kept.objectList(cg, foo(n), objectOf(*apis, n));
      const auto walked = fullObjectMethodList(cg, foo(n), objectOf(*apis, n));
      EXPECT_EQ(owned(listed), owned(walked));
      // Compares the addresses of the records, which is stricter than the names. The bound is the
      // shorter length because the comparison above does not stop the test when the sizes differ.
      for (std::size_t i = 0; i < std::min(listed.size(), walked.size()); ++i)
        EXPECT_EQ(listed[i].member, walked[i].member);
      return owned(listed);
    };
    // Traced by name: "add" is in Mid and Iface and Mid wins as an ancestor; "show" is in Mid and
    // Base and the nearer Mid wins; "zap" falls to Iface.
    EXPECT_THAT(agree("Leaf"),
                ElementsAre("Leaf.a_first", "Mid.add", "Base.destroy", "Iface.get_text",
                            "Object.ref", "Mid.show", "Iface.zap"));
    // Other shares Base with Leaf but does not pass through Mid, so it must show Base's "show" and
    // not the one kept for Mid.
    EXPECT_THAT(agree("Other"),
                ElementsAre("Other.add", "Base.destroy", "Object.ref", "Base.show"));
    agree("Mid");
    agree("Base");
    // Changes the fates after lists containing Mid's methods were kept. From here on Mid
    // contributes nothing, yet the walk still goes on through it to Base: "add" falls to Iface and
    // "show" to Base.
    fates.addItem(foo("Mid"), CGError{CGErrorBadIntrospectionInfo{"left out"}});
    EXPECT_THAT(agree("Leaf"),
                ElementsAre("Leaf.a_first", "Iface.add", "Base.destroy", "Iface.get_text",
                            "Object.ref", "Base.show", "Iface.zap"));
    agree("Other");
  });
}

// Each case refers to something of the wrong kind or to nothing at all. readAPIs accepts all of
// them; the run ends when the lists or the tree are asked for.
TEST(Inheritance, UnexpectedKindsEndTheRun) {
  const test::APIs apis = test::readAPIs(
      gclass("Obj", "", "<implements name=\"S\"/>") + "<record name=\"S\" c:type=\"FooS\"/>" +
          "<enumeration name=\"E\" c:type=\"FooE\"/>" + ginterface("I") + gclass("Orphan", "Gone"),
      "Foo", {{"I", {foo("E")}}});
  EXPECT_EQ("apiInheritables : Unexpected API : Foo.S", test::fatalMessage([&] {
              fullObjectInheritableList<Method>(apis, foo("Obj"), objectOf(apis, "Obj"));
            }));
  // A prerequisite may be an interface or a class, as other tests show, but an enumeration is
  // neither.
  EXPECT_EQ("FullAPIInheritableList : Unexpected API : Foo.E", test::fatalMessage([&] {
              fullInterfaceInheritableList<Signal>(apis, foo("I"), interfaceOf(apis, "I"));
            }));
  // The parent Gone is declared nowhere, so the walk up from Orphan fails at the lookup. Just this
  // part of the message is compared.
  EXPECT_THAT(test::fatalMessage([&] { instanceTree(apis, foo("Orphan")); }),
              HasSubstr("couldn't find API description for Foo.Gone"));
}

TEST(Inheritance, CyclesEndTheRunNamingTheTypes) {
  const test::APIs apis = test::readAPIs(
      gclass("Start", "A") + gclass("A", "B") + gclass("B", "A") + gclass("Self", "Self") +
          ginterface("I") + ginterface("J") + ginterface("Diamond") + ginterface("Shared"),
      "Foo",
      {{"I", {foo("J")}},
       {"J", {foo("I")}},
       {"Diamond", {foo("Shared"), foo("Shared")}},
       {"Shared", {}}});
  // The map is copied into the config, since the test also passes apis itself to the functions
  // that take a map.
  CodeGen cg(makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0", false, nullptr},
                               std::make_shared<const APIMap>(apis)),
             toModulePath("Foo"));
  // The message begins at the first type met a second time, not where the walk began: Start, A, B,
  // A is reported as A, B, A. The CodeGen form must report the same text.
  EXPECT_EQ("Cycle in the type hierarchy: Foo.A -> Foo.B -> Foo.A",
            test::fatalMessage([&] { instanceTree(apis, foo("Start")); }));
  EXPECT_EQ("Cycle in the type hierarchy: Foo.A -> Foo.B -> Foo.A",
            test::fatalMessage([&] { instanceTree(cg, foo("Start")); }));
  // The shortest loop, a type that is its own parent, is named twice.
  EXPECT_EQ("Cycle in the type hierarchy: Foo.Self -> Foo.Self",
            test::fatalMessage([&] { instanceTree(apis, foo("Self")); }));
  EXPECT_EQ("Cycle in the type hierarchy: Foo.Self -> Foo.Self",
            test::fatalMessage([&] { instanceTree(cg, foo("Self")); }));
  // Gathering members follows the same ancestry, so it must end with the same message and not
  // recurse without end.
  EXPECT_EQ("Cycle in the type hierarchy: Foo.A -> Foo.B -> Foo.A", test::fatalMessage([&] {
              fullObjectInheritableList<Property>(apis, foo("Start"), objectOf(apis, "Start"));
            }));
  // Prerequisites can loop just as parents can; here the starting interface is itself part of the
  // loop.
  EXPECT_EQ("Cycle in the type hierarchy: Foo.I -> Foo.J -> Foo.I", test::fatalMessage([&] {
              fullInterfaceInheritableList<Method>(apis, foo("I"), interfaceOf(apis, "I"));
            }));
  // A prerequisite reached twice is no cycle.
  EXPECT_TRUE(fullAPIInheritableList<Method>(apis, foo("Diamond")).empty());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
