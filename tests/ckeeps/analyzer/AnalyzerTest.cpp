// The analyzer on small C texts: one row per behaviour, each with the near
// miss that must not come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "Analyzer.h"
#include "TestUtil.h"

namespace corvane::ckeeps {
namespace {
namespace CORVANE_UNITY_ID {

using test::TempDir;

// What most rows need: an allocator, strings, a list, an object.
constexpr const char* kPrelude = R"(
#include <stdlib.h>
#include <string.h>
typedef struct _SList { void *data; struct _SList *next; } SList;
typedef struct _Rect { int x, y, width, height; } Rect;
typedef void (*Callback) (void *data);
typedef struct _Obj { const char *name; Rect *rect; Rect area; SList *group; void *owner;
                      Callback hook; } Obj;
static SList *slist_prepend (SList *l, void *d)
{ SList *n = malloc (sizeof *n); n->data = d; n->next = l; return n; }
)";

// Either `result` is set, or `error` says why there is none; the tests print `error` when they
// assert on `result`. Both are held by value, so verdicts and facts can be read for as long as the
// Analysis lives.
struct Analysis {
  std::optional<AnalyzerResult> result;
  std::string error;
};

// Runs the analyzer on one C file made of the prelude and `code`, in a folder of its own with a
// compile_commands.json of one entry. `name` becomes the folder, the file and the package, and it
// shows up in witnesses, so analyses sharing a TempDir need different names or the later one
// overwrites the earlier one's files. It goes into JSON and a command line unescaped, so it has to
// stay free of quotes, backslashes and spaces.
Analysis analyse(const TempDir& dir, const std::string& name, const std::string& code,
                 const std::vector<std::string>& summaries = {}, bool givenRoot = true) {
  // The prelude comes first, so `code` may use its types without declaring them, but its line
  // numbers are shifted by the prelude's length; preludeLine() adds that shift back in what the
  // tests expect.
  const auto source = dir.write(name + "/" + name + ".c", std::string(kPrelude) + code);
  dir.write(name + "/compile_commands.json", R"([{"directory": ")" + source.parent_path().string() +
                                                 R"(", "command": "cc -c )" + name +
                                                 R"(.c", "file": ")" + name + R"(.c"}])");
  AnalyzerOptions options;
  options.package = name;
  options.version = "1";
  options.compileCommandsDir = (dir.path() / name).string();
  // With the root set to the build folder itself, witnesses name the file plainly, as in
  // "witness.c:13". Left empty, the analyzer has to find the root by itself, which is what
  // SourceRootOfAMesonBuild is about.
  if (givenRoot) options.sourceRoot = options.compileCommandsDir;
  options.summaries = summaries;
  Analysis a;
  a.result = analyzePackage(options, a.error);
  return a;
}

// "kept returned flags" of one parameter, as the .keeps file says them.
std::string preludeLine(int line) {
  return std::to_string(std::count(kPrelude, kPrelude + std::strlen(kPrelude), '\n') + line);
}

// Gives one parameter's verdict as a short text: what is kept and where, what is returned, then
// the flags that are set. "block@arg0 -" is a pointer kept in the first argument and not returned,
// "- - once" one neither kept nor returned but marked once. `param` counts from 0.
std::string verdict(const KeepsFile& keeps, const std::string& fn, std::size_t param) {
  auto it = keeps.functions.find(fn);
  // An absent function or an index past its parameters gives a text that no row expects, so a
  // misspelt name in a row fails its comparison instead of throwing or reading past the vector.
  if (it == keeps.functions.end() || param >= it->second.params.size()) return "no such parameter";
  const ParamVerdict& p = it->second.params[param];
  // The place is written only beside a level: a parameter that is not kept gives a bare "-"
  // whatever `keptIn` holds.
  std::string s = p.kept == Level::None ? "-" : std::string(levelName(p.kept)) + "@" + p.keptIn;
  s += " " + std::string(levelName(p.returned));
  if (p.once) s += " once";
  if (p.unresolved) s += " unresolved";
  return s;
}

// One body serves a copying and a keeping entry point through a flag.
const std::string kNameFull =
    "static void name_full (Obj *o, const char *n, int is_static)"
    "{ if (is_static) o->name = n; else o->name = strdup (n); }";

// The body of g_object_new here ignores its variadic arguments, so nothing in it can link `pixels`
// to the result. That the rows expect "block@result block" for `pixels` and "- -" for the string
// means that the call is judged by the function's name and by what is passed, not by this body.
const std::string kObjectNew =
    "void *g_object_new (unsigned long type, const char *first, ...) { return malloc (64); }"
    "void *wrap (unsigned char *pixels, const char *name)"
    "{ return g_object_new (1, \"name\", name, \"pixels\", pixels, (void *) 0); }";

// A reference count taken and released by name, without a body.
const std::string kRefs = "Obj *obj_ref (Obj *o); void obj_unref (Obj *o);";

// One C text and the verdict expected of one parameter in it. `code` is a std::string because some
// rows join a shared piece such as kNameFull to their own text; `function` has to be an exported
// function of that text, since static ones are not in the result.
struct Row {
  const char* behaviour;
  std::string code;
  const char* function;
  std::size_t param;
  const char* expected;
};

