// Windows of the GTK back end: construction, window operations, page requests, the page channel's receiving
// end, close requests and file drops.
#include <sys/random.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "kabuk/gtk/arka.h"
#include "kabuk/kanal.h"
#include "ortak/dil.h"
#include "ortak/ozet.h"

namespace kabuk::gtk {

namespace {

// Signal user data: the window record, alive for as long as the connection.
PencereP* tut(const PencereP& p) { return new PencereP(p); }
void birak(gpointer veri, GClosure*) { delete static_cast<PencereP*>(veri); }
PencereP& al(gpointer veri) { return *static_cast<PencereP*>(veri); }

template <class C>
void bagla(gpointer nesne, const char* sinyal, C cb, const PencereP& p) {
  g_signal_connect_data(nesne, sinyal, G_CALLBACK(cb), tut(p), birak, GConnectFlags(0));
}

int piksel(double d) { return static_cast<int>(std::lround(std::max(1.0, d))); }

std::string rastgele_anahtar() {
  unsigned char b[16] = {};
  std::size_t alinan = 0;
  while (alinan < sizeof b) {
    ssize_t n = ::getrandom(b + alinan, sizeof b - alinan, 0);
    if (n <= 0) break;
    alinan += static_cast<std::size_t>(n);
  }
  return ozet::hex(b);
}

// ---- navigation ------------------------------------------------------------------------------------------------

// Frames and documents load only the program's own pages (frames may also be blank or written by the page
// itself, and such a frame may follow its own "#" links: a same-document move, as in the DBA page's AWR report).
// A link to anything else that the user follows goes to the system's opener, within its scope.
gboolean politika(WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur, gpointer veri) {
  if (tur != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && tur != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  PencereP& p = al(veri);
  WebKitNavigationAction* e =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(karar));
  const char* ham = webkit_uri_request_get_uri(webkit_navigation_action_get_request(e));
  std::string adres = ham ? ham : "";
  bool yeni_pencere = tur == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  const bool yazilan = adres == "about:blank" || adres == "about:srcdoc" || adres.starts_with("about:srcdoc#");
  if (!yeni_pencere && (bizim_adres(adres) || yazilan)) {
    webkit_policy_decision_use(karar);
    return TRUE;
  }
  webkit_policy_decision_ignore(karar);
  bool kullanici = webkit_navigation_action_get_navigation_type(e) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                   webkit_navigation_action_is_user_gesture(e);
  p->arka->iz(fmt::format("navigation refused in {}: {}{}", p->etiket, adres, kullanici ? " (to the opener)" : ""));
  if (!kullanici || bizim_adres(adres)) return TRUE;
  if (auto* u = p->arka->uygulama()) {
    KomutCagrisi c;
    c.ad = "plugin:opener|open_url";
    c.argumanlar = std::make_shared<const nlohmann::json>(nlohmann::json{{"url", adres}});
    c.pencere = p->etiket;
    c.yanitla = [adres](Yanit y) {
      if (!y.basarili) std::fprintf(stderr, "[kabuk] the link %s was not opened: %s\n", adres.c_str(), y.metin.c_str());
    };
    korumali("a link for the opener", [&] { u->komut(std::move(c)); });
  }
  return TRUE;
}

// ---- file drops ------------------------------------------------------------------------------------------------

GdkAtom uri_listesi() { return gdk_atom_intern_static_string("text/uri-list"); }

// A drag that brings files from another program. Drags that start inside our own windows (text or a link dragged
// within the editor) stay the page's.
bool dosya_suruklemesi(GtkWidget* w, GdkDragContext* c) {
  if (gtk_drag_get_source_widget(c)) return false;
  for (GList* l = gdk_drag_context_list_targets(c); l; l = l->next)
    if (GDK_POINTER_TO_ATOM(l->data) == uri_listesi()) return true;
  return false;
}

gboolean surukleme_hareketi(GtkWidget* w, GdkDragContext* c, gint, gint, guint zaman, gpointer veri) {
  PencereP& p = al(veri);
  if (!dosya_suruklemesi(w, c)) return FALSE;  // the webview's own handler takes it
  p->surukleme_bizde = true;
  gdk_drag_status(c, GDK_ACTION_COPY, zaman);
  g_signal_stop_emission_by_name(w, "drag-motion");
  return TRUE;
}

void surukleme_ayrildi(GtkWidget* w, GdkDragContext*, guint, gpointer veri) {
  PencereP& p = al(veri);
  if (!p->surukleme_bizde) return;
  p->surukleme_bizde = false;
  g_signal_stop_emission_by_name(w, "drag-leave");
}

gboolean birakildi(GtkWidget* w, GdkDragContext* c, gint, gint, guint zaman, gpointer veri) {
  PencereP& p = al(veri);
  if (!dosya_suruklemesi(w, c)) return FALSE;
  p->birakma_bekleniyor = true;
  gtk_drag_get_data(w, c, uri_listesi(), zaman);
  g_signal_stop_emission_by_name(w, "drag-drop");
  return TRUE;
}

void birakilan_veri(GtkWidget* w, GdkDragContext* c, gint, gint, GtkSelectionData* sd, guint, guint zaman,
                    gpointer veri) {
  PencereP& p = al(veri);
  if (!p->birakma_bekleniyor) return;
  p->birakma_bekleniyor = false;
  g_signal_stop_emission_by_name(w, "drag-data-received");
  OlayDosyaBirakildi o{p->etiket, {}};
  if (gchar** uriler = gtk_selection_data_get_uris(sd)) {
    for (gchar** u = uriler; *u; ++u) {
      gchar* host = nullptr;
      gchar* yol = g_filename_from_uri(*u, &host, nullptr);  // file: URIs only
      if (yol && (!host || !*host || g_strcmp0(host, "localhost") == 0)) o.yollar.emplace_back(yol);
      g_free(yol);
      g_free(host);
    }
    g_strfreev(uriler);
  }
  gtk_drag_finish(c, !o.yollar.empty(), FALSE, zaman);
  if (o.yollar.empty()) return;
  p->arka->iz(fmt::format("drop on {}: {} file(s)", p->etiket, o.yollar.size()));
  CalismaOlayi olay = std::move(o);
  p->arka->olay_ver(olay);
}

// ---- close requests --------------------------------------------------------------------------------------------

void kapatma_yaniti(GObject* kaynak, GAsyncResult* sonuc, gpointer veri) {
  std::unique_ptr<PencereP> tutulan(static_cast<PencereP*>(veri));
  PencereP& p = *tutulan;
  GError* e = nullptr;
  JSCValue* v = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(kaynak), sonuc, &e);
  bool sayfada = v && jsc_value_is_boolean(v) && jsc_value_to_boolean(v);
  if (v) g_object_unref(v);
  g_clear_error(&e);
  p->kapatma_soruluyor = false;
  if (sayfada) {
    p->arka->iz("close request taken by the page of " + p->etiket);
    return;
  }
  if (p->pencere) gtk_widget_destroy(p->pencere);
}

gboolean silme_istegi(GtkWidget*, GdkEvent*, gpointer veri) {
  PencereP& p = al(veri);
  if (!p->gorunum) return FALSE;
  if (!p->kapatma_soruluyor) {
    p->kapatma_soruluyor = true;
    webkit_web_view_call_async_javascript_function(p->gorunum, kanal::KAPATMA_GOVDESI, -1, nullptr, nullptr,
                                                   nullptr, nullptr, kapatma_yaniti, tut(p));
  }
  return TRUE;  // the answer decides
}

// ---- page life -------------------------------------------------------------------------------------------------

void yukleme_degisti(WebKitWebView*, WebKitLoadEvent olay, gpointer veri) {
  PencereP& p = al(veri);
  if (olay == WEBKIT_LOAD_STARTED) {
    ++p->nesil;
  } else if (olay == WEBKIT_LOAD_FINISHED) {
    p->arka->iz("page loaded in " + p->etiket);
    if (auto* u = p->arka->uygulama()) korumali("the page-load hook", [&] { u->sayfa_yuklendi(p->etiket); });
  }
}

void web_sureci_bitti(WebKitWebView*, WebKitWebProcessTerminationReason neden, gpointer veri) {
  PencereP& p = al(veri);
  const char* metin = neden == WEBKIT_WEB_PROCESS_CRASHED                    ? "crashed"
                      : neden == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory limit exceeded"
                                                                          : "ended on request";
  std::fprintf(stderr, "[kabuk] the web process of window %s ended: %s\n", p->etiket.c_str(), metin);
}

// The pages are our own: their clipboard reads (the editor's paste) are allowed; anything else keeps WebKit's
// default, a refusal.
gboolean izin_istegi(WebKitWebView*, WebKitPermissionRequest* istek, gpointer) {
  if (!WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(istek)) return FALSE;
  webkit_permission_request_allow(istek);
  return TRUE;
}

void betik_mesaji(WebKitUserContentManager*, WebKitJavascriptResult* sonuc, gpointer veri) {
  PencereP& p = al(veri);
  JSCValue* v = webkit_javascript_result_get_js_value(sonuc);
  std::string metin;
  gchar* s = jsc_value_is_string(v) ? jsc_value_to_string(v) : jsc_value_to_json(v, 0);
  if (s) metin = s;
  g_free(s);
  korumali("a page message", [&] { p->arka->mesaj_geldi(p, std::move(metin)); });
}

// The page's messages about its first paint. Its first script sends the page's background colour (a text), which the
// view takes as its own, so nothing else shows before the page draws (after a reload in another theme too); a
// window waiting for its first paint is shown then, in that colour. Shown only once the page has drawn its first
// view, the window cost a whole first paint after the view (it draws nothing while hidden), and it mapped and drew
// while the page was busy with what follows its first render; shown now, the view is on the screen while the
// application's script loads, and its first frame is the page's first view. Once that is drawn the page sends
// {renk, goster: true, onceki, varsayilan}; menu selections made before it wait for it (ilk_gorunum_bekle). `onceki`
// says the page's first paint was a picture of the main window's first view (index.html), which this one replaced:
// the last start's, or with `varsayilan` the one the build drew for a first start.
void ilk_boya(WebKitUserContentManager*, WebKitJavascriptResult* sonuc, gpointer veri) {
  PencereP& p = al(veri);
  if (!p->pencere || !p->gorunum) return;
  const char* adres = webkit_web_view_get_uri(p->gorunum);
  if (!bizim_adres(adres ? adres : "")) return;
  JSCValue* v = webkit_javascript_result_get_js_value(sonuc);
  bool goster = false;
  OncekiGorunum onceki = OncekiGorunum::yok;
  JSCValue* renk_degeri = nullptr;
  if (jsc_value_is_string(v)) {
    renk_degeri = JSC_VALUE(g_object_ref(v));
  } else if (jsc_value_is_object(v)) {
    JSCValue* g = jsc_value_object_get_property(v, "goster");
    goster = jsc_value_is_boolean(g) && jsc_value_to_boolean(g);
    g_object_unref(g);
    auto dogru = [v](const char* ad) {
      JSCValue* o = jsc_value_object_get_property(v, ad);
      bool d = jsc_value_is_boolean(o) && jsc_value_to_boolean(o);
      g_object_unref(o);
      return d;
    };
    if (dogru("onceki")) onceki = dogru("varsayilan") ? OncekiGorunum::varsayilan : OncekiGorunum::son;
    renk_degeri = jsc_value_object_get_property(v, "renk");
  }
  if (renk_degeri && jsc_value_is_string(renk_degeri)) {
    gchar* s = jsc_value_to_string(renk_degeri);
    GdkRGBA renk;
    if (s && gdk_rgba_parse(&renk, s)) {
      renk.alpha = 1;
      webkit_web_view_set_background_color(p->gorunum, &renk);
    }
    g_free(s);
  }
  if (renk_degeri) g_object_unref(renk_degeri);
  if (goster) p->arka->ilk_gorunum_geldi(*p, onceki);
  if (!p->ilk_boyamada_goster) return;
  p->ilk_boyamada_goster = false;
  // Without the head script's message (it failed) the window is shown with its first view.
  if (!goster) p->arka->ilk_gorunum_bekle(p);
  if (p->odaklan) gtk_window_present(GTK_WINDOW(p->pencere));
  else gtk_widget_show(p->pencere);
  p->arka->iz("window " + p->etiket + (goster ? ": shown at its first view" : ": shown at the page's first paint"));
}

// One line on the terminal when the main window first appears, so whoever started the program sees it is up.
void ana_pencere_gorundu(GtkWidget* w, gpointer) {
  std::printf("%s\n", dil::metin("terminal.pencere-acik").c_str());
  std::fflush(stdout);
  g_signal_handlers_disconnect_by_func(w, reinterpret_cast<gpointer>(ana_pencere_gorundu), nullptr);
}

// Traced once, when the window is first mapped: where its page is on the screen, which the cold-start benchmark reads
// (the menu bar above it is no part of the page).
gboolean eslendi(GtkWidget* w, GdkEvent*, gpointer veri) {
  PencereP& p = al(veri);
  if (p->gorunum) {
    int x = 0, y = 0, kx = 0, ky = 0;
    gtk_widget_translate_coordinates(GTK_WIDGET(p->gorunum), w, 0, 0, &x, &y);
    if (GdkWindow* gw = gtk_widget_get_window(w)) gdk_window_get_origin(gw, &kx, &ky);
    GtkAllocation a;
    gtk_widget_get_allocation(GTK_WIDGET(p->gorunum), &a);
    p->arka->iz(fmt::format("window {}: page at {},{} {}x{}", p->etiket, kx + x, ky + y, a.width, a.height));
  }
  // Last: the record `p` belongs to this connection.
  g_signal_handlers_disconnect_matched(w, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, reinterpret_cast<gpointer>(eslendi),
                                       nullptr);
  return FALSE;
}

void yok_edildi(GtkWidget*, gpointer veri) {
  PencereP& p = al(veri);
  if (!p->pencere) return;
  p->arka->ilk_gorunum_geldi(*p);
  p->pencere = nullptr;
  p->gorunum = nullptr;
  p->arka->pencere_yok_edildi(p);
}

void ortala(GtkWindow* w) {
  gtk_window_set_position(w, GTK_WIN_POS_CENTER);
  GdkWindow* gw = gtk_widget_get_window(GTK_WIDGET(w));
  if (!gw) return;  // not realised yet: the position hint applies when it is shown
  GdkDisplay* d = gtk_widget_get_display(GTK_WIDGET(w));
  GdkMonitor* m = gdk_display_get_monitor_at_window(d, gw);
  if (!m) m = gdk_display_get_primary_monitor(d);
  if (!m) return;
  GdkRectangle alan;
  gdk_monitor_get_workarea(m, &alan);
  int gen = 0, yuk = 0;
  gtk_window_get_size(w, &gen, &yuk);
  gtk_window_move(w, alan.x + std::max(0, (alan.width - gen) / 2), alan.y + std::max(0, (alan.height - yuk) / 2));
}

}  // namespace

