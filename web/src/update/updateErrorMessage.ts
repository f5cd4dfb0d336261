/** What the text of a failed check contains, and the sentence shown for it; the first match wins. */
const wording: readonly { keys: readonly string[]; sentence: string }[] = [
  { keys: ["network", "fetch", "timed out", "connection"], sentence: "网络开小差了，稍后再试" },
  { keys: ["sign"], sentence: "更新包校验失败，已取消安装" },
  { keys: ["403", "404"], sentence: "更新服务器暂时不可用，请稍后再试" },
  { keys: ["placeholder"], sentence: "更新地址尚未配置，请联系内测管理员" },
];

/** The sentence for a failed update check. */
export function updateErrorMessage(text: string): string {
  const lower = text.toLowerCase();
  return wording.find((row) => row.keys.some((key) => lower.includes(key)))?.sentence ?? "更新失败，请稍后再试";
}
