/*
 * Shows the surcharges of one chosen day and edits them through a dialog that lives for a single
 * operation. FormShow sets the server's day and runs the first search; after that a change of date
 * reloads the list. New, change and delete hand the list's own MainTable to the dialog, so its
 * controls work on the list's row, not on a copy. The table's events supply key and date on insert
 * and refuse a repeated species before a post. The day travels as DD/MM/YYYY text between picker,
 * queries and row, so these formats have to agree.
 */
#include "settlement/u_acrescimo_pauta.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/consulta_acerto.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>

namespace orbek {

namespace {

using ui::u;

const char* const kMoedaAcrescimo = "##,###,##0.00";

// Runs one record operation of the dialog on the list's rows and releases the dialog.
template <class F>
void comDetalhe(TF_AcrescimoPauta* Lista, F&& Operacao) {
    // The dialog has to be freed on both ways out: an exception leaving Operacao would otherwise
    // leave one dialog behind per failed operation. The rethrow still lets the click handler's
    // caller report it.
    auto* d = ui::create<TF_AcrescimoPautaDetalhe>(Lista);
    try {
        Operacao(*d);
    } catch (...) {
        d->Free();
        throw;
    }
    d->Free();
}

} // namespace

// ---- The list ----

TF_AcrescimoPauta::TF_AcrescimoPauta(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("F_AcrescimoPauta"));
    setCaption(u("Acréscimo Pauta Gado"));
    resize(560, 400);

    MainTable.setName("MainTable");
    // The day is compared as text, so a time of day stored in a.data does not keep a row out of
    // its day. DESCRICAO comes from the join for display and has no place in the insert and update
    // statements below.
    MainTable.SQL().setText(
        "/*PRG# 3294*/ select a.id_acrescimo_pauta, a.id_especie_gado, e.descricao,"
        " to_char(a.data, 'DD/MM/YYYY')::varchar(10) as data, a.valor_acrescimo"
        "  from orbek_pec.acrescimo_pauta a"
        "  join orbek_pec.especie_gado e on e.id_especie_gado = a.id_especie_gado"
        " where to_char(a.data, 'DD/MM/YYYY') = :DATA::varchar"
        " order by e.descricao, a.id_acrescimo_pauta");
    MainTable.ParamByName("DATA").setAsString("");
    UPD_MainTable.InsertSQL().setText(
        "/*PRG# 3294*/ insert into orbek_pec.acrescimo_pauta (id_acrescimo_pauta, id_especie_gado, data, valor_acrescimo)"
        " values (:ID_ACRESCIMO_PAUTA, :ID_ESPECIE_GADO, to_date(:DATA, 'DD/MM/YYYY'), :VALOR_ACRESCIMO)");
    UPD_MainTable.ModifySQL().setText(
        "/*PRG# 3294*/ update orbek_pec.acrescimo_pauta set id_especie_gado = :ID_ESPECIE_GADO,"
        " data = to_date(:DATA, 'DD/MM/YYYY'), valor_acrescimo = :VALOR_ACRESCIMO"
        " where id_acrescimo_pauta = :OLD_ID_ACRESCIMO_PAUTA");
    UPD_MainTable.DeleteSQL().setText(
        "/*PRG# 3294*/ delete from orbek_pec.acrescimo_pauta where id_acrescimo_pauta = :OLD_ID_ACRESCIMO_PAUTA");

    auto* barra = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(6, 4, 6, 4);
    RedivaDateTimeEdit1 = new ui::DateEdit(barra, QStringLiteral("RedivaDateTimeEdit1"));
    linha->addWidget(new ui::Label(barra, QStringLiteral("Label1"), u("Data")));
    linha->addWidget(RedivaDateTimeEdit1);
    linha->addStretch(1);
    formLayout()->addWidget(barra);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->addColumn(QStringLiteral("DATA"), u("Data"), 90);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), u("Espécie"), 220);
    ui::GridColumn* valor = DBGrid1->addColumn(QStringLiteral("VALOR_ACRESCIMO"), u("Valor Acréscimo"), 120);
    valor->displayFormat = QString::fromLatin1(kMoedaAcrescimo);
    valor->changed();
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    B_Novo->OnClick = ui::handler(this, &TF_AcrescimoPauta::B_NovoClick);
    // A double click goes through the button, so it obeys the same enabled state and the same
    // checks.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };
    // Ignored until the table has been opened once: FormShow sets the date first and then searches
    // itself.
    RedivaDateTimeEdit1->OnChange = [this](QObject*) {
        if (MainTable.Active()) B_LocalizaClick(B_Localiza);
    };
    MainTable.AfterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };
    MainTable.BeforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
}

