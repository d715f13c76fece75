/*
 * Puts the library name into a fixed exception text and appends a licence body that is compiled
 * into the program, so no file is read at run time.
 */
#include "codegen/License.h"

namespace corvane {

namespace {
constexpr std::string_view kLgplBody =
#include "codegen/LgplBody.inc"
    ;
}  // namespace

std::string licenseText(std::string_view name) {
  // `+` between a literal and a `string_view` may not compile, hence the owned copy.
  const std::string n(name);
  std::string text;
  // The name is inserted six times; a very long one outgrows the spare 1024 bytes and merely costs
  // a reallocation.
  text.reserve(kLgplBody.size() + 1024);
  text += "The " + n + " library and included works are provided under the terms of the\n";
  text += "GNU Library General Public License (LGPL) version 2.1 with the following\n";
  text += "exception:\n";
  text += "\n";
  text += "Static linking of applications or any other source to the " + n + " library\n";
  text += "does not constitute a modified or derivative work and does not require\n";
  text += "the author(s) to provide source code for said work, to link against the\n";
  text += "shared " + n + " libraries, or to link their applications against a\n";
  text += "user-supplied version of " + n + ". If you link applications to a modified\n";
  text += "version of " + n + ", then the changes to " + n + " must be provided under the\n";
  text += "terms of the LGPL.\n";
  text += "\n";
  text += std::string(76, '-') + "\n";
  text += "\n";
  // Appended verbatim, so the result ends exactly as the body does, with no newline added.
  text += kLgplBody;
  return text;
}

}  // namespace corvane
