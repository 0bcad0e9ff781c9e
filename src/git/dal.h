#pragma once
// A project's branches against its remote "origin": the change summary with ahead and behind after a fetch of
// the current branch, the branch lists, the fetch of every branch, the fast-forward-only pull, the push, and
// creating and switching branches. The program never merges or rebases.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "git/kayit.h"
#include "ortak/sonuc.h"

namespace git {

struct DurumOzet {
  std::uint64_t degisen_sayisi = 0;
  std::optional<std::uint32_t> ileride;
  std::optional<std::uint32_t> geride;
  std::optional<std::string> fetch_hata;
};
struct DalBilgisi {
  std::string aktif;
  std::vector<std::string> dallar;
  std::vector<std::string> yalniz_uzak_dallar;
  std::optional<std::string> fetch_hata;
};
struct PullSonucu {
  bool degisti = false;
  std::string mesaj;
};

nlohmann::ordered_json ozet_json(const DurumOzet& o);
nlohmann::ordered_json dal_json(const DalBilgisi& d);
nlohmann::ordered_json pull_json(const PullSonucu& p);

inline constexpr std::string_view REMOTE_YOK_METNI = "proje için remote_url tanımlı değil";

// The change count, and with a remote the counts against "refs/remotes/origin/{branch}" after fetching the
// branch; every failure of that part is `fetch_hata`. Never fails.
DurumOzet durum_ozet_hesapla(const GitProje& p);
// (ahead, behind) after the fetch of the current branch.
Sonuc<std::pair<std::uint32_t, std::uint32_t>> fetch_ve_ahead_behind(const GitProje& p);
Sonuc<void> fetch_tum_dallar(const std::filesystem::path& klasor, std::string_view url, const GitAuthYontemi& yontem,
                             std::string_view proje);
Sonuc<DalBilgisi> dal_bilgisi(const std::filesystem::path& klasor);

Sonuc<PullSonucu> pull_ff(const std::filesystem::path& klasor, std::string_view url, const GitAuthYontemi& yontem,
                          std::string_view proje);
Sonuc<void> push_dene(const std::filesystem::path& klasor, std::string_view url, const GitAuthYontemi& yontem,
                      std::string_view proje);
Sonuc<void> dal_olustur(const std::filesystem::path& klasor, std::string_view dal);
Sonuc<void> dal_degistir(const std::filesystem::path& klasor, std::string_view dal);
// The remote-tracking branch's local branch (made with its upstream when missing), switched to as
// `dal_degistir` does.
Sonuc<void> dal_uzak_dali_getir_ve_gec(const std::filesystem::path& klasor, std::string_view dal);

}  // namespace git