// Rows mostly come in pairs that differ in one detail, such as a store against a strdup, and a new
// behaviour needs its near miss too. With name_full, passing 0 leaves only the strdup branch and
// gives "- -", while `flags & 4` is not known at the call, so the storing branch counts and gives
// "block@arg0 -". "contents" stands for what a block points to: reorder makes new list cells but
// puts the old elements in them. The shared pieces have to be defined above this table, because it
// is initialised from them in file order.
const std::vector<Row> kRows = {
    {"a string stored in a global",
     "static const char *saved; void keep (const char *s) { saved = s; }", "keep", 0,
     "block@global -"},
    {"a string copied into a global",
     "static const char *saved; void copy (const char *s) { saved = strdup (s); }", "copy", 0,
     "- -"},
    {"a string stored in another argument's field",
     "void set (Obj *o, const char *s) { o->name = s; }", "set", 1, "block@arg0 -"},
    {"a string copied into another argument's field",
     "void set (Obj *o, const char *s) { o->name = strdup (s); }", "set", 1, "- -"},
    {"the static entry point of one body with a flag",
     kNameFull + "void set_static (Obj *o, const char *n) { name_full (o, n, 1); }", "set_static",
     1, "block@arg0 -"},
    {"the copying entry point of the same body",
     kNameFull + "void set_copy (Obj *o, const char *n) { name_full (o, n, 0); }", "set_copy", 1,
     "- -"},
    {"the flag passed on from the entry point's own parameter",
     kNameFull +
         "void set_flags (Obj *o, const char *n, int flags) { name_full (o, n, flags & 4); }",
     "set_flags", 1, "block@arg0 -"},
    {"a list prepended to and stored",
     "void set_group (Obj *o, SList *group) { o->group = slist_prepend (group, o); }", "set_group",
     1, "block@arg0 -"},
    {"a list only read",
     "int count (SList *group) { int n = 0; for (; group; group = group->next) n++; return n; }",
     "count", 0, "- -"},
    {"a list's elements returned in a new list",
     "SList *reorder (SList *items) { SList *out = NULL;"
     "  for (SList *l = items; l; l = l->next) out = slist_prepend (out, l->data); return out; }",
     "reorder", 0, "contents@result contents"},
    {"copies of a list's elements returned in a new list",
     "SList *copy_all (SList *items) { SList *out = NULL;"
     "  for (SList *l = items; l; l = l->next) out = slist_prepend (out, strdup (l->data)); return "
     "out; }",
     "copy_all", 0, "- -"},
    {"a structure stored by pointer", "void set_rect (Obj *o, Rect *r) { o->rect = r; }",
     "set_rect", 1, "block@arg0 -"},
    {"a structure copied by value", "void set_area (Obj *o, const Rect *r) { o->area = *r; }",
     "set_area", 1, "- -"},
    {"a structure of pointers copied by value",
     "void copy_obj (Obj *dst, const Obj *src) { *dst = *src; }", "copy_obj", 1, "contents@arg0 -"},
    {"a callback in a closure that a signal keeps",
     "typedef struct { Callback cb; void *data; } Closure;"
     "void connect (Obj *o, Callback cb, void *data)"
     "{ Closure *c = malloc (sizeof *c); c->cb = cb; c->data = data; o->group = slist_prepend "
     "(o->group, c); }",
     "connect", 1, "block@arg0 -"},
    {"a callback handed to a task",
     "typedef struct { Callback cb; void *data; } Task; static SList *pending;"
     "Task *g_task_new (void *source_object, void *cancellable, Callback callback, void "
     "*callback_data)"
     "{ Task *t = malloc (sizeof *t); t->cb = callback; t->data = callback_data; return t; }"
     "void run_async (Obj *o, Callback cb, void *data)"
     "{ pending = slist_prepend (pending, g_task_new (o, NULL, cb, data)); }",
     "run_async", 1, "- - once"},
    {"a call through a class resolved to an implementation that keeps",
     "typedef struct { void (*set) (Obj *, const char *); } Klass;"
     "static void impl_set (Obj *o, const char *s) { o->name = s; }"
     "static Klass klass = { impl_set };"
     "void obj_set (Obj *o, const char *s) { ((Klass *) o->owner)->set (o, s); }",
     "obj_set", 1, "block@arg0 -"},
    {"a call through a class resolved to an implementation that copies",
     "typedef struct { void (*set) (Obj *, const char *); } Klass;"
     "static void impl_set (Obj *o, const char *s) { o->name = strdup (s); }"
     "void klass_init (Klass *k) { k->set = impl_set; }"
     "void obj_set (Obj *o, const char *s) { ((Klass *) o->owner)->set (o, s); }",
     "obj_set", 1, "- -"},
    {"a call through a global function pointer set to an implementation that keeps",
     "static const char *saved; static void (*hook) (const char *);"
     "static void impl (const char *s) { saved = s; } void install (void) { hook = impl; }"
     "void fire (const char *s) { hook (s); }",
     "fire", 0, "block@global -"},
    {"a call through a field nothing is stored in",
     "void fire (Obj *o, char *s) { ((Callback) o->owner) (s); }", "fire", 1, "- - unresolved"},
    {"a call through the caller's own callback",
     "void each (SList *l, Callback f) { for (; l; l = l->next) f (l->data); }", "each", 0, "- -"},
    {"a keep at the bottom of a recursion",
     "static const char *found; void walk_b (SList *l, const char *s);"
     "void walk_a (SList *l, const char *s) { if (!l) { found = s; return; } walk_b (l->next, s); }"
     "void walk_b (SList *l, const char *s) { walk_a (l, s); }",
     "walk_b", 1, "block@global -"},
    {"a recursion that keeps nothing",
     "void walk_b (SList *l, const char *s);"
     "void walk_a (SList *l, const char *s) { if (!l) return; walk_b (l->next, s); }"
     "void walk_b (SList *l, const char *s) { walk_a (l, s); }",
     "walk_b", 1, "- -"},
    {"a reference taken and stored",
     "Obj *obj_ref (Obj *o) { o->owner = o; return o; }"
     "void hold (Obj *h, Obj *o) { h->owner = obj_ref (o); }",
     "hold", 1, "- -"},
    {"the raw pointer stored", "void hold (Obj *h, Obj *o) { h->owner = o; }", "hold", 1,
     "block@arg0 -"},
    {"a string searched and the place found returned",
     "const char *after (const char *s) { return strchr (s, ':'); }", "after", 0, "- block"},
    {"a pointer through an integer and back",
     "#include <stdint.h>\nstatic uintptr_t cookie; void park (void *p) { cookie = (uintptr_t) p; "
     "}",
     "park", 0, "block@global -"},
    {"a pointer given to g_object_new as a property's value", kObjectNew, "wrap", 0,
     "block@result block"},
    {"a string given to g_object_new as a property's value", kObjectNew, "wrap", 1, "- -"},
    {"a switch on the flag the entry point passes",
     "static void put (Obj *o, const char *n, int mode)"
     "{ switch (mode) { case 0: o->name = strdup (n); break; default: o->name = n; } }"
     "void put_copy (Obj *o, const char *n) { put (o, n, 0); }",
     "put_copy", 1, "- -"},
    {"the difference of two pointers written to an out cell",
     "void measure (const char *s, const char *end, long *n) { *n = end - s; }", "measure", 0,
     "- -"},
    {"a pointer moved by an offset written to an out cell",
     "void skip (const char *s, long n, const char **end) { *end = s + n; }", "skip", 0,
     "block@arg2 -"},
    {"a variable stored on the side of a branch where it is null",
     "void clear (Obj *h, Obj *o) { if (!o) h->owner = o; }", "clear", 1, "- -"},
    {"a variable written through its address, then tested",
     "void scan (const char *s, char **end)"
     "{ char *f = NULL; strtol (s, &f, 10); if (f) s = NULL; *end = f; }",
     "scan", 0, "block@arg1 -"},
    {"a variable stored on the side where it is not",
     "void set (Obj *h, Obj *o) { if (o != NULL) h->owner = o; }", "set", 1, "block@arg0 -"},
    {"a reference taken on a variable before it is stored",
     kRefs + "void hold (Obj *h, Obj *o) { if (o) obj_ref (o); h->owner = o; }", "hold", 1, "- -"},
    {"a reference taken and released before the store",
     kRefs + "void hold (Obj *h, Obj *o) { obj_ref (o); obj_unref (o); h->owner = o; }", "hold", 1,
     "block@arg0 -"},
    {"a reference held only while a callee stores the variable",
     kRefs + "static void put (Obj *h, Obj *o) { h->owner = o; }"
             "void hold (Obj *h, Obj *o) { obj_ref (o); put (h, o); obj_unref (o); }",
     "hold", 1, "block@arg0 -"},
    {"a reference taken on another variable",
     kRefs + "void hold (Obj *h, Obj *o) { Obj *p = h; obj_ref (p); h->owner = o; }", "hold", 1,
     "block@arg0 -"},
    {"a reference taken by cairo's name for it",
     "void *cairo_pattern_reference (void *p);"
     "void set_pattern (Obj *h, void *p) { if (p) cairo_pattern_reference (p); h->owner = p; }",
     "set_pattern", 1, "- -"},
    {"a function of another name that ends the same",
     "void *obj_reference (void *p);"
     "void set_pattern (Obj *h, void *p) { if (p) obj_reference (p); h->owner = p; }",
     "set_pattern", 1, "block@arg0 -"},
};

