#include "kabuk/tarayici/tarayici.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <signal.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kabuk/kanal.h"
#include "uygulama/yetki.h"

namespace kabuk::tarayici {

namespace {

using Json = nlohmann::json;

std::string json_metni(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string sse(std::string_view olay, const Json& veri) {
  return fmt::format("event: {}\ndata: {}\n\n", olay, json_metni(veri));
}

// Window labels as the program forms them; anything else in an address is refused rather than interpreted.
bool etiket_gecerli(std::string_view e) {
  if (e.empty() || e.size() > 64 || e.front() == '_') return false;
  for (char c : e)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

std::string rastgele_belirtec() {
  unsigned char b[24];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("no random bytes for the access token");
  static const char* H = "0123456789abcdef";
  std::string r;
  for (unsigned char c : b) {
    r.push_back(H[c >> 4]);
    r.push_back(H[c & 15]);
  }
  return r;
}

std::string sorgu_degeri(std::string_view sorgu, std::string_view ad) {
  while (!sorgu.empty()) {
    auto son = sorgu.find('&');
    auto parca = sorgu.substr(0, son);
    if (parca.size() > ad.size() && parca.starts_with(ad) && parca[ad.size()] == '=')
      return std::string(parca.substr(ad.size() + 1));
    if (son == std::string_view::npos) break;
    sorgu.remove_prefix(son + 1);
  }
  return {};
}

const char* menu_turu(MenuTuru t) {
  switch (t) {
    case MenuTuru::Madde: return "madde";
    case MenuTuru::Isaret: return "isaret";
    case MenuTuru::Platform: return "platform";
    case MenuTuru::Ayirici: return "ayirici";
    case MenuTuru::AltMenu: return "altmenu";
  }
  return "?";
}

Json menu_json(const std::vector<MenuOgesi>& ogeler) {
  Json v = Json::array();
  for (const auto& o : ogeler)
    v.push_back({{"tur", menu_turu(o.tur)},
                 {"id", o.id},
                 {"baslik", o.baslik},
                 {"etkin", o.etkin},
                 {"isaretli", o.isaretli},
                 {"kisayol", o.kisayol},
                 {"ogeler", menu_json(o.ogeler)}});
  return v;
}

void metin_yanit(httplib::Response& r, int durum, std::string metin) {
  r.status = durum;
  r.set_content(std::move(metin), "text/plain; charset=utf-8");
}

// A page's stream: what the core sends to this page. It belongs to the page (its client id), not to one
// connection: when the page's EventSource reconnects, the new connection takes over the stream, and what the page
// may have missed (every message after the last id it names, as the EventSource sends it back) is written again.
// So neither an answer nor an event is lost to a dropped connection.
struct Akis {
  static constexpr std::size_t kSaklanan = 2048;              // messages kept for a reconnect, at most
  static constexpr std::size_t kSaklananBayt = 16u << 20;     // and bytes
  static constexpr std::size_t kBekleyenBayt = 64u << 20;     // unwritten bytes a page that is gone may leave

  std::string etiket;
  std::string istemci;
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::pair<std::uint64_t, std::string>> kuyruk;      // not yet written
  std::deque<std::pair<std::uint64_t, std::string>> yazilanlar;  // written, kept for a reconnect
  std::size_t yazilan_bayt = 0;
  std::size_t bekleyen_bayt = 0;
  std::uint64_t sira = 0;   // the last id given
  std::uint64_t nesil = 0;  // the connection that serves the stream now
  bool bagli = false;
  bool bitti = false;
  std::chrono::steady_clock::time_point koptu = std::chrono::steady_clock::now();

  void gonder(const std::string& parca) {
    {
      std::lock_guard l(m);
      if (bitti) return;
      ++sira;
      std::string ileti = fmt::format("id: {}\n", sira) + parca;
      bekleyen_bayt += ileti.size();
      kuyruk.emplace_back(sira, std::move(ileti));
      // A page that went away without a word is let go once it holds this much.
      if (!bagli && bekleyen_bayt > kBekleyenBayt) bitti = true;
    }
    cv.notify_all();
  }
  void bitir() {
    {
      std::lock_guard l(m);
      bitti = true;
    }
    cv.notify_all();
  }

  // A connection takes the stream over (under m). `son` is the last id the page saw (nullopt: it saw none).
  // Answers whether everything it missed can be written again.
  bool devral(std::optional<std::uint64_t> son) {
    ++nesil;
    bagli = true;
    std::uint64_t ilk_eksik = son ? *son + 1 : 1;
    // What was written after that goes back to the head of the queue, in order.
    while (!yazilanlar.empty() && yazilanlar.back().first >= ilk_eksik) {
      yazilan_bayt -= yazilanlar.back().second.size();
      bekleyen_bayt += yazilanlar.back().second.size();
      kuyruk.push_front(std::move(yazilanlar.back()));
      yazilanlar.pop_back();
    }
    std::uint64_t eldeki_ilk = !kuyruk.empty() ? kuyruk.front().first : sira + 1;
    return eldeki_ilk <= ilk_eksik;
  }
  void yazildi(std::pair<std::uint64_t, std::string> y) {
    bekleyen_bayt -= y.second.size();
    yazilan_bayt += y.second.size();
    yazilanlar.push_back(std::move(y));
    while (!yazilanlar.empty() && (yazilanlar.size() > kSaklanan || yazilan_bayt > kSaklananBayt)) {
      yazilan_bayt -= yazilanlar.front().second.size();
      yazilanlar.pop_front();
    }
  }
};
using AkisP = std::shared_ptr<Akis>;

struct Pencere {
  PencereAyari ayar;
  bool gorunur = false;
  bool odakli = false;
  bool simge = false;
  bool ustte = false;
  std::string baslik;
};

}  // namespace

struct TarayiciArka::Ic {
  TarayiciArka& arka;
  std::string belirtec = rastgele_belirtec();
  int port = -1;
  httplib::Server sunucu;
  std::thread sunucu_ipligi;
  std::thread sinyal_ipligi;

  std::mutex gk;
  std::condition_variable gcv;
  std::deque<std::function<void()>> gkuyruk;
  std::thread::id gui;
  bool cikiyor = false;  // GUI thread only
  bool bitsin = false;   // under gk
  int kod = 0;

  std::mutex kilit;
  std::map<std::string, Pencere, std::less<>> pencereler;
  std::map<std::string, AkisP, std::less<>> akislar;  // by the page's client id
  std::optional<MenuCubugu> menu;                      // under kilit
  std::shared_ptr<sahte::SahteDiyaloglar> diyaloglar;  // set before the server starts

  explicit Ic(TarayiciArka& a) : arka(a) {}

  std::string taban() const { return fmt::format("http://127.0.0.1:{}/{}/", port, belirtec); }

  std::vector<AkisP> etiketin_akislari(std::string_view etiket) {
    std::vector<AkisP> v;
    for (auto& [_, a] : akislar)
      if (etiket.empty() || a->etiket == etiket) v.push_back(a);
    return v;
  }

  void olay_ver(CalismaOlayi& o) {
    if (cikiyor || !arka.uygulama_) return;
    try {
      arka.uygulama_->olay(o);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "[tarayici] a run-event handler failed: %s\n", e.what());
    }
  }

  void bitis(int k) {
    if (cikiyor) return;
    CalismaOlayi o = OlayCikis{k};
    olay_ver(o);
    cikiyor = true;
    std::lock_guard l(gk);
    kod = k;
    bitsin = true;
    gcv.notify_all();
  }

  void sistem_cikis_istegi() {
    if (cikiyor) return;
    CalismaOlayi o = OlayCikisIstendi{std::nullopt};
    olay_ver(o);
    if (!std::get<OlayCikisIstendi>(o).tutuldu) bitis(0);
  }

  // The window goes at once (its label is free again); its pages hear that it is gone, and the core gets the run
  // event, after the job at hand, so a page that destroyed its own window has the answer to that call first.
  void yok_et(const std::string& etiket) {
    std::vector<AkisP> sayfalar;
    {
      std::lock_guard l(kilit);
      if (!pencereler.erase(etiket)) return;
      sayfalar = etiketin_akislari(etiket);
    }
    arka.gui_da([this, etiket, sayfalar = std::move(sayfalar)] {
      for (auto& a : sayfalar) {
        a->gonder(sse("yokedildi", Json::object()));
        a->bitir();
      }
      CalismaOlayi o = OlayPencereYokEdildi{etiket};
      olay_ver(o);
      bool bos;
      {
        std::lock_guard l(kilit);
        bos = pencereler.empty();
      }
      if (bos) sistem_cikis_istegi();
    });
  }

  void dosya_sun(const httplib::Request& q, httplib::Response& r, const std::string& etiket, std::string_view yol) {
    const auto& saglayici = arka.uygulama_->yapilandirma().dosyalar;
    auto d = saglayici ? saglayici(yol) : std::nullopt;
    if (!d) return metin_yanit(r, 404, "no such file in the embedded front end");
    if (d->tur == "text/html") {
      // The marker must exist before any script of the page runs, as the GTK back end's user script does.
      Json isaret = {{"tur", "http"}, {"pencere", etiket}, {"taban", fmt::format("/{}/{}/_kabuk/", belirtec, etiket)}};
      std::string betik = "<script>window.__TALBR_KABUK__ = " + json_metni(isaret) + ";</script>";
      auto k = d->icerik.find("<head>");
      if (k == std::string::npos) d->icerik.insert(0, betik);
      else d->icerik.insert(k + 6, betik);
    }
    r.status = 200;
    r.set_header("Cache-Control", "no-store");
    r.set_content(std::move(d->icerik), d->tur);
  }

  // How long the stream of a page whose connection dropped waits for it to come back.
  static constexpr auto kKopukSure = std::chrono::seconds(60);

  void akis_ac(const httplib::Request& q, httplib::Response& r, const std::string& etiket, std::string istemci) {
    if (istemci.empty() || istemci.size() > 64) return metin_yanit(r, 400, "the stream needs the page's client id");
    std::optional<std::uint64_t> son;
    if (auto b = q.get_header_value("Last-Event-ID"); !b.empty()) {
      std::uint64_t n = 0;
      auto [p, ec] = std::from_chars(b.data(), b.data() + b.size(), n);
      if (ec == std::errc() && p == b.data() + b.size()) son = n;
    }
    AkisP a;
    bool devam = false, tam = true;
    std::uint64_t nesil = 0;
    {
      std::lock_guard l(kilit);
      eskileri_birak();
      // Client ids are made anew by every page load, so the same id under the same label is the same page.
      if (auto it = akislar.find(istemci); it != akislar.end()) {
        if (it->second->etiket == etiket) {
          a = it->second;
        } else {
          it->second->bitir();
          akislar.erase(it);
        }
      }
      if (a) {
        std::lock_guard la(a->m);
        if (a->bitti) a.reset();
      }
      if (!a) {
        a = std::make_shared<Akis>();
        a->etiket = etiket;
        a->istemci = istemci;
        akislar[istemci] = a;
      } else {
        devam = true;
      }
      std::lock_guard la(a->m);
      tam = a->devral(son);
      nesil = a->nesil;
    }
    a->cv.notify_all();
    // Written first on every connection, never kept: the retry delay, and the page's signal that calls may go.
    std::string giris = "retry: 500\n\n" + sse("hazir", {{"devam", devam}, {"tam", tam}});
    r.set_header("Cache-Control", "no-store");
    r.set_chunked_content_provider(
        "text/event-stream",
        [a, nesil, giris = std::move(giris)](std::size_t, httplib::DataSink& sink) mutable {
          if (!giris.empty()) {
            std::string g = std::move(giris);
            giris.clear();
            return sink.write(g.data(), g.size());
          }
          std::unique_lock l(a->m);
          a->cv.wait_for(l, std::chrono::seconds(5),
                         [&] { return a->bitti || !a->kuyruk.empty() || a->nesil != nesil; });
          if (a->nesil != nesil) return false;  // a newer connection serves the stream
          std::string parca;
          std::vector<std::pair<std::uint64_t, std::string>> giden;
          while (!a->kuyruk.empty()) {
            parca += a->kuyruk.front().second;
            giden.push_back(std::move(a->kuyruk.front()));
            a->kuyruk.pop_front();
          }
          for (auto& g : giden) a->yazildi(std::move(g));
          bool bitti = a->bitti;
          l.unlock();
          if (parca.empty() && !bitti) parca = ":\n\n";  // finds pages that went away
          // A write that fails leaves the messages among the written ones: a reconnect names what it saw.
          if (!sink.write(parca.data(), parca.size())) return false;
          if (bitti) sink.done();
          return true;
        },
        [this, a, nesil](bool) {
          bool bitti;
          {
            std::lock_guard la(a->m);
            if (a->nesil != nesil) return;  // taken over already
            a->bagli = false;
            a->koptu = std::chrono::steady_clock::now();
            bitti = a->bitti;
          }
          if (!bitti) return;  // kept for the page's reconnect
          std::lock_guard l(kilit);
          if (auto it = akislar.find(a->istemci); it != akislar.end() && it->second == a) akislar.erase(it);
        });
  }

  // Under kilit: streams whose page has not come back for a while, or that ended, are let go.
  void eskileri_birak() {
    auto simdi = std::chrono::steady_clock::now();
    for (auto it = akislar.begin(); it != akislar.end();) {
      auto& a = *it->second;
      bool git;
      {
        std::lock_guard la(a.m);
        git = !a.bagli && (a.bitti || simdi - a.koptu > kKopukSure);
        if (git) a.bitti = true;
      }
      if (git) {
        a.cv.notify_all();
        it = akislar.erase(it);
      } else {
        ++it;
      }
    }
  }

  AkisP akis_bul(std::string_view istemci, std::string_view etiket) {
    std::lock_guard l(kilit);
    auto it = akislar.find(istemci);
    if (it == akislar.end() || it->second->etiket != etiket) return nullptr;
    return it->second;
  }

  void cagri_al(const httplib::Request& q, httplib::Response& r, const std::string& etiket, std::string_view sorgu) {
    AkisP a = akis_bul(sorgu_degeri(sorgu, "istemci"), etiket);
    if (!a) return metin_yanit(r, 409, "this page has no open event stream");
    auto m = kabuk::kanal::coz(q.body);
    if (m.hata) {
      if (m.id.is_null()) return metin_yanit(r, 400, *m.hata);
      a->gonder(sse("yanit", {{"id", m.id}, {"ok", false}, {"p", *m.hata}}));
      r.status = 204;
      return;
    }
    KomutCagrisi c;
    c.ad = std::move(m.komut);
    c.argumanlar = std::move(m.argumanlar);
    c.ham = std::move(m.ham);
    c.pencere = etiket;
    c.yanitla = [wa = std::weak_ptr<Akis>(a), id = m.id](Yanit y) {
      if (auto a = wa.lock()) a->gonder(sse("yanit", {{"id", id}, {"ok", y.basarili}, {"p", std::move(y.metin)}}));
    };
    arka.gui_da([this, c = std::move(c)]() mutable {
      if (arka.uygulama_) arka.uygulama_->komut(std::move(c));
    });
    r.status = 204;
  }

  Json durum() {
    std::lock_guard l(kilit);
    Json v = Json::array();
    for (auto& [e, p] : pencereler) {
      std::size_t sayfa = 0;
      for (auto& [_, a] : akislar) {
        std::lock_guard la(a->m);
        sayfa += a->etiket == e && a->bagli;
      }
      Json en_kucuk = nullptr;
      if (p.ayar.en_kucuk) en_kucuk = {p.ayar.en_kucuk->first, p.ayar.en_kucuk->second};
      v.push_back({{"etiket", e},
                   {"sayfa", p.ayar.sayfa},
                   {"adres", taban() + e + "/" + p.ayar.sayfa},
                   {"baslik", p.baslik},
                   {"gorunur", p.gorunur},
                   {"bildirilen_gorunur", p.ayar.gorunur},
                   {"odakli", p.odakli},
                   {"simge", p.simge},
                   {"ustte", p.ustte},
                   {"genislik", p.ayar.genislik},
                   {"yukseklik", p.ayar.yukseklik},
                   {"en_kucuk", en_kucuk},
                   {"sayfalar", sayfa}});
    }
    Json sorulan = Json::array();
    if (diyaloglar) {
      for (const auto& d : diyaloglar->sorulanlar()) {
        const char* tur = d.tur == sahte::DiyalogTuru::Ac ? "ac" : d.tur == sahte::DiyalogTuru::Kaydet ? "kaydet" : "klasor";
        sorulan.push_back({{"tur", tur}, {"onerilen_ad", d.onerilen_ad}});
      }
    }
    return {{"pencereler", v}, {"diyaloglar", sorulan}};
  }

  void diyalog_cevabi(const httplib::Request& q, httplib::Response& r) {
    Json j = Json::parse(q.body, nullptr, false);
    if (!diyaloglar || !j.is_object()) return metin_yanit(r, 400, "expected {\"sec\": path}, {\"iptal\": true} or {\"hata\": text}");
    if (auto it = j.find("sec"); it != j.end() && it->is_string()) diyaloglar->sec(it->get<std::string>());
    else if (auto it = j.find("hata"); it != j.end() && it->is_string()) diyaloglar->hata_ver(it->get<std::string>());
    else if (j.value("iptal", false)) diyaloglar->iptal();
    else return metin_yanit(r, 400, "expected {\"sec\": path}, {\"iptal\": true} or {\"hata\": text}");
    r.status = 204;
  }

  static std::pair<std::string_view, std::string_view> hedef_ve_sorgu(const httplib::Request& q) {
    std::string_view hedef = q.target;
    std::string_view sorgu;
    if (auto k = hedef.find('?'); k != std::string_view::npos) {
      sorgu = hedef.substr(k + 1);
      hedef = hedef.substr(0, k);
    }
    return {hedef, sorgu};
  }

  // Before anything is read of a request's body: the token is the only key to this process, so every request
  // must carry it (compared in constant time), and must name the loopback address it came to.
  httplib::Server::HandlerResponse kapi(const httplib::Request& q, httplib::Response& r) {
    using HR = httplib::Server::HandlerResponse;
    auto [hedef, _] = hedef_ve_sorgu(q);
    const std::string onek = "/" + belirtec + "/";
    bool izinli = hedef.size() >= onek.size() && CRYPTO_memcmp(hedef.data(), onek.data(), onek.size()) == 0 &&
                  q.get_header_value("Host") == fmt::format("127.0.0.1:{}", port);
    if (izinli) {
      // The library would otherwise Brotli-compress every text response at quality 11 on the fly, which takes
      // seconds for the application script. The request object is the library's own mutable one.
      const_cast<httplib::Request&>(q).headers.erase("Accept-Encoding");
      return HR::Unhandled;
    }
    metin_yanit(r, 403, "forbidden");
    return HR::Handled;
  }

  void istek(const httplib::Request& q, httplib::Response& r) {
    auto [hedef, sorgu] = hedef_ve_sorgu(q);
    const std::string onek = "/" + belirtec + "/";
    std::string_view kalan = hedef.substr(onek.size());
    if (kalan == "_kabuk/durum" && q.method == "GET") {
      r.set_header("Cache-Control", "no-store");
      r.set_content(json_metni(durum()), "application/json");
      return;
    }
    if (kalan == "_kabuk/menu" && q.method == "GET") {
      Json m = nullptr;
      {
        std::lock_guard l(kilit);
        if (menu) m = menu_json(menu->menuler);
      }
      r.set_header("Cache-Control", "no-store");
      r.set_content(json_metni(m), "application/json");
      return;
    }
    if (kalan == "_kabuk/menu-sec" && q.method == "POST") {
      std::string id = sorgu_degeri(sorgu, "id");
      Sonuc<void> secim = hata("no menu is installed");
      {
        std::lock_guard l(kilit);
        if (menu) secim = menu_secimi(*menu, id);
      }
      if (!secim) return metin_yanit(r, 409, secim.error());
      arka.gui_da([this, id] {
        if (arka.uygulama_) arka.uygulama_->menu_secildi(id);
      });
      r.status = 204;
      return;
    }
    if (kalan == "_kabuk/diyalog" && q.method == "POST") return diyalog_cevabi(q, r);
    auto k = kalan.find('/');
    std::string etiket(kalan.substr(0, k));
    if (!etiket_gecerli(etiket)) {
      metin_yanit(r, 404, "not a window address");
      return;
    }
    if (k == std::string_view::npos) {
      // Relative addresses in the pages need the trailing slash.
      r.set_redirect(onek + etiket + "/");
      return;
    }
    std::string_view yol = kalan.substr(k);  // with its leading "/"
    if (yol.starts_with("/_kabuk/")) {
      std::string_view uc = yol.substr(8);
      if (q.method == "GET" && uc == "olaylar") akis_ac(q, r, etiket, sorgu_degeri(sorgu, "istemci"));
      else if (q.method == "POST" && uc == "cagri") cagri_al(q, r, etiket, sorgu);
      else if (q.method == "POST" && uc == "kapat") {
        if (!akis_bul(sorgu_degeri(sorgu, "istemci"), etiket)) metin_yanit(r, 409, "this page has no open event stream");
        else {
          yok_et(etiket);
          r.status = 204;
        }
      } else metin_yanit(r, 404, "no such channel address");
      return;
    }
    if (q.method != "GET" && q.method != "HEAD") {
      metin_yanit(r, 405, "method not allowed");
      return;
    }
    std::string tam(yol);
    if (!sorgu.empty()) tam += "?" + std::string(sorgu);
    dosya_sun(q, r, etiket, tam);
  }
};

TarayiciArka::TarayiciArka() : ic_(std::make_unique<Ic>(*this)) {}

TarayiciArka::~TarayiciArka() {
  if (ic_->sunucu_ipligi.joinable()) {
    ic_->sunucu.stop();
    ic_->sunucu_ipligi.join();
  }
  if (ic_->sinyal_ipligi.joinable()) ic_->sinyal_ipligi.join();
}

int TarayiciArka::calistir(Uygulama& u) {
  uygulama_ = &u;
  Ic& ic = *ic_;
  ic.gui = std::this_thread::get_id();

  ic.sunucu.new_task_queue = [] { return new httplib::ThreadPool(32); };
  ic.sunucu.set_keep_alive_timeout(1);
  ic.sunucu.set_read_timeout(10);
  ic.sunucu.set_write_timeout(10);
  ic.sunucu.set_pre_routing_handler([&ic](const httplib::Request& q, httplib::Response& r) { return ic.kapi(q, r); });
  auto isle = [&ic](const httplib::Request& q, httplib::Response& r) { ic.istek(q, r); };
  ic.sunucu.Get(".*", isle);
  ic.sunucu.Post(".*", isle);
  // Loopback only, on a port the system picks.
  ic.port = ic.sunucu.bind_to_any_port("127.0.0.1");
  if (ic.port <= 0) {
    std::fprintf(stderr, "[tarayici] cannot listen on 127.0.0.1\n");
    return 1;
  }
  ic.sunucu_ipligi = std::thread([&ic] { ic.sunucu.listen_after_bind(); });

  // SIGINT and SIGTERM (blocked by main in every thread) end the run like an exit with code 0.
  ic.sinyal_ipligi = std::thread([this, &ic] {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGTERM);
    timespec bekle{0, 200'000'000};
    while (true) {
      {
        std::lock_guard l(ic.gk);
        if (ic.bitsin) return;
      }
      if (sigtimedwait(&s, nullptr, &bekle) > 0) {
        cikis(0);
        return;
      }
    }
  });

