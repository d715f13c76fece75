/* The C side of the run of what GLib, GObject and GIO keep past a call
 * (Gio-kept.gir): a signal group whose handler is emitted twice; a static
 * quark's string read back; a source, made from a table of functions and
 * given a poll record, whose functions read both as the main loop runs it;
 * the heap in use, to measure what the wrappers keep per call, with the
 * callback functions, idle sources and closures those calls are given;
 * markup parsers pushed on a context and read as it parses; the string of
 * a match read through a second reference; and the peer of
 * a D-Bus connection, which notes the flags of each call it receives.
 * Every read of what the caller lent happens here, in code the sanitizer
 * sees: GLib's own reads do not show. */
#include <gio/gio.h>
#include <stdio.h>
#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static int faults;
/* The program is linked with the threaded run-time system, whose
 * finalizers release values in threads of their own: the counts those
 * releases change are atomic. */
static int live_objects;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

static void object_gone(gpointer data, GObject* where) {
  (void)data;
  (void)where;
  g_atomic_int_add(&live_objects, -1);
}

/* Counts the object among those alive until it is finalized. */
static void watch(GObject* o) {
  g_atomic_int_inc(&live_objects);
  g_object_weak_ref(o, object_gone, NULL);
}

int kept_live_objects(void) {
  return g_atomic_int_get(&live_objects);
}

/* A signal group's target: an object with one signal, "poke". */
typedef struct {
  GObject parent;
} KeptTarget;
typedef struct {
  GObjectClass parent;
} KeptTargetClass;

static GType kept_target_get_type(void);
G_DEFINE_TYPE(KeptTarget, kept_target, G_TYPE_OBJECT)

static guint poke_signal;

static void kept_target_class_init(KeptTargetClass* klass) {
  poke_signal = g_signal_new("poke", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, NULL, NULL,
                             NULL, G_TYPE_NONE, 0);
}

static void kept_target_init(KeptTarget* self) {
  (void)self;
}

/* A group without a target yet: GObject takes handlers only before its
 * first target, and keeps them for as long as the group lives, connecting
 * them to every target it is given. */
GSignalGroup* kept_signal_group_new(void) {
  GSignalGroup* group = g_signal_group_new(kept_target_get_type());
  watch(G_OBJECT(group));
  return group;
}

/* Emits the signal on the group's target, giving it one first. */
void kept_signal_group_emit(GSignalGroup* group) {
  GObject* target = g_signal_group_dup_target(group);
  if (target == NULL) {
    target = g_object_new(kept_target_get_type(), NULL);
    watch(target);
    g_signal_group_set_target(group, target);
  }
  g_signal_emit(target, poke_signal, 0);
  g_object_unref(target);
}

/* The string GLib keeps for the quark, read a byte at a time. */
gchar* kept_quark_text(GQuark quark) {
  const gchar* s = g_quark_to_string(quark);
  GString* out = g_string_new(NULL);
  for (const gchar* c = s; c != NULL && *c != '\0'; c++) g_string_append_c(out, *c);
  return g_string_free(out, FALSE);
}

/* A source with the counts of what the main loop called. */
typedef struct {
  GSource source;
  int dispatched;
  /* Where the finalizer says the source was finalized (0: nowhere). */
  int slot;
} KeptSource;

/* Whether the source watched in each slot was finalized. */
static gboolean finalized_slots[64];
static int slots_used;

static int ready_fds[2] = {-1, -1};
static int sources_running;
/* The sources attached, each with a reference of C's own: a program's
 * sources live as long as it does. */
static GPtrArray* sources;

static gboolean kept_prepare(GSource* source, gint* timeout);
static gboolean kept_check(GSource* source);
static gboolean kept_dispatch(GSource* source, GSourceFunc callback, gpointer data);
static gboolean kept_dispatch_once(GSource* source, GSourceFunc callback, gpointer data);

/* The table the source was made with, read through the pointer GLib
 * keeps in it, up to its finalizer: GLib reads that at the source's last
 * release, and the source may be given a table of the wrapper's that
 * calls it, so it is not compared. */
