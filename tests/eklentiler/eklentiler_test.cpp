/*
 * Runs the plugin manager against real parts: manifests and scripts are written into plugin
 * folders, Node or shell processes are started from them, and local HTTP servers stand in for
 * model, download and feedback hosts. What a plugin prints travels through the manager to the fake
 * shell backend, where the fixture reads it back as recorded events and polls until the expected
 * one arrives. One session and one table of running plugins serve each case, and the fixture stops
 * leftover plugins at the end. The approval cases build on the same fixture but work on a file in
 * the data folder, which outlives a case, so they delete it first.
 */
#include "eklentiler/eklentiler.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "eklentiler/indirme.h"
#include "eklentiler/kum_havuzu.h"
#include "kabuk/sahte/sahte.h"
#include "ortak/dil.h"
#include "ortak/veri_dizini.h"
#include "yardim/eklenti_yardim.h"
#include "yardim/http_sunucu.h"
#include "yardim/bagli_yardim.h"
#include "yardim/oturum_yardim.h"
#include "yardim/taze_surec.h"
#include "yardim/surec.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

using test_yardim::yaz;

// A free port on the loopback address (bound, read, released).
int bos_port() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  // The port field stays zero from the initialiser, which makes bind pick an unused port;
  // getsockname then tells which one.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // In and out parameter: it must hold the buffer's size before the call.
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);
  // The port is stored in network byte order. Port 8080 is 0x1F90; read unconverted on a
  // little-endian machine it would come out as 0x901F, or 36895.
  return ntohs(a.sin_port);
}

// The fake plugin: echoes each request line back, then a step, a result and done for it, with a plain-text line
// and a line of invalid UTF-8 in between; TALBRTUNE_SERVER goes out once at the start.
constexpr const char* SAHTE_EKLENTI = R"JS(
import readline from 'node:readline';
const yaz = (s) => process.stdout.write(s + '\n');
yaz(JSON.stringify({ ev: 'basladi', sunucu: process.env.TALBRTUNE_SERVER ?? null }));
const rl = readline.createInterface({ input: process.stdin });
rl.on('line', (satir) => {
  const r = JSON.parse(satir);
  yaz(JSON.stringify({ ev: 'istek', satir }));
  yaz('duz metin, JSON degil');
  process.stdout.write(Buffer.from([0x7b, 0x22, 0x61, 0x22, 0x3a, 0x22, 0xff, 0xfe, 0x22, 0x7d, 0x0a]));
  yaz(JSON.stringify({ ev: 'step', id: r.id, text: 'adim' }));
  yaz(JSON.stringify({ ev: 'result', id: r.id, kind: 'analysis', sonuc: { karar: 'iyi' } }));
  yaz('  [1,2]  ');
  yaz('');
  yaz(JSON.stringify({ ev: 'done', id: r.id }));
});
)JS";

// A model server: /health answers 503 first and then 200.
constexpr const char* SAHTE_SUNUCU = R"JS(
import http from 'node:http';
let n = 0;
http.createServer((q, r) => { r.writeHead(q.url === '/health' && n++ > 0 ? 200 : 503); r.end(); })
  .listen(Number(process.argv[2]), '127.0.0.1');
)JS";

// Member order matters: the backend pointer and the plugin folder are both initialised from the
// session, so the session must be declared first. The destructor's body runs before the members
// go, so plugins are stopped while the state and the session still exist.
struct EklentiTest : ::testing::Test {
  oturum_yardim::Sahne s;
  eklentiler::EklentilerDurum d;
  // The session's backend has to be the fake one, because olaylar() reads the recorded events
  // through this pointer.
  kabuk::sahte::SahteArka* arka = dynamic_cast<kabuk::sahte::SahteArka*>(&s.u->arka());
  fs::path kok = *eklentiler::eklentiler_dizini(*s.u);

  EklentiTest() {
    // Set again for each case: the call takes no session or state, and two cases below raise the
    // last value to ten minutes.
    eklentiler::saglik_ayari_ver({20ms, 800ms, 30s});
  }
  ~EklentiTest() override {
    // The result is dropped because a case may have stopped its plugin already or never started
    // one.
    for (auto& id : {"ek", "llm", "olen"}) (void)eklentiler::eklenti_durdur(d, id);
  }

  // Writing again under the same id replaces the manifest. Cases use this to change permissions,
  // ports or programs between calls.
  void manifest(const std::string& id, json m) { yaz(kok / id / "eklenti.json", m.dump()); }
  // A manifest with just the four required fields plus the arguments. The script name is relative,
  // and cases that start the plugin put the script in the plugin's own folder.
  json temel(const std::string& id) {
    return {{"id", id}, {"ad", "Sahte"}, {"surum", "1.0"}, {"giris_noktasi", "/usr/bin/node"}, {"args", {"eklenti.mjs"}}};
  }

  // Returns the events of this plugin's channel since the case began, not just new ones. Counts
  // are therefore cumulative, and the last element is the latest event.
  std::vector<json> olaylar(const std::string& id) {
    std::vector<json> v;
    for (auto& o : arka->olaylar())
      if (o.olay == "eklenti://" + id + "/ilerleme") v.push_back(json::parse(o.yuk));
    return v;
  }
  // Waits (polling the recorded events, at most a minute) until `kosul` holds for the plugin's events.
  std::vector<json> bekle(const std::string& id, const std::function<bool(const std::vector<json>&)>& kosul) {
    // Running out of time is not an error here: the events so far are returned, so callers assert
    // the condition again on the result. The list returned is the same one the condition was
    // tested on.
    auto son = std::chrono::steady_clock::now() + 60s;
    while (true) {
      auto v = olaylar(id);
      if (kosul(v) || std::chrono::steady_clock::now() > son) return v;
      std::this_thread::sleep_for(5ms);
    }
  }
  // Gives an empty string for events without a textual "ev", such as the bare array [1,2] the fake
  // plugin prints, so that the searches can pass over them.
  static std::string ev(const json& j) {
    if (!j.is_object()) return {};
    auto it = j.find("ev");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  }
  // Asks for at least `adet` events of that kind, not exactly that many.
  static bool ev_var(const std::vector<json>& v, const std::string& e, int adet = 1) {
    return std::count_if(v.begin(), v.end(), [&](const json& j) { return ev(j) == e; }) >= adet;
  }
};

