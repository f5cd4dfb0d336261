/** The class of the bar's fade-in; its rule is written into the page at build time. */
export const BAR_ENTER_CLASS = "vantu-bar-enter";
