// A file dropped on the page is loaded as "Laden" loads it (after the question, if the machine
// has changes); not one dropped on a window that takes files of its own.

import { Geschuetzt } from "./gemeinsam.js";
import { Vorher } from "./bewahren.js";

export function Verbinden(ausBytes) {
  const mitDatei = (e) => [...(e.dataTransfer?.types ?? [])].includes("Files");
  addEventListener("dragover", (e) => {
    if (!mitDatei(e)) return;
    e.preventDefault(); // else the browser opens the file in place of the page
    e.dataTransfer.dropEffect = "copy";
  });
  addEventListener("drop", (e) => {
    // a window that takes dropped files of its own (Klasse pruefen) has handled them already
    if (!mitDatei(e) || e.defaultPrevented) return;
    e.preventDefault();
    const f = e.dataTransfer.files[0];
    if (!f) return;
    Geschuetzt(async () => {
      const bytes = new Uint8Array(await f.arrayBuffer());
      if (await Vorher()) ausBytes(bytes, f.name);
    });
  });
}
