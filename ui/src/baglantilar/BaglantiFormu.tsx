// The connection form: its header, the four blocks (identity, server, credentials, advanced), the actions, the
// inline delete confirmation, the password change and the new password an expired one asks for. The manager owns
// the state and the flows; this draws them and reports each edit.
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { baglantiSifreDegistir } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import { hataMetni } from "../hata/aciklama";
import { formOzeti, sifreSuresiDoldu } from "./denetci";
import { ROLLER, turu, type FormAlani, type Tanim } from "./tanim";
import { TnsTakmaAdlari } from "./TnsTakmaAdlari";

export interface FormNotu {
  tur: "basari" | "hata";
  metin: string;
}

export interface BaglantiFormuOzellikleri {
  alanlar: Tanim;
  portMetni: string;
  sifre: string;
  yeni: boolean;
  degisti: boolean;
  acik: boolean;
  gruplar: readonly string[];
  alanHatasi: FormAlani | null;
  not: FormNotu | null;
  mesgul: { kayit: boolean; test: boolean; baglanti: boolean; silme: boolean };
  onAlan(kismi: Partial<Tanim>): void;
  onPort(metin: string): void;
  onSifre(metin: string): void;
  onKaydet(): void;
  onTest(): void;
  onBaglan(yeniSifre: string | null): void;
  onSil(): void;
  onCogalt(): void;
  // A menu, confirmation or block of the form is open: Escape belongs to it.
  onKatman(acik: boolean): void;
}

const ORTAMLAR = ["test", "prod", "dev"] as const;

function Alan({ id, etiket, not, hata, children }: { id: string; etiket: string; not?: string; hata?: string | null; children: ReactNode }) {
  return (
    <div className="by-alan">
      <label className="by-etiket" htmlFor={id}>
        {etiket}
      </label>
      {children}
      {hata && (
        <div className="by-alan-hata" role="alert">
          {hata}
        </div>
      )}
      {not && <div className="by-not">{not}</div>}
    </div>
  );
}

function SifreDegistir({ ad, onKapat }: { ad: string; onKapat(): void }) {
  const [eski, setEski] = useState("");
  const [yeni, setYeni] = useState("");
  const [tekrar, setTekrar] = useState("");
  const [not, setNot] = useState<FormNotu | null>(null);
  const [suruyor, setSuruyor] = useState(false);
  const uygula = () => {
    if (eski === "") return setNot({ tur: "hata", metin: arayuzMetin("by.sifre-eski-gerekli") });
    if (yeni !== tekrar) return setNot({ tur: "hata", metin: arayuzMetin("by.sifre-uyusmuyor") });
    setSuruyor(true);
    baglantiSifreDegistir(ad, eski, yeni).then(
      () => {
        setSuruyor(false);
        setEski("");
        setYeni("");
        setTekrar("");
        setNot({ tur: "basari", metin: arayuzMetin("by.sifre-degisti") });
      },
      (e: unknown) => {
        setSuruyor(false);
        // The change logs on with the old password: its failures are those of a connect.
        setNot({ tur: "hata", metin: hataMetni(e, { baglanirken: true }) });
      },
    );
  };
  const alan = (id: string, anahtar: string, deger: string, yaz: (s: string) => void) => (
    <Alan id={id} etiket={arayuzMetin(anahtar)}>
      <input id={id} type="password" autoComplete="new-password" value={deger} onChange={(e) => yaz(e.target.value)} />
    </Alan>
  );
  return (
    <fieldset className="by-blok by-sifre-degistir">
      <legend>{arayuzMetin("by.sifre-degistir-eylem")}</legend>
      {alan("by-sifre-eski", "by.sifre-degistir-eski", eski, setEski)}
      {alan("by-sifre-yeni", "by.sifre-degistir-yeni", yeni, setYeni)}
      {alan("by-sifre-tekrar", "by.sifre-degistir-tekrar", tekrar, setTekrar)}
      {not && <div className={`by-not-satir ${not.tur}`} role={not.tur === "hata" ? "alert" : "status"}>{not.metin}</div>}
      <div className="by-dugmeler">
        <button type="button" className="birincil" disabled={suruyor} onClick={uygula}>
          {arayuzMetin("by.sifre-degistir-uygula")}
        </button>
        <button type="button" onClick={onKapat}>
          {arayuzMetin("by.sifre-degistir-iptal")}
        </button>
      </div>
    </fieldset>
  );
}

