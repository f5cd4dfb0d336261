
(() => {
  const pick = () =>
    document.querySelector('[data-vantu-chat-composer="panel"]') ||
    document.querySelector("[data-vantu-chat-composer]") ||
    document.querySelector("[data-vantu-key-sink]");
  const describe = (el) => {
    if (!el) return null;
    const composer = el.getAttribute("data-vantu-chat-composer");
    if (composer !== null) return composer;
    const sink = el.getAttribute("data-vantu-key-sink");
    if (sink !== null) return sink;
    return el.tagName;
  };
  const el = pick();
  const facts = {
    hasFocus: document.hasFocus(),
    keyWindow: window.__vantuKeyWindow,
    found: !!el,
    active: describe(document.activeElement),
  };
  if (!el) {
    console.warn("[vantu-focus] no-el", facts);
    return;
  }
  el.focus({ preventScroll: true });
  el.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
  el.dispatchEvent(new MouseEvent("mouseup", { bubbles: true }));
  el.click();
  facts.ok = document.activeElement === el;
  facts.activeAfter = describe(document.activeElement);
  console.warn("[vantu-focus]", facts.ok ? "ok-eval-click" : "focus-failed", facts);
})();
