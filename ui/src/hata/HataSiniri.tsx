// Wraps the main window's interface: when rendering fails, a recovery card stands in its place until the page is
// reloaded. The other windows have none.
import { Component, type ErrorInfo, type ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { RaporDugmesi } from "./rapor";
import "./hata.css";

interface Ozellikler {
  children?: ReactNode;
  // The page reload as it is (no language call, nothing carried over); a test stands in.
  yenile?: () => void;
}

interface Durum {
  hata: Error | null;
  yigin: string;
}

function hataNesnesi(x: unknown): Error {
  return x instanceof Error ? x : new Error(String(x));
}

export class HataSiniri extends Component<Ozellikler, Durum> {
  state: Durum = { hata: null, yigin: "" };

  static getDerivedStateFromError(hata: unknown): Partial<Durum> {
    return { hata: hataNesnesi(hata) };
  }

  componentDidCatch(hata: unknown, bilgi: ErrorInfo): void {
    const yigin = bilgi.componentStack ?? "";
    console.error("[HataSiniri]", hata, yigin);
    this.setState({ yigin });
  }

  render(): ReactNode {
    const { hata, yigin } = this.state;
    if (!hata) return this.props.children;
    const ozet = `${hata.name}: ${hata.message}`;
    const baglam = `${ozet}\n${hata.stack ?? ""}\n--- component stack ---${yigin}`;
    const yenile = this.props.yenile ?? (() => window.location.reload());
    return (
      <div className="cokme-karti" role="alert">
        <h2>{arayuzMetin("hatarapor.cokme-baslik")}</h2>
        <p>{arayuzMetin("hatarapor.cokme-metin")}</p>
        <pre>{ozet}</pre>
        <div className="cokme-dugmeler">
          <button type="button" className="birincil" onClick={yenile}>
            {arayuzMetin("hatarapor.cokme-yenile")}
          </button>
          <RaporDugmesi baglam={baglam} kucuk={false} />
        </div>
      </div>
    );
  }
}