TEST(GuvenliAltYol, RefusesNamesThatLeaveTheFolder) {
  test_yardim::GeciciDizin t;
  fs::path taban = t / "eklentiler";
  fs::create_directories(taban);
  fs::create_directories(t / "dis");
  // A link with a harmless name whose target lies outside the base folder: the text of the name
  // alone cannot reveal it.
  fs::create_symlink(t / "dis", taban / "kacak");
  // A dangling link. An existence check that follows links reports nothing there, although
  // creating a file through it would land outside the folder.
  fs::create_symlink(t / "yok", taban / "bos-bag");
  // Backslash and colon are ordinary characters in a Linux file name, yet they are refused too,
  // and so is a double dot inside a name.
  for (const char* ad : {"", ".", "..", "a..b", "/", "a/b", "\\", "a\\b", ":", "c:x", "kacak", "bos-bag"}) {
    auto r = eklentiler::guvenli_alt_yol(taban, ad);
    // Must be an assertion that stops the case, since the next line reads the error, which exists
    // only on refusal.
    ASSERT_FALSE(r) << ad;
    EXPECT_EQ(r.error(), "geçersiz eklenti kimliği/dosya adı");
  }
  // A name that does not exist yet is accepted, as a plugin about to be installed needs a path.
  EXPECT_EQ(eklentiler::guvenli_alt_yol(taban, "yeni-eklenti").value(), taban / "yeni-eklenti");
  fs::create_directories(taban / "var");
  EXPECT_EQ(eklentiler::guvenli_alt_yol(taban, "var").value(), taban / "var");
  // One dot inside a name is allowed; "a..b" above is not.
  EXPECT_EQ(eklentiler::guvenli_alt_yol(taban, "a.b").value(), taban / "a.b");
}

TEST_F(EklentiTest, ManifestReaderAndListing) {
  manifest("ek", temel("ek"));
  json llm = temel("llm");
  llm["llm_sunucu"] = {{"binary", "sunucu"}, {"port", 8080}, {"model_dosyasi", "m.gguf"}};
  llm["sekme"] = {{"form_alanlari", {"sql"}}};
  // A field the reader does not know: the manifest must still load, and the field must not show up
  // in the listing.
  llm["gelecek"] = 1;
  manifest("llm", llm);
  json bos_llm = temel("bos-llm");
  // Null here counts as having no model server.
  bos_llm["llm_sunucu"] = nullptr;
  manifest("bos-llm", bos_llm);
  json surumsuz = temel("surumsuz");
  surumsuz.erase("surum");
  manifest("surumsuz", surumsuz);
  json protokolsuz = temel("protokol-null");
  // Unlike the null above, a null protocol is refused, while a missing one gets the default.
  protokolsuz["protokol"] = nullptr;
  manifest("protokol-null", protokolsuz);
  // Written as raw text because a json object cannot hold the same key twice.
  yaz(kok / "cift" / "eklenti.json", R"({"id":"cift","id":"x","ad":"a","surum":"1","giris_noktasi":"p"})");
  // 70000 is above 65535, the highest port a 16-bit number can hold.
  manifest("port", json{{"id", "port"}, {"ad", "a"}, {"surum", "1"}, {"giris_noktasi", "p"},
                        {"llm_sunucu", {{"binary", "b"}, {"port", 70000}, {"model_dosyasi", "m"}}}});
  // A manifest may also be an array, with fields taken by position: id, ad, surum, giris_noktasi,
  // protokol. The fifth value is therefore the protocol, "v2".
  yaz(kok / "dizi" / "eklenti.json", R"(["dizi","Dizi","2","p","v2"])");
  // A plain file among the plugin folders, which the listing must pass over.
  yaz(kok / "dosya-degil", "x");

  struct Hata {
    const char* id;
    std::vector<std::string> icerir;
  };
  // Each entry pairs a folder with fragments its error must contain. The last folder does not
  // exist, so it fails on reading and not on parsing, with a different prefix.
  for (const Hata& h : std::vector<Hata>{{"surumsuz", {"eklenti.json geçersiz: ", "missing field `surum`", "line 1 column"}},
                                         {"protokol-null", {"eklenti.json geçersiz: ", "invalid type: null"}},
                                         {"cift", {"eklenti.json geçersiz: ", "duplicate field `id`"}},
                                         {"port", {"eklenti.json geçersiz: ", "70000"}},
                                         {"yok", {"eklenti.json okunamadı: "}}}) {
    auto m = eklentiler::manifest_oku(kok / h.id);
    ASSERT_FALSE(m) << h.id;
    for (auto& p : h.icerir) EXPECT_NE(m.error().find(p), std::string::npos) << h.id << ": " << m.error();
  }
  auto dizi = eklentiler::manifest_oku(kok / "dizi");
  ASSERT_TRUE(dizi) << dizi.error();
  EXPECT_EQ(dizi->protokol, "v2");

  auto l = eklentiler::eklenti_listele(*s.u, d);
  ASSERT_TRUE(l) << l.error();
  std::map<std::string, json> gore;
  // Keyed by id so that the checks do not depend on the listing's order.
  for (auto& g : *l) gore[g["id"]] = g;
  // Of the eight folders, four hold refused manifests, which are skipped without failing the whole
  // listing; the other four remain.
  EXPECT_EQ(gore.size(), 4u) << l->dump();  // ek, llm, bos-llm, dizi
  const json& ek = gore["ek"];
  // Fields missing from the manifest are filled in for the listing: the default protocol, an empty
  // permission list and a null tab.
  EXPECT_EQ(ek["protokol"], "json-lines-v1");
  EXPECT_EQ(ek["izinler"], json::array());
  EXPECT_EQ(ek["sekme"], nullptr);
  EXPECT_EQ(ek["calisiyor"], false);
  // The key is left out altogether for a plugin without a model server, so a reader can tell "no
  // model" from "model not ready".
  EXPECT_FALSE(ek.contains("model_hazir"));
  EXPECT_FALSE(gore["bos-llm"].contains("model_hazir"));
  EXPECT_EQ(gore["llm"]["sekme"]["form_alanlari"], json({"sql"}));
  EXPECT_FALSE(gore["llm"].contains("gelecek"));
  EXPECT_EQ(gore["llm"]["model_hazir"], false);
  EXPECT_EQ(gore["llm"]["llm_sunucu"]["port"], 8080);
}

