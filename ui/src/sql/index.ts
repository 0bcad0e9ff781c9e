// SQL analysis of the front end: pure functions, no DOM, no calls to the core.
//
// Ifade                   a statement: `sql` (trimmed text), `bas` (its first character), `son` (its ";" or "/",
//                         the end of its command line, or the end of the text); UTF-16 indices of the editor text.
// ifadelereBol(metin)     the statements of a worksheet text, in order (a fresh copy; parses are cached and
//                         re-parsed incrementally, so calling it on every keystroke is cheap).
// imlectekiIfade(m, i)    the statement under cursor offset i: the one holding it, else the last one before it,
//                         else the first; null when the text has none.
// ikameAdlari(sql)        names of the "&name" / "&&name" substitution variables, in order, each once.
// ikameEt(sql, degerler)  the statement with every "&name" / "&&name" that has a value replaced by it as written.
// bindAdlari(sql)         names of the ":name" binds, in order, each once (none in a PL/SQL unit definition).
// ifadeBindleri(sql, d)   the part of the run's bind values `d` that this statement uses ({} when it has none).
export { type Ifade, ifadelereBol, imlectekiIfade } from "./bolme";
export { bindAdlari, ifadeBindleri, ikameAdlari, ikameEt } from "./degiskenler";
