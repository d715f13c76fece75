// The module helpers as a module carries them: each asked for alone gives
// its module every definition its text calls, and all of them together
// make a module that GHC's C preprocessor leaves as it is and GHC's parser
// reads.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "HaskellParse.h"
#include "conversions/ConversionsTestUtil.h"
#include "conversions/HaskellTemplate.h"
#include "conversions/ModuleHelpers.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// One helper under test. A std::function lets plain helper functions and lambdas that bind extra
// arguments sit in one table. The name is only the label a failing row is traced with; the key a
// helper is stored under is what add returns.
struct Row {
  const char* name;
  std::function<std::string(CodeGen&)> add;
};

// Every helper the header declares, those with arguments given made-up
// ones.
const std::vector<Row>& rows() {
  // Built once, at the first call, and shared by the tests that walk it. The table is kept by
  // hand, so a helper that gets no row is left out of those tests. getType, getGroup and
  // funcsIntoSource need an argument besides the generator, hence their lambdas.
  static const std::vector<Row> all = {
      {"gArrayFree", gArrayFreeHelper},
      {"ptrArrayFree", ptrArrayFreeHelper},
      {"valueUnset", valueUnsetHelper},
      {"byteArrayNew", byteArrayNewHelper},
      {"copyInto", copyIntoHelper},
      {"valueCopyInto", valueCopyIntoHelper},
      {"valueTransform", valueTransformHelper},
      {"valueStoreInto", valueStoreIntoHelper},
      {"packGArrayWith", packGArrayWithHelper},
      {"unpackGArrayWith", unpackGArrayWithHelper},
      {"wrapBoxedBlock", wrapBoxedBlockHelper},
      {"packZeroTerminatedBlock", packZeroTerminatedBlockHelper},
      {"getType", [](CodeGen& cg) { return getTypeHelper(cg, "foo_boxed_get_type"); }},
      {"wrapBoxedKeeping", wrapBoxedKeepingHelper},
      {"wrapUnowned", wrapUnownedHelper},
      {"wrapUnownedKeeping", wrapUnownedKeepingHelper},
      {"wrapRoomKeeping", wrapRoomKeepingHelper},
      {"objectRef", objectRefHelper},
      {"variantRef", variantRefHelper},
      {"paramSpecRef", paramSpecRefHelper},
      {"closureRef", closureRefHelper},
      {"errorCopy", errorCopyHelper},
      {"valueCopy", valueCopyHelper},
      {"boxedCopy", boxedCopyHelper},
      {"unpackZeroTerminatedBlock", unpackZeroTerminatedBlockHelper},
      {"gFreeAddress", gFreeAddressHelper},
      {"keepForGood", keepForGoodHelper},
      {"keepForGoodOnce", keepForGoodOnceHelper},
      {"keepAsObjectData", keepAsObjectDataHelper},
      {"keepFunPtrAsObjectData", keepFunPtrAsObjectDataHelper},
      {"keepInDataList", keepInDataListHelper},
      {"keepWithSource", keepWithSourceHelper},
      {"funcsIntoSource", [](CodeGen& cg) { return funcsIntoSourceHelper(cg, 16); }},
      {"keepUntilInvalidated", keepUntilInvalidatedHelper},
      {"keepPushed", keepPushedHelper},
      {"openPushed", openPushedHelper},
      {"keepFunPtrWithObject", keepFunPtrWithObjectHelper},
      {"popPushed", popPushedHelper},
      {"releasePushed", releasePushedHelper},
      {"keepInDataset", keepInDatasetHelper},
      {"shareDataset", shareDatasetHelper},
      {"datasetDestroy", datasetDestroyHelper},
      {"internString", internStringHelper},
      {"getGroup", [](CodeGen& cg) { return getGroupHelper(cg, "foo_radio_get_group"); }},
      {"groupOfMember", groupOfMemberHelper},
      {"withoutFlags", withoutFlagsHelper},
  };
  return all;
}

// Counts the apostrophe as part of a name, as Haskell does, so gi'x is read as one word. Comparing
// ranges keeps bytes outside ASCII false whether char is signed or not.
bool nameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '\'';
}

// The name a helper's text defines: a foreign import's, a type synonym's,
// the first word of an equation, or the module an import imports.
std::string definedName(std::string_view text) {
  constexpr std::string_view kForeign = "foreign import ccall \"";
  constexpr std::string_view kType = "type ";
  constexpr std::string_view kImport = "import qualified ";
  if (text.starts_with(kImport)) {
    text.remove_prefix(kImport.size());
  } else if (text.starts_with(kForeign)) {
    // The search starts past the opening quote, so it finds the closing one; the 2 skips that
    // quote and the single space after it. From foreign import ccall "foo_boxed_get_type"
    // gi'foo_boxed_get_type :: this leaves gi'foo_boxed_get_type ::, which the return below cuts
    // at its first space.
    text.remove_prefix(text.find('"', kForeign.size()) + 2);
  } else if (text.starts_with(kType)) {
    text.remove_prefix(kType.size());
  }
  return std::string(text.substr(0, text.find(' ')));
}

// The names of helpers a text uses ("gi'…", "Gi'…"), not those in string
// literals, which are keys of GLib's data.
std::set<std::string> usedNames(std::string_view text) {
  std::set<std::string> names;
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const std::string_view at = text.substr(i, 3);
    if (at != "gi'" && at != "Gi'") continue;
    // A match in the middle of a longer name is no use of a helper, and one right after a double
    // quote is the start of a string literal.
    if (i > 0 && (nameChar(text[i - 1]) || text[i - 1] == '"')) continue;
    std::size_t end = i + 3;
    while (end < text.size() && nameChar(text[end])) ++end;
    names.emplace(text.substr(i, end - i));
    // The character at end is not part of a name, so the loop's increment may step over it. In
    // "gi'a gi'b" the first name ends at 4 and the scan goes on at 5, where the second one starts.
    i = end;
  }
  return names;
}