TEST_F(EklentiTest, ModelStatusNeverShowsAnInterruptedFileAsReady) {
  json llm = temel("llm");
  llm["llm_sunucu"] = {{"binary", "sunucu"}, {"port", 8080}, {"model_dosyasi", "m.gguf"}};
  manifest("llm", llm);
  fs::path m = kok / "llm" / "m.gguf";
  // value() throws on an error, so an unexpected failure ends the case with its cause.
  auto durum = [&] { return eklentiler::eklenti_model_durumu(*s.u, "llm", "m.gguf").value(); };
  // Reads readiness from the listing, so that the listing and the status call are checked against
  // the same files.
  auto hazir = [&] {
    auto l = eklentiler::eklenti_listele(*s.u, d);
    for (auto& g : *l)
      if (g["id"] == "llm") return g["model_hazir"].get<bool>();
    return false;
  };
  // The size is null, not 0, when neither the model nor a partial file exists.
  EXPECT_EQ(durum(), json::parse(R"({"boyut":null,"duraklatilmis":false,"indiriliyor":false,"var":false})"));
  // Five bytes under the partial file's name: the status reports size 5 but "var" false, since
  // only the final name counts as present.
  yaz(indirme::parca_yolu(m), "12345");  // interrupted
  EXPECT_EQ(durum(), json::parse(R"({"boyut":5,"duraklatilmis":false,"indiriliyor":false,"var":false})"));
  EXPECT_FALSE(hazir());
  auto b = eklentiler::eklenti_baslat(*s.u, d, "llm");
  EXPECT_EQ(b.error(), "model dosyası eksik (m.gguf); önce eklenti_model_indir çağrılmalı");
  yaz(indirme::duraklatma_isareti_yolu(m), "");  // paused
  EXPECT_EQ(durum(), json::parse(R"({"boyut":5,"duraklatilmis":true,"indiriliyor":false,"var":false})"));
  // Both reasons apply now, as the finished file is missing too, and the pause is the one
  // reported.
  EXPECT_EQ(eklentiler::eklenti_baslat(*s.u, d, "llm").error(),
            "model indirmesi duraklatıldı; devam ettirilmeden eklenti başlatılamaz");
  fs::remove(indirme::duraklatma_isareti_yolu(m));
  // With the pause mark gone, renaming the partial file to the final name is all it takes to be
  // complete: the size stays 5 and "var" turns true.
  fs::rename(indirme::parca_yolu(m), m);  // complete
  EXPECT_EQ(durum(), json::parse(R"({"boyut":5,"duraklatilmis":false,"indiriliyor":false,"var":true})"));
  EXPECT_TRUE(hazir());

  // Each pair has one bad half, either the plugin id or the file name, and the three model calls
  // must answer with the same refusal.
  for (auto [id, ad] : {std::pair{"llm", "../x"}, {"llm", ""}, {"..", "m.gguf"}, {"a/b", "m"}, {"llm", "a:b"}}) {
    EXPECT_EQ(eklentiler::eklenti_model_durumu(*s.u, id, ad).error(), "geçersiz eklenti kimliği/dosya adı");
    EXPECT_EQ(eklentiler::eklenti_model_indir(*s.u, id, "http://127.0.0.1:1/", ad, {}).error(),
              "geçersiz eklenti kimliği/dosya adı");
    EXPECT_EQ(eklentiler::eklenti_model_indir_duraklat(*s.u, id, ad).error(), "geçersiz eklenti kimliği/dosya adı");
  }
  EXPECT_EQ(eklentiler::eklenti_kaldir(*s.u, d, "..").error(), "geçersiz eklenti kimliği/dosya adı");
  // Seen from the "llm" folder, "../x" would be this path; the refused calls must not have created
  // it.
  EXPECT_FALSE(fs::exists(kok / "x"));
}

TEST_F(EklentiTest, ModelDownloadReportsOnThePluginsChannel) {
  std::string icerik(100000, 'q');
  // Holds the server's answer back until opened, which keeps the first download in progress for as
  // long as the case needs.
  yardim::Kapi kapi;
  yardim::HttpSunucu sunucu([&](const yardim::HttpIstek&, yardim::HttpBaglanti& b) {
    kapi.bekle();
    b.cevap(200, icerik);
  });
  ASSERT_TRUE(eklentiler::eklenti_model_indir(*s.u, "llm", sunucu.adres("/m"), "m.gguf", {{"X-Anahtar", "a"}}));
  // Makes sure the first download has reached the server before the second is asked for; otherwise
  // the second might not find it running.
  sunucu.istek_bekle(1);
  // The call itself succeeds even though this file is already being downloaded; the refusal
  // arrives as an event.
  ASSERT_TRUE(eklentiler::eklenti_model_indir(*s.u, "llm", sunucu.adres("/m"), "m.gguf", {}));
  auto v = bekle("llm", [](auto& v) { return ev_var(v, "indirme-hata"); });
  ASSERT_TRUE(ev_var(v, "indirme-hata"));
  // The event carries the text in the UI language.
  EXPECT_EQ(v.back()["error"], dil::tp("indirme.zaten", {(kok / "llm" / "m.gguf").string()})) << v.back();
  // The refused second request must leave the first download running.
  EXPECT_TRUE(eklentiler::eklenti_model_durumu(*s.u, "llm", "m.gguf")->at("indiriliyor").get<bool>());
  kapi.ac();
  v = bekle("llm", [](auto& v) { return ev_var(v, "indirme-tamam"); });
  ASSERT_TRUE(ev_var(v, "indirme-tamam")) << json(v).dump();
  // The text is compared exactly: the library keeps object keys sorted, so "dosya" comes before
  // "ev".
  EXPECT_EQ(v.back().dump(), R"({"dosya":"m.gguf","ev":"indirme-tamam"})");
  EXPECT_TRUE(ev_var(v, "indirme-ilerleme"));
  EXPECT_EQ(sunucu.istekler().at(0).baslik("X-Anahtar"), "a");
  EXPECT_EQ(fs::file_size(kok / "llm" / "m.gguf"), icerik.size());
  // With the download finished there is nothing to pause, which is answered with false and not
  // with an error.
  EXPECT_FALSE(eklentiler::eklenti_model_indir_duraklat(*s.u, "llm", "m.gguf").value());
}

