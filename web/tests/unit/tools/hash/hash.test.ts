// @vitest-environment node
import { execFileSync } from "node:child_process";
import { describe, expect, it, vi } from "vitest";
import { newUuid, textDigest, type TextDigest } from "@/tools/hash/hashUuid";
import { hmacSha256Hex } from "@/tools/hash/hmac";
import { crc32Lines, crc32Text, crc32WholeCopyText } from "@/tools/hash/crc32";
import {
  checkFileDigests,
  fileDigests,
  fileSizeText,
  progressText,
  toggleFileDigest,
  type FileDigest,
} from "@/tools/hash/fileHash";
import { aesDecrypt, aesEncrypt, aesEncryptWith } from "@/tools/hash/aes";

// Reference digests from Python's hashlib: hashlib.new(algo, text.encode()).hexdigest()
const DIGESTS: Record<string, Record<TextDigest, string>> = {
  "": {
    md5: "d41d8cd98f00b204e9800998ecf8427e",
    "sha-1": "da39a3ee5e6b4b0d3255bfef95601890afd80709",
    "sha-256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
    "sha-384": "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b",
    "sha-512":
      "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e",
  },
  abc: {
    md5: "900150983cd24fb0d6963f7d28e17f72",
    "sha-1": "a9993e364706816aba3e25717850c26c9cd0d89d",
    "sha-256": "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
    "sha-384": "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7",
    "sha-512":
      "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
  },
  中文: {
    md5: "a7bac2239fcdcb3a067903d8077c4a07",
    "sha-1": "7be2d2d20c106eee0836c9bc2b939890a78e8fb3",
    "sha-256": "72726d8818f693066ceb69afa364218b692e62ea92b385782363780f47529c21",
    "sha-384": "93422ceb8291a69b22f02dc1114c39a287493ad525dcebc77e4019a44eaee2633a85d0f29cd298ee6799048c33a4be0c",
    "sha-512":
      "8b88efc2ebbcbdad5ac2d65af05bec57bda25e71fd5fb25bbd892057a2755fbd05d8d8491cb2946febd5b0f124ffdfbaecf7e34946353c4f1b5ab29545895468",
  },
};

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe("hash-uuid", () => {
  const cases = Object.entries(DIGESTS).flatMap(([text, byAlgo]) =>
    Object.entries(byAlgo).map(([algo, hex]) => [text, algo as TextDigest, hex] as const),
  );
  it.each(cases)("%j with %s gives the reference digest", async (text, algo, hex) => {
    expect(await textDigest(text, algo)).toBe(hex);
  });

  it("makes a new version-4 UUID each time, with or without the platform generator", () => {
    const made = [newUuid(), newUuid(), newUuid({ getRandomValues: (a) => crypto.getRandomValues(a) })];
    for (const u of made) expect(u).toMatch(UUID_V4);
    expect(new Set(made).size).toBe(3);
    const fixed = newUuid({ getRandomValues: <T extends ArrayBufferView | null>(a: T) => {
      new Uint8Array((a as Uint8Array).buffer).fill(0xff);
      return a;
    } });
    expect(fixed).toBe("ffffffff-ffff-4fff-bfff-ffffffffffff");
  });
});

