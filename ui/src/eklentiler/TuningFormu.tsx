// The SQL tuning plugin's form on the DBA page: a statement typed, a SQL ID or a search of the shared SQL area;
// the plugin's steps, its verdict in six tabs, the rating, and the history of this plugin on this connection.
import { useEffect, useState, useSyncExternalStore } from "react";
import { eklentiOlayDinle } from "../cagri/olaylar";
import { eklentiBaglantiOnayla, eklentiCagri, eklentiGeribildirimGonder, sqlDetay, sqlHavuzdaAra } from "../cagri/sarmalayicilar";
import { arayuzMetin, arayuzYereli, metindenDegerler } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { PlanPaneli } from "../plan";
import { bicimle } from "../plsql/bicimle";
import {
  gecenSure,
  gosterilenBulgular,
  SEVIYE_ANAHTARI,
  SEVIYE_RENGI,
  seviye,
  TuningFormDenetcisi,
  type Bulgu,
  type FormCagrilari,
  type FormDurumu,
  type FormSekmesi,
  type Satir,
  type Seviye,
} from "./tuning-formu";

export interface TuningFormuOzellikleri {
  eklentiId: string;
  baglanti: string;
  formAlanlari: readonly string[];
  onMesaj(metin: string, tur?: "hata" | "bilgi"): void;
  cagrilar?: Partial<FormCagrilari>;
}

function yerelDepo() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

const SEKMELER: [FormSekmesi, string][] = [
  ["ozet", "eklentiler.sekme-ozet"],
  ["oneriler", "eklentiler.sekme-oneriler"],
  ["plan", "eklentiler.sekme-plan"],
  ["profil", "eklentiler.sekme-profil"],
  ["detaylar", "eklentiler.sekme-detaylar"],
  ["gecmis", "eklentiler.sekme-gecmis"],
];

const sayiYaz = (v: unknown) => (typeof v === "number" || (typeof v === "string" && v !== "" && !isNaN(Number(v))) ? Number(v).toLocaleString(arayuzYereli()) : "—");
const metinYaz = (v: unknown) => (v === null || v === undefined || v === "" ? "—" : String(v));

function Kopyala({ metin }: { metin: string }) {
  const [oldu, setOldu] = useState(false);
  return (
    <button type="button" onClick={() => void navigator.clipboard?.writeText(metin).then(() => setOldu(true), () => {})}>
      {arayuzMetin(oldu ? "eklentiler.oneri-kopyalandi" : "ortak.kopyala")}
    </button>
  );
}

// The statement's input for the chosen mode and the row of actions under it.
function Giris({ f, g, planSql }: { f: TuningFormDenetcisi; g: FormDurumu; planSql: string }) {
  return (
    <>
      {g.mod === "sql" && (
        <textarea className="eklenti-sql" rows={6} spellCheck={false} placeholder={arayuzMetin("eklentiler.sql-etiket")} aria-label={arayuzMetin("eklentiler.sql-etiket")} value={g.sql} onChange={(e) => f.degistir({ sql: e.target.value })} />
      )}
      {g.mod === "sqlid" && (
        <>
          <div className="eklenti-satir">
            <input placeholder={arayuzMetin("eklentiler.sqlid-etiket")} aria-label={arayuzMetin("eklentiler.sqlid-etiket")} value={g.sqlId} onChange={(e) => f.degistir({ sqlId: e.target.value })} />
            <button type="button" disabled={!g.sqlId.trim() || g.detayYukleniyor} onClick={() => void f.detayGetir()}>
              {arayuzMetin(g.detayYukleniyor ? "eklentiler.detay-yukleniyor" : "eklentiler.detay-getir")}
            </button>
          </div>
          {g.detayNotu && <p className="eklenti-not">{g.detayNotu}</p>}
          {typeof g.detay?.SQL_FULLTEXT === "string" && <pre className="eklenti-pre">{g.detay.SQL_FULLTEXT}</pre>}
        </>
      )}
      {g.mod === "havuz" && <Havuz f={f} />}
      <div className="eklenti-satir">
        {g.mod === "sql" && (
          <button type="button" disabled={!g.sql.trim()} onClick={() => f.degistir({ sql: bicimle(g.sql) })}>
            {arayuzMetin("eklentiler.bicimlendir")}
          </button>
        )}
        <button type="button" disabled={!planSql.trim()} onClick={() => f.degistir({ sekme: "plan" })}>
          {arayuzMetin("eklentiler.plan-goster")}
        </button>
        <button type="button" onClick={() => f.temizle()}>
          {arayuzMetin("ortak.temizle")}
        </button>
        {g.calisiyor && g.basladi !== null && (
          <span className="eklenti-not">
            {arayuzMetin("eklentiler.calisiyor-etiket")} · {gecenSure((Date.now() - g.basladi) / 1000)}
          </span>
        )}
        <span className="dba-bosluk" />
        <button type="button" className="birincil" disabled={!f.analizEdilebilir()} onClick={() => void f.calistir("analyze")}>
          {arayuzMetin(g.calisiyor ? "eklentiler.calisiyor-etiket" : "eklentiler.analiz-et")}
        </button>
        <button type="button" disabled={g.calisiyor} onClick={() => void f.calistir("pool_scan")}>
          {arayuzMetin("eklentiler.havuz-tara")}
        </button>
      </div>
    </>
  );
}

