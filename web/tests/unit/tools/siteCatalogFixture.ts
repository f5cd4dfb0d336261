// A site catalogue whose tools section maps one entry to a local tool and links the others out.
export const siteCatalog = {
  version: "2026.11",
  updatedAt: "2026-11-01",
  categories: [{ id: "l1-x" }],
  tools: {
    l1: [
      { id: "dev", label: "开发" },
      { id: "web", label: "在线" },
    ],
    l2: [
      { id: "dev-json", l1: "dev", label: "JSON" },
      { id: "web-img", l1: "web", label: "图片" },
    ],
    items: [
      { id: "json", name: "JSON 工具", desc: "站点描述", l1: "dev", l2: "dev-json", href: "/tools/json" },
      { id: "bmi", name: "在线 BMI", desc: "站点上的 BMI", l1: "dev", l2: "dev-json", href: "/tools/bmi" },
      { id: "tinypng", name: "图片压缩站", l1: "web", l2: "web-img", href: "https://tiny.example/" },
      { id: "nohref", name: "空条目", l1: "web", l2: "web-img" },
      { name: "没有 id" },
    ],
  },
};
