/* The C side of the run of a response body given to libsoup
 * (Soup-taken.gir): the body is read here, after the program dropped what
 * it gave and collected, in code the sanitizer sees. The messages made
 * here are counted alive, so that the run's collections go on until the
 * program's are released. */
#include <libsoup/soup.h>

static gint objects_alive;

static void object_gone(gpointer data, GObject* where) {
  (void)data;
  (void)where;
  g_atomic_int_add(&objects_alive, -1);
}

int souptaken_live_objects(void) {
  return g_atomic_int_get(&objects_alive);
}

SoupServerMessage* souptaken_message_new(void) {
  SoupServerMessage* msg = g_object_new(SOUP_TYPE_SERVER_MESSAGE, NULL);
  g_atomic_int_inc(&objects_alive);
  g_object_weak_ref(G_OBJECT(msg), object_gone, NULL);
  return msg;
}

/* The sum of the bytes of the message's response body. */
guint souptaken_body_sum(SoupServerMessage* msg) {
  GBytes* body = soup_message_body_flatten(soup_server_message_get_response_body(msg));
  gsize size = 0;
  const guint8* data = g_bytes_get_data(body, &size);
  guint sum = 0;
  for (gsize i = 0; i < size; i++) sum += data[i];
  g_bytes_unref(body);
  return sum;
}

int souptaken_finish(void) {
  return 0;
}
