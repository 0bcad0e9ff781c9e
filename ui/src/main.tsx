import "./anapencere";
import "./worksheet";
import "./describe";
import "./kaynak";
import "./dba";
import "./baglantilar";
import "./ayarpenceresi";
import "./export";
import "./git";
import { sayfaBaslat } from "./pencereler/baslangic";
import "./stil.css";

sayfaBaslat(document.getElementById("root"));