  std::printf("TALBR_TARAYICI %s\n", ic.taban().c_str());
  std::fflush(stdout);

  u.hazir();
  if (const auto& h = u.kurulum_hatasi()) {
    std::fprintf(stderr, "Failed to setup app: %s\n", h->c_str());
    ic.cikiyor = true;
    std::lock_guard l(ic.gk);
    ic.kod = 1;
    ic.bitsin = true;
  }

  while (true) {
    std::function<void()> is;
    {
      std::unique_lock l(ic.gk);
      ic.gcv.wait(l, [&] { return ic.bitsin || !ic.gkuyruk.empty(); });
      if (ic.bitsin) break;
      is = std::move(ic.gkuyruk.front());
      ic.gkuyruk.pop_front();
    }
    try {
      is();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "[tarayici] GUI work failed: %s\n", e.what());
    }
  }

  {
    std::lock_guard l(ic.kilit);
    for (auto& [_, a] : ic.akislar) a->bitir();
  }
  ic.sunucu.stop();
  ic.sunucu_ipligi.join();
  ic.sinyal_ipligi.join();
  std::lock_guard l(ic.gk);
  ic.gkuyruk.clear();
  return ic.kod;
}

void TarayiciArka::gui_da(std::function<void()> is) {
  std::lock_guard l(ic_->gk);
  if (ic_->bitsin) return;
  ic_->gkuyruk.push_back(std::move(is));
  ic_->gcv.notify_all();
}

