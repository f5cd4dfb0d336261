// Open dialogs; while any is open the global key handling stands aside.
let modalCounter = 0;

/** Counts a dialog as open; the answer releases it, once. */
export function openModal(): () => void {
  modalCounter += 1;
  let released = false;
  return () => {
    if (released) return;
    released = true;
    modalCounter = Math.max(0, modalCounter - 1);
  };
}

export function isModalOpen(): boolean {
  return modalCounter > 0;
}
