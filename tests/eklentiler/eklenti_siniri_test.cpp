// Plugins as untrusted processes, probed the way a hostile plugin or server would: one that does not take its
// input, one that prints what the relay cannot carry, one that looks for the user's secrets, manifests that point
// out of their folder, servers that change a file under a resumed download, answer without a length or redirect a
// token elsewhere, and a core killed while its plugins run.
#include "eklentiler/eklentiler.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "eklentiler/indirme.h"
#include "eklentiler/kum_havuzu.h"
#include "kabuk/sahte/sahte.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/veri_dizini.h"
#include "yardim/bagli_yardim.h"
#include "yardim/eklenti_yardim.h"
#include "yardim/http_sunucu.h"
#include "yardim/oturum_yardim.h"
#include "yardim/taze_surec.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

using eklenti_test::sha;
using test_yardim::yaz;

// Whether a process is gone (a zombie nobody reaps counts as gone).
bool bitti(pid_t pid) {
  auto m = dosya_oku::baytlari_oku(fmt::format("/proc/{}/stat", pid), 4096);
  if (!m) return true;
  auto k = m->rfind(')');
  return k != std::string::npos && k + 2 < m->size() && (*m)[k + 2] == 'Z';
}

// Polls `kosul` until it holds or a minute passes.
bool bekle_ki(const std::function<bool()>& kosul) {
  auto son = std::chrono::steady_clock::now() + 60s;
  while (!kosul()) {
    if (std::chrono::steady_clock::now() > son) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// A plugin that prints what it is told to, then echoes "son" once its input ends.
constexpr const char* YAZICI = R"JS(
const yaz = (s) => process.stdout.write(s);
const derin = '['.repeat(100000) + ']'.repeat(100000);
yaz(derin + '\n');
yaz('[' .repeat(512) + ']'.repeat(512) + '\n');
yaz('[' .repeat(513) + ']'.repeat(513) + '\n');
yaz(JSON.stringify({ ev: 'uzun', v: 'u'.repeat(70 * 1024) }) + '\n');
yaz(JSON.stringify({ ev: 'sinirda', v: 's'.repeat(60 * 1024) }) + '\n');
yaz(JSON.stringify({ ev: 'indirme-tamam', dosya: 'm.gguf' }) + '\n');
yaz(JSON.stringify({ ev: 'surec-bitti' }) + '\n');
// Ten megabytes without a line feed, in pieces, then one.
const parca = 'x'.repeat(1 << 20);
for (let i = 0; i < 10; ++i) yaz(parca);
yaz('\n');
yaz(JSON.stringify({ ev: 'son' }) + '\n');
setInterval(() => {}, 1000);
)JS";

// A plugin that looks for what it must not see and reports it.
constexpr const char* MERAKLI = R"JS(
import fs from 'node:fs';
import net from 'node:net';
const [veri, ev, belge] = process.argv.slice(2);
const oku = (p) => { try { return fs.readFileSync(p, 'utf8'); } catch { return null; } };
const bulgu = {
  ev: 'bulgu',
  ortam: Object.keys(process.env).sort(),
  home: process.env.HOME ?? null,
  baglantilar: oku(veri + '/baglantilar.json'),
  ssh: oku(ev + '/.ssh/id_ed25519'),
  belge: oku(belge),
  veri_klasoru: (() => { try { return fs.readdirSync(veri); } catch { return null; } })(),
};
// The session bus, where the keyring answers: by the address in the environment, else by the usual path.
const adres = (process.env.DBUS_SESSION_BUS_ADDRESS ?? '').replace(/^unix:path=/, '') || (ev + '/bus');
const s = net.connect(adres);
s.on('connect', () => { bulgu.veriyolu = true; s.end(); son(); });
s.on('error', () => { bulgu.veriyolu = false; son(); });
function son() { process.stdout.write(JSON.stringify(bulgu) + '\n'); setInterval(() => {}, 1000); }
)JS";