// The password expired: a new one twice, then the same connect with it.
function YeniSifre({ suruyor, onBaglan }: { suruyor: boolean; onBaglan(sifre: string): void }) {
  const [yeni, setYeni] = useState("");
  const [tekrar, setTekrar] = useState("");
  const [hata, setHata] = useState(false);
  return (
    <fieldset className="by-blok by-yeni-sifre">
      <legend>{arayuzMetin("by.yeni-sifre-gerekli")}</legend>
      <Alan id="by-yeni-sifre" etiket={arayuzMetin("by.sifre-degistir-yeni")}>
        <input id="by-yeni-sifre" type="password" autoComplete="new-password" value={yeni} onChange={(e) => setYeni(e.target.value)} />
      </Alan>
      <Alan id="by-yeni-sifre-tekrar" etiket={arayuzMetin("by.sifre-degistir-tekrar")} hata={hata ? arayuzMetin("by.sifre-uyusmuyor") : null}>
        <input
          id="by-yeni-sifre-tekrar"
          type="password"
          autoComplete="new-password"
          value={tekrar}
          onChange={(e) => setTekrar(e.target.value)}
        />
      </Alan>
      <div className="by-dugmeler">
        <button
          type="button"
          className="birincil"
          disabled={suruyor || yeni === ""}
          onClick={() => {
            setHata(yeni !== tekrar);
            if (yeni === tekrar) onBaglan(yeni);
          }}
        >
          {arayuzMetin("by.yeni-sifre-baglan")}
        </button>
      </div>
    </fieldset>
  );
}

type AlanHatasi = (alan: FormAlani) => string | null;

function KimlikBlogu({ o, hata }: { o: BaglantiFormuOzellikleri; hata: AlanHatasi }) {
  const t = o.alanlar;
  return (
    <fieldset className="by-blok">
      <legend>{arayuzMetin("by.grup-kimlik")}</legend>
      <Alan id="by-ad" etiket={arayuzMetin("by.ad")} hata={hata("ad")}>
        <input id="by-ad" value={t.ad} aria-invalid={o.alanHatasi === "ad" || undefined} spellCheck={false} onChange={(e) => o.onAlan({ ad: e.target.value })} />
      </Alan>
      <div className="by-alan">
        <span className="by-etiket" title={arayuzMetin("by.ortam-ipucu")}>
          {arayuzMetin("by.ortam")}
        </span>
        <div className="by-ortamlar" role="radiogroup" aria-label={arayuzMetin("by.ortam")}>
          {ORTAMLAR.map((x) => (
            <button
              key={x}
              type="button"
              role="radio"
              aria-checked={t.tip === x}
              className={`by-ortam ortam-${x}${t.tip === x ? " secili" : ""}`}
              onClick={() => o.onAlan({ tip: x })}
            >
              {arayuzMetin(`ortam.${x}`)}
            </button>
          ))}
        </div>
      </div>
      <Alan id="by-grup" etiket={arayuzMetin("by.grup")} not={arayuzMetin("by.grup-aciklama")}>
        <input
          id="by-grup"
          list="by-gruplar"
          value={t.grup ?? ""}
          placeholder={arayuzMetin("by.grup-ipucu")}
          onChange={(e) => o.onAlan({ grup: e.target.value })}
        />
        <datalist id="by-gruplar">
          {o.gruplar.map((g) => (
            <option key={g} value={g} />
          ))}
        </datalist>
      </Alan>
    </fieldset>
  );
}

