#include "conversions/CTypes.h"

#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "conversions/RecordLayout.h"
#include "conversions/TypeMapping.h"
#include "gir/Type.h"

namespace corvane {

namespace {

// The C and GLib scalar types.
const std::unordered_set<std::string_view>& builtinScalars() {
  static const std::unordered_set<std::string_view> table{
      "char",
      "signed char",
      "unsigned char",
      "short",
      "short int",
      "unsigned short",
      "unsigned short int",
      "int",
      "signed",
      "signed int",
      "unsigned",
      "unsigned int",
      "long",
      "long int",
      "unsigned long",
      "unsigned long int",
      "long long",
      "unsigned long long",
      "float",
      "double",
      "long double",
      "bool",
      "_Bool",
      "size_t",
      "ssize_t",
      "int8_t",
      "uint8_t",
      "int16_t",
      "uint16_t",
      "int32_t",
      "uint32_t",
      "int64_t",
      "uint64_t",
      "intptr_t",
      "uintptr_t",
      "time_t",
      "off_t",
      "pid_t",
      "uid_t",
      "gid_t",
      "dev_t",
      "socklen_t",
      "gboolean",
      "gchar",
      "guchar",
      "gshort",
      "gushort",
      "gint",
      "guint",
      "glong",
      "gulong",
      "gint8",
      "guint8",
      "gint16",
      "guint16",
      "gint32",
      "guint32",
      "gint64",
      "guint64",
      "gfloat",
      "gdouble",
      "gsize",
      "gssize",
      "goffset",
      "gintptr",
      "guintptr",
      "gunichar",
      "gunichar2",
      "grefcount",
      "gatomicrefcount",
  };
  return table;
}

// The C types of the loaded items: none of them is a pointer but a callback
// type. A structure or union counts only with a size, which a typedef of a
// pointer to one has not (a disguised structure, or one of a GIR written by
// hand such as FreeType's FT_Face).
const std::unordered_map<std::string, int>& itemDepths(const CodeGen& cg) {
  LoadedAPICaches& caches = cg.loadedAPICaches();
  if (caches.cTypeDepths) return *caches.cTypeDepths;
  auto table = std::make_shared<std::unordered_map<std::string, int>>();
  const auto add = [&](const std::optional<std::string>& cType, int depth) {
    if (cType && !cType->empty()) table->emplace(*cType, depth);
  };
  // A kind added to `API` stops the build here until it says whether it
  // names a C type.
  const auto addItem = [&](const auto& x) {
    using X = std::decay_t<decltype(x)>;
    if constexpr (isAmong<X, APIStruct, APIUnion>) {
      // Held in place, as `heldInPlace` tells.
    } else if constexpr (std::is_same_v<X, APIObject>) {
      add(x.object.objCType, 0);
    } else if constexpr (std::is_same_v<X, APIInterface>) {
      add(x.interface.ifCType, 0);
    } else if constexpr (std::is_same_v<X, APIEnum>) {
      add(x.enumeration.enumCType, 0);
    } else if constexpr (std::is_same_v<X, APIFlags>) {
      add(x.flags.enumeration.enumCType, 0);
    } else if constexpr (std::is_same_v<X, APICallback>) {
      add(x.callback.cbCType, 1);
    } else {
      static_assert(isAmong<X, APIConst, APIFunction>);
    }
  };
  for (const auto& [name, api] : cg.getAPIs()) {
    if (const std::optional<InPlaceRecord> r = heldInPlace(api)) {
      if (r->held == HeldInPlace::Itself && r->size > 0) add(*r->cType, 0);
    } else {
      std::visit(addItem, api.v);
    }
  }
  caches.cTypeDepths = std::move(table);
  return *caches.cTypeDepths;
}

// How deep in pointers a C type is, and whether what it points to at the
// bottom is void, which holds a pointer of any depth.
struct CDepth {
  int depth;
  bool toVoid;
};

// `budget` bounds the typedefs followed, which could name one another in a
// circle.
std::optional<CDepth> namedDepth(const CodeGen& cg, const std::string& name, int budget) {
  if (name == "void") return CDepth{0, true};
  if (name == "gpointer" || name == "gconstpointer") return CDepth{1, true};
  if (builtinScalars().contains(name)) return CDepth{0, false};
  if (const auto& aliases = cg.codeGenConfig().hConfig.cAliases) {
    if (const auto it = aliases->find(name); it != aliases->end()) {
      if (budget == 0) return std::nullopt;
      const CTypeShape target = cTypeShape(it->second);
      std::optional<CDepth> base = namedDepth(cg, target.base, budget - 1);
      if (base) base->depth += target.pointers;
      return base;
    }
  }
  const auto& items = itemDepths(cg);
  if (const auto it = items.find(name); it != items.end()) return CDepth{it->second, false};
  return std::nullopt;
}

std::optional<CDepth> cDepth(const CodeGen& cg, const CTypeShape& shape) {
  std::optional<CDepth> base = namedDepth(cg, shape.base, 16);
  if (base) base->depth += shape.pointers;
  return base;
}

// Whether the foreign type is a pointer to (), which may point to a pointer
// of any depth.
bool foreignToVoid(const TypeRep& t) {
  const auto* head = t.typeCon.as<TextualCon>();
  if (head == nullptr || head->name != "Ptr" || t.typeConArgs.empty()) return false;
  const TypeRep& to = t.typeConArgs.front();
  const auto* inner = to.typeCon.as<TextualCon>();
  return (inner != nullptr && inner->name == "()" && to.typeConArgs.empty()) || foreignToVoid(to);
}

}  // namespace

int foreignPointerDepth(const TypeRep& t) {
  const auto* head = t.typeCon.as<TextualCon>();
  if (head == nullptr) return 0;
  if (head->name == "Ptr")
    return 1 + (t.typeConArgs.empty() ? 0 : foreignPointerDepth(t.typeConArgs.front()));
  if (head->name == "FunPtr" || head->name == "CString") return 1;
  return 0;
}

std::optional<int> cTypePointerDepth(const CodeGen& cg, std::string_view cType) {
  const std::optional<CDepth> d = cDepth(cg, cTypeShape(cType));
  if (!d) return std::nullopt;
  return d->depth;
}

void checkAgreesWithCType(const CodeGen& cg, const std::string& what, const TypeRep& written,
                          const std::optional<std::string>& cType, CValue value) {
  if (!cType) return;
  const int depth = foreignPointerDepth(written);
  const CTypeShape shape = cTypeShape(*cType);
  if (depth == 0 && shape.pointers > 0 && value != CValue::OutArgument)
    notImplementedError(what + " of C type “" + *cType +
                        "” is a pointer to a scalar, and no direction or array annotation says "
                        "what C does with the value it points to.");
  // A pointer to void, on either side, may hold a deeper pointer. A name
  // that cannot be resolved stands for a pointer or not: only the pointers
  // written are known then, and a deeper C type is all that is sure.
  const bool toVoid = foreignToVoid(written);
  const std::optional<CDepth> c = cDepth(cg, shape);
  const bool agrees =
      c ? depth == c->depth || (toVoid && c->depth > depth) || (c->toVoid && depth > c->depth)
        : depth >= shape.pointers || toVoid;
  if (!agrees)
    notImplementedError(what +
                        (value == CValue::Result ? " would be read as " : " would be passed as ") +
                        typeShow(written) + ", which disagrees with its C type “" + *cType + "”.");
}

ForeignSignature checkedForeignSignature(CodeGen& cg, const Callable& callable) {
  ForeignSignature sig;
  sig.args.reserve(callable.args.size());
  for (const Arg& a : callable.args) {
    TypeRep t = foreignType(cg, a.argType);
    const bool in = a.direction == Direction::DirectionIn;
    if (!in && !a.argCallerAllocates) t = ptr(std::move(t));
    checkAgreesWithCType(cg, "Argument “" + a.argCName + "”", t, a.argCType,
                         in ? CValue::InArgument : CValue::OutArgument);
    sig.args.push_back(std::move(t));
  }
  if (callable.returnType) {
    sig.result = foreignType(cg, *callable.returnType);
    checkAgreesWithCType(cg, "The return value", *sig.result, callable.returnCType, CValue::Result);
  }
  return sig;
}

}  // namespace corvane
