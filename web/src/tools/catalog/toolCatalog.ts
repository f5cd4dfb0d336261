// The local catalogue: one fixed record per tool, in catalogue order (lists and search results
// follow this order).
import { groupOfSubGroup, type ToolGroupId } from "@/tools/catalog/groups";
import type { ToolIconName } from "@/tools/catalog/toolIcons";

export type ToolRecord = {
  slug: string;
  name: string;
  /** The group of the tool's sub-group. */
  category: ToolGroupId;
  l2: string;
  aliases: readonly string[];
  icon: ToolIconName;
  description: string;
  /** "ready" for every tool today; a tool that is not "ready" is neither listed nor opened. */
  status: string;
};

function tool(
  slug: string,
  name: string,
  l2: string,
  icon: ToolIconName,
  aliases: string[],
  description: string,
): ToolRecord {
  const category = groupOfSubGroup(l2);
  if (!category) throw new Error(`tool ${slug}: unknown sub-group ${l2}`);
  return { slug, name, category, l2, aliases, icon, description, status: "ready" };
}

export const toolCatalog: readonly ToolRecord[] = [
  tool("unit-convert", "单位换算", "calc-unit", "Ruler", ["单位", "换算", "长度"], "长度面积体积等 12 类"),
  tool("percent", "百分比计算", "calc-unit", "Percent", ["百分比", "涨跌幅"], "占比、涨跌幅、反推"),
  tool("radix", "进制转换", "encode-codec", "Binary", ["二进制", "十六进制", "进制"], "二到三十六进制互转"),
  tool("amount-cn", "金额大写", "calc-finance", "Banknote", ["大写金额", "人民币"], "人民币金额转中文大写"),
  tool("loan", "贷款计算", "calc-finance", "Banknote", ["等额本息", "贷款"], "等额本息月供"),
  tool("compound", "复利计算", "calc-finance", "Percent", ["复利", "利息"], "本金按复利滚存"),
  tool("mortgage", "房贷计算", "calc-finance", "Banknote", ["房贷", "月供"], "商贷月供与利息"),
  tool("income-tax", "个税计算", "calc-finance", "Banknote", ["个人所得税", "工资"], "工资累计预扣税额"),
  tool("profit", "利润率", "calc-finance", "Percent", ["毛利率", "利润"], "毛利率与加成率"),
  tool("bmi", "BMI", "calc-health", "HeartPulse", ["体质指数", "体重"], "身高体重算体质指数"),
  tool("body-fat", "体脂率", "calc-health", "HeartPulse", ["体脂", "海军公式"], "美国海军公式估算"),
  tool("calculator", "普通计算器", "calc-basic", "Calculator", ["计算器", "加减乘除", "四则"], "加减乘除，可用键盘"),
  tool("scientific", "科学计算器", "calc-science", "Calculator", ["科学计算", "sin", "开方"], "四则、乘方与函数"),
  tool("word-count", "字数统计", "text-tidy", "WholeWord", ["字数", "字符数"], "中英字符、词、行、字节"),
  tool("dedupe-sort", "去重排序", "text-tidy", "ListFilter", ["去重", "排序"], "按行去重、升序降序"),
  tool("strip-blank", "文本去空行", "text-tidy", "ListFilter", ["空行", "去空行"], "去掉空白行"),
  tool("text-diff", "Diff 对比", "text-match", "GitCompare", ["diff", "文本对比"], "两段文本差异对比"),
  tool("regex", "正则测试", "text-match", "Search", ["regex", "正则"], "试一条正则匹配"),
  tool("markdown-preview", "Markdown 预览", "text-md", "FileText", ["md", "markdown"], "实时预览 Markdown"),
  tool("color", "颜色转换", "image-color", "Palette", ["hex", "rgb", "hsl"], "HEX / RGB / HSL 互转"),
  tool("palette", "调色板生成", "image-color", "Palette", ["配色", "色板"], "由一个色生成色板"),
  tool("css-gradient", "CSS 渐变", "image-color", "Palette", ["gradient", "渐变"], "线性渐变并复制 CSS"),
  tool("contrast", "对比度检测", "image-color", "Palette", ["wcag", "对比度"], "前景背景对比是否达标"),
  tool("image-compress", "图片压缩", "image-photo", "Image", ["压缩图片", "jpeg"], "本地压成更小的 JPEG"),
  tool("image-convert", "图片格式转换", "image-photo", "Image", ["png", "webp", "转格式"], "PNG、JPEG、WebP 互转"),
  tool("image-crop", "裁剪缩放", "image-photo", "Image", ["裁剪", "缩放"], "按区域裁切并缩放"),
  tool("barcode", "条码生成", "image-qr", "Barcode", ["条形码", "code128", "ean", "upc"], "生成 Code128、EAN、UPC"),
  tool("qrcode", "二维码生成", "image-qr", "QrCode", ["qr", "二维码"], "文本生成二维码图片"),
  tool("qr-decode", "二维码识别", "image-qr", "QrCode", ["扫码", "解码二维码"], "从图片读出二维码"),
  tool("timestamp", "时间戳转换", "time-clock", "Clock", ["timestamp", "unix"], "时间戳与日期互转"),
  tool("world-clock", "世界时钟", "time-clock", "Clock", ["时区", "世界时间"], "几个城市的当前时间"),
  tool("timer", "倒计时 / 计时器", "time-clock", "Timer", ["倒计时", "秒表", "计时"], "倒计时或正向计时"),
  tool("date-timezone", "日期差 / 时区", "time-date", "CalendarRange", ["时区", "日期差"], "日期间隔与时区对照"),
  tool("date-calc", "日期计算", "time-date", "CalendarRange", ["间隔天数", "日期差"], "两个日期相差几天"),
  tool("date-math", "日期加减", "time-date", "CalendarRange", ["加减天数", "间隔"], "日期加上或减去一段"),
  tool("week-quarter", "周数 / 季度", "time-date", "CalendarRange", ["第几周", "季度"], "这一天是第几周、哪一季"),
  tool("base64", "Base64 编解码", "encode-codec", "Binary", ["base64"], "文本与 Base64 互转"),
  tool("url", "URL 编解码", "encode-codec", "Link", ["urlencode", "urldecode"], "编码或解码 URL"),
  tool("jwt", "JWT 解码", "encode-codec", "KeyRound", ["jwt", "token"], "查看 JWT 的头部和载荷"),
  tool("morse", "摩斯密码", "encode-codec", "Binary", ["morse", "摩斯"], "字母与摩斯码互转"),
  tool("hash-uuid", "Hash / UUID", "encode-hash", "Fingerprint", ["md5", "sha", "uuid", "哈希"], "MD5/SHA 与 UUID 生成"),
  tool("hmac", "HMAC 生成", "encode-hash", "KeyRound", ["hmac", "sha256"], "用密钥做 HMAC 签名"),
  tool("password", "密码生成", "gen-secret", "Dices", ["password", "随机密码"], "生成随机密码"),
  tool("json", "JSON 格式化", "dev-data", "Braces", ["json", "格式化"], "格式化、压缩、校验 JSON"),
  tool("csv-json", "CSV ↔ JSON", "dev-data", "Table", ["csv", "表格"], "表格与 JSON 互转"),
  tool("yaml-json", "YAML ↔ JSON", "dev-data", "Braces", ["yaml", "yml"], "YAML 与 JSON 互转"),
  tool("cron", "Cron 解析", "dev-cron", "Clock", ["cron", "定时"], "解释 Cron 并给出下次执行"),
  tool("table-markdown", "表格转 Markdown", "doc-convert", "Table", ["markdown 表格", "tsv"], "表格文本转成 Markdown"),
  tool("zip", "ZIP 压缩解压", "doc-zip", "FileArchive", ["zip", "解压", "压缩包"], "本地打包或解开 ZIP"),
  tool("data-size", "数据存储换算", "calc-unit", "HardDrive", ["存储", "容量", "字节", "KB", "MB", "GB", "TB", "流量"], "B/KB/MB 与二进制互转"),
  tool("saving", "存款利息", "calc-finance", "PiggyBank", ["存款", "利息", "定存", "复利", "本息"], "单利复利到期本息"),
  tool("installment", "分期真实利率", "calc-finance", "CreditCard", ["分期", "信用卡", "花呗", "手续费", "年化", "IRR"], "手续费折算真实年化"),
  tool("bmr", "基础代谢", "calc-health", "Flame", ["BMR", "基础代谢", "代谢", "热量"], "Mifflin 基础代谢"),
  tool("tdee", "每日热量", "calc-health", "Activity", ["TDEE", "每日消耗", "热量", "减脂", "增肌"], "基础代谢×活动系数"),
  tool("md-html", "Markdown ↔ HTML", "text-md", "FileCode", ["markdown", "md", "html", "转换", "富文本"], "双向转换，离线可用"),
  tool("qr-wifi", "WiFi 二维码", "image-qr", "Wifi", ["wifi", "无线", "二维码", "扫码", "密码"], "扫码直连 Wi-Fi"),
  tool("tz-meeting", "跨时区会议", "time-clock", "Globe2", ["时区", "跨时区", "会议", "海外", "远程"], "多城市找共同空档"),
  tool("workday", "工作日计算", "time-date", "CalendarCheck", ["工作日", "调休", "节假日", "放假", "上班"], "工作日/调休/假期统计"),
  tool("file-hash", "文件哈希", "encode-hash", "Fingerprint", ["哈希", "MD5", "SHA", "校验", "文件"], "本地算文件 MD5/SHA"),
  tool("tax-price", "含税不含税", "calc-finance", "Receipt", ["含税", "不含税", "增值税", "税额", "发票"], "含税价与不含税价互算"),
  tool("discount", "折扣与凑单", "calc-finance", "BadgePercent", ["折扣", "打折", "满减", "凑单", "优惠"], "打折满减与实付估算"),
  tool("cagr", "年化收益率", "calc-finance", "TrendingUp", ["年化", "CAGR", "复利", "收益率", "回本"], "总收益与 CAGR、翻倍年数"),
  tool("heart-rate", "心率区间", "calc-health", "HeartPulse", ["心率", "燃脂", "有氧", "最大心率"], "最大心率与训练区间"),
  tool("water", "饮水量", "calc-health", "Droplets", ["喝水", "饮水量", "补水"], "按体重与运动估每日饮水"),
  tool("fraction", "分数计算", "calc-basic", "Divide", ["分数", "约分", "通分", "带分数"], "分数加减乘除与约分"),
  tool("gcd-lcm", "公约数公倍数", "calc-basic", "Sigma", ["最大公约数", "最小公倍数", "GCD", "LCM", "约分"], "GCD、LCM 与质因数分解"),
  tool("stat-basic", "统计量", "calc-basic", "ChartColumn", ["平均数", "中位数", "众数", "方差", "标准差"], "均值中位数方差标准差"),
  tool("image-rotate", "旋转翻转", "image-photo", "RotateCw", ["旋转", "翻转", "镜像"], "本地旋转与翻转图片"),
  tool("image-watermark", "图片水印", "image-photo", "Stamp", ["水印", "文字水印"], "九宫格或平铺文字水印"),
  tool("image-exif", "EXIF 查看清除", "image-photo", "Info", ["EXIF", "GPS", "隐私", "元数据"], "查看并清除 JPEG EXIF"),
  tool("image-base64", "图片 ↔ Base64", "image-photo", "Binary", ["Base64", "DataURL", "图片编码"], "图片与 Base64 互转"),
  tool("html-entity", "HTML 实体", "encode-codec", "Code2", ["实体", "转义", "&lt;", "&amp;"], "HTML 命名与数字实体"),
  tool("unicode", "Unicode 转义", "encode-codec", "Languages", ["\\u", "unicode", "代理对"], "\\uXXXX 与码点互转"),
  tool("garble", "乱码修复", "encode-codec", "Bug", ["乱码", "编码修复", "mojibake", "GBK"], "编码错配乱码候选还原"),
  tool("space", "去空格换行", "text-tidy", "Eraser", ["空格", "换行", "整理空白"], "去空格、空行与不可见字符"),
  tool("similarity", "文本相似度", "text-match", "GitCompare", ["相似度", "编辑距离", "Levenshtein"], "编辑距离与 Jaccard 相似度"),
  tool("md-toc", "目录生成", "text-md", "ListTree", ["TOC", "目录", "Markdown 目录"], "从 Markdown 生成锚点目录"),
  tool("age", "年龄计算", "time-date", "Cake", ["年龄", "周岁", "虚岁", "生日"], "周岁虚岁与下次生日"),
  tool("image-picker", "图片取色", "image-color", "Pipette", ["取色", "吸色", "色值"], "本地图片像素取色"),
  tool("harmony", "配色方案", "image-color", "Palette", ["配色", "互补色", "色板"], "互补类似三角四色与单色阶梯"),
  tool("qr-vcard", "名片二维码", "image-qr", "Contact", ["vCard", "名片", "联系人二维码"], "vCard 名片二维码"),
  tool("json-ts", "JSON → TS", "dev-data", "FileJson", ["JSON", "TypeScript", "类型生成"], "JSON 推断 TypeScript 类型"),
  tool("ratio", "比例分配", "calc-unit", "Scale", ["比例", "分摊", "分配"], "按比例分摊金额"),
  tool("keyword-density", "关键词密度", "text-match", "ChartColumn", ["词频", "密度", "关键词"], "词频与密度统计"),
  tool("random-number", "随机数", "gen-secret", "Dices", ["随机", "抽数", "骰子"], "加密安全随机数"),
  tool("random-pick", "随机抽取", "gen-secret", "Shuffle", ["抽签", "抽奖", "洗牌"], "从名单随机抽取"),
  tool("xml-json", "XML ↔ JSON", "dev-data", "CodeXml", ["XML", "JSON", "互转"], "XML 与 JSON 互转"),
  tool("cron-builder", "Cron 生成", "dev-cron", "CalendarClock", ["Cron", "定时", "调度表达式"], "可视化生成 Cron"),
  tool("html-md", "HTML → Markdown", "doc-convert", "FileDown", ["HTML", "Markdown", "转 MD"], "HTML 转 Markdown"),
  tool("zip-preview", "ZIP 预览", "doc-zip", "FileArchive", ["ZIP", "压缩包", "解压预览"], "本地预览与按需解压"),
  tool("sql-format", "SQL 格式化", "dev-data", "CodeXml", ["SQL", "格式化SQL"], "简化格式化，关键字与子句换行"),
  tool("csv-md", "CSV → Markdown", "doc-convert", "Table", ["CSV", "Markdown表格", "GFM"], "CSV 转 GFM 表格"),
  tool("angle", "角度弧度换算", "calc-unit", "Triangle", ["角度", "弧度", "百分度", "grad"], "度 / 弧度 / 百分度互转"),
  tool("cooking", "烹饪单位换算", "calc-unit", "Utensils", ["杯", "汤匙", "毫升", "烹饪"], "美制杯与公制体积重量"),
  tool("crc32", "CRC32 校验", "encode-hash", "Hash", ["CRC", "校验和", "CRC-32"], "标准 CRC-32/ISO-HDLC"),
  tool("url-params", "URL 参数解析", "dev-data", "Link", ["query", "查询串", "URL参数"], "解析与构建 query 参数"),
  tool("lunar", "农历公历转换", "time-date", "Moon", ["农历", "阴历", "生肖", "干支"], "农历与公历互转（1900–2100）"),
  tool("dup-line", "重复行查找", "text-match", "ListFilter", ["重复行", "去重统计"], "按次数统计重复行"),
  tool("ohm", "欧姆定律", "calc-science", "Zap", ["欧姆", "电压", "电流", "电阻", "功率"], "任填两个量求另外两个"),
  tool("case-convert", "大小写转换", "text-tidy", "CaseSensitive", ["驼峰", "snake", "kebab", "Title Case"], "多种命名风格一键转换"),
  tool("ts-batch", "批量时间戳", "time-clock", "Timer", ["批量时间", "时间戳批量"], "多行时间戳与日期互转"),
  tool("shuffle", "随机排序", "gen-secret", "Shuffle", ["洗牌", "乱序", "随机排列"], "列表洗牌，可选可复现种子"),
  tool("image-pdf", "图片 → PDF", "doc-convert", "FileImage", ["图转PDF", "图片合并PDF"], "本机多图合成 PDF，不上传"),
  tool("excel-compare", "两份名单比对", "doc-excel", "Files", ["名单比对", "Excel比对"], "两表键列求交集与差集"),
  tool("excel-match", "两表匹配补全", "doc-excel", "Table", ["VLOOKUP", "匹配补全"], "按键列把查找表列带回主表"),
  tool("excel-merge", "多表合并", "doc-excel", "Combine", ["表格合并", "纵向合并"], "多文件纵向合并，可选去重"),
  tool("excel-split", "表格拆分", "doc-excel", "Split", ["按列拆分", "分表"], "按列值拆成多 sheet 或 zip"),
  tool("excel-dedupe", "去重查重", "doc-excel", "ListFilter", ["表格去重", "查重"], "按键列查重并导出去重表"),
  tool("excel-summary", "分类汇总", "doc-excel", "ChartColumn", ["透视", "分组汇总"], "分组求和计数平均最大最小"),
  tool("excel-clean", "数据清洗", "doc-excel", "Eraser", ["清洗", "去空格"], "去空格空行、全半角统一"),
  tool("excel-mask", "数据脱敏", "doc-excel", "ShieldCheck", ["脱敏", "隐私"], "姓名手机邮箱身份证本机脱敏"),
  tool("pdf-merge", "PDF 合并", "doc-pdf", "Combine", ["合并PDF", "PDF拼接"], "多 PDF 本机合并，可调序"),
  tool("pdf-split", "PDF 拆分", "doc-pdf", "Split", ["拆分PDF", "提取页面"], "按范围/每N页/每页拆分"),
  tool("pdf-rotate", "PDF 旋转排序", "doc-pdf", "RotateCw", ["旋转PDF", "页面排序"], "旋转指定页并重排顺序"),
  tool("pdf-watermark", "PDF 加水印", "doc-pdf", "Stamp", ["水印", "PDF水印"], "文字水印，九宫格位置"),
  tool("image-size", "图片指定大小压缩", "image-photo", "Scaling", ["压到指定KB", "目标大小"], "二分质量逼近目标体积"),
  tool("image-grid", "图片宫格/拼图", "image-photo", "LayoutGrid", ["九宫格", "拼图", "拼接"], "多图拼成宫格 PNG"),
  tool("image-favicon", "Favicon/PWA 图标生成", "image-photo", "AppWindow", ["favicon", "ico", "PWA"], "多尺寸 PNG + ICO + manifest"),
  tool("image-slice", "图片切片", "image-photo", "Grid2x2", ["切图", "等分"], "等分或固定尺寸切片打包"),
  tool("image-frame", "图片圆角/边框/阴影", "image-photo", "Square", ["圆角", "边框", "阴影"], "本地加圆角边框阴影"),
  tool("image-compare", "图片对比", "image-photo", "Columns2", ["前后对比", "滑块对比"], "左右/上下滑块对比两图"),
  tool("color-blind", "色盲模拟", "image-color", "Eye", ["色觉", "protanopia"], "红/绿/蓝/全色盲模拟"),
  tool("color-mix", "颜色混合/透明度叠加", "image-color", "Blend", ["混合", "叠色", "透明度"], "正片叠底/滤色等混合"),
  tool("color-cmyk", "CMYK/HSV 转换", "image-color", "Palette", ["cmyk", "hsv", "印刷色"], "HEX/RGB/HSL/HSV/CMYK 互转"),
  tool("color-export", "Tailwind/SCSS 变量导出", "image-color", "FileCode2", ["色阶", "CSS变量", "tailwind"], "由基色导出 50–900 色阶"),
  tool("text-tradsimp", "繁简转换", "text-tidy", "Languages", ["简繁", "opencc", "繁体"], "简繁互转（大陆/台/港）"),
  tool("text-pinyin", "汉字转拼音", "text-tidy", "Type", ["拼音", "声调", "首字母"], "带调/不带调/首字母"),
  tool("text-regexvis", "正则可视化", "text-match", "Regex", ["正则解析", "regex tree"], "解析正则结构与分组"),
  tool("text-replace", "搜索替换", "text-tidy", "Replace", ["查找替换", "正则替换"], "支持正则/全词/大小写"),
  tool("pdf-to-image", "PDF 转图片", "doc-pdf", "FileImage", ["PDF图片", "pdf2img"], "按页渲染 PNG/JPEG 打包下载"),
  tool("pdf-to-text", "PDF 转文本", "doc-pdf", "FileText", ["PDF文字", "提取文本"], "提取文字层，按页分隔"),
  tool("pdf-reader", "PDF 阅读器", "doc-pdf", "BookOpen", ["预览PDF", "翻页"], "本机只读预览，可导出当前页"),
  tool("pdf-metadata", "PDF 元数据", "doc-pdf", "Tags", ["PDF属性", "Title"], "读写 Title/Author 等元数据"),
  tool("pdf-page-numbers", "PDF 加页码", "doc-pdf", "ListOrdered", ["页码", "页脚"], "底部页码，可设起始与格式"),
  tool("json-diff", "JSON 差异对比", "dev-data", "Braces", ["JSON对比", "diff json"], "按路径列出新增删除修改"),
  tool("xml-format", "XML 格式化", "dev-data", "FileCode", ["XML美化", "压缩XML"], "格式化或压缩，校验标签"),
  tool("assets-minify", "HTML/CSS/JS 压缩", "dev-data", "FileCode", ["minify", "压缩代码"], "保守压缩，显示压缩率"),
  tool("px-rem", "Px ↔ Rem / Token", "dev-data", "Ruler", ["px rem", "间距token"], "根字号换算与常用 token 表"),
  tool("aes", "AES 加解密", "encode-hash", "Lock", ["AES-GCM", "对称加密"], "本地 AES-GCM，忘记密码无法恢复"),
];

const bySlug = new Map(toolCatalog.map((t) => [t.slug, t]));

export function toolBySlug(slug: string): ToolRecord | undefined {
  return bySlug.get(slug);
}

export function isReadyTool(record: ToolRecord | undefined): record is ToolRecord {
  return record?.status === "ready";
}

/** The ready tools of a sub-group, in catalogue order. */
export function toolsOfSubGroup(subGroupId: string): ToolRecord[] {
  return toolCatalog.filter((t) => t.l2 === subGroupId && isReadyTool(t));
}
