/* The C side of the run of a key binding added through the wrappers
 * (Gtk-bindings.gir): GTK starts on the display xvfb-run gives, with a
 * widget class of the run's own, whose class initialisation makes its
 * binding set (named after the class) and which has an action signal that
 * counts its emissions. The key is pressed here, through GTK's own
 * dispatch of key bindings, and the set is read here, in code the
 * sanitizer sees. */
#include <gtk/gtk.h>
#include <malloc.h>
#include <stdio.h>
#include <string.h>

static int faults;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

typedef struct {
  GtkWidget parent;
} BindTarget;

typedef struct {
  GtkWidgetClass parent_class;
  void (*counted)(BindTarget* target);
} BindTargetClass;

G_DEFINE_TYPE(BindTarget, bind_target, GTK_TYPE_WIDGET)

static int activations;
static GtkBindingSet* class_set;
static GtkWidget* target;

static void bind_target_counted(BindTarget* self) {
  (void)self;
  activations++;
}

static void bind_target_class_init(BindTargetClass* klass) {
  klass->counted = bind_target_counted;
  g_signal_new("counted", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST | G_SIGNAL_ACTION,
               G_STRUCT_OFFSET(BindTargetClass, counted), NULL, NULL, NULL, G_TYPE_NONE, 0);
  class_set = gtk_binding_set_by_class(klass);
}

static void bind_target_init(BindTarget* self) {
  (void)self;
}

/* GTK on the display, without the accessibility bus, and the widget whose
 * class has the binding set "BindTarget". */
gboolean bindings_init(void) {
  g_setenv("NO_AT_BRIDGE", "1", TRUE);
  if (!gtk_init_check(NULL, NULL)) return FALSE;
  target = g_object_ref_sink(g_object_new(bind_target_get_type(), NULL));
  return TRUE;
}

/* Presses the key "a" on the widget `times` times; gives how often the
 * signal has run so far. */
int bindings_press(int times) {
  for (int i = 0; i < times; i++) gtk_bindings_activate(G_OBJECT(target), GDK_KEY_a, 0);
  return activations;
}

/* The control of what the wrappers' calls cost: the set found and the
 * entry added by C itself, `times` times. */
void bindings_add_entries(int times) {
  for (int i = 0; i < times; i++)
    gtk_binding_entry_add_signal_from_string(gtk_binding_set_find("BindTarget"),
                                             "bind \"a\" { \"counted\" () }");
}

#if defined(__SANITIZE_ADDRESS__)
/* The sanitizer's own (sanitizer/allocator_interface.h, which not every
 * compiler installs). */
size_t __sanitizer_get_current_allocated_bytes(void);
guint64 bindings_allocated_bytes(void) {
  return __sanitizer_get_current_allocated_bytes();
}
#else
guint64 bindings_allocated_bytes(void) {
  return mallinfo2().uordblks;
}
#endif

int bindings_finish(void) {
  /* The set stays GTK's: the wrapper of it must neither have freed it nor
   * have left its entries elsewhere. */
  if (gtk_binding_set_find("BindTarget") != class_set) fault("the class's binding set is gone");
  if (strcmp(class_set->set_name, "BindTarget") != 0) fault("the set's name was overwritten");
  if (class_set->entries == NULL) fault("the class's binding set has no entry");
  g_object_unref(target);
  return faults;
}
