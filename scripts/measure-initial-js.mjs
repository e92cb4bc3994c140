#!/usr/bin/env node
// Measures the JavaScript a browser loads for "/signin" from a finished client build, and checks
// that every view loaded on demand still has a chunk of its own.
//
//   node scripts/measure-initial-js.mjs [build directory, default dist] [--limit BYTES]
//
// The build must carry its Vite manifest (`vite build --manifest`, in .vite/manifest.json).
// Sizes are gzip at zlib's default level. Exits 1 when a check fails or the total is over --limit.
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const SHELL = "index.html";
const SIGN_IN_VIEW = "src/routes/views/SignInPage.tsx";
// `import("./x")` / `import("../x")` in our own code: the views loaded on demand.
const RELATIVE_DYNAMIC_IMPORT = /\bimport\(\s*["'](\.{1,2}\/[^"']+)["']\s*\)/g;
const SOURCE_EXTENSIONS = [".tsx", ".ts", ".jsx", ".js"];

function parseArguments(argv) {
  const options = { buildDir: "dist", limit: null };
  for (let index = 0; index < argv.length; index++) {
    const argument = argv[index];
    if (argument === "--limit") {
      options.limit = Number(argv[++index]);
      if (!Number.isInteger(options.limit)) throw new Error("--limit needs a number of bytes");
    } else if (argument.startsWith("-")) {
      throw new Error(`unknown option ${argument}`);
    } else {
      options.buildDir = argument;
    }
  }
  return options;
}

function readManifest(buildDir) {
  const file = path.join(buildDir, ".vite", "manifest.json");
  try {
    return JSON.parse(readFileSync(file, "utf8"));
  } catch (error) {
    throw new Error(`cannot read ${file} (build with --manifest): ${error.message}`);
  }
}

function manifestEntry(manifest, key) {
  const chunk = manifest[key];
  if (!chunk) throw new Error(`the manifest has no entry for ${key}`);
  return chunk;
}

/** Files of a chunk and of everything it imports statically (what Vite preloads with it). */
function staticClosure(manifest, key, files = new Set()) {
  const chunk = manifestEntry(manifest, key);
  if (files.has(chunk.file)) return files;
  files.add(chunk.file);
  for (const imported of chunk.imports ?? []) staticClosure(manifest, imported, files);
  return files;
}

/** Scripts the built page shell names: its entry and its module preloads. */
function shellScripts(buildDir) {
  const html = readFileSync(path.join(buildDir, SHELL), "utf8");
  const scripts = new Set();
  for (const [tag] of html.matchAll(/<(script|link)\b[^>]*>/g)) {
    const isEntry = /^<script\b/.test(tag) && /\btype="module"/.test(tag);
    const isPreload = /^<link\b/.test(tag) && /\brel="modulepreload"/.test(tag);
    const address = tag.match(/\b(?:src|href)="\/?([^"]+)"/)?.[1];
    if ((isEntry || isPreload) && address) scripts.add(address);
  }
  return scripts;
}

function sourceFiles(directory) {
  return readdirSync(directory, { withFileTypes: true, recursive: true })
    .filter((entry) => entry.isFile() && /\.(tsx?|jsx?)$/.test(entry.name))
    .filter((entry) => !/\.test\.(tsx?|jsx?)$/.test(entry.name))
    .map((entry) => path.join(entry.parentPath, entry.name));
}

function resolveSource(fromFile, specifier) {
  const base = path.resolve(path.dirname(fromFile), specifier);
  const candidates = [base, ...SOURCE_EXTENSIONS.map((extension) => base + extension)];
  for (const candidate of candidates) {
    try {
      readFileSync(candidate);
      return path.relative(ROOT, candidate).split(path.sep).join("/");
    } catch {
      // try the next extension
    }
  }
  throw new Error(`${path.relative(ROOT, fromFile)}: cannot resolve ${specifier}`);
}

/** Every module of ours that the client imports on demand, with the file that imports it. */
function onDemandModules() {
  const modules = new Map();
  for (const file of sourceFiles(path.join(ROOT, "src"))) {
    for (const [, specifier] of readFileSync(file, "utf8").matchAll(RELATIVE_DYNAMIC_IMPORT)) {
      modules.set(resolveSource(file, specifier), path.relative(ROOT, file));
    }
  }
  return modules;
}

/** Problems with the on-demand chunks: each must be a dynamic entry, alone, and not loaded at boot. */
function checkOnDemandChunks(manifest, bootFiles) {
  const problems = [];
  const owners = new Map();
  const modules = onDemandModules();
  for (const [module, importer] of modules) {
    const chunk = manifest[module];
    if (!chunk) {
      problems.push(`${module} (imported by ${importer}) has no chunk of its own`);
      continue;
    }
    if (!chunk.isDynamicEntry) problems.push(`${module} is not loaded on demand`);
    if (bootFiles.has(chunk.file)) problems.push(`${module} is in the boot files (${chunk.file})`);
    if (owners.has(chunk.file)) {
      problems.push(`${module} shares ${chunk.file} with ${owners.get(chunk.file)}`);
    }
    owners.set(chunk.file, module);
  }
  return { count: modules.size, problems };
}

function gzipSize(buildDir, file) {
  return gzipSync(readFileSync(path.join(buildDir, file))).length;
}

function main() {
  const { buildDir: buildArgument, limit } = parseArguments(process.argv.slice(2));
  const buildDir = path.resolve(buildArgument);
  const manifest = readManifest(buildDir);

  const bootFiles = staticClosure(manifest, SHELL);
  const shellFiles = shellScripts(buildDir);
  const problems = [];
  for (const file of shellFiles) {
    if (!bootFiles.has(file)) problems.push(`${SHELL} loads ${file}, which the manifest does not`);
  }
  for (const file of bootFiles) {
    if (!shellFiles.has(file)) problems.push(`${SHELL} does not preload ${file}`);
  }

  const signInFiles = staticClosure(manifest, SIGN_IN_VIEW);
  const loaded = [...new Set([...bootFiles, ...signInFiles])].map((file) => ({
    file,
    gzip: gzipSize(buildDir, file),
    via: bootFiles.has(file) ? "boot" : "signin",
  }));
  loaded.sort((a, b) => b.gzip - a.gzip);
  const total = loaded.reduce((sum, { gzip }) => sum + gzip, 0);

  console.log(`JavaScript loaded for "/signin" from ${path.relative(process.cwd(), buildDir)}:`);
  for (const { file, gzip, via } of loaded) {
    console.log(`${String(gzip).padStart(9)}  ${via.padEnd(6)}  ${file}`);
  }
  console.log(`${String(total).padStart(9)}  total (gzip bytes, ${loaded.length} files)`);

  const onDemand = checkOnDemandChunks(manifest, bootFiles);
  problems.push(...onDemand.problems);
  if (limit !== null && total > limit) problems.push(`total ${total} is over the limit ${limit}`);

  if (problems.length > 0) {
    for (const problem of problems) console.error(`FAIL: ${problem}`);
    process.exit(1);
  }
  console.log(`${onDemand.count} views load on demand, each in a chunk of its own`);
}

try {
  main();
} catch (error) {
  console.error(`measure-initial-js: ${error.message}`);
  process.exit(1);
}
