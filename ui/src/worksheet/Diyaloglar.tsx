// The bind dialog and the big-table estimate dialog of a run.
import { useState } from "react";
import { Katman } from "../ortak/Katman";
import { arayuzMetin } from "../dil/metin";
import type { BindSatiri, BindTipi } from "./bindler";
import type { Diyalog } from "./denetci";
import { tahminSuresiMetni } from "../sql";

export function BindDiyalogu({ satirlar, onCevap }: { satirlar: BindSatiri[]; onCevap(s: BindSatiri[] | null): void }) {
  const [s, setS] = useState(satirlar);
  const guncelle = (i: number, p: Partial<BindSatiri>) => setS((l) => l.map((x, j) => (j === i ? { ...x, ...p } : x)));
  return (
    <Katman baslik={arayuzMetin("ws.bind-baslik")} onVazgec={() => onCevap(null)}>
      <form
        className="ws-bind"
        onSubmit={(e) => {
          e.preventDefault();
          onCevap(s);
        }}
      >
        {s.map((b, i) => (
          <div className="ws-bind-satir" key={`${b.tur}:${b.ad}`}>
            <label>
              <span className="ws-bind-ad">{(b.tur === "bind" ? ":" : "&") + b.ad}</span>
              <input autoFocus={i === 0} value={b.deger} aria-label={(b.tur === "bind" ? ":" : "&") + b.ad} onChange={(e) => guncelle(i, { deger: e.target.value })} />
            </label>
            {b.tur === "bind" && (
              <select aria-label={arayuzMetin("ws.bind-tip")} value={b.tip} onChange={(e) => guncelle(i, { tip: e.target.value as BindTipi })}>
                <option value="metin">{arayuzMetin("ws.bind-metin")}</option>
                <option value="sayi">{arayuzMetin("ws.bind-sayi")}</option>
              </select>
            )}
            {b.sonlar.length > 0 && (
              <span className="ws-bind-sonlar">
                {arayuzMetin("ws.bind-son")}
                {b.sonlar.map((d) => (
                  <button type="button" key={d} className="ws-cip" onClick={() => guncelle(i, { deger: d })}>
                    {d}
                  </button>
                ))}
              </span>
            )}
          </div>
        ))}
        <div className="onay-dugmeler">
          <button type="submit" className="birincil">
            {arayuzMetin("ws.bind-calistir")}
          </button>
          <button type="button" onClick={() => onCevap(null)}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </div>
      </form>
    </Katman>
  );
}

type Kestirim = Extract<Diyalog, { tur: "kestirim" }>;

const boyut = (mb: number) => (mb >= 1024 ? `${(mb / 1024).toFixed(1)} GB` : `${Math.round(mb)} MB`);

export function KestirimDiyalogu({ d, onCevap }: { d: Kestirim; onCevap(secim: "vazgec" | "calistir" | "arka-plan", sql: string): void }) {
  const ilk = d.kestir(false, 1);
  const [online, setOnline] = useState(false);
  const [paralel, setParalel] = useState(false);
  const k = d.kestir(online, paralel ? 8 : 1);
  return (
    <Katman baslik={arayuzMetin("kestirim.baslik")} onVazgec={() => onCevap("vazgec", d.sql)}>
      <p>
        <strong>{d.owner ? `${d.owner}.${d.tablo}` : d.tablo}</strong> · {boyut(d.mb)}
        {d.satir > 0 && ` · ${arayuzMetin("kestirim.satir", d.satir)}`}
      </p>
      <p>{arayuzMetin("kestirim.tahmin", tahminSuresiMetni(k.tahminSn))}</p>
      {ilk.oneriler.includes("online") && (
        <label>
          <input type="checkbox" checked={online} onChange={(e) => setOnline(e.target.checked)} /> {arayuzMetin("kestirim.online")}
        </label>
      )}
      {ilk.oneriler.includes("paralel") && (
        <label>
          <input type="checkbox" checked={paralel} onChange={(e) => setParalel(e.target.checked)} /> {arayuzMetin("kestirim.paralel", 8)}
        </label>
      )}
      <pre className="ws-onizleme">{k.sqlOnerilen}</pre>
      <p className="ws-not">{arayuzMetin("kestirim.not")}</p>
      <div className="onay-dugmeler">
        <button type="button" onClick={() => onCevap("vazgec", d.sql)}>
          {arayuzMetin("ortak.vazgec")}
        </button>
        <button type="button" onClick={() => onCevap("arka-plan", k.sqlOnerilen)}>
          {arayuzMetin("kestirim.arka-plan")}
        </button>
        <button type="button" className="birincil" onClick={() => onCevap("calistir", k.sqlOnerilen)}>
          {arayuzMetin("kestirim.calistir")}
        </button>
      </div>
    </Katman>
  );
}
