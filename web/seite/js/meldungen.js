// The browser's and the model's English failures as German sentences that say what is wrong
// and what to do. Everything else passes as it stands (the model's messages are German).

const kSpeicher =
  "Der Speicher des Browsers reicht fuer diese Maschine nicht (Out of memory). Ein kuerzeres " +
  "Band oder eine kleinere Tafel nehmen; antwortet die Seite nicht mehr, sie neu laden (die " +
  "zuletzt gesicherte Maschine kommt wieder)";

const kUebersetzt = [
  [/^Out of memory\.?$/, kSpeicher],
  [
    /^(Array buffer allocation failed|Invalid array length|Invalid string length|Invalid typed array length)/,
    kSpeicher,
  ],
  [/^(Aborted\(OOM\)|.*Cannot enlarge memory)/, kSpeicher],
  [
    /^(Failed to fetch|NetworkError|Load failed)/,
    "Die Datei kann nicht vom Server geholt werden (keine Verbindung?). Die Verbindung pruefen und es noch einmal versuchen",
  ],
];

/** A failure's text in German (an English one of the browser or the model translated). */
export function Deutsch(text) {
  for (const [muster, deutsch] of kUebersetzt) if (muster.test(text)) return deutsch;
  return text;
}

/** A link that gives no machine: cut off, changed, or no link of this page. */
export const kLinkKaputt =
  "Der Link enthaelt keine lesbare Maschine: er ist beschaedigt oder unvollstaendig (beim " +
  "Kopieren abgeschnitten?). Bitte den ganzen Link noch einmal kopieren und oeffnen";
