// The page the benchmark drives: the DBA page's sessions section with 500 rows, a report result of 2,000 rows (the
// frame's cap), the scheduler jobs section with 2,000 rows and the tablespaces section with 200, each to its painted
// rows, beside a plain React table of the same rows.
import { createElement, type ReactNode } from "../../ui/node_modules/react/index.js";
import { createRoot } from "../../ui/node_modules/react-dom/client.js";
import { ayarlariGuncelle, VARSAYILAN } from "../../ui/src/ayarlar/index.ts";
import { sahteKabukKur } from "../../ui/src/cagri/sahte-kabuk.ts";
import { DbaSayfasi } from "../../ui/src/dba/DbaSayfasi.tsx";
import { RaporlarBolumu } from "../../ui/src/dba/RaporlarBolumu.tsx";

const oturum = (i: number) => ({
  SID: i,
  SERIAL_NO: 1000 + i,
  USERNAME: `APP_${i % 40}`,
  STATUS: i % 3 ? "INACTIVE" : "ACTIVE",
  OSUSER: "app",
  MACHINE: `web-${i % 12}`,
  PROGRAM: "java@web",
  MODULE: "orders",
  EVENT: i % 3 ? "SQL*Net message from client" : "db file sequential read",
  SECONDS_IN_WAIT: i * 7,
  BLOCKING_SESSION: i % 50 === 0 ? 1 : null,
  SQL_ID: `sql${i}`,
  LOGON_TIME: "2026-12-16 03:00",
  SQL_TEXT: `SELECT * FROM orders WHERE id = :1 -- ${i}`,
});
const job = (i: number) => ({
  OWNER: `APP_${i % 30}`,
  JOB_NAME: `NIGHTLY_LOAD_${i}`,
  ENABLED: i % 9 ? "TRUE" : "FALSE",
  STATE: i % 97 === 0 ? "BROKEN" : i % 9 ? "SCHEDULED" : "DISABLED",
  FAILURE_COUNT: i % 13 === 0 ? 2 : 0,
  SON_CALISMA: "2026-12-16 02:00",
  SONRAKI_CALISMA: "2026-12-17 02:00",
  SUNUCU_DILIM: "+03:00",
  LAST_RUN_DURATION: "+000 00:04:12",
  REPEAT_INTERVAL: "FREQ=DAILY;BYHOUR=2",
  GECIKMIS: i % 50 === 0 ? 1 : 0,
});
const tablespace = (i: number) => ({
  TABLESPACE_NAME: `TS_DATA_${i}`,
  KULLANILAN_MB: i * 37,
  TOPLAM_MB: i * 40 + 100,
  DOLULUK: (i * 7.3) % 100,
  DOSYA_SAYISI: 1 + (i % 4),
  AUTOEXTEND: i % 2 ? "YES" : "NO",
  STATUS: "ONLINE",
  ...(i % 3 ? { TREND_MB_GUN: ((i % 11) - 3).toFixed(1), TREND_GUN: "6.0" } : {}),
});
const rapor = (i: number) => ({ OWNER: "APP", SEGMENT_NAME: `TABLE_${i}`, SIZE_MB: i * 1.5, TABLESPACE: "USERS", ROWS_EST: i * 1000 });

let satir = 0;
sahteKabukKur("main", (cmd) => {
  if (cmd === "dba_oturumlar") return Array.from({ length: satir }, (_, i) => oturum(i + 1));
  if (cmd === "dba_rapor_calistir") return Array.from({ length: satir }, (_, i) => rapor(i + 1));
  if (cmd === "dba_joblar") return Array.from({ length: satir }, (_, i) => job(i + 1));
  if (cmd === "dba_tablespace") return Array.from({ length: satir }, (_, i) => tablespace(i + 1));
  if (cmd === "dba_ozet") return { instance: [], sayaclar: [], bekleyenler: [] };
  return null;
});
ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });

type Tur = "oturumlar" | "rapor" | "joblar" | "tablespace" | "duz-oturum" | "duz-rapor" | "duz-joblar" | "duz-tablespace";
const BOLUMLER: Partial<Record<Tur, string>> = { oturumlar: "oturumlar", joblar: "joblar", tablespace: "tablespace" };
const DUZ: Partial<Record<Tur, (i: number) => Record<string, unknown>>> = {
  "duz-oturum": oturum,
  "duz-rapor": rapor,
  "duz-joblar": job,
  "duz-tablespace": tablespace,
};
// A run that never reaches its rows fails with what it waited for instead of holding the benchmark for ever.
const SINIR_MS = 120000;

declare global {
  interface Window {
    __dbaAc(tur: Tur, n: number): Promise<number>;
  }
}

function DuzTablo({ satirlar }: { satirlar: Record<string, unknown>[] }): ReactNode {
  const k = Object.keys(satirlar[0] ?? {});
  return createElement(
    "table",
    null,
    createElement("tbody", null, ...satirlar.map((s, i) => createElement("tr", { key: i }, ...k.map((x) => createElement("td", { key: x }, String(s[x] ?? "")))))),
  );
}

// Resolves with the milliseconds from render to the frame after `n` rows are in the document.
window.__dbaAc = (tur, n) =>
  new Promise((coz, red) => {
    satir = n;
    const kap = document.createElement("div");
    kap.style.cssText = "height: 700px; width: 1200px; display: flex; overflow: auto";
    document.body.append(kap);
    const kok = createRoot(kap);
    const bas = performance.now();
    const bitti = () => kap.querySelectorAll("tbody tr").length >= n;
    const kaldir = () => {
      kok.unmount();
      kap.remove();
    };
    let raporIstendi = false;
    const bekle = () => {
      // The report is asked for once its list is drawn: on a busy machine the first frame can come before React
      // has committed the list, and a click looked for only then found nothing and waited for ever.
      if (tur === "rapor" && !raporIstendi) {
        const dugme = kap.querySelector(".dba-rapor-liste button.bag") as HTMLButtonElement | null;
        if (dugme) {
          raporIstendi = true;
          dugme.click();
        }
      }
      if (!bitti()) {
        if (performance.now() - bas > SINIR_MS) {
          const bulunan = kap.querySelectorAll("tbody tr").length;
          kaldir();
          red(new Error(`${tur}: ${bulunan} of ${n} rows after ${SINIR_MS} ms`));
          return;
        }
        requestAnimationFrame(bekle);
        return;
      }
      requestAnimationFrame(() =>
        setTimeout(() => {
          const ms = Math.round(performance.now() - bas);
          kaldir();
          coz(ms);
        }, 0),
      );
    };
    const bolum = BOLUMLER[tur];
    const duz = DUZ[tur];
    if (bolum)
      kok.render(
        createElement(DbaSayfasi, {
          aktifMi: true,
          aktifBaglanti: "HR",
          prodMu: false,
          kimlik: null,
          ortam: "dev",
          istenenGorunum: { g: bolum, n: 1 },
          onMesaj: () => {},
          onOlcum: () => {},
        }),
      );
    else if (tur === "rapor") kok.render(createElement(RaporlarBolumu, { baglanti: "HR", onMesaj: () => {} }));
    else if (duz) kok.render(createElement(DuzTablo, { satirlar: Array.from({ length: n }, (_, i) => duz(i + 1)) }));
    requestAnimationFrame(bekle);
  });
