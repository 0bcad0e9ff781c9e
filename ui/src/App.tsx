import { useEffect } from "react";
import { pencere } from "./kabuk";
import Editor from "./editor/Editor";

// The window starts hidden; it is shown once the first view has rendered.
export default function App() {
  useEffect(() => {
    pencere
      .goster()
      .then(() => pencere.odakla())
      .catch((e: unknown) => console.error("the window could not be shown:", e));
  }, []);
  const koyu = document.documentElement.getAttribute("data-tema") === "koyu";
  return (
    <main className="uygulama" data-hazir="1">
      <Editor koyu={koyu} />
    </main>
  );
}
