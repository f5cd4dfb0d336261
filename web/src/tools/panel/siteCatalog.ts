// The site catalogue the navigation store holds in memory, as the tools panel reads it: re-read
// whenever the store's catalogue version or category source changes. Until the navigation store
// exists there is no site catalogue, and the panel lists the local catalogue.

export function useSiteCatalog(): unknown {
  return null;
}
