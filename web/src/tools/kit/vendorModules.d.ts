// The lunar calendar library ships no types; the date tools type what they use of it.
declare module "lunar-javascript";
