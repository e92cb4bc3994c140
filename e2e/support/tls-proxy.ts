// An HTTPS front for the service, as a deployment's load balancer would be: TLS with a
// certificate made here by openssl, HTTP and WebSocket upgrades passed through with their Host.
import { execFileSync } from "node:child_process";
import { createHash, X509Certificate } from "node:crypto";
import { readFileSync } from "node:fs";
import http from "node:http";
import https from "node:https";
import net from "node:net";
import path from "node:path";
import type { AddressInfo } from "node:net";

export interface Certificate {
  key: Buffer;
  cert: Buffer;
  /** Base64 SHA-256 of the public key, the form Chromium's certificate pinning flag takes. */
  spkiHash: string;
}

/** A self-signed certificate for `domain` and every sub-domain of it. */
export function makeCertificate(directory: string, domain: string): Certificate {
  const keyFile = path.join(directory, "tls.key");
  const certFile = path.join(directory, "tls.crt");
  execFileSync(
    "openssl",
    [
      ...["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1"],
      ...["-keyout", keyFile, "-out", certFile, "-subj", `/CN=${domain}`],
      ...["-addext", `subjectAltName=DNS:${domain},DNS:*.${domain}`],
    ],
    { stdio: "ignore" },
  );
  const cert = readFileSync(certFile);
  const publicKey = new X509Certificate(cert).publicKey.export({ type: "spki", format: "der" });
  return {
    key: readFileSync(keyFile),
    cert,
    spkiHash: createHash("sha256").update(publicKey).digest("base64"),
  };
}

export interface TlsProxy {
  port: number;
  close(): Promise<void>;
}

/** Listens on a free loopback port and forwards every request to `target` (http://host:port). */
export async function startTlsProxy(certificate: Certificate, target: string): Promise<TlsProxy> {
  const upstream = new URL(target);
  const server = https.createServer({ key: certificate.key, cert: certificate.cert });
  server.on("request", (request, response) => {
    const forwarded = http.request(
      {
        host: upstream.hostname,
        port: upstream.port,
        path: request.url,
        method: request.method,
        headers: request.headers,
      },
      (answer) => {
        response.writeHead(answer.statusCode ?? 502, answer.headers);
        answer.pipe(response);
      },
    );
    forwarded.on("error", () => response.writeHead(502).end());
    request.pipe(forwarded);
  });
  server.on("upgrade", (request, socket, head) => {
    const service = net.connect(Number(upstream.port), upstream.hostname, () => {
      const headers = Object.entries(request.headers)
        .map(([name, value]) => `${name}: ${Array.isArray(value) ? value.join(", ") : value}`)
        .join("\r\n");
      service.write(`${request.method} ${request.url} HTTP/1.1\r\n${headers}\r\n\r\n`);
      service.write(head);
      service.pipe(socket);
      socket.pipe(service);
    });
    const close = () => {
      service.destroy();
      socket.destroy();
    };
    service.on("error", close);
    socket.on("error", close);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    port: (server.address() as AddressInfo).port,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