function DetayPaneli({ detay }: { detay: Satir | null }) {
  return (
    <div className="eklenti-detay-panel">
      <strong>{arayuzMetin("eklentiler.sql-detay-baslik")}</strong>
      {detay ? (
        <dl>
          <dt>{arayuzMetin("eklentiler.detay-sql-id")}</dt>
          <dd>{metinYaz(detay.SQL_ID)}</dd>
          <dt>{arayuzMetin("eklentiler.detay-plan-hash")}</dt>
          <dd>{metinYaz(detay.PLAN_HASH_VALUE)}</dd>
          <dt>{arayuzMetin("eklentiler.detay-schema")}</dt>
          <dd>{metinYaz(detay.PARSING_SCHEMA_NAME)}</dd>
          <dt>{arayuzMetin("eklentiler.detay-son-aktif")}</dt>
          <dd>{metinYaz(detay.LAST_ACTIVE_TIME)}</dd>
          <dt>{arayuzMetin("eklentiler.detay-calistirma")}</dt>
          <dd>{sayiYaz(detay.EXECUTIONS)}</dd>
          <dt>{arayuzMetin("eklentiler.detay-buffer-gets")}</dt>
          <dd>{sayiYaz(detay.BUFFER_GETS)}</dd>
          <dt>{arayuzMetin("eklentiler.detay-disk-reads")}</dt>
          <dd>{sayiYaz(detay.DISK_READS)}</dd>
          <dt>{arayuzMetin("eklentiler.detay-sure")}</dt>
          <dd>{sayiYaz(detay.ELAPSED_MS ?? detay.ELAPSED_TIME_MS)} ms</dd>
        </dl>
      ) : (
        <span className="eklenti-not"> {arayuzMetin("eklentiler.detay-yok")}</span>
      )}
    </div>
  );
}

