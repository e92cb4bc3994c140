// The client's data layer in Debian's Chromium: live task events folded into a page-sized Apollo
// cache (10,000 tasks in 50 cached getTasks project lists, the client's own cache settings).
// Measures (a) one event folded in by updateTaskCache, median and p95, and (b) a burst of events,
// one per task as the socket delivers them: the longest task. The baseline, in the same run and
// page set-up, is the naive fold: every list read whole and written back whole.
//
// Settings: BENCH_EVENTS (default 300) and BENCH_BURST (default 1000) for updateTaskCache. The
// naive fold takes seconds per event on this cache, so it folds BENCH_BASELINE_EVENTS (default
// 5) and BENCH_BASELINE_BURST (default 5); every one of its events costs about the same.
import path from "node:path";
import { chromium } from "playwright-core";
import { build } from "vite";

const root = path.resolve(import.meta.dirname, "..");
const setting = (name, fallback) => Number(process.env[name] ?? fallback);
const ruleRun = {
  warmUp: 20,
  events: setting("BENCH_EVENTS", 300),
  burst: setting("BENCH_BURST", 1000),
};
const baselineRun = {
  warmUp: 1,
  events: setting("BENCH_BASELINE_EVENTS", 5),
  burst: setting("BENCH_BASELINE_BURST", 5),
};
const PAGE_ORIGIN = "http://localhost:4173";

/** The page half, bundled for the browser by the client's own bundler, in production mode. */
async function bundlePage() {
  const [result] = [].concat(
    await build({
      configFile: false,
      root,
      mode: "production",
      logLevel: "warn",
      define: { "process.env.NODE_ENV": JSON.stringify("production") },
      build: {
        write: false,
        minify: false,
        lib: {
          entry: path.join(root, "bench/data-layer-page.ts"),
          formats: ["iife"],
          name: "dataLayerBench",
        },
      },
    }),
  );
  return result.output[0].code;
}

/**
 * A blank page per fold, served with the isolation headers that give performance.now() its
 * fine resolution; nothing leaves the browser.
 */
async function runInPage(browser, script, fold, counts) {
  const page = await browser.newPage();
  const isolation = {
    "cross-origin-opener-policy": "same-origin",
    "cross-origin-embedder-policy": "require-corp",
  };
  await page.route(`${PAGE_ORIGIN}/**`, (route) => {
    const isScript = new URL(route.request().url()).pathname === "/bench.js";
    return route.fulfill({
      status: 200,
      headers: isolation,
      contentType: isScript ? "text/javascript" : "text/html",
      body: isScript ? script : '<!doctype html><script src="/bench.js"></script>',
    });
  });
  const errors = [];
  page.on("crash", () => errors.push("the page crashed"));
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(`${PAGE_ORIGIN}/`);
  if (!(await page.evaluate(() => globalThis.crossOriginIsolated))) {
    throw new Error("the bench page is not cross-origin isolated: timer resolution too coarse");
  }
  const figures = await page.evaluate(({ fold, counts }) => globalThis.runFold(fold, counts), {
    fold,
    counts,
  });
  await page.close();
  if (errors.length > 0) throw new Error(`the ${fold} fold logged errors: ${errors.join("; ")}`);
  return figures;
}

const script = await bundlePage();
const browser = await chromium.launch({
  executablePath: process.env.QUORVIA_CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--no-first-run"],
});
let rule;
let naive;
let agree;
try {
  rule = await runInPage(browser, script, "rule", ruleRun);
  naive = await runInPage(browser, script, "naive", baselineRun);
  // Both folds must leave the same lists after the same events.
  const check = await runInPage(browser, script, "rule", baselineRun);
  agree = check.fingerprint === naive.fingerprint;
} finally {
  await browser.close();
}

const ms = (value) => `${value.toFixed(3)} ms`;
const describe = (figures) =>
  `one event: median ${ms(figures.medianMs)}, p95 ${ms(figures.p95Ms)} (${figures.events} events); ` +
  `burst of ${figures.burstEvents}, one task each: median ${ms(figures.medianSliceMs)}, ` +
  `p99 ${ms(figures.p99SliceMs)}, longest ${ms(figures.longestSliceMs)}, ` +
  `${figures.longTasks} long tasks ` +
  `(longest ${ms(figures.longestLongTaskMs)})`;
// The rule is thousands of times faster: show its share of the baseline and the speed-up.
const ratio = (ours, theirs) =>
  `${(ours / theirs).toPrecision(3)}x of baseline (${(theirs / ours).toFixed(0)}x faster)`;

console.log(
  `cache: ${rule.tasks} tasks in ${rule.variants} getTasks project lists, one watched ` +
    `(built in ${rule.setupMs.toFixed(0)} ms); events: 70% edits, 20% new tasks, 10% moves; ` +
    `burst tasks include the entity write of each event`,
);
console.log(`both folds leave the same lists: ${agree ? "yes" : "NO"}`);
console.log(`  updateTaskCache: ${describe(rule)}`);
console.log(`  naive baseline:  ${describe(naive)}`);
console.log(
  `  ratio: median ${ratio(rule.medianMs, naive.medianMs)}, p95 ${ratio(rule.p95Ms, naive.p95Ms)}, ` +
    `longest task ${ratio(rule.longestSliceMs, naive.longestSliceMs)}`,
);
console.log("goal: one event under 2 ms median; no task over 50 ms in the burst");
if (!agree) process.exitCode = 1;
