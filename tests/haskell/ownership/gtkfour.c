/* The C side of the run of the callbacks GTK 4 keeps (Gtk-4.gir): GTK starts
 * on the display xvfb-run gives; a builder made here with the program's
 * scope connects the scope's handler to a button's signal, which is emitted
 * here, and a box made here is given the program's custom layout, which is
 * measured here. Each holds the last reference of what it keeps, until the
 * run finishes. */
#include <gtk/gtk.h>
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

int gtkfour_finish(void) {
  g_clear_object(&builder);
  g_clear_object(&box);
  return faults;
}
