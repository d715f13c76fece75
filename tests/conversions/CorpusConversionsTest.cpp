// Every argument and return type of every function and method of the
// loaded Gtk 3.0 namespace is mapped and converted in both directions: each
// gives a result or a CGError, never a fatal stop. Prints how many of each
// kind of CGError every operation raises.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Corpus.h"
#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "conversions/Conversions.h"
#include "load/LoadGIR.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

struct Tally {
  long results = 0;
  std::map<std::string, long> errors;  // by kind
};

class Survey {
 public:
  explicit Survey(CodeGen& cg) : cg_(cg) {}

  void callable(const std::string& owner, const Callable& c) {
    // A type the loader dropped (one marked not introspectable) ends the
    // run in any lookup; such callables are listed, not mapped.
    std::vector<const Type*> types;
    for (const Arg& a : c.args) types.push_back(&a.argType);
    if (c.returnType) types.push_back(&*c.returnType);
    for (const Type* t : types) {
      if (const Name* n = unloadedName(cg_.getAPIs(), *t)) {
        unloaded_.push_back(owner + " (" + n->namespace_ + "." + n->name + ")");
        return;
      }
    }
    for (const Arg& a : c.args) {
      type(owner + " argument " + a.argCName, a.argType, a.transfer);
      attempt("argumentType", owner, a.argType,
              [&] { argumentType(cg_, a.argType, ExposeClosures::WithClosures); });
    }
    if (c.returnType) type(owner + " result", *c.returnType, c.returnTransfer);
    cg_.resetTypeVariableScope();
  }

  void print() const {
    for (const auto& u : unloaded_)
      std::cout << "  not mapped, names a type not loaded: " << u << "\n";
    for (const auto& [op, tally] : tallies_) {
      std::cout << "  " << op << ": " << tally.results << " results";
      for (const auto& [kind, n] : tally.errors) std::cout << ", " << n << " " << kind;
      std::cout << "\n";
    }
  }

  const std::vector<std::string>& unloaded() const { return unloaded_; }

  // Counts `other`'s outcomes in with this one's.
  void add(const Survey& other) {
    unloaded_.insert(unloaded_.end(), other.unloaded_.begin(), other.unloaded_.end());
    for (const auto& [op, tally] : other.tallies_) {
      Tally& mine = tallies_[op];
      mine.results += tally.results;
      for (const auto& [kind, n] : tally.errors) mine.errors[kind] += n;
    }
  }

  long results(const std::string& op) const {
    auto it = tallies_.find(op);
    return it == tallies_.end() ? 0 : it->second.results;
  }

 private:
  // Each conversion is rendered on its own, as a wrapper's first.
  void rendered(const Free& program) {
    LocalNames locals;
    genConversion(cg_, locals, "x", program);
  }

  void type(const std::string& where, const Type& t, Transfer transfer) {
    attempt("haskellType", where, t, [&] { typeShow(haskellType(cg_, t)); });
    attempt("foreignType", where, t, [&] { typeShow(foreignType(cg_, t)); });
    attempt("typeIsNullable", where, t, [&] { typeIsNullable(cg_, t); });
    attempt("hToF", where, t, [&] { rendered(hToF(cg_, t, transfer)); });
    attempt("fToH", where, t, [&] { rendered(fToH(cg_, t, transfer)); });
    if (const auto* a = t.as<TCArray>(); a != nullptr && !a->zeroTerminated) {
      const std::string length = a->fixedSize != -1 ? std::to_string(a->fixedSize) : "n";
      attempt("unpackCArray", where, t, [&] { rendered(unpackCArray(cg_, length, t, transfer)); });
    }
  }

  void attempt(const std::string& op, const std::string& where, const Type& t,
               const std::function<void()>& f) {
    Tally& tally = tallies_[op];
    try {
      cg_.handleCGExc([](const CGError& e) { throw e; }, f);
      ++tally.results;
    } catch (const CGError& e) {
      ++tally.errors[test::cgErrorKind(e)];
    } catch (const FatalError& e) {
      ADD_FAILURE() << op << " of " << where << " (" << show(t)
                    << ") stopped the run: " << e.what();
    }
  }

  CodeGen& cg_;
  std::map<std::string, Tally> tallies_;
  std::vector<std::string> unloaded_;
};

void surveyCallables(Survey& survey, const GIRInfo& info) {
  const auto methods = [&](const Name& owner, const std::vector<Method>& ms) {
    for (const Method& m : ms)
      survey.callable(show(owner) + "." + m.methodSymbol, m.methodCallable);
  };
  for (const auto& [name, api] : info.girAPIs) {
    if (const auto* f = api.as<APIFunction>())
      survey.callable(f->function.fnSymbol, f->function.fnCallable);
    if (const std::vector<Method>* ms = membersOf(api).methods) methods(name, *ms);
  }
}

TEST(CorpusConversions, EveryCallableTypeOfGtk3) {
  const auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  auto apis = std::make_shared<APIMap>();
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  for (const auto& [name, api] : gtk.girAPIs) apis->insert_or_assign(name, api);

  // A namespace's generation is shown the fates its own generation
  // decides: an included namespace's asks of callback types the including
  // one never names.
  const auto generation = [&](const GIRInfo& info) {
    const auto config = makeCodeGenConfig(
        Config{info.girNSName, info.girNSVersion, "demo-bindings", "3.0.0", false, nullptr}, apis);
    return CodeGen(config, toModulePath(info.girNSName + ".Functions"),
                   test::decidedFates(config, test::Prepared::FixedUp));
  };
  // Gtk's own callables, then those of the namespaces it includes, which
  // hold more kinds of containers (hash tables, byte arrays, GValues).
  CodeGen cg = generation(gtk);
  Survey own(cg);
  surveyCallables(own, gtk);
  std::cout << "Gtk-3.0:\n";
  own.print();
  Survey included(cg);
  for (const GIRInfo& dep : deps) {
    CodeGen depCg = generation(dep);
    Survey survey(depCg);
    surveyCallables(survey, dep);
    included.add(survey);
  }
  std::cout << "The namespaces Gtk-3.0 includes:\n";
  included.print();
  // Gtk has thousands of callables; the walk must have reached them.
  EXPECT_GT(own.results("haskellType"), 5000);
  EXPECT_TRUE(own.unloaded().empty());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
