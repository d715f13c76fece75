/*
 * Renders conversion programs in two ways: as the text of a nested `Free` chain, and as lines of
 * generated Haskell. A program is a flat vector of steps, and the nesting is recreated during
 * printing by two views that hand over to each other, one position further each time.
 * `genConversion` instead walks the vector once and carries the current name along, so each
 * converting step reads what the step before it bound. New names come from the caller's
 * `LocalNames`, which keeps them apart from the other locals of the block.
 */
#include "conversions/ConversionProgram.h"

#include <type_traits>

#include "base/Util.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Constructor& c) {
  if (const auto* x = c.as<P>()) {
    p.constructor(d, "P", x->text);
  } else if (const auto* y = c.as<M>()) {
    p.constructor(d, "M", y->text);
  } else {
    p.raw("Id");
  }
}

void showsPrec(Printer& p, int, Map m) {
  switch (m) {
    case Map::Map:
      p.raw("Map");
      return;
    case Map::MapFirst:
      p.raw("MapFirst");
      return;
    case Map::MapSecond:
      p.raw("MapSecond");
      return;
  }
}

namespace {

// The chain from step `i` on: each step holds the rest of the program.
struct ChainFrom {
  // The views refer to the program without owning it, so it has to outlive the printing.
  const Free& program;
  std::size_t i;
};

struct PureUnit {};
void showsPrec(Printer& p, int, PureUnit) {
  p.raw("()");
}

void showsPrec(Printer& p, int d, const ChainFrom& chain);

struct StepAt {
  const Free& program;
  std::size_t i;
};
void showsPrec(Printer& p, int d, const StepAt& at) {
  const ChainFrom rest{at.program, at.i + 1};
  std::visit(
      [&](const auto& step) {
        using S = std::decay_t<decltype(step)>;
        if constexpr (std::is_same_v<S, Apply>) {
          p.constructor(d, "Apply", step.fn, rest);
        } else if constexpr (std::is_same_v<S, LambdaConvert>) {
          p.constructor(d, "LambdaConvert", step.fn, rest);
        } else if constexpr (std::is_same_v<S, MapC>) {
          p.constructor(d, "MapC", step.map, step.fn, rest);
        } else {
          // This branch takes whatever the three tests above leave, which is `Literal` today. A
          // new kind of step with an `fn` would be printed as `Literal` too unless it gets its own
          // test.
          p.constructor(d, "Literal", step.fn, rest);
        }
      },
      at.program.steps[at.i]);
}

// For steps f and g, positions 0 and 1 each print a `Free` around their step, and position 2
// equals the size and closes the chain with `Pure ()`. An empty program is therefore just `Pure
// ()`.
void showsPrec(Printer& p, int d, const ChainFrom& chain) {
  if (chain.i == chain.program.steps.size()) {
    p.constructor(d, "Pure", PureUnit{});
  } else {
    p.constructor(d, "Free", StepAt{chain.program, chain.i});
  }
}

Free oneStep(FExpr step) {
  Free f;
  f.steps.push_back(std::move(step));
  return f;
}

// The map functions of a `MapC` step: the pure one and the action one.
std::pair<const char*, const char*> mapNames(Map m) {
  switch (m) {
    case Map::MapFirst:
      return {"mapFirst", "mapFirstA"};
    case Map::MapSecond:
      return {"mapSecond", "mapSecondA"};
    case Map::Map:
      break;
  }
  return {"map", "mapM"};
}

}  // namespace

void showsPrec(Printer& p, int d, const Free& program) {
  showsPrec(p, d, ChainFrom{program, 0});
}

Free operator+(Free a, const Free& b) {
  a.steps.insert(a.steps.end(), b.steps.begin(), b.steps.end());
  return a;
}

Free& operator+=(Free& a, const Free& b) {
  a.steps.insert(a.steps.end(), b.steps.begin(), b.steps.end());
  return a;
}

Free apply(Constructor fn) {
  return oneStep(Apply{std::move(fn)});
}
Free literal(Constructor fn) {
  return oneStep(Literal{std::move(fn)});
}
Free mapC(Constructor fn) {
  return oneStep(MapC{Map::Map, std::move(fn)});
}
Free mapC(Map kind, Constructor fn) {
  return oneStep(MapC{kind, std::move(fn)});
}

namespace {

// Binds the result of applying `fn` (with `mapPrefix` before it, for a map
// over the elements) to the current value to a new name; `Id` binds nothing.
void bindApplied(CodeGen& cg, LocalNames& locals, std::string& name, const Constructor& fn,
                 std::pair<const char*, const char*> mapPrefix) {
  // Returning before `fresh` keeps `name` as it is and reserves no local for a line that is not
  // written.
  if (fn.is<Id>()) return;
  std::string next = locals.fresh(prime(name));
  if (const auto* f = fn.as<P>()) {
    const std::string_view map = mapPrefix.first;
    // The prefix is empty for a plain application, and its space is then dropped as well. From
    // `x`, a pure `f` gives `let x' = f x`, or `let x' = map f x` over the elements.
    cg.line(concatText({"let ", next, " = ", map, map.empty() ? "" : " ", f->text, " ", name}));
  } else {
    const std::string_view map = mapPrefix.second;
    cg.line(concatText({next, " <- ", map, map.empty() ? "" : " ", fn.as<M>()->text, " ", name}));
  }
  // The name moves on only after the line is written, because that line still reads the old one.
  name = std::move(next);
}

}  // namespace

// Starting from `x`, the steps `Apply (P "f")` and `MapC Map (M "g")` write `let x' = f x` and
// `x'' <- mapM g x'`, and the result is `x''`.
std::string genConversion(CodeGen& cg, LocalNames& locals, std::string name, const Free& program) {
  for (const FExpr& step : program.steps) {
    if (const auto* a = std::get_if<Apply>(&step)) {
      bindApplied(cg, locals, name, a->fn, {"", ""});
    } else if (const auto* m = std::get_if<MapC>(&step)) {
      bindApplied(cg, locals, name, m->fn, mapNames(m->map));
    } else if (const auto* l = std::get_if<LambdaConvert>(&step)) {
      std::string next = locals.fresh(prime(name));
      cg.line(concatText({l->fn, " ", name, " $ \\", next, " -> do"}));
      // The indentation is not taken back here: the lines of the later steps, and those the caller
      // writes next, belong to the lambda's body.
      cg.increaseIndent();
      name = std::move(next);
    } else if (const auto* lit = std::get_if<Literal>(&step)) {
      // A literal binds the current name itself instead of a primed one, so an earlier value of
      // that name is shadowed. A Haskell `let` is recursive, so a pure text that mentions the name
      // would refer to itself. `Id` writes nothing.
      if (const auto* f = lit->fn.as<P>()) {
        cg.line(concatText({"let ", name, " = ", f->text}));
      } else if (const auto* g = lit->fn.as<M>()) {
        cg.line(concatText({name, " <- ", g->text}));
      }
    }
  }
  return name;
}

void showsPrec(Printer& p, int d, const TypeAllocInfo& info) {
  p.constructor(d, "TypeAlloc", info.allocCode, info.allocSize);
}

void showsPrec(Printer& p, int, ExposeClosures e) {
  p.raw(e == ExposeClosures::WithClosures ? "WithClosures" : "WithoutClosures");
}

void showsPrec(Printer& p, int, FFIPtrType t) {
  p.raw(t == FFIPtrType::FFIPtr ? "FFIPtr" : "FFIFunPtr");
}

}  // namespace corvane
