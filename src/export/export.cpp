// The current run: starting it (checks, the run folder, the plan from the index), its thread, and the status,
// pause and cancel the window sends while it runs.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <cstdlib>
#include <exception>
#include <set>
#include <system_error>
#include <thread>

#include <fmt/format.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include "export/export.h"
#include "export/export_ad.h"
#include "export/export_calistir.h"
#include "kabuk/kabuk.h"
#include "oracle/baglantilar.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/dosya_oku.h"
#include "ortak/dosya_yaz.h"
#include "ortak/olcum.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"
#include "ortak/yol_denetimi.h"

namespace export_ {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// The claim of a start between its running check and its record; a start that fails on the way gives it back.
class Hazirlik {
 public:
  explicit Hazirlik(ExportDurum& d) : d_(d) {}
  // Gives the claim back on whichever early return or exception leaves export_baslat. Once
  // birak_kilitli has run, tutuyor_ is false and the destructor returns without touching the
  // non-recursive lock.
  ~Hazirlik() {
    if (!tutuyor_) return;
    std::lock_guard l(d_.kilit);
    d_.hazirlaniyor = false;
  }
  // A finished record does not block a start: it only stays so that the last run's state can still
  // be read. tutuyor_ is set only when the claim succeeds, so a refused start never clears the
  // claim of the one that is still preparing.
  Sonuc<void> al() {
    std::lock_guard l(d_.kilit);
    if (d_.hazirlaniyor || (d_.kayit && !d_.kayit->ilerleme.anlik().bitti)) return hata(std::string(KOSU_SURUYOR));
    d_.hazirlaniyor = true;
    tutuyor_ = true;
    return {};
  }
  // Under the state's lock: the record replaces the claim.
  void birak_kilitli() { tutuyor_ = false; d_.hazirlaniyor = false; }

 private:
  ExportDurum& d_;
  bool tutuyor_ = false;
};

// The opener runs on the run thread after export_baslat has returned, so it owns its copy of the
// connection name, while `u` is held by reference and must outlive the run. The number goes into
// the session name, and that name is the answer once the session is open.
export_kosu::OturumAcici oturum_acici(kabuk::Uygulama& u, std::string baglanti) {
  return [&u, baglanti = std::move(baglanti)](std::uint32_t no) -> Sonuc<std::string> {
    std::string ad = baglantilar::oturum_adi(baglantilar::sablon::EXPORT, baglanti, std::uint64_t{no});
    auto r = baglantilar::oturum_ac_yayli(u, u.durum<sidecar::SidecarDurum>(), baglanti, ad, true);
    if (!r) return hata(std::move(r.error()));
    return ad;
  };
}

// Body of the detached run thread. It owns its inputs by value and shares only `u`, `d` and the
// progress handle. Both a returned error and a thrown exception end up in bitir_hata, so al() does
// not keep seeing a running record.
void kosu_ipligi(kabuk::Uygulama& u, ExportDurum& d, std::shared_ptr<const export_kosu::RpcCagrisi> cagri,
                 export_kosu::KosuGirdisi girdi, export_kosu::IlerlemeTutamaci ilerleme,
                 export_kosu::OturumAcici acici, std::optional<fs::path> kayit) {
  const auto bas = std::chrono::steady_clock::now();
  try {
    auto r = export_kosu::calistir(std::move(cagri), std::move(girdi), ilerleme, std::move(acici));
    if (!r) ilerleme.bitir_hata(std::move(r.error()));
  } catch (const std::exception& e) {
    // An exception leaving a thread function would terminate the whole program, hence this handler
    // and the catch-all after it.
    ilerleme.bitir_hata(e.what());
  } catch (...) {
    ilerleme.bitir_hata("beklenmeyen hata");
  }
  const export_kosu::Ilerleme s = ilerleme.anlik();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  olcum::kaydet_ms(u, "export_kosu", ms,
                   fmt::format("biten={} hatali={} satir={} bayt={}", s.biten, s.hatali, s.satir, s.bayt));
  if (kayit) kosu_kaydi_kapat(*kayit);
  // The count drops last, after the timing line and the removal of the run record, because
  // iplikleri_bekle may return as soon as this lock is released and its caller may then rely on
  // the thread no longer using `u`.
  std::lock_guard l(d.kilit);
  --d.iplik;
  d.iplik_bitti.notify_all();
}

}  // namespace

