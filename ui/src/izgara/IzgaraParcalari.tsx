// The result grid's parts around its rows: the header and filter row, the toolbar with find, export and the
// editing lock, the status line, the inline editing field, the menus and the record view. Each draws what the
// controller holds and answers through it.
import { useState, type CSSProperties, type MouseEvent as FareOlayi, type RefObject } from "react";
import { useMenuKapat } from "../ortak/menu-kapat";
import { arayuzMetin } from "../dil/metin";
import { hucreGorunumu, ikiliMi, resimTuru, sureYazisi, ROWID_KOLONU, type BicimAyari, type Hucre } from "../aktar/bicim";
import { degisiklikSayisi } from "./duzen";
import { genislikSinirla, type BulmaSonucu, type Satir, type Siralama } from "./model";
import { SATIR_NO_GENISLIGI } from "./IzgaraSatiri";
import type { IzgaraDenetcisi, IzgaraDurumu, MenuOgesi } from "./izgara-denetci";
import type { AktarimTuru, IzgaraDuzeni, IzgaraKilidi, SonucIzgarasiOzellikleri } from "./SonucIzgarasi";

const rozet = (s: Siralama | null, k: string) => (s?.kolon === k ? (s.yon === "artan" ? " ▲" : " ▼") : "");

export interface BaslikOzellikleri {
  d: IzgaraDenetcisi;
  kolonlar: readonly string[];
  gen: readonly number[];
  tipler: readonly (string | undefined)[];
  siralama: Siralama | null;
  donukSayisi: number;
  solKenar: readonly number[];
  toplamGenislik: number;
  filtreAcik: boolean;
  filtreler: Record<string, string>;
}

// The header and, when on, the filter row; a column's right edge drags its width.
export function IzgaraBasligi({ d, kolonlar, gen, tipler, siralama, donukSayisi, solKenar, toplamGenislik, filtreAcik, filtreler }: BaslikOzellikleri) {
  const sabitStil = (c: number): CSSProperties | undefined =>
    c < donukSayisi ? { position: "sticky", left: solKenar[c], zIndex: 1 } : undefined;
  const boyutla = (e: FareOlayi, kolon: string, ilkGen: number) => {
    e.preventDefault();
    e.stopPropagation();
    const x0 = e.clientX;
    let simdi = ilkGen;
    const hareket = (m: MouseEvent) => {
      simdi = genislikSinirla(ilkGen + m.clientX - x0);
      d.genislikGoster(kolon, simdi);
    };
    const bitir = () => {
      window.removeEventListener("mousemove", hareket);
      window.removeEventListener("mouseup", bitir);
      d.genislikKaydet({ ...d.durum.genislikler, [kolon]: simdi });
    };
    window.addEventListener("mousemove", hareket);
    window.addEventListener("mouseup", bitir);
  };
  return (
    <>
      <div className="izgara-baslik" style={{ width: toplamGenislik }} role="row">
        <div className="izgara-no izgara-kose" style={{ width: SATIR_NO_GENISLIGI }} />
        {kolonlar.map((k, c) => (
          <div
            key={k}
            role="columnheader"
            className={`izgara-bh${c < donukSayisi ? " donuk" : ""}`}
            style={{ width: gen[c], ...sabitStil(c) }}
            title={tipler[c] ? `${k} · ${tipler[c]}` : k}
            aria-sort={siralama?.kolon === k ? (siralama.yon === "artan" ? "ascending" : "descending") : undefined}
            onClick={() => d.siralamaDegistir(k)}
            onContextMenu={(e) => {
              e.preventDefault();
              d.menuAc({ x: e.clientX, y: e.clientY, tur: "baslik", kolon: k });
            }}
          >
            <span className="izgara-bh-ad">
              {k}
              {rozet(siralama, k)}
            </span>
            <span className="izgara-boyut" onMouseDown={(e) => boyutla(e, k, gen[c]!)} onClick={(e) => e.stopPropagation()} />
          </div>
        ))}
      </div>
      {filtreAcik && (
        <div className="izgara-filtre" style={{ width: toplamGenislik }}>
          <div className="izgara-no izgara-kose" style={{ width: SATIR_NO_GENISLIGI }} />
          {kolonlar.map((k, c) => (
            <div key={k} className="izgara-fh" style={{ width: gen[c], ...sabitStil(c) }}>
              <input
                value={filtreler[k] ?? ""}
                placeholder={arayuzMetin("grid.filtre-kolon", k)}
                aria-label={arayuzMetin("grid.filtre-kolon", k)}
                onChange={(e) => d.filtreYaz(k, e.target.value)}
              />
            </div>
          ))}
        </div>
      )}
    </>
  );
}

