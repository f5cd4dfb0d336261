#pragma once
// Reply records, declared member by member.
//
// A record is a plain struct with a name and a list of fields:
//
//   struct UserProfile {
//     std::string id;
//     std::string language_preference;
//     std::optional<std::string> email;
//     static constexpr std::string_view record_name = "UserProfile";
//     static constexpr auto fields() {
//       using namespace record;
//       return std::tuple{
//           required("id", &UserProfile::id),
//           defaulted("languagePreference", &UserProfile::language_preference,
//                     [] { return std::string("zh"); })
//               .alias("language_preference"),
//           optional("email", &UserProfile::email),
//       };
//     }
//   };
//
// Reading a reply:
// - required: the member must be present with a value of its type;
// - defaulted: a missing member takes the default (the type's empty value unless one is named);
// - optional (a std::optional member): missing or null is none;
// - null, or a value of the wrong JSON type, fails a required or defaulted member;
// - integers must be JSON integers within the member's range (no fractions);
// - a member is found under its name or one of its aliases; given twice (under one spelling
//   or under two) it is refused; members the record does not name are ignored.
// Writing (answers and payloads): every field under its name in declaration order, none as
// null, aliases never written; a field marked left_out_when_none() is skipped when none.
//
// Supported member types: std::string, bool, integers, double, Json (any value, null included),
// std::vector<T>, std::optional<T> and other records.
#include <fmt/format.h>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "cloud/json_reader.hpp"
#include "lib/command.hpp"

namespace vantu::record {

enum class Presence : unsigned char { Required, Defaulted, Optional };

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Described = requires {
  { T::record_name } -> std::convertible_to<std::string_view>;
  T::fields();
};

template <class R, class T, std::size_t Aliases = 0>
struct Field {
  std::string_view name;
  T R::*member;
  Presence presence;
  std::array<std::string_view, Aliases> aliases{};
  T (*fallback)() = nullptr;       // the named default of a defaulted field
  std::string_view answer_name{};  // written under this name instead (snake_case table columns)
  bool omit_when_none = false;

  // Also accepted in a reply under `other`.
  constexpr Field<R, T, Aliases + 1> alias(std::string_view other) const {
    Field<R, T, Aliases + 1> out{name, member, presence, {}, fallback, answer_name, omit_when_none};
    for (std::size_t i = 0; i < Aliases; ++i) out.aliases[i] = aliases[i];
    out.aliases[Aliases] = other;
    return out;
  }
  // Written under another name than the one it is read by.
  constexpr Field answered_as(std::string_view written) const {
    Field out = *this;
    out.answer_name = written;
    return out;
  }
  // A payload member that is left out, not written as null, when none.
  constexpr Field left_out_when_none() const {
    static_assert(is_optional<T>::value, "only an optional field can be left out");
    Field out = *this;
    out.omit_when_none = true;
    return out;
  }
  constexpr std::string_view written_name() const {
    return answer_name.empty() ? name : answer_name;
  }
};

template <class R, class T>
constexpr Field<R, T> required(std::string_view name, T R::*member) {
  static_assert(!is_optional<T>::value, "a required field is not a std::optional");
  return {name, member, Presence::Required};
}

template <class R, class T>
constexpr Field<R, T> defaulted(std::string_view name, T R::*member,
                                std::type_identity_t<T> (*fallback)() = nullptr) {
  static_assert(!is_optional<T>::value, "a defaulted field is not a std::optional");
  return {name, member, Presence::Defaulted, {}, fallback};
}

template <class R, class T>
constexpr Field<R, std::optional<T>> optional(std::string_view name, std::optional<T> R::*member) {
  return {name, member, Presence::Optional};
}

// ---- reading --------------------------------------------------------------------------------

namespace detail {

// Where the reader stands, for error texts and for the duplicate check.
class Reader {
 public:
  explicit Reader(const std::vector<DuplicateKey>* duplicates) : duplicates_(duplicates) {}

  void enter(std::string_view key) { path_.push_back({std::string(key), 0, true}); }
  void enter(std::size_t index) { path_.push_back({{}, index, false}); }
  void leave() { path_.pop_back(); }

  // Whether `key` was given more than once in the object being read.
  bool repeated(std::string_view key) const;

  // Records the first failure with the place it happened; always answers false.
  bool fail(std::string message);
  bool mismatch(const Json& value, std::string_view expected);

  std::string take_error() { return std::move(error_); }

 private:
  struct Segment {
    std::string key;
    std::size_t index;
    bool is_key;
  };
  std::string pointer() const;
  std::string place() const;

