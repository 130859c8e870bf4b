#pragma once
// Data set rows as JSON: the webhook documents are built straight from queries whose columns are
// named as the JSON keys. The JSON type of a key follows the field's type:
//   String, Memo             -> string          (null: "")
//   Integer, LargeInt, Float -> number          (null: 0)
//   Boolean                  -> true/false, or 1/0 when the field's origin is "Integer" (null: false)
//   Date                     -> "yyyy-mm-dd"    (null: null)
//   Time                     -> "hh:nn:ss"      (null: null)
//   DateTime                 -> "yyyy-mm-dd hh:nn:ss" (null: null)
//   Blob                     -> array of bytes 0..255 (null: [])
// Keys are the field names in lower case, in field order. Any other type stops the conversion.
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/net/json.h"

namespace orbek {

namespace db {
class DataSet;
}

class EConversorJSON : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The current row as an object; nothing when the data set has no rows.
// Raises EConversorJSON "DataSet Uninformed." for a null data set.
std::optional<net::Json> DataSetParaJSONObject(db::DataSet* dataSet);

// Every row as an object, first row first; nothing when the data set has no rows. The cursor is
// back on the row it was on, also when a conversion error stops the loop.
std::optional<net::Json> DataSetParaJSONArray(db::DataSet* dataSet);

// Adds the value under the key when there is one: an empty data set adds no member at all.
void AdicionaPar(net::Json& objeto, const std::string& chave, const std::optional<net::Json>& valor);

}  // namespace orbek
