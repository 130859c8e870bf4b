/*
 * Writes the 240-position records of an Itaú remittance, from file header to file trailer. Each
 * record has a table giving its fields by position, and a function that opens a rec::Linha on that
 * table, puts dataset values into the fields by title and returns the finished line. The lot's
 * payment form decides which segments a title gets, which table a segment uses and which trailer
 * closes the lot. RegistrosItau also adds up the tax parts of a lot between its header and its
 * trailer. PosicoesValoresItau derives from the same tables where the amounts can be read back
 * from a written file.
 */
#include "banking/remittance/registros_itau.h"

#include "banking/remittance/registros_brasil.h"
#include "banking/remittance/registros_real.h"
#include "banking/remittance/texto_remessa.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/encoding.h"

namespace orbek::itau {

namespace rec = orbek::records;
using cnab240::Campos;
using cnab240::ColunaAparada;
using cnab240::TextoColuna;
using cnab240::UmDos;
using cnab240::ValorColuna;

namespace {

// Counts characters, not bytes: the text is decoded from UTF-8, cut and encoded again, so an
// accented letter at the limit is not split in two. A text shorter than n comes back whole.
std::string primeirosItau(const std::string& s, std::size_t n)
{
    return utf8::codifica(utf8::decodifica(s).substr(0, n));
}

// The count must not be negative, since the cast would turn it into a huge length.
// PosicoesValoresItau looks for some of the same runs of zeros that the segments write.
std::string zerosItau(int n)
{
    return std::string(static_cast<std::size_t>(n), '0');
}

// Positions 1-8: bank "341", the lot (or a constant lot) and the record type.
Campos controleItau(char Tipo, std::string_view LoteConstante = {})
{
    // Without a constant lot the field gets the shared title campo::Lote, and the record function
    // puts the lot number there. With one, as "0000" in the file header and "9999" in the file
    // trailer, the table supplies it and there is no field of that title to fill.
    return {
        {1, 3, '9', "Banco", rec::constante(CodigoBancoItau)},
        LoteConstante.empty() ? rec::Campo{4, 7, '9', std::string(cnab240::campo::Lote)}
                              : rec::Campo{4, 7, '9', "Lote do arquivo", rec::constante(LoteConstante)},
        {8, 8, '9', "Tipo de registro", rec::constante(std::string(1, Tipo))},
    };
}

// Positions 1-14 of a detail record, and 15-17 the movement "000" where the segment has it.
Campos detalheItau(char Segmento, bool Movimento = true)
{
    // Detail records are type 3, so segments differ in their start by the letter at 14 and by what
    // follows it.
    Campos c = controleItau('3');
    c.push_back({9, 13, '9', std::string(cnab240::campo::Sequencia)});
    c.push_back({14, 14, 'X', "Segmento", rec::constante(std::string(1, Segmento))});
    // Segment B passes false because it uses 15-17 itself, for blanks or for the type of the PIX
    // key. A caller that passes false must describe those three positions in its next group.
    if (Movimento)
        c.push_back({15, 17, '9', "Tipo de movimento", rec::constante("000")});
    return c;
}

// Positions 18-102 of both headers: the company's registration, agency, account and name.
Campos empresaItau()
{
    // The shared group supplies the registration, up to position 32, and the rest goes on from 33.
    // Both headers place their own fields around this block, so moving its end at 102 would
    // disturb both.
    Campos c = cnab240::CamposInscricaoEmpresa();
    const Campos resto{
        {33, 52, 'X', "Brancos", rec::brancos()},
        {53, 57, '9', "Agência", rec::primeiros(5)},
        {58, 58, 'X', "Brancos", rec::brancos()},
        {59, 70, '9', "Conta", rec::primeiros(12)},
        {71, 71, 'X', "Brancos", rec::brancos()},
        {72, 72, '9', "Dígito da conta", rec::primeiros(1) | rec::maiusculas()},
        {73, 102, 'X', "Nome da empresa", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
    };
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// Positions 33-127 of segment B: the payee's address.
Campos enderecoFavorecidoItau()
{
    // Four segment B tables share this block and lay out their own fields from 128 on. The number
    // and complement are blank by rule, so poeEnderecoFavorecidoItau has nothing to put there.
    return {
        {33, 62, 'X', "Endereço do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
        {63, 82, 'X', "Número e complemento", rec::brancos()},
        {83, 97, 'X', "Bairro do favorecido", rec::primeiros(15) | rec::maiusculas() | rec::semAcentos()},
        {98, 117, 'X', "Cidade do favorecido", rec::primeiros(20) | rec::maiusculas() | rec::semAcentos()},
        {118, 125, '9', "CEP do favorecido", rec::primeiros(8)},
        {126, 127, 'X', "UF do favorecido", rec::maiusculas()},
    };
}

// Positions 18-32 of segment B: the payee's registration.
Campos inscricaoFavorecidoItau()
{
    // A CNPJ written 12.345.678/0001-95 has 18 characters but 14 digits, so it fits 19-32 only
    // once its punctuation is gone.
    return {
        {18, 18, '9', "Tipo de inscrição do favorecido"},
        {19, 32, '9', "Inscrição do favorecido", rec::soDigitos() | rec::primeiros(14)},
    };
}

// Positions 18-131 of segment J-52: payer and beneficiary.
Campos pagadorBeneficiarioItau()
{
    // A J and a J-52 both carry the letter J at 14; the constant "52" stands where a J begins its
    // barcode. Registrations are 15 wide here, against 14 in segments A, B and N.
    return {
        {18, 19, '9', "Registro opcional", rec::constante("52")},
        {20, 20, '9', "Tipo de inscrição do pagador"},
        {21, 35, '9', "Inscrição do pagador", rec::soDigitos() | rec::primeiros(15)},
        {36, 75, 'X', "Nome do pagador", rec::primeiros(40) | rec::maiusculas() | rec::semAcentos()},
        {76, 76, '9', "Tipo de inscrição do beneficiário"},
        {77, 91, '9', "Inscrição do beneficiário", rec::soDigitos() | rec::primeiros(15)},
        {92, 131, 'X', "Nome do beneficiário", rec::primeiros(40) | rec::maiusculas() | rec::semAcentos()},
    };
}

// Positions 20-38 of segments N but GPS: revenue code (blank for the vehicle taxes) and the
// contributor.
Campos contribuinteItau(bool Receita = true)
{
    // Both choices fill the same four positions, so the fields after them do not move. With false
    // the table has no field titled "Código da receita", which is why SegmentoNItau puts that
    // value only for forms 16, 18 and 22.
    return {
        Receita ? rec::Campo{20, 23, 'X', "Código da receita", rec::primeiros(4)}
                : rec::Campo{20, 23, 'X', "Brancos", rec::brancos()},
        {24, 24, '9', "Tipo de inscrição do contribuinte", rec::primeiros(1)},
        {25, 38, '9', "Inscrição do contribuinte", rec::soDigitos() | rec::primeiros(14)},
    };
}

// Positions 166-240 of segment N: contributor's name, company's reference, bank's fields.
Campos caudaNItau()
{
    // The payment number takes the 20 positions 196-215. The N tables must therefore bring their
    // own fields exactly to 165 before adding this tail.
    return {
        {166, 195, 'X', "Nome do contribuinte", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
        cnab240::CampoNumeroPagamento(196),
        {216, 240, 'X', "Brancos", rec::brancos()},
    };
}

rec::Campo valorItau(int Inicio, int Fim, std::string_view Titulo)
{
    // The value put here is a rec::Centavos, a whole number of cents. The width comes from the
    // positions: 14 in the segments N, 15 in A, J and O, and 18 for the sum in two of the lot
    // trailers.
    return {Inicio, Fim, '9', std::string(Titulo), rec::emCentavos()};
}

rec::Campo dataItau(int Inicio, std::string_view Titulo)
{
    // The end is derived from the start, as DDMMYYYY takes eight positions: a start of 120 gives
    // 120-127, and the next field can begin at 128.
    return {Inicio, Inicio + 7, '9', std::string(Titulo), rec::data("DDMMYYYY") | rec::zerosSemData()};
}

// Positions 106-165 of both DARF segments N: total, due date, payment date.
Campos totalDarfItau()
{
    // Starts where the principal, fine and interest columns of both DARF layouts end, at 105, and
    // stops at 165 so that caudaNItau can follow.
    return {
        valorItau(106, 119, cnab240::campo::ValorPagamento),
        dataItau(120, "Data de vencimento"),
        dataItau(128, cnab240::campo::DataPagamento),
        {136, 165, 'X', "Brancos", rec::brancos()},
    };
}

const rec::Registro& tabelaVeiculoItau(std::string_view Codigo)
{
    // IPVA and DPVAT have the same columns and differ in the constant tax code and in the table's
    // name, so one lambda builds both. A change to a column here changes both taxes.
    auto monta = [](std::string_view codigo, const char* nome) {
        return cnab240::CompoeRegistro(nome, {
            detalheItau('N'),
            {{18, 19, '9', "Código do tributo", rec::constante(codigo)}},
            contribuinteItau(false),
            {
                {39, 42, '9', "Ano base", rec::primeiros(4)},
                {43, 51, '9', "Renavam", rec::soDigitos() | rec::primeiros(9)},
                {52, 53, 'X', "UF", rec::primeiros(2)},
                {54, 58, '9', "Município", rec::soDigitos() | rec::primeiros(5)},
                {59, 65, '9', "Placa", rec::letrasEDigitos() | rec::semAcentos() | rec::primeiros(7)},
                {66, 66, 'X', "Opção de pagamento", rec::primeiros(1)},
                valorItau(67, 80, "Valor do imposto"),
                valorItau(81, 94, "Desconto"),
                valorItau(95, 108, cnab240::campo::ValorPagamento),
                dataItau(109, "Data de vencimento"),
                dataItau(117, cnab240::campo::DataPagamento),
                {125, 165, 'X', "Brancos", rec::brancos()},
            },
            caudaNItau(),
        });
    };
    // Both tables are built on the first call, whichever was asked for, and live until the program
    // ends, so the returned reference stays valid.
    static const rec::Registro ipva = monta("07", "Segmento N (IPVA)");
    static const rec::Registro dpvat = monta("08", "Segmento N (DPVAT)");
    // Any code but "07" gives the DPVAT table. The two callers pass "07" and "08".
    return Codigo == "07" ? ipva : dpvat;
}

void poeDetalheItau(rec::Linha& l, const db::DataSet& Lote, const cnab240::Item& Item)
{
    // These two fields come from detalheItau, so the line must have been opened on a detail table.
    // The sequence is the one the item already carries; nothing is counted here.
    l.poe(cnab240::campo::Lote, ValorColuna(Lote, "numero_lote")).poe(cnab240::campo::Sequencia, Item.Sequencia);
}

void poeEmpresaItau(rec::Linha& l, const cnab240::Remessa& r)
{
    // Fills the block that empresaItau describes, so it serves the two header tables. The
    // registration goes through the shared function that matches the shared fields.
    cnab240::PoeInscricaoEmpresa(l, r);
    const std::string digito = ColunaAparada(r.Parametro, "digito_conta");
    l.poe("Agência", ValorColuna(r.Parametro, "codigo_agencia"))
        .poe("Conta", ValorColuna(r.Parametro, "numero_conta"))
        .poe("Dígito da conta", digito)
        .poe("Nome da empresa", ValorColuna(r.Parametro, "razao_social_empresa"));
}

void poeEnderecoFavorecidoItau(rec::Linha& l, const db::DataSet& a)
{
    // The line's table must include enderecoFavorecidoItau, as the fields are found by title. The
    // CEP is passed through Numero8Digitos to suit its eight-position numeric field.
    l.poe("Endereço do favorecido", ValorColuna(a, "ENDERECO_FORNECEDOR"))
        .poe("Bairro do favorecido", ValorColuna(a, "BAIRRO_FORNECEDOR"))
        .poe("Cidade do favorecido", ValorColuna(a, "CIDADE_FORNECEDOR"))
        .poe("CEP do favorecido", Numero8Digitos(TextoColuna(a, "CEP_FORNECEDOR")))
        .poe("UF do favorecido", ValorColuna(a, "UF_FORNECEDOR"));
}

rec::ValorCampo pagamentoItau(const cnab240::Remessa& r)
{
    // The date belongs to the payment and not to the title, so all titles of one remittance carry
    // the same payment date whatever their due dates.
    return ValorColuna(r.Pagamento, "data_pagamento");
}

} // namespace

// ---- Payment forms ----

bool ModalidadeCreditoItau(std::string_view m)
{
    // These forms get segments A and B and the plain lot trailer. PixQrCodeItau is tested apart in
    // ModalidadeItau and Segmentos, because it needs the J and J-52 as well.
    return UmDos(m, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60", "45"});
}
// Bills paid by their digit line: each title is a single segment O, and the lot trailer repeats
// the sum in a second field.
bool ModalidadeContaItau(std::string_view m) { return UmDos(m, {"13", "19", "28"}); }
// Each of these six forms has a table in SegmentoNItau and a rule in ParcelasTributoItauItem. A
// form added here alone would make SegmentoNItau throw, or fall into the rule for the vehicle
// taxes.
bool ModalidadeTributoItau(std::string_view m) { return UmDos(m, {"16", "17", "18", "22", "25", "27"}); }
// Slips get J, J-52 and B, in that order, and share the plain lot trailer with the credits.
bool ModalidadeBoletoItau(std::string_view m) { return m == "30" || m == "31"; }
bool ModalidadeItau(std::string_view m)
{
    // This union has to agree with the branches of Segmentos, which returns an empty list for a
    // form that none of these groups holds.
    return ModalidadeCreditoItau(m) || m == PixQrCodeItau || ModalidadeContaItau(m) || ModalidadeTributoItau(m) ||
           ModalidadeBoletoItau(m);
}

// Lays out bank, agency, account and digit at the full widths of segment A: 3, 5, 12 and 2. Those
// columns are alphanumeric there, so the leading zeros and blanks must already be in the text. An
// Itaú account and one at another bank fill the same columns differently.
ContaFavorecidoItau ContaFavorecidoDaLinha(const db::DataSet& a, std::string_view Modalidade)
{
    ContaFavorecidoItau c;
    // A bank stored as "33" becomes "033".
    c.Banco = CompletaZerosEsquerda(TextoColuna(a, "CODIGO_BANCO_FORNECEDOR"), 3);
    const std::string agencia = ColunaAparada(a, "CODIGO_AGENCIA_FORNECEDOR");
    const std::string conta = ColunaAparada(a, "CONTA_CORRENTE");
    const std::string digito = ColunaAparada(a, "DIGITO_CONTA_CORRENTE");
    const bool semConta = Modalidade == "02" || Modalidade == "10"; // cheque, payment order
    // Compared as a number, so leading zeros in the stored bank code make no difference.
    if (a.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() == 341) {
        // Inside Itaú the agency has four digits behind a fixed zero and the account five behind
        // seven zeros. Agency "123", account "4567" and digit "8" give "00123", "000000004567" and
        // " 8".
        c.Agencia = "0" + CompletaZerosEsquerda(primeirosItau(agencia, 4), 4);
        // A cheque or payment order is not paid into an account, so the account is written as
        // zeros and its digit as "0", even if the row holds values for them.
        c.Conta = zerosItau(7) + (semConta ? zerosItau(5) : CompletaZerosEsquerda(conta, 5));
        c.Digito = std::string(" ") + (semConta ? "0" : (digito.empty() ? " " : digito.substr(0, 1)));
    } else {
        // At other banks the agency may use all five positions and the account all twelve;
        // anything longer is cut on the right before the zeros are added on the left.
        c.Agencia = CompletaZerosEsquerda(primeirosItau(agencia, 5), 5);
        c.Conta = CompletaZerosEsquerda(primeirosItau(conta, 12), 12);
        // Two positions, with a single digit on the right: "7" gives " 7", an empty digit gives
        // two blanks, and "X10" gives "X1".
        c.Digito = digito.size() < 2 ? " " + (digito.empty() ? std::string(" ") : digito.substr(0, 1))
                                     : digito.substr(0, 2);
    }
    return c;
}

ParcelasTributoItau& ParcelasTributoItau::operator+=(const ParcelasTributoItau& o)
{
    // A part added to the struct must be added here as well, or the lot trailer would leave it out
    // of its sum.
    Total += o.Total;
    Principal += o.Principal;
    Outras += o.Outras;
    Acrescimos += o.Acrescimos;
    Multa += o.Multa;
    Juros += o.Juros;
    return *this;
}

// Splits the amount of one tax title into the parts that its form shows separately. The total is
// what is paid, and the principal is worked back from it, so that the columns of the segment agree
// with its payment amount. SegmentoNItau writes these parts and the lot trailer adds them up, so
// both must use the same form.
ParcelasTributoItau ParcelasTributoItauItem(const cnab240::Item& Item, std::string_view Modalidade)
{
    ParcelasTributoItau p;
    p.Total = Item.Valores.Valor;
    // The fine and the interest are read for all forms, but enter the principal only for forms 18
    // and 22.
    p.Multa = cnab240::CentavosColuna(Item.Arquivo, "MULTA");
    p.Juros = cnab240::CentavosColuna(Item.Arquivo, "VALOR_MORA");
    if (Modalidade == "17") {
        // In a GPS the additions stand for the amount of other entities. A payment of 100000 cents
        // with 15000 of additions gives 15000 for them and 85000 for the INSS.
        p.Outras = Item.Valores.Acrescimos;
        p.Principal = p.Total - p.Outras;
    } else if (Modalidade == "16") {
        // The arithmetic is that of the GPS, but the additions go to Acrescimos, since the DARF
        // shows them as interest and charges and the lot trailer sums them in another column.
        p.Acrescimos = Item.Valores.Acrescimos;
        p.Principal = p.Total - p.Acrescimos;
    } else if (Modalidade == "18" || Modalidade == "22") {
        // Here the additions are the fine plus the interest from the title's columns, not
        // Valores.Acrescimos, because both layouts show the two apart. With 52000 paid, a fine of
        // 1000 and interest of 500, the principal is 50500.
        p.Acrescimos = p.Multa + p.Juros;
        p.Principal = p.Total - p.Acrescimos;
    } else {
        // For the vehicle taxes Outras is a discount, so it is added back: 90000 paid after a
        // discount of 10000 means a tax of 100000.
        p.Outras = Item.Valores.Deducoes;
        p.Principal = p.Total + p.Outras;
    }
    return p;
}

std::int64_t PercentualSimplesItau(const cnab240::Item& Item)
{
    // Takes the principal by the rule of form 18 and the same revenue column as SegmentoNItau, so
    // it gives the percentage that the segment writes at 56-59.
    return cnab240::PercentualReceitaBruta(ParcelasTributoItauItem(Item, "18").Principal,
                                           cnab240::CentavosColuna(Item.Arquivo, "VALOR_RECEITA_BRUTA_ACUMULADA"));
}

// ---- Tables ----

const rec::Registro& TabelaHeaderArquivoItau()
{
    // Like the other tables, this one is a local static: it is built on the first call, which C++
    // makes safe between threads, and then shared by reference. Its groups must together cover
    // positions 1 to 240 in order, without a gap or an overlap.
    static const rec::Registro r = cnab240::CompoeRegistro("Header de arquivo", {
        controleItau('0', "0000"),
        {
            {9, 14, 'X', "Brancos", rec::brancos()},
            {15, 17, '9', "Versão do leiaute do arquivo", rec::constante("080")},
        },
        empresaItau(),
        {
            {103, 132, 'X', "Nome do banco", rec::constante("BANCO ITAU SA")},
            {133, 142, 'X', "Brancos", rec::brancos()},
            {143, 143, '9', "Remessa", rec::constante("1")},
            {144, 151, '9', "Data de geração", rec::data("DDMMYYYY")},
            {152, 157, '9', "Hora de geração", rec::hora("HHMMSS")},
            {158, 171, '9', "Zeros", rec::zeros()},
            {172, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaHeaderLoteItau()
{
    // The shared service group fills 9-17, between the control fields and the company;
    // HeaderLoteItau puts its service type and payment form. The CEP is split over two fields,
    // five positions and then three, each with its own column.
    static const rec::Registro r = cnab240::CompoeRegistro("Header de lote", {
        controleItau('1'),
        cnab240::CamposServicoLote("040"),
        empresaItau(),
        {
            {103, 142, 'X', "Brancos", rec::brancos()},
            {143, 172, 'X', "Endereço da empresa", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {173, 177, '9', "Número", rec::zeros()},
            {178, 192, 'X', "Complemento", rec::brancos()},
            {193, 212, 'X', "Cidade da empresa", rec::primeiros(20) | rec::maiusculas() | rec::semAcentos()},
            {213, 217, '9', "CEP da empresa"},
            {218, 220, '9', "Complemento do CEP da empresa"},
            {221, 222, 'X', "UF da empresa", rec::primeiros(2) | rec::maiusculas() | rec::semAcentos()},
            {223, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoAItau()
{
    // The account fields at 21-43 carry no rules, because ContaFavorecidoDaLinha delivers them at
    // full width. The effective date and value and the occurrences are not filled from the title:
    // the table itself sets them to zeros and blanks.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento A", {
        detalheItau('A'),
        {
            {18, 20, 'X', "Câmara de compensação"},
            {21, 23, 'X', "Banco do favorecido"},
            {24, 28, 'X', "Agência do favorecido"},
            {29, 29, 'X', "Brancos", rec::brancos()},
            {30, 41, 'X', "Conta do favorecido"},
            {42, 43, 'X', "Dígito da conta do favorecido"},
            {44, 73, 'X', "Nome do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            cnab240::CampoNumeroPagamento(74),
            dataItau(94, cnab240::campo::DataPagamento),
            {102, 104, '9', "Moeda", rec::constante("009")},
            {105, 112, '9', "ISPB"},
            {113, 114, '9', "Tipo de conta PIX"},
            {115, 119, '9', "Zeros", rec::zeros()},
            valorItau(120, 134, cnab240::campo::ValorPagamento),
            {135, 154, 'X', "Brancos", rec::brancos()},
            {155, 162, '9', "Data efetiva", rec::zeros()},
            {163, 177, '9', "Valor efetivo", rec::zeros()},
            {178, 197, 'X', "Brancos", rec::brancos()},
            {198, 203, '9', "Número do documento", rec::zeros()},
            {204, 217, '9', "Inscrição do favorecido", rec::soDigitos() | rec::primeiros(14)},
            {218, 229, 'X', "Brancos", rec::brancos()},
            {230, 230, '9', "Aviso", rec::constante("0")},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoBItau()
{
    // Used for all forms with a segment B except the PIX transfer and the taxes. As detalheItau
    // leaves out the movement, the table gives 15-17 itself.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento B", {
        detalheItau('B', false),
        {{15, 17, 'X', "Brancos", rec::brancos()}},
        inscricaoFavorecidoItau(),
        enderecoFavorecidoItau(),
        {
            {128, 227, 'X', "E-mail do favorecido", rec::primeiros(100) | rec::maiusculas() | rec::semAcentos()},
            {228, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoBPixItau()
{
    // Differs from the ordinary B at 15-17 and at 128-227. The key has none of the upper-case and
    // accent rules of the e-mail field, which would alter it.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento B (PIX)", {
        detalheItau('B', false),
        {{15, 17, 'X', "Tipo de chave PIX"}},
        inscricaoFavorecidoItau(),
        enderecoFavorecidoItau(),
        {
            {128, 227, 'X', "Chave PIX"},
            {228, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoJItau()
{
    // The zeros at 168-182 do more than fill space: PosicoesValoresItau uses them to tell a J from
    // a J-52, where those positions fall within the drawer's name or the QR code. They must stay
    // zeros, and must stay where they are.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento J", {
        detalheItau('J'),
        {
            {18, 61, 'X', "Código de barras"},
            {62, 91, 'X', "Nome do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            dataItau(92, "Data de vencimento"),
            valorItau(100, 114, "Valor do título"),
            valorItau(115, 129, "Descontos"),
            valorItau(130, 144, "Acréscimos"),
            dataItau(145, cnab240::campo::DataPagamento),
            valorItau(153, 167, cnab240::campo::ValorPagamento),
            {168, 182, '9', "Quantidade de moeda", rec::zeros()},
            cnab240::CampoNumeroPagamento(183),
            {203, 230, 'X', "Brancos", rec::brancos()},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoJ52Itau()
{
    // The drawer's three fields follow the same pattern as those of payer and beneficiary, and
    // take the place that the QR code has in the PIX variant.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento J-52", {
        detalheItau('J'),
        pagadorBeneficiarioItau(),
        {
            {132, 132, '9', "Tipo de inscrição do sacador"},
            {133, 147, '9', "Inscrição do sacador", rec::soDigitos() | rec::primeiros(15)},
            {148, 187, 'X', "Nome do sacador", rec::primeiros(40) | rec::maiusculas() | rec::semAcentos()},
            {188, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoJ52PixItau()
{
    // From 132 on, the drawer gives way to 77 positions of QR code and 32 of key. Neither has a
    // rule that changes case or accents.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento J-52 (PIX)", {
        detalheItau('J'),
        pagadorBeneficiarioItau(),
        {
            {132, 208, 'X', "QR code PIX"},
            {209, 240, 'X', "Chave PIX"},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoOItau()
{
    // The digit line takes 48 positions, unlike the 44 of the barcode in segment J. The currency
    // is the text "REA" here, while segment A uses the code "009".
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento O", {
        detalheItau('O'),
        {
            {18, 65, 'X', "Linha digitável", rec::primeiros(48)},
            {66, 95, 'X', "Nome do contribuinte", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            dataItau(96, "Data de vencimento"),
            {104, 106, 'X', "Moeda", rec::constante("REA")},
            valorItau(107, 121, "Valor do documento"),
            valorItau(122, 136, cnab240::campo::ValorPagamento),
            dataItau(137, cnab240::campo::DataPagamento),
            {145, 159, '9', "Zeros", rec::zeros()},
            {160, 174, 'X', "Brancos", rec::brancos()},
            cnab240::CampoNumeroPagamento(175),
            {195, 230, 'X', "Brancos", rec::brancos()},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoNGpsItau()
{
    // The GPS does not use contribuinteItau: its contributor stands at 30-43 with no type before
    // it, and there is no due date. SegmentoNItau has to leave out both fields for form 17, as
    // this table lacks them.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento N (GPS)", {
        detalheItau('N'),
        {
            {18, 19, '9', "Código do tributo", rec::constante("01")},
            {20, 23, '9', "Código de pagamento", rec::primeiros(4)},
            {24, 29, '9', "Competência", rec::primeiros(6)},
            {30, 43, '9', "Inscrição do contribuinte", rec::soDigitos() | rec::primeiros(14)},
            valorItau(44, 57, "Valor do INSS"),
            valorItau(58, 71, "Valor de outras entidades"),
            {72, 85, '9', "Atualização monetária", rec::zeros()},
            valorItau(86, 99, cnab240::campo::ValorPagamento),
            dataItau(100, cnab240::campo::DataPagamento),
            {108, 165, 'X', "Brancos", rec::brancos()},
        },
        caudaNItau(),
    });
    return r;
}

const rec::Registro& TabelaSegmentoNDarfItau()
{
    // The fine is zeros by rule, and all additions go under interest and charges. Principal plus
    // that field therefore equals the total at 106-119.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento N (DARF)", {
        detalheItau('N'),
        {{18, 19, '9', "Código do tributo", rec::constante("02")}},
        contribuinteItau(),
        {
            {39, 46, '9', "Período de apuração", rec::primeiros(8)},
            {47, 63, '9', "Número de referência", rec::primeiros(17)},
            valorItau(64, 77, "Valor principal"),
            {78, 91, '9', "Multa", rec::zeros()},
            valorItau(92, 105, "Juros e encargos"),
        },
        totalDarfItau(),
        caudaNItau(),
    });
    return r;
}

const rec::Registro& TabelaSegmentoNDarfSimplesItau()
{
    // Unlike the ordinary DARF, the fine and the interest have amounts of their own. The gross
    // revenue has nine positions for cents, which reach 9,999,999.99, and the percentage is put as
    // a whole number in four.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento N (DARF Simples)", {
        detalheItau('N'),
        {{18, 19, '9', "Código do tributo", rec::constante("03")}},
        contribuinteItau(),
        {
            {39, 46, '9', "Período de apuração", rec::primeiros(8)},
            valorItau(47, 55, "Receita bruta acumulada"),
            {56, 59, '9', "Percentual sobre a receita bruta", rec::inteiro()},
            {60, 63, 'X', "Brancos", rec::brancos()},
            valorItau(64, 77, "Valor principal"),
            valorItau(78, 91, "Multa"),
            valorItau(92, 105, "Juros"),
        },
        totalDarfItau(),
        caudaNItau(),
    });
    return r;
}

const rec::Registro& TabelaSegmentoNGareItau()
{
    // Interest comes before the fine here, the reverse of the DARF Simples. The fields are filled
    // by title, so SegmentoNItau does not depend on that order, but the positions do.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento N (GARE)", {
        detalheItau('N'),
        {{18, 19, '9', "Código do tributo", rec::constante("05")}},
        contribuinteItau(),
        {
            {39, 50, '9', "Inscrição estadual", rec::soDigitos() | rec::primeiros(12)},
            {51, 63, '9', "Dívida ativa", rec::soDigitos() | rec::primeiros(13)},
            {64, 69, '9', "Referência", rec::primeiros(6)},
            {70, 82, '9', "Parcela ou notificação", rec::soDigitos() | rec::primeiros(13)},
            valorItau(83, 96, "Valor da receita"),
            valorItau(97, 110, "Juros"),
            valorItau(111, 124, "Multa"),
            valorItau(125, 138, cnab240::campo::ValorPagamento),
            dataItau(139, "Data de vencimento"),
            dataItau(147, cnab240::campo::DataPagamento),
            {155, 165, 'X', "Brancos", rec::brancos()},
        },
        caudaNItau(),
    });
    return r;
}

// The codes "07" and "08" are the tax codes written at 18-19, not payment forms; the forms that
// lead here are 25 and 27.
const rec::Registro& TabelaSegmentoNIpvaItau() { return tabelaVeiculoItau("07"); }
const rec::Registro& TabelaSegmentoNDpvatItau() { return tabelaVeiculoItau("08"); }

const rec::Registro& TabelaSegmentoBTributoItau()
{
    // The payee's registration is blank in the B of a tax, so 15-32 is a single run and
    // SegmentoBTributoItau puts just the address.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento B (tributos)", {
        detalheItau('B', false),
        {{15, 32, 'X', "Brancos", rec::brancos()}},
        enderecoFavorecidoItau(),
        {{128, 240, 'X', "Brancos", rec::brancos()}},
    });
    return r;
}

const rec::Registro& TabelaSegmentoBGareItau()
{
    // A GARE adds the telephone, the additions and the fees after the address. These three titles
    // exist in this table alone among the two for taxes, so they may be put only for form 22.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento B (GARE)", {
        detalheItau('B', false),
        {{15, 32, 'X', "Brancos", rec::brancos()}},
        enderecoFavorecidoItau(),
        {
            {128, 138, 'X', "Telefone do fornecedor", rec::soDigitos() | rec::primeiros(11)},
            valorItau(139, 152, "Acréscimos"),
            valorItau(153, 166, "Honorários"),
            {167, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

namespace {
Campos cabecaTrailerLoteItau()
{
    // The three lot trailers share this start and differ from 24 on. The number of records is put
    // by TrailerLoteItau under the shared title.
    Campos c = controleItau('5');
    c.push_back({9, 17, 'X', "Brancos", rec::brancos()});
    c.push_back({18, 23, '9', std::string(cnab240::campo::QtdeRegistrosLote)});
    return c;
}
} // namespace

const rec::Registro& TabelaTrailerLoteItau()
{
    // Closes lots of credits, PIX and slips. PosicoesValoresItau recognises it by the zeros at
    // 42-59 and the blanks from 60, so a change to those fields must be made there too.
    static const rec::Registro r = cnab240::CompoeRegistro("Trailer de lote", {
        cabecaTrailerLoteItau(),
        {
            valorItau(24, 41, cnab240::campo::SomaValores),
            {42, 59, '9', "Zeros", rec::zeros()},
            {60, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaTrailerLoteContasItau()
{
    // Has two sums, and TrailerLoteItau writes the same amount in both. The second ends at 56, so
    // the blanks begin at 57, which sets this trailer apart from the others.
    static const rec::Registro r = cnab240::CompoeRegistro("Trailer de lote (contas)", {
        cabecaTrailerLoteItau(),
        {
            valorItau(24, 41, cnab240::campo::SomaValores),
            valorItau(42, 56, "Soma dos valores pagos"),
            {57, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaTrailerLoteTributosItau()
{
    // The sum of the payments is the last of four amounts, at 66-79, and not the first at 24-41 as
    // in the other trailers. Code that needs it must look it up by title in the right table.
    static const rec::Registro r = cnab240::CompoeRegistro("Trailer de lote (tributos)", {
        cabecaTrailerLoteItau(),
        {
            valorItau(24, 37, "Soma dos valores principais"),
            valorItau(38, 51, "Soma de outras entidades ou descontos"),
            valorItau(52, 65, "Soma dos acréscimos"),
            valorItau(66, 79, cnab240::campo::SomaValores),
            {80, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaTrailerArquivoItau()
{
    // The lot is fixed at "9999", so only the numbers of lots and of records are left to fill.
    static const rec::Registro r = cnab240::CompoeRegistro("Trailer de arquivo", {
        controleItau('9', "9999"),
        {
            {9, 17, 'X', "Brancos", rec::brancos()},
            {18, 23, '9', std::string(cnab240::campo::QtdeLotes)},
            {24, 29, '9', std::string(cnab240::campo::QtdeRegistros)},
            {30, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

// ---- Records ----

std::string HeaderArquivoItau(const cnab240::Remessa& Remessa)
{
    rec::Linha l(TabelaHeaderArquivoItau());
    poeEmpresaItau(l, Remessa);
    // Date and time come from the same stored instant, so a file made around midnight cannot pair
    // the date of one day with the time of the next.
    l.poe("Data de geração", Remessa.Agora).poe("Hora de geração", Remessa.Agora);
    return l.monta("Arquivo");
}

// The payment form written here is the one from ModalidadeLote, which also chooses the segments
// and the trailer, so the header agrees with the records that follow it.
std::string HeaderLoteItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote)
{
    const db::DataSet& p = Remessa.Parametro;
    rec::Linha l(TabelaHeaderLoteItau());
    poeEmpresaItau(l, Remessa);
    l.poe(cnab240::campo::Lote, ValorColuna(Lote, "numero_lote"))
        .poe("Tipo de serviço", ColunaAparada(Lote, "finalidade_doc"))
        .poe("Forma de lançamento", cnab240::ModalidadeLote(Lote))
        .poe("Endereço da empresa", ValorColuna(p, "endereco"))
        .poe("Cidade da empresa", ValorColuna(p, "cidade"))
        .poe("CEP da empresa", ColunaAparada(p, "cep"))
        .poe("Complemento do CEP da empresa", ColunaAparada(p, "complemento_cep"))
        .poe("UF da empresa", ValorColuna(p, "uf"));
    return l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
}

std::string SegmentoAItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string m = cnab240::ModalidadeLote(Lote);
    // True for a PIX transfer only. A QR code payment is the other PIX form, and is tested by
    // itself below.
    const bool pix = m == PixTransferenciaItau;
    rec::Linha l(TabelaSegmentoAItau());
    poeDetalheItau(l, Lote, Item);
    l.poe("Câmara de compensação", pix ? "009" : "000");
    // A PIX transfer is addressed by the key in its segment B, so bank, agency and account are not
    // put. A QR code payment does pass through here and carries the account fields too.
    if (!pix) {
        const ContaFavorecidoItau c = ContaFavorecidoDaLinha(a, m);
        l.poe("Banco do favorecido", c.Banco)
            .poe("Agência do favorecido", c.Agencia)
            .poe("Conta do favorecido", c.Conta)
            .poe("Dígito da conta do favorecido", c.Digito);
    }
    // Both PIX forms carry the ISPB, padded on the left to eight digits. For the remaining forms
    // the two fields are not put.
    if (pix || m == PixQrCodeItau)
        l.poe("ISPB", CompletaZerosEsquerda(ColunaAparada(a, "CODIGO_ISPB"), 8)).poe("Tipo de conta PIX", "04");
    l.poe("Nome do favorecido", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe(cnab240::campo::NumeroPagamento, brasil::ReferenciaEmpresaBrasil(a))
        .poe(cnab240::campo::DataPagamento, pagamentoItau(Remessa))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe("Inscrição do favorecido", ValorColuna(a, "CNPJ_FAVORECIDO"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoBItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    (void)Remessa;
    const db::DataSet& a = Item.Arquivo;
    const bool pix = cnab240::ModalidadeLote(Lote) == PixTransferenciaItau;
    // The same flag chooses the table and, below, the field to put: the key and its type exist in
    // the PIX table and the e-mail in the other, so the two choices must not drift apart.
    rec::Linha l(pix ? TabelaSegmentoBPixItau() : TabelaSegmentoBItau());
    poeDetalheItau(l, Lote, Item);
    poeEnderecoFavorecidoItau(l, a);
    l.poe("Tipo de inscrição do favorecido", cnab240::TipoInscricaoColuna(a, "TIPO_PESSOA_FAVORECIDO"))
        .poe("Inscrição do favorecido", ValorColuna(a, "CNPJ_FAVORECIDO"));
    // The key goes as stored: a random key is case-sensitive.
    if (pix)
        l.poe("Tipo de chave PIX", ColunaAparada(a, "TIPO_CHAVE")).poe("Chave PIX", ColunaAparada(a, "CHAVE_PIX"));
    else
        l.poe("E-mail do favorecido", ValorColuna(a, "EMAIL_FORNECEDOR"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoJItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    // Within the J, PIX means the QR code form, the only PIX form for which Segmentos includes
    // this segment.
    const bool pix = cnab240::ModalidadeLote(Lote) == PixQrCodeItau;
    rec::Linha l(TabelaSegmentoJItau());
    poeDetalheItau(l, Lote, Item);
    // Nominal - discounts + additions = what is paid (VALOR_BRUTO).
    l.poe("Código de barras", pix ? zerosItau(44) : cnab240::CodigoBarrasSegmentoJ(Item, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Nome do favorecido", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Valor do título", rec::Centavos{Item.Valores.Nominal})
        .poe("Descontos", rec::Centavos{Item.Valores.Deducoes})
        .poe("Acréscimos", rec::Centavos{Item.Valores.Acrescimos})
        .poe(cnab240::campo::DataPagamento, pagamentoItau(Remessa))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(cnab240::campo::NumeroPagamento, brasil::ReferenciaEmpresaBrasil(a));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoJ52Itau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    (void)Remessa;
    const db::DataSet& a = Item.Arquivo;
    const bool pix = cnab240::ModalidadeLote(Lote) == PixQrCodeItau;
    // Payer and beneficiary have the same titles in both tables and are put once for either. What
    // starts at 132 depends on the flag, which must therefore agree with the branch further down.
    rec::Linha l(pix ? TabelaSegmentoJ52PixItau() : TabelaSegmentoJ52Itau());
    poeDetalheItau(l, Lote, Item);
    l.poe("Tipo de inscrição do pagador", cnab240::TipoInscricaoColuna(a, "TIPO_PESSOA_PAGADOR"))
        .poe("Inscrição do pagador", ValorColuna(a, "CNPJ_CPF_PAGADOR"))
        .poe("Nome do pagador", ValorColuna(a, "RAZAO_SOCIAL_PAGADOR"))
        .poe("Tipo de inscrição do beneficiário", cnab240::TipoInscricaoColuna(a, "TIPO_PESSOA_FAVORECIDO"))
        .poe("Inscrição do beneficiário", ValorColuna(a, "CNPJ_FAVORECIDO"))
        .poe("Nome do beneficiário", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"));
    if (pix)
        l.poe("QR code PIX", ColunaAparada(a, "PIX_QRCODE")).poe("Chave PIX", ColunaAparada(a, "CHAVE_PIX"));
    else
        l.poe("Tipo de inscrição do sacador", cnab240::TipoInscricaoColuna(a, "TIPO_PESSOA_SACADOR"))
            .poe("Inscrição do sacador", ValorColuna(a, "CNPJ_CPF_SACADOR"))
            .poe("Nome do sacador", ValorColuna(a, "RAZAO_SOCIAL_SACADOR"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoOItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoOItau());
    poeDetalheItau(l, Lote, Item);
    // The document's amount is the nominal one and the payment amount is what is paid; they differ
    // when the title has additions or deductions.
    l.poe("Linha digitável", ColunaAparada(a, "LINHA_DIGITAVEL_BOLETO"))
        .poe("Nome do contribuinte", ValorColuna(a, "NOME_CONTRIBUINTE"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Valor do documento", rec::Centavos{Item.Valores.Nominal})
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(cnab240::campo::DataPagamento, pagamentoItau(Remessa))
        .poe(cnab240::campo::NumeroPagamento, brasil::ReferenciaEmpresaBrasil(a));
    return l.monta(cnab240::ContextoItem(a));
}

// Writes the tax segment: the form picks the table, then come the fields shared by the tax
// layouts, then those of the single tax. Fields are found by title, so each condition below has to
// match what the chosen table contains.
std::string SegmentoNItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string m = cnab240::ModalidadeLote(Lote);
    const rec::Registro* tabela = m == "17"   ? &TabelaSegmentoNGpsItau()
                                  : m == "16" ? &TabelaSegmentoNDarfItau()
                                  : m == "18" ? &TabelaSegmentoNDarfSimplesItau()
                                  : m == "22" ? &TabelaSegmentoNGareItau()
                                  : m == "25" ? &TabelaSegmentoNIpvaItau()
                                  : m == "27" ? &TabelaSegmentoNDpvatItau()
                                              : nullptr;
    // Stops before a line is begun, so the last branch below can rely on the form being 25 or 27.
    if (!tabela)
        throw rec::ErroTabela("O segmento N não tem campos para a forma de pagamento \"" + m + "\".");
    const std::string contexto = cnab240::ContextoItem(a);
    // The form passed on must be the lot's own, as it decides how the total is divided.
    const ParcelasTributoItau p = ParcelasTributoItauItem(Item, m);

    rec::Linha l(*tabela);
    poeDetalheItau(l, Lote, Item);
    // The six tables have all five of these titles, although at different positions.
    l.poe(cnab240::campo::ValorPagamento, rec::Centavos{p.Total})
        .poe(cnab240::campo::DataPagamento, pagamentoItau(Remessa))
        .poe("Inscrição do contribuinte", ValorColuna(a, "ID_CONTRIBUINTE"))
        .poe("Nome do contribuinte", ValorColuna(a, "NOME_CONTRIBUINTE"))
        .poe(cnab240::campo::NumeroPagamento, brasil::ReferenciaEmpresaBrasil(a));
    // The GPS table has neither the contributor's type nor a due date.
    if (m != "17")
        l.poe("Tipo de inscrição do contribuinte", ValorColuna(a, "TIPO_CONTRIBUINTE"))
            .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"));
    // The GPS has a payment code instead of a revenue code, and the vehicle taxes have blanks in
    // its place.
    if (m == "16" || m == "18" || m == "22")
        l.poe("Código da receita", ColunaAparada(a, "CODIGO_RECEITA_TRIBUTO"));

    if (m == "17") {
        // The two amounts add up to the payment, because the monetary correction between them is
        // zeros in the table.
        l.poe("Código de pagamento", TextoColuna(a, "CODIGO_PARAMETRO_PAG_INSS"))
            .poe("Competência", ValorColuna(a, "EXERCICIO"))
            .poe("Valor do INSS", rec::Centavos{p.Principal})
            .poe("Valor de outras entidades", rec::Centavos{p.Outras});
    } else if (m == "16") {
        l.poe("Período de apuração", ValorColuna(a, "EXERCICIO"))
            .poe("Número de referência", ValorColuna(a, "NUMERO_REFERENCIA_TRIBUTO"))
            .poe("Valor principal", rec::Centavos{p.Principal})
            .poe("Juros e encargos", rec::Centavos{p.Acrescimos});
    } else if (m == "18") {
        const std::int64_t receita = cnab240::CentavosColuna(a, "VALOR_RECEITA_BRUTA_ACUMULADA");
        // The percentage is a share of the gross revenue, so it has no meaning for a revenue of
        // zero or less. The error looks the field up by title to report its positions, 56-59,
        // along with the title being written.
        if (receita <= 0) {
            const rec::Campo& c = tabela->campo("Percentual sobre a receita bruta");
            throw rec::ErroCampo(contexto, tabela->nome(), c.inicio, c.fim, c.titulo,
                                 "a receita bruta acumulada não é maior que zero");
        }
        l.poe("Período de apuração", ValorColuna(a, "EXERCICIO"))
            .poe("Receita bruta acumulada", rec::Centavos{receita})
            .poe("Percentual sobre a receita bruta", cnab240::PercentualReceitaBruta(p.Principal, receita))
            .poe("Valor principal", rec::Centavos{p.Principal})
            .poe("Multa", rec::Centavos{p.Multa})
            .poe("Juros", rec::Centavos{p.Juros});
    } else if (m == "22") {
        // The principal goes out as the revenue amount. Together with interest and fine it makes
        // the payment amount, since ParcelasTributoItauItem subtracts those two from the total.
        l.poe("Inscrição estadual", ValorColuna(a, "INSCRICAO_ESTADUAL_TRIBUTO"))
            .poe("Dívida ativa", ValorColuna(a, "CODIGO_DIVIDA_ATIVA"))
            .poe("Referência", ValorColuna(a, "EXERCICIO"))
            .poe("Parcela ou notificação", ValorColuna(a, "NUMERO_PARCELA_NOTIFICACAO"))
            .poe("Valor da receita", rec::Centavos{p.Principal})
            .poe("Juros", rec::Centavos{p.Juros})
            .poe("Multa", rec::Centavos{p.Multa});
    } else {
        // Serves IPVA and DPVAT alike. Tax less discount equals the payment, and the payment
        // option is the first character of the instalment column.
        l.poe("Ano base", ValorColuna(a, "EXERCICIO"))
            .poe("Renavam", ValorColuna(a, "RENAVAM"))
            .poe("UF", ValorColuna(a, "UNIDADE_FEDERATIVA"))
            .poe("Município", ValorColuna(a, "CODIGO_MUNICIPIO"))
            .poe("Placa", ValorColuna(a, "PLACA"))
            .poe("Opção de pagamento", ValorColuna(a, "NUMERO_PARCELA_NOTIFICACAO"))
            .poe("Valor do imposto", rec::Centavos{p.Principal})
            .poe("Desconto", rec::Centavos{p.Outras});
    }
    return l.monta(contexto);
}

std::string SegmentoBTributoItau(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    (void)Remessa;
    const db::DataSet& a = Item.Arquivo;
    const bool gare = cnab240::ModalidadeLote(Lote) == "22";
    // The flag that picks the GARE table also guards its three extra fields below; the other table
    // has blanks from 128 to 240.
    rec::Linha l(gare ? TabelaSegmentoBGareItau() : TabelaSegmentoBTributoItau());
    poeDetalheItau(l, Lote, Item);
    poeEnderecoFavorecidoItau(l, a);
    if (gare)
        l.poe("Telefone do fornecedor", ValorColuna(a, "FONE_FORNECEDOR"))
            .poe("Acréscimos", rec::Centavos{Item.Valores.Acrescimos})
            .poe("Honorários", rec::Centavos{cnab240::CentavosColuna(a, "VALOR_HONORARIO")});
    return l.monta(cnab240::ContextoItem(a));
}

// Closes the lot with figures the caller has gathered: the record count, the sum in cents and, for
// taxes, the parts. Tributos is ignored for the other forms.
std::string TrailerLoteItau(const db::DataSet& Lote, std::int64_t QtdeRegistros, std::int64_t SomaCentavos,
                            const ParcelasTributoItau& Tributos)
{
    const std::string m = cnab240::ModalidadeLote(Lote);
    // The tests run in the same order again below, where the extra sums are put, so that each
    // table receives the fields it has.
    const rec::Registro& tabela = ModalidadeTributoItau(m) ? TabelaTrailerLoteTributosItau()
                                  : ModalidadeContaItau(m)  ? TabelaTrailerLoteContasItau()
                                                            : TabelaTrailerLoteItau();
    rec::Linha l(tabela);
    l.poe(cnab240::campo::Lote, ValorColuna(Lote, "numero_lote"))
        .poe(cnab240::campo::QtdeRegistrosLote, QtdeRegistros)
        .poe(cnab240::campo::SomaValores, rec::Centavos{SomaCentavos});
    // For the vehicle taxes the second sum holds discounts, so there the principal less that sum
    // gives the total; for the GPS the two are added to reach it.
    if (ModalidadeTributoItau(m))
        l.poe("Soma dos valores principais", rec::Centavos{Tributos.Principal})
            .poe("Soma de outras entidades ou descontos", rec::Centavos{Tributos.Outras})
            .poe("Soma dos acréscimos", rec::Centavos{Tributos.Acrescimos});
    else if (ModalidadeContaItau(m))
        l.poe("Soma dos valores pagos", rec::Centavos{SomaCentavos});
    return l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
}

std::string TrailerArquivoItau(const db::DataSet& Lote, std::int64_t QtdeRegistros)
{
    rec::Linha l(TabelaTrailerArquivoItau());
    // The number of lots is read from the lot dataset, while the number of records is counted by
    // the caller.
    l.poe(cnab240::campo::QtdeLotes, ValorColuna(Lote, "qtde_lotes")).poe(cnab240::campo::QtdeRegistros, QtdeRegistros);
    return l.monta("Arquivo");
}

// ---- The lot walk's records ----

std::string RegistrosItau::HeaderLote(const cnab240::Remessa& R, const db::DataSet& Lote) const
{
    // Clears the parts left by the lot before. The header must come before the lot's segments:
    // called after them it would wipe their sums, and left out it would carry the previous lot's
    // taxes into this one.
    tributosLote_ = {};
    return HeaderLoteItau(R, Lote);
}

// Gives the functions that write the records of each title, listed in record order. They share one
// signature, so the tax lambda can stand beside the plain functions.
std::vector<cnab240::FuncaoSegmento> RegistrosItau::Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const
{
    (void)Arquivo;
    const std::string m = cnab240::ModalidadeLote(Lote);
    if (ModalidadeCreditoItau(m))
        return {&SegmentoAItau, &SegmentoBItau};
    // The QR code form takes both pairs, A and B, then J and J-52, so its amount appears in two
    // records of the same title.
    if (m == PixQrCodeItau)
        return {&SegmentoAItau, &SegmentoBItau, &SegmentoJItau, &SegmentoJ52Itau};
    if (ModalidadeBoletoItau(m))
        return {&SegmentoJItau, &SegmentoJ52Itau, &SegmentoBItau};
    if (ModalidadeContaItau(m))
        return {&SegmentoOItau};
    if (ModalidadeTributoItau(m)) {
        // The N adds the title's tax parts to its lot's, for the lot trailer.
        auto n = [this, m](const cnab240::Remessa& R, const db::DataSet& L, const cnab240::Item& I) {
            // The line is made first, so a title whose segment throws leaves the sums as they
            // were. Calling the function twice for one title would count its parts twice.
            std::string linha = SegmentoNItau(R, L, I);
            tributosLote_ += ParcelasTributoItauItem(I, m);
            return linha;
        };
        return {n, &SegmentoBTributoItau};
    }
    return {}; // refused in the validation
}

cnab240::ValoresItem RegistrosItau::Valores(const db::DataSet& Arquivo, db::DateTime DataPagamento) const
{
    // Two additions and two deductions, as Banco Real's file takes them.
    return real::CalculaValoresReal(real::ColunasValoresRealDaLinha(Arquivo), DataPagamento);
}

std::string RegistrosItau::TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                                       std::int64_t SomaCentavos) const
{
    (void)R;
    // Must follow the last segment of the lot, when the sums are complete. In a lot without taxes
    // they are still the zeros set by HeaderLote.
    return TrailerLoteItau(Lote, QtdeRegistros, SomaCentavos, tributosLote_);
}

// Lists where to find the amount in each kind of payment record and lot trailer, with the marks
// that identify the record. Positions come from the tables by field title, so a moved amount is
// followed, but the marks of zeros and blanks written out here must be kept in step by hand.
PosicoesValoresRemessa PosicoesValoresItau()
{
    PosicoesValoresRemessa p;
    // Runs of zeros or blanks are no marks of their own: the J is told from its J-52 by the zeros
    // at 168-182. A J of a PIX QR code (44 zeros for a barcode) repeats the amount of its A: read
    // where it carries zeros, so it adds nothing.
    ValorNoRegistro j = ValorNoRegistro::DoRegistro(TabelaSegmentoJItau(), cnab240::campo::ValorPagamento);
    j.Tipo.push_back({168, zerosItau(15)});
    // Copied after the mark at 168 was added, so the PIX variant requires that mark and the empty
    // barcode as well.
    ValorNoRegistro jPix = j;
    jPix.Tipo.push_back({18, zerosItau(44)});
    // The amount is read from the 15 zeros at 168-182 and counts as 0, instead of from the payment
    // amount at 153-167.
    jPix.Inicio = 168;
    jPix.Fim = 182;
    // The J of a QR code also bears the marks of an ordinary J, so the narrower description goes
    // ahead of the general one.
    p.Pagamentos.push_back(jPix);
    p.Pagamentos.push_back(j);
    // The addresses stay valid because the tables are statics. The N tables differ in the constant
    // tax code at 18-19, and each holds its payment amount in a place of its own.
    for (const rec::Registro* r : {&TabelaSegmentoAItau(), &TabelaSegmentoOItau(),
                                   &TabelaSegmentoNGpsItau(), &TabelaSegmentoNDarfItau(),
                                   &TabelaSegmentoNDarfSimplesItau(), &TabelaSegmentoNGareItau(),
                                   &TabelaSegmentoNIpvaItau(), &TabelaSegmentoNDpvatItau()})
        p.Pagamentos.push_back(ValorNoRegistro::DoRegistro(*r, cnab240::campo::ValorPagamento));
    // Lot trailers, told apart by where their blanks begin: 60 after zeros at 42-59 (credits, PIX,
    // slips), 57 (bills), 80 (taxes, whose 38-65 may be zeros too).
    ValorNoRegistro creditos = ValorNoRegistro::DoRegistro(TabelaTrailerLoteItau(), cnab240::campo::SomaValores);
    creditos.Tipo.push_back({42, zerosItau(18)});
    // The 171 blanks cover 60-230 and leave the last ten positions unmarked; the marks of the
    // other two trailers stop at 230 as well.
    creditos.Tipo.push_back({60, std::string(171, ' ')});
    p.TotaisLote.push_back(creditos);
    ValorNoRegistro contas = ValorNoRegistro::DoRegistro(TabelaTrailerLoteContasItau(), cnab240::campo::SomaValores);
    // The 174 blanks cover 57-230. A trailer of credits does not fit, as it has zeros at 57-59,
    // nor does one of taxes, whose sum stands at 66-79.
    contas.Tipo.push_back({57, std::string(174, ' ')});
    p.TotaisLote.push_back(contas);
    ValorNoRegistro tributos =
        ValorNoRegistro::DoRegistro(TabelaTrailerLoteTributosItau(), cnab240::campo::SomaValores);
    // The 151 blanks cover 80-230. The other two trailers are blank there too, so this mark alone
    // does not exclude them, and this description comes after theirs.
    tributos.Tipo.push_back({80, std::string(151, ' ')});
    p.TotaisLote.push_back(tributos);
    return p;
}

} // namespace orbek::itau
