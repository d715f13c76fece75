/* The C side of the run of zero-filled boxed values (Zero-1.0.gir): each
 * value the program made is read here, in code the sanitizer sees (GLib's
 * own reads of a freed block do not show). */
#include <glib-object.h>
#include <stdio.h>

static int faults;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

guint zero_counted_length(GByteArray* counted) {
  if (counted->len != 0 || counted->data != NULL) fault("a zero-filled byte array is not empty");
  return counted->len;
}

/* What C writes in memory the caller provides for an out value. */
void zero_counted_fill(GByteArray* counted) {
  counted->data = NULL;
  counted->len = 0;
}

gsize zero_text_length(GString* text) {
  if (text->len != 0) fault("a zero-filled string is not empty");
  if (text->str == NULL || text->str[0] != '\0') fault("a zero-filled string has no text");
  return text->len;
}

void zero_text_fill(GString* text) {
  text->len = 0;
}

int zero_finish(void) {
  return faults;
}
