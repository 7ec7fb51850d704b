// The page on the screens pupils have: no window over the run controls (a school screen, an
// iPad, a phone); on a touch screen every button and field large enough for a finger, a
// tapped button not left highlighted, and no text field that capitalises what is typed.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TBrowser, Wert, Beispiel, Klick, Datei } from "./browser.mjs";

let b;
const ordner = mkdtempSync(join(tmpdir(), "zellomat-bildschirm-"));
before(async () => (b = await TBrowser.Starten()));
after(async () => {
  assert.deepEqual(b.seitenfehler ?? [], []);
  await b.Beenden();
  rmSync(ordner, { recursive: true, force: true });
});

test("Tablet: Knoepfe und Felder mindestens 44 px, ein angetippter Knopf bleibt nicht hervorgehoben", async () => {
  const s = await b.Seite("", { breite: 1024, hoehe: 768, beruehrung: true });
  await s.tap("#Button_Tafel");
  const klein = await s.$$eval("button, input", (l) =>
    l
      .filter((e) => e.checkVisibility() && e.type !== "file")
      .map((e) => [e.id || e.textContent, Math.round(e.getBoundingClientRect().height)])
      .filter(([, h]) => h < 44),
  );
  assert.deepEqual(klein, []);
  assert.deepEqual(
    await s.$$eval("input:not([type=file])", (l) =>
      l.filter((e) => e.getAttribute("autocapitalize") !== "off").map((e) => e.id),
    ),
    [],
  );
  await s.tap("#Button_Exit");
  const farbe = () => s.$eval("#Button_Stopp", (k) => getComputedStyle(k).backgroundImage);
  const vorher = await farbe();
  await s.tap("#Button_Stopp");
  assert.equal(await farbe(), vorher, "no hover style left after the tap");
  assert.equal(await Wert(s, "Edit_Schritte"), "0");
  await s.close();
});

