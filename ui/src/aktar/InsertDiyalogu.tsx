// The INSERT script dialog: the target table, a preview of the first statements, copy and save.
import { useMemo, useState } from "react";
import { arayuzMetin } from "../dil/metin";
import { Katman } from "../ortak/Katman";
import { insertYaz, ONIZLEME_SATIRI, type InsertAyari } from "./insert";
import type { AktarimVerisi } from "./ortak";

export interface InsertDiyaloguOzellikleri {
  veri: AktarimVerisi;
  ayar: InsertAyari;
  tablo: string;
  onKopyala(metin: string): void;
  onKaydet(tablo: string): void;
  onKapat(): void;
}

export function InsertDiyalogu(p: InsertDiyaloguOzellikleri) {
  const [tablo, setTablo] = useState(p.tablo);
  const yer = "SCHEMA.TABLE";
  const n = p.veri.satirlar.length;
  // The preview uses the cells as they are (a cut binary value as its cut hex); copy and save give the whole.
  const onizleme = useMemo(() => insertYaz(p.veri, tablo.trim() || yer, p.ayar, ONIZLEME_SATIRI).metin, [p.veri, p.ayar, tablo]);
  return (
    <Katman baslik={arayuzMetin("grid.insert-baslik")} onVazgec={p.onKapat}>
      <div data-testid="insert-modal" className="aktar-insert">
        <label>
          {arayuzMetin("grid.insert-tablo")}{" "}
          <input data-testid="insert-tablo" value={tablo} placeholder={yer} autoFocus onChange={(e) => setTablo(e.target.value)} />
        </label>
        <p>{arayuzMetin("grid.insert-ipucu", n)}</p>
        <pre className="aktar-onizleme">{onizleme}</pre>
        <p className="aktar-not">
          {n > ONIZLEME_SATIRI ? arayuzMetin("grid.insert-onizleme-kismi", n, ONIZLEME_SATIRI) : arayuzMetin("grid.insert-onizleme-tam", n)}
        </p>
        <div className="onay-dugmeler">
          <button type="button" onClick={() => p.onKopyala(insertYaz(p.veri, tablo.trim() || yer, p.ayar).metin)}>
            {arayuzMetin("ortak.kopyala")}
          </button>
          <button type="button" onClick={p.onKapat}>
            {arayuzMetin("ortak.vazgec")}
          </button>
          <button type="button" data-testid="insert-kaydet" className="birincil" disabled={!tablo.trim() || n === 0} onClick={() => p.onKaydet(tablo.trim())}>
            {arayuzMetin("grid.insert-kaydet")}
          </button>
        </div>
      </div>
    </Katman>
  );
}
