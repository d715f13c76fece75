// Runs the element readers on every top-level item of every installed GIR
// file, the way the loader dispatches them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

#include "TestUtil.h"
#include "gir/Alias.h"
#include "gir/Callback.h"
#include "gir/Constant.h"
#include "gir/Enumeration.h"
#include "gir/Function.h"
#include "gir/Interface.h"
#include "gir/Object.h"
#include "gir/Struct.h"
#include "gir/Union.h"

namespace corvane {
namespace {

// The error of the reader, if any.
template <class F>
std::optional<std::string> runReader(F&& reader, const ParseContext& ctx) {
  auto r = reader(ctx);
  if (!r) return r.error().message;
  return std::nullopt;
}

using Dispatch = std::function<std::optional<std::string>(const ParseContext&)>;

const std::map<std::string, Dispatch>& readers() {
  static const std::map<std::string, Dispatch> table = {
      {"constant", [](const ParseContext& c) { return runReader(parseConstant, c); }},
      {"enumeration", [](const ParseContext& c) { return runReader(parseEnum, c); }},
      {"bitfield", [](const ParseContext& c) { return runReader(parseFlags, c); }},
      {"function", [](const ParseContext& c) { return runReader(parseFunction, c); }},
      {"callback", [](const ParseContext& c) { return runReader(parseCallback, c); }},
      {"record", [](const ParseContext& c) { return runReader(parseStruct, c); }},
      {"union", [](const ParseContext& c) { return runReader(parseUnion, c); }},
      {"class", [](const ParseContext& c) { return runReader(parseObject, c); }},
      {"interface", [](const ParseContext& c) { return runReader(parseInterface, c); }},
  };
  return table;
}

struct FileResult {
  long items = 0;
  std::vector<std::string> errors;
};

FileResult readFile(const std::filesystem::path& path) {
  FileResult out;
  const XmlDocument doc = parseXmlFile(path);
  const AliasMap aliases = documentListAliases(doc);
  for (const XmlElement* ns : childElemsWithLocalName("namespace", doc.root)) {
    const std::string nsName = *lookupLocalAttr("name", *ns);
    for (const XmlElement* item : subelements(*ns)) {
      const std::string* introspectable = lookupLocalAttr("introspectable", *item);
      auto it = readers().find(item->name.localName);
      if (it == readers().end()) continue;
      if (introspectable && *introspectable == "0") continue;
      ParseContext ctx(nsName, *item, aliases);
      if (auto error = it->second(ctx)) {
        out.errors.push_back(*error);
      } else {
        ++out.items;
      }
    }
  }
  return out;
}

TEST(CorpusReaders, EveryItemOfEveryGirFileReads) {
  int files = 0;
  long items = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::kGirDir)) {
    if (entry.path().extension() != ".gir") continue;
    ++files;
    SCOPED_TRACE(entry.path().string());
    FileResult r = readFile(entry.path());
    items += r.items;
    EXPECT_TRUE(r.errors.empty()) << r.errors.size() << " errors, first: " << r.errors.front();
    // The number of entries of the typelib compiled from this file.
    if (entry.path().filename() == "Gtk-3.0.gir") {
      EXPECT_EQ(1465, r.items);
    }
  }
  std::cout << items << " items read from " << files << " GIR files\n";
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace corvane
