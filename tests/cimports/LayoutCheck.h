// The check of layouts: every size and offset the generated modules of a
// namespace use (LayoutUses.h) against what the C compiler makes of the
// namespace's headers. A structure or union of the namespace is found in C
// by the C type its GIR gives it; a size written for a type of another
// namespace is compared with the size that type's own module writes, which
// the run of that namespace compares with C.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CDeclarations.h"
#include "GirFacts.h"
#include "ImportCheck.h"
#include "LayoutUses.h"

namespace cimports {

struct LayoutModule {
  std::string file;  // relative to the tree's root
  LayoutUses uses;
};

struct LayoutReport {
  int types = 0;   // structures and unions of the namespace found in C
  int fields = 0;  // accessors compared with C
  int sizes = 0;   // sizes compared with C or with their type's own module
  // What could not be compared and why, one line each.
  std::vector<std::string> unchecked;
  // Disagreements. `kind` is one of
  //   size: a size that is not C's sizeof;
  //   own-size: a size written for a type of another namespace that is not
  //     the one the type's own module writes;
  //   offset: an offset that is not C's;
  //   bits: a bit field's first bit or width that are not C's, or a field
  //     read as a bit field that C does not declare as one, or the other
  //     way round;
  //   unit: a bit field's storage unit that is not the size of the type C
  //     declares it with;
  //   class, width, depth, pointee, by-value, haskell-type, c-type: a field
  //     read or written as a value of another machine class than C's field
  //     (as for the arguments of foreign imports: ImportCheck.h);
  //   no-field: a field the C type does not have;
  //   unattributed: a size of the text whose type the check cannot tell.
  std::vector<Finding> findings;
};

// `modules` are those of the namespace's own tree, whose module component
// is `component` ("Gdk"); `otherModule` gives the text of another
// namespace's type module, none when it cannot.
LayoutReport checkLayouts(
    const std::vector<LayoutModule>& modules, const std::string& component, const GirFacts& gir,
    const CDeclarations& decls,
    const std::function<std::optional<std::string>(const TypeModule&)>& otherModule);

}  // namespace cimports