test("Kein Fenster liegt ueber Zustand, Schritt, Lauf und Stopp, nichts ist zu breit: 1366x768, iPad hoch, Telefon", async () => {
  const fenster = [
    ["Button_Tafel", "Form4"],
    ["Button_Band", "Form2"],
    ["Diagramm1", "Form5"],
    ["Bandverlauf1", "Form7"],
    ["Testen1", "Form6"],
    ["Hilfe1", "FormHilfe"],
    ["Zustandstafel1", "Form8"],
    ["Konfigurationen1", "Form9"],
    ["Aufgaben1", "Form10"],
  ];
  // the test window with a case whose input, expectation and reason are long
  const testdatei = join(ordner, "lang.tmtest");
  const wort = "ab".repeat(30) + "ba".repeat(30);
  writeFileSync(testdatei, `Ja: 6\nNein: 7\nFall "abba" -> ja\nFall "${wort}" -> Band "${"x".repeat(80)}"\n`);
  for (const [breite, hoehe] of [
    [1366, 768],
    [768, 1024],
    [390, 844],
  ]) {
    const s = await b.Seite("", { breite, hoehe });
    // the examples' menu stays on the screen
    await s.click("#Beispiele1");
    await s.waitForSelector("#Liste_Beispiele:not([hidden])");
    const menue = await s.evaluate(() => {
      const r = document.getElementById("Liste_Beispiele").getBoundingClientRect();
      return { links: r.left, rechts: r.right, breit: document.documentElement.scrollWidth };
    });
    assert.ok(
      menue.links >= 0 && menue.rechts <= breite && menue.breit <= breite,
      `${breite}: ${JSON.stringify(menue)}`,
    );
    await s.keyboard.press("Escape");
    await Beispiel(s, "palindrom");
    await Klick(s, "Button_Band");
    await s.type("#Form2_Edit_Eingabe", "b".repeat(60)); // a long tape for the tape editor's row
    await Klick(s, "Form2_BitBtn_nehmen");
    await s.keyboard.press("Escape");
    await Klick(s, "Testen1");
    await Datei(s, "OpenDialog_Test", testdatei);
    await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length === 2);
    await Klick(s, "Button_TPruefen");
    await s.waitForFunction(() => document.getElementById("Button_TStopp").disabled);
    await s.click("#Tabelle_Faelle tbody tr:nth-child(2) td:nth-child(1)");
    assert.match(await Wert(s, "Label_TGrund"), /^Fall 2: nein: Falsches Band/);
    await s.keyboard.press("Escape");
    await s.waitForSelector("#Form6:not([open])");
    for (const [knopf, id] of fenster) {
      await s.click("#" + knopf);
      await s.waitForSelector(`#${id}[open]`);
      // what a click on the middle of each control reaches
      const getroffen = await s.evaluate(() =>
        ["Edit_Zustand", "Button_Schritt", "Button_Lauf", "Button_Stopp"].map((k) => {
          const r = document.getElementById(k).getBoundingClientRect();
          const e = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return e?.closest("[id]")?.id ?? null;
        }),
      );
      assert.deepEqual(
        getroffen,
        ["Edit_Zustand", "Button_Schritt", "Button_Lauf", "Button_Stopp"],
        `${breite}x${hoehe} ${id}`,
      );
      assert.ok(
        await s.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
        `${breite}: nothing overflows`,
      );
      // nor does the window scroll sideways: what is wide scrolls or is cut in its own box
      const [innen, aussen] = await s.$eval("#" + id, (f) => [f.scrollWidth, f.clientWidth]);
      assert.ok(innen <= aussen, `${breite} ${id}: ${innen} > ${aussen}`);
      if (id === "Form6") {
        const tabelle = await s.evaluate(() => {
          const r = document.querySelector("#Form6 .tabelle-rahmen");
          const grund = document.getElementById("Label_TGrund").getBoundingClientRect();
          const ergebnis = document.getElementById("Label_TErgebnis").getBoundingClientRect();
          return {
            // the long row is wider than the box, which scrolls sideways
            seitlich: r.scrollWidth > r.clientWidth && ((r.scrollLeft = 50), r.scrollLeft > 0),
            zeilen: r.clientHeight >= 3 * document.querySelector("#Tabelle_Faelle tr").offsetHeight,
            // the reason's lines in its own box, above the summary
            getrennt:
              grund.bottom <= ergebnis.top &&
              document.getElementById("Label_TGrund").scrollHeight <= Math.ceil(grund.height),
          };
        });
        assert.deepEqual(tabelle, { seitlich: true, zeilen: true, getrennt: true }, `${breite}`);
      }
      if (id === "Form2") {
        const kopf = await s.evaluate(() => {
          const z = document.getElementById("Form2_Edit_Zeichen").getBoundingClientRect();
          const r = document.querySelector("#Form2 .bandzeile").getBoundingClientRect();
          return z.left >= r.left && z.right <= r.right;
        });
        assert.ok(kopf, `${breite}: the head cell of the tape editor's row in view`);
      }
      await s.keyboard.press("Escape");
      await s.waitForSelector(`#${id}:not([open])`);
    }
    await s.close();
  }
});

test("iPad: ein Tipp auf Schritt wirkt bei offenem Diagramm", async () => {
  const s = await b.Seite("", { breite: 1024, hoehe: 768, beruehrung: true });
  await s.tap("#Beispiele1");
  await s.waitForSelector("#Beispiel_fleissiger-biber-2", { visible: true });
  await s.tap("#Beispiel_fleissiger-biber-2");
  await s.waitForFunction(() => document.title.endsWith("fleissiger-biber-2.tm"));
  await s.tap("#Diagramm1");
  await s.waitForSelector("#View_Diagramm svg", { timeout: 20000 });
  await s.tap("#Button_Schritt");
  assert.equal(await Wert(s, "Edit_Schritte"), "1");
  await s.close();
});

