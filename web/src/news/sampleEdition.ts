// The built-in edition, shown outside the desktop application and when neither the cloud's
// edition nor the live feed can be had. Its stories are samples written for the product.
import type { EditionArticle, IndieProject, NewspaperEdition } from "@/news/newsTypes";

const url = (slug: string) => `https://example.com/vantu-sample/${slug}`;

const article = (
  slug: string,
  section: EditionArticle["section"],
  tier: EditionArticle["tier"],
  title: string,
  source: string,
  summary?: string,
  body?: string,
): EditionArticle => ({
  id: `sample-${slug}`,
  newsItemId: `sample-news-${slug}`,
  section,
  tier,
  title,
  ...(summary ? { summary } : {}),
  ...(body ? { body } : {}),
  source,
  url: url(slug),
});

const articles: EditionArticle[] = [
  article(
    "rates-hold",
    "macro",
    "headline",
    "央行维持政策利率不变，释放稳增长信号",
    "Vantu 财经观察",
    "政策利率连续第三个月保持不变，市场解读为在稳定汇率与支持增长之间寻求平衡。",
    [
      "本月政策利率继续保持不变，这是连续第三个月按兵不动。多数分析人士此前已经预期到这一结果，债券市场的反应相对平稳，短端收益率小幅回落。",
      "从公开表述看，决策层更关注实体经济的融资成本能否继续下降，而不是一次性的降息。与其调整基准利率，不如通过结构性工具把资金引向制造业升级、科技创新和小微企业。",
      "对创业者来说，这意味着融资环境短期内不会出现大幅变化。现金流管理依然是头等大事：把账期拉长的客户、把预付款压低的供应商，都值得在本季度重新谈一谈。",
    ].join("\n\n"),
  ),
  article(
    "agent-tools",
    "tech",
    "feature",
    "智能体开始接管重复的办公流程",
    "Vantu 科技观察",
    "越来越多的团队让 AI 智能体处理报销、排期和资料整理，省下的时间被用在更需要判断的工作上。",
    [
      "过去一年，办公软件里的 AI 功能从写作助手扩展到了能连续执行多个步骤的智能体。它们可以读取邮件、整理附件、填写表格，再把结果交给人确认。",
      "一家二十人规模的设计工作室告诉我们，报销和排期两项工作每周能省下大约六个小时。省下的时间并没有被用来加班，而是被用在和客户沟通需求上。",
      "不过，智能体也会出错。多数团队的做法是先让它在低风险的流程里试跑两周，把每一次人工纠正都记下来，再决定是否扩大范围。",
    ].join("\n\n"),
  ),
  article(
    "edge-chips",
    "tech",
    "feature",
    "端侧芯片让笔记本离线运行大模型",
    "Vantu 科技观察",
    "新一代笔记本处理器集成了更强的神经网络单元，七十亿参数的模型可以在本地流畅对话，不必把数据传到云端。",
    [
      "新一代笔记本处理器普遍集成了独立的神经网络单元，算力比上一代提升了一倍以上。实测中，一个七十亿参数的语言模型可以在断网状态下流畅对话，响应时间在一秒以内。",
      "本地运行最大的好处是隐私。合同、病历、财务报表这类不方便上传的资料，如今可以直接在自己的电脑上让模型总结和检索。",
      "代价是耗电和发热。长时间运行时风扇噪音明显，电池续航也会缩短三成左右。厂商正在通过更激进的量化和调度策略缓解这一问题。",
    ].join("\n\n"),
  ),
  article("browser-update", "tech", "brief", "主流浏览器默认启用更严格的跟踪保护", "Vantu 科技观察", "第三方 Cookie 在更多场景下被默认拦截，广告归因方式随之调整。"),
  article("open-source-db", "tech", "brief", "开源数据库发布新版本，查询性能提升四成", "Vantu 科技观察", "新版本重写了查询优化器，对复杂联表查询的提升最为明显。"),
  article("code-review", "tech", "brief", "代码评审工具加入 AI 预审，合并等待时间缩短", "Vantu 科技观察", "AI 先标出明显问题，人工评审只需关注设计与边界情况。"),
  article("satellite-net", "tech", "brief", "低轨卫星网络扩大覆盖，偏远地区也能视频通话", "Vantu 科技观察", "新一批卫星入轨后，网络时延降到五十毫秒以内。"),
  article(
    "seed-round",
    "venture",
    "feature",
    "早期投资回暖，种子轮更看重团队的执行速度",
    "Vantu 创投观察",
    "多家机构表示，今年的种子轮项目数量回升，但尽调更关注团队在三个月内能交付什么。",
    [
      "经历了两年的谨慎期之后，早期投资开始回暖。多家机构的统计显示，本季度种子轮和天使轮项目数量环比增长约两成，单笔金额则基本持平。",
      "投资人的问题变了。以前常问市场有多大，现在更常问的是：过去三个月你们交付了什么，用户为什么留下来。一份能说明迭代速度的更新日志，有时比精美的商业计划书更有说服力。",
      "对正在融资的团队来说，与其反复打磨路演材料，不如把产品数据整理清楚，把每一次发布和用户反馈都记录下来。",
    ].join("\n\n"),
  ),
  article(
    "ai-tools-acquisition",
    "venture",
    "feature",
    "大厂收购小型 AI 工具团队成常态",
    "Vantu 创投观察",
    "过去半年，多家科技公司以团队并入的方式收购了十人以下的 AI 工具创业公司，核心看重的是人才与产品速度。",
  ),
  article("robotics-fund", "venture", "brief", "一家机器人公司完成新一轮融资", "Vantu 创投观察", "资金将主要用于量产线建设和海外市场拓展。"),
  article("climate-fund", "venture", "brief", "气候科技专项基金首期关账", "Vantu 创投观察", "基金将重点关注储能、碳管理软件和新材料方向。"),
  article("saas-ipo", "venture", "brief", "企业软件公司递交上市申请", "Vantu 创投观察", "公司近三年收入保持增长，但仍处于亏损状态。"),
  article(
    "sleep-memory",
    "science",
    "feature",
    "研究发现深度睡眠帮助大脑整理白天的记忆",
    "Vantu 科学观察",
    "实验显示，深度睡眠阶段的脑电节律与记忆巩固密切相关，睡眠被打断的受试者第二天的回忆成绩明显下降。",
    [
      "研究人员记录了六十名受试者在学习新词汇之后的睡眠脑电。结果显示，深度睡眠阶段出现的一种慢波节律越多，受试者第二天记住的词汇就越多。",
      "在对照组中，研究人员用轻微的声音在深度睡眠阶段把受试者唤醒。这些人的总睡眠时间几乎没有减少，但第二天的回忆成绩下降了将近两成。",
      "研究者提醒，这并不意味着熬夜之后补觉就能弥补。规律的作息让深度睡眠集中出现在前半夜，这可能才是记忆巩固最关键的条件。",
    ].join("\n\n"),
  ),
  article(
    "exoplanet-water",
    "science",
    "feature",
    "天文学家在一颗系外行星大气中探测到水蒸气",
    "Vantu 科学观察",
    "这颗行星位于其恒星的宜居带内，望远镜的光谱数据显示其大气中存在水蒸气和少量甲烷。",
    [
      "这颗系外行星距离地球约一百二十光年，体积是地球的两倍多。它绕着一颗比太阳更冷、更暗的恒星运行，恰好处在液态水可能存在的宜居带内。",
      "天文学家利用行星经过恒星前方时的星光变化，分析了它的大气成分。光谱中出现了清晰的水蒸气吸收特征，还有少量甲烷的迹象。",
      "这并不等于发现了生命。研究团队表示，下一步需要更长时间的观测，排除恒星活动带来的干扰，才能确认这些信号的来源。",
    ].join("\n\n"),
  ),
  article("math-proof", "science", "brief", "一个悬而未决三十年的数学猜想被证明", "Vantu 科学观察", "证明长达百余页，数学界正在进行审核。"),
  article("coral-reef", "science", "brief", "人工培育的珊瑚在野外存活率提高", "Vantu 科学观察", "耐热品系的珊瑚在高温季节的存活率比普通品系高出一倍。"),
  article(
    "slow-thinking",
    "philosophy",
    "feature",
    "慢下来思考：为什么好决定需要留白",
    "Vantu 思想观察",
    "在信息过载的环境里，刻意留出不做决定的时间，反而能让人看清问题真正的形状。",
    [
      "我们习惯把快速决策当作能力的证明。但很多事后看来糟糕的决定，恰恰是在信息不全、情绪紧张的时候匆忙做出的。",
      "留白并不是拖延。它是给问题一个沉淀的时间：先写下自己的判断和理由，过一天再读一遍，看看哪些理由经得起推敲，哪些只是当时的情绪。",
      "斯多葛学派说，我们无法控制发生的事，只能控制自己如何回应。给回应多留一点时间，也许就是最朴素的实践。",
    ].join("\n\n"),
  ),
  article(
    "meaning-work",
    "philosophy",
    "feature",
    "工作的意义来自哪里",
    "Vantu 思想观察",
    undefined,
    [
      "当被问到工作的意义时，很多人的第一反应是收入和成就。但长期的访谈研究发现，真正让人坚持下去的，往往是更具体的东西：被需要的感觉、技艺的进步，以及和同伴一起解决难题的时刻。",
      "这也解释了为什么有些高薪岗位留不住人，而一些看起来平凡的工作却让人乐在其中。意义不是一个需要找到的答案，而是在日常的投入中慢慢积累起来的。",
      "对管理者来说，与其谈宏大的使命，不如让每个人看见自己的工作如何影响到了真实的人。",
    ].join("\n\n"),
  ),
  article("exchange-rate", "macro", "brief", "人民币汇率小幅走强", "Vantu 财经观察", "出口企业结汇意愿上升，汇率在合理区间内波动。"),
  article("pmi-data", "macro", "brief", "制造业 PMI 重回扩张区间", "Vantu 财经观察", "新订单指数回升明显，企业补库存意愿增强。"),
  article("bond-yield", "macro", "brief", "长期国债收益率创年内新低", "Vantu 财经观察", "避险需求和宽松预期共同压低了长端利率。"),
  article("consumer-credit", "macro", "brief", "消费信贷增速放缓，居民更倾向储蓄", "Vantu 财经观察", "居民存款增速连续多月高于贷款增速。"),
];

const project = (slug: string, title: string, description: string): IndieProject => ({
  id: `sample-indie-${slug}`,
  title,
  description,
  source: "Vantu 项目观察",
  url: url(`indie-${slug}`),
  newsItemId: `sample-news-indie-${slug}`,
});

const indieProjects: IndieProject[] = [
  project("focus-timer", "专注计时器", "一个人开发的番茄钟应用，把每天的专注时间画成一张热力图，帮助发现自己效率最高的时段。"),
  project("receipt-scan", "小票记账", "拍一张购物小票就能自动识别金额和类别，数据只保存在本机，适合不想把账单交给云端的人。"),
  project("reading-notes", "读书摘录卡片", "把电子书里的划线整理成卡片，按主题自动归类，并定期推送旧摘录帮助复习。"),
  project("meeting-minutes", "会议纪要助手", "小团队打造的会议录音转写工具，自动区分发言人并列出待办事项。"),
];

export const sampleEdition: NewspaperEdition = {
  editionDate: "2026-10-16",
  status: "published",
  philosophyPlaceholder: null,
  composerVersion: "newspaper-v4.1",
  articles,
  indieProjects,
};
