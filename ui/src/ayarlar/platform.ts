// What the webview reports about the machine; read at each use so a test can stand in for another platform.
export function platformAdi(): string {
  if (typeof navigator === "undefined") return "";
  const ua = (navigator as Navigator & { userAgentData?: { platform?: string } }).userAgentData;
  return navigator.platform || ua?.platform || "";
}

export const macMi = (platform = platformAdi()) => /Mac|iPhone|iPad|iPod/i.test(platform);
export const windowsMu = (platform = platformAdi()) => /Win/i.test(platform);
