// The analysis of one function body: a flow-sensitive interpretation of its
// instructions over the abstract values of Values.h, block by block to a
// fixed point, recording what the body keeps of its parameters (a store of
// a parameter's sources into memory that outlives the call, or a call that
// keeps them) and what it gives back.
#include "Body.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "Values.h"

namespace corvane::ckeeps {
namespace {

std::string shortName(const std::string& key) {
  const std::size_t colons = key.rfind("::");
  return colons == std::string::npos ? key : key.substr(colons + 2);
}

struct Witness {
  const std::string* file = nullptr;
  std::uint32_t line = 0;
  const std::string* callee = nullptr;
  const std::string* inner = nullptr;
  const std::string* guard = nullptr;  // "when ...": the branches that lead there

  std::string text() const {
    std::string t = *file + ":" + std::to_string(line);
    if (guard != nullptr && !guard->empty()) t += " " + *guard;
    if (callee != nullptr) t += " " + *callee;
    if (inner == nullptr || inner->empty()) return t;
    t += " > " + *inner;
    // A long chain keeps its first hops and its last, where the store is.
    std::vector<std::size_t> hops;
    for (std::size_t at = t.find(" > "); at != std::string::npos; at = t.find(" > ", at + 3))
      hops.push_back(at);
    static const bool full = std::getenv("CKEEPS_FULL_WITNESS") != nullptr;
    if (hops.size() <= 8 || full) return t;
    return t.substr(0, hops[2]) + " > ..." + t.substr(hops[hops.size() - 4]);
  }
};

std::int64_t fold(std::int64_t code, std::int64_t x, std::int64_t y) {
  const auto shift = [](std::int64_t v) { return static_cast<unsigned>(v) & 63U; };
  switch (code) {
    case kAnd:
      return x & y;
    case kOr:
      return x | y;
    case kXor:
      return x ^ y;
    case kShl:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << shift(y));
    case kShr:
      return x >> shift(y);
    case kAdd:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) +
                                       static_cast<std::uint64_t>(y));
    case kSub:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) -
                                       static_cast<std::uint64_t>(y));
    case kMul:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) *
                                       static_cast<std::uint64_t>(y));
    case kEq:
      return x == y;
    case kNe:
      return x != y;
    case kLt:
      return x < y;
    case kGt:
      return x > y;
    case kLe:
      return x <= y;
    case kGe:
      return x >= y;
    case kLogicalAnd:
      return x != 0 && y != 0;
    case kLogicalOr:
      return x != 0 || y != 0;
    default:
      return 0;
  }
}

Constant foldBinary(std::int64_t code, const Constant& x, const Constant& y) {
  const bool kx = x.state == Constant::Known, ky = y.state == Constant::Known;
  if (code == kLogicalAnd && ((kx && x.value == 0) || (ky && y.value == 0)))
    return Constant::known(0);
  if (code == kLogicalOr && ((kx && x.value != 0) || (ky && y.value != 0)))
    return Constant::known(1);
  if (code == kAnd && ((kx && x.value == 0) || (ky && y.value == 0))) return Constant::known(0);
  if (!kx || !ky || code == kOtherOp || code == kPointerDiff) return Constant::top();
  return Constant::known(fold(code, x.value, y.value));
}

std::uint64_t escapeKey(std::uint32_t site, int place) {
  return (static_cast<std::uint64_t>(site) << 32) | static_cast<std::uint32_t>(place + 8);
}

// The parameter a source is memory of, raw or through a reference C
// took to it; -1 for any other source.
int paramOf(Source s) {
  if (kindOf(s) == Kind::Param) return paramIndex(s);
  if (kindOf(s) == Kind::Reference) return static_cast<int>(payloadOf(s));
  return -1;
}

// Sorted again, after sources were replaced in place.
void normalise(Sources& s) {
  std::sort(s.begin(), s.end());
  s.erase(std::unique(s.begin(), s.end()), s.end());
}

bool carriesSources(std::int64_t code) {
  return code == kAdd || code == kSub || code == kAnd || code == kOr || code == kXor ||
         code == kOtherOp;
}

