// The chunk each heavy library of the tools is built into (with its own dependencies), so that
// it is fetched only when a tool first loads it. Read by the build configuration.

const inPackage = (name: string) => new RegExp(`[\\\\/]node_modules[\\\\/]${name}[\\\\/]`);

export const libraryChunks: readonly { name: string; test: RegExp }[] = [
  { name: "lib-pdfjs", test: inPackage("pdfjs-dist") },
  { name: "lib-pdf-lib", test: inPackage("pdf-lib") },
  { name: "lib-xlsx", test: inPackage("xlsx") },
  { name: "lib-jszip", test: inPackage("jszip") },
  { name: "lib-exifr", test: inPackage("exifr") },
  { name: "lib-jsqr", test: inPackage("jsqr") },
  { name: "lib-opencc", test: inPackage("opencc-js") },
  { name: "lib-pinyin", test: inPackage("pinyin-pro") },
  { name: "lib-lunar", test: inPackage("lunar-javascript") },
];
