// The task board in Debian's Chromium: one project's 2,000 tasks in six state columns, shown by
// the board's own components over a real Apollo cache (the client's cache settings) filled with
// the GetTasks and GetStatesProject results; no service. Measures (1) the first build: the time
// until the first column shows cards, and the long tasks until the board stops committing; and
// (2) card drops through the board's own drop handler, each answered by a near stand-in for the
// service: per drop, the time until the card shows in its new column (the first commit) and
// until the last commit the drop causes, and the long tasks across all drops.
//
// The baseline, in the same run and set-up, is the same board bundled with its two measures for
// big boards switched off: every column shows all its cards (no paging), and every rebuild of
// the columns runs at once inside the effect (no yielding, no idle-time first build).
//
// Settings: BENCH_DROPS (default 50) card drops per board.
import path from "node:path";
import { chromium } from "playwright-core";
import { build } from "vite";
import react from "@vitejs/plugin-react";

const root = path.resolve(import.meta.dirname, "..");
const drops = Number(process.env.BENCH_DROPS ?? 50);
const PAGE_ORIGIN = "http://localhost:4173";
const SEAMS = path.join(root, "bench/board-seams");

/** The board modules each bundle swaps for a seam of its own, by their path under src/. */
const CLIENT_SWAPS = {
  "src/components/basics/DragArea/DragArea.tsx": "drag-area.tsx",
};
const BASELINE_SWAPS = {
  ...CLIENT_SWAPS,
  "src/utils/board/column-paging.ts": "all-cards.ts",
  "src/utils/board/schedule-rebuild.ts": "rebuild-at-once.ts",
};

/** Sends every import of a swapped module to its seam, except the seam's own imports. */
function swapModules(swaps) {
  const targets = new Map(
    Object.entries(swaps).map(([from, to]) => [path.join(root, from), path.join(SEAMS, to)]),
  );
  return {
    name: "board-bench-swaps",
    enforce: "pre",
    async resolveId(source, importer, options) {
      if (!importer || importer.startsWith(SEAMS)) return null;
      const resolved = await this.resolve(source, importer, { ...options, skipSelf: true });
      const seam = resolved && targets.get(resolved.id);
      return seam ?? resolved;
    },
  };
}

/** The page half, bundled by the client's own bundler in production mode; script and styles. */
async function bundlePage(swaps) {
  const [result] = [].concat(
    await build({
      configFile: false,
      root,
      mode: "production",
      logLevel: "warn",
      plugins: [react(), swapModules(swaps)],
      resolve: { alias: [{ find: /^~\/tindral/, replacement: path.join(root, "src/tindral") }] },
      define: { "process.env.NODE_ENV": JSON.stringify("production") },
      build: {
        write: false,
        minify: false,
        assetsInlineLimit: Number.MAX_SAFE_INTEGER,
        lib: {
          entry: path.join(root, "bench/board-page.tsx"),
          formats: ["iife"],
          name: "boardBench",
        },
      },
    }),
  );
  const script = result.output.find((file) => file.type === "chunk").code;
  const styles = result.output
    .filter((file) => file.type === "asset" && file.fileName.endsWith(".css"))
    .map((file) => String(file.source))
    .join("\n");
  return { script, styles };
}

// React calls this hook after every commit, production builds included; the page reads the
// commit times from it. It must exist before React loads.
const COMMIT_HOOK = `
window.__boardBenchCommits = { times: [] };
window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
  supportsFiber: true,
  renderers: new Map(),
  inject() { return 1; },
  onCommitFiberRoot() { window.__boardBenchCommits.times.push(performance.now()); },
  onCommitFiberUnmount() {},
  onPostCommitFiberRoot() {},
  checkDCE() {},
};`;

/**
 * A blank page per board, served with the isolation headers that give performance.now() its
 * fine resolution, at a laptop's screen size; nothing leaves the browser.
 */
