#pragma once
// The schema wizard channel: the object wizards and DBA dialogs run the SQL they generated, after the user's
// confirmation, one checked statement at a time on the connection's DDL session ("<connection>::ddl"). Anything
// that is not one statement of the kinds the wizards produce is refused and sent to the worksheet.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
namespace sidecar {
struct SidecarDurum;
}

namespace sema {

// One DDL request → the statement to run (trailing "/" gone; trailing ";" gone unless it is a PL/SQL unit), or
// the refusal text ("sema.bos", "sema.tek-ifade", "sema.fiil-yok").
Sonuc<std::string> ifade_ayikla(std::string_view metin);

// One DBA request → the block to run as written, or "sema.tek-ifade" / "sema.dba-izinsiz".
Sonuc<std::string> dba_cagri_ayikla(std::string_view metin);

// The first three words of the masked statement, upper-cased ("CREATE OR REPLACE").
std::string ozet(std::string_view ifade);

// Runs an approved statement on the DDL session (opened when missing) and answers "sema.calisti".
Sonuc<std::string> onayli_kostur(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                 std::string_view etiket, std::string_view ifade);

Sonuc<std::string> ddl_calistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                std::string_view sql);
Sonuc<std::string> dba_eylem(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                             std::string_view sql);

// Whether the object (or, for `tip` "directory", the directory) exists; asked on the main session, which is
// not opened here. Values go as binds.
Sonuc<bool> nesne_var_mi(sidecar::SidecarDurum& d, std::string_view baglanti, const std::string* owner,
                         std::string_view ad, std::string_view tip);

// `ddl_calistir`, `dba_eylem`, `nesne_var_mi`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace sema
