// For screen readers: the main window is the page's main part and its title the heading; a
// run does not flood the reader with its speed line (the reason line is busy while the run
// goes on, so that only the end is announced).

import { $ } from "./gemeinsam.js";

export function Verbinden() {
  $("Form1").setAttribute("role", "main");
  const titel = $("Titel");
  titel.setAttribute("role", "heading");
  titel.setAttribute("aria-level", "1");
  const grund = $("Label_Grund");
  // a run marks the page's body (data-lauf) from its start to its end
  const folgen = () => grund.setAttribute("aria-busy", document.body.dataset.lauf ? "true" : "false");
  new MutationObserver(folgen).observe(document.body, { attributes: true, attributeFilter: ["data-lauf"] });
  folgen();
}
