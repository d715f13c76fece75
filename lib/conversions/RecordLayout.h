// Whether the typelib's layout of a structure or union is C's. The typelib
// lays out every boolean as a four-byte gboolean, also one whose C type is
// C's one-byte bool: the size of a record that holds such a field, and the
// offsets of its fields from that one on, are not C's (`{bool a; bool b;
// gint c;}` is 8 bytes with b at 1 and c at 4 in C, 12 bytes with b at 4
// and c at 8 in the typelib). The same holds of a record that holds such a
// record, or a fixed-size array of them, by value. The generation uses
// neither: what needs them is refused.
#pragma once

#include <string_view>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/Field.h"

namespace corvane {

// Whether the typelib's layout of the loaded structure or union `name` is
// C's; true of any other name.
bool typelibLayoutIsC(const CodeGen& cg, const Name& name);

// The first of a structure's fields whose offset in the typelib may not be
// C's, the first that holds C's bool by value; every later field's offset
// is not C's either. Null when every offset is C's.
const Field* firstMislaidField(const CodeGen& cg, const std::vector<Field>& fields);

// Raises CGErrorNotImplemented when the size of the structure or union
// `name` is not known to be C's. `consequence` ends the message: what
// cannot be done without the size ("it cannot be allocated").
void requireCSize(const CodeGen& cg, const Name& name, std::string_view consequence);

}  // namespace corvane
