// The alias field of a TNS connection: the aliases of the tnsnames.ora file, asked for 300 ms after the last
// change of the path, chosen from a list, or typed when the file gives none.
import { useEffect, useState } from "react";
import { tnsTakmaAdlar } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";

export const TNS_BEKLEME_MS = 300;

interface Takma {
  ad: string;
  ozet: string;
}
interface Okunan {
  dosya: string;
  girdiler: Takma[];
}

function okunanCoz(y: unknown): Okunan {
  const o = typeof y === "object" && y !== null ? (y as Record<string, unknown>) : {};
  const girdiler = Array.isArray(o.girdiler) ? o.girdiler : [];
  return {
    dosya: typeof o.dosya === "string" ? o.dosya : "",
    girdiler: girdiler
      .filter((g): g is Record<string, unknown> => typeof g === "object" && g !== null && typeof g.ad === "string")
      .map((g) => ({ ad: g.ad as string, ozet: typeof g.ozet === "string" ? g.ozet : "" })),
  };
}

export function TnsTakmaAdlari({
  yol,
  deger,
  hatali,
  onDegis,
}: {
  yol: string;
  deger: string;
  hatali: boolean;
  onDegis(alias: string): void;
}) {
  const [okunan, setOkunan] = useState<Okunan | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  useEffect(() => {
    let gecerli = true;
    const z = setTimeout(() => {
      tnsTakmaAdlar(yol.trim() === "" ? null : yol.trim()).then(
        (y) => {
          if (!gecerli) return;
          setOkunan(okunanCoz(y));
          setHata(null);
        },
        (e: unknown) => {
          if (!gecerli) return;
          setOkunan(null);
          setHata(hataMetni(e));
        },
      );
    }, TNS_BEKLEME_MS);
    return () => {
      gecerli = false;
      clearTimeout(z);
    };
  }, [yol]);

  const liste = okunan?.girdiler ?? [];
  const etiket = arayuzMetin("by.tns-alias");
  return (
    <div className="by-alan">
      <label className="by-etiket" htmlFor="by-tns-alias">
        {etiket}
      </label>
      {liste.length > 0 ? (
        <select
          id="by-tns-alias"
          value={deger}
          aria-invalid={hatali || undefined}
          onChange={(e) => onDegis(e.target.value)}
        >
          <option value="">{arayuzMetin("by.tns-sec")}</option>
          {deger !== "" && !liste.some((g) => g.ad === deger) && <option value={deger}>{deger}</option>}
          {liste.map((g) => (
            <option key={g.ad} value={g.ad}>
              {g.ozet ? `${g.ad} · ${g.ozet}` : g.ad}
            </option>
          ))}
        </select>
      ) : (
        <input
          id="by-tns-alias"
          value={deger}
          aria-invalid={hatali || undefined}
          spellCheck={false}
          onChange={(e) => onDegis(e.target.value)}
        />
      )}
      {okunan && okunan.dosya !== "" && (
        <div className="by-not">
          {liste.length === 0 ? `${arayuzMetin("by.tns-elle")} · ` : ""}
          {arayuzMetin("by.tns-dosya", okunan.dosya)}
        </div>
      )}
      {hata !== null && (
        <div className="by-alan-hata" role="alert">
          {hata}
        </div>
      )}
    </div>
  );
}
