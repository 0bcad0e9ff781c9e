#pragma once
// Local plugins: folders under the data folder's "eklentiler", each with its manifest "eklenti.json"; the registry
// of running plugin processes; the plugin protocol (one JSON request line in, JSON lines out as events on
// "eklenti://{id}/ilerleme"); an optional local model server started and health-checked first; the plugin's model
// file fetched with the resumable download.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace eklentiler {

inline constexpr std::string_view GECERSIZ_AD = "geçersiz eklenti kimliği/dosya adı";
// The permission a manifest declares to be handed a connection's details (after the user's approval).
inline constexpr std::string_view VERITABANI_IZNI = "veritabani";
inline constexpr std::string_view ONAY_DOSYASI = "eklenti-onaylari.json";
// The permission a manifest declares to reach the network.
inline constexpr std::string_view AG_IZNI = "ag";
// Plugins the user accepted to run with full rights where the sandbox cannot run: {plugin: UTC time}.
inline constexpr std::string_view TAM_YETKI_DOSYASI = "eklenti-tam-yetki.json";
// The processes started for plugins (ids and start times), for the next start to end what a killed core left.
inline constexpr std::string_view SUREC_KAYDI = "eklenti-surecleri.json";
// The host's own event names on a plugin's channel; a plugin's line that uses one is not passed on.
inline constexpr std::string_view AYRILMIS_OLAYLAR[] = {"surec-bitti", "indirme-ilerleme", "indirme-tamam",
                                                        "indirme-duraklatildi", "indirme-hata"};

using MetinCiftleri = std::vector<std::pair<std::string, std::string>>;

struct LlmSunucuTanimi {
  std::string binary;
  std::vector<std::string> args;
  std::uint16_t port = 0;
  std::string model_dosyasi;
  std::optional<std::string> model_url;
  std::optional<MetinCiftleri> model_url_basliklar;
  std::optional<std::string> model_sha256;  // the model file's digest, checked after its download
};

struct EklentiManifest {
  std::string id;
  std::string ad;
  std::string surum;
  std::string giris_noktasi;
  std::string protokol;
  std::vector<std::string> izinler;
  std::vector<std::string> args;
  std::string sekme_json = "null";  // passed through unchanged
  std::optional<LlmSunucuTanimi> llm_sunucu;
  std::optional<std::string> geribildirim_url;
  std::optional<MetinCiftleri> geribildirim_basliklar;
};

// A child process: its id and, once reaped, its exit status.
class Surec {
 public:
  // `kayit`: the process record it is taken out of once it ended (empty: none).
  // `ic_pid`: the sandbox's first process, ended with it (-1: none or unknown).
  explicit Surec(pid_t pid, std::filesystem::path kayit = {}, pid_t ic_pid = -1)
      : pid_(pid), ic_pid_(ic_pid), kayit_(std::move(kayit)) {}
  ~Surec();
  Surec(const Surec&) = delete;
  Surec& operator=(const Surec&) = delete;
  pid_t pid() const { return pid_; }
  // Without waiting: true when it has ended, nothing when its state cannot be read.
  std::optional<bool> bitti_mi();
  std::optional<int> cikis_durumu() const { return durum_; }
  // SIGKILL to its process group and wait; failures ignored.
  void oldur();

 private:
  void bitti();
  void ici_oldur();
  pid_t pid_;
  pid_t ic_pid_;
  std::filesystem::path kayit_;
  std::optional<int> durum_;
};

// The write end of a plugin's input (non-blocking), shared by the registry and a call writing outside its lock;
// one line at a time.
struct Girdi {
  int fd = -1;
  std::timed_mutex yazma;
  explicit Girdi(int f) : fd(f) {}
  ~Girdi();
};

// One running plugin.
struct SurecIc {
  std::unique_ptr<Surec> surec;
  std::unique_ptr<Surec> llm_surec;
  std::uint64_t sayac = 0;
  std::shared_ptr<Girdi> girdi;
  ~SurecIc();
};

struct EklentilerDurum {
  std::mutex kilit;
  std::map<std::string, std::unique_ptr<SurecIc>> calisan;
  // Plugins whose start runs on a worker: the flag asks that start to give up (a stop or a removal came).
  std::map<std::string, std::shared_ptr<bool>> baslatiliyor;
  std::condition_variable baslama_bitti;
  ~EklentilerDurum();
};