class Body {
 public:
  Body(Solver& solver, int id)
      : solver_(solver),
        id_(id),
        instance_(solver.instanceAt(id)),
        f_(solver.program().functions[instance_.fn]) {
    summary_.params.resize(f_.paramNames.size());
    summary_.paramNames = f_.paramNames;
    addressTaken_.assign(static_cast<std::size_t>(f_.varCount), false);
    for (std::int32_t v : f_.addressTaken) addressTaken_[v] = true;
  }

  Summary run() {
    findGuards();
    // A reference the body takes and also releases (`ref (v); ...; unref
    // (v)`) holds the block only for a while: the parameters it releases
    // are found first, and their references back no store.
    if (std::any_of(f_.code.begin(), f_.code.end(),
                    [](const Instr& i) { return i.op == Op::Referenced; })) {
      iterate();
      summary_ = Summary{};
      summary_.params.resize(f_.paramNames.size());
      summary_.paramNames = f_.paramNames;
      fresh_.clear();
      storedAt_.clear();
      escapes_.clear();
      escaped_.clear();
      referencesHeld_ = true;
    }
    iterate();
    resolveEscapes();
    return std::move(summary_);
  }

 private:
  void iterate() {
    for (int pass = 0; pass < 8; ++pass) {
      freshGrew_ = false;
      iterateBlocks();
      if (!freshGrew_) break;
    }
  }

  std::vector<Val> entryState() const {
    std::vector<Val> vars(static_cast<std::size_t>(f_.varCount));
    for (std::size_t i = 0; i < f_.paramNames.size() && i < vars.size(); ++i) {
      if (f_.paramIsPointer[i]) vars[i].sources.push_back(paramSource(static_cast<int>(i), false));
      vars[i].constant = Constant::top();
    }
    for (const auto& [param, value] : instance_.constants)
      if (!addressTaken_[param]) vars[param].constant = Constant::known(value);
    return vars;
  }

  void iterateBlocks() {
    std::vector<std::optional<std::vector<Val>>> in(f_.blocks.size());
    std::vector<char> queued(f_.blocks.size(), 0);
    std::deque<int> work;
    in[f_.entry] = entryState();
    work.push_back(f_.entry);
    queued[f_.entry] = 1;
    temps_.assign(f_.code.size(), Val{});
    while (!work.empty()) {
      const int b = work.front();
      work.pop_front();
      queued[b] = 0;
      std::vector<Val> state = *in[b];
      state_ = &state;
      const Block& block = f_.blocks[b];
      block_ = b;
      for (std::int32_t i = block.begin; i < block.end; ++i) exec(f_.code[i], i);
      for (int succ : successors(block)) {
        // Where the variable a branch tests is zero, it holds no pointer.
        std::optional<std::vector<Val>> zeroed;
        if (block.nullVar >= 0 && succ == block.succs[block.nullSide]) {
          zeroed = state;
          (*zeroed)[block.nullVar].sources.clear();
          if (!addressTaken_[block.nullVar]) (*zeroed)[block.nullVar].constant = Constant::known(0);
        }
        const std::vector<Val>& out = zeroed ? *zeroed : state;
        bool changed = false;
        if (!in[succ]) {
          in[succ] = out;
          changed = true;
        } else {
          for (std::size_t v = 0; v < out.size(); ++v)
            changed = (*in[succ])[v].join(out[v]) || changed;
        }
        if (changed && !queued[succ]) {
          queued[succ] = 1;
          work.push_back(succ);
        }
      }
    }
    state_ = nullptr;
  }

