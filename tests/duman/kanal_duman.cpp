// Smoke test of the GTK back end under Xvfb: a real window with a real webview runs a test page over the page
// channel (answers, completion order, raw bytes, invalid messages, events, module scripts and workers from the
// page scheme, a 404), window operations from a worker thread, a window shown at its page's first paint with the
// menu selections held until its first view, the close request, the held quit and the exit.
// Run twice on the same home: the second run checks that local storage survived the first and leaves with a code.
//
//   talbr_gtk_duman 1   → exit 0 when every check passed
//   talbr_gtk_duman 2   → exit 3 (the code it asks for) when every check passed
// Prints one PASS or FAIL line per check.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gio/gio.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kabuk/gtk/gtk.h"
#include "kabuk/kabuk.h"

namespace {

using nlohmann::json;

// Serves two embedded pages to a real window, answers the calls they make and turns everything
// seen into pass or fail lines. Control starts in main, which builds the program and runs its
// loop. From there the page's script drives the test: each call goes through komut, which answers
// at once or hands the work to a background task. The page collects its own checks and sends them
// in one last call, which also starts the leaving. Hooks, tasks and main share one Durum behind
// its mutex, and main compares the recorded events and exit code after the loop ends.
const char* const SAYFA = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>duman</title></head>
<body style="background:#234;color:#fc6;font:20px sans-serif"><h1>kanal</h1><p id="durum">...</p>
<script>
const K = window.__TALBR_KABUK__;
const markerOk = !!K && K.tur === 'webkit' && K.pencere === 'deneme' && /^[0-9a-f]{32}$/.test(K.anahtar);
const bekleyen = new Map();
let sira = [];
const olaylar = [];
let sayac = 0;
K.yanit = (id, ok, v) => { sira.push(id); const b = bekleyen.get(id); if (b) { bekleyen.delete(id); b({ok, v}); } };
K.olay = (n, p, g) => { olaylar.push([n, p, g]); };
K.kapatma_istegi = () => { gonder('kapatma_geldi', {}); return true; };
function post(m) {
  window.webkit.messageHandlers.ipc.postMessage(typeof m === 'string' ? m : JSON.stringify({...m, anahtar: K.anahtar}));
}
function gonder(cmd, args, id) {
  if (id === undefined) id = ++sayac;
  return new Promise(r => { bekleyen.set(id, r); post(args === undefined ? {id, cmd} : {id, cmd, args}); });
}
const sonuclar = [];
function denetle(ad, kosul, ayrinti) { sonuclar.push({ad, ok: !!kosul, ayrinti: kosul ? '' : JSON.stringify(ayrinti)}); }

async function calis() {
  denetle('page: marker injected before page scripts', markerOk, K);
  const tur = (await gonder('calisma')).v.tur;

  let r = await gonder('yankila', {a: 1, b: [true, null]});
  denetle('page: arguments come back unchanged', r.ok && JSON.stringify(r.v) === '{"a":1,"b":[true,null]}', r);
  const tuhaf = '\u2028 \u2029 \u00fc "q" <\/script> \\ \n \u0000';
  r = await gonder('yankila', {s: tuhaf});
  denetle('page: odd text survives the round trip', r.ok && r.v.s === tuhaf, r);
  r = await gonder('yankila');
  denetle('page: no args reads as {}', r.ok && JSON.stringify(r.v) === '{}', r);

  // A burst sent in one go, as a page sends its start's calls once it has drawn its first view: each command runs
  // once, in the order sent (each answer names the command that ran before it).
  const kosu = await Promise.all(Array.from({length: 60}, (_, n) => gonder('sirayla', {n})));
  denetle('page: a burst of commands runs once each, in the order sent',
          kosu.every((r, n) => r.ok && (n === 0 || r.v.onceki === n - 1)), kosu.map(r => r.v));

  sira = [];
  await Promise.all([gonder('gec_yanit', {ms: 300}, 'gec'), gonder('yankila', {}, 'hizli')]);
  denetle('page: answers in completion order', sira[0] === 'hizli' && sira[1] === 'gec', sira);

  r = await gonder('yok_boyle');
  denetle('page: unknown command is refused', !r.ok && r.v === 'Command yok_boyle not found', r);

  r = await gonder('ham', {__ham: btoa('\x00\x01ab\xff'), ek: 2});
  denetle('page: raw bytes arrive', r.ok && r.v.hex === '00016162ff' && JSON.stringify(r.v.args) === '{"ek":2}', r);
  r = await gonder('ham', {__ham: 'not base64!'});
  denetle('page: bad base64 is refused', !r.ok && r.v.startsWith('invalid message from the page:'), r);

  r = await gonder('', {}, 77);
  denetle('page: empty command is refused', !r.ok && r.v.startsWith('invalid message from the page:'), r);
  r = await new Promise(res => { bekleyen.set(78, res); post({id: 78, cmd: 'yankila', args: [1]}); });
  denetle('page: array args are refused', !r.ok && r.v.startsWith('invalid message from the page:'), r);
  post('not json'); post({cmd: 'yankila'}); post({id: {}, cmd: 'yankila'});
  sira = [];
  r = await gonder('yankila', {z: 1});
  denetle('page: messages without an id get no answer', r.ok && sira.length === 1, sira);

  r = await gonder('olay_iste');
  denetle('page: event to this window arrives before the answer',
          olaylar.some(([n, p]) => n === 'deneme-olay' && JSON.stringify(p) === '{"x":[1,2]}'), olaylar);
  denetle('page: event to every window arrives', olaylar.some(([n, p, g]) => n === 'herkese' && p === null && g === ''), olaylar);
  denetle('page: an event carries its sender', olaylar.some(([n, p, g]) => n === 'gonderenli' && p === 1 && g === 'ayarlar'), olaylar);
  denetle('page: event to a missing window is an error', r.ok && r.v.eksik === true, r);

  denetle('page: the scheme is a secure context', window.isSecureContext === true, location.href);
  denetle('page: the query reaches the page', location.search === '?x=1', location.href);
  const y = await fetch('yok.txt');
  denetle('page: a missing file answers 404', y.status === 404, y.status);
  try {
    const m = await import('./modul.js');
    denetle('page: module script loads', m.deger === 42, m);
  } catch (e) { denetle('page: module script loads', false, String(e)); }
  const wv = await new Promise(res => {
    const w = new Worker('isci.js', {type: 'module'});
    w.onmessage = e => res(e.data);
    w.onerror = e => res('error: ' + e.message);
    setTimeout(() => res('timeout'), 8000);
  });
  denetle('page: module worker runs', wv === 'isci-hazir', wv);

  // A frame inside the page has no marker and no key: what it posts reaches nothing.
  sira = [];
  const cerceveDurum = await new Promise(res => {
    addEventListener('message', e => res(e.data), {once: true});
    const f = document.createElement('iframe');
    f.srcdoc = "<script>parent.postMessage(window.__TALBR_KABUK__ ? 'isaretli' : 'isaretsiz', '*');" +
      "window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({id: 'cerceve', cmd: 'yankila', args: {}}));<\/script>";
    document.body.appendChild(f);
    setTimeout(() => res('timeout'), 5000);
  });
  denetle('page: a frame gets no marker', cerceveDurum === 'isaretsiz', cerceveDurum);
  post(JSON.stringify({id: 'anahtarsiz', cmd: 'yankila', args: {}, anahtar: 'yanlis'}));
  await new Promise(res => setTimeout(res, 400));
  denetle('page: messages without the window key get no answer', !sira.includes('cerceve') && !sira.includes('anahtarsiz'), sira);

  // Only the program's own pages load; a link the user follows elsewhere goes to the opener, a script's
  // navigation is simply refused.
  location.href = 'https://example.invalid/betikten';
  const bag = document.createElement('a');
  bag.href = 'https://example.invalid/yardim';
  bag.textContent = 'yardım';
  document.body.appendChild(bag);
  bag.click();
  let acilan = [];
  for (let i = 0; i < 40 && !acilan.length; ++i) {
    await new Promise(res => setTimeout(res, 50));
    acilan = (await gonder('acilanlar')).v;
  }
  denetle('page: a followed link goes to the opener', JSON.stringify(acilan) === '["https://example.invalid/yardim"]', acilan);
  denetle('page: the page stays after refused navigations', location.protocol === 'talbr:', location.href);

  r = await gonder('pencere_islemleri');
  denetle('page: window operations from a worker thread', r.ok && r.v.hatalar.length === 0, r);

  const onceki = localStorage.getItem('kalici');
  localStorage.setItem('kalici', 'evet');
  if (tur === 2) denetle('page: local storage survives a restart', onceki === 'evet', onceki);

  document.getElementById('durum').textContent = 'bitti';
  await gonder('sonuc', {sonuclar});
}
calis().catch(e => gonder('sonuc', {sonuclar: [...sonuclar, {ad: 'page: script error', ok: false, ayrinti: String(e)}]}));
</script></body></html>
)HTML";

