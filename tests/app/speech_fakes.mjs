// The speech side of the whole-app tests: TLS fakes of the synthesis and audio download services
// and of the recognition service (each with its own certificate, to be trusted through
// VANTU_CA_FILE), a fake player on PATH that records what it plays, and a HOME whose .asoundrc
// makes ALSA's default device a `plug` over a `file` PCM of known samples (no sound card, no
// sound server).
import { execFileSync } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import https from "node:https";
import path from "node:path";

export const SYNTHESIS_PATH = "/api/v1/services/audio/tts/SpeechSynthesizer";
export const RECOGNITION_SECRET_ID = "AKIDvoice";
export const RECOGNITION_SECRET_KEY = "voice-secret";

/** Stereo S16 frames the microphone delivers first. */
const INPUT = [1000, 3000, -2000, -4000, 12000, -12000, 32767, 32767];

/** A self-signed certificate for 127.0.0.1 (and `dnsNames`) in `folder`; answers {key, cert} files. */
function selfSignedCertificate(folder, dnsNames = []) {
  const key = path.join(folder, "key.pem");
  const cert = path.join(folder, "cert.pem");
  const names = ["IP:127.0.0.1", ...dnsNames.map((n) => `DNS:${n}`)].join(",");
  execFileSync("openssl", [
    "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert,
    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", `subjectAltName=${names}`,
    "-addext", "basicConstraints=critical,CA:TRUE",
  ], { stdio: "ignore" });
  return { key, cert };
}

const stopper = (server) => () => new Promise((resolve) => (server.closeAllConnections(), server.close(resolve)));

/**
 * The synthesis service and audio downloads: an HTTPS server on 127.0.0.1 (also ws1.localhost)
 * answering `routes[path](request)` = {status, type, body, delay, until}; others 404. An answer
 * goes out `delay` ms after the request and not before the promise `until` has settled. Answers
 * { port, ca, requests, stop() }.
 */
export async function startTlsFake(folder, routes) {
  const { key, cert } = selfSignedCertificate(folder, ["ws1.localhost"]);
  const requests = [];
  const server = https.createServer({ key: readFileSync(key), cert: readFileSync(cert) }, (req, res) => {
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", () => {
      const request = { method: req.method, path: req.url, body: Buffer.concat(chunks).toString("utf8"), headers: req.headers };
      requests.push(request);
      const route = routes[req.url];
      const answer = route ? route(request) : { status: 404, body: "" };
      const send = () => {
        res.writeHead(answer.status ?? 200, { "content-type": answer.type ?? "audio/mpeg" });
        res.end(answer.body);
      };
      Promise.resolve(answer.until).finally(() => setTimeout(send, answer.delay ?? 0));
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { port: server.address().port, ca: cert, requests, stop: stopper(server) };
}

/** The environment that points the read-aloud commands at a `startTlsFake` server. */
export const synthesisEnv = (fake) => ({
  DASHSCOPE_API_KEY: "sk-app-test",
  DASHSCOPE_TTS_WORKSPACE_ID: "ws1",
  DASHSCOPE_TTS_HOST: `localhost:${fake.port}`,
});

/** A recognition service over TLS that answers every request with `result`. */
export async function startFakeRecognition(folder, result) {
  const { key, cert } = selfSignedCertificate(folder);
  const requests = [];
  const server = https.createServer({ cert: readFileSync(cert), key: readFileSync(key) }, (req, res) => {
    const chunks = [];
    req.on("data", (chunk) => chunks.push(chunk));
    req.on("end", () => {
      requests.push({ method: req.method, url: req.url, rawHeaders: req.rawHeaders, headers: req.headers, body: Buffer.concat(chunks) });
      const body = JSON.stringify({ Response: { Result: result, RequestId: "req-voice" } });
      res.writeHead(200, { "content-type": "application/json", "content-length": Buffer.byteLength(body) });
      res.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const host = `127.0.0.1:${server.address().port}`;
  return {
    host,
    ca: cert,
    requests,
    env: { TENCENT_ASR_HOST: host, VANTU_CA_FILE: cert, TENCENT_SECRET_ID: RECOGNITION_SECRET_ID, TENCENT_SECRET_KEY: RECOGNITION_SECRET_KEY },
    stop: stopper(server),
  };
}

/** Gives `home` a microphone: an .asoundrc whose default device reads INPUT's samples. */
export function writeSoundConfig(home) {
  const input = path.join(home, "input.raw");
  const bytes = Buffer.alloc(INPUT.length * 2);
  INPUT.forEach((s, i) => bytes.writeInt16LE(s, 2 * i));
  writeFileSync(input, bytes);
  writeFileSync(
    path.join(home, ".asoundrc"),
    `pcm.!default {
  type plug
  slave { pcm "injected" format S16_LE rate 44100 channels 2 }
}
pcm.injected {
  type file
  slave.pcm "silent"
  file "/dev/null"
  infile "${input}"
  format "raw"
}
pcm.silent { type null }
`,
  );
}

/** Whether process `pid` still runs. */
export function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

/**
 * A fake player in `folder`/bin (put it first on PATH): it records its process id and arguments,
 * then plays "for a long time". Answers { bin, players() } with players() = [{pid, args}] so far,
 * and stop(), which kills the ones still playing.
 */
export function installFakePlayer(folder) {
  const bin = path.join(folder, "bin");
  const plays = path.join(folder, "plays");
  mkdirSync(bin, { recursive: true });
  writeFileSync(path.join(bin, "gst-play-1.0"), `#!/bin/sh\necho "$$ $*" >> '${plays}'\nexec sleep 60\n`);
  chmodSync(path.join(bin, "gst-play-1.0"), 0o755);
  const players = () =>
    existsSync(plays)
      ? readFileSync(plays, "utf8").trim().split("\n").map((line) => {
          const [pid, ...args] = line.split(" ");
          return { pid: Number(pid), args };
        })
      : [];
  return {
    bin,
    players,
    stop() {
      for (const { pid } of players()) if (alive(pid)) process.kill(pid, "SIGKILL");
    },
  };
}