export interface AracOzellikleri {
  d: IzgaraDenetcisi;
  o: SonucIzgarasiOzellikleri;
  g: IzgaraDurumu;
  satirVar: boolean;
  bulma: BulmaSonucu | null;
  bulRef: RefObject<HTMLInputElement | null>;
}

// The toolbar: filter, find with its field and counter, record view, export and the editing lock.
export function IzgaraAraci({ d, o, g, satirVar, bulma, bulRef }: AracOzellikleri) {
  const { filtreAcik, bulAcik, aranan, regex, isabet, secim } = g;
  const isabetler = bulma?.isabetler ?? [];
  return (
    <div className="izgara-arac">
      <button type="button" aria-pressed={filtreAcik} title={arayuzMetin(filtreAcik ? "grid.filtre-gizle" : "grid.filtre-goster")} onClick={() => d.filtreAcKapat()}>
        {arayuzMetin("grid.filtre")}
      </button>
      <button type="button" aria-pressed={bulAcik} title={arayuzMetin("grid.ara-ipucu")} onClick={() => (bulAcik ? d.bulKapat() : d.bulAc())}>
        {arayuzMetin("grid.ara")}
      </button>
      <button type="button" title={arayuzMetin("grid.kayit-ipucu")} disabled={!satirVar} onClick={() => d.kayitAc(secim?.son.r ?? 0)}>
        {arayuzMetin("grid.kayit")}
      </button>
      <AktarMenusu tumu={!!o.tumunuAktar} onSec={(t) => d.aktar(t)} />
      {o.kilit && <KilitDugmeleri kilit={o.kilit} duzenleme={o.duzenleme ?? null} onSatirEkle={d.satirEkle} />}
      {bulAcik && (
        <span className="izgara-bul">
          <input
            ref={bulRef}
            value={aranan}
            placeholder={arayuzMetin("grid.ara-yer")}
            aria-label={arayuzMetin("grid.ara")}
            onChange={(e) => d.arananYaz(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") {
                e.preventDefault();
                d.isabetIlerle(e.shiftKey);
              } else if (e.key === "Escape") {
                e.preventDefault();
                e.stopPropagation();
                d.bulKapat();
              }
            }}
          />
          <label title={arayuzMetin("grid.ara-regex-ipucu")}>
            <input type="checkbox" checked={regex} onChange={(e) => d.regexAyarla(e.target.checked)} />
            .*
          </label>
          <span className="izgara-bul-sayac">
            {aranan === "" ? "" : isabetler.length === 0 ? arayuzMetin("grid.ara-yok") : `${Math.max(0, isabet) + 1}/${isabetler.length}${bulma?.fazla ? "+" : ""}`}
          </span>
          <button type="button" title={arayuzMetin("grid.ara-onceki")} onClick={() => d.isabetSec(isabet - 1)}>
            ↑
          </button>
          <button type="button" title={arayuzMetin("grid.ara-sonraki")} onClick={() => d.isabetSec(isabet + 1)}>
            ↓
          </button>
        </span>
      )}
    </div>
  );
}

export interface DurumSatiriOzellikleri {
  d: IzgaraDenetcisi;
  o: SonucIzgarasiOzellikleri;
  g: IzgaraDurumu;
  ayar: BicimAyari;
  // The loaded rows left by the filter.
  yukluSayisi: number;
}

