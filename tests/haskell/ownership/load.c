/* The C side of the run of infos loaded into memory the caller provides
 * (GIRepository-load.gir): the info they are loaded from is a function of
 * GLib's installed typelib, found here. What the sanitizer sees of the
 * rest is in GIRepository's own code. */
#include <girepository.h>
#include <stdio.h>

static int faults;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

/* The info of GLib's function `name`, a new reference; NULL when GLib's
 * typelib cannot be loaded or has no such function. */
GIBaseInfo* load_find(const char* name) {
  GError* error = NULL;
  if (g_irepository_require(NULL, "GLib", "2.0", 0, &error) == NULL) {
    fault(error->message);
    g_error_free(error);
    return NULL;
  }
  GIBaseInfo* info = g_irepository_find_by_name(NULL, "GLib", name);
  if (info == NULL) fault("GLib's typelib has no such function");
  return info;
}

int load_finish(void) {
  return faults;
}
