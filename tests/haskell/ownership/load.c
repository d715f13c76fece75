/* The C side of the run of infos made from an info (GIRepository-load.gir):
 * the info they are made from is a function of GLib's installed typelib,
 * found here. What the sanitizer sees of the rest is in GIRepository's own
 * code. */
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

/* Whether the container of `loaded` (an info made from another) is alive
 * and named `name`: its count of references is read here, in code the
 * sanitizer sees (GIRepository's own reads of freed memory do not show). */
gboolean load_container_is(GIBaseInfo* loaded, const char* name) {
  GIBaseInfo* container = g_base_info_get_container(loaded);
  if (container == NULL) {
    fault("the loaded info has no container");
    return FALSE;
  }
  /* GIRealInfo begins with its count of references. */
  const volatile gint32* count = (const volatile gint32*)container;
  if (*count <= 0) {
    fault("the loaded info's container has no reference left");
    return FALSE;
  }
  return g_strcmp0(g_base_info_get_name(container), name) == 0;
}

int load_finish(void) {
  return faults;
}
