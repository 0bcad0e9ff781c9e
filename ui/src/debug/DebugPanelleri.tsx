// The debugger's views in the main window's panels: the Breakpoints box of the left panel with its condition
// editor, and the Variables, Call stack and Stops sections of the bottom panel.
import { useEffect, useMemo, useState } from "react";
import { arayuzMetin } from "../dil/metin";
import { Katman } from "../ortak/Katman";
import { useMenuKapat } from "../ortak/menu-kapat";
import { birimAnahtari, etkinMi, siraliGruplar, type Breakpoint } from "./breakpoints";
import { debugDeposu, useDebug, useDebugSecimi } from ".";
import { wsSatiri, type DurakRaporu, type DurakSatiri } from "./depo";
import "./debug.css";

export interface BreakpointKutusuOzellikleri {
  acikBaglantilar: readonly string[];
  onKaynakAc(owner: string, tip: string, ad: string, satir: number): void;
  onayIste(metin: string, dugme: string): Promise<boolean>;
}

function KosulDuzenleyici({ bp, onKapat }: { bp: Breakpoint; onKapat(): void }) {
  const [metin, setMetin] = useState(bp.kosul ?? "");
  const kaydet = () => {
    debugDeposu().duzelt(bp, { kosul: metin });
    onKapat();
  };
  return (
    <Katman baslik={`${arayuzMetin("solpanel.bp-kosul")} · ${bp.owner}.${bp.ad}:${bp.satir}`} onVazgec={onKapat}>
      <label className="bp-kosul-etiket">
        {arayuzMetin("solpanel.bp-kosul-sor")}
        <input
          className="bp-kosul-girdi"
          autoFocus
          placeholder="v_sayac > 4"
          value={metin}
          onChange={(e) => setMetin(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              e.preventDefault();
              kaydet();
            }
          }}
        />
      </label>
      <p className="bp-kosul-ipucu">{arayuzMetin("solpanel.bp-kosul-ipucu")}</p>
      <div className="onay-dugmeler">
        <button type="button" onClick={onKapat}>
          {arayuzMetin("ortak.vazgec")}
        </button>
        <button type="button" className="birincil" onClick={kaydet}>
          {arayuzMetin("ortak.kaydet")}
        </button>
      </div>
    </Katman>
  );
}

