#include "outgoing/u_nota_avulsa_detalhe_container.h"

#include "forms/controles_ficha.h"
#include "platform/ui/text.h"

#include <QGridLayout>

namespace orbek {

QPointer<TF_Nota_Avulsa_Detalhe_Container> F_Nota_Avulsa_Detalhe_Container;

TF_Nota_Avulsa_Detalhe_Container::TF_Nota_Avulsa_Detalhe_Container(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Container"));
    setCaption(ui::u("Detalhes Container"));
    setClientSize(420, 160);
    auto* g = new QGridLayout;
    formLayout()->addLayout(g);
    int linha = 0;
    DBEdit_NumeroOS = neEdit(this, "DBEdit_NumeroOS", "NUMERO_OS", 160);
    DBEdit_NumeroContainer = neEdit(this, "DBEdit_NumeroContainer", "NUMERO_CONTAINER", 160);
    Q_TipoContainer.setName("Q_TipoContainer");
    Q_TipoContainer.SQL().setText("select codigo, descricao from orbek_fis.v_tipo_container order by descricao");
    DS_TipoContainer.setDataSet(&Q_TipoContainer);
    DBLookupComboBox_Tipo = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox_Tipo"));
    DBLookupComboBox_Tipo->setDataField(QStringLiteral("TIPO_CONTAINER"));
    DBLookupComboBox_Tipo->setListSource(&DS_TipoContainer);
    DBLookupComboBox_Tipo->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox_Tipo->setListField(QStringLiteral("DESCRICAO"));
    neLinha(g, linha, this, "Número OS", {DBEdit_NumeroOS});
    neLinha(g, linha, this, "Número Container", {DBEdit_NumeroContainer});
    neLinha(g, linha, this, "Tipo Container", {DBLookupComboBox_Tipo});
    FirstTabField = DBEdit_NumeroOS;
}

void TF_Nota_Avulsa_Detalhe_Container::Liga(db::DataSource* Ds) {
    for (ui::DataAware* d : std::initializer_list<ui::DataAware*>{DBEdit_NumeroOS, DBEdit_NumeroContainer, DBLookupComboBox_Tipo})
        d->setDataSource(Ds);
}

void TF_Nota_Avulsa_Detalhe_Container::FormShow(QObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    Q_TipoContainer.Close();
    Q_TipoContainer.Open();
}

} // namespace orbek
