#include "git/durum_detay.h"

#include <git2.h>

#include <sched.h>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "git/calisma.h"
#include "git/ddl_poll.h"
#include "git/hata.h"
#include "git/izlenen.h"
#include "git/tutucu.h"
#include "kaynak/kaynak.h"
#include "ortak/utf8.h"

namespace git {

namespace {

// Content hashes by blob id: a blob's content never changes, and a status on a dirty tree would otherwise load
// and hash every tracked file of HEAD again on every call.
std::mutex BLOB_KILIDI;
std::unordered_map<std::string, std::string> BLOB_HASHLARI;  // raw blob id → content hash; guarded by BLOB_KILIDI
constexpr std::size_t BLOB_SINIRI = 1'000'000;

std::optional<std::string> blob_hash_bul(const git_oid& id) {
  std::lock_guard k(BLOB_KILIDI);
  auto it = BLOB_HASHLARI.find(std::string(reinterpret_cast<const char*>(id.id), GIT_OID_RAWSZ));
  if (it == BLOB_HASHLARI.end()) return std::nullopt;
  return it->second;
}

void blob_hash_sakla(const git_oid& id, const std::string& hash) {
  std::lock_guard k(BLOB_KILIDI);
  if (BLOB_HASHLARI.size() >= BLOB_SINIRI) BLOB_HASHLARI.clear();
  BLOB_HASHLARI.emplace(std::string(reinterpret_cast<const char*>(id.id), GIT_OID_RAWSZ), hash);
}

struct Yuruyus_ {
  git_repository* depo;
  const std::set<std::string>* yollar;
  const std::set<std::string>* klasorler;
  std::map<std::string, std::string>* sonuc;
};

int girdi_adimi(const char* kok, const git_tree_entry* e, void* veri) {
  auto& y = *static_cast<Yuruyus_*>(veri);
  std::string yol = std::string(kok) + git_tree_entry_name(e);
  switch (git_tree_entry_type(e)) {
    case GIT_OBJECT_TREE:
      return y.klasorler->contains(yol + "/") ? 0 : 1;  // 1: do not enter
    case GIT_OBJECT_BLOB: {
      if (!y.yollar->contains(yol)) return 0;
      const git_oid& id = *git_tree_entry_id(e);
      if (auto h = blob_hash_bul(id)) {
        (*y.sonuc)[yol] = std::move(*h);
        return 0;
      }
      git_blob* b = nullptr;
      if (git_blob_lookup(&b, y.depo, &id) != 0) return 0;
      Blob blob(b);
      std::string h = icerik_hash(utf8::onar(std::string_view(static_cast<const char*>(git_blob_rawcontent(b)),
                                                             static_cast<std::size_t>(git_blob_rawsize(b)))));
      blob_hash_sakla(id, h);
      (*y.sonuc)[yol] = std::move(h);
      return 0;
    }
    default:
      return 0;
  }
}

struct Gozlem {
  TrackedAnahtar anahtar;
  std::string zaman;
  std::string hash;
};

}  // namespace

std::string_view durum_metni(TrackedDurumu d) {
  switch (d) {
    case TrackedDurumu::Temiz: return "temiz";
    case TrackedDurumu::DbDegisti: return "db_degisti";
    case TrackedDurumu::RepoDegisti: return "repo_degisti";
    case TrackedDurumu::Catisma: return "catisma";
  }
  return "temiz";
}

nlohmann::ordered_json durum_detay_json(const std::vector<TrackedDurumDetay>& v) {
  auto a = nlohmann::ordered_json::array();
  for (const auto& s : v) {
    nlohmann::ordered_json o;
    o["owner"] = s.owner;
    o["tip"] = s.tip;
    o["ad"] = s.ad;
    o["yol"] = s.yol;
    o["durum"] = durum_metni(s.durum);
    o["db_kontrol_hata"] = s.db_kontrol_hata ? nlohmann::ordered_json(*s.db_kontrol_hata) : nullptr;
    a.push_back(std::move(o));
  }
  return a;
}

namespace {

// path → content hash of the tree's blobs at `yollar`; false when the library broke the walk off.
bool agaci_yuru(git_repository* depo, git_tree* agac, const std::set<std::string>& yollar,
                std::map<std::string, std::string>& sonuc) {
  std::set<std::string> klasorler;
  for (const auto& y : yollar)
    for (std::size_t i = y.find('/'); i != std::string::npos; i = y.find('/', i + 1)) klasorler.insert(y.substr(0, i + 1));
  Yuruyus_ y{depo, &yollar, &klasorler, &sonuc};
  return git_tree_walk(agac, GIT_TREEWALK_PRE, girdi_adimi, &y) == 0;
}

// The last walks, by tree id and the paths asked for (by position, "" for none): on a dirty working tree every
// status asks for the same HEAD again. A tree's id names its whole content, so an entry never goes stale.
struct AgacYuruyusu {
  git_oid agac;
  std::vector<std::string> yollar;
  std::vector<std::optional<std::string>> hashlar;  // by the position of the path
};
std::mutex YURUYUS_KILIDI;
std::vector<std::shared_ptr<const AgacYuruyusu>> YURUYUSLER;  // newest last; guarded by YURUYUS_KILIDI
constexpr std::size_t YURUYUS_SINIRI = 4;

std::shared_ptr<const AgacYuruyusu> icerik_hashlari_paylasik(git_repository* depo, git_tree* agac,
                                                             const std::vector<std::string>& yollar) {
  const git_oid agac_id = *git_tree_id(agac);
  std::vector<std::shared_ptr<const AgacYuruyusu>> onceki;
  {
    std::lock_guard k(YURUYUS_KILIDI);
    onceki = YURUYUSLER;
  }
  for (const auto& w : onceki)
    if (git_oid_equal(&w->agac, &agac_id) && w->yollar == yollar) return w;
  std::set<std::string> kume;
  for (const auto& y : yollar)
    if (!y.empty()) kume.insert(y);
  std::map<std::string, std::string> sonuc;
  // A walk the library broke off may have missed files: it is not kept.
  const bool tam = agaci_yuru(depo, agac, kume, sonuc);
  auto w = std::make_shared<AgacYuruyusu>(AgacYuruyusu{agac_id, yollar, {}});
  w->hashlar.resize(yollar.size());
  for (std::size_t i = 0; i < yollar.size(); ++i)
    if (!yollar[i].empty())
      if (auto it = sonuc.find(yollar[i]); it != sonuc.end()) w->hashlar[i] = it->second;
  if (tam) {
    std::lock_guard k(YURUYUS_KILIDI);
    if (YURUYUSLER.size() >= YURUYUS_SINIRI) YURUYUSLER.erase(YURUYUSLER.begin());
    YURUYUSLER.push_back(w);
  }
  return w;
}

}  // namespace

std::map<std::string, std::string> head_icerik_hashlari(git_repository* depo, git_tree* agac,
                                                        const std::set<std::string>& yollar) {
  std::map<std::string, std::string> sonuc;
  agaci_yuru(depo, agac, yollar, sonuc);
  return sonuc;
}

namespace {

// Repositories kept open between status details, one caller at a time each: the library keeps the parsed index
// (read again when its file's stamp or checksum moved, as every status checks) and HEAD's trees, which a fresh
// repository parses on every call. A folder keeps a few handles of its own, one per part of the status read
// side by side.
std::mutex ACIK_KILIDI;
std::vector<std::pair<std::string, std::vector<Depo>>> ACIK_DEPOLAR;  // newest last; guarded by ACIK_KILIDI
constexpr std::size_t ACIK_SINIRI = 4;

std::vector<Depo> acik_depo_al(const std::string& klasor) {
  std::lock_guard k(ACIK_KILIDI);
  for (auto it = ACIK_DEPOLAR.begin(); it != ACIK_DEPOLAR.end(); ++it)
    if (it->first == klasor) {
      std::vector<Depo> d = std::move(it->second);
      ACIK_DEPOLAR.erase(it);
      return d;
    }
  return {};
}

void acik_depo_birak(const std::string& klasor, std::vector<Depo> d) {
  std::lock_guard k(ACIK_KILIDI);
  if (ACIK_DEPOLAR.size() >= ACIK_SINIRI) ACIK_DEPOLAR.erase(ACIK_DEPOLAR.begin());
  ACIK_DEPOLAR.emplace_back(klasor, std::move(d));
}

// Handles for the status's parts: one for HEAD against the index and one per working-tree part, as many parts
// as this process may run on at once, at most four.
std::size_t depo_takimi_boyu() {
  cpu_set_t c;
  CPU_ZERO(&c);
  const int n = ::sched_getaffinity(0, sizeof c, &c) == 0 ? CPU_COUNT(&c) : 1;
  return static_cast<std::size_t>(std::clamp(n, 1, 4)) + 1;
}

Sonuc<Depo> klasor_deposu(const std::string& klasor) {
  kutuphane_hazirla();
  git_repository* r = nullptr;
  if (int e = git_repository_open(&r, klasor.c_str()); e < 0) return hata(kutuphane_metni(e));
  return Depo(r);
}

Sonuc<Depo> proje_deposu(const GitProje& p) { return klasor_deposu(p.klasor_yolu); }

// The working tree's status on the folder's handles: those kept from the last call at this folder, else `taze`
// (the folder opened just now), and as many more as the parts want.
struct TakimOkumasi {
  std::vector<Depo> takim;
  Sonuc<std::vector<DurumDosya>> durum = std::vector<DurumDosya>{};
};

TakimOkumasi takimla_oku(const std::string& klasor, Depo taze) {
  TakimOkumasi o;
  o.takim = acik_depo_al(klasor);
  if (o.takim.empty()) o.takim.push_back(std::move(taze));
  for (std::size_t n = depo_takimi_boyu(); o.takim.size() < n;) {
    auto ek = klasor_deposu(klasor);
    if (!ek) break;  // fewer parts, the same answer
    o.takim.push_back(std::move(*ek));
  }
  std::vector<git_repository*> v;
  for (const auto& d : o.takim) v.push_back(d.get());
  o.durum = durum_oku_parcali(v);
  return o;
}

// Each enabled object's file by position, "" for a disabled one.
std::vector<std::string> tracked_yollari(const GitProje& p) {
  std::vector<std::string> v(p.tracked_objects.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    if (const auto& o = p.tracked_objects[i]; o.etkin) v[i] = goreli_yol(o.owner, o.tip, o.ad);
  return v;
}

// Sets `hedef` to `deger`, noting in `degisti` whether that changed it.
void ata(std::optional<std::string>& hedef, std::optional<std::string> deger, bool& degisti) {
  if (hedef == deger) return;
  hedef = std::move(deger);
  degisti = true;
}

struct DepoDurumu {
  std::vector<std::optional<std::string>> head;  // HEAD's hash by position
  bool degisti = false;                          // whether any field the step owns took another value
};

// `yollar`: as `tracked_yollari` gives them; `durum`: the working tree's status as `durum_oku` reads it.
Sonuc<DepoDurumu> tracked_durumlari_depoda(git_repository* r, GitProje& p, const std::vector<std::string>& yollar,
                                           const Sonuc<std::vector<DurumDosya>>& durum) {
  std::optional<std::string> c;
  git_oid oid;
  if (git_reference_name_to_id(&oid, r, "HEAD") == 0) {
    char hex[GIT_OID_HEXSZ + 1];
    c = git_oid_tostr(hex, sizeof hex, &oid);
  }
  if (!durum) return hata(durum.error());

  auto& v = p.tracked_objects;
  DepoDurumu d;
  auto& head = d.head;
  head.resize(v.size());
  if (durum->empty() && c && c == p.son_bilinen_head_oid) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      auto& o = v[i];
      if (!o.etkin) continue;
      if (o.head_hash_farkli && (!o.son_bilinen_git_hash || !o.son_bilinen_db_hash ||
                                 o.head_hash_farkli == o.son_bilinen_db_hash)) {
        o.son_bilinen_git_hash = std::move(o.head_hash_farkli);
        o.head_hash_farkli.reset();
        d.degisti = true;
      }
      head[i] = o.head_hash_farkli ? o.head_hash_farkli : o.son_bilinen_git_hash;
    }
    return d;
  }

