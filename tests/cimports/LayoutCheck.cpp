/*
 * Compares the sizes and field offsets read from generated Haskell modules with a C layout and
 * collects disagreements in a report. For each module the checker first lists sizes without a
 * known type, then checks each size use, and then, for a type module, its field accessors. Types
 * are resolved through the GIR to a C type name, which is then looked up in the parsed headers. A
 * lookup that fails on the way adds an unchecked note instead of a finding, and that item is not
 * counted as compared.
 */
#include "LayoutCheck.h"

#include <map>
#include <set>

#include "ForeignImports.h"

namespace cimports {

namespace {

// The last bit is inclusive: bit 43 with width 4 gives "bits 43..46".
std::string bitsText(long long bit, int width) {
  return "bits " + std::to_string(bit) + ".." + std::to_string(bit + width - 1);
}

class Checker {
 public:
  // Keeps references to all four arguments, so they must outlive the checker.
  Checker(const std::string& component, const GirFacts& gir, const CDeclarations& decls,
          const std::function<std::optional<std::string>(const TypeModule&)>& otherModule)
      : component_(component), gir_(gir), decls_(decls), otherModule_(otherModule) {}

  LayoutReport run(const std::vector<LayoutModule>& modules) {
    for (const LayoutModule& m : modules) {
      for (const std::string& u : m.uses.unresolved)
        add("-", u, "a size", "-", "unattributed", m.file, 0);
      for (const SizeUse& s : m.uses.sizes) size(m.file, s);
      if (m.uses.isTypeModule) typeModule(m);
    }
    // Moving a member out needs the explicit std::move and leaves report_ spent, so run is good
    // for one call per Checker.
    return std::move(report_);
  }

 private:
  void add(std::string symbol, std::string argument, std::string haskell, std::string c,
           std::string kind, const std::string& file, int line) {
    report_.findings.push_back(Finding{std::move(symbol), std::move(argument), std::move(haskell),
                                       std::move(c), std::move(kind), file, line});
  }

  // The same note can come up for several uses of one type; seen_ lets it through once, and the
  // vector keeps the order of first appearance.
  void unchecked(const std::string& what) {
    if (seen_.insert(what).second) report_.unchecked.push_back(what);
  }

  std::string label(const TypeModule& t) const {
    return t.namespace_.empty() ? t.name : t.namespace_ + "." + t.name;
  }

  // The C type of a type module of this namespace (or GValue), found
  // through the GIR.
  std::optional<std::string> cTypeOf(const TypeModule& t) {
    if (t.namespace_.empty()) return t.name;
    // No note is made here, because size() goes on to compare such a type with its own module.
    if (t.namespace_ != component_) return std::nullopt;
    const std::string key = callbackKey(t.name);
    const auto it = gir_.records.find(key);
    // A record with an empty C type, or under a key marked ambiguous, counts as unmatched rather
    // than being compared with a possibly wrong structure.
    if (it == gir_.records.end() || it->second.empty() || gir_.ambiguousRecords.contains(key)) {
      unchecked(label(t) + ": no structure or union of the GIR with a C type matches its module");
      return std::nullopt;
    }
    return it->second;
  }

  std::optional<long long> cSize(const TypeModule& t, const std::string& cType) {
    const std::optional<long long> n = decls_.recordSize(cType);
    if (!n) unchecked(label(t) + ": the headers read define no structure or union " + cType);
    return n;
  }

  // The size the own module of a type of another namespace writes for it.
  std::optional<long long> otherOwnSize(const TypeModule& t) {
    // The entry is made before the lookup, so a failure is remembered as an empty value and
    // otherModule_ is asked at most once per type. The first size the module writes for the type
    // is the one used.
    auto [it, fresh] = otherSizes_.try_emplace(t);
    if (fresh) {
      if (const std::optional<std::string> text = otherModule_(t)) {
        const LayoutUses uses = readLayoutUses(*text, t.path());
        for (const SizeUse& s : uses.sizes) {
          if (s.type == t) {
            it->second = s.size;
            break;
          }
        }
      }
    }
    if (!it->second) unchecked(label(t) + ": its own module writes no size to compare with");
    return it->second;
  }

  void size(const std::string& file, const SizeUse& s) {
    if (const std::optional<std::string> cType = cTypeOf(s.type)) {
      const std::optional<long long> n = cSize(s.type, *cType);
      if (!n) return;
      ++report_.sizes;
      if (s.size != *n)
        add(*cType, s.what, "size " + std::to_string(s.size), "size " + std::to_string(*n), "size",
            file, s.line);
      return;
    }
    // A type of this namespace gets here only when cTypeOf failed, which has already left a note.
    if (s.type.namespace_ == component_) return;
    const std::optional<long long> own = otherOwnSize(s.type);
    if (!own) return;
    ++report_.sizes;
    if (s.size != *own)
      add(label(s.type), s.what, "size " + std::to_string(s.size),
          "size " + std::to_string(*own) + " in its own module", "own-size", file, s.line);
  }

