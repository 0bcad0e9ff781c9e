// The change view as the Git views use it: it brings the code editor's engine with it, so it loads when a change is
// first shown. Until then its place is an empty area of the same height.
import { lazy, Suspense } from "react";
import type { DiffGoruntuleyiciOzellikleri } from "./DiffGoruntuleyici";

const DiffGoruntuleyici = lazy(() => import("./DiffGoruntuleyici").then((m) => ({ default: m.DiffGoruntuleyici })));

export function TembelDiff(o: DiffGoruntuleyiciOzellikleri) {
  return (
    <Suspense fallback={<div className="git-diff" aria-busy="true" style={{ minHeight: o.boy ?? 260 }} />}>
      <DiffGoruntuleyici {...o} />
    </Suspense>
  );
}
