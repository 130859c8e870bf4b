/*
 * Builds the 240-character records of a bank payment remittance: file header, lot header, detail
 * segments and trailers. The Campos and Compoe functions join field ranges into layouts, which the
 * Tabela functions keep as static tables. To write a record, a function opens a rec::Linha on its
 * table, the Poe functions and its own poe calls fill the fields by title, and monta returns the
 * text, with a context for error messages. Titles link tables to values, so a title changed in one
 * place must change in the other. Amounts travel as whole cents.
 */
#include "banking/remittance/cnab240_registros.h"

#include "banking/remittance/texto_remessa.h"

#include "boleto/bo_modelo.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>

namespace orbek::cnab240 {

namespace rec = orbek::records;

namespace {

// Strips blanks alone, unlike ColunaAparada, which also strips tabs and line ends. A text of
// nothing but blanks gives an empty string; "  41 " gives "41".
std::string aparaRegistros(std::string_view s)
{
    const auto i = s.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return {};
    return std::string(s.substr(i, s.find_last_not_of(' ') - i + 1));
}

// A code read as a whole number (blanks around ignored); none when it is not one.
std::optional<long long> numeroRegistros(std::string_view texto)
{
    const std::string t = aparaRegistros(texto);
    long long n = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The number must use up the whole text: "041" gives 41, while "41A", "4 1", an empty text and
    // a value too large for long long give none.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
        return std::nullopt;
    return n;
}

// CodigoBarrasSegmentoJ refuses a due date before this day, because no due-date factor exists for
// it. The day itself is accepted.
const QDate kBaseFatorRegistros(1997, 10, 7);

const rec::Registro& tabelaBarrasRegistros()
{
    // The 44 positions of a boleto's barcode, counted from 1 with both ends included, so the digit
    // at position 5 is index 4 of the finished string. The table is built at the first call and
    // lives until the program ends, so the returned reference stays valid.
    static const rec::Registro r{"Código de barras do segmento J", 44, {
        {1, 3, '9', "Banco favorecido"},
        {4, 4, '9', "Moeda", rec::constante("9")},
        {5, 5, '9', "Dígito geral", rec::primeiros(1)},
        {6, 9, '9', "Fator de vencimento"},
        {10, 19, '9', "Valor", rec::emCentavos()},
        {20, 44, 'X', "Campo livre", rec::semAcentos() | rec::maiusculas()},
    }};
    return r;
}

} // namespace

// ---- Pieces ----

Campos CamposControle(char TipoRegistro, std::string_view LoteConstante)
{
    // Positions 1 to 8, which open each record. With an empty LoteConstante the lot is a field
    // that PoeControle fills from the lot's row. The file header and file trailer pass "0000" and
    // "9999" instead, so their lot is a constant with another title and needs no value.
    return {
        {1, 3, '9', std::string(campo::Banco)},
        LoteConstante.empty() ? rec::Campo{4, 7, '9', std::string(campo::Lote)}
                              : rec::Campo{4, 7, '9', "Lote do arquivo", rec::constante(LoteConstante)},
        {8, 8, '9', "Tipo de registro", rec::constante(std::string(1, TipoRegistro))},
    };
}

Campos CamposDetalhe(char Segmento, rec::Formato FormatoBanco)
{
    Campos c = CamposControle('3');
    // Relies on CamposControle putting the bank first. Segment W passes a format here because it
    // takes the bank from another column than the other segments.
    c[0].formato = FormatoBanco;
    c.push_back({9, 13, '9', std::string(campo::Sequencia)});
    c.push_back({14, 14, 'X', "Segmento", rec::constante(std::string(1, Segmento))});
    return c;
}

rec::Campo CampoNumeroPagamento(int Inicio)
{
    // Twenty positions with both ends counted: from 74 the field runs to 93, and segment A goes on
    // at 94. Each segment places it elsewhere, hence the parameter.
    return {Inicio, Inicio + 19, 'X', std::string(campo::NumeroPagamento)};
}

std::string VersaoLoteOuRecusa(const rec::Registro& Tabela, const db::DataSet& Lote, const std::string& Modalidade,
                               const std::optional<std::string>& Versao)
{
    if (Versao) return *Versao;
    // The field is looked up in the given table so that the error names the positions and title
    // that table really has. The table must therefore contain a field with this title.
    const rec::Campo& c = Tabela.campo("Versão do leiaute do lote");
    throw rec::ErroCampo("Lote " + TextoColuna(Lote, "numero_lote"), Tabela.nome(), c.inicio, c.fim, c.titulo,
                         "a modalidade de pagamento \"" + Modalidade + "\" não tem versão de leiaute de lote");
}

std::string ModalidadeLote(const db::DataSet& Lote)
{
    return ColunaAparada(Lote, "modalidade_pagamento");
}

Remessa RemessaDoBanco(const Remessa& R, std::string_view CodigoBanco)
{
    // Keeps the payment, parameters and time of R and changes the bank code. PoeControle then
    // writes this code instead of the codigo_banco of the parameters.
    return Remessa{R.Pagamento, R.Parametro, R.Agora, std::string(CodigoBanco)};
}

Campos CamposServicoLote(std::string_view VersaoConstante)
{
    rec::Campo versao{14, 16, '9', "Versão do leiaute do lote"};
    // Given a version, the field becomes a constant of the table. Otherwise it stays open and the
    // record's function must fill it, as HeaderLote does.
    if (!VersaoConstante.empty()) versao = {14, 16, '9', "Versão do leiaute do lote", rec::constante(VersaoConstante)};
    return {
        {9, 9, 'X', "Operação", rec::constante("C")},
        {10, 11, '9', "Tipo de serviço"},
        {12, 13, '9', "Forma de lançamento"},
        versao,
        {17, 17, 'X', "Brancos", rec::brancos()},
    };
}

Campos CamposInscricaoEmpresa()
{
    // A CNPJ may come with its punctuation, 18 characters of which 14 are digits, so the field
    // takes the digits alone and then at most 14 of them.
    return {
        {18, 18, '9', "Tipo de inscrição da empresa", rec::inteiro()},
        {19, 32, '9', "CNPJ da empresa", rec::soDigitos() | rec::primeiros(14)},
    };
}

Campos CamposContaEmpresa()
{
    // Positions 53 to 72, shared by file header and lot header. The account's check digit has two
    // fields of one position, filled by PoeContaEmpresa from a single column.
    return {
        {53, 57, '9', "Agência", rec::primeiros(5)},
        {58, 58, 'X', "Dígito da agência", rec::primeiros(1)},
        {59, 70, '9', "Conta", rec::primeiros(12)},
        {71, 71, 'X', "Dígito da conta", rec::maiusculas()},
        {72, 72, 'X', "Segundo dígito da conta", rec::maiusculas()},
    };
}

rec::Registro CompoeRegistro(std::string Nome, std::initializer_list<Campos> Partes)
{
    // The parts are joined in the order given, so they are listed by position and must meet
    // without gap or overlap up to 240. The elements of an initializer_list are const, which is
    // why the fields are copied out of them.
    Campos todos;
    for (const Campos& p : Partes)
        todos.insert(todos.end(), p.begin(), p.end());
    return rec::Registro(std::move(Nome), 240, std::move(todos));
}

void PoeControle(rec::Linha& Linha, const Remessa& Remessa, const db::DataSet* Lote)
{
    // A bank code set through RemessaDoBanco wins over the one in the parameters.
    if (Remessa.CodigoBanco.empty())
        Linha.poe(campo::Banco, ValorColuna(Remessa.Parametro, "codigo_banco"));
    else
        Linha.poe(campo::Banco, Remessa.CodigoBanco);
    // A null Lote is what the file header and file trailer pass, because their lot number is a
    // constant of the table.
    if (Lote)
        Linha.poe(campo::Lote, ValorColuna(*Lote, "numero_lote"));
}

void PoeDetalhe(rec::Linha& Linha, const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    // Fills what varies in positions 1 to 14 of a detail record: bank, lot and sequence. Record
    // type and segment letter are constants of the table. The sequence comes with the Item, so the
    // caller does the counting.
    PoeControle(Linha, Remessa, &Lote);
    Linha.poe(campo::Sequencia, Item.Sequencia);
}

void PoeInscricaoEmpresa(rec::Linha& Linha, const Remessa& Remessa)
{
    Linha.poe("Tipo de inscrição da empresa", ValorColuna(Remessa.Parametro, "tipo_inscricao_empresa"))
        .poe("CNPJ da empresa", ValorColuna(Remessa.Parametro, "cnpj_empresa"));
}

void PoeContaEmpresa(rec::Linha& Linha, const Remessa& Remessa)
{
    // The column may hold one or two characters: "7" gives "7" and an empty second digit, "X5"
    // gives "X" and "5". The text is not trimmed here, so a leading blank would count as the first
    // digit.
    const std::string digitoConta = TextoColuna(Remessa.Parametro, "digito_conta");
    Linha.poe("Agência", ValorColuna(Remessa.Parametro, "codigo_agencia"))
        .poe("Dígito da agência", ValorColuna(Remessa.Parametro, "digito_agencia"))
        .poe("Conta", ValorColuna(Remessa.Parametro, "numero_conta"))
        .poe("Dígito da conta", CaractereTexto(digitoConta, 0))
        .poe("Segundo dígito da conta", CaractereTexto(digitoConta, 1));
}

std::string TextoColuna(const db::DataSet& Linha, std::string_view Coluna)
{
    return TextoCampo(Linha.FieldByName(Coluna));
}

std::string ColunaAparada(const db::DataSet& Linha, std::string_view Coluna)
{
    // Also strips tabs and line ends, so that a code typed or imported with them still compares
    // equal to a literal such as "11".
    const std::string t = TextoColuna(Linha, Coluna);
    const auto ini = t.find_first_not_of(" \t\r\n");
    if (ini == std::string::npos)
        return {};
    return t.substr(ini, t.find_last_not_of(" \t\r\n") - ini + 1);
}

std::string TextoCampo(const db::Field& Campo)
{
    // A field that holds text is copied straight from its view; other kinds go through TextoValor,
    // which decides how numbers are written.
    if (std::string_view t; Campo.textView(t))
        return std::string(t);
    return TextoValor(Campo.value());
}

std::string TextoValor(db::Value v)
{
    // Null becomes an empty text. A float with a whole value is written without decimals, so a
    // code stored as 341.0 gives "341", while 12.5 keeps the value's own text.
    switch (v.kind()) {
    case db::Value::Kind::Null: return {};
    case db::Value::Kind::Int: return std::to_string(v.toInt64());
    case db::Value::Kind::Float: {
        const double x = v.toDouble();
        // Below 1e15 a double holds whole numbers exactly and the cast to long long cannot
        // overflow. Infinite values and NaN fail the test and fall through to toString.
        if (std::isfinite(x) && std::trunc(x) == x && std::fabs(x) < 1e15)
            return std::to_string(static_cast<long long>(x));
        return v.toString();
    }
    default: return std::move(v).toString();
    }
}

rec::ValorCampo VistaCampo(const db::Field& Campo)
{
    // For text this is a view into the field's own storage, not a copy, so it must be used before
    // the dataset moves or closes. Other kinds come back as a text of their own.
    if (std::string_view t; Campo.textView(t))
        return rec::Vista{t};
    return TextoValor(Campo.value());
}

rec::ValorCampo ValorColuna(const db::DataSet& Linha, std::string_view Coluna)
{
    // Passes the value in its own type and leaves the formatting to the table's field, for
    // instance for a date or an amount. TextoColuna is for cases where the code has to look at the
    // text itself.
    return rec::ValorCampo(Linha.FieldByName(Coluna).value());
}

std::int64_t CentavosColuna(const db::DataSet& Linha, std::string_view Coluna)
{
    // Cents as whole numbers, 12.34 becoming 1234, so later sums and differences such as those of
    // PartesTributoItem are exact.
    return rec::centavos(Linha.FieldByName(Coluna).asFloat());
}

std::string CaractereTexto(const std::string& Texto, std::size_t n)
{
    // A position past the end gives an empty text instead of an exception, so a one-character
    // digit column needs no special case.
    return n < Texto.size() ? Texto.substr(n, 1) : std::string();
}

const char* TipoInscricaoColuna(const db::DataSet& Linha, std::string_view Coluna)
{
    // "F" alone gives "1". Whatever else the column holds, a blank text or a lower-case "f"
    // included, gives "2".
    return ColunaAparada(Linha, Coluna) == "F" ? "1" : "2";
}

rec::ValorCampo DataColuna(const db::DataSet& Linha, std::string_view Coluna)
{
    const db::Value v = Linha.FieldByName(Coluna).value();
    // Some date columns arrive as text. A blank text gives an empty value and a readable one is
    // parsed, while an unreadable one raises an error that names the column, so a bad date stops
    // the record. Values of other kinds, null among them, go on unchanged.
    if (v.kind() == db::Value::Kind::Text) {
        const std::string t = aparaRegistros(std::get<std::string>(v.variant()));
        if (t.empty())
            return {};
        if (const auto d = db::DateTime::parse(t))
            return *d;
        throw rec::ErroTabela("A coluna " + std::string(Coluna) + " não traz uma data: \"" + t + "\".");
    }
    return rec::ValorCampo(v);
}

std::string NumeroPagamento(const db::DataSet& Arquivo)
{
    // The kind and the item's number make one identifier: "D" and 123 give "D123". Segments A, J,
    // N and O write it in the payment number field. Blanks are stripped at the ends but not
    // between the two parts.
    return aparaRegistros(TextoColuna(Arquivo, "TIPO") + TextoColuna(Arquivo, "SEQUENCIAL_ITEM_PAGAMENTO"));
}

std::string ContextoItem(const db::DataSet& Arquivo)
{
    // The name an item gets in error messages. Kind "D" shows its title number, such as "Título
    // 4567", if the dataset has that column and it is not blank; in the other cases the payment
    // number is shown, such as "Item D123". FindField is used because it may return null for a
    // missing column.
    if (aparaRegistros(TextoColuna(Arquivo, "TIPO")) == "D")
        if (const db::Field* f = Arquivo.FindField("NUMERO_TITULO"); f && !aparaRegistros(f->asString()).empty())
            return "Título " + aparaRegistros(f->asString());
    return "Item " + NumeroPagamento(Arquivo);
}

namespace {

// Credits, DOC, TED and PIX: the first row of the lot version table.
bool modalidadeCreditoRegistros(std::string_view m)
{
    // HeaderLote uses this list as well, to decide on the payment form field, so a code added here
    // changes both the lot version and that field.
    return UmDos(m, {"01", "02", "03", "05", "41", "43", "44", "45", "47"});
}

} // namespace

// Returns the lot's layout version by modality, or none for a modality outside the three lists.
// VersaoLoteOuRecusa turns that none into an error, so a new modality must be added here before a
// lot with it can be written.
std::optional<std::string> VersaoLeiauteLote(std::string_view Modalidade, std::string_view CodigoBanco,
                                             std::string_view VersaoLeiauteBanco)
{
    const std::string m = aparaRegistros(Modalidade);
    if (modalidadeCreditoRegistros(m)) {
        // Compared as numbers, so "041" and "41" are the same bank. A code that is not a number
        // equals nothing and gets the general version below.
        if (numeroRegistros(CodigoBanco) == 41) {
            std::string v = aparaRegistros(VersaoLeiauteBanco);
            // This bank's lots repeat the file's layout version, filled with zeros on the left to
            // three characters: "40" becomes "040". A longer text is left as it is.
            if (v.size() < 3)
                v.insert(0, 3 - v.size(), '0');
            return v;
        }
        return "045";
    }
    if (UmDos(m, {"30", "31"}))
        return "040";
    if (UmDos(m, {"11", "16", "17", "18", "21", "22", "23", "24"}))
        return "012";
    return std::nullopt;
}

// Puts together the barcode from its stored parts, the check digit included, without checking that
// they agree. None means that VALOR_DOCUMENTO is zero, on which CodigoBarrasSegmentoJ works out
// the code itself. With SemValor a zero amount is accepted and written into the code.
std::optional<std::string> CodigoBarrasArmazenado(const db::DataSet& a, bool SemValor)
{
    const std::int64_t valorDocumento = CentavosColuna(a, "VALOR_DOCUMENTO");
    if (valorDocumento == 0 && !SemValor)
        return std::nullopt;
    rec::Linha barras(tabelaBarrasRegistros());
    // Values go in by title, so the order of these calls need not follow the positions in the
    // code.
    barras.poe("Banco favorecido", TextoColuna(a, "CODIGO_BANCO_FORNECEDOR"))
        .poe("Campo livre", ValorColuna(a, "CAMPO_LIVRE"))
        .poe("Dígito geral", TextoColuna(a, "DIGITO_CODIGO_BARRA"))
        .poe("Fator de vencimento", TextoColuna(a, "FATOR_VENCIMENTO"))
        .poe("Valor", rec::Centavos{valorDocumento});
    return barras.monta(ContextoItem(a));
}

std::optional<std::string> CodigoBarrasBoletoJ(const db::DataSet& Arquivo)
{
    // None has two causes here: a modality other than 30 and 31, or a boleto without a stored
    // amount.
    if (!UmDos(ColunaAparada(Arquivo, "MODALIDADE_PAGAMENTO"), {"30", "31"}))
        return std::nullopt;
    return CodigoBarrasArmazenado(Arquivo);
}

std::optional<std::string> CodigoBarrasSegmentoO(const db::DataSet& Arquivo)
{
    // None means that the item is not of this modality. With modality 11 and a blank column the
    // result is present but empty, so a caller must test both the optional and its text.
    if (ColunaAparada(Arquivo, "MODALIDADE_PAGAMENTO") != "11")
        return std::nullopt;
    std::string codigo = ColunaAparada(Arquivo, "CODIGO_BARRA_BOLETO");
    // Every bill's and tax's barcode starts with 8; a boleto's code here would pass its own digit.
    if (!codigo.empty() && codigo[0] != '8')
        throw rec::ErroCampo(ContextoItem(Arquivo), TabelaSegmentoO().nome(), 18, 61, "Código de barras",
                             "o código " + codigo + " não é de uma conta ou tributo (começa com " + codigo.substr(0, 1) + ")");
    return codigo;
}

std::optional<std::string> CodigoBarrasJouO(const db::DataSet& Arquivo)
{
    // The two functions accept different modalities, 30 and 31 against 11, so at most one gives a
    // code. A boleto without a stored amount also ends as none, because the second function turns
    // its modality down.
    if (auto j = CodigoBarrasBoletoJ(Arquivo))
        return j;
    return CodigoBarrasSegmentoO(Arquivo);
}

// Prefers the stored code and composes one if there is none. ColunaVencimento names the column
// whose date gives the factor, and it also appears in the error message, so the user sees which
// date to correct.
std::string CodigoBarrasSegmentoJ(const Item& Item, std::string_view ColunaVencimento)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string contexto = ContextoItem(a);
    if (const auto codigo = CodigoBarrasArmazenado(a)) {
        // The bank reads the digit against the code: a code whose parts disagree is never written.
        if (const std::string falha = FalhaCodigoBarras(*codigo); !falha.empty())
            throw rec::ErroCampo(contexto, TabelaSegmentoJ().nome(), 18, 61, "Código de barras", falha);
        return *codigo;
    }
    const rec::Registro& tabela = tabelaBarrasRegistros();
    rec::Linha barras(tabela);
    // Bank and free field come from the same columns as in a stored code. The factor and the
    // amount wait until the due date has been checked.
    barras.poe("Banco favorecido", TextoColuna(a, "CODIGO_BANCO_FORNECEDOR"))
        .poe("Campo livre", ValorColuna(a, "CAMPO_LIVRE"));
    // No stored barcode value: the factor of the due date (its day alone) and the item's amount,
    // then the check digit over the whole code.
    const db::Field& colunaVencimento = a.FieldByName(ColunaVencimento);
    const db::DateTime vencimento = colunaVencimento.asDateTime();
    // Dropping the time of day makes the comparison and the factor depend on whole days.
    const QDate dia(vencimento.year(), vencimento.month(), vencimento.day());
    if (colunaVencimento.isNull() || dia < kBaseFatorRegistros)
        throw rec::ErroCampo(contexto, TabelaSegmentoJ().nome(), 18, 61, "Código de barras",
                             "a data de vencimento (" + std::string(ColunaVencimento) +
                                 ") está vazia ou é anterior a 07/10/1997, sem fator de vencimento");
    // The digit depends on the rest of the code, so a "0" holds its place while the 44 characters
    // are assembled. The amount is that of the payment, since no document amount is stored in this
    // case.
    barras.poe("Dígito geral", "0")
        .poe("Fator de vencimento", FatorVencimentoTexto(QDateTime(dia, QTime(0, 0))))
        .poe("Valor", rec::Centavos{Item.Valores.Valor});
    std::string codigo = barras.monta(contexto);
    // Position 5 of the layout is index 4. Adding the digit to '0' gives its character, 7 becoming
    // '7', which holds for results from 0 to 9.
    codigo[4] = static_cast<char>('0' + DigitoCodigoBarras(codigo));
    return codigo;
}