// The status line: the row count, the time, an export's outcome, the selection's sum and the partial-result note.
export function IzgaraDurumSatiri({ d, o, g, ayar, yukluSayisi }: DurumSatiriOzellikleri) {
  const ozet = d.ozet(ayar);
  const kismi = d.kismiAnahtari();
  const yerel = ayar.dil === "tr" ? "tr-TR" : "en-US";
  return (
    <div className="izgara-durum" role="status">
      <span>
        {d.filtreVar() ? arayuzMetin("grid.satir-filtreli", yukluSayisi, o.satirlar.length) : arayuzMetin("grid.satir", o.satirlar.length)}
        {d.dahaVar() && ` ${arayuzMetin("grid.devam")}`}
      </span>
      {typeof o.sureMs === "number" && <span>{sureYazisi(o.sureMs, arayuzMetin("ortak.sn"))}</span>}
      {g.aktarDurumu && (
        <span data-testid="grid-aktar-sonuc" className={`izgara-aktar-sonuc ${g.aktarDurumu.tur}`}>
          {g.aktarDurumu.metin}
        </span>
      )}
      {ozet && <span className="izgara-ozet">{arayuzMetin("grid.ozet", ozet.toplam.toLocaleString(yerel), ozet.ortalama.toLocaleString(yerel), ozet.adet)}</span>}
      {kismi && (
        <span className="izgara-kismi">
          {arayuzMetin(kismi)}{" "}
          <button type="button" disabled={g.tumuGetiriliyor} onClick={() => void d.tumunuGetir()}>
            {arayuzMetin(g.tumuGetiriliyor ? "grid.tumu-getiriliyor" : "grid.tumunu-getir")}
          </button>
        </span>
      )}
    </div>
  );
}

// The inline editing field over a cell: Enter keeps the text, Escape drops it, Tab keeps it and moves on.
export function DuzenAlani({ d, metin, etiket }: { d: IzgaraDenetcisi; metin: string; etiket: string | undefined }) {
  return (
    <input
      className="izgara-alan"
      autoFocus
      value={metin}
      aria-label={etiket}
      onChange={(e) => d.alanYaz(e.target.value)}
      onMouseDown={(e) => e.stopPropagation()}
      onDoubleClick={(e) => e.stopPropagation()}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === "Enter") {
          e.preventDefault();
          d.alanBitir(true);
        } else if (e.key === "Escape") {
          e.preventDefault();
          d.alanBitir(false);
        } else if (e.key === "Tab") {
          e.preventDefault();
          d.alanBitir(true, e.shiftKey ? -1 : 1);
        }
      }}
      onBlur={() => d.alanBitir(true)}
    />
  );
}

export function IzgaraMenusu({ x, y, onKapat, children, testId }: { x: number; y: number; onKapat(): void; children: readonly MenuOgesi[]; testId?: string }) {
  useMenuKapat(true, "izgara-menu", onKapat);
  return (
    <div className="izgara-menu" role="menu" style={{ left: x, top: y }} data-testid={testId}>
      {children.map(([anahtar, yap, deger]) => (
        <button
          key={anahtar}
          type="button"
          role="menuitem"
          data-testid={testId ? anahtar.replace(".", "-") : undefined}
          onClick={() => {
            onKapat();
            yap();
          }}
        >
          {arayuzMetin(anahtar, deger)}
        </button>
      ))}
    </div>
  );
}

// The lock button of an editable result, and while editing: add row, apply and discard.
function KilitDugmeleri({ kilit, duzenleme, onSatirEkle }: { kilit: IzgaraKilidi; duzenleme: IzgaraDuzeni | null; onSatirEkle(): void }) {
  if (!kilit.acik) {
    return (
      <button
        type="button"
        className="izgara-kilit"
        data-testid="grid-kilit-ac"
        disabled={!kilit.duzenlenebilir}
        title={arayuzMetin(kilit.duzenlenebilir ? "grid.kilit-ac-ipucu" : "grid.kilit-kapali-ipucu")}
        onClick={() => kilit.ac()}
      >
        {arayuzMetin("grid.kilit-ac")}
      </button>
    );
  }
  const n = duzenleme ? degisiklikSayisi(duzenleme.duzen) : 0;
  return (
    <>
      <button type="button" className="izgara-kilit acik" data-testid="grid-kilit-kapat" aria-pressed title={arayuzMetin("grid.kilit-acik-ipucu")} onClick={() => kilit.kapat()}>
        {arayuzMetin("grid.kilit-acik")}
      </button>
      {duzenleme && (
        <button type="button" data-testid="grid-satir-ekle" title={arayuzMetin("grid.satir-ekle-ipucu")} onClick={onSatirEkle}>
          {arayuzMetin("grid.satir-ekle")}
        </button>
      )}
      {duzenleme && n > 0 && (
        <>
          <button type="button" className="birincil" data-testid="grid-uygula" title={arayuzMetin("grid.uygula-ipucu")} onClick={() => duzenleme.uygula()}>
            {arayuzMetin("grid.uygula", n)}
          </button>
          <button type="button" data-testid="grid-vazgec" onClick={() => duzenleme.vazgec()}>
            {arayuzMetin("grid.vazgec-duzenleme")}
          </button>
        </>
      )}
    </>
  );
}