bool TarayiciArka::gui_ipliginde() const { return std::this_thread::get_id() == ic_->gui; }

Sonuc<void> TarayiciArka::pencere_olustur(const PencereAyari& ayar) {
  if (!etiket_gecerli(ayar.etiket)) return hata(fmt::format("window label `{}` is not valid here", ayar.etiket));
  {
    std::lock_guard l(ic_->kilit);
    if (ic_->pencereler.contains(ayar.etiket))
      return hata(fmt::format("a window with label `{}` already exists", ayar.etiket));
    Pencere p;
    p.ayar = ayar;
    p.gorunur = ayar.gorunur;
    p.odakli = ayar.gorunur && ayar.odaklan;
    p.ustte = ayar.ustte;
    p.baslik = ayar.baslik;
    ic_->pencereler.emplace(ayar.etiket, std::move(p));
  }
  // The test runner opens the window's page itself.
  std::printf("TALBR_PENCERE %s %s%s/%s\n", ayar.etiket.c_str(), ic_->taban().c_str(), ayar.etiket.c_str(),
              ayar.sayfa.c_str());
  std::fflush(stdout);
  return {};
}

Sonuc<void> TarayiciArka::pencere_istegi(std::string_view etiket, const PencereIstegi& istek) {
  std::vector<AkisP> sayfalar;
  {
    std::lock_guard l(ic_->kilit);
    auto it = ic_->pencereler.find(etiket);
    if (it == ic_->pencereler.end()) return hata(fmt::format("window not found: {}", etiket));
    Pencere& p = it->second;
    switch (istek.islem) {
      case PencereIslem::Goster: p.gorunur = true; break;
      case PencereIslem::Gizle: p.gorunur = p.odakli = false; break;
      case PencereIslem::Odakla: p.gorunur = p.odakli = true; break;
      case PencereIslem::SimgedenCikar: p.simge = false; break;
      case PencereIslem::SimgeyeKucult: p.simge = true; break;
      case PencereIslem::UstteTut: p.ustte = istek.bayrak; break;
      case PencereIslem::Baslik: p.baslik = istek.metin; break;
      case PencereIslem::Ortala: break;
      case PencereIslem::YokEt: break;
      case PencereIslem::Kapat: sayfalar = ic_->etiketin_akislari(etiket); break;
    }
  }
  if (istek.islem == PencereIslem::YokEt || (istek.islem == PencereIslem::Kapat && sayfalar.empty())) {
    ic_->yok_et(std::string(etiket));
  } else if (istek.islem == PencereIslem::Kapat) {
    // The page may take the close over; if it does not, it asks for the window to go.
    for (auto& a : sayfalar) a->gonder(sse("kapatma", Json::object()));
  }
  return {};
}

