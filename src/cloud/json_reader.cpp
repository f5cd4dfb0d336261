/*
 * Builds a JSON value from the library's SAX events and notes every object key that appears twice,
 * which the plain tree would otherwise hide. TreeBuilder keeps a stack of open containers. Each
 * scalar or new container is placed into the innermost container, and each key is checked against
 * the keys already seen in its object. parse_json_text runs the builder through a strict parse and
 * returns either the tree with its duplicate list or the first error text.
 */
#include "cloud/json_reader.hpp"

#include <unordered_set>

namespace vantu {
namespace {

// Counts open containers, so 128 levels of nesting are accepted and the 129th opening bracket is
// refused.
constexpr std::size_t kMaxDepth = 128;

// Escapes a key for a JSON pointer segment.
std::string pointer_segment(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    // Uses JSON pointer escaping, so the key "a/b~c" becomes "a~1b~0c"; Reader::pointer escapes
    // the same way, which the duplicate lookup depends on.
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

class TreeBuilder final : public nlohmann::json_sax<Json> {
 public:
  ParsedJson result;
  std::string error;

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool value) override { return put(Json(value)); }
  bool number_integer(number_integer_t value) override { return put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return put(Json(value)); }
  bool string(string_t& value) override { return put(Json(std::move(value))); }
  bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& key) override {
    Frame& frame = stack_.back();
    // The flag makes place overwrite the stored member instead of appending. The recorded pointer
    // names the enclosing object, for example "/a" for {"a":{"b":1,"b":2}}.
    frame.duplicate = !frame.keys.insert(key).second;
    if (frame.duplicate) result.duplicates.push_back({current_pointer(), key});
    frame.pending_key = std::move(key);
    return true;
  }

  bool parse_error(std::size_t, const std::string& last_token, const nlohmann::detail::exception& ex) override {
    std::string_view text = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " tag; keep "parse error at line …".
    if (auto end = text.find("] "); !text.empty() && text.front() == '[' && end != text.npos)
      text.remove_prefix(end + 2);
    error = std::string(text);
    // The text read last may be part of a token or key; the position says enough.
    const std::string echo = "; last read: '" + last_token + "'";
    if (auto at = error.find(echo); at != std::string::npos) error.erase(at, echo.size());
    // Returning false stops the parse, and parse_json_text reports the cleaned text kept above.
    return false;
  }

 private:
  struct Frame {
    // Points into the parent's storage. It stays valid because siblings are appended to the parent
    // only after this frame has been popped.
    Json* container;
    std::string segment;  // how the container is reached from its parent
    std::unordered_set<std::string> keys;
    std::string pending_key;
    bool duplicate = false;
    std::size_t next_index = 0;
  };

  std::string current_pointer() const {
    std::string pointer;
    // Starts at frame 1 because frame 0 is the top-level container, whose segment is never set, so
    // the top level's pointer is "".
    for (std::size_t i = 1; i < stack_.size(); ++i) pointer += "/" + stack_[i].segment;
    return pointer;
  }

  // Stores a value in the innermost container and answers where it lives.
  Json* place(Json&& value, std::string* segment) {
    if (stack_.empty()) {
      result.value = std::move(value);
      return &result.value;
    }
    Frame& frame = stack_.back();
    if (frame.container->is_array()) {
      auto& array = frame.container->get_ref<Json::array_t&>();
      if (segment) *segment = std::to_string(frame.next_index);
      ++frame.next_index;
      array.push_back(std::move(value));
      return &array.back();
    }
    auto& object = frame.container->get_ref<Json::object_t&>();
    if (segment) *segment = pointer_segment(frame.pending_key);
    // A repeated key overwrites the member already stored, so the last value wins and the member
    // keeps its first position.
    if (frame.duplicate) {
      frame.duplicate = false;
      auto it = object.find(frame.pending_key);
      it->second = std::move(value);
      return &it->second;
    }
    // The key is known to be new: append without the map's linear search.
    using Base = std::vector<std::pair<const std::string, Json>>;
    auto& members = static_cast<Base&>(object);
    members.emplace_back(std::move(frame.pending_key), std::move(value));
    return &members.back().second;
  }

  bool put(Json&& value) {
    place(std::move(value), nullptr);
    return true;
  }

  bool open(Json&& container) {
    if (stack_.size() >= kMaxDepth) {
      error = "recursion limit exceeded";
      return false;
    }
    std::string segment;
    Json* placed = place(std::move(container), &segment);
    stack_.push_back(Frame{placed, std::move(segment), {}, {}, false, 0});
    return true;
  }

  bool close() {
    stack_.pop_back();
    return true;
  }

  std::vector<Frame> stack_;
};

}  // namespace

std::expected<ParsedJson, std::string> parse_json_text(std::string_view text) {
  TreeBuilder builder;
  const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/false);
  // Falls back to a generic text when the parse failed without any callback recording one.
  if (!ok) return std::unexpected(builder.error.empty() ? std::string("invalid JSON") : builder.error);
  return std::move(builder.result);
}

}  // namespace vantu