// Runs the whole table in one test. A wrong verdict is an EXPECT, so the rows after it still run,
// and the trace puts the row's `behaviour` into the failure message, which would otherwise show
// just two short verdicts.
TEST(CKeepsAnalyzer, VerdictsOfSmallBodies) {
  TempDir dir;
  int index = 0;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.behaviour);
    // The index makes the names row0, row1 and so on, which gives each row its own folder.
    // Inserting a row renumbers those after it, which does no harm because no expected verdict
    // contains the file's name.
    const Analysis a = analyse(dir, "row" + std::to_string(index++), row.code);
    // This has to be an ASSERT: the next lines dereference `result`, which is empty when the
    // reading failed.
    ASSERT_TRUE(a.result.has_value()) << a.error;
    // A unit with Clang errors is counted in a result that otherwise looks normal. Without this
    // check, a typing mistake in a row's C text could leave a store unread and let a "- -" row
    // pass for the wrong reason.
    EXPECT_EQ(a.result->counts.unitErrors, 0U);
    EXPECT_EQ(verdict(a.result->keeps, row.function, row.param), row.expected);
  }
}

// Checks the text that explains a verdict, in two forms: a chain of calls down to the store, and a
// store into memory that is then returned.
TEST(CKeepsAnalyzer, WitnessNamesTheChain) {
  TempDir dir;
  const Analysis a = analyse(dir, "witness",
                             "static const char *saved;\n"
                             "static void store (const char *s) { saved = s; }\n"
                             "void entry (const char *s) { store (s); }\n");
  ASSERT_TRUE(a.result.has_value()) << a.error;
  const ParamVerdict& p = a.result->keeps.functions.at("entry").params[0];
  EXPECT_EQ(p.witness, "witness.c:" + preludeLine(3) + " store > witness.c:" + preludeLine(2));
  // Only exported functions are written: the static one is not.
  EXPECT_EQ(a.result->keeps.functions.count("store"), 0U);

  // What the caller's flag decides, the witness says, and where memory
  // that holds it was filled.
  const Analysis flag = analyse(dir, "flag",
                                "Obj *make (const char *n, int flags)\n"
                                "{ Obj *o = calloc (1, sizeof *o);\n"
                                "  if (flags & 2) o->name = n; else o->name = strdup (n);\n"
                                "  return o; }\n");
  ASSERT_TRUE(flag.result.has_value()) << flag.error;
  EXPECT_EQ(flag.result->keeps.functions.at("make").params[0].witness,
            "flag.c:" + preludeLine(4) + " holds flag.c:" + preludeLine(3) + " when flags & 2");
}

