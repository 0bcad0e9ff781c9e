// Where the main window's wizards and approved-statement dialogs open: any view asks with `sihirbazAc`, the
// layer mounted in the frame shows one at a time with the connection's production flag and owner list.
import { useEffect, useState } from "react";
import { agacOwnerlar } from "../cagri/sarmalayicilar";
import type { YeniTuru } from "../kisayol/menu";
import { tembelGorunum } from "../pencere/tembel";
import type { TabloBilgisi } from "./alanlar";
import type { SihirbazOrtak } from "./ortak";
import type { MevcutKolon } from "./TabloSihirbazlari";
import type { KisitTuru, YeniObjeTuru } from "./uretec";

// The wizards load the first time one opens (or once the main window is up), in a box over the window meanwhile.
const tablolar = () => import("./TabloSihirbazlari");
const KATMAN = { katman: true };
const GrantSihirbazi = tembelGorunum(() => tablolar().then((m) => m.GrantSihirbazi), KATMAN);
const IndeksSihirbazi = tembelGorunum(() => tablolar().then((m) => m.IndeksSihirbazi), KATMAN);
const KisitSihirbazi = tembelGorunum(() => tablolar().then((m) => m.KisitSihirbazi), KATMAN);
const KolonSihirbazi = tembelGorunum(() => tablolar().then((m) => m.KolonSihirbazi), KATMAN);
const SequenceSihirbazi = tembelGorunum(() => tablolar().then((m) => m.SequenceSihirbazi), KATMAN);
const TabloSihirbazi = tembelGorunum(() => tablolar().then((m) => m.TabloSihirbazi), KATMAN);
const TriggerSihirbazi = tembelGorunum(() => tablolar().then((m) => m.TriggerSihirbazi), KATMAN);
const YeniObjeSihirbazi = tembelGorunum(() => import("./YeniObjeSihirbazi").then((m) => m.YeniObjeSihirbazi), KATMAN);
const OnayliIfadeDiyalogu = tembelGorunum(
  () => import("../sema/OnayliIfadeDiyalogu").then((m) => m.OnayliIfadeDiyalogu),
  KATMAN,
);

// One statement for the approved-statement dialog; `sql` gets the option box's tick and the input's text.
export interface TekIfadeIstegi {
  baslik: string;
  sql(secenek: boolean, girdi: string): string;
  tehlike?: boolean;
  uyari?: string;
  secenek?: string;
  girdi?: { etiket: string; gizli?: boolean; temizle?(x: string): string };
  tur?: "dba" | "ddl";
  // After the message (e.g. open the renamed table).
  sonra?(girdi: string): void;
}

// `bitti`: the asking view's own follow-up once the wizard ran (e.g. the describe view reloads).
export type SihirbazIstegi = { baglanti?: string | null; owner?: string; bilgi?: Partial<TabloBilgisi>; bitti?(): void } & (
  | { tur: "tablo" }
  | { tur: "sequence"; ad?: string }
  | { tur: "indeks" | "trigger"; tablo?: string }
  | { tur: "kisit"; tablo: string; kisitTuru: KisitTuru }
  | { tur: "kolon"; tablo: string; kolon?: MevcutKolon }
  | { tur: "grant"; tablo: string }
  | { tur: "yeni"; nesne: YeniObjeTuru }
  | { tur: "ifade"; ifade: TekIfadeIstegi }
);

export const SIHIRBAZ_OLAYI = "talbr-sihirbaz";

export function sihirbazAc(istek: SihirbazIstegi): void {
  window.dispatchEvent(new CustomEvent(SIHIRBAZ_OLAYI, { detail: istek }));
}

// What a type of the new-object menu opens.
export function yeniIstegi(tur: YeniTuru | YeniObjeTuru, owner?: string): SihirbazIstegi {
  if (tur === "table") return { tur: "tablo", owner };
  if (tur === "sequence") return { tur: "sequence", owner };
  if (tur === "index") return { tur: "indeks", owner };
  if (tur === "trigger") return { tur: "trigger", owner };
  return { tur: "yeni", nesne: tur, owner };
}

export interface SihirbazKatmaniOzellikleri {
  aktifBaglanti: string | null;
  bilgi(baglanti: string): { prod: boolean; kullanici: string | null };
  onMesaj(metin: string): void;
  onObjeAc(owner: string, tip: string, ad: string): void;
}

