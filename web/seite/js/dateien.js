// The menu's files: Laden from the device, Speichern as a download (the desktop's bytes), Neu,
// the built-in examples, and the machine shared by link: "#tm=" followed by the .tm file's
// bytes, compressed with deflate-raw and written in base64url without padding. Nothing is
// sent anywhere: the machine travels in the address alone.

import { $, Geschuetzt, Herunterladen, Meldung, FehlerAnzeigen, FehlerText } from "./gemeinsam.js";
import { Maschine, Anzeigen, Grund, DateinameInTitel, Dateiname, Neu as ListeNeu } from "./haupt.js";
import { Dateigrenze } from "./modell.js";
import * as Bewahren from "./bewahren.js";
import { kLinkKaputt } from "./meldungen.js";
import { FremdGeladen } from "./formate.js";

let MaschineErsetzt = () => {};

/** Loads a machine from a file's bytes (of any format, after its name), as "Laden" does. */
export function AusBytes(bytes, name) {
  const M = Maschine();
  let bericht;
  try {
    bericht = M.Roh().FormatLaden(name, bytes);
  } catch (e) {
    // Failed or not, the window shows the machine as it is; then the failure is reported.
    Anzeigen();
    MaschineErsetzt();
    throw e;
  }
  DateinameInTitel(name);
  Grund("");
  Anzeigen();
  MaschineErsetzt();
  if (bericht) FremdGeladen(name, bericht);
}

function Neu() {
  Maschine().Neu();
  ListeNeu();
  Grund("");
  DateinameInTitel("neu.tm");
  if (location.hash) history.replaceState(null, "", location.pathname + location.search);
  Anzeigen();
  MaschineErsetzt();
}

// ---------------------------------------------------------------------------------------------
// Share by link

async function Strom(bytes, umwandler) {
  const strom = new Blob([bytes]).stream().pipeThrough(umwandler);
  return new Uint8Array(await new Response(strom).arrayBuffer());
}

