// The DBA tab's body: the DBA page on the main window's active connection.
import type { SekmeGovdesiOzellikleri } from "../sekme/arayuz";
import { DbaSayfasi } from "./DbaSayfasi";

export default function DbaSekmeGovdesi({ o, d, gorunur }: SekmeGovdesiOzellikleri) {
  const b = o.aktifBaglanti;
  const tip = o.baglantilar.find((x) => x.ad === b)?.tip;
  return (
    <DbaSayfasi
      aktifMi={gorunur}
      aktifBaglanti={b}
      prodMu={tip === "prod"}
      kimlik={b ? (o.kimlikler[b] ?? null) : null}
      ortam={typeof tip === "string" && tip ? tip : "yok"}
      istenenGorunum={o.istekler.dbaGorunumIstek ?? null}
      onMesaj={(m, t) => o.cerceve.mesajEkle(m, t)}
      onOlcum={(e, ms, a) => o.cerceve.onOlcum(e, ms, a)}
      onSqlAc={(metin, _id, kip) => d.yeniWorksheet({ icerik: metin, baglanti: b, ...(kip ? { otoEylem: kip } : {}) })}
    />
  );
}
