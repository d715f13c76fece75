// The API model: what one top-level item of a namespace is, and one whole
// loaded namespace.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Show.h"
#include "base/Sum.h"
#include "gir/BasicTypes.h"
#include "gir/Callback.h"
#include "gir/Constant.h"
#include "gir/Enumeration.h"
#include "gir/Function.h"
#include "gir/Interface.h"
#include "gir/Object.h"
#include "gir/Struct.h"
#include "gir/Union.h"

namespace corvane {

struct APIConst {
  Constant constant;
};
struct APIFunction {
  Function function;
};
struct APICallback {
  Callback callback;
};
struct APIEnum {
  Enumeration enumeration;
};
struct APIFlags {
  Flags flags;
};
struct APIInterface {
  Interface interface;
};
struct APIObject {
  Object object;
};
struct APIStruct {
  Struct struct_;
};
struct APIUnion {
  Union union_;
};

// One top-level item of a namespace. It does not hold its own name: it
// travels paired with the `Name` its reader returned.
struct API : Sum<APIConst, APIFunction, APICallback, APIEnum, APIFlags, APIInterface, APIObject,
                 APIStruct, APIUnion> {
  using Sum::Sum;
};
void showsPrec(Printer& p, int d, const API& api);

// The member lists of one item, pointing into it: its methods (with its
// constructors and functions), properties, signals and fields, each null
// where its kind has none. Const when the item is.
template <class A>
struct MembersOf {
  template <class T>
  using List = std::conditional_t<std::is_const_v<A>, const std::vector<T>, std::vector<T>>;
  List<Method>* methods = nullptr;
  List<Property>* properties = nullptr;
  List<Signal>* signals = nullptr;
  List<Field>* fields = nullptr;
};
// The one place that says which kinds have which members: a kind added to
// `API` stops the build here until it says so. Every pass over the members
// of an item, whatever its kind, reads them through this.
MembersOf<API> membersOf(API& api);
MembersOf<const API> membersOf(const API& api);

// A structure or union as C holds one in place, where a field, an array or
// an argument holds it by value: its bytes are the value. Points into the
// item.
struct InPlaceRecord {
  const std::vector<Field>* fields;
  const std::optional<std::string>* cType;
  // Bytes, as C lays it out; 0 when the GIR does not tell.
  int size;
  // Why the size is not known; empty when it is.
  const std::string* layoutGap;
  // How a field whose C type names the record without a pointer holds it:
  // a disguised structure's C type may itself be a pointer, or be unknown.
  HeldInPlace held;
  // Whether it is a boxed type: the typelib's fact for a structure (read
  // only when asked: reading one that loading never filled ends the run),
  // whether it has a get-type function for a union.
  const TypelibFact<bool>* boxedFact;
  bool boxedFlag;
  bool isBoxed() const { return boxedFact != nullptr ? boxedFact->get() : boxedFlag; }
};
// Whether C holds a value of the item's type in place, and as what: the one
// place that says which kinds it holds so (and which it holds by pointer,
// or as a number): a kind added to `API` stops the build here until it
// says so. Every question whether a value is held in place reads this.
std::optional<InPlaceRecord> heldInPlace(const API& api);

// The C types that GIR "alias" elements declare (typedefs), each with the C
// type it stands for, where the GIR gives both: "GQuark" stands for
// "guint32", "GStrv" for "gchar**".
using CAliases = std::map<std::string, std::string>;

// One loaded namespace.
struct GIRInfo {
  std::vector<std::string> girPCPackages;  // pkg-config names, document order
  std::string girNSName;
  std::string girNSVersion;
  // Document order; names need not be unique.
  std::vector<std::pair<Name, API>> girAPIs;
  // C type name to the first item in document order that carries it.
  std::map<std::string, Name> girCTypes;
  // The first alias in document order that declares a C type keeps it. Not
  // part of the printed form.
  CAliases girCAliases{};
  // The types marked as not introspectable (structures, unions, callbacks,
  // enumerations, flags) that could be read: nothing binds them, but a
  // structure that holds one lays it out (load/Layout.h). Document order;
  // not part of the printed form.
  std::vector<std::pair<Name, API>> girLayoutOnly{};
};
void showsPrec(Printer& p, int d, const GIRInfo& info);

// What reading one "namespace" element gives. Lists are in document order.
struct GIRNamespace {
  std::string nsName;
  std::string nsVersion;
  std::vector<std::pair<Name, API>> nsAPIs;
  std::vector<std::pair<std::string, Name>> nsCTypes;
  // The C aliases in document order. Not part of the printed form.
  std::vector<std::pair<std::string, std::string>> nsCAliases{};
  // As `girLayoutOnly`. Not part of the printed form.
  std::vector<std::pair<Name, API>> nsLayoutOnly{};
};
void showsPrec(Printer& p, int d, const GIRNamespace& ns);

// What reading one GIR document's root element gives, one entry per child
// of each kind, in document order; an entry is absent when its element
// lacks an attribute it needs.
struct GIRInfoParse {
  std::vector<std::optional<std::string>> girIPPackage;
  std::vector<std::optional<std::pair<std::string, std::string>>> girIPIncludes;
  std::vector<std::optional<GIRNamespace>> girIPNamespaces;
};
void showsPrec(Printer& p, int d, const GIRInfoParse& parse);

}  // namespace corvane
