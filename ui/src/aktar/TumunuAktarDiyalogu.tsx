// The export-all dialog: path, progress with the session note, cancel, and the outcome.
import { useEffect, useRef, useState } from "react";
import { dosyaYoluSor, disaAktarIptal, disaAktarTumu } from "../cagri/sarmalayicilar";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { Katman } from "../ortak/Katman";
import { denetliAbone } from "../pencere/gonderen";
import { tumunuAktar, type TumuIlerlemesi, type TumuSonucu, type TumunuAktarCagrilari, type TumunuAktarDurumu, type TumunuAktarIstegi } from "./tumunu-aktar";

export const ILERLEME_OLAYI = "disa-aktar-ilerleme";

const yolOf = (r: unknown): string | null => {
  if (typeof r === "string") return r || null;
  const y = (r as { yol?: unknown } | null)?.yol;
  return typeof y === "string" && y ? y : null;
};

export const CEKIRDEK_CAGRILARI: TumunuAktarCagrilari = {
  yolSor: async (ad) => yolOf(await dosyaYoluSor(ad)),
  aktar: async (yol, baglanti, sql, oturum, ilerleme) => {
    // The core's progress of this window only; subscribed before the export starts.
    const abonelik = denetliAbone<TumuIlerlemesi>(ILERLEME_OLAYI, (i) => {
      if (typeof i?.satir === "number") ilerleme({ satir: i.satir, ayniOturum: i.ayniOturum === true });
    });
    await abonelik.hazir;
    try {
      return await disaAktarTumu<TumuSonucu>(yol, baglanti, sql, oturum);
    } finally {
      abonelik.bitir();
    }
  },
  iptal: () => disaAktarIptal(),
};

export function TumunuAktarDiyalogu({ istek, cagrilar = CEKIRDEK_CAGRILARI, onKapat }: { istek: TumunuAktarIstegi; cagrilar?: TumunuAktarCagrilari; onKapat(): void }) {
  const [d, setD] = useState<TumunuAktarDurumu>({ tur: "yol" });
  const iptal = useRef<AbortController | null>(null);
  const [iptalIstendi, setIptalIstendi] = useState(false);
  const kapat = useRef(onKapat);
  kapat.current = onKapat;
  useEffect(() => {
    let canli = true;
    const denetci = new AbortController();
    iptal.current = denetci;
    void tumunuAktar(istek, cagrilar, denetci.signal, (s) => {
      if (!canli) return;
      if (s.tur === "kapandi") kapat.current();
      else setD(s);
    });
    return () => {
      canli = false;
      denetci.abort();
    };
  }, [istek, cagrilar]);
  const suruyor = d.tur === "yol" || d.tur === "yaziliyor";
  const oturumNotu = (ayni: boolean | null) =>
    ayni === null ? null : (
      <p data-testid="disa-aktar-tumu-oturum" className={ayni ? "aktar-not" : "aktar-uyari"}>
        {arayuzMetin(ayni ? "grid.aktar-tumu-ayni-oturum" : "grid.aktar-tumu-ayri-oturum")}
      </p>
    );
  return (
    <Katman baslik={arayuzMetin("grid.aktar-tumu-baslik")} onVazgec={() => !suruyor && kapat.current()}>
      <div data-testid="disa-aktar-tumu-modal" className="aktar-tumu">
        {d.tur === "yol" && <p>{arayuzMetin("grid.aktar-tumu-yol-seciliyor")}</p>}
        {d.tur === "yaziliyor" && (
          <>
            <p data-testid="disa-aktar-tumu-ilerleme">{arayuzMetin("grid.aktar-tumu-yaziliyor", sayiMetni(d.satir))}</p>
            {oturumNotu(d.ayniOturum)}
          </>
        )}
        {d.tur === "bitti" && (
          <>
            <p data-testid="disa-aktar-tumu-bitti">{arayuzMetin("grid.aktar-tumu-bitti", sayiMetni(d.satir), d.yol)}</p>
            {d.kesilen > 0 && <p className="aktar-uyari">{arayuzMetin("grid.aktar-tumu-kesilen", sayiMetni(d.kesilen))}</p>}
            {d.eksikIkili > 0 && <p className="aktar-uyari">{arayuzMetin("grid.aktar-ikili-eksik", sayiMetni(d.eksikIkili))}</p>}
            {oturumNotu(d.ayniOturum)}
          </>
        )}
        {d.tur === "iptal" && <p data-testid="disa-aktar-tumu-iptal-edildi">{arayuzMetin("grid.aktar-tumu-iptal-edildi")}</p>}
        {d.tur === "hata" && (
          <p data-testid="disa-aktar-tumu-hata" className="aktar-uyari">
            {d.metin}
          </p>
        )}
        <div className="onay-dugmeler">
          {suruyor ? (
            <button
              type="button"
              data-testid="disa-aktar-tumu-iptal"
              disabled={iptalIstendi || d.tur === "yol"}
              onClick={() => {
                iptal.current?.abort();
                setIptalIstendi(true);
              }}
            >
              {arayuzMetin("ortak.vazgec")}
            </button>
          ) : (
            <button type="button" data-testid="disa-aktar-tumu-kapat" className="birincil" autoFocus onClick={() => kapat.current()}>
              {arayuzMetin("grid.aktar-tumu-tamam")}
            </button>
          )}
        </div>
      </div>
    </Katman>
  );
}
