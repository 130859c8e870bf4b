#pragma once
// The rules of a payable title's payment instructions without a screen: the checks a row of
// orbek_fin.titulo_pagar_modalidade passes before it is posted (payee document, PIX fields, total
// against the title, boleto value, Bradesco agency/account digits, the banks' own pairings), the
// defaults of a new row, the title's wallet value and the half-to-even rounding of the checks.
// A failed check raises RecusaModalidade (its message, kind and the field to focus); fields a
// check rewrites keep the change when a later check fails.
#include "platform/db/dataset.h"
#include "platform/db/errors.h"

#include <functional>
#include <optional>
#include <string>

namespace orbek {

// Round(Valor × 100) / 100, ties to the even cent as the processor rounds.
double ArredondaValor(double Valor);

// The field of the modality dialog that gets the focus after a refusal.
enum class FocoModalidade { Nenhum, Valor, Modalidade };

class RecusaModalidade : public Refusal {
public:
    RecusaModalidade(const std::string& Mensagem, Kind Tipo, FocoModalidade Foco = FocoModalidade::Nenhum)
        : Refusal(Mensagem, Tipo), Foco(Foco) {}
    FocoModalidade Foco;
};

// What the checks need beyond the row.
struct ContextoModalidade {
    bool ValidarCnpjCpf = false;      // validar_cnpj_cpf of the configuration is 1
    std::string LeiautePagfor;        // the dialog's layout name of the paying bank
    // The title.
    double ValorLiquido = 0, Valor = 0, ValorAberto = 0, ValorAtualizado = 0;
    // The title's totals as stored now: launched − rejected, and the part of it already settled.
    double ValorTotal = 0, ValorModalidadeBaixada = 0;
    // Copies the boleto field grid into the row (the dialog's, when it exists); may be empty.
    std::function<void()> CopiaCamposBoleto;
};

// The payee's document against its person type, when the configuration asks for it and a name or
// document is there.
void ValidaFavorecido(const db::DataSet& Linha, bool ValidarCnpjCpf);

// Every check of a row about to be posted, in order.
void ChecaModalidadeAntesGravar(db::DataSet& Linha, const ContextoModalidade& Contexto);

// The wallet value of an unpaid title, never below 0: without instructions the whole open amount;
// with instructions and something open, what the instructions (launched − rejected) do not cover;
// with instructions and nothing open, none (the stored value stays).
std::optional<double> ValorCarteiraModalidade(double Aberto, double Lancado, bool TemInstrucoes);

// "2" when the supplier's account type is 2, else "1".
std::string TipoContaNovaModalidade(const db::Value& TipoContaFornecedor);

} // namespace orbek