  // The tests of parameters that every path to a block passes the same
  // way, for the witnesses of what the block keeps.
  void findGuards() {
    std::vector<std::optional<std::vector<std::string>>> guards(f_.blocks.size());
    std::deque<int> work{f_.entry};
    guards[f_.entry].emplace();
    while (!work.empty()) {
      const int b = work.front();
      work.pop_front();
      const Block& block = f_.blocks[b];
      for (std::size_t k = 0; k < block.succs.size(); ++k) {
        std::vector<std::string> next = *guards[b];
        if (!block.condText.empty() && block.succs.size() == 2)
          next.push_back((k == 0 ? "when " : "unless ") + block.condText);
        std::optional<std::vector<std::string>>& into = guards[block.succs[k]];
        if (!into) {
          into = std::move(next);
        } else {
          std::vector<std::string> common;
          for (const std::string& g : *into)
            if (std::find(next.begin(), next.end(), g) != next.end()) common.push_back(g);
          if (common.size() == into->size()) continue;
          into = std::move(common);
        }
        work.push_back(block.succs[k]);
      }
    }
    guardText_.assign(f_.blocks.size(), std::string());
    for (std::size_t b = 0; b < guards.size(); ++b) {
      if (!guards[b]) continue;
      for (const std::string& g : *guards[b])
        guardText_[b] += (guardText_[b].empty() ? "" : " and ") + g;
    }
  }

  std::vector<int> successors(const Block& block) const {
    if (block.cond < 0) return block.succs;
    const Constant& c = temps_[block.cond].constant;
    if (c.state != Constant::Known) return block.succs;
    if (!block.isSwitch) {
      if (block.succs.size() != 2) return block.succs;
      return {block.succs[c.value != 0 ? 0 : 1]};
    }
    std::vector<int> taken;
    bool matched = false;
    for (std::size_t i = 0; i < block.succs.size(); ++i) {
      if (static_cast<std::int32_t>(i) == block.switchDefault) continue;
      if (!block.isCase[i] || block.caseValues[i] == c.value) taken.push_back(block.succs[i]);
      matched = matched || (block.isCase[i] && block.caseValues[i] == c.value);
    }
    if (!matched && block.switchDefault >= 0) taken.push_back(block.succs[block.switchDefault]);
    return taken;
  }

  Witness here(const Instr& in) const {
    return Witness{&f_.file, in.line, nullptr, nullptr, &guardText_[block_]};
  }

  void exec(const Instr& in, int idx) {
    Val out;
    out.constant = Constant::top();
    switch (in.op) {
      case Op::Nothing:
        break;
      case Op::Const:
        out.constant = Constant::known(in.imm);
        break;
      case Op::ReadVar:
        out = (*state_)[in.var];
        break;
      case Op::AddrVar:
        out.sources.push_back(source(Kind::Local, static_cast<std::uint32_t>(in.var)));
        break;
      case Op::Global:
        out.sources.push_back(source(Kind::Global, 0));
        break;
      case Op::Function:
        out.sources.push_back(source(Kind::Function, static_cast<std::uint32_t>(in.callee)));
        break;
      case Op::Load:
        if (in.carries) out.sources = deref(temps_[in.a].sources);
        if (in.field >= 0)
          addOne(out.sources, source(Kind::Field, static_cast<std::uint32_t>(in.field)));
        break;
      case Op::Same:
        out.constant = Constant{};
        for (std::int32_t a : in.args) out.join(temps_[a]);
        if (out.constant.state == Constant::Bottom && in.args.empty())
          out.constant = Constant::top();
        break;
      case Op::Opaque:
        for (std::int32_t a : in.args) addAll(out.sources, temps_[a].sources);
        break;
      case Op::Unary: {
        const Constant& c = temps_[in.a].constant;
        if (c.state == Constant::Known)
          out.constant = Constant::known(in.imm == kNot   ? c.value == 0
                                         : in.imm == kNeg ? -c.value
                                                          : ~c.value);
        break;
      }
      case Op::Binary:
        if (carriesSources(in.imm)) {
          out.sources = temps_[in.a].sources;
          addAll(out.sources, temps_[in.b].sources);
        }
        out.constant = foldBinary(in.imm, temps_[in.a].constant, temps_[in.b].constant);
        break;
      case Op::Assign:
        out = temps_[in.a];
        (*state_)[in.var] = out;
        if (addressTaken_[in.var]) (*state_)[in.var].constant = Constant::top();
        break;
      case Op::Store:
        storeInto(temps_[in.a].sources, temps_[in.b].sources, here(in));
        out = temps_[in.b];
        break;
      case Op::Call:
        call(in, idx, out);
        break;
      case Op::Return:
        if (in.a >= 0) returns(temps_[in.a].sources, here(in));
        break;
      case Op::Referenced:
        for (Source& s : (*state_)[in.var].sources)
          if (kindOf(s) == Kind::Param && !paramContents(s) && referencesHeld_ &&
              released_.count(paramIndex(s)) == 0)
            s = source(Kind::Reference, static_cast<std::uint32_t>(paramIndex(s)));
        normalise((*state_)[in.var].sources);
        break;
    }
    if (in.alsoVar >= 0) (*state_)[in.alsoVar] = out;
    temps_[idx] = std::move(out);
  }

