// The renderings of haddock/ append to the text being built; `appended`
// gives what one call appends to a text that already holds something, and
// fails the test when the call changes what was there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace corvane::test {

template <class... Params, class... Args>
std::string appended(void (*render)(std::string&, Params...), Args&&... args) {
  const std::string before = "before|";
  std::string out = before;
  render(out, std::forward<Args>(args)...);
  if (!out.starts_with(before)) {
    ADD_FAILURE() << "the rendering changed the text before it: " << out;
    return out;
  }
  return out.substr(before.size());
}

}  // namespace corvane::test
