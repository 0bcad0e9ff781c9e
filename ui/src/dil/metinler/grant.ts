// Grant wizard and revoking a grant on a table.
const metinler = {
  "grant.baslik": ["Grant privileges on {0}", "{0} üzerinde yetki ver"], // not given: English and Turkish
  "grant.ekle": ["+ Grant", "+ Grant"], // not given: English and Turkish
  "grant.grantee": ["Grantee (user or role)", "Yetki alan (kullanıcı ya da rol)"], // not given: English and Turkish
  "grant.yetkiler": ["Privileges", "Yetkiler"], // not given: English and Turkish
  "grant.wgo": ["WITH GRANT OPTION — the grantee may pass it on", "WITH GRANT OPTION — alan başkasına da verebilir"], // not given: English and Turkish
  "grant.olustur": ["Grant", "Yetki ver"], // not given: English and Turkish
  "grant.revoke": ["Revoke", "Geri al (REVOKE)"], // not given: English and Turkish
  "grant.revoke-baslik": ["Revoke privileges from {0}", "{0} için yetkileri geri al"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
