#include "load/Layout.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/Hash.h"
#include "gir/Type.h"
#include "load/CFacts.h"

namespace corvane {

namespace {

// What C knows of a value's type: its size and alignment in bytes.
struct Shape {
  int size = 0;
  int align = 1;
};

constexpr Shape kPointer{8, 8};

std::int64_t roundUp(std::int64_t n, std::int64_t to) {
  return (n + to - 1) / to * to;
}

Shape basicShape(const TBasicType& b) {
  using B = BasicType;
  switch (b.basicType) {
    case B::TBoolean:
      return b.cBool ? Shape{1, 1} : Shape{4, 4};
    case B::TInt8:
    case B::TUInt8:
      return {1, 1};
    case B::TInt16:
    case B::TUInt16:
    case B::TShort:
    case B::TUShort:
      return {2, 2};
    case B::TInt:
    case B::TUInt:
    case B::TInt32:
    case B::TUInt32:
    case B::TFloat:
    case B::TUniChar:
    case B::Tgid_t:
    case B::Tpid_t:
    case B::Tsocklen_t:
    case B::Tuid_t:
      return {4, 4};
    case B::TLong:
    case B::TULong:
    case B::TInt64:
    case B::TUInt64:
    case B::TDouble:
    case B::TGType:
    case B::TIntPtr:
    case B::TUIntPtr:
    case B::TSize:
    case B::TSSize:
    case B::Ttime_t:
    case B::Toff_t:
    case B::Tdev_t:
      return {8, 8};
    case B::TUTF8:
    case B::TFileName:
    case B::TPtr:
      return kPointer;
  }
  return kPointer;
}

// The records of GLib and GObject that the GIR's special types stand for,
// where a structure holds one by value.
std::optional<Name> recordOfSpecialType(const Type& t) {
  if (t.is<TGValue>()) return Name{"GObject", "Value"};
  if (t.is<TGClosure>()) return Name{"GObject", "Closure"};
  if (t.is<TGList>()) return Name{"GLib", "List"};
  if (t.is<TGSList>()) return Name{"GLib", "SList"};
  if (t.is<TGArray>()) return Name{"GLib", "Array"};
  if (t.is<TPtrArray>()) return Name{"GLib", "PtrArray"};
  if (t.is<TByteArray>()) return Name{"GLib", "ByteArray"};
  if (t.is<TError>()) return Name{"GLib", "Error"};
  return std::nullopt;
}

// One member in C's order: a field, or a member the GIR declares without
// one.
struct Member {
  Field* field = nullptr;
  UnlistedMember* unlisted = nullptr;
};

std::vector<Member> membersInOrder(std::vector<Field>& fields,
                                   std::vector<UnlistedMember>& unlisted) {
  std::vector<Member> out;
  out.reserve(fields.size() + unlisted.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i <= fields.size(); ++i) {
    while (next < unlisted.size() && unlisted[next].position <= i)
      out.push_back(Member{nullptr, &unlisted[next++]});
    if (i < fields.size()) out.push_back(Member{&fields[i], nullptr});
  }
  while (next < unlisted.size()) out.push_back(Member{nullptr, &unlisted[next++]});
  return out;
}

std::string describe(const Member& m) {
  if (m.field != nullptr) return "the field “" + m.field->fieldName + "”";
  const UnlistedMember& u = *m.unlisted;
  const char* what = u.kind == UnlistedMember::Kind::Struct  ? "structure"
                     : u.kind == UnlistedMember::Kind::Union ? "union"
                                                             : "field";
  if (u.name.empty()) return std::string("an unnamed ") + what;
  return std::string("the ") + what + " “" + u.name + "”";
}

// The size and alignment of a laid-out structure or union, or why they are
// not known: a clause ("the GIR does not tell the size in C of the field
// “x”").
struct Outcome {
  std::optional<Shape> shape;
  std::string gap;
};

// A name as views of the strings of a loaded item's name, which stay where
// they are while the layouts are made: the index of every item of every
// namespace loaded copies no name.
using NameKey = std::pair<std::string_view, std::string_view>;
struct NameKeyHash {
  std::size_t operator()(const NameKey& k) const noexcept {
    return mixText(mixText(0, k.first), k.second);
  }
};

NameKey keyOf(const Name& name) {
  return {name.namespace_, name.name};
}

// Whether C lays the item out as a structure: the kinds `layOut` works on.
bool isRecord(const API& api) {
  return api.is<APIStruct>() || api.is<APIUnion>() || api.is<APIObject>();
}

class Layouter {
 public:
  explicit Layouter(std::size_t items) { index_.reserve(items); }
  void index(const Name& name, API& api) { index_.emplace(keyOf(name), &api); }