std::shared_ptr<const export_kosu::RpcCagrisi> cagri_islevi(kabuk::Uygulama& u) {
  return std::make_shared<const export_kosu::RpcCagrisi>(
      sidecar::rpc_cagrisi(u.durum<sidecar::SidecarDurum>(), CAGRI_SURESI));
}

// An empty string counts as blank too. The text is repaired first, so that trimming works on
// well-formed UTF-8.
bool bos_mu(std::string_view s) { return utf8::bosluk_kirp(utf8::onar(s)).empty(); }

// With HOME=/home/a, "~/export" becomes "/home/a/export", while "~" and "~user/x" come back
// unchanged.
std::string dizin_genislet(std::string_view metin) {
  if (metin.size() <= 1 || !metin.starts_with("~/")) return std::string(metin);
  const char* ev = std::getenv("HOME");
  if (!ev) return std::string(metin);
  return utf8::onar((fs::path(ev) / fs::path(std::string(metin.substr(2)))).native());
}

// Blankness is tested after the placeholders are filled, so it is the finished name that decides
// between a subfolder and the base folder itself.
fs::path yeni_kosu_dizini(std::string_view taban, const ExportAyarlari& ayarlar, std::string_view baglanti) {
  std::string ad = export_kosu::alt_klasor_adi(ayarlar.cikti.altKlasor, baglanti);
  if (bos_mu(ad)) return fs::path(std::string(taban));
  return fs::path(std::string(taban)) / ad;
}

// On a resume the result replaces the window's settings before the scope is listed and the plan is
// built, so objects and file names follow the logged run. A log without a settings object, or with
// one that does not read, leaves the given settings in force.
ExportAyarlari devam_ayarlari(const ExportAyarlari& ayarlar, const json& gunluk_ayarlari) {
  if (!gunluk_ayarlari.is_object()) return ayarlar;
  auto r = export_kosu::ayarlar_oku(gunluk_ayarlari);
  return r ? std::move(*r) : ayarlar;
}

