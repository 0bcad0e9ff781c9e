// The browser host's entry: the real program's start-up with the browser back end in place of GTK.
#include <signal.h>

#include <cstring>

#include "kabuk/tarayici/tarayici.h"
#include "uygulama/guncelleme.h"
#include "uygulama/lib.h"

int main(int argc, char** argv) {
  // Blocked here, before any thread exists, so that only the host's signal thread takes them.
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGINT);
  sigaddset(&s, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // The updater's test settings: a loopback feed, its key and the folder an install replaces; the rest goes on.
  std::vector<std::string> argumanlar;
  guncelleme::DenemeAyari deneme;
  for (int i = 0; i < argc; ++i) {
    std::string_view a = argv[i];
    if (i + 1 < argc && a == "--guncelleme-akisi") deneme.adresler.push_back(argv[++i]);
    else if (i + 1 < argc && a == "--guncelleme-anahtari") deneme.acik_anahtar = argv[++i];
    else if (i + 1 < argc && a == "--guncelleme-kurulumu") deneme.kurulum = argv[++i];
    else argumanlar.emplace_back(a);
  }
  if (!deneme.adresler.empty()) guncelleme::deneme_ayari_ver(std::move(deneme));
  // File dialogs answered by the test runner (see tarayici.h).
  auto diyaloglar = std::make_shared<kabuk::sahte::SahteDiyaloglar>();
  return lib::run(
      std::move(argumanlar),
      [diyaloglar] {
        auto a = std::make_unique<kabuk::tarayici::TarayiciArka>();
        a->diyaloglar_ayarla(diyaloglar);
        return a;
      },
      [diyaloglar](kabuk::Kurucu& k) { k.yonet(std::shared_ptr<kabuk::Diyaloglar>(diyaloglar)); });
}