  // Lays out an item of the lists (once, the first time it is asked for).
  std::optional<Shape> record(const Name& name) {
    API* api = find(name);
    if (api == nullptr) return std::nullopt;
    return layOut(*api);
  }

  std::optional<Shape> layOut(API& api) {
    if (!isRecord(api)) return std::nullopt;
    Memo& memo = memo_[&api];  // the map's entries stay where they are
    if (memo.state == Memo::Done) return memo.shape;
    // A record that holds itself by value, which C cannot declare.
    if (memo.state == Memo::Busy) return std::nullopt;
    memo.state = Memo::Busy;
    Outcome o;
    if (auto* s = api.as<APIStruct>()) {
      Struct& x = s->struct_;
      o = compound(x.structFields, x.structUnlisted, false);
      if (const int align = declaredAlignment(x.structCType); o.shape && align > o.shape->align)
        o.shape = Shape{static_cast<int>(roundUp(o.shape->size, align)), align};
      x.structSize = o.shape ? o.shape->size : 0;
      x.structLayoutGap = o.gap;
    } else if (auto* u = api.as<APIUnion>()) {
      Union& x = u->union_;
      o = compound(x.unionFields, x.unionUnlisted, true);
      x.unionSize = o.shape ? o.shape->size : 0;
      x.unionLayoutGap = o.gap;
    } else if (auto* c = api.as<APIObject>()) {
      // The instance structure of a class a structure holds by value.
      if (std::optional<FieldsAndMembers>& m = c->object.objInstanceMembers)
        o = compound(m->fields, m->members, false);
    }
    memo.state = Memo::Done;
    memo.shape = o.shape;
    return o.shape;
  }

 private:
  struct Memo {
    enum State { Fresh, Busy, Done } state = Fresh;
    std::optional<Shape> shape;
  };

  // A value of type `t` held by value.
  std::optional<Shape> value(const Type& t) {
    if (const auto* b = t.as<TBasicType>()) return basicShape(*b);
    if (const auto* a = t.as<TCArray>()) {
      if (a->fixedSize < 0) return kPointer;
      const std::optional<Shape> e = a->elementsByPointer ? kPointer : value(*a->elementType);
      if (!e) return std::nullopt;
      return Shape{static_cast<int>(e->size * a->fixedSize), e->align};
    }
    if (t.is<TGHash>() || t.is<TVariant>() || t.is<TParamSpec>()) return std::nullopt;
    if (const std::optional<Name> r = recordOfSpecialType(t)) return record(*r);
    const auto* i = t.as<TInterface>();
    if (i == nullptr) return std::nullopt;
    API* found = find(i->name);
    if (found == nullptr) return std::nullopt;
    const API& api = *found;
    if (api.is<APIEnum>() || api.is<APIFlags>()) return Shape{4, 4};
    // A callback type is a pointer to a function.
    if (api.is<APICallback>()) return kPointer;
    // A disguised structure's C type is a pointer to it.
    if (const auto* s = api.as<APIStruct>(); s != nullptr && s->struct_.structIsDisguised)
      return kPointer;
    if (isRecord(api)) return layOut(*found);
    return std::nullopt;
  }

  // A field, as its C type shows it: through a pointer, or by value. A
  // field without a C type holds a number, enumeration or callback as such
  // and a string or container through a pointer; whether it holds any
  // other value itself is not known.
  std::optional<Shape> field(const Field& f) {
    const Type& t = f.fieldType;
    if (const auto* a = t.as<TCArray>(); a != nullptr && a->fixedSize >= 0) return value(t);
    // The field of a callback declared inline holds a pointer to it.
    if (f.fieldIsPointer == std::optional<bool>(true)) return kPointer;
    if (f.fieldCType) {
      if (cTypeShape(*f.fieldCType).pointers > 0) return kPointer;
      return value(t);
    }
    if (t.is<TBasicType>() || t.is<TCArray>() || t.is<TGList>() || t.is<TGSList>() ||
        t.is<TGArray>() || t.is<TPtrArray>() || t.is<TByteArray>() || t.is<TGHash>() ||
        t.is<TError>() || t.is<TVariant>() || t.is<TParamSpec>())
      return t.is<TBasicType>() ? value(t) : kPointer;
    if (const auto* i = t.as<TInterface>()) {
      const API* api = find(i->name);
      if (api == nullptr) return std::nullopt;
      if (api->is<APIEnum>() || api->is<APIFlags>() || api->is<APICallback>()) return value(t);
    }
    return std::nullopt;
  }

