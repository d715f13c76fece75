/*
 * Compares the foreign imports of generated modules with the C declarations behind them and sorts
 * the differences into accepted and failing ones. checkImports finds the C signature for an
 * import, by symbol or through the GIR's callbacks, and compareSignatures sets the two side by
 * side, asking classDisagreement about each pair of types. The findings gather in a Report. judge
 * then weighs such findings against the list that parseKnownFaults reads.
 */
#include "ImportCheck.h"

#include <algorithm>
#include <sstream>

namespace cimports {

// A signed 32-bit integer reads "int32", and an untyped pointer of one level "pointer depth 1 to
// void".
std::string describe(const MachineClass& c) {
  switch (c.kind) {
    case Kind::Void:
      return "void";
    case Kind::Integer:
      return std::string(c.sign == Sign::Signed ? "int" : "uint") + std::to_string(c.bits);
    case Kind::Float:
      return "float";
    case Kind::Double:
      return "double";
    case Kind::LongDouble:
      return "long double";
    case Kind::Pointer:
      return "pointer depth " + std::to_string(c.depth) + (c.toVoid ? " to void" : "");
    case Kind::ByValue:
      return "by value";
    case Kind::Unknown:
      return "unknown";
  }
  return "unknown";
}

// Returns only the first disagreement, so the order of the tests sets the kind reported. By-value
// comes before the comparison of kinds, or a structure passed by value would be reported as
// "class". Width comes before sign: int32 against uint64 is "width", not the harmless
// "signedness".
std::string classDisagreement(const MachineClass& h, const MachineClass& c) {
  if (h.kind == Kind::Unknown) return "haskell-type";
  if (c.kind == Kind::Unknown) return "c-type";
  if (c.kind == Kind::ByValue) return "by-value";
  if (h.kind != c.kind) return "class";
  if (h.kind == Kind::Integer) {
    if (h.bits != c.bits) return "width";
    if (h.sign != c.sign) return "signedness";
  }
  // An untyped pointer holds any pointer at least as deep: C's `void*`
  // stands for a `gpointer*` as well, and Haskell's `Ptr ()` for whatever
  // the caller points it at.
  if (h.kind == Kind::Pointer && h.depth != c.depth) {
    // Void on the Haskell side at depth 1 fits a C depth of 2, but void at depth 2 does not fit a
    // C depth of 1.
    bool fits = (h.toVoid && h.depth < c.depth) || (c.toVoid && c.depth < h.depth);
    if (!fits) return "depth";
  }
  // Pointees are compared only at equal depth and when both are known; a difference in their signs
  // is not reported.
  if (h.kind == Kind::Pointer && h.depth == c.depth && h.pointee != Kind::Unknown &&
      c.pointee != Kind::Unknown && (h.pointee != c.pointee || h.pointeeBits != c.pointeeBits))
    return "pointee";
  return "";
}

namespace {

std::string typeText(const MachineClass& c) {
  return c.spelling + " [" + describe(c) + "]";
}

}  // namespace

// `where` is the template for the findings: its symbol, file and line are copied into each. A
// variadic declaration or a wrong count gives one finding and ends the comparison; otherwise each
// argument and the result can give one.
void compareSignatures(const Signature& haskell, const Signature& c, const Finding& where,
                       std::vector<Finding>& out) {
  auto add = [&](std::string argument, std::string h, std::string cText, std::string kind) {
    Finding f = where;
    f.argument = std::move(argument);
    f.haskell = std::move(h);
    f.c = std::move(cText);
    f.kind = std::move(kind);
    out.push_back(std::move(f));
  };
  auto count = [](const Signature& s) { return std::to_string(s.params.size()) + " arguments"; };
  if (c.variadic) {
    add("", count(haskell), count(c) + " and more", "variadic");
    return;
  }
  // `f()` declares no parameters at all (nor that there are none): only
  // the result can be compared.
  if (c.prototyped && haskell.params.size() != c.params.size()) {
    add("", count(haskell), count(c), "arity");
    return;
  }
  // The arity test above has made both lists equally long, so indexing haskell.params is in range
  // here. Without a prototype the loop does not run.
  for (size_t i = 0; c.prototyped && i < c.params.size(); ++i) {
    const MachineClass& h = haskell.params[i].type;
    const MachineClass& ct = c.params[i].type;
    std::string kind = classDisagreement(h, ct);
    if (kind.empty()) continue;
    // Arguments count from 1, followed by the C parameter's name if it has one, as in "1 width".
    std::string argument = std::to_string(i + 1);
    if (!c.params[i].name.empty()) argument += " " + c.params[i].name;
    add(argument, typeText(h), typeText(ct), kind);
  }
  if (std::string kind = classDisagreement(haskell.result, c.result); !kind.empty())
    add("result", typeText(haskell.result), typeText(c.result), kind);
}

// An import that could not be read becomes a finding and enters no counter; any other adds to
// exactly one of functions, callbackImports, signalHandlers and runtime.
Report checkImports(const std::vector<ModuleImports>& modules, const GirFacts& gir,
                    const CDeclarations& decls) {
  Report report;
  for (const ModuleImports& m : modules) {
    for (const ForeignImport& fi : m.imports) {
      Finding where;
      where.file = m.file;
      where.line = fi.line;
      auto fail = [&](std::string symbol, std::string kind, std::string detail) {
        Finding f = where;
        f.symbol = std::move(symbol);
        f.kind = std::move(kind);
        f.haskell = std::move(detail);
        report.findings.push_back(std::move(f));
      };
      if (!fi.error.empty()) {
        // A "dynamic" or "wrapper" import has no C symbol, so its Haskell name stands in.
        fail(fi.symbol.empty() ? fi.name : fi.symbol, "unreadable", fi.error);
        continue;
      }
      // rfind with position 0 tests for a prefix. Only static imports are let off here; an address
      // import of such a symbol is still looked up.
      if (fi.entity == Entity::Static && fi.symbol.rfind(kRuntimePrefix, 0) == 0) {
        ++report.runtime;
        continue;
      }
      if (fi.entity == Entity::Static || fi.entity == Entity::Address) {
        ++report.functions;
        where.symbol = fi.symbol;
        if (std::optional<Signature> c = decls.function(fi.symbol)) {
          compareSignatures(fi.signature, *c, where, report.findings);
          if (!c->prototyped) ++report.unprototyped;
        } else
          fail(fi.symbol, "undeclared", "");
        continue;
      }
      if (fi.entity == Entity::Wrapper && !m.callbacks) {
        ++report.signalHandlers;
        continue;
      }
      ++report.callbackImports;
      std::string prefix = fi.entity == Entity::Dynamic ? "dynamic:" : "wrapper:";
      // "C_SizeFunc" loses its prefix and is looked up as "sizefunc"; a synonym without the prefix
      // is used whole.
      std::string haskellName = fi.callbackType.substr(fi.callbackType.rfind("C_", 0) == 0 ? 2 : 0);
      std::string key = callbackKey(haskellName);
      auto it = gir.callbacks.find(key);
      // For an ambiguous key the map holds merely the first of the clashing callbacks, so
      // comparing with it could blame or pass the wrong type.
      if (it == gir.callbacks.end() || gir.ambiguous.count(key) != 0) {
        fail(prefix + fi.callbackType, "unmatched-callback", "");
        continue;
      }
      const CallbackOrigin& origin = it->second;
      // Findings name the C side: "FooSizeFunc" for a typedef, "FooFuncs.read" for a field.
      std::string cName = !origin.typedefName.empty()  ? origin.typedefName
                          : !origin.recordType.empty() ? origin.recordType + "." + origin.field
                                                       : fi.callbackType;
      where.symbol = prefix + cName;
      std::optional<Signature> c = origin.typedefName.empty()
                                       ? decls.functionField(origin.recordType, origin.field)
                                       : decls.functionTypedef(origin.typedefName);
      if (c) {
        compareSignatures(fi.signature, *c, where, report.findings);
        if (!c->prototyped) ++report.unprototyped;
      } else
        fail(where.symbol, "undeclared", "");
    }
  }
  return report;
}

std::vector<KnownFault> parseKnownFaults(std::string_view text) {
  std::vector<KnownFault> out;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    KnownFault k;
    // Blank lines fail the first read and are skipped along with the comments.
    if (!(words >> k.namespace_) || k.namespace_[0] == '#') continue;
    // std::ws drops the space before the reason, and getline then takes the rest of the line with
    // its inner spaces.
    words >> k.symbol >> k.kind >> std::ws;
    std::getline(words, k.reason);
    out.push_back(std::move(k));
  }
  return out;
}

