// The check of foreign imports against C declarations reports each kind of
// disagreement in a small fixture (a few C declarations, a few generated-
// looking imports) and passes its near miss.
#include <gtest/gtest.h>

#include <set>

#include "ImportCheck.h"

namespace cimports {
namespace {
namespace CORVANE_UNITY_ID {

// The C side of the cases, kept free of includes so that nothing outside the text is needed.
// f_missing is absent on purpose, for the "undeclared" cases. `int f_no_prototype();` has empty
// parentheses, so only its result is compared. Parameter names matter too: `width` in FooSizeFunc
// turns up in an expected finding. The cases that set Int32 against `long`, or CLong against an
// enumeration, rely on a platform where long has 64 bits.
constexpr const char* kHeader = R"(
struct Point { int x, y; };
typedef struct _Opaque Opaque;
void f_out(int *value);
_Bool f_predicate(void *self);
void f_strv(char **strv);
void f_untyped(void *data);
void f_ints(int *values);
void f_nullify(void **location);
void f_int64_out(long *out);
void f_two(int a, int b);
void f_printf(const char *format, ...);
void f_format(const char *format);
void f_by_value(struct Point p);
void f_by_pointer(const struct Point *p);
unsigned char *f_bytes(void);
void f_float(float x);
unsigned int f_count(void);
void f_opaque(Opaque *o);
int f_no_prototype();
typedef enum { MODE_A, MODE_B } Mode;
void f_mode(Mode m);
typedef char **Strv;
void f_strv_alias(Strv v);
void f_matrix(const float m[16]);
typedef void (*FooSizeFunc)(int *width, void *user_data);
typedef struct {
  int (*read)(void *self, unsigned long *count);
} FooFuncs;
)";

// Gives two callback keys: "sizefunc", which leads to the typedef FooSizeFunc, and
// "funcsreadfieldcallback", which leads to the field read of FooFuncs. Both C names must stay as
// kHeader declares them, or the callback cases turn into "undeclared". The XML declaration has to
// follow the opening parenthesis directly, since XML allows nothing before it, not even a line
// break.
constexpr const char* kGir = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <package name="foo-1"/>
  <c:include name="foo.h"/>
  <namespace name="Foo">
    <callback name="SizeFunc" c:type="FooSizeFunc"/>
    <record name="Funcs" c:type="FooFuncs">
      <field name="read"><callback name="read"/></field>
    </record>
  </namespace>
</repository>)";

// Each row holds two module texts that are checked separately. The pair shows that a kind is
// reported for the fault and that a similar, correct import stays silent.
struct Case {
  const char* kind;  // the one kind of finding the fault gives
  const char* fault;
  // Has to hold at least one import that is really compared; the test below counts them.
  const char* nearMiss;
  // Must be true for a "wrapper" import to be compared: elsewhere checkImports counts it as a
  // signal handler and looks no further. "dynamic" imports are compared either way.
  bool callbacksModule = false;
};

// Imports written as the generator writes them: one argument a line with
// its comment, qualified type names, the type on the next line.
const Case kCases[] = {
    {"class",
     R"(foreign import ccall "f_out" f_out :: 
    Int32 ->                                -- value : TBasicType TInt
    IO ())",
     R"(foreign import ccall "f_out" f_out :: 
    Ptr Int32 ->                            -- value : TBasicType TInt
    IO ())"},
    {"class", R"(foreign import ccall "f_bytes" f_bytes :: IO Word8)",
     R"(foreign import ccall "f_bytes" f_bytes :: IO (Ptr Word8))"},
    {"class", R"(foreign import ccall "f_float" f_float :: CDouble -> IO ())",
     R"(foreign import ccall "f_float" f_float :: CFloat -> IO ())"},
    {"width", R"(foreign import ccall "f_predicate" f_predicate :: Ptr () -> IO CInt)",
     R"(foreign import ccall "f_predicate" f_predicate :: Ptr () -> IO CBool)"},
    {"depth", R"(foreign import ccall "f_strv" f_strv :: CString -> IO ())",
     R"(foreign import ccall "f_strv" f_strv :: Ptr CString -> IO ())"},
    {"depth", R"(foreign import ccall "f_opaque" f_opaque :: Ptr (Ptr Opaque) -> IO ())",
     R"(foreign import ccall "f_opaque" f_opaque :: Ptr Opaque -> IO ())"},
    // An untyped pointer holds a deeper one, never a shallower one.
    {"depth", R"(foreign import ccall "f_ints" f_ints :: Ptr (Ptr ()) -> IO ())",
     R"(foreign import ccall "f_nullify" f_nullify :: Ptr () -> IO ()
foreign import ccall "f_untyped" f_untyped :: Ptr (Ptr CString) -> IO ())"},
    {"pointee", R"(foreign import ccall "f_int64_out" f_int64_out :: Ptr Int32 -> IO ())",
     R"(foreign import ccall "f_int64_out" f_int64_out :: Ptr FCT.CLong -> IO ())"},
    // Through the C side's names: an enumeration is its integer type, a
    // typedef what it names, an array parameter a pointer.
    {"width", R"(foreign import ccall "f_mode" f_mode :: CLong -> IO ())",
     R"(foreign import ccall "f_mode" f_mode :: CUInt -> IO ())"},
    {"depth", R"(foreign import ccall "f_strv_alias" f_strv_alias :: CString -> IO ())",
     R"(foreign import ccall "f_strv_alias" f_strv_alias :: Ptr CString -> IO ())"},
    {"class", R"(foreign import ccall "f_matrix" f_matrix :: CFloat -> IO ())",
     R"(foreign import ccall "f_matrix" f_matrix :: Ptr CFloat -> IO ())"},
    {"arity", R"(foreign import ccall "f_two" f_two :: Int32 -> IO ())",
     R"(foreign import ccall "f_two" f_two :: Int32 -> Int32 -> IO ())"},
    {"variadic", R"(foreign import ccall "f_printf" f_printf :: CString -> IO ())",
     R"(foreign import ccall "f_format" f_format :: CString -> IO ())"},
    {"by-value", R"(foreign import ccall "f_by_value" f_by_value :: Ptr Point -> IO ())",
     R"(foreign import ccall "f_by_pointer" f_by_pointer :: Ptr Point -> IO ())"},
    // A function's address, against the function's declaration.
    {"class", R"(foreign import ccall "&f_untyped" f_untyped'address :: FunPtr (CInt -> IO ()))",
     R"(foreign import ccall "&f_untyped" f_untyped'address :: FunPtr (Ptr a -> IO ()))"},
    {"undeclared", R"(foreign import ccall "&f_missing" f_missing'address :: FunPtr (IO ()))",
     R"(type C_Untyped = Ptr () -> IO ()
foreign import ccall "&f_untyped" f_untyped'address :: FunPtr C_Untyped)"},
    {"unreadable", R"(foreign import ccall "&f_untyped" f_untyped'address :: Ptr () -> IO ())",
     R"(foreign import ccall "&f_untyped" f_untyped'address :: FunPtr (Ptr () -> IO ()))"},
    {"undeclared", R"(foreign import ccall "f_missing" f_missing :: IO ())",
     R"(foreign import ccall "f_no_prototype" f_no_prototype :: IO Int32)"},
    {"signedness", R"(foreign import ccall "f_count" f_count :: IO CInt)",
     R"(foreign import ccall "f_count" f_count :: IO CUInt)"},
    {"haskell-type", R"(foreign import ccall "f_opaque" f_opaque :: Opaque -> IO ())",
     R"(foreign import ccall "f_opaque" f_opaque :: Ptr Opaque -> IO ())"},
    {"unreadable", R"(foreign import ccall "f_opaque" f_opaque :: Ptr Opaque ->)",
     R"(foreign import ccall "f_opaque" f_opaque :: Ptr Opaque -> IO ())"},
    // A callback type against its typedef, through both kinds of import.
    {"class",
     R"(type C_SizeFunc =
    Int32 ->
    Ptr () ->
    IO ()

foreign import ccall "dynamic" __dynamic_C_SizeFunc :: FunPtr C_SizeFunc -> C_SizeFunc)",
     R"(type C_SizeFunc =
    Ptr Int32 ->
    Ptr () ->
    IO ()

foreign import ccall "dynamic" __dynamic_C_SizeFunc :: FunPtr C_SizeFunc -> C_SizeFunc)",
     true},
    // A callback type held by a structure's field, against the field.
    {"class",
     R"(type C_FuncsReadFieldCallback =
    Ptr () ->
    FCT.CULong ->
    IO Int32

-- | Generate a function pointer callable from C code, from a `C_FuncsReadFieldCallback`.
foreign import ccall "wrapper"
    mk_FuncsReadFieldCallback :: C_FuncsReadFieldCallback -> IO (FunPtr C_FuncsReadFieldCallback))",
     R"(type C_FuncsReadFieldCallback =
    Ptr () ->
    Ptr FCT.CULong ->
    IO Int32

