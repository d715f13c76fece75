#include "load/API.h"

namespace corvane {

void showsPrec(Printer& p, int d, const API& api) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIConst>) {
          p.constructor(d, "APIConst", x.constant);
        } else if constexpr (std::is_same_v<X, APIFunction>) {
          p.constructor(d, "APIFunction", x.function);
        } else if constexpr (std::is_same_v<X, APICallback>) {
          p.constructor(d, "APICallback", x.callback);
        } else if constexpr (std::is_same_v<X, APIEnum>) {
          p.constructor(d, "APIEnum", x.enumeration);
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          p.constructor(d, "APIFlags", x.flags);
        } else if constexpr (std::is_same_v<X, APIInterface>) {
          p.constructor(d, "APIInterface", x.interface);
        } else if constexpr (std::is_same_v<X, APIObject>) {
          p.constructor(d, "APIObject", x.object);
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          p.constructor(d, "APIStruct", x.struct_);
        } else {
          static_assert(std::is_same_v<X, APIUnion>);
          p.constructor(d, "APIUnion", x.union_);
        }
      },
      api.v);
}

void showsPrec(Printer& p, int d, const GIRInfo& info) {
  p.record(d, "GIRInfo", field("girPCPackages", info.girPCPackages),
           field("girNSName", info.girNSName), field("girNSVersion", info.girNSVersion),
           field("girAPIs", info.girAPIs), field("girCTypes", info.girCTypes));
}

void showsPrec(Printer& p, int d, const GIRNamespace& ns) {
  p.record(d, "GIRNamespace", field("nsName", ns.nsName), field("nsVersion", ns.nsVersion),
           field("nsAPIs", ns.nsAPIs), field("nsCTypes", ns.nsCTypes));
}

void showsPrec(Printer& p, int d, const GIRInfoParse& parse) {
  p.record(d, "GIRInfoParse", field("girIPPackage", parse.girIPPackage),
           field("girIPIncludes", parse.girIPIncludes),
           field("girIPNamespaces", parse.girIPNamespaces));
}

}  // namespace corvane
