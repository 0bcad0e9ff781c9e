// LOBs: an out bind's LOB read whole and let go, and the binary values the cell readers put aside for a later read.

/** The value of an out bind: a LOB's whole content (the LOB closed after it), anything else as it is. */
export async function lobBitir(v) {
  if (v === null || typeof v !== 'object' || typeof v.getData !== 'function') return v;
  const lob = v;
  try {
    return await lob.getData();
  } finally {
    Promise.resolve().then(() => lob.close()).catch(() => {});
  }
}

export function lobYontemleri(b) {
  const { onbellek } = b;

  function ikiliTamOku(p) {
    const buf = onbellek.al(p.token);
    return { taban64: buf.toString('base64'), boyut: buf.length };
  }

  return { ikiliTamOku };
}
