// The front end's text table: one file per family, combined here. Every key starts with its family's prefix.

import agac from "./agac";
import alt from "./alt";
import ayar from "./ayar";
import baglanma from "./baglanma";
import baglanti from "./baglanti";
import bekleme from "./bekleme";
import bildirim from "./bildirim";
import bolme from "./bolme";
import buyut from "./buyut";
import by from "./by";
import dba from "./dba";
import debug from "./debug";
import desc from "./desc";
import durum from "./durum";
import editor from "./editor";
import eklentiler from "./eklentiler";
import exp from "./exp";
import git from "./git";
import gitpanel from "./gitpanel";
import grant from "./grant";
import grid from "./grid";
import guncelleme from "./guncelleme";
import hata from "./hata";
import hatarapor from "./hatarapor";
import hazir from "./hazir";
import hosgeldin from "./hosgeldin";
import iceAktar from "./import";
import indeks from "./indeks";
import is from "./is";
import islem from "./islem";
import iv from "./iv";
import izleme from "./izleme";
import kategori from "./kategori";
import kaynak from "./kaynak";
import kestirim from "./kestirim";
import kisayol from "./kisayol";
import kisit from "./kisit";
import kolon from "./kolon";
import mesaj from "./mesaj";
import mock from "./mock";
import monaco from "./monaco";
import mview from "./mview";
import nokta from "./nokta";
import objeTip from "./obje-tip";
import ora from "./ora";
import oraNe from "./ora-ne";
import ornek from "./ornek";
import ortak from "./ortak";
import ortam from "./ortam";
import oturum from "./oturum";
import palet from "./palet";
import plan from "./plan";
import profiler from "./profiler";
import sablon from "./sablon";
import sekme from "./sekme";
import sema from "./sema";
import sequence from "./sequence";
import sidecar from "./sidecar";
import solpanel from "./solpanel";
import tablo from "./tablo";
import testblok from "./testblok";
import trigger from "./trigger";
import tuning from "./tuning";
import ustbar from "./ustbar";
import uygulama from "./uygulama";
import ws from "./ws";
import wsp from "./wsp";
import yeni from "./yeni";
import yeniobje from "./yeniobje";
import yigin from "./yigin";

// By family prefix (the file's name and a dot), so a check can see which file holds which key.
export const METIN_AILELERI = {
  "agac.": agac,
  "alt.": alt,
  "ayar.": ayar,
  "baglanma.": baglanma,
  "baglanti.": baglanti,
  "bekleme.": bekleme,
  "bildirim.": bildirim,
  "bolme.": bolme,
  "buyut.": buyut,
  "by.": by,
  "dba.": dba,
  "debug.": debug,
  "desc.": desc,
  "durum.": durum,
  "editor.": editor,
  "eklentiler.": eklentiler,
  "exp.": exp,
  "git.": git,
  "gitpanel.": gitpanel,
  "grant.": grant,
  "grid.": grid,
  "guncelleme.": guncelleme,
  "hata.": hata,
  "hatarapor.": hatarapor,
  "hazir.": hazir,
  "hosgeldin.": hosgeldin,
  "import.": iceAktar,
  "indeks.": indeks,
  "is.": is,
  "islem.": islem,
  "iv.": iv,
  "izleme.": izleme,
  "kategori.": kategori,
  "kaynak.": kaynak,
  "kestirim.": kestirim,
  "kisayol.": kisayol,
  "kisit.": kisit,
  "kolon.": kolon,
  "mesaj.": mesaj,
  "mock.": mock,
  "monaco.": monaco,
  "mview.": mview,
  "nokta.": nokta,
  "obje-tip.": objeTip,
  "ora.": ora,
  "ora-ne.": oraNe,
  "ornek.": ornek,
  "ortak.": ortak,
  "ortam.": ortam,
  "oturum.": oturum,
  "palet.": palet,
  "plan.": plan,
  "profiler.": profiler,
  "sablon.": sablon,
  "sekme.": sekme,
  "sema.": sema,
  "sequence.": sequence,
  "sidecar.": sidecar,
  "solpanel.": solpanel,
  "tablo.": tablo,
  "testblok.": testblok,
  "trigger.": trigger,
  "tuning.": tuning,
  "ustbar.": ustbar,
  "uygulama.": uygulama,
  "ws.": ws,
  "wsp.": wsp,
  "yeni.": yeni,
  "yeniobje.": yeniobje,
  "yigin.": yigin,
} as const;

type Aileler = typeof METIN_AILELERI;
export type MetinAnahtari = { [A in keyof Aileler]: keyof Aileler[A] & string }[keyof Aileler];
export type MetinCifti = readonly [ingilizce: string, turkce: string];

// A map rather than an object: a key such as "constructor" must not find anything on a prototype.
export const METINLER: ReadonlyMap<string, MetinCifti> = new Map(
  Object.values(METIN_AILELERI).flatMap((aile) => Object.entries(aile) as [string, MetinCifti][]),
);
