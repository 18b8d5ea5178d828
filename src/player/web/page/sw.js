// Soma's service worker: keeps the app working offline once it has loaded. Every file of the
// app is served from the cache when it is there and refreshed from the network behind it, so
// a new build reaches the learner on the next visit and a train tunnel changes nothing.
const CACHE = "soma-app";
const FILES = ["./", "index.html", "soma-page.js", "soma-app.js", "soma-app.wasm", "soma-app.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const cached = await cache.match(request, {ignoreSearch: true});
    const fresh = fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    });
    if (cached) {
      fresh.catch(() => {});  // offline: the cached copy is the answer
      return cached;
    }
    return fresh;
  }));
});
