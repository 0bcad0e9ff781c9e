// Smoke test of the DBA page's AWR report frame in a real WebKitGTK window under Xvfb: a test page builds the frame
// as the AWR section does, with the section's own frame module (ui/src/dba/awr-cerceve.ts, built by
// awr_cerceve.sh and served from the path in TALBR_AWR_MODUL), writes a report into it, and clicks its links. A "#id" link must
// scroll the frame's document and leave it in place; every other link must do nothing: no load in the frame and
// nothing handed to the opener. A frame with the raw report shows that the same clicks would do both.
//
//   TALBR_AWR_MODUL=path/to/awr-cerceve.js talbr_gtk_awr   → exit 0 when every check passed
// Prints one PASS or FAIL line per check, then "EKRAN" while the window still shows the scrolled frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "kabuk/gtk/gtk.h"
#include "kabuk/kabuk.h"

namespace {

using nlohmann::json;

// The page and main talk by command: gonder numbers each call and parks its promise in bekleyen
// until K.yanit brings the answer with the same id. Checks pile up in sonuclar and travel in a
// single "sonuc" call at the end; if calis throws, the catch sends the rows gathered so far plus a
// failing one, so a script error still yields a verdict. The __isaret mark on the first document
// is how ayni tells a scrolled frame from a reloaded one. Keep the backslash in the report's inner
// closing script tag, or the HTML parser would end the module there.
const char* const SAYFA = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>awr</title>
<style>
  body { margin: 0; padding: 8px; font: 14px sans-serif; background: #dfe3ea; }
  iframe { display: block; width: 760px; height: 300px; border: 1px solid #667; background: #fff; margin-bottom: 8px; }
</style></head>
<body><p id="durum">...</p><iframe id="awr" title="AWR Report"></iframe><iframe id="yalin" title="without the handler"></iframe>
<script type="module">
import { AWR_CERCEVE_SANDBOX, raporBelgesi } from './awr-cerceve.js';
const K = window.__TALBR_KABUK__;
const bekleyen = new Map();
let sayac = 0;
K.yanit = (id, ok, v) => { const b = bekleyen.get(id); if (b) { bekleyen.delete(id); b({ok, v}); } };
function gonder(cmd, args) {
  const id = ++sayac;
  return new Promise(r => { bekleyen.set(id, r); window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({id, cmd, args, anahtar: K.anahtar})); });
}
const sonuclar = [];
function denetle(ad, kosul, ayrinti) { sonuclar.push({ad, ok: !!kosul, ayrinti: kosul ? '' : JSON.stringify(ayrinti)}); }
const uyu = ms => new Promise(r => setTimeout(r, ms));

// An AWR-like report: a table of contents, links out of the report, scripts and handlers that must not run.
const dolgu = '<p>' + 'Load Profile · Instance Efficiency · Wait Events. '.repeat(40) + '</p>';
const RAPOR = '<html><head><title>AWR Report</title><script>parent.betikCalisti = "script";<\/script></head>' +
  '<body style="font:13px sans-serif;margin:8px"><h1>WORKLOAD REPOSITORY report for DB: ORCL</h1>' +
  '<ul><li><a id="ic" href="#top_sql"><b>SQL ordered by Elapsed Time</b></a></li>' +
  '<li><a id="adli" href="#isimli">Segments by Logical Reads</a></li>' +
  '<li><a id="dis" href="https://example.invalid/awr-doc">Oracle documentation</a></li>' +
  '<li><a id="goreli" href="baska.html">another page</a></li>' +
  '<li><a id="js" href="javascript:parent.betikCalisti=%22link%22">a script link</a></li>' +
  '<li><a id="yeni" href="https://example.invalid/yeni" target="_blank">a new window</a></li></ul>' +
  '<img src="yok.png" onerror="parent.betikCalisti = \'handler\'" alt="">' +
  dolgu.repeat(6) + '<h2 id="top_sql">SQL ordered by Elapsed Time</h2>' + dolgu.repeat(6) +
  '<a name="isimli"></a><h2>Segments by Logical Reads</h2>' + dolgu.repeat(6) + '</body></html>';

// The frame as the section builds it (its sandbox, the report as the module prepares it), or the raw report.
function yukle(f, hazirla) {
  return new Promise(res => {
    f.addEventListener('load', () => res(), {once: true});
    f.setAttribute('sandbox', AWR_CERCEVE_SANDBOX);
    f.srcdoc = hazirla ? raporBelgesi(RAPOR) : RAPOR;
  });
}
const ustu = (f, id) => f.contentDocument.getElementById(id).getBoundingClientRect().top;

async function calis() {
  const f = document.getElementById('awr');
  await yukle(f, true);
  const doc = f.contentDocument;
  doc.__isaret = 'ilk';
  await uyu(300);
  denetle('frame: the sandbox leaves out allow-scripts', !f.sandbox.contains('allow-scripts') && f.getAttribute('sandbox') === AWR_CERCEVE_SANDBOX, f.getAttribute('sandbox'));
  denetle('frame: the report\'s script and handler did not run', window.betikCalisti === undefined, window.betikCalisti);
  denetle('frame: the report shows in the frame', doc.querySelector('h1')?.textContent.startsWith('WORKLOAD REPOSITORY'), doc.body?.innerHTML.slice(0, 80));

  const ayni = () => f.contentDocument === doc && f.contentDocument.__isaret === 'ilk' && f.contentDocument.URL.startsWith('about:srcdoc');
  denetle('frame: unscrolled at first', f.contentWindow.scrollY === 0, f.contentWindow.scrollY);
  doc.getElementById('ic').querySelector('b').click();
  await uyu(400);
  const y1 = f.contentWindow.scrollY;
  denetle('frame: a #id link scrolls the frame to the element', y1 > 500 && Math.abs(ustu(f, 'top_sql')) <= 4, {y1, ust: ustu(f, 'top_sql')});
  denetle('frame: after the #id link the frame holds the same report', ayni(), f.contentDocument?.URL);
  denetle('frame: the page around the frame did not move', window.scrollY === 0, window.scrollY);

  doc.getElementById('adli').click();
  await uyu(400);
  const ad = doc.getElementsByName('isimli')[0].getBoundingClientRect().top;
  denetle('frame: a #name link scrolls to the element of that name', f.contentWindow.scrollY > y1 && Math.abs(ad) <= 4, {y: f.contentWindow.scrollY, ad});

  f.contentWindow.scrollTo(0, 0);
  await uyu(100);
  for (const id of ['dis', 'goreli', 'js', 'yeni']) doc.getElementById(id).click();
  await uyu(800);
  const acilan = (await gonder('acilanlar')).v;
  denetle('frame: other links load nothing in the frame', ayni(), f.contentDocument?.URL);
  denetle('frame: other links leave the scroll where it was', f.contentWindow.scrollY === 0, f.contentWindow.scrollY);
  denetle('frame: other links hand nothing to the opener', Array.isArray(acilan) && acilan.length === 0, acilan);
  denetle('frame: a javascript: link runs nothing', window.betikCalisti === undefined, window.betikCalisti);

  // The same report in the same sandbox as the database wrote it: the clicks are not harmless there.
  const g = document.getElementById('yalin');
  await yukle(g, false);
  const gdoc = g.contentDocument;
  gdoc.getElementById('dis').click();
  await uyu(800);
  const acilan2 = (await gonder('acilanlar')).v;
  denetle('control: a link out of the raw report reaches the opener', JSON.stringify(acilan2) === '["https://example.invalid/awr-doc"]', acilan2);
  gdoc.getElementById('ic').click();
  for (let i = 0; i < 40 && g.contentDocument === gdoc; ++i) await uyu(50);
  denetle('control: a #id link of the raw report loads the page itself into the frame', g.contentDocument !== gdoc && !String(g.contentDocument?.URL).startsWith('about:'), g.contentDocument?.URL);

  doc.getElementById('ic').click();
  await uyu(200);
  document.getElementById('durum').textContent = 'bitti';
  await gonder('sonuc', {sonuclar});
}
calis().catch(e => gonder('sonuc', {sonuclar: [...sonuclar, {ad: 'page: script error', ok: false, ayrinti: String(e && e.stack || e)}]}));
</script></body></html>
)HTML";

// Shared by main, the command handlers and the time-out thread, each holding the shared_ptr. The
// handlers and denetle take kilit; main reads the two flags without it, after the application
// object is gone.
struct Durum {
  std::mutex kilit;
  std::vector<std::string> acilanlar;  // what the shell handed to the opener
  // Goes from false to true and is not reset, so one failed check decides the exit code whatever
  // passes later.
  bool basarisiz = false;
  // Tells a run whose checks passed from one in which the page never reported: with no "sonuc"
  // call no row fails, basarisiz stays false, and this flag alone makes the exit code 1.
  bool bitti = false;
};

// Takes kilit itself, and std::mutex is not recursive, so a caller must have released it first.
// The detail is printed for a failure only: a failed check "x" with detail "7" gives "FAIL x: 7",
// a passed one "PASS x".
void denetle(Durum& d, const std::string& ad, bool ok, const std::string& ayrinti = {}) {
  std::lock_guard l(d.kilit);
  std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", ad.c_str(), ok || ayrinti.empty() ? "" : ": ", ok ? "" : ayrinti.c_str());
  // Stdout is usually block-buffered when piped, so without the flush a reading script would get
  // the lines late, or lose them if the process died.
  std::fflush(stdout);
  if (!ok) d.basarisiz = true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* yol = std::getenv("TALBR_AWR_MODUL");
  // An unset variable and an empty one are both refused, before any window is made.
  if (!yol || !*yol) {
    std::fprintf(stderr, "usage: TALBR_AWR_MODUL=path/to/awr-cerceve.js talbr_gtk_awr\n");
    return 2;
  }
  std::ifstream g(yol, std::ios::binary);
  std::stringstream ss;
  ss << g.rdbuf();
  const std::string modul = ss.str();
  // A file that could not be opened also ends up here, since reading from the failed stream leaves
  // the string empty.
  if (modul.empty()) {
    std::fprintf(stderr, "the frame module %s is empty or missing\n", yol);
    return 2;
  }
  auto d = std::make_shared<Durum>();

  // std::less<> lets find take the string_view of a request without building a std::string. The
  // page imports './awr-cerceve.js', so the second key must keep that name beside the page.
  std::map<std::string, kabuk::GomuluDosya, std::less<>> dosyalar = {
      {"/deneme.html", {SAYFA, "text/html"}},
      {"/awr-cerceve.js", {modul, "text/javascript"}},
  };
  kabuk::Yapilandirma y;
  y.urun_adi = "duman";
  y.surum = "0";
  y.kimlik = "com.ondrevik.tallowbracken.duman";
  kabuk::PencereAyari p;
  // The command handler compares this label with c.pencere; if the two differ, the page's commands
  // are turned down and no result is recorded.
  p.etiket = "deneme";
  // Written without the leading slash that the key in dosyalar carries; both must name the same
  // page.
  p.sayfa = "deneme.html";
  p.baslik = "AWR duman";
  p.genislik = 800;
  p.yukseklik = 700;
  y.pencereler = {p};
  // Holds its own copy of the map. The parameter yol hides main's yol: here it is the requested
  // path, such as "/deneme.html", and a path outside the map gives nullopt.
  y.dosyalar = [dosyalar](std::string_view yol) -> std::optional<kabuk::GomuluDosya> {
    auto it = dosyalar.find(yol);
    if (it == dosyalar.end()) return std::nullopt;
    return it->second;
  };

  kabuk::Kurucu k;
  k.komutlar([d](kabuk::Uygulama& u, kabuk::KomutCagrisi& c) {
     if (c.pencere != "deneme") return false;
     if (c.ad == "acilanlar") {
       // The list is read here and extended by the opener handler below, hence the lock. It is
       // never cleared: the page's second query expects exactly one URL, which also relies on
       // nothing having been added before.
       std::lock_guard l(d->kilit);
       c.yanitla({true, json(d->acilanlar).dump()});
     } else if (c.ad == "sonuc") {
       // A row without "ok" counts as failed. The loop runs outside the lock because denetle locks
       // for each row.
       for (const auto& s : c.argumanlar->value("sonuclar", json::array()))
         denetle(*d, s.value("ad", "?"), s.value("ok", false), s.value("ayrinti", ""));
       {
         std::lock_guard l(d->kilit);
         d->bitti = true;
       }
       c.yanitla({true, "null"});
       // The window stays a moment with the frame scrolled, for the script's screenshot.
       std::printf("EKRAN\n");
       // Flushed at once so that a script waiting for the word still has the 2.5 seconds below to
       // act.
       std::fflush(stdout);
       // The wait is handed to a background task so that this handler can return instead of
       // sleeping.
       u.arka_planda([&u] {
         std::this_thread::sleep_for(std::chrono::milliseconds(2500));
         // Asks for 0 even after failed checks; main turns basarisiz into the exit code
         // afterwards.
         u.cik(0);
       });
     } else {
       return false;
     }
     return true;
   })
      .kabuk_komutlari([d](kabuk::Uygulama&, kabuk::KomutCagrisi& c) {
        if (c.ad != "plugin:opener|open_url") return false;
        {
          std::lock_guard l(d->kilit);
          // The URL is only recorded, nothing is opened. A call without "url" adds an empty
          // string, so it still counts as a call to the opener.
          d->acilanlar.push_back(c.argumanlar->value("url", ""));
        }
        c.yanitla({true, "null"});
        return true;
      })
      .kurulum([d](kabuk::Uygulama& u) -> Sonuc<void> {
        // Nothing answers in time: fail rather than hang the suite.
        u.iplik_baslat([&u, d] {
          // A false result from uyu ends this thread without a verdict; only a full 40 second wait
          // records the failure.
          if (!u.uyu(std::chrono::seconds(40))) return;
          denetle(*d, "the test page finished in time", false, "no result after 40 s");
          u.cik(2);
        });
        return {};
      });
  std::vector<std::string> av(argv, argv + argc);
  auto u = k.insa(std::move(y), kabuk::gtk::arka_olustur(argc, argv), av);
  int kod = u->calistir([](kabuk::Uygulama&, kabuk::CalismaOlayi&) {});
  u.reset();
  // A nonzero code from the run wins over the flags, so a time-out that ends the run with 2 is not
  // reduced to 1 by the basarisiz it also set.
  if (kod != 0) return kod;
  return d->basarisiz || !d->bitti ? 1 : 0;
}
