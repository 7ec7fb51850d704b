// The tape over time (Form7) in a real browser, driven as a pupil: opened from the menu, it
// follows a run of the example; a click on a row names its step, state and head in the desktop's
// words, a double click takes the machine back to that step; the PNG is a real picture of the
// rows; closed it takes nothing, reopened it catches up; another machine clears it; a long run
// is shown as a sample with its explanation; on a tablet a tap and a double tap do the same.

import { test } from "node:test";
import assert from "node:assert/strict";
import { DateiBrowser, Beispiel, Download, Wert, Sichtbar, Klick, LaufEnde, MeldungLesen } from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

const kHinweis = "Klick: Schritt, Zustand und Kopf einer Zeile; Doppelklick: zu diesem Schritt zurueck";
// A button of the main window, which the window in front may cover.
const Druecken = (s, id) => s.$eval("#" + id, (k) => k.click());
/** The picture shows the history up to step n. */
const Bis = (s, n) =>
  s.waitForFunction(
    (n) => document.getElementById("Label_Massstab").textContent.includes(` von ${n})`),
    { timeout: 60000 },
    n,
  );
/** The middle of row y of the picture, in the page's coordinates. */
async function Zeilenmitte(s, y) {
  return s.$eval(
    "#Bild_Verlauf",
    (c, y) => {
      const r = c.getBoundingClientRect();
      const h = Number(c.dataset.zeilenhoehe);
      return [r.left + 12, r.top + y * h + h / 2];
    },
    y,
  );
}
/** The width and height in a PNG's header. */
function PngGroesse(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "a PNG");
  assert.equal(bytes.subarray(12, 16).toString("latin1"), "IHDR");
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test("Bandverlauf: folgt dem Lauf, Klick und Doppelklick, PNG, schliessen und wieder oeffnen, andere Maschine", async () => {
  const s = await b.Seite();
  await Beispiel(s, "fleissiger-biber-3");
  await Klick(s, "Bandverlauf1");
  assert.equal(await Sichtbar(s, "Form7"), true);
  assert.equal(await Wert(s, "Label_Massstab"), "1 Zeile = 1 Schritt   (Schritt 0 bis 0 von 0)");
  assert.equal(await Wert(s, "Label_Zeile"), kHinweis);

  await Druecken(s, "Button_Lauf");
  await LaufEnde(s);
  const n = Number(await Wert(s, "Edit_Schritte"));
  assert.ok(n > 5, `the example runs some steps (${n})`);
  await Bis(s, n);
  assert.equal(await Wert(s, "Label_Massstab"), `1 Zeile = 1 Schritt   (Schritt 0 bis ${n} von ${n})`);
  // the legend names the blank, the 1 and the states of the run, each with a colour
  const legende = await s.$$eval("#Label_Legende .legende-eintrag", (l) =>
    l.map((e) => [e.textContent, getComputedStyle(e.firstChild).backgroundColor]),
  );
  const namen = legende.map(([t]) => t);
  assert.deepEqual(namen.slice(0, 2), ["leer", "1"]);
  assert.ok(namen.includes("Z0") && namen.includes("Z1"), namen.join(" "));
  assert.equal(legende[0][1], "rgb(255, 255, 255)");
  assert.equal(new Set(legende.map(([, f]) => f)).size, legende.length, "each its own colour");
  // the cells are drawn: the picture holds the symbols' colours, not only the background
  const farben = await s.$eval("#Bild_Verlauf", (c) => {
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const f = new Set();
    for (let i = 0; i < d.length; i += 4) f.add(`rgb(${d[i]}, ${d[i + 1]}, ${d[i + 2]})`);
    return [...f];
  });
  for (const [name, f] of legende.slice(0, 2)) assert.ok(farben.includes(f), `${name} drawn`);

  // A click names the row's step, state and head as the desktop does; the double click takes
  // the machine back to it, and its fields then say the same.
  const [x, y] = await Zeilenmitte(s, 3);
  await s.mouse.click(x, y);
  const zeile = await Wert(s, "Label_Zeile");
  const m = /^Schritt 3:  Zustand (-?\d+),  Kopf auf Position (-?\d+)$/.exec(zeile);
  assert.ok(m, zeile);
  await s.mouse.click(x, y, { clickCount: 2 });
  await s.waitForFunction(() => document.getElementById("Edit_Schritte").value === "3");
  assert.equal(await Wert(s, "Edit_Zustand"), m[1]);
  assert.equal(await Wert(s, "Edit_Position"), m[2]);
  await Bis(s, 3);
  assert.equal(await Wert(s, "Label_Zeile"), zeile);

  // The PNG: a picture of the four rows, each as many pixels high.
  const png = await Download(s, "Form7_Button_Png");
  assert.equal(png.name, "fleissiger-biber-3.png");
  const [breite, hoehe] = PngGroesse(png.bytes);
  assert.ok(breite > 8 && hoehe >= 4 && hoehe % 4 === 0, `${breite}x${hoehe}`);

  // Escape closes it; closed, it follows nothing; opened again it shows the run as it is.
  await s.focus("#Bild_Verlauf");
  await s.keyboard.press("Escape");
  await s.waitForSelector("#Form7:not([open])");
  await Druecken(s, "Button_Schritt");
  await Druecken(s, "Button_Schritt");
  await new Promise((weiter) => setTimeout(weiter, 300)); // longer than the window's frame
  assert.equal(await s.$eval("#Form7", (f) => f.dataset.spitze), "3");
  await Klick(s, "Bandverlauf1");
  assert.equal(await Wert(s, "Label_Massstab"), "1 Zeile = 1 Schritt   (Schritt 0 bis 5 von 5)");

  // Another machine: the picture starts afresh at once, the clicked line goes.
  await Beispiel(s, "unaer-addition");
  await s.waitForFunction(
    () => document.getElementById("Label_Massstab").textContent === "1 Zeile = 1 Schritt   (Schritt 0 bis 0 von 0)",
  );
  assert.equal(await Wert(s, "Label_Zeile"), kHinweis);
  await s.close();
});

