import "./anapencere";
import "./worksheet";
import { sayfaBaslat } from "./pencere/baslangic";
import "./stil.css";

sayfaBaslat(document.getElementById("root"));
