// The statement-run widgets of the schema dialogs, in one place: the masked preview, the production acceptance
// box, the long-operation bar and the error card.
export { OnizlemeKutusu, ProdKabulKutusu, onizlemeMaskesi } from "./OnizlemeKutusu";
export { UzunIslemCubugu, type UzunIslemCagrilari, SID_GECIKMESI_MS, YOKLAMA_MS } from "./UzunIslemCubugu";
export { HataKarti } from "../hata/HataKarti";