test("Fuer Screenreader: Hauptteil und Ueberschrift, kein Ansagen waehrend des Schnelllaufs, lesbare Kontraste", async () => {
  const s = await b.Seite();
  assert.equal(await s.$eval("#Form1", (e) => e.tagName), "MAIN");
  assert.match(await Wert(s, "L_Verzoegern"), /^Verzoegerung \(1\/10 s\)/, "the delay's unit shown");
  assert.equal(await s.$eval("#Titel", (e) => e.tagName), "H1");
  // the busy beaver 5 runs long enough to look while it runs
  await s.click("#Beispiele1");
  await s.waitForSelector("#Beispiel_fleissiger-biber-5", { visible: true });
  await s.click("#Beispiel_fleissiger-biber-5");
  await s.waitForFunction(() => document.title.endsWith("fleissiger-biber-5.tm"));
  await s.keyboard.down("Control");
  await s.keyboard.press("F5");
  await s.keyboard.up("Control");
  await s.waitForFunction(() => document.getElementById("Label_Grund").textContent.startsWith("Schnelllauf:"));
  assert.equal(await s.$eval("#Label_Grund", (e) => e.getAttribute("aria-busy")), "true");
  await s.waitForFunction(() => !document.body.dataset.lauf, { timeout: 60000 });
  assert.equal(await s.$eval("#Label_Grund", (e) => e.getAttribute("aria-busy")), "false", "the end is announced");
  // the red texts against their backgrounds: at least 4.5 to 1
  const kontrast = await Kontraste(s, ["Label_Stop", "Label_Hinweis"]);
  for (const [id, k] of kontrast) assert.ok(k >= 4.5, `${id}: ${k}`);
  await s.close();
});

test("1366x768: der Tafel-Editor passt auf den Bildschirm und oeffnet oben, den Fokus in der Eingabe", async () => {
  const s = await b.Seite("", { breite: 1366, hoehe: 768 });
  await s.click("#Button_Tafel");
  const r = await s.$eval("#Form4", (f) => {
    const x = f.getBoundingClientRect();
    return { oben: x.top, unten: x.bottom };
  });
  assert.ok(r.oben >= 0 && r.unten <= 768, JSON.stringify(r));
  await s.$eval("#Form4", (f) => (f.scrollTop = 400));
  await s.click("#Button_Exit");
  await s.click("#Button_Tafel");
  assert.equal(await s.$eval("#Form4", (f) => f.scrollTop), 0);
  assert.equal(await s.evaluate(() => document.activeElement.id), "Edit_Eingabe");
  await s.close();
});

/** The contrast of each element's text against the background it stands on (WCAG's ratio). */
function Kontraste(s, ids) {
  return s.evaluate((ids) => {
    const L = (farbe) => {
      const [r, g, b_] = farbe
        .match(/\d+(\.\d+)?/g)
        .slice(0, 3)
        .map((x) => {
          const c = Number(x) / 255;
          return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b_;
    };
    const hinten = (e) => {
      for (; e; e = e.parentElement) {
        const f = getComputedStyle(e).backgroundColor;
        if (!/rgba\(.*, 0\)|transparent/.test(f)) return f;
      }
      return "rgb(255, 255, 255)";
    };
    document.getElementById("Label_Stop").hidden = false;
    return ids.map((id) => {
      const e = document.getElementById(id) ?? document.querySelector(id); // an id or a selector
      const [a, b_] = [L(getComputedStyle(e).color), L(hinten(e))].sort((x, y) => y - x);
      return [id, (a + 0.05) / (b_ + 0.05)];
    });
  }, ids);
}

const kTexte = [
  "Titel",
  "Label_Stop",
  "Label_Hinweis",
  "Label_Hinweise",
  "Label3",
  "Label_Grund",
  "L_Zustand",
  "Edit_Schritte",
  "Button_Schritt",
  "Meldung_Text",
  "Text_Hilfe",
  "#Label_BandGelesen .zelle > span", // a cell of the tape editor's preview
];

test("Hell und dunkel (prefers-color-scheme): jeder Text mindestens 4.5 zu 1", async () => {
  for (const schema of ["light", "dark"]) {
    const s = await b.Seite();
    await s.emulateMediaFeatures([{ name: "prefers-color-scheme", value: schema }]);
    const hintergrund = await s.evaluate(() => getComputedStyle(document.body).backgroundColor);
    assert.equal(hintergrund === "rgb(27, 30, 35)", schema === "dark", hintergrund);
    // the tape editor shows its preview of the cells
    await s.click("#Button_Band");
    await s.waitForSelector("#Label_BandGelesen .zelle");
    await s.keyboard.press("Escape");
    for (const [id, k] of await Kontraste(s, kTexte)) assert.ok(k >= 4.5, `${schema} ${id}: ${k.toFixed(2)}`);
    await s.close();
  }
});
