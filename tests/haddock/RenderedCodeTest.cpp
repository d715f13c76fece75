// Code in documentation shows as the introspection data writes it, byte for
// byte, once a package build has put it through GHC's C preprocessor and
// Haddock has rendered it: the documentation of each case is written as the
// generator writes comments, above a declaration of a module that the
// preprocessor reads with macros of the names the code holds, and Haddock's
// page of the module is read back. A code block that the preprocessor
// would change is written as markup, whose character references Haddock
// reads, and no character of its own (a zero-width space) is seen or
// copied with the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HaskellParse.h"
#include "TestUtil.h"
#include "base/Show.h"
#include "base/Text.h"
#include "base/Util.h"
#include "codegen/ModuleFileParts.h"
#include "haddock/Haddock.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

struct Case {
  const char* what;
  std::string doc;                 // the documentation as the GIR writes it
  std::vector<std::string> shown;  // the code of its blocks, inline code included, in order
};

// The text of an HTML fragment: its tags dropped, its references read.
std::string htmlText(std::string_view html) {
  std::string out;
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      const std::size_t end = html.find('>', i);
      i = end == std::string_view::npos ? html.size() : end + 1;
      continue;
    }
    if (html[i] != '&') {
      out += html[i++];
      continue;
    }
    const std::size_t end = html.find(';', i);
    const std::string_view ref = html.substr(i + 1, end - i - 1);
    if (ref == "lt") {
      out += '<';
    } else if (ref == "gt") {
      out += '>';
    } else if (ref == "amp") {
      out += '&';
    } else if (ref == "quot") {
      out += '"';
    } else if (ref.starts_with("#x")) {
      appendUtf8(out, static_cast<char32_t>(std::stoul(std::string(ref.substr(2)), nullptr, 16)));
    } else if (ref.starts_with("#")) {
      appendUtf8(out, static_cast<char32_t>(std::stoul(std::string(ref.substr(1)))));
    } else {
      ADD_FAILURE() << "an unknown reference: " << ref;
    }
    i = end + 1;
  }
  return out;
}

// The texts of the elements `tag` of the page, in order.
std::vector<std::string> elements(const std::string& page, const std::string& tag) {
  std::vector<std::string> out;
  const std::string open = "<" + tag;
  const std::string close = "</" + tag + ">";
  for (std::size_t i = page.find(open); i != std::string::npos; i = page.find(open, i)) {
    const std::size_t start = page.find('>', i) + 1;
    const std::size_t end = page.find(close, start);
    out.push_back(htmlText(std::string_view(page).substr(start, end - start)));
    i = end;
  }
  return out;
}

// Without its final line feed: a code block of markup ends in one, a code
// block of lines of code does not.
std::string withoutFinalLineFeed(std::string s) {
  if (s.ends_with('\n')) s.pop_back();
  return s;
}

TEST(RenderedCode, ShowsTheCodeAsTheIntrospectionDataWritesIt) {
  if (!test::kGhcJudges) GTEST_SKIP() << "GHC's verdicts are the normal build's to give";
  const std::vector<Case> cases = {
      {"names inside C literals, lines of code",
       "A dialog:\n\n```c\nd = new (\"Message\",\n         _(\"_OK\"),\n         "
       "it's _OK);\n```",
       {"d = new (\"Message\",\n         _(\"_OK\"),\n         it's _OK);"}},
      {"names outside C literals",
       "|[\n#if __GLASGOW_HASKELL__ >= 900\n  f (VERSION_base, _OK, x86_64_HOST_ARCH)\n#endif\n]|",
       {"\n#if __GLASGOW_HASKELL__ >= 900\n  f (VERSION_base, _OK, x86_64_HOST_ARCH)\n#endif"}},
      {"a C comment and a final backslash",
       "|[\n#define TWICE(x) \\\n  ((x) * 2) /* twice */\n]|",
       {"\n#define TWICE(x) \\\n  ((x) * 2) /* twice */"}},
      {"what Haddock reads as markup, every line indented",
       "```\n  __attribute__ ((unused)) char *s = \"a/b\\n\" 'c' `d` @e [x](y) <z> #w# &x "
       "_OK;\n  http://u.v/w __LINE__ >>> x\n\n   @\n```",
       {"  __attribute__ ((unused)) char *s = \"a/b\\n\" 'c' `d` @e [x](y) <z> #w# &x "
        "_OK;\n  http://u.v/w __LINE__ >>> x\n\n   @"}},
      {"in a list item",
       "Items:\n\n- first\n\n  |[\n    x = _OK;\n      y;\n  ]|\n- second",
       {"\n    x = _OK;\n      y;\n  "}},
      {"inline code", "Write `/* x */` or `_OK` or `a\\b`.", {"/* x */", "_OK", "a\\b"}},
  };
  test::TempDir dir;
  std::string module = "{-# LANGUAGE CPP #-}\nmodule M where\n\n";
  const C2HMap links;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string doc =
        formatDocumentation(links, "http://docs", "M", Documentation{cases[i].doc, std::nullopt});
    const std::string name = "x" + std::to_string(i);
    module +=
        renderDocComment(doc) + name + " :: Int\n" + name + " = " + std::to_string(i) + "\n\n";
  }
  utf8WriteFile(dir.path() / "M.hs", module);
  // Every name the code holds is a macro, as any of them may be in a build.
  utf8WriteFile(
      dir.path() / "macros.h",
      "#define _OK BROKEN\n#define VERSION_base BROKEN\n#define x86_64_HOST_ARCH BROKEN\n");
  const test::ProgramRun run = test::runProgram(
      {"haddock", "--html", "-o", (dir.path() / "html").string(), "--optghc=-optP-include",
       "--optghc=-optP" + (dir.path() / "macros.h").string(), (dir.path() / "M.hs").string()},
      dir.path());
  ASSERT_EQ(0, run.status) << run.output << module;
  const std::string page = readFileBytes(dir.path() / "html" / "M.html");
  // The documentation of each declaration, in order: its blocks and its
  // inline code.
  std::vector<std::string> blocks = elements(page, "pre");
  std::vector<std::string> inline_ = elements(page, "code");
  std::size_t nextBlock = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& shown : c.shown) {
      if (shown.find('\n') != std::string::npos || c.shown.size() == 1) {
        ASSERT_LT(nextBlock, blocks.size()) << module;
        EXPECT_EQ(quoteText(shown), quoteText(withoutFinalLineFeed(blocks[nextBlock++]))) << module;
      } else {
        EXPECT_NE(std::find(inline_.begin(), inline_.end(), shown), inline_.end())
            << quoteText(shown) << "\n"
            << module;
      }
    }
  }
  EXPECT_EQ(nextBlock, blocks.size());
  EXPECT_EQ(page.find("\xE2\x80\x8B"), std::string::npos);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
