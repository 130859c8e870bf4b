// TF_NFe_Msg: the grid of the notes not generated and its hint panel; the web emitter's address; the
// progress form's caption for one note or several.
#include "edoc/nfe/nfe_txt_tela.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/form.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTableWidget>

using namespace orbek;
using namespace orbek::test;

TEST(NFeMensagemTela, TheGridShowsNumberSeriesAndRecipientAndTheHintToggles) {
    TF_NFe_Msg* msg = ui::create<TF_NFe_Msg>(nullptr);
    msg->preencher_grid({{"124002", "Nota: 000007002", "Série: 001", "Destinatário: 124001 - CASA"},
                         {"124009", "Nota: 000007009", "Série: 001", "Destinatário: 5 - OUTRO"}},
                        1);
    ASSERT_EQ(msg->StringGrid1->rowCount(), 1);
    EXPECT_EQ(msg->StringGrid1->columnCount(), 3);
    EXPECT_EQ(msg->StringGrid1->item(0, 0)->text(), QString::fromUtf8("Nota: 000007002"));
    EXPECT_EQ(msg->StringGrid1->item(0, 1)->text(), QString::fromUtf8("Série: 001"));
    EXPECT_EQ(msg->StringGrid1->item(0, 2)->text(), QString::fromUtf8("Destinatário: 124001 - CASA"));
    EXPECT_EQ(msg->Caption(), QString::fromUtf8("Atenção"));
    msg->Show();
    EXPECT_TRUE(msg->Panel_Dica->isHidden());
    EXPECT_EQ(msg->height(), 233);
    msg->BitBtn_DicaClick(nullptr);
    EXPECT_FALSE(msg->Panel_Dica->isHidden());
    EXPECT_EQ(msg->BitBtn_Dica->text(), QString::fromUtf8("Dica <<"));
    EXPECT_EQ(msg->height(), 370);
    msg->BitBtn_DicaClick(nullptr);
    EXPECT_EQ(msg->BitBtn_Dica->text(), QString::fromUtf8("Dica >>"));
    EXPECT_EQ(msg->height(), 233);
    EXPECT_TRUE(msg->Memo1->Text().startsWith(QString::fromUtf8("Possivelmente as notas acima")));
    msg->Free();
}

TEST(NFeMensagemTela, TheWebEmittersAddressIsBuiltOnlyFromAHostAndAPort) {
    const struct {
        const char* ip;
        const char* porta;
        const char* endereco;
    } casos[] = {
        {"192.168.0.10", "8080", "http://192.168.0.10:8080/orbek-nfe/"},
        {"emissor.planta.local", "80", "http://emissor.planta.local:80/orbek-nfe/"},
        {"", "8080", ""},
        {"host/../x", "8080", ""},
        {"host", "80a", ""},
        {"host", "70000", ""},
        {"a b", "80", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(EnderecoEmissorNFe(c.ip, c.porta), c.endereco) << c.ip << ":" << c.porta;
}

TEST(NFeMensagemTela, TheProgressFormNamesOneNoteOrSeveral) {
    // The library's alias, on which the form runs; inside a transaction rolled back at the end, so
    // the IN-list rows the run leaves in this session do not reach the executable's later tests.
    db::Database& banco = bancoCompartilhado();
    if (banco.InTransaction()) banco.Rollback();
    banco.StartTransaction();
    for (const auto& [notas, legenda] : {std::pair<int, const char*>{1, "Buscando dados da Nota Fiscal"},
                                         std::pair<int, const char*>{2, "Buscando dados das Notas Fiscais"}}) {
        TF_NFe* tela = ui::create<TF_NFe>(nullptr);
        F_NFe = tela;
        EXPECT_EQ(tela->Caption(), QString::fromUtf8(" Nota Fiscal Eletrônica"));
        TNronf nronf{};
        nronf[0] = 124001;
        nronf[1] = 124002;
        tela->gerarNFe(nronf, notas, "F", -1, 0);
        EXPECT_EQ(tela->lblBuscandoNFs->text(), QString::fromUtf8(legenda));
        EXPECT_EQ(tela->GaugeProgressao->maximum(), notas);
        tela->Free();
    }
    if (banco.InTransaction()) banco.Rollback();
    // The runs' IN-lists are left on the shared session, where later suites read those lists.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
}
