// Where every module's command bodies meet the table: one line per module, added by the module's own change.
// A row left without a body answers "{name}: not available in this build".
#include "komut_yonlendirici.h"
#include "yetki.h"

namespace komut {

void govdeleri_bagla(Kayit& k) {
  (void)k;
  // e.g. dil::komutlari_kaydet(k);
}

}  // namespace komut

namespace yetki {

void kabuk_govdelerini_bagla(komut::Kayit& k) {
  kabuk_islemlerini_kaydet(k);
  // e.g. guncelleyici::kabuk_islemlerini_kaydet(k);
}

}  // namespace yetki
