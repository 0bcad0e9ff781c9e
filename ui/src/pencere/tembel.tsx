// Views that are not drawn in a window's first frame come as scripts of their own, loaded the first time they are
// shown (or once the main window is up), so that a window starts without parsing them. Until a view arrives its
// place says it is loading; a load that fails says why in its place, with a button that tries again.
import { Component, Fragment, Suspense, lazy, type ComponentType, type ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import "./pencere.css";

export interface TembelGorunum<P> {
  (oz: P): ReactNode;
  // Starts the load (or returns the one under way); a failed load is tried again by the next call.
  hazirla(): Promise<ComponentType<P>>;
}

export interface TembelSecenekleri {
  // A dialog over the window: its loading text and its load failure stand in a box over the window too, instead of
  // in the flow of the view that opened it.
  katman?: boolean;
  // Loaded ahead once the main window is up (the default); false for the views of other windows, which the main
  // window never shows.
  onceden?: boolean;
}

const hazirlananlar = new Set<() => Promise<unknown>>();

// The load of every lazy view the main window may show, one after another: it starts them once it is on the
// screen.
export async function tembelleriHazirla(): Promise<void> {
  for (const h of hazirlananlar) await h().catch(() => {});
}

export function tembelGorunum<P extends object>(
  yukle: () => Promise<ComponentType<P>>,
  secenek: TembelSecenekleri = {},
): TembelGorunum<P> {
  let bilesen: ComponentType<P> | null = null;
  let yukleme: Promise<ComponentType<P>> | null = null;
  const hazirla = () => {
    yukleme ??= yukle().then(
      (b) => (bilesen = b),
      (e: unknown) => {
        yukleme = null;
        throw e;
      },
    );
    return yukleme;
  };
  if (secenek.onceden ?? true) hazirlananlar.add(hazirla);
  // A failed lazy view stays failed, so each try after a failure gets a new one.
  const yeniTembel = () => lazy(async () => ({ default: await hazirla() }));
  let Tembel = yeniTembel();

  function Ic(oz: P) {
    const B = bilesen ?? Tembel;
    return <B {...oz} />;
  }
  const Gorunum = (oz: P) => (
    <YuklemeSiniri katman={secenek.katman ?? false} yeniden={() => (Tembel = yeniTembel())}>
      <Suspense fallback={<TembelYukleniyor katman={secenek.katman ?? false} />}>
        <Ic {...oz} />
      </Suspense>
    </YuklemeSiniri>
  );
  Gorunum.hazirla = hazirla;
  return Gorunum;
}

function Yer({ katman, children }: { katman: boolean; children: ReactNode }) {
  return katman ? <div className="tembel-katman">{children}</div> : <>{children}</>;
}

export function TembelYukleniyor({ katman = false }: { katman?: boolean }) {
  return (
    <Yer katman={katman}>
      <div className="tembel-yukleniyor" aria-busy="true" role="status">
        {arayuzMetin("ortak.yukleniyor")}
      </div>
    </Yer>
  );
}

// A failed load (or a view that failed to draw) in its own place; the rest of the window goes on.
interface SinirOzellikleri {
  children: ReactNode;
  katman: boolean;
  // Before a new try.
  yeniden(): void;
}

class YuklemeSiniri extends Component<SinirOzellikleri, { hata: unknown; deneme: number }> {
  state = { hata: null as unknown, deneme: 0 };

  static getDerivedStateFromError(hata: unknown) {
    return { hata };
  }

  render(): ReactNode {
    const { hata, deneme } = this.state;
    // A fresh subtree for each try, so that a retried view mounts anew.
    if (hata === null) return <Fragment key={deneme}>{this.props.children}</Fragment>;
    return (
      <Yer katman={this.props.katman}>
        <div className="tembel-hata" role="alert">
          <strong>{arayuzMetin("hatarapor.cokme-baslik")}</strong>
          <pre>{hataMetni(hata)}</pre>
          <button
            type="button"
            onClick={() => {
              this.props.yeniden();
              this.setState((d) => ({ hata: null, deneme: d.deneme + 1 }));
            }}
          >
            {arayuzMetin("ortak.yenile")}
          </button>
        </div>
      </Yer>
    );
  }
}
