// Completion of object names, columns, package members and loop-record fields, answered from the object index and
// cached sources only: no SQL of its own.
import type * as Monaco from "monaco-editor/editor/editor.api.js";
import { altProgramImzalari, paketUyeleri, type AltProgramImzasi } from "../../cagri/editor-onbellek";
import { paletAra, tanimBul } from "../../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../../dil/metin";
import { imlectekiIfade } from "../../sql/bolme";
import { donguKaydiAlanlari } from "../../sql/dongu";
import { tabloReferanslari, type TabloReferansi } from "../../sql/tablolar";
import { modelBaglantisi, type MonacoAdAlani } from "../dil-hizmetleri";
import { kolonlar, kolonTipMetni, type KolonSatiri } from "./kolonlar";
import { adAnahtari, adliParametreSablonu, buyuk, objeTuru, sozcukYeri } from "./ortak";

type Oneri = Monaco.languages.CompletionItem;
type Model = Monaco.editor.ITextModel;

interface IndeksGirdisi {
  owner: string;
  ad: string;
  tip: string;
}

const EN_FAZLA = 20;
const sira = (n: number, basamak = 4) => String(n).padStart(basamak, "0");

function girdiler(x: unknown): IndeksGirdisi[] {
  const l = Array.isArray(x) ? x : Array.isArray((x as { hitler?: unknown })?.hitler) ? (x as { hitler: unknown[] }).hitler : [];
  return l.filter((g): g is IndeksGirdisi => !!g && typeof (g as IndeksGirdisi).ad === "string" && typeof (g as IndeksGirdisi).tip === "string");
}

const guvenli = <T,>(p: Promise<T>, yedek: T): Promise<T> => p.catch(() => yedek);

// The table an alias or unaliased table name of the statement stands for, or the one the index knows by that name.
export async function tabloBul(
  ad: string,
  refs: readonly TabloReferansi[],
  baglanti: string | null,
): Promise<{ owner?: string; tablo: string } | null> {
  const anahtar = adAnahtari(ad);
  const r = refs.find((x) => x.alias === anahtar);
  if (r) return r.owner === undefined ? { tablo: r.tablo } : { owner: r.owner, tablo: r.tablo };
  const adaylar = girdiler(await guvenli(tanimBul(anahtar, baglanti), []));
  if (adaylar.some((a) => a.tip.startsWith("PACKAGE"))) return null;
  const t = adaylar.find((a) => a.tip === "TABLE" || a.tip === "VIEW" || a.tip === "MATERIALIZED VIEW");
  return t ? { owner: t.owner, tablo: t.ad } : null;
}

// The aliases' tables, each once: the references that no alias stands for.
export function takmasizTablolar(refs: readonly TabloReferansi[]): TabloReferansi[] {
  return refs.filter((r) => r.alias === r.tablo && !refs.some((x) => x !== r && x.tablo === r.tablo && x.owner === r.owner && x.alias !== x.tablo));
}

