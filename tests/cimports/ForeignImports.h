// The foreign imports of a generated module, read from its text: the C
// symbol (or "dynamic"/"wrapper" and the callback type it is about) and the
// machine classes of the Haskell types of its arguments and result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Signature.h"

namespace cimports {

// Static: a call of the C function; Address: its address ("&symbol"), of
// type `FunPtr T` with T the function's type.
enum class Entity { Static, Dynamic, Wrapper, Address };

struct ForeignImport {
  Entity entity = Entity::Static;
  std::string symbol;        // a static or address import's C symbol
  std::string name;          // the Haskell name it binds
  std::string callbackType;  // "dynamic" and "wrapper": the synonym of the C function type
  Signature signature;       // as the Haskell types say, synonyms expanded
  std::string error;         // why the declaration could not be read, if it could not
  int line = 0;
};

// Every `foreign import` of a module's text, and the type synonyms of the
// same text (`type C_X = ...`) expanded where an import names one.
std::vector<ForeignImport> readForeignImports(std::string_view text);

// The machine class of a Haskell type written without synonyms
// ("Word32", "Ptr (Ptr Foo.Bar)"); Kind::Unknown for text that is no type.
MachineClass classifyHaskellType(std::string_view text);

}  // namespace cimports
