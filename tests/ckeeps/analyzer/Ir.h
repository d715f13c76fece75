// The form in which the analyzer keeps a C function after Clang has read
// it: the function's control flow graph with one small instruction per
// evaluated expression, free of any Clang type, so that the reading of a
// translation unit ends with its syntax tree freed, and the analysis over
// the whole library (Solver.h) runs on these alone.
//
// An instruction's value is a "temporary", numbered by the instruction's
// place in FunctionIr::code. A temporary is read only in its own block; a
// value that crosses a block (the arms of `?:`, `&&`, a statement
// expression's last statement) goes through a variable of its own, as
// local variables do.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane::ckeeps {

enum class Op : std::uint8_t {
  Nothing,   // a value that holds no pointer to anything lent
  Const,     // the integer `imm`
  ReadVar,   // the value of variable `var`
  AddrVar,   // the address of variable `var` (its memory is the variable)
  Global,    // the address or the value of a global: global memory
  Function,  // the address of the function `callee`
  Load,      // what the memory `a` points to holds (`carries`: a pointer can be there)
  Same,      // the union of `args`: a cast, pointer arithmetic, `&p->f`, `?:`
  Opaque,    // the union of `args`, its integer value unknown
  Unary,     // `imm` an operator code applied to `a`, for constants
  Binary,    // `imm` an operator code applied to `a` and `b`, for constants
  Assign,    // variable `var` = `a`
  Store,     // the memory `a` points to = `b`
  Call,      // a call of `callee` (or through the function pointer `a`) with `args`
  Return,    // the function gives back `a` (-1: nothing)
  // Variable `var` now holds a reference C took to its value: the blocks
  // of parameters it holds are C's own references from here on.
  Referenced,
};

// The operators whose constants the analysis folds (to decide a branch).
enum OpCode : std::int64_t {
  kNot,
  kNeg,
  kBitNot,
  kAnd,
  kOr,
  kXor,
  kShl,
  kShr,
  kAdd,
  kSub,
  kMul,
  kEq,
  kNe,
  kLt,
  kGt,
  kLe,
  kGe,
  kLogicalAnd,
  kLogicalOr,
  kPointerDiff,  // the difference of two pointers: an integer, no pointer
  kOtherOp,
};

struct Instr {
  Op op = Op::Nothing;
  bool carries = true;  // Load, Call: the value can be a pointer
  std::int32_t a = -1;
  std::int32_t b = -1;
  std::int32_t var = -1;
  std::int32_t alsoVar = -1;  // a value read in another block goes there too
  std::int32_t callee = -1;   // Call: index in FunctionIr::callees; -1: through `a`
  std::int32_t field = -1;    // Load of a function pointer field: index in Program::fields
  std::int64_t imm = 0;
  std::uint32_t line = 0;
  std::vector<std::int32_t> args;
};

struct Block {
  std::int32_t begin = 0, end = 0;  // the block's instructions in FunctionIr::code
  std::int32_t cond = -1;           // the temporary a two-way branch tests
  std::vector<std::int32_t> succs;  // a branch: the true successor first
  // A switch on `cond`: the case value of each successor, the default's
  // index in `succs` (-1: none) and which successors have a case label.
  std::vector<std::int64_t> caseValues;
  std::vector<bool> isCase;
  std::int32_t switchDefault = -1;
  bool isSwitch = false;
  // A two-way branch on a parameter: its source text, for witnesses of what
  // is kept only on one side ("when flags & G_PARAM_STATIC_NAME").
  std::string condText;
  // A two-way branch on whether variable `nullVar` is zero (`if (p)`,
  // `if (!p)`, `if (p != NULL)`): the index in `succs` of the side where it
  // is, on which it holds no pointer.
  std::int32_t nullVar = -1;
  std::int32_t nullSide = -1;
};

struct FunctionIr {
  std::string key;   // the symbol, or `file::name` for a function of internal linkage
  std::string name;  // the C name
  std::string file;  // where it is defined, its place in the package (packagePath)
  std::uint32_t line = 0;
  bool exported = false;
  bool variadic = false;
  std::vector<std::string> paramNames;
  std::vector<bool> paramIsPointer;
  std::vector<bool> paramIsErrorOut;       // a `GError **`
  std::vector<bool> paramInCondition;      // a branch depends on it: calls specialise on it
  std::int32_t varCount = 0;               // the parameters are variables 0..n-1
  std::vector<std::int32_t> addressTaken;  // variables whose address the body takes
  std::int32_t entry = 0;
  std::vector<Block> blocks;
  std::vector<Instr> code;
  std::vector<std::string> callees;  // keys of the functions called by name
};

// The functions stored in a function pointer field of a structure, by
// "Record.field": the targets of a call through that field.
struct FieldTargets {
  std::vector<std::string> functions;
  bool fromParameter = false;  // also set from a caller's function pointer argument
};

// A boxed type a function registers (G_DEFINE_BOXED_TYPE or a call of
// g_boxed_type_register_static of its own): what its copy function is.
struct BoxedRegistration {
  std::string typeName;          // the name registered
  std::string getType;           // the exported function that gives the type
  std::string copy;              // the key of its copy function; empty when no function by name
  std::string free;              // the key of its free function; empty when no function by name
  std::string where;             // file:line of the registration
  std::uint32_t publicSize = 0;  // bytes of the C type the copy is given; 0 when unknown
};

// What a body does on every path with the memory of one of its pointer
// parameters, as far as a zero-filled block of its public type is
// concerned: what it reads of the block, and which pointers of it must not
// be NULL (a zeroed block holds NULL in each).
struct ZeroedUse {
  std::string what;  // the field, a callee, a type: for the witness
  std::uint32_t line = 0;
};
struct ParamOnEveryPath {
  // It dereferences the pointer, or checks with a critical that it is
  // not NULL: NULL is no argument of it.
  bool requiresNonNull = false;
  // The largest end, in bytes from the block's start, of a field it reads
  // through a cast to another structure type (a private one that begins
  // with the public), with that type and field.
  std::uint32_t readEnd = 0;
  ZeroedUse readWitness;
  // Pointer fields of the block it dereferences or checks (callee empty),
  // or gives to a callee's parameter (`index`), which may require them.
  struct FieldUse {
    ZeroedUse use;
    std::string callee;
    std::int32_t index = -1;
  };
  std::vector<FieldUse> fields;
  // The callees it gives the pointer itself to, with the parameter's
  // index, and the line.
  struct PassedOn {
    std::string callee;
    std::int32_t index = 0;
    std::uint32_t line = 0;
  };
  std::vector<PassedOn> passedOn;
};
struct ZeroedReading {
  std::vector<ParamOnEveryPath> params;
};

struct Program {
  std::vector<FunctionIr> functions;
  std::vector<std::string> fields;  // Instr::field indexes these
  std::unordered_map<std::string, FieldTargets> fieldTargets;
  std::vector<BoxedRegistration> boxed;
  // The functions that call through a pointer their first parameter's
  // memory holds (`attr->klass->copy (attr)`), by key, with that call's line.
  std::unordered_map<std::string, std::uint32_t> callsThroughFirst;
  // What each function with a pointer parameter does with it on every
  // path, by key: the reading of a boxed type's copy and free given a
  // zeroed block.
  std::unordered_map<std::string, ZeroedReading> zeroed;
};

}  // namespace corvane::ckeeps