// The verdict's cards and counts, and the rating asked once a verdict is in.
function OzetSekmesi({ f, g, bulgular }: { f: TuningFormDenetcisi; g: FormDurumu; bulgular: Bulgu[] }) {
  const karSeviye: Seviye | null = g.karar ? seviye(g.karar.guven) : null;
  return g.karar ? (
    <div className="eklenti-ozet">
      <div className="eklenti-kartlar">
        <div className="eklenti-kart">
          <b style={{ color: karSeviye ? SEVIYE_RENGI[karSeviye] : undefined }}>{karSeviye ? arayuzMetin(SEVIYE_ANAHTARI[karSeviye]) : "—"}</b>
          <span>{arayuzMetin("eklentiler.ozet-etki")}</span>
        </div>
        <div className="eklenti-kart">
          <b>{bulgular.length}</b>
          <span>{arayuzMetin("eklentiler.ozet-bulgu")}</span>
        </div>
        <div className="eklenti-kart">
          <b>{arayuzMetin(g.karar.kaynak === "kural" ? "eklentiler.kaynak-kural" : g.karar.kaynak === "model" ? "eklentiler.kaynak-model" : "eklentiler.kaynak-yok-kisa")}</b>
          <span>{arayuzMetin("eklentiler.hukum-kaynak")}</span>
        </div>
      </div>
      <strong>{arayuzMetin("eklentiler.hukum-baslik")}</strong>
      <p>
        {(["yuksek", "orta", "dusuk"] as const).map((s) => (
          <span key={s} className="eklenti-seviye-say" style={{ color: SEVIYE_RENGI[s] }}>
            {arayuzMetin(SEVIYE_ANAHTARI[s])}: {bulgular.filter((b) => seviye(b.kesinlik) === s).length}
          </span>
        ))}
      </p>
      {g.karar.not && <p>{g.karar.not}</p>}
      {g.oy === null ? (
        <div className="eklenti-satir">
          <span>{arayuzMetin("eklentiler.geribildirim-sor")}</span>
          <button type="button" className="eklenti-oy" aria-label="👍" title="👍" onClick={() => f.oyVer("olumlu")}>
            ▲
          </button>
          <button type="button" className="eklenti-oy" aria-label="👎" title="👎" onClick={() => f.oyVer("olumsuz")}>
            ▼
          </button>
        </div>
      ) : !g.yorumBitti ? (
        <div className="eklenti-satir">
          <textarea rows={2} placeholder={arayuzMetin("eklentiler.geribildirim-yorum-etiket")} aria-label={arayuzMetin("eklentiler.geribildirim-yorum-etiket")} value={g.yorum} onChange={(e) => f.degistir({ yorum: e.target.value })} />
          <button type="button" disabled={!g.yorum.trim()} onClick={() => f.yorumGonder()}>
            {arayuzMetin("eklentiler.geribildirim-yorum-gonder")}
          </button>
          <button type="button" onClick={() => f.degistir({ yorumBitti: true })}>
            {arayuzMetin("eklentiler.geribildirim-yorum-atla")}
          </button>
        </div>
      ) : (
        <p className="eklenti-not">{arayuzMetin("eklentiler.geribildirim-kaydedildi")}</p>
      )}
    </div>
  ) : (
    <>
      <p className="eklenti-not">{arayuzMetin("eklentiler.ozet-bos")}</p>
      {!g.calisiyor && g.istek !== null && g.hata === null && <p className="eklenti-not">{arayuzMetin("eklentiler.hukum-yok")}</p>}
    </>
  );
}

