// Dispatch files: each kind's writer over a table of rows (fixed width, comma, ";" and "|" texts,
// CSV, JSON, a kind that writes nothing), the database's formatting in one statement per row, a
// format error naming its field, and the whole run over the database: the client's layout, one
// queued e-mail per address with the file attached, the file deleted, the red messages.
#include "edoc/nfe/arquivo_expedicao.h"

#include "edoc/screens/u_edoc.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/form.h"
#include "tests/support/fake_manager.h"

#include "frame/u_orbek_arquivos.h"
#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// The first member is the null flag, then the number, then the text. A number leaves the text
// empty and a text leaves the number 0; which one counts follows from the column's own number
// flag.
CelulaExpedicao numero(double v) { return {false, v, ""}; }
CelulaExpedicao texto(const std::string& t) { return {false, 0, t}; }
// Relies on a default-built cell being null: the table below expects JSON null, or one blank in
// fixed width, from it.
CelulaExpedicao nulo() { return {}; }

// Runs the writer on the shared database, which does the formatting. An empty optional becomes
// "<sem arquivo>", so "no file" can sit in the same table as the expected texts and is not
// mistaken for an empty file.
std::string escreve(const char* Tipo, const std::vector<ColunaExpedicao>& Colunas, const std::vector<LinhaExpedicao>& Linhas) {
    const std::optional<std::string> t = escreverArquivoExpedicao(Tipo, Colunas, Linhas, &bancoCompartilhado());
    return t.value_or("<sem arquivo>");
}

} // namespace

struct ExpedicaoEscritaTest : ::testing::Test {
    void SetUp() override {
        // PostgreSQL refuses every statement in a failed transaction until it is rolled back, so
        // one left open by an earlier test would make the formatting here fail for the wrong
        // reason.
        if (bancoCompartilhado().InTransaction()) bancoCompartilhado().Rollback();
    }
};

