/*
 * Lists the planned cash of a company day by day and keeps the rule that a stored day may not end
 * with negative available cash. The record qryEmpresa stands on is the chosen company: the search,
 * new rows and the sums all take it from there, so the combo and that query must stay in step.
 * Editing happens in the detail dialog, which works on this form's MainTable and calls back
 * CalculaValores. Posting runs the checks in MainTableBeforePost, which recompute the sums first.
 */
#include "purchasing/u_alcada_compra_diaria.h"
#include "platform/ui/text.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/u_alcada_compra_diaria_detalhe.h"

#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_AlcadaCompraDiaria> F_AlcadaCompraDiaria;

namespace {

using ui::u;


const char* const kFormatoValorAlcada = "##,###,##0.00";
// Money columns that get the display format whenever MainTable opens.
const char* const kCamposValorAlcada[] = {"CAIXA_PREVISTO", "VALOR_COMPRADO", "VALOR_FATURADO", "TOTAL_PAGAR",
                                    "REALIZADO",      "CAIXA_DISPONIVEL"};

// True in the two states in which the current row may be written.
bool emEdicao(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

} // namespace

TF_AlcadaCompraDiaria::TF_AlcadaCompraDiaria(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("F_AlcadaCompraDiaria"));
    setCaption(u("Alçada Compra Diária"));
    resize(900, 560);

    // The company's days, newest first; empty values read as 0.
    MainTable.setName("MainTable");
    MainTable.SQL().Add("select a.id_alcada_compra_diaria, a.codigo_empresa, a.data,");
    MainTable.SQL().Add("       coalesce(a.caixa_previsto, 0) as caixa_previsto,");
    MainTable.SQL().Add("       coalesce(a.valor_comprado, 0) as valor_comprado,");
    MainTable.SQL().Add("       coalesce(a.valor_faturado, 0) as valor_faturado,");
    // Computed here and not stored: the insert and update below leave it out. CalculaValores fills
    // it in while a row is edited.
    MainTable.SQL().Add("       coalesce(a.valor_comprado, 0) + coalesce(a.valor_faturado, 0) as total_pagar,");
    MainTable.SQL().Add("       coalesce(a.realizado, 0) as realizado,");
    MainTable.SQL().Add("       coalesce(a.caixa_disponivel, 0) as caixa_disponivel");
    MainTable.SQL().Add("  from orbek_pec.alcada_compra_diaria a");
    MainTable.SQL().Add(" where a.codigo_empresa = :codigo_empresa::double precision");
    MainTable.SQL().Add(" order by a.data desc");
    // Starting value; B_LocalizaClick puts the chosen company here before it opens the query.
    MainTable.ParamByName("codigo_empresa").setValue(db::Value(0.0));

    UPD_MainTable.ModifySQL().Add("update orbek_pec.alcada_compra_diaria");
    // The day is stored at midnight. The duplicate check compares it by equality, so a time of day
    // left in the column would hide an existing row from it.
    UPD_MainTable.ModifySQL().Add("   set codigo_empresa = :CODIGO_EMPRESA, data = date_trunc('day', :DATA::timestamp),");
    UPD_MainTable.ModifySQL().Add("       caixa_previsto = :CAIXA_PREVISTO, valor_comprado = :VALOR_COMPRADO,");
    UPD_MainTable.ModifySQL().Add("       valor_faturado = :VALOR_FATURADO, realizado = coalesce(:REALIZADO::double precision, 0),");
    UPD_MainTable.ModifySQL().Add("       caixa_disponivel = :CAIXA_DISPONIVEL");
    UPD_MainTable.ModifySQL().Add(" where id_alcada_compra_diaria = :OLD_ID_ALCADA_COMPRA_DIARIA");
    // The id is sent empty: the database gives it.
    UPD_MainTable.InsertSQL().Add("insert into orbek_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa,");
    UPD_MainTable.InsertSQL().Add("       data, caixa_previsto, valor_comprado, valor_faturado, realizado, caixa_disponivel)");
    UPD_MainTable.InsertSQL().Add("values (:ID_ALCADA_COMPRA_DIARIA, :CODIGO_EMPRESA, date_trunc('day', :DATA::timestamp),");
    UPD_MainTable.InsertSQL().Add("       :CAIXA_PREVISTO, :VALOR_COMPRADO, :VALOR_FATURADO,");
    UPD_MainTable.InsertSQL().Add("       coalesce(:REALIZADO::double precision, 0), :CAIXA_DISPONIVEL)");
    UPD_MainTable.DeleteSQL().Add("delete from orbek_pec.alcada_compra_diaria");
    UPD_MainTable.DeleteSQL().Add(" where id_alcada_compra_diaria = :OLD_ID_ALCADA_COMPRA_DIARIA");