-- | Generate a function pointer callable from C code, from a `C_FuncsReadFieldCallback`.
foreign import ccall "wrapper"
    mk_FuncsReadFieldCallback :: C_FuncsReadFieldCallback -> IO (FunPtr C_FuncsReadFieldCallback))",
     true},
    {"unmatched-callback",
     R"(type C_SizeFunction = Ptr Int32 -> Ptr () -> IO ()
foreign import ccall "wrapper" mk_SizeFunction :: C_SizeFunction -> IO (FunPtr C_SizeFunction))",
     R"(type C_SizeFunc = Ptr Int32 -> Ptr () -> IO ()
foreign import ccall "wrapper" mk_SizeFunc :: C_SizeFunc -> IO (FunPtr C_SizeFunc))",
     true},
};

// Holds the parsed C declarations for the whole suite, so kHeader is parsed once and not for each
// of the many checks. The tests can share them because checkImports takes them as const.
class CImportCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string errors;
    decls_ = new CDeclarations("foo.c", kHeader, {}, errors);
    // An error in kHeader shows up here, by its own message, and not only as puzzling "undeclared"
    // findings in the cases.
    ASSERT_EQ(errors, "");
  }
  static void TearDownTestSuite() {
    delete decls_;
    // The suite can be set up again in one process, as with --gtest_repeat, so no dangling pointer
    // is left between rounds.
    decls_ = nullptr;
  }

  // Runs the whole path from text to report: the module text through readForeignImports, kGir
  // through readGirFacts, and both into checkImports with the shared declarations. The flag
  // decides how "wrapper" imports are treated; the file name only labels the findings, and show()
  // does not print it.
  static Report check(const std::string& module, bool callbacks) {
    std::vector<ModuleImports> modules{{callbacks ? "Foo/Callbacks.hs" : "Foo/Functions.hs",
                                        callbacks, readForeignImports(module)}};
    return checkImports(modules, readGirFacts(kGir), *decls_);
  }

  static inline CDeclarations* decls_ = nullptr;
};

