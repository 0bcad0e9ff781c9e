// The one code editor of the program: a Monaco editor on plsql with the user's settings, bookmarks, go to
// definition, its own context menu, debugger and error marks, text drops and a small control interface. What
// running or a definition means is the owning view's business; the component reports the gestures.
import { useCallback, useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import type { editor as MonacoEditor, IDisposable, IRange } from "monaco-editor";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { macMi } from "../ayarlar/platform";
import { arayuzMetin, kisayolMetniUyarla } from "../dil/metin";
import { menuOgeleri, type MenuKimligi, type MenuOgesi } from "./baglam-menusu";
import { buyutulecekKelime } from "./buyuk-harf";
import { useMenuKapat } from "../ortak/menu-kapat";
import { editorSablonu, modelBaglantisiAyarla } from "./dil-hizmetleri";
import { editorHazirla, editorTemasi, tabOdakAcikMi, tabOdakDegistir, tabOdakDinle, type EditorAdAlani } from "./hazirla";
import { kisayollar } from "./kisayol-baglantisi";
import { PLSQL } from "./plsql-dil";
import { satirKutusunuAc } from "./satir-kutusu";
import { acilisSecenekleri, ayarSecenekleri, buyukDosyaMi } from "./secenekler";
import { kelimeBul, niteleyici, noktaliOnad } from "./tanim";
import { oncekiYerImi, sonrakiYerImi, yerImiDeposu, yerImiMetni } from "./yer-imleri";
import "./editor.css";

type Editor = MonacoEditor.IStandaloneCodeEditor;
type Model = MonacoEditor.ITextModel;

export interface EditorIsareti {
  satir: number;
  kolon: number;
  mesaj: string;
  uyari?: boolean;
}

export interface BreakpointSatiri {
  satir: number;
  etkin: boolean;
  // A condition makes its own glyph; one the debugger cannot decide another.
  kosul?: string;
  kararsiz?: boolean;
}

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

export interface YerImiIslemleri {
  degistir(): void;
  sonraki(): void;
  onceki(): void;
  satirlar(): number[];
  tumunuTemizle(): void;
}

export interface KodEditoruOzellikleri {
  icerik: string;
  tema?: "acik" | "koyu";
  saltOkunur?: boolean;
  ilkSatir?: number;
  baglanti?: string | null;
  yerImiAnahtari?: string;
  aktif?: boolean;
  calistirMenusu?: boolean;
  isaretler?: readonly EditorIsareti[];
  breakpointSatirlari?: readonly BreakpointSatiri[];
  duranSatir?: number | null;
  hataSatiri?: number | null;
  onKirli?: () => void;
  onImlec?: (satir: number, kolon: number) => void;
  onDegisim?: (metin: string, imlec: number, secim: { bas: number; son: number } | null) => void;
  onOlcum?: (etiket: string, ms: number, ayrinti: string) => void;
  onTanimGit?: (kelime: string, niteleyici: string | null, ofset: number) => void;
  onTestEt?: (kelime: string, niteleyici: string | null, satir: number) => void;
  onArkaPlandaKos?: (() => void) | null;
  arkaPlanNeden?: string;
  onBreakpointDegis?: (satir: number) => void;
  disKontrol?: (kontrol: EditorKontrolu) => void;
}

declare global {
  interface Window {
    __aktifEditor?: Editor | null;
    __editorler?: Set<Editor>;
    __aktifYerImi?: YerImiIslemleri | null;
  }
}

const YER_IMI_YAZMA_GECIKMESI = 300;
const F_TUSLARI = ["f5", "f8", "f9", "f10", "f11"] as const;

// Live editors in creation order with their bookmark operations, so the window's bookmark commands act on the
// newest one still open.
const acikYerImleri: { editor: Editor; islemler: YerImiIslemleri }[] = [];

function pencereKayitlari(): Set<Editor> {
  window.__editorler ??= new Set();
  return window.__editorler;
}

// Comment or string at a column, from the model's own tokens when they are current, else from the line alone.
function yorumVeyaDizeMi(monaco: EditorAdAlani, model: Model, satir: number, kolon: number): boolean {
  const tz = (model as unknown as { tokenization?: ModelJetonlari }).tokenization;
  try {
    if (tz?.tokenizeIfCheap && tz.hasAccurateTokensForLine && tz.getLineTokens) {
      tz.tokenizeIfCheap(satir);
      if (tz.hasAccurateTokensForLine(satir)) {
        const j = tz.getLineTokens(satir);
        const tur = j.getStandardTokenType(j.findTokenIndexAtOffset(kolon - 1));
        return tur === 1 || tur === 2;
      }
    }
  } catch {
    // The model's internals moved; the single line still tells most cases.
  }
  const jetonlar = monaco.editor.tokenize(model.getLineContent(satir), PLSQL)[0] ?? [];
  const j = jetonlar.findLast((t) => t.offset <= kolon - 1);
  return !!j && /^(comment|string)/.test(j.type);
}

interface ModelJetonlari {
  tokenizeIfCheap?(satir: number): void;
  hasAccurateTokensForLine?(satir: number): boolean;
  getLineTokens?(satir: number): {
    findTokenIndexAtOffset(ofset: number): number;
    getStandardTokenType(indeks: number): number;
  };
}

interface SnippetDenetcisi {
  isInSnippet?(): boolean;
  insert?(govde: string, secenek?: { overwriteBefore?: number }): void;
}

const ORTUSEN_KATMAN = ".palet-fon";

export default function KodEditoru(oz: KodEditoruOzellikleri) {
  const kap = useRef<HTMLDivElement>(null);
  const ozRef = useRef(oz);
  ozRef.current = oz;
  const ed = useRef<{ editor: Editor; model: Model; monaco: EditorAdAlani; imlecBildir: () => void } | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number; ogeler: MenuOgesi[] } | null>(null);
  const menuCalistir = useRef<(k: MenuKimligi) => void>(() => {});
  const menuyuKapat = useCallback(() => setMenu(null), []);

  useEffect(() => {
    const kok = kap.current;
    if (!kok) return;
    const bas = performance.now();
    const o = ozRef.current;
    const monaco = editorHazirla();
    const model = monaco.editor.createModel(o.icerik, PLSQL);
    modelBaglantisiAyarla(model, o.baglanti ?? null);
    const ilkAyar = ayarlar();
    const buyukMu = () => buyukDosyaMi(model.getLineCount());
    const buyukAcilis = buyukMu();
    const saltOkunur = () => !!ozRef.current.saltOkunur;
    const editor = monaco.editor.create(kok, {
      ...acilisSecenekleri(ilkAyar, buyukAcilis, saltOkunur()),
      model,
      theme: editorTemasi(o.tema ?? "acik", true),
      tabFocusMode: tabOdakAcikMi(),
    });
    // The editor puts its own indentation defaults on the model it is given; the setting wins.
    model.updateOptions({ tabSize: ilkAyar.editorGirinti, indentSize: ilkAyar.editorGirinti, insertSpaces: true });
    const { KeyCode, KeyMod, Range } = monaco;
    const { MouseTargetType } = monaco.editor;
    const atilacak: IDisposable[] = [];
    const zamanlayicilar = new Set<ReturnType<typeof setTimeout>>();
    const mac = macMi();

    const kayitlar = pencereKayitlari();
    kayitlar.add(editor);
    window.__aktifEditor = editor;
    atilacak.push(editor.onDidFocusEditorText(() => (window.__aktifEditor = editor)));

    // Settings: everything the record drives, again on each change; the large-file rule holds throughout.
    const ayarlariUygula = () => {
      const a = ayarlar();
      editor.updateOptions(ayarSecenekleri(a, buyukMu()));
      model.updateOptions({ tabSize: a.editorGirinti, indentSize: a.editorGirinti, insertSpaces: true });
      editorTemasi(ozRef.current.tema ?? "acik", true);
    };
    const ayarBitir = ayarDinle(ayarlariUygula);

    // Tab-focus badge and its toggle, shared by every editor of the window.
    const rozet = document.createElement("div");
    rozet.className = "tab-odak-rozet";
    rozet.setAttribute("role", "status");
    const gecis = mac ? "⌃⇧M" : "Ctrl+M";
    rozet.textContent = arayuzMetin("editor.tab-odak-acik", gecis);
    rozet.title = arayuzMetin("editor.tab-odak-ipucu", gecis);
    const rozetWidget: MonacoEditor.IOverlayWidget = {
      getId: () => "talbr.tabOdakRozet",
      getDomNode: () => rozet,
      getPosition: () => ({ preference: monaco.editor.OverlayWidgetPositionPreference.BOTTOM_RIGHT_CORNER }),
    };
    editor.addOverlayWidget(rozetWidget);
    const tabOdakUygula = (acik: boolean) => {
      rozet.hidden = !acik;
      editor.updateOptions({ tabFocusMode: acik });
    };
    tabOdakUygula(tabOdakAcikMi());
    const tabOdakBitir = tabOdakDinle(tabOdakUygula);
    editor.addCommand(mac ? KeyMod.WinCtrl | KeyMod.Shift | KeyCode.KeyM : KeyMod.CtrlCmd | KeyCode.KeyM, () =>
      tabOdakDegistir(),
    );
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

    // Bookmarks: whole-line decorations that follow their lines; the store holds their lines and texts.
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
      const anahtar = ozRef.current.yerImiAnahtari;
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
      if (yerZamani) {
        clearTimeout(yerZamani);
        zamanlayicilar.delete(yerZamani);
      }
      if (ms === 0) {
        yerZamani = null;
        yerImleriniYaz();
        return;
      }
      yerZamani = setTimeout(() => {
        if (yerZamani) zamanlayicilar.delete(yerZamani);
        yerZamani = null;
        yerImleriniYaz();
      }, ms);
      zamanlayicilar.add(yerZamani);
    };
    const imlecSatiri = () => editor.getPosition()?.lineNumber ?? 1;
    const satiraGit = (satir: number) => {
      const s = Math.min(Math.max(1, Math.floor(satir)), model.getLineCount());
      editor.revealLineInCenter(s);
      editor.setPosition({ lineNumber: s, column: 1 });
      editor.focus();
    };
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
    acikYerImleri.push({ editor, islemler: yerIslemleri });
    window.__aktifYerImi = yerIslemleri;
    if (o.yerImiAnahtari) yerSatirlariniKur(yerImiDeposu.oku(o.yerImiAnahtari).map((y) => y.satir));
    const yerDepoBitir = yerImiDeposu.dinle(() => {
      const anahtar = ozRef.current.yerImiAnahtari;
      if (depodanUyguluyor || !anahtar) return;
      depodanUyguluyor = true;
      try {
        yerSatirlariniKur(yerImiDeposu.oku(anahtar).map((y) => y.satir));
      } finally {
        depodanUyguluyor = false;
      }
    });

    // Key handling ahead of the editor's own bindings.
    atilacak.push(
      editor.onKeyDown((e) => {
        const b = e.browserEvent;
        const tus = (): void => {
          e.preventDefault();
          e.stopPropagation();
        };
        const k = kisayollar();
        // One press, one action: a press the window's shortcuts ran goes no further into the editor's bindings.
        if (k.islendiMi(b)) {
          tus();
          return;
        }
        if ((b.ctrlKey || b.metaKey) && !b.altKey && (b.key === "/" || (b.code === "Slash" && b.key !== "?"))) {
          tus();
          editor.trigger("klavye", "editor.action.commentLine", null);
          return;
        }
        const kombo = k.kombinasyon(b);
        if (b.ctrlKey || b.metaKey || b.altKey) {
          const ozel = Object.values(ayarlar().kisayolOzel ?? {}).map((x) => String(x).toLowerCase());
          if (ozel.includes(kombo)) {
            oneriyiKapat();
            if (k.calistir(kombo)) {
              tus();
              return;
            }
          }
        }
        if (b.key === "Tab" && !b.ctrlKey && !b.metaKey && !b.altKey && !b.shiftKey && sablonAc()) {
          tus();
          return;
        }
        const h = k.harita();
        if (kombo === h.yerImi) {
          tus();
          yerIslemleri.degistir();
        } else if (kombo === h.yerImiSonraki) {
          tus();
          yerIslemleri.sonraki();
        } else if (kombo === h.yerImiOnceki) {
          tus();
          yerIslemleri.onceki();
        }
      }),
    );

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

    // Keyword capitals, as their own undo step so that undo gives back the typed case.
    atilacak.push(
      model.onDidChangeContent((e) => {
        if (saltOkunur() || !ayarlar().otomatikBuyukHarf) return;
        const aday = buyutulecekKelime(e, (s) => model.getLineContent(s));
        if (!aday || yorumVeyaDizeMi(monaco, model, aday.satir, aday.basKolon)) return;
        const surum = model.getVersionId();
        queueMicrotask(() => {
          if (model.isDisposed() || model.getVersionId() !== surum) return;
          editor.pushUndoStop();
          editor.executeEdits("otomatik-buyut", [
            { range: new Range(aday.satir, aday.basKolon, aday.satir, aday.sonKolon), text: aday.yeni },
          ]);
          editor.pushUndoStop();
        });
      }),
    );

    // Change reports: one per burst, once the current task is done.
    let kirli = false;
    let vurgu: IRange | null = null;
    let raporZamani: ReturnType<typeof setTimeout> | null = null;
    const secimOfsetleri = () => {
      const s = editor.getSelection();
      if (!s || s.isEmpty()) return null;
      if (vurgu && Range.equalsRange(s, vurgu)) return null;
      return { bas: model.getOffsetAt(s.getStartPosition()), son: model.getOffsetAt(s.getEndPosition()) };
    };
    const imlecOfseti = () => model.getOffsetAt(editor.getPosition() ?? { lineNumber: 1, column: 1 });
    const degisimBildir = () => {
      if (raporZamani) return;
      raporZamani = setTimeout(() => {
        if (raporZamani) zamanlayicilar.delete(raporZamani);
        raporZamani = null;
        if (model.isDisposed()) return;
        ozRef.current.onDegisim?.(model.getValue(), imlecOfseti(), secimOfsetleri());
      }, 0);
      zamanlayicilar.add(raporZamani);
    };
    atilacak.push(
      model.onDidChangeContent(() => {
        if (!kirli) {
          kirli = true;
          ozRef.current.onKirli?.();
        }
        degisimBildir();
        yerIminiYazZamanla(YER_IMI_YAZMA_GECIKMESI);
      }),
      editor.onDidChangeCursorPosition((e) => {
        ozRef.current.onImlec?.(e.position.lineNumber, e.position.column);
        degisimBildir();
      }),
      editor.onDidChangeCursorSelection((e) => {
        if (e.source !== "talbr.araligiSec") vurgu = null;
        degisimBildir();
      }),
      model.onDidChangeDecorations(() => {
        if (yerIdleri.length > 0 && !yerZamani) yerImleriniYaz();
      }),
    );

    // Mouse: the glyph margin toggles a breakpoint (when the view has them) or a bookmark; Ctrl-click (Cmd-click
    // on macOS) asks for a definition.
    const tanimaGit = (konum: { lineNumber: number; column: number }) => {
      const git = ozRef.current.onTanimGit;
      if (!git) return;
      const satir = model.getLineContent(konum.lineNumber);
      const k = kelimeBul(satir, konum.column);
      if (!k) return;
      git(k.kelime, niteleyici(satir, k.basKolon), model.getOffsetAt({ lineNumber: konum.lineNumber, column: k.basKolon }));
    };
    atilacak.push(
      editor.onMouseDown((e) => {
        const t = e.target;
        if (t.type === MouseTargetType.GUTTER_GLYPH_MARGIN && t.position) {
          const bp = ozRef.current.onBreakpointDegis;
          if (bp) bp(t.position.lineNumber);
          else yerImiDegistir(t.position.lineNumber);
          return;
        }
        const ev = e.event;
        const komut = mac ? ev.metaKey : ev.ctrlKey;
        if (ev.leftButton && komut && !ev.altKey && !ev.shiftKey && t.type === MouseTargetType.CONTENT_TEXT && t.position) {
          tanimaGit(t.position);
        }
      }),
    );

    // The context menu.
    const kisayolGoster = (eylem: "statement" | "script" | "plan" | "bicimlendir" | "yerImi" | "bul" | "degistir") => {
      const k = kisayollar();
      if (eylem === "degistir") {
        const ozel = ayarlar().kisayolOzel?.degistir;
        return ozel ? k.gorunum(ozel.toLowerCase()) : kisayolMetniUyarla("⌥⌘F");
      }
      return k.gorunum(k.harita()[eylem] ?? "");
    };
    atilacak.push(
      editor.onContextMenu((e) => {
        e.event.preventDefault();
        e.event.stopPropagation();
        const konum = e.target.position;
        if (konum) {
          const s = editor.getSelection();
          if (!s || s.isEmpty() || !s.containsPosition(konum)) editor.setPosition(konum);
        }
        const z = ozRef.current;
        setMenu({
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
      }),
    );
    menuCalistir.current = (kimlik) => {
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
          ozRef.current.onArkaPlandaKos?.();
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
          ozRef.current.onTestEt?.(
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

    // Dropped plain text goes in at the drop point (or the cursor), as one edit of its own.
    const uzerinde = (e: DragEvent) => {
      if (saltOkunur() || !e.dataTransfer?.types.includes("text/plain")) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = "copy";
    };
    const birak = (e: DragEvent) => {
      const metin = e.dataTransfer?.getData("text/plain");
      if (saltOkunur() || !metin) return;
      e.preventDefault();
      e.stopPropagation();
      const hedef = editor.getTargetAtClientPoint(e.clientX, e.clientY);
      const konum =
        hedef && hedef.type === MouseTargetType.CONTENT_TEXT && hedef.position
          ? hedef.position
          : (editor.getPosition() ?? { lineNumber: 1, column: 1 });
      const ofset = model.getOffsetAt(konum);
      const yazi = metin.replace(/\r\n?|\n/g, model.getEOL());
      editor.executeEdits("surukle-birak", [
        { range: new Range(konum.lineNumber, konum.column, konum.lineNumber, konum.column), text: yazi, forceMoveMarkers: true },
      ]);
      editor.setPosition(model.getPositionAt(ofset + yazi.length));
      editor.focus();
    };
    kok.addEventListener("dragover", uzerinde, true);
    kok.addEventListener("drop", birak, true);

    // Opening: at the asked line, then the first report and the timing line.
    const satirSayisi = model.getLineCount();
    const ilk = o.ilkSatir ?? 1;
    if (ilk > 1) {
      const s = Math.min(Math.floor(ilk), satirSayisi);
      editor.revealLineInCenter(s);
      editor.setSelection(new Range(s, 1, s, model.getLineMaxColumn(s)));
      o.onImlec?.(s, 1);
    }
    const kontrol: EditorKontrolu = {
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
        vurgu = vurgulu ? r : null;
      },
      bicimlendir: () => {
        editor.focus();
        editor.trigger("kontrol", "editor.action.formatDocument", null);
      },
      bul: (degistir) => {
        editor.focus();
        editor.trigger("kontrol", degistir ? "editor.action.startFindReplaceAction" : "actions.find", null);
      },
      kirliSifirla: () => {
        kirli = false;
      },
      durum: () => ({ metin: model.getValue(), imlec: imlecOfseti(), secim: secimOfsetleri() }),
    };
    ed.current = {
      editor,
      model,
      monaco,
      imlecBildir: () => {
        const p = editor.getPosition();
        if (p) ozRef.current.onImlec?.(p.lineNumber, p.column);
      },
    };
    o.disKontrol?.(kontrol);
    o.onOlcum?.(
      "editor_acilis",
      Math.round(performance.now() - bas),
      `satir=${satirSayisi}${buyukAcilis ? " buyuk-dosya-modu" : ""}`,
    );
    degisimBildir();

    return () => {
      ed.current = null;
      ayarBitir();
      tabOdakBitir();
      yerDepoBitir();
      for (const z of zamanlayicilar) clearTimeout(z);
      for (const d of atilacak) d.dispose();
      kok.removeEventListener("dragover", uzerinde, true);
      kok.removeEventListener("drop", birak, true);
      editor.removeOverlayWidget(rozetWidget);
      kayitlar.delete(editor);
      if (window.__aktifEditor === editor) window.__aktifEditor = [...kayitlar].at(-1) ?? null;
      const i = acikYerImleri.findIndex((y) => y.editor === editor);
      if (i >= 0) acikYerImleri.splice(i, 1);
      if (window.__aktifYerImi === yerIslemleri) window.__aktifYerImi = acikYerImleri.at(-1)?.islemler ?? null;
      menuCalistir.current = () => {};
      editor.dispose();
      monaco.editor.setModelMarkers(model, "ora", []);
      model.dispose();
    };
  }, []);

  const { tema, saltOkunur, baglanti, aktif, isaretler, breakpointSatirlari, duranSatir, hataSatiri } = oz;

  useEffect(() => {
    if (ed.current) editorTemasi(tema ?? "acik", true);
  }, [tema]);

  useEffect(() => {
    ed.current?.editor.updateOptions({ readOnly: !!saltOkunur });
  }, [saltOkunur]);

  useEffect(() => {
    if (ed.current) modelBaglantisiAyarla(ed.current.model, baglanti ?? null);
  }, [baglanti]);

  useEffect(() => {
    const e = ed.current;
    if (!e) return;
    e.monaco.editor.setModelMarkers(
      e.model,
      "ora",
      (isaretler ?? []).map((i) => ({
        severity: i.uyari ? e.monaco.MarkerSeverity.Warning : e.monaco.MarkerSeverity.Error,
        message: i.mesaj,
        startLineNumber: i.satir,
        endLineNumber: i.satir,
        startColumn: Math.max(1, i.kolon),
        endColumn: Math.max(1, i.kolon) + 20,
      })),
    );
  }, [isaretler]);

  useEffect(() => {
    const e = ed.current;
    if (!e) return;
    const c = e.editor.createDecorationsCollection(
      (breakpointSatirlari ?? []).map((b) => ({
        range: new e.monaco.Range(b.satir, 1, b.satir, 1),
        options: {
          glyphMarginClassName: `bp-glyph${b.etkin ? "" : " pasif"}${b.kosul ? " kosullu" : ""}${b.kosul && b.kararsiz ? " kararsiz" : ""}`,
          glyphMarginHoverMessage: {
            value: !b.etkin
              ? arayuzMetin("debug.bp-pasif-hover")
              : b.kosul
                ? arayuzMetin(b.kararsiz ? "debug.bp-kararsiz-hover" : "debug.bp-kosullu-hover", b.kosul)
                : arayuzMetin("debug.bp-hover"),
          },
        },
      })),
    );
    return () => c.clear();
  }, [breakpointSatirlari]);

  useEffect(() => {
    const e = ed.current;
    if (!e || !duranSatir) return;
    const c = e.editor.createDecorationsCollection([
      {
        range: new e.monaco.Range(duranSatir, 1, duranSatir, 1),
        options: { isWholeLine: true, className: "debug-duran-satir", glyphMarginClassName: "debug-duran-glyph" },
      },
    ]);
    e.editor.revealLineInCenterIfOutsideViewport(duranSatir);
    return () => c.clear();
  }, [duranSatir]);

  useEffect(() => {
    const e = ed.current;
    if (!e || !hataSatiri) return;
    const c = e.editor.createDecorationsCollection([
      {
        range: new e.monaco.Range(hataSatiri, 1, hataSatiri, 1),
        options: { isWholeLine: true, className: "yigin-hata-satir", linesDecorationsClassName: "yigin-hata-serit" },
      },
    ]);
    return () => c.clear();
  }, [hataSatiri]);

  // The visible tab's editor takes the focus on the next frame, unless an overlay is up or it is not shown;
  // focusing must not scroll the enclosing elements.
  useEffect(() => {
    const e = ed.current;
    if (!aktif || !e) return;
    e.imlecBildir();
    const kare = requestAnimationFrame(() => {
      const kok = kap.current;
      if (!kok || document.querySelector(ORTUSEN_KATMAN) || kok.getClientRects().length === 0) return;
      const kaydirmalar: [Element, number, number][] = [];
      for (let u = kok.parentElement; u; u = u.parentElement) kaydirmalar.push([u, u.scrollTop, u.scrollLeft]);
      e.editor.focus();
      for (const [u, ust, sol] of kaydirmalar) {
        u.scrollTop = ust;
        u.scrollLeft = sol;
      }
    });
    return () => cancelAnimationFrame(kare);
  }, [aktif]);

  useMenuKapat(menu !== null, "editor-menu", menuyuKapat);

  return (
    <>
      <div ref={kap} className="editor kod-editoru" data-testid="editor" />
      {menu &&
        createPortal(
          <div className="editor-menu" role="menu" style={{ left: menu.x, top: menu.y }}>
            {menu.ogeler.map((o, i) =>
              o.tur === "ayirici" ? (
                <div key={i} className="editor-menu-ayirici" role="separator" />
              ) : (
                <button
                  key={i}
                  type="button"
                  role="menuitem"
                  className="editor-menu-oge"
                  data-kimlik={o.kimlik}
                  disabled={o.devreDisi}
                  title={o.ipucu || undefined}
                  onClick={() => {
                    setMenu(null);
                    menuCalistir.current(o.kimlik);
                  }}
                >
                  <span>{arayuzMetin(o.anahtar)}</span>
                  {o.kisayol && <span className="editor-menu-kisayol">{o.kisayol}</span>}
                </button>
              ),
            )}
          </div>,
          document.body,
        )}
    </>
  );
}
