// Opened from a disk (file://), the browser blocks the page's modules and the model: the
// page would look complete and do nothing. This plain script (which the browser does run
// from a disk) says so in German and what to do instead: the single file zellomat.html, which
// works from a disk, or a server.
"use strict";
(function () {
  if (location.protocol !== "file:") return;
  function Zeigen() {
    var text =
      "Zellomat laeuft so nicht: vom Datentraeger geoeffnet (file://) laedt der Browser das Modell " +
      "und die Skripte der Seite nicht. Ohne Server laeuft die Einzeldatei zellomat.html, die alles " +
      "in sich hat (scripts/web.sh legt sie nach build/web/zellomat.html). Sonst bitte diese Seite " +
      'ueber einen Webserver oeffnen, etwa die Adresse der Schule oder auf diesem Rechner mit "scripts/web.sh --serve" ' +
      "(dann http://localhost:8080/), oder das Programm Zellomat fuer den Rechner nehmen.";
    var grund = document.getElementById("Label_Grund");
    if (grund) grund.textContent = text;
    var form = document.getElementById("Form1");
    if (form) form.dataset.ohneServer = "ja";
    var hinweis = document.createElement("p");
    hinweis.id = "Hinweis_OhneServer";
    hinweis.className = "ohne-js";
    hinweis.setAttribute("role", "alert");
    hinweis.textContent = text;
    document.body.prepend(hinweis);
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", Zeigen);
  else Zeigen();
})();
