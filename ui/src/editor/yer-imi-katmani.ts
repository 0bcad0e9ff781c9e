// Bookmarks in one editor: whole-line decorations that follow their lines; the store holds their lines and texts,
// written a moment after the text changes and at once after a toggle.
import type { editor as MonacoEditor, IDisposable } from "monaco-editor";
import { arayuzMetin } from "../dil/metin";
import type { EditorCekirdegi } from "./cekirdek";
import { oncekiYerImi, sonrakiYerImi, yerImiDeposu, yerImiMetni } from "./yer-imleri";

export interface YerImiIslemleri {
  degistir(): void;
  sonraki(): void;
  onceki(): void;
  satirlar(): number[];
  tumunuTemizle(): void;
}

export interface YerImiKatmani {
  islemler: YerImiIslemleri;
  // Toggles the bookmark of a line (the glyph margin, the menu).
  degistir(satir: number): void;
  // Writes the store after `ms` (0: now); a later call replaces an earlier one.
  yazZamanla(ms: number): void;
  bitir(): void;
}

export function yerImiKatmaniKur(
  { editor, model, monaco }: EditorCekirdegi,
  anahtarOku: () => string | undefined,
  satiraGit: (satir: number) => void,
): YerImiKatmani {
  const { Range } = monaco;
  let yerIdleri: string[] = [];
  let depodanUyguluyor = false;
  const yerSecenekleri = (): MonacoEditor.IModelDecorationOptions => ({
    isWholeLine: true,
    glyphMarginClassName: "yer-imi",
    className: "yer-imi-satir",
    glyphMarginHoverMessage: { value: arayuzMetin("editor.yer-imi-hover") },
    stickiness: monaco.editor.TrackedRangeStickiness.NeverGrowsWhenTypingAtEdges,
  });
  const yerSatirlari = (): number[] => {
    const satirlar = new Set<number>();
    for (const id of yerIdleri) {
      const r = model.getDecorationRange(id);
      if (r) satirlar.add(r.startLineNumber);
    }
    return [...satirlar].sort((a, b) => a - b);
  };
  const yerImleriniYaz = () => {
    const anahtar = anahtarOku();
    if (!anahtar || depodanUyguluyor || model.isDisposed()) return;
    const liste = yerSatirlari().map((satir) => ({ satir, metin: yerImiMetni(model.getLineContent(satir)) }));
    depodanUyguluyor = true;
    try {
      yerImiDeposu.yaz(anahtar, liste);
    } finally {
      depodanUyguluyor = false;
    }
  };
  const yerSatirlariniKur = (hedef: readonly number[]) => {
    const istenen = new Set(hedef.filter((s) => s >= 1 && s <= model.getLineCount()));
    const kalan: string[] = [];
    const silinecek: string[] = [];
    const olan = new Set<number>();
    for (const id of yerIdleri) {
      const s = model.getDecorationRange(id)?.startLineNumber;
      if (s !== undefined && istenen.has(s) && !olan.has(s)) {
        olan.add(s);
        kalan.push(id);
      } else silinecek.push(id);
    }
    const eklenecek = [...istenen].filter((s) => !olan.has(s));
    const yeni = model.deltaDecorations(
      silinecek,
      eklenecek.map((s) => ({ range: new Range(s, 1, s, 1), options: yerSecenekleri() })),
    );
    yerIdleri = [...kalan, ...yeni];
  };
  const yerImiDegistir = (satir: number) => {
    const satirlar = yerSatirlari();
    yerSatirlariniKur(satirlar.includes(satir) ? satirlar.filter((s) => s !== satir) : [...satirlar, satir]);
    yerIminiYazZamanla(0);
  };
  let yerZamani: ReturnType<typeof setTimeout> | null = null;
  const yerIminiYazZamanla = (ms: number) => {
    if (yerZamani) clearTimeout(yerZamani);
    if (ms === 0) {
      yerZamani = null;
      yerImleriniYaz();
      return;
    }
    yerZamani = setTimeout(() => {
      yerZamani = null;
      yerImleriniYaz();
    }, ms);
  };
  const imlecSatiri = () => editor.getPosition()?.lineNumber ?? 1;
  const yerIslemleri: YerImiIslemleri = {
    degistir: () => yerImiDegistir(imlecSatiri()),
    sonraki: () => {
      const s = sonrakiYerImi(yerSatirlari(), imlecSatiri());
      if (s !== null) satiraGit(s);
    },
    onceki: () => {
      const s = oncekiYerImi(yerSatirlari(), imlecSatiri());
      if (s !== null) satiraGit(s);
    },
    satirlar: yerSatirlari,
    tumunuTemizle: () => {
      yerSatirlariniKur([]);
      yerIminiYazZamanla(0);
    },
  };
  const ilkAnahtar = anahtarOku();
  if (ilkAnahtar) yerSatirlariniKur(yerImiDeposu.oku(ilkAnahtar).map((y) => y.satir));
  const yerDepoBitir = yerImiDeposu.dinle(() => {
    const anahtar = anahtarOku();
    if (depodanUyguluyor || !anahtar) return;
    depodanUyguluyor = true;
    try {
      yerSatirlariniKur(yerImiDeposu.oku(anahtar).map((y) => y.satir));
    } finally {
      depodanUyguluyor = false;
    }
  });
  const suslemeDinle: IDisposable = model.onDidChangeDecorations(() => {
    if (yerIdleri.length > 0 && !yerZamani) yerImleriniYaz();
  });
  return {
    islemler: yerIslemleri,
    degistir: yerImiDegistir,
    yazZamanla: yerIminiYazZamanla,
    bitir: () => {
      yerDepoBitir();
      if (yerZamani) clearTimeout(yerZamani);
      suslemeDinle.dispose();
    },
  };
}
