// What happened to the old server session after a worksheet reconnected.
const metinler = {
  "oturum.eski-sonlandirildi": ["the old session (SID {0}) was terminated on the server", "eski oturum (SID {0}) sunucuda sonlandırıldı"],
  "oturum.eski-kapatilamadi": ["the old session (SID {0}) could not be closed on the server: {1}", "eski oturum (SID {0}) sunucuda kapatılamadı: {1}"],
  "oturum.eski-neden-yetki": ["no ALTER SYSTEM privilege (ORA-01031); the server will close it on its own timeout", "ALTER SYSTEM yetkisi yok (ORA-01031); sunucu onu kendi zaman aşımıyla kapatır"],
  "oturum.eski-belirsiz": ["the old session may still be open on the server: SID {0}", "eski oturum sunucuda kalmış olabilir: SID {0}"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