void TarayiciArka::diyaloglar_ayarla(std::shared_ptr<sahte::SahteDiyaloglar> d) { ic_->diyaloglar = std::move(d); }

Sonuc<bool> TarayiciArka::gorunur_mu(std::string_view etiket) {
  std::lock_guard l(ic_->kilit);
  auto it = ic_->pencereler.find(etiket);
  if (it == ic_->pencereler.end()) return hata(fmt::format("window not found: {}", etiket));
  return it->second.gorunur;
}

std::vector<std::string> TarayiciArka::pencereler() {
  std::lock_guard l(ic_->kilit);
  std::vector<std::string> v;
  for (auto& [e, _] : ic_->pencereler) v.push_back(e);
  return v;
}

Sonuc<void> TarayiciArka::yay(std::string_view hedef, std::string_view olay, std::string_view yuk_json,
                              std::string_view gonderen) {
  std::vector<AkisP> sayfalar;
  {
    std::lock_guard l(ic_->kilit);
    ic_->eskileri_birak();
    sayfalar = ic_->etiketin_akislari(hedef);
    // A page opened under a label of its own (no window of the core) still hears what is sent to that label.
    if (!hedef.empty() && sayfalar.empty() && !ic_->pencereler.contains(hedef))
      return hata(fmt::format("window not found: {}", hedef));
  }
  std::string parca = sse("olay", {{"ad", std::string(olay)},
                                   {"p", yuk_json.empty() ? "null" : std::string(yuk_json)},
                                   {"g", std::string(gonderen)}});
  for (auto& a : sayfalar) a->gonder(parca);
  return {};
}