static void read_funcs(GSource* source) {
  const GSourceFuncs* f = source->source_funcs;
  if (f->prepare != kept_prepare || f->check != kept_check ||
      (f->dispatch != kept_dispatch && f->dispatch != kept_dispatch_once) || f->finalize == NULL)
    fault("the source's functions are not those it was made with");
}

/* Whether a poll record the source was given says its descriptor is
 * ready, read through the pointers GLib keeps. */
static gboolean polls_ready(GSource* source) {
  gboolean ready = FALSE;
  for (GSList* l = source->poll_fds; l != NULL; l = l->next) {
    const GPollFD* p = l->data;
    if (p->fd != ready_fds[0]) fault("the source's poll record is not the one it was given");
    if ((p->revents & G_IO_IN) != 0) ready = TRUE;
  }
  return ready;
}

static gboolean kept_prepare(GSource* source, gint* timeout) {
  read_funcs(source);
  *timeout = -1;
  return FALSE;
}

static gboolean kept_check(GSource* source) {
  read_funcs(source);
  return polls_ready(source);
}

static gboolean kept_dispatch(GSource* source, GSourceFunc callback, gpointer data) {
  (void)callback;
  (void)data;
  read_funcs(source);
  KeptSource* k = (KeptSource*)source;
  k->dispatched++;
  if (k->dispatched < 2) return G_SOURCE_CONTINUE;
  sources_running--;
  return G_SOURCE_REMOVE;
}

/* A source that its first dispatch removes. */
static gboolean kept_dispatch_once(GSource* source, GSourceFunc callback, gpointer data) {
  (void)callback;
  (void)data;
  read_funcs(source);
  ((KeptSource*)source)->dispatched++;
  return G_SOURCE_REMOVE;
}

/* Called at the source's last release, after it was destroyed or not:
 * the table it reads must still be there. */
static void kept_finalize(GSource* source) {
  read_funcs(source);
  g_atomic_int_set(&finalized_slots[((KeptSource*)source)->slot], TRUE);
}

void kept_source_funcs_fill(GSourceFuncs* funcs) {
  funcs->prepare = kept_prepare;
  funcs->check = kept_check;
  funcs->dispatch = kept_dispatch;
  funcs->finalize = kept_finalize;
}

/* Likewise, of a source whose first dispatch removes it. */
void kept_source_funcs_fill_once(GSourceFuncs* funcs) {
  kept_source_funcs_fill(funcs);
  funcs->dispatch = kept_dispatch_once;
}

/* The data of the callback a source is marked with, by which GLib's
 * searches by table find it. */
static int marker;

static gboolean marked_callback(gpointer data) {
  (void)data;
  return G_SOURCE_CONTINUE;
}

void kept_source_mark(GSource* source) {
  g_source_set_callback(source, marked_callback, &marker, NULL);
}

gpointer kept_source_marker(void) {
  return &marker;
}

gboolean kept_source_is(GSource* source, GSource* other) {
  return source == other;
}

/* A source whose table C replaced with a table of its own before it was
 * attached (g_source_set_funcs, unseen by the wrappers): its address, and
 * whether its finalizer, C's, ran. */
static gpointer replaced_source;
static gboolean replaced_freed;

static void replaced_finalize(GSource* source) {
  read_funcs(source);
  g_atomic_int_set(&replaced_freed, TRUE);
}

static GSourceFuncs replaced_funcs = {kept_prepare, kept_check, kept_dispatch, replaced_finalize,
                                      NULL, NULL};

void kept_source_replace_funcs(GSource* source) {
  replaced_source = source;
  g_source_set_funcs(source, &replaced_funcs);
}

static void count_datum(GQuark key, gpointer data, gpointer count) {
  (void)key;
  (void)data;
  (*(int*)count)++;
}

/* Whether the source whose table C replaced was freed; once it is, what
 * its address still keys in GLib's dataset, which a later value may have,
 * is a fault. */