Sonuc<std::filesystem::path> eklentiler_dizini(kabuk::Uygulama& u);
Sonuc<std::filesystem::path> guvenli_alt_yol(const std::filesystem::path& taban, std::string_view ad);
// The program to start: a path inside the plugin folder (no "..", no search-path lookup, links resolved and kept
// inside) or an absolute path of a system program (under /usr or /opt); the resolved path.
Sonuc<std::filesystem::path> calistirilacak_yol(const std::filesystem::path& klasor, const std::string& program);
std::string varsayilan_protokol();
Sonuc<EklentiManifest> manifest_oku(const std::filesystem::path& klasor);
// The manifest as its listing shows it (every member, defaults filled in).
nlohmann::json manifest_json(const EklentiManifest& m);
void surec_ic_kapat(std::unique_ptr<SurecIc> s);

// Approvals: which plugin may receive which saved connection's details, kept in the data folder's
// ONAY_DOSYASI as {plugin: {connection: UTC time of the approval}}. The older form {plugin: [connection, ...]} is
// read too; its approvals have no known time until they are written again.
struct BaglantiOnayi {
  std::string eklenti;
  std::string baglanti;
  std::optional<std::string> zaman;  // "YYYY-MM-DDTHH:MM:SSZ"
};
bool baglanti_onayli_mi(kabuk::Uygulama& u, std::string_view id, std::string_view baglanti);
// `onay` false revokes; revoking what was never approved is no error.
Sonuc<void> baglanti_onayla(kabuk::Uygulama& u, std::string_view id, std::string_view baglanti, bool onay);
// Every approval, by plugin and then connection name (byte order).
Sonuc<std::vector<BaglantiOnayi>> baglanti_onaylari(kabuk::Uygulama& u);

// Full rights where the sandbox cannot run: asked once per plugin, kept until the plugin is removed.
bool tam_yetki_onayli_mi(kabuk::Uygulama& u, std::string_view id);
Sonuc<void> tam_yetki_onayla(kabuk::Uygulama& u, std::string_view id);

// At start-up: ends the plugin processes a killed core left running.
void kalanlari_bitir(kabuk::Uygulama& u);

// Commands.
Sonuc<nlohmann::json> eklenti_listele(kabuk::Uygulama& u, EklentilerDurum& d);
Sonuc<void> eklenti_kaldir(kabuk::Uygulama& u, EklentilerDurum& d, std::string_view id);
Sonuc<void> eklenti_baslat(kabuk::Uygulama& u, EklentilerDurum& d, std::string_view id);
Sonuc<std::uint64_t> eklenti_cagri(kabuk::Uygulama& u, EklentilerDurum& d, std::string_view id, std::string_view metod,
                                   const nlohmann::json* params);
Sonuc<void> eklenti_durdur(EklentilerDurum& d, std::string_view id);
Sonuc<void> eklenti_geribildirim_gonder(kabuk::Uygulama& u, std::string_view id, const nlohmann::json& govde);
Sonuc<void> eklenti_model_indir(kabuk::Uygulama& u, std::string_view id, std::string url, std::string_view dosya_adi,
                                const std::map<std::string, std::string>& basliklar);
Sonuc<bool> eklenti_model_indir_duraklat(kabuk::Uygulama& u, std::string_view id, std::string_view dosya_adi);
Sonuc<nlohmann::json> eklenti_model_durumu(kabuk::Uygulama& u, std::string_view id, std::string_view dosya_adi);

// The health wait's timing, for tests; the defaults are 400 ms between rounds, 800 ms per request, 90 s in all.
struct SaglikAyari {
  std::chrono::milliseconds aralik{400};
  std::chrono::milliseconds istek{800};
  std::chrono::milliseconds sinir{90000};
};
void saglik_ayari_ver(SaglikAyari a);
// How long a request may wait for a plugin to take it (10 s unless a test says otherwise).
void yazma_suresi_ver(std::chrono::milliseconds sure);

// A fixed text of the plugins, their downloads or the store (Turkish where it is made) in the UI language.
std::string arayuz_metni(std::string_view metin, int derinlik = 0);

// Plugin, model-file and store commands.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace eklentiler
