#pragma once
// Native file dialogs: open one file, save under a suggested name, pick a folder. Modules reach them through the
// `Diyaloglar` object registered as shared state at start-up (the GTK back end's in the program, the scripted one
// of kabuk/sahte/diyalog_sahte.h in tests). A call blocks its thread until the user answers, so call it from the
// runtime's worker pool, never from the GUI thread of a back end that needs that thread to show the dialog.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kabuk/kabuk.h"
#include "ortak/sonuc.h"

namespace kabuk {

// A filter of the dialog: its label and the extensions it shows, without the dot; "*" shows every file.
struct DosyaFiltresi {
  std::string ad;
  std::vector<std::string> uzantilar;
  bool operator==(const DosyaFiltresi&) const = default;
};

struct AcmaIstegi {
  std::vector<DosyaFiltresi> filtreler;  // the first one is selected
  std::optional<std::filesystem::path> baslangic;  // the folder it opens in; else the system's default place
};

struct KaydetmeIstegi {
  std::vector<DosyaFiltresi> filtreler;
  std::string onerilen_ad;
};

// The chosen local path, nothing when the user cancelled, or the dialog layer's error text (a location that is
// not a local path, a shell that is going down).
using DiyalogCevabi = Sonuc<std::optional<std::filesystem::path>>;

class Diyaloglar {
 public:
  virtual ~Diyaloglar() = default;
  virtual DiyalogCevabi dosya_ac(Uygulama& u, const AcmaIstegi& istek) = 0;
  virtual DiyalogCevabi dosya_kaydet(Uygulama& u, const KaydetmeIstegi& istek) = 0;
  virtual DiyalogCevabi klasor_sec(Uygulama& u) = 0;
};

// The registered dialogs, or the text that says the build has none.
inline Sonuc<Diyaloglar*> diyaloglar(Uygulama& u) {
  if (auto* d = u.bul<Diyaloglar>()) return d;
  return hata("native dialogs are not available in this build");
}

namespace gtk {
// GtkFileChooserNative dialogs, shown on the GUI thread over the active window (defined by the GTK back end, in
// the talbr_kabuk_gtk library). Register with `Kurucu::yonet(kabuk::gtk::diyaloglar_olustur())`.
std::shared_ptr<Diyaloglar> diyaloglar_olustur();
}  // namespace gtk

}  // namespace kabuk
