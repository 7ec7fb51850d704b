// The service worker: keeps every file of the page once it has been loaded, so that the page
// works offline. The build writes the version and the list of files in below.

const VERSION = "zellomat-@VERSION@";
const DATEIEN = ["./" /*@DATEIEN@*/];

self.addEventListener("install", (e) => {
  e.waitUntil(
    caches
      .open(VERSION)
      .then((c) => c.addAll(DATEIEN))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches
      .keys()
      .then((namen) => Promise.all(namen.filter((n) => n !== VERSION).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// From the cache first; what is not there (a new file) from the server, and kept.
self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== self.location.origin) return;
  e.respondWith(
    caches.open(VERSION).then(async (c) => {
      const gefunden = await c.match(e.request, { ignoreSearch: true });
      if (gefunden) return gefunden;
      const antwort = await fetch(e.request);
      if (antwort.ok) c.put(e.request, antwort.clone());
      return antwort;
    }),
  );
});