const buyuk = (s: string | null | undefined) => (s ?? "").toLocaleUpperCase("en-US");

export function SihirbazKatmani(p: SihirbazKatmaniOzellikleri) {
  const [istek, setIstek] = useState<(SihirbazIstegi & { no: number }) | null>(null);
  const [ownerlar, setOwnerlar] = useState<string[]>([]);
  useEffect(() => {
    let no = 0;
    const dinle = (e: Event) => setIstek({ ...((e as CustomEvent).detail as SihirbazIstegi), no: ++no });
    window.addEventListener(SIHIRBAZ_OLAYI, dinle);
    return () => window.removeEventListener(SIHIRBAZ_OLAYI, dinle);
  }, []);
  const baglanti = istek ? (istek.baglanti ?? p.aktifBaglanti) : null;
  const b = baglanti ? p.bilgi(baglanti) : { prod: false, kullanici: null };
  const kullanici = buyuk(b.kullanici) || null;
  const owner = istek?.owner ?? kullanici ?? "";
  useEffect(() => {
    if (!istek) return;
    const ilk = [...new Set([owner, kullanici ?? ""].filter(Boolean))];
    setOwnerlar(ilk);
    if (!baglanti) return;
    let gecerli = true;
    agacOwnerlar<{ owner?: unknown }[]>(baglanti).then(
      (l) => {
        if (!gecerli || !Array.isArray(l)) return;
        setOwnerlar([...new Set([...ilk, ...l.map((x) => String(x?.owner ?? "")).filter(Boolean)])]);
      },
      () => {},
    );
    return () => {
      gecerli = false;
    };
  }, [istek?.no]);
  if (!istek) return null;

  const ortak: SihirbazOrtak = {
    baglanti,
    prod: b.prod,
    owner,
    ownerlar,
    onKapat: () => setIstek((i) => (i?.no === istek.no ? null : i)),
    onBitti: (m) => {
      p.onMesaj(m);
      istek.bitti?.();
    },
    onAc: p.onObjeAc,
  };
  const k = istek.no;
  switch (istek.tur) {
    case "tablo":
      return <TabloSihirbazi key={k} {...ortak} />;
    case "sequence":
      return <SequenceSihirbazi key={k} {...ortak} ad={istek.ad} />;
    case "indeks":
      return <IndeksSihirbazi key={k} {...ortak} tablo={istek.tablo} bilgi={istek.bilgi} />;
    case "trigger":
      return <TriggerSihirbazi key={k} {...ortak} tablo={istek.tablo} bilgi={istek.bilgi} />;
    case "kisit":
      return <KisitSihirbazi key={k} {...ortak} tablo={istek.tablo} tur={istek.kisitTuru} bilgi={istek.bilgi} />;
    case "kolon":
      return <KolonSihirbazi key={k} {...ortak} tablo={istek.tablo} kolon={istek.kolon} bilgi={istek.bilgi} />;
    case "grant":
      return <GrantSihirbazi key={k} {...ortak} tablo={istek.tablo} />;
    case "yeni":
      return <YeniObjeSihirbazi key={k} {...ortak} tur={istek.nesne} kullanici={kullanici} />;
    case "ifade":
      return <TekIfade key={k} ortak={ortak} istek={istek.ifade} />;
  }
}

function TekIfade({ ortak, istek }: { ortak: SihirbazOrtak; istek: TekIfadeIstegi }) {
  const [secenek, setSecenek] = useState(false);
  const [girdi, setGirdi] = useState("");
  return (
    <OnayliIfadeDiyalogu
      baslik={istek.baslik}
      sql={istek.sql(secenek, girdi)}
      baglanti={ortak.baglanti}
      prod={ortak.prod}
      tehlike={istek.tehlike}
      uyari={istek.uyari}
      tur={istek.tur}
      secenek={istek.secenek ? { etiket: istek.secenek, isaretli: secenek, onDegis: setSecenek } : undefined}
      girdi={
        istek.girdi
          ? { etiket: istek.girdi.etiket, gizli: istek.girdi.gizli, deger: girdi, onDegis: (x) => setGirdi(istek.girdi?.temizle ? istek.girdi.temizle(x) : x) }
          : undefined
      }
      onKapat={ortak.onKapat}
      onBitti={(m) => {
        ortak.onBitti(m);
        istek.sonra?.(girdi);
      }}
    />
  );
}

