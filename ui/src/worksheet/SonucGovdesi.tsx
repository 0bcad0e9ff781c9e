// The body of one result tab: a plan, a note, the error box, a compile report, the grid of a query (editable once
// locked) or the line a statement without rows ends with.
import { useMemo } from "react";
import { arayuzMetin } from "../dil/metin";
import { hataAyristir, hataMetni } from "../hata/aciklama";
import { RaporDugmesi } from "../hata/rapor";
import { SonucIzgarasi, panoyaYaz, type IzgaraEylemleri } from "../izgara";
import { BOS_DUZEN } from "../izgara/duzen";
import { acici } from "../kabuk";
import { PlanPaneli } from "../plan";
import type { SonucSekmesi, WorksheetDenetcisi, WsDurum } from "./denetci";

export interface GovdeOzellikleri {
  t: SonucSekmesi;
  durum: WsDurum;
  izgaraKaydet(e: IzgaraEylemleri | null): void;
  onDahaFazla(): Promise<void>;
  onSatiraGit(satir: number): void;
  onYigin(c: { owner: string; ad: string; satir: number }): void;
  onMesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
  tumunuAktar: (() => void) | null;
  // The worksheet's runs, for the lock and the edits of an editable result; null while not connected.
  d: WorksheetDenetcisi | null;
  baglanti: string | null;
  ws: number;
}

export function SonucGovdesi({ t, izgaraKaydet, onDahaFazla, onSatiraGit, onYigin, onMesaj, tumunuAktar, d, baglanti, ws }: GovdeOzellikleri) {
  if (t.plan !== undefined) return <PlanPaneli sql={t.plan} baglanti={baglanti} ws={ws} onMesaj={onMesaj} />;
  if (t.bilgi !== undefined) return <div className="ws-bilgi">{t.bilgi}</div>;
  if (t.hata !== undefined) return <HataKutusu t={t} onSatiraGit={onSatiraGit} onYigin={onYigin} onMesaj={onMesaj} />;
  const r = t.sonuc ?? {};
  if (r.derleme) return <DerlemeRaporu t={t} />;
  const tamam = arayuzMetin("ws.tamamlandi");
  if (r.sonucVarMi && (r.satirlar?.length ?? 0) === 0 && r.bitti !== false) return <div className="ws-bilgi">{arayuzMetin("ws.satir-yok", tamam)}</div>;
  if (r.kolonlar && r.kolonlar.length > 0) {
    return (
      <SonucIzgarasi
        kolonlar={r.kolonlar}
        tipler={r.tipler}
        satirlar={r.satirlar ?? []}
        sureMs={r.sureMs}
        bittiMi={r.bitti !== false}
        dahaFazla={r.bitti === false ? onDahaFazla : null}
        insertTablo={t.duzenliTablo ?? null}
        aktarimAdi={t.insertTablo ?? null}
        onMesaj={onMesaj}
        tumunuAktar={tumunuAktar}
        eylemKaydet={izgaraKaydet}
        kilit={d ? { acik: !!t.kilitAcik, duzenlenebilir: !!t.duzenlenebilir, ac: () => void d.kilitAc(t.id), kapat: () => d.kilitKapat(t.id) } : null}
        duzenleme={
          d && t.kilitAcik
            ? {
                duzen: t.duzen ?? BOS_DUZEN,
                hucreDegistir: (id, k, m) => d.hucreDegistir(t.id, id, k, m),
                satirEkle: (l) => d.satirEkle(t.id, l),
                satirSil: (l) => d.satirSil(t.id, l),
                uygula: () => d.uygula(t.id),
                vazgec: () => d.duzenVazgec(t.id),
              }
            : null
        }
      />
    );
  }
  if (t.geriAlindi) return <div className="ws-bilgi geri">{arayuzMetin("ws.geri-alindi-sonuc")}</div>;
  const etkilenen = /^\s*(insert|update|delete|merge)\b/i.test(t.sql) && typeof r.etkilenen === "number" ? ` — ${arayuzMetin("ws.etkilenen", r.etkilenen)}` : "";
  const ortuk = typeof r.ortukSonucSayisi === "number" && r.ortukSonucSayisi > 0 ? ` — ${arayuzMetin("ws.ortuk-sonuc", r.ortukSonucSayisi)}` : "";
  return (
    <div className="ws-bilgi tamam">
      {tamam}
      {etkilenen}
      {ortuk} ({Math.round(r.sureMs ?? 0)} ms)
    </div>
  );
}

