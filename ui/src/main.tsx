import "./anapencere";
import "./worksheet";
import "./baglantilar";
import "./ayarlar/pencere";
import "./export";
import "./git";
import { sayfaBaslat } from "./pencere/baslangic";
import "./stil.css";

sayfaBaslat(document.getElementById("root"));
