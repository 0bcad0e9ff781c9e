import KodEditoru from "./TembelEditor";

// The main window's editor until its layout arrives: an empty code editor in the window's mode.
export default function Editor({ koyu }: { koyu: boolean }) {
  return <KodEditoru icerik="" tema={koyu ? "koyu" : "acik"} />;
}
