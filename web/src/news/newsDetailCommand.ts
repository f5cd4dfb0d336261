// The page's wrapper of the article detail command.
import { invokeCommand } from "@/shell/invokeCommand";
import { requireNewsId } from "@/news/newsCommands";
import type { NewsItem } from "@/news/newsTypes";

/** One item with its full text; answers the command's `item`. */
export async function fetchNewsDetail(id: unknown, editionDate?: string | null, edition?: string | null): Promise<NewsItem> {
  const newsId = requireNewsId(id);
  const date = typeof editionDate === "string" ? editionDate.trim() : "";
  const answer = await invokeCommand<{ item: NewsItem }>("get_news_detail", {
    id: newsId,
    editionDate: date || undefined,
    edition: edition || undefined,
  });
  return answer.item;
}
