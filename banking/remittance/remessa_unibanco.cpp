/*
 * Writes a payment batch as a file of 320-character records: a header, one detail per item and a
 * trailer. Each modality has its own field table, put together from shared column groups;
 * EscreveArquivoUnibanco picks the table by the item's code and fills it by field title, so titles
 * in a table and in the writer must match. Details other than modality 30 are composed twice,
 * because their control number is computed with columns of the composed text. ValidaItem logs an
 * item's problems on the shared run, and EscreveRegistros passes the totals on for the re-check.
 */
#include "banking/remittance/remessa_unibanco.h"

#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/pagfor_bradesco.h"
#include "banking/remittance/remessa_cnab240.h"
#include "banking/remittance/texto_remessa.h"
#include "frame/rotinas.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/value.h"
#include "platform/records/record_file.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orbek::unibanco {

namespace rec = records;
using cnab240::ColunaAparada;
using cnab240::TextoColuna;

namespace mensagens {
// The argument is the text shown to the user: ValidaItem passes DESCRICAO_MODALIDADE, or the bare
// code when the query has no such column.
std::string Banco409(const std::string& Modalidade) {
    return "Para esta modalidade " + Modalidade + " o banco do favorecido deve ser 409-Unibanco!";
}
std::string CompensacaoDocTed(const std::string& Modalidade) {
    return "Para esta modalidade " + Modalidade +
           " deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!";
}
// Logged for modality 03 when NUMERO_TITULO_BANCO is empty or holds just a point.
const char* const NumeroOc =
    "É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!";
const char* const NossoNumero = "É necessário informar o \"Nosso Número\" na modalidade de pagamento!";
const char* const CampoLivre25 = "É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!";
const char* const CobrancaSemRegistro = "Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é "
                                        "uma cobrança sem registro!";
const char* const CodigoBanco31 = "É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!";
const char* const DigitoCodigoBarra31 =
    "É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!";
const char* const FatorVencimento31 = "É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!";
const char* const CampoLivre31 = "É necessário informar o \"Campo Livre\" na modalidade de pagamento!";
const char* const ValorDocumento31 = "É necessário informar o \"Valor Documento\" na modalidade de pagamento!";
const char* const Transferencia = "Transferência entre contas não permitida no arquivo do Unibanco!";
} // namespace mensagens

