// The README's list of the kinds of C fact is made of their records: one
// line per kind, in the order of CFactKind, with the words a decision of
// the doc check names it by and what a row of it says. A kind added,
// renamed or reworded in its record fails here until the README says it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "load/CFactKinds.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// The name of each kind in CFactKind, in its order.
constexpr const std::array<std::string_view, kCFactKinds>& kKindNames = kCFactKindIdentifiers;

constexpr std::string_view kBegin = "  <!-- The kinds of C fact, from their records -->\n";
constexpr std::string_view kEnd = "  <!-- end of the kinds of C fact -->\n";

// What a row of a kind speaks of, as the README's list says it.
std::string_view subjectWords(CFactSubject s) {
  switch (s) {
    case CFactSubject::Argument:
      return "of an argument";
    case CFactSubject::Result:
      return "of a result";
    case CFactSubject::Any:
      return "of an argument, a result or a whole function";
    case CFactSubject::CallbackType:
      return "of an argument of a callback type";
    case CFactSubject::BoxedType:
      return "of a boxed type";
    case CFactSubject::StructureType:
      return "of a structure type";
  }
  return {};
}

// The README's line of the kind named `name` whose record is `r`.
std::string kindLine(std::string_view name, const CFactKindRecord& r) {
  return "  - `" + std::string(name) + "` (“" + std::string(r.name) + "”), " +
         std::string(subjectWords(r.subject)) + ": " + std::string(r.says) + ".\n";
}

// The kind a line of the list names, the text of its first `...`, and
// what the line says after it.
std::pair<std::string, std::string> splitLine(std::string_view line) {
  const std::size_t open = line.find('`');
  const std::size_t close = open == std::string_view::npos ? open : line.find('`', open + 1);
  if (close == std::string_view::npos) return {std::string(line), ""};
  return {std::string(line.substr(open + 1, close - open - 1)),
          std::string(line.substr(close + 1))};
}

// What is wrong with the lines `listed` where every kind's line is its
// `lineOf`, in the order of `names`: each kind missing, extra, misnamed (a
// line that says what a missing kind's says) or misworded.
std::string listFaults(std::string_view listed, std::span<const std::string_view> names,
                       const std::map<std::string, std::string, std::less<>>& lineOf) {
  std::string faults;
  std::map<std::string, bool, std::less<>> seen;
  std::vector<std::pair<std::string, std::string>> extra;
  for (std::size_t at = 0; at < listed.size();) {
    const std::size_t next = std::min(listed.find('\n', at), listed.size() - 1) + 1;
    const std::string_view line = listed.substr(at, next - at);
    at = next;
    auto [kind, rest] = splitLine(line);
    const auto it = lineOf.find(kind);
    if (it == lineOf.end()) {
      extra.emplace_back(std::move(kind), std::move(rest));
      continue;
    }
    if (it->second != line)
      faults += "misworded: " + kind + ", which its record says as\n" + it->second;
    seen[kind] = true;
  }
  for (const auto& entry : extra) {
    // Not a structured binding: clang 14 lets no lambda capture one.
    const std::string& kind = entry.first;
    const std::string& rest = entry.second;
    const auto named = std::find_if(names.begin(), names.end(), [&](std::string_view n) {
      return !seen.contains(n) && splitLine(lineOf.find(n)->second).second == rest;
    });
    if (named == names.end()) {
      faults += "extra: " + kind + "\n";
      continue;
    }
    faults += "misnamed: " + kind + ", which its record names " + std::string(*named) + "\n";
    seen[std::string(*named)] = true;
  }
  for (const std::string_view name : names)
    if (!seen.contains(name)) faults += "missing: " + std::string(name) + "\n";
  return faults.empty() ? "the kinds are listed out of the order of CFactKind\n" : faults;
}

TEST(DocFactsReadme, ListsTheKindsOfCFactAsTheirRecordsSay) {
  const std::filesystem::path readme =
      std::filesystem::path(CORVANE_FIXTURES_DIR).parent_path().parent_path() / "README.md";
  const std::string text = readFileBytes(readme);
  const std::size_t begin = text.find(kBegin);
  const std::size_t end = begin == std::string::npos ? begin : text.find(kEnd, begin);
  ASSERT_NE(end, std::string::npos) << readme << " has no list of the kinds between the lines\n"
                                    << kBegin << kEnd;
  std::string expected;
  std::map<std::string, std::string, std::less<>> lineOf;
  for (std::size_t i = 0; i < kCFactKinds; ++i) {
    const std::string line = kindLine(kKindNames[i], kCFactKindRecords[i]);
    expected += line;
    lineOf.emplace(kKindNames[i], line);
  }
  const std::size_t from = begin + kBegin.size();
  const std::string listed = text.substr(from, end - from);
  const char* update = std::getenv("CORVANE_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    utf8WriteFile(readme, text.substr(0, from) + expected + text.substr(end));
    return;
  }
  if (listed == expected) return;
  ADD_FAILURE() << "The README's list of the kinds of C fact is not their records':\n"
                << listFaults(listed, kKindNames, lineOf) << "The list as the records make it ("
                << goldenRefreshCommand() << " writes it):\n"
                << expected;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