// A window shown at its page's first paint: the head script gives the background, the first view is reported once
// the test answers the page's call.
const char* const ILK_SAYFA = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><script>window.webkit.messageHandlers.ilkBoya.postMessage('#223344');</script>
</head><body style="background:#223344;color:#fc6"><p>ilk</p><script>
const K = window.__TALBR_KABUK__;
K.yanit = (id) => {
  if (id === 'ciz') window.webkit.messageHandlers.ilkBoya.postMessage({renk: '#223344', goster: true});
};
window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({id: 'ciz', cmd: 'ilk_bekle', anahtar: K.anahtar}));
</script></body></html>
)HTML";

// State shared by the command handler, the hooks, the background tasks and main. Where several
// threads can meet on a field, kilit is held; it is not recursive, so code that holds it must not
// call denetle or anything that can run the menu or event hooks.
struct Durum {
  std::mutex kilit;
  std::vector<std::string> acilanlar;  // what the shell handed to the opener
  std::vector<std::string> olaylar;  // run events, in order
  std::vector<std::pair<std::string, bool>> denetimler;
  std::vector<std::string> yuklenen;  // page-load hook calls
  bool kapatma_geldi = false;
  std::function<void(kabuk::Yanit)> ilk_yaniti;  // the first-view window's call, answered when the test says so
  std::vector<std::string> secimler;            // menu selections that reached the program
  // Counts quit requests that carry no exit code; only the one that finds 0 here is held.
  int tutulan = 0;
  // Set once in main before the program is built and only read after that, so it is read without
  // kilit.
  int tur = 1;
  // Starts at -1, so the burst's first command, n = 0, is told -1 and n = 1 is told 0, which is
  // the n - 1 the page compares with.
  int son_sira = -1;  // the last command of the page's burst that ran
};

