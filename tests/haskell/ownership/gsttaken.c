/* The C side of the run of what GStreamer takes over, or keeps, of an
 * argument its GIR says it is lent (Gst-taken.gir): what C keeps is read
 * here, after the program dropped what it gave and collected, in code the
 * sanitizer sees. The objects made here are counted alive, so that the
 * run's collections go on until the program's are released. */
#include <gst/base/base.h>
#include <gst/check/gstcheck.h>
#include <stdio.h>

static int faults;
static gint objects_alive;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

void gsttaken_init(void) {
  gst_init(NULL, NULL);
}

static void object_gone(gpointer data, GObject* where) {
  (void)data;
  (void)where;
  g_atomic_int_add(&objects_alive, -1);
}

static gpointer watched(gpointer object) {
  g_atomic_int_inc(&objects_alive);
  g_object_weak_ref(G_OBJECT(object), object_gone, NULL);
  return object;
}

int gsttaken_live_objects(void) {
  return g_atomic_int_get(&objects_alive);
}

GstBuffer* gsttaken_buffer_new(guint64 pts) {
  GstBuffer* buffer = gst_buffer_new();
  GST_BUFFER_PTS(buffer) = pts;
  return buffer;
}

guint64 gsttaken_pts(GstBuffer* buffer) {
  return GST_BUFFER_PTS(buffer);
}

/* An iterator that gives one integer. */
GstIterator* gsttaken_iterator_new(gint value) {
  GValue v = G_VALUE_INIT;
  g_value_init(&v, G_TYPE_INT);
  g_value_set_int(&v, value);
  GstIterator* it = gst_iterator_new_single(G_TYPE_INT, &v);
  g_value_unset(&v);
  return it;
}

/* The sum of what the iterator gives: first what an iterator pushed on it
 * gives, which C frees when it is done with it. */
gint gsttaken_iterator_sum(GstIterator* it) {
  gint sum = 0;
  GValue item = G_VALUE_INIT;
  for (;;) {
    switch (gst_iterator_next(it, &item)) {
      case GST_ITERATOR_OK:
        sum += g_value_get_int(&item);
        g_value_reset(&item);
        continue;
      case GST_ITERATOR_RESYNC:
        gst_iterator_resync(it);
        continue;
      case GST_ITERATOR_ERROR:
        fault("the iterator failed");
        break;
      case GST_ITERATOR_DONE:
        break;
    }
    break;
  }
  g_value_unset(&item);
  return sum;
}

GstPad* gsttaken_pad_new(void) {
  return watched(gst_object_ref_sink(gst_pad_new("sink", GST_PAD_SINK)));
}

/* The time of the one buffer the test chain function received, read in
 * the buffer; then C's list of them is emptied, which frees them. */
guint64 gsttaken_received_pts(void) {
  if (g_list_length(buffers) != 1) {
    fault("the chain function did not receive one buffer");
    return 0;
  }
  guint64 pts = GST_BUFFER_PTS(GST_BUFFER(buffers->data));
  gst_check_drop_buffers();
  return pts;
}

GstCollectPads* gsttaken_collect_pads_new(void) {
  return watched(gst_collect_pads_new());
}

/* The collect data of a new pad of the pads, whose segment is in time from
 * 0: a buffer's running time is its own time. The pads own it. */
gpointer gsttaken_collect_data(GstCollectPads* pads) {
  GstPad* pad = gst_object_ref_sink(gst_pad_new("sink", GST_PAD_SINK));
  GstCollectData* data = gst_collect_pads_add_pad(pads, pad, sizeof(GstCollectData), NULL, TRUE);
  gst_object_unref(pad);
  gst_segment_init(&data->segment, GST_FORMAT_TIME);
  return data;
}

static void task_func(gpointer data) {
  (void)data;
}

GstTask* gsttaken_task_new(void) {
  return watched(gst_task_new(task_func, NULL, NULL));
}

/* Locks and unlocks the task's lock, as the task does when it runs, then
 * clears it: it is the program's, set with gst_task_set_lock. */
gboolean gsttaken_task_use_lock(GstTask* task) {
  GRecMutex* lock = GST_TASK_GET_LOCK(task);
  if (lock == NULL) return FALSE;
  g_rec_mutex_lock(lock);
  g_rec_mutex_unlock(lock);
  g_rec_mutex_clear(lock);
  return TRUE;
}

/* The sum of the bytes the reader reads. */
guint gsttaken_read_bytes(GstByteReader* reader) {
  guint sum = 0;
  guint8 byte;
  while (gst_byte_reader_get_uint8(reader, &byte)) sum += byte;
  return sum;
}

/* The sum of the bytes the reader reads, eight bits at a time. */
guint gsttaken_read_bits(GstBitReader* reader) {
  guint sum = 0;
  guint8 byte;
  while (gst_bit_reader_get_bits_uint8(reader, &byte, 8)) sum += byte;
  return sum;
}

/* Writes 9 over the first byte, then reads back the writer's data, which
 * C copies, and gives the sum of its bytes. */
guint gsttaken_write_bytes(GstByteWriter* writer) {
  guint size = gst_byte_writer_get_size(writer);
  if (!gst_byte_writer_put_uint8(writer, 9)) fault("the writer did not write");
  guint8* data = gst_byte_writer_reset_and_get_data(writer);
  guint sum = 0;
  for (guint i = 0; i < size; i++) sum += data[i];
  g_free(data);
  return sum;
}

int gsttaken_finish(void) {
  return faults;
}