// A library read earlier stands for the bodies of its functions, with the
// facts the .keeps file leaves out: memory a function allocates is the
// caller's own, and what the caller stores there outlives the call only
// when that memory does.
TEST(CKeepsAnalyzer, SummariesOfAnEarlierLibrary) {
  // Both packages live in this one folder, and base.keeps is written beside their subfolders, so
  // the path stays good until the test ends.
  TempDir dir;
  // One function for each kind of result a later reading has to tell apart: base_alloc returns new
  // memory, base_new returns new memory that holds its argument, and base_same returns the
  // argument itself. base_keep keeps its argument in a global.
  const Analysis base =
      analyse(dir, "base",
              "static const char *saved;\n"
              "void base_keep (const char *s) { saved = s; }\n"
              "Obj *base_alloc (void) { return malloc (sizeof (Obj)); }\n"
              "Obj *base_new (Rect *r) { Obj *o = malloc (sizeof *o); o->rect = r; return o; }\n"
              "Rect *base_same (Rect *r) { return r; }\n");
  ASSERT_TRUE(base.result.has_value()) << base.error;
  const std::string keeps = (dir.path() / "base.keeps").string();
  std::string error;
  // writeResult puts the facts file beside the .keeps file, and the reading below picks it up from
  // there by the .keeps path alone. If this step failed, the later checks would fail for reasons
  // that have nothing to do with them, hence the ASSERT.
  ASSERT_TRUE(writeResult(*base.result, keeps, error)) << error;

  // The base functions are only declared here, so what the analyzer knows of them has to come from
  // the summaries. The same text is read with and without them, which makes the summaries the only
  // difference between the two readings.
  const char* user =
      "void base_keep (const char *s); Obj *base_alloc (void);\n"
      "Obj *base_new (Rect *r); Rect *base_same (Rect *r); static Rect table;\n"
      "void user_keep (const char *s) { base_keep (s); }\n"
      "void user_local (const char *s) { Obj *o = base_alloc (); o->name = s; free (o); }\n"
      "void user_new (const char *s) { Obj *o = base_new (&table); o->name = s; free (o); }\n"
      "void user_same (const char *s) { Obj *o = (Obj *) base_same (&table); o->name = s; }\n";
  const Analysis with = analyse(dir, "with", user, {keeps});
  ASSERT_TRUE(with.result.has_value()) << with.error;
  // user_keep has no store of its own: the global comes from base_keep's summary, carried up to
  // its caller.
  EXPECT_EQ(verdict(with.result->keeps, "user_keep", 0), "block@global -");
  // The string goes into memory that base_alloc made, and user_local neither returns that memory
  // nor stores it anywhere, so nothing of the string outlives the call.
  EXPECT_EQ(verdict(with.result->keeps, "user_local", 0), "- -");
  // base_new's result holds the global it is given, and is not it: what
  // the caller stores there stays in its own memory. base_same gives back
  // the global itself.
  EXPECT_EQ(verdict(base.result->keeps, "base_new", 0), "block@result block");
  // Here the result of base_new points to `table`, a global. Taking "holds the global" for "is the
  // global" would turn this into block@global, the verdict that user_same below rightly gets.
  EXPECT_EQ(verdict(with.result->keeps, "user_new", 0), "- -");
  // base_same returns `&table`, so writing through `o` writes into the global, although the cast
  // gives it another type.
  EXPECT_EQ(verdict(with.result->keeps, "user_same", 0), "block@global -");

  // Without them, an unknown function's result is memory of unknown reach.
  const Analysis without = analyse(dir, "without", user);
  ASSERT_TRUE(without.result.has_value()) << without.error;
  // Handing a pointer to a function of which nothing is known is not reported as a keep. The
  // unknown shows on the next line, where something is stored into such a function's result.
  EXPECT_EQ(verdict(without.result->keeps, "user_keep", 0), "- -");
  EXPECT_EQ(verdict(without.result->keeps, "user_local", 0), "block@unknown -");
}