    qryEmpresa.setName("qryEmpresa");
    // FM00 pads the code to two digits without a leading blank, so company 1 reads as 01-NAME.
    qryEmpresa.SQL().Add("select x.codigo_empresa, to_char(x.codigo_empresa, 'FM00') || '-' || x.nome as descricao");
    // This made-up row is not subject to the permission test below, and sorting by code puts 0
    // ahead of the positive company codes.
    qryEmpresa.SQL().Add("  from (select 0::double precision as codigo_empresa, '<Todas>'::varchar as nome");
    qryEmpresa.SQL().Add("        union all");
    qryEmpresa.SQL().Add("        select e.codigo_empresa, e.razao_social");
    qryEmpresa.SQL().Add("          from orbek_fis.empresa e");
    qryEmpresa.SQL().Add("         where orbek.permissao_empresa(e.codigo_empresa) = 1) x");
    qryEmpresa.SQL().Add(" order by x.codigo_empresa");

    // The three sums of the company and day, counted by the authority's package (títulos do
    // acerto, conversão de títulos automática e manual included there).
    qryValores.setName("qryValores");
    qryValores.SQL().Add("select v.valor_comprado, v.valor_faturado, v.realizado");
    qryValores.SQL().Add("  from pkg_alcada_compra_diaria.valores_dia(:codigo_empresa::double precision,");
    qryValores.SQL().Add("                                            :data_base::timestamp) v");

    qryDiaExistente.setName("qryDiaExistente");
    qryDiaExistente.SQL().Add("select count(*) as quantidade from orbek_pec.alcada_compra_diaria");
    qryDiaExistente.SQL().Add(" where codigo_empresa = :codigo_empresa::double precision");
    qryDiaExistente.SQL().Add("   and data = date_trunc('day', :data::timestamp)");
    // A new row has no id yet. With <> the comparison against null would give null and no row
    // would count; "is distinct from" counts the rows of that day. For a stored row it leaves out
    // the row itself.
    qryDiaExistente.SQL().Add("   and id_alcada_compra_diaria is distinct from :id::double precision");

    // Company bar.
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(6, 4, 6, 4);
    lblEmpresa = new ui::Label(Panel1, QStringLiteral("lblEmpresa"), u("Empresa"));
    cbEmpresa = new ui::ComboBox(Panel1, QStringLiteral("cbEmpresa"));
    cbEmpresa->setMinimumWidth(320);
    linha->addWidget(lblEmpresa);
    linha->addWidget(cbEmpresa);
    linha->addStretch(1);
    formLayout()->addWidget(Panel1);

    // Read-only banded grid of the days.
    view_CompraDiaria = new ui::CxGrid(this, QStringLiteral("view_CompraDiaria"));
    view_CompraDiaria->setReadOnly(true);
    view_CompraDiaria->setRowSelect(true);
    view_CompraDiaria->setDataSource(&DS_MainTable);
    // The three amounts that make up the sum to pay share this band; columns given no band keep
    // -1.
    const int bandaPagar = view_CompraDiaria->addBand(u("Valor a Pagar"));
    auto coluna = [this](const char* campo, const char* titulo, int largura, int banda = -1) {
        ui::GridColumn* c = view_CompraDiaria->addColumn(QString::fromLatin1(campo), u(titulo), largura);
        c->band = banda;
        c->changed();
        return c;
    };
    coluna("ID_ALCADA_COMPRA_DIARIA", "Alçada Compra", 90);
    coluna("DATA", "Data", 90);
    coluna("CAIXA_PREVISTO", "Caixa Previsto", 120);
    coluna("VALOR_COMPRADO", "Valor Comprado", 120, bandaPagar);
    coluna("VALOR_FATURADO", "Valor Faturado", 120, bandaPagar);
    coluna("TOTAL_PAGAR", "Valor a Pagar", 120, bandaPagar);
    coluna("REALIZADO", "Realizado", 120);
    coluna("CAIXA_DISPONIVEL", "Caixa Disponível", 120);
    formLayout()->addWidget(view_CompraDiaria, 1);
    cxGridBandTV = view_CompraDiaria;

    // No printed listing on this screen.
    B_Print->setVisible(false);
    Imprime1->setVisible(false);

    B_Novo->OnClick = ui::handler(this, &TF_AlcadaCompraDiaria::B_NovoClick);
    view_CompraDiaria->OnDblClick = ui::handler(this, &TF_AlcadaCompraDiaria::view_CompraDiariaDblClick);
    // activated fires on a choice made by the user and not when code changes the index, so filling
    // the combo in carregaEmpresas does not start a search through this path.
    connect(cbEmpresa, &QComboBox::activated, this,
            [this](int) { ui::guarded(this, [this] { cbEmpresaCloseUp(cbEmpresa); }); });
    MainTable.OnNewRecord = [this](db::DataSet& ds) { MainTableNewRecord(ds); };
    MainTable.BeforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
    MainTable.AfterOpen = [this](db::DataSet& ds) {
        // A column missing from the result is passed over.
        for (const char* campo : kCamposValorAlcada)
            if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat(kFormatoValorAlcada);
        MainTableAfterOpen(ds);
    };
}

