// The licence file of generated binding packages.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The licence file of a generated package covering the library `name`: an
// exception allowing static linking, a rule, and the LGPL 2.1 terms. `name`
// is inserted as it is.
std::string licenseText(std::string_view name);

}  // namespace corvane
