/*
 * Lists the current session's accounting inconsistencies in a read-only grid and prints the same
 * rows. The constructor wires query, data source, grid and report together, and FormCreate then
 * reads the company name and the date into two strings. The print button copies those strings into
 * the report's header labels before it runs the report over the grid's own query.
 */
#include "forms/u_processar_contabilizacao_inconsistencia.h"

#include "forms/u_processar_contabilizacao_inconsistencia_relatorio.h"
#include "frame/u_orbek.h"

namespace orbek {

ui::FormRef<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* Owner)
    : TF_Single_Form5(Owner) {
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    setCaption(QString::fromUtf8("Inconsistências Contábeis"));
    setBorderIcons(true, true, true);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(760, 420);

    B_Imprime = ToolBar1->addButton("B_Imprime", QString::fromUtf8("&Imprime"), QString::fromUtf8("Imprimir o relatório"));

    // Only this session's rows: another workstation's inconsistencies are not ours to list.
    Q_Inconsistencia = std::make_unique<db::Query>(db::kDataBaseAlias);
    // DESCRICAO is the message cut to 250 characters for the grid column, while i.* still brings
    // the whole DESCRICAO_ERRO, which the report prints.
    Q_Inconsistencia->SQL().Add("select i.*, substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia->SQL().Add("  from orbek_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia->SQL().Add(" where i.sessao = orbek.id_sessao()");
    Q_Inconsistencia->SQL().Add(" order by i.data, i.especie");
    DS_Inconsistencia = std::make_unique<db::DataSource>(Q_Inconsistencia.get());

    cxGrid1 = new ui::DataGrid(this, "cxGrid1");
    cxGrid1->setReadOnly(true);
    cxGrid1->addColumn("CODIGO_EMPRESA", QString::fromUtf8("Empresa"), 60);
    cxGrid1->addColumn("DATA", QString::fromUtf8("Data"), 80);
    cxGrid1->addColumn("CHAVE", QString::fromUtf8("Chave"), 90);
    cxGrid1->addColumn("ESPECIE", QString::fromUtf8("Espécie"), 70);
    cxGrid1->addColumn("DOCUMENTO", QString::fromUtf8("Documento"), 90);
    ui::GridColumn* descricao = cxGrid1->addColumn("DESCRICAO", QString::fromUtf8("Descrição"), 330);
    descricao->summary = ui::GridColumn::Summary::Count;
    descricao->summaryFormat = "Total:,0";
    descricao->changed();
    cxGrid1->setFooterVisible(true);
    cxGrid1->setDataSource(DS_Inconsistencia.get());
    formLayout()->addWidget(cxGrid1, 1);

    B_Imprime->OnClick = ui::handler(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
    Relatorio = std::make_unique<TRelatorioInconsistencia>();
}

// The members are destroyed after this body and before the base class, so a grid still bound to
// DS_Inconsistencia would be left pointing at a data source that is gone.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The grid lets go of the query before the query goes.
    cxGrid1->setDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // Shown after a failed statement: the session may be inside a failed transaction.
    db::Database& banco = ConexaoLeitura();
    // A null current company is looked up as code 0. All three lookups go through the same
    // connection.
    const db::Value empresa = EmpresaAtual(&banco);
    sEmpresaContabil = QString::fromStdString(NomeEmpresa(empresa.isNull() ? 0 : empresa.toDouble(), &banco));
    const QString hoje = QString::fromStdString(DataHoraServidor(&banco).date().toString());
    // Both ends of the period are the server's current date, taken once here and not derived from
    // the listed rows.
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) { TF_Single_Form5::FormShow(Sender); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    Relatorio->pplbEmpresa->caption = sEmpresaContabil;
    Relatorio->pplbPeriodo->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // The labels start with empty captions and Imprime generates the pages at once, so they must
    // be filled first.
    RelatorioBeforePrint();
    Relatorio->Imprime(*Q_Inconsistencia, this);
}

} // namespace orbek
