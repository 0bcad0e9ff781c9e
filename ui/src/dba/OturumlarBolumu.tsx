// The session list with its context menu, the detail pane of the selected session, and the kill through the
// confirmation dialog.
import { useCallback, useEffect, useMemo, useState } from "react";
import { hucre, liste, tek, type Satir } from "../cagri/yanit-satirlari";
import { arayuzMetin, arayuzYereli, sayiMetni, sureMetni } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import type { DbaDenetcisi, DbaDurumu } from "./denetci";
import { aktifSayisi, oturumAnahtari, oturumSuz } from "./gorunum";
import { KillDiyalogu } from "./KillDiyalogu";
import { killHedefi, type KillHedefi } from "./kill";

export function OturumlarBolumu({
  d,
  durum,
  arama,
  prod,
  onMesaj,
}: {
  d: DbaDenetcisi;
  durum: DbaDurumu;
  arama: string;
  prod: boolean;
  onMesaj(metin: string, tur?: "hata" | "bilgi"): void;
}) {
  const tum = liste(durum.veriler.oturumlar);
  const gorunen = useMemo(() => oturumSuz(tum, arama, arayuzYereli()), [tum, arama]);
  const [menu, setMenu] = useState<{ x: number; y: number; s: Satir } | null>(null);
  const [hedef, setHedef] = useState<KillHedefi | null>(null);
  useEffect(() => d.seciliDenetle(gorunen), [d, gorunen]);
  const menuyuKapat = useCallback(() => setMenu(null), []);
  useMenuKapat(menu !== null, "dba-menu", menuyuKapat);
  const seciliAnahtar = durum.secili ? oturumAnahtari(durum.secili) : null;
  const sayim =
    gorunen.length === tum.length
      ? arayuzMetin("dba.oturum-sayi", tum.length, aktifSayisi(tum))
      : arayuzMetin("dba.oturum-sayi-suzulen", gorunen.length, tum.length, aktifSayisi(tum));
  const oldur = (hemen: boolean) => {
    const h = hedef!;
    setHedef(null);
    void d.kill(h.sid, h.serial, hemen).then((r) => onMesaj(r.tamam ? r.metin : arayuzMetin("dba.kill-hatasi", r.metin), r.tamam ? "bilgi" : "hata"));
  };
  const detay = tek(durum.detay);
  const s = durum.secili;
  return (
    <div className="dba-oturumlar">
      <div className="dba-liste">
        <div className="dba-sayim">{sayim}</div>
        {gorunen.length === 0 ? (
          <div className="dba-bos">{arayuzMetin("dba.kayit-yok")}</div>
        ) : (
          <table className="dba-tablo">
            <thead>
              <tr>
                <th>SID</th>
                <th>{arayuzMetin("dba.o-kullanici")}</th>
                <th>{arayuzMetin("ortak.durum")}</th>
                <th>{arayuzMetin("dba.o-makine")}</th>
                <th>{arayuzMetin("dba.o-bekleme")}</th>
                <th>{arayuzMetin("dba.o-sure")}</th>
                <th>{arayuzMetin("dba.o-bloklayan")}</th>
              </tr>
            </thead>
            <tbody>
              {gorunen.map((r) => {
                const sn = Number(r.SECONDS_IN_WAIT);
                const anahtar = oturumAnahtari(r);
                return (
                  <tr
                    key={anahtar}
                    className={`${hucre(r, "BLOCKING_SESSION") ? "bloklu " : ""}${anahtar === seciliAnahtar ? "secili" : ""}`}
                    aria-selected={anahtar === seciliAnahtar}
                    onClick={() => d.oturumSec(r)}
                    onContextMenu={(e) => {
                      e.preventDefault();
                      d.oturumSec(r);
                      setMenu({ x: e.clientX, y: e.clientY, s: r });
                    }}
                  >
                    <td>{anahtar}</td>
                    <td>{hucre(r, "USERNAME")}</td>
                    <td>{hucre(r, "STATUS")}</td>
                    <td>{hucre(r, "MACHINE")}</td>
                    <td>{hucre(r, "EVENT")}</td>
                    <td title={Number.isFinite(sn) && r.SECONDS_IN_WAIT !== null ? `${sn} ${arayuzMetin("ortak.sn")}` : undefined}>
                      {r.SECONDS_IN_WAIT !== null && r.SECONDS_IN_WAIT !== undefined && Number.isFinite(sn) ? sureMetni(sn) : hucre(r, "SECONDS_IN_WAIT")}
                    </td>
                    <td className="dba-sorun">{hucre(r, "BLOCKING_SESSION")}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        )}
      </div>
      <aside className="dba-detay">
        {!s ? (
          <div className="dba-bos">{arayuzMetin("dba.detay-sec")}</div>
        ) : (
          <>
            <h4>{arayuzMetin("dba.oturum-baslik", hucre(s, "SID"), hucre(s, "SERIAL_NO"), hucre(s, "USERNAME"), hucre(s, "PROGRAM"))}</h4>
            <code className="dba-sql">{hucre(s, "SQL_TEXT") || arayuzMetin("dba.sql-yok-an")}</code>
            {liste(detay?.longops).map((l, i) => {
              const y = Math.max(0, Math.min(100, Number(l.YUZDE) || 0));
              return (
                <div key={i} className="uzun-islem-satir">
                  <div>
                    {hucre(l, "OPNAME")} — {hucre(l, "TARGET")}
                  </div>
                  <div className="uzun-islem-cubuk">
                    <div style={{ width: `${y}%` }} />
                  </div>
                  <div className="uzun-islem-kalan">{arayuzMetin("dba.longops-kalan", sayiMetni(Number(l.YUZDE) || 0), hucre(l, "TIME_REMAINING"))}</div>
                </div>
              );
            })}
            {liste(detay?.istatistik).length > 0 && (
              <table className="dba-tablo">
                <tbody>
                  {liste(detay?.istatistik).map((r) => (
                    <tr key={hucre(r, "NAME")}>
                      <td>{hucre(r, "NAME")}</td>
                      <td>{Number.isFinite(Number(r.VALUE)) ? sayiMetni(Number(r.VALUE)) : hucre(r, "VALUE")}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            )}
            {killHedefi(s) && (
              <button type="button" className="tehlike" onClick={() => setHedef(killHedefi(s))}>
                {arayuzMetin("dba.kill-baslik")}
              </button>
            )}
          </>
        )}
      </aside>
      {menu && (
        <div className="dba-menu" role="menu" style={{ left: menu.x, top: menu.y }}>
          <div className="dba-menu-baslik">
            {oturumAnahtari(menu.s)}
            {hucre(menu.s, "USERNAME") ? ` · ${hucre(menu.s, "USERNAME")}` : ""}
          </div>
          <button
            type="button"
            role="menuitem"
            disabled={!killHedefi(menu.s)}
            onClick={() => {
              setHedef(killHedefi(menu.s));
              setMenu(null);
            }}
          >
            {arayuzMetin("dba.kill")}
          </button>
        </div>
      )}
      {hedef && <KillDiyalogu hedef={hedef} prod={prod} onOnay={oldur} onVazgec={() => setHedef(null)} />}
    </div>
  );
}
