// The import readers against hand-made files of the three kinds, and the import run with passwords encrypted here
// the way the exporting tool does it (the parameters typed out again, not taken from the module under test).
import { describe, expect, it } from "vitest";
import plListesi from "../ornekler/pl-liste.txt?raw";
import { disaAktarmaMetni } from "../disa-aktar";
import { tanimOku, type Tanim } from "../tanim";
import { veritabaniCoz } from "./anahtar-deger";
import { dosyaOku, dosyaTuru, girdidenTanim, iceAktar } from "./index";
import { sifreCoz, anahtarTuret } from "./sifre";

async function sifrele(parola: string, sifre: string): Promise<string> {
  const ham = await crypto.subtle.importKey("raw", new TextEncoder().encode(parola), "PBKDF2", false, ["deriveKey"]);
  const anahtar = await crypto.subtle.deriveKey(
    { name: "PBKDF2", hash: "SHA-256", salt: new Uint8Array([8, 227, 95, 14, 173, 42, 236, 19]), iterations: 5000 },
    ham,
    { name: "AES-GCM", length: 256 },
    false,
    ["encrypt"],
  );
  const nonce = crypto.getRandomValues(new Uint8Array(12));
  const sifreli = new Uint8Array(
    await crypto.subtle.encrypt(
      { name: "AES-GCM", iv: nonce, additionalData: new TextEncoder().encode("password") },
      anahtar,
      new TextEncoder().encode(sifre),
    ),
  );
  return btoa(String.fromCharCode(...nonce, ...sifreli));
}

// A run against a list kept here, the way the core answers `baglanti_kaydet`.
function kayitci(mevcut: Tanim[] = [], reddet: string[] = []) {
  const liste = [...mevcut];
  const kayitlar: { tanim: Tanim; sifre: string | null }[] = [];
  return {
    kayitlar,
    mevcut: liste.map((t) => t.ad),
    kaydet: async (tanim: Tanim, sifre: string | null) => {
      if (reddet.includes(tanim.ad)) throw "baglanti.zorunlu-servis";
      kayitlar.push({ tanim, sifre });
      liste.push(tanim);
      return [...liste];
    },
  };
}

const sqlDevJson = (girdiler: unknown[], dizi = false) => JSON.stringify(dizi ? girdiler : { connections: girdiler });

describe("recognising the file", () => {
  it.each([
    ["  \n{\"connections\":[]}", "json"],
    ["\uFEFF[]", "json"],
    ["\uFEFF\n\n  displayName = x\nUsername=a", "anahtar-deger"],
    ["DisplayName=x", "anahtar-deger"],
    ["<?xml version='1.0'?><References/>", "xml"],
    ["Name=x\nDisplayName=y", "xml"],
  ])("%j is %s", (metin, tur) => expect(dosyaTuru(metin)).toBe(tur));
});

describe("JSON files", () => {
  it("takes the system's own block over the common fields, and falls back to them when the block is unusable", () => {
    const o = dosyaOku(
      sqlDevJson([
        {
          name: " RAPOR ",
          info: {
            hostname: "baska",
            serviceName: "BASKA",
            user: "baska",
            tallowbracken: {
              surum: 1,
              host: "",
              port: "0",
              servis: "PRODDB",
              kullanici: "raporcu",
              tip: "canli",
              rol: "SYSDBA",
              baglanti_turu: "tnsnames",
              tns_yol: "/etc/tnsnames.ora",
              grup: "",
            },
          },
        },
        // The block lacks a user: the common fields decide.
        { name: "HR", info: { HostName: "db01", Port: 1522, SID: "ORCL", UserName: "hr", tallowbracken: { servis: "X" } } },
      ]),
    );
    expect(o.atlananlar).toEqual([]);
    expect(o.girdiler).toEqual([
      { ad: "RAPOR", host: "", port: 1521, servis: "PRODDB", kullanici: "raporcu", baglanti_turu: "tnsnames", rol: "normal", tns_yol: "/etc/tnsnames.ora" },
      { ad: "HR", host: "db01", port: 1522, servis: "ORCL", kullanici: "hr", baglanti_turu: "sid" },
    ]);
  });

  it("reads the common fields by name ignoring case, with the service before the SID, and skips what lacks a field", () => {
    const o = dosyaOku(
      sqlDevJson(
        [
          { name: "a", info: { host: "h", service_name: "S", sid: "X", schema: "u", savepassword: "TRUE", ExportPasswordMode: "Key", password: " abc " } },
          // No info object: the entry holds the fields itself.
          { name: "b", hostname: "h2", port: "1600", service: "S2", user: "u2" },
          { name: "c", info: { host: "h", user: "u" } },
          { info: { host: "h", sid: "X", user: "u" } },
          "not an entry",
          { name: "d", info: { host: "h", sid: "X", user: "u", SavePassword: "true", password: "abc" } },
        ],
        true,
      ),
    );
    expect(o.girdiler.map((g) => [g.ad, g.host, g.port, g.servis, g.kullanici, g.baglanti_turu, g.sifreli])).toEqual([
      ["a", "h", 1521, "S", "u", "servis", "abc"],
      ["b", "h2", 1600, "S2", "u2", "servis", undefined],
      // The password counts only in the "key" mode.
      ["d", "h", 1521, "X", "u", "sid", undefined],
    ]);
    expect(o.atlananlar).toEqual(["c", "(unnamed)"]);
  });

  it("names text that is not JSON, and gives nothing for JSON of another shape", () => {
    expect(dosyaOku("{ nope")).toEqual({ girdiler: [], atlananlar: ["(unparseable-json)"] });
    expect(dosyaOku('{"baglantilar":[{"name":"x"}]}')).toEqual({ girdiler: [], atlananlar: [] });
  });

  it("reads back what the export wrote, field for field", () => {
    const tanimlar: Tanim[] = [
      { ad: "T", host: "", port: 1521, servis: "PRODDB", kullanici: "r", tip: "prod", rol: "normal", baglanti_turu: "tnsnames", tns_yol: "/x/tnsnames.ora", grup: "G" },
      { ad: "S", host: "db", port: 1600, servis: "ORCL", kullanici: "sys", tip: "dev", rol: "sysoper", baglanti_turu: "sid", tns_yol: null, grup: null },
      { ad: "O", host: "", port: 1521, servis: "(DESCRIPTION=(ADDRESS=(HOST=h)))", kullanici: "u", tip: "test", rol: "normal", baglanti_turu: "ozel" },
    ];
    const geri = dosyaOku(disaAktarmaMetni(tanimlar)).girdiler.map((g) => girdidenTanim(g, "dev"));
    // An empty folder path or group comes back as none.
    const { tns_yol: _y, grup: _g, ...sid } = tanimlar[1]!;
    expect(geri).toStrictEqual([tanimlar[0], sid, tanimlar[2]]);
  });
});

