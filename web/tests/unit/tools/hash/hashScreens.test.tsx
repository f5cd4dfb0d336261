import { execFileSync } from "node:child_process";
import { fireEvent, screen, waitFor } from "@testing-library/react";
import AesTool from "@/tools/hash/AesTool";
import Crc32Tool from "@/tools/hash/Crc32Tool";
import FileHashTool from "@/tools/hash/FileHashTool";
import HashUuidTool from "@/tools/hash/HashUuidTool";
import HmacTool from "@/tools/hash/HmacTool";
import { alerts, click, renderTool, settle, type, useFakeClipboard } from "../screenTesting";

const clipboard = useFakeClipboard();
const shown = (name: string) => screen.getByRole("status", { name }).textContent;

// References from Python's hashlib, hmac and zlib.
const TEXT = "Vantu 工具";
const TEXT_DIGESTS = {
  MD5: "5ad26dea7645e03aafdbd04a2ef7a8be",
  "SHA-1": "a61eb5efcc2554efc06439be7ff7599d70e737da",
  "SHA-256": "9d54bbc511aaffea19c81d7f138f1126bf20178cabbab4633cf5050051534f89",
  "SHA-384": "57c5ebc5c60531268f759662d1dcdf8bbe634766aca25ed8e9a7fee83ad649be374319fd5ef81f46c0401ae7210a4c1c",
  "SHA-512":
    "220efde42cfcf86614e4112eef5deb2d884d40e0503fe8f1f56c7310d4dc4c96c2e9440ece5e6936666f27fef67bae6ba1865e25cc1134a4afb470f6f0ae45be",
};

