// The result grid and its pure model.
export { SonucIzgarasi, panoyaYaz, SATIR_YUKSEKLIGI, type AktarimTuru, type IzgaraEylemleri, type SonucIzgarasiOzellikleri } from "./SonucIzgarasi";
export { ROWID_KOLONU, ikiliMi, sayiTipiMi, tipKoku, type Hucre, type IkiliHucre } from "../aktar/bicim";
export type { Satir } from "./model";