// The order matters: settings and connection are checked first, then the start is claimed, then
// folder, object list and plan are prepared, and only then does the record replace the claim and
// the thread start. Until that point each failure just returns, and the destructor of `hazirlik`
// frees the claim.
Sonuc<ojson> export_baslat(kabuk::Uygulama& u, const std::string& baglanti, const json& ayarlar_json,
                           const std::optional<std::string>& devam_dizini) {
  auto okunan = export_kosu::ayarlar_oku(ayarlar_json);
  if (!okunan) return hata(std::move(okunan.error()));
  ExportAyarlari ayarlar = std::move(*okunan);
  if (bos_mu(ayarlar.cikti.dizin)) return hata(std::string(DIZIN_YOK));
  if (auto a = baglantilar::ana_gerekli(baglanti); !a) return hata(std::move(a.error()));

  ExportDurum& d = u.durum<ExportDurum>();
  // The check and the claim are one step: two starts sent at once cannot both run.
  Hazirlik hazirlik(d);
  if (auto h = hazirlik.al(); !h) return hata(std::move(h.error()));

  const std::string taban = dizin_genislet(ayarlar.cikti.dizin);
  fs::path kosu_dizini;
  std::set<std::string> biten;
  // An empty resume folder means a new run, the same as none at all.
  const bool devam = devam_dizini && !devam_dizini->empty();
  kosu_dizini = devam ? fs::path(*devam_dizini) : yeni_kosu_dizini(taban, ayarlar, baglanti);
  // The run writes its files, its log and its load script there: never into the program's own data folder.
  if (auto y = yol_denetimi::denetle(u, kosu_dizini.native()); !y) return hata(std::move(y.error()));
  if (devam) {
    // If the log cannot be read the run still goes on in that folder, with the given settings and
    // with no job marked as finished.
    if (auto g = export_kosu::gunluk_oku(kosu_dizini)) {
      ayarlar = devam_ayarlari(ayarlar, g->ayarlar);
      biten.insert(g->biten.begin(), g->biten.end());
    }
  }

  std::vector<SeciliObje> objeler;
  {
    // The index connection lives only in this block, so it is released before the run starts.
    auto db = indeks_ac(u, baglanti);
    if (!db) return hata(std::move(db.error()));
    auto l = liste(**db, ayarlar.kapsam);
    if (!l) return hata(std::move(l.error()));
    objeler = std::move(*l);
  }
  std::vector<export_kosu::Is> plan = export_kosu::plan_olustur(objeler, ayarlar);
  if (plan.empty()) return hata(std::string(PLAN_BOS));

  std::error_code ec;
  // A folder that already exists is no error here, which a resume depends on.
  fs::create_directories(kosu_dizini, ec);
  if (ec) return hata(fmt::format("{}: {}", utf8::onar(kosu_dizini.native()), ec.message()));

  // Without the record a kill's ".part" files would stay; the run itself does not depend on it.
  std::optional<fs::path> kayit;
  if (auto k = kosu_kaydi_ac(u, kosu_dizini)) kayit = std::move(*k);
  else std::fprintf(stderr, "[export] %s\n", k.error().c_str());

  auto ilerleme = export_kosu::IlerlemeTutamaci::yeni(plan.size(), kosu_dizini);
  // The plan was built from `ayarlar` above, so the settings can be moved away now. `biten`
  // carries the jobs the log lists as finished.
  export_kosu::KosuGirdisi girdi{baglanti, std::move(ayarlar), std::move(plan), kosu_dizini.string(),
                                 std::move(biten), devam_dizini && !devam_dizini->empty()};
  girdi.ham = std::make_shared<const export_kosu::HamCagri>(
      [&sd = u.durum<sidecar::SidecarDurum>()](std::string_view metod, const json& params) {
        return sidecar::cagri_ham(sd, metod, params, CAGRI_SURESI);
      });
  {
    // Record, claim and thread count change under one lock, so no other start can slip in between.
    // The thread is counted before it exists; otherwise iplikleri_bekle could see zero just before
    // it starts.
    std::lock_guard l(d.kilit);
    d.kayit = KosuKaydi{kosu_dizini, ilerleme};
    hazirlik.birak_kilitli();
    ++d.iplik;
  }
  try {
    // The thread is detached, so nothing joins it: the `iplik` count is the only way to wait for
    // it. std::thread copies its arguments, hence std::ref for the two shared objects.
    std::thread(kosu_ipligi, std::ref(u), std::ref(d), cagri_islevi(u), std::move(girdi), ilerleme,
                oturum_acici(u, baglanti), kayit)
        .detach();
  } catch (const std::exception& e) {
    if (kayit) kosu_kaydi_kapat(*kayit);
    // A record whose run never ends would refuse every later start.
    std::string metin = fmt::format("export: {}", e.what());
    // The thread never ran, so its closing steps are done here: the run record is removed, the
    // progress ends with the error and the count is taken back.
    ilerleme.bitir_hata(metin);
    std::lock_guard l(d.kilit);
    --d.iplik;
    d.iplik_bitti.notify_all();
    return hata(std::move(metin));
  }
  ojson r = ojson::object();
  r["dizin"] = utf8::onar(kosu_dizini.native());
  return r;
}