TF_AcrescimoPauta::~TF_AcrescimoPauta() {
    // The handlers capture this and call virtual methods, so they are detached before the object
    // starts to come apart.
    MainTable.AfterInsert = nullptr;
    MainTable.BeforePost = nullptr;
}

// Day and month are padded to two digits, as to_char does: 7 March gives "07/03/" and the year. A
// different pattern here would match no row in the list's query.
std::string TF_AcrescimoPauta::DataLista() const {
    return RedivaDateTimeEdit1->Date().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

void TF_AcrescimoPauta::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    // The server's clock decides the starting day, so a workstation with a wrong date still opens
    // on the right one.
    const db::DateTime hoje = DataHoraServidor();
    RedivaDateTimeEdit1->setDate(QDate(hoje.year(), hoje.month(), hoje.day()));
    B_LocalizaClick(B_Localiza);
}

void TF_AcrescimoPauta::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // The parameter takes effect on the next Open, hence close, set, open. The buttons are worked
    // out again because the new day may have no rows.
    MainTable.Close();
    MainTable.ParamByName("DATA").setAsString(DataLista());
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_AcrescimoPauta::B_NovoClick(QObject*) {
    // The dialog's insert fires MainTableAfterInsert, which fills key and date. The row count may
    // change here, so the button states are refreshed afterwards.
    comDetalhe(this, [this](TF_AcrescimoPautaDetalhe& d) { d.NovoRegistro(MainTable); });
    Ativa_Desativa_Botoes();
}

void TF_AcrescimoPauta::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    // A day without surcharges has no row to edit, so no dialog is created.
    if (MainTable.IsEmpty()) return;
    comDetalhe(this, [this](TF_AcrescimoPautaDetalhe& d) { d.AlteraRegistro(MainTable); });
}

void TF_AcrescimoPauta::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (MainTable.IsEmpty()) return;
    comDetalhe(this, [this](TF_AcrescimoPautaDetalhe& d) { d.ExcluiRegistro(MainTable, true, ui::mrNone); });
    Ativa_Desativa_Botoes();
}

void TF_AcrescimoPauta::MainTableAfterInsert(db::DataSet& ds) {
    // The key is set before the user types, so the duplicate check can already exclude this row by
    // its key. The date is the list's day, as the dialog has no control for it.
    ds.FieldByName("ID_ACRESCIMO_PAUTA").setAsFloat(ProximaSequencia("orbek_pec.sq_acrescimo_pauta"));
    ds.FieldByName("DATA").setAsString(DataLista());
}

void TF_AcrescimoPauta::MainTableBeforePost(db::DataSet& ds) {
    // Counts other rows with the same species and day in the database, so rows added since the
    // list was loaded count too. Excluding the row's own key lets an edit keep its species:
    // posting row 7 again finds 0 others, while a new row 9 for the same species finds row 7 and
    // is refused.
    const double outras = NumeroConsultaAcerto(
        "/*PRG# 3294*/ select count(*) from orbek_pec.acrescimo_pauta"
        " where id_especie_gado = :ESPECIE::double precision"
        "   and to_char(data, 'DD/MM/YYYY') = :DATA::varchar"
        "   and id_acrescimo_pauta <> :ID::double precision",
        {{"ESPECIE", ds.FieldByName("ID_ESPECIE_GADO").value()},
         {"DATA", db::Value(ds.FieldByName("DATA").asString())},
         {"ID", ds.FieldByName("ID_ACRESCIMO_PAUTA").value()}});
    if (outras > 0) throw Refusal(kMsgAcrescimoRepetido);
}

