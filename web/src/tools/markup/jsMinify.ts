/** Words after which a "/" starts a regular expression rather than a division. */
const REGEX_AFTER_WORDS = new Set([
  "return", "typeof", "instanceof", "in", "of", "new", "delete", "void", "throw", "case", "do", "else", "yield", "await",
]);
/** Punctuation after which a "/" starts a regular expression. */
const REGEX_AFTER = "(,=:[!&|?{};+-*%<>~^}";
const WORD = /[\w$\u0080-\uffff]/;

type Segment = { code: boolean; text: string };

/**
 * Splits JavaScript into code and literals (strings, template text, regular expressions),
 * dropping comments from the code. A block comment becomes a line break when it held one
 * (automatic semicolons depend on it) and a space otherwise; a space never changes code.
 */
class JsScanner {
  private i = 0;
  private readonly segments: Segment[] = [];
  /** The last significant code character, or "w" after a word. */
  private prev = "";
  private prevWord = "";

  constructor(private readonly src: string) {}

  private emit(code: boolean, text: string): void {
    const last = this.segments.at(-1);
    if (last && last.code === code) last.text += text;
    else this.segments.push({ code, text });
  }

  private lastChar(): string {
    return this.segments.at(-1)?.text.at(-1) ?? "";
  }

  /** A quoted string or a regular expression, ending at its closer or at the line's end. */
  private literal(start: number, closer: string, classes: boolean): number {
    const src = this.src;
    let j = start + 1;
    let inClass = false;
    while (j < src.length && src[j] !== "\n") {
      const c = src[j];
      if (c === "\\") j += 2;
      else if (classes && c === "[") (inClass = true), j++;
      else if (classes && c === "]") (inClass = false), j++;
      else if (c === closer && !inClass) return j + 1;
      else j++;
    }
    return -1;
  }

  /** A template literal; the code of each "${…}" is scanned as code. */
  private template(): void {
    const src = this.src;
    let j = this.i + 1;
    while (j < src.length) {
      if (src[j] === "\\") j += 2;
      else if (src[j] === "`") {
        j++;
        break;
      } else if (src.startsWith("${", j)) {
        this.emit(false, src.slice(this.i, j + 2));
        this.i = j + 2;
        this.prev = "{";
        this.code(true);
        if (this.i < src.length) this.emit(false, src[this.i++]); // the closing "}"
        j = this.i;
      } else j++;
    }
    const end = Math.min(j, src.length);
    this.emit(false, src.slice(this.i, end));
    this.i = end;
    this.prev = "`";
  }

  /** Scans code; inside a template's "${…}" it stops at the brace that closes it. */
  code(inTemplate = false): void {
    const src = this.src;
    let depth = 0;
    while (this.i < src.length) {
      const c = src[this.i];
      if (inTemplate && c === "}" && depth === 0) return;
      if (c === "{") depth++;
      else if (c === "}") depth--;
      if (c === '"' || c === "'") {
        const end = this.literal(this.i, c, false);
        const stop = end < 0 ? src.indexOf("\n", this.i) : end;
        const to = stop < 0 ? src.length : stop;
        this.emit(false, src.slice(this.i, to));
        this.i = to;
        this.prev = c;
      } else if (c === "`") this.template();
      else if (src.startsWith("//", this.i)) {
        const nl = src.indexOf("\n", this.i);
        this.i = nl < 0 ? src.length : nl;
      } else if (src.startsWith("/*", this.i)) {
        const close = src.indexOf("*/", this.i + 2);
        const end = close < 0 ? src.length : close + 2;
        const body = src.slice(this.i, end);
        this.i = end;
        if (/[\n\r\u2028\u2029]/.test(body)) this.emit(true, "\n");
        else if (!/\s/.test(this.lastChar() || " ") && !/\s/.test(src[end] ?? " ")) this.emit(true, " ");
      } else if (c === "/" && (REGEX_AFTER.includes(this.prev) || this.prev === "" || (this.prev === "w" && REGEX_AFTER_WORDS.has(this.prevWord)))) {
        const end = this.literal(this.i, "/", true);
        if (end < 0) {
          this.emit(true, c);
          this.i++;
          this.prev = c;
        } else {
          this.emit(false, src.slice(this.i, end));
          this.i = end;
          this.prev = "/";
        }
      } else if (WORD.test(c)) {
        let j = this.i + 1;
        while (j < src.length && WORD.test(src[j])) j++;
        this.prevWord = src.slice(this.i, j);
        this.emit(true, this.prevWord);
        this.i = j;
        this.prev = "w";
      } else {
        this.emit(true, c);
        this.i++;
        if (!/\s/.test(c)) this.prev = c;
      }
    }
  }

  result(): Segment[] {
    return this.segments;
  }
}

/**
 * Conservative JavaScript minifying: comments go, spaces and tabs before a line break go,
 * runs of line breaks become one. Strings, template text and regular expressions are kept.
 */
export function minifyJs(src: string): string {
  const scanner = new JsScanner(src);
  scanner.code();
  return scanner
    .result()
    .map((p) => (p.code ? p.text.replace(/[ \t]+(?=\r?\n)/g, "").replace(/(\r?\n)(?:[ \t]*\r?\n)+/g, "$1") : p.text))
    .join("")
    .trim();
}