  Sources deref(const Sources& from) {
    Sources r;
    for (Source s : from) {
      switch (kindOf(s)) {
        case Kind::Param:
          addOne(r, paramSource(paramIndex(s), true));
          break;
        case Kind::Fresh:
          if (auto it = fresh_.find(payloadOf(s)); it != fresh_.end()) addAll(r, it->second);
          break;
        case Kind::Global:
        case Kind::Unknown:
          addOne(r, s);
          break;
        case Kind::Local:
          addAll(r, (*state_)[payloadOf(s)].sources);
          break;
        case Kind::Reference:
          addOne(r, paramSource(static_cast<int>(payloadOf(s)), true));
          break;
        case Kind::Field:
        case Kind::Function:
          break;
      }
    }
    return r;
  }

  Sources compose(const Sources& from, Level level) {
    return level == Level::Contents ? deref(from) : from;
  }

  void storeInto(const Sources& targets, const Sources& given, const Witness& w) {
    if (given.empty()) return;
    // `if (!context) context = default_context; context->f = context->g`
    // stores a parameter's own contents back into it, not into the global
    // the variable may also be: a value of a parameter stored where that
    // parameter may be is its own.
    Sources own;
    for (Source t : targets)
      if (kindOf(t) == Kind::Param) own.push_back(static_cast<Source>(paramIndex(t)));
    const Sources* valuesPtr = &given;
    Sources filtered;
    if (!own.empty()) {
      for (Source v : given)
        if (kindOf(v) != Kind::Param ||
            std::find(own.begin(), own.end(), paramIndex(v)) == own.end())
          filtered.push_back(v);
      valuesPtr = &filtered;
    }
    const Sources& values = *valuesPtr;
    if (values.empty()) return;
    for (Source t : targets) {
      switch (kindOf(t)) {
        case Kind::Param:
          keep(values, paramIndex(t), w);
          break;
        case Kind::Reference:
          keep(values, static_cast<int>(payloadOf(t)), w);
          break;
        case Kind::Fresh:
          intoFresh(payloadOf(t), values, w);
          break;
        case Kind::Global:
          keep(values, kGlobal, w);
          break;
        case Kind::Unknown:
          keep(values, kUnknown, w);
          break;
        case Kind::Local:
          addAll((*state_)[payloadOf(t)].sources, values);
          break;
        case Kind::Field:
        case Kind::Function:
          break;
      }
    }
  }

  // Memory the function allocated now holds `values`; where each came in
  // joins the witness of its keeping when the memory escapes.
  void intoFresh(std::uint32_t site, const Sources& values, const Witness& w) {
    if (!addAll(fresh_[site], values)) return;
    freshGrew_ = true;
    for (Source v : values)
      if (kindOf(v) == Kind::Param)
        storedAt_.try_emplace((static_cast<std::uint64_t>(site) << 32) | v, w.text());
  }

  void keep(const Sources& values, int place, const Witness& w) {
    for (Source s : values) {
      if (kindOf(s) == Kind::Param) {
        keepParam(paramIndex(s), paramContents(s) ? Level::Contents : Level::Block, place, w,
                  nullptr);
      } else if (kindOf(s) == Kind::Fresh) {
        const std::uint64_t key = escapeKey(payloadOf(s), place);
        if (escaped_.insert(key).second) escapes_.push_back({payloadOf(s), place, w.text()});
      } else if (kindOf(s) == Kind::Reference) {
        keepByReference(static_cast<int>(payloadOf(s)), place, w, nullptr);
      }
    }
  }