  void typeModule(const LayoutModule& m) {
    const TypeModule& t = m.uses.own;
    for (const std::string& u : m.uses.unreadable)
      unchecked(label(t) + ": an accessor the check cannot read, at " + m.file + ":" + u);
    // An opaque type writes nothing to compare.
    bool ownSize = false;
    // A size written here for some other type does not count as this type's own.
    for (const SizeUse& s : m.uses.sizes) ownSize = ownSize || s.type == t;
    if (m.uses.fields.empty() && !ownSize) return;
    const std::optional<std::string> cType = cTypeOf(t);
    // cSize is called only to make sure the headers define the type; its value is compared in
    // size().
    if (!cType || !cSize(t, *cType)) return;
    ++report_.types;
    for (const FieldUse& f : m.uses.fields) field(m.file, *cType, f);
  }

  void field(const std::string& file, const std::string& cType, const FieldUse& f) {
    const std::optional<CField> c = decls_.recordField(cType, f.field);
    const std::string where = f.field;
    if (!c) {
      add(cType, where, f.accessor, "-", "no-field", file, f.line);
      return;
    }
    // Counted before comparing, so a field that disagrees still counts, while one C lacks does
    // not.
    ++report_.fields;
    const std::string cPlace = c->isBitField ? bitsText(c->bitOffset, c->bitWidth)
                                             : "offset " + std::to_string(c->bitOffset / 8);
    if (f.unitBytes > 0) {
      // With offset 4 and shift 11 the first bit is 4 * 8 + 11 = 43.
      const long long bit = f.offset * 8 + f.shift;
      const std::string mine = bitsText(bit, f.width) + " (" + f.accessor + ")";
      if (!c->isBitField || bit != c->bitOffset || f.width != c->bitWidth) {
        // The unit is looked at only once the bits agree, so an accessor yields at most one
        // finding. A one-byte read at offset 5 with shift 0 and width 3 hits bits 40..42
        // correctly, yet is a "unit" finding if C declares the field with a 4-byte type.
        add(cType, where, mine, cPlace, "bits", file, f.line);
      } else if (f.unitBytes != c->typeSize) {
        add(cType, where,
            "a unit of " + std::to_string(f.unitBytes) + " bytes (" + f.accessor + ")",
            "a type of " + std::to_string(c->typeSize) + " bytes", "unit", file, f.line);
      }
      return;
    }
    const std::string mine = "offset " + std::to_string(f.offset) + " (" + f.accessor + ")";
    // A plain read of a bit field would take in its neighbours too, so it is reported even when
    // the byte offset fits.
    if (c->isBitField) {
      add(cType, where, mine, cPlace, "bits", file, f.line);
      return;
    }
    // Compared in bits, since C's place is kept in bits: byte offset 4 must meet bit 32.
    if (f.offset * 8 != c->bitOffset) {
      add(cType, where, mine, cPlace, "offset", file, f.line);
      return;
    }
    // A structure held in place is reached through a pointer to it.
    if (f.access.empty()) return;
    // The value read or written must be of C's machine class, as an
    // argument of a foreign import must; signedness is left alone here too.
    const MachineClass h = classifyHaskellType(f.access);
    const std::string kind = classDisagreement(h, c->type);
    if (!kind.empty() && kind != "signedness")
      add(cType, where, h.spelling + " [" + describe(h) + "] (" + f.accessor + ")",
          c->type.spelling + " [" + describe(c->type) + "]", kind, file, f.line);
  }

  const std::string& component_;
  const GirFacts& gir_;
  const CDeclarations& decls_;
  const std::function<std::optional<std::string>(const TypeModule&)>& otherModule_;
  // An empty value means the type was looked up and no size was found.
  std::map<TypeModule, std::optional<long long>> otherSizes_;
  std::set<std::string> seen_;
  LayoutReport report_;
};

}  // namespace

LayoutReport checkLayouts(
    const std::vector<LayoutModule>& modules, const std::string& component, const GirFacts& gir,
    const CDeclarations& decls,
    const std::function<std::optional<std::string>(const TypeModule&)>& otherModule) {
  return Checker(component, gir, decls, otherModule).run(modules);
}

}  // namespace cimports
