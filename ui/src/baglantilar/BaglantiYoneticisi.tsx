// The connection manager: the saved definitions beside the form of one of them. It saves, tests, duplicates and
// deletes, assigns groups, exports and deletes in bulk, imports other tools' files and exports the list; it asks
// before unsaved changes are left (also when the window is closed or Escape is pressed), and hands a connect to the
// main window, which answers through the bridge. The state and the work are the controller's (denetci.ts); this
// only draws it.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { yerelDepo } from "../ayarlar/yerel-depo";
import { arayuzMetin } from "../dil/metin";
import type { BaglantilarOzellikleri } from "../pencere/gorunumler";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { renkleriOku } from "../solpanel/baglanti-listesi";
import { BaglantiFormu } from "./BaglantiFormu";
import {
  formDegisti,
  gruplariTopla,
  varsayilanYoneticiCagrilari,
  YoneticiDenetcisi,
  type YoneticiDurumu,
} from "./denetci";
import type { OkumaSonucu } from "./ice-aktar";
import { YoneticiListesi } from "./YoneticiListesi";
import "./yonetici.css";

// The password an import of encrypted entries asks for; skipping imports them without their passwords.
function ParolaSorusu({ d, o, parola }: { d: YoneticiDenetcisi; o: OkumaSonucu; parola: string }) {
  return (
    <form
      className="by-parola"
      onSubmit={(e) => {
        e.preventDefault();
        if (parola !== "") void d.aktar(o, parola);
      }}
    >
      <p>{arayuzMetin("by.ice-aktar-parola-sor")}</p>
      <input
        type="password"
        autoComplete="off"
        value={parola}
        placeholder={arayuzMetin("by.ice-aktar-parola-yer-tutucu")}
        aria-label={arayuzMetin("by.ice-aktar-parola-yer-tutucu")}
        onChange={(e) => d.parolaYaz(e.target.value)}
      />
      <div className="by-dugmeler">
        <button type="submit" className="birincil" disabled={parola === ""}>
          {arayuzMetin("by.ice-aktar-parola-aktar")}
        </button>
        <button type="button" onClick={() => void d.aktar(o, null)}>
          {arayuzMetin("by.ice-aktar-parola-atla")}
        </button>
      </div>
    </form>
  );
}

function Sorular({ d, g }: { d: YoneticiDenetcisi; g: YoneticiDurumu }) {
  const soru = g.soru;
  if (soru?.tur === "ayril")
    return (
      <OnayDiyalogu
        baslik={arayuzMetin("by.at-baslik")}
        mesaj={arayuzMetin("by.at-aciklama")}
        dugmeler={[
          { etiket: arayuzMetin("by.kaydet"), tur: "birincil", yap: () => soru.coz("kaydet") },
          { etiket: arayuzMetin("by.at"), tur: "tehlike", yap: () => soru.coz("at") },
        ]}
        onVazgec={() => soru.coz(null)}
      />
    );
  if (soru?.tur === "toplu-sil")
    return (
      <OnayDiyalogu
        mesaj={arayuzMetin("by.toplu-sil-onay", soru.adlar.length)}
        dugmeler={[{ etiket: arayuzMetin("by.toplu-sil"), tur: "tehlike", yap: () => d.topluSil(soru.adlar) }]}
        onVazgec={() => d.topluSilVazgec()}
      />
    );
  return null;
}

export default function BaglantiYoneticisi(p: BaglantilarOzellikleri) {
  const pRef = useRef(p);
  pRef.current = p;
  const [d] = useState(
    () =>
      new YoneticiDenetcisi(
        varsayilanYoneticiCagrilari({
          listeGitti: (l) => pRef.current.onListe(l),
          mesaj: (m) => pRef.current.onMesaj(m),
          baglan: (ad, s) => pRef.current.baglan(ad, s),
          kapat: () => pRef.current.onKapat(),
        }),
        { secim: p.secim, eylem: p.eylem, hata: p.hata },
      ),
  );
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const renkler = useMemo(() => renkleriOku(yerelDepo()), []);
  const gruplar = useMemo(() => gruplariTopla(g.tanimlar), [g.tanimlar]);
  const { kapatmaDenetle } = p;

  useEffect(() => d.listeyiGetir(), [d]);

  useEffect(() => {
    kapatmaDenetle(() => d.kapanabilir());
    return () => kapatmaDenetle(null);
  }, [kapatmaDenetle, d]);

  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented || d.katman) return;
      e.preventDefault();
      void d.kapatmayaCalis();
    };
    window.addEventListener("keydown", tus);
    return () => window.removeEventListener("keydown", tus);
  }, [d]);

  const form = g.form;
  return (
    <div className="pencere-cerceve by-pencere" data-gorunum="baglantilar">
      <YoneticiListesi
        tanimlar={g.tanimlar}
        yuklendi={g.liste !== null}
        listeHatasi={g.listeHatasi}
        acik={p.acik}
        secili={form.yuklenenAd}
        taslak={form.taslak && form.yuklenenAd === null}
        kutular={g.kutular}
        coklu={g.coklu}
        aranan={g.aranan}
        renkler={renkler}
        not={g.listeNotu}
        mesgul={g.listeMesgul}
        ek={g.parolaSorusu && <ParolaSorusu d={d} o={g.parolaSorusu} parola={g.parola} />}
        onAra={(a) => d.aramaYaz(a)}
        onYenile={() => d.listeyiGetir()}
        onSec={(ad) => void d.sec(ad)}
        onBaglan={(ad) => void d.satirBaglan(ad)}
        onKutu={(ad) => d.kutuDegistir(ad)}
        onTumu={(s, adlar) => d.tumunuSec(s, adlar)}
        onCoklu={(a) => d.cokluYap(a)}
        onGrupAta={(grup) => d.grupAta(grup)}
        onTopluDisaAktar={() => void d.disaAktar(false)}
        onTopluSil={() => d.topluSilSor()}
        onBitti={() => d.cokluBitti()}
        onYeni={() => void d.yeni()}
        onIceAktar={() => void d.iceAktarBaslat()}
        onDisaAktar={() => void d.disaAktar(true)}
      />
      <BaglantiFormu
        key={form.nesil}
        alanlar={form.alanlar}
        portMetni={form.portMetni}
        sifre={form.sifre}
        yeni={form.yuklenenAd === null}
        degisti={formDegisti(form)}
        acik={form.yuklenenAd !== null && p.acik.includes(form.yuklenenAd)}
        gruplar={gruplar}
        alanHatasi={form.alanHatasi}
        not={form.not}
        mesgul={g.mesgul}
        onAlan={(k) => d.alanYaz(k)}
        onPort={(m) => d.portYaz(m)}
        onSifre={(m) => d.sifreYaz(m)}
        onKaydet={() => void d.kaydet()}
        onTest={() => d.test()}
        onBaglan={(s) => void d.baglanFormdan(s)}
        onSil={() => d.sil()}
        onCogalt={() => void d.cogalt()}
        onKatman={(a) => (d.katman = a)}
      />
      <Sorular d={d} g={g} />
    </div>
  );
}
