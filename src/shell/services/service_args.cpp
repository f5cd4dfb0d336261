/*
 * Shared plumbing for the built-in services. add_sync wraps a handler that computes its answer at
 * once into the registry's call-and-respond shape. The readers check numbers, sizes, positions and
 * resource ids taken from an Args built for that operation, and return the Args-made error on a
 * missing or bad value. read_bounded gives sizes and positions their ranges, and done turns a
 * Status into the null-or-error result of a void service.
 */
#include "shell/services/service_args.hpp"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <limits>

#include "util/try.hpp"

namespace vantu::services {

void add_sync(BuiltinRegistry& registry, std::string operation, SyncBuiltin fn) {
  // The operation name is captured by value, so the Args and any error message can still name it
  // after registration returns.
  registry.add(operation, [operation, fn = std::move(fn)](BuiltinCall call, Responder responder) {
    Args args(operation, call.args);
    // A thrown std::exception becomes the response instead of escaping, prefixed with the
    // operation, e.g. "process|exit failed: ..."; other thrown types are not caught.
    try {
      responder.respond(fn(args, call));
    } catch (const std::exception& error) {
      responder.respond(std::unexpected(fmt::format("{} failed: {}", operation, error.what())));
    }
  });
}

std::expected<double, std::string> read_number(const Args& args, std::string_view key) {
  VANTU_TRY(Json value, args.lookup(key));
  if (!value.is_number()) return std::unexpected(args.invalid(key, describe_mismatch(value, "a number")));
  const double n = value.get<double>();
  if (!std::isfinite(n)) return std::unexpected(args.invalid(key, "expected a finite number"));
  return n;
}

std::expected<std::optional<uint32_t>, std::string> read_option_rid(const Args& args,
                                                                    std::string_view key) {
  // Read as a 64-bit integer so that negatives and values above 4294967295 are refused rather than
  // wrapped into a valid-looking id.
  VANTU_TRY(auto value, args.option_i64(key));
  if (!value) return std::nullopt;
  if (*value < 0 || *value > std::numeric_limits<uint32_t>::max())
    return std::unexpected(args.invalid(key, fmt::format("invalid value: integer `{}`, expected a resource id", *value)));
  return static_cast<uint32_t>(*value);
}

std::expected<uint32_t, std::string> read_rid(const Args& args, std::string_view key) {
  VANTU_TRY(auto rid, read_option_rid(args, key));
  // An absent or null id becomes the "missing" error here.
  if (!rid) return std::unexpected(args.missing(key));
  return *rid;
}

namespace {

std::expected<double, std::string> read_bounded(const Args& args, std::string_view key, double low,
                                                double high, bool low_inclusive) {
  VANTU_TRY(double n, read_number(args, key));
  // Example: width has an exclusive low of 0, so 0 is refused and 0.5 accepted. x has an inclusive
  // low of -1e6, so -1000000 is accepted. The high end is inclusive in every case.
  const bool above = low_inclusive ? n >= low : n > low;
  if (!above || n > high)
    return std::unexpected(args.invalid(key, fmt::format("invalid value: {}, expected a number in {}{}, {}]",
                                                         n, low_inclusive ? "[" : "(", low, high)));
  return n;
}

}  // namespace

std::expected<LogicalSize, std::string> read_size(const Args& args) {
  VANTU_TRY(double width, read_bounded(args, "width", 0, 100000, false));
  VANTU_TRY(double height, read_bounded(args, "height", 0, 100000, false));
  return LogicalSize{width, height};
}

std::expected<std::optional<LogicalSize>, std::string> read_option_size(const Args& args) {
  // Only presence is checked here. If either key is present, read_size requires and checks both,
  // so a width given alone fails on the missing height.
  VANTU_TRY(auto width, args.option_value("width"));
  VANTU_TRY(auto height, args.option_value("height"));
  if (!width && !height) return std::nullopt;
  VANTU_TRY(LogicalSize size, read_size(args));
  return size;
}

std::expected<LogicalPosition, std::string> read_position(const Args& args) {
  VANTU_TRY(double x, read_bounded(args, "x", -1e6, 1e6, true));
  VANTU_TRY(double y, read_bounded(args, "y", -1e6, 1e6, true));
  return LogicalPosition{x, y};
}

CommandResult done(const Status& status) {
  if (!status) return std::unexpected(status.error());
  return Json(nullptr);
}

}  // namespace vantu::services
