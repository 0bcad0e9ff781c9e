// The Git tab: one project's working tree (unstaged and staged files, conflicts with the database), the diff of
// the chosen file, and stage, commit, push, pull, fetch, revert and sync from the database. It reads only when
// asked (opening, its own actions, focus, a new summary from the main window); it has no timer of its own.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import {
  ekPencereAc,
  gitCommit,
  gitDalBilgisi,
  gitDiff,
  gitDosyaGeriAl,
  gitDurum,
  gitDurumDetay,
  gitIzlenenListesi,
  gitKimlikAyarla,
  gitProjeSenkronla,
  gitPull,
  gitPush,
  gitStage,
  gitUnstage,
  kaynakGetirTaze,
} from "../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { OnayDiyalogu, type OnayDugmesi } from "../ortak/OnayDiyalogu";
import { gitAyarlariniAc } from "./anaGit";
import { fetchHatasiMetni, gitHataSatiri, gitHatasi, hataNormal, type GitHatasi } from "./hata";
import { FiltreKutusu } from "./FiltreKutusu";
import { HataBandi } from "./HataBandi";
import { TembelDiff } from "./TembelDiff";
import { KimlikDiyalogu } from "./KimlikDiyalogu";
import {
  degisiklikSayisi,
  durumListesiOku,
  durumSatirlariOku,
  filtreNormal,
  filtreUyar,
  hepsiStagedMi,
  izlenenListesiOku,
  izlenenTipSayilari,
  KIMLIK_EKSIK,
  objeAnahtari,
  objeYolu,
  odakKarari,
  vurguParcalari,
  yoldanObje,
  type DosyaDurumu,
  type DurumDosyasi,
  type DurumOzeti,
  type GitProjeKaydi,
  type IzlenenDurumSatiri,
} from "./model";
import { SanalListe } from "./SanalListe";
import "./git.css";

export type GitMesaji = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface GitHedefi {
  n: number;
  proje: string;
  yol: string | null;
  obje?: { owner: string; tip: string; ad: string } | null;
}

export interface GitSayfasiOzellikleri {
  projeler: readonly GitProjeKaydi[];
  ozetler: Readonly<Record<string, DurumOzeti>>;
  // Asks the core for a fresh summary (with its fetch); resolves once the main window holds it.
  ozetTazele(proje: string): Promise<DurumOzeti | null>;
  hedef?: GitHedefi | null;
  dalYenileTetik?: number;
  gorunur: boolean;
  tema?: "acik" | "koyu";
  onMesaj: GitMesaji;
  onObjeAc(owner: string, tip: string, ad: string): void;
}

interface Secim {
  yol: string;
  durum: DosyaDurumu | null;
  // Compares HEAD with the database's current source (a conflict row).
  vt: boolean;
  eski: string;
  yeni: string;
}

interface Onay {
  baslik?: string;
  mesaj: string;
  dugmeler: OnayDugmesi[];
}

type Eylem = "senkron" | "commit" | "push" | "pull" | "fetch" | "stage" | "revert" | "kimlik";


const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null;
const satirYolu = (s: IzlenenDurumSatiri): string => (typeof s.yol === "string" ? s.yol : objeYolu(s));

