import { fail, type Outcome } from "../result";

export type XmlNode = XmlElement | { type: "text"; text: string };
export type XmlElement = { type: "element"; name: string; attrs: Map<string, string>; children: XmlNode[] };

class XmlError extends Error {
  constructor(
    message: string,
    readonly position: number,
  ) {
    super(message);
  }
}

const PREDEFINED: Record<string, string> = { lt: "<", gt: ">", amp: "&", quot: '"', apos: "'" };
const NAME = /[:A-Za-z_\p{L}][:\p{L}\p{N}._-]*/uy;
const SPACE = /[ \t\r\n]*/y;

/** A small XML reader: elements, attributes, text and the five entities; the rest is skipped. */
class Reader {
  private pos = 0;

  constructor(private readonly text: string) {}

  private fail(message: string, at = this.pos): never {
    throw new XmlError(message, at);
  }

  private startsWith(s: string): boolean {
    return this.text.startsWith(s, this.pos);
  }

  private skipSpace(): void {
    SPACE.lastIndex = this.pos;
    SPACE.exec(this.text);
    this.pos = SPACE.lastIndex;
  }

  private name(): string {
    NAME.lastIndex = this.pos;
    const m = NAME.exec(this.text);
    if (!m) this.fail("期望标签名");
    this.pos = NAME.lastIndex;
    return m[0];
  }

  /** Skips "<!-- … -->", or any other "<?" / "<!" construct up to the next ">". */
  private skipMarkup(): void {
    const start = this.pos;
    if (this.startsWith("<!--")) {
      const end = this.text.indexOf("-->", this.pos + 4);
      if (end < 0) this.fail("注释未闭合", start);
      this.pos = end + 3;
    } else {
      const end = this.text.indexOf(">", this.pos);
      if (end < 0) this.fail("声明未闭合", start);
      this.pos = end + 1;
    }
  }

  private atMarkup(): boolean {
    return this.startsWith("<?") || this.startsWith("<!");
  }

  /** Replaces entity references in a run of text that starts at `offset`. */
  private decode(raw: string, offset: number): string {
    return raw.replace(/&([^;]*)(;?)/g, (_, name: string, semi: string, at: number) => {
      const where = offset + at;
      if (!semi || /[\s&<]/.test(name)) this.fail("实体未结束", where);
      if (Object.hasOwn(PREDEFINED, name)) return PREDEFINED[name];
      if (name.startsWith("#")) {
        const code = /^#x[0-9a-fA-F]+$/.test(name)
          ? parseInt(name.slice(2), 16)
          : /^#[0-9]+$/.test(name)
            ? parseInt(name.slice(1), 10)
            : Number.NaN;
        if (!(code <= 0x10ffff) || (code >= 0xd800 && code <= 0xdfff)) this.fail("非法实体", where);
        return String.fromCodePoint(code);
      }
      return this.fail(`未知实体 &${name};`, where);
    });
  }

  document(): XmlElement {
    const root = this.element();
    this.skipSpace();
    if (this.pos < this.text.length) this.fail(this.startsWith("<") ? "文档只能有一个根元素" : "根元素后仍有多余内容");
    return root;
  }

  private element(): XmlElement {
    for (;;) {
      this.skipSpace();
      if (!this.atMarkup()) break;
      this.skipMarkup();
    }
    if (!this.startsWith("<")) this.fail("期望 '<'");
    const start = this.pos;
    this.pos++;
    const name = this.name();
    const attrs = new Map<string, string>();
    for (;;) {
      this.skipSpace();
      if (this.pos >= this.text.length) this.fail("标签未闭合", start);
      if (this.startsWith("/") || this.startsWith(">")) break;
      const attr = this.name();
      this.skipSpace();
      if (!this.startsWith("=")) this.fail("属性缺少 '='");
      this.pos++;
      this.skipSpace();
      const quote = this.text[this.pos];
      if (quote !== '"' && quote !== "'") this.fail("属性值须用引号包裹");
      const end = this.text.indexOf(quote, this.pos + 1);
      if (end < 0) this.fail("属性值未闭合");
      attrs.delete(attr);
      attrs.set(attr, this.decode(this.text.slice(this.pos + 1, end), this.pos + 1));
      this.pos = end + 1;
    }
    const element: XmlElement = { type: "element", name, attrs, children: [] };
    if (this.startsWith("/")) {
      this.pos++;
      this.skipSpace();
      if (!this.startsWith(">")) this.fail("期望 '>'");
      this.pos++;
      return element;
    }
    this.pos++;
    this.content(element, start);
    return element;
  }