// Takes each row through both halves. For f_strv, CString is one level deep against the two of
// `char **`, which gives "depth", while Ptr CString has two levels and gives nothing.
TEST_F(CImportCheck, ReportsEachKindOfDisagreementAndNotItsNearMiss) {
  for (const Case& c : kCases) {
    // All rows share the same assertions, so the trace is what tells which row failed.
    SCOPED_TRACE(c.fault);
    Report fault = check(c.fault, c.callbacksModule);
    // A set, so a fault may give several findings as long as they are of one kind; a second kind
    // fails the row.
    std::set<std::string> kinds;
    for (const Finding& f : fault.findings) kinds.insert(f.kind);
    EXPECT_EQ(kinds, std::set<std::string>{c.kind}) << show(fault.findings);
    Report nearMiss = check(c.nearMiss, c.callbacksModule);
    EXPECT_EQ(show(nearMiss.findings), "");
    // Without this a near miss that was not recognised as an import at all would pass, since it
    // has no findings either. Signal handlers and run-time symbols do not count towards it.
    EXPECT_GT(nearMiss.functions + nearMiss.callbackImports, 0);
  }
}

// One wrong synonym is used by two imports and so gives two findings, in the order of the imports.
// The symbol carries the C typedef FooSizeFunc, not the Haskell C_SizeFunc, and the argument is
// its position with the C parameter's name. `Ptr ()` against `void *` and `IO ()` against void
// agree and add no lines.
TEST_F(CImportCheck, NamesTheArgumentAndBothTypes) {
  Report r = check(R"(type C_SizeFunc = Int32 -> Ptr () -> IO ()
foreign import ccall "dynamic" __dynamic_C_SizeFunc :: FunPtr C_SizeFunc -> C_SizeFunc
foreign import ccall "wrapper" mk_SizeFunc :: C_SizeFunc -> IO (FunPtr C_SizeFunc))",
                   true);
  EXPECT_EQ(show(r.findings),
            "dynamic:FooSizeFunc | 1 width | Int32 [int32] | int * [pointer depth 1] | class\n"
            "wrapper:FooSizeFunc | 1 width | Int32 [int32] | int * [pointer depth 1] | class\n");
  // Counts the imports compared, whether or not they agree with C.
  EXPECT_EQ(r.callbackImports, 2);
}