export function GitSayfasi(o: GitSayfasiOzellikleri) {
  const [seciliAd, setSeciliAd] = useState<string | null>(null);
  const proje = o.projeler.find((p) => p.ad === seciliAd) ?? null;
  const ozet = proje ? (o.ozetler[proje.ad] ?? null) : null;

  const [liste, setListe] = useState<DurumDosyasi[]>([]);
  const [listeYukleniyor, setListeYukleniyor] = useState(false);
  const [listeHata, setListeHata] = useState<string | null>(null);
  const [satirlar, setSatirlar] = useState<IzlenenDurumSatiri[]>([]);
  const [satirYukleniyor, setSatirYukleniyor] = useState(false);
  const [satirHata, setSatirHata] = useState<string | null>(null);
  const [ddlZamanlari, setDdlZamanlari] = useState<ReadonlyMap<string, string | null>>(new Map());
  const [dal, setDal] = useState<string | null>(null);
  const [secim, setSecim] = useState<Secim | null>(null);
  const [filtre, setFiltre] = useState("");
  const [degisenAcik, setDegisenAcik] = useState(true);
  const [stagedAcik, setStagedAcik] = useState(true);
  const [izlenenAcik, setIzlenenAcik] = useState(true);
  const [commitMesaji, setCommitMesaji] = useState("");
  const [mesgul, setMesgul] = useState<Partial<Record<Eylem, boolean>>>({});
  const [bant, setBant] = useState<GitHatasi | null>(null);
  const [kimlik, setKimlik] = useState<{ ad: string; eposta: string; push: boolean } | null>(null);
  const [onay, setOnay] = useState<Onay | null>(null);
  const [fetchGuncel, setFetchGuncel] = useState(false);

  // The project shown now and the latest request of each read: older or foreign replies are dropped.
  const projeRef = useRef<string | null>(null);
  projeRef.current = proje?.ad ?? null;
  const listeNo = useRef(0);
  const satirNo = useRef(0);
  const secimRef = useRef(secim);
  secimRef.current = secim;
  const hedefYol = useRef<string | null>(null);
  const sonOdak = useRef(0);
  const sonOzetOdak = useRef(0);
  const oRef = useRef(o);
  oRef.current = o;

  const guncel = (p: string) => projeRef.current === p;

  const hataGoster = useCallback((e: unknown, sar?: (m: string) => string) => {
    const h = gitHatasi(e);
    const g = sar ? { ...h, mesaj: sar(h.mesaj) } : h;
    setBant(g);
    oRef.current.onMesaj(gitHataSatiri(g), "hata");
  }, []);

  // ---- project selection ----
  useEffect(() => {
    if (o.projeler.length === 0) {
      if (seciliAd !== null) setSeciliAd(null);
      return;
    }
    if (seciliAd === null || !o.projeler.some((p) => p.ad === seciliAd)) setSeciliAd(o.projeler[0]!.ad);
  }, [o.projeler, seciliAd]);

  // ---- reads ----
  const diffAc = useCallback(
    async (p: string, yol: string, durum: DosyaDurumu | null, vt: boolean, sessiz = false) => {
      const pr = oRef.current.projeler.find((x) => x.ad === p);
      try {
        const d = await gitDiff<{ eski?: unknown; yeni?: unknown }>(p, yol);
        const eski = typeof d?.eski === "string" ? d.eski : "";
        let yeni = typeof d?.yeni === "string" ? d.yeni : "";
        if (vt) {
          const ob = yoldanObje(yol);
          if (!ob) return;
          const k = await kaynakGetirTaze<{ icerik?: unknown }>(pr?.baglanti ?? null, ob.owner, ob.tip, ob.ad);
          yeni = typeof k?.icerik === "string" ? k.icerik : "";
        }
        if (!guncel(p)) return;
        // A silent refresh only touches the diff it was made for.
        if (sessiz && (secimRef.current?.yol !== yol || secimRef.current.vt !== vt)) return;
        setSecim({ yol, durum, vt, eski, yeni });
      } catch (e) {
        if (sessiz || !guncel(p)) return;
        hataGoster(e);
      }
    },
    [hataGoster],
  );

  const listeOku = useCallback(
    (p: string, sessiz: boolean) => {
      const n = ++listeNo.current;
      if (!sessiz) setListeYukleniyor(true);
      return gitDurum(p).then(
        (x) => {
          if (n !== listeNo.current || !guncel(p)) return;
          const l = durumListesiOku(x);
          setListe(l);
          setListeHata(null);
          setListeYukleniyor(false);
          const s = secimRef.current;
          if (s && !s.vt) {
            const d = l.find((f) => f.yol === s.yol);
            if (d) void diffAc(p, s.yol, d.durum, false, true);
            else setSecim(null);
          }
          const h = hedefYol.current;
          if (h !== null) {
            const d = l.find((f) => f.yol === h);
            if (d) {
              hedefYol.current = null;
              void diffAc(p, d.yol, d.durum, false);
            }
          }
        },
        (e: unknown) => {
          if (n !== listeNo.current || !guncel(p)) return;
          setListe([]);
          setListeHata(hataNormal(e));
          setListeYukleniyor(false);
        },
      );
    },
    [diffAc],
  );

  const dalOku = useCallback((p: string) => {
    gitDalBilgisi<{ aktif?: unknown }>(p).then(
      (b) => {
        if (guncel(p)) setDal(nesneMi(b) && typeof b.aktif === "string" ? b.aktif : null);
      },
      () => {},
    );
  }, []);

  const satirlariOku = useCallback((p: string) => {
    const n = ++satirNo.current;
    setSatirYukleniyor(true);
    return gitDurumDetay(p).then(
      (x) => {
        if (n !== satirNo.current || !guncel(p)) return;
        setSatirlar(durumSatirlariOku(x));
        setSatirHata(null);
        setSatirYukleniyor(false);
        gitIzlenenListesi(p).then(
          (l) => {
            if (!guncel(p)) return;
            const m = new Map<string, string | null>();
            for (const t of izlenenListesiOku(l))
              m.set(objeAnahtari(t), typeof t.last_ddl_time === "string" ? t.last_ddl_time : null);
            setDdlZamanlari(m);
          },
          () => {},
        );
      },
      (e: unknown) => {
        if (n !== satirNo.current || !guncel(p)) return;
        setSatirlar([]);
        setSatirHata(hataNormal(e));
        setSatirYukleniyor(false);
      },
    );
  }, []);

  const ozetIste = useCallback(
    (p: string): Promise<DurumOzeti | null> => oRef.current.ozetTazele(p).catch(() => null),
    [],
  );

  // A change of project, of its folder or of its remote starts afresh.
  const projeAnahtari = proje ? `${proje.ad}\u0000${proje.klasor_yolu}\u0000${proje.remote_url ?? ""}` : "";
  useEffect(() => {
    setListe([]);
    setListeHata(null);
    setSatirlar([]);
    setSatirHata(null);
    setDdlZamanlari(new Map());
    setDal(null);
    setSecim(null);
    setFiltre("");
    setCommitMesaji("");
    setMesgul({});
    setBant(null);
    setKimlik(null);
    setFetchGuncel(false);
    const p = projeRef.current;
    if (!p) return;
    void listeOku(p, false);
    dalOku(p);
    void satirlariOku(p);
    void ozetIste(p);
    // Only the key matters here.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [projeAnahtari]);

  // A new summary from the main window: reread quietly.
  const ilkOzet = useRef(true);
  useEffect(() => {
    if (ilkOzet.current) {
      ilkOzet.current = false;
      return;
    }
    const p = projeRef.current;
    if (!p) return;
    void listeOku(p, true);
    void satirlariOku(p);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ozet]);

  // The settings window closed.
  const ilkDal = useRef(o.dalYenileTetik);
  useEffect(() => {
    if (ilkDal.current === o.dalYenileTetik) return;
    ilkDal.current = o.dalYenileTetik;
    const p = projeRef.current;
    if (!p) return;
    setBant(null);
    dalOku(p);
    void listeOku(p, true);
  }, [o.dalYenileTetik, dalOku, listeOku]);

  // A target from elsewhere (the file panel, a notification): its project, then its file's diff once listed.
  const sonHedef = useRef<number | null>(null);
  useEffect(() => {
    const h = o.hedef;
    if (!h || h.n === sonHedef.current) return;
    if (!o.projeler.some((p) => p.ad === h.proje)) return;
    sonHedef.current = h.n;
    hedefYol.current = h.yol ?? (h.obje ? objeYolu(h.obje) : null);
    if (h.proje !== seciliAd) {
      // The project change reads the list, which opens the target.
      setSeciliAd(h.proje);
      return;
    }
    void listeOku(h.proje, true);
  }, [o.hedef, o.projeler, seciliAd, listeOku]);

  // Focus and visibility: a quiet reread at most every 3 s, the summary with its fetch at most every 30 s.
  const odakTazele = useCallback(() => {
    const p = projeRef.current;
    if (!p || !oRef.current.gorunur || document.visibilityState === "hidden") return;
    const simdi = Date.now();
    const k = odakKarari(simdi, sonOdak.current, sonOzetOdak.current);
    if (!k.oku) return;
    sonOdak.current = simdi;
    void listeOku(p, true);
    dalOku(p);
    if (k.ozet) {
      sonOzetOdak.current = simdi;
      void ozetIste(p);
    }
  }, [listeOku, dalOku, ozetIste]);
  useEffect(() => {
    window.addEventListener("focus", odakTazele);
    document.addEventListener("visibilitychange", odakTazele);
    return () => {
      window.removeEventListener("focus", odakTazele);
      document.removeEventListener("visibilitychange", odakTazele);
    };
  }, [odakTazele]);
  useEffect(() => {
    if (!o.gorunur) return;
    const id = requestAnimationFrame(odakTazele);
    return () => cancelAnimationFrame(id);
  }, [o.gorunur, odakTazele]);

  // ---- derived ----
  const catismalar = useMemo(() => satirlar.filter((s) => s.durum === "catisma"), [satirlar]);
  const catismaYollari = useMemo(() => new Set(catismalar.map(satirYolu)), [catismalar]);
  const degisenler = liste.filter((d) => !d.staged);
  const stagedler = liste.filter((d) => d.staged);
  const fNormal = filtreNormal(filtre);
  const gorunenDegisen = degisenler.filter((d) => filtreUyar(d.yol, filtre));
  const gorunenStaged = stagedler.filter((d) => filtreUyar(d.yol, filtre));
  const sayac = (g: number, t: number) => (fNormal ? `${g}/${t}` : String(t));
  const remoteVar = !!proje?.remote_url;
  const sayi = degisiklikSayisi({ hata: listeHata, yukleniyor: listeYukleniyor, liste, ozet });

  const basla = (e: Eylem) => {
    setBant(null);
    setMesgul((m) => ({ ...m, [e]: true }));
  };
  const bitir = (e: Eylem) => setMesgul((m) => ({ ...m, [e]: false }));

  // ---- actions ----
  const senkronla = async () => {
    if (!proje || mesgul.senkron) return;
    const p = proje.ad;
    basla("senkron");
    try {
      const r = await gitProjeSenkronla<{ yazilan?: unknown }>(p);
      if (!guncel(p)) return;
      o.onMesaj(arayuzMetin("git.senkron-sonuc", nesneMi(r) ? Number(r.yazilan ?? 0) : 0), "bilgi");
      void listeOku(p, true);
      void satirlariOku(p);
      void ozetIste(p);
    } catch (e) {
      if (!guncel(p)) return;
      hataGoster(e);
      void listeOku(p, true);
    } finally {
      bitir("senkron");
    }
  };

  const stageDegistir = async (yollar: string[], stage: boolean) => {
    if (!proje || yollar.length === 0) return;
    const p = proje.ad;
    basla("stage");
    try {
      await (stage ? gitStage(p, yollar) : gitUnstage(p, yollar));
    } catch (e) {
      if (guncel(p)) hataGoster(e);
    } finally {
      bitir("stage");
      if (guncel(p)) void listeOku(p, true);
    }
  };

  // The message and the files are taken when the commit starts, so a retry after the identity dialog commits
  // the same.
  const commitYap = async (push: boolean, mesaj = commitMesaji.trim(), dosyalar = stagedler.map((d) => d.yol)) => {
    if (!proje || dosyalar.length === 0 || !mesaj) return;
    const p = proje.ad;
    basla("commit");
    try {
      await gitCommit(p, dosyalar, mesaj);
    } catch (e) {
      bitir("commit");
      if (!guncel(p)) return;
      if (hataNormal(e).includes(KIMLIK_EKSIK)) {
        setKimlik((k) => ({ ad: k?.ad ?? "", eposta: k?.eposta ?? "", push }));
        return;
      }
      hataGoster(e);
      return;
    }
    if (!guncel(p)) return bitir("commit");
    setCommitMesaji("");
    setSecim(null);
    void listeOku(p, true);
    if (!push) {
      bitir("commit");
      o.onMesaj(arayuzMetin("git.commit-sonuc"), "bilgi");
      void ozetIste(p);
      return;
    }
    await ozetIste(p);
    try {
      await gitPush(p);
      if (guncel(p)) o.onMesaj(arayuzMetin("git.commit-push-sonuc"), "bilgi");
    } catch (e) {
      if (guncel(p)) {
        o.onMesaj(arayuzMetin("git.commit-sonuc"), "bilgi");
        hataGoster(e);
      }
    } finally {
      bitir("commit");
      void ozetIste(p);
    }
  };

  const kimlikKaydet = async () => {
    if (!proje || !kimlik) return;
    const p = proje.ad;
    const { ad, eposta, push } = kimlik;
    basla("kimlik");
    try {
      await gitKimlikAyarla(p, ad.trim(), eposta.trim());
    } catch (e) {
      bitir("kimlik");
      if (guncel(p)) hataGoster(e);
      return;
    }
    bitir("kimlik");
    setKimlik(null);
    await commitYap(push);
  };

  const pushYap = async () => {
    if (!proje) return;
    const p = proje.ad;
    basla("push");
    try {
      await gitPush(p);
      if (!guncel(p)) return;
      o.onMesaj(arayuzMetin("git.push-sonuc"), "bilgi");
      void ozetIste(p);
    } catch (e) {
      if (guncel(p)) hataGoster(e);
    } finally {
      bitir("push");
    }
  };

  const pullYap = async () => {
    if (!proje) return;
    const p = proje.ad;
    basla("pull");
    try {
      const r = await gitPull<{ degisti?: unknown; mesaj?: unknown }>(p);
      if (!guncel(p)) return;
      o.onMesaj(
        nesneMi(r) && r.degisti === true
          ? arayuzMetin("git.ayar-pull-sonuc", String(r.mesaj ?? ""))
          : arayuzMetin("git.ayar-pull-guncel"),
        "bilgi",
      );
      void listeOku(p, true);
      void ozetIste(p);
    } catch (e) {
      if (guncel(p)) hataGoster(e, (m) => arayuzMetin("git.ayar-pull-hata", m));
    } finally {
      bitir("pull");
    }
  };

  const fetchYap = async () => {
    if (!proje) return;
    const p = proje.ad;
    basla("fetch");
    setFetchGuncel(false);
    dalOku(p);
    const oz = await ozetIste(p);
    bitir("fetch");
    if (!guncel(p)) return;
    if (oz?.fetch_hata) {
      o.onMesaj(arayuzMetin("git.g1-fetch-mesaj", gitHataSatiri(fetchHatasiMetni(oz.fetch_hata))), "uyari");
    } else if ((oz?.ileride ?? 0) > 0 || (oz?.geride ?? 0) > 0) {
      o.onMesaj(arayuzMetin("git.ayar-fetch-sonuc", oz?.ileride ?? 0, oz?.geride ?? 0), "bilgi");
    } else {
      setFetchGuncel(true);
      o.onMesaj(arayuzMetin("git.g1-fetch-guncel"), "bilgi");
    }
  };

  const yenile = () => {
    if (!proje) return;
    const p = proje.ad;
    setFetchGuncel(false);
    dalOku(p);
    void satirlariOku(p);
    void listeOku(p, true);
    void ozetIste(p);
  };

  const geriAl = (d: { yol: string; durum: DosyaDurumu | null }) => {
    if (!proje) return;
    const p = proje.ad;
    const yeni = d.durum === "yeni";
    setOnay({
      baslik: arayuzMetin("git.revert-onay-baslik"),
      mesaj: `${d.yol}\n\n${arayuzMetin(yeni ? "git.g1-revert-yeni-onay" : "git.diff-revert-onay")}`,
      dugmeler: [
        {
          etiket: arayuzMetin(yeni ? "git.g1-revert-yeni-buton" : "git.diff-revert"),
          tur: "tehlike",
          yap: () => {
            setOnay(null);
            basla("revert");
            gitDosyaGeriAl(p, d.yol).then(
              () => {
                bitir("revert");
                if (!guncel(p)) return;
                o.onMesaj(arayuzMetin("git.diff-revert-sonuc"), "bilgi");
                if (secimRef.current?.yol === d.yol) setSecim(null);
                void listeOku(p, true);
                void ozetIste(p);
              },
              (e: unknown) => {
                bitir("revert");
                if (guncel(p)) hataGoster(e);
              },
            );
          },
        },
      ],
    });
  };

  const pushSor = () =>
    setOnay({
      baslik: arayuzMetin("git.push-onay-baslik"),
      mesaj: arayuzMetin("git.push-onay"),
      dugmeler: [
        {
          etiket: arayuzMetin("git.push-buton"),
          tur: "birincil",
          yap: () => {
            setOnay(null);
            void pushYap();
          },
        },
      ],
    });

  const commitPushSor = () => {
    if (!proje) return;
    setOnay({
      baslik: arayuzMetin("git.g1-commit-push-onay-baslik"),
      mesaj: arayuzMetin("git.g1-commit-push-onay", stagedler.length, proje.ad),
      dugmeler: [
        {
          etiket: arayuzMetin("git.commit-push-buton"),
          tur: "birincil",
          yap: () => {
            setOnay(null);
            void commitYap(true);
          },
        },
      ],
    });
  };

  const ayarlariAc = () => {
    gitAyarlariniAc(proje?.ad ?? null).catch((e: unknown) => hataGoster(e));
  };
  const izlenenYonet = () => {
    if (!proje) return;
    ekPencereAc("git-izlenen", { projeAd: proje.ad, baglanti: proje.baglanti }).catch((e: unknown) => hataGoster(e));
  };

  // ---- view ----
  if (!proje) {
    return (
      <div className="git-sayfa git-bos">
        <p>{arayuzMetin("git.bos-liste")}</p>
        <button type="button" onClick={ayarlariAc}>
          {arayuzMetin("git.ayarlara-git")}
        </button>
      </div>
    );
  }

  const pushKapali = !remoteVar || !!mesgul.push || (!ozet?.fetch_hata && (ozet?.ileride ?? 0) === 0);
  const remoteIpucu = remoteVar ? undefined : arayuzMetin("git.push-remote-yok");
  const pushIpucu = !remoteVar ? remoteIpucu : pushKapali && !mesgul.push ? arayuzMetin("git.g1-push-yok") : undefined;
  const commitHazir = stagedler.length > 0 && commitMesaji.trim() !== "" && !mesgul.commit && !mesgul.kimlik;

  const ozetParcasi = (): ReactNode => {
    if (ozet?.fetch_hata) {
      return (
        <span className="git-uyari" title={ozet.fetch_hata}>
          {fetchHatasiMetni(ozet.fetch_hata).mesaj}
        </span>
      );
    }
    if ((ozet?.ileride ?? 0) > 0 || (ozet?.geride ?? 0) > 0)
      return <span className="git-ozet">{arayuzMetin("kaynak.git-ileride-geride", ozet?.ileride ?? 0, ozet?.geride ?? 0)}</span>;
    if (fetchGuncel) return <span className="git-ozet">{arayuzMetin("git.g1-fetch-guncel")}</span>;
    return null;
  };

  const dosyaSatiri = (d: DurumDosyasi) => {
    const ob = yoldanObje(d.yol);
    const ad = ob ? ob.ad : d.yol;
    const v = vurguParcalari(ad, filtre);
    const secili = secim?.yol === d.yol && !secim.vt;
    const ac = () => void diffAc(proje.ad, d.yol, d.durum, false);
    const etiket = arayuzMetin(d.staged ? "git.unstage-buton" : "git.stage-buton");
    return (
      <div
        key={`${d.staged ? "s" : "u"}:${d.yol}`}
        role="option"
        aria-selected={secili}
        tabIndex={0}
        className={`git-satir${secili ? " secili" : ""}`}
        data-git-yol={d.yol}
        title={d.yol}
        onClick={ac}
        onKeyDown={(e) => {
          if (e.key === "Enter" || e.key === " ") {
            e.preventDefault();
            ac();
          }
        }}
      >
        <span className={`git-rozet git-rozet-${d.durum}`}>{arayuzMetin(`git.durum-${d.durum}`)}</span>
        <span className="git-satir-metin">
          <span className="git-satir-ad">
            {v ? (
              <>
                {v[0]}
                <mark>{v[1]}</mark>
                {v[2]}
              </>
            ) : (
              ad
            )}
          </span>
          {ob && <span className="git-satir-alt">{`${ob.owner} · ${objeTipiAdi(ob.tip)}`}</span>}
        </span>
        {catismaYollari.has(d.yol) && <span className="git-catisma-rozet">{arayuzMetin("git.catisma-rozet")}</span>}
        <button
          type="button"
          className="git-satir-dugme"
          title={etiket}
          aria-label={etiket}
          disabled={!!mesgul.stage}
          onClick={(e) => {
            e.stopPropagation();
            void stageDegistir([d.yol], !d.staged);
          }}
        >
          {d.staged ? "−" : "+"}
        </button>
      </div>
    );
  };

  const bolumGovdesi = (l: DurumDosyasi[], toplam: number, staged: boolean) => {
    if (listeYukleniyor && liste.length === 0) return <div className="git-bos-satir">{arayuzMetin("git.durum-okunuyor")}</div>;
    if (toplam === 0) return <div className="git-bos-satir">{arayuzMetin(staged ? "git.stage-once-uyari" : "git.durum-bos")}</div>;
    if (l.length === 0) return <div className="git-bos-satir">{arayuzMetin("git.g1-ara-yok")}</div>;
    return <SanalListe satirlar={l} boy={26} ciz={dosyaSatiri} />;
  };

  const catismaAc = (s: IzlenenDurumSatiri) => void diffAc(proje.ad, satirYolu(s), null, true);

  // The main panel.
  const secimObjesi = secim ? yoldanObje(secim.yol) : null;
  const secimCatisma = secim ? catismaYollari.has(secim.yol) : false;
  const sonDdl = (): string => {
    if (!secimObjesi) return arayuzMetin("git.g1-izlenmiyor");
    const k = objeAnahtari(secimObjesi);
    if (ddlZamanlari.has(k)) return ddlZamanlari.get(k) ?? arayuzMetin("git.g1-son-db-yok");
    const t = proje.tracked_objects.find((x) => objeAnahtari(x) === k);
    if (!t) return arayuzMetin("git.g1-izlenmiyor");
    return typeof t.last_ddl_time === "string" ? t.last_ddl_time : arayuzMetin("git.g1-son-db-yok");
  };
  const secimDosyasi = secim && !secim.vt ? liste.find((d) => d.yol === secim.yol) : undefined;


  const tipSayilari = izlenenTipSayilari(proje.tracked_objects);
  const izlenenToplam = tipSayilari.reduce((t, [, n]) => t + n, 0);

  return (
    <div className="git-sayfa" data-git-proje={proje.ad}>
      <header className="git-ustbar">
        <div className="git-ustbar-sol">
          <strong className="git-proje-ad">{proje.ad}</strong>
          {o.projeler.length > 1 && (
            <select
              aria-label={arayuzMetin("git.ayar-proje-sec-yer-tutucu")}
              value={proje.ad}
              onChange={(e) => setSeciliAd(e.target.value)}
            >
              {o.projeler.map((p) => (
                <option key={p.ad} value={p.ad}>
                  {p.ad}
                </option>
              ))}
            </select>
          )}
          <span className="git-soluk">{arayuzMetin("git.ustbar-baglanti", proje.baglanti)}</span>
          <span className="git-soluk git-kes" title={proje.klasor_yolu}>
            {arayuzMetin("git.ustbar-klasor", proje.klasor_yolu)}
          </span>
          {dal && (
            <span className="git-dal" title={arayuzMetin("git.dal-baslik")} data-git-dal={dal}>
              ⎇ {dal}
            </span>
          )}
        </div>
        <div className="git-ustbar-durum">
          {satirYukleniyor ? (
            <span className="git-soluk" title={arayuzMetin("git.g2-db-okunuyor-ipucu")}>
              {arayuzMetin("git.g2-db-okunuyor")}
            </span>
          ) : satirHata ? (
            <span className="git-uyari" title={satirHata}>
              {arayuzMetin("git.g2-db-okunamadi")}
            </span>
          ) : null}
          {sayi > 0 && <span className="git-sayi-rozet">{arayuzMetin("git.ustbar-degisiklik", sayi)}</span>}
          {ozetParcasi()}
        </div>
        <div className="git-ustbar-dugmeler">
          <button type="button" title={arayuzMetin("git.g1-yenile-ipucu")} onClick={yenile}>
            {arayuzMetin("git.g1-yenile")}
          </button>
          <button type="button" disabled={!remoteVar || !!mesgul.fetch} title={remoteIpucu} onClick={() => void fetchYap()}>
            {arayuzMetin(mesgul.fetch ? "git.ayar-fetch-ediliyor" : "git.ayar-fetch")}
          </button>
          <button type="button" disabled={!remoteVar || !!mesgul.pull} title={remoteIpucu} onClick={() => void pullYap()}>
            {arayuzMetin(mesgul.pull ? "git.ayar-pull-ediliyor" : "git.ayar-pull")}
          </button>
          <button type="button" disabled={pushKapali} title={pushIpucu} onClick={pushSor}>
            {arayuzMetin(mesgul.push ? "git.push-ediliyor" : "git.push-buton")}
          </button>
          <button type="button" onClick={ayarlariAc}>
            {arayuzMetin("git.ayarlara-git")}
          </button>
        </div>
      </header>

      {bant && <HataBandi hata={bant} pullEdiliyor={!!mesgul.pull} onPull={() => void pullYap()} onKapat={() => setBant(null)} />}

      <div className="git-govde">
        <aside className="git-sol">
          <div className="git-sol-arac">
            <FiltreKutusu deger={filtre} etiket={arayuzMetin("git.g1-ara")} onDegis={setFiltre} />
            <button
              type="button"
              disabled={listeHata !== null || !!mesgul.senkron}
              title={listeHata ?? undefined}
              onClick={() => void senkronla()}
            >
              {arayuzMetin(mesgul.senkron ? "git.senkronluyor" : "git.senkronla")}
            </button>
          </div>
          {catismalar.length > 0 && (
            <section className="git-bolum git-catisma-bolum" data-git-bolum="catisma">
              <div className="git-bolum-baslik">{arayuzMetin("git.catisma-liste-baslik", catismalar.length)}</div>
              {catismalar.map((s) => {
                const yol = satirYolu(s);
                const secili = secim?.vt === true && secim.yol === yol;
                return (
                  <div
                    key={yol}
                    role="option"
                    aria-selected={secili}
                    tabIndex={0}
                    className={`git-satir${secili ? " secili" : ""}`}
                    data-git-catisma={yol}
                    onClick={() => catismaAc(s)}
                    onKeyDown={(e) => {
                      if (e.key === "Enter" || e.key === " ") {
                        e.preventDefault();
                        catismaAc(s);
                      }
                    }}
                  >
                    <span className="git-catisma-rozet">{arayuzMetin("git.catisma-rozet")}</span>
                    <span className="git-satir-metin">
                      <span className="git-satir-ad">{s.ad}</span>
                      <span className="git-satir-alt">{`${s.owner} · ${objeTipiAdi(s.tip)}`}</span>
                    </span>
                  </div>
                );
              })}
            </section>
          )}
          <section className="git-bolum" data-git-bolum="changes">
            <button type="button" className="git-bolum-baslik" aria-expanded={degisenAcik} onClick={() => setDegisenAcik((a) => !a)}>
              {arayuzMetin("git.changes-baslik", sayac(gorunenDegisen.length, degisenler.length))}
            </button>
            {degisenAcik && bolumGovdesi(gorunenDegisen, degisenler.length, false)}
          </section>
          <section className="git-bolum" data-git-bolum="staged">
            <button type="button" className="git-bolum-baslik" aria-expanded={stagedAcik} onClick={() => setStagedAcik((a) => !a)}>
              {arayuzMetin("git.staged-baslik", sayac(gorunenStaged.length, stagedler.length))}
            </button>
            {stagedAcik && bolumGovdesi(gorunenStaged, stagedler.length, true)}
          </section>
          <section className="git-bolum git-izlenen-ozet">
            <div className="git-bolum-baslik-satir">
              <button type="button" className="git-bolum-baslik" aria-expanded={izlenenAcik} onClick={() => setIzlenenAcik((a) => !a)}>
                {arayuzMetin("git.tracked-ozet-baslik", izlenenToplam)}
              </button>
              <button type="button" onClick={izlenenYonet}>
                {arayuzMetin("git.tracked-ozet-yonet")}
              </button>
            </div>
            {izlenenAcik &&
              (tipSayilari.length === 0 ? (
                <div className="git-bos-satir">{arayuzMetin("git.tracked-ozet-bos")}</div>
              ) : (
                <ul className="git-tip-listesi">
                  {tipSayilari.map(([tip, n]) => (
                    <li key={tip}>
                      <span>{objeTipiAdi(tip)}</span>
                      <span className="git-soluk">{n}</span>
                    </li>
                  ))}
                </ul>
              ))}
          </section>
        </aside>

        <main className="git-ana">
          {catismalar.length > 0 && !secimCatisma && (
            <div className="git-catisma-bant">
              <strong>{arayuzMetin("git.catisma-bant")}</strong> {arayuzMetin("git.catisma-cozum")}
            </div>
          )}
          {!secim ? (
            <div className="git-bos-satir git-diff-yok">{arayuzMetin("git.diff-secilmedi")}</div>
          ) : (
            <div className="git-secim" data-git-secim={secim.yol} data-git-vt={secim.vt ? "1" : undefined}>
              {secimCatisma && (
                <div className="git-catisma-bant">
                  <strong>{arayuzMetin("git.catisma-baslik")}</strong>
                  <div>{arayuzMetin("git.catisma-aciklama")}</div>
                  <div>{arayuzMetin("git.catisma-cozum")}</div>
                  {secim.vt && <div className="git-soluk">{arayuzMetin("git.catisma-taraflar")}</div>}
                </div>
              )}
              <div className="git-secim-baslik">
                <div>
                  <h3>{secimObjesi ? secimObjesi.ad : secim.yol}</h3>
                  <div className="git-meta">
                    <span>
                      {arayuzMetin("git.diff-meta-obje", secimObjesi ? `${secimObjesi.owner}.${secimObjesi.ad}` : secim.yol)}
                    </span>
                    {secimObjesi && <span>{arayuzMetin("git.diff-meta-tip", objeTipiAdi(secimObjesi.tip))}</span>}
                    <span>{arayuzMetin("git.diff-meta-son-db", sonDdl())}</span>
                    <span>{arayuzMetin("git.diff-meta-dosya", secim.yol)}</span>
                  </div>
                </div>
                <div className="git-secim-dugmeler">
                  <button
                    type="button"
                    disabled={!secimObjesi}
                    onClick={() => secimObjesi && o.onObjeAc(secimObjesi.owner, secimObjesi.tip, secimObjesi.ad)}
                  >
                    {arayuzMetin("git.diff-obje-ac")}
                  </button>
                  {!secim.vt && secimDosyasi && (
                    <>
                      <button
                        type="button"
                        disabled={!!mesgul.stage}
                        onClick={() => void stageDegistir([secimDosyasi.yol], !secimDosyasi.staged)}
                      >
                        {arayuzMetin(secimDosyasi.staged ? "git.unstage-buton" : "git.stage-buton")}
                      </button>
                      <button type="button" className="tehlike" disabled={!!mesgul.revert} onClick={() => geriAl(secimDosyasi)}>
                        {arayuzMetin("git.diff-revert")}
                      </button>
                    </>
                  )}
                </div>
              </div>
              <TembelDiff
                eski={secim.eski}
                yeni={secim.yeni}
                durum={secim.vt ? null : secim.durum}
                tema={o.tema}
                solEtiket="HEAD"
                sagEtiket={secim.vt ? proje.baglanti : arayuzMetin("gitpanel.calisma-kopyasi")}
              />
            </div>
          )}
        </main>
      </div>

      <footer className="git-altbar">
        {listeHata !== null ? (
          <>
            <span className="git-uyari">{arayuzMetin("git.durum-okunamadi")}</span>
            <span className="git-kes" title={listeHata}>
              {listeHata}
            </span>
            <button type="button" onClick={ayarlariAc}>
              {arayuzMetin("git.ayarlara-git")}
            </button>
          </>
        ) : listeYukleniyor && liste.length === 0 ? (
          <span className="git-soluk">{arayuzMetin("git.durum-okunuyor")}</span>
        ) : liste.length === 0 ? (
          <span className="git-temiz">{arayuzMetin("git.temiz")}</span>
        ) : (
          <>
            <textarea
              className="git-commit-mesaj"
              rows={2}
              placeholder={arayuzMetin("git.commit-mesaj-yer-tutucu")}
              aria-label={arayuzMetin("git.commit-mesaj-yer-tutucu")}
              value={commitMesaji}
              onChange={(e) => setCommitMesaji(e.target.value)}
            />
            {stagedler.length === 0 && <span className="git-soluk">{arayuzMetin("git.stage-once-uyari")}</span>}
            <button
              type="button"
              disabled={!!mesgul.stage}
              onClick={() =>
                hepsiStagedMi(liste)
                  ? void stageDegistir(liste.map((d) => d.yol), false)
                  : void stageDegistir(degisenler.map((d) => d.yol), true)
              }
            >
              {arayuzMetin(hepsiStagedMi(liste) ? "git.unstage-all" : "git.stage-all")}
            </button>
            <button type="button" disabled={!commitHazir} onClick={() => void commitYap(false)}>
              {arayuzMetin(mesgul.commit ? "git.commit-ediliyor" : "git.commit-buton")}
            </button>
            <button type="button" className="birincil" disabled={!commitHazir || !remoteVar} title={remoteIpucu} onClick={commitPushSor}>
              {arayuzMetin(mesgul.commit ? "git.commit-push-ediliyor" : "git.commit-push-buton")}
            </button>
          </>
        )}
      </footer>

      {kimlik && (
        <KimlikDiyalogu
          ad={kimlik.ad}
          eposta={kimlik.eposta}
          mesgul={!!mesgul.kimlik}
          onDegis={(ad, eposta) => setKimlik((k) => (k ? { ...k, ad, eposta } : k))}
          onKaydet={() => void kimlikKaydet()}
          onVazgec={() => setKimlik(null)}
        />
      )}
      {onay && <OnayDiyalogu baslik={onay.baslik} mesaj={onay.mesaj} dugmeler={onay.dugmeler} onVazgec={() => setOnay(null)} />}
    </div>
  );
}

export default GitSayfasi;