describe("hash-uuid", () => {
  it.each(Object.entries(TEXT_DIGESTS))("%s of a text matches hashlib", async (pill, hex) => {
    renderTool(HashUuidTool);
    type("要计算哈希的文本", TEXT);
    click(pill);
    click("计算 Hash");
    await waitFor(() => expect(shown("Hash")).toBe(hex));
  });

  it("digests the empty text with SHA-256 by default, copies it, and the copy word serves both buttons", async () => {
    renderTool(HashUuidTool);
    expect(screen.queryByRole("status", { name: "Hash" })).toBeNull();
    click("计算 Hash");
    await waitFor(() => expect(shown("Hash")).toBe("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    click("复制");
    await settle();
    expect(screen.getByText("已复制")).toBeInTheDocument();
    click("生成 UUID");
    expect(screen.queryByText("已复制")).toBeNull();
    const first = shown("UUID");
    expect(first).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    click("生成 UUID");
    expect(shown("UUID")).not.toBe(first);
    click("复制 UUID");
    await settle();
    expect(clipboard.current.written).toEqual(["e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", shown("UUID")]);
    expect(screen.getAllByText("已复制")).toHaveLength(1);
  });
});

describe("hmac", () => {
  it.each([
    ["secret", "hello", "88aab3ede8d3adf94d26ab90d3bafd4a2083070c3bcce9c014ee04a443847c0b"],
    ["key", "", "5d5d139563c95b5967b9bd9a8c9b233a9dedb45072794cd232dc1b74832607d0"],
    ["密钥", "要签名", "3aa20e81bec36afccb39268a35e719393695a2c59147ac512512f8ce6ee5ff20"],
  ])("key %j over %j matches Python's hmac", async (key, text, hex) => {
    renderTool(HmacTool);
    type("密钥", key);
    type("要签名的文本", text);
    click("生成 HMAC-SHA256");
    await waitFor(() => expect(shown("签名")).toBe(hex));
  });

  it("opens with a sample key and hello, and keeps the previous signature when signing fails", async () => {
    renderTool(HmacTool);
    expect(screen.getByPlaceholderText("要签名的文本")).toHaveValue("hello");
    click("生成 HMAC-SHA256");
    await waitFor(() => expect(shown("签名")).toBe("88aab3ede8d3adf94d26ab90d3bafd4a2083070c3bcce9c014ee04a443847c0b"));
    const importKey = vi.spyOn(crypto.subtle, "importKey").mockRejectedValueOnce(new Error("no"));
    type("要签名的文本", "other");
    click("生成 HMAC-SHA256");
    await waitFor(() => expect(alerts()).toEqual(["签名失败"]));
    expect(shown("签名")).toBe("88aab3ede8d3adf94d26ab90d3bafd4a2083070c3bcce9c014ee04a443847c0b");
    importKey.mockRestore();
  });
});

describe("file-hash", () => {
  const fileInput = (container: HTMLElement) => container.querySelector('input[type="file"]') as HTMLInputElement;
  const choose = (container: HTMLElement, file: Blob) => fireEvent.change(fileInput(container), { target: { files: [file] } });
  /** A file that says it is large without holding the bytes. */
  const claimed = (name: string, size: number) => {
    const bytes = new Blob(["abc"]);
    return { name, size, type: "", slice: () => bytes, arrayBuffer: () => bytes.arrayBuffer() } as unknown as File;
  };
  const rows = () => screen.queryAllByRole("listitem").map((li) => li.textContent?.replace(/ · \d+ ms/, ""));

  it("digests a chosen file in the chosen order with full progress, and copies a digest", async () => {
    const { container } = renderTool(FileHashTool);
    expect(screen.getByRole("button", { name: "点击或拖拽文件到此处" })).toBeInTheDocument();
    choose(container, new File(["abc".repeat(5)], "样本.txt"));
    expect(screen.getByText("样本.txt（15 B）")).toBeInTheDocument();
    click("SHA-256");
    click("SHA-512");
    click("SHA-1");
    click("计算");
    await waitFor(() => expect(screen.getByRole("button", { name: "计算" })).toBeEnabled());
    expect(rows()).toEqual([
      "MD5复制9e59c31ceba9d5b7cc041baf0431b1c9",
      "SHA-512复制d7e1f842e791fdfffc864f6d870b29a61ebabe58318fb68f3fa21a07d55cb265ddac9c634e3af26790e2887e798d0d6b0e7c3dc072821bfaa992647aa261f306",
      "SHA-1复制26dfad67dc3602dc4dbe5c1a30e54f1d56493ebe",
    ]);
    expect(screen.getByText("进度 100%")).toBeInTheDocument();
    fireEvent.click(screen.getAllByRole("button", { name: "复制" })[2]);
    await settle();
    expect(clipboard.current.written).toEqual(["26dfad67dc3602dc4dbe5c1a30e54f1d56493ebe"]);
    expect(screen.getByText("已复制")).toHaveClass("text-[var(--vantu-primary)]");
    expect(screen.getByText("所有计算都在本机完成，文件不会上传")).toBeInTheDocument();

    // Another file clears results, progress and the copy word.
    choose(container, new File([], "空.bin"));
    expect(rows()).toEqual([]);
    expect(screen.queryByText(/进度/)).toBeNull();
    expect(screen.queryByText("已复制")).toBeNull();
    click("计算");
    await waitFor(() => expect(rows()).toHaveLength(3));
    expect(rows()[0]).toBe("MD5复制d41d8cd98f00b204e9800998ecf8427e");
    expect(screen.getByText("进度 100%")).toBeInTheDocument();
  });

  it.each([
    [null, [], "请先选择文件"],
    [claimed("大.iso", 600 * 1000 * 1000), [], "文件超过 512MB，请缩小后再算"],
    [new File(["x"], "a.txt"), ["MD5", "SHA-256"], "请至少选择一种算法"],
  ] as const)("refuses %#", async (file, untoggle, message) => {
    const { container } = renderTool(FileHashTool);
    if (file) choose(container, file);
    for (const pill of untoggle) click(pill);
    click("计算");
    await waitFor(() => expect(alerts()).toEqual([message]));
    expect(rows()).toEqual([]);
  });

  it("warns about a large file when a SHA digest is chosen, and still shows the results", async () => {
    const { container } = renderTool(FileHashTool);
    choose(container, claimed("大.iso", 300 * 1000 * 1000));
    expect(screen.getByText("大.iso（286.10 MB）")).toBeInTheDocument();
    click("计算");
    await waitFor(() => expect(rows()).toHaveLength(2));
    expect(alerts()).toEqual(["大文件建议只算 MD5"]);
    click("SHA-256");
    click("计算");
    await waitFor(() => expect(rows()).toHaveLength(1));
    expect(alerts()).toEqual([]);
  });

  it("forgets the file on 清空", () => {
    const { container } = renderTool(FileHashTool);
    choose(container, new File(["x"], "a.txt"));
    click("清空");
    expect(screen.getByRole("button", { name: "点击或拖拽文件到此处" })).toBeInTheDocument();
  });
});

describe("crc32", () => {
  it("shows the sample's CRC in both cases and copies hex and decimal", async () => {
    renderTool(Crc32Tool);
    expect(screen.getByText("标准 CRC-32/ISO-HDLC，与 zip/PNG 校验一致")).toBeInTheDocument();
    click("示例");
    expect(shown("结果")).toBe("十六进制：CBF43926\n十进制：3421780262");
    fireEvent.change(screen.getByRole("combobox", { name: "十六进制" }), { target: { value: "lower" } });
    expect(shown("结果")).toBe("十六进制：cbf43926\n十进制：3421780262");
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual(["cbf43926\n3421780262"]);
  });

  // A text box hands its line breaks over as LF.
  it("gives one CRC per line, an empty last line after a final break, and the whole", async () => {
    renderTool(Crc32Tool);
    type("输入文本（UTF-8）", "第一行\n第二行\n");
    fireEvent.click(screen.getByRole("checkbox", { name: "按行分段" }));
    expect(shown("结果")).toBe("L1: 716FDC94\nL2: 4179304C\nL3: 00000000\n整体: E89DC16C（十进制 3902652780）");
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual(["L1: 716FDC94\nL2: 4179304C\nL3: 00000000\n整体: E89DC16C"]);
    click("清空");
    expect(shown("结果")).toBe("L1: 00000000\n整体: 00000000（十进制 0）");
  });
});

describe("aes", () => {
  // Debian's python3-cryptography is the independent implementation of the same format.
  const python = (script: string, input: string) =>
    execFileSync("/usr/bin/python3", ["-c", script], { input, encoding: "utf8" }).replace(/\n$/, "");
  const PY_DECRYPT = `
import base64, json, sys
from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
req = json.loads(sys.stdin.read())
raw = base64.b64decode(req["text"])
key = PBKDF2HMAC(hashes.SHA256(), 32, raw[:16], 100000).derive(req["password"].encode())
print(AESGCM(key).decrypt(raw[16:28], raw[28:], None).decode())`;
  const PY_ENCRYPT = `
import base64, json, os, sys
from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
req = json.loads(sys.stdin.read())
salt, iv = os.urandom(16), os.urandom(12)
key = PBKDF2HMAC(hashes.SHA256(), 32, salt, 100000).derive(req["password"].encode())
print(base64.b64encode(salt + iv + AESGCM(key).encrypt(iv, req["text"].encode(), None)).decode())`;
  const output = () => (screen.getByRole("textbox", { name: "输出" }) as HTMLTextAreaElement).value;
  const password = () => screen.getByLabelText("密码") as HTMLInputElement;

  it("encrypts text that Python decrypts, busy while it works", async () => {
    renderTool(AesTool);
    expect(password()).toHaveAttribute("type", "password");
    expect(screen.getByRole("button", { name: "复制结果" })).toBeDisabled();
    fireEvent.change(password(), { target: { value: "口令 pw" } });
    type("明文", "你好，Vantu！\n第二行");
    click("加密");
    expect(screen.getByRole("button", { name: "处理中…" })).toBeDisabled();
    await waitFor(() => expect(output()).not.toBe(""), { timeout: 10_000 });
    const encrypted = output();
    expect(python(PY_DECRYPT, JSON.stringify({ text: encrypted, password: "口令 pw" }))).toBe("你好，Vantu！\n第二行");
    click("复制结果");
    await settle();
    expect(clipboard.current.written).toEqual([encrypted]);
    click("加密");
    await waitFor(() => expect(output()).not.toBe(encrypted), { timeout: 10_000 });
  });

  it("decrypts text Python encrypted; a wrong password empties the output", async () => {
    renderTool(AesTool);
    const encrypted = python(PY_ENCRYPT, JSON.stringify({ text: "来自 Python", password: "pw" }));
    fireEvent.change(screen.getByRole("combobox", { name: "操作" }), { target: { value: "decrypt" } });
    type("Base64 密文", `${encrypted}\n`);
    fireEvent.change(password(), { target: { value: "pw" } });
    click("解密");
    await waitFor(() => expect(output()).toBe("来自 Python"), { timeout: 10_000 });
    fireEvent.change(password(), { target: { value: "px" } });
    click("解密");
    await waitFor(() => expect(alerts()).toEqual(["密码错误或密文损坏"]), { timeout: 10_000 });
    expect(output()).toBe("");
  });

  it.each([
    ["加密", "", "pw", "请输入明文"],
    ["加密", "x", "", "请输入密码"],
    ["解密", "  ", "pw", "请输入密文"],
  ])("%s with %j and password %j says %s", async (operation, text, pw, message) => {
    renderTool(AesTool);
    if (operation === "解密") fireEvent.change(screen.getByRole("combobox", { name: "操作" }), { target: { value: "decrypt" } });
    type("输入", text);
    fireEvent.change(password(), { target: { value: pw } });
    click(operation);
    await waitFor(() => expect(alerts()).toEqual([message]));
  });
});