  void keepParam(int i, Level level, int place, const Witness& w, const std::string* text) {
    if (place == i || i >= static_cast<int>(summary_.params.size())) return;  // its own memory
    // An error given back through a `GError **` moves to the caller.
    if (place >= 0 && place < static_cast<int>(f_.paramIsErrorOut.size()) &&
        f_.paramIsErrorOut[place])
      return;
    ParamSummary& p = summary_.params[i];
    for (KeepFact& k : p.kept) {
      if (k.place != place) continue;
      if (levelRank(level) > levelRank(k.level)) {
        k.level = level;
        k.witness = text != nullptr ? *text : w.text();
      }
      return;
    }
    p.kept.push_back({place, level, text != nullptr ? *text : w.text()});
  }

  void keepByReference(int i, int place, const Witness& w, const std::string* text) {
    if (place == i || i >= static_cast<int>(summary_.params.size())) return;
    ParamSummary& p = summary_.params[i];
    for (const KeepFact& k : p.byReference)
      if (k.place == place) return;
    p.byReference.push_back({place, Level::Block, text != nullptr ? *text : w.text()});
  }

  void returns(const Sources& values, const Witness& w) {
    for (Source s : values) {
      switch (kindOf(s)) {
        case Kind::Param: {
          ParamSummary& p = summary_.params[paramIndex(s)];
          const Level l = paramContents(s) ? Level::Contents : Level::Block;
          if (levelRank(l) > levelRank(p.returned)) {
            p.returned = l;
            p.returnWitness = w.text();
          }
          break;
        }
        case Kind::Fresh:
          summary_.resultFresh = true;
          keep({s}, kResult, w);
          break;
        case Kind::Global:
          summary_.resultGlobal = true;
          break;
        case Kind::Unknown:
          summary_.resultUnknown = true;
          break;
        default:
          break;
      }
    }
  }

  void resolveEscapes() {
    for (std::size_t next = 0; next < escapes_.size(); ++next) {
      const Escape e = escapes_[next];
      auto it = fresh_.find(e.site);
      if (it == fresh_.end()) continue;
      const Sources contents = it->second;
      for (Source s : contents) {
        if (kindOf(s) == Kind::Param) {
          auto at = storedAt_.find((static_cast<std::uint64_t>(e.site) << 32) | s);
          const std::string text =
              at == storedAt_.end() ? e.witness : e.witness + " holds " + at->second;
          keepParam(paramIndex(s), paramContents(s) ? Level::Contents : Level::Block, e.place,
                    Witness{}, &text);
        } else if (kindOf(s) == Kind::Fresh) {
          const std::uint64_t key = escapeKey(payloadOf(s), e.place);
          if (escaped_.insert(key).second) escapes_.push_back({payloadOf(s), e.place, e.witness});
        } else if (kindOf(s) == Kind::Reference) {
          keepByReference(static_cast<int>(payloadOf(s)), e.place, Witness{}, &e.witness);
        }
      }
    }
  }

  void call(const Instr& in, int idx, Val& result) {
    if (in.callee >= 0) {
      direct(f_.callees[in.callee], in, idx, result);
    } else {
      indirect(in, idx, result);
    }
    if (!in.carries) result.sources.clear();
  }

  // A reference C releases no longer stands for the raw pointers of the
  // variables that held it: they are the caller's blocks again.
  void releaseReferences(const Instr& in) {
    Sources released;
    for (std::int32_t a : in.args)
      for (Source s : temps_[a].sources)
        if (kindOf(s) == Kind::Reference || (kindOf(s) == Kind::Param && !paramContents(s))) {
          addOne(released, source(Kind::Reference, static_cast<std::uint32_t>(paramOf(s))));
          released_.insert(paramOf(s));
        }
    if (released.empty()) return;
    for (Val& v : *state_) {
      bool changed = false;
      for (Source& s : v.sources)
        if (std::binary_search(released.begin(), released.end(), s)) {
          s = paramSource(static_cast<int>(payloadOf(s)), false);
          changed = true;
        }
      if (changed) normalise(v.sources);
    }
  }

