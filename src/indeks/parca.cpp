#include "indeks/parca.h"

#include <sqlite3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <optional>
#include <cstring>
#include <string>
#include <vector>

namespace parca {

namespace {

thread_local const std::function<bool()>* durdur = nullptr;

constexpr int SORMA_ARALIGI = 4096;

struct Isabet {
  int poz;
  int ifade;
  bool operator<(const Isabet& b) const { return poz != b.poz ? poz < b.poz : ifade < b.ifade; }
};

struct Belirtec {
  int bas;
  int son;
};

// One pass of the table's tokenizer from the start of the text: positions are counted throughout, offsets and
// sentence starts kept from `kayit_bas`, and the pass ends after position `son_poz`.
struct Tarama {
  const char* metin = nullptr;  // the whole text read so far; the tokenizer sees it from `taban` on
  int taban = 0;
  int kayit_bas = 0;
  int son_poz = 0;
  int poz = 0;
  std::vector<Belirtec> belirtecler;  // position kayit_bas + i
  std::vector<int> cumleler;          // sentence starts at or after kayit_bas, ascending
};

int belirtec_cb(void* p, int bayrak, const char*, int, int bas, int son) {
  if (bayrak & FTS5_TOKEN_COLOCATED) return SQLITE_OK;
  auto& t = *static_cast<Tarama*>(p);
  bas += t.taban;
  son += t.taban;
  const int poz = t.poz++;
  if (poz >= t.kayit_bas) {
    // A sentence starts at the first token and after a full stop or colon followed by white space.
    bool cumle = poz == 0;
    if (!cumle) {
      int i = bas - 1;
      char c = 0;
      for (; i >= 0; --i) {
        c = t.metin[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      }
      cumle = i != bas - 1 && (c == '.' || c == ':');
    }
    if (cumle) t.cumleler.push_back(poz);
    t.belirtecler.push_back({bas, son});
  }
  if (poz >= t.son_poz) return SQLITE_DONE;
  if (durdur && poz % SORMA_ARALIGI == SORMA_ARALIGI - 1 && (*durdur)()) return SQLITE_INTERRUPT;
  return SQLITE_OK;
}

// The text to cut the snippet from: the body's first bytes, read straight from the source table, or the whole
// column from the engine when that table cannot be read that way.
struct Metin {
  std::string tampon;
  const char* p = nullptr;
  int n = 0;
};

constexpr int ILK_OKUMA = 16 * 1024;

int sayac_cb(void* p, int bayrak, const char*, int, int, int) {
  if (!(bayrak & FTS5_TOKEN_COLOCATED)) ++*static_cast<int*>(p);
  return SQLITE_OK;
}

// The table's tokenizer makes tokens of letters, digits and private-use characters; of ASCII only [0-9A-Za-z]
// count, every other ASCII byte parts tokens. A run of bytes between such parting bytes is thus one token when it
// is all ASCII, and whatever the tokenizer makes of it otherwise.
constexpr bool ayirici(unsigned char c) {
  return c < 0x80 && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

struct Atlanan {
  int son;    // where the tokenizer goes on: the start of the first run not passed, or the end of the text
  int adet;   // tokens passed
  int rc = SQLITE_OK;
};

#if defined(__SSE2__)
// Bit j set where byte j of the 16 is an ASCII letter or digit (the bytes are all ASCII).
inline unsigned harf_sayi_maskesi(__m128i v) {
  const __m128i rakam = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmpgt_epi8(_mm_set1_epi8('9' + 1), v));
  const __m128i k = _mm_or_si128(v, _mm_set1_epi8(0x20));
  const __m128i harf = _mm_and_si128(_mm_cmpgt_epi8(k, _mm_set1_epi8('a' - 1)), _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), k));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(rakam, harf)));
}
#endif

