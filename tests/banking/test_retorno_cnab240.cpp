// The CNAB 240 return readers (any bank and Banco do Brasil, Bradesco, Banco Real) on the return
// screen's double: which details make rows and with which IDs, the fields of each segment and
// variant, the situation, transfers, failures that leave nothing half read, one lookup per file,
// and the round trip of a file composed with the remittance records through the bank simulator.
#include "banking/chave_citibank.h"
#include "banking/returns/leitura_retorno_cnab240.h"
#include "platform/db/errors.h"
#include "platform/records/record_file.h"
#include "tests/banking/cenario_cnab240.h"
#include "tests/banking/cenario_retorno240.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/support/simulador_pagamento_banco.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <optional>

namespace orbek::test {

namespace {

using retorno::VarianteCnab240;

Linha240 registroRetorno(char tipo) { return Linha240().poe(1, "237").poe(8, std::string(1, tipo)); }
Linha240 loteRetorno(const std::string& forma) { return registroRetorno('1').poe(4, "0001").poe(12, forma); }

Linha240 detalheRetorno(char segmento, const std::string& numero, const std::string& codigos = "00") {
    Linha240 l = registroRetorno('3');
    l.poe(14, std::string(1, segmento)).poe(231, codigos);
    switch (segmento) {
        case 'A':
            l.poe(21, "001").poe(24, "04321").poe(29, "0").poe(30, "000000098765").poe(42, "1")
                .poe(44, "FAVORECIDO A").poe(74, numero).poe(94, "16032026").poe(120, "000000000099999")
                .poe(155, "17032026").poe(163, "000000000012345");
            break;
        case 'J':
            l.poe(15, "0").poe(18, "34191790010104351004791020150008291070026000").poe(62, "CEDENTE J")
                .poe(92, "20032026").poe(145, "18032026").poe(153, "000000000050000").poe(183, numero);
            break;
        case 'O':
            l.poe(15, "0").poe(18, "35691234567890123456712345678901").poe(62, "CONCESSIONARIA O")
                .poe(92, "21032026").poe(100, "19032026").poe(108, "000000000007550").poe(123, numero);
            break;
        default:
            l.poe(15, "0").poe(18, numero).poe(58, "CONTRIBUINTE N").poe(88, "20032026").poe(96, "000000000120000");
            break;
    }
    return l;
}

// A file of header, lot header, the details, lot trailer and file trailer.
std::vector<std::string> arquivoRetorno(const std::vector<std::string>& detalhes, const std::string& forma = "03") {
    return arquivoRetorno240(registroRetorno('0').poe(143, "2"), loteRetorno(forma), detalhes);
}

} // namespace

// Items 8171 to 8175 of titles 8271 to 8275 (modalities 8371 to 8375), 8175 already returned;
// transfer 8171, whose key is also an item's; item 8176 of bank 356's batch.
class RetornoCnab240Test : public LeituraRetornoTest {
protected:
    static void SetUpTestSuite() {
        // Once per run of the executable: a repeated run finds the rows in place.
        static bool preparado = false;
        if (!preparado) {
            preparado = true;
            preparaItensRetorno(8270, 8370, 8170, 8071, "8171");
        }
        conectaRetorno();
    }

