#pragma once
// The program's entry: assembling the shell, set-up when the loop is ready, run events, second launches.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kabuk/kabuk.h"

namespace lib {

using ArkaUretici = std::function<std::unique_ptr<kabuk::Arka>()>;

// Builds and runs the application; returns the exit code. A failed context construction ends the process with 101.
// `ek` adds what only the real back end has (its native dialogs).
int run(std::vector<std::string> argumanlar, ArkaUretici arka, std::function<void(kabuk::Kurucu&)> ek = {});

// The builder with its plug-ins, hooks, the fourteen shared states and the router, in start-up order.
kabuk::Kurucu kurucu_hazirla();

Sonuc<void> acilis_kurulumu(kabuk::Uygulama& u);
void calisma_olayi_isle(kabuk::Uygulama& u, kabuk::CalismaOlayi& olay);
void ikinci_acilis(kabuk::Uygulama& u, std::vector<std::string> argumanlar, std::string calisma_dizini);

// Shows and focuses a main window that is still hidden after `bekleme`.
void ana_pencere_yedek_goster(kabuk::Uygulama& u, std::chrono::milliseconds bekleme = std::chrono::seconds(4));

// Runs `is` on a thread with an 8 MiB stack and waits for it. False when the thread could not be created.
bool buyuk_yiginda_calistir(const std::function<void()>& is);

// A file URL handed over by the system → a local path (no host or "localhost"), percent-escapes decoded.
std::optional<std::string> adresten_yol(std::string_view adres);

}  // namespace lib
