// For screen readers: a run does not flood the reader with its speed line (the reason line is
// busy while the run goes on, so that only its end is announced). The main window is the
// page's <main> and its title the page's <h1> (index.html).

import { $ } from "./gemeinsam.js";

export function Verbinden() {
  const grund = $("Label_Grund");
  // a run marks the page's body (data-lauf) from its start to its end
  const folgen = () => grund.setAttribute("aria-busy", document.body.dataset.lauf ? "true" : "false");
  new MutationObserver(folgen).observe(document.body, { attributes: true, attributeFilter: ["data-lauf"] });
  folgen();
}