Sonuc<void> TarayiciArka::yol_ac(std::string_view yol) { return yetki::sistemde_ac(std::string(yol)); }
Sonuc<void> TarayiciArka::klasorde_goster(std::string_view yol) {
  return yetki::sistemde_goster(std::string(yol));
}

Sonuc<void> TarayiciArka::menu_kur(const MenuCubugu& menu) {
  if (auto h = menu_hatasi(menu)) return hata(*h);
  std::lock_guard l(ic_->kilit);
  ic_->menu = menu;
  return {};
}

std::optional<MenuCubugu> TarayiciArka::menu() {
  std::lock_guard l(ic_->kilit);
  return ic_->menu;
}

namespace {
template <class F>
Sonuc<void> ogeyi_degistir(TarayiciArka::Ic& ic, const MenuYolu& yol, F f) {
  std::lock_guard l(ic.kilit);
  if (!ic.menu) return hata("no menu is installed");
  MenuOgesi* o = menu_ogesi(*ic.menu, yol);
  if (!o) return hata("no menu item at this path");
  f(*o);
  return {};
}
}  // namespace

Sonuc<void> TarayiciArka::menu_etkin_ayarla(const MenuYolu& yol, bool etkin) {
  return ogeyi_degistir(*ic_, yol, [&](MenuOgesi& o) { o.etkin = etkin; });
}

