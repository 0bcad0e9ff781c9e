// Users and profile limits: locked accounts marked with an unlock button, a password change on every account; both
// statements go through the approved-statement dialog (production acceptance, masked preview, `ddl_calistir`).
import { useState } from "react";
import { hucre } from "../cagri/yanit-satirlari";
import { arayuzMetin } from "../dil/metin";
import { OnayliIfadeDiyalogu } from "../sema/OnayliIfadeDiyalogu";
import { kilitli, kullanicilarOku, sifreEngeli, sifreSqlDiyalog, unlockSql } from "./yonetim";

type Mesaj = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface KullanicilarBolumuOzellikleri {
  veri: unknown;
  baglanti: string;
  prod: boolean;
  onMesaj: Mesaj;
  onYenile(): void;
}

type Eylem = { tur: "unlock"; kullanici: string } | { tur: "sifre"; kullanici: string };

export function KullanicilarBolumu({ veri, baglanti, prod, onMesaj, onYenile }: KullanicilarBolumuOzellikleri) {
  const k = kullanicilarOku(veri);
  const [eylem, setEylem] = useState<Eylem | null>(null);
  const [sifre, setSifre] = useState("");
  if (!k) return null;
  const bitti = (mesaj: string) => {
    onMesaj(mesaj, "bilgi");
    setSifre("");
    onYenile();
  };
  const engel = eylem?.tur === "sifre" ? sifreEngeli(sifre) : null;
  return (
    <div className="dba-bolum dba-kullanicilar">
      <h3>{arayuzMetin("dba.k-baslik")}</h3>
      <table className="dba-tablo dba-k">
        <thead>
          <tr>
            {["ortak.owner", "dba.k-durum", "dba.k-profil", "dba.k-varsayilan-ts", "dba.k-temp-ts", "dba.k-olusturma", "dba.k-sifre-bitis", "dba.k-kilit-tarihi", "dba.k-eylem"].map((x) => (
              <th key={x}>{arayuzMetin(x)}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {k.kullanicilar.map((s, i) => {
            // The name exactly as the dictionary holds it: the statements quote it, never trim it.
            const ad = hucre(s, "USERNAME");
            const kilit = kilitli(s);
            return (
              <tr key={`${ad}:${i}`} className={kilit ? "bloklu" : undefined} data-kullanici={ad}>
                <td>{ad}</td>
                <td className={kilit ? "dba-sorun" : undefined}>{hucre(s, "ACCOUNT_STATUS")}</td>
                <td>{hucre(s, "PROFILE")}</td>
                <td>{hucre(s, "DEFAULT_TABLESPACE")}</td>
                <td>{hucre(s, "TEMPORARY_TABLESPACE")}</td>
                <td className="dba-soluk">{hucre(s, "OLUSTURULMA")}</td>
                <td className="dba-soluk">{hucre(s, "SIFRE_BITIS")}</td>
                <td className="dba-soluk">{hucre(s, "KILIT_TARIHI")}</td>
                <td className="dba-k-eylem">
                  {kilit && (
                    <button type="button" onClick={() => setEylem({ tur: "unlock", kullanici: ad })}>
                      {arayuzMetin("dba.k-unlock")}
                    </button>
                  )}
                  <button
                    type="button"
                    onClick={() => {
                      setSifre("");
                      setEylem({ tur: "sifre", kullanici: ad });
                    }}
                  >
                    {arayuzMetin("dba.k-sifre-degistir")}
                  </button>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>

      <h3>{arayuzMetin("dba.profil-baslik")}</h3>
      <table className="dba-tablo dba-profil">
        <thead>
          <tr>
            {["dba.k-profil", "dba.profil-kaynak", "dba.profil-tip", "dba.profil-limit"].map((x) => (
              <th key={x}>{arayuzMetin(x)}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {k.profiller.map((s, i) => (
            <tr key={i}>
              <td>{hucre(s, "PROFILE")}</td>
              <td>{hucre(s, "RESOURCE_NAME")}</td>
              <td className="dba-soluk">{hucre(s, "RESOURCE_TYPE")}</td>
              <td className="dba-kalin">{hucre(s, "LIMIT")}</td>
            </tr>
          ))}
        </tbody>
      </table>

      {eylem?.tur === "unlock" && (
        <OnayliIfadeDiyalogu
          baslik={arayuzMetin("dba.k-unlock-baslik", eylem.kullanici)}
          sql={unlockSql(eylem.kullanici)}
          baglanti={baglanti}
          prod={prod}
          onKapat={() => setEylem(null)}
          onBitti={bitti}
        />
      )}
      {eylem?.tur === "sifre" && (
        <OnayliIfadeDiyalogu
          baslik={arayuzMetin("dba.k-sifre-baslik", eylem.kullanici)}
          sql={sifreSqlDiyalog(eylem.kullanici, sifre)}
          baglanti={baglanti}
          prod={prod}
          uyari={arayuzMetin("dba.k-sifre-uyari")}
          girdi={{ etiket: arayuzMetin("dba.k-yeni-sifre"), deger: sifre, onDegis: setSifre, gizli: true }}
          engel={engel === null || engel === "bos" ? null : arayuzMetin(engel)}
          onKapat={() => {
            setSifre("");
            setEylem(null);
          }}
          onBitti={bitti}
        />
      )}
    </div>
  );
}
