// Well-known sites that a spoken or typed name opens directly, without a directory search.

const GOOGLE = "https://www.google.com/";
const BAIDU = "https://www.baidu.com/";
const BING = "https://www.bing.com/";
const FEISHU = "https://www.feishu.cn/";
const DINGTALK = "https://www.dingtalk.com/";
const ALIYUN = "https://www.aliyun.com/";
const ZHIHU = "https://www.zhihu.com/";
const BILIBILI = "https://www.bilibili.com/";
const YOUTUBE = "https://www.youtube.com/";
const WEIBO = "https://weibo.com/";
const X = "https://x.com/";

/** Lower-case names without spaces, each leading to its site's home page. */
export const SITE_ALIASES: Readonly<Record<string, string>> = {
  谷歌: GOOGLE,
  google: GOOGLE,
  百度: BAIDU,
  baidu: BAIDU,
  必应: BING,
  bing: BING,
  figma: "https://www.figma.com/",
  飞书: FEISHU,
  feishu: FEISHU,
  lark: FEISHU,
  notion: "https://www.notion.so/",
  语雀: "https://www.yuque.com/",
  钉钉: DINGTALK,
  dingtalk: DINGTALK,
  github: "https://github.com/",
  gitlab: "https://gitlab.com/",
  stackoverflow: "https://stackoverflow.com/",
  vercel: "https://vercel.com/",
  阿里云: ALIYUN,
  aliyun: ALIYUN,
  腾讯云: "https://cloud.tencent.com/",
  知乎: ZHIHU,
  zhihu: ZHIHU,
  哔哩哔哩: BILIBILI,
  b站: BILIBILI,
  bilibili: BILIBILI,
  油管: YOUTUBE,
  youtube: YOUTUBE,
  微博: WEIBO,
  weibo: WEIBO,
  推特: X,
  twitter: X,
  x: X,
  淘宝: "https://www.taobao.com/",
  京东: "https://www.jd.com/",
  支付宝: "https://www.alipay.com/",
  sigma: "https://sigmaos.com/",
  豆瓣: "https://www.douban.com/",
  chatgpt: "https://chatgpt.com/",
  微信: "https://web.wechat.com/",
};

/** The home page of an aliased site named by `target` (any case, spaces ignored), or null. */
export function resolveSiteAlias(target: string): string | null {
  const key = target.trim().toLowerCase().replace(/\s+/g, "");
  if (!key || !Object.hasOwn(SITE_ALIASES, key)) return null;
  return SITE_ALIASES[key];
}
