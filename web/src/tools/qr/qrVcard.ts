import { fail, type Outcome } from "../result";

export type Contact = {
  name: string;
  org: string;
  title: string;
  phone: string;
  email: string;
  url: string;
  address: string;
};

export const EMPTY_CONTACT: Contact = { name: "", org: "", title: "", phone: "", email: "", url: "", address: "" };
export const VCARD_FIELD_LIMIT = 200;
export const VCARD_FILE = { name: "contact.vcf", mime: "text/vcard;charset=utf-8" };

const PROPERTIES: [keyof Contact, string][] = [
  ["name", "FN"],
  ["org", "ORG"],
  ["title", "TITLE"],
  ["phone", "TEL;TYPE=CELL"],
  ["email", "EMAIL"],
  ["url", "URL"],
  ["address", "ADR;TYPE=HOME"],
];

/** vCard text escaping: backslash, line feed, ";" and ",". */
export function escapeVcard(text: string): string {
  return text.replace(/\\/g, "\\\\").replace(/\n/g, "\\n").replace(/[;,]/g, (c) => "\\" + c);
}

export type VcardPayload = { payload: string; warning?: string };

/** A vCard 3.0 with the non-empty fields, lines joined by CR LF. */
export function vcardPayload(contact: Contact): Outcome<VcardPayload> {
  if (!contact.name.trim()) return fail("请填写姓名");
  const lines = ["BEGIN:VCARD", "VERSION:3.0"];
  let warning: string | undefined;
  for (const [field, key] of PROPERTIES) {
    const value = contact[field].trim();
    if (!value) continue;
    if (!warning && [...value].length > VCARD_FIELD_LIMIT)
      warning = `${key} 超过 ${VCARD_FIELD_LIMIT} 字符，部分设备可能无法识别`;
    const escaped = escapeVcard(value);
    lines.push(field === "address" ? `${key}:;;${escaped};;;;` : `${key}:${escaped}`);
  }
  lines.push("END:VCARD");
  return { ok: true, payload: lines.join("\r\n"), ...(warning ? { warning } : {}) };
}
