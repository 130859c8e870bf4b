#include "edoc/prints/u_layout_nota_fiscal.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_modelo_relatorio.h"
#include "platform/report/printer_choice.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace orbek {

using ui::u;

report::TemplateColumns colunasLayoutNotaFiscal() { return {"orbek_fis.layout_nota_fiscal", "DESCRICAO", "LAYOUT"}; }

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("F_LayoutNotaFiscal"));
    setCaption(u("Layout Nota Fiscal"));
    resize(520, 400);
    MainTable.SQL().Add("select l.id_layout_nota_fiscal, l.descricao from orbek_fis.layout_nota_fiscal l");
    MainTable.SQL().Add(" order by l.id_layout_nota_fiscal");
    UPD_MainTable.ModifySQL().Add("update orbek_fis.layout_nota_fiscal set descricao = :DESCRICAO");
    UPD_MainTable.ModifySQL().Add(" where id_layout_nota_fiscal = :OLD_ID_LAYOUT_NOTA_FISCAL");
    UPD_MainTable.InsertSQL().Add("insert into orbek_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao)");
    UPD_MainTable.InsertSQL().Add(" values (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)");
    UPD_MainTable.DeleteSQL().Add("delete from orbek_fis.layout_nota_fiscal where id_layout_nota_fiscal = :OLD_ID_LAYOUT_NOTA_FISCAL");

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->addColumn(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), u("Código"), 70);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), u("Descrição"), 300);
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    for (QWidget* w : std::initializer_list<QWidget*>{B_Localiza, B_Print}) w->setVisible(false);
    Imprime1->setVisible(false);

    B_Novo->OnClick = ui::handler(this, &TF_LayoutNotaFiscal::B_NovoClick);
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };
    MainTable.AfterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() { MainTable.AfterInsert = nullptr; }

void TF_LayoutNotaFiscal::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_LayoutNotaFiscalDetalhe = ui::create<TF_LayoutNotaFiscalDetalhe>(this);
}

void TF_LayoutNotaFiscal::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    MainTable.Close();
    MainTable.Open();
}

void TF_LayoutNotaFiscal::FormDestroy(QObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_LayoutNotaFiscalDetalhe) {
        F_LayoutNotaFiscalDetalhe->Free();
        F_LayoutNotaFiscalDetalhe = nullptr;
    }
}

void TF_LayoutNotaFiscal::B_NovoClick(QObject*) { F_LayoutNotaFiscalDetalhe->NovoRegistro(MainTable); }

void TF_LayoutNotaFiscal::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    if (MainTable.IsEmpty()) return;
    F_LayoutNotaFiscalDetalhe->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick(QObject* Sender) {
    if (MainTable.IsEmpty()) return;
    TF_EntryGrid5::B_ExcluiClick(Sender);
}

void TF_LayoutNotaFiscal::MainTableAfterInsert(db::DataSet& DataSet) {
    DataSet["ID_LAYOUT_NOTA_FISCAL"].setAsFloat(ProximaSequencia(kSequenciaLayoutNotaFiscal, MainTable.database()));
}

QPrinter* TF_LayoutNotaFiscal::impressora() {
    if (impressora_) return impressora_;
    if (!propria_) {
        const QString nome = report::chosenPrinterName({});
        if (nome.isEmpty() || QPrinterInfo::printerInfo(nome).isNull()) return nullptr;
        propria_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(nome));
    }
    return propria_.get();
}

bool TF_LayoutNotaFiscal::SetCustomForm(const QString& FormName, int Width, int Height) {
    QPrinter* p = impressora();
    // A printer of the print system that is not installed (or none at all) gets nothing.
    if (!p || (p->outputFormat() == QPrinter::NativeFormat && QPrinterInfo::printerInfo(p->printerName()).isNull())) return false;
    report::setCustomPaper(*p, FormName, Width * 10.0, Height * 10.0);
    return true;
}

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_LayoutNotaFiscalDetalhe"));
    setCaption(u("Detalhes Layout Nota Fiscal"));
    resize(460, 220);
    auto* cab = new ui::Panel(this, QStringLiteral("Panel_Layout"));
    auto* g = new QGridLayout(cab);
    g->addWidget(new ui::Label(cab, {}, u("Código")), 0, 0);
    DBText1 = new ui::DBText(cab, QStringLiteral("DBText1"));
    DBText1->setDataField(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"));
    g->addWidget(DBText1, 0, 1);
    g->addWidget(new ui::Label(cab, {}, u("Descrição")), 1, 0);
    DBEditDescricao = new ui::DBEdit(cab, QStringLiteral("DBEditDescricao"));
    DBEditDescricao->setDataField(QStringLiteral("DESCRICAO"));
    DBEditDescricao->setMaxLength(40);
    g->addWidget(DBEditDescricao, 1, 1);
    GroupLayout = new ui::GroupBox(cab, QStringLiteral("GroupLayout"), u("Layout"));
    auto* l = new QHBoxLayout(GroupLayout);
    B_AbrirArquivo = new ui::Button(GroupLayout, QStringLiteral("B_AbrirArquivo"), u("A&brir Arquivo"));
    B_AbrirArquivo->OnClick = [this](QObject* s) { B_AbrirArquivoClick(s); };
    l->addWidget(B_AbrirArquivo);
    g->addWidget(GroupLayout, 2, 0, 1, 2);
    formLayout()->addWidget(cab);
    FirstTabField = DBEditDescricao;
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick(QObject*) {
    if (MainTable && (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit)) {
        ExecutaOnExit();
        Grava();
        MainTable->Edit();
    }
    if (!MainTable || AparaTexto((*MainTable)["DESCRICAO"].asString()).empty()) {
        ui::error(u(kMsgDescricaoLayoutVazia));
        return;
    }
    DesignReport();
}

void TF_LayoutNotaFiscalDetalhe::DesignReport() {
    db::Database& banco = MainTable && MainTable->database() ? *MainTable->database() : db::databaseByAlias(db::kDataBaseAlias);
    // The editor runs with no transaction open; the store is a short transaction of its own.
    EditaModeloRelatorio(banco, colunasLayoutNotaFiscal(), QString::fromStdString((*MainTable)["DESCRICAO"].asString()));
}

} // namespace orbek
