/* The C side of the run of an attribute iterator used after its list is
 * collected (Pango-attrs.gir): the attributes are of a class of the run's
 * own, which counts them alive, and the iterator is walked here, attribute
 * by attribute, in code the sanitizer sees (Pango's own walks of the same
 * array do not show). */
#include <pango/pango.h>
#include <stdio.h>

static int faults;
static int live;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

/* Pango's iterator as pango-attributes-private.h (1.50) lays it out: the
 * array is the list's own, not a copy. */
struct IteratorLayout {
  GPtrArray* attrs;
  guint n_attrs;
  GPtrArray* attribute_stack;
  guint attr_index;
  guint start_index;
  guint end_index;
};

typedef struct {
  PangoAttribute attr;
  int mark;
} Counted;

enum { kMark = 0x5a5a };

static PangoAttribute* counted_copy(const PangoAttribute* attr);

static void counted_destroy(PangoAttribute* attr) {
  if (((Counted*)attr)->mark != kMark) fault("an attribute destroyed twice");
  ((Counted*)attr)->mark = 0;
  g_free(attr);
  live--;
}

static gboolean counted_equal(const PangoAttribute* a, const PangoAttribute* b) {
  return a == b;
}

static PangoAttrClass counted_class = {0, counted_copy, counted_destroy, counted_equal};

static PangoAttribute* counted(guint start, guint end) {
  if (counted_class.type == 0) counted_class.type = pango_attr_type_register("attrs-counted");
  Counted* c = g_new0(Counted, 1);
  pango_attribute_init(&c->attr, &counted_class);
  c->attr.start_index = start;
  c->attr.end_index = end;
  c->mark = kMark;
  live++;
  return &c->attr;
}

static PangoAttribute* counted_copy(const PangoAttribute* attr) {
  return counted(attr->start_index, attr->end_index);
}

PangoAttribute* attrs_counted_new(guint start, guint end) {
  return counted(start, end);
}

/* The number of attributes of the run's class the iterator walks over,
 * read through the array it points at. */
int attrs_walk(PangoAttrIterator* iterator) {
  const struct IteratorLayout* it = (const struct IteratorLayout*)iterator;
  int n = 0;
  if (it->attrs == NULL) return 0;
  for (guint i = 0; i < it->attrs->len; i++) {
    const Counted* c = g_ptr_array_index(it->attrs, i);
    if (c->attr.klass != &counted_class || c->mark != kMark)
      fault("the iterator walks over an attribute that is not the run's");
    else
      n++;
  }
  return n;
}

/* The value of an integer attribute, read here through the cast Pango
 * gave back, which is the attribute's own memory. */
int attrs_int_value(PangoAttrInt* attr) {
  return attr->value;
}

int attrs_live(void) {
  return live;
}

int attrs_finish(void) {
  return faults;
}
