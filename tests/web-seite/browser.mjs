// The browser tests' fixture: the assembled page (build/web/seite, or ZELLOMAT_SEITE) served on
// 127.0.0.1, Debian's chromium headless through the DevTools protocol (puppeteer-core from
// web/seite's lock file), and every request of every page recorded, to check that the page
// asks no other host for anything.

import { createRequire } from "node:module";
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, existsSync, readdirSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { Starten } from "../../web/seite/werkzeug/server.mjs";

const hier = dirname(fileURLToPath(import.meta.url));
const wurzel = join(hier, "..", "..");
const require = createRequire(join(wurzel, "web", "seite", "package.json"));
const puppeteer = require("puppeteer-core");

export const SEITE = process.env.ZELLOMAT_SEITE ?? join(wurzel, "build", "web", "seite");
export const BEISPIELE = join(wurzel, "examples");
const CHROMIUM = process.env.ZELLOMAT_CHROMIUM ?? "/usr/bin/chromium";

export class TBrowser {
  /** With eigenerProzess the server runs in a process of its own (for the figures). */
  static async Starten({ eigenerProzess = false } = {}) {
    if (!existsSync(join(SEITE, "index.html"))) throw new Error(`${SEITE} fehlt: erst scripts/web.sh`);
    const b = new TBrowser();
    if (eigenerProzess) {
      const kind = spawn(process.execPath, [join(wurzel, "web", "seite", "werkzeug", "server.mjs"), SEITE, "0"], {
        stdio: ["ignore", "pipe", "inherit"],
      });
      const zeile = await new Promise((f) => kind.stdout.once("data", (d) => f(String(d))));
      b.server = {
        close: (f) => {
          kind.kill();
          f();
        },
      };
      b.adresse = /http:\/\/localhost:\d+\//.exec(zeile)[0].replace("localhost", "127.0.0.1");
    } else {
      b.server = await Starten(SEITE, 0);
      b.adresse = `http://127.0.0.1:${b.server.address().port}/`;
    }
    b.profil = mkdtempSync(join(tmpdir(), "zellomat-chromium-"));
    b.browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        `--user-data-dir=${b.profil}`,
      ],
    });
    b.anfragen = [];
    b.browser.on("targetcreated", async (t) => {
      const p = await t.page().catch(() => null);
      if (p) b.Beobachten(p);
    });
    return b;
  }

  Beobachten(seite) {
    if (seite.__beobachtet) return;
    seite.__beobachtet = true;
    seite.on("request", (r) => this.anfragen.push(r.url()));
    seite.on("pageerror", (e) => (this.seitenfehler ??= []).push(String(e)));
    // The page works under its Content-Security-Policy: anything it refused counts as a fault.
    seite.on("console", (m) => {
      if (/Content Security Policy/i.test(m.text())) (this.seitenfehler ??= []).push(m.text());
    });
  }

  /** A new page at the address (with an optional "#tm=..." part), ready when the model is. */
  /** beruehrung: a tablet's touch screen (touch events, no hover); dunkel: the dark scheme. */
  async Seite(anhang = "", { breite = 1280, hoehe = 900, behalten = false, beruehrung = false, dunkel = false } = {}) {
    const s = await this.browser.newPage();
    this.Beobachten(s);
    if (beruehrung)
      await s.emulate({ viewport: { width: breite, height: hoehe, hasTouch: true, isMobile: true }, userAgent: "" });
    else await s.setViewport({ width: breite, height: hoehe });
    if (dunkel) await s.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
    if (!behalten) await Leeren(s, this.adresse); // without the machine another page kept
    await s.goto(this.adresse + anhang);
    await s.waitForSelector('#Form1[data-bereit="ja"]', { timeout: 20000 });
    return s;
  }

  /** The requests that went to any host other than this computer. */
  Fremde() {
    return this.anfragen.filter((u) => {
      const url = new URL(u);
      if (["data:", "blob:", "file:"].includes(url.protocol)) return false; // nothing from another host
      return !["127.0.0.1", "localhost", "[::1]"].includes(url.hostname);
    });
  }

  async Beenden() {
    await this.browser?.close();
    await new Promise((f) => this.server.close(f));
    rmSync(this.profil, { recursive: true, force: true });
  }
}

// ---- small helpers on a page

/**
 * The browser of one test file: started before its first test and handed to `setzen`; after its
 * last, the checks every page test makes (no request to another host, no error in a page), then
 * ended, then `aufraeumen`.
 */
