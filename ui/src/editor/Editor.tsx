import { useEffect, useRef } from "react";
import { monaco } from "./monaco-kurulum";

// A bare editor filling its parent; views configure their own later.
export default function Editor({ koyu }: { koyu: boolean }) {
  const kap = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!kap.current) return;
    const e = monaco.editor.create(kap.current, {
      value: "",
      language: "sql",
      automaticLayout: true,
      theme: koyu ? "vs-dark" : "vs",
      minimap: { enabled: false },
    });
    return () => e.dispose();
  }, [koyu]);
  return <div ref={kap} className="editor" data-testid="editor" />;
}
