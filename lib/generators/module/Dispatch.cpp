// The element dispatcher: the one place that knows every kind of item and
// the generator that writes it.
#include <type_traits>
#include <variant>

#include "generators/DataTypes.h"
#include "generators/Signals.h"
#include "generators/module/ModuleGen.h"

namespace corvane {

// Visits the variant in `api` and runs the one generator for its kind. The outcome stays empty for
// kinds whose generators report nothing back, and a CGError thrown by a generator passes through
// to `genPlaced`, which turns it into a refusal.
BindingOutcome genAPI(CodeGen& cg, const Name& name, const API& api, MemberNames* names) {
  BindingOutcome outcome;
  std::visit(
      [&](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, APIConst>) {
          genConstant(cg, name, item.constant);
        } else if constexpr (std::is_same_v<T, APIFunction>) {
          genFunction(cg, name, item.function);
        } else if constexpr (std::is_same_v<T, APICallback>) {
          // Only a callback fills the whole outcome, so it can be uncallable as well as refused;
          // enumerations and flags set just `refused`.
          outcome = genCallback(cg, name, item.callback);
        } else if constexpr (std::is_same_v<T, APIEnum>) {
          outcome.refused = genEnum(cg, name, item.enumeration);
        } else if constexpr (std::is_same_v<T, APIFlags>) {
          outcome.refused = genFlags(cg, name, item.flags);
        } else if constexpr (std::is_same_v<T, APIInterface>) {
          genInterface(cg, name, item.interface, names);
        } else if constexpr (std::is_same_v<T, APIObject>) {
          genObject(cg, name, item.object, names);
        } else if constexpr (std::is_same_v<T, APIStruct>) {
          genStruct(cg, name, item.struct_);
        } else {
          // A kind added to `API` without a branch above stops the build here.
          static_assert(std::is_same_v<T, APIUnion>);
          genUnion(cg, name, item.union_);
        }
      },
      api.v);
  return outcome;
}

// Gives false, with nothing written, for the other kinds, so that `genPlaced` then writes its
// general error comment instead.
bool writeKindRefusal(CodeGen& cg, const Name& name, const API& api, const CGError& error) {
  if (api.is<APIEnum>()) {
    writeEnumRefusal(cg, name, error);
  } else if (api.is<APIFlags>()) {
    writeFlagsRefusal(cg, name, error);
  } else if (api.is<APIInterface>()) {
    writeInterfaceRefusal(cg, name, error);
  } else {
    return false;
  }
  return true;
}

}  // namespace corvane
