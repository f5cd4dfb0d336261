// The account menu and the application menu.
export { AccountMenu, type AccountMenuProps } from "@/menus/AccountMenu";
export { useAppMenu } from "@/menus/useAppMenu";
