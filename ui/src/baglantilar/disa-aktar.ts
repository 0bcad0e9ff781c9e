// The export file of saved connections: the common JSON connection format, which other tools read, with the
// system's own block in each entry so that its import gets every field back. Passwords are never written.
import { turu, type Tanim } from "./tanim";

export const ONERILEN_AD = "tallowbracken-connections.json";

function bilgi(t: Tanim): Record<string, unknown> {
  const tur = turu(t);
  const rol = t.rol ?? "normal";
  const port = String(t.port);
  const url =
    tur === "sid"
      ? `jdbc:oracle:thin:@${t.host}:${port}:${t.servis}`
      : tur === "servis"
        ? `jdbc:oracle:thin:@//${t.host}:${port}/${t.servis}`
        : `jdbc:oracle:thin:@${t.servis}`;
  const b: Record<string, unknown> = {
    role: rol === "normal" ? "" : rol.toUpperCase(),
    SavePassword: "false",
    OracleConnectionType: tur === "tnsnames" ? "TNS" : tur === "ozel" ? "ADVANCED" : "BASIC",
    RaptorConnectionType: "Oracle",
    subtype: "oraJDBC",
    driver: "oracle.jdbc.OracleDriver",
    user: t.kullanici,
    customUrl: url,
  };
  if (tur === "servis" || tur === "sid") {
    b.hostname = t.host;
    b.port = port;
    b[tur === "sid" ? "sid" : "serviceName"] = t.servis;
  }
  if (tur === "tnsnames") b.TnsAlias = t.servis;
  b.tallowbracken = {
    surum: 1,
    host: t.host,
    port: t.port,
    servis: t.servis,
    kullanici: t.kullanici,
    tip: t.tip,
    rol,
    baglanti_turu: tur,
    tns_yol: t.tns_yol ?? "",
    grup: t.grup ?? "",
  };
  return b;
}

export function disaAktarmaMetni(tanimlar: readonly Tanim[]): string {
  const connections = tanimlar.map((t) => ({ name: t.ad, type: "jdbc", info: bilgi(t) }));
  return JSON.stringify({ connections }, null, 2) + "\n";
}
