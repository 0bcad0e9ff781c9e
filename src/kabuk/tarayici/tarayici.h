#pragma once
// The browser host: a back end for end-to-end tests that serves the embedded front end and the command channel
// over HTTP on 127.0.0.1, so the same pages run in an ordinary browser against the real core.
//
// Every address starts with the run's random token: /<token>/<window label>/<file>. A request without it is
// refused (403). The entry page gets the marker before its scripts:
//
//     window.__TALBR_KABUK__ = {tur: "http", pencere: "<label>", taban: "/<token>/<label>/_kabuk/"};
//
// Channel, below that prefix (`istemci` is the page's own id, so that answers reach only the calling page):
//   GET  olaylar?istemci=ID   the page's EventSource stream: "hazir" once, then "yanit" {id, ok, p}, "olay" {ad, p, g}
//                             (p is JSON text, or the error text when ok is false; g the sending window's label,
//                             empty for the core's events) and "kapatma" (asked to close)
//   POST cagri?istemci=ID     {id, cmd, args}, as the GTK back end's page channel ("__ham" for raw bytes)
//   POST kapat?istemci=ID     the page did not take a close request over: the window goes
// And for the test runner: GET /<token>/_kabuk/durum, the windows and their state as JSON (with the file dialogs
// asked so far); GET /<token>/_kabuk/menu, the installed menu bar with its live states (each item {tur, id, baslik,
// etkin, isaretli, kisayol, ogeler}); POST /<token>/_kabuk/menu-sec?id=ID, the user's choice of an item (409 with the
// reason when it cannot be chosen); POST /<token>/_kabuk/diyalog, the answer of the next file dialog: {"sec": path},
// {"iptal": true} or {"hata": text}. There is no desktop to show a dialog on, so the runner answers for the user.
#include <memory>

#include "kabuk/kabuk.h"
#include "kabuk/sahte/diyalog_sahte.h"

namespace kabuk::tarayici {

class TarayiciArka : public Arka {
 public:
  TarayiciArka();
  ~TarayiciArka() override;
  int calistir(Uygulama& u) override;
  void gui_da(std::function<void()> is) override;
  bool gui_ipliginde() const override;
  Sonuc<void> pencere_olustur(const PencereAyari& ayar) override;
  Sonuc<void> pencere_istegi(std::string_view etiket, const PencereIstegi& istek) override;
  Sonuc<bool> gorunur_mu(std::string_view etiket) override;
  std::vector<std::string> pencereler() override;
  Sonuc<void> yay(std::string_view hedef, std::string_view olay, std::string_view yuk_json,
                  std::string_view gonderen) override;
  void cikis(int kod) override;
  Sonuc<void> yol_ac(std::string_view yol) override;
  Sonuc<void> klasorde_goster(std::string_view yol) override;
  Sonuc<void> menu_kur(const MenuCubugu& menu) override;
  std::optional<MenuCubugu> menu() override;
  Sonuc<void> menu_etkin_ayarla(const MenuYolu& yol, bool etkin) override;
  Sonuc<void> menu_isaret_ayarla(const MenuYolu& yol, bool isaretli) override;
  Sonuc<void> menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol) override;
  Sonuc<bool> odakli_mu(std::string_view etiket) override;

  // The dialogs registered with the application, answered through the runner's address.
  void diyaloglar_ayarla(std::shared_ptr<sahte::SahteDiyaloglar> d);

  struct Ic;

 private:
  std::unique_ptr<Ic> ic_;
};

}  // namespace kabuk::tarayici