function AktarMenusu({ tumu, onSec }: { tumu: boolean; onSec(t: AktarimTuru): void }) {
  const [acik, setAcik] = useState<{ x: number; y: number } | null>(null);
  const turler: [AktarimTuru, string][] = [
    ["csv", "grid.aktar-csv"],
    ["xlsx", "grid.aktar-xlsx"],
    ["insert", "grid.aktar-insert"],
    ["json", "grid.aktar-json"],
    ...(tumu ? ([["tumu", "grid.aktar-tumu"]] as [AktarimTuru, string][]) : []),
  ];
  return (
    <>
      <button
        type="button"
        data-testid="grid-aktar"
        title={arayuzMetin("grid.aktar-ipucu")}
        onClick={(e) => {
          const r = e.currentTarget.getBoundingClientRect();
          setAcik({ x: r.left, y: r.bottom });
        }}
      >
        {arayuzMetin("grid.aktar")}
      </button>
      {acik && (
        <IzgaraMenusu x={acik.x} y={acik.y} onKapat={() => setAcik(null)} testId="grid-aktar-menu">
          {turler.map(([t, a]) => [a, () => onSec(t)] as const)}
        </IzgaraMenusu>
      )}
    </>
  );
}

function resimAdresi(d: Hucre): string | null {
  if (!ikiliMi(d) || !d.taban64 || d.kesildi) return null;
  const tur = resimTuru(d.hex ?? "");
  return tur ? `data:image/${tur.toLowerCase()};base64,${d.taban64}` : null;
}

interface KayitOzellikleri {
  r: number;
  toplam: number;
  satir: Satir;
  kolonlar: string[];
  tipler: (string | undefined)[];
  ayar: BicimAyari;
  nullMetni: string;
  onGit(r: number): void;
  onKapat(): void;
}

// One row as a list of column and value; pictures are shown, other binary values as text or hex.
export function KayitGorunumu(p: KayitOzellikleri) {
  return (
    <div className="izgara-kayit" role="dialog" aria-label={arayuzMetin("grid.kayit-baslik", p.r + 1, p.toplam)}>
      <div className="izgara-kayit-ust">
        <strong>{arayuzMetin("grid.kayit-baslik", p.r + 1, p.toplam)}</strong>
        <button type="button" disabled={p.r === 0} onClick={() => p.onGit(p.r - 1)}>
          {arayuzMetin("grid.kayit-onceki")}
        </button>
        <button type="button" disabled={p.r >= p.toplam - 1} onClick={() => p.onGit(p.r + 1)}>
          {arayuzMetin("grid.kayit-sonraki")}
        </button>
        <button type="button" aria-label={arayuzMetin("ortak.kapat")} onClick={p.onKapat}>
          ×
        </button>
      </div>
      <dl>
        {p.kolonlar
          .filter((k) => k !== ROWID_KOLONU)
          .map((k, c) => {
            const d = p.satir[k];
            const resim = resimAdresi(d);
            const g = hucreGorunumu(d, p.tipler[c], p.ayar, p.nullMetni);
            return (
              <div key={k} className="izgara-kayit-satir">
                <dt>{k}</dt>
                <dd className={g.bos ? "bos" : undefined}>{resim ? <img src={resim} alt={k} /> : g.metin}</dd>
              </div>
            );
          })}
      </dl>
    </div>
  );
}
