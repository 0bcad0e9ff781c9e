// The worksheet toolbar's debug button: asks what the connection allows once, and says why when it cannot debug.
import { useEffect, useSyncExternalStore } from "react";
import { arayuzMetin } from "../dil/metin";
import { debugDeposu, useDebugSecimi } from ".";
import { baslatDenetcisi, type DebugIstegi } from "./baslat";

export function DebugDugmesi({ istek, tus, etiketli }: { istek: () => DebugIstegi; tus: string; etiketli: boolean }) {
  const oturumVar = useDebugSecimi((a) => a.oturum !== null);
  const b = baslatDenetcisi();
  const bd = useSyncExternalStore(b.dinle, b.anlik);
  const i = istek();
  const { baglanti, acik } = i;
  useEffect(() => {
    if (baglanti && acik) void debugDeposu().yetenekGetir(baglanti);
  }, [baglanti, acik]);
  const engel = b.engel(i);
  const devreDisi = engel !== null || i.kosuyor || bd.basliyor || oturumVar;
  const ipucu = engel ?? `${arayuzMetin("ws.debug")}${tus ? ` (${tus})` : ""}`;
  return (
    <button type="button" className="ws-debug" data-testid="ws-debug" disabled={devreDisi} title={ipucu} aria-label={ipucu} onClick={() => b.iste(istek())}>
      🐞{etiketli ? ` ${arayuzMetin("ws.etiket.debug")}` : ""}
    </button>
  );
}