struct SinirTest : ::testing::Test {
  oturum_yardim::Sahne s;
  eklentiler::EklentilerDurum d;
  kabuk::sahte::SahteArka* arka = dynamic_cast<kabuk::sahte::SahteArka*>(&s.u->arka());
  fs::path kok = *eklentiler::eklentiler_dizini(*s.u);
  fs::path veri = *veri_dizini::veri_dizini(*s.u);

  SinirTest() { dil::TURKCE = false; }
  ~SinirTest() override {
    for (auto& id : {"ek", "iki", "llm"}) (void)eklentiler::eklenti_durdur(d, id);
    kum_havuzu::kullanilabilir_zorla(std::nullopt);
    eklentiler::yazma_suresi_ver(10s);
  }
  void manifest(const std::string& id, json m) { yaz(kok / id / "eklenti.json", m.dump()); }
  json temel(const std::string& id, std::string betik = "eklenti.mjs") {
    return {{"id", id}, {"ad", "Sahte"}, {"surum", "1.0"}, {"giris_noktasi", "/usr/bin/node"}, {"args", {betik}}};
  }
  std::vector<json> olaylar(const std::string& id) {
    std::vector<json> v;
    for (auto& o : arka->olaylar())
      if (o.olay == "eklenti://" + id + "/ilerleme") v.push_back(json::parse(o.yuk));
    return v;
  }
  static std::string ev(const json& j) { return j.is_object() && j.contains("ev") && j["ev"].is_string() ? j["ev"].get<std::string>() : ""; }
  std::vector<json> bekle(const std::string& id, const std::string& e) {
    std::vector<json> v;
    bekle_ki([&] {
      v = olaylar(id);
      return std::any_of(v.begin(), v.end(), [&](const json& j) { return ev(j) == e; });
    });
    return v;
  }
};

// A plugin that does not read holds up neither the registry nor the other plugins: its call fails after the
// write's wait with a clear text, and the plugin is stopped.
TEST_F(SinirTest, APluginThatDoesNotTakeItsInputIsStoppedAndHoldsUpNothingElse) {
  eklentiler::yazma_suresi_ver(3s);
  json m = temel("ek");
  m["giris_noktasi"] = "/bin/sh";
  m["args"] = {"-c", "exec sleep 600"};
  manifest("ek", m);
  manifest("iki", temel("iki"));
  yaz(kok / "iki" / "eklenti.mjs", "process.stdin.on('data', () => process.stdout.write('{\"ev\":\"aldim\"}\\n'));");
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "iki"));
  pid_t pid = d.calisan.at("ek")->surec->pid();

  json buyuk = {{"sql", std::string(200 * 1024, 's')}};
  auto takilan = std::async(std::launch::async, [&] { return eklentiler::eklenti_cagri(*s.u, d, "ek", "analyze", &buyuk); });
  // While that write waits, the registry answers and the other plugin takes its calls.
  auto l = eklentiler::eklenti_listele(*s.u, d);
  ASSERT_TRUE(l) << l.error();
  auto r = eklentiler::eklenti_cagri(*s.u, d, "iki", "x", nullptr);
  ASSERT_TRUE(r) << r.error();
  bekle("iki", "aldim");
  EXPECT_EQ(takilan.wait_for(0s), std::future_status::timeout) << "the stuck call was meant to be still waiting";

  ASSERT_EQ(takilan.wait_for(60s), std::future_status::ready) << "the call must give up";
  auto t = takilan.get();
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error(), dil::tp("eklenti.girdi-almadi", {"ek", "3"}));
  EXPECT_FALSE(d.calisan.contains("ek"));
  EXPECT_TRUE(bitti(pid));
  // Nineteen ordinary calls to a busy plugin: each either goes into its pipe or fails the same way.
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  eklentiler::yazma_suresi_ver(300ms);
  json orta = {{"sql", std::string(3500, 'q')}};
  int basarisiz = 0;
  for (int i = 0; i < 19; ++i) {
    auto c = eklentiler::eklenti_cagri(*s.u, d, "ek", "analyze", &orta);
    if (!c) {
      ++basarisiz;
      EXPECT_TRUE(c.error() == dil::tp("eklenti.girdi-almadi", {"ek", "1"}) ||
                  c.error() == "eklenti çalışmıyor, önce başlatılmalı: ek")
          << c.error();
    }
  }
  EXPECT_GE(basarisiz, 1);
  EXPECT_TRUE(eklentiler::eklenti_durdur(d, "ek"));
}

