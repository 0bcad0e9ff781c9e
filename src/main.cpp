#include "kabuk/diyalog.h"
#include "kabuk/gtk/gtk.h"
#include "uygulama/lib.h"

int main(int argc, char** argv) {
  return lib::run(
      std::vector<std::string>(argv, argv + argc), [&] { return kabuk::gtk::arka_olustur(argc, argv); },
      [](kabuk::Kurucu& k) { k.yonet(kabuk::gtk::diyaloglar_olustur()); });
}
