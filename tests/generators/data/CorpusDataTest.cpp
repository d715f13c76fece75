// Every structure, union, enumeration, flags type and constant of every
// installed namespace is generated or yields a CGError, never a fatal stop.
// Each namespace runs in its own process; prints the CGErrors by kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "Corpus.h"
#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "generators/DataTypes.h"
#include "load/Fixups.h"
#include "load/LoadGIR.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// One GIR file of the corpus, taken from its file name; it serves as the parameter of one test
// run.
struct Namespace {
  std::string name;
  std::string version;
};

std::vector<Namespace> corpusNamespaces() {
  std::vector<Namespace> out;
  for (const auto& path : test::corpusGirFiles()) {
    // `stem` drops just the last extension and `rfind` splits at the last dash, so
    // "Foo-Bar-2.0.gir" gives the name "Foo-Bar" and the version "2.0". A file without a dash is
    // passed over.
    const std::string stem = path.stem().string();
    const auto dash = stem.rfind('-');
    if (dash != std::string::npos) out.push_back({stem.substr(0, dash), stem.substr(dash + 1)});
  }
  return out;
}

// Has to stay in the namespace of its argument's type: gtest finds it by argument-dependent lookup
// and would otherwise print raw bytes.
void PrintTo(const Namespace& ns, std::ostream* os) {
  *os << ns.name << "-" << ns.version;
}

class CorpusData : public testing::TestWithParam<Namespace> {};

// The namespace's own items as the driver prepares them first: the inline
// callbacks of fields become items of their own, and every item gets the
// loading fix-ups.
APIMap preparedItems(const GIRInfo& info) {
  APIMap own;
  for (const auto& [name, api] : info.girAPIs) own.insert_or_assign(name, api);
  APIMap callbacks;
  // Collected in a map of their own, so that `own` does not change while it is being walked.
  for (const auto& entry : own)
    for (auto& [name, cb] : extractCallbacksInStruct(entry)) callbacks.insert_or_assign(name, cb);
  // `emplace` keeps an item that already has the callback's name; the callback is then dropped.
  for (auto& [name, cb] : callbacks) own.emplace(name, cb);
  APIMap items;
  for (const auto& [name, api] : own) {
    // The fix-ups change the item, so they work on a copy and the loaded info stays as it was.
    API fixed = api;
    fixupContent(fixed, name.namespace_, info.girNSVersion);
    // An item without a new name keeps its old one. `std::move` is just a cast here: the contents
    // leave `fixed` inside the insertion, after `fixSymbolNaming` has read them.
    items.insert_or_assign(fixSymbolNaming(name, fixed).value_or(name), std::move(fixed));
  }
  return items;
}

// The error comments in `text`, each shown when CORVANE_SHOW_XXX is set.
long failureComments(const std::string& text) {
  long comments = 0;
  // The `++at` steps off the marker just found; without it the search would find the same one
  // forever.
  for (std::size_t at = 0; (at = text.find("-- XXX ", at)) != std::string::npos; ++at) {
    ++comments;
    // Prints two lines, the marker's own and the one below it, where a skipped field's reason
    // stands.
    if (std::getenv("CORVANE_SHOW_XXX") != nullptr)
      std::cout << text.substr(at, text.find('\n', text.find('\n', at) + 1) - at) << "\n";
  }
  return comments;
}

