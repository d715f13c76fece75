/* The C side of the run of what GTK 3 points at without a reference until
 * a later call lets go of it (Gtk-three.gir): GTK starts on the display
 * xvfb-run gives; a widget made here, grabbed through the wrappers, taken
 * out of its window and dropped by the program, is read here through the
 * grab the default window group points at, as GTK reads it at the
 * device's next event. */
#include <gtk/gtk.h>
#include <malloc.h>
#include <stdio.h>
#include <unistd.h>

static int faults;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

/* GTK on the display, without the accessibility bus. */
gboolean gtkthree_init(void) {
  g_setenv("NO_AT_BRIDGE", "1", TRUE);
  return gtk_init_check(NULL, NULL);
}

/* A label in a window of its own, realized, as a grab needs (it looks up
 * the toplevel of the widget's window, gtk/gtkmain.c:2334). */
GtkWidget* gtkthree_widget_new(void) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
  GtkWidget* label = gtk_label_new("grabbed");
  gtk_container_add(GTK_CONTAINER(window), label);
  gtk_widget_realize(label);
  return g_object_ref(label);
}

/* The label taken out of its window, which is destroyed: the program's
 * reference is then its last. */
void gtkthree_unparent(GtkWidget* widget) {
  GtkWidget* window = gtk_widget_get_toplevel(widget);
  if (!GTK_IS_WINDOW(window) || window == widget) {
    fault("the widget is in no window");
    return;
  }
  gtk_container_remove(GTK_CONTAINER(window), widget);
  gtk_widget_destroy(window);
}

static GdkSeat* seat(void) {
  return gdk_display_get_default_seat(gdk_display_get_default());
}

GdkDevice* gtkthree_pointer(void) {
  return gdk_seat_get_pointer(seat());
}

GdkDevice* gtkthree_keyboard(void) {
  return gdk_seat_get_keyboard(seat());
}

/* The widget the default window group's grab of the device points at, if
 * any, read as GTK reads it when it routes the device's events; given back
 * with a reference of its own. */
GtkWidget* gtkthree_current_grab(GdkDevice* device) {
  GtkWidget* widget = gtk_window_group_get_current_device_grab(gtk_window_get_group(NULL), device);
  if (widget == NULL) return NULL;
  if (!GTK_IS_WIDGET(widget) || g_strcmp0(gtk_label_get_text(GTK_LABEL(widget)), "grabbed") != 0)
    fault("the grabbed widget does not read as the one made");
  return g_object_ref(widget);
}

/* A grab added and removed `n` times by C's own calls: what they cost is
 * GTK's, which the wrappers' calls are measured against. */
void gtkthree_grab_pairs(GtkWidget* widget, GdkDevice* device, int n) {
  for (int i = 0; i < n; i++) {
    gtk_device_grab_add(widget, device, FALSE);
    gtk_device_grab_remove(widget, device);
  }
}

/* The objects watched, and how many of them were finalized (by the
 * collector's finalizers, on a thread of their own). */
static gint watched, finalized;

static void watched_finalized(gpointer data, GObject* where_the_object_was) {
  (void)data;
  (void)where_the_object_was;
  g_atomic_int_inc(&finalized);
}

void gtkthree_watch(GObject* object) {
  g_object_weak_ref(object, watched_finalized, NULL);
  g_atomic_int_inc(&watched);
}

int gtkthree_watched_alive(void) {
  return g_atomic_int_get(&watched) - g_atomic_int_get(&finalized);
}

/* The memory in use: C's heap, and the pages resident, where a function
 * pointer made of a Haskell action costs a page the heap does not show. */
#if defined(__SANITIZE_ADDRESS__)
/* The sanitizer's own (sanitizer/allocator_interface.h, which not every
 * compiler installs). */
size_t __sanitizer_get_current_allocated_bytes(void);
guint64 gtkthree_heap_in_use(void) {
  return __sanitizer_get_current_allocated_bytes();
}
#else
guint64 gtkthree_heap_in_use(void) {
  return mallinfo2().uordblks;
}
#endif

guint64 gtkthree_resident(void) {
  unsigned long size = 0, pages = 0;
  FILE* statm = fopen("/proc/self/statm", "r");
  if (statm == NULL) return 0;
  if (fscanf(statm, "%lu %lu", &size, &pages) != 2) pages = 0;
  fclose(statm);
  return (guint64)pages * (guint64)sysconf(_SC_PAGESIZE);
}

int gtkthree_finish(void) {
  return faults;
}