export async function anaOneriler(monaco: MonacoAdAlani, model: Model, konum: Monaco.Position): Promise<Oneri[]> {
  const K = monaco.languages.CompletionItemKind;
  const satir = model.getLineContent(konum.lineNumber);
  const y = sozcukYeri(satir, konum.column);
  const W = y.kelime;
  const Wb = buyuk(W);
  const bag = modelBaglantisi(model);
  const aralik = new monaco.Range(konum.lineNumber, konum.column - W.length, konum.lineNumber, konum.column);
  const metin = model.getValue();
  const ofset = model.getOffsetAt(konum);
  const ifade = imlectekiIfade(metin, ofset)?.sql ?? "";
  const refs = tabloReferanslari(ifade);
  const kolonOnerisi = (k: KolonSatiri, tablo: string, siraMetni: string): Oneri => ({
    label: k.COLUMN_NAME,
    kind: K.Field,
    detail: `${kolonTipMetni(k)} · ${tablo}`,
    insertText: k.COLUMN_NAME,
    sortText: siraMetni,
    range: aralik,
  });
  const objeOnerisi = (g: IndeksGirdisi): Oneri => ({
    label: g.ad,
    kind: objeTuru(monaco, g.tip),
    detail: `${g.owner} · ${objeTipiAdi(g.tip)}`,
    insertText: g.ad,
    range: aralik,
  });

  if (y.niteleyici) {
    const Q = y.niteleyici;
    // 1. The record of a cursor FOR loop.
    const kayit = donguKaydiAlanlari(metin.slice(0, ofset - W.length), Q);
    if (kayit) {
      const alanlar = [...kayit.alanlar];
      for (const t of kayit.yildiz) {
        const l = await kolonlar(bag, t.owner, t.tablo);
        for (const k of l?.kolonlar ?? []) if (!alanlar.includes(k.COLUMN_NAME)) alanlar.push(k.COLUMN_NAME);
      }
      if (alanlar.length > 0)
        return alanlar.map((a, i) => ({
          label: a,
          kind: K.Field,
          detail: arayuzMetin("editor.dongu-kaydi", Q),
          insertText: a,
          sortText: sira(i),
          range: aralik,
        }));
    }
    // 2. An alias or a table.
    const tablo = await tabloBul(Q, refs, bag);
    if (tablo) {
      const l = await kolonlar(bag, tablo.owner, tablo.tablo);
      if (l && l.kolonlar.length > 0) return l.kolonlar.map((k, i) => kolonOnerisi(k, l.tablo || tablo.tablo, sira(i)));
    }
    // 3. A schema's objects and a package's members.
    const Qb = adAnahtari(Q);
    const oneriler: Oneri[] = [];
    if (W.length >= 2) {
      const l = girdiler(await guvenli(paletAra(W, null, bag), []));
      for (const g of l.filter((g) => buyuk(g.owner) === Qb && buyuk(g.ad).startsWith(Wb)).slice(0, EN_FAZLA)) oneriler.push(objeOnerisi(g));
    }
    const [uyeler, imzalar] = await Promise.all([
      guvenli(paketUyeleri(Qb, bag), [] as string[]),
      guvenli(altProgramImzalari(Qb, "", bag), [] as AltProgramImzasi[]),
    ]);
    const parantezVar = y.sonra.startsWith("(");
    for (const uye of uyeler) {
      const kendi = imzalar.filter((i) => buyuk(i.ad) === buyuk(uye));
      const detay = arayuzMetin("editor.paket-uyesi", Q);
      if (kendi.length === 0) {
        oneriler.push({ label: uye, kind: K.Method, detail: detay, insertText: uye, range: aralik });
        continue;
      }
      for (const i of kendi) {
        const parametreler = i.parametreler.length ? `(${i.parametreler.map((p) => p.ad).join(", ")})` : ` (${arayuzMetin("editor.parametresiz")})`;
        const o: Oneri = {
          label: { label: uye, detail: parametreler, description: i.tur === "FUNCTION" && i.donusTipi ? i.donusTipi : undefined },
          kind: i.tur === "FUNCTION" ? K.Function : K.Method,
          detail: detay,
          filterText: uye,
          insertText: uye,
          range: aralik,
        };
        if (i.parametreler.length > 0 && !parantezVar) {
          o.insertText = `${uye}(${adliParametreSablonu(i, `${y.once}${uye}(`, true)}`;
          o.insertTextRules = monaco.languages.CompletionItemInsertTextRule.InsertAsSnippet;
        }
        oneriler.push(o);
      }
    }
    return oneriler;
  }

  // Without a qualifier: the statement's unaliased tables' columns, then the index's objects.
  if (W.length < 2) return [];
  const nesneler = girdiler(await guvenli(paletAra(W, null, bag), [])).filter((g) => buyuk(g.ad).startsWith(Wb));
  const kolonOnerileri: Oneri[] = [];
  for (const r of takmasizTablolar(refs).slice(0, 4)) {
    const l = await kolonlar(bag, r.owner, r.tablo);
    (l?.kolonlar ?? []).forEach((k, i) => {
      if (buyuk(k.COLUMN_NAME).startsWith(Wb)) kolonOnerileri.push(kolonOnerisi(k, l!.tablo || r.tablo, `0${sira(i)}`));
    });
  }
  return [...kolonOnerileri.slice(0, EN_FAZLA), ...nesneler.slice(0, EN_FAZLA).map(objeOnerisi)];
}

export function anaTamamlayici(monaco: MonacoAdAlani): Monaco.languages.CompletionItemProvider {
  return {
    triggerCharacters: ["."],
    async provideCompletionItems(model, konum) {
      const suggestions = await anaOneriler(monaco, model, konum);
      // The editor asks again as the user types: the index answers change with every character.
      return { suggestions, incomplete: suggestions.length > 0 };
    },
  };
}
