#pragma once
// What the libcurl clients of this folder share: the one-time library start, the translation of a
// libcurl failure into net::Error and the rule for credentials over a plain connection. Internal to
// platform/net.
#include "platform/net/http_client.h"

#include <string>

namespace orbek::net::detail {

void curlGlobalInit();

// The net::Error of a failed transfer (code: a CURLcode; curl: the CURL handle; url: the address
// the messages name by host and port; detail: libcurl's error buffer, may be empty).
Error curlTransportError(int code, void* curl, const std::string& url, const Settings& settings, const char* detail);

// True when the settings let credentials go to this host over a plain connection: only a loopback
// or test host listed in Settings::plainHttpCredentialHosts.
bool plainCredentialsAllowed(const std::string& host, const Settings& settings);

}  // namespace orbek::net::detail
