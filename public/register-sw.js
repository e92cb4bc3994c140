/* global window, document, navigator, console, Event, CustomEvent */
// Registers the service worker once the document is ready and looks for a newer one whenever
// the page becomes visible again.
(function () {
  "use strict";

  function register() {
    if (!("serviceWorker" in navigator)) {
      console.warn("[SW Registration] Service Worker not supported");
      return;
    }
    navigator.serviceWorker
      .register("/sw.js", { scope: "/", updateViaCache: "none" })
      .then(function (registration) {
        registration.addEventListener("updatefound", function () {
          var installing = registration.installing;
          if (!installing) return;
          installing.addEventListener("statechange", function () {
            if (installing.state === "installed" && navigator.serviceWorker.controller) {
              window.dispatchEvent(new Event("sw-update-available"));
            }
          });
        });
        window.__swRegistration = registration;
        window.dispatchEvent(new CustomEvent("sw-ready", { detail: registration }));
        document.addEventListener("visibilitychange", function () {
          if (document.visibilityState !== "visible") return;
          registration.update().catch(function (error) {
            console.warn("[SW Registration] Failed to check for updates:", error);
          });
        });
      })
      .catch(function (error) {
        console.error("[SW Registration] Failed to register main service worker:", error);
      });
  }

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", register);
  } else {
    register();
  }
})();