  void direct(const std::string& key, const Instr& in, int idx, Val& result) {
    const std::string name = shortName(key);
    if (isReleaser(name) || isReleasing(name)) releaseReferences(in);
    const Source fresh = source(Kind::Fresh, static_cast<std::uint32_t>(idx));
    if (in.carries && isReferenceFunction(name)) {
      // A new reference to what the caller was lent is a value of its own;
      // to memory of the function's own making, that memory still.
      addOne(result.sources, fresh);
      for (std::int32_t a : in.args)
        for (Source s : temps_[a].sources) {
          if (kindOf(s) == Kind::Param)
            addOne(result.sources,
                   source(Kind::Reference, static_cast<std::uint32_t>(paramIndex(s))));
          else if (kindOf(s) == Kind::Fresh || kindOf(s) == Kind::Local ||
                   kindOf(s) == Kind::Reference)
            addOne(result.sources, s);
        }
      return;
    }
    if (isReleaser(name)) return;
    if (isAllocator(name)) {
      addOne(result.sources, fresh);
      if (isReallocator(name) && !in.args.empty())
        freshGrew_ =
            addAll(fresh_[static_cast<std::uint32_t>(idx)], deref(temps_[in.args[0]].sources)) ||
            freshGrew_;
      return;
    }
    if (const int fn = solver_.functionIndex(key); fn >= 0) {
      const std::vector<bool>& relevant = solver_.relevant(fn);
      std::vector<std::pair<int, std::int64_t>> constants;
      for (std::size_t j = 0; j < in.args.size() && j < relevant.size(); ++j) {
        const Constant& c = temps_[in.args[j]].constant;
        if (relevant[j] && c.state == Constant::Known)
          constants.emplace_back(static_cast<int>(j), c.value);
      }
      const Instance& target = solver_.instanceAt(solver_.instance(fn, constants, id_));
      apply(target.summary, target.label, in, idx, result, isReleasing(name));
      return;
    }
    if (const Summary* s = solver_.externalSummary(key)) {
      apply(*s, name, in, idx, result, isReleasing(name));
      return;
    }
    if (returnsIntoFirstArgument(name) && !in.args.empty()) {
      addAll(result.sources, temps_[in.args[0]].sources);
    } else if (storesFirstArgumentInSecond(name) && in.args.size() >= 2) {
      storeInto(temps_[in.args[1]].sources, temps_[in.args[0]].sources, here(in));
    } else if (in.carries) {
      addOne(result.sources, source(Kind::Unknown, 0));
    }
  }

  // A call's effects by the callee's summary. A function that releases
  // its argument (an unref, a free) keeps nothing: what its body does to
  // the memory it gives back (a dispose through the class, the slice
  // allocator's free lists) is no keeping of what the caller lent.
  void apply(const Summary& s, const std::string& label, const Instr& in, int idx, Val& result,
             bool releasing) {
    const std::size_t n = std::min(in.args.size(), s.params.size());
    for (std::size_t j = 0; j < n; ++j) {
      const ParamSummary& p = s.params[j];
      const Sources& arg = temps_[in.args[j]].sources;
      if (arg.empty()) continue;
      if (releasing) {
        if (p.returned != Level::None) addAll(result.sources, compose(arg, p.returned));
        continue;
      }
      for (const KeepFact& k : p.kept) place(compose(arg, k.level), k, label, in, idx);
      if (!p.byReference.empty()) {
        // What the callee keeps a reference to: the caller's own memory
        // still, a reference to what the caller was lent.
        Sources values;
        for (Source a : arg) {
          if (kindOf(a) == Kind::Param)
            addOne(values, source(Kind::Reference, static_cast<std::uint32_t>(paramIndex(a))));
          else
            addOne(values, a);
        }
        for (const KeepFact& k : p.byReference) place(values, k, label, in, idx);
      }
      if (p.returned != Level::None) addAll(result.sources, compose(arg, p.returned));
      for (Source a : arg) {
        const int i = paramOf(a);
        if (i < 0 || i >= static_cast<int>(summary_.params.size())) continue;
        if (p.once && kindOf(a) == Kind::Param && !paramContents(a)) summary_.params[i].once = true;
        if (p.unresolved) summary_.params[i].unresolved = true;
      }
    }
    if (s.resultFresh) addOne(result.sources, source(Kind::Fresh, static_cast<std::uint32_t>(idx)));
    if (s.resultGlobal) addOne(result.sources, source(Kind::Global, 0));
    if (s.resultUnknown) addOne(result.sources, source(Kind::Unknown, 0));
  }

