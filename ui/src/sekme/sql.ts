// SQL text built from names that come from the dictionary or the user: the quoting is sql/tirnak's, the frame's
// builders are the ones used; the tab area names them here beside the qualified name.
export { tirnakliAd as sqlAdi, metinSabiti as sqlDizgisi, nitelikliAd } from "../sql/tirnak";
export { veriSorgusu, bagimlilikSorgusu } from "../sql/agac-sorgulari";
