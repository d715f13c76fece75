/* The C side of the run of the callbacks GTK 4 keeps (Gtk-4.gir): GTK starts
 * on the display xvfb-run gives; a builder made here with the program's
 * scope connects the scope's handler to a button's signal, which is emitted
 * here, and a box made here is given the program's custom layout, which is
 * measured here. Each holds the last reference of what it keeps, until the
 * run finishes. The program's custom filter and sorter are given to list
 * models made here over a store of three items, and the program's function
 * is set on a map list model made here, whose items are read here; a tree
 * view column drop function is called as GTK calls it at either end of
 * the view. The program's constraints are read here through their
 * pointers at the guides they were made with. */
#include <gtk/gtk.h>
#include <malloc.h>
#include <stdio.h>

static int faults;
static GtkBuilder* builder;
static GtkWidget* box;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

/* GTK on the display, without the accessibility bus, and without OpenGL,
 * whose drivers keep memory of their own for the program's life. */
gboolean gtkfour_init(void) {
  g_setenv("NO_AT_BRIDGE", "1", TRUE);
  g_setenv("GTK_A11Y", "none", TRUE);
  g_setenv("GDK_DEBUG", "gl-disable", TRUE);
  return gtk_init_check();
}

static const char kDefinition[] =
    "<interface><object class='GtkButton' id='button'>"
    "<signal name='clicked' handler='on_clicked'/></object></interface>";

/* A builder with the scope, which it keeps, and a button whose signal runs
 * the scope's handler "on_clicked". */
gboolean gtkfour_build(GtkBuilderCScope* scope) {
  GError* error = NULL;
  builder = gtk_builder_new();
  gtk_builder_set_scope(builder, GTK_BUILDER_SCOPE(scope));
  if (!gtk_builder_add_from_string(builder, kDefinition, -1, &error)) {
    fault(error->message);
    g_error_free(error);
    return FALSE;
  }
  return TRUE;
}

/* A press of the button: its signal runs the handler. */
void gtkfour_click(void) {
  GObject* button = builder != NULL ? gtk_builder_get_object(builder, "button") : NULL;
  if (button == NULL) {
    fault("the builder made no button");
    return;
  }
  g_signal_emit_by_name(button, "clicked");
}

/* A box that the layout lays out from now on: it holds the layout, the
 * program not. */
void gtkfour_hold_layout(GtkLayoutManager* layout) {
  box = g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
  gtk_widget_set_layout_manager(box, g_object_ref(layout));
}

/* The natural width of the box, which its layout's functions give. */
int gtkfour_measure(void) {
  int minimum = -1, natural = -1;
  if (box == NULL) {
    fault("no box was given a layout");
    return -1;
  }
  gtk_widget_measure(box, GTK_ORIENTATION_HORIZONTAL, -1, &minimum, &natural, NULL, NULL);
  if (minimum > natural) fault("the box's minimum width is above its natural width");
  return natural;
}

/* A store of three plain objects, each with its place in it as "index". */
static GListStore* three_items(void) {
  GListStore* store = g_list_store_new(G_TYPE_OBJECT);
  for (int i = 0; i < 3; i++) {
    GObject* item = g_object_new(G_TYPE_OBJECT, NULL);
    g_object_set_data(item, "index", GINT_TO_POINTER(i));
    g_list_store_append(store, item);
    g_object_unref(item);
  }
  return store;
}

int gtkfour_item_index(gconstpointer item) {
  if (!G_IS_OBJECT(item)) {
    fault("a comparison was given no item");
    return -1;
  }
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "index"));
}

/* How many of the three items the filter lets through. */
guint gtkfour_filtered(GtkFilter* filter) {
  GtkFilterListModel* model =
      gtk_filter_list_model_new(G_LIST_MODEL(three_items()), g_object_ref(filter));
  const guint n = g_list_model_get_n_items(G_LIST_MODEL(model));
  g_object_unref(model);
  return n;
}

/* The three items in the sorter's order, as the digits of their indexes:
 * 12 in the store's order (012), 210 in the reverse. */
guint gtkfour_sorted(GtkSorter* sorter) {
  GtkSortListModel* model =
      gtk_sort_list_model_new(G_LIST_MODEL(three_items()), g_object_ref(sorter));
  guint order = 0;
  for (guint i = 0; i < g_list_model_get_n_items(G_LIST_MODEL(model)); i++) {
    GObject* item = g_list_model_get_item(G_LIST_MODEL(model), i);
    order = order * 10 + (guint)gtkfour_item_index(item);
    g_object_unref(item);
  }
  g_object_unref(model);
  return order;
}

/* A map list model of the three items, with no function yet. */
GtkMapListModel* gtkfour_map_model_new(void) {
  return gtk_map_list_model_new(G_LIST_MODEL(three_items()), NULL, NULL, NULL);
}

/* Reads every item of the model, each mapped if it has a function; gives
 * their number. */
guint gtkfour_mapped(GtkMapListModel* model) {
  const guint n = g_list_model_get_n_items(G_LIST_MODEL(model));
  for (guint i = 0; i < n; i++) {
    GObject* item = g_list_model_get_item(G_LIST_MODEL(model), i);
    if (item == NULL) fault("a map list model gave no item");
    g_clear_object(&item);
  }
  return n;
}

/* The calls GTK makes of a column drop function at the start of a view of
 * two columns (gtk/gtktreeview.c:5214, no column before) and at its end
 * (gtk/gtktreeview.c:5105, none after); gives how many allowed the drop. */