namespace {

// Field titles the writer fills by name.
constexpr const char* Valor = "Valor do pagamento";
// A title is the key by which poe finds a field, so one that the tables and the writer both use is
// spelled once here.
constexpr const char* Controle = "Número de controle";
constexpr const char* Sequencia = "Sequência";
constexpr const char* TotalArquivo = "Total dos pagamentos";
// The trailer holds its line number twice, at 21-26 and at 315-320. A title of its own lets the
// writer and the re-check address the first.
constexpr const char* SequenciaTrailer = "Sequência do trailer";

// One format for the 30-position names of the payee, the company and the taxpayer, and for the
// street address.
const rec::Formato nome30 = rec::primeiros(30) | rec::maiusculas() | rec::semAcentos();

// 1-12 of every detail: the kind and the company's agency, account and check digit.
std::vector<rec::Campo> inicio(const char* tipo) {
    // The kind in column 1 is "2" for every modality but 30, whose detail is kind "1". The
    // re-check tells the two apart by it, because the amount sits in different columns.
    return {
        {1, 1, 'X', "Tipo de registro", rec::constante(tipo)},
        {2, 5, '9', "Agência da empresa", rec::primeiros(4)},
        {6, 11, '9', "Conta da empresa", rec::primeiros(6)},
        {12, 12, 'X', "Dígito da conta da empresa", rec::primeiros(1)},
    };
}

// 51-67 of a kind "2" detail; Finalidade false writes "0" at 54.
void operacao(std::vector<rec::Campo>& c, bool finalidade = true) {
    c.push_back({51, 52, 'X', "Constante 40", rec::constante("40")});
    // Filled with the first character of CODIGO_COMPENSACAO, the same digit that multiplies the
    // control number, so a record shows the factor that was used.
    c.push_back({53, 53, 'X', "Tipo de operação"});
    // Modality 03 passes false: its table then has no field titled "Finalidade", and the writer
    // skips that value for it.
    if (finalidade)
        c.push_back({54, 54, 'X', "Finalidade", rec::primeiros(1)});
    else
        c.push_back({54, 54, 'X', "Sem finalidade", rec::constante("0")});
    // Must stay at 55-67 in every kind "2" record: PosicoesValoresUnibanco gives these columns as
    // fixed numbers and does not look them up in the tables.
    c.push_back({55, 67, '9', Valor, rec::emCentavos()});
}

// 68-124 of the payment records: the item, today, the payment date, the payee.
void itemDatasNome(std::vector<rec::Campo>& c) {
    // The payment records have the item here. In the tribute records 68-82 belongs to the
    // taxpayer, and the item goes to 248-258.
    c.push_back({68, 82, '9', "Item"});
    c.push_back({83, 88, '9', "Data de hoje", rec::data("DDMMYY")});
    c.push_back({89, 94, '9', "Data do pagamento", rec::data("DDMMYY")});
    c.push_back({95, 124, 'X', "Nome do favorecido", nome30});
}

// Used by 01 and 04, the records with an address. The CEP is split: its first five digits go to
// 172-176 and the last three to 30-32, a field those two tables add themselves.
void endereco(std::vector<rec::Campo>& c) {
    c.push_back({125, 154, 'X', "Endereço do favorecido", nome30});
    c.push_back({155, 169, 'X', "Cidade do favorecido", rec::primeiros(15) | rec::maiusculas() | rec::semAcentos()});
    c.push_back({170, 171, 'X', "UF do favorecido", rec::primeiros(2) | rec::maiusculas() | rec::semAcentos()});
    c.push_back({172, 176, '9', "Prefixo do CEP"});
}

// These eight columns open the span 33-50, which modalities 01 to 04 use as the operand of the
// control number, so they have to compose as digits.
void bancoAgencia(std::vector<rec::Campo>& c) {
    c.push_back({33, 36, '9', "Banco do favorecido", rec::primeiros(4)});
    c.push_back({37, 40, '9', "Agência do favorecido", rec::primeiros(4)});
}

// The line number within the whole file. The header is 000001, so the first detail carries 000002.
void fecho(std::vector<rec::Campo>& c) { c.push_back({315, 320, '9', Sequencia, rec::inteiro()}); }

// Shared by 01, 02, 04 and 31. Modality 03 uses the same columns, 220-234, for the number of the
// OC.
rec::Campo titulo15() {
    return {220, 234, 'X', "Número do título", rec::primeiros(15) | rec::maiusculas() | rec::semAcentos()};
}

// Positions are absolute, so a field taken out leaves a hole and does not shift its neighbours.
// Blank stretches and constants are fields too, and together the entries run from 1 to 320 without
// gap or overlap; the other detail tables follow the same rule.
rec::Registro detalhe01() {
    std::vector<rec::Campo> c = inicio("2");
    c.push_back({13, 29, 'X', "Brancos", rec::brancos()});
    c.push_back({30, 32, 'X', "Sufixo do CEP"});
    bancoAgencia(c);
    // No cut to ten here, unlike 02 and 03: the writer composes the ten digits itself, sometimes
    // with part of the check digit as the last one.
    c.push_back({41, 50, '9', "Conta do favorecido"});
    operacao(c);
    itemDatasNome(c);
    endereco(c);
    c.insert(c.end(), {
        {177, 196, 'X', "Brancos", rec::brancos()},
        {197, 216, 'X', "Agência do banco", rec::primeiros(20) | rec::maiusculas() | rec::semAcentos()},
        {217, 219, 'X', "Constante 000", rec::constante("000")},
        titulo15(),
        {235, 236, 'X', "Constante 14", rec::constante("14")},
        {237, 247, 'X', "Brancos", rec::brancos()},
        {248, 258, '9', "Zeros", rec::constante("00000000000")},
        {259, 260, 'X', "Constante 01", rec::constante("01")},
        {261, 261, 'X', "Constante 0", rec::constante("0")},
        {262, 262, 'X', "Branco", rec::brancos()},
        {263, 280, '9', Controle},
        {281, 282, 'X', "Tipo de pessoa do favorecido"},
        {283, 296, '9', "Inscrição do favorecido", rec::soDigitos() | rec::primeiros(14)},
        {297, 306, 'X', "Brancos", rec::brancos()},
        {307, 311, '9', "Prefixo do CEP (repetido)"},
        {312, 312, 'X', "Branco", rec::brancos()},
        {313, 313, 'X', "Dígito da agência do favorecido", rec::primeiros(1) | rec::maiusculas() | rec::semAcentos()},
        {314, 314, 'X', "Dígito da conta do favorecido", rec::maiusculas() | rec::semAcentos()},
    });
    fecho(c);
    return {"Detalhe 01 (DOC / TED)", 320, std::move(c)};
}

// Has no address, CEP or bank name. Columns 307-311, where 01 repeats the CEP prefix, hold a code
// that the writer looks up from FINALIDADE_DOC.
rec::Registro detalhe02() {
    std::vector<rec::Campo> c = inicio("2");
    c.push_back({13, 32, 'X', "Brancos", rec::brancos()});
    bancoAgencia(c);
    c.push_back({41, 50, '9', "Conta do favorecido", rec::primeiros(10)});
    operacao(c);
    itemDatasNome(c);
    c.insert(c.end(), {
        {125, 219, 'X', "Brancos", rec::brancos()},
        titulo15(),
        {235, 236, 'X', "Constante 14", rec::constante("14")},
        {237, 247, 'X', "Brancos", rec::brancos()},
        {248, 258, '9', "Zeros", rec::constante("00000000000")},
        {259, 260, 'X', "Constante 01", rec::constante("01")},
        {261, 261, 'X', "Constante 0", rec::constante("0")},
        {262, 262, 'X', "Branco", rec::brancos()},
        {263, 280, '9', Controle},
        {281, 282, 'X', "Tipo de pessoa do favorecido"},
        {283, 296, '9', "Inscrição do favorecido", rec::soDigitos() | rec::primeiros(14)},
        {297, 306, 'X', "Brancos", rec::brancos()},
        {307, 311, 'X', "Código de finalidade"},
        {312, 313, 'X', "Brancos", rec::brancos()},
        {314, 314, 'X', "Dígito da conta do favorecido", rec::primeiros(1) | rec::maiusculas() | rec::semAcentos()},
    });
    fecho(c);
    return {"Detalhe 02 (crédito Unibanco)", 320, std::move(c)};
}

// Differs from the other payments in three places: a constant "0" instead of the purpose, the OC
// number in the title's columns, and an order code with the due date at 237-247. An item without
// due date gets zeros there.
rec::Registro detalhe03() {
    std::vector<rec::Campo> c = inicio("2");
    c.push_back({13, 32, 'X', "Brancos", rec::brancos()});
    bancoAgencia(c);
    c.push_back({41, 50, '9', "Conta do favorecido", rec::primeiros(10)});
    operacao(c, false);
    itemDatasNome(c);
    c.insert(c.end(), {
        {125, 219, 'X', "Brancos", rec::brancos()},
        {220, 234, '9', "Número da OC", rec::soDigitos() | rec::semAcentos() | rec::primeiros(15)},
        {235, 236, 'X', "Constante 14", rec::constante("14")},
        {237, 241, 'X', "Código da ordem"},
        {242, 247, '9', "Vencimento", rec::data("DDMMYY") | rec::zerosSemData()},
        {248, 258, '9', "Zeros", rec::constante("00000000000")},
        {259, 260, 'X', "Constante 01", rec::constante("01")},
        {261, 262, 'X', "Brancos", rec::brancos()},
        {263, 280, '9', Controle},
        {281, 300, '9', "Item (repetido)", rec::primeiros(20)},
        {301, 313, 'X', "Brancos", rec::brancos()},
        {314, 314, 'X', "Dígito da conta do favorecido", rec::primeiros(1) | rec::maiusculas() | rec::semAcentos()},
    });
    fecho(c);
    return {"Detalhe 03 (OCT)", 320, std::move(c)};
}

rec::Registro detalhe04() {
    std::vector<rec::Campo> c = inicio("2");
    c.push_back({13, 29, 'X', "Brancos", rec::brancos()});
    c.push_back({30, 32, 'X', "Sufixo do CEP"});
    bancoAgencia(c);
    // The zeros keep 33-50 numeric although this payment has no account: the control number takes
    // its operand from these columns and refuses blanks.
    c.push_back({41, 50, '9', "Sem conta", rec::constante("0000000000")});
    operacao(c);
    itemDatasNome(c);
    endereco(c);
    c.insert(c.end(), {
        {177, 219, 'X', "Brancos", rec::brancos()},
        titulo15(),
        {235, 236, 'X', "Constante 14", rec::constante("14")},
        {237, 247, 'X', "Brancos", rec::brancos()},
        {248, 258, '9', "Zeros", rec::constante("00000000000")},
        {259, 260, 'X', "Constante 01", rec::constante("01")},
        {261, 262, 'X', "Brancos", rec::brancos()},
        {263, 280, '9', Controle},
        {281, 282, 'X', "Tipo de pessoa do favorecido"},
        {283, 296, '9', "Inscrição do favorecido", rec::soDigitos() | rec::primeiros(14)},
        {297, 314, 'X', "Brancos", rec::brancos()},
    });
    fecho(c);
    return {"Detalhe 04 (ordem de pagamento)", 320, std::move(c)};
}

// The one kind "1" record. It holds the company's account three times, told apart by the suffixes
// " (2)" and " (3)" in the titles, and has no control number, which is why the writer fills it in
// a branch of its own.
rec::Registro detalhe30() {
    std::vector<rec::Campo> c = inicio("1");
    c.insert(c.end(), {
        {13, 16, '9', "Agência da empresa (2)", rec::primeiros(4)},
        {17, 22, '9', "Conta da empresa (2)", rec::primeiros(6)},
        {23, 23, 'X', "Dígito da conta da empresa (2)", rec::primeiros(1)},
        {24, 27, '9', "Agência da empresa (3)", rec::primeiros(4)},
        {28, 33, '9', "Conta da empresa (3)", rec::primeiros(6)},
        {34, 34, 'X', "Dígito da conta da empresa (3)", rec::primeiros(1)},
        {35, 36, 'X', "Constante 01", rec::constante("01")},
        {37, 43, 'X', "Brancos", rec::brancos()},
        {44, 68, '9', "Item"},
        {69, 70, 'X', "Constante 14", rec::constante("14")},
        {71, 72, 'X', "Constante 01 (2)", rec::constante("01")},
        {73, 83, '9', "Nosso número", rec::primeiros(11)},
        {84, 89, '9', "Data do pagamento", rec::data("DDMMYY")},
        {90, 102, '9', "Valor do documento", rec::emCentavos()},
        {103, 115, '9', "Valor da mora", rec::emCentavos()},
        {116, 128, '9', "Zeros", rec::constante("0000000000000")},
        {129, 141, '9', "Deduções", rec::emCentavos()},
        {142, 154, '9', Valor, rec::emCentavos()},
        {155, 167, '9', "Encargos", rec::emCentavos()},
        {168, 314, 'X', "Brancos", rec::brancos()},
    });
    fecho(c);
    return {"Detalhe 30 (boleto Unibanco)", 320, std::move(c)};
}

// Columns 125-168 hold the parts of a bill's barcode in their usual order: bank 3, currency 1,
// check digit 1, due factor 4, amount 10 and free field 25, together 44 positions. Columns 37-50
// are blank, since the payee's agency and account go to 281-300.
rec::Registro detalhe31() {
    std::vector<rec::Campo> c = inicio("2");
    c.push_back({13, 32, 'X', "Brancos", rec::brancos()});
    c.push_back({33, 36, '9', "Banco do favorecido"});
    c.push_back({37, 50, 'X', "Brancos", rec::brancos()});
    operacao(c);
    itemDatasNome(c);
    c.insert(c.end(), {
        {125, 127, '9', "Banco do boleto"},
        {128, 128, 'X', "Moeda", rec::constante("9")},
        {129, 129, 'X', "Dígito do código de barras", rec::primeiros(1)},
        {130, 133, '9', "Fator de vencimento"},
        {134, 143, '9', "Valor do boleto", rec::emCentavos()},
        {144, 168, 'X', "Campo livre", rec::maiusculas() | rec::semAcentos()},
        {169, 196, 'X', "Brancos", rec::brancos()},
        {197, 216, 'X', "Nosso número", rec::primeiros(20)},
        {217, 219, 'X', "Brancos", rec::brancos()},
        titulo15(),
        {235, 236, 'X', "Constante 14", rec::constante("14")},
        {237, 241, 'X', "Brancos", rec::brancos()},
        {242, 247, '9', "Vencimento", rec::data("DDMMYY") | rec::zerosSemData()},
        {248, 258, '9', "Zeros", rec::constante("00000000000")},
        {259, 260, 'X', "Constante 01", rec::constante("01")},
        {261, 262, 'X', "Brancos", rec::brancos()},
        {263, 280, '9', Controle},
        {281, 285, '9', "Agência do favorecido", rec::primeiros(5)},
        {286, 300, '9', "Conta do favorecido", rec::primeiros(15)},
        {301, 314, 'X', "Brancos", rec::brancos()},
    });
    fecho(c);
    return {"Detalhe 31 (boleto de outro banco)", 320, std::move(c)};
}

// 68-128 of the tribute records.
void contribuinte(std::vector<rec::Campo>& c, const char* tipo68) {
    // A text makes the field a constant, as 05 does with "2"; a null pointer leaves it open, and
    // 06 and 07 then need it filled by the writer.
    if (tipo68)
        c.push_back({68, 68, 'X', "Constante 2", rec::constante(tipo68)});
    else
        c.push_back({68, 68, 'X', "Tipo do contribuinte"});
    // The digits are picked out before the cut. A CNPJ typed with its punctuation has 18
    // characters, 14 of them digits, so cutting first would lose the end of the number.
    c.push_back({69, 82, '9', "Inscrição do contribuinte", rec::soDigitos() | rec::primeiros(14)});
    c.push_back({83, 88, '9', "Data de hoje", rec::data("DDMMYY")});
    c.push_back({89, 94, '9', "Data do pagamento", rec::data("DDMMYY")});
    c.push_back({95, 124, 'X', "Nome do contribuinte", nome30});
    c.push_back({125, 128, 'X', "Código da receita", rec::primeiros(4)});
}

// 129-175 and the end of the two DARF records.
void darf(std::vector<rec::Campo>& c, bool simples) {
    // The amount already stands at 55-67 and is repeated here beside the fine and the interest, so
    // the writer has to fill both fields with the same value.
    c.insert(c.end(), {
        {129, 136, '9', "Período", rec::primeiros(8)},
        {137, 149, '9', "Valor do pagamento (repetido)", rec::emCentavos()},
        {150, 162, '9', "Multa", rec::emCentavos()},
        {163, 175, '9', "Juros", rec::emCentavos()},
        {176, 234, 'X', "Brancos", rec::brancos()},
        {235, 236, 'X', "Constante 14", rec::constante("14")},
        {237, 237, 'X', "Constante 1", rec::constante("1")},
    });
    // The Simples record has no due date: the writer must set "Vencimento" for 06 and not for 05.
    if (simples) {
        c.push_back({238, 247, 'X', "Brancos", rec::brancos()});
    } else {
        c.push_back({238, 239, 'X', "Brancos", rec::brancos()});
        // The one date here written with the year first and in eight digits; the others in these
        // tables are DDMMYY. A missing date becomes zeros.
        c.push_back({240, 247, '9', "Vencimento", rec::data("YYYYMMDD") | rec::zerosSemData()});
    }
}

// Common end of the three tribute records. The item sits at 248-258, columns that are constant
// zeros in the other kind "2" details, and is cut to eleven characters.
void fechoTributo(std::vector<rec::Campo>& c) {
    c.insert(c.end(), {
        {248, 258, '9', "Item", rec::primeiros(11)},
        {259, 260, 'X', "Constante 01", rec::constante("01")},
        {261, 262, 'X', "Brancos", rec::brancos()},
        {263, 280, '9', Controle},
        {281, 314, 'X', "Brancos", rec::brancos()},
    });
    fecho(c);
}

// Revenue (13 digits) and percentage (5 digits) fill 33-50 exactly, so those 18 columns can serve
// as the control operand when no operand is configured for this modality.
rec::Registro detalhe05() {
    std::vector<rec::Campo> c = inicio("2");
    c.push_back({13, 32, 'X', "Brancos", rec::brancos()});
    c.push_back({33, 45, '9', "Receita bruta acumulada", rec::emCentavos()});
    c.push_back({46, 50, '9', "Percentual", rec::inteiro()});
    operacao(c);
    contribuinte(c, "2");
    darf(c, true);
    fechoTributo(c);
    return {"Detalhe 05 (DARF Simples)", 320, std::move(c)};
}

// The reference number takes 17 of the 18 operand columns and column 50 is blank; the writer puts
// a "0" in its place when it builds the operand.
rec::Registro detalhe06() {
    std::vector<rec::Campo> c = inicio("2");
    c.push_back({13, 32, 'X', "Brancos", rec::brancos()});
    c.push_back({33, 49, '9', "Número de referência", rec::primeiros(17)});
    c.push_back({50, 50, 'X', "Branco", rec::brancos()});
    operacao(c);
    contribuinte(c, nullptr);
    darf(c, false);
    fechoTributo(c);
    return {"Detalhe 06 (DARF)", 320, std::move(c)};
}

// Columns 33-50 are all blank here, so nothing in them can serve as a control operand, and the
// writer uses 18 zeros instead.
rec::Registro detalhe07() {
    std::vector<rec::Campo> c = inicio("2");
    c.push_back({13, 50, 'X', "Brancos", rec::brancos()});
    operacao(c);
    contribuinte(c, nullptr);
    c.insert(c.end(), {
        {129, 134, '9', "Período", rec::primeiros(6)},
        {135, 147, '9', "Valor principal", rec::emCentavos()},
        {148, 160, '9', "Deduções", rec::emCentavos()},
        {161, 173, '9', "Encargos", rec::emCentavos()},
        {174, 234, 'X', "Brancos", rec::brancos()},
        {235, 236, 'X', "Constante 14", rec::constante("14")},
        {237, 237, 'X', "Constante 2", rec::constante("2")},
        {238, 247, 'X', "Brancos", rec::brancos()},
    });
    fechoTributo(c);
    return {"Detalhe 07 (GPS)", 320, std::move(c)};
}

// The first character of a text, or Vazio for an empty one.
std::string primeiro(const std::string& t, const char* vazio = "0") { return t.empty() ? vazio : t.substr(0, 1); }

// A text read as a whole number (blanks around ignored); nothing for a non-number.
bool numeroIgual(const std::string& texto, long long valor) {
    // False for a text that is no number. Comparing as numbers makes "409" and "0409" equal, which
    // a comparison of texts would not.
    const std::optional<double> d = db::readNumber(texto);
    return d && *d == static_cast<double>(valor);
}

// A column the item query may not carry: its text, or Falta.
std::string colunaOpcional(const db::DataSet& d, std::string_view coluna, const std::string& falta) {
    // The default stands in for an absent column only; a column that is present but empty gives
    // its empty text.
    return d.FindField(coluna) ? TextoColuna(d, coluna) : falta;
}

// A lone point counts as not filled in. The text must come already trimmed, because " ." would not
// match.
bool vazioOuPonto(const std::string& t) { return t.empty() || t == "."; }

} // namespace