// MainTable is inherited and is destroyed after this class's own members, so these two handlers
// must not reach into the form by then.
TF_AlcadaCompraDiaria::~TF_AlcadaCompraDiaria() {
    MainTable.OnNewRecord = nullptr;
    MainTable.BeforePost = nullptr;
}

// The dialog is made along with the list and reused for all its rows. Lista must be set before the
// dialog is shown, because it takes its data source and the company text from there.
void TF_AlcadaCompraDiaria::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_AlcadaCompraDiariaDetalhe = ui::create<TF_AlcadaCompraDiariaDetalhe>(this);
    F_AlcadaCompraDiariaDetalhe->Lista = this;
}

// The pointer is cleared after Free so that nothing reaches the dialog through it afterwards.
void TF_AlcadaCompraDiaria::FormDestroy(QObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_AlcadaCompraDiariaDetalhe) {
        F_AlcadaCompraDiariaDetalhe->Free();
        F_AlcadaCompraDiariaDetalhe = nullptr;
    }
}

void TF_AlcadaCompraDiaria::carregaEmpresas() {
    // The session's current company is chosen.
    PreencheComboEmpresas(cbEmpresa, qryEmpresa, "DESCRICAO");
}

// The companies have to be loaded before the search is clicked; with qryEmpresa still closed,
// EmpresaSelecionada would give 0 and the list would be read for that code.
void TF_AlcadaCompraDiaria::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    carregaEmpresas();
    B_Localiza->Click();
}

// Reads the current record of qryEmpresa and not the combo itself, which is why cbEmpresaCloseUp
// moves the query before anything else uses the choice.
double TF_AlcadaCompraDiaria::EmpresaSelecionada() const {
    if (!qryEmpresa.Active() || qryEmpresa.IsEmpty()) return 0;
    return qryEmpresa.FieldByName("CODIGO_EMPRESA").asFloat();
}

QString TF_AlcadaCompraDiaria::DescricaoEmpresaSelecionada() const {
    return cbEmpresa->currentText();
}

void TF_AlcadaCompraDiaria::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // The query is closed first so that it runs again with the new company; reopening also brings
    // in rows changed since the last search.
    MainTable.Close();
    MainTable.ParamByName("codigo_empresa").setValue(db::Value(EmpresaSelecionada()));
    MainTable.Open();
}

void TF_AlcadaCompraDiaria::cbEmpresaCloseUp(QObject*) {
    const int i = cbEmpresa->currentIndex();
    if (i < 0 || !qryEmpresa.Active()) return;
    // Combo entries count from 0 and records from 1, so entry 2 is record 3. This holds as long as
    // the combo lists the rows in the order of qryEmpresa.
    qryEmpresa.setRecNo(i + 1);
    B_Localiza->Click();
}

void TF_AlcadaCompraDiaria::B_NovoClick(QObject*) {
    // A day is planned for one company: "<Todas>" would store it under company 0.
    if (EmpresaSelecionada() <= 0) {
        ui::warning(u("Selecione a empresa da Alçada Compra Diária!"));
        Abort();
    }
    F_AlcadaCompraDiariaDetalhe->NovoRegistro(MainTable);
}

void TF_AlcadaCompraDiaria::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    if (MainTable.IsEmpty()) return;
    F_AlcadaCompraDiariaDetalhe->AlteraRegistro(MainTable);
}

// A double click does what the change button does, and nothing while that button is disabled.
void TF_AlcadaCompraDiaria::view_CompraDiariaDblClick(QObject*) {
    if (B_Altera->isEnabled()) B_Altera->Click();
}

void TF_AlcadaCompraDiaria::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (MainTable.IsEmpty()) return;
    // A day with 0 bought and 150 billed has 150 to pay and is kept; a day with nothing to pay
    // goes on to the deletion.
    if (MainTable.FieldByName("TOTAL_PAGAR").asFloat() > 0) {
        ui::warning(u("Operação não Permitida! Essa data já possui Valor a Pagar e não pode ser excluída!"));
        Abort();
    }
    F_AlcadaCompraDiariaDetalhe->ExcluiRegistro(MainTable, true, ui::mrNone);
}

