/*
 * Macros that unwrap std::expected values and return their error early from the enclosing
 * function.
 */
#pragma once
// Early return for std::expected chains: `VANTU_TRY(auto uid, args.string("uid"));`
#include <expected>
#include <utility>

#define VANTU_CONCAT_INNER(a, b) a##b
// Two levels so that __LINE__ expands before pasting, giving names such as vantu_try_42.
#define VANTU_CONCAT(a, b) VANTU_CONCAT_INNER(a, b)

// The enclosing function must return an expected whose error type accepts this error; two
// VANTU_TRY on one line would declare the same name twice.
#define VANTU_TRY_IMPL(tmp, decl, expr)                            \
  auto tmp = (expr);                                               \
  if (!tmp) return std::unexpected(std::move(tmp).error());        \
  decl = std::move(tmp).value()

#define VANTU_TRY(decl, expr) VANTU_TRY_IMPL(VANTU_CONCAT(vantu_try_, __LINE__), decl, expr)

// For expected<void, E>.
#define VANTU_TRY_VOID(expr)                                                  \
  do {                                                                        \
    auto vantu_try_void = (expr);                                             \
    if (!vantu_try_void) return std::unexpected(std::move(vantu_try_void).error()); \
  } while (0)