// Prints a check and records it for main's final verdict. It takes kilit itself, so a caller that
// already holds it would lock up.
void denetle(Durum& d, std::string ad, bool ok, std::string ayrinti = {}) {
  std::lock_guard l(d.kilit);
  std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", ad.c_str(), ok || ayrinti.empty() ? "" : ": ", ok ? "" : ayrinti.c_str());
  // Flushed for each check, so the lines printed so far are not lost in the buffer if the process
  // dies later.
  std::fflush(stdout);
  d.denetimler.emplace_back(std::move(ad), ok);
}

void yanitla(kabuk::KomutCagrisi& c, const json& j) { c.yanitla({true, j.dump()}); }

std::string onaltilik(const std::string& s) {
  std::string r;
  // The unsigned type makes each byte a number from 0 to 255 and so exactly two digits: the page's
  // bytes 00 01 'a' 'b' ff give 00016162ff.
  for (unsigned char c : s) r += fmt::format("{:02x}", c);
  return r;
}

// Window operations from a worker thread, each checked against what GTK reports back.
json pencere_islemleri(kabuk::Uygulama& u) {
  // Failures are gathered by name and not thrown, so one broken operation does not hide the ones
  // after it. The page passes the check only when this list comes back empty and prints the names
  // otherwise.
  std::vector<std::string> hatalar;
  auto bekle = [&](const char* ad, bool kosul) {
    if (!kosul) hatalar.push_back(ad);
  };
  auto g = u.gorunur_mu("deneme");
  bekle("visible at start", g && *g);
  bekle("hide", u.gizle("deneme").has_value());
  g = u.gorunur_mu("deneme");
  // Both halves matter: the query must succeed and its value must be false. Testing only for "not
  // visible" would let a failed query pass as a hidden window.
  bekle("hidden after hide", g && !*g);
  bekle("show", u.goster("deneme").has_value());
  g = u.gorunur_mu("deneme");
  bekle("visible after show", g && *g);
  bekle("focus", u.odakla("deneme").has_value());
  bekle("title", u.baslik_ayarla("deneme", "Yeni başlık").has_value());
  bekle("centre", u.pencere_istegi("deneme", {kabuk::PencereIslem::Ortala}).has_value());
  bekle("keep above", u.ustte_tut("deneme", true).has_value());
  bekle("unminimise", u.simgeden_cikar("deneme").has_value());
  bekle("missing window is an error", !u.goster("yok").has_value());
  bekle("visibility of a missing window is an error", !u.gorunur_mu("yok").has_value());
  kabuk::PencereAyari ikinci;
  ikinci.etiket = "ikinci";
  // This loads the same page again under another label. Its script stops at its first call,
  // because komut leaves calls from this window unanswered, so it never sends results or starts
  // the leaving a second time.
  ikinci.sayfa = "deneme.html?ikinci";
  ikinci.gorunur = false;
  bekle("create a hidden window", u.pencere_olustur(ikinci).has_value());
  bekle("a label is taken once", !u.pencere_olustur(ikinci).has_value());
  g = u.gorunur_mu("ikinci");
  bekle("hidden window is not visible", g && !*g);
  auto liste = u.pencereler();
  // The comparison includes the order, the first window before the one created later.
  bekle("both windows listed", liste == std::vector<std::string>{"deneme", "ikinci"});
  // This also produces the "destroyed ikinci" event that main expects in both runs, so removing or
  // moving the step changes the expected list too.
  bekle("destroy", u.yok_et("ikinci").has_value());
  bekle("destroyed window is gone", !u.pencere_var("ikinci"));
  return {{"hatalar", hatalar}};
}

