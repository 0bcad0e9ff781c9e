// The language services of the plsql editors, handed to the editor set-up once per window.
import { plsqlSaglayicisiEkle } from "../dil-hizmetleri";
import { PLSQL } from "../plsql-dil";
import { bicimleyiciKaydet } from "./bicimleyici";

plsqlSaglayicisiEkle((monaco) => bicimleyiciKaydet(monaco, PLSQL));