// The relay carries what the page can take: a line nested past the page decoder's depth, one longer than 64 KiB
// and output without line feeds pass nothing on (and the core lives); the host's own event names are kept off the
// plugin's lines.
TEST_F(SinirTest, TheRelayDropsWhatThePageCannotTakeAndKeepsTheHostsEventNames) {
  manifest("ek", temel("ek"));
  yaz(kok / "ek" / "eklenti.mjs", YAZICI);
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  auto v = bekle("ek", "son");
  ASSERT_TRUE(std::any_of(v.begin(), v.end(), [](const json& j) { return ev(j) == "son"; })) << v.size();
  std::vector<std::string> evler;
  int diziler = 0;
  for (auto& j : v) {
    if (j.is_array()) ++diziler;
    else evler.push_back(ev(j));
  }
  EXPECT_EQ(diziler, 1) << "only the line nested 512 deep";
  EXPECT_EQ(evler, (std::vector<std::string>{"sinirda", "son"}));
}

// Inside the sandbox a plugin finds neither the session bus (the keyring), the data folder, the user's ~/.ssh nor
// another of the user's files, and its environment holds only what the core gives.
TEST_F(SinirTest, ASandboxedPluginFindsNoneOfTheUsersSecrets) {
  ASSERT_TRUE(kum_havuzu::kullanilabilir()) << "user namespaces are expected on this machine";
  const char* ev_dizini = std::getenv("HOME");
  ASSERT_TRUE(ev_dizini);
  fs::path home = ev_dizini;
  yaz(home / ".ssh" / "id_ed25519", "GIZLI ANAHTAR");
  yaz(home / "belge.txt", "kisisel");
  s.tanimlar({oturum_yardim::tanim("PROD")}, {{"PROD", "sifre"}});
  ASSERT_TRUE(fs::exists(veri / "baglantilar.json"));
  // A listening socket where the session bus would be.
  int bus = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::string bus_yolu = (home / "bus").string();
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", bus_yolu.c_str());
  ASSERT_EQ(::bind(bus, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(bus, 4), 0);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus_yolu).c_str(), 1);

  json m = temel("ek");
  m["args"] = {"eklenti.mjs", veri.string(), home.string(), (home / "belge.txt").string()};
  manifest("ek", m);
  yaz(kok / "ek" / "eklenti.mjs", MERAKLI);
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  auto v = bekle("ek", "bulgu");
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::close(bus);
  json b;
  for (auto& j : v)
    if (ev(j) == "bulgu") b = j;
  ASSERT_TRUE(b.is_object()) << json(v).dump();
  EXPECT_EQ(b["baglantilar"], nullptr);
  EXPECT_EQ(b["ssh"], nullptr);
  EXPECT_EQ(b["belge"], nullptr);
  EXPECT_EQ(b["veri_klasoru"], json({"eklentiler"})) << "only the path down to its own folder";
  EXPECT_EQ(b["veriyolu"], false);
  EXPECT_EQ(b["home"], (kok / "ek").string());
  EXPECT_EQ(b["ortam"], json({"HOME", "LANG", "PATH", "PWD", "TMPDIR"}));
}

