// Light and dark mode, accent and palette colours (the style sheet), and the page zoom.
import "./tema.css";

export {
  TEMA_ANAHTARI,
  TEMA_OLAYI,
  etkinTema,
  kayitliTema,
  sistemKoyuMu,
  temaDegistir,
  temaModuAyarla,
  temaUygula,
  useTema,
  type KayitliTema,
  type TemaModu,
} from "./tema";
export {
  ZOOM_ANAHTARI,
  ZOOM_DEGISTI,
  ZOOM_EN_AZ,
  ZOOM_EN_COK,
  ZOOM_ISTEGI,
  ZOOM_SECENEKLERI,
  anaPencereZoomKur,
  kayitliZoom,
  wsPencereZoomKur,
  zoomAdimi,
  zoomCoz,
  zoomSinirla,
  zoomUygula,
  type ZoomYonu,
} from "./zoom";