  std::shared_ptr<const AgacYuruyusu> yuruyus;
  git_object* a = nullptr;
  if (git_revparse_single(&a, r, "HEAD^{tree}") == 0) {
    Nesne agac(a);
    yuruyus = icerik_hashlari_paylasik(r, reinterpret_cast<git_tree*>(a), yollar);
  }
  std::set<std::string_view> kirli;
  for (const auto& k : *durum) kirli.insert(k.yol);

  for (std::size_t i = 0; i < v.size(); ++i) {
    auto& o = v[i];
    if (!o.etkin) continue;
    std::optional<std::string> h;
    if (yuruyus) h = yuruyus->hashlar[i];
    if (!kirli.contains(yollar[i])) {
      if (o.son_bilinen_git_hash == h) {
      } else if (!o.son_bilinen_git_hash) {
        ata(o.son_bilinen_git_hash, h, d.degisti);
      } else if (!h) {
        if (!o.son_bilinen_db_hash) ata(o.son_bilinen_git_hash, std::nullopt, d.degisti);
      } else if (!o.son_bilinen_db_hash || h == o.son_bilinen_db_hash) {
        ata(o.son_bilinen_git_hash, h, d.degisti);
      }
    }
    ata(o.head_hash_farkli, h && h != o.son_bilinen_git_hash ? h : std::nullopt, d.degisti);
    head[i] = std::move(h);
  }
  ata(p.son_bilinen_head_oid, durum->empty() ? c : std::nullopt, d.degisti);
  return d;
}

}  // namespace

