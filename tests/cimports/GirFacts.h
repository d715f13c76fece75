// What the check needs of a namespace's GIR file: the headers it names, the
// pkg-config packages that give their compiler flags, the C declaration
// behind each callback type the generated modules bind, and the C type of
// each structure and union.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cimports {

// Where a callback type's C function type is declared: a typedef, or the
// field of a structure that holds a function pointer.
struct CallbackOrigin {
  std::string typedefName;  // c:type of a <callback> of the namespace
  std::string recordType;   // c:type of the <record> whose field holds it
  std::string field;
};

struct GirFacts {
  std::string namespace_;
  std::string version;
  std::vector<std::string> packages;
  std::vector<std::string> includes;
  // Keyed by the callback's name reduced to lower-case letters and digits,
  // which is how the generated `C_X` synonym and the GIR name meet
  // ("buffer_message_func_t" and "BufferMessageFuncT"); an inline field
  // callback's name is its record's and its field's name and
  // "FieldCallback".
  std::map<std::string, CallbackOrigin> callbacks;
  std::set<std::string> ambiguous;  // keys two callbacks reduce to
  // The C types of the namespace's structures and unions, keyed by their
  // names reduced as the callbacks' are, which is how the generated module
  // of one ("MountOperationHandlerProxy_") and the GIR name
  // ("_MountOperationHandlerProxy") meet.
  std::map<std::string, std::string> records;
  std::set<std::string> ambiguousRecords;  // keys two of them reduce to
};

std::string callbackKey(std::string_view name);

// Throws std::runtime_error when the text is not a readable GIR document.
GirFacts readGirFacts(std::string_view text);

}  // namespace cimports
