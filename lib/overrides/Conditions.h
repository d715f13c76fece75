// Conditional blocks ("if", "endif") and includes of overrides files, and
// the versions that "pkg-config-version" conditions compare.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "overrides/Overrides.h"
#include "overrides/Parser.h"

namespace corvane {

// The operating system this build of the system is for: the "if" condition
// naming it holds, the other two do not.
constexpr OSType kBuildOS =
#if defined(__APPLE__)
    OSType::OSX;
#elif defined(_WIN32)
    OSType::Windows;
#else
    OSType::Linux;
#endif

// A version such as 2.78.1 or 1.0-beta-2: numeric components, then tags.
struct Version {
  std::vector<std::int64_t> components;  // never empty
  std::vector<std::string> tags;         // without their "-"
};

// Reads "N(.N)*(-T)*" with N one or more ASCII digits and T one or more
// letters or digits. Fails with "Could not parse version \"...\"." for any
// other text and for a component beyond the 64-bit signed range.
Result<Version> parseVersionText(std::string_view text);

// Equal components and the same tags in any order.
bool versionsEqual(const Version& a, const Version& b);
// The components compared lexicographically; tags play no part.
std::strong_ordering compareVersionComponents(const Version& a, const Version& b);

// "if <condition>": pushes the condition's value onto the flags. A
// "pkg-config-version" condition runs pkg-config, whatever the flags.
DirectiveResult parseIf(std::string_view cond, ParserState& state);
// "endif": pops the innermost flag.
DirectiveResult parseEndif(std::string_view rest, ParserState& state);
// "include <path>": the record of the file at `path` (as written, relative
// to the working directory), parsed from a fresh state, or reused from the
// run when the file was included before. A file that is already being
// parsed through the includes above this line fails the parse, and so do
// includes that merge too many entries (`OverridesRun`). The including
// text's state plays no part.
DirectiveResult parseInclude(std::string_view path, OverridesRun& run);

}  // namespace corvane