TEST_F(EklentiTest, APluginGetsSortedRequestLinesAndItsOutputArrivesAsEvents) {
  s.tanimlar({oturum_yardim::tanim("HR")}, {{"HR", "gizli-sifre"}});
  json m = temel("ek");
  manifest("ek", m);
  yaz(kok / "ek" / "eklenti.mjs", SAHTE_EKLENTI);
  EXPECT_EQ(eklentiler::eklenti_cagri(*s.u, d, "ek", "analyze", nullptr).error(),
            "eklenti çalışmıyor, önce başlatılmalı: ek");
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));  // already running: nothing more
  // Kept now because the entry in the table is gone once the plugin is stopped.
  pid_t pid = d.calisan.at("ek")->surec->pid();

  // Connection details only with the database permission and the user's approval.
  json p = {{"baglanti", "HR"}, {"sql", "select 1 from dual"}, {"b", {{"z", 1}, {"a", 2}}}};
  auto r = eklentiler::eklenti_cagri(*s.u, d, "ek", "analyze", &p);
  EXPECT_EQ(r.error(), dil::tp("eklenti.izin-yok", {"ek"}));
  // The plugin is not restarted after this change, yet the next call gives a different refusal:
  // permissions are taken from the manifest at call time.
  m["izinler"] = {"veritabani"};
  manifest("ek", m);
  r = eklentiler::eklenti_cagri(*s.u, d, "ek", "analyze", &p);
  EXPECT_EQ(r.error(), dil::tp("eklenti.onay-yok", {"ek", "HR"}));
  json yok = {{"baglanti", "YOK"}};
  // The approval alone is not enough: the connection itself does not exist, so the call still
  // fails.
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "YOK", true));
  EXPECT_FALSE(eklentiler::eklenti_cagri(*s.u, d, "ek", "analyze", &yok));
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "HR", true));
  EXPECT_TRUE(eklentiler::baglanti_onayli_mi(*s.u, "ek", "HR"));
  // An approval belongs to one plugin; another id gets nothing from it.
  EXPECT_FALSE(eklentiler::baglanti_onayli_mi(*s.u, "baska", "HR"));

  r = eklentiler::eklenti_cagri(*s.u, d, "ek", "analyze", &p);
  ASSERT_TRUE(r) << r.error();
  // The refused calls above used up no number, so the first request to be sent is 1.
  EXPECT_EQ(*r, 1u);
  // A connection that is not text is dropped from the request and needs no approval. The caller's
  // own id 99 goes out in the line, while the returned number still counts on to 2.
  json sayi = {{"baglanti", 5}, {"id", 99}};
  EXPECT_EQ(eklentiler::eklenti_cagri(*s.u, d, "ek", "pool_scan", &sayi).value(), 2u);
  // Parameters that are not an object are left out, so only the command and the id are sent.
  json metin = "params bir metin";
  EXPECT_EQ(eklentiler::eklenti_cagri(*s.u, d, "ek", "x", &metin).value(), 3u);

  // "done" is the last thing the fake plugin prints for a request, so after three of them the
  // output of the three requests is complete.
  auto v = bekle("ek", [](auto& v) { return ev_var(v, "done", 3); });
  ASSERT_TRUE(ev_var(v, "done", 3)) << json(v).dump();
  std::vector<std::string> satirlar;
  // The plugin sends back the raw line as a string, which allows checking its exact bytes and key
  // order.
  for (const auto& e : v)
    if (ev(e) == "istek") satirlar.push_back(e.at("satir"));
  ASSERT_EQ(satirlar.size(), 3u);
  auto ilk = json::parse(satirlar[0]);
  // Keys are sorted at the inner level too: {"z":1,"a":2} goes out as {"a":2,"z":1}. The
  // connection's name is replaced by "conn" with its details.
  EXPECT_TRUE(satirlar[0].starts_with(R"({"b":{"a":2,"z":1},"cmd":"analyze","conn":{"dsn":)")) << satirlar[0];
  EXPECT_FALSE(ilk.contains("baglanti"));
  EXPECT_EQ(ilk["conn"]["user"], "hr");
  EXPECT_EQ(ilk["conn"]["password"], "gizli-sifre");
  EXPECT_EQ(ilk["id"], 1);
  EXPECT_EQ(ilk["sql"], "select 1 from dual");
  EXPECT_EQ(satirlar[1], R"({"cmd":"pool_scan","id":99})");
  EXPECT_EQ(satirlar[2], R"({"cmd":"x","id":3})");
  EXPECT_EQ(v.front()["ev"], "basladi");
  // Without a model server the environment variable is not set, which the script reports as null.
  EXPECT_EQ(v.front()["sunucu"], nullptr);
  // Plain text and empty lines are dropped; the invalid UTF-8 line arrives mended and the relay goes on.
  int dizi = 0, onarilan = 0;
  for (const auto& e : v) {
    // The script prints "  [1,2]  " once per request: surrounding spaces do not matter, and valid
    // JSON need not be an object to be relayed.
    dizi += e == json({1, 2});
    // Only the line with the bad bytes has the key "a", so the key identifies it whatever its text
    // was turned into.
    onarilan += e.is_object() && e.contains("a");
  }
  EXPECT_EQ(dizi, 3);
  EXPECT_EQ(onarilan, 3);
  EXPECT_EQ(std::count_if(v.begin(), v.end(), [](auto& e) { return e.is_string(); }), 0);
  EXPECT_FALSE(ev_var(v, "surec-bitti"));

  ASSERT_TRUE(eklentiler::eklenti_durdur(d, "ek"));
  v = bekle("ek", [](auto& v) { return ev_var(v, "surec-bitti"); });
  EXPECT_EQ(v.back(), json({{"ev", "surec-bitti"}}));
  // Signal 0 delivers nothing and only checks that the process exists. A dead child not yet waited
  // for would still be found, so this also shows that it was reaped.
  EXPECT_NE(::kill(pid, 0), 0) << "the process must be gone";
  EXPECT_EQ(eklentiler::eklenti_cagri(*s.u, d, "ek", "x", nullptr).error(), "eklenti çalışmıyor, önce başlatılmalı: ek");

  // A restart counts from 1 again; a plugin that ended on its own is found out by the next call.
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  EXPECT_EQ(eklentiler::eklenti_cagri(*s.u, d, "ek", "x", nullptr).value(), 1u);
  // Kills the process without going through the manager, so the table still lists the plugin until
  // the next call looks.
  d.calisan.at("ek")->surec->oldur();
  EXPECT_EQ(eklentiler::eklenti_cagri(*s.u, d, "ek", "x", nullptr).error(), "eklenti çökmüş, yeniden başlatılmalı: ek");
  // The failed call also drops the entry, which leaves the id free for a new start.
  EXPECT_FALSE(d.calisan.contains("ek"));
}

