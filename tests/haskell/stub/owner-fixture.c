/* The C side of the marshaller run: it hands a callback every kind of
   value with each transfer, as C code calling a Haskell function does, and
   keeps account of every block it or the made-up run-time allocates: at the
   end nothing may be left that should have been freed, and nothing may
   have been freed twice or that was not the callback's to free. */
#include <glib.h>
#include <stdio.h>
#include <string.h>

static GHashTable *live;
static int faults;

static void track(gpointer p) {
  if (live == NULL) live = g_hash_table_new(g_direct_hash, g_direct_equal);
  g_hash_table_add(live, p);
}

static void untrack(gpointer p, const char *how) {
  if (p == NULL) return;
  if (!g_hash_table_remove(live, p)) {
    fprintf(stderr, "FAULT: %s of %p, which is not live\n", how, p);
    faults++;
  }
}

char *fx_strdup(const char *s) {
  char *c = g_strdup(s);
  track(c);
  return c;
}

gpointer fx_malloc(gsize n) {
  gpointer p = g_malloc0(n);
  track(p);
  return p;
}

void fx_free(gpointer p) {
  untrack(p, "free");
  g_free(p);
}

void fx_list_free(GList *l) {
  for (GList *i = l; i != NULL; i = i->next) untrack(i, "free of a list node");
  g_list_free(l);
}

void fx_slist_free(GSList *l) {
  for (GSList *i = l; i != NULL; i = i->next) untrack(i, "free of a list node");
  g_slist_free(l);
}

void fx_hash_unref(GHashTable *t) {
  untrack(t, "unref of a table");
  g_hash_table_unref(t);
}

int fx_hash_size(GHashTable *t) { return (int)g_hash_table_size(t); }

void fx_hash_entry(GHashTable *t, int i, gpointer *k, gpointer *v) {
  GHashTableIter it;
  g_hash_table_iter_init(&it, t);
  for (int j = 0; g_hash_table_iter_next(&it, k, v); j++)
    if (j == i) return;
}

static GList *strings_list(const char *a, const char *b) {
  GList *l = g_list_append(g_list_append(NULL, fx_strdup(a)), fx_strdup(b));
  for (GList *i = l; i != NULL; i = i->next) track(i);
  return l;
}

static GSList *strings_slist(char *a, char *b) {
  GSList *l = g_slist_append(g_slist_append(NULL, a), b);
  for (GSList *i = l; i != NULL; i = i->next) track(i);
  return l;
}

static char **strv(const char *a, const char *b) {
  char **v = fx_malloc(3 * sizeof(char *));
  v[0] = fx_strdup(a);
  v[1] = fx_strdup(b);
  return v;
}

typedef void (*Owner)(char *name, const char *kept, GList *names, GSList *nodes,
                      GHashTable *table, char **words, char **items, int n_items,
                      char **label, char ***tags);

/* Calls the callback once with values of each kind and transfer, then
   frees what stays the caller's; returns the number of faults. */
int fx_run_owner(Owner f) {
  /* Lent (transfer none) or handed over without their elements
     (container): these stay ours. */
  char *kept = fx_strdup("kept");
  char *first = fx_strdup("node-1"), *second = fx_strdup("node-2");
  char *item1 = fx_strdup("item-1"), *item2 = fx_strdup("item-2");
  char **items = fx_malloc(2 * sizeof(char *));
  items[0] = item1;
  items[1] = item2;
  GHashTable *table = g_hash_table_new_full(g_str_hash, g_str_equal, fx_free, fx_free);
  track(table);
  g_hash_table_insert(table, fx_strdup("key"), fx_strdup("value"));
  char *label = fx_strdup("label");
  char **tags = strv("tag-1", "tag-2");

  f(fx_strdup("name"), kept, strings_list("name-1", "name-2"),
    strings_slist(first, second), table, strv("word-1", "word-2"), items, 2, &label, &tags);

  /* What the callback gave back through the in-out pointers is ours now. */
  if (label == NULL || strcmp(label, "LABEL") != 0) {
    fprintf(stderr, "FAULT: the in-out string came back as %s\n", label ? label : "NULL");
    faults++;
  }
  fx_free(label);
  for (char **t = tags; t != NULL && *t != NULL; t++) fx_free(*t);
  fx_free(tags);
  fx_free(kept);
  fx_free(first);
  fx_free(second);
  fx_free(item1);
  fx_free(item2);

  if (live != NULL && g_hash_table_size(live) != 0) {
    fprintf(stderr, "FAULT: %u blocks were never freed\n", g_hash_table_size(live));
    faults++;
  }
  return faults;
}
