/*
 * Lists the accounting inconsistencies of the current database session in a read-only grid. The
 * constructor builds the whole screen in code: toolbar, query, data source and grid, chained so
 * that rows flow from Q_Inconsistencia through DS_Inconsistencia to cxGrid1. Handlers are attached
 * last, once the widgets they belong to exist.
 */
#include "frame/u_processar_contabilizacao_inconsistencia.h"

#include "frame/u_orbek.h"
#include "platform/ui/messages.h"

namespace orbek {

ui::FormRef<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* Owner)
    : ui::Form(Owner) {
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    setCaption(QString::fromUtf8("Inconsistências Contábeis"));
    setBorderIcons(true, true, true);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(760, 420);
    KeyPreview = true;

    ToolBar1 = new ui::ToolBar(this, "ToolBar1");
    B_Sair = ToolBar1->addButton("B_Sair", QString::fromUtf8("&Sair"), QString::fromUtf8("Fechar a tela"));
    B_Imprime = ToolBar1->addButton("B_Imprime", QString::fromUtf8("&Imprime"), QString::fromUtf8("Imprimir o relatório"));
    formLayout()->addWidget(ToolBar1);

    // Only this session's rows: another workstation's inconsistencies are not ours to list.
    Q_Inconsistencia = std::make_unique<db::Query>(db::kDataBaseAlias);
    // The alias descricao feeds the DESCRICAO grid column with the first 250 characters of the
    // error: a text of 400 loses its last 150 there, while i.* still brings descricao_erro whole.
    Q_Inconsistencia->SQL().Add("select i.*, substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia->SQL().Add("  from orbek_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia->SQL().Add(" where i.sessao = orbek.id_sessao()");
    Q_Inconsistencia->SQL().Add(" order by i.data, i.especie");
    // The source gets a bare pointer, so the query has to outlive it. Members are destroyed in
    // reverse order of declaration, and the query is declared first.
    DS_Inconsistencia = std::make_unique<db::DataSource>(Q_Inconsistencia.get());

    cxGrid1 = new ui::DataGrid(this, "cxGrid1");
    cxGrid1->setReadOnly(true);
    cxGrid1->addColumn("CODIGO_EMPRESA", QString::fromUtf8("Empresa"), 60);
    cxGrid1->addColumn("DATA", QString::fromUtf8("Data"), 80);
    cxGrid1->addColumn("CHAVE", QString::fromUtf8("Chave"), 90);
    cxGrid1->addColumn("ESPECIE", QString::fromUtf8("Espécie"), 70);
    cxGrid1->addColumn("DOCUMENTO", QString::fromUtf8("Documento"), 90);
    ui::GridColumn* descricao = cxGrid1->addColumn("DESCRICAO", QString::fromUtf8("Descrição"), 330);
    // The footer total is a row count carried by this column; changed() comes after both summary
    // settings are assigned.
    descricao->summary = ui::GridColumn::Summary::Count;
    descricao->summaryFormat = "Total:,0";
    descricao->changed();
    cxGrid1->setFooterVisible(true);
    cxGrid1->setDataSource(DS_Inconsistencia.get());
    formLayout()->addWidget(cxGrid1, 1);

    B_Sair->OnClick = ui::handler(this, &TF_ProcessarContabilizacaoInconsistencia::B_SairClick);
    B_Imprime->OnClick = ui::handler(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
    OnCreate = ui::handler(this, &TF_ProcessarContabilizacaoInconsistencia::FormCreate);
    OnShow = ui::handler(this, &TF_ProcessarContabilizacaoInconsistencia::FormShow);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // Members are destroyed before the base class deletes its child widgets, so without this the
    // grid would still point to a data source already gone.
    cxGrid1->setDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject*) {
    const db::Value empresa = EmpresaAtual();
    // With no current company (a null value), the name is looked up for code 0.
    sEmpresaContabil = QString::fromStdString(NomeEmpresa(empresa.isNull() ? 0 : empresa.toDouble()));
    // The day comes from the server, not the workstation clock, and the period starts and ends on
    // it.
    const QString hoje = QString::fromStdString(DataHoraServidor().date().toString());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject*) {}

void TF_ProcessarContabilizacaoInconsistencia::B_SairClick(QObject*) { Close(); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // The printed list "Relação Inconsistências Contabilização" comes with the report screens.
    ui::messageDlg(QString::fromUtf8("O relatório de inconsistências ainda não está disponível nesta versão."),
                   ui::MsgType::Information, ui::mbOK);
}

} // namespace orbek