// Without a source root given, witnesses name files from the source tree
// meson configured the build from, else from the build folder's parent;
// the build folder's own files are its generated ones.
TEST(CKeepsAnalyzer, SourceRootOfAMesonBuild) {
  // The two readings use the same code and differ in one thing, whether a meson-info.json lies in
  // the build folder. analyse() is told to leave the source root empty in both.
  TempDir dir;
  const std::string code = "static const char *saved; void keep (const char *s) { saved = s; }";
  const Analysis plain = analyse(dir, "plain", code, {}, false);
  ASSERT_TRUE(plain.result.has_value()) << plain.error;
  // No meson-info.json exists here, so the root is the parent of the build folder. The C file lies
  // in the build folder, so it counts as generated and its name starts with "(build)/".
  EXPECT_EQ(plain.result->keeps.functions.at("keep").definition,
            "(build)/plain.c:" + preludeLine(1));
  // This has to be written before analyse() runs, and into the folder "meson", because analyse()
  // uses its name argument as the build folder. It names that same folder as the source tree, so
  // source and build are one place.
  dir.write("meson/meson-info/meson-info.json",
            R"({"directories": {"source": ")" + (dir.path() / "meson").string() + R"("}})");
  const Analysis meson = analyse(dir, "meson", code, {}, false);
  ASSERT_TRUE(meson.result.has_value()) << meson.error;
  // With source tree and build folder the same, the source tree's naming wins and the file is
  // plain "meson.c".
  EXPECT_EQ(meson.result->keeps.functions.at("keep").definition, "meson.c:" + preludeLine(1));
}

