// The worksheet's toolbar: the connection, the run, plan, tuning and debugger buttons, the worksheet's file,
// commit and rollback with the transaction's badge, the message line, the running time, the history and the
// schema.
import { ayarlar } from "../ayarlar/depo";
import { DebugDugmesi } from "../debug/DebugDugmesi";
import { arayuzMetin } from "../dil/metin";
import { kisayolGorunumu, kisayolHaritasi, type AktifWorksheet } from "../kisayol";
import type { TuningDenetcisi } from "../tuning/durum";
import type { WorksheetDenetcisi, WsDurum } from "./denetci";
import type { GorunumDurumu, WsGorunumDenetcisi } from "./gorunum-denetcisi";

export interface AracCubuguOzellikleri {
  p: {
    baglanti: string | null;
    acikBaglantilar: readonly string[];
    oneri: string | null;
    dosya?: { ac?: (...a: never[]) => unknown };
    tutamac?: AktifWorksheet;
    onBaglantiDegis(ad: string | null): void;
    onOneriBaglan(ad: string): void;
  };
  g: WsDurum;
  d: WorksheetDenetcisi;
  t: TuningDenetcisi;
  gd: WsGorunumDenetcisi;
  satir: GorunumDurumu["satir"];
  acik: boolean;
  // The running timer's last tick (0 before one).
  simdi: number;
}

export function WsAracCubugu({ p, g, d, t, gd, satir, acik, simdi }: AracCubuguOzellikleri) {
  const harita = kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel);
  const sure = g.baslangic !== null ? Math.max(0, (simdi || Date.now()) - g.baslangic) / 1000 : 0;
  const islemEtkin = acik && !g.kosuyor && g.islemAcik;
  return (
    <div className="ws-arac" role="toolbar">
      <select
        className="ws-baglanti"
        aria-label={arayuzMetin("ws.baglanti-ipucu")}
        title={arayuzMetin("ws.baglanti-ipucu")}
        value={p.baglanti ?? ""}
        disabled={g.kosuyor}
        onChange={(e) => p.onBaglantiDegis(e.target.value || null)}
      >
        <option value="">{arayuzMetin("ws.baglanti-yok-secenek")}</option>
        {[...new Set([...p.acikBaglantilar, ...(p.baglanti ? [p.baglanti] : [])])].map((a) => (
          <option key={a} value={a}>
            {a}
          </option>
        ))}
      </select>
      {!acik && p.oneri && (
        <button type="button" className="ws-oneri" title={arayuzMetin("ws.oneri-ipucu", p.oneri)} onClick={() => p.onOneriBaglan(p.oneri!)}>
          {arayuzMetin("ws.oneri-baglan", p.oneri)}
        </button>
      )}
      <button
        type="button"
        className="ws-calistir birincil"
        disabled={g.kosuyor || !acik}
        title={`${arayuzMetin("ws.calistir")} (${kisayolGorunumu(harita.statement ?? "")})`}
        onClick={() => void d.calistir("statement")}
      >
        {arayuzMetin("ws.calistir")}
      </button>
      <button
        type="button"
        disabled={g.kosuyor || !acik}
        title={`${arayuzMetin("ws.script")} (${kisayolGorunumu(harita.script ?? "")})`}
        onClick={() => void d.calistir("script")}
      >
        {arayuzMetin("ws.etiket.script")}
      </button>
      <button type="button" disabled={!g.kosuyor} title={arayuzMetin("ws.iptal")} onClick={() => void d.iptal()}>
        {arayuzMetin("ws.etiket.iptal")}
      </button>
      <button
        type="button"
        className="ws-plan"
        disabled={!acik}
        title={`${arayuzMetin("ws.plan")} (${kisayolGorunumu(harita.plan ?? "")})`}
        onClick={gd.planGoster}
      >
        {arayuzMetin("ws.etiket.plan")}
      </button>
      <button
        type="button"
        className="ws-tuning"
        data-testid="ws-tuning"
        disabled={g.kosuyor || !t.dugmeEtkin()}
        title={t.ipucu()}
        aria-label={t.ipucu()}
        onClick={() => void t.kos()}
      >
        ⚙ {arayuzMetin("ws.etiket.tuning")}
      </button>
      <DebugDugmesi istek={gd.debugIstegi} tus={kisayolGorunumu(harita.debug ?? "")} etiketli />
      <span className="ws-ayrac" />
      {p.dosya?.ac && (
        <button type="button" className="ws-dosya-ac" aria-label={arayuzMetin("ws.dosya-ac")} title={arayuzMetin("ws.dosya-ac")} onClick={gd.dosyaAc}>
          📂
        </button>
      )}
      {(p.dosya || p.tutamac?.kaydet) && (
        <button type="button" className="ws-kaydet" aria-label={arayuzMetin("ws.kaydet")} title={arayuzMetin("ws.kaydet")} onClick={gd.dosyaKaydet}>
          💾
        </button>
      )}
      <span className="ws-ayrac" />
      <button type="button" disabled={!islemEtkin} title={p.baglanti ? arayuzMetin("ws.commit-baglanti", p.baglanti) : undefined} onClick={() => void d.bitir("commit")}>
        {arayuzMetin("ws.etiket.commit")}
      </button>
      <button type="button" disabled={!islemEtkin} onClick={() => void d.bitir("rollback")}>
        {arayuzMetin("ws.etiket.rollback")}
      </button>
      {g.islemAcik && (
        <span className="ws-rozet islem" title={arayuzMetin("ws.islem-acik-ipucu")}>
          {g.satirSayaci > 0 ? arayuzMetin("ws.islem-acik-satir", g.satirSayaci) : arayuzMetin("ws.islem-acik")}
        </span>
      )}
      {g.geriAlindiRozet && !g.islemAcik && <span className="ws-rozet geri">{arayuzMetin("ws.geri-alindi-rozet")}</span>}
      {g.araHata && <span className="ws-ara-hata">{g.araHata}</span>}
      {satir && (
        <span className={`ws-mesaj-satiri ${satir.tur}`} role="status" data-testid="ws-mesaj-satiri">
          {satir.metin}
        </span>
      )}
      <span className="ws-bosluk" />
      {g.kosuyor && <span className="ws-kosuyor">{g.iptalEdiliyor ? arayuzMetin("ws.iptal-ediliyor") : arayuzMetin("ws.kosuyor", sure.toFixed(1))}</span>}
      <button type="button" className="ws-gecmis" title={arayuzMetin("ws.gecmis-ipucu")} onClick={gd.gecmisAc}>
        {arayuzMetin("ws.etiket.gecmis")}
      </button>
      {acik && (
        <select
          className="ws-sema"
          aria-label={arayuzMetin("ws.sema-ipucu")}
          title={arayuzMetin("ws.sema-ipucu")}
          value={g.sema ?? ""}
          disabled={g.kosuyor}
          onChange={(e) => void d.semaSec(e.target.value || null)}
        >
          <option value="">{arayuzMetin("ws.sema-varsayilan")}</option>
          {g.ownerlar.map((o) => (
            <option key={o} value={o}>
              {o}
            </option>
          ))}
        </select>
      )}
    </div>
  );
}