// Passes up to `gerek` tokens of tum[bas, son) without the tokenizer's callback for each: ASCII runs are counted
// here (sixteen bytes at a time where they are all ASCII), only runs with other bytes are handed to the tokenizer,
// one by one. Stops at the start of a run that would go past `gerek`, so the tokenizer takes the text on from
// there with the same positions as a pass from the start. `bas` is the text's start or follows a parting byte.
Atlanan atla(const Fts5ExtensionApi* api, Fts5Context* fts, const char* tum, int bas, int son, int gerek) {
  const auto* b = reinterpret_cast<const unsigned char*>(tum);
  int i = bas;
  int adet = 0;
  int sorma = bas;
  // Whole runs from i on, up to the first parting byte at or after `hedef`.
  auto tek_tek = [&](int hedef) -> std::optional<Atlanan> {
    while (i < son) {
      while (i < son && ayirici(b[i])) ++i;
      if (i >= son || i >= hedef) break;
      const int run = i;
      bool yuksek = false;
      while (i < son && !ayirici(b[i])) yuksek |= b[i++] >= 0x80;
      int k = 1;
      if (yuksek) {
        k = 0;
        if (int rc = api->xTokenize(fts, tum + run, i - run, &k, sayac_cb); rc != SQLITE_OK)
          return Atlanan{run, adet, rc};
      }
      if (adet + k > gerek) return Atlanan{run, adet};
      adet += k;
    }
    return std::nullopt;
  };
#if defined(__SSE2__)
  bool icinde = false;  // byte i - 1 belongs to a run already counted
  while (i + 16 <= son) {
    if (i >= sorma) {
      sorma = i + (1 << 16);
      if (durdur && (*durdur)()) return {i, adet, SQLITE_INTERRUPT};
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    if (_mm_movemask_epi8(v) == 0) {
      const unsigned t = harf_sayi_maskesi(v);
      const unsigned baslar = t & ~((t << 1) | (icinde ? 1u : 0u)) & 0xffffu;
      const int n = __builtin_popcount(baslar);
      if (adet + n > gerek) {
        unsigned m = baslar;
        for (int atlanacak = gerek - adet; atlanacak > 0; --atlanacak) m &= m - 1;
        return {i + __builtin_ctz(m), gerek};
      }
      adet += n;
      icinde = (t >> 15) & 1u;
      i += 16;
      continue;
    }
    // Bytes past ASCII: the run they belong to goes to the tokenizer whole. A run begun in an earlier block was
    // counted as one token at its start; it is counted again from there.
    if (icinde) {
      while (i > bas && !ayirici(b[i - 1])) --i;
      --adet;
    }
    if (auto a = tek_tek(i + 16)) return *a;
    icinde = false;
  }
  if (icinde) {
    while (i > bas && !ayirici(b[i - 1])) --i;
    --adet;
  }
#endif
  if (durdur && (*durdur)()) return {i, adet, SQLITE_INTERRUPT};
  if (auto a = tek_tek(son)) return *a;
  return {son, adet};
}

int tara(const Fts5ExtensionApi* api, Fts5Context* fts, const char* tum, int bas, int son, Tarama& t) {
  // Tokens before the kept window only move the position on: they are passed in bulk.
  if (t.poz < t.kayit_bas) {
    const Atlanan a = atla(api, fts, tum, bas, son, t.kayit_bas - t.poz);
    if (a.rc != SQLITE_OK) return a.rc;
    t.poz += a.adet;
    bas = a.son;
    if (bas >= son) return SQLITE_OK;
  }
  t.metin = tum;
  t.taban = bas;
  int rc = api->xTokenize(fts, tum + bas, son - bas, &t, belirtec_cb);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads the body from its table in pieces (16 KiB, then four times what it has) and tokenizes each new piece up to
// its last blank, where no token can be cut, until the pass has its last position. When the pass needs the body's
// last token (after which the rest of the text may be shown), the body is read whole.
int oku_ve_tara(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3* db, int kolon, int belge, Metin& m,
                Tarama& t) {
  sqlite3_blob* b = nullptr;
  if (kolon == 0 && sqlite3_blob_open(db, "main", "kaynaklar", "icerik", api->xRowid(fts), 0, &b) == SQLITE_OK) {
    const int boyut = sqlite3_blob_bytes(b);
    int okunan = 0;
    int tarandi = 0;
    int hedef = t.son_poz >= belge - 1 ? boyut : std::min(boyut, ILK_OKUMA);
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK) {
      m.tampon.resize(static_cast<std::size_t>(hedef));
      rc = sqlite3_blob_read(b, m.tampon.data() + okunan, hedef - okunan, okunan);
      if (rc != SQLITE_OK) break;
      okunan = hedef;
      int kes = okunan;
      if (okunan < boyut) {
        kes = tarandi;
        for (int i = okunan - 1; i >= tarandi; --i) {
          const char c = m.tampon[static_cast<std::size_t>(i)];
          if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            kes = i + 1;
            break;
          }
        }
      }
      if (kes > tarandi) {
        rc = tara(api, fts, m.tampon.data(), tarandi, kes, t);
        tarandi = kes;
      }
      if (rc != SQLITE_OK || t.poz > t.son_poz || okunan == boyut) break;
      hedef = static_cast<int>(std::min<std::int64_t>(boyut, static_cast<std::int64_t>(okunan) * 4));
    }
    sqlite3_blob_close(b);
    m.p = m.tampon.data();
    m.n = static_cast<int>(m.tampon.size());
    return rc;
  }
  if (b) sqlite3_blob_close(b);
  if (int rc = api->xColumnText(fts, kolon, &m.p, &m.n); rc != SQLITE_OK) return rc;
  if (!m.p) {
    m.p = "";
    m.n = 0;
  }
  return tara(api, fts, m.p, 0, m.n, t);
}