TEST_F(EklentiTest, TheModelServerIsHealthCheckedAndWatched) {
  int port = bos_port();
  json m = temel("llm");
  // The port appears twice: as an argument, which the script reads as its first own argument, and
  // as the field the manager uses to reach the server.
  m["llm_sunucu"] = {{"binary", "/usr/bin/node"}, {"args", {"sunucu.mjs", std::to_string(port)}}, {"port", port},
                     {"model_dosyasi", "m.gguf"}};
  manifest("llm", m);
  yaz(kok / "llm" / "eklenti.mjs", SAHTE_EKLENTI);
  yaz(kok / "llm" / "sunucu.mjs", SAHTE_SUNUCU);
  // The start needs the model file to be there; the fake server never reads it.
  yaz(kok / "llm" / "m.gguf", "model");
  // The script answers 503 to the first health request and 200 after that, so success here means
  // the check was repeated.
  auto r = eklentiler::eklenti_baslat(*s.u, d, "llm");
  ASSERT_TRUE(r) << r.error();
  auto v = bekle("llm", [](auto& v) { return ev_var(v, "basladi"); });
  ASSERT_TRUE(ev_var(v, "basladi"));
  // The plugin learns its server's address from the environment, so it is started with the port
  // already known.
  EXPECT_EQ(v.front()["sunucu"], "http://127.0.0.1:" + std::to_string(port));
  pid_t sunucu = d.calisan.at("llm")->llm_surec->pid();
  ASSERT_TRUE(eklentiler::eklenti_durdur(d, "llm"));
  EXPECT_NE(::kill(sunucu, 0), 0) << "the model server goes with its plugin";

  // Someone else's server on the port is not taken for ours.
  yardim::HttpSunucu baska([](const yardim::HttpIstek&, yardim::HttpBaglanti& b) { b.cevap(200, ""); });
  // This server would answer 200 to a health request, so asking it would wrongly look like
  // success.
  m["llm_sunucu"]["port"] = baska.port();
  manifest("llm", m);
  EXPECT_EQ(eklentiler::eklenti_baslat(*s.u, d, "llm").error(), dil::tp("eklenti.port-dolu", {std::to_string(baska.port())}));
  // The occupied port is noticed without sending its owner a single request.
  EXPECT_TRUE(baska.istekler().empty());

  // A server that exits at once is noticed in the first round, not after the whole wait.
  eklentiler::saglik_ayari_ver({20ms, 800ms, 10min});
  // The shell ends with code 3, and that code must appear in the message. With the limit at ten
  // minutes, a start that missed the exit would hold the case up visibly.
  m["llm_sunucu"] = {{"binary", "/bin/sh"}, {"args", {"-c", "exit 3"}}, {"port", bos_port()}, {"model_dosyasi", "m.gguf"}};
  manifest("llm", m);
  EXPECT_EQ(eklentiler::eklenti_baslat(*s.u, d, "llm").error(), dil::tp("eklenti.sunucu-bitti", {"3"}));
  EXPECT_FALSE(d.calisan.contains("llm"));

  // A server that cannot be started and a plugin that cannot be started give different messages;
  // removing the server section below leads to the second one.
  m["llm_sunucu"]["binary"] = "/yok/boyle/bir/program";
  manifest("llm", m);
  EXPECT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "llm").error().starts_with("LLM sunucusu başlatılamadı: "));
  m.erase("llm_sunucu");
  m["giris_noktasi"] = "/yok/boyle/bir/program";
  manifest("llm", m);
  EXPECT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "llm").error().starts_with("eklenti başlatılamadı (llm): "));
}

TEST_F(EklentiTest, AStartWaitingForItsServerHoldsNoLockAndCanBeStopped) {
  int port = bos_port();
  json m = temel("llm");
  m["llm_sunucu"] = {{"binary", "/usr/bin/node"}, {"args", {"hep503.mjs", std::to_string(port)}}, {"port", port},
                     {"model_dosyasi", "m.gguf"}};
  manifest("llm", m);
  // This server never becomes healthy, so the start keeps waiting until something else ends it.
  yaz(kok / "llm" / "hep503.mjs", R"JS(
import http from 'node:http';
http.createServer((q, r) => { r.writeHead(503); r.end(); }).listen(Number(process.argv[2]), '127.0.0.1');
)JS");
  yaz(kok / "llm" / "m.gguf", "model");
  // Far longer than the one minute the loop below allows, so the wait cannot end by itself while
  // the case is looking.
  eklentiler::saglik_ayari_ver({20ms, 800ms, 10min});
  // The start blocks, so it runs on its own thread. The future is declared after the state it
  // uses, and its destructor waits for the thread, so the references stay valid even if an
  // assertion leaves early.
  auto f = std::async(std::launch::async, [&] { return eklentiler::eklenti_baslat(*s.u, d, "llm"); });
  auto son = std::chrono::steady_clock::now() + 60s;
  bool baslatiliyor = false;
  while (!baslatiliyor && std::chrono::steady_clock::now() < son) {
    auto l = eklentiler::eklenti_listele(*s.u, d);  // answers while the start waits
    ASSERT_TRUE(l) << l.error();
    // "llm" is the only plugin installed here, hence index 0. While starting, it is listed as
    // starting and not yet as running.
    baslatiliyor = l->at(0).at("baslatiliyor").get<bool>();
    EXPECT_FALSE(l->at(0).at("calisiyor").get<bool>());
  }
  ASSERT_TRUE(baslatiliyor);
  // Stopping has to work on a plugin that is not in the running table yet.
  ASSERT_TRUE(eklentiler::eklenti_durdur(d, "llm"));
  auto r = f.get();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "eklenti başlatma durduruldu");
  EXPECT_FALSE(d.calisan.contains("llm"));
  // An aborted start must clear its mark as well, or the listing would go on showing the plugin as
  // starting.
  EXPECT_FALSE(d.baslatiliyor.contains("llm"));
}

