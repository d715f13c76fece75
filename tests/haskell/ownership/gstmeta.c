/* The C side of the run of a meta added to a buffer (Gst-meta.gir): the
 * registration each meta of the buffer points to, and a meta's own fields,
 * are read here, in code the sanitizer sees (GStreamer's own reads of a
 * freed block do not show). The buffers watched are counted alive, so that
 * the run's collections go on until the program's are freed. */
#include <gst/base/gstcollectpads.h>
#include <gst/gst.h>
#include <malloc.h>
#include <stdio.h>
#include <unistd.h>

static int faults;
static gint buffers_alive;
static gint messages_alive;

void gstrun_init(void) {
  gst_init(NULL, NULL);
}

/* The size the registration of the buffer's one meta gives. */
gsize gstrun_meta_size(GstBuffer* buffer) {
  gpointer state = NULL;
  GstMeta* meta = gst_buffer_iterate_meta(buffer, &state);
  if (meta == NULL) {
    printf("FAULT (C): the buffer has no meta\n");
    fflush(stdout);
    faults++;
    return 0;
  }
  return meta->info->size;
}

static void buffer_freed(gpointer data, GstMiniObject* buffer) {
  (void)data;
  (void)buffer;
  g_atomic_int_add(&buffers_alive, -1);
}

/* Counts the buffer alive until GStreamer frees it. */
void gstrun_watch(GstBuffer* buffer) {
  g_atomic_int_inc(&buffers_alive);
  gst_mini_object_weak_ref(GST_MINI_OBJECT(buffer), buffer_freed, NULL);
}

int gstrun_buffers_alive(void) {
  return g_atomic_int_get(&buffers_alive);
}

/* The timestamp of a meta, read in the buffer's memory. */
guint64 gstrun_timestamp(GstReferenceTimestampMeta* meta) {
  return meta->timestamp;
}

static void message_freed(gpointer data, GstMiniObject* message) {
  (void)data;
  (void)message;
  g_atomic_int_add(&messages_alive, -1);
}

/* A new message, counted alive until it is freed. */
GstMessage* gstrun_new_message(void) {
  GstMessage* message = gst_message_new_application(NULL, gst_structure_new_empty("gstrun"));
  g_atomic_int_inc(&messages_alive);
  gst_mini_object_weak_ref(GST_MINI_OBJECT(message), message_freed, NULL);
  return message;
}

/* A field of the message, read where the sanitizer sees it. */
guint32 gstrun_message_seqnum(GstMessage* message) {
  return message->seqnum;
}

/* Posts `n` messages on the bus. */
void gstrun_post(GstBus* bus, int n) {
  for (int i = 0; i < n; i++) gst_bus_post(bus, gstrun_new_message());
}

/* Pops a message the bus queued and frees it: whether there was one. */
gboolean gstrun_pop(GstBus* bus) {
  GstMessage* message = gst_bus_pop(bus);
  if (message == NULL) return FALSE;
  gst_message_unref(message);
  return TRUE;
}

static gint events_alive;

static void event_freed(gpointer data, GstMiniObject* event) {
  (void)data;
  (void)event;
  g_atomic_int_add(&events_alive, -1);
}

int gstrun_events_alive(void) {
  return g_atomic_int_get(&events_alive);
}

static GstFlowReturn sink_chain(GstPad* pad, GstObject* parent, GstBuffer* buffer) {
  (void)pad;
  (void)parent;
  gst_buffer_unref(buffer);
  return GST_FLOW_OK;
}

static gboolean sink_event(GstPad* pad, GstObject* parent, GstEvent* event) {
  (void)pad;
  (void)parent;
  gst_event_unref(event);
  return TRUE;
}

/* A source pad, active, linked to an active sink pad that frees what it is
 * given; the source holds its peer. */
GstPad* gstrun_probe_pad(void) {
  GstPad* src = gst_pad_new("src", GST_PAD_SRC);
  GstPad* sink = gst_pad_new("sink", GST_PAD_SINK);
  gst_pad_set_chain_function(sink, sink_chain);
  gst_pad_set_event_function(sink, sink_event);
  gst_pad_set_active(sink, TRUE);
  gst_pad_set_active(src, TRUE);
  if (gst_pad_link(src, sink) != GST_PAD_LINK_OK) {
    printf("FAULT (C): the pads do not link\n");
    fflush(stdout);
    faults++;
  }
  g_object_set_data_full(G_OBJECT(src), "gstrun-sink", sink, gst_object_unref);
  /* The events GStreamer wants before any data. */
  GstSegment segment;
  gst_segment_init(&segment, GST_FORMAT_BYTES);
  gst_pad_push_event(src, gst_event_new_stream_start("gstrun"));
  gst_pad_push_event(src, gst_event_new_segment(&segment));
  return src;
}

/* Pushes `n` buffers and `n` events through the pad, each counted alive
 * until it is freed. */
