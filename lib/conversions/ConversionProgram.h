// Conversion programs: how a value moves between its high-level and its
// foreign form, described as data (an ordered list of small steps, each
// naming a function of the generated code) and rendered into code lines by
// `genConversion` only when a generator writes them.
//
// Beside the programs, the small answer types of the type-mapping layer:
// allocation information, whether callback closures are exposed, and the
// kind of a foreign pointer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Show.h"
#include "base/Sum.h"
#include "codegen/CodeGen.h"
#include "naming/LocalNames.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Steps.

// A pure function of the generated code: its result is bound with "let".
struct P {
  std::string text;
  friend bool operator==(const P&, const P&) = default;
};
// An action of the generated code: its result is bound with "<-".
struct M {
  std::string text;
  friend bool operator==(const M&, const M&) = default;
};
// No conversion at all; nothing is written.
struct Id {
  friend bool operator==(const Id&, const Id&) = default;
};

// How a step applies its function text. Texts are written exactly as given:
// a compound function comes with its own parentheses.
struct Constructor : Sum<P, M, Id> {
  using Sum::Sum;
  // A bare text is a pure function.
  Constructor(std::string text) : Sum(P{std::move(text)}) {}  // NOLINT
  Constructor(const char* text) : Sum(P{text}) {}             // NOLINT

  friend bool operator==(const Constructor&, const Constructor&) = default;
};
void showsPrec(Printer& p, int d, const Constructor& c);

// Which elements of a container a `MapC` step converts: all of them, or the
// first or second components of pairs (the keys and values of a hash table).
enum class Map { Map, MapFirst, MapSecond };
void showsPrec(Printer& p, int d, Map m);

struct Apply {
  Constructor fn;
};
// Calls a higher-order function with the value and a lambda; everything
// written after this step, to the end of the enclosing block, is the
// lambda's body.
struct LambdaConvert {
  std::string fn;
};
struct MapC {
  Map map;
  Constructor fn;
};
// Binds the current name to the text itself, not applied to any value.
struct Literal {
  Constructor fn;
};

using FExpr = std::variant<Apply, LambdaConvert, MapC, Literal>;

// ---------------------------------------------------------------------------
// Programs.

// A conversion program: steps in the order their lines are written. The
// empty program (no steps) writes nothing.
struct Free {
  std::vector<FExpr> steps;

  bool empty() const { return steps.empty(); }
};
// The text form of the chain the program stands for:
// `Free (Apply (P "f") (Pure ()))`.
void showsPrec(Printer& p, int d, const Free& program);

// The steps of `a`, then those of `b`; neither operand changes.
Free operator+(Free a, const Free& b);
Free& operator+=(Free& a, const Free& b);

Free apply(Constructor fn);
Free literal(Constructor fn);
Free mapC(Constructor fn);
// A `MapC` step of any kind (the hash-table conversions need the pair kinds).
Free mapC(Map kind, Constructor fn);

// Writes one line per step that converts, binding each new value to the
// previous name with one more apostrophe (a local of `locals`: more of them
// where an argument or another local has that name), and returns the name
// that holds the result. A `LambdaConvert` step opens a level of
// indentation that lasts to the end of the enclosing block, and so does
// the scope of its parameter.
std::string genConversion(CodeGen& cg, LocalNames& locals, std::string name, const Free& program);

// Runs `producer` (which builds a program or throws CGError) and renders
// its program; a failure propagates before anything is written.
template <class F>
std::string convert(CodeGen& cg, LocalNames& locals, std::string name, F&& producer) {
  const Free program = producer();
  return genConversion(cg, locals, std::move(name), program);
}

// ---------------------------------------------------------------------------
// Answer types of the type-mapping layer.

// How to allocate a zero-filled value for the C side: the allocating
// expression and the value's size in bytes.
struct TypeAllocInfo {
  std::string allocCode;
  std::int64_t allocSize;
  friend bool operator==(const TypeAllocInfo&, const TypeAllocInfo&) = default;
};
void showsPrec(Printer& p, int d, const TypeAllocInfo& info);
inline TypeAllocInfo TypeAlloc(std::string code, std::int64_t size) {
  return TypeAllocInfo{std::move(code), size};
}

// Whether the user-data arguments of callbacks stay visible in a generated
// signature or type.
enum class ExposeClosures { WithClosures, WithoutClosures };
void showsPrec(Printer& p, int d, ExposeClosures e);

// The kind of a foreign pointer: to data or to a function.
enum class FFIPtrType { FFIPtr, FFIFunPtr };
void showsPrec(Printer& p, int d, FFIPtrType t);

}  // namespace corvane
