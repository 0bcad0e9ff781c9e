/* The yardstick of the cold-start benchmark: a bare WebKitGTK window with an empty page, built the way the
 * program builds its main window (a GtkApplicationWindow of the same size holding one web view). It prints
 * "boyandi" once the page has loaded and two animation frames have passed in the shown window, then quits. */
#include <stdio.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

static void kareler_gecti(GObject *kaynak, GAsyncResult *sonuc, gpointer uygulama) {
  GError *e = NULL;
  JSCValue *v = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(kaynak), sonuc, &e);
  if (v) g_object_unref(v);
  if (e) {
    fprintf(stderr, "frame wait failed: %s\n", e->message);
    g_error_free(e);
  }
  printf("boyandi\n");
  fflush(stdout);
  g_application_quit(G_APPLICATION(uygulama));
}

static void yukleme(WebKitWebView *v, WebKitLoadEvent olay, gpointer uygulama) {
  if (olay != WEBKIT_LOAD_FINISHED) return;
  webkit_web_view_call_async_javascript_function(
      v, "return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(1))));", -1, NULL, NULL,
      NULL, NULL, kareler_gecti, uygulama);
}

static void etkin(GtkApplication *uygulama, gpointer veri) {
  (void)veri;
  GtkWidget *w = gtk_application_window_new(uygulama);
  gtk_window_set_default_size(GTK_WINDOW(w), 1440, 900);
  gtk_window_set_title(GTK_WINDOW(w), "bos");
  GtkWidget *v = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(w), v);
  g_signal_connect(v, "load-changed", G_CALLBACK(yukleme), uygulama);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(v), "<!doctype html><html><head></head><body></body></html>", NULL);
  gtk_widget_show_all(w);
}

int main(int argc, char **argv) {
  GtkApplication *u = gtk_application_new("org.example.bospencere", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(u, "activate", G_CALLBACK(etkin), NULL);
  int rc = g_application_run(G_APPLICATION(u), argc, argv);
  g_object_unref(u);
  return rc;
}
