#include "load/Layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/Hash.h"
#include "base/Show.h"
#include "gir/Type.h"
#include "load/CFacts.h"

namespace corvane {

namespace {

// What C knows of a value's type: its size and alignment in bytes.
struct Shape {
  std::int64_t size = 0;
  int align = 1;
};

constexpr Shape kPointer{8, 8};

// The sizes C gives objects are those of `ptrdiff_t`: GCC refuses an array
// or a structure of more bytes. Positions are counted in bits, beyond that.
constexpr std::int64_t kLargestCSize = std::numeric_limits<std::ptrdiff_t>::max();
using Bits = __int128;
// The sizes and offsets the bindings write are `int`s: a larger one is C's
// but is not written, as one the GIR does not tell is not.
constexpr std::int64_t kLargestWritten = std::numeric_limits<int>::max();

// A shape, or why it is not known: a clause that follows the member it is
// the shape of ("is an array of ..."); empty for "the GIR does not tell
// its size in C".
struct Sized {
  std::optional<Shape> shape;
  std::string why;
  Sized(Shape s) : shape(s) {}                 // NOLINT
  Sized(std::optional<Shape> s) : shape(s) {}  // NOLINT
  Sized(std::nullopt_t) {}                     // NOLINT
  Sized(std::string w) : why(std::move(w)) {}  // NOLINT
};

template <class N>
N roundUp(N n, std::int64_t to) {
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

// The size and alignment of a laid-out structure or union as C has them,
// and why the size is not written: a clause ("the GIR does not tell the
// size in C of the field “x”"), for a layout that is not known or that the
// bindings do not write.
struct Outcome {
  std::optional<Shape> shape;
  std::string gap;
};

// The size written for a laid-out structure or union: 0, with the reason in
// `o.gap`, when it is not known or larger than the sizes the bindings write.
int writtenSize(Outcome& o) {
  if (o.shape && o.shape->size > kLargestWritten && o.gap.empty())
    o.gap = "its size in C, " + std::to_string(o.shape->size) +
            " bytes, is more than the bindings write";
  return o.shape && o.gap.empty() ? static_cast<int>(o.shape->size) : 0;
}

std::string nameText(const Name& name) {
  return name.namespace_ + "." + name.name;
}

const Enumeration* enumerationOf(const API& api) {
  if (const auto* e = api.as<APIEnum>()) return &e->enumeration;
  if (const auto* f = api.as<APIFlags>()) return &f->flags.enumeration;
  return nullptr;
}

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

// Where the members laid out so far end, and the alignment they need.
struct Cursor {
  Bits end = 0;
  int align = 1;
};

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
      if (const int align = declaredAlignment(declaredCType(x)); o.shape && align > o.shape->align)
        o.shape = Shape{roundUp(o.shape->size, align), align};
      x.structSize = writtenSize(o);
      x.structLayoutGap = o.gap;
    } else if (auto* u = api.as<APIUnion>()) {
      Union& x = u->union_;
      o = compound(x.unionFields, x.unionUnlisted, true);
      x.unionSize = writtenSize(o);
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
  Sized value(const Type& t) {
    if (const auto* b = t.as<TBasicType>()) return basicShape(*b);
    if (const auto* a = t.as<TCArray>()) return array(*a);
    if (t.is<TGHash>() || t.is<TVariant>() || t.is<TParamSpec>()) return std::nullopt;
    if (const std::optional<Name> r = recordOfSpecialType(t)) return record(*r);
    const auto* i = t.as<TInterface>();
    if (i == nullptr) return std::nullopt;
    API* found = find(i->name);
    if (found == nullptr) return std::nullopt;
    if (const Enumeration* e = enumerationOf(*found)) return enumeration(*e, i->name);
    // A callback type is a pointer to a function.
    if (found->is<APICallback>()) return kPointer;
    if (const auto* s = found->as<APIStruct>()) {
      switch (heldInPlace(s->struct_)) {
        case HeldInPlace::Itself:
          break;
        case HeldInPlace::Pointer:
          return kPointer;
        case HeldInPlace::Unknown:
          return "holds the disguised structure “" + nameText(i->name) +
                 "”, which the GIR neither lays out nor shows to be a pointer";
      }
    }
    if (isRecord(*found)) return layOut(*found);
    return std::nullopt;
  }

  // An array held in place: its fixed size of elements, of which C allows
  // no more than fit in its largest size, and none below zero (-1 is no
  // fixed size).
  Sized array(const TCArray& a) {
    if (a.fixedSize == -1) return kPointer;
    if (a.fixedSize == kUnreadPosition)
      return std::string("is an array whose size is no decimal number");
    if (a.fixedSize < 0) return "is an array of " + std::to_string(a.fixedSize) + " elements";
    const Sized e = a.elementsByPointer ? Sized(kPointer) : value(*a.elementType);
    if (!e.shape) return e;
    if (e.shape->size > 0 && a.fixedSize > kLargestCSize / e.shape->size)
      return "is an array of " + std::to_string(a.fixedSize) + " elements of " +
             std::to_string(e.shape->size) + " bytes, more than C allows";
    return Shape{e.shape->size * a.fixedSize, e.shape->align};
  }

  // An enumeration or flags type: C stores it in the integer type its
  // values need, 4 or 8 bytes, aligned as one.
  static Sized enumeration(const Enumeration& e, const Name& name) {
    if (!e.enumValueError.empty())
      return "is of the type “" + nameText(name) + "”, whose values the GIR does not tell";
    const int bytes = e.enumStorageBytes;
    if (bytes != 4 && bytes != 8) return std::nullopt;
    return Shape{bytes, bytes};
  }

  // A field, as its C type shows it: through a pointer, or by value. A
  // field without a C type holds a number, enumeration or callback as such
  // and a string or container through a pointer; whether it holds any
  // other value itself is not known.
  Sized field(const Field& f) {
    const Type& t = f.fieldType;
    if (const auto* a = t.as<TCArray>(); a != nullptr && a->fixedSize != -1) return array(*a);
    // The field of a callback declared inline holds a pointer to it.
    if (f.fieldIsPointer == std::optional<bool>(true)) return kPointer;
    if (f.fieldCType) {
      if (cTypeShape(*f.fieldCType).pointers > 0) return kPointer;
      return value(t);
    }
    if (t.is<TBasicType>() || t.is<TCArray>() || t.is<TGList>() || t.is<TGSList>() ||
        t.is<TGArray>() || t.is<TPtrArray>() || t.is<TByteArray>() || t.is<TGHash>() ||
        t.is<TError>() || t.is<TVariant>() || t.is<TParamSpec>())
      return t.is<TBasicType>() ? value(t) : Sized(kPointer);
    if (const auto* i = t.as<TInterface>()) {
      const API* api = find(i->name);
      if (api == nullptr) return std::nullopt;
      if (api->is<APIEnum>() || api->is<APIFlags>() || api->is<APICallback>()) return value(t);
    }
    return std::nullopt;
  }

  // The storage unit of a bit field: a number, boolean, enumeration or
  // flags value.
  Sized bitFieldUnit(const Field& f) {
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
      if (const Enumeration* e = api == nullptr ? nullptr : enumerationOf(*api))
        return enumeration(*e, i->name);
    }
    return std::nullopt;
  }

