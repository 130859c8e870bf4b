/*
 * Keeps one program-wide pointer to the settlements screen and falls back to a base-class object
 * that refuses to open.
 */
#include "purchasing/telas_acerto_ordem.h"

#include "platform/db/errors.h"

namespace orbek {

namespace {
const TelasAcertoOrdem* registradasAcerto = nullptr;
}

void TelasAcertoOrdem::AbreAcertosOrdem(QWidget*, double) const {
    throw Refusal("A tela de acertos da ordem de compra não está disponível nesta versão.",
                  Refusal::Kind::Information);
}

const TelasAcertoOrdem& TelasAcerto() {
    static const TelasAcertoOrdem indisponivel;
    return registradasAcerto ? *registradasAcerto : indisponivel;
}

// The last call wins, and null brings the refusing object back. The pointer is not owned.
void RegistraTelasAcerto(const TelasAcertoOrdem* Telas) { registradasAcerto = Telas; }

} // namespace orbek
