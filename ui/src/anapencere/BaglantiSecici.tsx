// The top bar's connection selector: a button that shows the current choice and opens a list of its own, with
// the groups, the keys and the type-ahead of the selector model.
import { useCallback, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import type { BaglantiKaydi } from "../sekme/arayuz";
import { secilebilir, seciciGirdileri, yazarakBul, YAZARAK_BUL_BASLANGIC, type SeciciGirdisi } from "../solpanel/secici";

export interface BaglantiSeciciOzellikleri {
  baglantilar: readonly BaglantiKaydi[];
  acikBaglantilar: readonly string[];
  hatalar?: Readonly<Record<string, string>>;
  // The connecting name, else the active one, else null.
  deger: string | null;
  onSec(ad: string | null): void;
  onYonet(): void;
}

const GRUP_BASLIGI = { acik: "ustbar.acik-baglantilar", prod: "ustbar.prod-baglantilar", kayitli: "ustbar.kayitli-baglantilar" } as const;

export function girdiMetni(g: SeciciGirdisi): string {
  switch (g.tur) {
    case "yok":
      return arayuzMetin("ustbar.baglanti-yok");
    case "yonet":
      return arayuzMetin("ustbar.yonet");
    case "baslik":
      return arayuzMetin(GRUP_BASLIGI[g.grup]);
    case "baglanti":
      return g.prod ? `${g.ad}  — ${arayuzMetin("ustbar.prod-sonek")}` : g.ad;
  }
}

const ACAN_TUSLAR = new Set(["ArrowDown", "ArrowUp", "Enter", " ", "F4"]);
const yazilabilir = (e: KeyboardEvent) => e.key.length === 1 && e.key !== " " && !e.ctrlKey && !e.metaKey && !e.altKey;

export default function BaglantiSecici({ baglantilar, acikBaglantilar, hatalar = {}, deger, onSec, onYonet }: BaglantiSeciciOzellikleri) {
  const girdiler = useMemo(
    () => seciciGirdileri(baglantilar, acikBaglantilar, arayuzDili()),
    [baglantilar, acikBaglantilar],
  );
  const degerIndeksi = useMemo(() => {
    const i = girdiler.findIndex((g) => (deger === null ? g.tur === "yok" : g.tur === "baglanti" && g.ad === deger));
    return i < 0 ? 0 : i;
  }, [girdiler, deger]);
  const [acik, setAcik] = useState(false);
  const [vurgu, setVurgu] = useState(degerIndeksi);
  const yazma = useRef(YAZARAK_BUL_BASLANGIC);
    const dugme = useRef<HTMLButtonElement>(null);

  const kapat = useCallback(() => setAcik(false), []);
  const ac = (bas = degerIndeksi) => {
    setVurgu(bas);
    setAcik(true);
  };

  // A press outside closes the list; Escape closes it as the overlay opened last.
  useMenuKapat(acik, "baglanti-secici", kapat);

  const sec = (i: number) => {
    const g = girdiler[i];
    kapat();
    dugme.current?.focus();
    if (!g || g.tur === "baslik") return;
    if (g.tur === "yonet") onYonet();
    else onSec(g.tur === "yok" ? null : g.ad);
  };

  const adlar = useMemo(() => girdiler.map((g) => (g.tur === "baglanti" ? g.ad : null)), [girdiler]);
  const yazarak = (tus: string, gecerli: number) => {
    const r = yazarakBul(yazma.current, tus, performance.now(), adlar, gecerli);
    yazma.current = r.durum;
    return r.indeks;
  };

  const kaydir = (i: number, yon: 1 | -1) => {
    for (let j = i + yon; j >= 0 && j < girdiler.length; j += yon) if (secilebilir(girdiler[j]!)) return j;
    return i;
  };

  const tus = (e: KeyboardEvent) => {
    if (!acik) {
      if (ACAN_TUSLAR.has(e.key)) {
        e.preventDefault();
        ac();
      } else if (yazilabilir(e)) {
        e.preventDefault();
        ac(yazarak(e.key, degerIndeksi) ?? degerIndeksi);
      }
      return;
    }
    switch (e.key) {
      case "ArrowDown":
        e.preventDefault();
        setVurgu((v) => kaydir(v, 1));
        return;
      case "ArrowUp":
        e.preventDefault();
        setVurgu((v) => kaydir(v, -1));
        return;
      case "Home":
        e.preventDefault();
        setVurgu(0);
        return;
      case "End":
        e.preventDefault();
        setVurgu(girdiler.length - 1);
        return;
      case "Enter":
        e.preventDefault();
        sec(vurgu);
        return;
      case "Tab":
        kapat();
        return;
    }
    if (yazilabilir(e)) {
      e.preventDefault();
      const i = yazarak(e.key, vurgu);
      if (i !== null) setVurgu(i);
    }
  };

  const gosterilen = girdiler[degerIndeksi];
  return (
    <div className="baglanti-secici">
      <button
        ref={dugme}
        type="button"
        className="baglanti-secici-dugme"
        role="combobox"
        aria-haspopup="listbox"
        aria-expanded={acik}
        onPointerDown={(e) => {
          if (e.button !== 0) return;
          e.preventDefault();
          if (acik) kapat();
          else ac();
        }}
        onKeyDown={tus}
      >
        <span className="baglanti-secici-metin">{gosterilen ? girdiMetni(gosterilen) : ""}</span>
        <span className="baglanti-secici-ok">▾</span>
      </button>
      {acik && (
        <ul className="baglanti-secici-liste" role="listbox">
          {girdiler.map((g, i) =>
            g.tur === "baslik" ? (
              <li key={`b-${g.grup}`} className="baglanti-secici-baslik" role="presentation">
                {girdiMetni(g)}
              </li>
            ) : (
              <li
                key={g.tur === "baglanti" ? `g-${g.ad}` : g.tur}
                role="option"
                aria-selected={i === degerIndeksi}
                data-ad={g.tur === "baglanti" ? g.ad : undefined}
                className={[
                  "baglanti-secici-oge",
                  i === vurgu ? "vurgulu" : "",
                  g.tur === "baglanti" && g.prod ? "prod" : "",
                  g.tur === "yonet" ? "yonet" : "",
                ]
                  .filter(Boolean)
                  .join(" ")}
                onPointerEnter={() => setVurgu(i)}
                onPointerDown={(e) => e.preventDefault()}
                onClick={() => sec(i)}
                title={g.tur === "baglanti" ? hatalar[g.ad] : undefined}
              >
                {girdiMetni(g)}
                {g.tur === "baglanti" && hatalar[g.ad] && <span className="baglanti-secici-hata"> ⚠</span>}
              </li>
            ),
          )}
        </ul>
      )}
    </div>
  );
}
