// The SQL analysis a worksheet run uses, from the front end's SQL library.
import {
  bindAdlari,
  ddlHedefleri,
  ddlTablosu,
  ddlTahmini,
  descCevir,
  duzenlenebilirForUpdate,
  duzenlenebilirSorgu,
  execCevir,
  ifadeBindleri,
  ifadelereBol,
  ikameAdlari,
  ikameEt,
  imlectekiIfade,
  onayOgeleri,
  showCevir,
  sifreyiMaskele,
  yerelKomut,
} from "../sql";
import type { Analiz } from "./denetci";

export const SQL_ANALIZI: Analiz = {
  ifadelereBol,
  imlectekiIfade,
  bindAdlari,
  ikameAdlari,
  ikameEt,
  ifadeBindleri,
  onayOgeleri,
  donustur: (sql) => showCevir(sql) ?? execCevir(sql) ?? descCevir(sql) ?? sql,
  yerelKomut,
  ddlHedefleri,
  maskeDegistirir: (sql) => sifreyiMaskele(sql) !== sql,
  kestirimHedefi: ddlTablosu,
  kestir: (sql, mb, online, paralel) =>
    ddlTahmini(sql, mb, { online, derece: paralel }) ?? { uyar: false, tahminSn: 0, oneriler: [], sqlOnerilen: sql, tur: "diger" },
  duzenlenebilirTablo: (sql) => {
    const d = duzenlenebilirForUpdate(sql);
    return d?.duzenlenebilir ? d.tablo : null;
  },
  duzenlenebilir: (sql) => {
    const d = duzenlenebilirSorgu(sql) ?? duzenlenebilirForUpdate(sql);
    return d?.duzenlenebilir ? { tablo: d.tablo, sonEk: d.sonEk } : null;
  },
};
