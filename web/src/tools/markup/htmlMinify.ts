/** Elements whose content is kept exactly as written. */
const RAW = /^<(pre|textarea|script|style)[\s>/]/i;

/**
 * Tags next to which white space is never drawn: block boxes start and end lines, and the
 * rest draw nothing. Between two inline tags ("<b>a</b> <i>b</i>") one space is kept.
 */
const BLOCK = new Set(
  (
    "address article aside base blockquote body br caption col colgroup dd details dialog div dl dt fieldset " +
    "figcaption figure footer form h1 h2 h3 h4 h5 h6 head header hgroup hr html li link main menu meta nav " +
    "noscript ol optgroup option p pre script section source style summary table tbody td template tfoot th " +
    "thead title tr track ul"
  ).split(" "),
);

function isBlockTag(tag: string): boolean {
  const name = /^<\/?([A-Za-z][\w:-]*)/.exec(tag)?.[1];
  return name === undefined || BLOCK.has(name.toLowerCase());
}

type Segment = { kind: "tag" | "text" | "raw"; text: string };

/** The end of a tag starting at `i`: its ">" outside quoted attribute values. */
function tagEnd(src: string, i: number): number {
  let quote = "";
  for (let j = i + 1; j < src.length; j++) {
    const c = src[j];
    if (quote) {
      if (c === quote) quote = "";
    } else if (c === '"' || c === "'") quote = c;
    else if (c === ">") return j + 1;
  }
  return src.length;
}

/** A tag with runs of white space outside quoted values written as one space. */
function tidyTag(tag: string): string {
  return tag.replace(/("[^"]*"|'[^']*')|\s+/g, (_, quoted?: string) => quoted ?? " ");
}

/**
 * Conservative HTML minifying: comments go, white space runs become one space and white space
 * between tags goes where it is never drawn. Attribute values, and the content of pre,
 * textarea, script and style, are kept exactly as written.
 */
export function minifyHtml(src: string): string {
  const segments: Segment[] = [];
  const text = (t: string) => {
    const last = segments.at(-1);
    if (last?.kind === "text") last.text += t;
    else segments.push({ kind: "text", text: t });
  };
  let i = 0;
  while (i < src.length) {
    if (src.startsWith("<!--", i)) {
      const close = src.indexOf("-->", i + 4);
      i = close < 0 ? src.length : close + 3;
    } else if (/^<[A-Za-z/!?]/.test(src.slice(i, i + 2))) {
      const end = tagEnd(src, i);
      const tag = src.slice(i, end);
      segments.push({ kind: "tag", text: tidyTag(tag) });
      i = end;
      const raw = RAW.exec(tag);
      if (raw && !tag.endsWith("/>")) {
        const close = src.toLowerCase().indexOf(`</${raw[1].toLowerCase()}`, i);
        const stop = close < 0 ? src.length : close;
        segments.push({ kind: "raw", text: src.slice(i, stop) });
        i = stop;
      }
    } else {
      const next = src.indexOf("<", i + 1);
      const stop = next < 0 ? src.length : next;
      text(src.slice(i, stop));
      i = stop;
    }
  }
  return segments
    .map((p, k) => {
      if (p.kind !== "text") return p.text;
      const t = p.text.replace(/\s+/g, " ");
      if (t !== " ") return t;
      const before = segments[k - 1];
      const after = segments[k + 1];
      if (!before || !after) return "";
      return isBlockTag(before.text) || isBlockTag(after.text) ? "" : " ";
    })
    .join("")
    .trim();
}
