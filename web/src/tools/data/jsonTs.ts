import { fail, type Outcome } from "../result";
import { jsonErrorPosition } from "./jsonRead";

export type JsonTsOptions = { rootName: string; allOptional: boolean; mergeArrayItems: boolean };

export const DEFAULT_JSON_TS_OPTIONS: JsonTsOptions = { rootName: "Root", allOptional: false, mergeArrayItems: true };
export const JSON_TS_SAMPLE = JSON.stringify({ id: 1, name: "a", tags: ["x"], meta: { ok: true } }, null, 2);

type Json = null | boolean | number | string | Json[] | { [key: string]: Json };
type JsonObject = { [key: string]: Json };

const IDENTIFIER = /^[A-Za-z_$][A-Za-z0-9_$]*$/;

const isObject = (v: Json): v is JsonObject => typeof v === "object" && v !== null && !Array.isArray(v);
const kindOf = (v: Json) => (v === null ? "null" : Array.isArray(v) ? "array" : typeof v);

/** One run of the generator: the interfaces emitted so far and the names taken. */
class Generator {
  readonly interfaces: string[] = [];
  private readonly used = new Set<string>();

  constructor(private readonly options: JsonTsOptions, rootName: string) {
    this.used.add(rootName);
  }

  /** An interface name from a key: words capitalised and joined, made unique. */
  private nameFor(key: string): string {
    let name = key
      .replace(/[^A-Za-z0-9_$]+/g, " ")
      .split(" ")
      .filter(Boolean)
      .map((w) => w[0].toUpperCase() + w.slice(1))
      .join("");
    if (!name) name = "Item";
    name = name[0].toUpperCase() + name.slice(1);
    if (!/^[A-Za-z_$]/.test(name)) name = "T" + name;
    let unique = name;
    for (let n = 2; this.used.has(unique); n++) unique = name + n;
    this.used.add(unique);
    return unique;
  }

  /** The members of an object as an interface body. */
  interfaceText(name: string, value: JsonObject): string {
    const lines = Object.entries(value).map(([key, member]) => {
      const written = IDENTIFIER.test(key) ? key : JSON.stringify(key);
      return `  ${written}${this.options.allOptional ? "?" : ""}: ${this.typeOf(member, key)};`;
    });
    return [`interface ${name} {`, ...lines, "}"].join("\n");
  }

  typeOf(value: Json, key: string): string {
    if (value === null) return "null";
    if (typeof value === "string" || typeof value === "number" || typeof value === "boolean") return typeof value;
    if (Array.isArray(value)) return this.arrayType(value, key);
    if (Object.keys(value).length === 0) return "Record<string, never>";
    const name = this.nameFor(key);
    // Members first, so nested interfaces come before the one that uses them.
    this.interfaces.push(this.interfaceText(name, value));
    return name;
  }

  private arrayType(items: Json[], key: string): string {
    if (items.length === 0) return "unknown[]";
    if (!this.options.mergeArrayItems) return list(this.typeOf(items[0], key));
    const types = items.map((item, i) => this.typeOf(item, i === 0 ? key : key + i));
    if (types.every((t) => t === types[0])) return list(types[0]);
    if (items.every(isObject)) return list(this.typeOf(mergeObjects(items as JsonObject[]), key));
    return `(${[...new Set(types)].join(" | ")})[]`;
  }
}

const list = (type: string) => (type.includes("|") ? `(${type})[]` : `${type}[]`);

/** Key by key in order: null yields to the other side, same kinds keep the first, arrays and objects combine. */
function mergeObjects(objects: JsonObject[]): JsonObject {
  const merged: JsonObject = {};
  for (const object of objects)
    for (const [key, value] of Object.entries(object)) {
      if (!Object.hasOwn(merged, key)) {
        Object.defineProperty(merged, key, { value, enumerable: true, writable: true, configurable: true });
        continue;
      }
      const have = merged[key];
      if (have === null) merged[key] = value;
      else if (value === null || kindOf(have) !== kindOf(value)) continue;
      else if (Array.isArray(have)) {
        if (have.length === 0) merged[key] = value;
      } else if (isObject(have) && isObject(value)) merged[key] = { ...have, ...value };
    }
  return merged;
}

/** TypeScript declarations for a JSON text; a blank text gives an empty output. */
export function jsonToTs(text: string, options: JsonTsOptions): Outcome<{ output: string }> {
  if (!text.trim()) return { ok: true, output: "" };
  let value: Json;
  try {
    value = JSON.parse(text);
  } catch (e) {
    const message = e instanceof Error ? e.message : String(e);
    const p = jsonErrorPosition(message);
    return fail(p === null ? `JSON 无效：${message}` : `JSON 无效（位置 ${p}）：${message}`);
  }
  const rootName = options.rootName.trim() || "Root";
  const gen = new Generator(options, rootName);
  if (isObject(value) && Object.keys(value).length > 0) {
    const root = gen.interfaceText(rootName, value);
    return { ok: true, output: [...gen.interfaces, root].join("\n\n") };
  }
  const type = gen.typeOf(value, rootName);
  return { ok: true, output: [`type ${rootName} = ${type};`, ...gen.interfaces].join("\n\n") };
}
