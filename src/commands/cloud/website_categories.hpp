#pragma once
// The approved website categories, read page by page from the REST gateway as one flat list.
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

CommandResult list_website_categories(const Args& args, CommandContext& ctx);

}  // namespace vantu
