/*
 * Declares a plain counter struct whose setters differ in what they keep: the caller's own
 * pointer, a copy of the string, or a counted reference.
 */
#pragma once

#include <glib-object.h>

#define TALLY_TYPE_SHEET (tally_sheet_get_type())
G_DECLARE_FINAL_TYPE(TallySheet, tally_sheet, TALLY, SHEET, GObject)

typedef struct {
  const char* label;
  char* name;
  /* Not owned, unlike held. */
  TallySheet* sheet;
  TallySheet* held;
} TallyCounter;

TallyCounter* tally_counter_new(void);
void tally_counter_set_label(TallyCounter* counter, const char* label);
void tally_counter_set_name(TallyCounter* counter, const char* name);
void tally_counter_watch(TallyCounter* counter, TallySheet* sheet);
void tally_counter_hold(TallyCounter* counter, TallySheet* sheet);
TallySheet* tally_sheet_new(void);
