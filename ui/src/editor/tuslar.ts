// The editor's keys ahead of its own bindings: run, step and plan keys reach the window's shortcuts, go to line
// opens the named box, a snippet's name before the cursor expands with Tab, and the bookmark keys. `tusIsle`
// decides a press from what it is handed, so it runs without an editor.
import type { IDisposable } from "monaco-editor";
import { ayarlar } from "../ayarlar/depo";
import type { EditorCekirdegi } from "./cekirdek";
import { editorSablonu } from "./dil-hizmetleri";
import { kisayollar, type KisayolBaglantisi } from "./kisayol-baglantisi";
import { satirKutusunuAc } from "./satir-kutusu";
import type { YerImiIslemleri } from "./yer-imi-katmani";

const F_TUSLARI = ["f5", "f8", "f9", "f10", "f11"] as const;

interface SnippetDenetcisi {
  isInSnippet?(): boolean;
  insert?(govde: string, secenek?: { overwriteBefore?: number }): void;
}

export interface TusOrtami {
  kisayollar: KisayolBaglantisi;
  // The combinations the user set for actions, in lower case.
  ozelKombolar(): string[];
  oneriyiKapat(): void;
  yorumSatiri(): void;
  // Expands the snippet named before the cursor; false when there is none to expand.
  sablonAc(): boolean;
  yerImi: Pick<YerImiIslemleri, "degistir" | "sonraki" | "onceki">;
}

// True when the press was handled here and goes no further into the editor.
export function tusIsle(b: KeyboardEvent, o: TusOrtami): boolean {
  const k = o.kisayollar;
  // One press, one action: a press the window's shortcuts ran goes no further into the editor's bindings.
  if (k.islendiMi(b)) return true;
  if ((b.ctrlKey || b.metaKey) && !b.altKey && (b.key === "/" || (b.code === "Slash" && b.key !== "?"))) {
    o.yorumSatiri();
    return true;
  }
  const kombo = k.kombinasyon(b);
  if (b.ctrlKey || b.metaKey || b.altKey) {
    if (o.ozelKombolar().includes(kombo)) {
      o.oneriyiKapat();
      if (k.calistir(kombo)) return true;
    }
  }
  if (b.key === "Tab" && !b.ctrlKey && !b.metaKey && !b.altKey && !b.shiftKey && o.sablonAc()) return true;
  const h = k.harita();
  if (kombo === h.yerImi) {
    o.yerImi.degistir();
    return true;
  } else if (kombo === h.yerImiSonraki) {
    o.yerImi.sonraki();
    return true;
  } else if (kombo === h.yerImiOnceki) {
    o.yerImi.onceki();
    return true;
  }
  return false;
}

export function tuslariKur(
  { editor, model, monaco }: EditorCekirdegi,
  mac: boolean,
  saltOkunur: () => boolean,
  yerImi: YerImiIslemleri,
): IDisposable {
  const { KeyCode, KeyMod } = monaco;
  // The editor's own go-to-line key opens the same named box as the menu item.
  editor.addCommand(mac ? KeyMod.WinCtrl | KeyCode.KeyG : KeyMod.CtrlCmd | KeyCode.KeyG, () => satirKutusunuAc(editor));

  const oneriyiKapat = () => editor.trigger("klavye", "hideSuggestWidget", null);
  // Run, step and plan keys reach the window's shortcuts while the editor has the focus.
  const F_KODLARI: Record<(typeof F_TUSLARI)[number], number> = {
    f5: KeyCode.F5,
    f8: KeyCode.F8,
    f9: KeyCode.F9,
    f10: KeyCode.F10,
    f11: KeyCode.F11,
  };
  for (const tus of F_TUSLARI) {
    for (const shift of [false, true]) {
      editor.addCommand((shift ? KeyMod.Shift : 0) | F_KODLARI[tus], () => {
        oneriyiKapat();
        kisayollar().calistir(shift ? `shift+${tus}` : tus);
      });
    }
  }

  // A snippet's name before the cursor expands into the snippet.
  const sablonAc = (): boolean => {
    if (saltOkunur()) return false;
    const secim = editor.getSelection();
    if (!secim || !secim.isEmpty()) return false;
    if (editor.getDomNode()?.querySelector(".suggest-widget.visible")) return false;
    const denetci = editor.getContribution("snippetController2") as SnippetDenetcisi | null;
    if (!denetci?.insert || denetci.isInSnippet?.()) return false;
    const once = model.getLineContent(secim.startLineNumber).slice(0, secim.startColumn - 1);
    const kelime = /[\p{L}\p{N}_$#]+$/u.exec(once)?.[0];
    const sablon = kelime ? editorSablonu(kelime) : undefined;
    if (!kelime || !sablon) return false;
    denetci.insert(sablon.govde, { overwriteBefore: kelime.length });
    return true;
  };

  return editor.onKeyDown((e) => {
    const islendi = tusIsle(e.browserEvent, {
      kisayollar: kisayollar(),
      ozelKombolar: () => Object.values(ayarlar().kisayolOzel ?? {}).map((x) => String(x).toLowerCase()),
      oneriyiKapat,
      yorumSatiri: () => editor.trigger("klavye", "editor.action.commentLine", null),
      sablonAc,
      yerImi,
    });
    if (islendi) {
      e.preventDefault();
      e.stopPropagation();
    }
  });
}