test("Bandverlauf eines langen Laufs: die Stichprobe mit ihrer Erklaerung, dem Schnelllauf gefolgt", async () => {
  const s = await b.Seite();
  await Beispiel(s, "fleissiger-biber-5");
  await Klick(s, "Bandverlauf1");
  await Druecken(s, "Button_Schnelllauf");
  await LaufEnde(s, 60000);
  await Bis(s, "47.176.870");
  // The whole run: each row the sampled step at the start of its group, exact.
  assert.match(
    await Wert(s, "Label_Massstab"),
    /^1 Zeile = [\d.]+ Schritte(, 1 Spalte = \d+ Zellen)?   \(Schritt 0 bis [\d.]+ von 47\.176\.870\)$/,
  );
  const Stichprobe = () => s.$eval("#Label_Massstab", (e) => e.textContent.endsWith(", Stichprobe"));
  // Zoomed in (the mouse wheel) to fewer steps a row than the sample keeps, but more than a
  // replay takes: the rows are the nearest sampled ones, and the window says so.
  // (one wheel event at a time: the browser's own may come in several parts)
  const Rad = () =>
    s.$eval("#Bild_Verlauf", (c) => {
      const r = c.getBoundingClientRect();
      const mitte = { clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 };
      c.dispatchEvent(new WheelEvent("wheel", { deltaY: -300, cancelable: true, bubbles: true, ...mitte }));
    });
  let druecke = 0;
  while (!(await Stichprobe()) && druecke++ < 20) await Rad();
  assert.equal(await Stichprobe(), true, await Wert(s, "Label_Massstab"));
  // the explanation: the tooltip, and the button's message for a finger or the keyboard
  const erklaerung = await s.$eval("#Label_Massstab", (e) => e.title);
  assert.match(erklaerung, /^Stichprobe: das Bild ist aus den gemerkten Zeilen des Laufs zusammengesetzt/);
  await Klick(s, "Form7_Stichprobe");
  assert.equal(await MeldungLesen(s), erklaerung);
  // a row of the sample names its step
  const [x, y] = await Zeilenmitte(s, 10);
  await s.mouse.click(x, y);
  assert.match(await Wert(s, "Label_Zeile"), /^Schritt [\d.]+:  Zustand \d,  Kopf auf Position -?\d+$/);
  // further in (the + key), the stretch is replayed from the history: exact again, the
  // explanation gone
  await s.focus("#Bild_Verlauf");
  druecke = 0;
  while ((await Stichprobe()) && druecke++ < 8) {
    const vorher = await Wert(s, "Label_Massstab");
    await s.keyboard.press("+");
    await s.waitForFunction((v) => document.getElementById("Label_Massstab").textContent !== v, {}, vorher);
  }
  assert.equal(await Stichprobe(), false);
  assert.equal(await Sichtbar(s, "Form7_Stichprobe"), false);
  await Klick(s, "Form7_Button_Ganz");
  assert.match(await Wert(s, "Label_Massstab"), /\(Schritt 0 bis [\d.]+ von 47\.176\.870\)$/);
  await s.close();
});