// G_DEFINE_BOXED_TYPE as GLib writes it for GCC: the registration is
// called through a local function pointer, the copy function passed in a
// transparent union.
constexpr const char* kBoxedTypes = R"(
typedef unsigned long GType;
typedef void *(*GBoxedCopyFunc) (void *);
typedef void (*GBoxedFreeFunc) (void *);
GType g_boxed_type_register_static (const char *name, GBoxedCopyFunc copy, GBoxedFreeFunc free);
const char *g_intern_static_string (const char *s);
#define DEFINE_BOXED(TypeName, type_name, copy_func, free_func) \
  static GType type_name##_get_type_once (void); \
  GType type_name##_get_type (void) \
  { static GType id; if (!id) id = type_name##_get_type_once (); return id; } \
  static GType type_name##_get_type_once (void) { \
    GType (*reg) (const char *, union { TypeName *(*do_copy_type) (TypeName *); \
                                        TypeName *(*do_const_copy_type) (const TypeName *); \
                                        GBoxedCopyFunc do_copy_boxed; } \
                  __attribute__((__transparent_union__)), GBoxedFreeFunc) \
      = g_boxed_type_register_static; \
    return reg (g_intern_static_string (#TypeName), copy_func, (GBoxedFreeFunc) free_func); }
typedef struct { int ref_count; char *data; } Counted;
Counted *counted_ref (Counted *c) { c->ref_count++; return c; }
DEFINE_BOXED (Counted, counted, counted_ref, free)
typedef struct { int ref_count; } Shared;
Shared *shared_ref (Shared *s);
static Shared *shared_copy (Shared *s) { Shared *t = s; return shared_ref (t); }
DEFINE_BOXED (Shared, shared, shared_copy, free)
typedef struct _Attr Attr;
typedef struct { Attr *(*copy) (const Attr *); } AttrClass;
struct _Attr { const AttrClass *klass; int start; };
Attr *attr_copy (const Attr *a) { Attr *r = a->klass->copy (a); r->start = a->start; return r; }
DEFINE_BOXED (Attr, attr, attr_copy, free)
static Callback on_copy;
Obj *obj_copy (const Obj *o)
{ Obj *n = malloc (sizeof *n); *n = *o; on_copy (n); n->hook (n); return n; }
DEFINE_BOXED (Obj, obj, obj_copy, free)
Rect *rect_copy (const Rect *r) { Rect *n = malloc (sizeof *n); *n = *r; return n; }
GType rect_get_type (void)
{ return g_boxed_type_register_static ("Rect", (GBoxedCopyFunc) rect_copy, free); }
)";

// Checks how each copy function registered with a boxed type is classed: as taking a reference, as
// copying, or as calling through the block it is given. The rows are looked for in the facts text
// first, then the facts are read back into a KeepsFile.
TEST(CKeepsAnalyzer, CopyFunctionsOfBoxedTypes) {
  TempDir dir;
  const Analysis a = analyse(dir, "boxed", kBoxedTypes);
  ASSERT_TRUE(a.result.has_value()) << a.error;
  // The message is built only when the comparison fails, so front() is not called on the empty
  // vector of a reading without errors.
  EXPECT_EQ(a.result->counts.unitErrors, 0U) << a.result->unitErrors.front();
  const std::string& facts = a.result->facts;
  // A reference counted in the body, one taken by a function known by its
  // name, a call through the class the block points to; near misses: calls
  // through a global and through the copy's own memory, and a plain copy.
  for (const char* row : {"boxed\tAttr\tattr_get_type\tattr_copy\tcalls-through-block\tboxed.c:",
                          "boxed\tCounted\tcounted_get_type\tcounted_ref\treference\tboxed.c:",
                          "boxed\tObj\tobj_get_type\tobj_copy\tcopy\tboxed.c:",
                          "boxed\tRect\trect_get_type\trect_copy\tcopy\tboxed.c:",
                          "boxed\tShared\tshared_get_type\tshared_copy\treference\tboxed.c:"})
    EXPECT_NE(facts.find(row), std::string::npos) << row << "\n"
                                                  << facts.substr(facts.find("boxed\t"));
  // And the facts file reads back with them.
  std::istringstream keepsText([&] {
    std::ostringstream out;
    writeKeepsFile(out, a.result->keeps);
    return out.str();
  }());
  std::string error;
  // The .keeps text has to be read first: readFacts adds to an existing KeepsFile and checks its
  // records against the functions in it.
  std::optional<KeepsFile> back = readKeepsFile(keepsText, error);
  ASSERT_TRUE(back.has_value()) << error;
  std::istringstream factsText(facts);
  ASSERT_TRUE(readFacts(factsText, *back, error)) << error;
  // One for each registration in kBoxedTypes: four through the macro and one, Rect, by a direct
  // call with a cast.
  ASSERT_EQ(back->boxed.size(), 5U);
  // The entries come sorted by type name, not in the order of the C text: Attr is first and
  // Counted second, although Counted is defined before Attr.
  EXPECT_EQ(back->boxed[0].verdict, "calls-through-block");
  EXPECT_EQ(back->boxed[1].copy, "counted_ref");
}

// The .keeps and .facts text of a package of one source file and one file
// its build generated, with its source tree and build folder at `source`
// and `build` under `dir`.
std::string readingOfPackage(const TempDir& dir, const std::string& source,
                             const std::string& build, unsigned jobs) {
  // lib.c reaches the global only through the generated file, so the witness for keep has to cross
  // from one file to the other. That puts both kinds of file name into the text being compared.
  const auto src = dir.write(source + "/lib.c",
                             "void gen_keep (const char *s);\n"
                             "void keep (const char *s) { gen_keep (s); }\n")
                       .parent_path();
  // The path returned is that of the file in gen/, so two parent_path() steps are needed to get
  // back to the build folder.
  const auto out = dir.write(build + "/gen/lib-enums.c",
                             "static const char *saved;\n"
                             "static void store (const char *s) { saved = s; }\n"
                             "void gen_keep (const char *s) { store (s); }\n")
                       .parent_path()
                       .parent_path();
  // The commands name the source by a path relative to the build folder: "../src" for pkg/src and
  // pkg/build, ".." when the build folder is directly inside the source tree. Both folders exist
  // by now, because the writes above made them.
  const std::string from = std::filesystem::relative(src, out).string();
  std::string commands = "[";
  // The comma is added once the text is longer than the opening "[", that is, before the second
  // entry and not before the first.
  for (const std::string& file : {from + "/lib.c", std::string("gen/lib-enums.c")})
    commands += std::string(commands.size() > 1 ? "," : "") + R"({"directory": ")" + out.string() +
                R"(", "command": "cc -c )" + file + R"(", "file": ")" + file + R"("})";
  dir.write(build + "/compile_commands.json", commands + "]");
  // The options below leave the source root unset, so this file is where the analyzer learns it.
  // Without it the root would be the build folder's parent, and lib.c would be named differently
  // in each layout.
  dir.write(build + "/meson-info/meson-info.json",
            R"({"directories": {"source": ")" + src.string() + R"("}})");
  AnalyzerOptions options;
  options.package = "lib";
  options.version = "1";
  options.compileCommandsDir = out.string();
  options.jobs = jobs;
  std::string error;
  const std::optional<AnalyzerResult> result = analyzePackage(options, error);
  // A failure comes back as the text itself, so the caller's comparison fails and prints the
  // reason.
  if (!result) return error;
  std::ostringstream text;
  writeKeepsFile(text, result->keeps);
  // Facts are joined to the .keeps text so that one string comparison covers both outputs.
  return text.str() + result->facts;
}

