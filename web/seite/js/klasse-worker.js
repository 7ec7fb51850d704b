// The worker of the view "Klasse pruefen": grades the submissions with the model's class
// Klasse (the grader's own code) away from the page, which stays usable and shows the
// progress. One message starts a run: {test: {bytes, name} | null, muster: {bytes, name} |
// null, optionen, abgaben: [{bytes, name}], datum}. It answers {art: "fortschritt", fertig,
// von} after each submission, then {art: "fertig", titel, faelle, zeilen, uebersicht, html,
// tabelle}, or {art: "fehler", text}.
/* global ZellomatModell, importScripts */
importScripts("../zellomat_modell.js");

let modul = null;

self.onmessage = async (e) => {
  const d = e.data;
  try {
    // The module's .wasm lies beside zellomat_modell.js, one folder up.
    modul ??= await ZellomatModell({ locateFile: (datei) => new URL("../" + datei, self.location.href).href });
    const k = d.test
      ? new modul.Klasse(d.test.bytes, d.test.name, d.muster ? d.muster.bytes : null)
      : modul.Klasse.AusMuster(d.muster.bytes, d.muster.name, d.optionen);
    try {
      const von = d.abgaben.length;
      d.abgaben.forEach((a, i) => {
        k.Hinzufuegen(a.bytes, a.name);
        self.postMessage({ art: "fortschritt", fertig: i + 1, von });
      });
      self.postMessage({
        art: "fertig",
        titel: k.Titel(),
        faelle: k.Faelle(),
        zeilen: k.Zeilen(),
        uebersicht: k.Uebersicht(),
        html: k.Html(d.datum),
        tabelle: k.Tabelle(),
      });
    } finally {
      k.delete();
    }
  } catch (f) {
    self.postMessage({ art: "fehler", text: String(f?.message ?? f) });
  }
};
