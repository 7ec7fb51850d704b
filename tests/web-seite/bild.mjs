// Takes the README's picture of the page with headless chromium: the palindrome machine after
// a few steps, with the state diagram beside it.
// node tests/web-seite/bild.mjs [docs/browser.png]

import { join } from "node:path";
import { TBrowser, Klick, Beispiel } from "./browser.mjs";

const ziel = process.argv[2] ?? join(import.meta.dirname, "..", "..", "docs", "browser.png");
const b = await TBrowser.Starten();
const s = await b.Seite("", { breite: 1600, hoehe: 900 });
await Beispiel(s, "palindrom");
for (let i = 0; i < 3; ++i) await Klick(s, "Button_Schritt");
await Klick(s, "Diagramm1");
await s.waitForSelector("#View_Diagramm svg", { timeout: 30000 });
await new Promise((f) => setTimeout(f, 300));
await s.screenshot({ path: ziel });
console.log("Bild:", ziel);
await b.Beenden();