// A reading names a file by its place in the package, a generated one by
// its place in the build folder, so that the same package read in other
// folders, on any number of threads, is the same text byte for byte.
TEST(CKeepsAnalyzer, ReadingIsTheSameInEveryFolder) {
  TempDir dir;
  // The reading that the others are compared with is made on one thread; the later ones use two,
  // so an order that depended on which thread finished first would show up as a difference.
  const std::string first = readingOfPackage(dir, "pkg/src", "pkg/build", 1);
  // The next three checks pin down the text itself. Comparing the readings with each other would
  // not notice a mistake that is the same in all of them, such as an empty result.
  EXPECT_NE(first.find("fn\tkeep\t1\tlib.c:2\n"), std::string::npos) << first;
  EXPECT_NE(first.find("fn\tgen_keep\t1\t(build)/gen/lib-enums.c:3\n"), std::string::npos) << first;
  EXPECT_NE(first.find("\tlib.c:2 gen_keep > (build)/gen/lib-enums.c:3 store > "
                       "(build)/gen/lib-enums.c:2"),
            std::string::npos)
      << first;
  // An absolute path in the text would differ between machines, so the temporary folder's path may
  // not occur anywhere in it.
  EXPECT_EQ(first.find(dir.path().string()), std::string::npos) << first;
  const std::pair<const char*, const char*> elsewhere[] = {
      {"another/machine/sources/lib-1.0", "another/out"},
      {"tree", "tree/_build"},  // the build folder inside the source tree
  };
  for (const auto& [source, build] : elsewhere)
    EXPECT_EQ(readingOfPackage(dir, source, build, 2), first) << source << " " << build;
}

// A reading of one file, or of one function, as a reader checks one
// verdict by hand: a package of two files, where one's function keeps its
// argument through the other's.
TEST(CKeepsAnalyzer, ReadsOneFileOrOneFunction) {
  // Both C files lie in one folder that is also the build folder, and their functions are linked
  // by one call, from keep in keep.c to store in store.c. Leaving out either file or either
  // function therefore has a visible effect.
  TempDir dir;
  const auto src = dir.write("two/src/store.c",
                             "static const char *saved;\n"
                             "void store (const char *s) { saved = s; }\n"
                             "void copy (char *to, const char *s) { to[0] = s[0]; }\n")
                       .parent_path();
  dir.write("two/src/keep.c",
            "void store (const char *s);\n"
            "void keep (const char *s) { store (s); }\n");
  std::string commands = "[";
  for (const char* file : {"store.c", "keep.c"})
    commands += std::string(commands.size() > 1 ? "," : "") + R"({"directory": ")" + src.string() +
                R"(", "command": "cc -c )" + file + R"(", "file": ")" + file + R"("})";
  dir.write("two/src/compile_commands.json", commands + "]");
  // Runs the analyzer on the same package with different filters; empty lists mean no filter. It
  // returns the error along with the result, so the failing cases further down can use it too.
  const auto reading = [&](std::vector<std::string> files, std::vector<std::string> functions) {
    AnalyzerOptions options;
    options.package = "two";
    options.version = "1";
    options.compileCommandsDir = src.string();
    options.files = std::move(files);
    options.functions = std::move(functions);
    Analysis a;
    a.result = analyzePackage(options, a.error);
    return a;
  };
  // The whole package: keep keeps through store.
  const Analysis all = reading({}, {});
  ASSERT_TRUE(all.result.has_value()) << all.error;
  // store, copy and keep: a function that keeps nothing, like copy, still has an entry.
  EXPECT_EQ(all.result->keeps.functions.size(), 3U);
  EXPECT_EQ(verdict(all.result->keeps, "keep", 0), "block@global -");

  // One function: its verdict as in the whole reading, and its facts only.
  const Analysis one = reading({}, {"keep"});
  ASSERT_TRUE(one.result.has_value()) << one.error;
  EXPECT_EQ(one.result->keeps.functions.size(), 1U);
  // The store into the global is in the body of store, which was not asked for. The verdict can
  // only be right if the function filter is applied when writing and not when reading.
  EXPECT_EQ(verdict(one.result->keeps, "keep", 0), "block@global -");
  EXPECT_NE(one.result->facts.find("fn\tkeep\t"), std::string::npos) << one.result->facts;
  // store was read and used for the verdict above, but its facts stay out of what is written.
  EXPECT_EQ(one.result->facts.find("fn\tstore\t"), std::string::npos) << one.result->facts;

  // One file, by its place in the package or by a path to it: the other
  // file's functions are not read.
  for (const std::string& name : {std::string("store.c"), (src / "store.c").string()}) {
    const Analysis file = reading({name}, {});
    ASSERT_TRUE(file.result.has_value()) << file.error;
    EXPECT_EQ(file.result->counts.units, 1U);
    // The file filter, unlike the function filter, works on what is read: keep.c is not parsed at
    // all, so its function is absent rather than present with a weaker verdict.
    EXPECT_EQ(file.result->keeps.functions.count("keep"), 0U);
    EXPECT_EQ(verdict(file.result->keeps, "store", 0), "block@global -");
  }

  // A file or function that is not there is an error, not an empty reading.
  const std::pair<Analysis, const char*> errors[] = {
      {reading({"missing.c"}, {}), "no source of the library is missing.c"},
      {reading({"store.c"}, {"keep"}), "no exported function keep in the sources read"},
  };
  // In the second case keep does exist in the package, but only in keep.c, which the file filter
  // leaves out, so it counts as not found. The messages are compared whole because they hold no
  // path that changes from run to run.
  for (const auto& [a, why] : errors) {
    EXPECT_FALSE(a.result.has_value());
    EXPECT_EQ(a.error, why);
  }
}

