// Generated from the core's error vocabulary (src/komut/hata_turleri.h); do not edit by hand. The core's test
// hata_turleri_test fails when this file and the vocabulary differ; to rewrite it:
// TALBR_KOMUT_TABLOSU_YAZ=1 build/tests/hata_turleri_test

// Separates an error text's part for people from its machine-readable tail.
export const HATA_AYIRICI = "\u001f";

// The markers after the separator.
export const HATA_KUYRUKLARI = {
  MESAJ: "MESAJ",
  KOPMA: "KOPMA",
  DERLEME: "DERLEME",
  DERLENEN: "DERLENEN",
  BAGLANIRKEN: "BAGLANIRKEN",
} as const;

// "git-e-{kind}:" in front of the library's text: the Git failures the front end explains in its own words.
export const GIT_TUR_ONEKI = "git-e-";
export const GIT_TURLERI = [
  "kimlik",
  "sir-yok",
  "anahtar-yok",
  "ssh-algoritma",
  "host-anahtari",
  "ag",
  "uzak-depo-yok",
  "push-geride",
  "push-red",
  "dal-adi",
  "dal-var",
  "kilitli",
  "cakisma",
] as const;
export type GitTuru = (typeof GIT_TURLERI)[number];

// Git prefixes followed by a path or a branch name.
export const GIT_ONEKLERI = {
  klasorYok: "git-klasor-yok:",
  depoYok: "git-depo-yok:",
  dalBos: "git-dal-bos:",
} as const;