// Until `kosul` holds, at most 10 s.
template <class F>
bool bekle_ki(kabuk::Uygulama& u, F kosul) {
  // 200 rounds of 50 ms make the 10 s. A false from uyu ends the wait early as a failure. The
  // condition may take kilit itself, so the caller must not hold it.
  for (int i = 0; i < 200; ++i) {
    if (kosul()) return true;
    if (!u.uyu(std::chrono::milliseconds(50))) return false;
  }
  // One more look after the last sleep, so a condition that became true during it still counts.
  return kosul();
}

// A window waiting for its page's first paint: shown at the head script's colour, before its first view; a menu
// selection made meanwhile reaches the program only once the page says its first view is drawn.
void ilk_gorunum(kabuk::Uygulama& u, Durum& d) {
  kabuk::PencereAyari a;
  a.etiket = "ilk";
  a.sayfa = "ilk.html";
  a.gorunur = false;
  a.ilk_boyamada_goster = true;
  a.odaklan = false;
  denetle(d, "first view: the window is created hidden", u.pencere_olustur(a).has_value());
  // The page's script makes its ilk_bekle call after its head has reported the colour, and komut
  // stores the answer function without using it. Once that is stored, the page is waiting and its
  // first view cannot have been reported yet, which is the state the next checks need.
  bool cagri = bekle_ki(u, [&] {
    std::lock_guard l(d.kilit);
    return static_cast<bool>(d.ilk_yaniti);
  });
  auto g = u.gorunur_mu("ilk");
  denetle(d, "first view: shown at its page's first paint, before the first view", cagri && g && *g);
  std::size_t once = 0;
  u.gui_da([&d, &once] {
    {
      // The count is taken in a scope of its own so that kilit is free before the activation. The
      // menu handler set in main locks kilit, and a selection that is not held runs it inside that
      // very call, which would then lock up.
      std::lock_guard l(d.kilit);
      once = d.secimler.size();
    }
    // Activates the menu item through the application's action group, as GTK does for a click. The
    // last part of the name is the id that main gives the item and that the handler records.
    g_action_group_activate_action(G_ACTION_GROUP(g_application_get_default()), "m.deneme", nullptr);
  });
  // The task after the activation: a selection that was not held was handled inside the activation.
  std::promise<std::size_t> sonra;
  // Waiting on this future blocks until the second GUI task has run, so this function must run off
  // the GUI thread. The wait also keeps the locals alive that both tasks hold by reference.
  auto f = sonra.get_future();
  u.gui_da([&] {
    std::lock_guard l(d.kilit);
    sonra.set_value(d.secimler.size());
  });
  denetle(d, "first view: a menu selection before it is held", f.get() == once);
  std::function<void(kabuk::Yanit)> y;
  {
    std::lock_guard l(d.kilit);
    // The function is copied out under the lock and called after it is released, so kilit is not
    // held while the answer goes out. It is empty if the page never called, and calling an empty
    // std::function throws, hence the test before the call.
    y = d.ilk_yaniti;
  }
  if (y) y({true, "null"});
  bool geldi = bekle_ki(u, [&] {
    std::lock_guard l(d.kilit);
    // Exactly one selection more than before, and the right one: with 0 recorded at the start, the
    // list must hold 1 entry, "deneme". A lost selection runs into the 10 s limit.
    return d.secimler.size() == once + 1 && d.secimler.back() == "deneme";
  });
  denetle(d, "first view: the held selection goes on once it is drawn", geldi);
  denetle(d, "first view: the window is destroyed", u.yok_et("ilk").has_value());
}

