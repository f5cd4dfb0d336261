import { fail, type Outcome } from "../result";

export const YAML_SAMPLE = "name: Vantu\ncount: 1\n";

/** Exactly one YAML document (empty input or several documents fail) as JSON indented by 2. */
export async function yamlToJson(text: string): Promise<Outcome<{ output: string }>> {
  try {
    const { load } = await import("js-yaml");
    return { ok: true, output: JSON.stringify(load(text), null, 2) };
  } catch {
    return fail("这段 YAML 读不了");
  }
}

/** JSON dumped as block-style YAML, keys in their order. */
export async function jsonToYaml(text: string): Promise<Outcome<{ output: string }>> {
  try {
    const { dump } = await import("js-yaml");
    return { ok: true, output: dump(JSON.parse(text)) };
  } catch {
    return fail("这段 JSON 读不了");
  }
}