std::int64_t PercentualReceitaBruta(std::int64_t Principal, std::int64_t Receita)
{
    // Keeps the division below from dividing by zero; a principal of zero or less has no share
    // either.
    if (Principal <= 0 || Receita <= 0)
        return 0;
    // Both amounts are in cents and the factor 10,000 gives hundredths of a percent. The product
    // needs 128 bits, because in 64 bits it would overflow above some 9.2e14 cents.
    const __int128 n = static_cast<__int128>(Principal) * 10'000;
    auto q = static_cast<std::int64_t>(n / Receita);
    // Doubling the remainder compares it with one half without fractions. Against a revenue of
    // 100,000 a principal of 125 gives 12.5, which stays at the even 12, and 135 gives 13.5, which
    // rises to 14.
    const __int128 resto2 = (n % Receita) * 2;
    if (resto2 > Receita || (resto2 == Receita && q % 2 != 0))
        ++q;
    return q;
}

// ---- Tables ----

const rec::Registro& TabelaHeaderArquivo()
{
    // The parts cover 1-8, 9-17, 18-32, 33-52, 53-72 and 73-240, so moving one of them means
    // moving its neighbours. The static is built once, at the first call, and later calls return
    // the same table.
    static const rec::Registro r = CompoeRegistro("Header de arquivo", {
        CamposControle('0', "0000"),
        {{9, 17, 'X', "Brancos", rec::brancos()}},
        CamposInscricaoEmpresa(),
        {{33, 52, 'X', "Convênio"}},
        CamposContaEmpresa(),
        {
            {73, 102, 'X', "Nome da empresa", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {103, 132, 'X', "Nome do banco", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {133, 142, 'X', "Brancos", rec::brancos()},
            {143, 143, '9', "Remessa", rec::constante("1")},
            {144, 151, '9', "Data de geração", rec::data("DDMMYYYY")},
            {152, 157, '9', "Hora de geração", rec::hora("HHMMSS")},
            {158, 163, '9', "Sequência do arquivo"},
            {164, 166, '9', "Versão do leiaute do arquivo"},
            {167, 171, '9', "Densidade de gravação"},
            {172, 191, 'X', "Reservado ao banco"},
            {192, 211, 'X', "Brancos", rec::brancos()},
            {212, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

// The caller supplies the two ranges that vary: Convenio must cover positions 33 to 52 and
// FormaPagamento 223 to 224. The rest is fixed. The version comes from CamposServicoLote without a
// constant, so a record on this layout has to fill it.
rec::Registro CompoeHeaderLote(std::string Nome, Campos Convenio, rec::Campo FormaPagamento)
{
    return CompoeRegistro(std::move(Nome), {
        CamposControle('1'),
        CamposServicoLote(),
        CamposInscricaoEmpresa(),
        std::move(Convenio),
        CamposContaEmpresa(),
        {
            {73, 102, 'X', "Nome da empresa", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {103, 142, 'X', "Brancos", rec::brancos()},
            {143, 172, 'X', "Endereço da empresa", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {173, 177, 'X', "Brancos", rec::brancos()},
            {178, 192, 'X', "Brancos", rec::brancos()},
            {193, 212, 'X', "Cidade da empresa", rec::primeiros(20) | rec::maiusculas() | rec::semAcentos()},
            {213, 217, '9', "CEP da empresa"},
            {218, 220, '9', "Complemento do CEP da empresa"},
            {221, 222, 'X', "UF da empresa", rec::primeiros(2) | rec::maiusculas() | rec::semAcentos()},
            std::move(FormaPagamento),
            {225, 240, 'X', "Brancos", rec::brancos()},
        },
    });
}

const rec::Registro& TabelaHeaderLote()
{
    // The agreement code keeps its first 9 characters here, with blanks up to 52, whereas the file
    // header gives the same code the whole range from 33 to 52.
    static const rec::Registro r = CompoeHeaderLote("Header de lote",
                                                    {
                                                        {33, 41, '9', "Convênio", rec::primeiros(9)},
                                                        {42, 52, 'X', "Brancos", rec::brancos()},
                                                    },
                                                    {223, 224, 'X', "Forma de pagamento do serviço"});
    return r;
}

// Positions 21 to 43, apart from the rest of segment A so that a layout with other account fields
// can replace them through CompoeSegmentoA.
Campos CamposContaFavorecidoA()
{
    return {
        {21, 23, '9', "Banco do favorecido"},
        {24, 28, '9', "Agência do favorecido"},
        {29, 29, 'X', "Dígito da agência do favorecido", rec::primeiros(1)},
        {30, 41, '9', "Conta do favorecido"},
        {42, 42, 'X', "Dígito da conta do favorecido"},
        {43, 43, 'X', "Segundo dígito da conta do favorecido"},
    };
}

// Three ranges are left to the caller: Conta must cover 21 to 43, Mensagem 178 to 217 and
// Finalidades 218 to 224. The real date and real amount are zeros because the remittance carries
// no values for them.
rec::Registro CompoeSegmentoA(std::string Nome, Campos Conta, rec::Campo Mensagem, Campos Finalidades)
{
    return CompoeRegistro(std::move(Nome), {
        CamposDetalhe('A'),
        {
            {15, 15, '9', "Movimento", rec::constante("0")},
            {16, 17, '9', "Instrução", rec::constante("00")},
            {18, 20, '9', "Câmara de compensação"},
        },
        std::move(Conta),
        {
            {44, 73, 'X', "Nome do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            CampoNumeroPagamento(74),
            {94, 101, '9', std::string(campo::DataPagamento), rec::data("DDMMYYYY")},
            {102, 104, 'X', "Moeda", rec::constante("BRL")},
            {105, 119, '9', "Quantidade de moeda", rec::zeros()},
            {120, 134, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            {135, 154, 'X', "Nosso número", rec::brancos()},
            {155, 162, '9', "Data real", rec::zeros()},
            {163, 177, '9', "Valor real", rec::zeros()},
            std::move(Mensagem),
        },
        std::move(Finalidades),
        {
            {225, 226, 'X', "Tipo de conta do favorecido"},
            {227, 229, 'X', "Brancos", rec::brancos()},
            {230, 230, '9', "Aviso ao favorecido", rec::constante("0")},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
}

const rec::Registro& TabelaSegmentoA()
{
    static const rec::Registro r = CompoeSegmentoA("Segmento A", CamposContaFavorecidoA(),
                                                   {178, 217, 'X', "Mensagem", rec::brancos()},
                                                   {
                                                       {218, 219, '9', "Complemento do tipo de serviço"},
                                                       {220, 224, '9', "Finalidade do DOC ou TED"},
                                                   });
    return r;
}

// Final must cover positions 227 to 240. The CEP field cuts its value to 5 characters because
// PoeSegmentoB hands it the full CEP; the remaining three go into the complement field.
rec::Registro CompoeSegmentoB(std::string Nome, Campos Final)
{
    return CompoeRegistro(std::move(Nome), {
        CamposDetalhe('B'),
        {
            {15, 17, 'X', "Brancos", rec::brancos()},
            {18, 18, '9', "Tipo de inscrição do favorecido"},
            {19, 32, '9', "CNPJ do favorecido", rec::soDigitos() | rec::primeiros(14)},
            {33, 62, 'X', "Endereço do favorecido", rec::semAcentos() | rec::primeiros(30) | rec::maiusculas()},
            {63, 67, 'X', "Brancos", rec::brancos()},
            {68, 82, 'X', "Brancos", rec::brancos()},
            {83, 97, 'X', "Bairro do favorecido", rec::semAcentos() | rec::primeiros(15) | rec::maiusculas()},
            {98, 117, 'X', "Cidade do favorecido", rec::semAcentos() | rec::primeiros(20) | rec::maiusculas()},
            {118, 122, '9', "CEP do favorecido", rec::primeiros(5)},
            {123, 125, 'X', "Complemento do CEP do favorecido"},
            {126, 127, 'X', "UF do favorecido", rec::maiusculas()},
            {128, 135, '9', "Data de vencimento", rec::data("DDMMYYYY")},
            {136, 150, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            {151, 165, '9', "Abatimento", rec::emCentavos()},
            {166, 180, '9', "Descontos e abatimentos", rec::emCentavos()},
            {181, 195, '9', "Mora", rec::emCentavos()},
            {196, 210, '9', "Multa", rec::zeros()},
            {211, 225, 'X', "Documento do favorecido", rec::brancos()},
            {226, 226, '9', "Aviso", rec::constante("0")},
        },
        std::move(Final),
    });
}

const rec::Registro& TabelaSegmentoB()
{
    static const rec::Registro r = CompoeSegmentoB("Segmento B", {
        {227, 232, '9', "Zeros", rec::constante("000000")},
        {233, 240, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

// The barcode's positions, 18 to 61, are also written out as numbers in the errors that
// CodigoBarrasSegmentoJ raises. If the field moves, those numbers must follow.
const rec::Registro& TabelaSegmentoJ()
{
    static const rec::Registro r = CompoeRegistro("Segmento J", {
        CamposDetalhe('J'),
        {
            {15, 15, '9', "Movimento", rec::constante("0")},
            {16, 17, '9', "Instrução", rec::constante("00")},
            {18, 61, '9', "Código de barras", rec::semAcentos() | rec::maiusculas()},
            {62, 91, 'X', "Nome do cedente", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {92, 99, '9', "Data de vencimento", rec::data("DDMMYYYY")},
            {100, 114, '9', "Valor nominal", rec::emCentavos()},
            {115, 129, '9', "Descontos e abatimentos", rec::emCentavos()},
            {130, 144, '9', "Acréscimos", rec::emCentavos()},
            {145, 152, '9', std::string(campo::DataPagamento), rec::data("DDMMYYYY")},
            {153, 167, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            {168, 182, '9', "Quantidade de moeda", rec::zeros()},
            CampoNumeroPagamento(183),
            {203, 222, 'X', "Nosso número", rec::brancos()},
            {223, 224, '9', "Código da moeda"},
            {225, 230, 'X', "Brancos", rec::brancos()},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

// This record has the segment letter J as well; the constant "52" at 18-19 tells it apart from
// segment J. Final must cover 132 to 240, and Movimento is a parameter because it is a constant of
// the layout. Position 15 is blank here, where segment J has its movement.
rec::Registro CompoeSegmentoJ52(std::string Nome, std::string_view Movimento, Campos Final)
{
    const rec::Formato nome = rec::semAcentos() | rec::primeiros(40) | rec::maiusculas();
    return CompoeRegistro(std::move(Nome), {
        CamposDetalhe('J'),
        {
            {15, 15, 'X', "Brancos", rec::brancos()},
            {16, 17, '9', "Movimento", rec::constante(Movimento)},
            {18, 19, '9', "Registro opcional", rec::constante("52")},
            {20, 20, '9', "Tipo de inscrição do pagador"},
            {21, 35, '9', "Inscrição do pagador", rec::soDigitos() | rec::primeiros(15)},
            {36, 75, 'X', "Nome do pagador", nome},
            {76, 76, '9', "Tipo de inscrição do beneficiário"},
            {77, 91, '9', "Inscrição do beneficiário", rec::soDigitos() | rec::primeiros(15)},
            {92, 131, 'X', "Nome do beneficiário", nome},
        },
        std::move(Final),
    });
}

const rec::Registro& TabelaSegmentoJ52()
{
    const rec::Formato nome = rec::semAcentos() | rec::primeiros(40) | rec::maiusculas();
    static const rec::Registro r = CompoeSegmentoJ52("Segmento J-52", "00", {
        {132, 132, '9', "Tipo de inscrição do sacador avalista"},
        {133, 147, '9', "Inscrição do sacador avalista", rec::soDigitos() | rec::primeiros(15)},
        {148, 187, 'X', "Nome do sacador avalista", nome},
        {188, 240, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

namespace {

// Segment N around its tribute fields: 1-110 and 231-240.
rec::Registro segmentoNRegistros(std::string nome, Campos tributo)
{
    // tributo must cover positions 133 to 230 exactly, since the ranges on both sides of it are
    // fixed.
    return CompoeRegistro(std::move(nome), {
        CamposDetalhe('N'),
        {
            {15, 15, '9', "Movimento", rec::constante("0")},
            {16, 17, '9', "Instrução", rec::constante("00")},
            CampoNumeroPagamento(18),
            {38, 57, 'X', "Nosso número", rec::brancos()},
            {58, 87, 'X', "Nome do contribuinte", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {88, 95, '9', std::string(campo::DataPagamento), rec::data("DDMMYYYY")},
            {96, 110, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
        },
        // 111-132: revenue code and taxpayer, the same in every tribute.
        {
            {111, 116, 'X', "Código da receita", rec::primeiros(6)},
            {117, 118, '9', "Tipo de inscrição do contribuinte", rec::primeiros(2)},
            {119, 132, '9', "Inscrição do contribuinte", rec::soDigitos() | rec::primeiros(14)},
        },
        std::move(tributo),
        {{231, 240, 'X', "Ocorrências", rec::brancos()}},
    });
}

// 133-134: the tribute's code (the lot's modality).
rec::Campo campoCodigoTributoRegistros(char tipo = 'X')
{
    // The GARE layout asks for a numeric field and the others use the default. The DARJ layout has
    // no such field and starts with the state registration at 133.
    return {133, 134, tipo, "Código do tributo", rec::primeiros(2)};
}

} // namespace

const rec::Registro& TabelaSegmentoNDarf()
{
    static const rec::Registro r = segmentoNRegistros("Segmento N (DARF)", {
        campoCodigoTributoRegistros(),
        {135, 142, '9', "Período de apuração", rec::primeiros(8)},
        {143, 159, 'X', "Número de referência", rec::primeiros(17)},
        {160, 174, '9', "Valor principal", rec::emCentavos()},
        {175, 189, '9', "Multa", rec::emCentavos()},
        {190, 204, '9', "Juros e encargos", rec::emCentavos()},
        {205, 212, '9', "Data de vencimento", rec::data("DDMMYYYY")},
        {213, 230, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

// Two amounts make up this payment, the INSS value and the other entities' value. The monetary
// correction is sent as zeros, and the layout has no fields for fine or interest, which is why
// SegmentoN handles this modality on a path of its own.
Campos CamposTributoGps()
{
    return {
        campoCodigoTributoRegistros(),
        {135, 140, '9', "Competência", rec::primeiros(6)},
        {141, 155, '9', "Valor do INSS", rec::emCentavos()},
        {156, 170, '9', "Valor de outras entidades", rec::emCentavos()},
        {171, 185, '9', "Atualização monetária", rec::zeros()},
        {186, 230, 'X', "Brancos", rec::brancos()},
    };
}

const rec::Registro& TabelaSegmentoNGps()
{
    static const rec::Registro r = segmentoNRegistros("Segmento N (GPS)", CamposTributoGps());
    return r;
}

const rec::Registro& TabelaSegmentoNDarfSimples()
{
    // The percentage is a whole number of hundredths, so 6.00% is stored as 600. This layout has
    // no due date, unlike the DARF one.
    static const rec::Registro r = segmentoNRegistros("Segmento N (DARF Simples)", {
        campoCodigoTributoRegistros(),
        {135, 142, '9', "Período de apuração", rec::primeiros(8)},
        {143, 157, '9', "Receita bruta acumulada", rec::emCentavos()},
        {158, 164, '9', "Percentual sobre a receita bruta", rec::inteiro()},
        {165, 179, '9', "Valor principal", rec::emCentavos()},
        {180, 194, '9', "Multa", rec::emCentavos()},
        {195, 209, '9', "Juros e encargos", rec::emCentavos()},
        {210, 230, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

// Positions 133-134 belong to the state registration here, so SegmentoN must not put a tribute
// code for this modality.
Campos CamposTributoDarj()
{
    return {
        {133, 140, '9', "Inscrição estadual", rec::soDigitos() | rec::primeiros(8)},
        {141, 156, '9', "Documento de origem", rec::soDigitos() | rec::primeiros(16)},
        {157, 171, '9', "Valor principal", rec::emCentavos()},
        {172, 186, '9', "Atualização monetária", rec::zeros()},
        {187, 201, '9', "Juros e encargos", rec::emCentavos()},
        {202, 216, '9', "Multa", rec::emCentavos()},
        {217, 224, '9', "Data de vencimento", rec::data("DDMMYYYY")},
        {225, 230, '9', "Período ou parcela", rec::primeiros(6)},
    };
}

// Interest and fine have 14 positions here (202-215 and 216-229), one less than the 15 of the
// principal, so their largest amount is ten times smaller.
Campos CamposTributoGare()
{
    return {
        campoCodigoTributoRegistros('9'),
        {135, 142, '9', "Data de vencimento", rec::data("DDMMYYYY")},
        {143, 154, '9', "Inscrição estadual", rec::soDigitos() | rec::primeiros(12)},
        {155, 167, '9', "Dívida ativa", rec::soDigitos() | rec::primeiros(13)},
        {168, 173, '9', "Período de referência", rec::primeiros(6)},
        {174, 186, '9', "Parcela ou notificação", rec::soDigitos() | rec::primeiros(13)},
        {187, 201, '9', "Valor principal", rec::emCentavos()},
        {202, 215, '9', "Juros e encargos", rec::emCentavos()},
        {216, 229, '9', "Multa", rec::emCentavos()},
        {230, 230, 'X', "Brancos", rec::brancos()},
    };
}

// Covers positions 15 to 240, so it needs just the detail fields before it. Compared with
// TabelaSegmentoW it also has revenue code, taxpayer and FGTS identifier, which moves the seal
// from 179 to 217. The taxpayer's number keeps letters as well as digits.
Campos CamposFgtsSegmentoW()
{
    return {
        {15, 15, '9', "Número do registro complementar", rec::constante("1")},
        {16, 16, '9', "Uso das informações complementares", rec::constante("1")},
        {17, 96, 'X', "Informações complementares 1", rec::brancos()},
        {97, 176, 'X', "Informações complementares 2", rec::brancos()},
        {177, 178, '9', "Identificador do tributo", rec::constante("01")},
        {179, 184, 'X', "Código da receita", rec::primeiros(6)},
        {185, 186, 'X', "Tipo de inscrição do contribuinte", rec::primeiros(2)},
        {187, 200, 'X', "Inscrição do contribuinte", rec::letrasEDigitos() | rec::primeiros(14)},
        {201, 216, 'X', "Identificador do FGTS", rec::primeiros(16)},
        {217, 225, '9', "Lacre do FGTS", rec::primeiros(9)},
        {226, 227, '9', "Dígito do lacre do FGTS", rec::primeiros(2)},
        {228, 230, 'X', "Brancos", rec::brancos()},
        {231, 240, 'X', "Ocorrências", rec::brancos()},
    };
}

const rec::Registro& TabelaSegmentoNDarj()
{
    static const rec::Registro r = segmentoNRegistros("Segmento N (DARJ)", CamposTributoDarj());
    return r;
}

const rec::Registro& TabelaSegmentoNGare()
{
    static const rec::Registro r = segmentoNRegistros("Segmento N (GARE-SP)", CamposTributoGare());
    return r;
}

const rec::Registro& TabelaSegmentoO()
{
    // Nosso número is a real field here, filled by SegmentoO, while segments A, J and N leave it
    // blank. The barcode's positions 18 to 61 are repeated in the error of CodigoBarrasSegmentoO.
    static const rec::Registro r = CompoeRegistro("Segmento O", {
        CamposDetalhe('O'),
        {
            {15, 15, '9', "Movimento", rec::constante("0")},
            {16, 17, '9', "Instrução", rec::constante("00")},
            {18, 61, 'X', "Código de barras", rec::primeiros(44) | rec::semAcentos() | rec::maiusculas()},
            {62, 91, 'X', "Nome do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {92, 99, '9', "Data de vencimento", rec::data("DDMMYYYY")},
            {100, 107, '9', "Data de pagamento do documento", rec::data("DDMMYYYY")},
            {108, 122, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            CampoNumeroPagamento(123),
            {143, 162, 'X', "Nosso número", rec::primeiros(20)},
            {163, 230, 'X', "Brancos", rec::brancos()},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoW()
{
    // The bank field is cut to 3 characters because SegmentoW fills it from the payment batch and
    // not from the parameters.
    static const rec::Registro r = CompoeRegistro("Segmento W", {
        CamposDetalhe('W', rec::primeiros(3)),
        {
            {15, 15, '9', "Número do registro complementar", rec::constante("1")},
            {16, 16, '9', "Uso das informações complementares", rec::constante("1")},
            {17, 96, 'X', "Informações complementares 1", rec::brancos()},
            {97, 176, 'X', "Informações complementares 2", rec::brancos()},
            {177, 178, '9', "Identificador do tributo", rec::constante("01")},
            {179, 187, '9', "Lacre do FGTS", rec::primeiros(9)},
            {188, 189, '9', "Dígito do lacre do FGTS", rec::primeiros(2)},
            {190, 230, 'X', "Brancos", rec::brancos()},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaTrailerLote()
{
    // The sum has 18 positions, 24 to 41, against 15 for a single payment, to leave room for the
    // total of a whole lot.
    static const rec::Registro r = CompoeRegistro("Trailer de lote", {
        CamposControle('5'),
        {
            {9, 17, 'X', "Brancos", rec::brancos()},
            {18, 23, '9', std::string(campo::QtdeRegistrosLote), rec::inteiro()},
            {24, 41, '9', std::string(campo::SomaValores), rec::emCentavos()},
            {42, 59, '9', "Soma das quantidades de moeda", rec::zeros()},
            {60, 65, '9', "Número do aviso de débito", rec::constante("000000")},
            {66, 230, 'X', "Brancos", rec::brancos()},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaTrailerArquivo()
{
    // The lot is the constant "9999", so PoeControle is called without a lot. The number of lots
    // has no integer format, unlike the record count, because it is read from a column.
    static const rec::Registro r = CompoeRegistro("Trailer de arquivo", {
        CamposControle('9', "9999"),
        {
            {9, 17, 'X', "Brancos", rec::brancos()},
            {18, 23, '9', std::string(campo::QtdeLotes)},
            {24, 29, '9', std::string(campo::QtdeRegistros), rec::inteiro()},
            {30, 35, '9', "Contas para conciliação", rec::constante("000000")},
            {36, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

// ---- Records ----

std::string HeaderArquivo(const Remessa& Remessa)
{
    // Reads bank name, layout version and density from the parameters and hands them to the
    // overload below, which a caller with other values for these three can use directly.
    const db::DataSet& p = Remessa.Parametro;
    return HeaderArquivo(Remessa, ValorColuna(p, "BANCO"), ValorColuna(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"),
                         ValorColuna(p, "DENSIDADE_GRAVACAO_PAGFOR"));
}

std::string HeaderArquivo(const Remessa& Remessa, rec::ValorCampo NomeBanco, rec::ValorCampo VersaoLeiaute,
                          rec::ValorCampo Densidade)
{
    const db::DataSet& p = Remessa.Parametro;
    rec::Linha l(TabelaHeaderArquivo());
    PoeControle(l, Remessa, nullptr);
    PoeInscricaoEmpresa(l, Remessa);
    PoeContaEmpresa(l, Remessa);
    // Date and time come from the same Agora, so a file made around midnight does not pair one
    // day's date with the next day's time. The reserved field says "PIX" when REMESSA_PIX reads as
    // the number 1; a null or a text that is not a number leaves it blank.
    l.poe("Convênio", ValorColuna(p, "codigo_convenio_pagamento"))
        .poe("Nome da empresa", ValorColuna(p, "razao_social_empresa"))
        .poe("Nome do banco", std::move(NomeBanco))
        .poe("Data de geração", Remessa.Agora)
        .poe("Hora de geração", Remessa.Agora)
        .poe("Sequência do arquivo", ValorColuna(Remessa.Pagamento, "numero_pagamento"))
        .poe("Versão do leiaute do arquivo", std::move(VersaoLeiaute))
        .poe("Densidade de gravação", std::move(Densidade))
        .poe("Reservado ao banco",
             numeroRegistros(TextoColuna(Remessa.Pagamento, "REMESSA_PIX")) == 1 ? "PIX" : "");
    return l.monta("Arquivo");
}

std::string HeaderLote(const Remessa& Remessa, const db::DataSet& Lote)
{
    const db::DataSet& p = Remessa.Parametro;
    const std::string contexto = "Lote " + TextoColuna(Lote, "numero_lote");
    const std::string modalidade = TextoColuna(Lote, "modalidade_pagamento");
    // Settled before the line is filled, so a lot whose modality has no version stops with an
    // error here and no header is made.
    const std::string versao = VersaoLoteOuRecusa(
        TabelaHeaderLote(), Lote, modalidade,
        VersaoLeiauteLote(modalidade, TextoColuna(p, "codigo_banco"), TextoColuna(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR")));
    const bool credito = modalidadeCreditoRegistros(aparaRegistros(modalidade));
    rec::Linha l(TabelaHeaderLote());
    PoeHeaderLote(l, Remessa, Lote);
    // PoeHeaderLote leaves these two fields to its caller, because they depend on the layout in
    // use. The payment form is "01" for credits and blank for the other modalities.
    l.poe("Versão do leiaute do lote", versao).poe("Forma de pagamento do serviço", credito ? "01" : "");
    return l.monta(contexto);
}

// Fills the lot header's fields whose source does not depend on the version. The table behind
// Linha must have each of these titles. The service type comes from the lot's finalidade_doc, and
// the company's data from the parameters.
void PoeHeaderLote(rec::Linha& Linha, const Remessa& Remessa, const db::DataSet& Lote)
{
    const db::DataSet& p = Remessa.Parametro;
    PoeControle(Linha, Remessa, &Lote);
    PoeInscricaoEmpresa(Linha, Remessa);
    PoeContaEmpresa(Linha, Remessa);
    Linha.poe("Tipo de serviço", ValorColuna(Lote, "finalidade_doc"))
        .poe("Forma de lançamento", ValorColuna(Lote, "modalidade_pagamento"))
        .poe("Convênio", ValorColuna(p, "codigo_convenio_pagamento"))
        .poe("Nome da empresa", ValorColuna(p, "razao_social_empresa"))
        .poe("Endereço da empresa", ValorColuna(p, "endereco"))
        .poe("Cidade da empresa", ValorColuna(p, "cidade"))
        .poe("CEP da empresa", ValorColuna(p, "cep"))
        .poe("Complemento do CEP da empresa", ValorColuna(p, "complemento_cep"))
        .poe("UF da empresa", ValorColuna(p, "uf"));
}

std::string SegmentoA(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string modalidade = aparaRegistros(TextoColuna(Lote, "modalidade_pagamento"));
    std::string tipoConta;
    // Just these two modalities state the payee's account type; the field stays blank for the
    // rest. Types "02" and "12" give "PP", and other values, a blank one included, give "CC".
    if (modalidade == "41" || modalidade == "43") {
        const std::string t = aparaRegistros(TextoColuna(a, "TIPO_CONTA_TITULO_PAGAR"));
        tipoConta = t == "02" || t == "12" ? "PP" : "CC";
    }
    // Trimmed before it is split: an untrimmed " 7" would put a blank in the first digit field and
    // 7 in the second.
    const std::string digitoConta = aparaRegistros(TextoColuna(a, "DIGITO_CONTA_CORRENTE"));
    rec::Linha l(TabelaSegmentoA());
    PoeDetalhe(l, Remessa, Lote, Item);
    l.poe("Câmara de compensação", ValorColuna(a, "CODIGO_COMPENSACAO"))
        .poe("Banco do favorecido", ValorColuna(a, "CODIGO_BANCO_FORNECEDOR"))
        .poe("Agência do favorecido", ValorColuna(a, "CODIGO_AGENCIA_FORNECEDOR"))
        .poe("Dígito da agência do favorecido", ValorColuna(a, "DIGITO_AGENCIA_FORNECEDOR"))
        .poe("Conta do favorecido", ValorColuna(a, "CONTA_CORRENTE"))
        .poe("Dígito da conta do favorecido", CaractereTexto(digitoConta, 0))
        .poe("Segundo dígito da conta do favorecido", CaractereTexto(digitoConta, 1))
        .poe("Nome do favorecido", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe(campo::NumeroPagamento, NumeroPagamento(a))
        .poe(campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe("Complemento do tipo de serviço", ValorColuna(a, "COMP_TIPO_SERVICO"))
        .poe("Finalidade do DOC ou TED", ValorColuna(a, "FINALIDADE_DOC"))
        .poe("Tipo de conta do favorecido", tipoConta);
    return l.monta(ContextoItem(a));
}

std::string SegmentoB(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    rec::Linha l(TabelaSegmentoB());
    PoeSegmentoB(l, Remessa, Lote, Item);
    return l.monta(ContextoItem(Item.Arquivo));
}

// Fills positions 1 to 226 of a segment B. The range given as Final to CompoeSegmentoB is left to
// the caller, so one filling serves layouts with different endings.
void PoeSegmentoB(rec::Linha& Linha, const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    // Relies on a text of eight digits. With "12345678" the CEP field keeps "12345" through its
    // own format, and the complement gets "678" from substr; a text shorter than five characters
    // would make substr throw.
    const std::string cep = Numero8Digitos(TextoColuna(a, "CEP_FORNECEDOR"));
    PoeDetalhe(Linha, Remessa, Lote, Item);
    Linha.poe("Tipo de inscrição do favorecido", TipoInscricaoColuna(a, "TIPO_PESSOA_FAVORECIDO"))
        .poe("CNPJ do favorecido", ValorColuna(a, "CNPJ_FAVORECIDO"))
        .poe("Endereço do favorecido", ValorColuna(a, "ENDERECO_FORNECEDOR"))
        .poe("Bairro do favorecido", ValorColuna(a, "BAIRRO_FORNECEDOR"))
        .poe("Cidade do favorecido", ValorColuna(a, "CIDADE_FORNECEDOR"))
        .poe("CEP do favorecido", cep)
        .poe("Complemento do CEP do favorecido", cep.substr(5, 3))
        .poe("UF do favorecido", ValorColuna(a, "UF_FORNECEDOR"))
        .poe("Data de vencimento", DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe("Abatimento", rec::Centavos{CentavosColuna(a, "ABATIMENTO")})
        .poe("Descontos e abatimentos", rec::Centavos{Item.Valores.Deducoes})
        .poe("Mora", rec::Centavos{CentavosColuna(a, "VALOR_MORA")});
}

std::string SegmentoJ(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    // Works out the barcode and leaves the record to SegmentoJComCodigo, so a caller that already
    // has a code can use that function and skip the calculation. An invalid code or due date
    // raises its error before the line is started.
    return SegmentoJComCodigo(Remessa, Lote, Item, CodigoBarrasSegmentoJ(Item));
}

std::string SegmentoJComCodigo(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item, const std::string& CodigoBarras)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoJ());
    PoeDetalhe(l, Remessa, Lote, Item);
    l.poe("Código de barras", CodigoBarras)
        .poe("Nome do cedente", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe("Data de vencimento", DataColuna(a, "DATA_VENCIMENTO_ORIGINAL"))
        .poe("Valor nominal", rec::Centavos{Item.Valores.Nominal})
        .poe("Descontos e abatimentos", rec::Centavos{Item.Valores.Deducoes})
        .poe("Acréscimos", rec::Centavos{Item.Valores.Acrescimos})
        .poe(campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(campo::NumeroPagamento, NumeroPagamento(a))
        .poe("Código da moeda", ValorColuna(a, "CODIGO_INDICE"));
    return l.monta(ContextoItem(a));
}

// Covers payer and beneficiary, the part up to position 131 that layouts made by CompoeSegmentoJ52
// share. What stands in Final is put by the caller, as SegmentoJ52 does with the guarantor.
void PoeSegmentoJ52(rec::Linha& Linha, const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    PoeDetalhe(Linha, Remessa, Lote, Item);
    Linha.poe("Tipo de inscrição do pagador", TipoInscricaoColuna(a, "TIPO_PESSOA_PAGADOR"))
        .poe("Inscrição do pagador", ValorColuna(a, "CNPJ_CPF_PAGADOR"))
        .poe("Nome do pagador", ValorColuna(a, "RAZAO_SOCIAL_PAGADOR"))
        .poe("Tipo de inscrição do beneficiário", TipoInscricaoColuna(a, "TIPO_PESSOA_FAVORECIDO"))
        .poe("Inscrição do beneficiário", ValorColuna(a, "CNPJ_FAVORECIDO"))
        .poe("Nome do beneficiário", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"));
}

std::string SegmentoJ52(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoJ52());
    PoeSegmentoJ52(l, Remessa, Lote, Item);
    l.poe("Tipo de inscrição do sacador avalista", TipoInscricaoColuna(a, "TIPO_PESSOA_SACADOR"))
        .poe("Inscrição do sacador avalista", ValorColuna(a, "CNPJ_CPF_SACADOR"))
        .poe("Nome do sacador avalista", ValorColuna(a, "RAZAO_SOCIAL_SACADOR"));
    return l.monta(ContextoItem(a));
}

std::string SegmentoN(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string modalidade = aparaRegistros(TextoColuna(Lote, "modalidade_pagamento"));
    const bool gare = UmDos(modalidade, {"22", "23", "24"});
    // The table decides which titles exist, so each branch further down puts just the fields of
    // its own table. Modalities 22, 23 and 24 share the GARE layout and differ in the tribute code
    // written.
    const rec::Registro* tabela = modalidade == "16"   ? &TabelaSegmentoNDarf()
                                  : modalidade == "17" ? &TabelaSegmentoNGps()
                                  : modalidade == "18" ? &TabelaSegmentoNDarfSimples()
                                  : modalidade == "21" ? &TabelaSegmentoNDarj()
                                  : gare               ? &TabelaSegmentoNGare()
                                                       : nullptr;
    // A modality without a table stops here, before the pointer is used.
    if (!tabela)
        throw rec::ErroTabela("O segmento N não tem campos para a modalidade de pagamento \"" + modalidade + "\".");
    const std::string contexto = ContextoItem(a);
    const std::int64_t total = Item.Valores.Valor;
    const std::int64_t outras = CentavosColuna(a, "VALOR_OUTRAS_ENTIDADES");
    // DARJ has no field for the other entities: its interest is the late interest alone.
    const PartesTributo partes = PartesTributoItem(Item, modalidade != "21");
    const std::int64_t multa = partes.Multa, juros = partes.Juros;

    rec::Linha l(*tabela);
    PoeDetalhe(l, Remessa, Lote, Item);
    l.poe(campo::NumeroPagamento, NumeroPagamento(a))
        .poe("Nome do contribuinte", ValorColuna(a, "NOME_CONTRIBUINTE"))
        .poe(campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::ValorPagamento, rec::Centavos{total})
        .poe("Código da receita", ValorColuna(a, "CODIGO_RECEITA_TRIBUTO"))
        .poe("Tipo de inscrição do contribuinte", ValorColuna(a, "TIPO_CONTRIBUINTE"))
        .poe("Inscrição do contribuinte", ValorColuna(a, "ID_CONTRIBUINTE"));
    // The DARJ layout has no field with this title.
    if (modalidade != "21")
        l.poe("Código do tributo", modalidade);
    // Leaves before principal, fine and interest, which this layout lacks. A payment of 1,000.00
    // with 150.00 for other entities is written as 850.00 INSS and 150.00 other entities.
    if (modalidade == "17") {
        // The INSS value and the other entities' value add up to what the bank debits.
        l.poe("Competência", ValorColuna(a, "EXERCICIO"))
            .poe("Valor do INSS", rec::Centavos{total - outras})
            .poe("Valor de outras entidades", rec::Centavos{outras});
        return l.monta(contexto);
    }
    // Principal, fine and interest add up to what the bank debits.
    const std::int64_t principal = partes.Principal;
    l.poe("Valor principal", rec::Centavos{principal})
        .poe("Multa", rec::Centavos{multa})
        .poe("Juros e encargos", rec::Centavos{juros});
    if (modalidade == "21") {
        l.poe("Inscrição estadual", ValorColuna(a, "INSCRICAO_ESTADUAL_TRIBUTO"))
            .poe("Documento de origem", ValorColuna(a, "NUMERO_TITULO"))
            .poe("Data de vencimento", DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
            .poe("Período ou parcela", ValorColuna(a, "EXERCICIO"));
        return l.monta(contexto);
    }
    if (gare) {
        l.poe("Data de vencimento", DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
            .poe("Inscrição estadual", ValorColuna(a, "INSCRICAO_ESTADUAL_TRIBUTO"))
            .poe("Dívida ativa", ValorColuna(a, "CODIGO_DIVIDA_ATIVA"))
            .poe("Período de referência", ValorColuna(a, "EXERCICIO"))
            .poe("Parcela ou notificação", ValorColuna(a, "NUMERO_PARCELA_NOTIFICACAO"));
        return l.monta(contexto);
    }
    // Only modalities 16 and 18 get this far; GPS, DARJ and GARE have already returned.
    l.poe("Período de apuração", ValorColuna(a, "EXERCICIO"));
    if (modalidade == "16") {
        l.poe("Número de referência", ValorColuna(a, "NUMERO_REFERENCIA_TRIBUTO"))
            .poe("Data de vencimento", DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"));
        return l.monta(contexto);
    }
    // DARF Simples: the principal's share of the gross revenue in hundredths of a percent, a half
    // going to the even neighbour.
    const std::int64_t receita = CentavosColuna(a, "VALOR_RECEITA_BRUTA_ACUMULADA");
    // Without a revenue there is nothing to divide by, so the item is refused with the position of
    // the percentage field instead of being sent with a percentage of zero.
    if (receita <= 0) {
        const rec::Campo& c = tabela->campo("Percentual sobre a receita bruta");
        throw rec::ErroCampo(contexto, tabela->nome(), c.inicio, c.fim, c.titulo,
                             "a receita bruta acumulada não é maior que zero");
    }
    // A principal of 600.00 on a revenue of 10,000.00 gives 60,000 x 10,000 / 1,000,000 = 600,
    // that is 6.00%.
    l.poe("Receita bruta acumulada", rec::Centavos{receita})
        .poe("Percentual sobre a receita bruta", PercentualReceitaBruta(principal, receita));
    return l.monta(contexto);
}

// The principal is what remains of the payment after fine and interest, so the three add up to the
// amount debited to the cent. With 1,100.00 paid, a fine of 20.00, late interest of 30.00 and
// 50.00 for other entities, the interest is 80.00 and the principal 1,000.00; without the other
// entities they are 30.00 and 1,050.00.
PartesTributo PartesTributoItem(const Item& Item, bool ComOutrasEntidades)
{
    const db::DataSet& a = Item.Arquivo;
    PartesTributo p;
    p.Multa = CentavosColuna(a, "MULTA");
    p.Juros = CentavosColuna(a, "VALOR_MORA") + (ComOutrasEntidades ? CentavosColuna(a, "VALOR_OUTRAS_ENTIDADES") : 0);
    p.Principal = Item.Valores.Valor - p.Multa - p.Juros;
    return p;
}

std::string SegmentoO(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoO());
    PoeDetalhe(l, Remessa, Lote, Item);
    // The barcode is taken from its column as it stands. Unlike segment J, nothing is composed
    // here from parts, and both dates come from the boleto's own columns.
    l.poe("Código de barras", ValorColuna(a, "CODIGO_BARRA_BOLETO"))
        .poe("Nome do favorecido", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe("Data de vencimento", DataColuna(a, "DATA_VENCIMENTO_BOLETO"))
        .poe("Data de pagamento do documento", DataColuna(a, "DATA_PAGAMENTO_BOLETO"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(campo::NumeroPagamento, NumeroPagamento(a))
        .poe("Nosso número", ValorColuna(a, "NOSSO_NUMERO"));
    return l.monta(ContextoItem(a));
}

std::string SegmentoW(const Remessa& Remessa, const db::DataSet& Lote, const Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoW());
    // Must come before the next calls: it also puts a bank code, which the poe of campo::Banco
    // below then replaces.
    PoeDetalhe(l, Remessa, Lote, Item);
    // The batch's bank, not the paying account's.
    l.poe(campo::Banco, ValorColuna(Remessa.Pagamento, "codigo_banco"))
        .poe("Lacre do FGTS", ValorColuna(a, "NUMERO_LACRE_CONECT_SOCIAL"))
        .poe("Dígito do lacre do FGTS", ValorColuna(a, "DIGITO_LACRE_CONECT_SOCIAL"));
    return l.monta(ContextoItem(a));
}

// The count and the sum come from the caller, which keeps them while it writes the lot; nothing is
// counted again here. The sum is in cents, to match the integer amounts of the segments.
std::string TrailerLote(const Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                        std::int64_t SomaCentavos)
{
    rec::Linha l(TabelaTrailerLote());
    PoeControle(l, Remessa, &Lote);
    l.poe(campo::QtdeRegistrosLote, QtdeRegistros).poe(campo::SomaValores, rec::Centavos{SomaCentavos});
    return l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
}

std::string TrailerArquivo(const Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros)
{
    rec::Linha l(TabelaTrailerArquivo());
    PoeControle(l, Remessa, nullptr);
    // The number of lots is a column of the lot's dataset, so Lote must stand on a row when this
    // is called, even though the trailer belongs to the whole file. The record count is the
    // caller's.
    l.poe(campo::QtdeLotes, ValorColuna(Lote, "qtde_lotes")).poe(campo::QtdeRegistros, QtdeRegistros);
    return l.monta("Arquivo");
}

} // namespace orbek::cnab240
