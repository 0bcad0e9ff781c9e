// The frame an HTML AWR report is read in. The database's HTML runs no script: the sandbox leaves out
// allow-scripts (and forms, pop-ups and top navigation). Without scripts in the frame no click handler runs there
// either (WebKit fires no listener in such a document, not even the page's own), so the links are settled in the
// markup before it is written into the frame:
// - a link to "#name" stays and resolves against the frame's own document (a <base> of about:srcdoc; by default it
//   would resolve against the page's address and load the page into the frame), so a click scrolls the frame to
//   the element with that id; where only an element with that name exists, that element gets the id;
// - every other link loses its address (and target), so a click on it does nothing.
// The sandbox keeps the frame's origin so that the page can read the document it shows (the smoke test does); the
// report itself gains nothing by it, as it runs no script.
// No imports: the Xvfb smoke test (tests/duman/awr_cerceve.sh) builds this file on its own into its test page.

export const AWR_CERCEVE_SANDBOX = "allow-same-origin";
const TABAN = "about:srcdoc";

// The element a fragment names: by id first, then by name; null when there is none.
export function hedefBul(doc: Document, parca: string): Element | null {
  let ad = parca;
  try {
    ad = decodeURIComponent(parca);
  } catch {
    // not percent-encoded text: taken as it is
  }
  if (ad === "") return null;
  return doc.getElementById(ad) ?? doc.getElementsByName(ad)[0] ?? null;
}

// The report's HTML as the frame is given it: links settled as above. `ayristir` parses without running anything
// (DOMParser's documents run no script and load nothing).
export function raporBelgesi(html: string, ayristir: (h: string) => Document = (h) => new DOMParser().parseFromString(h, "text/html")): string {
  const doc = ayristir(html);
  for (const b of Array.from(doc.querySelectorAll("base"))) b.remove();
  const taban = doc.createElement("base");
  taban.setAttribute("href", TABAN);
  doc.head.insertBefore(taban, doc.head.firstChild);
  for (const a of Array.from(doc.querySelectorAll("a[href], area[href]"))) {
    const href = a.getAttribute("href") ?? "";
    if (href.startsWith("#")) {
      const ad = href.slice(1);
      const hedef = hedefBul(doc, ad);
      let kod = ad;
      try {
        kod = decodeURIComponent(ad);
      } catch {
        // as it is
      }
      if (hedef && !hedef.id && doc.getElementById(kod) === null) hedef.id = kod;
      continue;
    }
    a.removeAttribute("href");
    a.removeAttribute("target");
    a.removeAttribute("ping");
  }
  return doctype(doc.doctype) + doc.documentElement.outerHTML;
}

// The report's own doctype again, so that the frame renders it in the same mode.
function doctype(t: DocumentType | null): string {
  if (!t) return "";
  const kimlik = t.publicId ? ` PUBLIC "${t.publicId}"${t.systemId ? ` "${t.systemId}"` : ""}` : t.systemId ? ` SYSTEM "${t.systemId}"` : "";
  return `<!DOCTYPE ${t.name}${kimlik}>`;
}
