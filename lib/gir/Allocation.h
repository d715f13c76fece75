// How to allocate, copy and free values of a structure, union or
// non-GObject type. GIR files do not say; overrides and the object
// generator fill it in.
#pragma once

#include <optional>
#include <string>

#include "base/Show.h"

namespace corvane {

// `AllocationOpUnknown` (no function) or `AllocationOp` with the C function.
struct AllocationOp {
  std::optional<std::string> cFunction{};

  static AllocationOp unknown() { return AllocationOp{}; }
  static AllocationOp known(std::string fn) { return AllocationOp{std::move(fn)}; }
  bool isKnown() const { return cFunction.has_value(); }

  friend bool operator==(const AllocationOp&, const AllocationOp&) = default;
};

inline void showsPrec(Printer& p, int d, const AllocationOp& op) {
  if (!op.cFunction) {
    p.raw("AllocationOpUnknown");
  } else {
    p.constructor(d, "AllocationOp", *op.cFunction);
  }
}

struct AllocationInfo {
  AllocationOp allocCalloc{};
  AllocationOp allocCopy{};
  AllocationOp allocFree{};
};

inline void showsPrec(Printer& p, int d, const AllocationInfo& info) {
  p.record(d, "AllocationInfo", field("allocCalloc", info.allocCalloc),
           field("allocCopy", info.allocCopy), field("allocFree", info.allocFree));
}

inline const AllocationInfo unknownAllocationInfo{};

}  // namespace corvane
