// Helpers shared by the test suites.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "Corpus.h"
#include "base/Util.h"
#include "gir/Arg.h"
#include "gir/Xml.h"

namespace corvane {

// GoogleTest prints model values in failure messages through their
// structural text form.
template <class T>
requires requires(Printer& p, const T& x) {
  showsPrec(p, 0, x);
}
void PrintTo(const T& value, std::ostream* os) {
  *os << show(value);
}

}  // namespace corvane

namespace corvane::test {

inline constexpr const char* kGirHeader =
    "<repository version=\"1.2\" xmlns=\"http://www.gtk.org/introspection/core/1.0\" "
    "xmlns:c=\"http://www.gtk.org/introspection/c/1.0\" "
    "xmlns:glib=\"http://www.gtk.org/introspection/glib/1.0\">";

// A GIR document whose namespace element `ns` holds `body`.
inline std::string girText(const std::string& body, const std::string& ns = "Foo") {
  return std::string(kGirHeader) + "<namespace name=\"" + ns + "\">" + body +
         "</namespace></repository>";
}

inline XmlDocument girDoc(const std::string& body, const std::string& ns = "Foo") {
  return parseXmlString(girText(body, ns));
}

// The first element child of the namespace element of a GIR document.
inline const XmlElement& firstItem(const XmlDocument& doc) {
  const XmlElement* ns = firstChildWithLocalName("namespace", doc.root);
  return *subelements(*ns).at(0);
}

// The argument `name` of type `type`: every other field as a "parameter"
// element without further attributes gives it (passed in, no transfer, not
// nullable, no scope, closure or destroy). Tests that need more build the
// record with designated initialisers.
inline Arg arg(std::string name, Type type, Direction direction = Direction::DirectionIn) {
  return Arg{.argCName = std::move(name), .argType = std::move(type), .direction = direction};
}

// The message of the FatalError that `f` throws; fails the test when it
// throws nothing.
template <class F>
std::string fatalMessage(F&& f) {
  try {
    f();
  } catch (const FatalError& e) {
    return e.what();
  }
  ADD_FAILURE() << "expected a FatalError";
  return {};
}

// Sets (or unsets, with nullopt) an environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The cores this process may run on (its CPU affinity, which `nproc`
// counts too, not the machine's): what a pool of parallel work sizes
// itself from, so that 2 cores get 2 workers and 8 get 8.
inline int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

// A fresh temporary directory, removed with its content at scope end.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("corvane-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& relative, const std::string& content) const {
    const auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    utf8WriteFile(p, content);
    return p;
  }

 private:
  std::filesystem::path path_;
};

#ifdef CORVANE_GOLDEN_DIR
// The command that rewrites the golden files of the running test.
inline std::string goldenRefreshCommand() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return std::string("CORVANE_UPDATE_GOLDEN=1 ctest --test-dir build -R '^") +
         test->test_suite_name() + "\\." + test->name() + "$'";
}

// Compares `actual` with tests/golden/<name> byte for byte; with
// CORVANE_UPDATE_GOLDEN=1 in the environment rewrites the file instead.
inline void expectGolden(const std::string& name, const std::string& actual) {
  const std::filesystem::path file = std::filesystem::path(CORVANE_GOLDEN_DIR) / name;
  const char* update = std::getenv("CORVANE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(file.parent_path());
    utf8WriteFile(file, actual);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(file))
      << "missing golden file " << file << "; to write it: " << goldenRefreshCommand();
  EXPECT_EQ(readFileBytes(file), actual)
      << "golden file " << file << "; to refresh it (review the diff): " << goldenRefreshCommand();
}
#endif

}  // namespace corvane::test