async function runInPage(browser, bundle, name) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const isolation = {
    "cross-origin-opener-policy": "same-origin",
    "cross-origin-embedder-policy": "require-corp",
  };
  const html =
    `<!doctype html><html><head><meta charset="utf-8"><style>${bundle.styles}</style>` +
    `<script>${COMMIT_HOOK}</script></head>` +
    '<body><div id="root"></div><script src="/bench.js"></script></body></html>';
  await page.route(`${PAGE_ORIGIN}/**`, (route) => {
    const { pathname } = new URL(route.request().url());
    if (pathname === "/bench.js") {
      return route.fulfill({
        status: 200,
        headers: isolation,
        contentType: "text/javascript",
        body: bundle.script,
      });
    }
    if (pathname === "/") {
      return route.fulfill({
        status: 200,
        headers: isolation,
        contentType: "text/html",
        body: html,
      });
    }
    return route.fulfill({ status: 404, headers: isolation, body: "" });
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
  let figures;
  try {
    figures = await page.evaluate((count) => globalThis.runBoard(count), drops);
  } catch (error) {
    throw new Error(
      `the ${name} board failed: ${error.message}; page errors: ${errors.join("; ")}`,
    );
  }
  await page.close();
  if (errors.length > 0) throw new Error(`the ${name} board logged errors: ${errors.join("; ")}`);
  return figures;
}

const client = await bundlePage(CLIENT_SWAPS);
const baseline = await bundlePage(BASELINE_SWAPS);
const browser = await chromium.launch({
  executablePath: process.env.QUORVIA_CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--no-first-run"],
});
let ours;
let naive;
try {
  ours = await runInPage(browser, client, "client");
  naive = await runInPage(browser, baseline, "baseline");
} finally {
  await browser.close();
}
const agree = ours.fingerprint === naive.fingerprint;

const ms = (value) => `${value.toFixed(1)} ms`;
// The share of the baseline's figure; a baseline of zero has no share to show.
const ratio = (value, base) => (base > 0 ? `${(value / base).toPrecision(3)}x` : "n/a");
const firstBuild = (f) =>
  `first cards ${ms(f.firstBuild.firstCardsMs)}, last commit ${ms(f.firstBuild.settledMs)}, ` +
  `longest task ${ms(f.firstBuild.longestTaskMs)}, ${f.firstBuild.tasksOver50} tasks over 50 ms`;
const dropLine = (f) =>
  `handler call: median ${ms(f.drops.handlerMedianMs)}; card shown: median ${ms(f.drops.shownMedianMs)}, p95 ${ms(f.drops.shownP95Ms)}, ` +
  `longest ${ms(f.drops.shownLongestMs)}; last commit: median ${ms(f.drops.settledMedianMs)}, ` +
  `p95 ${ms(f.drops.settledP95Ms)}, longest ${ms(f.drops.settledLongestMs)}; ` +
  `${f.drops.longTasks} long tasks (longest ${ms(f.drops.longestTaskMs)})`;

console.log(
  `board: ${ours.tasks} tasks in ${ours.columns} state columns, cache filled in ` +
    `${ms(ours.fillMs)}, its first read of the task list alone ${ms(ours.firstReadMs)}; ` +
    `${ours.cardsShown} cards mounted (baseline: ${naive.cardsShown}); ` +
    `${ours.drops.count} card drops through the board's drop handler, each answered by a ` +
    `stand-in service on the next task`,
);
console.log(
  "baseline: the same board without column paging and with every rebuild at once " +
    "(no yielding, no idle-time first build)",
);
console.log(`both boards end with the same tasks in the same columns: ${agree ? "yes" : "NO"}`);
console.log(`  first build, client:   ${firstBuild(ours)}`);
console.log(`  first build, baseline: ${firstBuild(naive)}`);
console.log(
  `  first build, ratio: first cards ${ratio(ours.firstBuild.firstCardsMs, naive.firstBuild.firstCardsMs)}, ` +
    `longest task ${ratio(ours.firstBuild.longestTaskMs, naive.firstBuild.longestTaskMs)}`,
);
console.log(`  drops, client:   ${dropLine(ours)}`);
console.log(`  drops, baseline: ${dropLine(naive)}`);
console.log(
  `  drops, ratio: card shown median ${ratio(ours.drops.shownMedianMs, naive.drops.shownMedianMs)}, ` +
    `p95 ${ratio(ours.drops.shownP95Ms, naive.drops.shownP95Ms)}; last commit median ` +
    `${ratio(ours.drops.settledMedianMs, naive.drops.settledMedianMs)}; longest task ` +
    `${ratio(ours.drops.longestTaskMs, naive.drops.longestTaskMs)}`,
);
const met = (ok) => (ok ? "met" : "MISSED");
console.log(
  `goal: first build with no task over 100 ms: ` +
    `${met(ours.firstBuild.longestTaskMs <= 100)}; a drop shown in under 16 ms median: ` +
    `${met(ours.drops.shownMedianMs < 16)}; no task over 50 ms across the drops: ` +
    `${met(ours.drops.longTasks === 0)}`,
);
if (!agree) process.exitCode = 1;
