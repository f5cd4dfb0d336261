// The icons a tool record may name: exactly these; any other name draws Braces.
import {
  Braces, Binary, Link, KeyRound, Dices, Clock, WholeWord, ListFilter, Barcode, GitCompare,
  FileText, Table, Fingerprint, QrCode, CalendarRange, Ruler, Percent, Banknote, Palette,
  HeartPulse, Calculator, Timer, Image, FileArchive, Search, HardDrive, PiggyBank, CreditCard,
  Flame, Activity, FileCode, Wifi, Globe2, CalendarCheck, Receipt, BadgePercent, TrendingUp,
  Droplets, Divide, Sigma, ChartColumn, RotateCw, Stamp, Info, Languages, Bug, Eraser, ListTree,
  Cake, Pipette, Contact, FileJson, Scale, Shuffle, CalendarClock, FileDown, FileImage, CodeXml,
  Triangle, Utensils, Hash, Moon, Zap, CaseSensitive, FileSpreadsheet, Files, Combine, Split,
  ShieldCheck, Scaling, LayoutGrid, AppWindow, Grid2x2, Square, Columns2, Eye, Blend, FileCode2,
  Type, Regex, Replace, BookOpen, Tags, ListOrdered, Lock, Code2,
  type LucideIcon,
} from "lucide-react";

export const toolIcons = {
  Braces, Binary, Link, KeyRound, Dices, Clock, WholeWord, ListFilter, Barcode, GitCompare,
  FileText, Table, Fingerprint, QrCode, CalendarRange, Ruler, Percent, Banknote, Palette,
  HeartPulse, Calculator, Timer, Image, FileArchive, Search, HardDrive, PiggyBank, CreditCard,
  Flame, Activity, FileCode, Wifi, Globe2, CalendarCheck, Receipt, BadgePercent, TrendingUp,
  Droplets, Divide, Sigma, ChartColumn, RotateCw, Stamp, Info, Languages, Bug, Eraser, ListTree,
  Cake, Pipette, Contact, FileJson, Scale, Shuffle, CalendarClock, FileDown, FileImage, CodeXml,
  Triangle, Utensils, Hash, Moon, Zap, CaseSensitive, FileSpreadsheet, Files, Combine, Split,
  ShieldCheck, Scaling, LayoutGrid, AppWindow, Grid2x2, Square, Columns2, Eye, Blend, FileCode2,
  Type, Regex, Replace, BookOpen, Tags, ListOrdered, Lock, Code2,
} satisfies Record<string, LucideIcon>;

export type ToolIconName = keyof typeof toolIcons;

export function isToolIconName(name: string): name is ToolIconName {
  return Object.hasOwn(toolIcons, name);
}

/** The icon component of a name, Braces for a name outside the set. */
export function toolIcon(name: string): LucideIcon {
  return isToolIconName(name) ? toolIcons[name] : Braces;
}