gboolean kept_source_replaced_freed(void) {
  static gboolean seen;
  if (!g_atomic_int_get(&replaced_freed)) return FALSE;
  if (!seen) {
    seen = TRUE;
    int count = 0;
    g_dataset_foreach(replaced_source, count_datum, &count);
    if (count > 0) {
      printf("FAULT (C): %d data still keyed under the freed source's address\n", count);
      fflush(stdout);
      faults++;
    }
  }
  return TRUE;
}

/* A slot of its own, which its finalizer marks, for a source made from
 * kept_source_size's size. */
int kept_source_watch(GSource* source) {
  if (slots_used + 1 >= (int)G_N_ELEMENTS(finalized_slots)) {
    fault("no slot left to watch a source");
    return 0;
  }
  ((KeptSource*)source)->slot = ++slots_used;
  return slots_used;
}

gboolean kept_source_finalized(int slot) {
  return g_atomic_int_get(&finalized_slots[slot]);
}

/* The times the source was dispatched. */
int kept_source_dispatched(GSource* source) {
  return ((KeptSource*)source)->dispatched;
}

/* Attached to the main context, whose reference is dropped when the
 * source is destroyed: the program's is then the last. */
void kept_source_attach_only(GSource* source) {
  g_source_attach(source, NULL);
}

void kept_source_destroy(GSource* source) {
  g_source_destroy(source);
}

guint kept_source_size(void) {
  return sizeof(KeptSource);
}

/* The reading end of a pipe that holds a byte: always ready. */
int kept_ready_fd(void) {
  if (ready_fds[0] < 0) {
    if (pipe(ready_fds) != 0 || write(ready_fds[1], "x", 1) != 1) fault("no pipe");
  }
  return ready_fds[0];
}

/* Attaches the source to the main context, which keeps a reference. */
void kept_source_attach(GSource* source) {
  if (sources == NULL) sources = g_ptr_array_new();
  g_ptr_array_add(sources, g_source_ref(source));
  sources_running++;
  g_source_attach(source, NULL);
}

/* The sources attached that the main loop has not yet dispatched twice. */
int kept_sources_running(void) {
  return sources_running;
}

/* What a plain source takes: GLib's structure alone. */
guint kept_plain_source_size(void) {
  return sizeof(GSource);
}

static gpointer callback_ref(gpointer data) {
  return data;
}

static void callback_unref(gpointer data) {
  (void)data;
}

static void callback_get(gpointer data, GSource* source, GSourceFunc* func, gpointer* out) {
  (void)source;
  *func = NULL;
  *out = data;
}

/* Functions of a source's callback that hold nothing: GLib calls the
 * unref when it drops them, through the table it keeps. */
void kept_callback_funcs_fill(GSourceCallbackFuncs* funcs) {
  funcs->ref = callback_ref;
  funcs->unref = callback_unref;
  funcs->get = callback_get;
}

/* A source that takes a closure, as an idle source does. */
GSource* kept_idle_source_new(void) {
  return g_idle_source_new();
}

static void closure_called(void) {}

/* A closure of one's own: not floating, one reference, the caller's. */
GClosure* kept_closure_new(void) {
  GClosure* closure = g_cclosure_new(G_CALLBACK(closure_called), NULL, NULL);
  g_closure_ref(closure);
  g_closure_sink(closure);
  return closure;
}

/* A source that runs and is removed, as a program's do: attached to the
 * main context and destroyed, which drops its callback. */
void kept_source_attach_destroy(GSource* source) {
  g_source_attach(source, NULL);
  g_source_destroy(source);
}

/* Invalidated while the program still holds it: C destroys every source
 * the closure was set on, through the pointer it kept of each. */
void kept_closure_invalidate(GClosure* closure) {
  g_closure_invalidate(closure);
}

/* Whether anything is keyed in GLib's dataset where the wrapper keys what
 * it keeps until the closure is invalidated: one byte into the closure. */
gboolean kept_closure_keeps(GClosure* closure) {
  return g_dataset_get_data((const char*)closure + 1, "gi'keptUntilInvalidated") != NULL;
}

