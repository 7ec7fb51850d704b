// Takes the README's picture of the page with headless chromium: the palindrome machine after
// a few steps, with the table editor and the state diagram beside it.
// node tests/web-seite/bild.mjs [docs/browser.png]

import { join } from "node:path";
import { TBrowser, Klick, Beispiel } from "./browser.mjs";

const ziel = process.argv[2] ?? join(import.meta.dirname, "..", "..", "docs", "browser.png");
const b = await TBrowser.Starten();
const s = await b.Seite("", { breite: 1280, hoehe: 800 });
await Beispiel(s, "palindrom");
for (let i = 0; i < 3; ++i) await Klick(s, "Button_Schritt");
await s.screenshot({ path: ziel });
console.log("Bild:", ziel);
await b.Beenden();