TEST_F(EklentiTest, FeedbackIsPostedAndItsRefusalReported) {
  // Atomic because the server's handler reads it on another thread while the case changes it.
  std::atomic<int> durum{500};
  yardim::HttpSunucu sunucu([&](const yardim::HttpIstek&, yardim::HttpBaglanti& b) { b.cevap(durum, "govde"); });
  json m = temel("ek");
  manifest("ek", m);
  EXPECT_EQ(eklentiler::eklenti_geribildirim_gonder(*s.u, "ek", json::object()).error(),
            "eklenti geri bildirim ucu tanımlamamış: ek");
  m["geribildirim_url"] = sunucu.adres("/geri");
  m["geribildirim_basliklar"] = {{"X-Uc", "1"}};
  manifest("ek", m);
  json govde = {{"type", "feedback"}, {"data", {{"vote", "up"}}}};
  EXPECT_EQ(eklentiler::eklenti_geribildirim_gonder(*s.u, "ek", govde).error(), "gönderim reddedildi: HTTP 500");
  // Another code than 200 from the success range, to show that 200 is not the only one accepted.
  durum = 201;
  ASSERT_TRUE(eklentiler::eklenti_geribildirim_gonder(*s.u, "ek", govde));
  // Index 1 is the accepted request: index 0 was the one answered with 500, and the call without
  // an address sent nothing.
  auto r = sunucu.istekler().at(1);
  EXPECT_EQ(r.yontem, "POST");
  EXPECT_EQ(json::parse(r.govde), govde);
  EXPECT_EQ(r.baslik("Content-Type"), "application/json");
  EXPECT_EQ(r.baslik("X-Uc"), "1");
  // Nothing is expected to listen on this port, so the failure is one of connecting, with a
  // message other than that of a refusal by the server.
  m["geribildirim_url"] = "http://127.0.0.1:1/kapali";
  manifest("ek", m);
  EXPECT_TRUE(eklentiler::eklenti_geribildirim_gonder(*s.u, "ek", govde).error().starts_with("gönderim isteği başarısız: "));
}

// Run without the sandbox: inside it, its own processes keep the input pipe open, so a plugin that closes its
// input is one that does not take it (stopped once the write's wait runs out, tested below).
TEST_F(EklentiTest, AFailedWriteKeepsThePluginAndUsesUpItsRequestId) {
  kum_havuzu::kullanilabilir_zorla(false);
  // Undoes the override when the case ends, also when an assertion returns early; otherwise later
  // cases in the process would run with it.
  struct Geri {
    ~Geri() { kum_havuzu::kullanilabilir_zorla(std::nullopt); }
  } geri;
  json m = temel("ek");
  m["giris_noktasi"] = "/bin/sh";
  // The shell closes its input and then becomes sleep through exec, so the same process lives on
  // with nobody reading the pipe: writing fails although the plugin is alive.
  m["args"] = {"-c", "exec 0<&-; exec sleep 60"};
  manifest("ek", m);
  ASSERT_TRUE(eklentiler::tam_yetki_onayla(*s.u, "ek"));
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  auto r = eklentiler::eklenti_cagri(*s.u, d, "ek", "x", nullptr);
  // The shell may not have closed its input yet: then the first line goes into the pipe unread.
  while (r) r = eklentiler::eklenti_cagri(*s.u, d, "ek", "x", nullptr);
  EXPECT_TRUE(r.error().starts_with("eklentiye yazılamadı: ")) << r.error();
  // A failed write alone does not count as a crash; the plugin stays in the table.
  ASSERT_TRUE(d.calisan.contains("ek"));
  EXPECT_GE(d.calisan.at("ek")->sayac, 1u);
  auto once = d.calisan.at("ek")->sayac;
  EXPECT_FALSE(eklentiler::eklenti_cagri(*s.u, d, "ek", "x", nullptr));
  // The counter moves by exactly one even though nothing was delivered, so a number is never given
  // out twice.
  EXPECT_EQ(d.calisan.at("ek")->sayac, once + 1);
}

TEST_F(EklentiTest, RemovingARunningPluginKillsItFirst) {
  manifest("ek", temel("ek"));
  yaz(kok / "ek" / "eklenti.mjs", SAHTE_EKLENTI);
  ASSERT_TRUE(eklentiler::eklenti_baslat(*s.u, d, "ek"));
  // Read before the removal, which takes the entry and the folder with it.
  pid_t pid = d.calisan.at("ek")->surec->pid();
  ASSERT_TRUE(eklentiler::eklenti_kaldir(*s.u, d, "ek"));
  EXPECT_NE(::kill(pid, 0), 0);
  EXPECT_FALSE(fs::exists(kok / "ek"));
  // Removing a plugin that was never installed succeeds.
  EXPECT_TRUE(eklentiler::eklenti_kaldir(*s.u, d, "hic-yok"));
}

// ---- connection approvals

