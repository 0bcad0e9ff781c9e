// The browser host's entry: the real program's start-up with the browser back end in place of GTK.
#include <signal.h>

#include "kabuk/tarayici/tarayici.h"
#include "uygulama/lib.h"

int main(int argc, char** argv) {
  // Blocked here, before any thread exists, so that only the host's signal thread takes them.
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGINT);
  sigaddset(&s, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // File dialogs answered by the test runner (see tarayici.h).
  auto diyaloglar = std::make_shared<kabuk::sahte::SahteDiyaloglar>();
  return lib::run(
      std::vector<std::string>(argv, argv + argc),
      [diyaloglar] {
        auto a = std::make_unique<kabuk::tarayici::TarayiciArka>();
        a->diyaloglar_ayarla(diyaloglar);
        return a;
      },
      [diyaloglar](kabuk::Kurucu& k) { k.yonet(std::shared_ptr<kabuk::Diyaloglar>(diyaloglar)); });
}
