// What each panel of the main window's left stack draws, from the frame's controller and the hooks it holds.
import type { useAnaGit } from "../git/anaGit";
import type { useDebugCercevesi } from "../debug/cerceve";
import type { PanelKimligi } from "../depolar/paneller";
import { hataMetni } from "../hata/aciklama";
import { NesneAgaci } from "../agac/NesneAgaci";
import { gitAyarlariniAc } from "../git/anaGit";
import { GitPaneli } from "../git/GitPaneli";
import { DbaPaneli } from "../dba/DbaPaneli";
import BaglantilarPaneli from "../solpanel/BaglantilarPaneli";
import SonPaneli from "../solpanel/SonPaneli";
import SorgularPaneli from "../solpanel/SorgularPaneli";
import WorksheetlerPaneli from "../solpanel/WorksheetlerPaneli";
import YerImleriPaneli from "../solpanel/YerImleriPaneli";
import UzunIslerPaneli from "../solpanel/UzunIslerPaneli";
import { tipi, type CerceveDenetcisi, type CerceveDurumu } from "./cerceve-denetci";

export interface PanelOrtami {
  c: CerceveDenetcisi;
  g: CerceveDurumu;
  git: ReturnType<typeof useAnaGit>;
  dbg: ReturnType<typeof useDebugCercevesi>;
  // Where the Git panel puts its tools, in the panel's header.
  gitPanelAracYeri: HTMLElement | null;
}

export function panelIcerigi({ c, g, git, dbg, gitPanelAracYeri }: PanelOrtami, id: PanelKimligi) {
  const d = g.baglanti;
  const aktif = d.aktifBaglanti;
  const { elden, mesaj, onayIste, iste } = c;
  const { wsListesi } = g;
  switch (id) {
    case "baglantilar":
      return (
        <BaglantilarPaneli
          baglantilar={d.baglantilar}
          yuklendi={d.baglantilarYuklendi}
          acikBaglantilar={d.acikBaglantilar}
          aktifBaglanti={aktif}
          baglaniyor={d.baglaniyor}
          hatalar={d.baglantiHatalari}
          eylemler={c.baglantiPaneliEylemleri}
          aramaIstegi={g.baglantiAramaIstegi}
          agac={(ad, etkinlestir) => (
            <NesneAgaci
              // A new tree when the connection opens or closes too: a tree loads its owners once, and one made
              // while the connection was still opening would keep the closed connection's empty list.
              key={`${ad}:${g.agacSurumu}:${d.acikBaglantilar.includes(ad) ? "acik" : "kapali"}`}
              baglanti={d.acikBaglantilar.includes(ad) ? ad : null}
              kullanici={d.kimlikler[ad]?.kul ?? null}
              etkinlestir={etkinlestir}
              onObjeAc={elden.onObjeAc}
              onVeriSorgula={elden.onVeriSorgula}
              onDerle={elden.onDerle}
              onDdlAc={elden.onDdlAc}
              onTestBlogu={elden.onTestBlogu}
              onBagimliliklar={elden.onBagimliliklar}
              onDisaAktar={elden.onDisaAktar}
              onVeriAktar={(owner, tablo) => c.iceAktarAc({ baglanti: ad, owner, tablo })}
              onSorguAc={(sql, baslik) => iste("kayitliSorguIstek", { sql, baslik })}
              onMesaj={mesaj}
            />
          )}
        />
      );
    case "son":
    case "favori":
      return (
        <SonPaneli
          tur={id}
          onObjeAc={elden.onObjeAc}
          onSonSqlAc={elden.onSonSqlAc}
          onDosyaAc={elden.onDosyaAc}
          onVeriSorgula={elden.onVeriSorgula}
          onDisaAktar={elden.onDisaAktar}
          onMesaj={mesaj}
          onayIste={onayIste}
        />
      );
    case "sorgular":
      return <SorgularPaneli onKayitliSorguAc={elden.onKayitliSorguAc} />;
    case "worksheets":
      return (
        <WorksheetlerPaneli
          satirlar={wsListesi.map((w) => ({ id: w.id, baslik: w.baslik, sabit: w.sabit, kirli: w.kirli, ayri: w.ayrik }))}
          onSec={(id) => iste("worksheetAktifIstek", { id })}
          onKapat={(id) => iste("worksheetKapatIstek", { id })}
          onGeriAl={(id) => iste("worksheetKapatIstek", { id })}
        />
      );
    case "yerimleri":
      return (
        <YerImleriPaneli
          worksheetler={wsListesi.map((w) => ({ id: w.wsId, baslik: w.baslik }))}
          onYerImineGit={(anahtar, satir) => iste("yerImiIstek", { anahtar, satir })}
        />
      );
    case "git":
      return (
        <GitPaneli
          projeler={git.projeler}
          aktifBaglanti={aktif}
          prod={tipi(d, aktif) === "prod"}
          yenileAnahtari={String(git.tazeleAnahtari)}
          acikDosya={wsListesi.find((w) => w.aktif)?.yol ?? null}
          gosterIstek={g.gitGosterIstek}
          aracYeri={gitPanelAracYeri}
          onDosyaAc={(f) => iste("dosyaIstek", { dosyalar: [f] })}
          onBetikAc={(baslik, sql) => iste("sorguIstek", { sql, baslik, kip: false })}
          onGitSayfasi={(proje, yol) => iste("gitHedefIstek", { proje, yol })}
          onAyarlar={() => void gitAyarlariniAc(null, aktif).catch((e: unknown) => mesaj(hataMetni(e), "hata"))}
          onMesaj={mesaj}
        />
      );
    case "dba":
      return <DbaPaneli aktifBaglanti={aktif} onSec={elden.onDbaGorunum} />;
    case "isler":
      return <UzunIslerPaneli d={c.isler} />;
    case "breakpoints":
      return dbg.breakpointKutusu;
    default:
      // The views of this panel are not in this build.
      return <div className="solpanel-bos" />;
  }
}
