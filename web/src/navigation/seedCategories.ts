import type { CategoryNode } from "@/navigation/types";

// The twelve level-1 categories shown when no other source is available.
const seeds: [id: string, name: string, icon: string][] = [
  ["svc-dev", "开发", "code"],
  ["svc-design", "设计", "palette"],
  ["svc-product", "产品", "layout"],
  ["svc-content", "内容", "pen"],
  ["svc-marketing", "营销", "megaphone"],
  ["svc-data", "数据", "bar-chart"],
  ["svc-fin", "财务", "wallet"],
  ["svc-legal", "法务", "scale"],
  ["svc-ops", "运营", "repeat"],
  ["svc-collab", "协作", "users"],
  ["svc-study", "学习", "graduation-cap"],
  ["svc-infra", "基础设施", "cloud"],
];

export const seedCategories: readonly CategoryNode[] = seeds.map(([id, name, icon], i) => ({
  id,
  name,
  icon,
  sortOrder: (i + 1) * 10,
  type: "service",
  parentId: null,
  level: 1,
  slug: null,
}));
