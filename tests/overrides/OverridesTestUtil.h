// Helpers of the overrides suites: parsing texts, a stand-in "pkg-config"
// program first on PATH, and a scoped working directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "overrides/Overrides.h"
#include "overrides/Parser.h"

namespace corvane::test {

// The record of a text that must parse.
inline Overrides parseOk(const std::string& text) {
  auto r = parseOverrides(text);
  if (!r) {
    ADD_FAILURE() << "unexpected failure: " << r.error().message;
    return {};
  }
  return std::move(r).value();
}

// The failure message of a text that must fail.
inline std::string parseFailure(const std::string& text) {
  auto r = parseOverrides(text);
  if (r) {
    ADD_FAILURE() << "expected a failure, got " << show(r.value());
    return {};
  }
  return r.error().message;
}

// A text and the failure message it must give.
struct FailureCase {
  std::string text, message;
};
inline void expectFailures(const std::vector<FailureCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.message, parseFailure(c.text));
  }
}

// Runs in `dir` for the scope.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCwd() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

// A "pkg-config" shell script put first on PATH. Every run appends its
// arguments, joined by "|", as one line of the log. `body` is the rest of
// the script; "$2" is the package name.
class FakePkgConfig {
 public:
  explicit FakePkgConfig(const std::string& body)
      : log_(dir_.path() / "calls.log"),
        path_("PATH", dir_.path().string() + ":" +
                          std::string(std::getenv("PATH") ? std::getenv("PATH") : "")) {
    const auto script = dir_.write("pkg-config",
                                   "#!/bin/sh\n"
                                   "printf '%s|%s\\n' \"$1\" \"$2\" >> '" +
                                       log_.string() + "'\n" + body + "\n");
    chmod(script.c_str(), 0755);
  }

  // One entry per run: "--modversion|<name>".
  std::vector<std::string> calls() const {
    if (!std::filesystem::exists(log_)) return {};
    auto lines = splitOn('\n', readFileBytes(log_));
    lines.pop_back();  // after the last line feed
    return lines;
  }

 private:
  TempDir dir_;
  std::filesystem::path log_;
  ScopedEnv path_;
};

// A script body answering "--modversion" for the given packages.
inline std::string answers(const std::vector<std::pair<std::string, std::string>>& versions) {
  std::string body = "case \"$2\" in\n";
  for (const auto& [pkg, v] : versions) body += "  '" + pkg + "') printf '%s\\n' '" + v + "' ;;\n";
  body += "  *) echo \"Package $2 was not found\" >&2; exit 1 ;;\nesac";
  return body;
}

}  // namespace corvane::test