  void place(const Sources& values, const KeepFact& k, const std::string& label, const Instr& in,
             int idx) {
    if (values.empty()) return;
    const Witness w{&f_.file, in.line, &label, &k.witness, &guardText_[block_]};
    if (k.place >= 0) {
      if (static_cast<std::size_t>(k.place) < in.args.size())
        storeInto(temps_[in.args[k.place]].sources, values, w);
    } else if (k.place == kResult) {
      intoFresh(static_cast<std::uint32_t>(idx), values, w);
    } else {
      keep(values, k.place, w);
    }
  }

  // A call through a function pointer: to every function stored in the
  // field it was read from; to nothing when it is the caller's own
  // function (a parameter, or a field only parameters are stored in);
  // otherwise what it is passed is marked unresolved.
  void indirect(const Instr& in, int idx, Val& result) {
    const Sources target = temps_[in.a].sources;
    bool resolved = false, callback = false;
    for (Source s : target) {
      if (kindOf(s) == Kind::Function) {
        resolved = true;
        direct(f_.callees[payloadOf(s)], in, idx, result);
      }
      if (kindOf(s) != Kind::Field) continue;
      const auto& fields = solver_.program().fieldTargets;
      auto it = fields.find(solver_.program().fields[payloadOf(s)]);
      if (it == fields.end()) continue;
      callback = callback || it->second.fromParameter;
      for (const std::string& key : it->second.functions) {
        resolved = true;
        direct(key, in, idx, result);
      }
    }
    if (resolved || callback) return;
    for (Source s : target)
      if (kindOf(s) == Kind::Param && !paramContents(s)) return;
    if (const char* trace = std::getenv("CKEEPS_TRACE");
        trace != nullptr && (f_.name == trace || std::string(trace) == "*")) {
      std::string fields;
      for (Source s : target)
        if (kindOf(s) == Kind::Field) fields += " " + solver_.program().fields[payloadOf(s)];
      std::fprintf(stderr, "%s:%u: an unresolved call in %s through%s\n", f_.file.c_str(), in.line,
                   instance_.label.c_str(),
                   fields.empty() ? " a value of no field" : fields.c_str());
    }
    for (std::int32_t a : in.args)
      for (Source s : temps_[a].sources) {
        const int i = paramOf(s);
        if (i >= 0 && i < static_cast<int>(summary_.params.size()))
          summary_.params[i].unresolved = true;
      }
    if (in.carries) addOne(result.sources, source(Kind::Unknown, 0));
  }

  struct Escape {
    std::uint32_t site;
    int place;
    std::string witness;
  };

  Solver& solver_;
  int id_;
  const Instance& instance_;
  const FunctionIr& f_;
  Summary summary_;
  std::vector<Val> temps_;
  std::vector<Val>* state_ = nullptr;
  std::unordered_map<std::uint32_t, Sources> fresh_;
  std::unordered_map<std::uint64_t, std::string> storedAt_;  // by site and source
  std::vector<std::string> guardText_;                       // by block
  int block_ = 0;
  bool freshGrew_ = false;
  std::vector<Escape> escapes_;
  std::unordered_set<std::uint64_t> escaped_;
  // The parameters the body gives to a releasing call, and whether the
  // references it takes of the others count (not on the run that finds them).
  std::unordered_set<int> released_;
  bool referencesHeld_ = false;
  // The variables whose address the body takes: what is written through
  // it (`strtod (s, &end)`) leaves their value unknown.
  std::vector<bool> addressTaken_;
};

}  // namespace

Summary analyseBody(Solver& solver, int id) {
  return Body(solver, id).run();
}

}  // namespace corvane::ckeeps