    // Writes the lines (CR LF, or LF alone) and reads them with the variant into the screen;
    // Banco Real's reader is given the file as bank 356 writes it.
    void le(VarianteCnab240 variante, std::vector<std::string> linhas, const char* fim = "\r\n") {
        if (variante == VarianteCnab240::Real)
            for (std::string& l : linhas)
                if (l.size() >= 3) l.replace(0, 3, "356");
        leCom([variante](TF_Processar_Retorno& t) { retorno::LeRetornoCnab240(t, variante); }, linhas, fim);
    }
};

// Citibank's company document number: an item's key as it is, a transfer's after a 9; read back,
// only a number of 15 significant digits starting with 9 is a transfer, whatever the bank's padding.
TEST(ChaveCitibank, ATransfersKeyCarriesItsMarkAndOnlyItComesBackAsATransfer) {
    const struct {
        const char* chave;
        bool transferencia;
        std::optional<std::string> documento;
    } escritos[] = {
        {"780206", false, "000000000780206"},
        {"780206", true, "900000000780206"},
        {" 12 ", false, "000000000000012"},
        {"12345678901234", true, "912345678901234"},
        {"123456789012345", false, std::nullopt},
        {"", true, std::nullopt},
        {"12A", false, std::nullopt},
    };
    for (const auto& e : escritos)
        EXPECT_EQ(citibank::DocumentoEmpresaCitibank(e.chave, e.transferencia), e.documento) << e.chave;
    const std::pair<const char*, std::optional<std::string>> lidos[] = {
        {"900000000780206", "000000000780206"},
        {"00000900000000780206", "000000000780206"},
        {"000000000780206", std::nullopt},
        {"90000000078020", std::nullopt},
        {"000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [digitos, transferencia] : lidos)
        EXPECT_EQ(citibank::TransferenciaDoDocumentoCitibank(digitos), transferencia) << digitos;
}

TEST_F(RetornoCnab240Test, SelectedDetailsNumberTheRowsAndOnlyMatchesMakeRows) {
    // A matched, A unmatched, the J-52 complement (no ID), J matched, B and W passed over, an item
    // already returned, O and N matched.
    const std::vector<std::string> linhas = arquivoRetorno({
        detalheRetorno('A', "D8171"), detalheRetorno('B', ""), detalheRetorno('A', "D9999"),
        Linha240(detalheRetorno('J', "")).poe(15, " ").poe(18, "52"), detalheRetorno('J', "D8172"),
        detalheRetorno('W', ""), detalheRetorno('A', "D8175"), detalheRetorno('O', "D8173"),
        detalheRetorno('N', "D8174")});
    for (const char* fim : {"\r\n", "\n"}) {
        tela->processaHabilitado = false;
        le(VarianteCnab240::Generica, linhas, fim);
        EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1", "3", "5", "6"}));
        EXPECT_EQ(coluna("NUMERO_TITULO"), (std::vector<std::string>{"8271", "8272", "8273", "8274"}));
        EXPECT_EQ(coluna("ID_TITULO_PAGAR_MODALIDADE"), (std::vector<std::string>{"8371", "8372", "8373", "8374"}));
        EXPECT_EQ(coluna("FORMA_PAGAMENTO"), (std::vector<std::string>{"3", "3", "3", "3"}));
        EXPECT_EQ(coluna("TIPO"), (std::vector<std::string>{"D", "D", "D", "D"}));
        EXPECT_EQ(coluna("CODIGO_BANCO"), (std::vector<std::string>{"237", "237", "237", "237"}));
        EXPECT_EQ(tela->Q_Retorno().RecNo(), 1);
        EXPECT_TRUE(tela->processaHabilitado);
        EXPECT_EQ(tela->label8, "Confirmação de Pagamentos");
        EXPECT_EQ(tela->ConfirmacaoAgendamento, 0);
    }
    // Banco Real reads the J-52 line as a J: it takes an ID even without a match.
    le(VarianteCnab240::Real, arquivoRetorno({detalheRetorno('A', "8171"), Linha240(detalheRetorno('J', "")).poe(15, " ").poe(18, "52"),
                                              detalheRetorno('J', "8172")}));
    EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1", "3"}));
    // An empty file is refused naming its line: nothing to process.
    esperaRecusa([&] { le(VarianteCnab240::Generica, {}); }, "Linha 1 do arquivo retorno: o arquivo está vazio");
}

// The rows of a file of every segment, a name longer than its column (in Windows-1252, cut to 26
// characters) and an item already returned come out of the screen as they did when each row was
// posted field by field, in the generic and Bradesco variants.
TEST_F(RetornoCnab240Test, RowsComeOutAsPostedFieldByField) {
    const std::string nome30 = "CONCEI\xC7\xC3O AGROPECUARIA RIO VERDE";
    const std::vector<std::string> linhas = arquivoRetorno({
        detalheRetorno('A', "D8171"), detalheRetorno('A', "D9999"), Linha240(detalheRetorno('J', "D8172")).poe(62, nome30.substr(0, 30)),
        detalheRetorno('A', "D8175"), detalheRetorno('O', "D8173"), detalheRetorno('N', "D8174"), detalheRetorno('A', "T8171")});
    for (const VarianteCnab240 v : {VarianteCnab240::Generica, VarianteCnab240::Bradesco}) {
        SCOPED_TRACE(static_cast<int>(v));
        EXPECT_EQ(confereLinhaALinha([v](TF_Processar_Retorno& t) { retorno::LeRetornoCnab240(t, v); }, linhas), 5);
    }
}

TEST_F(RetornoCnab240Test, FieldsOfEachSegmentAndVariant) {
    struct Caso {
        const char* rotulo;
        VarianteCnab240 variante;
        std::string detalhe;
        std::map<std::string, std::string> esperado;  // column -> text ("" = null); no columns = no row
    };
    const std::string nome30 = "AGROPECUARIA RIO VERDE LTDA ME";
    const Caso casos[] = {
        {"A: account, actual amount and date, paid", VarianteCnab240::Generica, detalheRetorno('A', "D8171"),
         {{"BANCO", "1"}, {"AGENCIA", "04321"}, {"DIGITO_AGENCIA", "0"}, {"CONTA_CORRENTE", "98765"},
          {"DIGITO_CONTA_CORRENTE", "1"}, {"CAMPO_TOTAL", "1/04321-0/98765-1"}, {"FORNECEDOR", "FAVORECIDO A"},
          {"NUMERO_PAGAMENTO", "8171"}, {"VALOR_DOCUMENTO", "123,45"}, {"VALOR_PAGAMENTO", "123,45"},
          {"DATA_VENCIMENTO", "16/03/2026"}, {"DATA_PAGAMENTO", "17/03/2026"}, {"SITUACAO", "OK"},
          {"AGENDAMENTO", "0"}, {"TIPO_DOCUMENTO", "0"}, {"IR1", "00"}, {"IR2", ""}}},
        {"the generic reader keeps the 20 digits", VarianteCnab240::Generica,
         detalheRetorno('A', "00000000000000008171"), {{"NUMERO_PAGAMENTO", "00000000000000008171"}}},
        {"Bradesco shows the key as a number", VarianteCnab240::Bradesco, detalheRetorno('A', "00000000000000008171"),
         {{"NUMERO_PAGAMENTO", "8171"}, {"NUMERO_TITULO", "8271"}}},
        {"Real: A's scheduled date and amount to pay", VarianteCnab240::Real, detalheRetorno('A', "8171"),
         {{"NUMERO_PAGAMENTO", "8171"}, {"VALOR_PAGAMENTO", "999,99"}, {"DATA_VENCIMENTO", "16/03/2026"},
          {"DATA_PAGAMENTO", "16/03/2026"}, {"SITUACAO", "OK"}}},
        {"Real: a letter among the key's digits matches nothing", VarianteCnab240::Real, detalheRetorno('A', "81O1"), {}},
        {"generic: a key without digits matches nothing", VarianteCnab240::Generica, detalheRetorno('A', "DX"), {}},
        {"J: bank and name only", VarianteCnab240::Generica, detalheRetorno('J', "D8172", "AE"),
         {{"BANCO", "341"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "341/CEDENTE J"},
          {"VALOR_PAGAMENTO", "500"}, {"DATA_VENCIMENTO", "20/03/2026"}, {"SITUACAO", "REJEITADO"},
          {"DATA_PAGAMENTO", ""}, {"AGENDAMENTO", "0"}, {"IR1", "AE"}}},
        {"J with 52 in 18-19 and a movement type: read by the generic reader", VarianteCnab240::Generica,
         Linha240(detalheRetorno('J', "D8172")).poe(18, "52"), {{"BANCO", "521"}}},
        {"... and passed over by Bradesco's", VarianteCnab240::Bradesco, Linha240(detalheRetorno('J', "D8172")).poe(18, "52"), {}},
        {"O of bank 356: agency and account from the barcode", VarianteCnab240::Generica, detalheRetorno('O', "D8173"),
         {{"BANCO", "356"}, {"AGENCIA", "7123"}, {"CONTA_CORRENTE", "4567890"}, {"DIGITO_AGENCIA", ""},
          {"DIGITO_CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "356/7123-/4567890-"}, {"VALOR_PAGAMENTO", "75,5"},
          {"DATA_PAGAMENTO", "19/03/2026"}}},
        {"O of another bank: the bank and the name", VarianteCnab240::Generica,
         Linha240(detalheRetorno('O', "D8173")).poe(18, "237"),
         {{"BANCO", "237"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "237/CONCESSIONARIA O"}}},
        {"N: the detail's bank, one date for both", VarianteCnab240::Generica, detalheRetorno('N', "D8174", "BD"),
         {{"BANCO", "237"}, {"CAMPO_TOTAL", "237/-/-"}, {"DATA_VENCIMENTO", "20/03/2026"},
          {"DATA_PAGAMENTO", "20/03/2026"}, {"VALOR_PAGAMENTO", "1200"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}}},
        {"scheduled at Banco Real: OK and marked as scheduled", VarianteCnab240::Real, detalheRetorno('J', "8172", "BD"),
         {{"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}, {"DATA_PAGAMENTO", "18/03/2026"}}},
        {"payment date of zeros: no situation", VarianteCnab240::Generica,
         Linha240(detalheRetorno('A', "D8171", "AE")).poe(155, "00000000"),
         {{"SITUACAO", ""}, {"DATA_PAGAMENTO", ""}, {"AGENDAMENTO", ""}}},
        {"blank payment date: no situation", VarianteCnab240::Bradesco,
         Linha240(detalheRetorno('A', "D8171")).poe(155, "        "), {{"SITUACAO", ""}}},
        {"Real, zeros: no situation", VarianteCnab240::Real, Linha240(detalheRetorno('A', "8171")).poe(94, "00000000"),
         {{"SITUACAO", ""}, {"DATA_VENCIMENTO", ""}}},
        {"an invalid due date is null", VarianteCnab240::Generica, Linha240(detalheRetorno('A', "D8171")).poe(94, "31022026"),
         {{"DATA_VENCIMENTO", ""}, {"SITUACAO", "OK"}}},
        {"a name of 30 characters is cut to 26", VarianteCnab240::Generica, Linha240(detalheRetorno('J', "D8172")).poe(62, nome30),
         {{"FORNECEDOR", nome30.substr(0, 26)}, {"CAMPO_TOTAL", "341/" + nome30.substr(0, 26)}}},
        {"T and a key equal to an item's: the transfer only", VarianteCnab240::Generica, detalheRetorno('A', "T8171"),
         {{"TIPO", "T"}, {"NUMERO_TITULO", "8171"}, {"ID_TITULO_PAGAR_MODALIDADE", "0"}, {"NUMERO_PAGAMENTO", "8171"}}},
        {"... also at Bradesco", VarianteCnab240::Bradesco, detalheRetorno('J', "T8171"),
         {{"TIPO", "T"}, {"NUMERO_TITULO", "8171"}}},
        {"a transfer without a row matches nothing", VarianteCnab240::Generica, detalheRetorno('A', "T8172"), {}},
        {"an item already returned matches nothing", VarianteCnab240::Bradesco, detalheRetorno('A', "D8175"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        le(c.variante, arquivoRetorno({c.detalhe}));
        confereLinhaUnica(c.esperado);
    }
}

TEST_F(RetornoCnab240Test, AFileFailingHalfWayLeavesNothingToProcess) {
    const std::string ok = detalheRetorno('A', "D8171");
    struct Caso {
        const char* rotulo;
        VarianteCnab240 variante;
        std::string detalhe;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"an amount that is not a number", VarianteCnab240::Generica,
         Linha240(detalheRetorno('J', "D8172")).poe(153, "0000000000500X0"), "Linha 4 do arquivo retorno: o valor"},
        {"a payment date that is not a date", VarianteCnab240::Bradesco,
         Linha240(detalheRetorno('J', "D8172")).poe(145, "32032026"), "Linha 4 do arquivo retorno: a data de pagamento"},
        // The last row repeats the first's item (left out): its amount is still read.
        {"a bad amount of a repeated item", VarianteCnab240::Generica,
         Linha240(detalheRetorno('J', "D8171")).poe(153, "0000000000500X0"), "Linha 4 do arquivo retorno: o valor"},
        {"Real: a blank payment date of a paid item", VarianteCnab240::Real,
         Linha240(detalheRetorno('J', "8172")).poe(145, "        "), "Linha 4 do arquivo retorno: a data de pagamento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        esperaRecusa(
            [&] {
                le(c.variante, arquivoRetorno({c.variante == VarianteCnab240::Real ? std::string(detalheRetorno('A', "8171")) : ok,
                                               c.detalhe}));
            },
            c.mensagem);
    }
    // A bad amount of a detail that matches nothing stops nothing.
    le(VarianteCnab240::Generica, arquivoRetorno({ok, Linha240(detalheRetorno('J', "D9999")).poe(153, "X")}));
    EXPECT_EQ(tela->Q_Retorno().RecordCount(), 1);

    // A file that cannot be read: its error, nothing left.
    tela->caminho = dir.filePath("nao-existe.ret").toStdString();
    EXPECT_THROW(retorno::LeRetornoCnab240(*tela, VarianteCnab240::Generica), records::ErroArquivo);
    EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
    EXPECT_FALSE(tela->processaHabilitado);

    // The lookup's database error stops the reading with its message: not taken for "no match".
    esperaErroDaConsulta("item_pagamento_eletronico", [&] { le(VarianteCnab240::Generica, arquivoRetorno({ok})); });
}

TEST_F(RetornoCnab240Test, OneLookupPerFileWhateverItsDetails) {
    auto statements = [&](int detalhes) {
        std::vector<std::string> d;
        // An item and a transfer, then keys nobody has.
        for (int k = 0; k < detalhes; ++k)
            d.push_back(detalheRetorno('A', k == 0 ? "D8171" : k == 1 ? "T8171" : "D" + std::to_string(900000 + k)));
        banco->resetStatementCount();
        le(VarianteCnab240::Generica, arquivoRetorno(d));
        EXPECT_EQ(tela->Q_Retorno().RecordCount(), 2);
        return banco->statementCount();
    };
    const long long poucos = statements(3);
    EXPECT_LE(poucos, 2);  // reopening Q_Retorno and the lookup
    EXPECT_EQ(statements(300), poucos);
}

// A file of more details than two blocks hold: the details matched in the later blocks make their
// rows, in file order, after the earlier blocks have gone.
TEST_F(RetornoCnab240Test, DetailsBeyondTheFirstBlocksMakeTheirRows) {
    constexpr int kDetalhes = 2 * static_cast<int>(retorno::BlocosDetalhesRetorno::kPorBloco) + 10;
    std::vector<std::string> d;
    for (int k = 0; k < kDetalhes; ++k)
        d.push_back(detalheRetorno('A', k == 2050 ? "D8172" : k == kDetalhes - 1 ? "T8171" : "D" + std::to_string(900000 + k)));
    le(VarianteCnab240::Generica, arquivoRetorno(d));
    db::Query& q = tela->Q_Retorno();
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName("ID").asInteger(), 2051);
    EXPECT_EQ(q.FieldByName("NUMERO_PAGAMENTO").asString(), "8172");
    q.Next();
    EXPECT_EQ(q.FieldByName("ID").asInteger(), kDetalhes);
    EXPECT_EQ(q.FieldByName("TIPO").asString(), "T");
}

// Rows held in blocks come out whole and in order across the blocks' edges while each block goes
// behind the posting; an item repeated in a later block is still left out, with its warning.
TEST_F(RetornoCnab240Test, RowsHeldInBlocksArePostedInOrderAcrossBlocks) {
    constexpr std::size_t kLinhas = 2 * retorno::BlocosLinhasRetorno::kPorBloco + 3;
    constexpr std::size_t kRepetida = retorno::BlocosLinhasRetorno::kPorBloco;  // first row of the second block
    retorno::BlocosLinhasRetorno blocos;
    blocos.reserve(kLinhas);
    for (std::size_t k = 0; k < kLinhas; ++k) {
        retorno::LinhaRetorno r;
        r.Linha = k + 3;
        r.Id = static_cast<int>(k + 1);
        r.Item = "D" + std::to_string(k == kRepetida ? 1 : k + 1);
        r.NumeroPagamento = r.Item;
        r.CampoTotal = "237/" + std::to_string(k);
        r.CodigoBanco = 237.0;
        r.Ocorrencias = {"00", "", "", "", ""};
        blocos.push_back(std::move(r));
    }
    ASSERT_EQ(blocos.size(), kLinhas);
    EXPECT_EQ(blocos[kLinhas - 1].Linha, kLinhas + 2);
    EXPECT_EQ(blocos[kRepetida - 1].Id, static_cast<int>(kRepetida));

    retorno::EsvaziaRetorno(*tela);
    retorno::PostaLinhas(*tela, blocos, VarianteCnab240::Generica, {"00", "BD"});
    db::Query& q = tela->Q_Retorno();
    ASSERT_EQ(q.RecordCount(), static_cast<int>(kLinhas - 1));
    std::size_t k = 0;
    for (q.First(); !q.Eof(); q.Next(), ++k) {
        if (k == kRepetida) ++k;
        ASSERT_EQ(q.FieldByName("ID").asInteger(), static_cast<int>(k + 1));
        ASSERT_EQ(q.FieldByName("CAMPO_TOTAL").asString(), "237/" + std::to_string(k));
    }
    EXPECT_EQ(k, kLinhas);
    ASSERT_FALSE(avisos.messages().empty());
    EXPECT_TRUE(avisos.messages().back().text.contains(
        QString::fromStdString("Linha " + std::to_string(kRepetida + 3) + ": o pagamento D1 repete o da linha 3")));
}

// Every member of a row comes back from the packed blocks as it was pushed, whatever kind of value
// it holds, and the line, item and codes read without unpacking are the row's.
TEST_F(RetornoCnab240Test, RowsHeldPackedComeBackWhole) {
    auto texto = [](const retorno::LinhaRetorno& r) {
        std::string t = std::to_string(r.Linha) + "|" + r.Item + "|" + std::to_string(r.Id) + "|" + r.Segmento;
        for (const db::Value* v : {&r.Banco, &r.Agencia, &r.DigitoAgencia, &r.ContaCorrente, &r.DigitoContaCorrente, &r.Fornecedor,
                                   &r.TipoDocumento, &r.ValorDocumento, &r.ValorPagamento, &r.FormaPagamento, &r.CodigoBanco,
                                   &r.DataVencimento, &r.DataPagamento})
            t += "|" + std::to_string(static_cast<int>(v->kind())) + ":" + (v->kind() == db::Value::Kind::Bytes
                                                                                  ? std::to_string(v->toBytes().size())
                                                                                  : v->toString());
        for (const std::string* s : {&r.NumeroPagamento, &r.CampoTotal, &r.Tipo, &r.NumeroTitulo, &r.Situacao}) t += "|" + *s;
        for (const std::string& o : r.Ocorrencias) t += "|" + o;
        t += "|" + db::generalNumber(r.IdTituloPagarModalidade, 17) + "|" + std::to_string(r.QtdeOcorrencias) + "|" +
             std::to_string(r.PoeDigitoAgencia) + std::to_string(r.ComSituacao) + "|" + std::to_string(r.Agendamento);
        return t;
    };
    std::vector<retorno::LinhaRetorno> linhas(3);
    linhas[0].Linha = 3;
    linhas[0].Item = "D900000001";
    linhas[0].Id = 1;
    linhas[0].Segmento = 'A';
    linhas[0].Banco = 237.0;
    linhas[0].Agencia = "01234";
    linhas[0].DigitoAgencia = "X";
    linhas[0].ContaCorrente = 98765.0;
    linhas[0].Fornecedor = "FORNECEDOR AÇÃO LTDA";
    linhas[0].NumeroPagamento = "D900000001";
    linhas[0].CampoTotal = "237/01234-X/98765-0";
    linhas[0].Tipo = "D";
    linhas[0].NumeroTitulo = "4711";
    linhas[0].ValorDocumento = 1000.01;
    linhas[0].ValorPagamento = 999.99;
    linhas[0].DataVencimento = db::DateTime::fromDate(2026, 3, 16);
    linhas[0].DataPagamento = db::DateTime::fromDate(2026, 3, 17);
    linhas[0].IdTituloPagarModalidade = 900000001;
    linhas[0].Ocorrencias = {"00", "BD", "AE", "", "ZZ"};
    linhas[0].QtdeOcorrencias = 5;
    linhas[0].ComSituacao = true;
    linhas[0].Situacao = "OK";
    linhas[0].Agendamento = 1;
    // Kinds the reader does not give, kept all the same.
    linhas[1].Linha = 4;
    linhas[1].Segmento = 'J';
    linhas[1].Banco = 341LL;
    linhas[1].Agencia = true;
    linhas[1].DigitoContaCorrente = db::Bytes{0, 255};
    linhas[1].TipoDocumento = db::Value();
    linhas[1].CampoTotal = std::string(300, 'y');
    linhas[1].Ocorrencias = {"RJ", "", "", "", ""};
    linhas[1].QtdeOcorrencias = 1;
    linhas[1].PoeDigitoAgencia = false;
    linhas[1].Situacao = "REJEITADO";
    linhas[2] = linhas[0];
    linhas[2].Linha = 5;
    linhas[2].Item = "T900000002";

    // Rows enough for three blocks: the ones above at the start, in the middle and at the end.
    const std::size_t n = 2 * retorno::BlocosLinhasRetorno::kPorBloco + 1;
    auto modelo = [&](std::size_t k) -> const retorno::LinhaRetorno& { return linhas[k == 0 ? 0 : k == n - 1 ? 2 : 1]; };
    retorno::BlocosLinhasRetorno blocos;
    blocos.reserve(n);
    for (std::size_t k = 0; k < n; ++k) blocos.push_back(retorno::LinhaRetorno(modelo(k)));
    const std::string_view primeiroItem = blocos.item(0);
    for (std::size_t k = 0; k < n; ++k) {
        ASSERT_EQ(texto(blocos[k]), texto(modelo(k))) << k;
        ASSERT_EQ(blocos.linha(k), modelo(k).Linha) << k;
        ASSERT_EQ(blocos.item(k), modelo(k).Item) << k;
        for (int c = -1; c <= 5; ++c)
            ASSERT_EQ(blocos.ocorrencia(k, c), c >= 0 && c < modelo(k).QtdeOcorrencias && c < 5
                                                    ? modelo(k).Ocorrencias[static_cast<std::size_t>(c)]
                                                    : std::string())
                << k << " " << c;
    }
    EXPECT_EQ(primeiroItem, "D900000001");
    EXPECT_EQ(texto(blocos.front()), texto(linhas[0]));
    blocos.soltaAntes(n - 1);
    EXPECT_EQ(texto(blocos[n - 1]), texto(linhas[2]));
}

// Every member of a detail comes back from the packed blocks as it was pushed, and its key read
// without unpacking is its own.
TEST_F(RetornoCnab240Test, DetailsHeldPackedComeBackWhole) {
    auto texto = [](const retorno::DetalheRetorno& d) {
        std::string t = std::to_string(d.Linha) + "|" + std::to_string(d.Id) + "|" + d.Segmento + "|" +
                        (d.Chave ? std::to_string(*d.Chave) : "-") + "|" + std::to_string(d.Transferencia);
        for (const std::string* s : {&d.FormaPagamento, &d.TipoServico, &d.CodigoBanco, &d.Banco, &d.Agencia, &d.DigitoAgencia,
                                     &d.Conta, &d.DigitoConta, &d.Fornecedor, &d.NumeroPagamento, &d.Valor, &d.ValorDocumento,
                                     &d.Vencimento, &d.DataPagamento})
            t += "|" + *s;
        for (const std::string& o : d.Ocorrencias) t += "|" + o;
        return t;
    };
    std::vector<retorno::DetalheRetorno> detalhes(3);
    detalhes[0] = {7, 1, 'A', "41", "20", "237", "341", "01234", "X", "000000098765", "0", "FORNECEDOR AÇÃO LTDA",
                   "D900000001", false, 900000001, "000000000100001", "000000000100002", "16032026", "17032026",
                   {"00", "BD", "AE", "", "ZZ"}};
    detalhes[1].Linha = 8;
    detalhes[1].Segmento = 'J';
    detalhes[1].Chave = 0;
    detalhes[1].Transferencia = true;
    detalhes[1].Fornecedor = std::string(300, 'y');
    detalhes[2] = detalhes[0];
    detalhes[2].Chave.reset();
    const std::size_t n = 2 * retorno::BlocosDetalhesRetorno::kPorBloco + 1;
    auto modelo = [&](std::size_t k) -> const retorno::DetalheRetorno& { return detalhes[k == 0 ? 0 : k == n - 1 ? 2 : 1]; };
    retorno::BlocosDetalhesRetorno blocos;
    for (std::size_t k = 0; k < n; ++k) blocos.push_back(retorno::DetalheRetorno(modelo(k)));
    for (std::size_t k = 0; k < n; ++k) {
        ASSERT_EQ(texto(blocos[k]), texto(modelo(k))) << k;
        ASSERT_EQ(blocos.chave(k), std::make_pair(modelo(k).Chave, modelo(k).Transferencia)) << k;
    }
}

// The remittance records of a batch with A/B, a transfer, J/J-52, O and N items, answered by the
// bank simulator and read back. (The file of the generic writer itself joins this round trip when
// that writer is built.)
TEST_F(RetornoCnab240Test, RoundTripThroughTheBankSimulator) {
    using namespace cenario240;
    struct ItemRemessa {
        const char* modalidade;
        const char* tipo;
        double chave;
        double valor;
    };
    const ItemRemessa itens[] = {{"01", "D", 8171, 1234.56}, {"01", "T", 8171, 500}, {"31", "D", 8172, 77.1},
                                 {"11", "D", 8173, 99.99},   {"16", "D", 8174, 10.01}};
    const std::string remessa = dir.filePath("remessa.rem").toStdString();
    {
        records::ArquivoRegistros arquivo(remessa);
        Cenario240 base;
        muda240(base.parametro, "codigo_banco", "756");
        muda240(base.arquivo, "VALOR_DOCUMENTO", 0.0);
        muda240(base.arquivo, "DATA_VENCIMENTO_ORIGINAL", diaRegistros(2026, 3, 20));
        Montado240 cabecalho(base);
        arquivo.escreve(cnab240::HeaderArquivo(cabecalho.remessa));
        int lote = 0;
        std::int64_t todos = 1;
        for (const ItemRemessa& it : itens) {
            Cenario240 s = base;
            muda240(s.lote, "numero_lote", static_cast<double>(++lote));
            muda240(s.lote, "modalidade_pagamento", it.modalidade);
            muda240(s.arquivo, "TIPO", it.tipo);
            muda240(s.arquivo, "SEQUENCIAL_ITEM_PAGAMENTO", it.chave);
            muda240(s.arquivo, "VALOR_BRUTO", it.valor);
            Montado240 m(s);
            arquivo.escreve(cnab240::HeaderLote(m.remessa, *m.lot));
            std::vector<std::string> detalhes;
            const std::string mod = it.modalidade;
            if (mod == "01") detalhes = {cnab240::SegmentoA(m.remessa, *m.lot, m.item), cnab240::SegmentoB(m.remessa, *m.lot, m.item)};
            if (mod == "31") detalhes = {cnab240::SegmentoJ(m.remessa, *m.lot, m.item), cnab240::SegmentoJ52(m.remessa, *m.lot, m.item)};
            if (mod == "11") detalhes = {cnab240::SegmentoO(m.remessa, *m.lot, m.item)};
            if (mod == "16") detalhes = {cnab240::SegmentoN(m.remessa, *m.lot, m.item)};
            for (const auto& d : detalhes) arquivo.escreve(d);
            const auto registros = static_cast<std::int64_t>(detalhes.size()) + 2;
            arquivo.escreve(cnab240::TrailerLote(m.remessa, *m.lot, registros, m.item.Valores.Valor));
            todos += registros;
        }
        arquivo.escreve(cnab240::TrailerArquivo(cabecalho.remessa, *cabecalho.lot, todos + 1));
        arquivo.fecha();
    }
    struct Caso {
        const char* rotulo;
        std::map<std::string, std::string> codigos;
        std::vector<std::string> situacao, agendamento, pagamento;
    };
    const Caso casos[] = {
        {"all paid", {}, {"OK", "OK", "OK", "OK", "OK"}, {"0", "0", "0", "0", "0"},
         {"23/03/2026", "23/03/2026", "23/03/2026", "23/03/2026", "23/03/2026"}},
        {"scheduled and refused", {{"T8171", "BD"}, {"D8173", "AEAM"}}, {"OK", "OK", "OK", "REJEITADO", "OK"},
         {"0", "1", "0", "0", "0"}, {"23/03/2026", "23/03/2026", "23/03/2026", "", "23/03/2026"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        const std::string ret = dir.filePath("retorno.ret").toStdString();
        SimularRetornoPagamento240(remessa, ret, RespostaPagamento240{"23032026", c.codigos});
        tela->caminho = ret;
        retorno::LeRetornoCnab240(*tela, VarianteCnab240::Generica);
        EXPECT_EQ(coluna("NUMERO_PAGAMENTO"), (std::vector<std::string>{"8171", "8171", "8172", "8173", "8174"}));
        EXPECT_EQ(coluna("TIPO"), (std::vector<std::string>{"D", "T", "D", "D", "D"}));
        EXPECT_EQ(coluna("VALOR_PAGAMENTO"), (std::vector<std::string>{"1234,56", "500", "77,1", "99,99", "10,01"}));
        EXPECT_EQ(coluna("SITUACAO"), c.situacao);
        EXPECT_EQ(coluna("AGENDAMENTO"), c.agendamento);
        EXPECT_EQ(coluna("DATA_PAGAMENTO"), c.pagamento);
        EXPECT_EQ(coluna("CODIGO_BANCO"), (std::vector<std::string>(5, "756")));
    }
}

} // namespace orbek::test