// Handles one call from a page, choosing first by window label and then by command name. True
// means the command is taken, even if its answer comes later or not at all; false means it is not
// known here, and the page expects such a call to be refused by name.
bool komut(kabuk::Uygulama& u, kabuk::KomutCagrisi& c, Durum& d) {
  if (c.pencere == "ilk") {
    if (c.ad != "ilk_bekle") return false;
    std::lock_guard l(d.kilit);
    // Kept instead of called: ilk_gorunum decides when the page may go on to report its first
    // view.
    d.ilk_yaniti = c.yanitla;
    return true;
  }
  if (c.pencere != "deneme" && c.pencere != "ikinci") return false;
  if (c.pencere == "ikinci") return true;  // the hidden window runs the same page; leave it unanswered
  if (c.ad == "calisma") {
    yanitla(c, {{"tur", d.tur}});
  } else if (c.ad == "yankila") {
    // The arguments go back as they were parsed. A call without any must already hold an empty
    // object here, since the page expects {} for it.
    c.yanitla({true, c.argumanlar->dump()});
  } else if (c.ad == "sirayla") {
    std::lock_guard l(d.kilit);
    // The answer is built before son_sira changes, so it names the command that ran before this
    // one. A command that is lost, doubled or out of order breaks the chain the page checks.
    yanitla(c, {{"onceki", d.son_sira}});
    d.son_sira = c.argumanlar->value("n", -1);
  } else if (c.ad == "gec_yanit") {
    int ms = c.argumanlar->value("ms", 0);
    // The wait runs in a background task, so this handler returns at once and the call sent second
    // can be answered first. The task keeps its own copy of the answer function because c is only
    // a reference to the current call.
    u.arka_planda([y = c.yanitla, ms] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      y({true, "null"});
    });
  } else if (c.ad == "ham") {
    // A null ham means that the call carried no raw bytes. The page also expects args to hold only
    // {"ek":2}, so the raw field must no longer be among the arguments.
    yanitla(c, {{"hex", c.ham ? onaltilik(*c.ham) : "none"}, {"args", *c.argumanlar}});
  } else if (c.ad == "olay_iste") {
    // The three events go out before the answer, and the page checks that they have arrived by the
    // time it gets that answer.
    bool ok1 = u.yay_pencereye("deneme", "deneme-olay", R"({"x":[1,2]})").has_value();
    bool ok2 = u.yay("herkese").has_value() && u.yay("gonderenli", "1", "ayarlar").has_value();
    bool eksik = !u.yay_pencereye("yok", "x").has_value();
    // One flag carries all the outcomes: it is true only if the missing window gave an error and
    // the other sends succeeded. A failed send therefore shows up in the page as a failed
    // missing-window check.
    yanitla(c, {{"eksik", eksik && ok1 && ok2}});
  } else if (c.ad == "acilanlar") {
    std::lock_guard l(d.kilit);
    yanitla(c, d.acilanlar);
  } else if (c.ad == "pencere_islemleri") {
    // ilk_gorunum waits for GUI tasks and for messages from a page, so this work would block
    // itself on the GUI thread. The page's call stays open until everything is done, which keeps
    // the final results from being sent too early.
    u.arka_planda([&u, &d, y = c.yanitla] {
      json r = pencere_islemleri(u);
      if (d.tur == 1) ilk_gorunum(u, d);
      y({true, r.dump()});
    });
  } else if (c.ad == "sonuc") {
    // An entry without an ok field counts as failed. kilit must be free here, as denetle takes it
    // for each entry.
    for (const auto& s : c.argumanlar->value("sonuclar", json::array()))
      denetle(d, s.value("ad", "?"), s.value("ok", false), s.value("ayrinti", ""));
    yanitla(c, nullptr);
    // Leave: the first run through the close request and the held quit, the second with an exit code.
    if (d.tur == 1) u.arka_planda([&u] { (void)u.kapat("deneme"); });
    else u.arka_planda([&u] { u.cik(3); });
  } else if (c.ad == "kapatma_geldi") {
    {
      // Reached in the first run, when the close request makes the page call back. The lock ends
      // with this scope, before the window is destroyed, because the event hook in main locks
      // kilit to record the destruction.
      std::lock_guard l(d.kilit);
      d.kapatma_geldi = true;
    }
    yanitla(c, nullptr);
    (void)u.yok_et("deneme");
  } else {
    return false;
  }
  return true;
}

