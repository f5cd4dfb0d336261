import { toastClassName, toastTone } from "@/shell/toastTone";

describe("toastTone", () => {
  it.each([
    ["已保存", "success"],
    ["欢迎回来", "default"],
    ["加载中", "default"],
    ["保存失败", "error"],
    ["已保存，但同步出错", "error"],
    ["请先登录", "error"],
    ["目录已更新到 2026-11-01", "success"],
    ["新版本 1.2.0 已就绪，重启后生效", "success"],
    ["检查更新失败", "error"],
    ["没打开", "default"],
    ["没打开，已用系统浏览器", "success"],
    ["Alt+Space 已被占用，换一个快捷键后再试", "success"],
    ["标题不能为空", "error"],
    ["至少选择一项", "error"],
    ["   ", "default"],
  ])("%j is %s", (text, tone) => {
    expect(toastTone(text)).toBe(tone);
  });

  it.each([
    ["保存失败", "vantu-toast vantu-toast-error"],
    ["已删除", "vantu-toast vantu-toast-success"],
    ["欢迎回来", "vantu-toast"],
  ])("draws %j with %j", (text, className) => {
    expect(toastClassName(text)).toBe(className);
  });
});