// A "wrapper" import outside the module of callback types makes a signal's
// handler, which no header declares; symbols of the run-time library are
// not the headers' either.
TEST_F(CImportCheck, LeavesSignalHandlersAndRuntimeSymbolsAlone) {
  // kGir has no callback of the first name, so comparing it would give "unmatched-callback". In
  // the second import the quoted C symbol begins with the run-time prefix; the Haskell name, which
  // begins with "c_", plays no part in the test.
  Report r = check(R"(type C_WidgetClickedCallback = Ptr () -> Ptr () -> IO ()
foreign import ccall "wrapper"
    mk_WidgetClickedCallback :: C_WidgetClickedCallback -> IO (FunPtr C_WidgetClickedCallback)
foreign import ccall "corvane_pspec_type_init_ParamSpec"
    c_corvane_pspec_type_init_ParamSpec :: IO B.Types.GType)",
                   false);
  EXPECT_EQ(show(r.findings), "");
  EXPECT_EQ(r.signalHandlers, 1);
  EXPECT_EQ(r.runtime, 1);
  // Imports left alone must not pass for checked ones.
  EXPECT_EQ(r.functions + r.callbackImports, 0);
}

// Feeds judge findings made by hand, one for each outcome, so it needs neither C nor GIR text.
TEST(CImportVerdict, AcceptsListedFaultsCountsSignednessAndFailsOnStaleEntries) {
  // The first entry matches a finding, the second matches none, and the third has the right symbol
  // and kind but belongs to another namespace.
  std::vector<KnownFault> known = parseKnownFaults(
      "# comment\n"
      "Foo f_two arity The GIR declares one parameter.\n"
      "Foo f_gone arity Mended long ago.\n"
      "Bar f_printf variadic Another namespace's.\n");
  ASSERT_EQ(known.size(), 3u);
  EXPECT_EQ(known[0].reason, "The GIR declares one parameter.");
  // The fields follow the order of Finding: symbol, argument, haskell, c, kind, file, line. judge
  // looks only at the symbol and the kind.
  std::vector<Finding> findings = {
      {"f_two", "", "1 arguments", "2 arguments", "arity", "F.hs", 1},
      {"f_count", "result", "CInt", "unsigned int", "signedness", "F.hs", 2},
      {"f_printf", "", "1 arguments", "1 arguments and more", "variadic", "F.hs", 3},
  };
  Verdict v = judge("Foo", findings, known);
  ASSERT_EQ(v.known.size(), 1u);
  EXPECT_EQ(v.known[0].first.symbol, "f_two");
  ASSERT_EQ(v.signedness.size(), 1u);
  EXPECT_EQ(v.signedness[0].symbol, "f_count");
  ASSERT_EQ(v.failing.size(), 1u);
  // The entry for Bar does not excuse the same fault in Foo.
  EXPECT_EQ(v.failing[0].symbol, "f_printf");
  // Only f_gone is stale: the unmatched entry for Bar is not held against Foo.
  ASSERT_EQ(v.stale.size(), 1u);
  EXPECT_EQ(v.stale[0].symbol, "f_gone");
  EXPECT_FALSE(v.passes());

  // With the unlisted finding and the stale entry gone, an accepted fault and a signedness
  // difference remain, and neither makes the check fail.
  Verdict clean = judge("Foo", {findings[0], findings[1]}, {known[0]});
  EXPECT_TRUE(clean.passes());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace cimports
