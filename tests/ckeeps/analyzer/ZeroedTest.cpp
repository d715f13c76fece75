// The copy and free of boxed types given a zero-filled block of the public
// size, on small C texts: each flagged form beside the near miss that is
// read as a copy.
#include <gtest/gtest.h>

#include <sstream>

#include "Analyzer.h"
#include "TestUtil.h"

namespace corvane::ckeeps {
namespace {
namespace CORVANE_UNITY_ID {

using test::TempDir;

// GLib's registration as G_DEFINE_BOXED_TYPE writes it, and its critical
// check as g_return_val_if_fail expands (its condition in a statement
// expression, as G_LIKELY writes it).
constexpr const char* kGLibLike = R"(
#include <stdlib.h>
typedef unsigned long GType;
typedef void *(*GBoxedCopyFunc) (void *);
typedef void (*GBoxedFreeFunc) (void *);
GType g_boxed_type_register_static (const char *name, GBoxedCopyFunc copy, GBoxedFreeFunc free);
void g_return_if_fail_warning (const char *domain, const char *fn, const char *expr);
void g_object_unref (void *object);
#define g_return_val_if_fail(expr, val) do { \
    if (__builtin_expect (({ int b_; if (expr) b_ = 1; else b_ = 0; b_; }), 1)) { } \
    else { g_return_if_fail_warning ("d", __func__, #expr); return (val); } } while (0)
#define DEFINE_BOXED(TypeName, type_name, copy_func, free_func) \
  GType type_name##_get_type (void) \
  { return g_boxed_type_register_static (#TypeName, (GBoxedCopyFunc) copy_func, \
                                         (GBoxedFreeFunc) free_func); }
)";

// Reads past the public size: through a cast to the private structure, in
// the copy (on the side of its test of the block itself) or a function it
// calls; the near miss reads it only under a flag a zeroed block leaves
// clear.
constexpr const char* kPrivate = R"(
typedef struct { GType type; int name; } Fields;
typedef struct { Fields s; int *parent_refcount; unsigned len; void *fields; } FieldsImpl;
#define FIELDS_LEN(s) (((FieldsImpl *) (s))->len)
Fields *fields_copy (const Fields *f)
{ g_return_val_if_fail (f != NULL, NULL);
  FieldsImpl *n = calloc (1, sizeof *n); n->len = FIELDS_LEN (f); return &n->s; }
static Fields *fields_copy_conditional (const Fields *f) { if (f) return fields_copy (f);
  return NULL; }
DEFINE_BOXED (Fields, fields, fields_copy_conditional, free)
typedef struct { int flags; int offset; } Run;
typedef struct { Run run; void *extra; } RunPrivate;
static unsigned run_extra_len (const Run *r) { const RunPrivate *p = (const RunPrivate *) r;
  return p->extra != NULL; }
Run *run_copy (const Run *r) { Run *n = malloc (sizeof (RunPrivate)); *n = *r;
  n->offset += run_extra_len (r); return n; }
DEFINE_BOXED (Run, run, run_copy, free)
typedef struct { int flags; int offset; } Item;
typedef struct { Item item; int char_offset; } ItemPrivate;
Item *item_copy (const Item *i)
{ ItemPrivate *n = malloc (sizeof *n); n->item = *i;
  if (i->flags & 1) n->char_offset = ((const ItemPrivate *) i)->char_offset;
  return &n->item; }
DEFINE_BOXED (Item, item, item_copy, free)
)";

// Needs a pointer a zeroed block holds as NULL: referenced through a
// function that checks it, given to a constructor that checks it,
// dereferenced, unreferenced by the free (a GLib function known by its
// name); the near misses test it first, leave the function when it is
// NULL, or give it to a copy that does.
constexpr const char* kNullFields = R"(
typedef struct { int refs; } Buffer;
Buffer *buffer_ref (Buffer *b) { g_return_val_if_fail (b != NULL, NULL); b->refs++; return b; }
static inline Buffer *buffer_ref_inline (Buffer *b) { return buffer_ref (b); }
typedef struct { Buffer *buffer; int flags; } Frame;
Frame *frame_copy (Frame *f)
{ Frame *c = malloc (sizeof *c); *c = *f; c->buffer = buffer_ref_inline (f->buffer); return c; }
DEFINE_BOXED (Frame, frame, frame_copy, free)
typedef struct { Buffer *buffer; int flags; } Slot;
Slot *slot_copy (Slot *s)
{ Slot *c = malloc (sizeof *c); *c = *s; if (s->buffer) c->buffer = buffer_ref (s->buffer);
  return c; }
DEFINE_BOXED (Slot, slot, slot_copy, free)
typedef struct { char *target; int flags; } Entry;
Entry *entry_new (const char *target, int flags)
{ g_return_val_if_fail (target != NULL, NULL); Entry *e = malloc (sizeof *e);
  e->target = (char *) target; e->flags = flags; return e; }
Entry *entry_copy (const Entry *e)
{ g_return_val_if_fail (e != NULL, NULL); return entry_new (e->target, e->flags); }
DEFINE_BOXED (Entry, entry, entry_copy, free)
typedef struct { int refs; } Font;
static Font *font_copy (const Font *f) { if (f == NULL) return NULL; Font *n = malloc (sizeof *n);
  n->refs = f->refs; return n; }
typedef struct { Font *font; int size; } Face;
Face *face_copy (const Face *f) { Face *n = malloc (sizeof *n); *n = *f;
  n->font = font_copy (f->font); return n; }
DEFINE_BOXED (Face, face, face_copy, free)
typedef struct { char *target; int flags; } Name;
Name *name_copy (const Name *n)
{ if (n->target == NULL) return calloc (1, sizeof *n);
  return (Name *) entry_new (n->target, n->flags); }
DEFINE_BOXED (Name, name, name_copy, free)
typedef struct { int len; } Text;
typedef struct { Text *text; int len; } Span;
Span *span_copy (const Span *s) { Span *n = malloc (sizeof *n); *n = *s; n->len = s->text->len;
  return n; }
DEFINE_BOXED (Span, span, span_copy, free)
typedef struct { void *object; } Holder;
Holder *holder_copy (const Holder *h) { Holder *n = malloc (sizeof *n); *n = *h; return n; }
void holder_free (Holder *h) { g_object_unref (h->object); free (h); }
DEFINE_BOXED (Holder, holder, holder_copy, holder_free)
typedef struct { void *object; } Owner;
void owner_free (Owner *o) { if (o->object != NULL) g_object_unref (o->object); free (o); }
DEFINE_BOXED (Owner, owner, holder_copy, owner_free)
)";

std::string boxedRecords(const TempDir& dir, const std::string& name, const std::string& code) {
  const auto source = dir.write(name + "/" + name + ".c", std::string(kGLibLike) + code);
  dir.write(name + "/compile_commands.json", R"([{"directory": ")" + source.parent_path().string() +
                                                 R"(", "command": "cc -c )" + name +
                                                 R"(.c", "file": ")" + name + R"(.c"}])");
  AnalyzerOptions options;
  options.package = name;
  options.version = "1";
  options.compileCommandsDir = (dir.path() / name).string();
  options.sourceRoot = options.compileCommandsDir;
  std::string error;
  const std::optional<AnalyzerResult> result = analyzePackage(options, error);
  EXPECT_TRUE(result.has_value()) << error;
  if (!result) return "";
  EXPECT_EQ(result->counts.unitErrors, 0U) << result->unitErrors.front();
  return result->facts.substr(std::min(result->facts.find("boxed\t"), result->facts.size()));
}