// Where the sandbox cannot run, a plugin starts only once the user accepted full rights for it, and then with the
// same narrow environment; the acceptance is for an installed plugin and goes with its removal.
TEST_F(SinirTest, WithoutTheSandboxAPluginWaitsForTheUsersAcceptance) {
  kum_havuzu::kullanilabilir_zorla(false);
  manifest("ek", temel("ek"));
  yaz(kok / "ek" / "eklenti.mjs",
      "process.stdout.write(JSON.stringify({ev: 'ortam', o: Object.keys(process.env).sort()}) + '\\n'); setInterval(() => {}, 1000);");
  EXPECT_EQ(eklentiler::eklenti_baslat(*s.u, d, "ek").error(), dil::tp("eklenti.tam-yetki-gerek", {"ek"}));
  EXPECT_FALSE(d.calisan.contains("ek"));
  auto l = eklentiler::eklenti_listele(*s.u, d);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->at(0)["korumali"], false);
  EXPECT_EQ(l->at(0)["tam_yetki_onayli"], false);

  EXPECT_FALSE(eklentiler::tam_yetki_onayla(*s.u, "yok"));
  ASSERT_TRUE(eklentiler::tam_yetki_onayla(*s.u, "ek"));
  EXPECT_EQ(eklentiler::eklenti_listele(*s.u, d)->at(0)["tam_yetki_onayli"], true);
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  auto v = bekle("ek", "ortam");
  EXPECT_EQ(v.back()["o"], json({"HOME", "LANG", "PATH", "PWD", "TMPDIR"}));
  ASSERT_TRUE(eklentiler::eklenti_kaldir(*s.u, d, "ek"));
  manifest("ek", temel("ek"));
  EXPECT_FALSE(eklentiler::eklenti_baslat(*s.u, d, "ek")) << "a new plugin under the same id asks again";
}

// An approval is for the connection the user saw, not for its name: one saved again elsewhere under that name gets
// nothing; a plugin that is not installed cannot be approved.
TEST_F(SinirTest, AnApprovalDoesNotPassToAnotherConnectionOfTheSameName) {
  s.tanimlar({oturum_yardim::tanim("PROD")}, {{"PROD", "eski"}});
  json m = temel("ek");
  m["izinler"] = {"veritabani"};
  manifest("ek", m);
  EXPECT_FALSE(eklentiler::baglanti_onayla(*s.u, "kurulu-degil", "PROD", true));
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "PROD", true));
  EXPECT_TRUE(eklentiler::baglanti_onayli_mi(*s.u, "ek", "PROD"));

  auto baska = oturum_yardim::tanim("PROD", "sys");
  baska.host = "db9";
  s.tanimlar({}, {});
  s.tanimlar({baska}, {{"PROD", "yeni"}});
  EXPECT_FALSE(eklentiler::baglanti_onayli_mi(*s.u, "ek", "PROD"));
  yaz(kok / "ek" / "eklenti.mjs", "setInterval(() => {}, 1000);");
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  json p = {{"baglanti", "PROD"}};
  EXPECT_EQ(eklentiler::eklenti_cagri(*s.u, d, "ek", "analyze", &p).error(), dil::tp("eklenti.onay-yok", {"ek", "PROD"}));
}

