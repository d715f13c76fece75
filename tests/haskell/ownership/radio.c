/* The C side of the run of a radio group built one button at a time
 * (Gtk-radio.gir): GTK starts on the display xvfb-run gives, and the
 * group of a button is walked here, node by node, in code the sanitizer
 * sees (GTK's own walks of the same list do not show). */
#include <gtk/gtk.h>
#include <stdio.h>

static int faults;

static void fault(const char* what) {
  printf("FAULT (C): %s\n", what);
  fflush(stdout);
  faults++;
}

/* GTK on the display, without the accessibility bus. */
gboolean radio_init(void) {
  g_setenv("NO_AT_BRIDGE", "1", TRUE);
  return gtk_init_check(NULL, NULL);
}

/* The list GTK made for the button's group as it is now. A button that
 * joins the group must be given that list, onto which GTK prepends it:
 * given a list made for the call (a copy of the members), GTK drops the
 * group's own, nodes and all. */
static GSList* held_group;

void radio_hold_group(GtkRadioButton* button) {
  held_group = gtk_radio_button_get_group(button);
}

/* Whether the list held is the tail of the button's group now. */
gboolean radio_held_in_group(GtkRadioButton* button) {
  for (GSList* l = gtk_radio_button_get_group(button); l != NULL; l = l->next)
    if (l == held_group) return TRUE;
  return FALSE;
}

/* The number of buttons in the button's group, each of which must give
 * the same list as its own group. */
int radio_group_size(GtkRadioButton* button) {
  GSList* group = gtk_radio_button_get_group(button);
  int size = 0;
  for (GSList* l = group; l != NULL; l = l->next) {
    if (!GTK_IS_RADIO_BUTTON(l->data)) {
      fault("a member of the group is not a radio button");
      break;
    }
    if (gtk_radio_button_get_group(l->data) != group)
      fault("a member of the group has a group of its own");
    size++;
  }
  return size;
}

int radio_finish(void) {
  return faults;
}