TEST_P(CorpusData, EveryDataTypeGeneratesOrFailsRecoverably) {
  const Namespace& ns = GetParam();
  std::pair<GIRInfo, std::vector<GIRInfo>> loaded;
  try {
    loaded = loadGIRInfo(false, ns.name, ns.version, {}, {});
  } catch (const FatalError& e) {
    // `FAIL` returns from the test, so nothing below runs on an empty `loaded`.
    FAIL() << "the namespace does not load: " << e.what();
  }
  const auto& [info, deps] = loaded;
  auto apis = std::make_shared<APIMap>();
  // Dependencies go in first and the namespace's prepared items last, so on a shared name the
  // prepared item replaces the other.
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  const APIMap items = preparedItems(info);
  for (const auto& [name, api] : items) apis->insert_or_assign(name, api);

  const auto config =
      makeCodeGenConfig(Config{ns.name, ns.version, "gi-x", "1.0.0", false, nullptr}, apis);
  // The fates are worked out from `config`, so the map it holds must be filled by now.
  CodeGen cg(config, toModulePath("GI." + ns.name),
             test::decidedFates(config, test::Prepared::FixedUp));
  std::map<std::string, long> errors;
  long generated = 0;
  // A `CGError` is an accepted outcome and is tallied by kind. A `FatalError` fails the test, but
  // `ADD_FAILURE` does not return, so the remaining items are still tried.
  const auto attempt = [&](const Name& name, const std::function<void()>& f) {
    try {
      cg.handleCGExc([&](const CGError& e) { ++errors[test::cgErrorKind(e)]; }, f);
      ++generated;
    } catch (const FatalError& e) {
      ADD_FAILURE() << name.namespace_ << "." << name.name << " stopped the run: " << e.what();
    }
  };
  for (const auto& entry : items) {
    // Named, not bound structurally: the lambdas below refer to them.
    const auto fixed = fixAPIStructs(entry);
    const Name& name = fixed.first;
    const API& api = fixed.second;
    // Items of kinds not named in this chain, such as callbacks, generate nothing here; they are
    // in the map for the types that refer to them.
    if (const auto* c = api.as<APIConst>()) {
      attempt(name, [&] { genConstant(cg, name, c->constant); });
    } else if (const auto* e = api.as<APIEnum>()) {
      attempt(name, [&] { genEnum(cg, name, e->enumeration); });
    } else if (const auto* f = api.as<APIFlags>()) {
      attempt(name, [&] { genFlags(cg, name, f->flags); });
    } else if (const auto* s = api.as<APIStruct>()) {
      // Skipped before `attempt`, so an ignored structure appears in none of the counts.
      if (ignoreStruct(name, s->struct_)) continue;
      const Struct& st = s->struct_;
      attempt(name, [&] {
        // The boxed branch dereferences the get-type function, so it relies on a boxed type having
        // one.
        if (st.structIsBoxed.get()) {
          genBoxed(cg, name, *st.structTypeInit);
        } else {
          genWrappedPtr(cg, name, st.structAllocationInfo, st.structSize.get());
        }
        // Shares one attempt with the pointer code above: an error escaping an earlier step leaves
        // out the later ones for this type.
        genZeroStruct(cg, name, st);
        genStructOrUnionFields(cg, name, st.structFields);
      });
    } else if (const auto* u = api.as<APIUnion>()) {
      const Union& un = u->union_;
      attempt(name, [&] {
        if (un.unionIsBoxed) {
          genBoxed(cg, name, *un.unionTypeInit);
        } else {
          genWrappedPtr(cg, name, un.unionAllocationInfo, un.unionSize.get());
        }
        genZeroUnion(cg, name, un);
        genStructOrUnionFields(cg, name, un.unionFields);
      });
    }
  }
  // Failed fields and enumeration members are written as comments inside
  // their type; count those too.
  const long comments = failureComments(codeToText(cg.moduleInfo().moduleCode));
  std::cout << ns.name << "-" << ns.version << ": " << generated << " items generated, " << comments
            << " XXX comments";
  for (const auto& [kind, n] : errors) std::cout << ", " << n << " " << kind;
  std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Installed, CorpusData, testing::ValuesIn(corpusNamespaces()),
                         [](const testing::TestParamInfo<Namespace>& p) {
                           std::string id = p.param.name + "_" + p.param.version;
                           // gtest accepts just ASCII letters, digits and underscores in a test
                           // name, so "Foo" with "2.0" becomes "Foo_2_0".
                           for (char& c : id) {
                             if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                   (c >= '0' && c <= '9')))
                               c = '_';
                           }
                           return id;
                         });

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