export function DateiBrowser(setzen, aufraeumen = () => {}) {
  let b;
  before(async () => setzen((b = await TBrowser.Starten())));
  after(async () => {
    assert.deepEqual(b.Fremde(), [], "die Seite fragt keinen anderen Rechner");
    assert.deepEqual(b.seitenfehler ?? [], []);
    await b.Beenden();
    aufraeumen();
  });
}

export const Wert = (s, id) =>
  s.$eval("#" + id, (e) => ("value" in e && e.tagName === "INPUT" ? e.value : e.textContent));
export const Sichtbar = (s, id) => s.$eval("#" + id, (e) => e.checkVisibility());
export const Klick = (s, id) => s.click("#" + id);

/** Loads a built-in example through the menu "Beispiele"; changes made by hand are discarded. */
export async function Beispiel(s, name) {
  await Klick(s, "Beispiele1");
  await s.waitForSelector(`#Beispiel_${name}`, { visible: true });
  await Klick(s, "Beispiel_" + name);
  await s.waitForFunction(
    (n) => document.title.endsWith(n + ".tm") || document.querySelector("#Frage_Speichern[open]"),
    {},
    name,
  );
  if (await s.$("#Frage_Speichern[open]")) await Klick(s, "Frage_Speichern_Verwerfen");
  await s.waitForFunction((n) => document.title.endsWith(n + ".tm"), {}, name);
}

/** Empties what the page keeps in the browser (a page of the same address, before it is opened). */
export async function Leeren(s, adresse) {
  await s.goto(adresse + "manifest.webmanifest");
  await s.evaluate(() => localStorage.clear());
}

/** Types into a field, replacing its text. */
export async function Tippen(s, id, text) {
  await s.click("#" + id, { clickCount: 3 });
  await s.$eval("#" + id, (e) => {
    e.value = "";
    e.dispatchEvent(new Event("input", { bubbles: true }));
  });
  if (text) await s.type("#" + id, text);
}

/** Types instructions into the table editor's input, each with Return. */
export async function Befehle(s, ...befehle) {
  await Klick(s, "Button_Tafel");
  for (const b of befehle) {
    await Tippen(s, "Edit_Eingabe", b);
    await s.keyboard.press("Enter");
  }
}

/** Puts a tape on through the tape editor. */
export async function Band(s, text) {
  await Klick(s, "Button_Band");
  await Tippen(s, "Form2_Edit_Eingabe", text);
  await Klick(s, "Form2_BitBtn_nehmen");
  await Klick(s, "Form2_Button_Exit");
}

/** Loads a file into a file input, as a learner picks one. */
export async function Datei(s, eingabeId, pfad) {
  const e = await s.$("#" + eingabeId);
  await e.uploadFile(pfad);
}

/** Waits until the message box is open, returns its text and closes it. */
export async function MeldungLesen(s) {
  await s.waitForSelector("#Meldung[open]");
  const text = await Wert(s, "Meldung_Text");
  await s.click("#Meldung_OK");
  await s.waitForSelector("#Meldung:not([open])");
  // The box's close event and what the page does after it (the field taking the focus
  // back) come as a task of their own: one more task of the page's lets them run first.
  await s.evaluate(() => new Promise((weiter) => setTimeout(weiter, 0)));
  return text;
}

/** The table list's lines and the marked one's index. */
export async function Tafel(s, id = "Memo_Tafel") {
  return s.$eval("#" + id, (l) => ({
    zeilen: [...l.children].map((z) => z.textContent),
    markiert: [...l.children].findIndex((z) => z.classList.contains("aktuell")),
  }));
}

export const Band_ = async (s) => ({
  links: (await Wert(s, "SText_LWort")).trimStart(),
  kopf: await Wert(s, "Edit_Zeichen"),
  rechts: (await Wert(s, "SText_RWort")).trimEnd(),
});

/** Waits until no run is in progress. */
export const LaufEnde = (s, timeout = 20000) => s.waitForFunction(() => !document.body.dataset.lauf, { timeout });

/** Clicks a button that offers a download; returns the downloaded file's name and bytes. */
export async function Download(s, knopfId) {
  const ordner = mkdtempSync(join(tmpdir(), "zellomat-download-"));
  try {
    const cdp = await s.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: ordner, eventsEnabled: true });
    const fertig = new Promise((f) => cdp.on("Browser.downloadProgress", (e) => e.state === "completed" && f()));
    await Klick(s, knopfId);
    await fertig;
    const [name] = readdirSync(ordner);
    return { name, bytes: readFileSync(join(ordner, name)) };
  } finally {
    rmSync(ordner, { recursive: true, force: true });
  }
}
