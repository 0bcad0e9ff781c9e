// The main window's synchronisation progress: what a "senkron" event or a change of the open connections does to
// it, and what the window then broadcasts as "talbr-senkron".

export interface SenkronDurumu {
  alinan: number;
  toplam: number;
  // Empty when the event named no connection.
  baglanti: string;
}

// The new state, and the detail to broadcast (undefined: nothing changed, so nothing is sent).
export interface SenkronAdimi {
  durum: SenkronDurumu | null;
  yayin?: unknown;
}

export function senkronOlayi(durum: SenkronDurumu | null, yuk: unknown): SenkronAdimi {
  const o = typeof yuk === "object" && yuk !== null ? (yuk as Record<string, unknown>) : {};
  const baglanti = typeof o.baglanti === "string" ? o.baglanti : "";
  if (!o.bitti) return { durum: { alinan: Number(o.alinan) || 0, toplam: Number(o.toplam) || 0, baglanti }, yayin: yuk };
  // Another connection's end leaves the running one's progress alone.
  if (durum && durum.baglanti !== "" && baglanti !== "" && durum.baglanti !== baglanti) return { durum };
  return { durum: null, yayin: null };
}

// A state whose connection is no longer open goes; one without a name goes when no connection is open at all.
export function acikBaglantilarDegisti(durum: SenkronDurumu | null, acik: readonly string[]): SenkronAdimi {
  if (!durum) return { durum };
  const kalir = durum.baglanti === "" ? acik.length > 0 : acik.includes(durum.baglanti);
  return kalir ? { durum } : { durum: null, yayin: null };
}

declare global {
  interface Window {
    // Periodic synchronisations started by this window's timer.
    __periyodikSenkron?: number;
  }
}
