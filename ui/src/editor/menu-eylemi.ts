// The editor's own context menu: what a right click offers (from the view's gestures) and what each item does.
import type { IDisposable } from "monaco-editor";
import { ayarlar } from "../ayarlar/depo";
import { arayuzMetin, kisayolMetniUyarla } from "../dil/metin";
import { menuOgeleri, type MenuKimligi, type MenuOgesi } from "./baglam-menusu";
import type { EditorCekirdegi } from "./cekirdek";
import type { TanimaGit } from "./fare";
import { kisayollar } from "./kisayol-baglantisi";
import { kelimeBul, noktaliOnad } from "./tanim";

export interface AcikMenu {
  x: number;
  y: number;
  ogeler: MenuOgesi[];
}

export interface MenuDinleyicileri {
  saltOkunur?: boolean;
  calistirMenusu?: boolean;
  onTanimGit?: unknown;
  onTestEt?: (kelime: string, niteleyici: string | null, satir: number) => void;
  onArkaPlandaKos?: (() => void) | null;
  arkaPlanNeden?: string;
}

export interface BaglamMenusu {
  calistir(kimlik: MenuKimligi): void;
  bitir(): void;
}

export function baglamMenusuKur(
  { editor, model }: EditorCekirdegi,
  oz: () => MenuDinleyicileri,
  menuAc: (m: AcikMenu) => void,
  tanimaGit: TanimaGit,
  yerImiDegistir: (satir: number) => void,
): BaglamMenusu {
  const kisayolGoster = (eylem: "statement" | "script" | "plan" | "bicimlendir" | "yerImi" | "bul" | "degistir") => {
    const k = kisayollar();
    if (eylem === "degistir") {
      const ozel = ayarlar().kisayolOzel?.degistir;
      return ozel ? k.gorunum(ozel.toLowerCase()) : kisayolMetniUyarla("⌥⌘F");
    }
    return k.gorunum(k.harita()[eylem] ?? "");
  };
  const dinleyici: IDisposable = editor.onContextMenu((e) => {
    e.event.preventDefault();
    e.event.stopPropagation();
    const konum = e.target.position;
    if (konum) {
      const s = editor.getSelection();
      if (!s || s.isEmpty() || !s.containsPosition(konum)) editor.setPosition(konum);
    }
    const z = oz();
    menuAc({
      x: e.event.posx,
      y: e.event.posy,
      ogeler: menuOgeleri({
        duzenlenebilir: !z.saltOkunur,
        calistirMenusu: !!z.calistirMenusu,
        arkaPlan: "onArkaPlandaKos" in z ? (z.onArkaPlandaKos ?? null) : undefined,
        arkaPlanNeden: z.arkaPlanNeden,
        tanimGit: !!z.onTanimGit,
        testEt: !!z.onTestEt,
        kisayol: kisayolGoster,
        sabit: kisayolMetniUyarla,
        tikIpucu: arayuzMetin("editor.tik"),
      }),
    });
  });
  const calistir = (kimlik: MenuKimligi) => {
    const k = kisayollar();
    const h = k.harita();
    const konum = editor.getPosition() ?? { lineNumber: 1, column: 1 };
    editor.focus();
    switch (kimlik) {
      case "calistir":
        k.calistir(h.statement ?? "");
        break;
      case "script":
        k.calistir(h.script ?? "");
        break;
      case "plan":
        k.calistir(h.plan ?? "");
        break;
      case "arka-plan":
        oz().onArkaPlandaKos?.();
        break;
      case "tanim-git":
        tanimaGit(konum);
        break;
      case "bicimlendir":
        editor.trigger("menu", "editor.action.formatDocument", null);
        break;
      case "test-et": {
        const satir = model.getLineContent(konum.lineNumber);
        const kelime = kelimeBul(satir, konum.column);
        oz().onTestEt?.(
          kelime?.kelime ?? "",
          kelime ? noktaliOnad(satir, kelime.basKolon) : null,
          konum.lineNumber,
        );
        break;
      }
      case "yer-imi":
        yerImiDegistir(konum.lineNumber);
        break;
      case "yorum-satir":
        editor.trigger("menu", "editor.action.commentLine", null);
        break;
      case "yorum-blok":
        editor.trigger("menu", "editor.action.blockComment", null);
        break;
      case "bul":
        editor.trigger("menu", "actions.find", null);
        break;
      case "degistir":
        editor.trigger("menu", "editor.action.startFindReplaceAction", null);
        break;
      case "kes":
        editor.trigger("menu", "editor.action.clipboardCutAction", null);
        break;
      case "kopyala":
        editor.trigger("menu", "editor.action.clipboardCopyAction", null);
        break;
      case "yapistir":
        void navigator.clipboard
          ?.readText()
          .then((metin) => {
            const s = editor.getSelection();
            if (s && !model.isDisposed()) editor.executeEdits("menu", [{ range: s, text: metin, forceMoveMarkers: true }]);
          })
          .catch((e: unknown) => console.error("the clipboard could not be read:", e));
        break;
      case "tumunu-sec":
        editor.setSelection(model.getFullModelRange());
        break;
    }
  };
  return {
    calistir,
    bitir: () => dinleyici.dispose(),
  };
}
