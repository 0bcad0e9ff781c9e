// Approved schema changes from the front end.
// semaDegisikligiCalistir(b, sql)  one statement through `ddl_calistir`; its objects are refreshed in the index.
// dbaCagrisiCalistir(b, sql)       one BEGIN … END; call through `dba_eylem`.
// ifadeleriCalistir(b, ifadeler)   a list in order, BEGIN blocks as DBA calls; the first failure stops it.
// <SemaDiyalogu …/>                the frame of every schema dialog (preview, bar, acceptance, error, run).
// <OnayliIfadeDiyalogu …/>         the approved-statement dialog of one statement.
// ./TehlikeOnayi    <TehlikeOnayi ogeler ifadeSayisi prod baglanti onOnay onVazgec /> the worksheet's confirmation
//                   dialog (fetches the production row estimates through `plan_al` when it opens).
// ./OnizlemeKutusu  <OnizlemeKutusu sql not? kopyaMetni? hata? /> the masked statement preview with its copy
//                   button; <ProdKabulKutusu prod isaretli onDegis /> the production acceptance tick box.
export { dbaCagrisiCalistir, ifadeleriCalistir, semaDegisikligiCalistir } from "./calistir";
export * from "./IfadeCalistirmaAraclari";
export { OnayliIfadeDiyalogu, type OnayliIfadeDiyaloguOzellikleri } from "./OnayliIfadeDiyalogu";
export { SemaDiyalogu, type SemaDiyaloguOzellikleri } from "./SemaDiyalogu";
