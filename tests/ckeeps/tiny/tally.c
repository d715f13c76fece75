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