bool bizim_adres(std::string_view adres) {
  return adres == "talbr://localhost" || adres.starts_with("talbr://localhost/");
}

void js_cagir(WebKitWebView* v, const char* govde, GVariant* argumanlar) {
  // A failure here is the page's (it threw, or it went away with its window): a trace line, never an error for
  // the caller.
  webkit_web_view_call_async_javascript_function(
      v, govde, -1, argumanlar, nullptr, nullptr, nullptr,
      [](GObject* k, GAsyncResult* r, gpointer ad) {
        GError* e = nullptr;
        JSCValue* sonuc = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(k), r, &e);
        if (sonuc) g_object_unref(sonuc);
        if (e && iz_acik()) {
          std::fprintf(stderr, "[kabuk-iz] a script sent to a page failed: %s\n%s\n", e->message,
                       static_cast<const char*>(ad));
        }
        g_clear_error(&e);
      },
      const_cast<char*>(govde));
}

void GtkArka::sayfa_istegi(WebKitURISchemeRequest* istek) {
  const Yapilandirma* y = uygulama_ ? &uygulama_->yapilandirma() : nullptr;
  std::optional<GomuluDosya> dosya;
  // Only our own host; the provider gets the path as written in the address (percent escapes and all), without
  // query or fragment.
  GUri* adres = g_uri_parse(webkit_uri_scheme_request_get_uri(istek), G_URI_FLAGS_ENCODED, nullptr);
  bool bizim = adres && g_strcmp0(g_uri_get_host(adres), "localhost") == 0;
  std::string yol = adres ? g_uri_get_path(adres) : "";
  if (adres) g_uri_unref(adres);
  if (yol.empty()) yol = "/";
  if (bizim && y && y->dosyalar) korumali("a page request", [&] { dosya = y->dosyalar(yol); });

  int durum = 200;
  if (!dosya) {
    durum = 404;
    dosya = GomuluDosya{"Not found", "text/plain"};
  }
  // The body is handed over without a copy; GLib frees it when WebKit is done with it.
  auto* govde = new std::string(std::move(dosya->icerik));
  GBytes* b = g_bytes_new_with_free_func(govde->data(), govde->size(),
                                         [](gpointer s) { delete static_cast<std::string*>(s); }, govde);
  gsize boy = g_bytes_get_size(b);
  GInputStream* akis = g_memory_input_stream_new_from_bytes(b);
  g_bytes_unref(b);
  WebKitURISchemeResponse* yanit = webkit_uri_scheme_response_new(akis, static_cast<gint64>(boy));
  g_object_unref(akis);
  webkit_uri_scheme_response_set_status(yanit, durum, durum == 200 ? nullptr : "Not Found");
  webkit_uri_scheme_response_set_content_type(yanit, dosya->tur.empty() ? "application/octet-stream"
                                                                        : dosya->tur.c_str());
  webkit_uri_scheme_request_finish_with_response(istek, yanit);
  g_object_unref(yanit);
}