gboolean kept_source_is_destroyed(GSource* source) {
  return g_source_is_destroyed(source);
}

/* The bytes of the heap in use, as the sanitizer's allocator counts them
 * (what is freed but held back to catch reads of it is not in use). */
#if defined(__SANITIZE_ADDRESS__)
/* The sanitizer's own (sanitizer/allocator_interface.h, which not every
 * compiler installs). */
size_t __sanitizer_get_current_allocated_bytes(void);
guint64 kept_allocated_bytes(void) {
  return __sanitizer_get_current_allocated_bytes();
}
#else
guint64 kept_allocated_bytes(void) {
  return mallinfo2().uordblks;
}
#endif

/* The iterator's own layout (glib/guri.c, RealIter): what is left of the
   parameters lies between its attr and end pointers, read here byte by
   byte where the sanitizer sees the reads. */
typedef struct {
  GUriParamsFlags flags;
  const gchar* attr;
  const gchar* end;
  guint8 sep_table[256];
} KeptUriIter;

gchar* kept_uri_iter_rest(GUriParamsIter* iter) {
  const KeptUriIter* ri = (const KeptUriIter*)iter;
  const gsize n = (gsize)(ri->end - ri->attr);
  gchar* rest = g_malloc(n + 1);
  for (gsize i = 0; i < n; ++i) rest[i] = ri->attr[i];
  rest[n] = '\0';
  return rest;
}

GRegex* kept_regex_new(const gchar* pattern) {
  return g_regex_new(pattern, 0, 0, NULL);
}

/* The string the match was made in, read here. */
gchar* kept_match_text(const GMatchInfo* match_info) {
  const gchar* s = g_match_info_get_string(match_info);
  return g_strndup(s, strlen(s));
}

/* The peer of a D-Bus connection the program calls on: the method calls
 * it received, and those among them that expect no reply. Its filter runs
 * in GDBus's thread. */
typedef struct {
  GDBusConnection* connection;
  int calls_seen;
  int calls_expecting_no_reply;
} Peer;

static GPtrArray* peers;

static GDBusMessage* note_call(GDBusConnection* connection, GDBusMessage* message,
                               gboolean incoming, gpointer data) {
  (void)connection;
  Peer* peer = data;
  if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
    if ((g_dbus_message_get_flags(message) & G_DBUS_MESSAGE_FLAGS_NO_REPLY_EXPECTED) != 0)
      g_atomic_int_inc(&peer->calls_expecting_no_reply);
    g_atomic_int_inc(&peer->calls_seen);
  }
  return message;
}

static void connected(GObject* source, GAsyncResult* result, gpointer data) {
  (void)source;
  GError* error = NULL;
  GDBusConnection** slot = data;
  *slot = g_dbus_connection_new_finish(result, &error);
  if (*slot == NULL) {
    fault(error->message);
    g_error_free(error);
  }
}

static GIOStream* socket_stream(int fd) {
  GSocket* socket = g_socket_new_from_fd(fd, NULL);
  GIOStream* stream = G_IO_STREAM(g_socket_connection_factory_create_connection(socket));
  g_object_unref(socket);
  return stream;
}

static void peer_free(gpointer data) {
  Peer* peer = data;
  if (peer->connection != NULL) {
    g_dbus_connection_close_sync(peer->connection, NULL, NULL);
    g_object_unref(peer->connection);
  }
  g_free(peer);
}

static Peer* last_peer(void) {
  return peers == NULL || peers->len == 0 ? NULL : g_ptr_array_index(peers, peers->len - 1);
}

/* Two ends of a D-Bus connection over a socket pair, no bus between them:
 * the peer (the server of the authentication) is kept here, the other end
 * given to the caller. */