struct OnayTest : EklentiTest {
  fs::path dosya = *veri_dizini::veri_dizini(*s.u) / std::string(eklentiler::ONAY_DOSYASI);
  // The data folder is resolved once per process: run in one process, the cases would share the file.
  // Only an installed plugin can be approved.
  OnayTest() {
    // Removing a file that is not there is no error, so this also works on the first run.
    fs::remove(dosya);
    fs::remove(dosya.parent_path() / "eklenti-onay-izleri.json");
    for (auto id : {"ek", "alfa", "zeta", "diger"}) manifest(id, temel(id));
    // An approval counts only for a connection that exists.
    std::vector<baglantilar::BaglantiTanim> t;
    // "Ç" is there to check sorting beyond ASCII.
    for (auto ad : {"HR", "DEV", "PROD", "QA", "UAT", "TEST", "M", "Z", "Ç", "A", "B"}) t.push_back(oturum_yardim::tanim(ad));
    s.tanimlar(t);
  }
  using Satir = std::tuple<std::string, std::string, std::optional<std::string>>;
  // Turns the approvals into plain tuples that compare in one step. An error is thrown, so a
  // failed read cannot pass for an empty list.
  std::vector<Satir> liste() {
    auto l = eklentiler::baglanti_onaylari(*s.u);
    if (!l) throw std::runtime_error(l.error());
    std::vector<Satir> v;
    for (auto& o : *l) v.emplace_back(o.eklenti, o.baglanti, o.zaman);
    return v;
  }
  // Binary mode keeps the bytes as they are. A missing file reads as an empty string.
  static std::string oku(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
};

// The format has a fixed width and runs from year to second, so comparing two such strings as text
// compares the times.
std::string simdi_utc() {
  std::time_t t = std::time(nullptr);
  std::tm u{};
  gmtime_r(&t, &u);
  char m[32];
  std::strftime(m, sizeof m, "%Y-%m-%dT%H:%M:%SZ", &u);
  return m;
}

// The older file kept bare lists: those approvals still count, are listed without a time, and keep no time when
// their plugin's other approvals are written; a new approval keeps when it was given.
TEST_F(OnayTest, AnOldListStillCountsAndANewApprovalKeepsItsTime) {
  // Mixes the old list form with damaged values: the 7 in the list is ignored, "bozuk" yields no
  // approval, and an approval whose time is unreadable or null still counts, just without a time.
  yaz(dosya, R"({"ek": ["HR", "DEV", 7], "baska": ["PROD"], "bozuk": 5, "zamansiz": {"QA": "dün", "UAT": null}})");
  EXPECT_TRUE(eklentiler::baglanti_onayli_mi(*s.u, "ek", "HR"));
  EXPECT_TRUE(eklentiler::baglanti_onayli_mi(*s.u, "zamansiz", "QA"));
  EXPECT_FALSE(eklentiler::baglanti_onayli_mi(*s.u, "bozuk", "5"));
  const std::optional<std::string> yok;
  // Sorted by plugin and then by connection: DEV comes before HR although the file has them the
  // other way round.
  EXPECT_EQ(liste(), (std::vector<Satir>{{"baska", "PROD", yok}, {"ek", "DEV", yok}, {"ek", "HR", yok},
                                         {"zamansiz", "QA", yok}, {"zamansiz", "UAT", yok}}));

  // Taken before and after the approval to enclose its time. Both have a resolution of one second,
  // hence comparisons that allow equality.
  std::string once = simdi_utc();
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "TEST", true));
  std::string sonra = simdi_utc();
  auto v = liste();
  // Five old approvals and the new one. "baska" stays first, so the three of "ek" are at 1 to 3
  // and TEST, the last by name, is at 3.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[1], Satir("ek", "DEV", yok));
  EXPECT_EQ(v[2], Satir("ek", "HR", yok));
  ASSERT_EQ(std::get<1>(v[3]), "TEST");
  ASSERT_TRUE(std::get<2>(v[3]).has_value());
  EXPECT_GE(*std::get<2>(v[3]), once);
  EXPECT_LE(*std::get<2>(v[3]), sonra);
  // Written in the new form; the other plugins' entries as they were.
  json j = json::parse(oku(dosya));
  // Rewriting the plugin's entry turns its list into an object: old approvals get null as their
  // time, and the stray 7 is gone.
  EXPECT_EQ(j["ek"], json({{"DEV", nullptr}, {"HR", nullptr}, {"TEST", *std::get<2>(v[3])}}));
  EXPECT_EQ(j["baska"], json({"PROD"}));
  EXPECT_EQ(j["bozuk"], 5);

  // Approving again gives the approval a time of its own.
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "HR", true));
  EXPECT_TRUE(std::get<2>(liste()[2]).has_value());
}

