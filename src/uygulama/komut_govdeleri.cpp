// Where every module's command bodies meet the table: one line per module, added by the module's own change.
// A row left without a body answers that this build lacks its feature (komut::govdesiz_metin).
#include "oracle/baglanti_komutlari.h"
#include "uygulama/baglanti_pencere.h"
#include "oracle/baglantilar.h"
#include "kaynak/ddl.h"
#include "kaynak/derle_oturum.h"
#include "kaynak/describe.h"
#include "ortak/yol_denetimi.h"
#include "ortak/dil.h"
#include "worksheet/dosya.h"
#include "indeks/indeks.h"
#include "indeks/agac.h"
#include "indeks/kaynak_ara.h"
#include "indeks/sentetik.h"
#include "kaynak/kaynak.h"
#include "worksheet/gecmis.h"
#include "uygulama/ek_pencere.h"
#include "uygulama/guncelleme.h"
#include "komut/komut_yonlendirici.h"
#include "uygulama/menu.h"
#include "ortak/olcum.h"
#include "oracle/oturum_ayarlari.h"
#include "indeks/palet.h"
#include "worksheet/saglik.h"
#include "worksheet/sema.h"
#include "indeks/senkron.h"
#include "oracle/sidecar.h"
#include "oracle/tns.h"
#include "worksheet/veri.h"
#include "worksheet/worksheet.h"
#include "git/git.h"
#include "dba/dba.h"
#include "dba/uzun_is.h"
#include "eklentiler/eklentiler.h"
#include "dba/awr.h"
#include "dba/katalog.h"
#include "uygulama/ws_pencere.h"
#include "uygulama/yetki.h"
#include "disa_aktar/disa_aktar.h"
#include "export/export.h"
#include "uygulama/export_pencere.h"
#include "debugger/debug.h"
#include "izleme/plan.h"
#include "izleme/izleme.h"
#include "izleme/profiler.h"
#include "izleme/tuning.h"
#include "eklentiler/hata_raporu.h"

namespace komut {

namespace {

// The shell's own settings, language and log commands.
void kabuk_komutlari(Kayit& k) {
  k.govde("dil_ayarla", [](Cagri& c) { return dil::dil_ayarla(c.u, c.al<std::string>("dil")); });
  k.govde("log_oku", [](Cagri& c) { return olcum::log_oku(c.u, c.secimli<std::uint64_t>("satirSayisi")); });
  k.govde("olcum_kaydet", [](Cagri& c) {
    return olcum::olcum_kaydet(c.u, c.al<std::string>("olay"), c.al<double>("sureMs"), c.al<std::string>("detay"));
  });
  k.govde("nls_ayarla", [](Cagri& c) { return nls_ayarla(c.al<std::string>("tarih"), c.al<std::string>("zaman")); });
  k.govde("derleme_ayarla", [](Cagri& c) {
    return derleme_ayarla(c.al<std::string>("uyarilar"), c.al<std::int64_t>("optimizasyon"),
                          c.al<std::string>("plscope"), c.secimli<bool>("debugBilgisi"));
  });
  k.govde("surucu_ayarla", [](Cagri& c) { return surucu_ayarla(c.al<std::string>("modu"), c.al<std::string>("dizin")); });
}

// Oracle access: the front end's direct sidecar door and the TNS listing.
void oracle_komutlari(Kayit& k) {
  k.govde("oracle_rpc", [](Cagri& c) {
    return sidecar::oracle_rpc(c.u, c.al<std::string>("metod"), c.al<json>("params"));
  });
  k.govde("tns_takma_adlar", [](Cagri& c) -> Sonuc<json> {
    auto yol = c.secimli<std::string>("yol");
    auto r = tns::tns_takma_adlar(yol ? std::optional<std::string_view>(*yol) : std::nullopt);
    if (!r) return hata(r.error());
    // A page may name the file: its aliases and addresses never come from the program's own files.
    if (auto d = yol_denetimi::veri_disinda(c.u, (*r)["dosya"].get<std::string>()); !d) return hata(d.error());
    return json::parse(r->dump());  // keeps the member order of the ordered reply
  });
}

}  // namespace

void govdeleri_bagla(Kayit& k) {
  kabuk_komutlari(k);
  oracle_komutlari(k);
  baglantilar::komutlari_kaydet(k);
  baglanti_komutlari::komutlari_kaydet(k);
  indeks::komutlari_kaydet(k);
  agac::komutlari_kaydet(k);
  kaynak_ara::komutlari_kaydet(k);
  sentetik::komutlari_kaydet(k);
  senkron::komutlari_kaydet(k);
  palet::komutlari_kaydet(k);
  gecmis::komutlari_kaydet(k);
  ek_pencere::komutlari_kaydet(k);
  ws_pencere::komutlari_kaydet(k);
  baglanti_pencere::komutlari_kaydet(k);
  dosya::komutlari_kaydet(k);
  saglik::komutlari_kaydet(k);
  menu::komutlari_kaydet(k);
  worksheet::komutlari_kaydet(k);
  kaynak::komutlari_kaydet(k);
  derle::komutlari_kaydet(k);
  describe::komutlari_kaydet(k);
  ddl::komutlari_kaydet(k);
  sema::komutlari_kaydet(k);
  veri::komutlari_kaydet(k);
  git::komutlari_kaydet(k);
  dba::komutlari_kaydet(k);
  uzun_is::komutlari_kaydet(k);
  eklentiler::komutlari_kaydet(k);
  dba::awr_komutlari_kaydet(k);
  dba::katalog_komutlari_kaydet(k);
  disa_aktar::komutlari_kaydet(k);
  export_::komutlari_kaydet(k);
  export_pencere::komutlari_kaydet(k);
  debug::komutlari_kaydet(k);
  plan::komutlari_kaydet(k);
  izleme::komutlari_kaydet(k);
  tuning::komutlari_kaydet(k);
  profiler::komutlari_kaydet(k);
  hata_raporu::komutlari_kaydet(k);
  // Control commands and in-memory reads: they must answer while every statement, upload and download waits.
  k.kisa({"ws_iptal", "ws_kapat", "baglanti_kapat", "uzun_is_iptal", "uzun_isler", "uzun_is_sonuc", "uzun_is_sil",
          "izleme_durdur", "disa_aktar_iptal"});
}

}  // namespace komut

namespace yetki {

void kabuk_govdelerini_bagla(komut::Kayit& k) {
  kabuk_islemlerini_kaydet(k);
  guncelleme::kabuk_islemlerini_kaydet(k);
}

}  // namespace yetki