PencereP pencere_kur(GtkArka& a, GtkApplication* uyg, WebKitWebContext* baglam, WebKitSettings* ayarlar,
                     const PencereAyari& ayar) {
  auto p = std::make_shared<Pencere>();
  p->arka = &a;
  p->etiket = ayar.etiket;
  p->anahtar = rastgele_anahtar();
  p->dosya_birakma = ayar.dosya_birakma;
  p->ilk_boyamada_goster = ayar.ilk_boyamada_goster && !ayar.gorunur;
  p->odaklan = ayar.odaklan;

  GtkWidget* w = gtk_application_window_new(uyg);
  GtkWindow* gw = GTK_WINDOW(w);
  gtk_window_set_title(gw, ayar.baslik.c_str());
  gtk_window_set_default_size(gw, piksel(ayar.genislik), piksel(ayar.yukseklik));
  gtk_window_set_resizable(gw, ayar.boyutlanabilir);
  gtk_window_set_keep_above(gw, ayar.ustte);
  gtk_window_set_focus_on_map(gw, ayar.odaklan);

  WebKitUserContentManager* icerik = webkit_user_content_manager_new();
  std::string isaret = kanal::isaret_betigi(ayar.etiket, p->anahtar);
  WebKitUserScript* betik = webkit_user_script_new(isaret.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(icerik, betik);
  webkit_user_script_unref(betik);
  // Connected before the handler is registered, so that no early message is lost.
  bagla(icerik, "script-message-received::ipc", betik_mesaji, p);
  webkit_user_content_manager_register_script_message_handler(icerik, "ipc");
  if (p->ilk_boyamada_goster) {
    bagla(icerik, "script-message-received::ilkBoya", ilk_boya, p);
    webkit_user_content_manager_register_script_message_handler(icerik, "ilkBoya");
  }

  auto* v = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", baglam, "user-content-manager", icerik,
                                         "settings", ayarlar, nullptr));
  g_object_unref(icerik);
  p->pencere = w;
  p->gorunum = v;
  if (ayar.en_kucuk) gtk_widget_set_size_request(GTK_WIDGET(v), piksel(ayar.en_kucuk->first), piksel(ayar.en_kucuk->second));
  gtk_container_add(GTK_CONTAINER(w), GTK_WIDGET(v));

  bagla(w, "destroy", yok_edildi, p);
  if (p->etiket == "main") g_signal_connect(w, "map", G_CALLBACK(ana_pencere_gorundu), nullptr);
  if (iz_acik()) bagla(w, "map-event", eslendi, p);
  bagla(w, "delete-event", silme_istegi, p);
  bagla(v, "load-changed", yukleme_degisti, p);
  bagla(v, "web-process-terminated", web_sureci_bitti, p);
  bagla(v, "decide-policy", politika, p);
  g_signal_connect(v, "permission-request", G_CALLBACK(izin_istegi), nullptr);
  if (ayar.dosya_birakma) {
    bagla(v, "drag-motion", surukleme_hareketi, p);
    bagla(v, "drag-leave", surukleme_ayrildi, p);
    bagla(v, "drag-drop", birakildi, p);
    bagla(v, "drag-data-received", birakilan_veri, p);
  }

  std::string sayfa = ayar.sayfa;
  while (!sayfa.empty() && sayfa.front() == '/') sayfa.erase(0, 1);
  std::string adres = "talbr://localhost/" + sayfa;
  webkit_web_view_load_uri(v, adres.c_str());

  gtk_widget_show(GTK_WIDGET(v));
  if (ayar.gorunur) {
    if (ayar.odaklan) gtk_window_present(gw);
    else gtk_widget_show(w);
  }
  return p;
}

