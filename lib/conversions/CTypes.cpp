#include "conversions/CTypes.h"

#include <unordered_map>

#include "conversions/TypeMapping.h"
#include "gir/Type.h"

namespace corvane {

namespace {

// The C and GLib scalar types.
const std::unordered_map<std::string_view, int>& builtinDepths() {
  static const std::unordered_map<std::string_view, int> table{
      {"char", 0},
      {"signed char", 0},
      {"unsigned char", 0},
      {"short", 0},
      {"short int", 0},
      {"unsigned short", 0},
      {"unsigned short int", 0},
      {"int", 0},
      {"signed", 0},
      {"signed int", 0},
      {"unsigned", 0},
      {"unsigned int", 0},
      {"long", 0},
      {"long int", 0},
      {"unsigned long", 0},
      {"unsigned long int", 0},
      {"long long", 0},
      {"unsigned long long", 0},
      {"float", 0},
      {"double", 0},
      {"long double", 0},
      {"bool", 0},
      {"_Bool", 0},
      {"size_t", 0},
      {"ssize_t", 0},
      {"int8_t", 0},
      {"uint8_t", 0},
      {"int16_t", 0},
      {"uint16_t", 0},
      {"int32_t", 0},
      {"uint32_t", 0},
      {"int64_t", 0},
      {"uint64_t", 0},
      {"intptr_t", 0},
      {"uintptr_t", 0},
      {"time_t", 0},
      {"off_t", 0},
      {"pid_t", 0},
      {"uid_t", 0},
      {"gid_t", 0},
      {"dev_t", 0},
      {"socklen_t", 0},
      {"gboolean", 0},
      {"gchar", 0},
      {"guchar", 0},
      {"gshort", 0},
      {"gushort", 0},
      {"gint", 0},
      {"guint", 0},
      {"glong", 0},
      {"gulong", 0},
      {"gint8", 0},
      {"guint8", 0},
      {"gint16", 0},
      {"guint16", 0},
      {"gint32", 0},
      {"guint32", 0},
      {"gint64", 0},
      {"guint64", 0},
      {"gfloat", 0},
      {"gdouble", 0},
      {"gsize", 0},
      {"gssize", 0},
      {"goffset", 0},
      {"gintptr", 0},
      {"guintptr", 0},
      {"gunichar", 0},
      {"gunichar2", 0},
      {"grefcount", 0},
      {"gatomicrefcount", 0},
  };
  return table;
}

bool sized(const TypelibFact<int>& size) {
  return size.filled() && size.get() > 0;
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
  for (const auto& [name, api] : cg.getAPIs()) {
    if (const auto* s = api.as<APIStruct>()) {
      if (!s->struct_.structIsDisguised && sized(s->struct_.structSize))
        add(s->struct_.structCType, 0);
    } else if (const auto* u = api.as<APIUnion>()) {
      if (sized(u->union_.unionSize)) add(u->union_.unionCType, 0);
    } else if (const auto* o = api.as<APIObject>()) {
      add(o->object.objCType, 0);
    } else if (const auto* i = api.as<APIInterface>()) {
      add(i->interface.ifCType, 0);
    } else if (const auto* e = api.as<APIEnum>()) {
      add(e->enumeration.enumCType, 0);
    } else if (const auto* f = api.as<APIFlags>()) {
      add(f->flags.enumeration.enumCType, 0);
    } else if (const auto* c = api.as<APICallback>()) {
      add(c->callback.cbCType, 1);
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
  const auto& builtins = builtinDepths();
  if (const auto it = builtins.find(name); it != builtins.end()) return CDepth{it->second, false};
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

void checkCallableAgreesWithCTypes(CodeGen& cg, const Callable& callable) {
  for (const Arg& a : callable.args) {
    TypeRep t = foreignType(cg, a.argType);
    const bool in = a.direction == Direction::DirectionIn;
    if (!in && !a.argCallerAllocates) t = ptr(std::move(t));
    checkAgreesWithCType(cg, "Argument “" + a.argCName + "”", t, a.argCType,
                         in ? CValue::InArgument : CValue::OutArgument);
  }
  if (callable.returnType)
    checkAgreesWithCType(cg, "The return value", foreignType(cg, *callable.returnType),
                         callable.returnCType, CValue::Result);
}

}  // namespace corvane