// Writes a real reading to text and parses it again, checking that the package name, a verdict and
// a definition come back unchanged.
TEST(CKeepsAnalyzer, WrittenFileReadsBack) {
  TempDir dir;
  const Analysis a = analyse(dir, "roundtrip", "void set (Obj *o, const char *s) { o->name = s; }");
  ASSERT_TRUE(a.result.has_value()) << a.error;
  std::ostringstream out;
  writeKeepsFile(out, a.result->keeps);
  std::istringstream in(out.str());
  std::string error;
  const std::optional<KeepsFile> back = readKeepsFile(in, error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->package, "roundtrip");
  // The verdict is taken from the parsed file and not from the analysis, so the level and the
  // place have both been through the text form.
  EXPECT_EQ(verdict(*back, "set", 1), "block@arg0 -");
  EXPECT_EQ(back->functions.at("set").definition, "roundtrip.c:" + preludeLine(1));
}

// Each input is broken in one way and has to give an empty optional with a fitting message. The
// cases share `options` and `error` and build on each other, so their order matters: later ones
// keep the folder and summaries set by earlier ones. Each expected text differs from the one
// before it, so a message left over from the previous call does not satisfy the next check.
TEST(CKeepsAnalyzer, BadInputsGiveOneLineErrors) {
  TempDir dir;
  AnalyzerOptions options;
  options.package = "p";
  options.version = "1";
  // A folder that does not exist has no compile_commands.json to open, which is the first thing
  // that can go wrong.
  options.compileCommandsDir = (dir.path() / "nothing").string();
  std::string error;
  EXPECT_FALSE(analyzePackage(options, error).has_value());
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

  // This file is well formed, but its one entry compiles an object under tools/, which does not
  // count as part of the library. The expected error is about having nothing to read, not about
  // x.c itself.
  dir.write("tools/compile_commands.json",
            R"([{"directory": "/tmp", "command": "cc -c x.c -o tools/tool.p/x.c.o", "file": "x.c",
                 "output": "tools/tool.p/x.c.o"}])");
  options.compileCommandsDir = (dir.path() / "tools").string();
  EXPECT_FALSE(analyzePackage(options, error).has_value());
  EXPECT_NE(error.find("has no source of the library"), std::string::npos) << error;

  dir.write("bad.keeps",
            "c-keeps\t1\npackage\tp\t1\nfn\tf\t1\tf.c:1\narg\t0\tx\tblock@nowhere\t-\t-\t-\n");
  // The options still name the tools folder, which gives an error of its own. This check passes
  // only if the summaries are read before the library's sources are chosen; with the opposite
  // order the previous message would come back.
  options.summaries = std::vector<std::string>{(dir.path() / "bad.keeps").string()};
  EXPECT_FALSE(analyzePackage(options, error).has_value());
  EXPECT_NE(error.find("an unknown place nowhere"), std::string::npos) << error;

  // The facts beside a good file.
  dir.write("good.keeps", "c-keeps\t1\npackage\tp\t1\nfn\tf\t1\tf.c:1\narg\t0\tx\t-\t-\t-\t-\n");
  // This .keeps file is valid and declares f with a single parameter, number 0, which is what
  // makes "keep 1" in the first facts text below an error.
  options.summaries = std::vector<std::string>{(dir.path() / "good.keeps").string()};
  const std::pair<const char*, const char*> badFacts[] = {
      {"c-keeps-facts\t2\nfn\tf\t-\nkeep\t1\tblock\targ0\n",
       "good.facts: line 3: a parameter the function has not"},
      {"c-keeps-facts\t2\nfn\tf\t-\nkeep\t0\tblock\targx\n", "line 3: a bad keep record"},
      {"c-keeps-facts\t2\nfn\tf\t-\nreturned\t0\tall\n", "line 3: a bad returned record"},
      {"c-keeps-facts\t1\nfn\tf\t-\nreturned\t0\tblock\n", "line 3: an unknown record"},
      {"c-keeps-facts\t9\n", "line 1: not a c-keeps facts file"},
      {"c-keeps-facts\t2\nboxed\tT\tt_get_type\tt_ref\tshared\tt.c:1\n",
       "line 2: a bad boxed record"},
  };
  for (const auto& [text, why] : badFacts) {
    // Each pass overwrites the same file, and its name has to match good.keeps, since the options
    // name only the .keeps file and the facts are looked for beside it.
    dir.write("good.facts", text);
    EXPECT_FALSE(analyzePackage(options, error).has_value()) << text;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::ckeeps
