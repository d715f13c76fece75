/* The C side of the run of a meta added to a buffer (Gst-meta.gir): the
 * registration each meta of the buffer points to is read here, in code the
 * sanitizer sees (GStreamer's own reads of a freed block do not show). */
#include <gst/gst.h>
#include <stdio.h>

static int faults;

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

int gstrun_finish(void) {
  return faults;
}