function SunucuBlogu({ o, hata }: { o: BaglantiFormuOzellikleri; hata: AlanHatasi }) {
  const t = o.alanlar;
  const tur = turu(t);
  const sunucuAlanlari = tur === "servis" || tur === "sid";
  return (
    <fieldset className="by-blok">
      <legend>{arayuzMetin("by.grup-sunucu")}</legend>
      <Alan id="by-tur" etiket={arayuzMetin("by.tur")}>
        <select id="by-tur" value={tur} onChange={(e) => o.onAlan({ baglanti_turu: e.target.value })}>
          <option value="servis">{arayuzMetin("by.tur-servis")}</option>
          <option value="sid">{arayuzMetin("by.tur-sid")}</option>
          <option value="tnsnames">{arayuzMetin("by.tur-tns")}</option>
          <option value="ozel">{arayuzMetin("by.tur-ozel")}</option>
        </select>
      </Alan>
      {sunucuAlanlari && (
        <div className="by-satir">
          <Alan id="by-host" etiket={arayuzMetin("by.host")} hata={hata("host")}>
            <input id="by-host" value={t.host} aria-invalid={o.alanHatasi === "host" || undefined} spellCheck={false} onChange={(e) => o.onAlan({ host: e.target.value })} />
          </Alan>
          <Alan id="by-port" etiket={arayuzMetin("by.port")}>
            <input id="by-port" className="by-port" inputMode="numeric" value={o.portMetni} onChange={(e) => o.onPort(e.target.value)} />
          </Alan>
        </div>
      )}
      {sunucuAlanlari && (
        <Alan id="by-servis" etiket={arayuzMetin(tur === "sid" ? "by.sid" : "by.servis")} hata={hata("servis")}>
          <input id="by-servis" value={t.servis} aria-invalid={o.alanHatasi === "servis" || undefined} spellCheck={false} onChange={(e) => o.onAlan({ servis: e.target.value })} />
        </Alan>
      )}
      {tur === "tnsnames" && (
        <>
          <Alan id="by-tns-yol" etiket={arayuzMetin("by.tns-yol")} not={arayuzMetin("by.tns-yol-not")}>
            <input id="by-tns-yol" value={t.tns_yol ?? ""} spellCheck={false} onChange={(e) => o.onAlan({ tns_yol: e.target.value })} />
          </Alan>
          <TnsTakmaAdlari yol={t.tns_yol ?? ""} deger={t.servis} hatali={o.alanHatasi === "servis"} onDegis={(servis) => o.onAlan({ servis })} />
        </>
      )}
      {tur === "ozel" && (
        <Alan id="by-dize" etiket={arayuzMetin("by.dize")} not={arayuzMetin("by.dize-not")}>
          <textarea id="by-dize" rows={3} value={t.servis} spellCheck={false} onChange={(e) => o.onAlan({ servis: e.target.value })} />
        </Alan>
      )}
    </fieldset>
  );
}

function KimlikBilgileriBlogu({ o }: { o: BaglantiFormuOzellikleri }) {
  const t = o.alanlar;
  return (
    <fieldset className="by-blok">
      <legend>{arayuzMetin("by.grup-kimlik-bilgileri")}</legend>
      <div className="by-satir">
        <Alan id="by-kullanici" etiket={arayuzMetin("by.kullanici")} not={arayuzMetin("by.kullanici-ipucu")}>
          <input
            id="by-kullanici"
            value={t.kullanici}
            placeholder={arayuzMetin("by.kullanici-not")}
            spellCheck={false}
            autoComplete="off"
            onChange={(e) => o.onAlan({ kullanici: e.target.value })}
          />
        </Alan>
        <Alan id="by-sifre" etiket={arayuzMetin("by.sifre")} not={arayuzMetin("by.sifre-ipucu")}>
          <input
            id="by-sifre"
            type="password"
            autoComplete="new-password"
            value={o.sifre}
            placeholder={o.yeni ? "" : arayuzMetin("by.sifre-not")}
            onChange={(e) => o.onSifre(e.target.value)}
          />
        </Alan>
      </div>
    </fieldset>
  );
}

