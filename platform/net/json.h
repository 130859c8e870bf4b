#pragma once
// JSON values of the system: objects keep their keys in insertion order, as the documents the
// plant exchanges are compared and read by peers in that order.
//
// Outside answers are read through parseAnswer: the library's reader itself keeps no call stack
// per level, but writing a value back (dump), comparing it and every walk over it do, so a text
// nested deeper than kMaxAnswerDepth is refused before it is read.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orbek::net {

using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects an outside answer may have.
inline constexpr std::size_t kMaxAnswerDepth = 256;

// The deepest nesting of arrays and objects in the text (what is inside strings does not count),
// found in one pass without recursion; for a text that is not JSON, the nesting of its brackets.
std::size_t jsonNesting(std::string_view text);

// The text read as JSON, as Json::parse reads it (raising Json::parse_error for what is not
// JSON), but a text nested deeper than maxDepth raises Json::parse_error too, before it is read.
Json parseAnswer(std::string_view text, std::size_t maxDepth = kMaxAnswerDepth);

// The same without exceptions: a discarded value (is_discarded()) for a text that is not JSON or
// is nested too deep.
Json parseAnswerOrDiscarded(std::string_view text, std::size_t maxDepth = kMaxAnswerDepth);

// The text with the value of every member whose key `secret` accepts replaced by `mask` (a JSON
// string), at any depth; null values stay. A JSON text is read and written again (compact, any
// byte that is not UTF-8 replaced). A text that cannot be read as JSON (cut short, nested too deep,
// damaged) keeps its bytes but the value after each such quoted key and its colon: a string, a
// number or word, or a whole list or object, up to the end of the text when it is cut inside it.
// A text with no quoted key is returned as it is.
std::string maskJsonSecrets(std::string_view text, const std::function<bool(std::string_view key)>& secret,
                            std::string_view mask = "****");

}  // namespace orbek::net