namespace {

// Keeps the records of several runs of one process apart: process 4711 writes "4711-0", then
// "4711-1".
std::atomic<unsigned long> KAYIT_SAYACI{0};

// "{pid}-{n}" → pid.
std::optional<pid_t> kayit_pid(std::string_view ad) {
  // "4711-0" gives 4711, while "-3", "12a-1" and a name without a dash give nothing, so the
  // cleanup leaves such files alone.
  auto tire = ad.find('-');
  if (tire == 0 || tire == std::string_view::npos) return std::nullopt;
  long pid = 0;
  for (char c : ad.substr(0, tire)) {
    if (c < '0' || c > '9' || pid > 1'000'000'000) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return static_cast<pid_t>(pid);
}

// The regular ".part" files directly in `klasor` (links and folders left alone); the number removed.
std::size_t parcalari_sil(const fs::path& klasor) {
  std::size_t n = 0;
  std::error_code ec;
  for (fs::directory_iterator it(klasor, ec), son; !ec && it != son; it.increment(ec)) {
    std::error_code e2;
    // is_regular_file follows links, so the separate link test is what spares a link to a regular
    // file.
    if (it->path().extension() != ".part" || !it->is_regular_file(e2) || it->is_symlink(e2)) continue;
    if (fs::remove(it->path(), e2)) ++n;
  }
  return n;
}

}  // namespace

Sonuc<fs::path> kosu_kaydi_ac(kabuk::Uygulama& u, const fs::path& kosu_dizini) {
  auto v = veri_dizini::veri_dizini(u);
  if (!v) return hata(std::move(v.error()));
  const fs::path klasor = *v / std::string(KOSU_KAYITLARI);
  veri_dizini::ozel_klasor_olustur(klasor);
  fs::path kayit = klasor / fmt::format("{}-{}", ::getpid(), KAYIT_SAYACI++);
  // The path is stored as its native bytes, not as repaired text, so that the cleanup finds the
  // folder even when its name is not valid UTF-8.
  if (auto y = dosya_yaz::atomik_yaz(kayit, kosu_dizini.native()); !y) return hata(std::move(y.error()));
  return kayit;
}

void kosu_kaydi_kapat(const fs::path& kayit) {
  std::error_code ec;
  fs::remove(kayit, ec);
}

std::size_t yarim_kosulari_temizle(kabuk::Uygulama& u) {
  auto v = veri_dizini::veri_dizini(u);
  if (!v) return 0;
  const fs::path klasor = *v / std::string(KOSU_KAYITLARI);
  std::vector<fs::path> kayitlar;
  std::error_code ec;
  // The names are collected first because the loop below deletes records from this same folder,
  // and whether a running iterator notices such changes is unspecified.
  for (fs::directory_iterator it(klasor, ec), son; !ec && it != son; it.increment(ec)) kayitlar.push_back(it->path());
  std::size_t n = 0;
  for (const auto& kayit : kayitlar) {
    auto pid = kayit_pid(kayit.filename().native());
    if (!pid || !dosya_yaz::olu_mu(*pid)) continue;  // another instance's run still writing, or not ours
    // The record holds one folder's path: a regular file of a few KiB at most.
    auto okunan = dosya_oku::baytlari_oku(kayit, 64 * 1024);
    const std::string dizin = okunan ? std::move(*okunan) : std::string();
    // A record that is empty or cannot be read names no folder: nothing is searched for it, but
    // the record itself is still removed below.
    if (!dizin.empty()) {
      const fs::path kosu(dizin);
      n += parcalari_sil(kosu);
      // Category folders are numbered 1 to 13, and one the run never created simply adds 0.
      for (std::uint32_t no = 1; no <= 13; ++no) n += parcalari_sil(kosu / export_kosu::kategori_klasoru(no));
    }
    kosu_kaydi_kapat(kayit);
  }
  return n;
}

// The record stays after the run ends, so the final state can still be asked for until the next
// start replaces it.
ojson export_durum(ExportDurum& d) {
  std::lock_guard l(d.kilit);
  if (!d.kayit) return nullptr;
  return export_kosu::json_degeri(d.kayit->ilerleme.anlik());
}

void export_duraklat(ExportDurum& d, bool durum) {
  std::lock_guard l(d.kilit);
  if (d.kayit) d.kayit->ilerleme.duraklat(durum);
}

// Without a record this does nothing. Waiting for the thread to finish is the part of
// iplikleri_bekle.
void export_iptal(ExportDurum& d) {
  std::lock_guard l(d.kilit);
  if (d.kayit) d.kayit->ilerleme.iptal_et();
}

// The condition is tested before the first wait, so with no thread left the answer is true at
// once, even for a zero duration. The lock is released while waiting, which lets the run thread
// lower the count.
bool iplikleri_bekle(ExportDurum& d, std::chrono::milliseconds en_fazla) {
  std::unique_lock l(d.kilit);
  return d.iplik_bitti.wait_for(l, en_fazla, [&] { return d.iplik == 0; });
}

}  // namespace export_