// The codes must be the same as the keys in TabelaDetalheUnibanco: one accepted here without a
// table there would end in out_of_range. Blanks around the code are ignored here but not in the
// table lookup, so the writer trims the code first.
bool ModalidadeUnibanco(std::string_view Modalidade) {
    return cnab240::UmDos(AparaTexto(Modalidade), {"01", "02", "03", "04", "05", "06", "07", "30", "31"});
}

// Adds the amount in cents to the operand, multiplies by the operation type and gives 18 digits.
// Operand 000000000000000123, 1000 cents and type "7" make (123 + 1000) * 7 = 7861, written
// 000000000000007861.
std::string NumeroControleUnibanco(std::string_view Operando, std::int64_t ValorCentavos, std::string_view TipoOperacao) {
    // Comes before the digit checks, so an empty operand gives zeros whatever the other two
    // arguments hold.
    if (Operando.empty()) return std::string(18, '0');
    auto digitos = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    // Blanks are refused like any other non-digit, so callers replace blank columns with zeros
    // beforehand. The error leaves its context empty because the item is not known here; the
    // writer catches it and adds the item.
    if (!digitos(Operando) || Operando.size() > 18 || !digitos(TipoOperacao) || TipoOperacao.size() != 1 ||
        ValorCentavos < 0)
        throw rec::ErroCampo({}, "Detalhe", 263, 280, Controle, "operando, valor ou tipo de operação não numérico");
    // An operand of 18 nines plus the largest 64-bit amount, times nine, comes to about 9.2 *
    // 10^19. That is more than 64 bits can hold, signed or not.
    unsigned __int128 n = 0;
    for (char ch : Operando) n = n * 10 + static_cast<unsigned>(ch - '0');
    n = (n + static_cast<unsigned __int128>(ValorCentavos)) * static_cast<unsigned>(TipoOperacao[0] - '0');
    std::string r;
    // The body runs at least once, so a zero result still yields a digit; operation type "0"
    // therefore gives 18 zeros after the padding.
    do {
        r.insert(r.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    if (r.size() < 18) r.insert(0, 18 - r.size(), '0');
    // Of a longer result, the 18 digits that precede its last one.
    const std::size_t inicio = r.size() > 18 ? r.size() - 19 : 0;
    // With operand 999999999999999999, one cent and type "9" the product is 9000000000000000000,
    // 19 digits; the cut starts at 0 and drops the last zero. A product of 20 digits loses its
    // first digit and its last.
    return r.substr(inicio, 18);
}

// Built on the first call and shared from then on, so the reference stays valid. The line number
// is the constant 000001, and the writer's own count has to start from 1 to continue it.
const rec::Registro& TabelaHeaderUnibanco() {
    static const rec::Registro t{"Header do arquivo", 320, {
        {1, 1, 'X', "Tipo de registro", rec::constante("0")},
        {2, 2, 'X', "Código da remessa", rec::constante("1")},
        {3, 9, 'X', "Literal da remessa", rec::constante("REMESSA")},
        {10, 11, 'X', "Código do serviço", rec::constante("08")},
        {12, 25, 'X', "Literal do serviço", rec::constante("CONTAS A PAGAR")},
        {26, 29, '9', "Agência da empresa", rec::primeiros(4)},
        {30, 35, '9', "Conta da empresa", rec::primeiros(6)},
        {36, 36, 'X', "Dígito da conta da empresa", rec::primeiros(1)},
        {37, 66, 'X', "Nome da empresa", nome30},
        {67, 84, 'X', "Banco", rec::constante("409UNIBANCO")},
        {85, 90, '9', "Data da gravação", rec::data("DDMMYY")},
        {91, 314, 'X', "Brancos", rec::brancos()},
        {315, 320, '9', Sequencia, rec::constante("000001")},
    }};
    return t;
}

// The quantity is text from the item query cut to six characters, while the total and both line
// numbers are computed by the writer.
const rec::Registro& TabelaTrailerUnibanco() {
    static const rec::Registro t{"Trailer do arquivo", 320, {
        {1, 1, 'X', "Tipo de registro", rec::constante("9")},
        {2, 7, '9', "Quantidade de pagamentos", rec::primeiros(6)},
        {8, 20, '9', TotalArquivo, rec::emCentavos()},
        {21, 26, '9', SequenciaTrailer, rec::inteiro()},
        {27, 314, 'X', "Brancos", rec::brancos()},
        {315, 320, '9', Sequencia, rec::inteiro()},
    }};
    return t;
}

const rec::Registro& TabelaDetalheUnibanco(std::string_view Modalidade) {
    // All nine tables are built once, on the first call, and the references given out stay valid.
    // The transparent comparator lets find take the string_view without making a string.
    static const std::map<std::string, rec::Registro, std::less<>> tabelas = [] {
        std::map<std::string, rec::Registro, std::less<>> m;
        m.emplace("01", detalhe01());
        m.emplace("02", detalhe02());
        m.emplace("03", detalhe03());
        m.emplace("04", detalhe04());
        m.emplace("05", detalhe05());
        m.emplace("06", detalhe06());
        m.emplace("07", detalhe07());
        m.emplace("30", detalhe30());
        m.emplace("31", detalhe31());
        return m;
    }();
    const auto i = tabelas.find(Modalidade);
    // The writer tests ModalidadeUnibanco before it comes here, so a bad item is reported with its
    // context; this exception is for other callers.
    if (i == tabelas.end()) throw std::out_of_range("Modalidade sem registro no arquivo do Unibanco: " + std::string(Modalidade));
    return i->second;
}

ValoresUnibanco ValoresItemUnibanco(const db::DataSet& Item, db::DateTime DataPagamento) {
    // The charges and deductions are those of every supplier-payment file; a transfer has neither.
    const pagfor::AcrescimoDesconto ad =
        pagfor::CalculaAcrescimoDesconto(pagfor::ColunasAcrescimoDescontoDaLinha(Item, std::string()), DataPagamento);
    // The gross amount comes from the row as stored, while the additions and deductions are worked
    // out for the payment date.
    return {cnab240::CentavosColuna(Item, "VALOR_BRUTO"), ad.Acrescimo, ad.Desconto};
}

// Pagamento and Parametro are read at their current row, while Itens is walked from its first row
// and left at its end. An error in an item is thrown after the lines before it have already gone
// to Arquivo.
TotaisUnibanco EscreveArquivoUnibanco(rec::ArquivoRegistros& Arquivo, const db::DataSet& Pagamento,
                                      const db::DataSet& Parametro, db::DataSet& Itens, db::DateTime Hoje,
                                      const std::string& OperandoDarfSimples) {
    const std::string agencia = TextoColuna(Parametro, "CODIGO_AGENCIA");
    const std::string conta = TextoColuna(Parametro, "NUMERO_CONTA");
    const std::string digito = TextoColuna(Parametro, "DIGITO_CONTA");
    const db::DateTime dataPagamento = Pagamento.FieldByName("DATA_PAGAMENTO").asDateTime();

    rec::Linha header(TabelaHeaderUnibanco());
    header.poe("Agência da empresa", agencia)
        .poe("Conta da empresa", conta)
        .poe("Dígito da conta da empresa", digito)
        .poe("Nome da empresa", TextoColuna(Parametro, "RAZAO_SOCIAL_EMPRESA"))
        .poe("Data da gravação", Hoje);
    Arquivo.escreve(header.monta("Arquivo"));

    TotaisUnibanco t;
    t.Linhas = 1;
    // Counts lines, not items. With three items the header is 1, the details are 2 to 4 and the
    // trailer is 5.
    std::int64_t sequencia = 1;
    std::string quantidade;
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
        ++sequencia;
        // Overwritten on every row, so the trailer gets the column of the last one; with no items
        // it stays empty.
        quantidade = TextoColuna(Itens, "QTD_PAGAMENTOS");
        const std::string contexto = cnab240::ContextoItem(Itens);
        const std::string modalidade = ColunaAparada(Itens, "MODALIDADE_PAGAMENTO");
        // Tested before the table is looked up, so the error can name the item and the whole
        // record, 1-320.
        if (!ModalidadeUnibanco(modalidade))
            throw rec::ErroCampo(contexto, "Detalhe", 1, 320, "Modalidade de pagamento", "sem registro no Unibanco");
        const ValoresUnibanco v = ValoresItemUnibanco(Itens, dataPagamento);
        const std::string item = ColunaAparada(Itens, "SEQUENCIAL_ITEM_PAGAMENTO");
        const std::string compensacao = ColunaAparada(Itens, "CODIGO_COMPENSACAO");
        // An empty code becomes "0", which makes the control number all zeros. The same digit is
        // written at column 53.
        const std::string tipoOperacao = primeiro(compensacao);
        const std::string finalidade = ColunaAparada(Itens, "FINALIDADE_DOC");
        const std::string banco = ColunaAparada(Itens, "CODIGO_BANCO_FORNECEDOR");
        const std::string cep = Numero8Digitos(TextoColuna(Itens, "CEP_FORNECEDOR"));
        const std::string contaFavorecido = TextoColuna(Itens, "CONTA_CORRENTE");
        const std::string digitoConta = ColunaAparada(Itens, "DIGITO_CONTA_CORRENTE");
        // "F" gives "01"; any other value, an empty one included, gives "02".
        const std::string pessoa = ColunaAparada(Itens, "TIPO_PESSOA_FAVORECIDO") == "F" ? "01" : "02";

        rec::Linha l(TabelaDetalheUnibanco(modalidade));
        l.poe(Sequencia, sequencia);
        if (modalidade == "30") {
            // The suffixes have to be spelled exactly as in the titles of detalhe30.
            for (const char* sufixo : {"", " (2)", " (3)"}) {
                l.poe(std::string("Agência da empresa") + sufixo, agencia)
                    .poe(std::string("Conta da empresa") + sufixo, conta)
                    .poe(std::string("Dígito da conta da empresa") + sufixo, digito);
            }
            l.poe("Item", item)
                .poe("Nosso número", TextoColuna(Itens, "NOSSO_NUMERO"))
                .poe("Data do pagamento", dataPagamento)
                .poe("Valor do documento", rec::Centavos{cnab240::CentavosColuna(Itens, "VALOR_DOCUMENTO")})
                .poe("Valor da mora", rec::Centavos{cnab240::CentavosColuna(Itens, "VALOR_MORA")})
                .poe("Deduções", rec::Centavos{v.Deducoes})
                .poe(Valor, rec::Centavos{v.Bruto})
                .poe("Encargos", rec::Centavos{v.Encargos});
            // Composed once and written directly, since this record has no control number to
            // compute.
            Arquivo.escreve(l.monta(contexto));
        } else {
            l.poe("Agência da empresa", agencia)
                .poe("Conta da empresa", conta)
                .poe("Dígito da conta da empresa", digito)
                .poe("Tipo de operação", tipoOperacao)
                .poe(Valor, rec::Centavos{v.Bruto})
                .poe("Data de hoje", Hoje)
                .poe("Data do pagamento", dataPagamento);
            // Every record but the credit order carries a purpose digit.
            if (modalidade != "03") l.poe("Finalidade", primeiro(finalidade));
            std::string operando;
            if (cnab240::UmDos(modalidade, {"01", "02", "03", "04", "31"})) {
                l.poe("Item", item)
                    .poe("Nome do favorecido", TextoColuna(Itens, "RAZAO_SOCIAL_FAVORECIDO"));
                // The table of 03 has no title number, and 31 gets its own in its branch below.
                if (modalidade != "03" && modalidade != "31") l.poe("Número do título", TextoColuna(Itens, "NUMERO_TITULO"));
            }
            if (cnab240::UmDos(modalidade, {"01", "02", "03", "04"}))
                l.poe("Banco do favorecido", banco).poe("Agência do favorecido", TextoColuna(Itens, "CODIGO_AGENCIA_FORNECEDOR"));
            if (cnab240::UmDos(modalidade, {"01", "02", "04"}))
                l.poe("Tipo de pessoa do favorecido", pessoa).poe("Inscrição do favorecido", TextoColuna(Itens, "CNPJ_FAVORECIDO"));
            if (modalidade == "01" || modalidade == "04") {
                // A CEP of 01310100 is written as 01310 at 172-176 and 100 at 30-32.
                l.poe("Sufixo do CEP", cep.substr(5, 3))
                    .poe("Endereço do favorecido", TextoColuna(Itens, "ENDERECO_FORNECEDOR"))
                    .poe("Cidade do favorecido", TextoColuna(Itens, "CIDADE_FORNECEDOR"))
                    .poe("UF do favorecido", TextoColuna(Itens, "UF_FORNECEDOR"))
                    .poe("Prefixo do CEP", cep.substr(0, 5));
            }
            if (modalidade == "01") {
                // Column 314 has room for one character. Account 12345 with digit "6" gives
                // 0000012345 and "6"; with digit "67" the account is filled to nine places and
                // takes the first character, giving 0000123456, and "7" goes to 314.
                const bool digitoCurto = digitoConta.size() <= 1;
                l.poe("Conta do favorecido", digitoCurto ? CompletaZerosEsquerda(contaFavorecido.substr(0, 10), 10)
                                                         : CompletaZerosEsquerda(contaFavorecido.substr(0, 9), 9) +
                                                               digitoConta.substr(0, 1))
                    .poe("Agência do banco",
                         "AGENCIA " + colunaOpcional(Itens, "NOME_BANCO_FORNECEDOR", ""))
                    .poe("Prefixo do CEP (repetido)", cep.substr(0, 5))
                    .poe("Dígito da agência do favorecido", TextoColuna(Itens, "DIGITO_AGENCIA_FORNECEDOR"))
                    .poe("Dígito da conta do favorecido",
                         digitoCurto ? digitoConta.substr(0, 1) : digitoConta.substr(1, 1));
            } else if (modalidade == "02") {
                static const std::map<std::string, std::string, std::less<>> codigos{
                    {"1", "00610"}, {"2", "00636"}, {"3", "00617"}, {"4", "00606"}};
                // A purpose outside the four keys, or an empty one, is not an error: columns
                // 307-311 are then left as five blanks.
                const auto c = codigos.find(finalidade);
                l.poe("Conta do favorecido", contaFavorecido)
                    .poe("Código de finalidade", c != codigos.end() ? c->second : std::string(5, ' '))
                    .poe("Dígito da conta do favorecido", digitoConta);
            } else if (modalidade == "03") {
                // The order code depends on the payee's bank: 77445 when it is 409, compared as a
                // number, and 77500 for any other.
                l.poe("Conta do favorecido", contaFavorecido)
                    .poe("Número da OC", TextoColuna(Itens, "NUMERO_TITULO_BANCO"))
                    .poe("Código da ordem", numeroIgual(banco, 409) ? "77445" : "77500")
                    .poe("Vencimento", cnab240::DataColuna(Itens, "DATA_VENCIMENTO_ORIGINAL"))
                    .poe("Item (repetido)", item)
                    .poe("Dígito da conta do favorecido", digitoConta);
            } else if (modalidade == "04") {
                // The payment order has no account: its fields are all set above.
            } else if (modalidade == "31") {
                // The bank goes in twice, into four columns at 33-36 and three at 125-127. The
                // first one also begins the control operand.
                l.poe("Banco do favorecido", banco)
                    .poe("Banco do boleto", banco)
                    .poe("Dígito do código de barras", ColunaAparada(Itens, "DIGITO_CODIGO_BARRA"))
                    .poe("Fator de vencimento", ColunaAparada(Itens, "FATOR_VENCIMENTO"))
                    .poe("Valor do boleto", rec::Centavos{cnab240::CentavosColuna(Itens, "VALOR_DOCUMENTO")})
                    .poe("Campo livre", TextoColuna(Itens, "CAMPO_LIVRE"))
                    .poe("Nosso número", TextoColuna(Itens, "NOSSO_NUMERO"))
                    .poe("Número do título", TextoColuna(Itens, "NUMERO_TITULO"))
                    .poe("Vencimento", cnab240::DataColuna(Itens, "DATA_VENCIMENTO_SEM_FORMATO"))
                    .poe("Agência do favorecido", TextoColuna(Itens, "CODIGO_AGENCIA_FORNECEDOR"))
                    .poe("Conta do favorecido", contaFavorecido);
            } else {
                // The tributes.
                l.poe("Inscrição do contribuinte", TextoColuna(Itens, "ID_CONTRIBUINTE"))
                    .poe("Nome do contribuinte", TextoColuna(Itens, "NOME_CONTRIBUINTE"))
                    .poe("Código da receita", TextoColuna(Itens, "CODIGO_RECEITA_TRIBUTO"))
                    .poe("Período", TextoColuna(Itens, "EXERCICIO"))
                    .poe("Item", item.substr(0, 11));
                if (modalidade == "07") {
                    // The principal is the face value: with the deductions and charges beside it,
                    // it makes up the amount paid.
                    l.poe("Tipo do contribuinte", primeiro(ColunaAparada(Itens, "TIPO_DOCUMENTO")))
                        .poe("Valor principal", rec::Centavos{v.Face()})
                        .poe("Deduções", rec::Centavos{v.Deducoes})
                        .poe("Encargos", rec::Centavos{v.Encargos});
                    // Set by hand because columns 33-50 of this record are blank, and the control
                    // number accepts digits only. With 150000 cents and type "5" the result is
                    // 000000000000750000.
                    operando = std::string(18, '0');
                } else {
                    l.poe("Valor do pagamento (repetido)", rec::Centavos{v.Bruto})
                        .poe("Multa", rec::Centavos{cnab240::CentavosColuna(Itens, "MULTA")})
                        .poe("Juros", rec::Centavos{cnab240::CentavosColuna(Itens, "VALOR_MORA")});
                    if (modalidade == "05") {
                        const std::int64_t receita = cnab240::CentavosColuna(Itens, "VALOR_RECEITA_BRUTA_ACUMULADA");
                        // ValidaItem logs the same condition, but this function can be called
                        // without it, and the percentage below needs a revenue above zero.
                        if (receita <= 0)
                            throw rec::ErroCampo(contexto, "Detalhe 05 (DARF Simples)", 33, 45,
                                                 "Receita bruta acumulada", "zero ou vazia");
                        l.poe("Receita bruta acumulada", rec::Centavos{receita})
                            .poe("Percentual", cnab240::PercentualReceitaBruta(v.Bruto, receita));
                        // May be empty; the operand then comes from columns 33-50, the revenue and
                        // the percentage, as composed below.
                        operando = OperandoDarfSimples;
                    } else {
                        const std::string tipo = ColunaAparada(Itens, "TIPO_CONTRIBUINTE");
                        // The two stored codes change places in the file: "1" is written as "2"
                        // and "2" as "1". Anything else becomes "0".
                        l.poe("Tipo do contribuinte", tipo == "1" ? "2" : tipo == "2" ? "1" : "0")
                            .poe("Número de referência", TextoColuna(Itens, "NUMERO_REFERENCIA_TRIBUTO"))
                            .poe("Vencimento", cnab240::DataColuna(Itens, "DATA_VENCIMENTO_SEM_FORMATO"));
                    }
                }
            }
            // The control operand: what the record holds at 33-50 unless the record names another.
            const std::string montada = l.monta(contexto);
            // Columns count from 1 and substr from 0, so 32 is column 33. In 31 just 33-36 hold
            // digits: bank 0123 gives 0123 and 14 zeros. In 06 the blank at column 50 is replaced
            // by "0". The others have 18 digits at 33-50, or an operand that is already set.
            if (modalidade == "31")
                operando = montada.substr(32, 4) + std::string(14, '0');
            else if (modalidade == "06")
                operando = montada.substr(32, 17) + "0";
            else if (operando.empty())
                operando = montada.substr(32, 18);
            std::string controle;
            try {
                controle = NumeroControleUnibanco(operando, v.Bruto, tipoOperacao);
            } catch (const rec::ErroCampo& e) {
                // Thrown again with the item and the record's name, which NumeroControleUnibanco
                // does not know; the reason is kept.
                throw rec::ErroCampo(contexto, l.registro().nome(), 263, 280, Controle, e.motivo());
            }
            // The first composition was only needed to read the operand, so the record is composed
            // again with the number in place before it is written.
            l.poe(Controle, controle);
            Arquivo.escreve(l.monta(contexto));
        }
        // Both branches come through here, so bills of modality 30 count in the totals as well.
        // The sum is in whole cents and needs no rounding.
        ++t.Detalhes;
        t.Centavos += v.Bruto;
    }

    // The trailer takes the last line number, which is therefore also the count of lines in the
    // file.
    ++sequencia;
    t.Linhas = sequencia;
    rec::Linha trailer(TabelaTrailerUnibanco());
    trailer.poe("Quantidade de pagamentos", quantidade)
        .poe(TotalArquivo, rec::Centavos{t.Centavos})
        .poe(SequenciaTrailer, sequencia)
        .poe(Sequencia, sequencia);
    Arquivo.escreve(trailer.monta("Arquivo"));
    return t;
}

// Tells the re-check where to read the amounts, the file total and the line count. Each entry is
// chosen by the character in column 1 of the line, so the kinds have to stay distinct.
PosicoesValoresRemessa PosicoesValoresUnibanco() {
    PosicoesValoresRemessa p;
    p.Pagamentos.push_back(ValorNoRegistro{{{1, "2"}}, 55, 67});
    // Kind "1" has its amount at 142-154, looked up by title, so a move of that field in the table
    // is followed here.
    const rec::Campo& boleto = TabelaDetalheUnibanco("30").campo(Valor);
    p.Pagamentos.push_back(ValorNoRegistro{{{1, "1"}}, boleto.inicio, boleto.fim});
    p.TotaisArquivo.push_back(ValorNoRegistro::DoRegistro(TabelaTrailerUnibanco(), TotalArquivo));
    // The trailer's second line number, at 21-26, equals the number of lines and serves as the
    // quantity to compare.
    const rec::Campo& linhas = TabelaTrailerUnibanco().campo(SequenciaTrailer);
    p.QuantidadesLinhas.push_back(ValorNoRegistro{{{1, "9"}}, linhas.inicio, linhas.fim});
    return p;
}

// Runs on the current row of Q_Arquivo and logs each problem without throwing. A transfer is
// refused outright, and types other than "D" pass without further checks.
void EscritorUnibanco::ValidaItem(ExecucaoRemessa& Execucao) {
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    const double fornecedor = q.FieldByName("CODIGO_FORNECEDOR").asFloat();
    const double titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    // Logs and returns, so the checks after it still run and one title can collect several
    // messages.
    auto falha = [&](const std::string& m) { Execucao.RegistraLogRemessa(m, fornecedor, titulo); };
    const std::string tipo = ColunaAparada(q, "TIPO");
    if (tipo == "T") {
        // The file's numeric keys cannot tell a transfer from a payable item.
        falha(mensagens::Transferencia);
        return;
    }
    if (tipo != "D") return;
    const std::string m = ColunaAparada(q, "MODALIDADE_PAGAMENTO");
    // Used in the messages only; the code itself is what the checks compare.
    const std::string descricao = colunaOpcional(q, "DESCRICAO_MODALIDADE", m);
    const std::string banco = ColunaAparada(q, "CODIGO_BANCO_FORNECEDOR");
    if (m == "02" || m == "03" || m == "04") {
        // These three modalities pay into bank 409 itself. The test is numeric, so "0409" is
        // accepted too.
        if (!numeroIgual(banco, 409)) falha(mensagens::Banco409(descricao));
    }
    if (m == "02") {
        const std::string c = ColunaAparada(q, "CODIGO_COMPENSACAO");
        // Two codes are accepted, 5 and 7; anything else is logged with the modality's
        // description.
        if (!numeroIgual(c, 5) && !numeroIgual(c, 7)) falha(mensagens::CompensacaoDocTed(descricao));
    }
    if (m == "03" && vazioOuPonto(ColunaAparada(q, "NUMERO_TITULO_BANCO"))) falha(mensagens::NumeroOc);
    if (m == "30" || m == "31") {
        if (vazioOuPonto(ColunaAparada(q, "NOSSO_NUMERO"))) falha(mensagens::NossoNumero);
    }
    if (m == "30") {
        const std::string campoLivre = TextoColuna(q, "CAMPO_LIVRE");
        // The first character is looked at only when there is a text: one that starts with "5" is
        // a bill without registration, and the message sends the user to the other modality.
        if (campoLivre.empty())
            falha(mensagens::CampoLivre25);
        else if (AparaTexto(campoLivre.substr(0, 1)) == "5")
            falha(mensagens::CobrancaSemRegistro);
    }
    if (m == "31") {
        // Pairs each required column with its message, so an item that lacks several gets one
        // message for each. These are values the record of 31 is filled from.
        const std::pair<const char*, const char*> colunas[] = {
            {"CODIGO_BANCO_FORNECEDOR", mensagens::CodigoBanco31},
            {"DIGITO_CODIGO_BARRA", mensagens::DigitoCodigoBarra31},
            {"FATOR_VENCIMENTO", mensagens::FatorVencimento31},
            {"CAMPO_LIVRE", mensagens::CampoLivre31},
            {"VALOR_DOCUMENTO", mensagens::ValorDocumento31},
        };
        for (const auto& [coluna, mensagem] : colunas)
            if (ColunaAparada(q, coluna).empty()) falha(mensagem);
    }
    // Stops here what EscreveArquivoUnibanco would otherwise throw on while the file is being
    // written. The message is shared with the CNAB 240 writers, though the modality code in this
    // file is 05.
    if (m == "05" && cnab240::CentavosColuna(q, "VALOR_RECEITA_BRUTA_ACUMULADA") <= 0)
        falha(cnab240::mensagens::ReceitaBruta18);
}

void EscritorUnibanco::EscreveRegistros(ExecucaoRemessa& Execucao) {
    TF_Enviar_Pagamento_Banco& tela = Execucao.Tela();
    // The same moment serves as the header's date and as today's date in the details. Q_Arquivo is
    // walked to its end, so it is no longer on the row it had before the call.
    const TotaisUnibanco t = EscreveArquivoUnibanco(Execucao.ArquivoRemessa(), tela.Q_Pagamento(), tela.Q_Parametro(),
                                                    tela.Q_Arquivo(), ExecucaoRemessa::Agora(), operandoDarfSimples_);
    // The bank's re-check: the item counter (rows + header + trailer) equals the records written
    // plus the two control records.
    TF_Enviar_Pagamento_Banco_Senha& senha = Execucao.Senha();
    senha.RegistrosGerados = static_cast<double>(t.Detalhes);
    senha.RegistrosControle = 2;
    // Three items give 3 generated records and 2 control records, so the counter is 5, the same
    // number the trailer has at 21-26.
    Execucao.QtdeDetalhes = static_cast<double>(t.Detalhes + 2);
    // The total stays in whole cents until this last step, so converting it to a decimal number
    // cannot add up rounding errors from the items.
    senha.TotalGerado = static_cast<double>(t.Centavos) / 100.0;
}

} // namespace orbek::unibanco
