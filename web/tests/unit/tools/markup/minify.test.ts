// Minified code is read back by real parsers (a script engine, the DOM's HTML and CSS
// parsers) to show that it still means what the original meant.
import { runInNewContext, Script } from "node:vm";
import { describe, expect, it } from "vitest";
import { minifyCss } from "@/tools/markup/cssMinify";
import { minifyHtml } from "@/tools/markup/htmlMinify";
import { minifyJs } from "@/tools/markup/jsMinify";

const JS = String.raw`
// a leading comment
const re1 = /"\/\/"/g;   // quote and slashes inside a regular expression
const re2 = /[/*]+/;     
function f() { return /a\/b'/.test("a/b'") }
const s1 = "http://x.cn/*not a comment*/";
const s2 = 'it\'s // fine';
/* block */ const n = 10 /* inline */ / 2 / 1;
const kind = typeof/**/n;


const t = ${"`"}line one   
  
${"${"} ${"`"}nested ${"${"} n } // kept${"`"} /* gone */ } /* kept */${"`"};
let a = 1/* a comment
   with a line break */++a
const words = re2.test("x*") && ["a", "b"].join(/*c*/"-");
JSON.stringify({ re1: re1.source, m: '"//"'.match(re1), re2: re2.source, f: f(), s1, s2, n, kind, t, a, words, div: (6)/2/3 })
`;

describe("JS minifier", () => {
  it("keeps strings, templates and regular expressions, and what the program computes", () => {
    const out = minifyJs(JS);
    expect(() => new Script(out)).not.toThrow();
    expect(runInNewContext(out)).toBe(runInNewContext(JS));
    expect(out).not.toMatch(/leading comment|\/\* block|inline \*\/|gone|line break/);
    expect(out).toContain("/* kept */");
    expect(out).toContain("line one   \n  \n");
    expect(out).not.toMatch(/[ \t]\n(?![\s\S]*`;)/); // no trailing spaces left in code lines
  });

  it.each([
    ["a = 1;   \n\n\n  b = 2; // x\n", "a = 1;\n  b = 2;"],
    ["x = a /**/ / b", "x = a  / b"],
    ["x = a/**/b", "x = a b"],
    ["t = `a ${b", "t = `a ${b"], // unfinished template kept as written
    ["s = '//'; r = /\\/\\//; // c", "s = '//'; r = /\\/\\//;"],
  ])("%j", (src, out) => {
    expect(minifyJs(src)).toBe(out);
  });
});

/** Rules as the DOM's CSS parser reads them; the parser keeps selector and media text as written, so optional spaces there are ignored. */
function cssRules(css: string): unknown[] {
  const style = document.createElement("style");
  style.textContent = css;
  document.head.append(style);
  const read = (rules: CSSRuleList): unknown[] =>
    Array.from(rules).map((r) =>
      r instanceof CSSStyleRule
        ? [r.selectorText.replace(/\s*([>+~,])\s*/g, "$1"), r.style.cssText]
        : r instanceof CSSMediaRule
          ? [r.media.mediaText.replace(/\s*:\s*/g, ":"), read(r.cssRules)]
          : r.cssText,
    );
  const rules = read((style.sheet as CSSStyleSheet).cssRules);
  style.remove();
  return rules;
}

const CSS = `/* header */
a :hover { color : red ; }
a:hover { color: blue; }
nav  >  a + b ~ i , em { margin : calc( 1px + 2px ) 0 ; }
.c { width: calc(100% - (2 * 10px)); content: "a  /* not a comment */  b" ; }
.d { width: min(10px + 1vw, 50%); height: max(1px, 2px - 1px); }
@media (min-width : 100px) { .e { padding: 1px/**/2px; } }
`;

describe("CSS minifier", () => {
  it("reads back as the same rules", () => {
    const out = minifyCss(CSS);
    expect(cssRules(out)).toEqual(cssRules(CSS));
    expect(out).toContain("a :hover{color:red}");
    expect(out).toContain("calc( 1px + 2px )");
    expect(out).toContain('"a  /* not a comment */  b"');
    expect(out).toContain("min(10px + 1vw,50%)");
    expect(out).toContain("padding:1px 2px");
    expect(out).not.toContain("header");
  });

  it.each([
    [".a { color: red; }", ".a{color:red}"],
    ["a > b + c ~ d , e { x : 1 }", "a>b+c~d,e{x:1}"],
    ["a { b :hover { c : d } }", "a{b :hover{c:d}}"], // nested: a selector, not a property
    ["a/**/:hover{}", "a:hover{}"],
    ["p { font-size: clamp(1rem, 2vw + 1rem, 3rem); }", "p{font-size:clamp(1rem,2vw + 1rem,3rem)}"],
    ["x{y:'}' ; }", "x{y:'}'}"],
  ])("%j", (src, out) => {
    expect(minifyCss(src)).toBe(out);
  });
});

const HTML = `<!DOCTYPE html>
<html>
  <head>
    <title>  T  </title>
    <style>
      a  >  b { color: red; }   /* keep */
    </style>
    <script>
      var s = "<!-- not a comment -->";   if (a  <  b) {}
    </script>
  </head>
  <body>
    <!-- a comment -->
    <p class="x  y" title='a   b'>Hello   <b>big</b> <i>world</i>
       again</p>
    <pre>  line 1
    line 2   </pre>
    <textarea name="t">  keep   this
</textarea>
    <div>   <span>a</span>   </div>
  </body>
</html>`;

describe("HTML minifier", () => {
  it("keeps raw content, attribute values and the words' spacing", () => {
    const out = minifyHtml(HTML);
    const parse = (html: string) => new DOMParser().parseFromString(html, "text/html");
    const a = parse(HTML);
    const b = parse(out);
    const pick = (d: Document) => ({
      pre: d.querySelector("pre")!.textContent,
      textarea: d.querySelector("textarea")!.value,
      script: d.querySelector("script")!.textContent,
      style: d.querySelector("style")!.textContent,
      cls: d.querySelector("p")!.getAttribute("class"),
      title: d.querySelector("p")!.getAttribute("title"),
      p: d.querySelector("p")!.textContent!.replace(/\s+/g, " "),
      span: d.querySelector("span")!.textContent,
      comments: d.createTreeWalker(d, NodeFilter.SHOW_COMMENT).nextNode() !== null,
    });
    expect(pick(b)).toEqual({ ...pick(a), comments: false });
    expect(pick(b).p).toBe("Hello big world again");
    expect(out).toContain("<b>big</b> <i>world</i>");
    expect(out).toContain("</head><body><p");
  });

  it.each([
    ["<p>a</p>\n\n<p>b</p>", "<p>a</p><p>b</p>"],
    ["<b>a</b>   <i>b</i>", "<b>a</b> <i>b</i>"],
    ["<div>  x  <!-- c -->  y </div>", "<div> x y </div>"],
    ['<a  href="a b"   >x</a>', '<a href="a b" >x</a>'],
    ["<PRE>  a  </PRE> <p>", "<PRE>  a  </PRE><p>"],
    ["a < b", "a < b"],
  ])("%j", (src, out) => {
    expect(minifyHtml(src)).toBe(out);
  });
});
