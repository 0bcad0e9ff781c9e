// The result export commands: a cursor over the query (in the worksheet's own session when it is open and idle,
// so the file holds what the grid shows, else in the connection's export session) and the one file session of
// the application, fed chunk by chunk by the front end or streamed from the cursor inside the core.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "disa_aktar/disa_aktar.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "oracle/satir_metni.h"
#include "oracle/sidecar.h"
#include "ortak/ascii.h"
#include "ortak/base64.h"
#include "ortak/dil.h"
#include "ortak/dosya_yaz.h"
#include "ortak/yol_denetimi.h"

namespace disa_aktar {

using json = nlohmann::json;

namespace {

constexpr std::chrono::seconds SURE{120};
constexpr int PARTI = 5000;
constexpr std::string_view AKIS = "disaAktar";
constexpr std::string_view ILERLEME_OLAYI = "disa-aktar-ilerleme";

std::string disa_oturumu(std::string_view baglanti) {
  return baglantilar::oturum_adi(baglantilar::sablon::DISA_AKTAR, baglanti);
}

bool dizide(const json& j, std::string_view anahtar, std::string_view ad) {
  auto it = j.find(anahtar);
  if (it == j.end() || !it->is_array()) return false;
  for (const auto& o : *it)
    if (o.is_string() && o.get_ref<const std::string&>() == ad) return true;
  return false;
}

Sonuc<json> ayni_oturum_ekle(Sonuc<json> r, bool ayni) {
  if (!r) return r;
  if (!r->is_object()) *r = json::object();
  (*r)["ayniOturum"] = ayni;
  return r;
}

// The session taken out of the state (the state left empty), with the path it was to replace.
struct Alinan {
  std::optional<DisaAktarimOturumu> oturum;
  std::filesystem::path hedef;
};
Alinan al(DisaAktarimDurum& s) {
  Alinan a{std::move(s.oturum), std::move(s.hedef)};
  s.oturum.reset();
  s.hedef.clear();
  return a;
}

bool ikili_mi(const json& h) {
  if (!h.is_object()) return false;
  auto it = h.find("__ikili");
  return it != h.end() && it->is_boolean() && it->get<bool>();
}

std::string hex_metni(std::string_view b) {
  static constexpr char H[] = "0123456789ABCDEF";
  std::string o(b.size() * 2, '0');
  for (std::size_t i = 0; i < b.size(); ++i) {
    auto c = static_cast<unsigned char>(b[i]);
    o[2 * i] = H[c >> 4];
    o[2 * i + 1] = H[c & 15];
  }
  return o;
}

const std::string* metin_uye(const json& h, std::string_view ad) {
  auto it = h.find(ad);
  return it != h.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// A binary cell becomes the upper-case hex of its whole content: its own hex when whole, else its base64, else
// fetched by its token. One whose whole content cannot be had keeps the part that came and is counted.
void ikiliyi_coz(sidecar::SidecarDurum& d, json& h, std::uint64_t& eksik) {
  const std::string* hex = metin_uye(h, "hex");
  std::string kismi = hex ? ascii::buyuk(*hex) : std::string();
  auto k = h.find("kesildi");
  if (k == h.end() || !k->is_boolean() || !k->get<bool>()) {
    h = std::move(kismi);
    return;
  }
  if (const std::string* t = metin_uye(h, "taban64"))
    if (auto b = base64::coz(*t)) {
      h = hex_metni(*b);
      return;
    }
  if (const std::string* token = metin_uye(h, "token")) {
    auto r = sidecar::cagri_sureli(d, "ikiliTamOku", {{"token", *token}}, SURE);
    if (r && r->is_object())
      if (const std::string* t = metin_uye(*r, "taban64"))
        if (auto b = base64::coz(*t)) {
          h = hex_metni(*b);
          return;
        }
  }
  ++eksik;
  h = std::move(kismi);
}

bool bitti_mi(const json& sonuc, bool ilk) {
  auto it = sonuc.find("bitti");
  bool var = it != sonuc.end() && it->is_boolean();
  // The first reply says so only when more rows wait; a later one, when none do.
  return ilk ? !(var && !it->get<bool>()) : (var && it->get<bool>());
}

// One batch of the cursor, as read from its reply line: into its grid when the rows came as arrays, else as row
// objects in `satirlar`; binary cells already resolved.
struct Parti {
  json sonuc;  // the result without its rows
  bool izgarada = false;
  json satirlar;
  std::unique_ptr<sidecar::SatirIzgarasi> izgara;
  std::uint64_t eksik = 0;  // binary cells left cut
};

// Binary cells of a batch resolved in place.
void ikilileri_coz(sidecar::SidecarDurum& d, Parti& p) {
  if (p.izgarada) {
    const std::size_t n = p.izgara->satir * p.izgara->kolonlar.size();
    for (std::size_t i = 0; i < n; ++i)
      if (ikili_mi(p.izgara->hucreler[i])) ikiliyi_coz(d, p.izgara->hucreler[i], p.eksik);
    return;
  }
  for (json& satir : p.satirlar)
    if (satir.is_object())
      for (auto& [ad, h] : satir.items())
        if (ikili_mi(h)) ikiliyi_coz(d, h, p.eksik);
}

// The grid's cells are kept from one batch to the next: `izgara` is a grid its last batch no longer needs.
Sonuc<Parti> parti_oku(sidecar::SidecarDurum& d, Sonuc<std::string> satir,
                       std::unique_ptr<sidecar::SatirIzgarasi> izgara) {
  if (!satir) return hata(std::move(satir.error()));
  Parti p;
  p.izgara = izgara ? std::move(izgara) : std::make_unique<sidecar::SatirIzgarasi>();
  std::optional<json> y = sidecar::yanit_satiri_izgarali_oku(*satir, *p.izgara);
  p.izgarada = y.has_value();
  if (!y) y = sidecar::yanit_satiri_oku(*satir);
  if (!y) return hata(dil::tp("sidecar.satir-bicimi", {"not a reply"}));
  auto r = sidecar::yanit_coz(std::move(*y));
  if (!r) return hata(std::move(r.error()));
  p.sonuc = std::move(*r);
  if (!p.sonuc.is_object()) p.sonuc = json::object();
  if (auto it = p.sonuc.find("satirlar"); !p.izgarada && it != p.sonuc.end() && it->is_array()) {
    p.satirlar = std::move(*it);
    p.sonuc.erase(it);
  }
  if (!p.izgarada && !p.satirlar.is_array()) p.satirlar = json::array();
  ikilileri_coz(d, p);
  return p;
}

// Reads the cursor one batch ahead of the writer on a thread of its own, so that the sidecar's fetch and the
// reading of its line overlap the writing of the batch before. Two grids go round between the two.
class OndenOkuyucu {
 public:
  OndenOkuyucu(sidecar::SidecarDurum& d, json devam) : d_(d), devam_(std::move(devam)) {
    bos_ = std::make_unique<sidecar::SatirIzgarasi>();
    is_ = std::thread([this] { calis(); });
  }
  ~OndenOkuyucu() { durdur(); }

  // The next batch, in order; after an error nothing more is read.
  Sonuc<Parti> al() {
    std::unique_lock l(m_);
    cv_.wait(l, [&] { return dolu_.has_value(); });
    Sonuc<Parti> p = std::move(*dolu_);
    dolu_.reset();
    cv_.notify_all();
    return p;
  }
  // A grid the writer is done with.
  void geri_ver(std::unique_ptr<sidecar::SatirIzgarasi> g) {
    std::lock_guard l(m_);
    if (!bos_) bos_ = std::move(g);
    cv_.notify_all();
  }
  // Stops after the call under way, if any.
  void durdur() {
    {
      std::lock_guard l(m_);
      dur_ = true;
    }
    cv_.notify_all();
    if (is_.joinable()) is_.join();
  }

 private:
  void calis() {
    for (;;) {
      std::unique_ptr<sidecar::SatirIzgarasi> g;
      {
        std::unique_lock l(m_);
        cv_.wait(l, [&] { return dur_ || bos_; });
        if (dur_) return;
        g = std::move(bos_);
      }
      Sonuc<Parti> p = hata(std::string());
      try {
        p = parti_oku(d_, sidecar::cagri_ham(d_, "devamOku", devam_, SURE), std::move(g));
      } catch (const std::exception& e) {
        p = hata(e.what());
      }
      const bool son = !p || bitti_mi(p->sonuc, false);
      {
        std::unique_lock l(m_);
        cv_.wait(l, [&] { return dur_ || !dolu_; });
        if (dur_) return;
        dolu_ = std::move(p);
      }
      cv_.notify_all();
      if (son) return;
    }
  }

  sidecar::SidecarDurum& d_;
  const json devam_;
  std::mutex m_;
  std::condition_variable cv_;
  std::unique_ptr<sidecar::SatirIzgarasi> bos_;
  std::optional<Sonuc<Parti>> dolu_;
  bool dur_ = false;
  std::thread is_;
};

std::vector<std::string> metin_listesi(const json& sonuc, std::string_view ad) {
  std::vector<std::string> v;
  auto it = sonuc.find(ad);
  if (it == sonuc.end() || !it->is_array()) return v;
  for (const auto& e : *it) v.push_back(e.is_string() ? e.get<std::string>() : std::string());
  return v;
}


}  // namespace

bool ws_oturumu_kullanilir(sidecar::SidecarDurum& d, std::string_view baglanti,
                           const std::optional<std::string>& oturum) {
  if (!oturum) return false;
  if (!oturum->starts_with(baglantilar::oturum_adi(baglantilar::sablon::WS_ONEK, baglanti))) return false;
  auto r = sidecar::cagri_sureli(d, "durum", json::object(), SURE);
  if (!r || !r->is_object()) return false;
  return dizide(*r, "baglantilar", *oturum) && !dizide(*r, "kosan", *oturum);
}

Sonuc<json> disa_aktar_sorgu_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    std::string_view sql, const std::optional<std::string>& oturum) {
  if (ws_oturumu_kullanilir(d, baglanti, oturum)) {
    json p = {{"ad", *oturum}, {"sql", sql}, {"ilk", PARTI}, {"tampon", PARTI}, {"akis", AKIS}};
    return ayni_oturum_ekle(sidecar::cagri_sureli(d, "sorgulaAkisli", p, SURE), true);
  }
  const std::string ad = disa_oturumu(baglanti);
  if (auto a = baglantilar::oturum_ac_yayli(u, d, baglanti, ad, true); !a) return hata(a.error());
  auto r = sidecar::cagri_sureli(d, "sorgulaAkisli", {{"ad", ad}, {"sql", sql}, {"ilk", PARTI}, {"tampon", PARTI}},
                                 SURE);
  if (!r) baglantilar::oturumu_kapat(d, ad);
  return ayni_oturum_ekle(std::move(r), false);
}

Sonuc<json> disa_aktar_sorgu_devam(sidecar::SidecarDurum& d, std::string_view baglanti,
                                   const std::optional<std::string>& oturum) {
  if (oturum) return sidecar::cagri_sureli(d, "devamOku", {{"ad", *oturum}, {"adet", PARTI}, {"akis", AKIS}}, SURE);
  return sidecar::cagri_sureli(d, "devamOku", {{"ad", disa_oturumu(baglanti)}, {"adet", PARTI}}, SURE);
}

void disa_aktar_sorgu_kapat(sidecar::SidecarDurum& d, std::string_view baglanti,
                            const std::optional<std::string>& oturum) {
  if (oturum) (void)sidecar::cagri_sureli(d, "akisKapat", {{"ad", *oturum}, {"akis", AKIS}}, SURE);
  else baglantilar::oturumu_kapat(d, disa_oturumu(baglanti));
}

Sonuc<void> disa_aktar_baslat(DisaAktarimDurum& s, const std::filesystem::path& yol, std::vector<std::string> kolonlar,
                              std::optional<std::vector<std::string>> tipler) {
  std::lock_guard kilit(s.kilit);
  if (s.oturum || s.akista) return hata(std::string(ZATEN_SURUYOR));
  // The workbook is written beside the target and replaces it only when complete: a failed or cancelled export
  // leaves an existing file as it was.
  auto gecici = dosya_yaz::gecici_olustur(yol);
  if (!gecici) return hata(gecici.error());
  auto o = DisaAktarimOturumu::baslat(*gecici, std::move(kolonlar));
  if (!o) {
    std::error_code ec;
    std::filesystem::remove(*gecici, ec);
    return hata(o.error());
  }
  o->tipler() = std::move(tipler).value_or(std::vector<std::string>{});
  s.oturum = std::move(*o);
  s.hedef = yol;
  return {};
}

Sonuc<std::uint64_t> disa_aktar_parca(DisaAktarimDurum& s, const json& satirlar) {
  std::lock_guard kilit(s.kilit);
  if (!s.oturum) return hata(std::string(OTURUM_YOK));
  Sonuc<std::uint64_t> r = hata(std::string());
  try {
    r = s.oturum->parca_ekle(satirlar);
  } catch (const std::exception& e) {
    // Whatever went wrong inside, the half-written chunk makes the file unusable.
    r = hata(e.what());
  }
  if (!r) std::move(*al(s).oturum).iptal();
  return r;
}

Sonuc<json> disa_aktar_bitir(DisaAktarimDurum& s) {
  Alinan a;
  {
    std::lock_guard kilit(s.kilit);
    if (!s.oturum) return hata(std::string(OTURUM_YOK));
    a = al(s);
  }
  std::filesystem::path gecici = a.oturum->yol();
  auto b = std::move(*a.oturum).bitir();
  if (!b) {
    std::error_code ec;
    std::filesystem::remove(gecici, ec);
    return hata(b.error());
  }
  if (auto r = dosya_yaz::yerine_koy(gecici, a.hedef); !r) return hata(r.error());
  return json{{"satirSayisi", b->satir_sayisi}, {"yol", a.hedef.string()}, {"kesilen", b->kesilen}};
}

void disa_aktar_iptal(DisaAktarimDurum& s) {
  std::lock_guard kilit(s.kilit);
  if (s.akista) s.iptal_istendi = true;
  if (s.oturum) std::move(*al(s).oturum).iptal();
}

Sonuc<json> disa_aktar_tumu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, DisaAktarimDurum& s,
                            const std::filesystem::path& hedef, std::string_view baglanti, std::string_view sql,
                            const std::optional<std::string>& oturum, const IlerlemeBildirimi& ilerleme) {
  {
    std::lock_guard kilit(s.kilit);
    if (s.oturum || s.akista) return hata(std::string(ZATEN_SURUYOR));
    s.akista = true;
    s.iptal_istendi = false;
  }
  struct Bitince {
    DisaAktarimDurum& s;
    ~Bitince() {
      std::lock_guard kilit(s.kilit);
      s.akista = s.iptal_istendi = false;
    }
  } bitince{s};
  auto iptal_mi = [&s] {
    std::lock_guard kilit(s.kilit);
    return s.iptal_istendi;
  };

  // The cursor, as the chunked commands open it, read from its raw reply lines.
  const bool ayni = ws_oturumu_kullanilir(d, baglanti, oturum);
  const std::string ad = ayni ? *oturum : disa_oturumu(baglanti);
  json acma = {{"ad", ad}, {"sql", sql}, {"ilk", PARTI}, {"tampon", PARTI}};
  json devam = {{"ad", ad}, {"adet", PARTI}};
  if (ayni) acma["akis"] = devam["akis"] = AKIS;
  else if (auto a = baglantilar::oturum_ac_yayli(u, d, baglanti, ad, true); !a) return hata(a.error());
  auto kapat = [&] {
    if (ayni) (void)sidecar::cagri_sureli(d, "akisKapat", {{"ad", ad}, {"akis", AKIS}}, SURE);
    else baglantilar::oturumu_kapat(d, ad);
  };

  auto p = parti_oku(d, sidecar::cagri_ham(d, "sorgulaAkisli", acma, SURE), nullptr);
  if (!p) {
    // A worksheet session's stream that did not open has nothing to close.
    if (!ayni) kapat();
    return hata(std::move(p.error()));
  }

  // The workbook is written beside the target and replaces it only when complete.
  auto gecici = dosya_yaz::gecici_olustur(hedef);
  if (!gecici) {
    kapat();
    return hata(gecici.error());
  }
  auto o = DisaAktarimOturumu::baslat(*gecici, metin_listesi(p->sonuc, "kolonlar"));
  if (!o) {
    std::error_code ec;
    std::filesystem::remove(*gecici, ec);
    kapat();
    return hata(o.error());
  }
  o->tipler() = metin_listesi(p->sonuc, "tipler");

  std::optional<OndenOkuyucu> onden;
  if (!bitti_mi(p->sonuc, true)) onden.emplace(d, devam);
  // The reader has stopped before the cursor is closed.
  auto vazgec = [&](std::optional<std::string> metin) -> Sonuc<json> {
    onden.reset();
    std::move(*o).iptal();
    kapat();
    if (!metin) return json{{"iptal", true}};
    return hata(std::move(*metin));
  };

  if (ilerleme) ilerleme(0, ayni);
  std::uint64_t yazilan = 0, eksik = 0;
  for (bool ilk = true;; ilk = false) {
    eksik += p->eksik;
    Sonuc<std::uint64_t> r = yazilan;
    try {
      if (p->izgarada) r = o->izgaradan_ekle(*p->izgara);
      else if (!p->satirlar.empty()) r = o->parca_ekle(p->satirlar);
    } catch (const std::exception& e) {
      r = hata(e.what());
    }
    if (!r) return vazgec(std::move(r.error()));
    if (*r != yazilan) {
      yazilan = *r;
      if (ilerleme) ilerleme(yazilan, ayni);
    }
    if (iptal_mi()) return vazgec(std::nullopt);
    if (bitti_mi(p->sonuc, ilk)) break;
    if (onden) onden->geri_ver(std::move(p->izgara));
    p = onden->al();
    if (!p) return vazgec(std::move(p.error()));
    // A stop asked while the batch was on its way: it is not written.
    if (iptal_mi()) return vazgec(std::nullopt);
  }
  onden.reset();
  kapat();

  std::filesystem::path gecici_yol = o->yol();
  auto b = std::move(*o).bitir();
  if (!b) {
    std::error_code ec;
    std::filesystem::remove(gecici_yol, ec);
    return hata(b.error());
  }
  if (auto r = dosya_yaz::yerine_koy(gecici_yol, hedef); !r) return hata(r.error());
  return json{{"satirSayisi", b->satir_sayisi}, {"yol", hedef.string()}, {"kesilen", b->kesilen},
              {"eksikIkili", eksik}, {"ayniOturum", ayni}};
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("disa_aktar_sorgu_baslat", [](Cagri& c) {
    return disa_aktar_sorgu_baslat(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                                   c.al<std::string>("sql"), c.secimli<std::string>("oturum"));
  });
  k.govde("disa_aktar_sorgu_devam", [](Cagri& c) {
    return disa_aktar_sorgu_devam(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                                  c.secimli<std::string>("oturum"));
  });
  k.govde("disa_aktar_sorgu_kapat", [](Cagri& c) {
    disa_aktar_sorgu_kapat(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                           c.secimli<std::string>("oturum"));
  });
  k.govde("disa_aktar_baslat", [](Cagri& c) -> Sonuc<void> {
    // The page names the file: the workbook goes where its chain of links ends, never into the data folder.
    auto hedef = yol_denetimi::denetle(c.u, c.al<std::string>("yol"), yol_denetimi::KAYDETME);
    if (!hedef) return hata(hedef.error());
    return disa_aktar_baslat(c.durum<DisaAktarimDurum>(), *hedef, c.al<std::vector<std::string>>("kolonlar"),
                             c.secimli<std::vector<std::string>>("tipler"));
  });
  k.govde("disa_aktar_parca",
          [](Cagri& c) { return disa_aktar_parca(c.durum<DisaAktarimDurum>(), c.al<json>("satirlar")); });
  k.govde("disa_aktar_bitir", [](Cagri& c) { return disa_aktar_bitir(c.durum<DisaAktarimDurum>()); });
  k.govde("disa_aktar_iptal", [](Cagri& c) { disa_aktar_iptal(c.durum<DisaAktarimDurum>()); });
  k.govde("disa_aktar_tumu", [](Cagri& c) -> Sonuc<json> {
    auto hedef = yol_denetimi::denetle(c.u, c.al<std::string>("yol"), yol_denetimi::KAYDETME);
    if (!hedef) return hata(hedef.error());
    kabuk::Uygulama* u = &c.u;
    const std::string pencere = c.pencere();
    return disa_aktar_tumu(c.u, c.durum<sidecar::SidecarDurum>(), c.durum<DisaAktarimDurum>(), *hedef,
                           c.al<std::string>("baglanti"), c.al<std::string>("sql"), c.secimli<std::string>("oturum"),
                           [u, pencere](std::uint64_t satir, bool ayni) {
                             (void)u->yay_pencereye(pencere, ILERLEME_OLAYI,
                                                    json{{"satir", satir}, {"ayniOturum", ayni}}.dump());
                           });
  });
}

}  // namespace disa_aktar
