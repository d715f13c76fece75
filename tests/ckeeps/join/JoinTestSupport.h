// What the tests of the join's lending model (LendingTest.cpp) and of the
// join itself (JoinTest.cpp) both need: a small namespace read as loading
// reads it, and the lookup of its types.
#pragma once

#include <string_view>

#include "ckeeps/join/Join.h"
#include "fuzz/GenerationHarness.h"

namespace corvane::ckeeps::joinTests {

// A namespace read and laid out as loading does.
inline GIRInfo readLaidOut(std::string_view gir) {
  GIRInfo info = fuzz::readCompletedNamespace(gir, "Lend-1.0.gir");
  fuzz::layOutWith(info, nullptr);
  return info;
}

inline TypeLookup lookupIn(const GIRInfo& info) {
  return [&info](const Name& n) -> const API* {
    for (const auto& [name, api] : info.girAPIs)
      if (name == n) return &api;
    return nullptr;
  };
}

}  // namespace corvane::ckeeps::joinTests