guint gtkfour_drop_at_ends(GtkTreeViewColumnDropFunc func, gpointer data) {
  GtkWidget* view = g_object_ref_sink(gtk_tree_view_new());
  GtkTreeViewColumn* first = g_object_ref_sink(gtk_tree_view_column_new());
  GtkTreeViewColumn* second = g_object_ref_sink(gtk_tree_view_column_new());
  guint allowed = 0;
  allowed += func(GTK_TREE_VIEW(view), second, NULL, first, data) ? 1 : 0;
  allowed += func(GTK_TREE_VIEW(view), first, second, NULL, data) ? 1 : 0;
  g_object_unref(second);
  g_object_unref(first);
  g_object_unref(view);
  return allowed;
}

/* The name of the guide a constraint points at, its source or its target,
 * read through the constraint: GTK keeps the pointer without a reference
 * (gtk/gtkconstraint.c:75, 87), so a guide the program released is freed
 * memory here. NULL for no end; a fault for an end that is no guide. */
char* gtkfour_constraint_end(GtkConstraint* constraint, gboolean source) {
  GtkConstraintTarget* end =
      source ? gtk_constraint_get_source(constraint) : gtk_constraint_get_target(constraint);
  if (end == NULL) return NULL;
  if (!GTK_IS_CONSTRAINT_GUIDE(end)) {
    fault("a constraint's end is no guide");
    return NULL;
  }
  return g_strdup(gtk_constraint_guide_get_name(GTK_CONSTRAINT_GUIDE(end)));
}

/* A widget of the program's own to be an input method's client: a label,
 * its floating reference sunk. */
GtkWidget* gtkfour_client_widget_new(void) {
  return g_object_ref_sink(gtk_label_new("client"));
}

/* The context focused and unfocused: a multicontext picks its delegate by
 * the display and settings of its client widget, which it points at
 * without a reference (gtk/gtkimmulticontext.c:330, 268). */
void gtkfour_im_focus(GtkIMContext* context) {
  gtk_im_context_focus_in(context);
  gtk_im_context_focus_out(context);
}

/* The last context remembered, without a reference, as the handler on its
 * client's settings holds it (gtk/gtkimmulticontext.c:336); given back
 * with one. */
static GtkIMContext* last_context;

void gtkfour_remember_context(GtkIMContext* context) {
  last_context = context;
}

GtkIMContext* gtkfour_last_context(void) {
  return g_object_ref(last_context);
}

/* Another input method chosen in the default settings: the handler of
 * every multicontext with a client on this display reads its context. */
void gtkfour_change_im_module(void) {
  g_object_set(gtk_settings_get_default(), "gtk-im-module", "gtk-im-context-simple", NULL);
}

/* A toplevel of the program's own: GTK's list of toplevels holds one
 * reference until it is destroyed, the program the other. The last one
 * made is remembered here without a reference, as the monitor's handler
 * holds it. */
static GtkWindow* last_window;

GtkWindow* gtkfour_window_new(void) {
  last_window = GTK_WINDOW(gtk_window_new());
  return g_object_ref(last_window);
}

/* The last window made, with a new reference: freed memory here if
 * nothing kept it. */
GtkWindow* gtkfour_last_window(void) {
  return g_object_ref(last_window);
}

/* The display's first monitor, with a reference of the program's. */
GObject* gtkfour_first_monitor(void) {
  GListModel* monitors = gdk_display_get_monitors(gdk_display_get_default());
  GObject* monitor = g_list_model_get_item(monitors, 0);
  if (monitor == NULL) fault("the display has no monitor");
  return monitor;
}

/* The monitor's "invalidate", as GDK emits it when the monitor goes: the
 * handler of a window made fullscreen on it reads the window
 * (gtk/gtkwindow.c:5501, 5420). */
void gtkfour_invalidate_first_monitor(void) {
  GObject* monitor = gtkfour_first_monitor();
  if (monitor == NULL) return;
  g_signal_emit_by_name(monitor, "invalidate");
  g_object_unref(monitor);
}

/* The objects watched, and how many of them were finalized (by the
 * collector's finalizers, on a thread of their own), in groups: each part
 * of the run counts its own, whose checks run after every part began. */
enum { kGroups = 4 };
static gint watched[kGroups], finalized[kGroups];

static void watched_finalized(gpointer data, GObject* where_the_object_was) {
  (void)where_the_object_was;
  g_atomic_int_inc(&finalized[GPOINTER_TO_INT(data)]);
}

void gtkfour_watch(GObject* object, int group) {
  if (group < 0 || group >= kGroups) {
    fault("no such group of watched objects");
    return;
  }
  g_object_weak_ref(object, watched_finalized, GINT_TO_POINTER(group));
  g_atomic_int_inc(&watched[group]);
}

int gtkfour_watched_alive(int group) {
  if (group < 0 || group >= kGroups) return -1;
  return g_atomic_int_get(&watched[group]) - g_atomic_int_get(&finalized[group]);
}

#if defined(__SANITIZE_ADDRESS__)
/* The sanitizer's own (sanitizer/allocator_interface.h, which not every
 * compiler installs). */
size_t __sanitizer_get_current_allocated_bytes(void);
guint64 gtkfour_allocated_bytes(void) {
  return __sanitizer_get_current_allocated_bytes();
}
#else
guint64 gtkfour_allocated_bytes(void) {
  return mallinfo2().uordblks;
}
#endif

int gtkfour_finish(void) {
  g_clear_object(&builder);
  g_clear_object(&box);
  return faults;
}
