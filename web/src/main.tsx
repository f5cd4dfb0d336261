import "@/styles/index.css";
import { bootPage } from "@/shell/boot/bootPage";

const root = document.getElementById("root");
if (root) void bootPage(root, () => import("@/shell/mountApp"));
