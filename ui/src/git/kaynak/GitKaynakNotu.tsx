// The one-line Git notice of a source tab: shown while the object has uncommitted changes in the project that
// tracks it, or while that project's remote is out of step or out of reach.
import { useEffect, useState } from "react";
import { gitDurum } from "../../cagri/sarmalayicilar";
import { useGitBaglami } from "../baglam";
import { durumListesiOku, objeYolu, type DurumDosyasi } from "../model";
import { izleyenProje, notSatirlari, type KaynakObjesi } from "./not";

export function GitKaynakNotu(o: KaynakObjesi) {
  const g = useGitBaglami();
  const proje = g ? izleyenProje(g.projeler, o) : null;
  const ad = proje?.ad ?? null;
  const ozet = ad !== null ? g?.ozetler[ad] : undefined;
  const yol = objeYolu({ owner: o.owner, tip: o.tip, ad: o.ad });
  const [giris, setGiris] = useState<{ proje: string; yol: string; d: DurumDosyasi | null } | null>(null);

  // A project without a summary yet is asked for one; the status is read again with every new summary.
  const ozetVar = ozet !== undefined;
  useEffect(() => {
    if (ad !== null && !ozetVar) void g?.ozetTazele(ad);
    // Only the project's first appearance asks.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ad]);
  useEffect(() => {
    if (ad === null) return;
    let gecerli = true;
    gitDurum(ad).then(
      (l) => gecerli && setGiris({ proje: ad, yol, d: durumListesiOku(l).find((x) => x.yol === yol) ?? null }),
      () => gecerli && setGiris({ proje: ad, yol, d: null }),
    );
    return () => {
      gecerli = false;
    };
  }, [ad, yol, ozet]);

  if (ad === null) return null;
  const d = giris && giris.proje === ad && giris.yol === yol ? giris.d : null;
  const satirlar = notSatirlari(ad, d, ozet);
  if (satirlar.length === 0) return null;
  return (
    <div className="kaynak-afis kaynak-git-notu" role="status" data-git-proje={ad}>
      <span>{satirlar.join(" ")}</span>
    </div>
  );
}