export async function LinkCode(bytes) {
  const gepackt = await Strom(bytes, new CompressionStream("deflate-raw"));
  let s = "";
  for (let i = 0; i < gepackt.length; i += 0x8000) s += String.fromCharCode(...gepackt.subarray(i, i + 0x8000));
  return btoa(s).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/** A link that would unpack to more than a machine file may hold (said as it stands, not as a broken link). */
class TLinkZuGross extends Error {}

/** The machine file of a link's code; unpacking stops as soon as it passes `grenze` bytes. */
export async function AusLinkCode(code, grenze = Dateigrenze()) {
  if (!/^[A-Za-z0-9_-]*$/.test(code))
    throw new Error("Der Link enthaelt Zeichen, die nicht zu einer Maschine gehoeren");
  const b64 = code.replace(/-/g, "+").replace(/_/g, "/");
  const s = atob(b64 + "=".repeat((4 - (b64.length % 4)) % 4));
  const gepackt = Uint8Array.from(s, (c) => c.charCodeAt(0));
  const leser = new Blob([gepackt]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
  const teile = [];
  let laenge = 0;
  for (;;) {
    const { done, value } = await leser.read();
    if (done) break;
    laenge += value.length;
    if (laenge > grenze) {
      await leser.cancel();
      throw new TLinkZuGross(
        `Der Link ergaebe mehr als ${Math.round(grenze / 1048576)} MiB; so gross ist keine Maschinendatei`,
      );
    }
    teile.push(value);
  }
  const bytes = new Uint8Array(laenge);
  let i = 0;
  for (const t of teile) {
    bytes.set(t, i);
    i += t.length;
  }
  return bytes;
}

async function LinkKopieren() {
  const code = await LinkCode(Maschine().Speichern());
  // the file's name travels with the machine
  // the address without its old part after "#" (a page from a disk has no origin in some browsers)
  const adresse = location.href.replace(/#.*$/, "") + "#tm=" + code + "&name=" + encodeURIComponent(Dateiname());
  history.replaceState(null, "", adresse);
  Bewahren.AdresseGesetzt();
  $("Label_Link").textContent = "";
  // on a touch screen the system's share sheet, where there is one
  if (navigator.share && matchMedia("(pointer: coarse)").matches) {
    try {
      await navigator.share({ title: document.title, url: adresse });
      return;
    } catch (e) {
      if (e?.name === "AbortError") return; // the learner closed the sheet
    }
  }
  try {
    await navigator.clipboard.writeText(adresse);
    $("Label_Link").textContent = "Link kopiert";
    setTimeout(() => ($("Label_Link").textContent = ""), 4000);
  } catch {
    // Without the clipboard the link stands in the address and in the box, to copy by hand.
    await Meldung("Die Maschine steht jetzt in der Adresse der Seite:\n\n" + adresse);
  }
}

/** Loads the machine of a "#tm=" address; false when the address holds none. */
export async function AusAdresse() {
  const m = /^#tm=([^&]*)(?:&name=([^&]*))?$/.exec(location.hash);
  if (!m) return false;
  let bytes;
  try {
    bytes = await AusLinkCode(m[1]);
  } catch (e) {
    // a cut or changed link fails in the browser's words (atob, the inflating): said in ours
    Bewahren.AdresseLeeren();
    FehlerAnzeigen(e instanceof TLinkZuGross ? "Der Link enthaelt keine lesbare Maschine: " + e.message : kLinkKaputt);
    return true;
  }
  let name = "link.tm";
  try {
    const n = decodeURIComponent(m[2] ?? "");
    if (/^[^/\\\0-\x1f]{1,200}$/.test(n)) name = n;
  } catch {
    // a name that is no text: the link's machine under the usual name
  }
  try {
    Bewahren.AdresseLaedt();
    AusBytes(bytes, name);
    Bewahren.AdresseGesetzt();
  } catch (e) {
    Bewahren.AdresseLeeren();
    FehlerAnzeigen("Der Link enthaelt keine lesbare Maschine: " + FehlerText(e));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The built-in examples (examples/*.tm, listed in beispiele/liste.json at build time)

async function BeispieleZeigen() {
  const knopf = $("Beispiele1");
  const liste = $("Liste_Beispiele");
  if (!liste.hidden) return BeispieleSchliessen();
  if (liste.childElementCount === 0) {
    const beispiele = await (await fetch("beispiele/liste.json")).json();
    for (const b of beispiele) {
      const k = document.createElement("button");
      k.type = "button";
      k.role = "menuitem";
      k.id = "Beispiel_" + b.datei.replace(/\.tm$/, "");
      k.textContent = b.titel;
      k.addEventListener("click", () =>
        Geschuetzt(async () => {
          BeispieleSchliessen();
          if (!(await Bewahren.Vorher())) return;
          const antwort = await fetch("beispiele/" + b.datei);
          if (!antwort.ok) throw new Error(`Das Beispiel ${b.datei} fehlt`);
          AusBytes(new Uint8Array(await antwort.arrayBuffer()), b.datei);
        }),
      );
      liste.append(k);
    }
  }
  liste.hidden = false;
  knopf.setAttribute("aria-expanded", "true");
  liste.firstElementChild?.focus();
}

function BeispieleSchliessen() {
  $("Liste_Beispiele").hidden = true;
  $("Beispiele1").setAttribute("aria-expanded", "false");
}

export function Verbinden(ersetzt) {
  MaschineErsetzt = ersetzt;
  const datei = $("OpenDialog1");
  $("Laden1").addEventListener("click", () =>
    Geschuetzt(async () => {
      if (await Bewahren.Vorher()) datei.click();
    }),
  );
  datei.addEventListener("change", () => {
    const f = datei.files[0];
    datei.value = "";
    if (f) Geschuetzt(async () => AusBytes(new Uint8Array(await f.arrayBuffer()), f.name));
  });
  $("Speichern1").addEventListener("click", () => Geschuetzt(Bewahren.Speichern));
  $("Neu1").addEventListener("click", () =>
    Geschuetzt(async () => {
      if (await Bewahren.Vorher()) Neu();
    }),
  );
  $("LinkKopieren1").addEventListener("click", () => Geschuetzt(LinkKopieren));
  $("Beispiele1").addEventListener("click", () => Geschuetzt(BeispieleZeigen));
  document.addEventListener("pointerdown", (e) => {
    if (!e.target.closest?.(".menue-gruppe")) BeispieleSchliessen();
  });
  $("Liste_Beispiele").addEventListener("keydown", (e) => {
    const k = [...$("Liste_Beispiele").children];
    const i = k.indexOf(document.activeElement);
    if (e.key === "Escape") {
      BeispieleSchliessen();
      $("Beispiele1").focus();
    } else if (e.key === "ArrowDown") k[(i + 1) % k.length].focus();
    else if (e.key === "ArrowUp") k[(i - 1 + k.length) % k.length].focus();
    else return;
    e.preventDefault();
    e.stopPropagation();
  });
  addEventListener("hashchange", () => Geschuetzt(() => Bewahren.LinkGeoeffnet(AusAdresse)));
}
