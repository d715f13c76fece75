/* The C side of the run of what GIO keeps of a task's result and passes
 * its functions (Gio-task.gir): tasks whose completion propagates their
 * result or leaves it, each counted alive until it is finalized, and kept
 * by C too, so that their last release, which calls the result's notifier,
 * is a call the program makes (kept_tasks_release) rather than the
 * collector's; and a task's function called as a thread of GIO would call
 * it, with the task's own source object. */
#include <gio/gio.h>

static int live_objects;
static int tasks_done;
static GPtrArray* tasks;

static void object_gone(gpointer data, GObject* where) {
  (void)data;
  (void)where;
  live_objects--;
}

int kept_live_objects(void) {
  return live_objects;
}

/* Completes the task, taking its result over when it is told to, as a
 * caller's g_task_propagate_pointer would. */
static void task_done(GObject* source, GAsyncResult* result, gpointer propagate) {
  (void)source;
  tasks_done++;
  if (GPOINTER_TO_INT(propagate)) g_free(g_task_propagate_pointer(G_TASK(result), NULL));
}

GTask* kept_task_new(gboolean propagate) {
  GTask* task = g_task_new(NULL, NULL, task_done, GINT_TO_POINTER(propagate));
  live_objects++;
  g_object_weak_ref(G_OBJECT(task), object_gone, NULL);
  if (tasks == NULL) tasks = g_ptr_array_new_with_free_func(g_object_unref);
  g_ptr_array_add(tasks, g_object_ref(task));
  return task;
}

int kept_tasks_done(void) {
  return tasks_done;
}

/* Drops C's references: the last release of each task. */
void kept_tasks_release(void) {
  if (tasks != NULL) g_ptr_array_set_size(tasks, 0);
}

/* Calls the function as GIO's thread would (gio/gtask.c:1454). */
void kept_task_run_here(GTask* task, GTaskThreadFunc func) {
  func(task, g_task_get_source_object(task), g_task_get_task_data(task),
       g_task_get_cancellable(task));
}

gpointer kept_block_new(void) {
  return g_malloc0(32);
}

void kept_block_free(gpointer block) {
  g_free(block);
}

int kept_finish(void) {
  if (tasks != NULL) g_ptr_array_unref(tasks);
  return 0;
}
