// What the pointer rests on: a column of a table of the statement, the statement's alias or table with its
// columns, or an object the index knows.
import type * as Monaco from "monaco-editor/editor/editor.api.js";
import { tanimBul } from "../../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../../dil/metin";
import { imlectekiIfade } from "../../sql/bolme";
import { tabloReferanslari } from "../../sql/tablolar";
import { modelBaglantisi } from "../dil-hizmetleri";
import { anahtarKelimeMi } from "../plsql-dil";
import { kolonlar, kolonTipMetni } from "./kolonlar";
import { adAnahtari, HARF } from "./ortak";

const EN_FAZLA_KOLON = 12;

export function bilgiGosterici(): Monaco.languages.HoverProvider {
  return {
    async provideHover(model, konum) {
      const satir = model.getLineContent(konum.lineNumber);
      let bas = konum.column - 1;
      let son = bas;
      while (bas > 0 && HARF.test(satir[bas - 1]!)) bas--;
      while (son < satir.length && HARF.test(satir[son]!)) son++;
      const W = satir.slice(bas, son);
      if (!W) return null;
      const n = /("[^"]+"|[\p{L}_][\p{L}\p{N}_$#]*)\s*\.\s*$/u.exec(satir.slice(0, bas));
      const Q = n ? n[1]! : null;
      const bag = modelBaglantisi(model);
      const ifade = imlectekiIfade(model.getValue(), model.getOffsetAt(konum))?.sql ?? "";
      const refs = tabloReferanslari(ifade);
      const icerik = (m: string): Monaco.languages.Hover => ({ contents: [{ value: m }] });

      if (Q) {
        const r = refs.find((x) => x.alias === adAnahtari(Q));
        if (r) {
          const l = await kolonlar(bag, r.owner, r.tablo);
          const k = l?.kolonlar.find((x) => x.COLUMN_NAME === adAnahtari(W));
          if (l && k) return icerik(`**${l.owner}.${l.tablo}.${k.COLUMN_NAME}**\n\n${kolonTipMetni(k)}`);
        }
      }
      const r = refs.find((x) => x.alias === adAnahtari(W));
      if (r) {
        const l = await kolonlar(bag, r.owner, r.tablo);
        if (l && l.kolonlar.length > 0) {
          let m = `**${l.owner}.${l.tablo}**`;
          if (r.alias !== r.tablo) m += ` · ${arayuzMetin("editor.hover-takma", W)}`;
          m += `\n\n${arayuzMetin("editor.hover-kolonlar")} (${l.kolonlar.length}):\n`;
          m += l.kolonlar
            .slice(0, EN_FAZLA_KOLON)
            .map((k) => `- \`${k.COLUMN_NAME}\` — ${kolonTipMetni(k)}`)
            .join("\n");
          if (l.kolonlar.length > EN_FAZLA_KOLON) m += `\n${arayuzMetin("editor.hover-devami", l.kolonlar.length - EN_FAZLA_KOLON)}`;
          return icerik(m);
        }
      }
      if (W.length < 3 || anahtarKelimeMi(W)) return null;
      let adaylar: { owner: string; ad: string; tip: string }[];
      try {
        const x = await tanimBul(adAnahtari(W), bag);
        adaylar = Array.isArray(x) ? x : [];
      } catch {
        return null;
      }
      const a = adaylar[0];
      if (!a) return null;
      let m = `**${a.owner}.${a.ad}** — ${objeTipiAdi(a.tip)}`;
      if (a.tip === "TABLE" || a.tip === "VIEW") {
        const l = await kolonlar(bag, a.owner, a.ad);
        if (l && l.kolonlar.length > 0) m += `\n\n${arayuzMetin("editor.hover-kolonlar")}: ${l.kolonlar.length}`;
      }
      return icerik(m);
    },
  };
}
