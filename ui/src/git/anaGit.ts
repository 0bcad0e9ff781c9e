// What the main window keeps of Git: the project records, one status summary per project (with the failure form),
// the change cards of "git-degisiklik", and the settings window's opening and closing.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { aktifBaglantiAdi } from "../cagri/komut";
import { gitDegisiklikDinle } from "../cagri/olaylar";
import { ekPencereAc, gitCommit, gitDurum, gitDurumOzet, gitIzlenenListesi, gitPush } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { commitPushVar, kartCommitPlani, olayiIsle, olayOku, type GitKarti } from "./bildirim/kartlar";
import { gitHataSatiri, gitHatasi, hataNormal } from "./hata";
import { durumListesiOku, izlenenListesiOku, ozetOku, projeListesiOku, type DurumOzeti, type GitProjeKaydi } from "./model";

// A failed summary keeps the old count, knows no ahead or behind, and carries the error.
export function ozetHatasi(onceki: DurumOzeti | undefined, hata: unknown): DurumOzeti {
  return { degisen_sayisi: onceki?.degisen_sayisi ?? 0, ileride: null, geride: null, fetch_hata: hataNormal(hata) };
}

// The projects whose summaries a change of the list or of the active connection asks for.
export const yenilenecekProjeler = (projeler: readonly GitProjeKaydi[], aktif: string | null): string[] =>
  aktif === null ? [] : projeler.filter((p) => p.baglanti === aktif).map((p) => p.ad);

// The project the settings window was last opened for: its closing compares against it.
let sorulanProje: string | null = null;

// Opened for a project (or none) with the active connection, which a new project starts on.
export function gitAyarlariniAc(proje: string | null, aktifBaglanti: string | null = aktifBaglantiAdi()): Promise<void> {
  sorulanProje = proje;
  return ekPencereAc("git-ayarlar", { baslangicProje: proje, aktifBaglanti }).then(() => undefined);
}

export const gitAyarlariSorulan = (): string | null => sorulanProje;

export interface GitHedefi {
  proje: string;
  obje: { owner: string; tip: string; ad: string } | null;
  yol: string | null;
  // The settings window's closing switches the page without bringing its tab up.
  sekmeAcma?: boolean;
}

export interface AnaGitSecenekleri {
  aktifBaglanti: string | null;
  mesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
  hedef(h: GitHedefi): void;
  dalYenile(): void;
}

export function useAnaGit(o: AnaGitSecenekleri) {
  const [projeler, setProjeler] = useState<GitProjeKaydi[]>([]);
  const [ozetler, setOzetler] = useState<Record<string, DurumOzeti>>({});
  // Raised with every change of the summaries: the file panel rereads on it.
  const [tazeleAnahtari, setTazeleAnahtari] = useState(0);
  const [kartlar, setKartlar] = useState<GitKarti[]>([]);
  const kartNo = useRef(0);
  const sec = useRef(o);
  sec.current = o;

  const ozetYaz = useCallback((proje: string, yap: (eski: DurumOzeti | undefined) => DurumOzeti) => {
    let yeni: DurumOzeti | undefined;
    setOzetler((s) => {
      yeni = yap(s[proje]);
      return { ...s, [proje]: yeni };
    });
    setTazeleAnahtari((n) => n + 1);
    return yeni;
  }, []);

  const ozetTazele = useCallback(
    (proje: string): Promise<DurumOzeti | null> =>
      gitDurumOzet(proje).then(
        (x) => {
          const oz = ozetOku(x);
          if (!oz) return null;
          ozetYaz(proje, () => oz);
          return oz;
        },
        (e: unknown) => {
          let yeni: DurumOzeti | null = null;
          ozetYaz(proje, (eski) => (yeni = ozetHatasi(eski, e)));
          return yeni;
        },
      ),
    [ozetYaz],
  );

  const listeyiAl = useCallback((l: unknown[]) => setProjeler(projeListesiOku(l)), []);

  const projeAnahtari = projeler.map((p) => `${p.ad}\u0000${p.baglanti}`).join("\u0001");
  useEffect(() => {
    for (const p of yenilenecekProjeler(projeler, o.aktifBaglanti)) void ozetTazele(p);
    // A change of the list's names and connections or of the active connection asks again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [projeAnahtari, o.aktifBaglanti, ozetTazele]);

  const kartlarRef = useRef<GitKarti[]>([]);
  const kartlarYaz = useCallback((l: GitKarti[]) => {
    kartlarRef.current = l;
    setKartlar(l);
  }, []);
  const kartKapat = useCallback(
    (id: number) => kartlarYaz(kartlarRef.current.filter((k) => k.id !== id)),
    [kartlarYaz],
  );

  useEffect(
    () =>
      gitDegisiklikDinle((y) => {
        const olay = olayOku(y);
        if (!olay) return;
        void ozetTazele(olay.proje);
        const r = olayiIsle(kartlarRef.current, olay, ++kartNo.current);
        kartlarYaz(r.kartlar);
        // A failure has its card already: its panel line raises no second one.
        if (r.mesaj) sec.current.mesaj(r.mesaj, r.hata ? "uyari" : "bilgi");
      }),
    [ozetTazele, kartlarYaz],
  );

  const izlenenDegisti = useCallback((proje: string) => {
    gitIzlenenListesi(proje).then(
      (l) => setProjeler((ps) => ps.map((p) => (p.ad === proje ? { ...p, tracked_objects: izlenenListesiOku(l) } : p))),
      () => {},
    );
  }, []);

  const ayarlarKapandi = useCallback((proje: string | null) => {
    sec.current.dalYenile();
    if (proje !== null && proje !== sorulanProje) sec.current.hedef({ proje, obje: null, yol: null, sekmeAcma: true });
  }, []);

  const incele = useCallback(
    (k: GitKarti) => {
      sec.current.hedef({ proje: k.proje, obje: k.objeler.length === 1 ? k.objeler[0]! : null, yol: null });
      kartKapat(k.id);
    },
    [kartKapat],
  );

  // The card's commit and push: only the card's own files that the working tree lists.
  const commitPush = useCallback(
    async (k: GitKarti) => {
      try {
        const { yollar, baskaStaged } = kartCommitPlani(k, durumListesiOku(await gitDurum(k.proje)));
        if (yollar.length > 0 && baskaStaged > 0) {
          // The card stays: the user unstages or commits those first.
          sec.current.mesaj(arayuzMetin("bildirim.git-oto-baska-staged", baskaStaged), "uyari");
          return;
        }
        if (yollar.length > 0) {
          await gitCommit(k.proje, yollar, arayuzMetin("bildirim.git-otomatik-commit-mesaj", k.toplam));
          await gitPush(k.proje);
          sec.current.mesaj(arayuzMetin("git.push-sonuc"), "bilgi");
        }
        void ozetTazele(k.proje);
        kartKapat(k.id);
      } catch (e) {
        sec.current.mesaj(gitHataSatiri(gitHatasi(e)), "hata");
        void ozetTazele(k.proje);
      }
    },
    [ozetTazele, kartKapat],
  );

  const sayilar = useMemo(() => {
    const s: Record<string, number> = {};
    for (const [ad, oz] of Object.entries(ozetler)) s[ad] = oz.degisen_sayisi;
    return s;
  }, [ozetler]);

  return {
    projeler,
    ozetler,
    sayilar,
    tazeleAnahtari,
    kartlar,
    listeyiAl,
    ozetTazele,
    izlenenDegisti,
    ayarlarKapandi,
    kartKapat,
    incele,
    commitPush,
    commitPushVar,
  };
}

export type AnaGit = ReturnType<typeof useAnaGit>;