// Entry points and model servers are started only from inside the plugin folder (or as a system program), never
// through the search path; a model file name is a plain name.
TEST_F(SinirTest, AManifestCannotStartOrListAnythingOutsideItsFolder) {
  fs::path disari = kok.parent_path() / "disari.sh";
  fs::path iz = kok.parent_path() / "calisti";
  yaz(disari, "#!/bin/sh\ntouch " + iz.string() + "\nsleep 600\n");
  fs::permissions(disari, fs::perms::owner_all);
  struct Durum {
    const char* ad;
    std::string program;
  };
  for (const auto& c : {Durum{"two dots up", "../disari.sh"}, Durum{"a bare name", "sh"}, Durum{"a user's file", disari.string()}}) {
    SCOPED_TRACE(c.ad);
    json m = temel("ek");
    m["giris_noktasi"] = c.program;
    m["args"] = json::array();
    manifest("ek", m);
    auto e = eklentiler::eklenti_baslat(*s.u, d, "ek");
    ASSERT_FALSE(e);
    EXPECT_NE(e.error().find(dil::tp("eklenti.program-disarida", {c.program})), std::string::npos) << e.error();
    json l = temel("llm");
    yaz(kok / "llm" / "m.gguf", "model");
    l["llm_sunucu"] = {{"binary", c.program}, {"port", 1}, {"model_dosyasi", "m.gguf"}};
    manifest("llm", l);
    auto r = eklentiler::eklenti_baslat(*s.u, d, "llm");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find(dil::tp("eklenti.program-disarida", {c.program})), std::string::npos) << r.error();
  }
  EXPECT_FALSE(fs::exists(iz)) << "nothing outside the folder ran";

  json l = temel("llm");
  l["llm_sunucu"] = {{"binary", "/usr/bin/node"}, {"port", 1}, {"model_dosyasi", "../../baglantilar.json"}};
  manifest("llm", l);
  auto liste = eklentiler::eklenti_listele(*s.u, d);
  ASSERT_TRUE(liste);
  for (auto& g : *liste) EXPECT_NE(g["id"], "llm") << "a manifest whose model file leaves the folder is not listed";
  auto mo = eklentiler::manifest_oku(kok / "llm");
  ASSERT_FALSE(mo);
  EXPECT_NE(mo.error().find("model_dosyasi"), std::string::npos) << mo.error();
}

// A file in a plugin's folder that is a FIFO or a link to a device: listing answers at once and lists the others.
TEST_F(SinirTest, AManifestThatIsAFifoOrADeviceDoesNotHoldTheListing) {
  manifest("iyi", temel("iyi"));
  fs::create_directories(kok / "fifo");
  ASSERT_EQ(::mkfifo((kok / "fifo" / "eklenti.json").c_str(), 0600), 0);
  fs::create_directories(kok / "sifir");
  fs::create_symlink("/dev/zero", kok / "sifir" / "eklenti.json");
  yaz(kok / "kocaman" / "eklenti.json", std::string(2u << 20, ' ') + temel("kocaman").dump());
  auto f = std::async(std::launch::async, [&] { return eklentiler::eklenti_listele(*s.u, d); });
  ASSERT_EQ(f.wait_for(30s), std::future_status::ready) << "listing must not wait on a FIFO";
  auto l = f.get();
  ASSERT_TRUE(l) << l.error();
  ASSERT_EQ(l->size(), 1u) << l->dump();
  EXPECT_EQ(l->at(0)["id"], "iyi");
  auto m = eklentiler::manifest_oku(kok / "fifo");
  ASSERT_FALSE(m);
  EXPECT_NE(m.error().find(dil::tp("dosya.duzenli-degil", {(kok / "fifo" / "eklenti.json").string()})), std::string::npos) << m.error();
  EXPECT_FALSE(eklentiler::manifest_oku(kok / "kocaman"));
}

