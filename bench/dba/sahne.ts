// The page the benchmark drives: the DBA page's sessions section with 500 rows and a report result of 2,000 rows
// (the frame's cap), each to its painted rows, beside a plain React table of the same rows.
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
const rapor = (i: number) => ({ OWNER: "APP", SEGMENT_NAME: `TABLE_${i}`, SIZE_MB: i * 1.5, TABLESPACE: "USERS", ROWS_EST: i * 1000 });

let satir = 0;
sahteKabukKur("main", (cmd) => {
  if (cmd === "dba_oturumlar") return Array.from({ length: satir }, (_, i) => oturum(i + 1));
  if (cmd === "dba_rapor_calistir") return Array.from({ length: satir }, (_, i) => rapor(i + 1));
  if (cmd === "dba_ozet") return { instance: [], sayaclar: [], bekleyenler: [] };
  return null;
});
ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });

declare global {
  interface Window {
    __dbaAc(tur: "oturumlar" | "rapor" | "duz-oturum" | "duz-rapor", n: number): Promise<number>;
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
  new Promise((coz) => {
    satir = n;
    const kap = document.createElement("div");
    kap.style.cssText = "height: 700px; width: 1200px; display: flex; overflow: auto";
    document.body.append(kap);
    const kok = createRoot(kap);
    const bas = performance.now();
    const bitti = () => kap.querySelectorAll("tbody tr").length >= n;
    const bekle = () => {
      if (!bitti()) {
        requestAnimationFrame(bekle);
        return;
      }
      requestAnimationFrame(() =>
        setTimeout(() => {
          const ms = Math.round(performance.now() - bas);
          kok.unmount();
          kap.remove();
          coz(ms);
        }, 0),
      );
    };
    if (tur === "oturumlar")
      kok.render(
        createElement(DbaSayfasi, {
          aktifMi: true,
          aktifBaglanti: "HR",
          prodMu: false,
          kimlik: null,
          ortam: "dev",
          istenenGorunum: { g: "oturumlar", n: 1 },
          onMesaj: () => {},
          onOlcum: () => {},
        }),
      );
    else if (tur === "rapor") {
      kok.render(createElement(RaporlarBolumu, { baglanti: "HR", onMesaj: () => {} }));
      requestAnimationFrame(() => (kap.querySelector(".dba-rapor-liste button.bag") as HTMLButtonElement | null)?.click());
    } else if (tur === "duz-oturum") kok.render(createElement(DuzTablo, { satirlar: Array.from({ length: n }, (_, i) => oturum(i + 1)) }));
    else kok.render(createElement(DuzTablo, { satirlar: Array.from({ length: n }, (_, i) => rapor(i + 1)) }));
    requestAnimationFrame(bekle);
  });
