/* The C side of the run of expressions given an array of parameters
 * (Gtk-expression.gir): the parameters are constant expressions made here,
 * the closure sums them, and the expressions are evaluated here. C's own
 * calls, which free the array they give, are the control of what the
 * wrapper's calls cost. */
#include <gtk/gtk.h>
#include <malloc.h>
#include <stdio.h>

GtkExpression* expression_constant(int value) {
  return gtk_constant_expression_new(G_TYPE_INT, value);
}

static int sum(gpointer instance, int a, int b, gpointer data) {
  (void)instance;
  (void)data;
  return a + b;
}

/* A closure that sums two numbers, of which the caller holds the only
 * reference (not a floating one, which the expression would take). */
GClosure* expression_closure(void) {
  GClosure* closure = g_cclosure_new(G_CALLBACK(sum), NULL, NULL);
  g_closure_ref(closure);
  g_closure_sink(closure);
  return closure;
}

GType expression_int_type(void) {
  return G_TYPE_INT;
}

/* The value of an expression of two parameters, evaluated here. */
int expression_sum(GtkExpression* expression) {
  GValue value = G_VALUE_INIT;
  if (!gtk_expression_evaluate(expression, NULL, &value)) return -1;
  const int n = g_value_get_int(&value);
  g_value_unset(&value);
  return n;
}

/* C's own calls: an expression of `n` parameters made and dropped `times`
 * times, the array given freed after each call. */
void expression_make(int times, int n) {
  for (int i = 0; i < times; i++) {
    GtkExpression** params = g_new(GtkExpression*, n);
    for (int j = 0; j < n; j++) params[j] = expression_constant(j);
    GClosure* closure = expression_closure();
    GtkExpression* made = gtk_closure_expression_new(G_TYPE_INT, closure, n, params);
    g_closure_unref(closure);
    g_free(params);
    gtk_expression_unref(made);
  }
}

#if defined(__SANITIZE_ADDRESS__)
/* The sanitizer's own (sanitizer/allocator_interface.h, which not every
 * compiler installs). */
size_t __sanitizer_get_current_allocated_bytes(void);
guint64 expression_allocated_bytes(void) {
  return __sanitizer_get_current_allocated_bytes();
}
#else
guint64 expression_allocated_bytes(void) {
  return mallinfo2().uordblks;
}
#endif

int expression_finish(void) {
  return 0;
}
