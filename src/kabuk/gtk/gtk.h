#pragma once
// The real back end: GTK 3 windows with WebKitGTK 4.1 webviews. This header stays free of GTK and WebKit so that
// main.cpp and the core never see them.
#include <memory>

#include "kabuk/kabuk.h"

namespace kabuk::gtk {

// argv is kept for the single-instance guard (a second launch hands it to the first instance).
std::unique_ptr<Arka> arka_olustur(int argc, char** argv);

}  // namespace kabuk::gtk
