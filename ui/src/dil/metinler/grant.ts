// Grant wizard and revoking a grant on a table.
const metinler = {
  "grant.baslik": ["Grant privileges on {0}", "{0} üzerinde yetki ver"], // draft wording, both texts
  "grant.ekle": ["+ Grant", "+ Grant"], // draft wording, both texts
  "grant.grantee": ["Grantee (user or role)", "Yetki alan (kullanıcı ya da rol)"], // draft wording, both texts
  "grant.yetkiler": ["Privileges", "Yetkiler"], // draft wording, both texts
  "grant.wgo": ["WITH GRANT OPTION — the grantee may pass it on", "WITH GRANT OPTION — alan başkasına da verebilir"], // draft wording, both texts
  "grant.olustur": ["Grant", "Yetki ver"], // draft wording, both texts
  "grant.revoke": ["Revoke", "Geri al (REVOKE)"], // draft wording, both texts
  "grant.revoke-baslik": ["Revoke privileges from {0}", "{0} için yetkileri geri al"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
