// Runs the element readers on every top-level item of every installed GIR
// file, through the dispatch the loader uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "TestUtil.h"
#include "gir/Alias.h"
#include "load/GIRDocument.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(CorpusReaders, EveryItemOfEveryGirFileReads) {
  int files = 0;
  std::size_t items = 0;
  for (const auto& path : test::corpusGirFiles()) {
    ++files;
    SCOPED_TRACE(path.string());
    const XmlDocument doc = parseXmlFile(path);
    // A reader failure is a fatal error naming the element.
    auto info = toGIRInfo(parseGIRDocument(documentListAliases(doc), doc.root));
    ASSERT_TRUE(info) << info.error().message;
    items += info.value().girAPIs.size();
    // The number of entries of the typelib compiled from this file.
    if (path.filename() == "Gtk-3.0.gir") {
      EXPECT_EQ(1465u, info.value().girAPIs.size());
    }
  }
  std::cout << items << " items read from " << files << " GIR files\n";
  EXPECT_GT(files, 0);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
