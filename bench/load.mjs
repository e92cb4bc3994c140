// A small keep-alive HTTP load generator: `connections` parallel clients request `url` for
// `durationMs` and report throughput and latency percentiles. A GET unless `method` is given;
// `headers` and `body` go with every request.
import http from "node:http";

export async function measure(
  url,
  { connections = 16, durationMs = 3000, method = "GET", headers = {}, body } = {},
) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: connections });
  const latencies = [];
  let errors = 0;
  const deadline = performance.now() + durationMs;

  const once = () =>
    new Promise((resolve) => {
      const started = performance.now();
      http
        .request(url, { agent, method, headers }, (response) => {
          response.resume();
          response.on("end", () => {
            if (response.statusCode === 200) latencies.push(performance.now() - started);
            else errors += 1;
            resolve();
          });
        })
        .on("error", () => {
          errors += 1;
          resolve();
        })
        .end(body);
    });

  const client = async () => {
    while (performance.now() < deadline) await once();
  };
  const begun = performance.now();
  await Promise.all(Array.from({ length: connections }, client));
  const elapsedSeconds = (performance.now() - begun) / 1000;
  agent.destroy();
  latencies.sort((a, b) => a - b);
  const percentile = (p) =>
    latencies[Math.min(latencies.length - 1, Math.floor(p * latencies.length))];
  return {
    requests: latencies.length,
    requestsPerSecond: latencies.length / elapsedSeconds,
    p50Ms: percentile(0.5),
    p99Ms: percentile(0.99),
    errors,
  };
}
