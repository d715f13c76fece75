/* The C side of the ownership run (Own-1.0.gir): each function does with
   the memory it is given what its annotations say C may do, and checks
   what it was given; AddressSanitizer and LeakSanitizer see the rest.
   Strings C keeps are static or interned, so that a wrapper that frees
   one frees memory that was never allocated; objects C keeps are counted,
   so that one released by a wrapper that did not own it is seen. */
#include <glib-object.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int faults;

static void fault(const char *format, ...) {
  va_list args;
  va_start(args, format);
  fputs("FAULT: ", stderr);
  vfprintf(stderr, format, args);
  fputc('\n', stderr);
  va_end(args);
  faults++;
}

/* Objects: every one alive is counted. */
typedef struct {
  GObject parent;
  gint id;
} OwnKeeper;
typedef struct {
  GObjectClass parent_class;
} OwnKeeperClass;

G_DEFINE_TYPE(OwnKeeper, own_keeper, G_TYPE_OBJECT)

static int live_keepers;

static void own_keeper_finalize(GObject *object) {
  live_keepers--;
  G_OBJECT_CLASS(own_keeper_parent_class)->finalize(object);
}

static void own_keeper_class_init(OwnKeeperClass *klass) {
  G_OBJECT_CLASS(klass)->finalize = own_keeper_finalize;
}

static void own_keeper_init(OwnKeeper *keeper) {
  (void)keeper;
  live_keepers++;
}

OwnKeeper *own_keeper_new(gint id) {
  OwnKeeper *k = g_object_new(own_keeper_get_type(), NULL);
  k->id = id;
  return k;
}

gint own_keeper_get_id(OwnKeeper *keeper) { return keeper->id; }

/* The objects C keeps for the whole run and lends (transfer none). */
static OwnKeeper *kept[3];

static OwnKeeper *kept_keeper(gsize i) {
  if (kept[i % 3] == NULL) kept[i % 3] = own_keeper_new((gint)(i % 3) + 1);
  return kept[i % 3];
}

/* A boxed structure that holds a string. */
typedef struct {
  gchar *text;
} OwnLabel;

static OwnLabel *own_label_copy(const OwnLabel *label) {
  OwnLabel *copy = g_new0(OwnLabel, 1);
  copy->text = g_strdup(label->text);
  return copy;
}

static void own_label_free(OwnLabel *label) {
  g_free(label->text);
  g_free(label);
}

G_DEFINE_BOXED_TYPE(OwnLabel, own_label, own_label_copy, own_label_free)

void own_rewrite_labels(OwnLabel *labels, gsize n_labels) {
  for (gsize i = 0; i < n_labels; i++) {
    g_free(labels[i].text);
    labels[i].text = g_strdup("rewritten");
  }
}

typedef struct {
  gint x, y, width, height;
} OwnRect;

/* Arrays C fills in the caller's memory: the room must come zeroed. */
void own_fill_names(const gchar **names, gsize n_names) {
  for (gsize i = 0; i < n_names; i++) {
    if (names[i] != NULL) fault("fill_names: room %zu was not zeroed", i);
    names[i] = i % 2 ? "odd" : g_intern_static_string("even");
  }
}

void own_fill_keepers(OwnKeeper **keepers, gsize n_keepers) {
  for (gsize i = 0; i < n_keepers; i++) {
    if (keepers[i] != NULL) fault("fill_keepers: room %zu was not zeroed", i);
    keepers[i] = kept_keeper(i);
  }
}

/* Fills one less than the room, new objects handed over. */
void own_fill_new_keepers(OwnKeeper **keepers, gsize *n_keepers) {
  const gsize filled = *n_keepers > 0 ? *n_keepers - 1 : 0;
  for (gsize i = 0; i < *n_keepers; i++)
    if (keepers[i] != NULL) fault("fill_new_keepers: room %zu was not zeroed", i);
  for (gsize i = 0; i < filled; i++) keepers[i] = own_keeper_new(100 + (gint)i);
  *n_keepers = filled;
}

/* Reads the caller's strings, lent, and puts strings of its own in place
   of every other one; fails for a first string "fail", after it has. */
gboolean own_rewrite_names(gchar **names, gsize n_names, GError **error) {
  for (gsize i = 0; i < n_names; i++) {
    if (names[i] == NULL || strlen(names[i]) == 0) fault("rewrite_names: no name %zu", i);
    if (i % 2) names[i] = (gchar *)"replaced";
  }
  if (n_names > 0 && strcmp(names[0], "fail") == 0) {
    g_set_error_literal(error, g_quark_from_static_string("own-error"), 1, "asked to fail");
    return FALSE;
  }
  return TRUE;
}

/* Takes the caller's objects over and hands back new ones. */
void own_rewrite_keepers(OwnKeeper **keepers, gsize n_keepers) {
  for (gsize i = 0; i < n_keepers; i++) {
    const gint id = keepers[i]->id;
    g_object_unref(keepers[i]);
    keepers[i] = own_keeper_new(id + 1000);
  }
}

