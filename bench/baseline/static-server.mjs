// Baseline for the static-file benchmark: Node's own HTTP server answering client routes
// with index.html read from disk, as a plain single-process server would.
import http from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";

const [distDir] = process.argv.slice(2);
const server = http.createServer(async (request, response) => {
  const body = await readFile(path.join(distDir, "index.html"));
  response.writeHead(200, {
    "content-type": "text/html; charset=utf-8",
    "cache-control": "no-cache",
  });
  response.end(body);
});
server.listen(0, "127.0.0.1", () => {
  console.log(
    JSON.stringify({ msg: "listening", url: `http://127.0.0.1:${server.address().port}` }),
  );
});
process.on("SIGTERM", () => server.close(() => process.exit(0)));
