// The statements of a grid edit before they run: each followed by ";" and a blank line, the hints, the production
// acceptance box. The host runs them; a failure stays in the dialog. Statements that already went in during an
// earlier attempt are marked as applied and are not run again.
import { arayuzMetin } from "../dil/metin";
import { SemaDiyalogu } from "../sema/SemaDiyalogu";

export interface IfadeListesiDiyaloguOzellikleri {
  ifadeler: readonly string[];
  // How many of them, from the start, went in already.
  uygulanan?: number;
  baglanti: string | null;
  prod: boolean;
  // All deletes: no word about emptied cells.
  yalnizSilme?: boolean;
  onKapat(): void;
  // Runs what is left; resolves with the message to post, rejects with the error to show.
  onCalistir(): Promise<string>;
  onBitti?(mesaj: string): void;
}

export function ifadeListesiMetni(ifadeler: readonly string[], uygulanan = 0): string {
  const isaret = `-- ✓ ${arayuzMetin("ws.guncelle-uygulandi")}\n`;
  return ifadeler.map((s, i) => `${i < uygulanan ? isaret : ""}${s};`).join("\n\n");
}

export function IfadeListesiDiyalogu(p: IfadeListesiDiyaloguOzellikleri) {
  const uyari = (
    <>
      <p>{arayuzMetin("ws.guncelle-ipucu")}</p>
      {!p.yalnizSilme && <p>{arayuzMetin("ws.guncelle-null")}</p>}
    </>
  );
  return (
    <SemaDiyalogu
      baslik={arayuzMetin("ws.guncelle-baslik", p.baglanti ?? "")}
      sinif="ifade-listesi"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={{ sql: ifadeListesiMetni(p.ifadeler, p.uygulanan), kopya: ifadeListesiMetni(p.ifadeler.slice(p.uygulanan ?? 0)) }}
      hazir={p.ifadeler.length > (p.uygulanan ?? 0)}
      uyari={uyari}
      dugme={arayuzMetin("sema.calistir")}
      calistir={() => p.onCalistir()}
      onKapat={p.onKapat}
      onBitti={(m) => p.onBitti?.(m)}
    />
  );
}
