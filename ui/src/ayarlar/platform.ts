// What the webview reports about the machine; read at each use so a test can stand in for another platform.
export function platformAdi(): string {
  if (typeof navigator === "undefined") return "";
  // The older field first: it answers in every webview here, and the newer one is a getter that builds an object.
  if (navigator.platform) return navigator.platform;
  return (navigator as Navigator & { userAgentData?: { platform?: string } }).userAgentData?.platform || "";
}

export const macMi = (platform = platformAdi()) => /Mac|iPhone|iPad|iPod/i.test(platform);
export const windowsMu = (platform = platformAdi()) => /Win/i.test(platform);
