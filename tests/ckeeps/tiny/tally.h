#pragma once

typedef struct {
  const char* label;
  char* name;
} TallyCounter;

TallyCounter* tally_counter_new(void);
void tally_counter_set_label(TallyCounter* counter, const char* label);
void tally_counter_set_name(TallyCounter* counter, const char* name);
