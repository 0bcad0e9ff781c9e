// The bodies of the main window's tab kinds, by kind. Each kind's own subsystem registers its body (lazily, before
// the first render), so the tab area draws a kind it does not know; a tab whose kind has no body shows its title.
import type { ComponentType } from "react";
import type { SekmeTuru } from "../depolar/sekmeler";
import type { SekmeGovdesiOzellikleri } from "../sekme/arayuz";

export interface SekmeTuruKaydi {
  govde: ComponentType<SekmeGovdesiOzellikleri>;
  // Kept while hidden, so what the tab holds (an editor's text and undo, a session) survives a tab switch; the
  // other kinds are drawn only while shown.
  gizlideKalir: boolean;
}

const kayitli = new Map<SekmeTuru, SekmeTuruKaydi>();

export function sekmeTuruKaydet(tur: SekmeTuru, kayit: SekmeTuruKaydi | null): void {
  if (kayit) kayitli.set(tur, kayit);
  else kayitli.delete(tur);
}

export const sekmeTuru = (tur: SekmeTuru): SekmeTuruKaydi | undefined => kayitli.get(tur);