TEST(HaskellTemplate, FillsEachHoleWhereverItStands) {
  struct Case {
    std::string_view text;
    std::string expected;
  };
  const Case cases[] = {
      {"gi'x = ()\n", "gi'x = ()\n"},
      {"{{name}} = {{value}}\n", "gi'x = 12\n"},
      {"peek (p `FP.plusPtr` {{value}}) >> poke (p `FP.plusPtr` {{value}})",
       "peek (p `FP.plusPtr` 12) >> poke (p `FP.plusPtr` 12)"},
      {"{{name}}{{value}}", "gi'x12"},
      // Haskell's own braces are text.
      {"f R { a = {-x-} 1 } = {{value}}", "f R { a = {-x-} 1 } = 12"},
  };
  // Each text gets the same two values, so the first case also shows that a value with no hole to
  // go into is accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(filled(c.text, {{"name", "gi'x"}, {"value", "12"}}), c.expected);
  }
  // The first text asks for a name that has no value, and the second never closes its hole
  // although the name has one. Both throw instead of leaving braces in the result.
  for (const std::string_view text : {"{{other}}", "x = {{name"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(filled(text, {{"name", "gi'x"}}), FatalError);
  }
}

TEST(ModuleHelpers, EachGivesItsModuleEveryDefinitionItsTextCalls) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    // Each row gets a fresh generator: in a shared one, a definition brought in by an earlier
    // helper would hide that this one fails to ask for it.
    CodeGen cg = fooGen();
    const std::string name = row.add(cg);
    // Asked for again, it gives the same name and adds nothing.
    const std::map<std::string, std::string> helpers = cg.moduleInfo().moduleHelpers;
    EXPECT_EQ(row.add(cg), name);
    // helpers is a copy taken before the second call. A reference would compare the map with
    // itself and pass whatever had been added.
    EXPECT_EQ(cg.moduleInfo().moduleHelpers, helpers);
    EXPECT_TRUE(helpers.contains(name)) << name;
    // This goes through the helpers brought in as dependencies too, so the chain of definitions is
    // followed to its end and not just for the helper asked for.
    for (const auto& [key, text] : helpers) {
      SCOPED_TRACE(key);
      EXPECT_EQ(definedName(text), key) << text;
      EXPECT_TRUE(text.ends_with('\n')) << text;
      EXPECT_EQ(text.find("{{"), std::string::npos) << text;
      EXPECT_EQ(text.find("}}"), std::string::npos) << text;
      for (const std::string& used : usedNames(text))
        EXPECT_TRUE(helpers.contains(used)) << used << " is not defined, used in:\n" << text;
    }
  }
}

TEST(ModuleHelpers, TakeTheirParametersWhereTheTextHasThem) {
  CodeGen cg = fooGen();
  getTypeHelper(cg, "foo_boxed_get_type");
  getGroupHelper(cg, "foo_radio_get_group");
  funcsIntoSourceHelper(cg, 16);
  unpackGArrayWithHelper(cg);
  // The first two keys are made from the C function's name, so different functions get different
  // definitions. For funcsIntoSource the 16 shows up in the text and not in the key.
  const std::map<std::string, std::string>& helpers = cg.moduleInfo().moduleHelpers;
  EXPECT_EQ(helpers.at("gi'foo_boxed_get_type"),
            "foreign import ccall \"foo_boxed_get_type\" gi'foo_boxed_get_type ::\n"
            "    IO CGType\n");
  EXPECT_EQ(helpers.at("gi'foo_radio_get_group"),
            "foreign import ccall \"foo_radio_get_group\" gi'foo_radio_get_group ::\n"
            "    Ptr a -> IO (Ptr b)\n");
  const std::string& source = helpers.at("gi'funcsIntoSource");
  EXPECT_NE(source.find("peek (holder `FP.plusPtr` 16) ::"), std::string::npos) << source;
  // The fixture's GLib.Array: its data at 0, its length at 8.
  const std::string& unpack = helpers.at("gi'unpackGArrayWith");
  EXPECT_NE(unpack.find("elements <- peek (array `FP.plusPtr` 0)\n"), std::string::npos) << unpack;
  EXPECT_NE(unpack.find("count <- peek (array `FP.plusPtr` 8) ::"), std::string::npos) << unpack;
}

TEST(ModuleHelpers, AllTogetherParseAsAModule) {
  CodeGen cg = fooGen();
  for (const Row& row : rows()) row.add(cg);
  // The module's file puts the helpers that are imports with its imports.
  std::string imports;
  std::string text;
  // The map holds a helper once however many others asked for it, and yields them sorted by key.
  // That order suits Haskell's top-level definitions, which may refer to later ones, but imports
  // have to come before them all.
  for (const auto& [key, helper] : cg.moduleInfo().moduleHelpers)
    (helper.starts_with("import ") ? imports : text) += helper + "\n";
  text = "module GI.Foo.Helpers where\n\n" + imports + text;
  // Without kGhcJudges the test ends here and passes, having shown only that the helpers can be
  // added to one module.
  if (!kGhcJudges) return;
  TempDir dir;
  EXPECT_EQ("", preprocessAndParse({{"GI/Foo/Helpers.hs", text}}, dir.path()));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