Sonuc<std::vector<std::optional<std::string>>> tracked_durumlari_yerel(GitProje& p) {
  auto depo = proje_deposu(p);
  if (!depo) return hata(depo.error());
  auto d = tracked_durumlari_depoda(depo->get(), p, tracked_yollari(p), durum_oku(depo->get()));
  if (!d) return hata(d.error());
  return std::move(d->head);
}

void db_gozlemini_isle(GitTrackedObject& t, const std::string& ddl_zamani, const std::string& hash) {
  t.last_ddl_time = ddl_zamani;
  if (t.son_bilinen_db_hash == hash)
    t.bekleyen_db_hash.reset();
  else
    t.bekleyen_db_hash = hash;
}

Sonuc<std::vector<TrackedDurumDetay>> git_durum_detay_ic(kabuk::Uygulama& u, std::string_view proje) {
  // The working tree's walk, the longest step, needs only the folder: it starts on the folder the shared
  // records name while the project is copied out of them, and starts again should the copy name another. The
  // folder is opened afresh each time (a repository gone or moved fails as before).
  std::optional<std::string> klasor = proje_klasoru_tahmini(u, proje);
  std::optional<std::string> acilis_hatasi;
  std::future<TakimOkumasi> okuma;
  auto baslat = [&] {
    acilis_hatasi.reset();
    auto taze = klasor_deposu(*klasor);
    if (!taze)
      acilis_hatasi = taze.error();
    else
      okuma = std::async(std::launch::async,
                         [k = *klasor, d = std::make_shared<Depo>(std::move(*taze))] { return takimla_oku(k, std::move(*d)); });
  };
  if (klasor) baslat();
  auto bulunan = proje_bul_migrasyonlu(u, proje);
  if (!bulunan) return hata(bulunan.error());
  GitProje p = std::move(*bulunan);
  if (klasor != p.klasor_yolu) {
    if (okuma.valid()) okuma.get();
    klasor = p.klasor_yolu;
    baslat();
  }
  if (acilis_hatasi) return hata(*acilis_hatasi);

  // The database's DDL times are asked for while the repository is read: neither waits for the other.
  std::optional<std::string> sorgu_hatasi;
  std::vector<std::optional<std::string>> zamanlar;  // by the enabled objects' positions
  std::future<Sonuc<std::vector<std::optional<std::string>>>> zaman_isi;
  if (auto anahtarlar = ddl_anahtarlari(p.tracked_objects); !anahtarlar.empty())
    zaman_isi = std::async(std::launch::async, [&u, baglanti = p.baglanti, a = std::move(anahtarlar)]()
                                                   -> Sonuc<std::vector<std::optional<std::string>>> {
      try {
        return last_ddl_time_sirali(u, baglanti, a);
      } catch (const std::exception& e) {
        return hata(std::string(e.what()));
      }
    });
  std::vector<std::string> yollar = tracked_yollari(p);
  TakimOkumasi o = okuma.get();
  auto head = tracked_durumlari_depoda(o.takim.front().get(), p, yollar, o.durum);
  if (head) acik_depo_birak(p.klasor_yolu, std::move(o.takim));
  if (zaman_isi.valid()) {
    auto z = zaman_isi.get();
    if (z)
      zamanlar = std::move(*z);
    else
      sorgu_hatasi = z.error();
  }
  if (!head) return hata(head.error());
  const bool depo_degisti = head->degisti;

  std::vector<TrackedDurumDetay> satirlar;
  satirlar.reserve(p.tracked_objects.size());
  std::vector<Gozlem> gozlemler;
  std::size_t sira = 0;  // the enabled objects' place among the times
  for (std::size_t i = 0; i < p.tracked_objects.size(); ++i) {
    auto& o = p.tracked_objects[i];
    if (!o.etkin) continue;
    TrackedDurumDetay s{o.owner, o.tip, o.ad, std::move(yollar[i]), TrackedDurumu::Temiz, sorgu_hatasi};
    const std::optional<std::string>* z = sira < zamanlar.size() ? &zamanlar[sira] : nullptr;
    ++sira;
    if (z && *z && o.last_ddl_time != **z) {
      auto k = kaynak::kaynak_getir_taze(u, p.baglanti, o.owner, o.tip, o.ad);
      if (!k) {
        s.db_kontrol_hata = k.error();
      } else {
        const std::string d = icerik_hash(k->icerik);
        db_gozlemini_isle(o, **z, d);
        gozlemler.push_back({{o.owner, o.tip, o.ad}, **z, d});
      }
    }
    const auto& h = head->head[i];
    const bool repo = h && o.son_bilinen_git_hash && h != o.son_bilinen_git_hash;
    const bool db = o.son_bilinen_db_hash && o.bekleyen_db_hash && o.son_bilinen_db_hash != o.bekleyen_db_hash;
    s.durum = repo && db ? TrackedDurumu::Catisma
              : db       ? TrackedDurumu::DbDegisti
              : repo     ? TrackedDurumu::RepoDegisti
                         : TrackedDurumu::Temiz;
    satirlar.push_back(std::move(s));
  }

  if (depo_degisti || !gozlemler.empty()) {
    auto y = proje_yamala(u, proje, [&](GitProje& g) {
      if (depo_degisti) {
        g.son_bilinen_head_oid = p.son_bilinen_head_oid;
        const auto dizin = tracked_dizini(g.tracked_objects);
        for (const auto& o : p.tracked_objects)
          if (auto d = dizin.find({o.owner, o.tip, o.ad}); d != dizin.end()) {
            auto& hedef = g.tracked_objects[d->second];
            hedef.son_bilinen_git_hash = o.son_bilinen_git_hash;
            hedef.head_hash_farkli = o.head_hash_farkli;
          }
      }
      std::map<TrackedAnahtar, std::size_t> ilk;
      for (std::size_t i = g.tracked_objects.size(); i-- > 0;) {
        const auto& t = g.tracked_objects[i];
        ilk[{t.owner, t.tip, t.ad}] = i;
      }
      for (const auto& gz : gozlemler)
        if (auto d = ilk.find(gz.anahtar); d != ilk.end())
          db_gozlemini_isle(g.tracked_objects[d->second], gz.zaman, gz.hash);
    });
    if (!y) return hata(y.error());
  }
  return satirlar;
}

}  // namespace git