// Revoking removes that one approval (the plugin asks again), a plugin's last one takes its entry with it, and
// revoking what was never approved changes nothing; a removed plugin's approvals can still be revoked.
TEST_F(OnayTest, RevokingRemovesOneApprovalAndTheListStaysInOrder) {
  // Given in an order that is neither the plugins' nor the connections'.
  for (auto [e, b] : {std::pair{"zeta", "B"}, {"alfa", "Z"}, {"zeta", "A"}, {"alfa", "M"}, {"alfa", "Ç"}})
    ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, e, b, true));
  // Besides collecting the names, this checks that each listed approval has a time, as they were
  // all given in the new form.
  auto adlar = [&] {
    std::vector<std::string> v;
    for (auto& [e, b, z] : liste()) {
      EXPECT_TRUE(z.has_value()) << e << "/" << b;
      v.push_back(e + "/" + b);
    }
    return v;
  };
  // Names are ordered by their bytes: "Ç" starts with 0xC3 in UTF-8 and so comes after "Z", which
  // is 0x5A.
  EXPECT_EQ(adlar(), (std::vector<std::string>{"alfa/M", "alfa/Z", "alfa/Ç", "zeta/A", "zeta/B"}));
  EXPECT_EQ(adlar(), adlar());

  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "alfa", "Z", false));
  EXPECT_FALSE(eklentiler::baglanti_onayli_mi(*s.u, "alfa", "Z"));
  EXPECT_TRUE(eklentiler::baglanti_onayli_mi(*s.u, "alfa", "M"));
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "zeta", "A", false));
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "zeta", "B", false));
  EXPECT_EQ(adlar(), (std::vector<std::string>{"alfa/M", "alfa/Ç"}));
  EXPECT_FALSE(json::parse(oku(dosya)).contains("zeta"));

  // Kept to show that the two revocations below leave the content as it is.
  std::string metin = oku(dosya);
  fs::remove_all(kok / "alfa");
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "hic-olmadi", "HR", false));
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "alfa", "HIC", false));
  // Compared as parsed JSON, so a rewrite with other spacing would still pass.
  EXPECT_EQ(json::parse(oku(dosya)), json::parse(metin));
  EXPECT_FALSE(fs::exists(kok / "alfa")) << "no plugin folder is needed to revoke";
  // The plugin's name is checked on revoking too, although no folder has to exist.
  EXPECT_EQ(eklentiler::baglanti_onayla(*s.u, "../alfa", "M", false).error(), eklentiler::GECERSIZ_AD);

  // The command answers the list as the settings window reads it.
  oturum_yardim::Yonlendirici y;
  auto r = y.gonder("eklenti_onaylari_listele", json::object());
  ASSERT_TRUE(r.basarili) << r.metin;
  json cevap = json::parse(r.metin);
  ASSERT_EQ(cevap.size(), 2u);
  EXPECT_EQ(cevap[0]["eklenti"], "alfa");
  EXPECT_EQ(cevap[0]["baglanti"], "M");
  EXPECT_TRUE(cevap[0]["zaman"].is_string());
  EXPECT_EQ(cevap[1]["baglanti"], "Ç");
  yaz(dosya, R"({"alfa": ["M"]})");
  EXPECT_EQ(json::parse(y.gonder("eklenti_onaylari_listele", json::object()).metin),
            json::parse(R"([{"eklenti":"alfa","baglanti":"M","zaman":null}])"));
}

// Removing a plugin takes its approvals with it: another plugin installed later under the same id asks again.
TEST_F(OnayTest, RemovingAPluginTakesItsApprovalsWithIt) {
  manifest("ek", temel("ek"));
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "HR", true));
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "diger", "HR", true));
  ASSERT_TRUE(eklentiler::eklenti_kaldir(*s.u, d, "ek"));
  EXPECT_FALSE(eklentiler::baglanti_onayli_mi(*s.u, "ek", "HR"));
  EXPECT_TRUE(eklentiler::baglanti_onayli_mi(*s.u, "diger", "HR"));
  // A plugin whose folder is gone already still loses what was approved for it.
  manifest("ek", temel("ek"));
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "DEV", true));
  fs::remove_all(kok / "ek");
  ASSERT_TRUE(eklentiler::eklenti_kaldir(*s.u, d, "ek"));
  // Only the approval of "diger" is left.
  EXPECT_EQ(liste().size(), 1u);
}

// A file that does not parse is reported by every reader and left as it is: an approval neither lost nor granted.
TEST_F(OnayTest, AnUnreadableFileIsReportedAndKept) {
  // Cut off in the middle of an object, as a half-written file would be.
  yaz(dosya, R"({"ek": {"HR": )");
  auto l = eklentiler::baglanti_onaylari(*s.u);
  ASSERT_FALSE(l);
  EXPECT_NE(l.error().find(std::string(eklentiler::ONAY_DOSYASI)), std::string::npos) << l.error();
  EXPECT_FALSE(eklentiler::baglanti_onayla(*s.u, "ek", "HR", true));
  EXPECT_FALSE(eklentiler::baglanti_onayla(*s.u, "ek", "HR", false));
  // With the file unreadable the answer is no: a connection is not handed out on doubt.
  EXPECT_FALSE(eklentiler::baglanti_onayli_mi(*s.u, "ek", "HR"));
  EXPECT_EQ(oku(dosya), R"({"ek": {"HR": )");
}

// A process killed with SIGKILL while it approves and revokes leaves the file whole, one version or the other,
// and the next start leaves none of its temporary files in the data folder.
TEST_F(OnayTest, AKilledWriterLeavesAWholeFileAndNoTemporaryFile) {
  ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "DEV", true));
  // The text with DEV alone. Each round starts from this state, so a difference from it shows that
  // the child has written.
  const std::string ilk = oku(dosya);
  // Repeated so that the kill lands at different points of a write.
  for (int tur = 0; tur < 20; ++tur) {
    pid_t pid = ::fork();
    if (pid == 0) {
      // Approves on even numbers and revokes on odd ones, without end. The child never leaves this
      // loop, so it never runs the rest of the case or the fixture's destructor.
      for (unsigned i = 0;; ++i) (void)eklentiler::baglanti_onayla(*s.u, "ek", "HR", i % 2 == 0);
    }
    ASSERT_GT(pid, 0);
    // Killed once it has written at least once.
    auto son = std::chrono::steady_clock::now() + 60s;
    while (oku(dosya) == ilk && std::chrono::steady_clock::now() < son) std::this_thread::yield();
    ::kill(pid, SIGKILL);
    int st = 0;
    ::waitpid(pid, &st, 0);
    // Parsing with exceptions off gives a discarded value for a broken file, so the assertion can
    // print the text.
    json j = json::parse(oku(dosya), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << oku(dosya);
    ASSERT_TRUE(j["ek"].contains("DEV")) << j.dump();
    // DEV must always be there and HR may be, depending on where the child was stopped; nothing
    // else can appear.
    ASSERT_LE(j["ek"].size(), 2u);
    if (j["ek"].size() == 2) {
      // Takes HR out again, so that the next round's wait does not end before the new child has
      // written.
      ASSERT_TRUE(eklentiler::baglanti_onayla(*s.u, "ek", "HR", false));
    }
  }
  // Stands for the next start of the program, which has to clear the temporary files the killed
  // children left.
  veri_dizini::baslangicta_hazirla(*s.u);
  for (const auto& e : fs::directory_iterator(dosya.parent_path()))
    EXPECT_EQ(e.path().filename().string().find(".yaziliyor-"), std::string::npos) << e.path();
  EXPECT_EQ(liste().size(), 1u);
}

}  // namespace
