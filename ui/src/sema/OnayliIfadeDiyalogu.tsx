// The approved-statement dialog: one generated statement (drop, truncate, rename, refresh, unlock, a password)
// shown, accepted on production connections, run through the DDL or the DBA channel.
import { useEffect, useRef } from "react";
import { arayuzMetin } from "../dil/metin";
import { dbaCagrisiCalistir, semaDegisikligiCalistir } from "./calistir";
import { SemaDiyalogu } from "./SemaDiyalogu";
import type { UzunIslemCagrilari } from "./UzunIslemCubugu";

export interface OnayliIfadeDiyaloguOzellikleri {
  baslik: string;
  sql: string;
  baglanti: string | null;
  prod: boolean;
  tehlike?: boolean;
  uyari?: string;
  secenek?: { etiket: string; isaretli: boolean; onDegis(x: boolean): void };
  girdi?: { etiket: string; deger: string; onDegis(x: string): void; gizli?: boolean };
  // Why the input cannot be run as it stands, shown under the form; Run stays off while there is one.
  engel?: string | null;
  tur?: "dba" | "ddl";
  onKapat(): void;
  onBitti(mesaj: string): void;
  uzunIslem?: UzunIslemCagrilari;
}

export function OnayliIfadeDiyalogu(p: OnayliIfadeDiyaloguOzellikleri) {
  const girdiRef = useRef<HTMLInputElement>(null);
  useEffect(() => girdiRef.current?.focus(), []);
  const calistir = (b: string) => (p.tur === "dba" ? dbaCagrisiCalistir(b, p.sql) : semaDegisikligiCalistir(b, p.sql));
  return (
    <SemaDiyalogu
      baslik={p.baslik}
      sinif="onayli-ifade"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={{ sql: p.sql }}
      hazir={(!p.girdi || p.girdi.deger.trim() !== "") && !p.engel}
      engel={p.engel}
      uyari={p.uyari}
      dugme={arayuzMetin("sema.calistir")}
      tehlike={p.tehlike}
      baglantisizBasilir
      calistir={calistir}
      onKapat={p.onKapat}
      onBitti={p.onBitti}
      uzunIslem={p.uzunIslem}
      ek={
        p.secenek && (
          <label className="sema-secenek">
            <input type="checkbox" checked={p.secenek.isaretli} onChange={(e) => p.secenek?.onDegis(e.currentTarget.checked)} />
            {p.secenek.etiket}
          </label>
        )
      }
    >
      {p.girdi && (
        <label className="sema-alan">
          <span>{p.girdi.etiket}</span>
          <input
            ref={girdiRef}
            type={p.girdi.gizli ? "password" : "text"}
            value={p.girdi.deger}
            autoComplete="off"
            onChange={(e) => p.girdi?.onDegis(e.currentTarget.value)}
          />
        </label>
      )}
    </SemaDiyalogu>
  );
}