// The verdict and witness of one type's record, "VERDICT WITNESS".
std::string boxedVerdict(const std::string& records, const std::string& type) {
  std::istringstream in(records);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    if (f.size() >= 6 && f[1] == type) return f[4] + (f.size() == 7 ? " " + f[6] : "");
  }
  return "no record of " + type;
}

TEST(CKeepsZeroed, ACopyThatReadsAPrivateStructurePastThePublicSize) {
  TempDir dir;
  const std::string records = boxedRecords(dir, "private", kPrivate);
  // The public structure is 16 bytes; its private one's length ends at 28.
  EXPECT_EQ(boxedVerdict(records, "Fields"),
            "reads-beyond fields_copy_conditional reads 28 of 16 bytes: private.c:23 fields_copy > "
            "private.c:22 FieldsImpl.len")
      << records;
  EXPECT_EQ(boxedVerdict(records, "Run"),
            "reads-beyond run_copy reads 16 of 8 bytes: private.c:31 run_extra_len > private.c:29 "
            "RunPrivate.extra")
      << records;
  EXPECT_EQ(boxedVerdict(records, "Item"), "copy") << records;
}

TEST(CKeepsZeroed, ACopyOrFreeThatNeedsAPointerAZeroedBlockHoldsAsNull) {
  TempDir dir;
  const std::string records = boxedRecords(dir, "fields", kNullFields);
  const std::pair<const char*, const char*> rows[] = {
      {"Frame", "needs-field frame_copy fields.c:22 buffer to buffer_ref_inline[0]"},
      {"Slot", "copy"},
      {"Entry", "needs-field entry_copy fields.c:34 target to entry_new[0]"},
      {"Name", "copy"},
      {"Face", "copy"},
      {"Span", "needs-field span_copy fields.c:50 text"},
      {"Holder", "needs-field holder_free fields.c:55 object to g_object_unref[0]"},
      {"Owner", "copy"},
  };
  for (const auto& [type, verdict] : rows)
    EXPECT_EQ(boxedVerdict(records, type), verdict) << records;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::ckeeps