const char* metin_degeri(sqlite3_value* v) {
  const unsigned char* s = sqlite3_value_text(v);
  return s ? reinterpret_cast<const char*>(s) : "";
}

struct Pencere {
  int puan = 0;
  int bas = 0;
};

// The hits in [bas, bas + n): 1000 for each phrase's first, 1 for each further one; the start moved back so the
// hits sit in the middle, kept inside the text.
Pencere puanla(const std::vector<Isabet>& isabetler, const std::vector<int>& boyut, std::vector<char>& goruldu,
               int bas, int n, int belge) {
  std::fill(goruldu.begin(), goruldu.end(), 0);
  const std::int64_t son = static_cast<std::int64_t>(bas) + n;
  int ilk = -1;
  int sonuncu = 0;
  Pencere p;
  for (auto it = std::lower_bound(isabetler.begin(), isabetler.end(), Isabet{bas, -1}); it != isabetler.end(); ++it) {
    if (it->poz >= son) break;
    p.puan += goruldu[it->ifade] ? 1 : 1000;
    goruldu[it->ifade] = 1;
    if (ilk < 0) ilk = it->poz;
    sonuncu = it->poz + boyut[it->ifade];
  }
  std::int64_t kay = ilk - (n - (sonuncu - ilk)) / 2;
  if (kay + n > belge) kay = belge - n;
  if (kay < 0) kay = 0;
  p.bas = static_cast<int>(kay);
  return p;
}