// The argument plays no part in the match, so one listed fault accepts all findings of its symbol
// and kind.
Verdict judge(const std::string& namespace_, const std::vector<Finding>& findings,
              const std::vector<KnownFault>& known) {
  Verdict v;
  std::vector<bool> seen(known.size(), false);
  for (const Finding& f : findings) {
    // Signedness is set aside before the list is searched, so an entry of that kind is never
    // marked as seen and ends up stale.
    if (f.kind == "signedness") {
      v.signedness.push_back(f);
      continue;
    }
    // The first matching entry is taken; a duplicate further down stays unseen and counts as
    // stale.
    auto k = std::find_if(known.begin(), known.end(), [&](const KnownFault& k) {
      return k.namespace_ == namespace_ && k.symbol == f.symbol && k.kind == f.kind;
    });
    if (k == known.end()) {
      v.failing.push_back(f);
      continue;
    }
    seen[k - known.begin()] = true;
    v.known.emplace_back(f, *k);
  }
  for (size_t i = 0; i < known.size(); ++i) {
    // Entries of other namespaces are passed over, so one list can serve several namespaces judged
    // one at a time.
    if (known[i].namespace_ == namespace_ && !seen[i]) v.stale.push_back(known[i]);
  }
  return v;
}

}  // namespace cimports
