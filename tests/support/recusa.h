#pragma once
// The message of the refusal (orbek::Refusal) an action raises, "" when it raises none: for
// tables of cases that expect a refusal's text.
#include "platform/db/errors.h"

#include <string>

namespace orbek::test {

template <class F>
std::string mensagemDaRecusa(F&& acao) {
    try {
        acao();
    } catch (const Refusal& r) {
        return r.what();
    }
    return {};
}

} // namespace orbek::test