void parca_fn(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int n, sqlite3_value** arg) {
  if (n != 5) {
    sqlite3_result_error(ctx, "wrong number of arguments to kaynak_parca()", -1);
    return;
  }
  const int kolon = std::max(0, sqlite3_value_int(arg[0]));
  const char* ac = metin_degeri(arg[1]);
  const char* kapa = metin_degeri(arg[2]);
  const char* uc = metin_degeri(arg[3]);
  const int belirtec = sqlite3_value_int(arg[4]);

  // The first hit of every phrase, then all hits up to the reach past the earliest of them.
  const int ifade_sayisi = api->xPhraseCount(fts);
  std::vector<int> boyut(static_cast<std::size_t>(ifade_sayisi));
  int ilk = -1;
  for (int i = 0; i < ifade_sayisi; ++i) {
    boyut[i] = api->xPhraseSize(fts, i);
    Fts5PhraseIter it;
    int c = -1, o = -1;
    int rc = api->xPhraseFirst(fts, i, &it, &c, &o);
    if (rc != SQLITE_OK) return sqlite3_result_error_code(ctx, rc);
    while (c >= 0 && c != kolon) api->xPhraseNext(fts, &it, &c, &o);
    if (c == kolon && (ilk < 0 || o < ilk)) ilk = o;
  }
  const int baslatan_sinir = ilk < 0 ? 0 : ilk + YAKIN;
  const int toplama_siniri = baslatan_sinir + belirtec;
  std::vector<Isabet> isabetler;
  for (int i = 0; i < ifade_sayisi && ilk >= 0; ++i) {
    Fts5PhraseIter it;
    int c = -1, o = -1;
    api->xPhraseFirst(fts, i, &it, &c, &o);
    for (; c >= 0; api->xPhraseNext(fts, &it, &c, &o)) {
      if (c < kolon) continue;
      if (c > kolon || o >= toplama_siniri) break;
      isabetler.push_back({o, i});
    }
  }
  std::sort(isabetler.begin(), isabetler.end());

  int belge = 0;
  if (int rc = api->xColumnSize(fts, kolon, &belge); rc != SQLITE_OK) return sqlite3_result_error_code(ctx, rc);

  Tarama t;
  t.kayit_bas = ilk < 0 ? 0 : std::max(0, ilk - std::max(belirtec, 0));
  t.son_poz = std::max(0, toplama_siniri + belirtec);
  Metin m;
  if (int rc = oku_ve_tara(api, fts, sqlite3_context_db_handle(ctx), kolon, belge, m, t); rc != SQLITE_OK)
    return sqlite3_result_error_code(ctx, rc);
  const char* metin = m.p;
  const int metin_n = m.n;

  // The best window: each hit's own, then the one from the sentence start before it; a later one must score more.
  std::vector<char> goruldu(static_cast<std::size_t>(ifade_sayisi));
  int en_iyi_puan = 0;
  int en_iyi_bas = 0;
  for (const Isabet& h : isabetler) {
    if (h.poz >= baslatan_sinir) break;
    Pencere p = puanla(isabetler, boyut, goruldu, h.poz, belirtec, belge);
    if (p.puan > en_iyi_puan) {
      en_iyi_puan = p.puan;
      en_iyi_bas = p.bas;
    }
    if (!t.cumleler.empty() && belge > belirtec) {
      auto c = std::upper_bound(t.cumleler.begin(), t.cumleler.end(), h.poz);
      if (c == t.cumleler.begin()) continue;
      const int cb = *std::prev(c);
      if (cb < h.poz) {
        Pencere s = puanla(isabetler, boyut, goruldu, cb, belirtec, belge);
        s.puan += cb == 0 ? 120 : 100;
        if (s.puan > en_iyi_puan) {
          en_iyi_puan = s.puan;
          en_iyi_bas = cb;
        }
      }
    }
  }

  // Hits that overlap are marked as one.
  struct Aralik {
    int bas;
    int son;
  };
  std::vector<Aralik> araliklar;
  for (const Isabet& h : isabetler) {
    const int son = h.poz - 1 + boyut[h.ifade];
    if (!araliklar.empty() && h.poz <= araliklar.back().son)
      araliklar.back().son = std::max(araliklar.back().son, son);
    else
      araliklar.push_back({h.poz, son});
  }
  std::size_t a = 0;
  while (a < araliklar.size() && araliklar[a].bas < en_iyi_bas) ++a;
  auto bas_ = [&] { return a < araliklar.size() ? araliklar[a].bas : -1; };
  auto son_ = [&] { return a < araliklar.size() ? araliklar[a].son : -1; };

  std::string cikti;
  const int aralik_bas = en_iyi_bas;
  const int aralik_son = en_iyi_bas + belirtec - 1;
  int ofset = 0;
  if (en_iyi_bas > 0) cikti += uc;
  const int son_kayitli = t.kayit_bas + static_cast<int>(t.belirtecler.size()) - 1;
  for (int poz = std::max(aralik_bas, t.kayit_bas); poz <= std::min(aralik_son, son_kayitli); ++poz) {
    const Belirtec& b = t.belirtecler[static_cast<std::size_t>(poz - t.kayit_bas)];
    if (aralik_bas && poz == aralik_bas) ofset = b.bas;
    if (poz == bas_()) {
      cikti.append(metin + ofset, static_cast<std::size_t>(b.bas - ofset));
      cikti += ac;
      ofset = b.bas;
    }
    if (poz == son_()) {
      if (bas_() < aralik_bas) cikti += ac;
      cikti.append(metin + ofset, static_cast<std::size_t>(b.son - ofset));
      cikti += kapa;
      ofset = b.son;
      ++a;
    }
    if (poz == aralik_son) {
      cikti.append(metin + ofset, static_cast<std::size_t>(b.son - ofset));
      ofset = b.son;
      if (poz >= bas_() && poz < son_()) cikti += kapa;
    }
  }
  if (aralik_son >= belge - 1)
    cikti.append(metin + ofset, static_cast<std::size_t>(metin_n - ofset));
  else
    cikti += uc;
  sqlite3_result_text(ctx, cikti.data(), static_cast<int>(cikti.size()), SQLITE_TRANSIENT);
}

}  // namespace

Sonuc<void> kaydet(sqlite3* db) {
  fts5_api* api = nullptr;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &s, nullptr) != SQLITE_OK) return hata(std::string(sqlite3_errmsg(db)));
  sqlite3_bind_pointer(s, 1, &api, "fts5_api_ptr", nullptr);
  sqlite3_step(s);
  sqlite3_finalize(s);
  if (!api || api->iVersion < 2) return hata(std::string("fts5: the full-text engine is not available"));
  int rc = api->xCreateFunction(api, std::string(FONKSIYON).c_str(), nullptr, parca_fn, nullptr);
  if (rc != SQLITE_OK) return hata(std::string(sqlite3_errstr(rc)));
  return {};
}

Durdurucu::Durdurucu(sqlite3* db, std::function<bool()> dur) : db_(db), dur_(std::move(dur)), onceki_(durdur) {
  durdur = &dur_;
  sqlite3_progress_handler(db_, 1000, &Durdurucu::sor, this);
}
Durdurucu::~Durdurucu() {
  sqlite3_progress_handler(db_, 0, nullptr, nullptr);
  durdur = onceki_;
}
int Durdurucu::sor(void* p) { return static_cast<Durdurucu*>(p)->dur_() ? 1 : 0; }

}  // namespace parca
