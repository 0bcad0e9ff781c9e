// The updater plug-in's page interface, loaded on first use: the check, and the download and install of the offer
// that the check returned, with its progress events.
import { cagir } from "../kabuk";
import { denetliAbone } from "../pencere/gonderen";

export type IlerlemeOlayi =
  | { event: "Started"; data: { contentLength?: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

export interface GuncellemeTeklifi {
  version: string;
  body: string;
  downloadAndInstall(olay: (o: IlerlemeOlayi) => void): Promise<void>;
}

export const ILERLEME_OLAYI = "guncelleme-ilerleme";

interface HamTeklif {
  version?: unknown;
  body?: unknown;
}

export async function check(): Promise<GuncellemeTeklifi | null> {
  const t = await cagir<HamTeklif | null>("plugin:updater|check", {});
  if (!t || typeof t.version !== "string") return null;
  return {
    version: t.version,
    body: typeof t.body === "string" ? t.body : "",
    async downloadAndInstall(olay) {
      // Only the core's events count, and the subscription stands before the download starts.
      const abonelik = denetliAbone<IlerlemeOlayi>(ILERLEME_OLAYI, (o) => olay(o));
      await abonelik.hazir;
      try {
        await cagir<void>("plugin:updater|download_and_install", {});
      } finally {
        abonelik.bitir();
      }
    },
  };
}