describe("hmac", () => {
  it.each([
    // RFC 4231 test cases 1 and 2
    ["\x0b".repeat(20), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"],
    ["Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"],
    // Python: hmac.new(key.encode(), text.encode(), hashlib.sha256).hexdigest()
    ["密钥", "", "9cfdadd2b279a7fe32f8060cfdeebe268ba0f00107a7780cd62304e818bd7631"],
    ["vantu", "hello", "f640109f474824722f104280087d874d1913df8763a7a083f927305ca602a545"],
  ])("key %j over %j", async (key, text, hex) => {
    expect(await hmacSha256Hex(key, text)).toEqual({ ok: true, hex });
  });
});

describe("crc32", () => {
  // Python: zlib.crc32(text.encode())
  it.each([
    ["123456789", "CBF43926", 3421780262],
    ["", "00000000", 0],
    ["中文", "5A09ED37", 1510599991],
    ["a\r\nb\n", "2A9314D0", 714282192],
  ])("%j gives %s (%d)", (text, hex, decimal) => {
    expect(crc32Text(text, "upper")).toEqual({ hex, decimal });
    expect(crc32Text(text, "lower").hex).toBe(hex.toLowerCase());
  });

  it("copies hex and decimal on two lines in whole mode", () => {
    expect(crc32WholeCopyText(crc32Text("123456789", "upper"))).toBe("CBF43926\n3421780262");
  });

  it("gives one CRC per line, an empty last line after a final break, and the whole", () => {
    const r = crc32Lines("a\r\nb\n", "upper");
    expect(r.lines).toEqual([
      { number: 1, hex: "E8B7BE43" },
      { number: 2, hex: "71BEEFF9" },
      { number: 3, hex: "00000000" },
    ]);
    expect(r.total).toEqual({ hex: "2A9314D0", decimal: 714282192 });
    expect(r.summaryText).toBe("L1: E8B7BE43\nL2: 71BEEFF9\nL3: 00000000\n整体: 2A9314D0");
  });
});

describe("against Python's hashlib, hmac and zlib, run now", () => {
  // Texts that reach the multi-byte, long-block and padding-boundary paths of each algorithm.
  const TEXTS = ["", "a", "Vantu 工具", "😀 emoji and \u0000 nul", "x".repeat(55), "y".repeat(64), "行\r\n".repeat(300)];
  const KEYS = ["k", "密钥", "z".repeat(64), "z".repeat(65)];
  const REFERENCE = `
import hashlib, hmac, json, sys, zlib
req = json.loads(sys.stdin.read())
print(json.dumps({
  "digests": [{a: hashlib.new(a.replace("-", ""), t.encode()).hexdigest() for a in req["algos"]} for t in req["texts"]],
  "hmacs": [[hmac.new(k.encode(), t.encode(), hashlib.sha256).hexdigest() for t in req["texts"]] for k in req["keys"]],
  "crcs": [zlib.crc32(t.encode()) for t in req["texts"]],
}))`;
  const ALGOS: TextDigest[] = ["md5", "sha-1", "sha-256", "sha-384", "sha-512"];
  const reference = JSON.parse(
    execFileSync("/usr/bin/python3", ["-c", REFERENCE], {
      input: JSON.stringify({ texts: TEXTS, keys: KEYS, algos: ALGOS }),
      encoding: "utf8",
    }),
  ) as { digests: Record<TextDigest, string>[]; hmacs: string[][]; crcs: number[] };

  it.each(TEXTS.map((text, i) => [text.slice(0, 12), i]))("digests of %j", async (_, i) => {
    for (const algo of ALGOS) expect([algo, await textDigest(TEXTS[i], algo)]).toEqual([algo, reference.digests[i][algo]]);
  });

  it.each(KEYS.map((key, k) => [key.slice(0, 8), k]))("HMAC-SHA256 under the key %j", async (_, k) => {
    const signed = await Promise.all(TEXTS.map((text) => hmacSha256Hex(KEYS[k], text)));
    expect(signed).toEqual(reference.hmacs[k].map((hex) => ({ ok: true, hex })));
  });

  it("CRC-32 of every text", () => {
    expect(TEXTS.map((text) => crc32Text(text, "lower"))).toEqual(
      reference.crcs.map((decimal) => ({ hex: decimal.toString(16).padStart(8, "0"), decimal })),
    );
  });
});

describe("file-hash", () => {
  const MiB = 1024 * 1024;
  const blob = (parts: Uint8Array[]) => new Blob(parts as BlobPart[]);

  it.each([
    [600 * 1000 * 1000, ["md5"], { error: "文件超过 512MB，请缩小后再算" }],
    [512 * MiB, ["sha-256"], { warning: "大文件建议只算 MD5" }],
    [300 * 1000 * 1000, ["md5", "sha-256"], { warning: "大文件建议只算 MD5" }],
    [300 * 1000 * 1000, ["md5"], {}],
    [256 * MiB, ["sha-1"], {}],
    [10, [], { error: "请至少选择一种算法" }],
  ] as [number, FileDigest[], object][])("size %d with %j", (size, algos, verdict) => {
    expect(checkFileDigests(size, algos)).toEqual(verdict);
  });

  it("refuses a missing file", async () => {
    expect(await fileDigests(null, ["md5"])).toEqual({ ok: false, error: "请先选择文件" });
  });

  it("digests an empty file and reports full progress", async () => {
    const progress: number[] = [];
    const r = await fileDigests(blob([]), ["sha-512", "md5", "sha-1"], (p) => progress.push(p));
    expect(r.ok && r.results.map(({ algo, hex }) => [algo, hex])).toEqual([
      ["sha-512", DIGESTS[""]["sha-512"]],
      ["md5", DIGESTS[""].md5],
      ["sha-1", DIGESTS[""]["sha-1"]],
    ]);
    expect(progress).toEqual([1]);
    expect(r.ok && "warning" in r).toBe(false);
  });

  it("hashes MD5 over 4 MiB slices with rising progress", async () => {
    // 9 MiB of "abc" repeated; references from Python: hashlib.md5(b"abc" * (3 * MiB)).hexdigest()
    const bytes = new TextEncoder().encode("abc".repeat(3 * MiB));
    const progress: number[] = [];
    const r = await fileDigests(blob([bytes]), ["md5", "sha-256"], (p) => progress.push(p));
    expect(progress).toEqual([4 / 9, 8 / 9, 1]);
    expect(r.ok && r.results.map((x) => x.hex)).toEqual([
      "2950acce7b323ad1a81b06d1396a9ad8",
      "ea7b071d9e49e6e424948c19770b1a2c225636b132af4c0e3e0b9f60ce076461",
    ]);
    expect(progressText(4 / 9)).toBe("进度 44%");
  });

  it("stops reading at the next slice once the run is aborted", async () => {
    const controller = new AbortController();
    const progress: number[] = [];
    const read = vi.fn();
    const big = blob([new Uint8Array(9 * MiB)]);
    const watched = { size: big.size, slice: (a: number, b: number) => (read(), big.slice(a, b)), arrayBuffer: () => (read(), big.arrayBuffer()) };
    const abortAfterFirst = (p: number) => {
      progress.push(p);
      controller.abort();
    };
    const r = await fileDigests(watched as unknown as Blob, ["md5", "sha-256"], abortAfterFirst, controller.signal);
    expect(r.ok).toBe(false);
    expect(progress).toEqual([4 / 9]);
    expect(read).toHaveBeenCalledTimes(1);
  });

  it("ends with a message when the file cannot be read", async () => {
    const broken = { size: 5, slice: () => broken, arrayBuffer: () => Promise.reject(new Error("gone")) };
    expect(await fileDigests(broken as unknown as Blob, ["sha-1"])).toEqual({ ok: false, error: "文件读取失败" });
  });

  it("toggles algorithms in click order", () => {
    expect(toggleFileDigest(["md5", "sha-256"], "md5")).toEqual(["sha-256"]);
    expect(toggleFileDigest(["sha-256"], "md5")).toEqual(["sha-256", "md5"]);
  });

  it.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [MiB, "1.00 MB"],
    [300 * 1000 * 1000, "286.10 MB"],
    [1024 * MiB, "1.00 GB"],
  ])("size %d reads %s", (n, text) => {
    expect(fileSizeText(n)).toBe(text);
  });
});

