#pragma once
// The error kinds that cross the command channel inside error texts, spelled once for the core and the front
// end (the front end's module ui/src/kabuk/hata-turleri.ts is generated from here). The wire is plain text:
//
//   a tail       the part for people, then U+001F and a marker ("KOPMA", "MESAJ", ...), read off the end
//   a prefix     "git-e-{kind}:" in front of the library's text for the Git failures the front end explains in
//                its own words; "git-klasor-yok:", "git-depo-yok:", "git-dal-bos:" in front of a path or branch
#include <array>
#include <string>
#include <string_view>

namespace hata_turleri {

inline constexpr char AYIRICI = '\x1f';
// Show as a plain message.
inline constexpr std::string_view MESAJ = "MESAJ";
// A commit or rollback failed because the session was lost (its transaction with it).
inline constexpr std::string_view KOPMA = "KOPMA";
// The debugger wants these units recompiled first (JSON follows).
inline constexpr std::string_view DERLEME = "DERLEME";
// The units already recompiled for debugging before a start failed (JSON follows).
inline constexpr std::string_view DERLENEN = "DERLENEN";
// A run failed because its own session could not be opened: the text is a connect's, not a lost session's.
inline constexpr std::string_view BAGLANIRKEN = "BAGLANIRKEN";
inline constexpr std::array<std::string_view, 5> KUYRUKLAR = {MESAJ, KOPMA, DERLEME, DERLENEN, BAGLANIRKEN};

inline constexpr std::string_view GIT_ONEKI = "git-e-";
inline constexpr std::string_view GIT_KIMLIK = "git-e-kimlik:";
inline constexpr std::string_view GIT_SIR_YOK = "git-e-sir-yok:";
inline constexpr std::string_view GIT_ANAHTAR_YOK = "git-e-anahtar-yok:";
inline constexpr std::string_view GIT_SSH_ALGORITMA = "git-e-ssh-algoritma:";
inline constexpr std::string_view GIT_HOST_ANAHTARI = "git-e-host-anahtari:";
inline constexpr std::string_view GIT_AG = "git-e-ag:";
inline constexpr std::string_view GIT_UZAK_DEPO_YOK = "git-e-uzak-depo-yok:";
inline constexpr std::string_view GIT_PUSH_GERIDE = "git-e-push-geride:";
inline constexpr std::string_view GIT_PUSH_RED = "git-e-push-red:";
inline constexpr std::string_view GIT_DAL_ADI = "git-e-dal-adi:";
inline constexpr std::string_view GIT_DAL_VAR = "git-e-dal-var:";
inline constexpr std::string_view GIT_KILITLI = "git-e-kilitli:";
inline constexpr std::string_view GIT_CAKISMA = "git-e-cakisma:";
inline constexpr std::array<std::string_view, 13> GIT_TURLERI = {
    GIT_KIMLIK,  GIT_SIR_YOK,     GIT_ANAHTAR_YOK, GIT_SSH_ALGORITMA, GIT_HOST_ANAHTARI, GIT_AG,     GIT_UZAK_DEPO_YOK,
    GIT_PUSH_GERIDE, GIT_PUSH_RED, GIT_DAL_ADI,   GIT_DAL_VAR,       GIT_KILITLI,       GIT_CAKISMA,
};

inline constexpr std::string_view GIT_KLASOR_YOK = "git-klasor-yok:";
inline constexpr std::string_view GIT_DEPO_YOK = "git-depo-yok:";
inline constexpr std::string_view GIT_DAL_BOS = "git-dal-bos:";

// The front end's module, as checked in.
std::string ts_modulu();

}  // namespace hata_turleri
