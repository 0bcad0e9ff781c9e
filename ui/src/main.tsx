import "./anapencere";
import "./worksheet";
import "./baglantilar";
import { sayfaBaslat } from "./pencere/baslangic";
import "./stil.css";

sayfaBaslat(document.getElementById("root"));