// The action bar with the other actions' menu and the inline delete question; either open holds Escape.
function Eylemler({ o, onSifreDegistir }: { o: BaglantiFormuOzellikleri; onSifreDegistir(): void }) {
  const [menu, setMenuHam] = useState(false);
  const [silOnay, setSilOnayHam] = useState(false);
  const { onKatman } = o;
  const katman = useCallback(
    (m: boolean, s: boolean) => onKatman(m || s),
    [onKatman],
  );
  const setMenu = (m: boolean) => {
    setMenuHam(m);
    katman(m, silOnay);
  };
  const setSilOnay = (s: boolean) => {
    setSilOnayHam(s);
    katman(menu, s);
  };
  const menuyuKapat = useCallback(() => {
    setMenuHam(false);
    katman(false, silOnay);
  }, [katman, silOnay]);
  useMenuKapat(menu, "by-menu", menuyuKapat);
  // Escape takes back the delete question before it can close the window.
  useEffect(() => {
    if (!silOnay) return;
    const tus = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      e.stopPropagation();
      setSilOnayHam(false);
      katman(menu, false);
    };
    window.addEventListener("keydown", tus, true);
    return () => window.removeEventListener("keydown", tus, true);
  }, [silOnay, menu, katman]);

  return (
    <div className="by-dugmeler by-eylemler">
      <button type="submit" className="birincil" disabled={o.mesgul.kayit}>
        {arayuzMetin("by.kaydet")}
      </button>
      <button type="button" disabled={o.mesgul.test} onClick={o.onTest}>
        {arayuzMetin(o.mesgul.test ? "by.test-ediliyor" : "by.test-et")}
      </button>
      <button type="button" disabled={o.mesgul.baglanti} onClick={() => o.onBaglan(null)}>
        {arayuzMetin(o.mesgul.baglanti ? "by.baglaniyor" : "by.baglan")}
      </button>
      <span className="by-bosluk" />
      <div className="by-menu-kap">
        <button type="button" aria-haspopup="menu" aria-expanded={menu} onClick={() => setMenu(!menu)}>
          {arayuzMetin("by.diger")}
        </button>
        {menu && (
          <div className="by-menu" role="menu">
            <button
              type="button"
              role="menuitem"
              disabled={o.yeni}
              title={o.yeni ? arayuzMetin("by.cogalt-once-kaydet") : undefined}
              onClick={() => {
                setMenu(false);
                o.onCogalt();
              }}
            >
              {arayuzMetin("by.cogalt")}
            </button>
            {!o.yeni && (
              <button
                type="button"
                role="menuitem"
                onClick={() => {
                  setMenu(false);
                  onSifreDegistir();
                }}
              >
                {arayuzMetin("by.sifre-degistir")}
              </button>
            )}
          </div>
        )}
      </div>
      {!o.yeni &&
        (silOnay ? (
          <span className="by-sil-onay" role="group">
            <span>{arayuzMetin("by.sil-onay")}</span>
            <button
              type="button"
              className="tehlike"
              disabled={o.mesgul.silme}
              onClick={() => {
                setSilOnay(false);
                o.onSil();
              }}
            >
              {arayuzMetin("by.sil-evet")}
            </button>
            <button type="button" onClick={() => setSilOnay(false)}>
              {arayuzMetin("ortak.vazgec")}
            </button>
          </span>
        ) : (
          <button type="button" className="tehlike-cizgi" onClick={() => setSilOnay(true)}>
            {arayuzMetin("by.sil")}
          </button>
        ))}
    </div>
  );
}

export function BaglantiFormu(o: BaglantiFormuOzellikleri) {
  const t = o.alanlar;
  const rol = t.rol ?? "normal";
  const [sifreBlogu, setSifreBloguHam] = useState(false);
  const [gelismis, setGelismis] = useState(rol !== "normal");
  const hata = (alan: FormAlani) => (o.alanHatasi === alan && o.not?.tur === "hata" ? o.not.metin : null);
  const ozet = formOzeti(o);
  const suresiDoldu = sifreSuresiDoldu(o.not, o.alanHatasi);
  // A new note (a test's outcome) is scrolled into view above the pinned action bar.
  const notRef = useRef<HTMLDivElement>(null);
  useEffect(() => {
    notRef.current?.scrollIntoView?.({ block: "nearest" });
  }, [o.not]);

  return (
    <form
      className="by-form"
      aria-label={t.ad || arayuzMetin("by.yeni-baslik")}
      onSubmit={(e) => {
        e.preventDefault();
        o.onKaydet();
      }}
    >
      <header className="by-form-baslik">
        <h2>{t.ad.trim() || arayuzMetin("by.yeni-baslik")}</h2>
        <div className="by-ozet">{ozet.join(" · ")}</div>
      </header>

      <KimlikBlogu o={o} hata={hata} />

      <SunucuBlogu o={o} hata={hata} />

      <KimlikBilgileriBlogu o={o} />

      <details className="by-blok by-gelismis" open={gelismis} onToggle={(e) => setGelismis(e.currentTarget.open)}>
        <summary title={arayuzMetin("by.gelismis-ipucu")}>{arayuzMetin("by.grup-gelismis")}</summary>
        <Alan id="by-rol" etiket={arayuzMetin("by.rol")}>
          <select id="by-rol" value={rol} onChange={(e) => o.onAlan({ rol: e.target.value })}>
            {ROLLER.map((r) => (
              <option key={r} value={r}>
                {r === "normal" ? arayuzMetin("by.rol-normal") : r.toUpperCase()}
              </option>
            ))}
          </select>
        </Alan>
      </details>

      {o.not && o.alanHatasi === null && (
        <div ref={notRef} className={`by-not-satir ${o.not.tur}`} role={o.not.tur === "hata" ? "alert" : "status"}>
          {o.not.metin}
        </div>
      )}
      {suresiDoldu && <YeniSifre suruyor={o.mesgul.baglanti} onBaglan={(s) => o.onBaglan(s)} />}
      {sifreBlogu && !o.yeni && (
        <SifreDegistir
          ad={t.ad}
          onKapat={() => {
            setSifreBloguHam(false);
          }}
        />
      )}

      <Eylemler o={o} onSifreDegistir={() => setSifreBloguHam(true)} />
    </form>
  );
}