void pencere_islemi(Pencere& p, const PencereIstegi& istek) {
  GtkWindow* w = GTK_WINDOW(p.pencere);
  if (istek.islem == PencereIslem::Goster || istek.islem == PencereIslem::Odakla || istek.islem == PencereIslem::Gizle) {
    p.ilk_boyamada_goster = false;  // the page or the core has decided already
    p.arka->ilk_gorunum_geldi(p);
  }
  switch (istek.islem) {
    case PencereIslem::Goster: gtk_widget_show(p.pencere); break;
    case PencereIslem::Gizle: gtk_widget_hide(p.pencere); break;
    case PencereIslem::Odakla: gtk_window_present(w); break;
    case PencereIslem::SimgedenCikar: gtk_window_deiconify(w); break;
    case PencereIslem::SimgeyeKucult: gtk_window_iconify(w); break;
    case PencereIslem::UstteTut: gtk_window_set_keep_above(w, istek.bayrak); break;
    case PencereIslem::Baslik: gtk_window_set_title(w, istek.metin.c_str()); break;
    case PencereIslem::Ortala: ortala(w); break;
    case PencereIslem::YokEt: gtk_widget_destroy(p.pencere); break;
    case PencereIslem::Kapat: gtk_window_close(w); break;
  }
  static const char* const ADLAR[] = {"show", "hide", "focus", "unminimise", "minimise", "destroy", "close",
                                      "keep-above", "title", "centre"};
  p.arka->iz(fmt::format("window {}: {}", p.etiket, ADLAR[static_cast<int>(istek.islem)]));
}

}  // namespace kabuk::gtk