  // The storage unit of a bit field: a number, boolean, enumeration or
  // flags value.
  std::optional<Shape> bitFieldUnit(const Field& f) {
    const Type& t = f.fieldType;
    if (f.fieldCType && cTypeShape(*f.fieldCType).pointers > 0) return std::nullopt;
    if (const auto* b = t.as<TBasicType>()) {
      switch (b->basicType) {
        case BasicType::TUTF8:
        case BasicType::TFileName:
        case BasicType::TPtr:
        case BasicType::TFloat:
        case BasicType::TDouble:
          return std::nullopt;
        default:
          return basicShape(*b);
      }
    }
    if (const auto* i = t.as<TInterface>()) {
      const API* api = find(i->name);
      if (api != nullptr && (api->is<APIEnum>() || api->is<APIFlags>())) return Shape{4, 4};
    }
    return std::nullopt;
  }

  std::optional<Shape> unlisted(UnlistedMember& u) {
    switch (u.kind) {
      case UnlistedMember::Kind::Pointer:
        return kPointer;
      case UnlistedMember::Kind::Struct:
      case UnlistedMember::Kind::Union:
        return compound(u.fields, u.members, u.kind == UnlistedMember::Kind::Union).shape;
      case UnlistedMember::Kind::Unknown:
        return std::nullopt;
    }
    return std::nullopt;
  }

  // Lays out the members of a structure or union and writes their places
  // into its fields.
  Outcome compound(std::vector<Field>& fields, std::vector<UnlistedMember>& unlistedMembers,
                   bool isUnion) {
    const std::vector<Member> members = membersInOrder(fields, unlistedMembers);
    Outcome out;
    if (members.empty()) out.gap = "the GIR lists none of its members";
    std::int64_t bits = 0;  // the end of the last member, in bits
    int align = 1;
    for (const Member& m : members) {
      Field* f = m.field;
      if (!out.gap.empty()) {
        if (f != nullptr) f->fieldOffset = isUnion ? 0 : -1;
        continue;
      }
      if (f != nullptr && f->fieldBits) {
        const std::optional<Shape> unit = bitFieldUnit(*f);
        const int width = *f->fieldBits;
        if (!unit || width <= 0 || width > unit->size * 8) {
          out.gap = describe(m) + " is a bit field of " + std::to_string(width) +
                    " bits of a type that cannot hold them";
          f->fieldOffset = isUnion ? 0 : -1;
          continue;
        }
        const std::int64_t unitBits = unit->size * 8;
        std::int64_t start = isUnion ? 0 : bits;
        if (start / unitBits != (start + width - 1) / unitBits) start = roundUp(start, unitBits);
        const std::int64_t unitStart = start / unitBits * unitBits;
        f->fieldOffset = static_cast<int>(unitStart / 8);
        f->fieldBitUnit = unit->size;
        f->fieldBitOffset = static_cast<int>(start - unitStart);
        bits = std::max(bits, start + width);
        align = std::max(align, unit->align);
        continue;
      }
      const std::optional<Shape> s = f != nullptr ? field(*f) : unlisted(*m.unlisted);
      if (!s) {
        out.gap = "the GIR does not tell the size in C of " + describe(m);
        if (f != nullptr) f->fieldOffset = isUnion ? 0 : -1;
        continue;
      }
      const std::int64_t offset = isUnion ? 0 : roundUp((bits + 7) / 8, s->align);
      if (f != nullptr) {
        f->fieldOffset = static_cast<int>(offset);
        f->fieldBitOffset = 0;
      }
      bits = std::max(bits, (offset + s->size) * 8);
      align = std::max(align, s->align);
    }
    if (out.gap.empty()) out.shape = Shape{static_cast<int>(roundUp((bits + 7) / 8, align)), align};
    return out;
  }

  API* find(const Name& name) const {
    const auto it = index_.find(keyOf(name));
    return it == index_.end() ? nullptr : it->second;
  }

  std::unordered_map<NameKey, API*, NameKeyHash> index_;
  std::unordered_map<const API*, Memo> memo_;
};

}  // namespace

void layOutRecords(const std::vector<std::vector<std::pair<Name, API>>*>& lists) {
  std::size_t items = 0;
  for (auto* list : lists) items += list->size();
  Layouter layouter(items);
  for (auto* list : lists)
    for (auto& [name, api] : *list) layouter.index(name, api);
  for (auto* list : lists)
    for (auto& [name, api] : *list) layouter.layOut(api);
}

void layOutRecords(std::map<Name, API>& apis) {
  Layouter layouter(apis.size());
  for (auto& [name, api] : apis) layouter.index(name, api);
  for (auto& [name, api] : apis) layouter.layOut(api);
}

}  // namespace corvane
