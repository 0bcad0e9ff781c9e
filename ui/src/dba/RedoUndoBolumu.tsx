// Redo, undo and temp in four blocks: the redo log groups with the current one marked, log switches per hour over
// the last day, the newest four hours of undo statistics with errors marked, and the temporary tablespaces' fill.
import { hucre } from "../cagri/yanit-satirlari";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { doluluk } from "./depolama";
import { mbHucresi, redoGuncel, redoUndoTempOku, sayiHucresi, tempKullanilan, undoGorunen, undoHatalar, undoSorunlu } from "./yonetim";

const Basliklar = ({ k }: { k: readonly string[] }) => (
  <thead>
    <tr>
      {k.map((x) => (
        <th key={x}>{arayuzMetin(x)}</th>
      ))}
    </tr>
  </thead>
);

// The fill bar of a tablespace row, warning colour from 85 %.
export function DolulukHucresi({ v }: { v: unknown }) {
  const d = doluluk(v);
  return (
    <td className="dba-ts-doluluk">
      <span className={`dba-ts-bar${d.kritik ? " kritik" : ""}`} aria-hidden="true">
        <span style={{ width: `${d.genislik}%` }} />
      </span>
      <span className={d.kritik ? "dba-sorun" : "dba-soluk"}>%{d.yuzde}</span>
    </td>
  );
}

export function RedoUndoBolumu({ veri }: { veri: unknown }) {
  const r = redoUndoTempOku(veri);
  if (!r) return null;
  return (
    <div className="dba-bolum dba-ru">
      <h3>{arayuzMetin("dba.ru-redo-baslik")}</h3>
      <table className="dba-tablo dba-ru-redo">
        <Basliklar k={["dba.ru-redo-grup", "dba.ru-redo-dizi", "dba.ru-redo-boyut", "dba.ru-redo-uye", "dba.ru-redo-arsivlendi", "ortak.durum"]} />
        <tbody>
          {r.redo.map((s, i) => (
            <tr key={i} className={redoGuncel(s) ? "bloklu" : undefined}>
              <td className="sayi">{hucre(s, "GROUP#")}</td>
              <td className="sayi">{hucre(s, "SEQUENCE#")}</td>
              <td className="sayi">{mbHucresi(s.MB, sayiMetni)}</td>
              <td className="sayi">{sayiHucresi(s.MEMBERS, sayiMetni)}</td>
              <td>{hucre(s, "ARCHIVED")}</td>
              <td className={redoGuncel(s) ? "dba-kalin" : undefined}>{hucre(s, "STATUS")}</td>
            </tr>
          ))}
        </tbody>
      </table>

      <h3>{arayuzMetin("dba.ru-switch-baslik")}</h3>
      {r.switchSaatlik.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.ru-switch-yok")}</div>
      ) : (
        <ul className="dba-ru-switch">
          {r.switchSaatlik.map((s, i) => (
            <li key={i}>
              <span className="dba-soluk">{hucre(s, "SAAT")}</span> <strong>{sayiHucresi(s.ADET, sayiMetni)}</strong>
            </li>
          ))}
        </ul>
      )}

      <h3>{arayuzMetin("dba.ru-undo-baslik")}</h3>
      <table className="dba-tablo dba-ru-undo">
        <Basliklar k={["dba.ru-undo-donem", "dba.ru-undo-blok", "dba.ru-undo-islem", "dba.ru-undo-sorgu-uzunluk", "dba.ru-undo-hata"]} />
        <tbody>
          {undoGorunen(r.undo).map((s, i) => {
            const sorun = undoSorunlu(s);
            return (
              <tr key={i} className={sorun ? "bloklu" : undefined}>
                <td>
                  {hucre(s, "BASLANGIC")} → <span className="dba-soluk">{hucre(s, "BITIS")}</span>
                </td>
                <td className="sayi">{sayiHucresi(s.UNDOBLKS, sayiMetni)}</td>
                <td className="sayi">{sayiHucresi(s.TXNCOUNT, sayiMetni)}</td>
                <td className="sayi">{sayiHucresi(s.MAXQUERYLEN, sayiMetni)}</td>
                <td className={`sayi${sorun ? " dba-sorun" : ""}`}>{undoHatalar(s, sayiMetni)}</td>
              </tr>
            );
          })}
        </tbody>
      </table>

      <h3>{arayuzMetin("dba.ru-temp-baslik")}</h3>
      <table className="dba-tablo dba-ru-temp">
        <Basliklar k={["dba.tablespace", "dba.ru-temp-doluluk", "dba.ts-kullanilan", "dba.ru-temp-bos", "dba.ts-toplam"]} />
        <tbody>
          {r.temp.map((s, i) => (
            <tr key={i}>
              <td>{hucre(s, "TABLESPACE_NAME")}</td>
              <DolulukHucresi v={s.DOLULUK} />
              <td className="sayi">{mbHucresi(tempKullanilan(s), sayiMetni)}</td>
              <td className="sayi">{mbHucresi(s.BOS_MB, sayiMetni)}</td>
              <td className="sayi">{mbHucresi(s.TOPLAM_MB, sayiMetni)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
