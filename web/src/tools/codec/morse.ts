export type MorseDirection = "to" | "from";

const CODES: Record<string, string> = {
  A: ".-", B: "-...", C: "-.-.", D: "-..", E: ".", F: "..-.", G: "--.", H: "....", I: "..",
  J: ".---", K: "-.-", L: ".-..", M: "--", N: "-.", O: "---", P: ".--.", Q: "--.-", R: ".-.",
  S: "...", T: "-", U: "..-", V: "...-", W: ".--", X: "-..-", Y: "-.--", Z: "--..",
  0: "-----", 1: ".----", 2: "..---", 3: "...--", 4: "....-", 5: ".....", 6: "-....",
  7: "--...", 8: "---..", 9: "----.",
};
const LETTERS = new Map(Object.entries(CODES).map(([letter, code]) => [code, letter]));

/** Letters and digits to Morse; a space becomes "/", anything else is dropped. */
export function toMorse(text: string): string {
  const codes: string[] = [];
  for (const ch of text.toUpperCase()) {
    if (ch === " ") codes.push("/");
    else if (Object.hasOwn(CODES, ch)) codes.push(CODES[ch]);
  }
  return codes.join(" ");
}

/** Codes separated by white space, "/" between words; an unknown code reads "?". */
export function fromMorse(text: string): string {
  return text
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .map((code) => (code === "/" ? " " : (LETTERS.get(code) ?? "?")))
    .join("");
}

export function convertMorse(text: string, direction: MorseDirection): string {
  return direction === "to" ? toMorse(text) : fromMorse(text);
}