// ---- The dialog ----

TF_AcrescimoPautaDetalhe::TF_AcrescimoPautaDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_AcrescimoPautaDetalhe"));
    setCaption(u("Detalhes Acréscimo Pauta"));
    resize(520, 180);

    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(10, 10, 10, 10);
    DBEdit1 = new ui::DBEdit(corpo, QStringLiteral("DBEdit1"));
    DBEdit1->setDataField(QStringLiteral("ID_ESPECIE_GADO"));
    SpeedButton1 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton1"), u("..."));
    SpeedButton1->setHint(u("Pesquisa Espécie"));
    DBText1 = new ui::DBText(corpo, QStringLiteral("DBText1"));
    DBText1->setDataField(QStringLiteral("DESCRICAO"));
    DBEdit2 = new ui::DBNumberEdit(corpo, QStringLiteral("DBEdit2"));
    DBEdit2->setDataField(QStringLiteral("VALOR_ACRESCIMO"));
    DBEdit2->setDisplayFormat(QString::fromLatin1(kMoedaAcrescimo));
    // DS_Linha has no dataset yet; FormShow connects it to the list's table.
    for (ui::DataAware* d : std::initializer_list<ui::DataAware*>{DBEdit1, DBText1, DBEdit2}) d->setDataSource(&DS_Linha);
    grade->addWidget(new ui::Label(corpo, QStringLiteral("Label1"), u("Espécie")), 0, 0);
    grade->addWidget(DBEdit1, 0, 1);
    grade->addWidget(SpeedButton1, 0, 2);
    grade->addWidget(DBText1, 0, 3);
    grade->addWidget(new ui::Label(corpo, QStringLiteral("Label2"), u("Valor Acréscimo")), 1, 0);
    grade->addWidget(DBEdit2, 1, 1);
    grade->setColumnStretch(3, 1);
    formLayout()->addWidget(corpo, 1);
    FirstTabField = DBEdit1;

    SpeedButton1->OnClick = ui::handler(this, &TF_AcrescimoPautaDetalhe::SpeedButton1Click);
    DBEdit1->OnExit = ui::handler(this, &TF_AcrescimoPautaDetalhe::DBEdit1Exit);
    DBEdit1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_F3) return;
        // Zeroing the key marks F3 as used, so it is not handled a second time.
        k = 0;
        SpeedButton1->Click();
    };
}

void TF_AcrescimoPautaDetalhe::FormShow(QObject* Sender) {
    // Connected before the base class runs, so the controls already have their row when the form
    // is prepared.
    if (MainTable) DS_Linha.setDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

void TF_AcrescimoPautaDetalhe::SpeedButton1Click(QObject*) {
    if (!MainTable) return;
    // The search form is shared through the global pointer: the first user creates it without an
    // owner and it is kept for later searches.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select id_especie_gado as \"Código\", descricao as \"Descrição\" from orbek_pec.especie_gado", 1, 2, 1,
        pgWordSearch, {}, {});
    if (escolhido.isNullOrEmpty()) return;
    // A field can be set only in edit or insert, so a row merely being viewed is switched to edit
    // first.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("ID_ESPECIE_GADO").setValue(escolhido);
    // Setting the field from code does not leave the edit, so the description lookup is called by
    // hand.
    DBEdit1Exit(DBEdit1);
}

void TF_AcrescimoPautaDetalhe::DBEdit1Exit(QObject*) {
    // Passing through the field while viewing must not try to change the row.
    if (!MainTable || MainTable->State() == db::DataSetState::Browse) return;
    const db::Value codigo = MainTable->FieldByName("ID_ESPECIE_GADO").value();
    // An empty code clears the description, and so does a code for which nothing is found; the
    // user sees the blank as a sign of an unknown species.
    const db::Value descricao =
        codigo.isNullOrEmpty() ? db::Value()
                               : BuscaCampo("orbek_pec.especie_gado", "descricao", "id_especie_gado", {}, codigo);
    MainTable->FieldByName("DESCRICAO").setValue(descricao.isNullOrEmpty() ? db::Value() : descricao);
}

} // namespace orbek
