export { toolGroups, toolSubGroups, subGroupsOf, type ToolGroup, type ToolGroupId, type ToolSubGroup } from "@/tools/catalog/groups";
export { toolCatalog, toolBySlug, toolsOfSubGroup, isReadyTool, type ToolRecord } from "@/tools/catalog/toolCatalog";
export { searchTools, searchByFields } from "@/tools/catalog/searchTools";
export { toolFavourites, FAVOURITES_KEY } from "@/tools/catalog/toolFavourites";
export { toolIcon, toolIcons, isToolIconName, type ToolIconName } from "@/tools/catalog/toolIcons";
