// The main window's layout: registered as the main window's view, with the hooks of the window's start.
import { anaKancalariKaydet, type AnaPencereKancalari } from "../pencere/anaPencere";
import { gorunumKaydet } from "../pencere/gorunumler";
import AnaCerceve, { etkinKancalar } from "./AnaCerceve";

export { default as AnaCerceve, Cerceve, etkinKancalar, useCerceve } from "./AnaCerceve";

// The window's start runs once the frame is mounted; each hook goes to the frame mounted at that moment.
const ilet = <K extends keyof AnaPencereKancalari>(ad: K) =>
  ((...a: unknown[]) => (etkinKancalar.current?.[ad] as ((...x: unknown[]) => unknown) | undefined)?.(...a)) as NonNullable<
    AnaPencereKancalari[K]
  >;

export const cerceveKancalari: AnaPencereKancalari = {
  baglantiSlotuYaz: ilet("baglantiSlotuYaz"),
  dosyalariAc: ilet("dosyalariAc"),
  kisayollariKur: () => etkinKancalar.current?.kisayollariKur?.() ?? (() => {}),
  baglantilariYukle: ilet("baglantilariYukle"),
  izlemeDurumu: ilet("izlemeDurumu"),
  gitProjeleri: ilet("gitProjeleri"),
  gitProjelerDegisti: ilet("gitProjelerDegisti"),
  gitDurumTazele: ilet("gitDurumTazele"),
  menuSecimi: ilet("menuSecimi"),
  senkron: ilet("senkron"),
  zoomKur: () => etkinKancalar.current?.zoomKur?.() ?? (() => {}),
  metadataYenile: ilet("metadataYenile"),
  gitAyarlarKapandi: ilet("gitAyarlarKapandi"),
  izlenenDegisti: ilet("izlenenDegisti"),
  izlenenObjeAc: ilet("izlenenObjeAc"),
  baglan: (ad, yeniSifre) => etkinKancalar.current?.baglan?.(ad, yeniSifre) ?? Promise.resolve(null),
  baglantiListesiDegisti: ilet("baglantiListesiDegisti"),
  hataBildirIste: ilet("hataBildirIste"),
  debugBaglantisi: () => etkinKancalar.current?.debugBaglantisi?.() ?? null,
};

gorunumKaydet("ana", AnaCerceve);
anaKancalariKaydet(cerceveKancalari);
