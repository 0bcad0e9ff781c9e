// The embedded front end: page requests against a small table made here (known contents, broken entries), and
// the table this build embedded.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "uygulama/gomulu.h"

namespace {

using namespace std::string_literals;

std::string sikistir(const std::string& s) {
  std::string c(BrotliEncoderMaxCompressedSize(s.size()) + 16, '\0');
  std::size_t n = c.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, s.size(),
                                    reinterpret_cast<const uint8_t*>(s.data()), &n, reinterpret_cast<uint8_t*>(c.data())));
  c.resize(n);
  return c;
}

const std::string PNG = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s;
const std::string TTF = "\0\1\0\0\0\x0b\0\x80"s;

// Keys and their stored bytes. Entries named "bozuk" hold bytes that do not decompress to what the table says.
class OrnekTablo {
 public:
  OrnekTablo() {
    ekle("/index.html", "<!doctype html><title>giris</title>");
    ekle("/assets/index-BqEflAP_.css", "body{margin:0}");
    ekle("/assets/editor.worker-CRaYpIdo.js", "self.onmessage=()=>{}");
    ekle("/assets/ikon-256-Cu5nBHkZ.png", PNG + "rest");
    ekle("/assets/codicon-Brq4_Ui5.ttf", TTF + "glyphs");
    ekle("/vite.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    ekle("/png-gibi.svg", PNG);  // an SVG is an SVG whatever its first bytes look like
    ekle("/veri.bin", "just some text");
    ekle("/belge.html", "belge");
    ekle("/rehber/index.html", "rehber");
    ekle("/sira", "sira itself");
    ekle("/sira.html", "sira.html");
    ekle("/sira/index.html", "sira/index.html");
    ekle("/orta.html", "orta.html");
    ekle("/orta/index.html", "orta/index.html");
    ekle("/\xC4\x9F.html", "g-breve");
    ekle("/\xEF\xBF\xBD.html", "replacement");
    ham("/bozuk.js", "this is not brotli at all", 25);
    std::string kesik = sikistir(std::string(4000, 'x') + "tail");
    ham("/kesik.js", kesik.substr(0, kesik.size() / 2), 4004);
    ham("/boy-yanlis.js", sikistir("short"), 10);
    std::sort(girdiler_.begin(), girdiler_.end(), [](auto& a, auto& b) { return a.anahtar < b.anahtar; });
    tablo_.emplace(girdiler_);
  }
  const gomulu::Tablo& tablo() const { return *tablo_; }

 private:
  void ekle(std::string anahtar, std::string icerik) {
    std::size_t n = icerik.size();
    ham(std::move(anahtar), sikistir(icerik), n);
  }
  void ham(std::string anahtar, std::string bayt, std::size_t acik) {
    auto& a = anahtarlar_[anahtar];
    a = std::move(anahtar);
    auto& b = baytlar_[a];
    b = std::move(bayt);
    girdiler_.push_back({a, b.data(), b.size(), acik});
  }
  std::map<std::string, std::string> anahtarlar_, baytlar_;  // node-based: views into them stay valid
  std::vector<gomulu::Girdi> girdiler_;
  std::optional<gomulu::Tablo> tablo_;
};

const std::string GIRIS = "<!doctype html><title>giris</title>";

TEST(Gomulu, PageRequestsFindTheirFileAndType) {
  OrnekTablo o;
  struct Durum {
    std::string yol;
    std::string icerik;
    std::string tur;
  };
  const std::vector<Durum> durumlar = {
      {"/", GIRIS, "text/html"},
      {"", GIRIS, "text/html"},
      {"/index.html", GIRIS, "text/html"},
      {"index.html?pencere=ayarlar", GIRIS, "text/html"},
      {"/index.html#bolum", GIRIS, "text/html"},
      {"/index%2Ehtml", GIRIS, "text/html"},
      {"/index%2ehtml", GIRIS, "text/html"},
      {"/assets/index-BqEflAP_.css", "body{margin:0}", "text/css"},
      {"/assets/editor.worker-CRaYpIdo.js", "self.onmessage=()=>{}", "text/javascript"},
      {"/assets/ikon-256-Cu5nBHkZ.png", PNG + "rest", "image/png"},
      {"/assets/codicon-Brq4_Ui5.ttf", TTF + "glyphs", "application/font-sfnt"},
      {"/vite.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
      {"/png-gibi.svg", PNG, "image/svg+xml"},
      {"/veri.bin", "just some text", "application/octet-stream"},
      // Fall-backs: the path, then ".html", then "/index.html", then the entry page.
      {"/sira", "sira itself", "application/octet-stream"},
      {"/orta", "orta.html", "text/html"},
      {"/rehber/", "rehber", "text/html"},
      {"/rehber", "rehber", "text/html"},
      {"/belge", "belge", "text/html"},
      {"/assets/", GIRIS, "text/html"},
      {"/yok/boyle/bir/dosya.js", GIRIS, "text/html"},
      // Percent-decoding as UTF-8; an ill-formed sequence becomes U+FFFD; a lone "%" stays.
      {"/%C4%9F.html", "g-breve", "text/html"},
      {"/%C4%9F", "g-breve", "text/html"},
      {"/%FF.html", "replacement", "text/html"},
      {"/%zz.html", GIRIS, "text/html"},
      // Stored bytes that fail to decompress count as missing.
      {"/bozuk.js", GIRIS, "text/html"},
      {"/kesik.js", GIRIS, "text/html"},
      {"/boy-yanlis.js", GIRIS, "text/html"},
  };
  for (const auto& d : durumlar) {
    auto s = gomulu::sayfa(o.tablo(), d.yol);
    ASSERT_TRUE(s) << d.yol;
    EXPECT_EQ(s->icerik, d.icerik) << d.yol;
    EXPECT_EQ(s->tur, d.tur) << d.yol;
  }
}

TEST(Gomulu, LookupByKeyGivesBytesOrNothing) {
  OrnekTablo o;
  EXPECT_EQ(o.tablo().oku("/belge.html"), "belge");
  EXPECT_EQ(o.tablo().oku("/belge"), std::nullopt);      // keys are exact; fall-backs belong to page requests
  EXPECT_EQ(o.tablo().oku("belge.html"), std::nullopt);  // without its leading "/"
  EXPECT_EQ(o.tablo().oku("/bozuk.js"), std::nullopt);
  EXPECT_EQ(o.tablo().oku("/kesik.js"), std::nullopt);
  EXPECT_EQ(o.tablo().oku("/boy-yanlis.js"), std::nullopt);
}

TEST(Gomulu, RequestPathNormalisation) {
  const std::vector<std::pair<std::string, std::string>> durumlar = {
      {"", "index.html"},           {"/", "index.html"},
      {"//", "index.html"},         {"/a/b/", "a/b"},
      {"/a%20b?x=/y#z", "a b"},     {"/a%2Fb", "a/b"},
      {"/%", "%"},                  {"/%4", "%4"},
      {"/%C4", "\xEF\xBF\xBD"},     {"/assets/index-C0OqgNng.js?v=1", "assets/index-C0OqgNng.js"},
  };
  for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(gomulu::istek_yolu(girdi), beklenen) << girdi;
}

TEST(Gomulu, TableMustBeSorted) {
  const char v[] = "x";
  const gomulu::Girdi ters[] = {{"/b", v, 1, 1}, {"/a", v, 1, 1}};
  EXPECT_THROW(gomulu::Tablo{ters}, std::logic_error);
  const gomulu::Girdi cift[] = {{"/a", v, 1, 1}, {"/a", v, 1, 1}};
  EXPECT_THROW(gomulu::Tablo{cift}, std::logic_error);
}

// ---- the table of this build ----

TEST(GomuluYapi, EveryFileDecompressesToItsSize) {
  const auto& t = gomulu::tablo();
  ASSERT_GT(t.girdiler().size(), 3u);
  for (const auto& g : t.girdiler()) {
    auto d = t.oku(g.anahtar);
    ASSERT_TRUE(d) << g.anahtar;
    EXPECT_EQ(d->size(), g.acik_boyut) << g.anahtar;
  }
}

TEST(GomuluYapi, EntryPageAndWhatItLoads) {
  auto s = gomulu::saglayici()("/");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->tur, "text/html");
  const std::string& h = s->icerik;
  EXPECT_NE(h.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_NE(h.find("<div id=\"root\"></div>"), std::string::npos);
  EXPECT_NE(h.find("<title>Tallowbracken</title>"), std::string::npos);
  // The theme script stands before the application script (preloaded from the head, started by the body script)
  // and the style sheet, which is in the page itself.
  auto tema = h.find("#171a20"), betik = h.find("<link rel=\"preload\" as=\"script\" crossorigin href=\"./assets/index-");
  auto stil = h.find("<style data-kaynak=\"./assets/index-");
  ASSERT_NE(tema, std::string::npos);
  ASSERT_NE(betik, std::string::npos);
  ASSERT_NE(stil, std::string::npos);
  EXPECT_LT(tema, betik);
  EXPECT_LT(tema, stil);
  EXPECT_NE(h.find("id=\"talbr-giris\"", betik), std::string::npos);

  // The first view the build drew for a first start, for each language and theme: a template after the root and
  // before the body script that uses it, in its own language.
  auto kok = h.find("<div id=\"root\"></div>"), govde = h.find("window.__talbrIlkGorunum = ilk");
  ASSERT_NE(govde, std::string::npos);
  std::regex sablon(R"re(<template class="talbr-ilk-gorunum" data-anahtar="([^"]*)"[^>]*>)re");
  std::map<std::string, std::string> gorunumler;
  for (auto it = std::sregex_iterator(h.begin(), h.end(), sablon); it != std::sregex_iterator(); ++it) {
    auto bas = static_cast<std::size_t>(it->position() + it->length());
    auto son = h.find("</template>", bas);
    ASSERT_NE(son, std::string::npos);
    EXPECT_GT(static_cast<std::size_t>(it->position()), kok);
    EXPECT_LT(son, govde);
    std::istringstream anahtarlar((*it)[1].str());
    for (std::string a; anahtarlar >> a;) gorunumler[a] = h.substr(bas, son - bas);
  }
  for (auto [anahtar, metin] : {std::pair{"en/acik", "Loading saved connections"}, {"en/koyu", "Loading saved connections"},
                               {"tr/acik", "Kayıtlı bağlantılar yükleniyor"}, {"tr/koyu", "Kayıtlı bağlantılar yükleniyor"}}) {
    ASSERT_TRUE(gorunumler.contains(anahtar)) << anahtar;
    EXPECT_NE(gorunumler[anahtar].find("<main class=\"uygulama ana-cerceve\""), std::string::npos) << anahtar;
    EXPECT_NE(gorunumler[anahtar].find(metin), std::string::npos) << anahtar;
  }

  // Every file the entry page links or names as its inlined style sheet's source is in the table with the type the
  // webview needs.
  std::set<std::string> turler;
  std::regex bag(R"re((?:src|href|data-kaynak)="\.?(/[^"]+)")re");
  for (auto it = std::sregex_iterator(h.begin(), h.end(), bag); it != std::sregex_iterator(); ++it) {
    std::string yol = (*it)[1];
    ASSERT_TRUE(gomulu::tablo().bul(yol)) << yol;
    turler.insert(gomulu::saglayici()(yol)->tur);
  }
  EXPECT_TRUE(turler.contains("text/javascript"));
  EXPECT_TRUE(turler.contains("text/css"));
  EXPECT_TRUE(turler.contains("image/svg+xml"));
  EXPECT_TRUE(turler.contains("image/png"));
}

TEST(GomuluYapi, EditorWorkerAndFontTypes) {
  std::map<std::string, std::string> bulunan;
  for (const auto& g : gomulu::tablo().girdiler()) {
    std::string a(g.anahtar);
    if (a.starts_with("/assets/editor.worker-") && a.ends_with(".js")) bulunan["worker"] = gomulu::saglayici()(a)->tur;
    if (a.starts_with("/assets/codicon-") && a.ends_with(".ttf")) bulunan["font"] = gomulu::saglayici()(a)->tur;
    if (a.starts_with("/assets/index-") && a.ends_with(".css")) bulunan["css"] = gomulu::saglayici()(a)->tur;
  }
  EXPECT_EQ(bulunan["worker"], "text/javascript");
  EXPECT_EQ(bulunan["font"], "application/font-sfnt");
  EXPECT_EQ(bulunan["css"], "text/css");
}

}  // namespace
