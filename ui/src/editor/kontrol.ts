// The small control interface an owning view holds of its editor.
import type { EditorCekirdegi } from "./cekirdek";
import type { DegisimRaporlari } from "./degisim-raporu";

export interface EditorDurumu {
  metin: string;
  imlec: number;
  secim: { bas: number; son: number } | null;
}

export interface EditorKontrolu {
  satiraGit(satir: number): void;
  icerikDegistir(metin: string): void;
  komut(eylemKimligi: string): void;
  araligiSec(bas: number, son: number, vurgu?: boolean): void;
  bicimlendir(): void;
  bul(degistir?: boolean): void;
  kirliSifirla(): void;
  durum(): EditorDurumu;
}

// Line numbers out of range go to the first or last line.
export function satiraGidici({ editor, model }: EditorCekirdegi): (satir: number) => void {
  return (satir) => {
    const s = Math.min(Math.max(1, Math.floor(satir)), model.getLineCount());
    editor.revealLineInCenter(s);
    editor.setPosition({ lineNumber: s, column: 1 });
    editor.focus();
  };
}

export function kontrolOlustur(
  { editor, model, monaco }: EditorCekirdegi,
  satiraGit: (satir: number) => void,
  raporlar: DegisimRaporlari,
): EditorKontrolu {
  const { Range } = monaco;
  return {
    satiraGit,
    icerikDegistir: (metin) => {
      if (model.getValue() !== metin) model.setValue(metin);
    },
    komut: (id) => {
      editor.focus();
      editor.trigger("kontrol", id, null);
    },
    araligiSec: (basOfset, sonOfset, vurgulu) => {
      const r = Range.fromPositions(model.getPositionAt(basOfset), model.getPositionAt(sonOfset));
      editor.setSelection(r, "talbr.araligiSec");
      editor.revealRangeInCenterIfOutsideViewport(r);
      raporlar.vurguAyarla(vurgulu ? r : null);
    },
    bicimlendir: () => {
      editor.focus();
      editor.trigger("kontrol", "editor.action.formatDocument", null);
    },
    bul: (degistir) => {
      editor.focus();
      editor.trigger("kontrol", degistir ? "editor.action.startFindReplaceAction" : "actions.find", null);
    },
    kirliSifirla: raporlar.kirliSifirla,
    durum: () => ({ metin: model.getValue(), imlec: raporlar.imlecOfseti(), secim: raporlar.secimOfsetleri() }),
  };
}
