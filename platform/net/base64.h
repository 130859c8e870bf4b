#pragma once
// Base64 (RFC 4648, with padding, no line breaks) over OpenSSL.
#include <optional>
#include <string>
#include <string_view>

namespace orbek::net {

std::string encodeBase64(std::string_view bytes);
// The bytes of a base64 text; none when it is not valid base64 (line breaks are not accepted).
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace orbek::net