// Turns a run event into the short text that main compares with its expected list. A quit request
// shows its code only if it has one, so "quit-requested" and "quit-requested 0" stay two different
// events.
std::string olay_adi(const kabuk::CalismaOlayi& o) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        // The branches must be chosen at compile time, since members such as pencere and kod exist
        // only in some event types. A type not named here falls through to "dropped" without a
        // compile error.
        if constexpr (std::is_same_v<T, kabuk::OlayHazir>) return "ready";
        else if constexpr (std::is_same_v<T, kabuk::OlayPencereYokEdildi>) return "destroyed " + x.pencere;
        else if constexpr (std::is_same_v<T, kabuk::OlayCikisIstendi>)
          return x.kod ? fmt::format("quit-requested {}", *x.kod) : "quit-requested";
        else if constexpr (std::is_same_v<T, kabuk::OlayCikis>) return fmt::format("exit {}", x.kod);
        else if constexpr (std::is_same_v<T, kabuk::OlayDosyalarAcildi>) return "opened";
        else return "dropped";
      },
      o);
}

}  // namespace

int main(int argc, char** argv) {
  // Each hook holds its own copy of the pointer, so the state lives as long as any hook that uses
  // it.
  auto d = std::make_shared<Durum>();
  d->tur = argc > 1 && std::string_view(argv[1]) == "2" ? 2 : 1;

  // The transparent comparator lets the lookup below take a string_view directly. Keys start with
  // a slash and carry no query, so deneme.html?x=1 and deneme.html?ikinci share one entry.
  std::map<std::string, kabuk::GomuluDosya, std::less<>> dosyalar = {
      {"/deneme.html", {SAYFA, "text/html"}},
      {"/ilk.html", {ILK_SAYFA, "text/html"}},
      {"/modul.js", {"export const deger = 42;", "text/javascript"}},
      {"/isci.js", {"import {deger} from './modul.js'; postMessage(deger === 42 ? 'isci-hazir' : 'yanlis');",
                    "text/javascript"}},
  };
  kabuk::Yapilandirma y;
  y.urun_adi = "duman";
  y.surum = "0";
  y.kimlik = "com.ondrevik.tallowbracken.duman";
  kabuk::PencereAyari p;
  p.etiket = "deneme";
  p.sayfa = "deneme.html?x=1";
  p.baslik = "Duman";
  p.genislik = 640;
  p.yukseklik = 480;
  p.en_kucuk = {{320, 240}};
  y.pencereler = {p};
  y.dosyalar = [dosyalar](std::string_view yol) -> std::optional<kabuk::GomuluDosya> {
    auto it = dosyalar.find(yol);
    // No value is how a missing file is reported; the page's fetch of yok.txt expects a 404 from
    // it.
    if (it == dosyalar.end()) return std::nullopt;
    return it->second;
  };

  kabuk::Kurucu k;
  k.komutlar([d](kabuk::Uygulama& u, kabuk::KomutCagrisi& c) { return komut(u, c, *d); })
      .kabuk_komutlari([d](kabuk::Uygulama&, kabuk::KomutCagrisi& c) {
        // Only the opener's command is taken here. The address is recorded and not opened, and the
        // page reads the list back through acilanlar, where it expects the clicked link alone and
        // not the address its script tried.
        if (c.ad != "plugin:opener|open_url") return false;
        {
          std::lock_guard l(d->kilit);
          d->acilanlar.push_back(c.argumanlar->value("url", ""));
        }
        c.yanitla({true, "null"});
        return true;
      })
      .sayfa_yukleme([d](kabuk::Uygulama&, std::string_view e) {
        std::lock_guard l(d->kilit);
        d->yuklenen.emplace_back(e);
      })
      .kurulum([d](kabuk::Uygulama& u) -> Sonuc<void> {
        kabuk::MenuOgesi madde;
        madde.id = "deneme";
        madde.baslik = "Deneme";
        kabuk::MenuOgesi alt;
        alt.tur = kabuk::MenuTuru::AltMenu;
        alt.baslik = "Dosya";
        alt.ogeler = {madde};
        // A menu that cannot be built ends the setup with its error, since the held-selection
        // check depends on this item.
        if (auto r = u.menu_kur({{alt}, {}}); !r) return r;
        u.menu_isleyici_ayarla([d](kabuk::Uygulama&, std::string_view id) {
          std::lock_guard l(d->kilit);
          d->secimler.emplace_back(id);
        });
        // Nothing answers in time: fail rather than hang the suite.
        u.iplik_baslat([&u, d] {
          // The 40 s must stay above the test's own waits, so that a stuck step reports its own
          // failure first: 8 s for the worker, 5 s for the frame, 2 s for the opener and twice 10
          // s in ilk_gorunum come to about 35 s. A false from uyu ends this thread without a
          // failure.
          if (!u.uyu(std::chrono::seconds(40))) return;
          denetle(*d, "the test page finished in time", false, "no result after 40 s");
          // Code 2 is expected by neither run, so the exit code check fails as well.
          u.cik(2);
        });
        return {};
      });
  std::vector<std::string> av(argv, argv + argc);
  auto u = k.insa(std::move(y), kabuk::gtk::arka_olustur(argc, argv), av);
  int kod = u->calistir([d](kabuk::Uygulama& u, kabuk::CalismaOlayi& o) {
    {
      std::lock_guard l(d->kilit);
      d->olaylar.push_back(olay_adi(o));
    }
    // Only a request without a code is a candidate for holding. One made through cik carries its
    // code and must pass, or the program would never end.
    if (auto* q = std::get_if<kabuk::OlayCikisIstendi>(&o); q && !q->kod) {
      // Hold the first quit request; leave a moment later as the front end would once it agreed.
      std::lock_guard l(d->kilit);
      // In the first run, destroying the last window raises the request without a code and it is
      // held. 300 ms later cik(0) raises a second one with code 0, which goes through to "exit 0".
      // A further request without a code would not be held.
      if (d->tutulan++ == 0) {
        q->tut();
        u.arka_planda([&u] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          u.cik(0);
        });
      }
    }
  });

  std::vector<std::string> olaylar, yuklenen;
  {
    // Copied under the lock in a scope of its own, because the checks below call denetle, which
    // takes kilit again.
    std::lock_guard l(d->kilit);
    olaylar = d->olaylar;
    yuklenen = d->yuklenen;
  }
  std::string dizi;
  for (auto& o : olaylar) dizi += (dizi.empty() ? "" : ", ") + o;
  // The whole list must match, so an extra event fails as much as a missing one. The second run
  // has no "destroyed ilk", as ilk_gorunum runs only in the first, and it leaves by code with its
  // main window still open.
  std::vector<std::string> beklenen =
      d->tur == 1 ? std::vector<std::string>{"ready", "destroyed ikinci", "destroyed ilk", "destroyed deneme", "quit-requested",
                                             "quit-requested 0", "exit 0"}
                  : std::vector<std::string>{"ready", "destroyed ikinci", "quit-requested 3", "exit 3"};
  denetle(*d, "run events in order", olaylar == beklenen, dizi);
  denetle(*d, "page-load hook called for the window",
          std::find(yuklenen.begin(), yuklenen.end(), "deneme") != yuklenen.end());
  if (d->tur == 1) denetle(*d, "close request reached the page", d->kapatma_geldi);
  int beklenen_kod = d->tur == 1 ? 0 : 3;
  denetle(*d, fmt::format("exit code {}", beklenen_kod), kod == beklenen_kod, std::to_string(kod));
  // The loop below reads denetimler without kilit, so no thread may still be adding checks by
  // then; keep this before it.
  u.reset();
  for (auto& [_, ok] : d->denetimler)
    if (!ok) return 1;
  // Reached only if every check passed, so the caller sees 0 or 3 here. A single failed check
  // returns 1 instead, whatever code the program left with.
  return kod;
}
