// What the files of the wrapper's work after the call (Late*.cpp) share.
#pragma once

#include <string>
#include <vector>

#include "base/Util.h"
#include "generators/callable/CallableInternal.h"

namespace corvane::callable {

inline std::string innerName(const std::string& x) {
  return "j" + ucFirst(x);
}

// The symbols of a callback type that make a function pointer of a
// target-language function.
struct CallbackSymbols {
  std::string dropper;  // empty when the function is passed as it is
  std::string wrapper;
  std::string maker;
};

CallbackSymbols callbackSymbols(CodeGen& cg, const Arg& a, const Callback& cb, int exposeNumber);

// Makes a function pointer of the function `function` for a callback that
// C calls once, through a cell the marshaller frees it by; gives its name,
// and the cell's in `cell` when asked.
std::string madeOnce(CodeGen& cg, LocalNames& locals, const Arg& a, const CallbackSymbols& s,
                     const std::string& function, std::string* cell = nullptr);

// Whether a value of type `t` the wrapper made is one block that g_free
// frees whole: a string, or an array of numbers.
bool isOneBlock(const Type& t);

// The names the arguments have so far, their own for those not prepared.
ArgNameMap namesSoFar(const Callable& c, const std::vector<std::string>& prepared);

// The arguments of `c` but those `kept` holds of.
template <class F>
ArgRefs allBut(const Callable& c, F&& kept) {
  ArgRefs others;
  for (const Arg& a : c.args)
    if (!kept(a)) others.push_back(&a);
  return others;
}

// Binds `lines` as one action, run later; gives its name, or an action
// that does nothing when there are no lines.
std::string bindAction(CodeGen& cg, LocalNames& locals, const std::string& hint,
                       const std::vector<std::string>& lines);

// Where C keeps the memory of `kept`, in the value of `keeper` (null: the
// result), for the fact of `function`.
void keptWith(CodeGen& cg, const Callable& c, const CFact& f, const Arg& kept, const Arg* keeper,
              LateFrees& late);

// C keeps `kept`, without a reference, in the memory it fills for
// `holder`, an out-argument of a structure of known size: the wrapper
// gives C memory of its own there, whose value keeps `kept` alive.
void keptInRoom(CodeGen& cg, const Arg& kept, const Arg& holder, LateFrees& late);

// Refuses a container whose nodes C takes unless it is a list lent to C
// whose elements hold nothing the wrapper would free: what the wrapper
// made of it is then the nodes alone, which C keeps.
void checkHandedOver(const Arg& a);

// The arguments C takes over, or keeps for good, otherwise than the GIR
// says: the values C frees, disowned; the flags the wrapper clears; the
// lists whose nodes C takes and the values it keeps for good, whose freeing
// lines the successful path skips (the managed values C keeps for good are
// kept alive).
void prepareOwnedByC(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared,
                     AfterCall& after);

// The argument C keeps with a holder (`LateFrees::kept`): the room made for
// its keeper, and the action that releases it, which the holder's end runs.
void prepareKeptArg(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared, AfterCall& after);

}  // namespace corvane::callable
