#include "tally.h"

#include <stdlib.h>
#include <string.h>

TallyCounter *
tally_counter_new (void)
{
  return calloc (1, sizeof (TallyCounter));
}

/* Keeps the caller's string itself. */
void
tally_counter_set_label (TallyCounter *counter, const char *label)
{
  counter->label = label;
}

/* Keeps a copy of it. */
void
tally_counter_set_name (TallyCounter *counter, const char *name)
{
  free (counter->name);
  counter->name = strdup (name);
}

struct _TallySheet {
  GObject parent_instance;
};

G_DEFINE_TYPE (TallySheet, tally_sheet, G_TYPE_OBJECT)

static void
tally_sheet_class_init (TallySheetClass *klass)
{
}

static void
tally_sheet_init (TallySheet *sheet)
{
}

TallySheet *
tally_sheet_new (void)
{
  return g_object_new (TALLY_TYPE_SHEET, NULL);
}

/* Points at the sheet without a reference of its own. */
void
tally_counter_watch (TallyCounter *counter, TallySheet *sheet)
{
  counter->sheet = sheet;
}

/* Holds a reference of it. */
void
tally_counter_hold (TallyCounter *counter, TallySheet *sheet)
{
  counter->held = g_object_ref (sheet);
}