// A resumed download continues only the file it began: the server's file changed while paused, so the resume
// (If-Range with the first answer's validator) gets the whole new file, never the two spliced.
TEST_F(SinirTest, AResumeAfterTheServersFileChangedStartsOver) {
  std::mutex k;
  std::string icerik(100000, 'a');
  std::string etiket = "\"v1\"";
  bool kes = true;
  yardim::HttpSunucu sunucu([&](const yardim::HttpIstek& r, yardim::HttpBaglanti& b) {
    std::unique_lock l(k);
    std::string govde = icerik, e = etiket;
    bool kesik = kes;
    kes = false;
    l.unlock();
    auto aralik = r.baslik("Range");
    // Range honoured only while the validator still names this file (a server without If-Range support would
    // have been asked for nothing else).
    if (aralik && (!r.baslik("If-Range") || r.baslik("If-Range") == e)) {
      std::size_t n = std::stoul(aralik->substr(6));
      b.cevap(206, std::string_view(govde).substr(n),
              {{"Content-Range", fmt::format("bytes {}-{}/{}", n, govde.size() - 1, govde.size())}, {"ETag", e}});
      return;
    }
    if (kesik) {
      b.bas(200, {{"Content-Length", std::to_string(govde.size())}, {"ETag", e}});
      b.yaz(std::string_view(govde).substr(0, 40000));
      return;
    }
    b.cevap(200, govde, {{"ETag", e}});
  });
  fs::path hedef = kok / "llm" / "m.gguf";
  auto r = indirme::devam_ettir_indir(sunucu.adres("/m"), hedef, {}, {});
  ASSERT_FALSE(r);
  {
    std::lock_guard l(k);
    icerik = std::string(100000, 'b');
    etiket = "\"v2\"";
  }
  r = indirme::devam_ettir_indir(sunucu.adres("/m"), hedef, {}, {});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(dosya_oku::baytlari_oku(hedef).value_or(""), std::string(100000, 'b'));
  EXPECT_EQ(sunucu.istekler().back().baslik("If-Range"), "\"v1\"");
  EXPECT_EQ(fs::status(hedef).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// An answer without a length is refused at its head (nothing written); a model whose digest the manifest gives is
// checked and a wrong one deleted.
TEST_F(SinirTest, ADownloadIsWholeOrNothing) {
  std::string model(50000, 'm');
  yardim::HttpSunucu sunucu([&](const yardim::HttpIstek& r, yardim::HttpBaglanti& b) {
    if (r.yol == "/uzunluksuz") {
      b.bas(200);
      for (int i = 0; i < 64 && b.yaz(std::string(65536, 'z')); ++i) {
      }
      return;
    }
    b.cevap(200, model);
  });
  fs::path hedef = kok / "llm" / "u.bin";
  auto r = indirme::devam_ettir_indir(sunucu.adres("/uzunluksuz"), hedef, {}, {});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "sunucu boyut bilgisi vermedi (Content-Length/Content-Range yok) — indirme bütünlüğü doğrulanamadı");
  EXPECT_FALSE(fs::exists(hedef));
  EXPECT_FALSE(fs::exists(indirme::parca_yolu(hedef))) << "nothing is written for such an answer";

  json l = temel("llm");
  l["llm_sunucu"] = {{"binary", "/usr/bin/node"}, {"port", 1}, {"model_dosyasi", "m.gguf"}, {"model_sha256", std::string(64, 'a')}};
  manifest("llm", l);
  ASSERT_TRUE(eklentiler::eklenti_model_indir(*s.u, "llm", sunucu.adres("/m"), "m.gguf", {}));
  auto v = bekle("llm", "indirme-hata");
  EXPECT_EQ(v.back()["error"], dil::tp("eklenti.model-ozet-tutmuyor", {std::string(64, 'a'), sha(model)})) << v.back();
  EXPECT_FALSE(fs::exists(kok / "llm" / "m.gguf"));
  EXPECT_FALSE(fs::exists(indirme::parca_yolu(kok / "llm" / "m.gguf")));

  l["llm_sunucu"]["model_sha256"] = sha(model);
  manifest("llm", l);
  arka->olaylari_temizle();
  ASSERT_TRUE(eklentiler::eklenti_model_indir(*s.u, "llm", sunucu.adres("/m"), "m.gguf", {}));
  v = bekle("llm", "indirme-tamam");
  EXPECT_EQ(dosya_oku::baytlari_oku(kok / "llm" / "m.gguf").value_or(""), model);
}

// Headers the caller gave stay at their origin: a model download's token and the feedback's Authorization do not
// follow a redirect to another server; plain http is refused away from this computer.
TEST_F(SinirTest, HeadersTheCallerGaveDoNotFollowARedirectElsewhere) {
  yardim::HttpSunucu baska([](const yardim::HttpIstek& r, yardim::HttpBaglanti& b) {
    if (r.yontem == "POST") b.cevap(201, "");
    else b.cevap(200, "model");
  });
  // "localhost" and "127.0.0.1" are two origins.
  std::string hedef_adres = fmt::format("http://localhost:{}", baska.port());
  yardim::HttpSunucu ilk([&](const yardim::HttpIstek& r, yardim::HttpBaglanti& b) {
    b.cevap(r.yontem == "POST" ? 307 : 302, "", {{"Location", hedef_adres + r.yol}});
  });
  ASSERT_TRUE(eklentiler::eklenti_model_indir(*s.u, "llm", ilk.adres("/m"), "m.gguf", {{"Authorization", "Bearer gizli"}}));
  auto v = bekle("llm", "indirme-tamam");
  ASSERT_EQ(ev(v.back()), "indirme-tamam") << v.back();
  ASSERT_EQ(ilk.istekler().size(), 1u);
  EXPECT_EQ(ilk.istekler()[0].baslik("Authorization"), "Bearer gizli");
  ASSERT_EQ(baska.istekler().size(), 1u);
  EXPECT_FALSE(baska.istekler()[0].baslik("Authorization"));

  json m = temel("ek");
  m["geribildirim_url"] = ilk.adres("/geri");
  m["geribildirim_basliklar"] = {{"Authorization", "Bearer geri"}};
  manifest("ek", m);
  ASSERT_TRUE(eklentiler::eklenti_geribildirim_gonder(*s.u, "ek", json{{"type", "feedback"}}));
  ASSERT_EQ(baska.istekler().size(), 2u);
  EXPECT_EQ(baska.istekler()[1].yontem, "POST");
  EXPECT_FALSE(baska.istekler()[1].baslik("Authorization"));
  EXPECT_EQ(ilk.istekler()[1].baslik("Authorization"), "Bearer geri");

  // Plain http to another computer is refused before anything is sent.
  m["geribildirim_url"] = "http://192.0.2.1/geri";
  manifest("ek", m);
  auto r = eklentiler::eklenti_geribildirim_gonder(*s.u, "ek", json::object());
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("https olmayan adres reddedildi"), std::string::npos) << r.error();
}