describe("XML files", () => {
  const xml = `<?xml version="1.0" encoding="UTF-8"?>
<References>
  <Reference name=" ik " className="oracle.jdeveloper.db.adapter.DatabaseProvider">
    <RefAddresses>
      <HostName>   </HostName>
      <hostname>db01</hostname>
      <port>1522</port>
      <serviceName>ORCLPDB</serviceName>
      <user>hr</user>
      <SavePassword>true</SavePassword>
      <ExportPasswordMode>key</ExportPasswordMode>
      <password>QUJD</password>
    </RefAddresses>
  </Reference>
  <connection><caption>eski</caption><host>db02</host><sid>XE</sid><username>SYS</username></connection>
  <Connection><name>yarim</name><host>db03</host></Connection>
</References>`;

  it("takes each field from the first descendant that holds text, and the name from the attribute or a child", () => {
    const o = dosyaOku(xml);
    expect(o.girdiler).toEqual([
      { ad: "ik", host: "db01", port: 1522, servis: "ORCLPDB", kullanici: "hr", baglanti_turu: "servis", sifreli: "QUJD" },
      { ad: "eski", host: "db02", port: 1521, servis: "XE", kullanici: "SYS", baglanti_turu: "sid" },
    ]);
    expect(o.atlananlar).toEqual(["yarim"]);
    // SYS without a role connects as SYSDBA.
    expect(girdidenTanim(o.girdiler[1]!, "dev").rol).toBe("sysdba");
  });

  it("names text that is not XML", () => {
    expect(dosyaOku("<References><Reference></References>")).toEqual({ girdiler: [], atlananlar: ["(unparseable-xml)"] });
  });
});

