#include "banking/printing/u_impressao_cheque_modifica_berdoma.h"

#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "platform/ui/text.h"

#include <QGridLayout>

namespace orbek {

TF_Impressao_Cheque_Modifica_Berdoma::TF_Impressao_Cheque_Modifica_Berdoma(QWidget* Owner) : TF_Detail_Grid(Owner) {
    using ui::u;
    setObjectName(QStringLiteral("F_Impressao_Cheque_Modifica_Berdoma"));
    setCaption(u("Modificar Cheque"));
    TF_Impressao_Cheque_Berdoma* tela = qobject_cast<TF_Impressao_Cheque_Berdoma*>(Owner);
    if (!tela) tela = F_Impressao_Cheque_Berdoma;
    db::DataSource* fonte = tela ? &tela->DS_Work_Cheque : nullptr;

    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(painel);
    DBEdit1 = new ui::DBEdit(painel, QStringLiteral("DBEdit1"));
    DBEdit3 = new ui::DBEdit(painel, QStringLiteral("DBEdit3"));
    DBEdit2 = new ui::DBEdit(painel, QStringLiteral("DBEdit2"));
    const struct {
        const char* rotulo;
        ui::DBEdit* campo;
        const char* coluna;
        bool habilitado;
        int largura;
    } campos[] = {{"Nº", DBEdit1, "DOCUMENTO", false, 100},
                  {"Valor", DBEdit3, "VALOR", false, 120},
                  {"Nominal", DBEdit2, "NOMINAL", true, 380}};
    int linha = 0;
    for (const auto& c : campos) {
        auto* rotulo = new ui::Label(painel, {}, u(c.rotulo));
        rotulo->setBuddy(c.campo);
        c.campo->setDataSource(fonte);
        c.campo->setDataField(QString::fromLatin1(c.coluna));
        c.campo->setEnabled(c.habilitado);
        c.campo->setFixedWidth(c.largura);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(c.campo, linha, 1, Qt::AlignLeft);
        ++linha;
    }
    DBEdit2->setMaxLength(100);
    formLayout()->addWidget(painel);
    FirstTabField = DBEdit2;
}

} // namespace orbek
