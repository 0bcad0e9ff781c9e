#pragma once
// In-process back end for unit tests: records windows, window requests, events and exit codes; commands and run
// events are delivered by the test. The thread that builds it is its GUI thread; queued GUI work runs when the
// test calls `pompala`.
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "kabuk/kabuk.h"

namespace kabuk::sahte {

struct SahtePencere {
  PencereAyari ayar;
  bool gorunur = false;
  bool odakli = false;
  bool simge = false;
  bool ustte = false;
  std::string baslik;
};

struct YayilanOlay {
  std::string hedef;  // empty: every window
  std::string olay;
  std::string yuk;
  std::string gonderen;  // empty: the core sent it
};

class SahteArka : public Arka {
 public:
  SahteArka();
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
  Sonuc<void> menu_kur(const MenuCubugu& menu) override;
  std::optional<MenuCubugu> menu() override;
  Sonuc<void> menu_etkin_ayarla(const MenuYolu& yol, bool etkin) override;
  Sonuc<void> menu_isaret_ayarla(const MenuYolu& yol, bool isaretli) override;
  Sonuc<void> menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol) override;
  Sonuc<bool> odakli_mu(std::string_view etiket) override;
  Sonuc<void> hakkinda_goster(const HakkindaBilgisi& bilgi) override;
  Sonuc<void> yol_ac(std::string_view yol) override;
  Sonuc<void> klasorde_goster(std::string_view yol) override;

  // ---- for tests ----
  // Runs the GUI work queued so far (and what that work queues in turn).
  void pompala();
  // Waits up to `sure` for GUI work to arrive and runs it; true when something ran.
  bool bekle_ve_pompala(std::chrono::milliseconds sure);
  std::optional<SahtePencere> pencere(std::string_view etiket) const;
  std::vector<YayilanOlay> olaylar() const;
  std::vector<std::pair<std::string, PencereIslem>> istekler() const;  // every window request, in order
  void olaylari_temizle();
  std::optional<int> cikis_kodu() const;
  // A window request to this label fails (as a webview that no longer answers).
  void bozuk_pencere(std::string etiket);
  void gorunurluk_sorusu_basarisiz(bool b);
  // The user (or the system) destroys a window: removed, then the run event.
  void pencereyi_kapat_kullanici(std::string_view etiket);
  // Delivers a command as a page would and returns its answer once given.
  std::future<Yanit> komut_gonder(std::string pencere, std::string ad, std::string arguman_json);
  // A command with a raw byte payload.
  std::future<Yanit> ham_komut_gonder(std::string pencere, std::string ad, std::string ham);

  // Native menu (menu_sahte.cpp). The user chooses the first Madde or Isaret with this id, as a menu does: an
  // Isaret flips its mark first; a disabled item or an unknown id is refused with a text and reaches nobody.
  Sonuc<void> menu_sec(std::string_view id);
  // The user chooses a platform item: About shows the About panel; none reaches the program's handler.
  Sonuc<void> platform_sec(PlatformMaddesi madde);
  // Only this window has the focus from now on (empty: none has).
  void odak_ver(std::string_view etiket);
  // Asking this window for its focus fails.
  void odak_sorusu_bozuk(std::string etiket);
  // Changing the state of an item with this id fails, as a platform that refuses the change.
  void menu_maddesi_bozuk(std::string id);
  // The next installation fails with this text.
  void menu_kurma_hatasi(std::string metin);
  int menu_kurma_sayisi() const;
  std::vector<HakkindaBilgisi> gosterilen_hakkinda() const;
  // The paths handed to the opener, in order; with a text set, the opener fails with it (and records nothing).
  std::vector<std::string> acilan_yollar() const;
  void acici_hatasi(std::optional<std::string> metin);
  // The paths handed to the file manager's reveal, in order (the opener's failure text fails it too).
  std::vector<std::string> gosterilen_yollar() const;

 private:
  Sonuc<MenuOgesi*> menu_maddesi(const MenuYolu& yol);  // under kilit_
  mutable std::mutex kilit_;
  std::condition_variable kosul_;
  std::thread::id gui_;
  std::deque<std::function<void()>> kuyruk_;
  std::map<std::string, SahtePencere, std::less<>> pencereler_;
  std::vector<YayilanOlay> olaylar_;
  std::vector<std::pair<std::string, PencereIslem>> istekler_;
  std::vector<std::string> bozuk_;
  bool gorunurluk_basarisiz_ = false;
  std::optional<int> cikis_;
  std::optional<MenuCubugu> menu_;
  int menu_kurma_ = 0;
  std::optional<std::string> menu_kurma_hatasi_;
  std::vector<std::string> menu_bozuk_;
  std::vector<std::string> odak_bozuk_;
  std::vector<HakkindaBilgisi> hakkinda_;
  std::vector<std::string> acilan_;
  std::vector<std::string> gosterilen_;
  std::optional<std::string> acici_hatasi_;
};

}  // namespace kabuk::sahte