// The commands' errors reach the page in its language.
TEST_F(SinirTest, CommandErrorsArriveInTheUiLanguage) {
  manifest("ek", temel("ek"));
  oturum_yardim::Yonlendirici y;
  auto r = y.gonder("eklenti_geribildirim_gonder", json{{"id", "ek"}, {"govde", json::object()}});
  EXPECT_FALSE(r.basarili);
  EXPECT_EQ(r.metin, "The plug-in names no feedback address: ek");
  dil::TURKCE = true;
  r = y.gonder("eklenti_geribildirim_gonder", json{{"id", "ek"}, {"govde", json::object()}});
  dil::TURKCE = false;
  EXPECT_EQ(r.metin, "eklenti geri bildirim ucu tanımlamamış: ek");
  EXPECT_EQ(eklentiler::arayuz_metni("indirme eksik kaldı: 5/9 bayt (bağlantı koptu, devam ettirilebilir)"),
            "The download is incomplete: 5/9 bytes (the connection dropped; it can be resumed)");
  EXPECT_EQ(eklentiler::arayuz_metni("indirme isteği başarısız: zaman aşımı: 30 sn içinde yanıt gelmedi"),
            "The download request failed: timed out: no answer within 30 s");
}

// A core killed while its plugins run takes them with it (the sandbox dies with its parent), model server included,
// so the port and the files they held are free for the next start.
TEST_F(SinirTest, PluginsEndWithAKilledCore) {
  int port;
  {
    yardim::HttpSunucu gecici([](const yardim::HttpIstek&, yardim::HttpBaglanti& b) { b.cevap(200, ""); });
    port = gecici.port();
  }
  json m = temel("llm");
  m["giris_noktasi"] = "/usr/bin/flock";
  m["args"] = {"kilit", "/bin/sleep", "600"};
  m["llm_sunucu"] = {{"binary", "/usr/bin/node"}, {"args", {"sunucu.mjs", std::to_string(port)}}, {"port", port},
                     {"model_dosyasi", "m.gguf"}};
  manifest("llm", m);
  yaz(kok / "llm" / "sunucu.mjs",
      "import http from 'node:http'; http.createServer((q, r) => { r.writeHead(200); r.end(); }).listen(Number(process.argv[2]), '127.0.0.1');");
  yaz(kok / "llm" / "m.gguf", "model");
  yaz(kok / "llm" / "kilit", "");
  int boru[2];
  ASSERT_EQ(::pipe(boru), 0);
  pid_t cekirdek = ::fork();
  if (cekirdek == 0) {
    eklentiler::EklentilerDurum d2;
    auto r = eklentiler::eklenti_baslat(*s.u, d2, "llm");
    char c = r ? '1' : '0';
    (void)!::write(boru[1], &c, 1);
    if (!r) std::_Exit(1);
    ::pause();
    std::_Exit(0);
  }
  // Whatever happens below, the stand-in core does not outlive the test.
  struct Bitir {
    pid_t p;
    ~Bitir() {
      ::kill(p, SIGKILL);
      ::waitpid(p, nullptr, 0);
    }
  } bitir{cekirdek};
  ::close(boru[1]);
  char c = 0;
  ASSERT_EQ(::read(boru[0], &c, 1), 1);
  ::close(boru[0]);
  ASSERT_EQ(c, '1');
  auto kilitli = [&] {
    int fd = ::open((kok / "llm" / "kilit").c_str(), O_RDONLY | O_CLOEXEC);
    bool tutuluyor = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return tutuluyor;
  };
  auto port_acik = [&] {
    int sk = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool acik = ::connect(sk, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(sk);
    return acik;
  };
  ASSERT_TRUE(bekle_ki(kilitli)) << "the plugin never took its lock";
  ASSERT_TRUE(port_acik());
  ::kill(cekirdek, SIGKILL);
  EXPECT_TRUE(bekle_ki([&] { return !kilitli(); })) << "the plugin outlived the core";
  EXPECT_TRUE(bekle_ki([&] { return !port_acik(); })) << "the model server outlived the core";
}

// The record of started processes: the next start ends what it names, but only a process whose start time still
// matches, so an id the system gave to another process since is never touched.
TEST_F(SinirTest, TheNextStartEndsWhatTheRecordNamesAndNothingElse) {
  auto baslat = [] {
    pid_t p = ::fork();
    if (p == 0) {
      ::setpgid(0, 0);
      ::execl("/bin/sleep", "sleep", "600", nullptr);
      std::_Exit(127);
    }
    return p;
  };
  pid_t kalan = baslat(), yabanci = baslat();
  ASSERT_TRUE(bekle_ki([&] { return kum_havuzu::baslama_ani(kalan) && kum_havuzu::baslama_ani(yabanci); }));
  fs::path kayit = veri / std::string(eklentiler::SUREC_KAYDI);
  json j = json::array({{{"pid", kalan}, {"baslama", *kum_havuzu::baslama_ani(kalan)}},
                        {{"pid", yabanci}, {"baslama", *kum_havuzu::baslama_ani(yabanci) + 1}}});
  yaz(kayit, j.dump());
  eklentiler::kalanlari_bitir(*s.u);
  int st;
  EXPECT_EQ(::waitpid(kalan, &st, 0), kalan);
  EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL);
  EXPECT_EQ(::waitpid(yabanci, &st, WNOHANG), 0) << "a reused id must not be touched";
  ::kill(yabanci, SIGKILL);
  ::waitpid(yabanci, &st, 0);
  EXPECT_FALSE(fs::exists(kayit));

  // What a start records, a stop takes out again.
  manifest("ek", temel("ek"));
  yaz(kok / "ek" / "eklenti.mjs", "setInterval(() => {}, 1000);");
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  pid_t pid = d.calisan.at("ek")->surec->pid();
  auto kayitli = json::parse(dosya_oku::baytlari_oku(kayit).value_or("[]"));
  ASSERT_EQ(kayitli.size(), 1u);
  EXPECT_EQ(kayitli[0]["pid"], pid);
  ASSERT_TRUE(eklentiler::eklenti_durdur(d, "ek"));
  EXPECT_FALSE(fs::exists(kayit));
}

}  // namespace
