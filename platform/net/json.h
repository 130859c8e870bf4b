#pragma once
// JSON values of the system: objects keep their keys in insertion order, as the documents the
// plant exchanges are compared and read by peers in that order.
#include <nlohmann/json.hpp>

namespace orbek::net {

using Json = nlohmann::ordered_json;

}  // namespace orbek::net
