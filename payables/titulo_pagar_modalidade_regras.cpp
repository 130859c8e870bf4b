/*
 * Checks a payment instruction row against the rules of its paying bank and the title's values,
 * and stops at the first broken rule by throwing RecusaModalidade. The main check also completes
 * the row as it goes: it widens the account type, fills check digits and the bank code, and clears
 * fields that do not belong to the payment type. These writes are made in step with the checks, so
 * a refusal can leave earlier ones in the row. The helpers before it each hold one group of rules,
 * and the order in which they are called decides which message the user sees first. The last two
 * functions only compute starting values and touch no row.
 */
#include "payables/titulo_pagar_modalidade_regras.h"

#include "frame/check_documento.h"
#include "frame/rotinas.h"
#include "platform/db/value.h"
#include "payables/titulo_pagar_modalidade_pix.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace orbek {

namespace {

using K = Refusal::Kind;

std::string aparaRegraModalidade(const std::string& s) {
    const auto i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

std::string textoRegraModalidade(const db::DataSet& l, const char* campo) { return l.FieldByName(campo).asString(); }

// Text is not trimmed here, so a field holding only blanks counts as filled.
bool vazioRegraModalidade(const db::DataSet& l, const char* campo) {
    const db::Field& f = l.FieldByName(campo);
    return f.isNull() || f.asString().empty();
}

// A code compared as a number ("045" = 45); 0 when it is not a number.
int numeroRegraModalidade(const db::DataSet& l, const char* campo) {
    const std::string t = aparaRegraModalidade(textoRegraModalidade(l, campo));
    if (t.empty()) return 0;
    char* fim = nullptr;
    // Base 10 is given explicitly: with base 0 a leading zero would mean octal and "045" would
    // read as 37.
    const long v = std::strtol(t.c_str(), &fim, 10);
    // The whole text has to be a number, so "45A" gives 0 and matches none of the code lists.
    return fim && *fim == '\0' ? static_cast<int>(v) : 0;
}

bool umDosRegraModalidade(int v, std::initializer_list<int> lista) {
    for (int x : lista)
        if (v == x) return true;
    return false;
}

bool umDosRegraModalidade(const std::string& v, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (v == x) return true;
    return false;
}

// A money value formatted with "0.00" and read back.
double formatadoRegraModalidade(double v) {
    // Both sides of a comparison go through this, so doubles that differ only below the cent, such
    // as 150.001 and 150, compare equal. If the text cannot be read back, the value is used
    // unrounded.
    return db::readNumber(db::fixedNumber(v, 2)).value_or(v);
}

enum class BancoPixRegraModalidade { Bradesco, Itau };

// "1"/"2" become "01"/"02".
void tipoContaDoisDigitosRegraModalidade(db::DataSet& l) {
    // A value already in two digits, or any other text, stays as it is, so running this again on
    // the same row changes nothing.
    const std::string t = textoRegraModalidade(l, "TIPO_CONTA");
    if (t == "1" || t == "2") l.FieldByName("TIPO_CONTA").setAsString("0" + t);
}

// The first empty field raises the message for the whole group, so the order of the names does not
// matter.
void obrigatoriosRegraModalidade(const db::DataSet& l, std::initializer_list<const char*> campos, const std::string& mensagem) {
    for (const char* c : campos)
        if (vazioRegraModalidade(l, c)) throw RecusaModalidade(mensagem, K::Warning);
}

// The steps run in a fixed order per bank. A marked key type with a blank key has to be caught
// first, because the key check lets a blank key pass. The required fields come last and catch the
// row with neither type nor key. For Itaú the account type is widened before the key check, so it
// stays widened when the key is refused, and it is not a required field.
void pixTransferenciaRegraModalidade(db::DataSet& l, BancoPixRegraModalidade banco) {
    auto a = [&] {
        if (!l.FieldByName("TIPO_CHAVE").isNull() && aparaRegraModalidade(textoRegraModalidade(l, "CHAVE_PIX")).empty())
            throw RecusaModalidade("O tipo de chave está marcado, necessário informar a chave pix.", K::Warning);
    };
    // The key's own check (e-mail "@", CPF/CNPJ length and check digits), as the dialog runs it.
    auto cd = [&] {
        // The key check throws a plain Refusal; it is raised again with the same text as the type
        // the other row checks use.
        try {
            ChecaChavePix(textoRegraModalidade(l, "TIPO_CHAVE"), textoRegraModalidade(l, "CHAVE_PIX"));
        } catch (const Refusal& r) {
            throw RecusaModalidade(r.what(), K::Error);
        }
    };
    if (banco == BancoPixRegraModalidade::Bradesco) {
        a();
        cd();
        tipoContaDoisDigitosRegraModalidade(l);
        obrigatoriosRegraModalidade(l, {"TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTA", "FINALIDADE_DOC"},
                                    "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios "
                                    "para a modalidade 45.\r\nFavor Verificar!");
    } else {
        a();
        tipoContaDoisDigitosRegraModalidade(l);
        cd();
        obrigatoriosRegraModalidade(l, {"TIPO_CHAVE", "CHAVE_PIX", "FINALIDADE_DOC"},
                                    "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a "
                                    "modalidade 45.\r\nFavor Verificar!");
    }
}

void pixQrCodeRegraModalidade(db::DataSet& l, BancoPixRegraModalidade banco) {
    // The account type is widened for both banks, though only Bradesco requires it.
    tipoContaDoisDigitosRegraModalidade(l);
    if (banco == BancoPixRegraModalidade::Bradesco)
        obrigatoriosRegraModalidade(l, {"PIX_QRCODE", "TIPO_CONTA", "FINALIDADE_DOC"},
                                    "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                                    "modalidade 47.\r\nFavor Verificar!");
    else
        obrigatoriosRegraModalidade(l, {"PIX_QRCODE", "FINALIDADE_DOC"},
                                    "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\r\n"
                                    "Favor Verificar!");
}

// A barcode payment needs its barcode and both dates.
void boletoCompletoRegraModalidade(const db::DataSet& l) {
    if (vazioRegraModalidade(l, "CODIGO_BARRA_BOLETO"))
        throw RecusaModalidade("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.", K::Error);
    // A date of 0 counts as not filled in, the same as null.
    auto semData = [&](const char* c) { return l.FieldByName(c).isNull() || l.FieldByName(c).asFloat() == 0; };
    if (semData("DATA_VENCIMENTO_BOLETO"))
        throw RecusaModalidade("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.", K::Error);
    if (semData("DATA_PAGAMENTO_BOLETO"))
        throw RecusaModalidade("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.", K::Error);
}

void bancoDoBoletoRegraModalidade(db::DataSet& l) {
    // Only a null bank code is filled from the paying bank; one already present is kept.
    if (l.FieldByName("CODIGO_BANCO").isNull()) l.FieldByName("CODIGO_BANCO").setValue(l.FieldByName("CODIGO_BANCO_MODALIDADE").value());
}

} // namespace

double ArredondaValor(double Valor) { return std::nearbyint(Valor * 100) / 100; }

void ValidaFavorecido(const db::DataSet& Linha, bool ValidarCnpjCpf) {
    if (!ValidarCnpjCpf) return;
    const std::string nome = aparaRegraModalidade(textoRegraModalidade(Linha, "RAZAO_SOCIAL_FAVORECIDO"));
    const std::string doc = aparaRegraModalidade(textoRegraModalidade(Linha, "CNPJ_CPF_FAVORECIDO"));
    // A payee left wholly blank passes. Once either the name or the document is filled, the
    // document must be valid, so a name alone is refused.
    if (nome.empty() && doc.empty()) return;
    // Any person type other than "J", an empty one included, is checked as a CPF.
    if (textoRegraModalidade(Linha, "TIPO_PESSOA_FAVORECIDO") == "J") {
        if (doc.empty() || !CGCValido(doc)) throw RecusaModalidade("CNPJ do Favorecido inválido !", K::Error);
    } else if (doc.empty() || !CPFValido(doc)) {
        throw RecusaModalidade("CPF do Favorecido inválido !", K::Error);
    }
}

// A DOC or TED credits the payee's account in another bank: the instruction codes of each paying
// bank that are one.
bool docTedRegraModalidade(double banco, const std::string& modalidade) {
    // Codes are compared as text here, so "03" matches and "3" does not. A paying bank that is not
    // listed has no DOC or TED code.
    if (banco == 237) return umDosRegraModalidade(modalidade, {"03", "07", "08", "41", "43", "44"});
    if (banco == 1 || banco == 33 || banco == 356) return umDosRegraModalidade(modalidade, {"03", "41", "43"});
    if (banco == 341) return umDosRegraModalidade(modalidade, {"03", "07", "41", "43"});
    if (banco == 399) return modalidade == "03";
    if (banco == 409) return modalidade == "01";
    if (banco == 745) return umDosRegraModalidade(modalidade, {"071", "083"});
    return false;
}

void ChecaModalidadeAntesGravar(db::DataSet& l, const ContextoModalidade& c) {
    const double banco = l.FieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    const bool semBanco = l.FieldByName("CODIGO_BANCO_MODALIDADE").isNull();
    // The code is held in two forms: the number for the payee and PIX rules, where "045" equals
    // 45, and the exact text for the rules further down.
    const int m = numeroRegraModalidade(l, "MODALIDADE_PAGAMENTO");
    const std::string modalidade = textoRegraModalidade(l, "MODALIDADE_PAGAMENTO");
    // Payee and PIX by paying bank. Banco Real (356) keeps the payee rule of its former code 275.
    if (!semBanco) {
        if (banco == 237) {
            // For Bradesco the PIX rules come before the payee check; for Itaú they come after it,
            // which changes the message shown when both fail.
            if (m == 45) pixTransferenciaRegraModalidade(l, BancoPixRegraModalidade::Bradesco);
            if (m == 47) pixQrCodeRegraModalidade(l, BancoPixRegraModalidade::Bradesco);
            ValidaFavorecido(l, c.ValidarCnpjCpf);
        } else if (banco == 399) {
            if (numeroRegraModalidade(l, "FINALIDADE_DOC") != 22) ValidaFavorecido(l, c.ValidarCnpjCpf);
        } else if (banco == 1) {
            // The codes listed here, and in the branches below, are the ones that skip the payee
            // check.
            if (!umDosRegraModalidade(m, {11, 16, 17, 18, 21, 22, 23, 24})) ValidaFavorecido(l, c.ValidarCnpjCpf);
        } else if (banco == 275 || banco == 356) {
            if (!umDosRegraModalidade(m, {16, 17, 18, 22, 23, 24, 25, 26, 27})) ValidaFavorecido(l, c.ValidarCnpjCpf);
        } else if (banco == 409) {
            if (!umDosRegraModalidade(m, {5, 6, 7})) ValidaFavorecido(l, c.ValidarCnpjCpf);
        } else if (banco == 341) {
            if (!umDosRegraModalidade(m, {16, 17, 18, 19, 22, 25, 27, 28})) ValidaFavorecido(l, c.ValidarCnpjCpf);
            if (m == 45) pixTransferenciaRegraModalidade(l, BancoPixRegraModalidade::Itau);
            if (m == 47) pixQrCodeRegraModalidade(l, BancoPixRegraModalidade::Itau);
        }
    }
    // The callback is optional and runs before the amounts and the barcode are read, so what it
    // writes to the row is what gets checked. The paying bank and the payment type were already
    // read above and are not read again.
    if (c.CopiaCamposBoleto) c.CopiaCamposBoleto();
    // Total of the instructions against the title's net value.
    double soma = c.ValorTotal - c.ValorModalidadeBaixada;
    const db::Field& valor = l.FieldByName("VALOR");
    // An edited row adds only its change, since the total is taken to hold its old value; a new
    // row adds its full value. With a total of 900, 100 settled and a row edited from 300 to 450,
    // the sum is 800 + 150 = 950, which passes against a net value of 1000.
    if (l.State() == db::DataSetState::Edit) soma += valor.asFloat() - valor.oldValue().toDouble();
    else if (l.State() == db::DataSetState::Insert) soma += valor.asFloat();
    // Both sides are rounded to cents so that floating-point residue does not refuse an exact
    // match; equal values pass.
    if (ArredondaValor(c.ValorLiquido) < ArredondaValor(soma))
        throw RecusaModalidade("O valor a pagar não pode ser maior que o valor do título!", K::Warning, FocoModalidade::Valor);
    // A boleto's face value must be one of the title's values (a Santander payee is not compared).
    const double documento = formatadoRegraModalidade(l.FieldByName("VALOR_DOCUMENTO").asFloat());
    // One match is enough: a face value of 150.00 passes when the title's value is 200.00 but its
    // open value is 150.00. A face value of zero or less is not compared.
    if (l.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() != 33 && documento > 0 &&
        documento != formatadoRegraModalidade(c.Valor) && documento != formatadoRegraModalidade(c.ValorAberto) &&
        documento != formatadoRegraModalidade(c.ValorAtualizado))
        throw RecusaModalidade("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
                               "Verifique!",
                               K::Warning, FocoModalidade::Modalidade);
    // Bradesco payee of a third-party boleto: digits computed where none was typed.
    if (l.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() == 237 && modalidade == "31") {
        const std::string conta = textoRegraModalidade(l, "CONTA_CORRENTE_FORNECEDOR");
        // Punctuation is refused before the account number goes into the digit calculation, even
        // when both digits are already filled.
        if (conta.find_first_of(".-") != std::string::npos)
            throw RecusaModalidade("Atenção! A Conta Corrente informada(" + conta +
                                       ") possui caracteres especiais. Verifique o cadastro de Entidades!",
                                   K::Warning);
        // Only an empty digit is computed; one already present is kept as it stands.
        if (vazioRegraModalidade(l, "DIGITO_AGENCIA_FORNECEDOR"))
            l.FieldByName("DIGITO_AGENCIA_FORNECEDOR").setAsString(DigitoModulo11Peso7(textoRegraModalidade(l, "CODIGO_AGENCIA_FORNECEDOR")));
        if (vazioRegraModalidade(l, "DIGITO_CONTA_FORNECEDOR"))
            l.FieldByName("DIGITO_CONTA_FORNECEDOR").setAsString(DigitoModulo11Peso7(conta));
    }
    // A missing bank is refused only here, so the value and boleto messages above come first. The
    // rules below can count on a bank being present.
    if (semBanco) throw RecusaModalidade("É necessário informar o Banco! ", K::Error);
    if (banco == 399) {
        const bool mesmo = l.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() == banco;
        // The two lists work in opposite directions: these codes need the payee's account in bank
        // 399 too, while "03" and "31" need it in another bank.
        if (umDosRegraModalidade(modalidade, {"01", "02", "05", "07", "34", "30"}) && !mesmo)
            throw RecusaModalidade("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco", K::Warning);
        if (umDosRegraModalidade(modalidade, {"03", "31"}) && mesmo)
            throw RecusaModalidade("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes",
                                   K::Warning);
    }
    if (banco == 409 && umDosRegraModalidade(modalidade, {"02", "03", "04"}) &&
        l.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() != 409)
        throw RecusaModalidade("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.",
                               K::Warning);
    // A barcode left in the row is dropped for every bank 33 code except these three.
    if (banco == 33 && !umDosRegraModalidade(modalidade, {"11", "30", "31"})) l.FieldByName("CODIGO_BARRA_BOLETO").clear();
    if (banco == 237 && c.LeiautePagfor == "CNAB 240") {
        // The bank code is filled before the barcode check, and for the other payment types as
        // well.
        bancoDoBoletoRegraModalidade(l);
        if (modalidade == "11") boletoCompletoRegraModalidade(l);
    }
    if (banco == 756) {
        // Bank 756 has no branch in the payee chain above, so its payee is checked here, after the
        // value rules.
        ValidaFavorecido(l, c.ValidarCnpjCpf);
        bancoDoBoletoRegraModalidade(l);
        if (modalidade == "11") boletoCompletoRegraModalidade(l);
        // The tax reference and INSS parameter fields are kept only for "16"; under another code,
        // values left from an earlier choice are cleared.
        if (modalidade != "16")
            for (const char* f : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"})
                l.FieldByName(f).clear();
    }
    // A DOC/TED without the destination account would be sent to the bank with blank fields.
    if (docTedRegraModalidade(banco, modalidade))
        obrigatoriosRegraModalidade(l, {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
                                    "Atenção! Para DOC/TED é obrigatório informar o banco, a agência e a conta corrente "
                                    "do favorecido. Por favor verifique.");
}

// Without instructions the whole open value is offered, and a negative one becomes 0. With
// instructions, an open value of 100 and 30 entered gives 70, and 120 entered gives 0. No value at
// all, as distinct from 0, is returned when instructions exist and nothing is open.
std::optional<double> ValorCarteiraModalidade(double Aberto, double Lancado, bool TemInstrucoes) {
    if (!TemInstrucoes) return Aberto < 0 ? 0 : Aberto;
    if (Aberto <= 0) return std::nullopt;
    const double v = Aberto - Lancado;
    return v < 0 ? 0 : v;
}

// Only the exact text "2" gives "2"; null and any other text, "02" included, give "1".
std::string TipoContaNovaModalidade(const db::Value& TipoContaFornecedor) {
    if (TipoContaFornecedor.isNull()) return "1";
    return TipoContaFornecedor.toString() == "2" ? "2" : "1";
}

} // namespace orbek
