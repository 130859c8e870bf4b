/*
 * Builds the lines of a payment remittance file from open datasets: a header, one detail per
 * payment item and a trailer, each laid out by a fixed table of 500 positions.
 * EscreveArquivoPagfor drives the work, walking the items, numbering the lines and adding up the
 * cents that the trailer repeats. RegistrosPagfor finds the item columns once, then fills one kept
 * detail record per item from views of the current row, so the row must not move until that item's
 * line is built. The methods are const yet share kept buffers, so calls on one object must not
 * overlap. A value that cannot be written stops the run with an error naming the item, the table
 * and the positions.
 */
#include "banking/remittance/pagfor_bradesco.h"

#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/cnab240_valores.h"
#include "banking/remittance/texto_remessa.h"
#include "frame/rotinas.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/row_reader.h"
#include "platform/records/encoding.h"
#include "platform/records/record_file.h"

#include <deque>
#include <initializer_list>

namespace orbek::pagfor {

namespace rec = records;

namespace {

// The text without the blanks at either end, as a view of the same characters.
std::string_view semBrancosPagfor(std::string_view s) {
    // Spaces alone are trimmed; tabs and other white space stay. A text of nothing but spaces
    // gives an empty view, and "  AB " gives the two characters from index 2. The view lives no
    // longer than the characters it was cut from.
    const auto ini = s.find_first_not_of(' ');
    if (ini == std::string_view::npos) return {};
    return s.substr(ini, s.find_last_not_of(' ') - ini + 1);
}

// The text of a column that is not a text, kept in `guarda`; a whole-number column's digits are
// written from the number read (as TextoValor writes them), without a Value in between.
std::string_view textoNaoTextoPagfor(const db::RowReader& l, const db::Field* f, std::string& guarda) {
    // The result is a view of `guarda`, so it is lost as soon as that string is reused or
    // destroyed. Two texts needed at the same time must have a string each.
    const db::FieldType tipo = f->dataType();
    // The shortcut is for stored whole-number columns; a field of another kind, even with a
    // whole-number type, goes through its Value below.
    if (f->kind() == db::FieldKind::Data && (tipo == db::FieldType::Integer || tipo == db::FieldType::LargeInt)) {
        if (l.isNull(*f)) guarda.clear();
        else guarda = std::to_string(l.asLargeInt(*f));
        return guarda;
    }
    guarda = cnab240::TextoValor(l.value(*f));
    return guarda;
}
// A column of the row as text ("" for null; whole numbers without decimals): a view of the row's
// characters where the column is a text, else of its text kept in `guarda`, read once either way.
std::string_view textoPagfor(const db::RowReader& l, const db::Field* f, std::string& guarda) {
    // When the row can show the characters directly, `guarda` stays untouched and the view depends
    // on the dataset's current row instead. Callers must respect both lifetimes, since they cannot
    // tell which case they got.
    if (std::string_view t; l.textView(*f, t)) return t;
    return textoNaoTextoPagfor(l, f, guarda);
}
// The same without its blanks at either end.
std::string_view aparadoPagfor(const db::RowReader& l, const db::Field* f, std::string& guarda) {
    return semBrancosPagfor(textoPagfor(l, f, guarda));
}
// Returns an owned copy, because the local `guarda` that the view may point to ends with this
// call.
std::string aparadoPagfor(const db::RowReader& l, const db::Field* f) {
    std::string guarda;
    return std::string(aparadoPagfor(l, f, guarda));
}
// Whether a column, without its blanks at either end, is Texto.
bool aparadoIgualPagfor(const db::RowReader& l, const db::Field* f, std::string_view Texto) {
    // The comparison is finished before `guarda` goes away, so no view escapes here.
    std::string guarda;
    return aparadoPagfor(l, f, guarda) == Texto;
}

// Raises the refusal of a field of a table whose value the engine alone cannot judge.
[[noreturn]] void recusaCampoPagfor(const std::string& contexto, const rec::Registro& tabela, std::string_view titulo,
                                    const std::string& motivo) {
    // The positions are looked up in the table by title, so the error stays right when a field
    // moves. The title must be one the table has.
    const rec::Campo& c = tabela.campo(titulo);
    throw rec::ErroCampo(contexto, tabela.nome(), c.inicio, c.fim, c.titulo, motivo);
}

// The complementary information of 374-413 by modality, each a small table of its own so that a
// part that does not fit is named.
const rec::Registro& tabelaComplementoCheque() {
    // The 40 positions are those of field 374-413 of the detail (413 - 374 + 1). The table is
    // built on the first call and lives to the end of the program, so references to it can be
    // kept.
    static const rec::Registro t{"Informação complementar (cheque/OP)", 40, {
        {1, 40, 'X', "Instrução", rec::primeiros(40) | rec::maiusculas() | rec::semAcentos()},
    }};
    return t;
}

// Positions here count from the start of the field: 8-9, the purpose, land on 381-382 of the
// detail (374 + 8 - 1).
const rec::Registro& tabelaComplementoDoc() {
    static const rec::Registro t{"Informação complementar (DOC/TED)", 40, {
        {1, 1, 'X', "Campo livre", rec::primeiros(1) | rec::maiusculas() | rec::semAcentos()},
        {2, 7, '9', "Zeros", rec::constante("000000")},
        {8, 9, '9', "Finalidade do DOC/TED"},
        {10, 11, '9', "Tipo de conta do título"},
        {12, 40, 'X', "Brancos", rec::brancos()},
    }};
    return t;
}

// Position 26, the bar code digit, lands on 399 of the detail, and position 27, the currency code,
// on 400.
const rec::Registro& tabelaComplementoBoleto31() {
    static const rec::Registro t{"Informação complementar (título de cobrança)", 40, {
        {1, 25, 'X', "Campo livre", rec::primeiros(25) | rec::maiusculas()},
        {26, 26, 'X', "Dígito do código de barras", rec::primeiros(1)},
        {27, 27, 'X', "Código da moeda", rec::primeiros(1)},
        {28, 40, 'X', "Brancos", rec::brancos()},
    }};
    return t;
}

// The same first 27 positions as the table above, but 28-33 carry the debt recognition and the
// claim reason where the other has blanks.
const rec::Registro& tabelaComplementoBoleto30() {
    static const rec::Registro t{"Informação complementar (rastreamento)", 40, {
        {1, 25, 'X', "Campo livre", rec::primeiros(25) | rec::maiusculas() | rec::semAcentos()},
        {26, 26, 'X', "Dígito do código de barras", rec::primeiros(1)},
        {27, 27, 'X', "Moeda", rec::primeiros(1)},
        {28, 29, 'X', "Reconhecimento da dívida"},
        {30, 33, 'X', "Motivo da alegação"},
        {34, 40, 'X', "Brancos", rec::brancos()},
    }};
    return t;
}

} // namespace

// The codes are compared as two-character texts, so the argument must come trimmed. A modality
// added here also needs its branches in RegistrosPagfor::Detalhe, which chooses bank, account,
// document type and complement by these same codes.
bool ModalidadePagfor(std::string_view Modalidade) {
    return cnab240::UmDos(Modalidade, {"01", "02", "03", "05", "07", "08", "30", "31"});
}

// Works out the additions and the discounts of one item, in cents, from column values already
// read. It touches no dataset, so the same rules serve a row read by name and one read through
// RegistrosPagfor.
AcrescimoDesconto CalculaAcrescimoDesconto(const ColunasAcrescimoDesconto& Item, db::DateTime DataPagamento) {
    AcrescimoDesconto r;
    // Transfers carry neither additions nor discounts, whatever their columns say.
    if (Item.Tipo == "T") return r;
    // Modality 31 writes the document value from its own column, and when that is zero the item
    // gets no additions or discounts either.
    if (Item.Modalidade == "31" && Item.ValorDocumento == 0) return r;
    // Additions.
    double x = Item.Despesas != 0 ? Item.Despesas : 0;
    // At most two amounts are added. Expenses take the first place when there are any, which
    // leaves one place for the fine or the interest.
    double y = 0;
    // The fine and the interest count for late items alone. Without expenses both are taken: fine
    // 5.00 and interest 3.00 give 800 cents. With expenses of 10.00 the fine fills the second
    // place and the result is 1500; the interest takes that place when there is no fine and the
    // daily rate is above zero.
    if (Item.DiasAtraso > 0) {
        if (x == 0) {
            x = Item.Multa;
            y = Item.ValorMora;
        } else if (Item.Multa > 0) {
            y = Item.Multa;
        } else if (Item.MoraDiaria > 0) {
            y = Item.ValorMora;
        }
    }
    // Each amount is turned into cents before the sum, so the addition is done on whole numbers
    // and not on floating-point values.
    r.Acrescimo = rec::centavos(x) + rec::centavos(y);
    // Discounts.
    const db::DateTime pagamento = DataPagamento.date();
    // The time of day was dropped from the payment date just above, so a discount whose last day
    // is the payment day still holds even if the payment has an hour.
    const std::int64_t bruto = rec::centavos(Item.ValorBruto);
    // A serial of zero stands for no date, and without a date the fixed discount is not granted.
    const bool descontoValido = Item.DataDesconto1.serial() != 0 && Item.DataDesconto1.date() >= pagamento;
    const std::int64_t diario = DescontoDiarioItem(Item.DescontoDiario, Item.DataVencimentoOriginal, pagamento);
    // Discounts also have two places, the abatement coming first. Take an abatement of 10.00, a
    // fixed discount of 5.00 and a daily one of 2.00, with the discount date still valid: the
    // result is 1000 + 500 and the daily one is left out.
    std::int64_t p = Item.Abatimento > 0 ? rec::centavos(Item.Abatimento) : 0;
    std::int64_t q = 0;
    // Without an abatement the fixed discount, if still valid, and the daily one add up: 500 + 200
    // = 700 cents. The daily one does not depend on the discount date.
    if (p == 0) {
        if (descontoValido) p = cnab240::DescontoFixoItem(bruto, Item.TipoDesconto, Item.Desconto);
        q = diario;
    } else if (descontoValido && Item.Desconto > 0) {
        q = cnab240::DescontoFixoItem(bruto, Item.TipoDesconto, Item.Desconto);
    } else {
        // An abatement with no valid fixed discount is joined by the daily one: 1000 + 200 = 1200
        // cents.
        q = diario;
    }
    r.Desconto = p + q;
    return r;
}

// Reads the columns by name from the dataset's current row. The modality comes from the caller and
// not from the row. RegistrosPagfor::colunasAcrescimoDesconto fills the same members through its
// kept columns, so a column added to the calculation must be added in both places.
ColunasAcrescimoDesconto ColunasAcrescimoDescontoDaLinha(const db::DataSet& a, std::string Modalidade) {
    ColunasAcrescimoDesconto v;
    // Trimmed because the calculation compares it with exactly "T"; a padded value would not be
    // taken as a transfer.
    v.Tipo = cnab240::ColunaAparada(a, "TIPO");
    v.Modalidade = std::move(Modalidade);
    v.ValorBruto = a.FieldByName("VALOR_BRUTO").asFloat();
    v.ValorDocumento = a.FieldByName("VALOR_DOCUMENTO").asFloat();
    v.Despesas = a.FieldByName("DESPESAS").asFloat();
    v.DiasAtraso = a.FieldByName("DIAS_ATRASO").asFloat();
    v.Multa = a.FieldByName("MULTA").asFloat();
    v.ValorMora = a.FieldByName("VALOR_MORA").asFloat();
    v.MoraDiaria = a.FieldByName("MORA_DIARIA").asFloat();
    v.Abatimento = a.FieldByName("ABATIMENTO").asFloat();
    v.TipoDesconto = cnab240::ColunaAparada(a, "TIPO_DESCONTO");
    v.Desconto = a.FieldByName("DESCONTO").asFloat();
    v.DataDesconto1 = a.FieldByName("DATA_DESCONTO1").asDateTime();
    v.DescontoDiario = a.FieldByName("DESCONTO_DIARIO").asFloat();
    v.DataVencimentoOriginal = a.FieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime();
    return v;
}

// Positions are one-based and inclusive and cover 1 to 500 without gaps, so widening one field
// means moving those after it. Constants and blanks come from the table, and Header() places the
// others. The sequence is fixed at 000001 because the header is the first line; details go on from
// 2.
const rec::Registro& TabelaHeader() {
    static const rec::Registro t{"Header do arquivo", 500, {
        {1, 1, '9', "Tipo de registro", rec::constante("0")},
        {2, 9, '9', "Identificação da empresa"},
        {10, 10, '9', "Tipo de inscrição da empresa", rec::constante("2")},
        {11, 25, '9', "CNPJ da empresa"},
        {26, 65, 'X', "Nome da empresa", rec::primeiros(40) | rec::maiusculas() | rec::semAcentos()},
        {66, 67, '9', "Tipo de serviço", rec::constante("20")},
        {68, 68, '9', "Código de origem do arquivo", rec::constante("1")},
        {69, 73, '9', "Número da remessa", rec::inteiro()},
        {74, 78, '9', "Número do retorno", rec::constante("00000")},
        {79, 86, '9', "Data da gravação", rec::data("YYYYMMDD")},
        {87, 92, '9', "Hora da gravação", rec::hora("HHMMSS")},
        {93, 105, 'X', "Brancos", rec::brancos()},
        {106, 106, '9', "Tipo de processamento", rec::constante("0")},
        {107, 494, 'X', "Brancos", rec::brancos()},
        {495, 500, '9', std::string(campo::Sequencia), rec::constante("000001")},
    }};
    return t;
}

// The fields cover 1 to 500 without gaps. The document value has 10 positions (195-204), so it
// reaches 99,999,999.99 at most, while the payment value has 15. Titles are also lookup keys: one
// changed here must be changed in indicesDetalhePagfor too, and those from `campo` are shared with
// the code that locates amounts.
const rec::Registro& TabelaDetalhe() {
    static const rec::Registro t{"Detalhe", 500, {
        {1, 1, '9', "Tipo de registro", rec::constante("1")},
        {2, 2, '9', "Tipo de inscrição do favorecido"},
        {3, 17, '9', std::string(campo::InscricaoFavorecido)},
        {18, 47, 'X', "Nome do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
        {48, 87, 'X', "Endereço do favorecido", rec::primeiros(40) | rec::maiusculas() | rec::semAcentos()},
        {88, 95, '9', "CEP do favorecido", rec::primeiros(8)},
        {96, 98, '9', "Banco do favorecido"},
        {99, 103, '9', "Agência do favorecido"},
        {104, 104, 'X', "Dígito da agência do favorecido"},
        {105, 117, '9', "Conta do favorecido"},
        {118, 119, 'X', "Dígito da conta do favorecido", rec::primeiros(2)},
        {120, 135, 'X', std::string(campo::NumeroPagamento)},
        {136, 138, '9', "Carteira"},
        {139, 150, '9', "Nosso número"},
        {151, 165, 'X', "Brancos", rec::brancos()},
        {166, 173, '9', "Data de vencimento"},
        {174, 181, '9', "Data de emissão"},
        {182, 189, '9', "Data limite para desconto"},
        {190, 190, '9', "Zero", rec::constante("0")},
        {191, 194, '9', "Fator de vencimento"},
        {195, 204, '9', "Valor do documento", rec::emCentavos()},
        {205, 219, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
        {220, 234, '9', std::string(campo::ValorDesconto), rec::emCentavos()},
        {235, 249, '9', std::string(campo::ValorAcrescimo), rec::emCentavos()},
        {250, 251, '9', "Tipo de documento"},
        {252, 261, '9', "Número do documento", rec::semAcentos()},
        {262, 263, 'X', "Brancos", rec::brancos()},
        {264, 265, '9', std::string(campo::Modalidade)},
        {266, 273, '9', "Data para efetivação"},
        {274, 276, 'X', "Brancos", rec::brancos()},
        {277, 278, '9', "Situação do agendamento", rec::constante("01")},
        {279, 288, 'X', "Brancos", rec::brancos()},
        {289, 289, '9', "Tipo de movimento"},
        {290, 291, '9', "Código do movimento", rec::constante("00")},
        {292, 295, 'X', "Horário da consulta de saldo"},
        {296, 373, 'X', "Brancos", rec::brancos()},
        {374, 413, 'X', "Informação complementar"},
        {414, 415, '9', "Código de área da empresa", rec::constante("00")},
        {416, 450, 'X', "Número do título", rec::semAcentos()},
        {451, 472, 'X', "Brancos", rec::brancos()},
        {473, 477, '9', "Código de lançamento"},
        {478, 478, 'X', "Brancos", rec::brancos()},
        {479, 479, '9', "Tipo de conta"},
        {480, 486, '9', "Conta complementar"},
        {487, 494, 'X', "Brancos", rec::brancos()},
        {495, 500, '9', std::string(campo::Sequencia), rec::inteiro()},
    }};
    return t;
}

// The total has 17 positions (8-24), two more than a single payment value, which leaves room for
// the sum of many details.
const rec::Registro& TabelaTrailer() {
    static const rec::Registro t{"Trailer do arquivo", 500, {
        {1, 1, '9', "Tipo de registro", rec::constante("9")},
        {2, 7, '9', std::string(campo::QuantidadeLinhas), rec::inteiro()},
        {8, 24, '9', std::string(campo::TotalPagamentos), rec::emCentavos()},
        {25, 494, 'X', "Brancos", rec::brancos()},
        {495, 500, '9', std::string(campo::Sequencia), rec::inteiro()},
    }};
    return t;
}

// The records of the complementary information, one per modality that has one, and the line of
// the current detail's.
struct RegistrosPagfor::Complementos {
    rec::Linha cheque{tabelaComplementoCheque()};
    rec::Linha doc{tabelaComplementoDoc()};
    rec::Linha boleto31{tabelaComplementoBoleto31()};
    rec::Linha boleto30{tabelaComplementoBoleto30()};
    std::string linha;
    // The texts of the detail's columns that are not texts (numbers, dates), kept until its line is
    // built; a deque, so that a text kept stays where the line views it while more are added.
    std::deque<std::string> textos;
    // How many strings of `textos` the current detail has taken. Going back to zero for each
    // detail reuses the strings already there, so the deque grows to the largest number one detail
    // needed and stays there.
    std::size_t usados = 0;
};

// The item columns, found once per file.
struct RegistrosPagfor::Colunas {
    // Keeps the addresses of the dataset's fields and no values: the same pointers serve row after
    // row as the dataset moves. The dataset and its fields must therefore outlive this object.
    explicit Colunas(const db::DataSet& a)
        : tipo(&a.FieldByName("TIPO")), sequencialItem(&a.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")),
          numeroTitulo(&a.FieldByName("NUMERO_TITULO")), razaoFavorecido(&a.FieldByName("RAZAO_SOCIAL_FAVORECIDO")),
          tipoPessoa(&a.FieldByName("TIPO_PESSOA")), tipoPessoaFavorecido(&a.FieldByName("TIPO_PESSOA_FAVORECIDO")),
          cgcFornecedor(&a.FieldByName("CGC_FORNECEDOR")), cnpjFavorecido(&a.FieldByName("CNPJ_FAVORECIDO")),
          cpfFornecedor(&a.FieldByName("CPF_FORNECEDOR")), cpfFavorecido(&a.FieldByName("CPF_FAVORECIDO")),
          razaoFornecedor(&a.FieldByName("RAZAO_SOCIAL_FORNECEDOR")),
          enderecoFornecedor(&a.FieldByName("ENDERECO_FORNECEDOR")), cepFornecedor(&a.FieldByName("CEP_FORNECEDOR")),
          modalidade(&a.FieldByName("MODALIDADE_PAGAMENTO")), bancoFornecedor(&a.FieldByName("CODIGO_BANCO_FORNECEDOR")),
          agencia(&a.FieldByName("CODIGO_AGENCIA_FORNECEDOR")), digitoAgencia(&a.FieldByName("DIGITO_AGENCIA_FORNECEDOR")),
          conta(&a.FieldByName("CONTA_CORRENTE")), digitoConta(&a.FieldByName("DIGITO_CONTA_CORRENTE")),
          rastreamento(&a.FieldByName("CODIGO_RASTREAMENTO")), carteira(&a.FieldByName("CARTEIRA")),
          nossoNumero(&a.FieldByName("NOSSO_NUMERO")), dataVencimento(&a.FieldByName("DATA_VENCIMENTO")),
          dataEmissao(&a.FieldByName("DATA_EMISSAO")), dataDesconto(&a.FieldByName("DATA_DESCONTO")),
          fatorVencimento(&a.FieldByName("FATOR_VENCIMENTO")), valorDocumento(&a.FieldByName("VALOR_DOCUMENTO")),
          valorBruto(&a.FieldByName("VALOR_BRUTO")), tipoDocumento(&a.FieldByName("TIPO_DOCUMENTO")),
          horaConsultaSaldo(&a.FieldByName("HORA_CONSULTA_SALDO")), instrucao(&a.FieldByName("INSTRUCAO")),
          campoLivre(&a.FieldByName("CAMPO_LIVRE")), finalidadeDoc(&a.FieldByName("FINALIDADE_DOC")),
          tipoContaTitulo(&a.FieldByName("TIPO_CONTA_TITULO_PAGAR")),
          digitoCodigoBarra(&a.FieldByName("DIGITO_CODIGO_BARRA")), codigoIndice(&a.FieldByName("CODIGO_INDICE")),
          moeda(&a.FieldByName("MOEDA")), reconhecimentoDivida(&a.FieldByName("RECONHECIMENTO_DIVIDA")),
          motivoAlegacao(&a.FieldByName("CODIGO_MOTIVO_ALEGACAO")), origem(&a.FieldByName("ORIGEM")),
          tipoConta(&a.FieldByName("TIPO_CONTA")), despesas(&a.FieldByName("DESPESAS")),
          diasAtraso(&a.FieldByName("DIAS_ATRASO")), multa(&a.FieldByName("MULTA")),
          valorMora(&a.FieldByName("VALOR_MORA")), moraDiaria(&a.FieldByName("MORA_DIARIA")),
          abatimento(&a.FieldByName("ABATIMENTO")), tipoDesconto(&a.FieldByName("TIPO_DESCONTO")),
          desconto(&a.FieldByName("DESCONTO")), dataDesconto1(&a.FieldByName("DATA_DESCONTO1")),
          descontoDiario(&a.FieldByName("DESCONTO_DIARIO")),
          dataVencimentoOriginal(&a.FieldByName("DATA_VENCIMENTO_ORIGINAL")) {}

    // Not owned; they belong to the item dataset given to the constructor.
    const db::Field *tipo, *sequencialItem, *numeroTitulo, *razaoFavorecido, *tipoPessoa, *tipoPessoaFavorecido,
        *cgcFornecedor, *cnpjFavorecido, *cpfFornecedor, *cpfFavorecido, *razaoFornecedor, *enderecoFornecedor,
        *cepFornecedor, *modalidade, *bancoFornecedor, *agencia, *digitoAgencia, *conta, *digitoConta, *rastreamento,
        *carteira, *nossoNumero, *dataVencimento, *dataEmissao, *dataDesconto, *fatorVencimento, *valorDocumento,
        *valorBruto, *tipoDocumento, *horaConsultaSaldo, *instrucao, *campoLivre, *finalidadeDoc, *tipoContaTitulo,
        *digitoCodigoBarra, *codigoIndice, *moeda, *reconhecimentoDivida, *motivoAlegacao, *origem, *tipoConta,
        *despesas, *diasAtraso, *multa, *valorMora, *moraDiaria, *abatimento, *tipoDesconto, *desconto,
        *dataDesconto1, *descontoDiario, *dataVencimentoOriginal;
};

// The payment date, its text for the file and the complementary account are the same for all
// items, so they are read once here. The payment and parameter datasets must already be on their
// rows.
RegistrosPagfor::RegistrosPagfor(const db::DataSet& Pagamento, const db::DataSet& Parametro,
                                 const db::DataSet& Arquivo, db::DateTime Agora)
    : pagamento_(Pagamento), parametro_(Parametro), agora_(Agora),
      dataPagamento_(Pagamento.FieldByName("DATA_PAGAMENTO").asDateTime()),
      dataPagamentoArquivo_(cnab240::TextoColuna(Pagamento, "DATA_PAGAMENTO_ARQUIVO")),
      contaComplementar_(cnab240::TextoColuna(Parametro, "CONTA_COMPLEMENTAR")),
      c_(std::make_unique<Colunas>(Arquivo)), complementos_(std::make_unique<Complementos>()),
      detalhe_(TabelaDetalhe()) {}

// Defined here, where Colunas and Complementos are complete types, because the unique_ptr members
// need them complete to delete them.
RegistrosPagfor::~RegistrosPagfor() = default;

// Places the fields the table does not fill by itself. Date and time come from the one moment
// given to the constructor, so they cannot fall on different sides of midnight.
std::string RegistrosPagfor::Header() const {
    rec::Linha l(TabelaHeader());
    l.poe("Identificação da empresa", cnab240::TextoColuna(parametro_, "IDENTIFICACAO_EMPRESA"))
        .poe("CNPJ da empresa", Numero15Digitos(cnab240::TextoColuna(parametro_, "CNPJ_EMPRESA")))
        .poe("Nome da empresa", cnab240::TextoColuna(parametro_, "RAZAO_SOCIAL_EMPRESA"))
        .poe("Número da remessa", pagamento_.FieldByName("NUMERO_PAGAMENTO").value())
        .poe("Data da gravação", agora_)
        .poe("Hora da gravação", agora_);
    // A header belongs to no item, so a refusal names the file itself.
    return l.monta("Arquivo");
}

// Gives the amounts for the row the item dataset is on, by the same calculation and columns as
// Detalhe, so the two agree for the same row.
AcrescimoDesconto RegistrosPagfor::AcrescimoDescontoDaLinha() const {
    const db::RowReader l(c_->tipo->dataSet());
    // One string for each text: both views are in use during the same call, and a shared string
    // would let the second overwrite the first.
    std::string guardaTipo, guardaModalidade;
    return CalculaAcrescimoDesconto(colunasAcrescimoDesconto(l, aparadoPagfor(l, c_->tipo, guardaTipo),
                                                             aparadoPagfor(l, c_->modalidade, guardaModalidade)),
                                    dataPagamento_);
}

// Type and modality must come trimmed, as the caller has already read them and the calculation
// compares them with exact codes.
ColunasAcrescimoDesconto RegistrosPagfor::colunasAcrescimoDesconto(const db::RowReader& l, std::string_view Tipo,
                                                                   std::string_view Modalidade) const {
    const Colunas& c = *c_;
    ColunasAcrescimoDesconto v;
    v.Tipo = Tipo;
    v.Modalidade = Modalidade;
    v.ValorBruto = l.asFloat(*c.valorBruto);
    v.ValorDocumento = l.asFloat(*c.valorDocumento);
    v.Despesas = l.asFloat(*c.despesas);
    v.DiasAtraso = l.asFloat(*c.diasAtraso);
    v.Multa = l.asFloat(*c.multa);
    v.ValorMora = l.asFloat(*c.valorMora);
    v.MoraDiaria = l.asFloat(*c.moraDiaria);
    v.Abatimento = l.asFloat(*c.abatimento);
    // Read trimmed like the type and the modality, because it is a code too.
    v.TipoDesconto = aparadoPagfor(l, c.tipoDesconto);
    v.Desconto = l.asFloat(*c.desconto);
    v.DataDesconto1 = l.asDateTime(*c.dataDesconto1);
    v.DescontoDiario = l.asFloat(*c.descontoDiario);
    v.DataVencimentoOriginal = l.asDateTime(*c.dataVencimentoOriginal);
    return v;
}

namespace {

// The detail's field indexes, found once: a detail fills them without a lookup by title.
struct IndicesDetalhePagfor {
    std::size_t tipoInscricao, inscricao, nome, endereco, cep, banco, agencia, digitoAgencia, conta, digitoConta,
        numeroPagamento, carteira, nossoNumero, vencimento, emissao, limiteDesconto, fator, valorDocumento,
        valorPagamento, valorDesconto, valorAcrescimo, tipoDocumento, numeroDocumento, modalidade, efetivacao,
        tipoMovimento, horario, complemento, numeroTitulo, lancamento, tipoConta, contaComplementar, sequencia;
};

// Looks the titles up on the first call and keeps the result, so later details pay for no text
// search.
const IndicesDetalhePagfor& indicesDetalhePagfor() {
    static const IndicesDetalhePagfor i = [] {
        const rec::Registro& t = TabelaDetalhe();
        // Starts with zeros, so a member added to the struct without its line below would stay at
        // index 0 instead of pointing to its own field.
        IndicesDetalhePagfor x{};
        x.tipoInscricao = t.indice("Tipo de inscrição do favorecido");
        x.inscricao = t.indice(campo::InscricaoFavorecido);
        x.nome = t.indice("Nome do favorecido");
        x.endereco = t.indice("Endereço do favorecido");
        x.cep = t.indice("CEP do favorecido");
        x.banco = t.indice("Banco do favorecido");
        x.agencia = t.indice("Agência do favorecido");
        x.digitoAgencia = t.indice("Dígito da agência do favorecido");
        x.conta = t.indice("Conta do favorecido");
        x.digitoConta = t.indice("Dígito da conta do favorecido");
        x.numeroPagamento = t.indice(campo::NumeroPagamento);
        x.carteira = t.indice("Carteira");
        x.nossoNumero = t.indice("Nosso número");
        x.vencimento = t.indice("Data de vencimento");
        x.emissao = t.indice("Data de emissão");
        x.limiteDesconto = t.indice("Data limite para desconto");
        x.fator = t.indice("Fator de vencimento");
        x.valorDocumento = t.indice("Valor do documento");
        x.valorPagamento = t.indice(campo::ValorPagamento);
        x.valorDesconto = t.indice(campo::ValorDesconto);
        x.valorAcrescimo = t.indice(campo::ValorAcrescimo);
        x.tipoDocumento = t.indice("Tipo de documento");
        x.numeroDocumento = t.indice("Número do documento");
        x.modalidade = t.indice(campo::Modalidade);
        x.efetivacao = t.indice("Data para efetivação");
        x.tipoMovimento = t.indice("Tipo de movimento");
        x.horario = t.indice("Horário da consulta de saldo");
        x.complemento = t.indice("Informação complementar");
        x.numeroTitulo = t.indice("Número do título");
        x.lancamento = t.indice("Código de lançamento");
        x.tipoConta = t.indice("Tipo de conta");
        x.contaComplementar = t.indice("Conta complementar");
        x.sequencia = t.indice(campo::Sequencia);
        return x;
    }();
    return i;
}

// The line of a record into a kept buffer, emptied first; a refusal is given the item's name,
// worked out only then.
template <class Contexto>
void montaPagforEm(std::string& destino, const rec::Linha& linha, const Contexto& contexto) {
    // Clearing keeps the memory of the buffer, so building line after line into the same string
    // seldom allocates.
    destino.clear();
    try {
        linha.montaEm(destino);
    } catch (const rec::ErroCampo& e) {
        // Table, positions, title and reason go on unchanged; the context alone is replaced, since
        // the record itself does not know which item it holds.
        throw rec::ErroCampo(contexto(), e.registro(), e.inicio(), e.fim(), e.campo(), e.motivo());
    }
}

} // namespace

// For a caller that wants a single line; the loop over a whole file uses the other form, which
// reuses the caller's buffer.
std::string RegistrosPagfor::Detalhe(std::int64_t Sequencia, std::int64_t& ValorCentavos) const {
    std::string linha;
    Detalhe(linha, Sequencia, ValorCentavos);
    return linha;
}

// Builds the detail of the item dataset's current row into Linha and gives its gross value in
// cents. Sequencia is the number of the line in the file, counting the header. A refused value
// leaves by exception, and the caller must then not use Linha.
void RegistrosPagfor::Detalhe(std::string& Linha, std::int64_t Sequencia, std::int64_t& ValorCentavos) const {
    Linha.clear();
    const Colunas& c = *c_;
    const IndicesDetalhePagfor& i = indicesDetalhePagfor();
    const rec::Registro& tabela = TabelaDetalhe();
    rec::Linha& l = detalhe_;
    // The record is kept between items, and address, wallet, due factor and others are placed for
    // some items only. Without this, an item could show values of the one before it.
    l.limpa();
    // The item's row, found once for all its columns.
    const db::RowReader linha(c.tipo->dataSet());
    // A column as a record value, viewed where it is: a text in the row (the record is built before
    // the row moves), any other column's text (whole numbers without decimals) kept for the line.
    complementos_->usados = 0;
    // Nothing is copied for a text column. The views it returns stay good until the next detail
    // resets `usados` or the row moves, which is after this line is built.
    const auto vistaPagfor = [&linha, &textos = complementos_->textos, &usados = complementos_->usados](const db::Field* f) {
        if (std::string_view t; linha.textView(*f, t)) return rec::Vista{t};
        // A string is added when the earlier details needed fewer than this one; otherwise an old
        // one is overwritten.
        if (usados == textos.size()) textos.emplace_back();
        return rec::Vista{textoNaoTextoPagfor(linha, f, textos[usados++])};
    };
    // Each column is read once, as a view of the row where it is a text; the text of a column that
    // is not one (a number, a date, null) is kept in its own string until the line is built.
    std::string gTipo, gNumeroPagamento, gTitulo, gModalidade, gRazao, gInscricao, gCep, gDigitoConta,
        gRastreamento, gTipoDocumento;
    const std::string_view tipo = aparadoPagfor(linha, c.tipo, gTipo);
    const bool transferencia = tipo == "T";
    // The payment number is the type followed by the item's sequence: type "T" and sequence 57
    // give "T57". The joined string must stay alive to the end of the method, because
    // `numeroPagamento` is a view of it.
    std::string numeroPagamentoInteiro(tipo);
    numeroPagamentoInteiro += textoPagfor(linha, c.sequencialItem, gNumeroPagamento);
    const std::string_view numeroPagamento = semBrancosPagfor(numeroPagamentoInteiro);
    const std::string_view numeroTitulo = textoPagfor(linha, c.numeroTitulo, gTitulo);
    const std::string_view tituloAparado = semBrancosPagfor(numeroTitulo);
    // Names the item in an error: the title's number when there is one and the item is not a
    // transfer, otherwise something like "Item T57". It runs on a refusal and costs nothing for a
    // good item.
    const auto contexto = [&] {
        return !transferencia && !tituloAparado.empty() ? "Título " + std::string(tituloAparado)
                                                        : "Item " + std::string(numeroPagamento);
    };
    const std::string_view modalidade = aparadoPagfor(linha, c.modalidade, gModalidade);
    // Checked before any field is placed, because the branches below have no case of their own for
    // an unknown code and would write a half-filled line.
    if (!ModalidadePagfor(modalidade))
        recusaCampoPagfor(contexto(), tabela, campo::Modalidade,
                          "a modalidade \"" + std::string(modalidade) + "\" não é escrita neste arquivo");
    // Compared as a number, so leading zeros in the column make no difference. It decides the
    // account and wallet of modality 31 and the complement of modality 30.
    const bool banco237 = linha.asFloat(*c.bancoFornecedor) == 237;

    // Payee: the supplier, or the modality's favoured party.
    const std::string_view razaoFavorecido = textoPagfor(linha, c.razaoFavorecido, gRazao);
    // A favoured name that is not blank switches name, person type and registration number
    // together, so the line does not mix two payees.
    const bool favorecido = !semBrancosPagfor(razaoFavorecido).empty();
    const bool pessoaFisica = aparadoIgualPagfor(linha, favorecido ? c.tipoPessoaFavorecido : c.tipoPessoa, "F");
    // Anything other than "F", a blank included, is treated as a company and takes the CNPJ path.
    if (pessoaFisica) {
        const std::string_view cpf = textoPagfor(linha, favorecido ? c.cpfFavorecido : c.cpfFornecedor, gInscricao);
        // Written as it is: a CPF missing or not in its 15-character form would shift the line.
        if (semBrancosPagfor(cpf).empty())
            recusaCampoPagfor(contexto(), tabela, campo::InscricaoFavorecido, "o CPF do favorecido não foi informado");
        // The length is that of the untrimmed text, in characters and not bytes, and must match
        // the 15 positions of 3-17. Blanks inside it count, which is why an all-blank CPF is
        // refused separately above.
        if (utf8::comprimento(cpf) != 15)
            recusaCampoPagfor(contexto(), tabela, campo::InscricaoFavorecido,
                              "o CPF \"" + std::string(cpf) + "\" não tem 15 caracteres");
        l.poe(i.tipoInscricao, rec::Vista{"1"}).poe(i.inscricao, rec::Vista{cpf});
    } else {
        std::string cnpj;
        l.poe(i.tipoInscricao, rec::Vista{"2"})
            .poe(i.inscricao, Numero15Digitos(textoPagfor(linha, favorecido ? c.cnpjFavorecido : c.cgcFornecedor, cnpj)));
    }
    l.poe(i.nome, favorecido ? rec::Vista{razaoFavorecido} : vistaPagfor(c.razaoFornecedor));
    // Address and postal code are known for the supplier alone, so with a favoured party both
    // fields are left unplaced instead of showing somebody else's address.
    if (!favorecido)
        l.poe(i.endereco, vistaPagfor(c.enderecoFornecedor)).poe(i.cep, Numero8Digitos(textoPagfor(linha, c.cepFornecedor, gCep)));

    // Payee bank and account.
    if (cnab240::UmDos(modalidade, {"01", "02", "05"})) l.poe(i.banco, rec::Vista{"237"});
    else l.poe(i.banco, vistaPagfor(c.bancoFornecedor));
    // Modality 31 carries an account when the supplier's bank is 237. For other banks, and for
    // modality 30, branch and account stay unplaced.
    if (cnab240::UmDos(modalidade, {"01", "03", "05", "07", "08"}) || (modalidade == "31" && banco237)) {
        l.poe(i.agencia, vistaPagfor(c.agencia))
            .poe(i.digitoAgencia, vistaPagfor(c.digitoAgencia))
            .poe(i.conta, vistaPagfor(c.conta))
            .poe(i.digitoConta, rec::Vista{aparadoPagfor(linha, c.digitoConta, gDigitoConta)});
    } else if (modalidade == "02") {
        // Modality 02 has a branch but no account. Its branch digit is completed with zeros to one
        // position, whereas the other modalities place it as read.
        std::string digito;
        l.poe(i.agencia, vistaPagfor(c.agencia))
            .poe(i.digitoAgencia, CompletaZerosEsquerda(textoPagfor(linha, c.digitoAgencia, digito), 1));
    }

    // Modality 30 is identified by its tracking code, and the others by type and sequence.
    l.poe(i.numeroPagamento,
          rec::Vista{modalidade == "30" ? aparadoPagfor(linha, c.rastreamento, gRastreamento) : numeroPagamento});
    if (modalidade == "31" && banco237) l.poe(i.carteira, vistaPagfor(c.carteira)).poe(i.nossoNumero, vistaPagfor(c.nossoNumero));

    // Amounts: the columns of the additions and discounts read once, the gross and document values
    // among them.
    const ColunasAcrescimoDesconto valores = colunasAcrescimoDesconto(linha, tipo, modalidade);
    // The payment date of the whole run decides which discounts still hold, not a date of the
    // item.
    const AcrescimoDesconto ad = CalculaAcrescimoDesconto(valores, dataPagamento_);
    const std::int64_t bruto = rec::centavos(valores.ValorBruto);
    std::int64_t documento = 0;
    // Except for modality 31, the document value is worked back from the gross value: 1000.00
    // gross with 15.00 of additions gives 100000 - 1500 = 98500 cents. A discount goes the other
    // way, 1000.00 with 7.00 off giving 100700. Transfers keep zero.
    if (!transferencia)
        documento = modalidade == "31" ? rec::centavos(valores.ValorDocumento) : bruto - ad.Acrescimo + ad.Desconto;
    // When the item has a discount but no limit date, the due date stands in for it. A detail
    // shows a discount or an addition, not both: any discount above zero makes the addition zero.
    l.poe(i.limiteDesconto, vistaPagfor(linha.isNull(*c.dataDesconto) && ad.Desconto > 0 ? c.dataVencimento : c.dataDesconto))
        .poe(i.vencimento, vistaPagfor(c.dataVencimento))
        .poe(i.emissao, vistaPagfor(c.dataEmissao))
        .poe(i.valorDocumento, rec::Centavos{documento})
        .poe(i.valorPagamento, rec::Centavos{bruto})
        .poe(i.valorDesconto, rec::Centavos{ad.Desconto > 0 ? ad.Desconto : 0})
        .poe(i.valorAcrescimo, rec::Centavos{ad.Desconto <= 0 && ad.Acrescimo > 0 ? ad.Acrescimo : 0});
    if (modalidade == "31") l.poe(i.fator, vistaPagfor(c.fatorVencimento));

    // Document.
    if (transferencia) {
        // Transfers are tested first, so they get "01" whatever their modality.
        l.poe(i.tipoDocumento, rec::Vista{"01"});
    } else if (modalidade != "01") {
        l.poe(i.tipoDocumento, rec::Vista{"04"});
    } else {
        const std::string_view tipoDocumento = textoPagfor(linha, c.tipoDocumento, gTipoDocumento);
        const std::string_view aparado = semBrancosPagfor(tipoDocumento);
        // The number is written for these two types alone, without the title's separators because
        // the field is numeric. The trimmed copy serves the comparison; the type is placed as
        // read.
        if (aparado == "01" || aparado == "03") l.poe(i.numeroDocumento, NumeroTituloSemSeparadores(numeroTitulo));
        l.poe(i.tipoDocumento, rec::Vista{tipoDocumento});
    }

    l.poe(i.modalidade, rec::Vista{modalidade})
        .poe(i.efetivacao, rec::Vista{dataPagamentoArquivo_})
        .poe(i.tipoMovimento, rec::Vista{modalidade == "30" ? "5" : "0"})
        .poe(i.horario, vistaPagfor(c.horaConsultaSaldo));

    // Complementary information: each modality's small record kept from detail to detail, its
    // line built into a kept buffer and given to the detail as a view.
    rec::Linha* complemento = nullptr;
    // Remembers which small record was chosen and empties it of the previous item's values.
    // Modalities 01 and 05, and 30 at bank 237, choose none, so the pointer stays null and the
    // field is left unplaced.
    auto usa = [&complemento](rec::Linha& x) -> rec::Linha& {
        complemento = &x;
        x.limpa();
        return x;
    };
    if (modalidade == "02") {
        usa(complementos_->cheque).poe("Instrução", vistaPagfor(c.instrucao));
    } else if (cnab240::UmDos(modalidade, {"03", "07", "08"})) {
        usa(complementos_->doc)
            .poe("Campo livre", vistaPagfor(c.campoLivre))
            .poe("Finalidade do DOC/TED", vistaPagfor(c.finalidadeDoc))
            .poe("Tipo de conta do título", vistaPagfor(c.tipoContaTitulo));
    } else if (modalidade == "31") {
        usa(complementos_->boleto31)
            .poe("Campo livre", vistaPagfor(c.campoLivre))
            .poe("Dígito do código de barras", vistaPagfor(c.digitoCodigoBarra))
            .poe("Código da moeda", vistaPagfor(c.codigoIndice));
    } else if (modalidade == "30" && !banco237) {
        usa(complementos_->boleto30)
            .poe("Campo livre", vistaPagfor(c.campoLivre))
            .poe("Dígito do código de barras", vistaPagfor(c.digitoCodigoBarra))
            .poe("Moeda", vistaPagfor(c.moeda))
            .poe("Reconhecimento da dívida", vistaPagfor(c.reconhecimentoDivida))
            .poe("Motivo da alegação", vistaPagfor(c.motivoAlegacao));
    }
    if (complemento) {
        // Must be built before the detail, which takes it as a single text. The buffer belongs to
        // the object because the detail keeps a view of it until its own line is built. A refusal
        // here gives positions within the 40 of the small table.
        montaPagforEm(complementos_->linha, *complemento, contexto);
        l.poe(i.complemento, rec::Vista{complementos_->linha});
    }

    l.poe(i.numeroTitulo, rec::Vista{tituloAparado})
        .poe(i.lancamento, rec::Vista{aparadoIgualPagfor(linha, c.origem, "L") ? "00298" : "00000"})
        .poe(i.contaComplementar, rec::Vista{contaComplementar_})
        .poe(i.sequencia, Sequencia);
    if (cnab240::UmDos(modalidade, {"01", "05"})) l.poe(i.tipoConta, vistaPagfor(c.tipoConta));
    // The same cents that were placed as the payment value, so a caller adding them up gets the
    // sum of what the details show.
    ValorCentavos = bruto;
    // All the views placed above are read here, so the strings, the row and the complement buffer
    // must still be unchanged at this point.
    montaPagforEm(Linha, l, contexto);
}

// QtdeLinhas counts every line, header and trailer included. It is placed twice because the
// trailer is the last line, so its sequence equals the count.
std::string RegistrosPagfor::Trailer(std::int64_t QtdeLinhas, std::int64_t TotalCentavos) const {
    rec::Linha l(TabelaTrailer());
    l.poe(campo::QuantidadeLinhas, QtdeLinhas)
        .poe(campo::TotalPagamentos, rec::Centavos{TotalCentavos})
        .poe(campo::Sequencia, QtdeLinhas);
    return l.monta("Arquivo");
}

TotaisPagfor EscreveArquivoPagfor(rec::ArquivoRegistros& Arquivo, const db::DataSet& Pagamento,
                                  const db::DataSet& Parametro, db::DataSet& Itens, db::DateTime Agora) {
    const RegistrosPagfor registros(Pagamento, Parametro, Itens, Agora);
    TotaisPagfor t;
    Arquivo.escreve(registros.Header());
    t.Linhas = 1;
    // One buffer for every detail's line.
    std::string linha;
    // Reserves a full record up front; Detalhe empties the string for each item but keeps its
    // memory.
    linha.reserve(static_cast<std::size_t>(TabelaDetalhe().tamanho()));
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
        std::int64_t valor = 0;
        // The sequence is one more than the lines written so far, and the counters move after the
        // line has been written.
        registros.Detalhe(linha, t.Linhas + 1, valor);
        Arquivo.escreve(linha);
        ++t.Linhas;
        ++t.Detalhes;
        t.Centavos += valor;
    }
    // The trailer counts itself, so the count goes up before it is built.
    ++t.Linhas;
    Arquivo.escreve(registros.Trailer(t.Linhas, t.Centavos));
    return t;
}

// Tells where the amounts and the line count stand in the finished lines: 205-219 of a detail,
// 8-24 and 2-7 of the trailer. They are taken from the same tables that write the file, so they
// follow any change of layout.
PosicoesValoresRemessa PosicoesValoresPagfor() {
    PosicoesValoresRemessa p;
    p.Pagamentos.push_back(ValorNoRegistro::DoRegistro(TabelaDetalhe(), campo::ValorPagamento));
    p.TotaisArquivo.push_back(ValorNoRegistro::DoRegistro(TabelaTrailer(), campo::TotalPagamentos));
    p.QuantidadesLinhas.push_back(ValorNoRegistro::DoRegistro(TabelaTrailer(), campo::QuantidadeLinhas));
    return p;
}

} // namespace orbek::pagfor
