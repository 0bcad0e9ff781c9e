// SQL analysis of the front end: pure functions, no DOM, no calls to the core.
//
// Ifade                   a statement: `sql` (trimmed text), `bas` (its first character), `son` (its ";" or "/",
//                         the end of its command line, or the end of the text); UTF-16 indices of the editor text;
//                         `komut` on a command line of the shell (REM, SET, @, SPOOL …): its full command word.
// ifadelereBol(metin)     the statements of a worksheet text, in order (a fresh copy; parses are cached and
//                         re-parsed incrementally, so calling it on every keystroke is cheap).
// imlectekiIfade(m, i)    the statement under cursor offset i: the one holding it, else the last one before it,
//                         else the first; null when the text has none.
// ikameAdlari(sql)        names of the "&name" / "&&name" substitution variables, in order, each once.
// ikameEt(sql, degerler)  the statement with every "&name" / "&&name" that has a value replaced by it as written.
// bindAdlari(sql)         names of the ":name" binds, in order, each once (none in a PL/SQL unit definition).
// ifadeBindleri(sql, d)   the part of the run's bind values `d` that this statement uses ({} when it has none).
// komutAdi(sql)           the full command word a command line opens with ("col" → "COLUMN", "@", "@@"); null
//                         for SQL (SET TRANSACTION, SET ROLE and SET CONSTRAINT(S) included).
// showCevir(sql)          SHOW USER / PDBS / PARAMETER[S] x as a query; null for any other SHOW.
// execCevir(sql)          EXEC / EXECUTE call as "BEGIN\n  call;\nEND;" (line-end hyphens dropped); null when
//                         it is no EXEC with a call.
// descCevir(sql)          DESC / DESCRIBE [owner.]name as a query on all_tab_columns; null when it is none.
// yerelKomut(sql)         a command never sent: {tur: "prompt", metin} (print it), {tur: "serverout", acik}
//                         (DBMS_OUTPUT on/off), {tur: "set"} ("ws.set-desteklenmiyor"), {tur: "bind"}
//                         ("ws.bind-desteklenmiyor"), {tur: "yorum"} (REMARK, DOCUMENT: nothing), {tur: "atla", komut}
//                         (any other command, and SHOW / DESC / EXEC that do not convert: "ws.komut-atlandi");
//                         null for what is sent.
// tehlikeSinifi(sql)      the danger class ("okuma", "dml", "dml-wheresiz", "ddl-yikici", "ddl-degistir",
//                         "yetki", "diger"), the core's guard rules.
// onayDuzeyi(sinif, prod) "yikici" (always confirmed), "tek" (confirmed on production) or null.
// onayOgeleri(sqller, p)  the run's statements that need confirmation, {sira (from 1), sql, sinif, duzey}; an
//                         empty list: run without asking. Hand them to the dialog below.
// duzDropTruncateMi(sql)  a TRUNCATE TABLE or DROP TABLE (never sent to the background).
// duzenlenebilirSorgu(s)  {tablo, sonEk, duzenlenebilir: true} for SELECT * [, rowid] FROM one table [alias]
//                         [WHERE … | ORDER BY …]; null otherwise and for FOR UPDATE queries.
// duzenlenebilirForUpdate(s) the same for FOR UPDATE queries: null without FOR UPDATE, {"", "", false} when the
//                         shape does not fit or the select list is qualified by another name.
// tabloReferanslari(sql)  {alias, owner?, tablo} of every table after FROM, JOIN, UPDATE and INTO; each table
//                         under its alias and its own name, the first entry of an alias wins.
// donguKaydiAlanlari(metin, kayit) {alanlar, yildiz} of the last "FOR kayit IN" before the cursor: the SELECT
//                         list's names (upper-cased unless quoted) and the tables read with "*"; null without one.
// ddlHedefleri(sql, sema) the objects a DDL statement changes, {owner, ad} (owner "" when no schema is known).
// ddlTablosu(sql)         the table a DDL statement rewrites {owner ("" when not written), tablo}, or null.
// ddlTahmini(sql, mb, s?) {uyar, tahminSn, oneriler, sqlOnerilen, tur} for a table of `mb` MB; without `s` the
//                         suggestions are applied (PARALLEL 8), with s = {online, derece} the user's choice; null
//                         when the statement has no table.
// tahminSuresiMetni(sn)   an estimate's duration as shown ("44 sn", "2 dk 5 sn", "1 sa 2 dk").
// sifreyiMaskele(sql)     the statement with IDENTIFIED BY and connect-line passwords, credentials of headers,
//                         access tokens, pasted key=value secrets and private keys replaced, as the history stores
//                         it; a statement it changes must not be kept by the front end in the clear.
export { type Ifade, ifadelereBol, imlectekiIfade } from "./bolme";
export { bindAdlari, ifadeBindleri, ikameAdlari, ikameEt } from "./degiskenler";
export { type YerelKomut, descCevir, execCevir, komutAdi, showCevir, yerelKomut } from "./komutlar";
export {
  type OnayDuzeyi,
  type OnayOgesi,
  type TehlikeSinifi,
  duzDropTruncateMi,
  onayDuzeyi,
  onayOgeleri,
  tehlikeSinifi,
} from "./tehlike";
export {
  type DuzenlenebilirSorgu,
  type TabloReferansi,
  duzenlenebilirForUpdate,
  duzenlenebilirSorgu,
  tabloReferanslari,
} from "./tablolar";
export { type DonguKaydi, donguKaydiAlanlari } from "./dongu";
export { type DdlHedefi, ddlHedefleri } from "../cagri/ddl-hedefleri";
export {
  type DdlOnerisi,
  type DdlSecimi,
  type DdlTablosu,
  type DdlTahmini,
  type DdlTuru,
  ONERILEN_DERECE,
  ddlTablosu,
  ddlTahmini,
  tahminSuresiMetni,
} from "./tahmin";
export { sifreyiMaskele } from "./maske";