  const std::vector<DuplicateKey>* duplicates_;
  std::vector<Segment> path_;
  std::string error_;
};

bool read_integer(const Json& value, std::int64_t min, std::uint64_t max, std::string_view expected,
                  std::int64_t& out_signed, std::uint64_t& out_unsigned, bool& negative, Reader& r);

template <class T>
std::string integer_name() {
  return fmt::format("{}{}", std::is_signed_v<T> ? 'i' : 'u', sizeof(T) * 8);
}

template <class T>
bool read_value(const Json& value, T& out, Reader& r);

template <class R, class T, std::size_t N>
bool read_field(const Json& object, R& out, const Field<R, T, N>& field, Reader& r) {
  const Json* found = nullptr;
  std::string_view found_key;
  int count = 0;
  auto look = [&](std::string_view key) {
    if (auto it = object.find(std::string(key)); it != object.end()) {
      ++count;
      found = &*it;
      found_key = key;
    }
    if (r.repeated(key)) ++count;
  };
  look(field.name);
  for (std::string_view other : field.aliases) look(other);
  if (count > 1) return r.fail(fmt::format("duplicate field `{}`", field.name));
  if (found == nullptr) {
    switch (field.presence) {
      case Presence::Required:
        return r.fail(fmt::format("missing field `{}`", field.name));
      case Presence::Defaulted:
        out.*field.member = field.fallback ? field.fallback() : T{};
        return true;
      case Presence::Optional:
        out.*field.member = T{};
        return true;
    }
    return false;
  }
  r.enter(found_key);
  const bool ok = read_value(*found, out.*field.member, r);
  r.leave();
  return ok;
}

template <class T>
bool read_value(const Json& value, T& out, Reader& r) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return r.mismatch(value, "a string");
    out = value.template get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return r.mismatch(value, "a boolean");
    out = value.template get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    std::int64_t s = 0;
    std::uint64_t u = 0;
    bool negative = false;
    if (!read_integer(value, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                      static_cast<std::uint64_t>(std::numeric_limits<T>::max()), integer_name<T>(),
                      s, u, negative, r))
      return false;
    out = negative ? static_cast<T>(s) : static_cast<T>(u);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return r.mismatch(value, "f64");
    out = value.template get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, Json>) {
    out = value;
    return true;
  } else if constexpr (is_optional<T>::value) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type inner{};
    if (!read_value(value, inner, r)) return false;
    out = std::move(inner);
    return true;
  } else if constexpr (is_vector<T>::value) {
    if (!value.is_array()) return r.mismatch(value, "a sequence");
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      r.enter(i);
      typename T::value_type item{};
      const bool ok = read_value(value[i], item, r);
      r.leave();
      if (!ok) return false;
      out.push_back(std::move(item));
    }
    return true;
  } else if constexpr (Described<T>) {
    if (!value.is_object()) return r.mismatch(value, fmt::format("struct {}", T::record_name));
    return std::apply([&](const auto&... field) { return (read_field(value, out, field, r) && ...); },
                      T::fields());
  } else {
    static_assert(sizeof(T) == 0, "this type cannot be read from a reply");
  }
}

template <class T>
std::expected<T, std::string> read(const Json& value, const std::vector<DuplicateKey>* duplicates) {
  Reader r(duplicates);
  T out{};
  if (!read_value(value, out, r)) return std::unexpected(r.take_error());
  return out;
}

}  // namespace detail

// Reads a reply value, refusing members that the reply text gave twice.
template <class T>
std::expected<T, std::string> decode(const ParsedJson& parsed) {
  return detail::read<T>(parsed.value, &parsed.duplicates);
}

// Reads a value that has no text behind it (command arguments, values built in code).
template <class T>
std::expected<T, std::string> decode(const Json& value) {
  return detail::read<T>(value, nullptr);
}

// Reads JSON text: the reader's description when it is not one JSON value, else as decode.
template <class T>
std::expected<T, std::string> decode_text(std::string_view text) {
  auto parsed = parse_json_text(text);
  if (!parsed) return std::unexpected(std::move(parsed).error());
  return decode<T>(*parsed);
}

// ---- writing --------------------------------------------------------------------------------

template <class T>
Json to_json(const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (is_optional<T>::value) {
    return value ? to_json(*value) : Json(nullptr);
  } else if constexpr (is_vector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(to_json(item));
    return array;
  } else if constexpr (Described<T>) {
    Json object = Json::object();
    std::apply(
        [&](const auto&... field) {
          auto write = [&](const auto& f) {
            const auto& member = value.*f.member;
            if constexpr (is_optional<std::remove_cvref_t<decltype(member)>>::value)
              if (f.omit_when_none && !member) return;
            object.emplace(std::string(f.written_name()), to_json(member));
          };
          (write(field), ...);
        },
        T::fields());
    return object;
  } else {
    return Json(value);
  }
}

}  // namespace vantu::record
