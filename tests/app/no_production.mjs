// Every setting whose built-in default (config/defaults.json) is a production address, pointed
// where nothing listens, so that a bar under test reaches nothing off this machine: each fails at
// once unless a test's own fake takes its place (the harness puts this under every bar's
// environment, a test's own settings over it). Explicit values also keep a developer's .env files
// out of the tests.
const NOWHERE_HOST = "127.0.0.1:9";
const NOWHERE = `http://${NOWHERE_HOST}/`;

export const noProductionEnv = {
  PRODUCT_SITE_URL: NOWHERE,
  UPDATE_HOST: NOWHERE,
  CLOUDBASE_FUNCTION_BASE_URL: NOWHERE,
  CLOUDBASE_REST_BASE_URL: NOWHERE,
  CLOUDBASE_AUTH_BASE_URL: NOWHERE,
  TENCENT_ASR_HOST: NOWHERE_HOST,
  // Synthesis goes to "<workspace>.<host>": under localhost that still names this machine.
  DASHSCOPE_TTS_HOST: "localhost:9",
};
