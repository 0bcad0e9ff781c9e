/* The yardstick of the cold-start benchmark: a bare WebKitGTK window whose page shows some content (a bar, a side
 * panel and a few lines of text on the program's light background), built the way the program builds its main
 * window (a GtkApplicationWindow of the same size holding one web view, a web context with its data kept in the
 * home, drawing without compositing where there is no GPU) but shown at once. It prints where its page
 * is on the screen once the window is mapped ("page at x,y wxh", as the program traces it), and "boyandi" once the
 * page has loaded and two animation frames have passed; it stays open until it is ended, so that the screen can be
 * read for as long as the benchmark needs. */
#include <dirent.h>
#include <stdio.h>
#include <string.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

static const char *const SAYFA =
    "<!doctype html><html><head><style>"
    "html,body{margin:0;height:100%;background:#f5f6f8;font:13px sans-serif;color:#1d2128}"
    ".bar{height:34px;background:#e9ebef;border-bottom:1px solid #d5d8de;display:flex;align-items:center;"
    "padding:0 12px;font-weight:600}"
    ".yan{position:absolute;top:35px;bottom:0;left:0;width:260px;background:#eef0f3;border-right:1px solid #d5d8de;"
    "padding:8px 12px;box-sizing:border-box}"
    ".orta{position:absolute;top:35px;left:261px;right:0;bottom:0;display:flex;flex-direction:column;"
    "align-items:center;justify-content:center}"
    "h1{font-size:28px;margin:0 0 8px}"
    "</style></head><body>"
    "<div class=bar>Bare window</div>"
    "<div class=yan>A side panel<br>with two lines</div>"
    "<div class=orta><h1>A bare WebKitGTK window</h1><p>Some text on the page, drawn with the system's fonts.</p>"
    "<p>Start &middot; Open &middot; Manage</p></div>"
    "</body></html>";

static void kareler_gecti(GObject *kaynak, GAsyncResult *sonuc, gpointer veri) {
  (void)veri;
  GError *e = NULL;
  JSCValue *v = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(kaynak), sonuc, &e);
  if (v) g_object_unref(v);
  if (e) {
    fprintf(stderr, "frame wait failed: %s\n", e->message);
    g_error_free(e);
  }
  printf("boyandi\n");
  fflush(stdout);
}

static void yukleme(WebKitWebView *v, WebKitLoadEvent olay, gpointer veri) {
  (void)veri;
  if (olay != WEBKIT_LOAD_FINISHED) return;
  webkit_web_view_call_async_javascript_function(
      v, "return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(1))));", -1, NULL, NULL,
      NULL, NULL, kareler_gecti, NULL);
}

static gboolean eslendi(GtkWidget *w, GdkEvent *olay, gpointer gorunum) {
  (void)olay;
  int x = 0, y = 0, kx = 0, ky = 0;
  gtk_widget_translate_coordinates(GTK_WIDGET(gorunum), w, 0, 0, &x, &y);
  gdk_window_get_origin(gtk_widget_get_window(w), &kx, &ky);
  GtkAllocation a;
  gtk_widget_get_allocation(GTK_WIDGET(gorunum), &a);
  printf("page at %d,%d %dx%d\n", kx + x, ky + y, a.width, a.height);
  fflush(stdout);
  g_signal_handlers_disconnect_by_func(w, (gpointer)eslendi, gorunum);
  return FALSE;
}

static int gpu_var(void) {
  DIR *d = opendir("/dev/dri");
  if (!d) return 0;
  int var = 0;
  for (struct dirent *g; !var && (g = readdir(d));) var = strncmp(g->d_name, "renderD", 7) == 0;
  closedir(d);
  return var;
}

static void etkin(GtkApplication *uygulama, gpointer veri) {
  (void)veri;
  GtkWidget *w = gtk_application_window_new(uygulama);
  gtk_window_set_default_size(GTK_WINDOW(w), 1440, 900);
  gtk_window_set_title(GTK_WINDOW(w), "bos");
  gchar *veri_yolu = g_build_filename(g_get_user_data_dir(), "talbr-bos-pencere", "webview", NULL);
  gchar *onbellek = g_build_filename(g_get_user_cache_dir(), "talbr-bos-pencere", "webview", NULL);
  WebKitWebsiteDataManager *yonetici =
      webkit_website_data_manager_new("base-data-directory", veri_yolu, "base-cache-directory", onbellek, NULL);
  g_free(veri_yolu);
  g_free(onbellek);
  WebKitWebContext *baglam = webkit_web_context_new_with_website_data_manager(yonetici);
  g_object_unref(yonetici);
  WebKitSettings *ayarlar = webkit_settings_new();
  if (!gpu_var()) webkit_settings_set_hardware_acceleration_policy(ayarlar, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget *v = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", baglam, "settings", ayarlar, NULL));
  g_object_unref(ayarlar);
  gtk_container_add(GTK_CONTAINER(w), v);
  g_signal_connect(v, "load-changed", G_CALLBACK(yukleme), NULL);
  g_signal_connect(w, "map-event", G_CALLBACK(eslendi), v);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(v), SAYFA, NULL);
  gtk_widget_show_all(w);
}

int main(int argc, char **argv) {
  GtkApplication *u = gtk_application_new("org.example.bospencere", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(u, "activate", G_CALLBACK(etkin), NULL);
  int rc = g_application_run(G_APPLICATION(u), argc, argv);
  g_object_unref(u);
  return rc;
}
