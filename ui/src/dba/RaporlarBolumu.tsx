// The report library: built-in and saved SELECT reports by category, the new-report form, sharing by file, a run
// on the active connection and its result saved as CSV or PDF.
import { useEffect, useState } from "react";
import { yerelDepo } from "../ayarlar/yerel-depo";
import { hucre, type Satir } from "../cagri/yanit-satirlari";
import { dbaRaporCalistir, dosyaKaydet, dosyaKaydetIkili, raporTanimlariDosyasiAc } from "../cagri/sarmalayicilar";
import { arayuzMetin, arayuzYereli, onekliMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import {
  csvYaz,
  iceAktar,
  kategoriGruplari,
  kolonlarOf,
  PAYLASIM_ADI,
  paylasimMetni,
  pdfYaz,
  raporlariOku,
  raporlariYaz,
  yeniRapor,
} from "./rapor";

const adi = (onek: string, ad: string) => onekliMetin(onek, ad);

interface Calisan {
  baslik: string;
  sql: string;
  durum: "calisiyor" | "hata" | "tamam";
  hata?: string;
  satirlar?: Satir[];
}

export function RaporlarBolumu({
  baglanti,
  onMesaj,
  tazele = 0,
}: {
  baglanti: string;
  onMesaj(metin: string, tur?: "hata" | "bilgi"): void;
  // Bumped by the page's refresh: the saved list is read again, the shown result stays.
  tazele?: number;
}) {
  const [liste, setListe] = useState(() => raporlariOku(yerelDepo()));
  useEffect(() => setListe(raporlariOku(yerelDepo())), [tazele]);
  const [form, setForm] = useState<{ ad: string; kategori: string; sql: string } | null>(null);
  const [calisan, setCalisan] = useState<Calisan | null>(null);
  const [not, setNot] = useState<string | null>(null);
  const yaz = (l: typeof liste) => {
    raporlariYaz(yerelDepo(), l);
    setListe(raporlariOku(yerelDepo()));
  };
  const goster = (m: string, ms: number) => {
    setNot(m);
    setTimeout(() => setNot((n) => (n === m ? null : n)), ms);
  };
  const calistir = (baslik: string, sql: string) => {
    setCalisan({ baslik, sql, durum: "calisiyor" });
    dbaRaporCalistir(baglanti, sql).then(
      (y) => setCalisan((c) => (c?.sql === sql ? { ...c, durum: "tamam", satirlar: Array.isArray(y) ? (y as Satir[]) : [] } : c)),
      (e: unknown) => setCalisan((c) => (c?.sql === sql ? { ...c, durum: "hata", hata: hataMetni(e) } : c)),
    );
  };
  const kaydedildi = (r: unknown) => r && goster(arayuzMetin("grid.aktar-tamam", String((r as { ad?: unknown }).ad ?? "")), 3000);
  const hata = (e: unknown) => onMesaj(hataMetni(e), "hata");
  const kolonlar = calisan?.satirlar ? kolonlarOf(calisan.satirlar) : [];
  return (
    <div className="dba-bolum dba-raporlar">
      <div className="dba-arac">
        <button
          type="button"
          title={form ? arayuzMetin("ortak.vazgec") : arayuzMetin("dba.rapor-yeni")}
          aria-label={form ? arayuzMetin("ortak.vazgec") : arayuzMetin("dba.rapor-yeni")}
          onClick={() => setForm(form ? null : { ad: "", kategori: "", sql: "" })}
        >
          {form ? "✕" : "+"}
        </button>
        <button type="button" disabled={!liste.length} onClick={() => dosyaKaydet(paylasimMetni(liste), null, PAYLASIM_ADI).catch(hata)}>
          {arayuzMetin("dba.rapor-disa-aktar")}
        </button>
        <button
          type="button"
          onClick={() =>
            raporTanimlariDosyasiAc().then((y) => {
              const icerik = (y as { icerik?: unknown } | null)?.icerik;
              if (typeof icerik !== "string") return;
              const r = iceAktar(raporlariOku(yerelDepo()), icerik);
              yaz(r.liste);
              goster(arayuzMetin("dba.rapor-ice-aktar-sonuc", r.eklenen, r.atlanan), 4000);
            }, hata)
          }
        >
          {arayuzMetin("dba.rapor-ice-aktar")}
        </button>
        {not && <span className="dba-soluk" role="status">{not}</span>}
      </div>
      {form && (
        <form
          className="dba-rapor-form"
          onSubmit={(e) => {
            e.preventDefault();
            if (!form.ad.trim() || !form.sql.trim()) return;
            yaz([...raporlariOku(yerelDepo()), yeniRapor(form.ad, form.kategori, form.sql)]);
            setForm(null);
          }}
        >
          <label>
            {arayuzMetin("dba.rapor-ad")}
            <input value={form.ad} onChange={(e) => setForm({ ...form, ad: e.target.value })} />
          </label>
          <label>
            {arayuzMetin("dba.rapor-kategori")}
            <input value={form.kategori} onChange={(e) => setForm({ ...form, kategori: e.target.value })} />
          </label>
          <label>
            {arayuzMetin("dba.rapor-sql")}
            <textarea rows={4} value={form.sql} onChange={(e) => setForm({ ...form, sql: e.target.value })} />
          </label>
          <button type="submit" className="birincil" disabled={!form.ad.trim() || !form.sql.trim()}>
            {arayuzMetin("ortak.kaydet")}
          </button>
        </form>
      )}
      <div className="dba-rapor-duzen">
        <div className="dba-rapor-liste">
          {kategoriGruplari(liste).map((g) => (
            <section key={g.kategori}>
              <h4>{adi("kategori", g.kategori)}</h4>
              <ul>
                {g.hazir.map((r) => (
                  <li key={`h:${r.ad}`}>
                    <button type="button" className="bag" onClick={() => calistir(adi("hazir", r.ad), r.sql)}>
                      {adi("hazir", r.ad)}
                    </button>
                  </li>
                ))}
                {g.kayitli.map((r) => (
                  <li key={r.id}>
                    <button type="button" className="bag" onClick={() => calistir(r.ad, r.sql)}>
                      {r.ad}
                    </button>
                    <button type="button" aria-label={arayuzMetin("ortak.sil")} onClick={() => yaz(raporlariOku(yerelDepo()).filter((x) => x.id !== r.id))}>
                      🗑
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          ))}
        </div>
        {calisan && (
          <div className="dba-rapor-sonuc">
            <h4>{calisan.baslik}</h4>
            {calisan.durum === "calisiyor" && <div className="dba-soluk">{arayuzMetin("dba.rapor-calisiyor")}</div>}
            {calisan.durum === "hata" && <div className="dba-hata">{calisan.hata}</div>}
            {calisan.durum === "tamam" && (
              <>
                <div className="dba-arac">
                  <button type="button" onClick={() => dosyaKaydet(csvYaz(calisan.satirlar!), null, `${calisan.baslik}.csv`).then(kaydedildi, hata)}>
                    {arayuzMetin("dba.rapor-kaydet-csv")}
                  </button>
                  <button
                    type="button"
                    onClick={() =>
                      dosyaKaydetIkili(
                        pdfYaz({
                          baslik: calisan.baslik,
                          kolonlar,
                          satirlar: calisan.satirlar!.map((s) => kolonlar.map((k) => hucre(s, k))),
                          altBaslik: new Date().toLocaleString(arayuzYereli()),
                          bosMetin: arayuzMetin("dba.rapor-sonuc-bos"),
                        }),
                        `${calisan.baslik}.pdf`,
                      ).then(kaydedildi, hata)
                    }
                  >
                    {arayuzMetin("dba.rapor-kaydet-pdf")}
                  </button>
                </div>
                {calisan.satirlar!.length === 0 ? (
                  <div className="dba-bos">{arayuzMetin("dba.rapor-sonuc-bos")}</div>
                ) : (
                  <table className="dba-tablo">
                    <thead>
                      <tr>
                        {kolonlar.map((k) => (
                          <th key={k}>{k}</th>
                        ))}
                      </tr>
                    </thead>
                    <tbody>
                      {calisan.satirlar!.map((s, i) => (
                        <tr key={i}>
                          {kolonlar.map((k) => (
                            <td key={k}>{hucre(s, k)}</td>
                          ))}
                        </tr>
                      ))}
                    </tbody>
                  </table>
                )}
              </>
            )}
          </div>
        )}
      </div>
    </div>
  );
}
