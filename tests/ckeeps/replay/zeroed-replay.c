/* The steps of a zero-filled constructor of a boxed type (newZeroX:
 * callocBoxedBytes, then wrapBoxed), replayed in C against the installed
 * libraries under AddressSanitizer: a zeroed block of the size the GIR
 * gives, its registered copy (g_boxed_copy), the block freed, and the
 * copy's registered free (g_boxed_free) when the value is collected.
 *
 *   zeroed-replay NAMESPACE VERSION [NAMESPACE VERSION]... < LINES
 *
 * Each line of standard input is "GET-TYPE SIZE LABEL". The get-type
 * function is found in the typelibs of the namespaces named. The block
 * ends where a page the process may not read begins, so that a copy that
 * reads past the size the GIR gives (a private structure beyond the public
 * one) stops with a fault; a critical warning (a pointer the copy or free
 * needs, NULL in a zeroed block) aborts. Each type runs in a process of
 * its own; a line is printed for each that fails ("FAULT LABEL: ..."; a
 * fault AddressSanitizer reports exits with its status), and the exit
 * status is the number of those (at most 100). */
#include <girepository.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

typedef GType (*GetType) (void);

/* The exit status of a child that printed its fault. */
enum { kSaid = 3 };

static GSList *typelibs;
static char *block_pages;
static size_t block_length;

static GetType
find_get_type (const char *symbol)
{
  for (GSList *l = typelibs; l != NULL; l = l->next) {
    gpointer fn = NULL;
    if (g_typelib_symbol (l->data, symbol, &fn) && fn != NULL)
      return (GetType) fn;
  }
  return NULL;
}

/* A zero-filled block of `size` bytes that ends where an unreadable page
 * begins. The block's start keeps the alignment of the type, since a C
 * type's size is a multiple of its alignment. */
static void *
guarded_block (size_t size)
{
  const size_t page = (size_t) sysconf (_SC_PAGESIZE);
  const size_t pages = (size + page - 1) / page + 1;
  char *base = mmap (NULL, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
  if (base == MAP_FAILED)
    return NULL;
  mprotect (base + (pages - 1) * page, page, PROT_NONE);
  block_pages = base;
  block_length = (pages - 1) * page;
  return base + block_length - size;
}

/* The child's steps: 0 when the copy is a value of its own, freed. */
static int
replay (GetType get_type, size_t size, const char *label)
{
  g_log_set_always_fatal (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
  const GType type = get_type ();
  if (!G_TYPE_IS_BOXED (type)) {
    printf ("FAULT %s: not a boxed type\n", label);
    return kSaid;
  }
  void *zeroed = guarded_block (size);
  if (zeroed == NULL)
    return 2;
  memset (zeroed, 0, size);
  void *copy = g_boxed_copy (type, zeroed);
  if (copy == NULL || copy == zeroed) {
    printf ("FAULT %s: the copy of a zeroed block is %s\n", label,
            copy == NULL ? "NULL" : "that block");
    return kSaid;
  }
  /* The block freed: what the copy still points into faults. */
  mprotect (block_pages, block_length, PROT_NONE);
  g_boxed_free (type, copy);
  return 0;
}

int
main (int argc, char **argv)
{
  for (int i = 1; i + 1 < argc; i += 2) {
    GError *error = NULL;
    GITypelib *t = g_irepository_require (NULL, argv[i], argv[i + 1], 0, &error);
    if (t == NULL) {
      fprintf (stderr, "zeroed-replay: %s %s: %s\n", argv[i], argv[i + 1], error->message);
      return 100;
    }
    typelibs = g_slist_prepend (typelibs, t);
  }
  int faults = 0, replayed = 0;
  char symbol[256], label[256];
  unsigned long size;
  while (scanf ("%255s %lu %255s", symbol, &size, label) == 3) {
    GetType get_type = find_get_type (symbol);
    if (get_type == NULL) {
      printf ("FAULT %s: no %s in the namespaces named\n", label, symbol);
      faults++;
      continue;
    }
    fflush (stdout);
    const pid_t child = fork ();
    if (child == 0)
      _exit (replay (get_type, size, label));
    int status = 0;
    waitpid (child, &status, 0);
    replayed++;
    if (WIFSIGNALED (status))
      printf ("FAULT %s: %s (%s, %lu bytes)\n", label, strsignal (WTERMSIG (status)), symbol,
              size);
    else if (WEXITSTATUS (status) != 0 && WEXITSTATUS (status) != kSaid)
      printf ("FAULT %s: exit status %d (%s, %lu bytes)\n", label, WEXITSTATUS (status), symbol,
              size);
    faults += status != 0;
  }
  printf ("zeroed-replay: %d zero-filled values copied and freed, %d faults\n", replayed, faults);
  return faults > 100 ? 100 : faults;
}