// (the picture itself is compared with the followed one in tests/web/bandverlauf.test.mjs)
test("Bandverlauf nach einem langen Lauf bei geschlossenem Fenster: in Stuecken mit Fortschritt", async () => {
  const s = await b.Seite();
  await Beispiel(s, "fleissiger-biber-5");
  await Druecken(s, "Button_Schnelllauf");
  await LaufEnde(s, 60000);
  // Opened: the progress at once, not the picture; the page answers meanwhile.
  const erst = await s.evaluate(() => {
    document.getElementById("Bandverlauf1").click();
    return document.getElementById("Label_Massstab").textContent;
  });
  assert.match(erst, /^Bandverlauf wird aufgebaut: \d+ %$/);
  await s.waitForFunction(() => /: [1-9]\d* %$/.test(document.getElementById("Label_Massstab").textContent));
  // Closed (Escape), it makes no piece; opened again it goes on.
  await s.focus("#Bild_Verlauf");
  await s.keyboard.press("Escape");
  assert.equal(await Sichtbar(s, "Form7"), false);
  const zu = await s.$eval("#Form7", (f) => f.dataset.spitze);
  await s.evaluate(() => new Promise((f) => setTimeout(f, 200)));
  assert.equal(await s.$eval("#Form7", (f) => f.dataset.spitze), zu);
  await Klick(s, "Bandverlauf1");
  await Bis(s, "47.176.870");
  assert.match(
    await Wert(s, "Label_Massstab"),
    /^1 Zeile = [\d.]+ Schritte(, 1 Spalte = \d+ Zellen)?   \(Schritt 0 bis [\d.]+ von 47\.176\.870\)$/,
  );
  assert.equal(await s.$eval("#Form7", (f) => f.dataset.aufbau), undefined);
  assert.ok((await s.$$("#Label_Legende .legende-eintrag")).length >= 2, "the legend of the picture");
  await s.close();
});

test("Bandverlauf auf dem Tablet: Tippen nennt die Zeile, doppelt Tippen geht zurueck; 44 px, dunkel", async () => {
  const s = await b.Seite("", { breite: 1024, hoehe: 768, beruehrung: true, dunkel: true });
  await Beispiel(s, "fleissiger-biber-2");
  await s.tap("#Bandverlauf1");
  await s.waitForSelector("#Form7[open]");
  await s.$eval("#Button_Lauf", (k) => k.click());
  await LaufEnde(s);
  const n = Number(await Wert(s, "Edit_Schritte"));
  await Bis(s, n);
  const [x, y] = await Zeilenmitte(s, 2);
  await s.touchscreen.tap(x, y);
  assert.match(await Wert(s, "Label_Zeile"), /^Schritt 2:  Zustand \d,  Kopf auf Position -?\d+$/);
  await s.touchscreen.tap(x, y);
  await s.waitForFunction(() => document.getElementById("Edit_Schritte").value === "2");
  const klein = await s.$$eval("#Form7 button", (l) =>
    l
      .filter((k) => k.checkVisibility())
      .map((k) => [k.id || k.textContent, k.getBoundingClientRect().height])
      .filter(([, h]) => h < 44),
  );
  assert.deepEqual(klein, []);
  const [grund, schrift] = await s.evaluate(() => [
    getComputedStyle(document.getElementById("Bild_Verlauf").parentElement).backgroundColor,
    getComputedStyle(document.getElementById("Label_Zeile")).color,
  ]);
  assert.equal(grund, "rgb(59, 66, 82)");
  assert.equal(schrift, "rgb(236, 239, 244)");
  await s.close();
});
