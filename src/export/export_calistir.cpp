// The run driver: the run folder and its log, the worker threads with their sessions and batches of jobs, and the
// finishing step (merge, load script, final log, archive).
#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "export/export_ad.h"
#include "export/export_bicim.h"
#include "export/export_calistir.h"
#include "ortak/dosya_yaz.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string zaman_metni() {
  std::time_t t = saat();
  std::tm yerel{};
  localtime_r(&t, &yerel);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S", &yerel);
  return b;
}

// State shared by all workers of one run. `girdi` and `is_ayarlari` refer to objects in the frame
// of `calistir`, which joins every thread before they go away. Each mutex guards the member
// declared right after it, and no code here holds two of them at once.
struct Kosu {
  std::shared_ptr<const RpcCagrisi> cagri;
  OturumAcici acici;
  IlerlemeTutamaci ilerleme;
  const KosuGirdisi& girdi;
  const ExportAyarlari& is_ayarlari;  // what the jobs run with (see `calistir`)
  fs::path dizin;
  bool devam;  // the log of an earlier run with these settings is continued

  std::mutex kuyruk_kilidi;
  std::deque<Is> kuyruk;
  std::mutex hata_kilidi;
  std::optional<std::string> ilk_hata;
  std::mutex gunluk_kilidi;
  Gunluk gunluk;

  bool hata_var() {
    std::lock_guard k(hata_kilidi);
    return ilk_hata.has_value();
  }
  // With `degistir` false the first error stands, as for failed jobs; a worker that cannot go on
  // passes true and replaces it.
  void hata_yaz(std::string h, bool degistir) {
    std::lock_guard k(hata_kilidi);
    if (degistir || !ilk_hata) ilk_hata = std::move(h);
  }
  // The jobs return to the head of the queue in their old order. Clearing `parti` keeps a second
  // call from queueing them twice.
  void geri_koy(std::deque<Is>& parti) {
    std::lock_guard k(kuyruk_kilidi);
    kuyruk.insert(kuyruk.begin(), parti.begin(), parti.end());
    parti.clear();
  }
};

IsSatiri satir_of(const Is& is, std::string durum, std::uint32_t oturum) {
  IsSatiri s;
  s.is = is_anahtari(is);
  s.obje = fmt::format("{}.{}", is.owner, is.ad);
  s.asama = std::string(asama_adi(is.asama));
  s.durum = std::move(durum);
  s.oturum = oturum;
  return s;
}


// In a continued run, the files an earlier run finished under their final names after its last log write: the
// job skipped them ("mevcut, atlandi"), and they are its output.
std::vector<fs::path> devralinan(const Kosu& k, const Is& is, const std::vector<std::string>& notlar) {
  // Skipped files are recognised by the note texts that come back from `is_kos`, so the wording
  // here must match them. For a data job the note names the format, as in "csv: mevcut, atlandi".
  std::vector<fs::path> r;
  const CiktiAyar& c = k.is_ayarlari.cikti;
  if (is.asama != Asama::Veri) {
    if (iceriyor(notlar, "mevcut, atlandi")) r.push_back(k.dizin / goreli_yol(c, is));
    return r;
  }
  for (const auto& b : k.is_ayarlari.veri.bicimler) {
    if (!iceriyor(notlar, fmt::format("{}: mevcut, atlandi", b))) continue;
    fs::path yol = k.dizin / goreli_yol(c, is, b);
    if (b == "sqlldr") {
      fs::path dat = yol;
      dat.replace_extension(".dat");
      std::error_code ec;
      if (fs::exists(dat, ec)) r.push_back(dat);
    }
    r.push_back(std::move(yol));
  }
  return r;
}

class Calisan {
 public:
  Calisan(Kosu& k, std::uint32_t no) : k_(k), no_(no) {}

