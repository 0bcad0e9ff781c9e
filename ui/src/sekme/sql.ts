// SQL text built from names that come from the dictionary or the user: identifiers go in double quotes and
// literals in single quotes, each with its own quote doubled, so a name can never end the quoting early. The
// frame's builders are the ones used; the tab area names them here beside the qualified name.
import { tirnakliAd } from "../sql/agac-sorgulari";

export { tirnakliAd as sqlAdi, metinSabiti as sqlDizgisi, veriSorgusu, bagimlilikSorgusu } from "../sql/agac-sorgulari";

// "OWNER"."NAME"; without an owner the name alone.
export const nitelikliAd = (owner: string | null | undefined, ad: string): string =>
  owner ? `${tirnakliAd(owner)}.${tirnakliAd(ad)}` : tirnakliAd(ad);
