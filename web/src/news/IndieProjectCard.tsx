import type { ViewProject } from "@/news/editionLayout";
import { cleanProjectText } from "@/news/newsText";
import { openExternalUrl } from "@/shell/openExternalUrl";

const WEB_ADDRESS = /^https?:\/\//i;

/** One new project: title, text and source cleaned, and a way to its own site. */
export function IndieProjectCard({ project }: { project: ViewProject }) {
  const title = cleanProjectText(project.title, 80) || "未命名项目";
  const text = cleanProjectText(project.description || project.what, 280);
  const source = cleanProjectText(project.source, 40);
  const url = project.url.trim();
  return (
    <article className="rounded-vantu-md bg-[var(--vantu-memo-input-bg)] px-3 py-2 text-vantu-memo-ink">
      <h4 className="m-0 font-serif text-vantu-16 font-semibold leading-snug">{title}</h4>
      {text ? <p className="m-0 mt-1 line-clamp-4 text-vantu-t2 leading-relaxed text-vantu-memo-ink-muted">{text}</p> : null}
      <div className="mt-1 flex items-center justify-between gap-2">
        <span className="truncate text-vantu-t5 text-vantu-memo-ink/55">{source}</span>
        {WEB_ADDRESS.test(url) ? (
          <button type="button" className="vantu-btn vantu-btn-text shrink-0" onClick={() => void openExternalUrl(url)}>
            前往源网站
          </button>
        ) : null}
      </div>
    </article>
  );
}