  Sized unlisted(UnlistedMember& u) {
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

  // Places the bit field `f` from bit `start` on: in the storage unit of
  // its declared type that holds the bit `start`, when its bits fit there,
  // else at the start of the next one. Gives why its place is not known.
  std::string placeBitField(const Member& m, Bits start, Cursor& at) {
    Field& f = *m.field;
    f.fieldOffset = -1;
    if (f.fieldUnreadBits)
      return describe(m) + " has the width " + quoteText(*f.fieldUnreadBits) +
             ", which is no decimal number of bits";
    const Sized unit = bitFieldUnit(f);
    const int width = *f.fieldBits;
    if (!unit.shape || width <= 0 || width > unit.shape->size * 8) {
      if (!unit.why.empty()) return describe(m) + " " + unit.why;
      return describe(m) + " is a bit field of " + std::to_string(width) +
             " bits of a type that cannot hold them";
    }
    const std::int64_t unitBits = unit.shape->size * 8;
    if (start / unitBits != (start + width - 1) / unitBits) start = roundUp(start, unitBits);
    const Bits unitStart = start / unitBits * unitBits;
    if (unitStart / 8 + unit.shape->size > kLargestCSize)
      return describe(m) + " would end past the largest size C allows";
    at.end = std::max(at.end, start + width);
    at.align = std::max(at.align, unit.shape->align);
    if (unitStart / 8 > kLargestWritten) return {};
    f.fieldOffset = static_cast<int>(unitStart / 8);
    f.fieldBitUnit = static_cast<int>(unit.shape->size);
    f.fieldBitOffset = static_cast<int>(start - unitStart);
    return {};
  }

  // Places any other member from bit `start` on, at the next multiple of
  // its alignment. Gives why its place is not known.
  std::string placeMember(const Member& m, Bits start, Cursor& at) {
    Field* f = m.field;
    const Sized s = f != nullptr ? field(*f) : unlisted(*m.unlisted);
    if (!s.shape) {
      if (!s.why.empty()) return describe(m) + " " + s.why;
      return "the GIR does not tell the size in C of " + describe(m);
    }
    const Bits offset = roundUp((start + 7) / 8, s.shape->align);
    if (offset + s.shape->size > kLargestCSize)
      return describe(m) + " would end past the largest size C allows";
    at.end = std::max(at.end, (offset + s.shape->size) * 8);
    at.align = std::max(at.align, s.shape->align);
    if (f != nullptr && offset <= kLargestWritten) {
      f->fieldOffset = static_cast<int>(offset);
      f->fieldBitOffset = 0;
    }
    return {};
  }

  // Lays out the members of a structure or union and writes their places
  // into its fields: -1 for a field whose place is not known, or is beyond
  // the offsets the bindings write. The members of a structure after one
  // whose size is not known have no known place; those of a union are all
  // at its start, where a bit field's place is known from its own type.
  Outcome compound(std::vector<Field>& fields, std::vector<UnlistedMember>& unlistedMembers,
                   bool isUnion) {
    const std::vector<Member> members = membersInOrder(fields, unlistedMembers);
    std::string gap;  // why C's layout is not known
    if (members.empty()) gap = "the GIR lists none of its members";
    std::string unwritten;  // why a place of C's layout is not written
    Cursor at;
    for (const Member& m : members) {
      Field* f = m.field;
      if (!gap.empty() && !isUnion) {
        if (f != nullptr) f->fieldOffset = -1;
        continue;
      }
      if (f != nullptr) f->fieldOffset = isUnion ? 0 : -1;
      const Bits start = isUnion ? 0 : at.end;
      const bool bitField = f != nullptr && (f->fieldBits || f->fieldUnreadBits);
      std::string why = bitField ? placeBitField(m, start, at) : placeMember(m, start, at);
      if (!why.empty()) {
        if (gap.empty()) gap = std::move(why);
      } else if (f != nullptr && f->fieldOffset.get() < 0 && unwritten.empty()) {
        unwritten = describe(m) + " is placed beyond the offsets the bindings write";
      }
    }
    Outcome out;
    if (gap.empty()) {
      const Bits size = roundUp((at.end + 7) / 8, at.align);
      if (size > kLargestCSize) {
        gap = "its size in C would be more than C allows";
      } else {
        out.shape = Shape{static_cast<std::int64_t>(size), at.align};
      }
    }
    out.gap = gap.empty() ? std::move(unwritten) : std::move(gap);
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
