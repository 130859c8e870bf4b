/*
 * Converts between bytes and base64 text with OpenSSL's block functions, which handle the whole
 * buffer in one call; the code around them sizes the output and trims it.
 */
#include "platform/net/base64.h"

#include <openssl/evp.h>

namespace orbek::net {

std::string encodeBase64(std::string_view bytes) {
    // Four characters per started group of three bytes, plus the NUL that EVP_EncodeBlock appends:
    // 4 bytes need 4 * 2 + 1 = 9, and the resize leaves 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    size_t len = static_cast<size_t>(n);
    // "QQ==" decodes to 3 bytes, and its two "=" bring the length down to 1.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && len > 0; --i) --len;
    out.resize(len);
    return out;
}

}  // namespace orbek::net
