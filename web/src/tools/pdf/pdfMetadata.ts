import { fail, type Outcome } from "../result";
import { byteSizeText } from "../image/picture";
import { checkPdfBytes, errorText, openPdf } from "./pdfCommon";

export const METADATA_INTRO = "本机读写元数据，不改页面内容";
export const METADATA_FILE = "metadata.pdf";
export type MetadataFields = { title: string; author: string; subject: string; keywords: string; creator: string; producer: string };
export type MetadataRecord = MetadataFields & { pages: number; size: number };
export const METADATA_LABELS: { id: keyof MetadataFields; label: string }[] = [
  { id: "title", label: "Title" },
  { id: "author", label: "Author" },
  { id: "subject", label: "Subject" },
  { id: "keywords", label: "Keywords" },
  { id: "creator", label: "Creator" },
  { id: "producer", label: "Producer" },
];

export function metadataSizeText(bytes: number): string {
  return bytes >= 0 ? byteSizeText(bytes) : "—";
}

export const metadataFileLine = (name: string, r: Pick<MetadataRecord, "pages" | "size">) =>
  `${name}（${r.pages} 页 · ${metadataSizeText(r.size)}）`;

/** Keywords as typed: cut at either comma, trimmed, empty pieces dropped. */
export const keywordList = (text: string) => text.split(/[,，]/).map((k) => k.trim()).filter(Boolean);


async function openForMetadata(bytes: Uint8Array) {
  const size = checkPdfBytes(bytes);
  if (!size.ok) return size;
  // The library would otherwise stamp its own producer and dates on the document.
  return openPdf(bytes, { updateMetadata: false });
}

export async function readMetadata(bytes: Uint8Array): Promise<Outcome<{ record: MetadataRecord }>> {
  const opened = await openForMetadata(bytes);
  if (!opened.ok) return opened;
  const doc = opened.doc;
  try {
    const record: MetadataRecord = {
      title: doc.getTitle() ?? "",
      author: doc.getAuthor() ?? "",
      subject: doc.getSubject() ?? "",
      keywords: doc.getKeywords() ?? "",
      creator: doc.getCreator() ?? "",
      producer: doc.getProducer() ?? "",
      pages: doc.getPageCount(),
      size: bytes.length,
    };
    return { ok: true, record };
  } catch (e) {
    return fail(errorText(e, "读取元数据失败"));
  }
}

/** The document with the six fields replaced and its pages untouched. */
export async function writeMetadata(bytes: Uint8Array, fields: MetadataFields): Promise<Outcome<{ bytes: Uint8Array; pages: number }>> {
  const opened = await openForMetadata(bytes);
  if (!opened.ok) return opened;
  const doc = opened.doc;
  try {
    doc.setTitle(fields.title);
    doc.setAuthor(fields.author);
    doc.setSubject(fields.subject);
    doc.setKeywords(keywordList(fields.keywords));
    doc.setCreator(fields.creator);
    doc.setProducer(fields.producer);
    return { ok: true, bytes: await doc.save(), pages: doc.getPageCount() };
  } catch (e) {
    return fail(errorText(e, "写入元数据失败"));
  }
}

export const metadataNote = (pages: number) => `已导出，页数 ${pages}（未改页面内容）`;
