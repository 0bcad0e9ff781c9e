// One export job on a worker's session (a DDL script, or a table's rows in every requested format), and the DDL
// preview, which runs the same fetch and post-processing for one object without writing anything.
#include <algorithm>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "disa_aktar/disa_aktar.h"
#include "export/export_ad.h"
#include "export/export_bicim.h"
#include "export/export_ddl.h"
#include "export/export_oturum.h"
#include "kaynak/derle_oturum.h"
#include "ortak/dosya_yaz.h"
#include "ortak/sql_tirnak.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Trailing white space off, one line feed on; blank gives nothing.
std::string uc_metni(std::string_view s) {
  // The second trim only decides whether anything is left. The text that goes out keeps its
  // leading white space, so an indented first line of the user's header stays indented.
  std::string_view k = utf8::sag_kirp(s);
  if (utf8::bosluk_kirp(k).empty()) return {};
  return std::string(k) + "\n";
}

// The error_code overload does not throw. A path that cannot be examined counts as absent, so the
// job goes on and any real trouble with it shows up when the output is opened.
bool dosya_var(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// The text is fetched and processed before any output is opened, so a failed fetch leaves no
// half-made file behind. Problems with single rewrite rules do not fail the job; they arrive as
// notes in the result.
Sonuc<IsSonucu> ddl_isi(const Oturum& o, const Is& is, const ExportAyarlari& a, const fs::path& kosu_dizini,
                        std::string_view baglanti, const SozlukOnbellek& sozluk) {
  auto ddl = o.ddl_cek(is, a, sozluk);
  if (!ddl) return hata(std::move(ddl.error()));
  IsSonucu r;
  // Blank DDL is a success with the note "bos" and no file. The test has to come before
  // ddl_son_islem, whose result ends in a line feed and may start with a DROP, and so would no
  // longer look blank.
  if (utf8::bosluk_kirp(*ddl).empty()) {
    r.notlar.push_back("bos");
    return r;
  }
  std::string metin = ddl_son_islem(*ddl, is, a.ddl, a.kapsam.tipler, r.notlar);
  fs::path yol = kosu_dizini / goreli_yol(a.cikti, is);
  // Tested on the plain path, before numarali_ad gets to choose another one. The result returned
  // here is a fresh one, so rule notes gathered above are dropped together with the text they
  // belong to.
  if (mevcut_dosya_kipi(a.cikti.mevcutDosya) == MevcutDosya::Atla && dosya_var(yol))
    return IsSonucu{.notlar = {"mevcut, atlandi"}};
  yol = numarali_ad(yol, a.cikti.mevcutDosya);
  auto w = DosyaYazici::ac(yol, a.cikti, a.cikti.duzen == "tek");
  if (!w) return hata(std::move(w.error()));
  // The order of this list is the order in the file: header comment, the user's opening text, the
  // DDL, the user's closing text. Pieces that are switched off or blank come out empty and are
  // skipped.
  for (const std::string& parca : {a.cikti.baslikYorumu ? baslik_yorumu(baglanti, is, a) : std::string(),
                                   uc_metni(a.ddl.dosyaBasi), metin, uc_metni(a.ddl.dosyaSonu)}) {
    if (parca.empty()) continue;
    if (auto y = w->yaz(parca); !y) return hata(std::move(y.error()));
  }
  // The file list is taken from the writer and not from `yol`, because one output can end up as
  // several parts.
  auto b = w->bitir();
  if (!b) return hata(std::move(b.error()));
  r.dosyalar = std::move(b->parcalar);
  r.bayt = b->bayt;
  return r;
}

// The select expression of one column, or nothing for a column that is never exported.
std::optional<std::string> secim_ifadesi(const Sutun& s, const VeriAyar& v) {
  const std::string& t = s.tip;
  // These types are left out whatever the settings say. veri_isi collects the names of such
  // columns and reports them in the job's note.
  if (t == "LONG" || t == "LONG RAW" || t == "BFILE") return std::nullopt;
  if (v.lob == "atla" && (t == "BLOB" || t == "CLOB" || t == "NCLOB")) return std::nullopt;
  // The name is used twice, as the value to convert and as the alias of the result. Without the
  // alias Oracle would name the column after the whole TO_CHAR expression, and the later lookups
  // by `s.ad` would not find it.
  const std::string q = sql_tirnak::ad(s.ad);
  constexpr std::string_view TZ = "YYYY-MM-DD HH24:MI:SS.FF6 TZR";
  // The explicit mask makes the text independent of the session's NLS date format. An Oracle DATE
  // also holds a time of day, so the mask goes down to seconds.
  if (t == "DATE") return fmt::format("TO_CHAR({0},'YYYY-MM-DD HH24:MI:SS') {0}", q);
  // The dictionary puts the precision inside the type name, as in "TIMESTAMP(6) WITH TIME ZONE",
  // so the start and the zone words are tested separately. "WITH LOCAL TIME ZONE" does not contain
  // "WITH TIME ZONE", so the two tests below cannot both match.
  if (t.starts_with("TIMESTAMP")) {
    // A local-zone value carries no zone of its own. The cast attaches the session's zone, which
    // gives the TZR part of the mask something to print.
    if (t.find("WITH LOCAL TIME ZONE") != std::string::npos)
      return fmt::format("TO_CHAR(CAST({0} AS TIMESTAMP WITH TIME ZONE),'{1}') {0}", q, TZ);
    if (t.find("WITH TIME ZONE") != std::string::npos) return fmt::format("TO_CHAR({0},'{1}') {0}", q, TZ);
    return fmt::format("TO_CHAR({0},'YYYY-MM-DD HH24:MI:SS.FF6') {0}", q);
  }
  return q;
}

// The estimate only feeds the progress display, so a failed query, a missing row or an unreadable
// value gives 0 and does not fail the job.
std::uint64_t tahmin_oku(const Sonuc<json>& r) {
  if (!r) return 0;
  const json& s = yanit_satirlari(*r);
  if (s.empty() || !s[0].is_object() || !s[0].contains("N")) return 0;
  const json& n = s[0]["N"];
  if (n.is_number_unsigned()) return n.get<std::uint64_t>();
  // A negative number becomes 0; converted directly to unsigned it would turn into a huge
  // estimate.
  if (n.is_number_integer()) return n.get<std::int64_t>() >= 0 ? n.get<std::uint64_t>() : 0;
  if (!n.is_string()) return 0;
  std::string_view m = n.get_ref<const std::string&>();
  if (m.starts_with('+')) m.remove_prefix(1);
  // Nineteen digits at most reach 9999999999999999999, which is below 2^64, so stoull below cannot
  // throw for range. "+1200" reads as 1200, while "1.2E3" fails the digit test and gives 0.
  if (m.empty() || m.size() > 19 || !std::all_of(m.begin(), m.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoull(std::string(m));
}

// One data format's output: text through the export writer, or a workbook.
class Cikis {
 public:
  // veri_isi holds its output through a pointer to this base, so deleting it needs the virtual
  // destructor.
  virtual ~Cikis() = default;
  // A batch arrives either as JSON rows or as a grid, and the two forms may alternate within one
  // stream. After the last batch veri_isi calls `bitir`, on cancellation `iptal`; when a write or
  // a fetch fails it calls neither and just destroys the object.
  virtual Sonuc<void> yaz(const json& satirlar) = 0;
  virtual Sonuc<void> yaz(const sidecar::SatirIzgarasi& izgara) = 0;
  // Adds its files and bytes to `r` instead of setting them, because one result collects all
  // formats of the job.
  virtual Sonuc<void> bitir(IsSonucu& r) = 0;
  virtual void iptal() = 0;
  virtual std::uint64_t bayt() const = 0;  // what live progress counts of this format
};

// The formatter `b_` turns each batch into text and the writer `w_` puts it out. `ctl_` is empty
// except for "sqlldr", where it is the path of the control file.
class MetinCikisi final : public Cikis {
 public:
  MetinCikisi(DosyaYazici w, VeriBicimleyici b, fs::path ctl) : w_(std::move(w)), b_(std::move(b)), ctl_(std::move(ctl)) {}
  Sonuc<void> giris(std::string_view baglanti, const Is& is) { return w_.yaz(b_.giris(baglanti, is)); }
  Sonuc<void> yaz(const json& satirlar) override { return w_.yaz(b_.sayfa(satirlar)); }
  Sonuc<void> yaz(const sidecar::SatirIzgarasi& izgara) override { return w_.yaz(b_.izgara_sayfasi(izgara)); }
  Sonuc<void> bitir(IsSonucu& r) override {
    // The formatter's closing text still belongs to the data, so it has to be written before the
    // writer is finished.
    if (auto k = w_.yaz(b_.kapanis()); !k) return k;
    auto s = w_.bitir();
    if (!s) return hata(std::move(s.error()));
    r.bayt += s->bayt;
    // The control file refers to its data files by name, and the full list of parts is known only
    // once the writer has finished. That is why the control file comes last.
    std::vector<std::string> adlar;
    for (auto& p : s->parcalar) {
      adlar.push_back(utf8::onar(p.filename().native()));
      r.dosyalar.push_back(std::move(p));
    }
    if (!ctl_.empty()) {
      // Plain UTF-8 with line feeds whatever the data file's code page: the loader reads it as it stands.
      std::string ctl = b_.sqlldr_ctl(adlar);
      if (auto y = dosya_yaz::atomik_yaz(ctl_, ctl); !y) return y;
      r.bayt += ctl.size();
      r.dosyalar.push_back(ctl_);
    }
    return {};
  }
  void iptal() override { w_.iptal(); }
  std::uint64_t bayt() const override { return w_.bayt(); }
  const LobNullSayisi& lob_null() const { return b_.lob_null_sayisi(); }

 private:
  DosyaYazici w_;
  VeriBicimleyici b_;
  fs::path ctl_;
};

// The workbook grows under a temporary path and takes its real name in `bitir`. Both `yaz` forms
// are first turned into JSON objects keyed by column name, so `ekle` has a single kind of input.
class XlsxCikisi final : public Cikis {
 public:
  XlsxCikisi(disa_aktar::DisaAktarimOturumu o, fs::path hedef, std::vector<Sutun> sutunlar)
      : o_(std::move(o)), hedef_(std::move(hedef)), sutunlar_(std::move(sutunlar)) {}
  Sonuc<void> yaz(const json& satirlar) override {
    json parti = json::array();
    for (const auto& satir : satirlar) {
      json r = json::object();
      for (const auto& s : sutunlar_) {
        // A row that is not an object yields null in every column, and so does a missing key. Each
        // row handed on therefore has all the columns.
        auto it = satir.is_object() ? satir.find(s.ad) : satir.end();
        r[s.ad] = json_deger(satir.is_object() && it != satir.end() ? *it : json());
      }
      parti.push_back(std::move(r));
    }
    return ekle(parti);
  }
  Sonuc<void> yaz(const sidecar::SatirIzgarasi& izgara) override {
    // Maps each output column to its place in the grid once per batch, so the name search is not
    // repeated for every cell. With output columns A, C and grid columns C, A it holds 1, 0.
    // SIZE_MAX marks a column the grid lacks, whose cells become null.
    std::vector<std::size_t> yer(sutunlar_.size(), SIZE_MAX);
    for (std::size_t i = 0; i < sutunlar_.size(); ++i)
      for (std::size_t k = 0; k < izgara.kolonlar.size(); ++k)
        if (izgara.kolonlar[k] == sutunlar_[i].ad) yer[i] = k;
    json parti = json::array();
    for (std::size_t n = 0; n < izgara.satir; ++n) {
      json r = json::object();
      for (std::size_t i = 0; i < sutunlar_.size(); ++i)
        r[sutunlar_[i].ad] = json_deger(yer[i] == SIZE_MAX ? json() : izgara.hucre(n, yer[i]));
      parti.push_back(std::move(r));
    }
    return ekle(parti);
  }
  Sonuc<void> bitir(IsSonucu& r) override {
    // Finishing consumes the session. It is reset before the result is checked, so a later `iptal`
    // finds nothing to act on even when finishing failed.
    auto b = std::move(*o_).bitir();
    o_.reset();
    if (!b) return hata(std::move(b.error()));
    if (auto k = dosya_yaz::yerine_koy(b->yol, hedef_); !k) return k;
    std::error_code ec;
    // The workbook is already in place here, so a size that cannot be read only leaves the byte
    // total short and is no reason to fail.
    auto boyut = fs::file_size(hedef_, ec);
    if (!ec) r.bayt += boyut;
    r.dosyalar.push_back(hedef_);
    return {};
  }
  void iptal() override {
    // Empty after `bitir` or an earlier `iptal`, which makes a repeated call do nothing.
    if (o_) std::move(*o_).iptal();
    o_.reset();
  }
  // The size is added in `bitir`, so while a workbook is being filled the live byte figure covers
  // only the formats finished before it.
  std::uint64_t bayt() const override { return 0; }

 private:
  Sonuc<void> ekle(const json& parti) {
    auto p = o_->parca_ekle(parti);
    if (!p) return hata(std::move(p.error()));
    return {};
  }

  // Optional because both ways of ending the session use it up; an empty value means it has ended.
  std::optional<disa_aktar::DisaAktarimOturumu> o_;
  fs::path hedef_;
  std::vector<Sutun> sutunlar_;
};

// Returns an output that is ready for its first batch: for text formats the opening part is
// already written, and for a workbook the session has been started with the column names.
Sonuc<std::unique_ptr<Cikis>> cikis_ac(std::string_view bicim, const fs::path& yol, const ExportAyarlari& a,
                                       const Is& is, std::string_view baglanti, const std::string& owner,
                                       const std::string& tablo, const std::vector<Sutun>& sutunlar,
                                       const std::vector<std::string>& pk) {
  if (bicim == "xlsx") {
    std::error_code ec;
    // Makes the folder before the workbook is started in it. A folder that already exists is not
    // an error for this call.
    fs::create_directories(yol.parent_path(), ec);
    if (ec) return hata(fmt::format("{}: {}", utf8::onar(yol.parent_path().native()), ec.message()));
    // Only the last extension is swapped, so "emp.xlsx" gives "emp.xlsx.part" in the same folder.
    fs::path gecici = yol;
    gecici.replace_extension(".xlsx.part");
    auto o = disa_aktar::DisaAktarimOturumu::baslat(gecici, adlar(sutunlar));
    if (!o) return hata(std::move(o.error()));
    // Typed columns keep text as text: a VARCHAR2 "01234" must not turn into the number 1234.
    if (a.veri.xlsxTipli)
      for (const auto& s : sutunlar) o->tipler().push_back(s.tip);
    return std::unique_ptr<Cikis>(std::make_unique<XlsxCikisi>(std::move(*o), yol, sutunlar));
  }
  const bool sqlldr = bicim == "sqlldr";
  fs::path hedef = yol;
  // For "sqlldr" the job's path names the control file, and the rows go to a file beside it:
  // "emp.ctl" gets its data in "emp.dat".
  if (sqlldr) hedef.replace_extension(".dat");
  auto w = DosyaYazici::ac(hedef, a.cikti, true);
  if (!w) return hata(std::move(w.error()));
  auto c = std::make_unique<MetinCikisi>(std::move(*w), VeriBicimleyici(std::string(bicim), a, owner, tablo, sutunlar, pk),
                                         sqlldr ? yol : fs::path());
  if (auto g = c->giris(baglanti, is); !g) return hata(std::move(g.error()));
  return std::unique_ptr<Cikis>(std::move(c));
}

// Columns, key and statement are worked out once; then every format runs the statement as its own
// stream, batch by batch, so the table is never held in memory as a whole.
Sonuc<IsSonucu> veri_isi(const Oturum& o, const Is& is, const ExportAyarlari& a, const fs::path& kosu_dizini,
                         std::string_view baglanti, const IlerlemeTutamaci& ilerleme) {
  const std::string owner = derle::sozluk_adi(is.owner);
  const std::string tablo = derle::sozluk_adi(is.ad);
  const json bag{{"o", owner}, {"n", tablo}};
  auto k = o.sorgula(
      "SELECT column_name, data_type, nullable FROM all_tab_columns WHERE owner = :o AND table_name = :n ORDER BY "
      "column_id",
      bag, 2000);
  if (!k) return hata(std::move(k.error()));
  const std::vector<Sutun> tum = tablo_sutunlari(yanit_satirlari(*k));
  // ALL_TAB_COLUMNS shows only what the user may access, so a table that is missing and one that
  // is out of reach look the same here. Both fail the job.
  if (tum.empty()) return hata("sütun bilgisi alınamadı");
  auto p = o.sorgula(
      "SELECT cc.column_name FROM all_constraints c JOIN all_cons_columns cc ON cc.owner = c.owner AND "
      "cc.constraint_name = c.constraint_name WHERE c.owner = :o AND c.table_name = :n AND c.constraint_type = 'P' "
      "ORDER BY cc.position",
      bag, 100);
  // A failed key query is tolerated: the list stays empty, the formatter gets no key columns and
  // the ORDER BY below is left out.
  const std::vector<std::string> pk = p ? sutun_adlari(yanit_satirlari(*p)) : std::vector<std::string>();

  // `sutunlar` and `ifadeler` grow together, so entry i of one describes entry i of the other.
  std::vector<Sutun> sutunlar;
  std::vector<std::string> ifadeler, atlanan;
  for (const auto& s : tum) {
    if (auto e = secim_ifadesi(s, a.veri)) {
      ifadeler.push_back(std::move(*e));
      sutunlar.push_back(s);
    } else {
      atlanan.push_back(s.ad);
    }
  }
  // Nothing left to select is no statement at all (the database would answer ORA-00936): the table has no data to
  // write, and the note says why.
  if (ifadeler.empty()) {
    std::vector<std::string> nedenler;
    for (const auto& s : tum) nedenler.push_back(fmt::format("{} {}", s.ad, s.tip));
    return IsSonucu{.notlar = {fmt::format("veri yok, her sütun atlandı: {}", fmt::join(nedenler, ", "))}};
  }
  std::string sql = fmt::format("SELECT {} FROM {}.{}", fmt::join(ifadeler, ", "), sql_tirnak::ad(owner),
                                sql_tirnak::ad(tablo));
  if (std::string_view f = utf8::bosluk_kirp(a.veri.whereFiltresi); !f.empty()) sql += fmt::format(" WHERE {}", f);
  if (a.veri.siralama == "pk" && !pk.empty()) sql += fmt::format(" ORDER BY {}", fmt::join(tirnakli_adlar(pk), ", "));
  // Oracle assigns ROWNUM before it sorts, so the limit has to sit outside the ordered query. With
  // key order and a limit of 100 this gives the 100 lowest keys, not some 100 rows put in order.
  if (a.veri.satirLimiti > 0) sql = fmt::format("SELECT * FROM ({}) WHERE ROWNUM <= {}", sql, a.veri.satirLimiti);

  // NUM_ROWS comes from the optimizer statistics and is null until they are gathered, hence the
  // NVL. It is multiplied by the number of formats because the live row count runs on across them:
  // 1000 rows in 3 formats are measured against 3000.
  const std::uint64_t tahmini =
      tahmin_oku(o.sorgula("SELECT NVL(num_rows, 0) n FROM all_tables WHERE owner = :o AND table_name = :t",
                           json{{"o", owner}, {"t", tablo}}, 1)) *
      a.veri.bicimler.size();
  // Small settings are raised to 100 rows a batch, so 10 becomes 100 while 5000 stays 5000.
  const std::uint64_t parti = std::max<std::uint64_t>(a.cikti.tampon, 100);
  const std::string anahtar = is_anahtari(is);
  IlerlemeTutamaci canli = ilerleme;  // a copy shares the run's progress
  IlerlemeIc& ic = ilerleme.ic();

  IsSonucu r;
  std::uint64_t is_satir = 0;  // rows of every format so far
  LobNullSayisi lob_null;
  sidecar::SatirIzgarasi izgara;  // the batches' cells, kept from one batch to the next
  for (const auto& bicim : a.veri.bicimler) {
    if (ic.iptal.load(std::memory_order_relaxed)) return hata(std::string(IPTAL));
    fs::path yol = kosu_dizini / goreli_yol(a.cikti, is, bicim);
    // Only this format is skipped when its file exists; the others are still written.
    if (mevcut_dosya_kipi(a.cikti.mevcutDosya) == MevcutDosya::Atla) {
      if (dosya_var(yol)) {
        r.notlar.push_back(fmt::format("{}: mevcut, atlandi", bicim));
        continue;
      }
    } else {
      yol = numarali_ad(yol, a.cikti.mevcutDosya);
    }
    // The stream is opened before the output, so a statement the database rejects leaves no file.
    // The call already delivers the first batch.
    auto ilk = o.akis_ac(sql, json::object(), parti, parti, izgara);
    if (!ilk) return hata(std::move(ilk.error()));
    AkisParcasi parca = std::move(*ilk);
    // A job that fails before the end of its stream closes it, so the session holds no open cursor.
    auto hatayla = [&](std::string h) -> Sonuc<IsSonucu> {
      // `parca` is captured by reference, so this sees the state after the latest batch and not
      // after the first.
      if (!parca.bitti) o.akis_kapat();
      return hata(std::move(h));
    };

    // Keeps the selected columns that the stream really reports, in the order of `sutunlar`. If it
    // reports no list, all selected columns are used.
    std::vector<Sutun> bicim_sutunlari;
    const json& kolonlar = parca.kolonlar;
    if (kolonlar.is_array() && !kolonlar.empty()) {
      for (const auto& s : sutunlar)
        if (std::find(kolonlar.begin(), kolonlar.end(), json(s.ad)) != kolonlar.end()) bicim_sutunlari.push_back(s);
    } else {
      bicim_sutunlari = sutunlar;
    }

    auto c = cikis_ac(bicim, yol, a, is, baglanti, owner, tablo, bicim_sutunlari, pk);
    if (!c) return hatayla(std::move(c.error()));
    Cikis& cikis = **c;
    std::uint64_t bicim_satir = 0;
    bool iptal = false;
    for (;;) {
      // `izgarada` tells where the batch lies: in the shared grid or in the JSON rows. The write
      // comes before the end test below, so a single batch that is also the last one is still
      // written.
      if (auto y = parca.izgarada ? cikis.yaz(izgara) : cikis.yaz(parca.satirlar); !y)
        return hatayla(std::move(y.error()));
      const std::uint64_t n = parca.izgarada ? izgara.satir : parca.satirlar.size();
      bicim_satir += n;
      ic.satir_sayaci.fetch_add(n, std::memory_order_relaxed);
      // Rows and bytes are totals for the whole job. After 1000 rows of a finished format and 200
      // of the current one this reports 1200.
      canli.is_canli(anahtar, is_satir + bicim_satir, r.bayt + cikis.bayt(), tahmini);
      // Tested before `bitti`, so a cancellation that arrives with the last batch still ends the
      // job as cancelled.
      if (ilerleme.bekle_iptal_mi()) {
        iptal = true;
        break;
      }
      if (parca.bitti) break;
      auto d = o.akis_devam(parti, izgara);
      if (!d) return hatayla(std::move(d.error()));
      // Only the row fields are replaced. The column list from the first batch stays, and
      // `kolonlar` still refers to it.
      parca.satirlar = std::move(d->satirlar);
      parca.izgarada = d->izgarada;
      parca.bitti = d->bitti;
    }
    if (iptal) {
      cikis.iptal();
      o.akis_kapat();
      return hata(std::string(IPTAL));
    }
    // The stream has reached its end by now, so a failure here returns directly and does not need
    // `hatayla` to close it.
    if (auto b = cikis.bitir(r); !b) return hata(std::move(b.error()));
    if (auto* m = dynamic_cast<MetinCikisi*>(&cikis)) {
      lob_null.blob += m->lob_null().blob;
      lob_null.clob += m->lob_null().clob;
    }
    is_satir += bicim_satir;
    // The formats hold the same table, so the job's row count is the largest of them and not the
    // sum: 1000 rows as CSV and as a workbook count as 1000 here, but as 2000 in `is_satir`.
    r.satir = std::max(r.satir, bicim_satir);
  }

  // What the files do not hold, said once: left-out columns and LOB values written as NULL.
  std::vector<std::string> eksik;
  if (!atlanan.empty()) eksik.push_back(fmt::format("sütunlar atlandı: {}", fmt::join(atlanan, ", ")));
  if (lob_null.blob) eksik.push_back(fmt::format("{} BLOB NULL", lob_null.blob));
  if (lob_null.clob) eksik.push_back(fmt::format("{} CLOB NULL", lob_null.clob));
  if (!eksik.empty()) r.notlar.push_back(fmt::format("{}", fmt::join(eksik, "; ")));
  return r;
}

}  // namespace

// Data jobs are the ones that report live progress and watch for cancellation. Every other stage
// is handled as DDL and uses the preloaded `sozluk` instead.
Sonuc<IsSonucu> is_kos(const Oturum& oturum, const Is& is, const ExportAyarlari& ayarlar, const fs::path& kosu_dizini,
                       std::string_view baglanti, const IlerlemeTutamaci& ilerleme, const SozlukOnbellek& sozluk) {
  if (is.asama == Asama::Veri) return veri_isi(oturum, is, ayarlar, kosu_dizini, baglanti, ilerleme);
  return ddl_isi(oturum, is, ayarlar, kosu_dizini, baglanti, sozluk);
}

// The transform settings must be on the session before the first ddl_cek. is_kos does not set
// them, so the preview does it itself, and it also loads the dictionary data for its one object.
Sonuc<std::string> ddl_onizleme_uret(const Oturum& oturum, std::string_view owner, std::string_view ad,
                                     const std::vector<Is>& isler, const ExportAyarlari& ayarlar) {
  oturum.transform_kur(ayarlar.ddl);
  auto sozluk = oturum.sozluk_yukle({{std::string(owner), std::string(ad)}}, ayarlar);
  if (!sozluk) return hata(std::move(sozluk.error()));
  std::string metin;
  std::vector<std::string> notlar;
  for (const auto& is : isler) {
    if (is.asama == Asama::Veri) continue;
    auto ddl = oturum.ddl_cek(is, ayarlar, *sozluk);
    // An object with blank DDL is passed over, but a failed fetch ends the whole preview.
    if (!ddl) return hata(std::move(ddl.error()));
    if (utf8::bosluk_kirp(*ddl).empty()) continue;
    // The heading shows the relative path the export settings give this object, as an SQL comment
    // so the preview stays script text.
    metin += fmt::format("-- {} \u00b7 {}\n", kategori_klasoru(is.kategori), yol_metni(goreli_yol(ayarlar.cikti, is)));
    metin += ddl_son_islem(*ddl, is, ayarlar.ddl, ayarlar.kapsam.tipler, notlar);
    metin += '\n';
  }
  // Rule notes of all the jobs are gathered and come after the last DDL, as comment lines marked
  // with "!".
  for (const auto& n : notlar) metin += fmt::format("-- ! {}\n", n);
  return metin;
}

}  // namespace export_kosu
