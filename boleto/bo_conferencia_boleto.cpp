#include "boleto/bo_conferencia_boleto.h"

#include "boleto/bo_modelo.h"
#include "frame/rotinas.h"
#include "platform/db/errors.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace orbek {

namespace {

std::string digitos(const std::string& t)
{
    std::string r;
    for (unsigned char c : t)
        if (std::isdigit(c))
            r += static_cast<char>(c);
    return r;
}

} // namespace

std::string ConfereBoletoAntesDeImprimir(TboTitulo& b, const std::string& Documento)
{
    const auto recusa = [&](const std::string& motivo) {
        throw Refusal("O boleto do título " + Documento + " não foi impresso: " + motivo, Refusal::Kind::Error);
    };
    const std::string nn = AparaTexto(b.NossoNumero);
    if (!TextoSoDigitos(nn) || std::all_of(nn.begin(), nn.end(), [](char c) { return c == '0'; }))
        recusa("o nosso número '" + nn + "' deve ter só dígitos e não pode ser zero.");

    const std::string codigo = b.CodigoBarra().Codigo;
    if (codigo.size() != 44 || !TextoSoDigitos(codigo) || !ValidaCodigoBarras(codigo))
        recusa("o código de barras " + codigo + " não confere com seu dígito verificador.");
    const std::string banco = b.Cedente.ContaBancaria.Banco.Codigo();
    if (codigo.compare(0, 3, banco) != 0 || codigo[3] != '9')
        recusa("o código de barras " + codigo + " não é do banco " + banco + " em reais.");
    const std::int64_t centavos = b.ValorDocumento.Raw() / 100 + (b.ValorDocumento.Raw() % 100 >= 50 ? 1 : 0);
    if (std::stoll(codigo.substr(9, 10)) != centavos)
        recusa("o valor do código de barras " + codigo + " não é o valor do documento.");
    if (codigo.substr(5, 4) != FatorVencimentoTexto(b.DataVencimento))
        recusa("o fator de vencimento do código de barras " + codigo + " não é o do vencimento do título.");

    const std::string linha = digitos(b.CodigoBarra().LinhaDigitavel());
    if (linha.size() != 47 || !ValidaLinhaDigitavel(linha))
        recusa("a linha digitável " + linha + " não confere com seus dígitos verificadores.");
    // The line carries the barcode's fields in its own order.
    const std::string daLinha = linha.substr(0, 4) + linha.substr(32, 1) + linha.substr(33, 14) + linha.substr(4, 5) +
                                linha.substr(10, 10) + linha.substr(21, 10);
    if (daLinha != codigo)
        recusa("a linha digitável " + linha + " não corresponde ao código de barras " + codigo + ".");
    return linha;
}

bool TextoSoDigitos(std::string_view Texto)
{
    return !Texto.empty() && std::all_of(Texto.begin(), Texto.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

} // namespace orbek