function GecmisSekmesi({ f, g }: { f: TuningFormDenetcisi; g: FormDurumu }) {
  return g.gecmis.length === 0 ? (
    <p className="eklenti-not">{arayuzMetin("eklentiler.gecmis-bos")}</p>
  ) : (
    <>
      <table>
        <thead>
          <tr>
            <th>{arayuzMetin("eklentiler.gecmis-zaman")}</th>
            <th>{arayuzMetin("eklentiler.detay-sql-id")}</th>
            <th>SQL</th>
            <th>{arayuzMetin("eklentiler.ozet-etki")}</th>
            <th>{arayuzMetin("eklentiler.ozet-bulgu")}</th>
          </tr>
        </thead>
        <tbody>
          {g.gecmis.map((h, i) => {
            const s = h.karar ? seviye(h.karar.guven) : null;
            return (
              <tr key={i}>
                <td>{new Date(h.ts).toLocaleString(arayuzYereli())}</td>
                <td>{h.sqlId ?? "—"}</td>
                <td className="eklenti-onizleme">{h.sqlOnizleme}</td>
                <td style={{ color: s ? SEVIYE_RENGI[s] : undefined }}>{s ? arayuzMetin(SEVIYE_ANAHTARI[s]) : "—"}</td>
                <td>{h.bulguSayisi}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <button type="button" onClick={() => f.gecmisTemizle()}>
        {arayuzMetin("eklentiler.gecmis-temizle")}
      </button>
    </>
  );
}

export function TuningFormu(p: TuningFormuOzellikleri) {
  const [f] = useState(
    () =>
      new TuningFormDenetcisi(
        {
          cagri: eklentiCagri,
          onayla: (id, b) => eklentiBaglantiOnayla(id, b, true),
          geribildirim: eklentiGeribildirimGonder,
          sqlDetay,
          havuzdaAra: sqlHavuzdaAra,
          hataMetni,
          onaysizMi: (m) => metindenDegerler("eklentiler.onay-yok-hata", m) !== null,
          mesaj: (m, t) => p.onMesaj(m, t),
          metin: (k) => arayuzMetin(k),
          simdi: () => Date.now(),
          depo: yerelDepo(),
          ...p.cagrilar,
        },
        p.formAlanlari,
      ),
  );
  useEffect(() => f.ayarla(p.eklentiId, p.baglanti, p.formAlanlari), [f, p.eklentiId, p.baglanti, p.formAlanlari.join()]);
  useEffect(() => eklentiOlayDinle(p.eklentiId, (y) => f.ilerleme(y)), [f, p.eklentiId]);
  const g = useSyncExternalStore(f.dinle, f.anlik);
  const [, setTik] = useState(0);
  useEffect(() => {
    if (!g.calisiyor) return;
    const z = setInterval(() => setTik((n) => n + 1), 250);
    return () => clearInterval(z);
  }, [g.calisiyor]);

  if (!p.baglanti) return <p className="eklenti-uyari">{arayuzMetin("eklentiler.baglanti-gerekli")}</p>;
  const bulgular = gosterilenBulgular(g.karar, g.kurallar);
  const planSql = f.planSql();
  return (
    <div className="eklenti-form">
      <p className="eklenti-not">{arayuzMetin("eklentiler.onay-not", p.baglanti)}</p>
      <div className="eklenti-satir" role="group">
        {f.modlar().map((m) => (
          <button key={m} type="button" aria-pressed={g.mod === m} className={g.mod === m ? "secili" : ""} onClick={() => f.degistir({ mod: m })}>
            {arayuzMetin(`eklentiler.mod-${m}`)}
          </button>
        ))}
      </div>
      <Giris f={f} g={g} planSql={planSql} />
      {g.adimlar.length > 0 && (
        <div className="eklenti-adimlar">
          <strong>{arayuzMetin("eklentiler.adimlar-baslik")}</strong>
          <ol>
            {g.adimlar.map((a, i) => (
              <li key={i}>{a}</li>
            ))}
          </ol>
        </div>
      )}
      {g.hata !== null && (
        <p className="eklenti-uyari" role="alert">
          {arayuzMetin("eklentiler.hata-baslik")}: {g.hata}
        </p>
      )}
      <DetayPaneli detay={g.detay} />
      <div className="eklenti-satir eklenti-sekmeler" role="tablist">
        {SEKMELER.map(([s, k]) => (
          <button key={s} type="button" role="tab" aria-selected={g.sekme === s} className={g.sekme === s ? "secili" : ""} onClick={() => f.degistir({ sekme: s })}>
            {arayuzMetin(k)}
            {s === "oneriler" && bulgular.length > 0 && <span className="eklenti-sayac">{bulgular.length}</span>}
          </button>
        ))}
      </div>
      <div className="eklenti-sekme-govde" role="tabpanel">
        {g.sekme === "ozet" && <OzetSekmesi f={f} g={g} bulgular={bulgular} />}
        {g.sekme === "oneriler" && (bulgular.length === 0 ? <p className="eklenti-not">{arayuzMetin("eklentiler.oneri-yok")}</p> : bulgular.map((b, i) => <Oneri key={i} b={b} />))}
        {g.sekme === "plan" && <PlanPaneli sql={planSql} baglanti={p.baglanti} onMesaj={(m, t) => p.onMesaj(m, t === "hata" ? "hata" : "bilgi")} />}
        {g.sekme === "profil" && (
          <>
            <p className="eklenti-not">{arayuzMetin("eklentiler.profil-kaynak-not")}</p>
            {bulgular[0]?.eylem ? (
              <>
                <pre className="eklenti-pre">{bulgular[0].eylem}</pre>
                <Kopyala metin={bulgular[0].eylem} />
              </>
            ) : (
              <p>{arayuzMetin("eklentiler.profil-yok")}</p>
            )}
          </>
        )}
        {g.sekme === "detaylar" && (
          <>
            <strong>{arayuzMetin("eklentiler.detay-ham-baslik")}</strong>
            <pre className="eklenti-pre">{JSON.stringify({ karar: g.karar, kural_bulgulari: g.kurallar }, null, 2)}</pre>
          </>
        )}
        {g.sekme === "gecmis" && <GecmisSekmesi f={f} g={g} />}
      </div>
      {g.onaySoruluyor && (
        <OnayDiyalogu
          baslik={arayuzMetin("eklentiler.onay-baslik")}
          mesaj={arayuzMetin("eklentiler.onay-metin", p.eklentiId, p.baglanti)}
          dugmeler={[{ etiket: arayuzMetin("eklentiler.onay-ver"), tur: "birincil", yap: () => f.onayYanit(true) }]}
          onVazgec={() => f.onayYanit(false)}
        />
      )}
    </div>
  );
}

function Oneri({ b }: { b: Bulgu }) {
  const s = seviye(b.kesinlik);
  return (
    <div className="eklenti-oneri" style={{ borderLeftColor: SEVIYE_RENGI[s] }}>
      <div className="eklenti-satir">
        <span className="eklenti-nokta" style={{ background: SEVIYE_RENGI[s] }} />
        <strong>{b.aile ? b.aile.replace(/_/g, " ") : arayuzMetin("eklentiler.hukum-baslik")}</strong>
        <span style={{ color: SEVIYE_RENGI[s] }}>{arayuzMetin(SEVIYE_ANAHTARI[s])}</span>
        {b.nerede && (
          <span className="eklenti-not">
            {arayuzMetin("eklentiler.oneri-nerede")}: {b.nerede}
          </span>
        )}
      </div>
      {b.neden && (
        <p>
          {arayuzMetin("eklentiler.oneri-neden")}: {b.neden}
        </p>
      )}
      {b.eylem && (
        <>
          <pre className="eklenti-pre">{b.eylem}</pre>
          <Kopyala metin={b.eylem} />
        </>
      )}
    </div>
  );
}

function Havuz({ f }: { f: TuningFormDenetcisi }) {
  const g = useSyncExternalStore(f.dinle, f.anlik);
  return (
    <>
      <div className="eklenti-satir">
        <input
          placeholder={arayuzMetin("eklentiler.havuz-etiket")}
          aria-label={arayuzMetin("eklentiler.havuz-etiket")}
          value={g.havuzArama}
          onChange={(e) => f.degistir({ havuzArama: e.target.value })}
          onKeyDown={(e) => e.key === "Enter" && void f.havuzAra()}
        />
        <button type="button" disabled={g.havuzAraniyor || !g.havuzArama.trim()} onClick={() => void f.havuzAra()}>
          {arayuzMetin(g.havuzAraniyor ? "eklentiler.havuz-araniyor" : "eklentiler.havuz-ara-buton")}
        </button>
      </div>
      {g.havuzSatirlari !== null &&
        (g.havuzSatirlari.length === 0 ? (
          <p className="eklenti-not">{arayuzMetin("eklentiler.havuz-sonuc-yok")}</p>
        ) : (
          <>
            <table>
              <thead>
                <tr>
                  <th>{arayuzMetin("eklentiler.detay-sql-id")}</th>
                  <th>{arayuzMetin("ortak.owner")}</th>
                  <th>{arayuzMetin("eklentiler.detay-calistirma")}</th>
                  <th>SQL</th>
                  <th />
                </tr>
              </thead>
              <tbody>
                {g.havuzSatirlari.map((r, i) => (
                  <tr key={i} className="eklenti-tiklanir" onClick={() => f.havuzSec(r)}>
                    <td>{metinYaz(r.SQL_ID)}</td>
                    <td>{metinYaz(r.PARSING_SCHEMA_NAME)}</td>
                    <td>{sayiYaz(r.EXECUTIONS)}</td>
                    <td className="eklenti-onizleme">{metinYaz(r.SQL_TEXT)}</td>
                    <td>
                      <button type="button" onClick={(e) => (e.stopPropagation(), f.havuzSec(r))}>
                        {arayuzMetin("eklentiler.havuz-sec")}
                      </button>
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
            {g.havuzTumu ? (
              <p className="eklenti-not">
                {arayuzMetin("eklentiler.havuz-tumu-yuklendi")} ({g.havuzSatirlari.length})
              </p>
            ) : (
              <button type="button" disabled={g.havuzAraniyor} onClick={() => void f.havuzAra(true)}>
                {arayuzMetin("eklentiler.havuz-daha-fazla")}
              </button>
            )}
          </>
        ))}
    </>
  );
}