function HataKutusu({ t, onSatiraGit, onYigin, onMesaj }: { t: SonucSekmesi; onSatiraGit(s: number): void; onYigin(c: { owner: string; ad: string; satir: number }): void; onMesaj: GovdeOzellikleri["onMesaj"] }) {
  const a = useMemo(() => {
    const baglam = t.baglanirken ? { baglanirken: true } : undefined;
    return hataAyristir(hataMetni(t.hata ?? "", baglam), baglam);
  }, [t.hata, t.baglanirken]);
  const tam = t.hata ?? "";
  return (
    <div className="ws-hata" role="alert">
      <h3>{arayuzMetin("ws.hata-baslik")}</h3>
      {a.aciklama && <p className="ws-hata-aciklama">{a.aciklama}</p>}
      {a.neYapmali && (
        <p className="ws-hata-ne">
          <strong>{arayuzMetin("hata.ne-baslik")}:</strong> {a.neYapmali}
        </p>
      )}
      <pre className="ws-hata-ilk">{a.ilkSatir}</pre>
      {a.teknik && (
        <details>
          <summary>{arayuzMetin("ws.hata-teknik")}</summary>
          <pre>{a.teknik}</pre>
        </details>
      )}
      {t.cerceveler && t.cerceveler.length > 0 && (
        <div className="ws-yigin" aria-label={arayuzMetin("ws.cagri-yigini")}>
          {t.cerceveler.map((c, i) => (
            <button type="button" key={i} title={arayuzMetin("ws.cagri-yigini-satiri")} onClick={() => onYigin(c)}>
              {c.owner}.{c.ad}:{c.satir}
            </button>
          ))}
        </div>
      )}
      <div className="ws-hata-dugmeler">
        {t.isaret && (
          <button type="button" title={arayuzMetin("ws.hata-satirina-git")} onClick={() => onSatiraGit(t.isaret!.satir)}>
            {arayuzMetin("ws.hata-satir-git")} {t.isaret.satir}
          </button>
        )}
        <button
          type="button"
          onClick={() => {
            void panoyaYaz(tam);
            onMesaj(arayuzMetin("ws.hata-kopyalandi"), "durum");
          }}
        >
          {arayuzMetin("ws.hata-kopyala")}
        </button>
        <RaporDugmesi baglam={`${tam}\n\n--- SQL ---\n${t.sql}`} />
        {a.yardimUrl && (
          <button type="button" onClick={() => void acici.adresAc(a.yardimUrl!).catch((e: unknown) => onMesaj(hataMetni(e), "hata"))}>
            {arayuzMetin("ws.hata-yardim")}
          </button>
        )}
      </div>
    </div>
  );
}

function DerlemeRaporu({ t }: { t: SonucSekmesi }) {
  const d = t.sonuc!.derleme!;
  const satirlar = Array.isArray(d.hatalar) ? d.hatalar : [];
  const uyariMi = (s: (typeof satirlar)[number]) => String(s.ATTRIBUTE ?? "").toUpperCase() === "WARNING";
  const hatali = satirlar.some((s) => !uyariMi(s)) || (satirlar.length === 0 && d.hataVar === true);
  const alter = d.kip === "alter";
  const tur = hatali ? (alter ? "ws.derleme-hatali-derlendi" : "ws.derleme-hatali-olustu") : alter ? "ws.derleme-uyarili-derlendi" : "ws.derleme-uyarili-olustu";
  return (
    <div className={`ws-derleme${hatali ? " hatali" : ""}`}>
      <h3>
        ⚠ {arayuzMetin(tur)} — {d.owner}.{d.ad} ({Math.round(t.sonuc?.sureMs ?? 0)} ms)
      </h3>
      {satirlar.length === 0 && <p>{arayuzMetin(d.hataVar ? "ws.derleme-hata-okunamadi" : "ws.derleme-hata-yok")}</p>}
      <ul>
        {satirlar.map((s, i) => (
          <li key={i} className={uyariMi(s) ? "uyari" : "hata"}>
            <span className="ws-derleme-konum">{arayuzMetin("ws.derleme-konum", s.LINE, s.POSITION)}</span> {String(s.TEXT ?? "").trim()}
          </li>
        ))}
      </ul>
    </div>
  );
}