export function BreakpointKutusu({ acikBaglantilar, onKaynakAc, onayIste }: BreakpointKutusuOzellikleri) {
  const { breakpoints } = useDebugSecimi((a) => ({ breakpoints: a.breakpoints, kararsiz: a.kararsizKosullar }));
  const depo = debugDeposu();
  const [eksik, setEksik] = useState<ReadonlySet<string>>(new Set());
  const [kosul, setKosul] = useState<Breakpoint | null>(null);
  const [indeks, setIndeks] = useState(0);
  const [menu, setMenu] = useState<{ bp: Breakpoint; yok: boolean; x: number; y: number } | null>(null);
  useMenuKapat(menu !== null, "solpanel-menu", () => setMenu(null));
  useEffect(() => {
    const f = () => setIndeks((n) => n + 1);
    window.addEventListener("talbr-indeks-degisti", f);
    return () => window.removeEventListener("talbr-indeks-degisti", f);
  }, []);

  // Which units are gone, per open connection; entries without a connection or of a closed one never take part.
  const birimler = [...new Set(breakpoints.filter((b) => b.baglanti).map((b) => `${b.baglanti}|${birimAnahtari(b)}`))].sort().join("\n");
  const acik = [...acikBaglantilar].sort().join("\n");
  useEffect(() => {
    let iptal = false;
    const liste = depo.anlik().breakpoints;
    void Promise.all(
      acikBaglantilar.map(async (bag) => {
        const s = await depo.eksikleriBul(bag, liste.filter((b) => b.baglanti === bag));
        return [...s].map((u) => `${bag}|${u}`);
      }),
    ).then((x) => !iptal && setEksik(new Set(x.flat())));
    return () => {
      iptal = true;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [birimler, acik, indeks]);

  const gruplar = useMemo(() => siraliGruplar(breakpoints), [breakpoints]);
  const eksikGirdiler = breakpoints.filter((b) => b.baglanti && eksik.has(`${b.baglanti}|${birimAnahtari(b)}`));
  if (breakpoints.length === 0) return <div className="solpanel-bos bp-bos">{arayuzMetin("solpanel.bp-yok")}</div>;
  return (
    <div className="bp-kutusu">
      {gruplar.map(({ anahtar, girdiler }) => {
        const ilk = girdiler[0]!;
        const yok = eksik.has(anahtar);
        const bag = ilk.baglanti;
        const bagIpucu = !bag
          ? arayuzMetin("solpanel.bp-baglanti-yok-ipucu")
          : acikBaglantilar.includes(bag)
            ? bag
            : arayuzMetin("solpanel.bp-baglanti-kapali-ipucu", bag);
        const birim = `${ilk.owner}.${ilk.ad}`;
        return (
          <div key={anahtar} className={`bp-grup${yok ? " yok" : ""}`} data-grup={anahtar}>
            <div className="bp-grup-baslik" title={yok ? arayuzMetin("solpanel.bp-birim-yok-ipucu", birim) : undefined}>
              <span className="bp-birim">{birim}</span>
              <span className="bp-sayi">({girdiler.length})</span>
              <span className="bp-baglanti" title={bagIpucu}>
                {" · "}
                {bag ?? arayuzMetin("solpanel.bp-baglanti-yok")}
              </span>
              {yok && <span className="bp-rozet">{arayuzMetin("solpanel.bp-birim-yok")}</span>}
              <span className="bp-bosluk" />
              <button
                type="button"
                className="bp-dugme"
                title={arayuzMetin("solpanel.bp-birim-sil", birim)}
                aria-label={arayuzMetin("solpanel.bp-birim-sil", birim)}
                onClick={() =>
                  void onayIste(arayuzMetin("solpanel.bp-birim-sil-onay", birim, girdiler.length), arayuzMetin("ortak.sil")).then(
                    (e) => e && depo.birimiSil(ilk.owner, ilk.tip, ilk.ad, ilk.baglanti ?? null),
                  )
                }
              >
                ✕
              </button>
            </div>
            {girdiler.map((b) => {
              const git = () => !yok && onKaynakAc(b.owner, b.tip, b.ad, b.satir);
              return (
                <div
                  key={b.satir}
                  className={`bp-satir${etkinMi(b) && !yok ? "" : " soluk"}${b.kosul ? " kosullu" : ""}${depo.kararsizMi(b.kosul) ? " kararsiz" : ""}`}
                  data-satir={b.satir}
                  onDoubleClick={git}
                  onContextMenu={(e) => {
                    e.preventDefault();
                    setMenu({ bp: b, yok, x: e.clientX, y: e.clientY });
                  }}
                >
                  <input
                    type="checkbox"
                    checked={etkinMi(b) && !yok}
                    disabled={yok}
                    title={yok ? arayuzMetin("solpanel.bp-birim-yok-ipucu", birim) : arayuzMetin("solpanel.bp-etkin")}
                    aria-label={arayuzMetin("solpanel.bp-etkin")}
                    onChange={(e) => depo.duzelt(b, { etkin: e.target.checked })}
                  />
                  <span className="bp-metin" onClick={git}>
                    <span>{arayuzMetin("solpanel.bp-satir", b.satir)}</span>
                    {b.kosul && (
                      <span className="bp-kosul" title={depo.kararsizMi(b.kosul) ? arayuzMetin("solpanel.bp-kosul-kararsiz") : undefined}>
                        {b.kosul}
                        {depo.kararsizMi(b.kosul) && <span className="bp-kararsiz" aria-label={arayuzMetin("solpanel.bp-kosul-kararsiz")}> ⚠</span>}
                      </span>
                    )}
                  </span>
                  <button type="button" className="bp-dugme" disabled={yok} title={arayuzMetin("solpanel.bp-git", b.satir)} aria-label={arayuzMetin("solpanel.bp-git", b.satir)} onClick={git}>
                    ↗
                  </button>
                  <button type="button" className="bp-dugme" title={arayuzMetin("solpanel.bp-kosul")} aria-label={arayuzMetin("solpanel.bp-kosul")} onClick={() => setKosul(b)}>
                    ?
                  </button>
                  <button type="button" className="bp-dugme" title={arayuzMetin("ortak.sil")} aria-label={arayuzMetin("ortak.sil")} onClick={() => depo.sil(b)}>
                    ✕
                  </button>
                </div>
              );
            })}
          </div>
        );
      })}
      <div className="bp-alt">
        {eksikGirdiler.length > 0 && (
          <button
            type="button"
            onClick={() => {
              const birimSayisi = new Set(eksikGirdiler.map((b) => `${b.baglanti}|${birimAnahtari(b)}`)).size;
              void onayIste(arayuzMetin("solpanel.bp-yok-temizle-onay", eksikGirdiler.length, birimSayisi), arayuzMetin("ortak.sil")).then(
                (e) => e && depo.silHepsi((b) => eksikGirdiler.includes(b)),
              );
            }}
          >
            {arayuzMetin("solpanel.bp-yok-temizle")}
          </button>
        )}
        <button
          type="button"
          onClick={() =>
            void onayIste(arayuzMetin("solpanel.bp-hepsi-sil-onay", breakpoints.length), arayuzMetin("ortak.sil")).then((e) => e && depo.silHepsi())
          }
        >
          {arayuzMetin("solpanel.listeyi-temizle")}
        </button>
      </div>
      {kosul && <KosulDuzenleyici bp={kosul} onKapat={() => setKosul(null)} />}
      {menu && (
        <div className="solpanel-menu bp-menu" role="menu" style={{ left: menu.x, top: menu.y }}>
          {[
            { metin: arayuzMetin("solpanel.bp-git", menu.bp.satir), kapali: menu.yok, yap: () => onKaynakAc(menu.bp.owner, menu.bp.tip, menu.bp.ad, menu.bp.satir) },
            {
              metin: arayuzMetin(etkinMi(menu.bp) ? "solpanel.bp-devre-disi" : "solpanel.bp-etkinlestir"),
              kapali: menu.yok,
              yap: () => depo.duzelt(menu.bp, { etkin: !etkinMi(menu.bp) }),
            },
            { metin: `${arayuzMetin("solpanel.bp-kosul")}…`, kapali: false, yap: () => setKosul(menu.bp) },
            { metin: arayuzMetin("ortak.sil"), kapali: false, yap: () => depo.sil(menu.bp) },
          ].map((o) => (
            <button
              key={o.metin}
              type="button"
              role="menuitem"
              disabled={o.kapali}
              onClick={() => {
                setMenu(null);
                o.yap();
              }}
            >
              {o.metin}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

// ---- the bottom panel ----

export interface AltBolumOzellikleri {
  onKaynakAc(owner: string, ad: string, namespace: number, satir: number): void;
  onWorksheetSatir(wsId: number, satir: number): void;
  onHata(e: unknown): void;
}

function DegerHucresi({ ad, deger, duzenlenir, onHata }: { ad: string; deger: string; duzenlenir: boolean; onHata(e: unknown): void }) {
  const [duzen, setDuzen] = useState<string | null>(null);
  if (duzen !== null)
    return (
      <input
        className="dbg-deger-girdi"
        autoFocus
        value={duzen}
        onChange={(e) => setDuzen(e.target.value)}
        onBlur={() => setDuzen(null)}
        onKeyDown={(e) => {
          if (e.key === "Escape") {
            e.stopPropagation();
            setDuzen(null);
          } else if (e.key === "Enter") {
            const metin = duzen;
            setDuzen(null);
            debugDeposu().ata(ad, metin).catch(onHata);
          }
        }}
      />
    );
  return (
    <span
      className="dbg-deger"
      title={duzenlenir ? arayuzMetin("alt.degisken-degistir") : undefined}
      onDoubleClick={() => duzenlenir && setDuzen(deger === "NULL" ? "" : deger)}
    >
      {deger}
    </span>
  );
}

export function DegiskenlerBolumu({ onHata }: AltBolumOzellikleri) {
  const { oturum } = useDebug();
  const [izleme, setIzleme] = useState("");
  const satirlar = oturum?.degiskenler ?? [];
  const durdu = oturum?.durum.durum === "Durdu" && !oturum.mesgul;
  return (
    <div className="dbg-bolum dbg-degiskenler">
      <div className="alt-arac">
        <input
          className="dbg-izleme-girdi"
          placeholder={arayuzMetin("alt.izleme-ipucu")}
          value={izleme}
          onChange={(e) => setIzleme(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              debugDeposu().izlemeEkle(izleme);
              setIzleme("");
            }
          }}
        />
      </div>
      {satirlar.length === 0 ? (
        <div className="alt-bos">{arayuzMetin("alt.degisken-yok")}</div>
      ) : (
        <table className="dbg-tablo">
          <tbody>
            {satirlar.map((r) => (
              <tr key={r.ad} className={`${r.degisti ? "degisti" : ""}${r.hata ? " hata" : ""}`} data-ad={r.ad}>
                <td className="dbg-izleme-isaret">{r.izleme && <span title={arayuzMetin("alt.izleme")}>◆</span>}</td>
                <td className="dbg-ad">{r.ad}</td>
                <td>
                  {r.neden === "ifade" ? (
                    <span className="dbg-deger">{arayuzMetin("alt.izleme-yalniz-degisken")}</span>
                  ) : r.neden === "kapsam" ? (
                    <span className="dbg-deger">{arayuzMetin("alt.degisken-kapsam-disi")}</span>
                  ) : (
                    <DegerHucresi ad={r.ad} deger={r.deger} duzenlenir={durdu && !r.hata} onHata={onHata} />
                  )}
                </td>
                <td className="dbg-sil">
                  {r.izleme && (
                    <button type="button" className="bp-dugme" aria-label={arayuzMetin("ortak.sil")} title={arayuzMetin("ortak.sil")} onClick={() => debugDeposu().izlemeSil(r.ad)}>
                      ✕
                    </button>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}

export function YiginBolumu({ onKaynakAc, onWorksheetSatir }: AltBolumOzellikleri) {
  const { oturum } = useDebug();
  const yigin = oturum?.yigin ?? [];
  if (yigin.length === 0) return <div className="alt-bos">{arayuzMetin("alt.yigin-yok")}</div>;
  // The debugged block's lines are the worksheet's, as the strip names them.
  const anonim = (program: string) => {
    const p = program.replace(/^\./, "");
    return !p || /__anonymous_block/i.test(p) || !p.includes(".");
  };
  const ac = (program: string, satir: number) => {
    const p = program.replace(/^\./, "");
    if (anonim(program)) {
      if (oturum) onWorksheetSatir(oturum.wsId, wsSatiri(satir));
      return;
    }
    const [owner = "", ad = ""] = p.split(".");
    onKaynakAc(owner, ad, 2, satir);
  };
  return (
    <table className="dbg-tablo dbg-yigin">
      <tbody>
        {yigin.map((c, i) => {
          const p = c.program.replace(/^\./, "");
          return (
            <tr
              key={i}
              tabIndex={0}
              title={arayuzMetin("alt.yigin-git", `${p}:${anonim(c.program) ? wsSatiri(c.satir) : c.satir}`)}
              onClick={() => ac(c.program, c.satir)}
              onKeyDown={(e) => e.key === "Enter" && ac(c.program, c.satir)}
            >
              <td className="dbg-no">{c.no}</td>
              <td>{p}</td>
              <td className="dbg-no">{anonim(c.program) ? wsSatiri(c.satir) : c.satir}</td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

const konumMetni = (r: DurakSatiri): string =>
  r.bitis ? arayuzMetin("alt.durak-bitis") : `${r.ad ? `${r.owner}.${r.ad}` : arayuzMetin("debug.anonim-blok")}:${r.satir}`;

function cubuk(deger: number, enBuyuk: number) {
  if (enBuyuk <= 0) return null;
  return <span className="dbg-cubuk" style={{ width: `${Math.max(2, (deger / enBuyuk) * 60)}%` }} />;
}

export function DuraklarBolumu({ onKaynakAc, onWorksheetSatir }: AltBolumOzellikleri) {
  const { durakRaporu: r, oturum } = useDebug();
  const [grup, setGrup] = useState(false);
  if (!r) return null;
  const sayi = r.duraklar.filter((d) => !d.bitis).length + r.atlanan;
  const son = r.duraklar[r.duraklar.length - 1];
  const durum = !r.bitti ? arayuzMetin("alt.durak-suruyor") : r.hata === "iptal" ? arayuzMetin("alt.durak-durduruldu") : r.hata;
  const git = (d: DurakSatiri) => {
    if (d.bitis) return;
    if (d.ad) onKaynakAc(d.owner, d.ad, d.namespace, d.satir);
    else onWorksheetSatir(r.wsId, d.satir);
  };
  return (
    <div className="dbg-bolum dbg-duraklar">
      <div className="alt-arac">
        <span className="dbg-ozet">
          {arayuzMetin("alt.durak-ozet", sayi, `${son?.toplamMs ?? 0} ms`)}
          {durum ? ` · ${durum}` : ""}
        </span>
        <label>
          <input type="checkbox" checked={grup} onChange={(e) => setGrup(e.target.checked)} /> {arayuzMetin("alt.durak-grup")}
        </label>
        {r.bitti && !oturum?.otomatik && (
          <button type="button" onClick={() => debugDeposu().durakRaporuKapat()}>
            {arayuzMetin("alt.durak-kapat")}
          </button>
        )}
      </div>
      {r.duraklar.length === 0 ? (
        <div className="alt-bos">{arayuzMetin("alt.durak-bos")}</div>
      ) : grup ? (
        <GrupluDuraklar r={r} git={git} />
      ) : (
        <DuzDuraklar r={r} git={git} />
      )}
    </div>
  );
}

function DuzDuraklar({ r, git }: { r: DurakRaporu; git(d: DurakSatiri): void }) {
  const enBuyuk = Math.max(0, ...r.duraklar.map((d) => d.sureMs));
  return (
    <>
      <table className="dbg-tablo">
        <thead>
          <tr>
            <th>#</th>
            <th>{arayuzMetin("alt.durak-konum")}</th>
            <th>{arayuzMetin("alt.durak-sure")}</th>
            <th>{arayuzMetin("alt.durak-toplam")}</th>
          </tr>
        </thead>
        <tbody>
          {r.duraklar.map((d) => (
            <tr
              key={d.sira}
              className={`${d.bitis ? "bitis" : ""}${enBuyuk > 0 && d.sureMs === enBuyuk ? " en-yavas" : ""}`}
              tabIndex={d.bitis ? undefined : 0}
              title={d.bitis ? undefined : arayuzMetin("alt.durak-git", konumMetni(d))}
              onClick={() => git(d)}
              onKeyDown={(e) => e.key === "Enter" && git(d)}
            >
              <td className="dbg-no">{d.bitis ? "" : d.sira}</td>
              <td>{konumMetni(d)}</td>
              <td className="dbg-sure">
                {cubuk(d.sureMs, enBuyuk)} {d.sureMs} ms
              </td>
              <td className="dbg-no">{d.toplamMs} ms</td>
            </tr>
          ))}
        </tbody>
      </table>
      {r.atlanan > 0 && <div className="alt-bos">{arayuzMetin("alt.durak-atlanan", r.atlanan)}</div>}
    </>
  );
}

function GrupluDuraklar({ r, git }: { r: DurakRaporu; git(d: DurakSatiri): void }) {
  const gruplar = new Map<string, { ilk: DurakSatiri; sayi: number; toplam: number }>();
  for (const d of r.duraklar) {
    const k = d.bitis ? "bitis" : `${d.owner}|${d.ad}|${d.namespace}|${d.satir}`;
    const g = gruplar.get(k) ?? { ilk: d, sayi: 0, toplam: 0 };
    g.sayi++;
    g.toplam += d.sureMs;
    gruplar.set(k, g);
  }
  const liste = [...gruplar.values()].sort((a, b) => b.toplam - a.toplam);
  const enBuyuk = Math.max(0, ...liste.map((g) => g.toplam));
  return (
    <table className="dbg-tablo">
      <thead>
        <tr>
          <th>{arayuzMetin("alt.durak-sayi")}</th>
          <th>{arayuzMetin("alt.durak-konum")}</th>
          <th>{arayuzMetin("alt.durak-sure")}</th>
          <th>{arayuzMetin("alt.durak-ort")}</th>
        </tr>
      </thead>
      <tbody>
        {liste.map((g) => (
          <tr key={g.ilk.sira} tabIndex={g.ilk.bitis ? undefined : 0} onClick={() => git(g.ilk)} onKeyDown={(e) => e.key === "Enter" && git(g.ilk)}>
            <td className="dbg-no">{g.sayi}</td>
            <td>{konumMetni(g.ilk)}</td>
            <td className="dbg-sure">
              {cubuk(g.toplam, enBuyuk)} {g.toplam} ms
            </td>
            <td className="dbg-no">{(g.toplam / g.sayi).toFixed(1)} ms</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