GDBusConnection* kept_dbus_peer(void) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
    fault("no socket pair");
    return NULL;
  }
  if (peers == NULL) peers = g_ptr_array_new_with_free_func(peer_free);
  Peer* peer = g_new0(Peer, 1);
  g_ptr_array_add(peers, peer);
  GIOStream* server_stream = socket_stream(fds[0]);
  GIOStream* client_stream = socket_stream(fds[1]);
  gchar* guid = g_dbus_generate_guid();
  GDBusConnection* client = NULL;
  int faults_before = faults;
  g_dbus_connection_new(server_stream, guid, G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_SERVER, NULL,
                        NULL, connected, &peer->connection);
  g_dbus_connection_new(client_stream, NULL, G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT, NULL,
                        NULL, connected, &client);
  while (faults == faults_before && (peer->connection == NULL || client == NULL))
    g_main_context_iteration(NULL, TRUE);
  g_free(guid);
  g_object_unref(server_stream);
  g_object_unref(client_stream);
  if (peer->connection != NULL)
    g_dbus_connection_add_filter(peer->connection, note_call, peer, NULL);
  if (client != NULL) watch(G_OBJECT(client));
  return client;
}

/* What the peer made last received. */
int kept_dbus_calls_seen(void) {
  Peer* peer = last_peer();
  return peer == NULL ? 0 : g_atomic_int_get(&peer->calls_seen);
}

int kept_dbus_calls_expecting_no_reply(void) {
  Peer* peer = last_peer();
  return peer == NULL ? 0 : g_atomic_int_get(&peer->calls_expecting_no_reply);
}

/* The number of faults C found. */
/* Markup: a context's outer parser, which pops the subparser C finished
 * at the end of each element; a subparser that counts the elements it
 * starts, read through the parser C keeps; and the text fed to a context,
 * which must parse. */
static int sub_elements;

/* Only the elements named "a" have a subparser. */
static void outer_end(GMarkupParseContext* context, const gchar* name, gpointer data,
                      GError** error) {
  (void)data;
  (void)error;
  if (strcmp(name, "a") == 0) g_markup_parse_context_pop(context);
}

static void sub_start(GMarkupParseContext* context, const gchar* name, const gchar** names,
                      const gchar** values, gpointer data, GError** error) {
  (void)context;
  (void)name;
  (void)names;
  (void)values;
  (void)data;
  (void)error;
  sub_elements++;
}

/* Whether the outer parser pops what C finished (else the program pops
 * it itself, before the element ends). */
void kept_markup_outer_fill(GMarkupParser* parser, gboolean pops) {
  memset(parser, 0, sizeof *parser);
  if (pops) parser->end_element = outer_end;
}

void kept_markup_sub_fill(GMarkupParser* parser) {
  memset(parser, 0, sizeof *parser);
  parser->start_element = sub_start;
}

int kept_markup_sub_elements(void) {
  return sub_elements;
}

/* A context C makes, with a notifier of its own: the wrapper has no hook
 * into its end, nor into C's pops. */
static int c_contexts_alive;

static void c_context_freed(gpointer data) {
  (void)data;
  g_atomic_int_add(&c_contexts_alive, -1);
}

GMarkupParseContext* kept_markup_c_context_new(void) {
  static GMarkupParser outer;
  kept_markup_outer_fill(&outer, TRUE);
  g_atomic_int_inc(&c_contexts_alive);
  return g_markup_parse_context_new(&outer, 0, NULL, c_context_freed);
}

int kept_markup_c_contexts_alive(void) {
  return g_atomic_int_get(&c_contexts_alive);
}

/* Whether the address keeps a stack of pushed parsers in GLib's dataset,
 * under the wrapper's key. */
gboolean kept_address_keeps_pushed(gpointer address) {
  return g_dataset_get_data(address, "gi'pushed") != NULL;
}

void kept_markup_feed(GMarkupParseContext* context, const gchar* text) {
  GError* error = NULL;
  if (!g_markup_parse_context_parse(context, text, -1, &error)) {
    fault(error->message);
    g_error_free(error);
  }
}

int kept_finish(void) {
  if (peers != NULL) g_ptr_array_unref(peers);
  for (int i = 0; i < 2; i++)
    if (ready_fds[i] >= 0) close(ready_fds[i]);
  return faults;
}
