/* The steps of the generated wrappers of two libsoup 3 functions, replayed
 * in C against the installed library under AddressSanitizer: the form the
 * wrappers had before the table of C facts named them ("lent"), and the
 * form they have now ("kept"). Each lent form reads or frees memory C no
 * longer holds; each kept form is clean.
 *
 *   soup-replay iter-lent | iter-kept | response-static | response-take | response-sibling
 */
#include <libsoup/soup.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* messageHeadersIterInit: the wrapper gives C 24 zeroed bytes for the
 * iterator, in which C keeps the table without a reference
 * (soup_message_headers_iter_init). Lent: the table is released as soon
 * as the caller drops it, while the iterator lives on. Kept: the
 * iterator's value keeps the table alive until it is freed. */
static int
iter (gboolean kept)
{
  SoupMessageHeaders *hdrs = soup_message_headers_new (SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append (hdrs, "X-Name", "value");
  SoupMessageHeadersIter *it = calloc (1, 24);
  soup_message_headers_iter_init (it, hdrs);
  if (!kept)
    soup_message_headers_unref (hdrs); /* the caller's table collected */
  /* What soup_message_headers_iter_next reads first, the table's array of
   * common headers, read here where the sanitizer sees it: libsoup's own
   * reads are not instrumented. */
  SoupMessageHeaders *held = *(SoupMessageHeaders **) it;
  volatile void *common = *(void **) held;
  (void) common;
  const char *name = NULL, *value = NULL;
  int found = 0;
  while (soup_message_headers_iter_next (it, &name, &value))
    found += strcmp (name, "X-Name") == 0 && strcmp (value, "value") == 0;
  free (it);
  if (kept)
    soup_message_headers_unref (hdrs); /* released with the iterator */
  return found == 1 ? 0 : 1;
}

/* serverMessageSetResponse: the wrapper packs the caller's bytes into
 * memory of its own, lends it for the call and frees it after. C keeps it
 * (SOUP_MEMORY_STATIC) or frees it itself (SOUP_MEMORY_TAKE). The table
 * refuses the function; its sibling messageBodyAppendBytes, on the
 * response body, is given a GBytes, which C references. */
static int
response (SoupMemoryUse use, gboolean sibling)
{
  SoupServerMessage *msg = g_object_new (SOUP_TYPE_SERVER_MESSAGE, NULL);
  const char text[] = "hello";
  char *packed = g_memdup2 (text, sizeof text - 1);
  if (sibling) {
    GBytes *bytes = g_bytes_new (packed, sizeof text - 1);
    soup_message_body_append_bytes (soup_server_message_get_response_body (msg), bytes);
    g_bytes_unref (bytes);
  } else {
    soup_server_message_set_response (msg, "text/plain", use, packed, sizeof text - 1);
  }
  g_free (packed); /* the wrapper frees what it packed */
  GBytes *flat = soup_message_body_flatten (soup_server_message_get_response_body (msg));
  gsize size = 0;
  const char *data = g_bytes_get_data (flat, &size);
  int ok = size == sizeof text - 1 && memcmp (data, text, size) == 0;
  g_bytes_unref (flat);
  g_object_unref (msg);
  return ok ? 0 : 1;
}

int
main (int argc, char **argv)
{
  if (argc != 2)
    return 2;
  if (strcmp (argv[1], "iter-lent") == 0)
    return iter (FALSE);
  if (strcmp (argv[1], "iter-kept") == 0)
    return iter (TRUE);
  if (strcmp (argv[1], "response-static") == 0)
    return response (SOUP_MEMORY_STATIC, FALSE);
  if (strcmp (argv[1], "response-take") == 0)
    return response (SOUP_MEMORY_TAKE, FALSE);
  if (strcmp (argv[1], "response-sibling") == 0)
    return response (SOUP_MEMORY_STATIC, TRUE);
  return 2;
}