/* Sets every value of the block anew: what each held is freed. */
void own_rewrite_values(GValue *values, guint n_values) {
  for (guint i = 0; i < n_values; i++) {
    if (G_VALUE_HOLDS_STRING(&values[i])) {
      gchar *upper = g_ascii_strup(g_value_get_string(&values[i]), -1);
      g_value_take_string(&values[i], upper);
    } else if (G_VALUE_HOLDS_INT(&values[i])) {
      g_value_set_int(&values[i], 2 * g_value_get_int(&values[i]));
    } else {
      fault("rewrite_values: value %u holds %s", i, G_VALUE_TYPE_NAME(&values[i]));
    }
  }
}

/* The lengths of the strings and the integers, added. */
gint own_measure_values(const GValue *values, guint n_values) {
  gint sum = 0;
  for (guint i = 0; i < n_values; i++) {
    if (G_VALUE_HOLDS_STRING(&values[i]))
      sum += (gint)strlen(g_value_get_string(&values[i]));
    else if (G_VALUE_HOLDS_INT(&values[i]))
      sum += g_value_get_int(&values[i]);
    else
      fault("measure_values: value %u holds %s", i, G_VALUE_TYPE_NAME(&values[i]));
  }
  return sum;
}

/* Two attributes, then FALSE with the outs left as they are. */
gboolean own_next_attribute(const gchar **name, gchar **value) {
  static int next;
  if (next == 2) {
    next = 0;
    return FALSE;
  }
  *name = next == 0 ? "first" : "second";
  *value = g_strdup_printf("%d", next);
  next++;
  return TRUE;
}

/* Leaves both outs unwritten when the text is no number. */
void own_parse_number(const gchar *text, gint *number, gunichar *first) {
  if (text[0] < '0' || text[0] > '9') return;
  *number = atoi(text);
  *first = g_utf8_get_char(text);
}

typedef void (*OwnMeasure)(gint *minimum, gint *natural, OwnRect *rect, gchar **label,
                           gpointer user_data);

/* Calls the handler with no outs wanted, then with all of them. */
gchar *own_call_measure(OwnMeasure measure, gpointer user_data) {
  measure(NULL, NULL, NULL, NULL, user_data);
  gint minimum = -1, natural = -1;
  OwnRect rect = {0, 0, 0, 0};
  gchar *label = NULL;
  measure(&minimum, NULL, NULL, &label, user_data);
  g_free(label);
  label = NULL;
  measure(&minimum, &natural, &rect, &label, user_data);
  gchar *report = g_strdup_printf("%d %d %d,%d,%d,%d %s", minimum, natural, rect.x, rect.y,
                                  rect.width, rect.height, label ? label : "(null)");
  g_free(label);
  return report;
}

typedef void (*OwnGetValue)(GValue *value, gpointer user_data);

/* Asks the handler for a value twice: in a GValue left empty, which takes
   the type of the handler's, and in one initialised to a string. */
gchar *own_call_get_value(OwnGetValue get_value, gpointer user_data) {
  GValue empty = G_VALUE_INIT;
  get_value(&empty, user_data);
  if (!G_IS_VALUE(&empty)) fault("call_get_value: the empty GValue was left empty");
  GValue text = G_VALUE_INIT;
  g_value_init(&text, G_TYPE_STRING);
  get_value(&text, user_data);
  gchar *contents = g_strdup_value_contents(&empty);
  gchar *report = g_strdup_printf("%s %s %s", G_VALUE_TYPE_NAME(&empty), contents,
                                  g_value_get_string(&text));
  g_free(contents);
  if (G_IS_VALUE(&empty)) g_value_unset(&empty);
  g_value_unset(&text);
  return report;
}

/* Asks for a value in a GValue initialised to an object type, which no
   number can become. */
void own_call_get_object_value(OwnGetValue get_value, gpointer user_data) {
  GValue object = G_VALUE_INIT;
  g_value_init(&object, G_TYPE_OBJECT);
  get_value(&object, user_data);
  fault("call_get_object_value: the handler's value was dropped without a word");
  g_value_unset(&object);
}

typedef gint (*OwnVisitValues)(const GValue *values, guint n_values, gpointer user_data);

/* Lends the handler a block of values, and frees them itself. */
gint own_call_visit_values(OwnVisitValues visit, gpointer user_data) {
  GValue values[2] = {G_VALUE_INIT, G_VALUE_INIT};
  g_value_init(&values[0], G_TYPE_STRING);
  g_value_take_string(&values[0], g_strdup("visited"));
  g_value_init(&values[1], G_TYPE_INT);
  g_value_set_int(&values[1], 5);
  const gint result = visit(values, 2, user_data);
  g_value_unset(&values[0]);
  g_value_unset(&values[1]);
  return result;
}

int own_live_keepers(void) { return live_keepers; }

/* The objects C kept must be alive, each with C's one reference; they
   are released, after which no object may be left. Gives the faults. */
int own_finish(void) {
  for (int i = 0; i < 3; i++) {
    if (kept[i] == NULL) continue;
    if (G_OBJECT(kept[i])->ref_count != 1)
      fault("a kept object has %u references", G_OBJECT(kept[i])->ref_count);
    g_object_unref(kept[i]);
    kept[i] = NULL;
  }
  if (live_keepers != 0) fault("%d objects were never released", live_keepers);
  return faults;
}
