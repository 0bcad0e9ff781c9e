// The items of the code editor's own context menu, by what the view offers and whether the text is editable.
export type MenuKimligi =
  | "calistir"
  | "script"
  | "plan"
  | "arka-plan"
  | "tanim-git"
  | "bicimlendir"
  | "test-et"
  | "yer-imi"
  | "yorum-satir"
  | "yorum-blok"
  | "bul"
  | "degistir"
  | "kes"
  | "kopyala"
  | "yapistir"
  | "tumunu-sec";

export type MenuOgesi =
  | { tur: "oge"; kimlik: MenuKimligi; anahtar: string; kisayol: string; devreDisi?: boolean; ipucu?: string }
  | { tur: "ayirici" };

export interface MenuSecenekleri {
  duzenlenebilir: boolean;
  calistirMenusu: boolean;
  // Undefined: the view has no background run at all; null: it has one that cannot be used now.
  arkaPlan: (() => void) | null | undefined;
  arkaPlanNeden?: string;
  tanimGit: boolean;
  testEt: boolean;
  // Display forms of the combinations: from the shortcut map, or fixed glyph texts adapted to the platform.
  kisayol: (eylem: "statement" | "script" | "plan" | "bicimlendir" | "yerImi" | "bul" | "degistir") => string;
  sabit: (glifler: string) => string;
  tikIpucu: string;
}

export function menuOgeleri(s: MenuSecenekleri): MenuOgesi[] {
  const o: MenuOgesi[] = [];
  const oge = (kimlik: MenuKimligi, kisayol: string, ek: Partial<Extract<MenuOgesi, { tur: "oge" }>> = {}) =>
    o.push({ tur: "oge", kimlik, anahtar: `editor.${kimlik}`, kisayol, ...ek });
  const ayirici = () => o.push({ tur: "ayirici" });
  if (s.calistirMenusu && s.duzenlenebilir) {
    oge("calistir", s.kisayol("statement"));
    oge("script", s.kisayol("script"));
    oge("plan", s.kisayol("plan"));
    if (s.arkaPlan !== undefined) {
      oge("arka-plan", "", s.arkaPlan === null ? { devreDisi: true, ipucu: s.arkaPlanNeden ?? "" } : {});
    }
    ayirici();
  }
  if (s.tanimGit) oge("tanim-git", s.tikIpucu);
  if (s.duzenlenebilir) oge("bicimlendir", s.kisayol("bicimlendir"));
  if (s.testEt) oge("test-et", "");
  oge("yer-imi", s.kisayol("yerImi"));
  if (s.duzenlenebilir) {
    oge("yorum-satir", s.sabit("⌘/"));
    oge("yorum-blok", s.sabit("⇧⌥A"));
  }
  ayirici();
  oge("bul", s.kisayol("bul"));
  if (s.duzenlenebilir) oge("degistir", s.kisayol("degistir"));
  ayirici();
  if (s.duzenlenebilir) oge("kes", s.sabit("⌘X"));
  oge("kopyala", s.sabit("⌘C"));
  if (s.duzenlenebilir) oge("yapistir", s.sabit("⌘V"));
  oge("tumunu-sec", s.sabit("⌘A"));
  return o;
}
