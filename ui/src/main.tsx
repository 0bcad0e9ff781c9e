import "./anapencere";
import "./worksheet";
import "./describe";
import "./kaynak";
import "./dba";
import "./eklentiler";
import "./baglantilar";
import "./ayarpenceresi";
import "./export";
import "./git";
import "./hatarapor";
import { sayfaBaslat } from "./pencereler/baslangic";
import "./stil.css";

sayfaBaslat(document.getElementById("root"));