  private content(element: XmlElement, start: number): void {
    for (;;) {
      if (this.pos >= this.text.length) this.fail(`缺少结束标签 </${element.name}>`, start);
      if (this.startsWith("</")) {
        const close = this.pos;
        this.pos += 2;
        NAME.lastIndex = this.pos;
        const found = NAME.exec(this.text)?.[0] ?? "";
        if (found !== element.name) this.fail(`标签不匹配：期望 </${element.name}>，实际 </${found}>`, close);
        this.pos += found.length;
        this.skipSpace();
        if (!this.startsWith(">")) this.fail("期望 '>'");
        this.pos++;
        return;
      }
      if (this.atMarkup()) this.skipMarkup();
      else if (this.startsWith("<")) element.children.push(this.element());
      else {
        const end = this.text.indexOf("<", this.pos);
        const stop = end < 0 ? this.text.length : end;
        const raw = this.text.slice(this.pos, stop);
        if (raw.trim()) element.children.push({ type: "text", text: this.decode(raw, this.pos) });
        this.pos = stop;
      }
    }
  }
}

/** The JSON form of an element: its text alone, or "@" attributes, children by name and "#text". */
function jsonForm(element: XmlElement): unknown {
  const children = element.children.filter((c): c is XmlElement => c.type === "element");
  const text = element.children.map((c) => (c.type === "text" ? c.text : "")).join("");
  if (element.attrs.size === 0 && children.length === 0) return text;
  const entries: [string, unknown][] = [...element.attrs].map(([k, v]) => ["@" + k, v]);
  const byName = new Map<string, unknown[]>();
  for (const child of children) {
    if (!byName.has(child.name)) byName.set(child.name, []);
    byName.get(child.name)!.push(jsonForm(child));
  }
  for (const [name, values] of byName) entries.push([name, values.length === 1 ? values[0] : values]);
  if (text) entries.push(["#text", text]);
  return Object.fromEntries(entries);
}

/** Reads XML into its JSON form, an object with the root element's name as its one key. */
export function readXml(text: string): Outcome<{ root: string; value: unknown; json: Record<string, unknown> }> {
  if (!text.trim()) return fail("请输入 XML");
  try {
    const root = new Reader(text).document();
    const value = jsonForm(root);
    return { ok: true, root: root.name, value, json: Object.fromEntries([[root.name, value]]) };
  } catch (e) {
    if (e instanceof XmlError) return fail(`${e.message}（位置 ${e.position}）`);
    throw e;
  }
}

const escapeText = (s: string) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const isPlainObject = (v: unknown): v is Record<string, unknown> =>
  typeof v === "object" && v !== null && !Array.isArray(v);

/** Writes a JSON value as XML under `name`, two spaces per level. */
export function writeXml(name: string, value: unknown, depth = 0): string {
  const indent = "  ".repeat(depth);
  if (value === null || value === undefined) return `${indent}<${name}/>`;
  if (Array.isArray(value)) return value.map((item) => writeXml(name, item, depth)).join("\n");
  if (!isPlainObject(value)) return `${indent}<${name}>${escapeText(String(value))}</${name}>`;
  const attrs: string[] = [];
  const children: string[] = [];
  let text = "";
  for (const [key, v] of Object.entries(value)) {
    if (key.startsWith("@")) attrs.push(`${key.slice(1)}="${escapeText(String(v)).replace(/"/g, "&quot;")}"`);
    else if (key === "#text") text += String(v);
    else children.push(writeXml(key, v, depth + 1));
  }
  const open = `${name}${attrs.length ? " " + attrs.join(" ") : ""}`;
  if (children.length === 0 && !text) return `${indent}<${open}/>`;
  if (children.length === 0) return `${indent}<${open}>${escapeText(text)}</${name}>`;
  const lines = [`${indent}<${open}>`];
  if (text) lines.push(`${indent}  ${escapeText(text)}`);
  lines.push(...children, `${indent}</${name}>`);
  return lines.join("\n");
}
