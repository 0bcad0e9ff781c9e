// The one code editor of the program: a Monaco editor on plsql with the user's settings, bookmarks, go to
// definition, its own context menu, debugger and error marks, text drops and a small control interface. What
// running or a definition means is the owning view's business; the component reports the gestures. Each job of
// the editor is set up by its own module; this component creates the editor, wires them and takes them down.
import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import type { IDisposable } from "monaco-editor";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { macMi } from "../ayarlar/platform";
import type { MenuKimligi } from "./baglam-menusu";
import type { Editor, EditorCekirdegi } from "./cekirdek";
import { degisimRaporlariKur } from "./degisim-raporu";
import { modelBaglantisiAyarla } from "./dil-hizmetleri";
import { EditorMenusu } from "./EditorMenusu";
import { fareKur, tanimaGidici } from "./fare";
import { editorHazirla, editorTemasi, tabOdakAcikMi } from "./hazirla";
import { kontrolOlustur, satiraGidici, type EditorKontrolu } from "./kontrol";
import { baglamMenusuKur, type AcikMenu } from "./menu-eylemi";
import { metinBirakmaKur } from "./metin-birakma";
import { otomatikBuyutKur } from "./otomatik-buyut";
import { PLSQL } from "./plsql-dil";
import { acilisSecenekleri, ayarSecenekleri, buyukDosyaMi } from "./secenekler";
import { useBreakpointler, useDuranSatir, useHataSatiri, useIsaretler, type BreakpointSatiri, type EditorIsareti } from "./suslemeler";
import { tabOdakRozetiKur } from "./tab-odak-rozeti";
import { tuslariKur } from "./tuslar";
import { yerImiKatmaniKur, type YerImiIslemleri } from "./yer-imi-katmani";
import "./editor.css";

export type { BreakpointSatiri, EditorIsareti } from "./suslemeler";
export type { EditorDurumu, EditorKontrolu } from "./kontrol";
export type { YerImiIslemleri } from "./yer-imi-katmani";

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

// Live editors in creation order with their bookmark operations, so the window's bookmark commands act on the
// newest one still open.
const acikYerImleri: { editor: Editor; islemler: YerImiIslemleri }[] = [];

function pencereKayitlari(): Set<Editor> {
  window.__editorler ??= new Set();
  return window.__editorler;
}

const ORTUSEN_KATMAN = ".palet-fon";

type Kurulu = EditorCekirdegi & { imlecBildir: () => void };

// Creates the editor in its element once, sets up each of its jobs and takes them all down when the view goes.
function useEditorKur(
  kap: RefObject<HTMLDivElement | null>,
  ozRef: RefObject<KodEditoruOzellikleri>,
  ed: RefObject<Kurulu | null>,
  menuAc: (m: AcikMenu) => void,
  menuCalistir: RefObject<(k: MenuKimligi) => void>,
): void {
  useEffect(() => {
    const kok = kap.current;
    if (!kok) return;
    const bas = performance.now();
    const o = ozRef.current;
    const oz = () => ozRef.current;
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
    const { Range } = monaco;
    const c: EditorCekirdegi = { editor, model, monaco };
    const atilacak: IDisposable[] = [];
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
    const rozetBitir = tabOdakRozetiKur(c, mac);

    const satiraGit = satiraGidici(c);
    const yerImi = yerImiKatmaniKur(c, () => ozRef.current.yerImiAnahtari, satiraGit);
    acikYerImleri.push({ editor, islemler: yerImi.islemler });
    window.__aktifYerImi = yerImi.islemler;

    atilacak.push(tuslariKur(c, mac, saltOkunur, yerImi.islemler), otomatikBuyutKur(c, saltOkunur));
    const raporlar = degisimRaporlariKur(c, oz, () => yerImi.yazZamanla(YER_IMI_YAZMA_GECIKMESI));
    const tanimaGit = tanimaGidici(c, oz);
    atilacak.push(fareKur(c, mac, oz, tanimaGit, yerImi.degistir));
    const menu = baglamMenusuKur(c, oz, menuAc, tanimaGit, yerImi.degistir);
    menuCalistir.current = menu.calistir;
    const birakmaBitir = metinBirakmaKur(kok, c, saltOkunur);

    // Opening: at the asked line, then the first report and the timing line.
    const satirSayisi = model.getLineCount();
    const ilk = o.ilkSatir ?? 1;
    if (ilk > 1) {
      const s = Math.min(Math.floor(ilk), satirSayisi);
      editor.revealLineInCenter(s);
      editor.setSelection(new Range(s, 1, s, model.getLineMaxColumn(s)));
      o.onImlec?.(s, 1);
    }
    const kontrol = kontrolOlustur(c, satiraGit, raporlar);
    ed.current = {
      ...c,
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
    raporlar.bildir();

    return () => {
      ed.current = null;
      ayarBitir();
      rozetBitir();
      yerImi.bitir();
      raporlar.bitir();
      menu.bitir();
      for (const d of atilacak) d.dispose();
      birakmaBitir();
      kayitlar.delete(editor);
      if (window.__aktifEditor === editor) window.__aktifEditor = [...kayitlar].at(-1) ?? null;
      const i = acikYerImleri.findIndex((y) => y.editor === editor);
      if (i >= 0) acikYerImleri.splice(i, 1);
      if (window.__aktifYerImi === yerImi.islemler) window.__aktifYerImi = acikYerImleri.at(-1)?.islemler ?? null;
      menuCalistir.current = () => {};
      editor.dispose();
      monaco.editor.setModelMarkers(model, "ora", []);
      model.dispose();
    };
  }, []);
}

// The visible tab's editor takes the focus on the next frame, unless an overlay is up or it is not shown;
// focusing must not scroll the enclosing elements.
function useAktifOdak(ed: RefObject<Kurulu | null>, kap: RefObject<HTMLDivElement | null>, aktif: boolean | undefined): void {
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
  }, [ed, kap, aktif]);
}

export default function KodEditoru(oz: KodEditoruOzellikleri) {
  const kap = useRef<HTMLDivElement>(null);
  const ozRef = useRef(oz);
  ozRef.current = oz;
  const ed = useRef<Kurulu | null>(null);
  const [menu, setMenu] = useState<AcikMenu | null>(null);
  const menuCalistir = useRef<(k: MenuKimligi) => void>(() => {});
  const menuyuKapat = useCallback(() => setMenu(null), []);

  useEditorKur(kap, ozRef, ed, setMenu, menuCalistir);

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

  useIsaretler(ed, isaretler);
  useBreakpointler(ed, breakpointSatirlari);
  useDuranSatir(ed, duranSatir);
  useHataSatiri(ed, hataSatiri);
  useAktifOdak(ed, kap, aktif);

  return (
    <>
      <div ref={kap} className="editor kod-editoru" data-testid="editor" />
      <EditorMenusu menu={menu} onKapat={menuyuKapat} onSec={(k) => menuCalistir.current(k)} />
    </>
  );
}
