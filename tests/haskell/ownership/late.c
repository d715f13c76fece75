/* The C side of the run of what C uses after a call returns (Gio-late.gir):
 * asynchronous operations that read what they were lent, and call the
 * progress callback they were given, from the main loop, long after the
 * call returned; handlers called twice whose values C takes over; a queue
 * and a regular expression's match as GLib makes them. Every read of the
 * caller's memory happens here, in code the sanitizer sees. */
#include <gio/gio.h>
#include <stdio.h>
#include <string.h>

typedef GObject *(*LateMakeObject)(gpointer);
typedef struct {
  int value;
} LateBox;
typedef LateBox *(*LateMakeBox)(gpointer);
typedef GVariant *(*LateMakeVariant)(gpointer);

static int faults;
static int live_objects;

static void fault(const char *what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

static LateBox *late_box_copy(const LateBox *b) {
  LateBox *c = g_new(LateBox, 1);
  c->value = b->value;
  return c;
}

static void late_box_free(LateBox *b) {
  g_free(b);
}

G_DEFINE_BOXED_TYPE(LateBox, late_box, late_box_copy, late_box_free)

/* An operation in flight: what it was lent, read when it completes. */
typedef struct {
  GTask *task;
  const guint8 *bytes;
  gsize count;
  const GOutputVector *vectors;
  gsize n_vectors;
  const gchar *const *lines;
  GFileProgressCallback progress;
  gpointer progress_data;
  int steps;
} Pending;

static int pending;

static void pending_free(gpointer data) {
  g_free(data);
}

/* Completes the operation on a later turn of the main loop: reads what
 * it was lent, a byte at a time, and gives it back as the result. */
static gboolean complete_later(gpointer data) {
  Pending *p = data;
  if (p->progress != NULL && p->steps > 0) {
    p->steps--;
    p->progress(3 - p->steps, 3, p->progress_data);
    return G_SOURCE_CONTINUE;
  }
  GString *read = g_string_new(NULL);
  for (gsize i = 0; i < p->count; i++) g_string_append_c(read, (char)p->bytes[i]);
  for (gsize v = 0; v < p->n_vectors; v++) {
    const guint8 *b = p->vectors[v].buffer;
    for (gsize i = 0; i < p->vectors[v].size; i++) g_string_append_c(read, (char)b[i]);
  }
  for (const gchar *const *l = p->lines; l != NULL && *l != NULL; l++) {
    if (l != p->lines) g_string_append_c(read, ' ');
    for (const gchar *c = *l; *c != '\0'; c++) g_string_append_c(read, *c);
  }
  GTask *task = p->task;
  pending--;
  g_task_return_pointer(task, g_string_free(read, FALSE), g_free);
  g_object_unref(task);
  return G_SOURCE_REMOVE;
}

static Pending *start(GAsyncReadyCallback callback, gpointer user_data) {
  Pending *p = g_new0(Pending, 1);
  p->task = g_task_new(NULL, NULL, callback, user_data);
  g_task_set_task_data(p->task, p, pending_free);
  pending++;
  g_idle_add(complete_later, p);
  return p;
}

void late_write_async(const void *buffer, gsize count, GAsyncReadyCallback callback,
                      gpointer user_data) {
  Pending *p = start(callback, user_data);
  p->bytes = buffer;
  p->count = count;
}

void late_writev_async(const GOutputVector *vectors, gsize n_vectors,
                       GAsyncReadyCallback callback, gpointer user_data) {
  Pending *p = start(callback, user_data);
  p->vectors = vectors;
  p->n_vectors = n_vectors;
}

void late_write_lines_async(const gchar *const *lines, GAsyncReadyCallback callback,
                            gpointer user_data) {
  Pending *p = start(callback, user_data);
  p->lines = lines;
}

void late_move_async(int steps, GFileProgressCallback progress_callback,
                     gpointer progress_callback_data, GAsyncReadyCallback callback,
                     gpointer user_data) {
  Pending *p = start(callback, user_data);
  p->progress = progress_callback;
  p->progress_data = progress_callback_data;
  p->steps = steps;
}

gchar *late_write_finish(GAsyncResult *result) {
  return g_task_propagate_pointer(G_TASK(result), NULL);
}

/* The operations not yet completed. */
int late_pending(void) {
  return pending;
}

static void object_gone(gpointer data, GObject *where) {
  (void)data;
  (void)where;
  live_objects--;
}

/* Counts the object among those alive until it is finalized. */
static void watch(GObject *o) {
  if (g_object_get_data(o, "late-watched") != NULL) return;
  g_object_set_data(o, "late-watched", o);
  live_objects++;
  g_object_weak_ref(o, object_gone, NULL);
}

/* Everything the memory stream holds, read through GIO. */
gchar *late_read_stream(GMemoryInputStream *stream) {
  watch(G_OBJECT(stream));
  GString *out = g_string_new(NULL);
  char buf[4];
  gssize n;
  while ((n = g_input_stream_read(G_INPUT_STREAM(stream), buf, sizeof buf, NULL, NULL)) > 0)
    g_string_append_len(out, buf, n);
  return g_string_free(out, FALSE);
}

gchar *late_password_text(GTlsPassword *password) {
  gsize length = 0;
  watch(G_OBJECT(password));
  const guchar *value = g_tls_password_get_value(password, &length);
  GString *out = g_string_new(NULL);
  for (gsize i = 0; i < length; i++) g_string_append_c(out, (char)value[i]);
  return g_string_free(out, FALSE);
}

GQueue *late_queue_of_two(void) {
  /* Allocated as the wrapper frees it. */
  GQueue *q = g_new0(GQueue, 1);
  g_queue_push_tail(q, g_strdup("first"));
  g_queue_push_tail(q, g_strdup("second"));
  return q;
}

/* Whether the block is allocated, as the sanitizer's allocator knows it
 * (sanitizer/allocator_interface.h, which not every compiler installs);
 * without the sanitizer, nothing tells. */
#if defined(__SANITIZE_ADDRESS__)
int __sanitizer_get_ownership(const volatile void *p);
gboolean late_block_allocated(gpointer block) {
  return __sanitizer_get_ownership(block) != 0;
}
#else
gboolean late_block_allocated(gpointer block) {
  return block != NULL;
}
#endif

GRegex *late_regex_new(const gchar *pattern) {
  return g_regex_new(pattern, 0, 0, NULL);
}

/* The string the match was made in, read here. */
gchar *late_match_text(const GMatchInfo *match_info) {
  const gchar *s = g_match_info_get_string(match_info);
  return g_strndup(s, strlen(s));
}

GObject *late_object_new(void) {
  GObject *o = g_object_new(G_TYPE_OBJECT, NULL);
  watch(o);
  return o;
}

GVariant *late_variant_new(int value) {
  return g_variant_ref_sink(g_variant_new_int32(value));
}

/* Each handler is called twice; C takes what it returns, reads it and
 * releases it. Gives the number of values that were what C wanted. */
int late_call_object_twice(LateMakeObject func, gpointer user_data) {
  int good = 0;
  for (int i = 0; i < 2; i++) {
    GObject *o = func(user_data);
    if (o == NULL || !G_IS_OBJECT(o) || o->ref_count < 2) {
      fault("the handler's object is not C's own reference beside the handler's");
    } else {
      good++;
    }
    if (o != NULL) g_object_unref(o);
  }
  return good;
}

int late_call_box_twice(LateMakeBox func, gpointer user_data) {
  int good = 0;
  for (int i = 0; i < 2; i++) {
    LateBox *b = func(user_data);
    if (b == NULL || b->value != 7) {
      fault("the handler's box is not its value");
    } else {
      good++;
    }
    if (b != NULL) g_boxed_free(late_box_get_type(), b);
  }
  return good;
}

int late_call_variant_twice(LateMakeVariant func, gpointer user_data) {
  int good = 0;
  for (int i = 0; i < 2; i++) {
    GVariant *v = func(user_data);
    if (v == NULL || !g_variant_is_of_type(v, G_VARIANT_TYPE_INT32) ||
        g_variant_get_int32(v) != 11) {
      fault("the handler's variant is not its value");
    } else {
      good++;
    }
    if (v != NULL) g_variant_unref(v);
  }
  return good;
}

int late_live_objects(void) {
  return live_objects;
}

/* The number of faults C found; any value still alive is one. */
int late_finish(void) {
  if (pending != 0) fault("an operation never completed");
  return faults;
}
