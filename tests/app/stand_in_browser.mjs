// The desktop's default browser for http(s) in a test's HOME: a script registered as the handler
// of both schemes that records each address it is given, one a line.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

/** Installs the stand-in browser under `home`; answers a function listing the addresses it got. */
export function installStandInBrowser(home) {
  const record = path.join(home, "browser.record");
  const script = path.join(home, "bin", "browser");
  mkdirSync(path.dirname(script), { recursive: true });
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$@" >> '${record}'\n`, { mode: 0o755 });
  const apps = path.join(home, ".local/share/applications");
  mkdirSync(apps, { recursive: true });
  writeFileSync(
    path.join(apps, "vantu-test-browser.desktop"),
    `[Desktop Entry]\nType=Application\nName=Test Browser\nExec=${script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`,
  );
  mkdirSync(path.join(home, ".config"), { recursive: true });
  writeFileSync(
    path.join(home, ".config/mimeapps.list"),
    "[Default Applications]\nx-scheme-handler/https=vantu-test-browser.desktop\nx-scheme-handler/http=vantu-test-browser.desktop\n",
  );
  return () => (existsSync(record) ? readFileSync(record, "utf8").trim().split("\n") : []);
}
