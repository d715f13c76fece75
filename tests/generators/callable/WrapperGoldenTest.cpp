// The foreign import and typed wrapper of every function of the fixture
// namespace, compared with the golden texts under tests/golden/callable/
// (CORVANE_UPDATE_GOLDEN=1 rewrites them). A function whose binding fails
// gets the error comment its generator's handler writes.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "codegen/Code.h"
#include "generators/callable/CallableTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// The module text of one binding, or of the handler's error comment, then
// the definitions it gives the module.
std::string bindingText(CodeGen& cg, const std::function<void()>& generate) {
  // A CGError thrown by `generate` ends up as a comment in the same module code, so a refused
  // binding has a golden text like any other, and a change in its message shows up as a
  // difference.
  cg.handleCGExc([&](const CGError& e) { cg.printCGError(e); }, generate);
  // The module is read only after the handler has returned, when either the binding or the error
  // comment is in place.
  std::string text = codeToText(cg.moduleInfo().moduleCode);
  // Helpers are kept apart from the module's code, so they are appended here; without this a
  // changed helper would go unnoticed by the golden texts.
  for (const auto& [name, helper] : cg.moduleInfo().moduleHelpers) text += "\n" + helper;
  return text;
}

// Each function gets a context of its own. In a shared one, the code and helpers of earlier
// functions would appear in the golden text of later ones, and the order of the cases would
// matter.
std::string functionText(const std::string& name) {
  CodeGen cg = calGen();
  const Function& f = calFunction(cg, name);
  return bindingText(cg, [&] {
    genCCallableWrapper(cg, Name{"Cal", name}, f.fnSymbol, f.fnCallable);
  });
}

// A function of the fixture whose wrapper has a golden text, and what it
// shows.
struct GoldenFunction {
  // Both the name looked up in Cal and the stem of the golden file, so it must match the fixture
  // exactly.
  const char* function;
  // Shown in the trace of a failing comparison; it has no influence on the text compared.
  const char* shows;
};

// The first part of the table, which the test joins with the rest. A new row needs a function of
// that name in the fixture and a golden file beside the others. Rows for functions that cannot be
// bound belong here as much as the rest: their golden text is the error comment. The row
// "unresolved" depends on calAPIs, which leaves the symbol cal_unresolved marked as not
// resolvable.
std::vector<GoldenFunction> firstGoldenFunctions() {
  return {
      {"scalars", "scalar in-arguments, an out-argument and a result"},
      {"nullable_object", "an optional object argument"},
      {"shared_length", "two string arrays sharing one length argument"},
      {"returned_array", "a returned array whose length is an out-argument"},
      {"fill_point", "a caller-allocated structure"},
      {"increment", "an in-out integer"},
      {"list_none", "a list of strings lent to C"},
      {"list_container", "a list whose container moves, in and out"},
      {"list_full", "a list that moves with its elements, in and out"},
      {"hash", "a hash-table argument"},
      {"each", "a call-scoped callback with user data"},
      {"later", "an optional asynchronous callback"},
      {"watch", "a notified callback with a GLib.DestroyNotify"},
      {"watch_closure", "a notified callback with a GObject.ClosureNotify"},
      {"watch_optional", "an absent notified callback is given no notifier"},
      {"watch_closure_optional", "an absent notified callback is given no closure notifier"},
      {"parse", "a throwing function that frees its arguments on error"},
      {"skip", "a skipped boolean result"},
      {"unresolved", "a C symbol the typelib does not resolve"},
      {"make_bytes", "an input length that only the returned array uses stays visible"},
      {"with_failing", "a throwing callback passed as is is not freed"},
      {"watch_failing", "a throwing notified callback gets no destroy notifier of ours"},
      {"optional_strings", "an optional array without length frees as many as its list holds"},
      {"take_all", "what the callee took over is not freed again on error"},
      {"take_point", "a plain structure cannot be handed over"},
      {"unloaded", "a type that is not loaded fails only this function"},
      {"inout_none", "in-out inputs lent to C are freed after the output is read, or on error"},
      {"inout_argv", "an in-out array lent to C is freed by the length it was given"},
      {"inout_container", "the elements of an in-out input whose container C takes are freed"},
      {"point_pointers", "an array of pointers to structures is no array of blocks"},
      {"boxed_pointers", "a returned array of pointers to structures"},
      {"garrays", "GLib arrays of structures hold them by value, in and out"},
      {"opaque_garray", "a GLib array of structures of unknown size cannot be read"},
      {"returned_points", "structures returned inline are copied out of the freed block"},
      {"value_by_value", "a structure passed by value cannot be bound"},
      {"point_by_value", "a structure returned by value cannot be bound"},
      {"unichars", "zero-terminated arrays of characters"},
      {"list_names", "a NULL zero-terminated array, returned or out, is an empty list"},
      {"out_values", "out values that C leaves NULL are checked once the cells are freed"},
      {"watch_lonely", "a notified callback without user data cannot be freed"},
      {"value_table", "the caller's values in a table lent to C are borrowed, not disowned"},
      {"optional_table", "an absent table is not unreferenced"},
      {"peek_boxes", "boxed structures read from a lent block are copied once, not twice"},
      {"values_table", "the values of a table handed over are copied: the table frees its own"},
      {"weigh", "zero-terminated arrays of floating-point numbers are mapped"},
  };
}