  // The thread's body. An exception leaving it would end the whole process through std::terminate,
  // so both handlers turn it into an error of the run and hand the batch back.
  void calis() {
    try {
      dongu();
    } catch (const std::exception& e) {
      birak(fmt::format("export{}: {}", no_, e.what()));
    } catch (...) {
      birak(fmt::format("export{}: beklenmeyen hata", no_));
    }
    if (oturum_) (void)(*k_.cagri)("kapat", json{{"ad", oturum_->ad}});
  }

 private:
  // A worker that cannot go on ends as one whose session could not be opened: its jobs go back to the queue.
  void birak(std::string h) {
    // The text replaces an earlier job error. A worker still looping can take the returned jobs;
    // if none does, `calistir` finds the queue not empty and reports the run as stopped.
    k_.hata_yaz(std::move(h), true);
    k_.geri_koy(parti_);
  }

  bool oturum_ac() {
    auto ad = k_.acici(no_);
    if (!ad) {
      birak(std::move(ad.error()));
      return false;
    }
    oturum_ = Oturum{std::move(*ad), k_.cagri, k_.girdi.ham};
    oturum_->transform_kur(k_.is_ayarlari.ddl);
    return true;
  }

  void dongu() {
    const ExportAyarlari& a = k_.is_ayarlari;
    const bool dur = a.cikti.hataOlursa == "dur";
    const bool yetki = a.ddl.grantlar || iceriyor(a.kapsam.tipler, "GRANT");
    const bool yorum = a.ddl.yorumlar || iceriyor(a.kapsam.tipler, "COMMENT");
    for (;;) {
      // The next two returns do not put the rest of the batch back; `calistir` tells these ends by
      // the cancel flag and the stored error, not by leftover jobs.
      if (k_.ilerleme.bekle_iptal_mi()) return;
      if (dur && k_.hata_var()) return;
      if (parti_.empty()) {
        {
          // With 120 jobs queued, two workers take 50 each and 20 remain. The lock ends before the
          // dictionary query, so others can fetch meanwhile.
          std::lock_guard l(k_.kuyruk_kilidi);
          while (parti_.size() < IS_PARTISI && !k_.kuyruk.empty()) {
            parti_.push_back(std::move(k_.kuyruk.front()));
            k_.kuyruk.pop_front();
          }
        }
        if (parti_.empty()) return;
        if (!oturum_ && !oturum_ac()) return;
        // Emptied first, so a failed load leaves nothing of the previous batch behind; the jobs
        // then run with an empty cache and a note.
        sozluk_ = {};
        std::vector<Is> isler(parti_.begin(), parti_.end());
        auto objeler = ddl_objeleri(isler);
        if ((yetki || yorum) && !objeler.empty()) {
          auto c = oturum_->sozluk_yukle(objeler, yetki, yorum);
          if (c) sozluk_ = std::move(*c);
          else k_.ilerleme.not_ekle(fmt::format("sozluk: {}", c.error()));
        }
      }
      // A copy, because the entry is popped while `is` is still needed. The pop waits until
      // `is_kos` has returned: if that throws, the job is still in `parti_` and `birak` queues it
      // again.
      const Is is = parti_.front();
      const std::string anahtar = is_anahtari(is);
      k_.ilerleme.satir_guncelle(satir_of(is, "kosuyor", no_));
      const auto bas = std::chrono::steady_clock::now();
      auto r = is_kos(*oturum_, is, a, k_.dizin, k_.girdi.baglanti, k_.ilerleme, sozluk_);
      const auto sure = static_cast<std::uint64_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - bas).count());
      parti_.pop_front();
      k_.ilerleme.is_canli_bitir(anahtar);
      if (!r) {
        // A cancel can surface as some other error of the interrupted job, so once the flag is set
        // the common cancel text is used.
        std::string h = k_.ilerleme.ic().iptal.load() ? std::string(IPTAL) : std::move(r.error());
        IsSatiri s = satir_of(is, "hata", no_);
        s.not_ = h;
        s.sureMs = sure;
        k_.ilerleme.satir_guncelle(std::move(s));
        k_.ilerleme.is_bitti(true, false, 0, 0);
        {
          std::lock_guard l(k_.gunluk_kilidi);
          is_hatasi_kaydet(k_.gunluk, anahtar, h);
        }
        k_.hata_yaz(std::move(h), false);
        continue;
      }
      std::vector<fs::path> dosyalar = std::move(r->dosyalar);
      if (k_.devam)
        for (auto& d : devralinan(k_, is, r->notlar)) dosyalar.push_back(std::move(d));
      IsSatiri s = satir_of(is, "tamam", no_);
      s.satir = r->satir;
      s.bayt = r->bayt;
      s.sureMs = sure;
      s.not_ = fmt::format("{}", fmt::join(r->notlar, "; "));
      k_.ilerleme.satir_guncelle(std::move(s));
      k_.ilerleme.is_bitti(false, false, r->bayt, dosyalar.size());
      // The lock covers recording and writing together, so two workers cannot write the log file
      // at once. A failed write does not fail the job.
      std::lock_guard l(k_.gunluk_kilidi);
      if (is_bitti_kaydet(k_.gunluk, k_.dizin, anahtar, dosyalar)) (void)gunluk_yaz(k_.dizin, k_.gunluk);
    }
  }

  Kosu& k_;
  std::uint32_t no_;
  std::optional<Oturum> oturum_;
  std::deque<Is> parti_;
  SozlukOnbellek sozluk_;
};

}  // namespace