// The planned cash starts at 0, which MainTableBeforePost refuses, so the user has to enter an
// amount before the row can be saved. The day comes from the server's clock, not from the
// workstation's.
void TF_AlcadaCompraDiaria::MainTableNewRecord(db::DataSet& DataSet) {
    DataSet.FieldByName("CODIGO_EMPRESA").setValue(db::Value(EmpresaSelecionada()));
    DataSet.FieldByName("DATA").setValue(db::Value(DataHoraServidor().date()));
    DataSet.FieldByName("CAIXA_PREVISTO").setValue(db::Value(0.0));
}

// Each failed check warns and then aborts, which stops the post and leaves the row unsaved.
void TF_AlcadaCompraDiaria::MainTableBeforePost(db::DataSet& DataSet) {
    db::Field& previsto = DataSet.FieldByName("CAIXA_PREVISTO");
    if (previsto.isNull() || previsto.asFloat() == 0) {
        ui::warning(u("O valor do \"Caixa Previsto\" deve ser maior que zero!"));
        Abort();
    }
    // The sums are brought up to date before the available cash is checked, so the row is never
    // stored with an available cash below zero that the check did not see.
    CalculaValores();
    if (DataSet.FieldByName("CAIXA_DISPONIVEL").asFloat() < 0) {
        ui::warning(u("O valor do \"Caixa Disponível\" não pode ser menor que zero!"));
        Abort();
    }
    db::Field& data = DataSet.FieldByName("DATA");
    // CalculaValores returns early when there is no date, so a row without one can get past the
    // cash check and is stopped here, before the date is used in the duplicate query.
    if (data.isNull()) {
        ui::warning(u("Informe a \"Data\" da Alçada Compra Diária!"));
        Abort();
    }
    // One row per company and day: a second one is refused here with its day named (the
    // database's unique key refuses it too).
    qryDiaExistente.Close();
    qryDiaExistente.ParamByName("codigo_empresa").setValue(DataSet.FieldByName("CODIGO_EMPRESA").value());
    qryDiaExistente.ParamByName("data").setValue(db::Value(data.asDateTime().date()));
    // Null for a new row, the row's own id for a changed one; the query handles both.
    qryDiaExistente.ParamByName("id").setValue(DataSet.FieldByName("ID_ALCADA_COMPRA_DIARIA").value());
    qryDiaExistente.Open();
    const bool existe = qryDiaExistente.FieldByName("QUANTIDADE").asFloat() > 0;
    // Closed before the warning, so that the query is not left open when Abort leaves the method.
    qryDiaExistente.Close();
    if (existe) {
        ui::warning(u("Já existe uma Alçada Compra Diária para a empresa %1 na data %2!")
                        .arg(QString::fromStdString(DataSet.FieldByName("CODIGO_EMPRESA").asString()),
                             QString::fromStdString(data.asDateTime().date().toString())));
        Abort();
    }
}

// Takes the three sums from the database and writes them with the two amounts derived from them
// into the current row. Called by the dialog when the date or the planned cash changes, and once
// more just before posting.
void TF_AlcadaCompraDiaria::CalculaValores() {
    // The fields below can be written only while the row is in edit or insert; in other states the
    // call does nothing.
    if (!emEdicao(MainTable)) return;
    const db::Field& data = MainTable.FieldByName("DATA");
    // The sums belong to a day, so without one the amounts stay as they were.
    if (data.isNull()) return;
    qryValores.Close();
    qryValores.ParamByName("codigo_empresa").setValue(db::Value(EmpresaSelecionada()));
    qryValores.ParamByName("data_base").setValue(db::Value(data.asDateTime().date()));
    qryValores.Open();
    const double comprado = qryValores.FieldByName("VALOR_COMPRADO").asFloat();
    const double faturado = qryValores.FieldByName("VALOR_FATURADO").asFloat();
    const double realizado = qryValores.FieldByName("REALIZADO").asFloat();
    // The values have been copied out, so the query can be closed before the row is written.
    qryValores.Close();
    // With 300 bought, 200 billed, 150 paid and 1000 planned, the total to pay is 500 and the
    // available cash is 1000 - (150 + 500) = 350.
    const double totalPagar = comprado + faturado;
    MainTable.FieldByName("VALOR_COMPRADO").setAsFloat(comprado);
    MainTable.FieldByName("VALOR_FATURADO").setAsFloat(faturado);
    MainTable.FieldByName("REALIZADO").setAsFloat(realizado);
    MainTable.FieldByName("TOTAL_PAGAR").setAsFloat(totalPagar);
    // Money to the cent: a planned cash used up exactly leaves 0,00, not a binary remainder below
    // zero that the check before posting would refuse.
    MainTable.FieldByName("CAIXA_DISPONIVEL")
        .setAsFloat(Arredonda(MainTable.FieldByName("CAIXA_PREVISTO").asFloat() - (realizado + totalPagar), 2));
}

} // namespace orbek
