// A child process for the updater's kill tests, so a test can kill it at a chosen moment and then start another:
//   degistir KURULU KAYNAK                    copy KAYNAK into a new work folder and swap it in
//   onar KURULU                               the start-up mend
//   indir KURULU ADRES ANAHTAR IMZA SURUM     download and install (anahtar and imza in base64)
#include <cstdio>
#include <string>

#include "kabuk/guncelleyici.h"

int main(int argc, char** argv) {
  using namespace guncelleyici;
  std::string ne = argc > 1 ? argv[1] : "";
  Sonuc<void> r = hata(std::string("usage: degistir KURULU KAYNAK | onar KURULU | indir KURULU ADRES ANAHTAR IMZA SURUM"));
  if (ne == "degistir" && argc == 4) {
    auto is = is_klasoru_olustur(argv[2]);
    std::error_code ec;
    if (!is) r = hata(std::move(is.error()));
    else if (std::filesystem::copy(argv[3], *is / "yeni", std::filesystem::copy_options::recursive, ec); ec)
      r = hata(ec.message());
    else r = klasor_degistir(argv[2], *is / "yeni");
  }
  if (ne == "onar" && argc == 3) r = yarim_kalani_onar(argv[2]);
  if (ne == "indir" && argc == 7) {
    Ayar a;
    a.acik_anahtar = argv[4];
    a.yerel_http = true;
    a.mevcut_surum = "0.18.8";
    Teklif t;
    t.url = argv[3];
    t.imza = argv[5];
    t.surum = argv[6];
    r = indir_ve_kur(a, t, argv[2], {});
  }
  if (!r) {
    std::fprintf(stderr, "%s\n", r.error().c_str());
    return 1;
  }
  return 0;
}
