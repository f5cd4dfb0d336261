import "@/styles/index.css";
import { mountApp } from "@/shell/mountApp";

const root = document.getElementById("root");
if (root) mountApp(root);