Sonuc<void> TarayiciArka::menu_isaret_ayarla(const MenuYolu& yol, bool isaretli) {
  return ogeyi_degistir(*ic_, yol, [&](MenuOgesi& o) { o.isaretli = isaretli; });
}

Sonuc<void> TarayiciArka::menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol) {
  // As a real menu does: a text it cannot read leaves no accelerator.
  return ogeyi_degistir(*ic_, yol, [&](MenuOgesi& o) {
    o.kisayol = gtk_hizlandiricisi(kisayol) ? std::string(kisayol) : std::string();
  });
}

Sonuc<bool> TarayiciArka::odakli_mu(std::string_view etiket) {
  std::lock_guard l(ic_->kilit);
  auto it = ic_->pencereler.find(etiket);
  if (it == ic_->pencereler.end()) return hata(fmt::format("window not found: {}", etiket));
  return it->second.odakli;
}

void TarayiciArka::cikis(int kod) {
  auto is = [this, kod] {
    if (ic_->cikiyor) return;
    CalismaOlayi o = OlayCikisIstendi{kod};
    ic_->olay_ver(o);  // carries a code: never held
    ic_->bitis(kod);
  };
  if (gui_ipliginde()) is();
  else gui_da(is);
}

}  // namespace kabuk::tarayici