describe("key=value lists", () => {
  it("builds folders into groups, names a repeated display name with (2), and decides the kind from the database", () => {
    const o = dosyaOku(plListesi);
    expect(o.girdiler).toEqual([
      { ad: "ik", kullanici: "hr", host: "db01", port: 1521, servis: "ORCL", baglanti_turu: "sid", rol: "normal", grup: "Üretim / Raporlama" },
      { ad: "ik (2)", kullanici: "hr", host: "db01", port: 1521, servis: "ORCLPDB", baglanti_turu: "servis", rol: "normal", grup: "Üretim / Raporlama" },
      { ad: "canli", kullanici: "sys", host: "", port: 1521, servis: "PRODDB", baglanti_turu: "tnsnames", rol: "normal", grup: "Üretim" },
      { ad: "scott@db02:1530/SATIS:dedicated/satis1", kullanici: "scott", host: "db02", port: 1530, servis: "SATIS", baglanti_turu: "servis", rol: "sysoper" },
      {
        ad: "app@(DESCRIPTION=(ADDRESS=(HOST=h)(PORT=1))(CONNECT_DATA=(SID=X)))",
        kullanici: "app",
        host: "",
        port: 1521,
        servis: "(DESCRIPTION=(ADDRESS=(HOST=h)(PORT=1))(CONNECT_DATA=(SID=X)))",
        baglanti_turu: "ozel",
        rol: "normal",
        grup: "Üretim / Klasörlü",
      },
    ]);
    expect(o.atlananlar).toEqual(["yarim"]);
    expect(girdidenTanim(o.girdiler[2]!, "dev")).toMatchObject({ rol: "sysdba", tip: "dev", baglanti_turu: "tnsnames" });
  });

  it.each([
    ["db01:1521:ORCL", { host: "db01", port: 1521, servis: "ORCL", baglanti_turu: "sid" }],
    ["//db01/ORCLPDB", { host: "db01", port: 1521, servis: "ORCLPDB", baglanti_turu: "servis" }],
    ["db01:1600/ORCLPDB", { host: "db01", port: 1600, servis: "ORCLPDB", baglanti_turu: "servis" }],
    ["PRODDB", { host: "", port: 1521, servis: "PRODDB", baglanti_turu: "tnsnames" }],
    ["db01:15x1:ORCL", { host: "", port: 1521, servis: "db01:15x1:ORCL", baglanti_turu: "tnsnames" }],
    ["(DESCRIPTION=x)", { host: "", port: 1521, servis: "(DESCRIPTION=x)", baglanti_turu: "ozel" }],
  ])("%s", (db, beklenen) => expect(veritabaniCoz(db)).toEqual(beklenen));

  it("ends a folder path at a loop in the parents, and names a record without a user as ZEDEZU@database", () => {
    const o = dosyaOku(
      "DisplayName=A\nIsFolder=1\nNumber=1\nParent=2\nDisplayName=B\nIsFolder=1\nNumber=2\nParent=1\n" +
        "DisplayName=\nDatabase=X\nParent=1\n",
    );
    expect(o.girdiler).toEqual([
      { ad: "ZEDEZU@X", kullanici: "", host: "", port: 1521, servis: "X", baglanti_turu: "tnsnames", rol: "normal", grup: "B / A" },
    ]);
    expect(girdidenTanim(o.girdiler[0]!, "test").kullanici).toBe("ZEDEZU");
  });
});

describe("the import run", () => {
  const ikiSifreli = async (parola: string) =>
    sqlDevJson([
      { name: "A", info: { hostname: "h", serviceName: "S", user: "a", SavePassword: "true", ExportPasswordMode: "key", password: await sifrele(parola, "gizli-a") } },
      { name: "B", info: { hostname: "h", sid: "X", user: "b", SavePassword: "true", ExportPasswordMode: "key", password: await sifrele(parola, "şifre-ç") } },
      { name: "C", info: { hostname: "h", serviceName: "S", user: "c" } },
      { name: "D", info: { hostname: "h" } },
    ]);

  it("decrypts each password with the right passphrase and counts them", async () => {
    const k = kayitci();
    const s = await iceAktar(dosyaOku(await ikiSifreli("parola")), { ...k, varsayilanOrtam: "dev", parola: "parola" });
    expect(k.kayitlar.map((x) => [x.tanim.ad, x.tanim.tip, x.sifre])).toEqual([
      ["A", "dev", "gizli-a"],
      ["B", "dev", "şifre-ç"],
      ["C", "dev", null],
    ]);
    expect(s.rapor).toEqual({ anahtar: "by.ice-aktar-ozet-sifreli", argumanlar: [3, 1, 2] });
    expect((s.liste ?? []).map((t) => tanimOku(t).ad)).toEqual(["A", "B", "C"]);
  });

  it("with a wrong passphrase for every password still imports the connections, without passwords", async () => {
    const k = kayitci();
    const s = await iceAktar(dosyaOku(await ikiSifreli("dogru")), { ...k, varsayilanOrtam: "test", parola: "yanlis" });
    expect(k.kayitlar.map((x) => [x.tanim.ad, x.sifre])).toEqual([
      ["A", null],
      ["B", null],
      ["C", null],
    ]);
    expect(s.rapor).toEqual({ anahtar: "by.ice-aktar-parola-yanlis", argumanlar: [] });
  });

  it("without a passphrase, leaves out existing names and failed saves, and counts them as skipped", async () => {
    const k = kayitci([{ ad: "A", host: "x", port: 1, servis: "x", kullanici: "x", tip: "dev" }], ["C"]);
    const s = await iceAktar(dosyaOku(await ikiSifreli("p")), { ...k, varsayilanOrtam: "dev", parola: null });
    expect(k.kayitlar.map((x) => [x.tanim.ad, x.sifre])).toEqual([["B", null]]);
    // D did not parse; A exists; C failed.
    expect(s.rapor).toEqual({ anahtar: "by.ice-aktar-ozet", argumanlar: [1, 3] });
  });

  it("counts text that is not Base64, or too short for a nonce, as not decrypted", async () => {
    const anahtar = await anahtarTuret("p");
    expect(await sifreCoz("%%%", anahtar)).toBeNull();
    expect(await sifreCoz(btoa("123456789012"), anahtar)).toBeNull();
    expect(await sifreCoz(await sifrele("p", "ok"), anahtar)).toBe("ok");
  });
});
