// The one-character type marks of the object lists (tree, palette, Recent and Favorites).
export const TIP_IKONLARI: Readonly<Record<string, string>> = {
  TABLE: "▦",
  VIEW: "◫",
  "MATERIALIZED VIEW": "◩",
  PACKAGE: "▣",
  "PACKAGE BODY": "▤",
  PROCEDURE: "ƒ",
  FUNCTION: "ƒ",
  TRIGGER: "⚡",
  SEQUENCE: "#",
  INDEX: "⌗",
  SYNONYM: "↪",
  TYPE: "◇",
  "TYPE BODY": "◈",
  SQL: "›",
  DOSYA: "🗎",
};

export const tipIkonu = (tip: string): string => TIP_IKONLARI[tip] ?? "•";

// A body shares its name with its package or type: hit lists name its type so the two rows can be told apart.
export const govdeTipiMi = (tip: string): boolean => tip.endsWith(" BODY");
