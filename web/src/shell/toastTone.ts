export type ToastTone = "error" | "success" | "default";

const ERROR_WORDS = ["失败", "出错", "错误", "不可用", "请先", "不能", "至少", "最多", "检查"];
const SUCCESS_WORDS = ["已", "成功", "完成", "保存", "标为", "删除", "更新", "就绪"];

/** The tone a toast is drawn in; an error word wins over a success word. */
export function toastTone(text: string): ToastTone {
  const t = text.trim();
  if (ERROR_WORDS.some((w) => t.includes(w))) return "error";
  if (SUCCESS_WORDS.some((w) => t.includes(w))) return "success";
  return "default";
}

export function toastClassName(text: string): string {
  const tone = toastTone(text);
  return tone === "default" ? "vantu-toast" : `vantu-toast vantu-toast-${tone}`;
}