describe("aes", () => {
  const SALT = Uint8Array.from({ length: 16 }, (_, i) => i);
  const IV = Uint8Array.from({ length: 12 }, (_, i) => 100 + i);
  // Made with Python's cryptography package:
  //   key = PBKDF2HMAC(SHA256(), 32, salt, 100000).derive(password.encode())
  //   base64(salt + iv + AESGCM(key).encrypt(iv, text.encode(), None))
  const PY_FIXED = "AAECAwQFBgcICQoLDA0OD2RlZmdoaWprbG1ub3l4Ug6tPsiNstZe83c0I5Wbt+ksXvfCKU0OalE27A==";
  const PY_OTHER = "qqqqqqqqqqqqqqqqqqqqqlVVVVVVVVVVVVVVVRdYikbsBUi2jBlthTTMEzChb7B4X5lWEJe+uw==";

  it("writes exactly the bytes an independent implementation writes", async () => {
    expect(await aesEncryptWith("你好, Vantu!", "密码123", SALT, IV)).toEqual({ ok: true, output: PY_FIXED });
  });

  it("reads text encrypted elsewhere", async () => {
    expect(await aesDecrypt(` ${PY_OTHER}\n`, "pw")).toEqual({ ok: true, output: "second text" });
  });

  it("encrypts the same text twice differently, and both decrypt", async () => {
    const a = await aesEncrypt("同一段文字", "pw");
    const b = await aesEncrypt("同一段文字", "pw");
    if (!a.ok || !b.ok) throw new Error("encryption failed");
    expect(a.output).not.toBe(b.output);
    for (const out of [a.output, b.output]) expect(await aesDecrypt(out, "pw")).toEqual({ ok: true, output: "同一段文字" });
  });

  const changed = PY_FIXED.slice(0, 50) + (PY_FIXED[50] === "A" ? "B" : "A") + PY_FIXED.slice(51);
  it.each([
    ["wrong password", PY_FIXED, "密码124"],
    ["truncated text", PY_FIXED.slice(0, 40), "密码123"],
    ["a changed character", changed, "密码123"],
    ["28 bytes only", "AAECAwQFBgcICQoLDA0OD2RlZmdoaWprbG1ubw==", "密码123"],
    ["not Base64", "这不是密文", "密码123"],
  ])("%s gives 密码错误或密文损坏", async (_, text, password) => {
    expect(await aesDecrypt(text, password)).toEqual({ ok: false, error: "密码错误或密文损坏" });
  });

  it.each([
    [() => aesEncrypt("", "pw"), "请输入明文"],
    [() => aesEncrypt("x", ""), "请输入密码"],
    [() => aesDecrypt("  ", "pw"), "请输入密文"],
    [() => aesDecrypt(PY_FIXED, ""), "请输入密码"],
  ])("missing input %#", async (run, error) => {
    expect(await run()).toEqual({ ok: false, error });
  });
});