TEST_F(ExpedicaoEscritaTest, EachKindWritesItsRules) {
    // One file of a single row. The expected text is the whole file, down to its CR LF; JSON is
    // the kind here that ends without one.
    struct Caso {
        const char* tipo;
        std::vector<ColunaExpedicao> colunas;
        LinhaExpedicao linha;
        std::string esperado;
    };
    // "Texto Fixo" and "Zeros" columns get a null cell because their output comes from the format
    // itself. Dates arrive as dd/mm/yyyy text, so 18/12/2026 under yyyymmdd gives 20261218. A 9
    // after the decimal comma drops an unused digit: 1333.5 under 999990,99 is 1333,5, not
    // 1333,50. Each unwanted character is replaced by exactly one other, so CR LF becomes two
    // blanks.
    const std::vector<Caso> casos = {
        // Fixed width: a number mask with zeros, a fixed text, a null float under "999" is one blank,
        // a text padded and cut, a date in the field's own format.
        {"F",
         {{"Nota", "000000", true}, {"Texto Fixo 1", "ABC", false}, {"Peso Bruto", "999", true},
          {"Destinatário", "XXXXXXXXXX", false}, {"Data Emissão", "yyyymmdd", false}},
         {numero(501), nulo(), nulo(), texto("Cliente Serviços Ltda"), texto("18/12/2026")},
         "000501ABC Cliente Se20261218\r\n"},
        // ";": the fixed text's ";" becomes a blank; a decimal comma from the format; an edit mask.
        {"P",
         {{"Nota", "999999", true}, {"Texto Fixo 1", "A;B", false}, {"Valor da Nota", "999990,99", true},
          {"CNPJ Destinatário", "99.999.999/9999-99", false}},
         {numero(501), nulo(), numero(1333.5), texto("11444777000161")},
         "501;A B;1333,5;11.444.777/0001-61\r\n"},
        // Comma: every decimal comma of the later columns a point, fixed texts too; a date re-formatted.
        {"T",
         {{"Nota", "999999", true}, {"Texto Fixo 1", "1,5", false}, {"Valor da Nota", "999990,99", true},
          {"Destinatário", "", false}, {"Data Emissão", "dd/mm/yy", false}},
         {numero(501), nulo(), numero(1333.5), texto("Silva, Ltda"), texto("18/12/2026")},
         "501,1.5,1333.5,Silva. Ltda,18/12/26\r\n"},
        // "|": the first column padded then trimmed, a date-time mask, a zeros field's own text.
        {"I",
         {{"Pedido", "XXXX", false}, {"Emissão HORA", "YYYYMMDDHH24MI", false}, {"Zeros 1", "0000", false}},
         {texto("77"), texto("18/12/2026 09:30:00"), nulo()},
         "77|202612180930|0000\r\n"},
        // CSV: the titles, then the values by the fixed rules, trimmed.
        {"E",
         {{"Nota", "999999", true}, {"Destinatário", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", false}, {"Data Emissão", "dd/mm/yyyy", false}},
         {numero(501), texto("Cliente Serviços Ltda"), texto("18/12/2026")},
         "Nota;Destinatário;Data Emissão\r\n501;Cliente Serviços Ltda;18/12/2026\r\n"},
        // JSON: numbers as numbers (null as null), fixed texts, dates in the field's format, in order.
        {"J",
         {{"Nota", "999999", true}, {"Texto Fixo 1", "ABC", false}, {"Data Emissão", "yyyy-mm-dd", false},
          {"Peso Bruto", "999", true}},
         {numero(501), nulo(), texto("18/12/2026"), nulo()},
         "[{\"Nota\":501.0,\"Texto Fixo 1\":\"ABC\",\"Data Emissão\":\"2026-12-18\",\"Peso Bruto\":null}]"},
        // A value never breaks its line or columns: line breaks and the separator become blanks,
        // commas of the comma kind points (the first column too), a CSV value with ";" is quoted.
        {"P", {{"Destinatário", "XXXXXXXXXXXX", false}, {"Pedido", "", false}}, {texto("Silva; Cia"), texto("A;B\r\nC")}, "Silva  Cia;A B  C\r\n"},
        {"I", {{"Destinatário", "XXXXXXXXXXXX", false}, {"Pedido", "", false}}, {texto("Silva | Cia"), texto("7|8")}, "Silva   Cia|7 8\r\n"},
        {"T", {{"Destinatário", "", false}, {"Pedido", "", false}}, {texto("Silva, Cia"), texto("7,8")}, "Silva. Cia,7.8\r\n"},
        {"E", {{"Destinatário", "XXXXXXXXXXXXXXXXXXXX", false}, {"Pedido", "XXXXXXXXXXXXXXXXXXXX", false}}, {texto("Silva; \"Cia\""), texto("7")},
         "Destinatário;Pedido\r\n\"Silva; \"\"Cia\"\"\";7\r\n"},
        {"F", {{"Destinatário", "XXXXXX", false}}, {texto("a\nb")}, "a b   \r\n"},
        // Any other kind writes no file.
        {"X", {{"Nota", "999999", true}}, {numero(501)}, "<sem arquivo>"},
    };
    // EXPECT rather than ASSERT, so a broken kind does not hide the others. The trace shows only
    // the kind's letter, which several cases share; the expected text tells them apart.
    for (const Caso& c : casos) EXPECT_EQ(escreve(c.tipo, c.colunas, {c.linha}), c.esperado) << c.tipo;
}

TEST_F(ExpedicaoEscritaTest, ARowIsFormattedInOneStatementAndAFormatErrorNamesItsField) {
    db::Database& banco = bancoCompartilhado();
    const std::vector<ColunaExpedicao> colunas{{"Nota", "000000", true},
                                               {"Destinatário", "XXXXXXXXXX", false},
                                               {"Peso Bruto", "99990,99", true},
                                               {"Emissão HORA", "dd/mm/yyyy", false}};
    // Four columns of different sorts (number, text, decimal, date-time) in three equal rows, so
    // that a statement per cell would count 12 and one per row 3.
    const std::vector<LinhaExpedicao> linhas(3, LinhaExpedicao{numero(1), texto("a"), numero(2.5), texto("18/12/2026 09:30:00")});
    // The counter belongs to the shared database and still holds earlier statements; it is cleared
    // right before the write so that only the writer's own are counted.
    banco.resetStatementCount();
    // The text is padded to its ten X positions, while 2,5 takes only its own three characters,
    // with no blanks before the date that follows. The time is dropped because the format asks for
    // the date alone.
    EXPECT_EQ(escreve("F", colunas, linhas),
              "000001a         2,518/12/2026\r\n000001a         2,518/12/2026\r\n000001a         2,518/12/2026\r\n");
    EXPECT_EQ(banco.statementCount(), 3);

    // A text under a number mask that is no number: the field's position and title.
    try {
        // Pedido is not flagged as a number, yet its mask is numeric, so "P-77" cannot be
        // converted. The Nota column before it is valid, which shows that the error points at the
        // failing field and not just at the first one.
        escreverArquivoExpedicao("F", {{"Nota", "000000", true}, {"Pedido", "9999", false}}, {{numero(1), texto("P-77")}}, &banco);
        // Reached only when nothing was thrown; without it a writer that accepted the text would
        // pass unnoticed.
        ADD_FAILURE() << "sem erro";
    } catch (const ErroFormatoExpedicao& e) {
        // Positions count from 1: Pedido is the second column.
        EXPECT_EQ(e.posicao, 2);
        EXPECT_EQ(e.titulo, "Pedido");
    }
    // Each 9 takes the next character of the value and the hyphen is put in by the mask, so the
    // stored digits need no punctuation.
    EXPECT_EQ(aplicaMascaraExpedicao("99999-999", "78098000"), "78098-000");
    // What follows the first ";" in the mask is not printed. Missing digits become blanks and the
    // hyphen keeps its place: 7809 fills four of five positions, then come one blank, the hyphen
    // and three blanks.
    EXPECT_EQ(aplicaMascaraExpedicao("99999-999;0;_", "7809"), "7809 -   ");
}

// ---- over the database ----

struct ExpedicaoBancoTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    // Messages of the run in order, each with its colour; filled by the callback that envia()
    // passes.
    std::vector<std::pair<std::string, CorLog>> log;

    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        // Clears before inserting as well as after the test: the ids are fixed, and a run that was
        // cut short may have left its rows behind.
        limpa();
        // The placeholder is in upper case in the subject and in lower case in the message; both
        // are expected to turn into the order number.
        banco.execute("insert into orbek.auto_texto (id_auto_texto, assunto, mensagem) values"
                      " (134801, 'Expedição do pedido <NUMERO_PEDIDO>', 'Segue o arquivo do pedido <numero_pedido>.')");
        // Company 1 may already have its parameters, so the row is added only if absent. limpa()
        // therefore never deletes it and only clears the link to the text.
        banco.execute("insert into orbek_ven.parametros (codigo_empresa) select 1 where not exists"
                      " (select 1 from orbek_ven.parametros where codigo_empresa = 1)");
        banco.execute("update orbek_ven.parametros set id_auto_texto_exped_fat_email = 134801 where codigo_empresa = 1");
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values (134800, 'Cliente Expedição', '11444777000161')");
        banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                      " (134800, 134800, 'FA', 'a@cliente.com.br'), (134801, 134800, 'FA', 'b@cliente.com.br')");
        banco.execute("insert into orbek_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, ativo, expedicao, formato)"
                      " values (134801, 1, 1, 'P')");
        // The order column fixes the sequence in the line: note number, product code, quantity.
        // The product code has an empty format and comes out unchanged.
        banco.execute("insert into orbek_ven.layout_exp_rec_campos (id_layout_exp_rec_campos, id_layout_arquivo_exp_rec, campo, formato,"
                      " ordem) values (134801, 134801, 'numero_nota', '999999', 1), (134802, 134801, 'codigo_produto', '', 2),"
                      " (134803, 134801, 'quantidade', '9990,000', 3)");
        banco.execute("insert into orbek_fin.cliente (codigo_cliente, id_entidade, enviar_arquivo_expedicao_email,"
                      " id_layout_arquivo_exp_rec) values (134800, 134800, 1, 134801)");
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, codigo_empresa, id_entidade_dest,"
                      " tipo_documento, situacao, data_emissao) values (134801, 601, '1', 1, 134800, 'S', 'A', '2026-12-18')");
        // Two items of the same note, so the file must have two lines.
        banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, quantidade) values"
                      " (134801, 134801, 'CX10', 12.5), (134802, 134801, 'CX20', 3)");
    }
    void TearDown() override { limpa(); }
    // Runs from SetUp and TearDown, so it must work when nothing is there. Referring rows go
    // before what they refer to: items before their note, the client and the addresses before the
    // entity, the parameters' link before the text.
    void limpa() {
        if (banco.InTransaction()) banco.Rollback();
        banco.execute("delete from orbek.notificacao where chave = '134801'");
        // Only the loading-list test inserts this row; it is removed here so that it goes even
        // when that test stops early.
        banco.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 134801");
        banco.execute("delete from orbek_nfe.item_nota where id_nota_fiscal = 134801");
        banco.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal = 134801");
        banco.execute("delete from orbek_fin.cliente where codigo_cliente = 134800");
        banco.execute("delete from orbek_ven.layout_arquivo_exp_rec where id_layout_arquivo_exp_rec = 134801");
        banco.execute("delete from orbek_ven.entidade_email where id_entidade = 134800");
        banco.execute("delete from orbek_ven.entidade where id_entidade = 134800");
        banco.execute("update orbek_ven.parametros set id_auto_texto_exped_fat_email = null where id_auto_texto_exped_fat_email = 134801");
        banco.execute("delete from orbek.auto_texto where id_auto_texto = 134801");
    }
    // Calls the dispatch directly with one entry. The last two values are the note number, which
    // ends up in the file name, and the order number, which replaces the placeholder in the mail.
    void envia() {
        enviarArquivoExpedicao({{134800, 134801, "Cliente Expedição", 1, "601", "8870"}},
                               [this](const std::string& t, CorLog c) { log.emplace_back(t, c); });
    }
    // Matches part of a message but needs the exact colour, so a right text logged in the wrong
    // colour does not count.
    bool temLinha(const std::string& parte, CorLog cor) const {
        return std::any_of(log.begin(), log.end(), [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
    }
    int notificacoes() {
        return std::stoi(valorTeste(banco.execute("select count(*) from orbek.notificacao where chave = '134801'")));
    }
    // The name has to stay equal to the attachment name expected in the first test below, since a
    // check for absence says something only about the right path.
    static bool arquivoFicou() {
        return std::filesystem::exists(std::filesystem::path(PastaTemporariaPrivada()) / "EXPEDICAO_NF601.txt");
    }
};

TEST_F(ExpedicaoBancoTest, EachAddressGetsTheFileAttachedAndTheFileIsDeleted) {
    envia();
    // Joins mail and attachment into one text per row, so a mail without its attachment would be
    // missing from the result. Sorting by address makes rows 0 and 1 predictable.
    const db::Result r = banco.execute(
        "select n.destinatario || '|' || n.assunto || '|' || n.mensagem || '|' || n.id_processo_notificacao || '|' || n.tabela"
        "       || '|' || a.nome_arquivo || '|' || convert_from(a.anexo, 'LATIN1')"
        "  from orbek.notificacao n join orbek.notificacao_anexo a on a.id_notificacao = n.id_notificacao"
        " where n.chave = '134801' order by n.destinatario");
    // ASSERT, because the checks below read rows 0 and 1.
    ASSERT_EQ(PQntuples(r.get()), 2) << log.size();
    // Both mails must match except for the address. Zeros after the comma keep their places: 12.5
    // under 9990,000 gives 12,500 and 3 gives 3,000.
    const std::string corpo = "|Expedição do pedido 8870|Segue o arquivo do pedido 8870.|7|ORBEK_NFE.NOTA_FISCAL|EXPEDICAO_NF601.txt|"
                              "601;CX10;12,500\r\n601;CX20;3,000\r\n";
    EXPECT_EQ(valorTeste(r, 0), "a@cliente.com.br" + corpo);
    EXPECT_EQ(valorTeste(r, 1), "b@cliente.com.br" + corpo);
    EXPECT_FALSE(arquivoFicou());
    EXPECT_TRUE(temLinha("Envio de email com o Layout da Expedição finalizado.", CorLog::Preto));
}

TEST_F(ExpedicaoBancoTest, WhatStopsTheFileOrItsMail) {
    struct Caso {
        const char* nome;
        const char* sql;
        // Null when no red message is looked for: a kind without a writer just produces no file.
        const char* mensagem;  // red
    };
    const Caso casos[] = {
        {"sem endereço", "delete from orbek_ven.entidade_email where id_entidade = 134800",
         "Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento 601!"},
        {"tipo X", "update orbek_ven.layout_arquivo_exp_rec set formato = 'X' where id_layout_arquivo_exp_rec = 134801", nullptr},
        {"inativo", "update orbek_ven.layout_arquivo_exp_rec set ativo = 0 where id_layout_arquivo_exp_rec = 134801",
         "Arquivo Expedição não enviado porque o Layout 134801 parametrizado nas Preferências do Cliente 134800 não está Ativo."},
        {"não é expedição", "update orbek_ven.layout_arquivo_exp_rec set expedicao = 0 where id_layout_arquivo_exp_rec = 134801",
         "Arquivo Expedição não enviado porque o Layout 134801 parametrizado nas Preferências do Cliente 134800 não é do tipo Expedição."},
        {"sem dados", "delete from orbek_nfe.item_nota where id_nota_fiscal = 134801",
         "Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora"},
        {"sem modelo", "update orbek_ven.parametros set id_auto_texto_exped_fat_email = null where codigo_empresa = 1",
         "Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rebuilds all the data for each case, since the previous one deleted or changed part of
        // it. The log is a member too and must be emptied, or an old message could satisfy the
        // next case.
        TearDown();
        SetUp();
        log.clear();
        banco.execute(c.sql);
        envia();
        EXPECT_EQ(notificacoes(), 0);
        EXPECT_FALSE(arquivoFicou());
        if (c.mensagem) {
            EXPECT_TRUE(temLinha(c.mensagem, CorLog::Vermelho));
        }
        // The closing line only after a file (written and deleted again without an address).
        EXPECT_EQ(temLinha("finalizado", CorLog::Preto), std::string(c.nome) == "sem endereço");
    }
}

// The loading-list page after a send: the authorised note's client gets its file with the note's
// own order number; a note in typing gets none.
TEST_F(ExpedicaoBancoTest, TheLoadingListPageMailsTheFilesOfItsAuthorisedNotes) {
    // Declared before the form, so it is destroyed after it.
    FakeManager manager;
    const net::Settings http = preparaManagerTeste(banco, manager);
    // Ties the note to loading list 134801 and to order 8870. Here the order number has to come
    // from this row, not from an argument as in envia().
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio,"
                  " sequencial_pedido) values (134801, 1, 134801, 134801, 8870)");
    // List 14 lives outside the form and could hold values from earlier use; it is emptied before
    // the note goes in and again at the end, so that nothing leaks into other tests.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, db::Value(134801.0));
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    // The page has to be prepared before the dispatch is called; if that fails, the rest would say
    // nothing.
    ASSERT_TRUE(t->prepararRomaneio());
    t->expedicaoRomaneio({134801});
    // One note and two addresses give two mails. On failure the form's progress text is printed,
    // as this path does not fill the fixture's log.
    EXPECT_EQ(notificacoes(), 2) << t->RichProgresso->toPlainText().toStdString();
    // Both mails carry the same subject; min only reduces them to a single value.
    EXPECT_EQ(valorTeste(banco.execute("select min(assunto) from orbek.notificacao where chave = '134801'")),
              "Expedição do pedido 8870");
    // The first send's mails must go, or the zero expected below could not be told from them. Form
    // and list stay as they were, so the note's status is the only thing that differs in the
    // second call.
    banco.execute("delete from orbek.notificacao where chave = '134801'");
    banco.execute("update orbek_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = 134801");
    t->expedicaoRomaneio({134801});
    EXPECT_EQ(notificacoes(), 0);
    t->Free();
    LimpaClausulaIn(14);
}
