// The rows of the table of C facts meet the functions of the library they
// were read from alone: another major version of the library, with a
// function of the same C name that takes other arguments, is generated as
// its GIR says.
#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"
#include "generators/module/ModuleTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// A namespace "Gtk" of `version` with one function of the C name of one
// the table lists for GTK 3, taking other arguments than GTK 3's (which
// takes a target list, the argument its row names).
GIRInfo gtkOfVersion(const std::string& version) {
  return readNamespace(parseXmlString(
      std::string(kGirHeader) + "<namespace name=\"Gtk\" version=\"" + version +
      "\" shared-library=\"libgtk.so\" c:identifier-prefixes=\"Gtk\" c:symbol-prefixes=\"gtk\">"
      "<function name=\"entry_set_icon_drag_source\" "
      "c:identifier=\"gtk_entry_set_icon_drag_source\">"
      "<return-value transfer-ownership=\"none\"><type name=\"none\" c:type=\"void\"/>"
      "</return-value><parameters>"
      "<parameter name=\"icon_pos\" transfer-ownership=\"none\">"
      "<type name=\"gint\" c:type=\"gint\"/></parameter>"
      "<parameter name=\"provider\" transfer-ownership=\"none\">"
      "<type name=\"gpointer\" c:type=\"gpointer\"/></parameter>"
      "</parameters></function></namespace></repository>"));
}

TEST(CFactLibrary, ARowMeetsTheFunctionsOfItsOwnLibraryAlone) {
  struct Case {
    const char* version;
    bool refused;
  } cases[] = {
      // GTK 3's row names an argument this function does not take.
      {"3.0", true},
      // Another version of the library: no row of its own, its GIR holds.
      {"4.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const ModuleInfo tree = generateTree(gtkOfVersion(c.version));
    const ModuleInfo* functions = findModule(tree, "Functions");
    ASSERT_NE(functions, nullptr);
    const std::string code = codeText(*functions);
    EXPECT_EQ(
        code.find("The table of C facts names the argument “target_list”") != std::string::npos,
        c.refused);
    EXPECT_EQ(code.find("entrySetIconDragSource ::") != std::string::npos, !c.refused);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
