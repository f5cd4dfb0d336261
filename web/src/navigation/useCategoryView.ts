// The three columns' selection and the sites of the selected level-2 category.
import { useEffect, useMemo, useState } from "react";
import { childrenOf, groupCategoryColumns } from "@/navigation/categoryHelpers";
import { searchCategorySites, siteSections } from "@/navigation/categorySites";
import { navStore } from "@/navigation/navStore";
import type { SearchItem } from "@/navigation/types";
import { networkErrorText } from "@/shell/commandErrors";
import { useUiStore } from "@/shell/uiStore";

export function useCategoryView(uid: string | null, shown: boolean) {
  const nodes = navStore((s) => s.categoryNodes);
  const contentRevision = useUiStore((s) => s.contentRevision);
  const groups = useMemo(() => groupCategoryColumns(nodes), [nodes]);
  const [levelOne, setLevelOne] = useState<string | null>(null);
  const [levelTwo, setLevelTwo] = useState<string | null>(null);
  // The first of each column is chosen at first, and again when new categories (the cloud's in
  // place of the built-ins) no longer hold the chosen one.
  const chosenGone = levelOne === null || !groups.some((g) => g.levelOne.id === levelOne);
  if (chosenGone && groups.length > 0) {
    setLevelOne(groups[0].levelOne.id);
    setLevelTwo(groups[0].levelTwo[0]?.id ?? null);
  }

  const levelTwoNodes = useMemo(() => childrenOf(nodes, levelOne, 2), [nodes, levelOne]);
  const levelThreeNodes = useMemo(() => childrenOf(nodes, levelTwo, 3), [nodes, levelTwo]);
  const levelThreeKey = levelThreeNodes.map((n) => n.id).join("\n");

  const [results, setResults] = useState<SearchItem[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    if (!shown) return;
    if (!levelTwo) {
      setResults([]);
      return;
    }
    let cancelled = false;
    setLoading(true);
    setError(null);
    searchCategorySites(levelTwo, levelThreeKey ? levelThreeKey.split("\n") : [], uid).then(
      (sites) => {
        if (!cancelled) setResults(sites);
      },
      () => {
        if (cancelled) return;
        setResults([]);
        setError(networkErrorText);
      },
    ).finally(() => {
      if (!cancelled) setLoading(false);
    });
    return () => {
      cancelled = true;
      setLoading(false);
    };
  }, [shown, levelTwo, levelThreeKey, uid, contentRevision]);

  const sections = useMemo(() => siteSections(levelThreeNodes, results), [levelThreeNodes, results]);

  const chooseLevelOne = (id: string) => {
    setLevelOne(id);
    setLevelTwo(childrenOf(nodes, id, 2)[0]?.id ?? null);
  };

  return {
    levelOneNodes: groups.map((g) => g.levelOne),
    levelTwoNodes,
    levelOne,
    levelTwo,
    chooseLevelOne,
    chooseLevelTwo: setLevelTwo,
    sections,
    loading,
    error,
  };
}
