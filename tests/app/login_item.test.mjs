// Start-up housekeeping and launch at login in the real executable under Xvfb + openbox: the
// Dock's repeated entries, the login item with its XDG autostart entry, and the account menu's
// switch clicked with the pointer.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, realpathSync } from "node:fs";
import path from "node:path";
import { appFixture } from "./fixture.mjs";
import { barExecutable, tempDir, waitFor } from "./harness.mjs";

const dockFile = (home) => path.join(home, "Library/Preferences/com.apple.dock.plist");
const launchAgent = (home) => path.join(home, "Library/LaunchAgents/Vantu.plist");
const autostartEntry = (home) => path.join(home, ".config/autostart/Vantu.desktop");

const tile = (bundle, label) => ({ "tile-data": { "bundle-identifier": bundle, "file-label": label } });

/** Writes (or reads back) a property list through Python's plistlib, binary on disk. */
function writeBinaryPlist(file, value) {
  mkdirSync(path.dirname(file), { recursive: true });
  execFileSync("python3", ["-c", "import json,plistlib,sys; plistlib.dump(json.load(sys.stdin), open(sys.argv[1], 'wb'), fmt=plistlib.FMT_BINARY)", file], {
    input: JSON.stringify(value),
  });
}
function readPlist(file) {
  const script = "import json,plistlib,sys; d=open(sys.argv[1],'rb').read(); print(json.dumps([d[:8].decode('latin-1'), plistlib.loads(d)]))";
  const [magic, value] = JSON.parse(execFileSync("python3", ["-c", script, file], { encoding: "utf8" }));
  return { magic, value };
}

describe("start-up housekeeping and launch at login", () => {
  const app = appFixture();
  let bar;
  let home;

  app.setUp(async () => {
    await app.display();
    home = tempDir("vantu-home-");
    writeBinaryPlist(dockFile(home), {
      orientation: "left",
      "recent-apps": [
        tile("com.kelmar.vantudesk", "Vantu"),
        tile("org.example.editor", "Editor"),
        tile("com.kelmar.vantudesk", "Vantu"),
        tile("com.kelmar.vantudesk", "Vantu"),
      ],
    });
    bar = app.bar({ home });
    await bar.ready();
  });

  test("the Dock keeps one entry of the application and the login item is written and loaded", async () => {
    await bar.waitForLines("[dock] 已去重 Vantu recent-apps: 4 → 2");
    const dock = readPlist(dockFile(home));
    assert.equal(dock.magic, "bplist00");
    assert.deepEqual(dock.value, {
      orientation: "left",
      "recent-apps": [tile("com.kelmar.vantudesk", "Vantu"), tile("org.example.editor", "Editor")],
    });

    await bar.waitForLines("[autostart] 已安装防双开 LaunchAgent");
    const agent = readFileSync(launchAgent(home), "utf8");
    assert.equal(agent.split("\n").length, 17, "sixteen lines, each ended by a newline");
    assert.match(agent, /<string>sleep 8; \/usr\/bin\/pgrep -f '\/Applications\/Vantu\.app\/Contents\/MacOS\/vantudesk' &gt;/);
    assert.equal(
      readFileSync(autostartEntry(home), "utf8"),
      `[Desktop Entry]\nType=Application\nName=Vantu\nExec="${realpathSync(barExecutable)}"\nTerminal=false\nX-GNOME-Autostart-enabled=true\n`,
    );
    assert.deepEqual(await bar.call("autostart|is_enabled"), { ok: true, value: true });
  });

  test("the account menu's switch removes the login item and writes it again", async () => {
    const clickOn = (selector, text) => bar.clickOn(selector, text);
    const switchReads = (value) =>
      waitFor(() => bar.probe("rect", { selector: 'button[role="menuitem"][aria-pressed]', text: `开机自启${value}` }), {
        what: `the switch reading ${value}`,
      });

    await clickOn('button[aria-label="登录"]');
    await switchReads("开");

    await clickOn('button[role="menuitem"]', "开机自启开");
    await switchReads("关");
    assert.equal(existsSync(launchAgent(home)), false);
    assert.equal(existsSync(autostartEntry(home)), false);

    await clickOn('button[role="menuitem"]', "开机自启关");
    await switchReads("开");
    assert.equal(readFileSync(launchAgent(home), "utf8").split("\n").length, 17);
    assert.match(readFileSync(autostartEntry(home), "utf8"), /^Exec=".*vantudesk"$/m);
  });
});
