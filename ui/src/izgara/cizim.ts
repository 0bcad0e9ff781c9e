// What the grid's view derives on a draw: the shown columns and rows (while editing with the new and the blank
// row), their types, the find hits; and the size of the scrolled area with the advance of the cells' font.
import { useLayoutEffect, useMemo, useState, type RefObject } from "react";
import { YENI_ONEKI } from "../aktar/duzenleme";
import { ROWID_KOLONU, type BicimAyari } from "../aktar/bicim";
import { yeniKimlik } from "./duzen";
import { bul, gorunenSiralar, gorunurKolonlar, tipOf, type Satir } from "./model";
import type { IzgaraDurumu } from "./izgara-denetci";
import { harfGenisligi } from "./IzgaraSatiri";
import type { SonucIzgarasiOzellikleri } from "./SonucIzgarasi";

export function useGorunenSatirlar(o: SonucIzgarasiOzellikleri, g: IzgaraDurumu, ayar: BicimAyari) {
  const { gizli, siralama, filtreler, bulAcik, aranan, regex } = g;
  const kolonlar = useMemo(() => gorunurKolonlar(o.kolonlar, gizli), [o.kolonlar, gizli]);
  // While editing, the new rows follow the loaded ones, and one blank row always ends the list.
  const dz = o.duzenleme ?? null;
  const degisenler = dz?.duzen.degisenler ?? null;
  const silinenler = useMemo(() => new Set(dz?.duzen.silinenler ?? []), [dz?.duzen.silinenler]);
  const tumSatirlar = useMemo<readonly Satir[]>(() => {
    if (!degisenler || !dz) return o.satirlar;
    const yeni = [...degisenler.keys()].filter((id) => id.startsWith(YENI_ONEKI));
    return [...o.satirlar, ...yeni.map((id) => ({ [ROWID_KOLONU]: id })), { [ROWID_KOLONU]: yeniKimlik(dz.duzen) }];
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.satirlar, degisenler]);
  const yuklu = useMemo(
    () => gorunenSiralar({ satirlar: o.satirlar, kolonlar: o.kolonlar, tipler: o.tipler, siralama, filtreler, ayar }),
    // The settings are read at render; a change re-renders through `tazele`.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [o.satirlar, o.kolonlar, o.tipler, siralama, filtreler, ayar.dil, ayar.sayiBicimi, ayar.tarihFormati, ayar.zamanDamgasiFormati],
  );
  const siralar = useMemo(() => {
    if (tumSatirlar === o.satirlar) return yuklu;
    const l = [...yuklu];
    for (let i = o.satirlar.length; i < tumSatirlar.length; i++) l.push(i);
    return l;
  }, [yuklu, tumSatirlar, o.satirlar]);
  const tipler = useMemo(() => kolonlar.map((k) => tipOf(o.kolonlar, o.tipler, k)), [kolonlar, o.kolonlar, o.tipler]);
  const bulma = useMemo(
    () => (bulAcik ? bul(aranan, regex, siralar, kolonlar, { satirlar: tumSatirlar, kolonlar: o.kolonlar, tipler: o.tipler, ayar }) : null),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [bulAcik, aranan, regex, siralar, kolonlar, tumSatirlar],
  );
  const isabetler = bulma?.isabetler ?? [];
  const isabetKumesi = useMemo(() => new Set(isabetler.map((h) => `${h.satir}:${h.kolon}`)), [isabetler]);
  return { kolonlar, dz, silinenler, tumSatirlar, yuklu, siralar, tipler, bulma, isabetler, isabetKumesi };
}

// The size of the scrolled area follows the element. The advance of the cells' monospaced font is measured with
// it (a zoom changes both; 0: not known, as where nothing is laid out).
export function useKapOlcusu(kapRef: RefObject<HTMLDivElement | null>) {
  const [yukseklik, setYukseklik] = useState(600);
  const [genislik, setGenislik] = useState(0);
  const [harfGen, setHarfGen] = useState(0);
  useLayoutEffect(() => {
    const el = kapRef.current;
    if (!el) return;
    const olc = () => {
      setYukseklik(el.clientHeight || 600);
      setGenislik(el.clientWidth);
      setHarfGen(harfGenisligi(el));
    };
    olc();
    const r = new ResizeObserver(olc);
    r.observe(el);
    return () => r.disconnect();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return { yukseklik, genislik, harfGen };
}