Sonuc<Gunluk> calistir(std::shared_ptr<const RpcCagrisi> cagri, KosuGirdisi girdi, IlerlemeTutamaci ilerleme,
                       OturumAcici acici) {
  const auto bas = std::chrono::steady_clock::now();
  const fs::path dizin(girdi.dizin);
  std::error_code ec;
  fs::create_directories(dizin, ec);
  if (ec) return hata(fmt::format("{}: {}", utf8::onar(dizin.native()), ec.message()));

  const ExportAyarlari& a = girdi.ayarlar;
  const std::string ozet = ayar_ozeti(a);
  Gunluk g;
  bool devam = false;
  if (auto eski = girdi.devam ? gunluk_oku(dizin) : std::nullopt; eski && eski->ayarOzeti == ozet) {
    g.baslangic = std::move(eski->baslangic);
    g.biten = std::move(eski->biten);
    g.hatalar = std::move(eski->hatalar);
    g.dosyalar = std::move(eski->dosyalar);
    devam = true;
  }
  g.ayarOzeti = ozet;
  g.baglanti = girdi.baglanti;
  if (g.baslangic.empty()) g.baslangic = zaman_metni();
  g.toplam = girdi.isler.size();
  try {
    g.ayarlar = json_degeri(a);
  } catch (...) {
    g.ayarlar = nullptr;
  }

  // A continued run takes a job's file that stands complete under its final name as done: the earlier run
  // finished it after its last log write. Anything unfinished is still a ".part".
  ExportAyarlari is_ayarlari = a;
  // Changed in the copy only: the digest, the log and the finishing steps use the user's own
  // settings in `a`.
  if (devam) is_ayarlari.cikti.mevcutDosya = "atla";
  Kosu k{cagri, std::move(acici), ilerleme, girdi, is_ayarlari, dizin, devam};
  k.gunluk = std::move(g);
  for (const auto& is : girdi.isler) {
    if (!girdi.biten.contains(is_anahtari(is))) {
      k.kuyruk.push_back(is);
      continue;
    }
    ilerleme.satir_guncelle(satir_of(is, "atlandi", 0));
    ilerleme.is_bitti(false, true, 0, 0);
  }

  const std::uint32_t sayi =
      a.cikti.paralel == 0 ? 1 : static_cast<std::uint32_t>(std::min<std::uint64_t>(a.cikti.paralel, 8));
  // Held by pointer so that a worker's address stays the same while the vector grows; the threads
  // use it until they are joined.
  std::vector<std::unique_ptr<Calisan>> calisanlar;
  std::vector<std::thread> iplikler;
  for (std::uint32_t no = 1; no <= sayi; ++no) {
    calisanlar.push_back(std::make_unique<Calisan>(k, no));
    try {
      iplikler.emplace_back([c = calisanlar.back().get()] { c->calis(); });
    } catch (const std::exception& e) {
      // A thread that cannot start leaves its share to the others, unless "dur" makes the stored
      // error stop them too.
      k.hata_yaz(fmt::format("export{}: {}", no, e.what()), true);
    }
  }
  for (auto& t : iplikler) t.join();

  Gunluk kopya;
  {
    std::lock_guard l(k.gunluk_kilidi);
    kopya = k.gunluk;
  }
  const bool iptal = ilerleme.ic().iptal.load();
  bool kalan;
  {
    std::lock_guard l(k.kuyruk_kilidi);
    kalan = !k.kuyruk.empty();
  }
  std::optional<std::string> ilk;
  {
    std::lock_guard l(k.hata_kilidi);
    ilk = k.ilk_hata;
  }
  // Jobs left unrun without a cancel (no session could be opened) stop the run as an error does: it must not
  // look finished, so it stays open for resuming.
  const bool durdu = (a.cikti.hataOlursa == "dur" && ilk) || (!iptal && kalan);
  bool betik = false;
  if (!iptal && !durdu) {
    // No value means that no merge was asked for or that it failed; the load script then lists the
    // separate files, as it does for an empty list. One merged file needs no load script; two or
    // more get one calling the parts in order.
    std::optional<std::vector<std::string>> birlesen;
    if (a.cikti.duzen == "tek") {
      auto b = tek_dosyada_birlestir(girdi.isler, a, dizin, kopya.dosyalar);
      if (b) birlesen = std::move(*b);
      else ilerleme.not_ekle(fmt::format("tek dosya: {}", b.error()));
    }
    if (a.cikti.anaBetik) {
      std::optional<std::string> metin;
      if (!birlesen || birlesen->empty()) metin = yukleme_betigi(yukleme_sirasi(girdi.isler, a, kopya.dosyalar));
      else if (birlesen->size() > 1) metin = parca_betigi(*birlesen);
      if (metin) betik = dosya_yaz::atomik_yaz(dizin / YUKLEME_BETIGI, *metin).has_value();
    }
    // Set only here, so a cancelled or stopped run is logged without an end time.
    kopya.bitis = zaman_metni();
  }
  (void)gunluk_yaz(dizin, kopya);

  std::set<std::string> farkli;
  for (const auto& d : kopya.dosyalar) {
    std::string n = d;
    std::replace(n.begin(), n.end(), '\\', '/');
    farkli.insert(std::move(n));
  }
  std::uint64_t dosya_sayisi = farkli.size() + (betik ? 1 : 0);
  std::optional<std::string> sonuc_hatasi;
  if (iptal) {
    sonuc_hatasi = std::string(IPTAL);
  } else {
    if (!durdu && a.cikti.zip) {
      // The log has to be written before this, as the archive takes in the folder and then removes
      // it. One archive then stands for all files, so the count becomes 1; on failure the earlier
      // count stays.
      if (auto z = arsivle(dizin)) dosya_sayisi = 1;
      else ilerleme.not_ekle(fmt::format("zip: {}", z.error()));
    }
    // Without a stored error the cancel text stands in, so a stopped run does not end as a
    // success.
    if (durdu) sonuc_hatasi = ilk.value_or(std::string(IPTAL));
  }
  ilerleme.dosya_sayisi_ayarla(dosya_sayisi);
  const auto gecen = std::chrono::steady_clock::now() - bas;
  ilerleme.bitir(std::move(sonuc_hatasi),
                 static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(gecen).count()));
  return kopya;
}

}  // namespace export_kosu