TEST(WrapperGolden, Functions) {
  std::vector<GoldenFunction> cases = firstGoldenFunctions();
  // The rows about structures that hold C's bool depend on the layout calAPIs writes in by hand,
  // where Cal.Flags is 1 byte long with its field at offset 0. Changing the sizes or offsets there
  // can change the golden texts of these rows without any change in the generator.
  const GoldenFunction later[] = {
      {"give_boxes", "a block C takes gets deep copies of the caller's boxed structures"},
      {"take_boxes", "boxed structures of a block handed over are moved out, not copied"},
      {"take_arrays",
       "arrays handed over with their elements are taken apart without their free functions"},
      {"take_containers", "GLib arrays handed over without their elements are unreferenced"},
      {"take_values", "GValues handed over are unset before their block is freed"},
      {"out_values_failing", "out values are checked after the handler's block"},
      {"use_broken", "a callback whose marshaller could not be generated is refused"},
      {"c_bools", "C's one-byte bool is no gboolean, in and out"},
      {"bool_arrays", "the array's C type decides the size of boolean elements"},
      {"flag_blocks", "a block of structures holding C's bool is built by C's size"},
      {"fill_flags", "a structure holding C's bool is allocated by C's size"},
      {"flag_pointers", "structures holding C's bool are bound through pointers"},
      {"entries_in", "zero-terminated blocks of structures stored inline, lent or copied"},
      {"entries_out", "zero-terminated blocks of structures read up to the zero-filled one"},
      {"opaque_entries", "a zero-terminated block of structures of unknown size cannot be built"},
      {"fill_names", "C fills zeroed room with strings it keeps and objects it hands over"},
      {"fill_terminated", "zeroed room for a zero-terminated array holds its end too"},
      {"rewrite_names", "in-out arrays in the caller's memory: strings lent, objects handed over"},
      {"rewrite_values", "an in-out block of GValues holds copies, unset after the call"},
      {"rewrite_labels", "an in-out block of structures that hold a string is refused"},
      {"rewrite_flags", "an in-out block of structures whose bytes are all of them is bound"},
      {"next_attribute", "out values C leaves NULL after FALSE fail only when they are used"},
      {"fill_values", "the room of a caller-allocated array goes in a cell C fills, or by value"},
      {"fixed_in", "fixed-size arrays passed in are measured before anything is packed"},
      {"fill_boxes", "boxed structures C hands over in a caller-allocated block are moved out"},
      {"label_thing", "the result is checked once the in-argument's copy and the cells are freed"},
      {"label_thing_failing", "a throwing function checks its result after the handler's block"},
      {"complete_point", "a structure C fills through one pointer is the caller's memory"},
      {"move_point", "a structure C rewrites through one pointer is a copy of the caller's"},
      {"move_boxed", "a boxed structure whose bytes are no whole copy cannot be rewritten"},
      {"emit_value", "a GValue C rewrites through one pointer is a copy of the caller's"},
      {"binding_data", "a GByteArray C fills is made by GLib, and unreferenced on error"},
      {"decode_inplace", "an array C rewrites in place is a caller-allocated one"},
      {"markup_accel", "a caller-allocated character is an out cell"},
      {"decompose", "a caller-allocated character whose room is given apart stays refused"},
  };
  // The order of the joined list does not matter to the outcome, since each row has its own
  // context and its own file.
  cases.insert(cases.end(), std::begin(later), std::end(later));
  for (const GoldenFunction& c : cases) {
    // Names the row in every failure reported during this pass, as in "increment: an in-out
    // integer", because all rows share one test.
    SCOPED_TRACE(std::string(c.function) + ": " + c.shows);
    // For "increment" the file is callable/increment.hs.
    expectGolden(std::string("callable/") + c.function + ".hs", functionText(c.function));
  }
}

// Tests the instance argument of a method, which may be absent here. The free functions of the
// table above have no such argument.
TEST(WrapperGolden, MethodWithNullableInstance) {
  // The binding is generated in the module of the object instead of the default Cal.Functions.
  CodeGen cg = calGen("Cal.Objects.Thing");
  const Method& m = calMethod(cg, "Thing", "describe");
  // A copy, because the method found is a const reference and the direction of its first argument
  // has to be changed.
  Callable c = m.methodCallable;
  c.args[0].direction = Direction::DirectionIn;  // as the method generator passes it
  expectGolden("callable/thing_describe.hs",
               bindingText(cg, [&] { genCCallableWrapper(cg, m.methodName, m.methodSymbol, c); }));
}

// Covers calls in the other direction from the table above: the C function is reached through a
// pointer received at run time, so the generator is given the name of a C type, such as C_Func, in
// place of a symbol.
TEST(WrapperGolden, DynamicWrapperOfACallback) {
  struct Case {
    const char* callback;
    const char* golden;
    const char* shows;
  } cases[] = {
      {"Func", "dynamic_func", "a callback with user data"},
      {"Gatherer", "dynamic_gatherer", "a pointer array C's callback hands over is unreferenced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    CodeGen cg = calGen("Cal.Callbacks");
    const Name n{"Cal", c.callback};
    // Both names must be callbacks of the fixture, as the result of the cast is not checked.
    const Callback& cb = cg.findAPIByName(n).as<APICallback>()->callback;
    // Declared outside the lambda, as bindingText takes a function that returns nothing. If the
    // generator throws, the error becomes text and this stays empty, so the check of the name
    // below fails as well.
    std::string name;
    const std::string text = bindingText(cg, [&] {
      name = genDynamicCallableWrapper(cg, n, std::string("C_") + c.callback, cb.cbCallable);
    });
    // The returned name keeps the case of the callback, while the golden file is in lower case:
    // Func gives dynamic_Func and is compared with callable/dynamic_func.hs. That is why the table
    // has a column for the file.
    EXPECT_EQ(name, std::string("dynamic_") + c.callback);
    expectGolden(std::string("callable/") + c.golden + ".hs", text);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