void gstrun_push(GstPad* pad, int n) {
  for (int i = 0; i < n; i++) {
    GstBuffer* buffer = gst_buffer_new();
    gstrun_watch(buffer);
    gst_pad_push(pad, buffer);
    GstEvent* event =
        gst_event_new_custom(GST_EVENT_CUSTOM_DOWNSTREAM_OOB, gst_structure_new_empty("gstrun"));
    g_atomic_int_inc(&events_alive);
    gst_mini_object_weak_ref(GST_MINI_OBJECT(event), event_freed, NULL);
    gst_pad_push_event(pad, event);
  }
}

/* C's own probe that handles the data it is given, and unrefs it as
 * gstpad.h asks. */
GstPadProbeReturn gstrun_own_handled(GstPad* pad, GstPadProbeInfo* info, gpointer data);
GstPadProbeReturn gstrun_own_handled(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
  (void)pad;
  (void)data;
  gst_mini_object_unref(GST_PAD_PROBE_INFO_DATA(info));
  return GST_PAD_PROBE_HANDLED;
}

/* Collect pads that collect one sink pad, active, started. */
GstCollectPads* gstrun_collect_pads(void) {
  GstCollectPads* pads = gst_collect_pads_new();
  GstPad* sink = gst_pad_new("sink", GST_PAD_SINK);
  gst_collect_pads_add_pad(pads, sink, sizeof(GstCollectData), NULL, TRUE);
  gst_pad_set_active(sink, TRUE);
  gst_collect_pads_start(pads);
  /* The pads hold the pad. */
  gst_object_unref(sink);
  return pads;
}

/* Sends `n` events, out of the stream's order, to the pad the collect pads
 * collect, each counted alive until it is freed. */
void gstrun_collect_send(GstCollectPads* pads, int n) {
  GstPad* sink = ((GstCollectData*)pads->data->data)->pad;
  for (int i = 0; i < n; i++) {
    GstEvent* event =
        gst_event_new_custom(GST_EVENT_CUSTOM_DOWNSTREAM_OOB, gst_structure_new_empty("gstrun"));
    g_atomic_int_inc(&events_alive);
    gst_mini_object_weak_ref(GST_MINI_OBJECT(event), event_freed, NULL);
    gst_pad_send_event(sink, event);
  }
}

int gstrun_messages_alive(void) {
  return g_atomic_int_get(&messages_alive);
}

/* C's own sync handlers: one that drops a message, and unrefs it as
 * gstbus.h asks, and one that passes it on, which leaves it to the bus. */
GstBusSyncReply gstrun_own_pass(GstBus* bus, GstMessage* message, gpointer data);
GstBusSyncReply gstrun_own_pass(GstBus* bus, GstMessage* message, gpointer data) {
  (void)bus;
  (void)message;
  (void)data;
  return GST_BUS_PASS;
}

GstBusSyncReply gstrun_own_drop(GstBus* bus, GstMessage* message, gpointer data);
GstBusSyncReply gstrun_own_drop(GstBus* bus, GstMessage* message, gpointer data) {
  (void)bus;
  (void)data;
  gst_message_unref(message);
  return GST_BUS_DROP;
}

/* The control: `n` messages posted on a bus whose handler is C's own. */
void gstrun_post_to_own_handler(int n) {
  GstBus* bus = gst_bus_new();
  gst_bus_set_sync_handler(bus, gstrun_own_drop, NULL, NULL);
  gstrun_post(bus, n);
  gst_object_unref(bus);
}

#if defined(__SANITIZE_ADDRESS__)
/* A quarantine of freed blocks small enough that the resident memory of
 * 10^5 messages freed is not that of messages kept (the default holds
 * 256 MB of them back), and large enough to hold the blocks a part reads
 * after a collection frees them. */
const char* __asan_default_options(void) {
  return "quarantine_size_mb=4";
}

/* The sanitizer's own (sanitizer/allocator_interface.h, which not every
 * compiler installs). */
size_t __sanitizer_get_current_allocated_bytes(void);
guint64 gstrun_allocated_bytes(void) {
  return __sanitizer_get_current_allocated_bytes();
}
#else
guint64 gstrun_allocated_bytes(void) {
  return mallinfo2().uordblks;
}
#endif

/* The process's resident memory (/proc/self/statm): what the heap of C
 * does not show of what the program keeps. */
guint64 gstrun_resident_bytes(void) {
  unsigned long size = 0, resident = 0;
  FILE* statm = fopen("/proc/self/statm", "r");
  if (statm == NULL) return 0;
  if (fscanf(statm, "%lu %lu", &size, &resident) != 2) resident = 0;
  fclose(statm);
  return (guint64)resident * (guint64)sysconf(_SC_PAGESIZE);
}

int gstrun_finish(void) {
  return faults;
}
