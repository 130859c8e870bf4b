/*
 * Lists the payable-title conversions of a company and period, and creates, opens, deletes or
 * prints them. FormCreate fills the company combo and both dates before it opens Q_Conversao;
 * Q_ConversaoBeforeOpen turns those controls into query parameters, so closing and reopening the
 * query is what refreshes the list. The current row of Q_Conversao is shared with the record
 * screen held in detalhe_, so an insert or post made there runs the handlers set here. Opening and
 * deleting a record both take its lock first. The mask drawing and the supplier test are free
 * functions because the record screen uses them too.
 */
#include "banking/conversion/u_conversao_titulo.h"

#include "banking/conversion/conversao_titulo_regras.h"
#include "banking/conversion/u_conversao_titulo_detalhe.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPalette>

#include <optional>
#include <tuple>

namespace orbek {

// Null until FormCreate assigns it. The record screen reads it for the header's data source and
// the list's company, and tests it before use.
ui::FormRef<TF_Conversao_Titulos> F_Conversao_Titulos;

namespace {

using ui::u;

// Keeps the day and drops the time: 17:40 on some day gives that same day.
QDate hoje(const db::DateTime& d) {
    return QDate(d.year(), d.month(), d.day());
}

// An empty or invalid date box gives a default-constructed value instead of a made-up date; a
// valid one gives a date built from year, month and day alone.
db::Value dataDe(const ui::DateEdit* e) {
    const QDate d = e->Date();
    if (!d.isValid()) return {};
    return db::Value(db::DateTime::fromDate(d.year(), d.month(), d.day()));
}

} // namespace

// Draws an amount column with its row's mask (MASCARA of the row; "#,##0.00" when empty).
void DesenhaValorComMascara(ui::DataGrid* Grid, const char* Campo) {
    // The closure keeps the Campo pointer, not a copy of the text, so callers must pass a string
    // that outlives the grid, such as a literal. Assigning OnDrawCell replaces any earlier
    // handler, so a grid can have one amount column drawn this way. The grid's query must supply a
    // MASCARA column. The result is false for cells left unpainted (other columns, null amounts)
    // and true once the cell has been drawn.
    Grid->OnDrawCell = [Grid, Campo](QPainter* painter, const QRect& rect, const ui::GridCell& cell) {
        if (!cell.column || cell.column->fieldName.compare(QLatin1String(Campo), Qt::CaseInsensitive) != 0 ||
            cell.value.isNull())
            return false;
        QString mascara = QString::fromStdString(cell.valueOf(QStringLiteral("MASCARA")).toString());
        if (mascara.trimmed().isEmpty()) mascara = QStringLiteral("#,##0.00");
        painter->save();
        // The handler paints the whole cell itself, so it also has to paint the highlight of the
        // current row and switch the pen to the matching text colour.
        const QPalette cores = Grid->palette();
        if (cell.current) painter->fillRect(rect, cores.highlight());
        painter->setPen(cell.current ? cores.highlightedText().color() : cores.text().color());
        // The text area starts 2 pixels inside the left edge and ends 3 pixels before the right
        // one, so right-aligned digits do not touch the grid line.
        painter->drawText(rect.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                          report::formatFloat(cell.value.toDouble(), mascara));
        painter->restore();
        return true;
    };
}

// Goes from supplier to entity with BuscaCampo, then asks EntidadeAtiva about that entity. A
// header without a supplier passes, so a caller that needs one must test for it separately. It
// reports by throwing: called from Q_ConversaoBeforePost it stops the post, and called from the
// record screen it stops the step in progress.
void ConfereFornecedorAtivo(const db::Value& Fornecedor) {
    if (Fornecedor.isNullOrEmpty() || Fornecedor.toDouble() == 0) return;
    const db::Value entidade = BuscaCampo("ORBEK_MAT.Fornecedor", "id_entidade", "codigo_fornecedor", "", Fornecedor);
    // A supplier without an entity link has no active entity either.
    if (entidade.isNullOrEmpty() || EntidadeAtiva(entidade.toDouble()) == 0)
        throw Refusal("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                      Refusal::Kind::Error);
}

TF_Conversao_Titulos::TF_Conversao_Titulos(QWidget* Owner) : TF_EntryGrid2(Owner) {
    setObjectName("F_Conversao_Titulos");
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(800, 500);
    siLang_F_Conversao_Titulos = new ui::Translation(this, QStringLiteral("siLang_F_Conversao_Titulos"));
    siLang_F_Conversao_Titulos->addCaption(this, QString::fromUtf8("Conversão de Títulos a Pagar"),
                                           QString::fromUtf8("Conversión de Títulos a Pagar"),
                                           QStringLiteral("Payable Title Conversion"));

    Q_Empresa.setName("Q_Empresa");
    // The display text starts with the code, so sorting by column 2 follows the code for codes of
    // up to two digits. Company 3 reads "( 03) " and then its name, since to_char with '09' pads
    // to two digits and keeps a blank for the sign. DBLookupComboBox1CloseUp depends on the combo
    // and this query having the same order.
    Q_Empresa.SQL().Add("select e.codigo_empresa,");
    Q_Empresa.SQL().Add("       ('(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social)::varchar as razao_social");
    Q_Empresa.SQL().Add("  from orbek_fis.empresa e");
    Q_Empresa.SQL().Add(" where e.codigo_empresa in (select p.codigo_empresa from orbek.empresas_permitidas p)");
    Q_Empresa.SQL().Add(" order by 2");
    DSEmpresa.setDataSet(&Q_Empresa);

    Q_Conversao.setName("Q_Conversao");
    Q_Conversao.SQL().Add("select v.*,");
    // The mask comes from the index of a destination title: the inner joins skip items without
    // one, and the lowest item key wins. A conversion with no destination yet, or whose index has
    // no mask, gets '#,##0.00'.
    Q_Conversao.SQL().Add("       coalesce((select i.mascara");
    Q_Conversao.SQL().Add("                   from orbek_fin.item_conversao_pagar ic");
    Q_Conversao.SQL().Add("                   join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = ic.sequencial_titulo_destino");
    Q_Conversao.SQL().Add("                   join orbek_fin.indice i on i.codigo_indice = t.codigo_indice");
    Q_Conversao.SQL().Add("                  where ic.sequencial_conversao = v.sequencial_conversao");
    Q_Conversao.SQL().Add("                  order by ic.sequencial_item_conversao limit 1), '#,##0.00') as mascara");
    Q_Conversao.SQL().Add("  from orbek_fin.v_conversao_titulo_pagar v");
    // A company parameter of 0 compares the column with itself and so lets every company through;
    // with 3, only rows of company 3 remain.
    Q_Conversao.SQL().Add(" where v.codigo_empresa = case when :codigo_empresa::double precision = 0 then v.codigo_empresa");
    Q_Conversao.SQL().Add("                              else :codigo_empresa::double precision end");
    Q_Conversao.SQL().Add("   and v.data between :data_inicial::timestamp and :data_final::timestamp");
    Q_Conversao.SQL().Add(" order by v.codigo_empresa");
    // The list reads a view, so these statements say how a cached row reaches the table behind it.
    // Company and user are written on insert only; an update leaves them as they were. The OLD_
    // parameter finds the row by the key it had when it was read.
    UPD_Conversao.InsertSQL().Add("insert into orbek_fin.conversao_titulo_pagar");
    UPD_Conversao.InsertSQL().Add("  (sequencial_conversao, data, codigo_fornecedor, codigo_empresa, usuario)");
    UPD_Conversao.InsertSQL().Add("values (:SEQUENCIAL_CONVERSAO, :DATA, :CODIGO_FORNECEDOR, :CODIGO_EMPRESA, :USUARIO)");
    UPD_Conversao.ModifySQL().Add("update orbek_fin.conversao_titulo_pagar");
    UPD_Conversao.ModifySQL().Add("   set sequencial_conversao = :SEQUENCIAL_CONVERSAO, data = :DATA,");
    UPD_Conversao.ModifySQL().Add("       codigo_fornecedor = :CODIGO_FORNECEDOR");
    UPD_Conversao.ModifySQL().Add(" where sequencial_conversao = :OLD_SEQUENCIAL_CONVERSAO");
    UPD_Conversao.DeleteSQL().Add("delete from orbek_fin.conversao_titulo_pagar where sequencial_conversao = :OLD_SEQUENCIAL_CONVERSAO");
    Q_Conversao.setCachedUpdates(true);
    Q_Conversao.setUpdateObject(&UPD_Conversao);
    Q_Conversao.BeforeOpen = [this](db::DataSet& d) { Q_ConversaoBeforeOpen(d); };
    Q_Conversao.AfterInsert = [this](db::DataSet& d) { Q_ConversaoAfterInsert(d); };
    Q_Conversao.BeforePost = [this](db::DataSet& d) { Q_ConversaoBeforePost(d); };
    DS_Conversao.setDataSet(&Q_Conversao);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(6, 4, 6, 4);
    DBLookupComboBox1 = new ui::ComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(280);
    cxDateEdit1 = new ui::DateEdit(Panel1, QStringLiteral("cxDateEdit1"));
    cxDateEdit2 = new ui::DateEdit(Panel1, QStringLiteral("cxDateEdit2"));
    b_Localiza = new ui::SpeedButton(Panel1, QStringLiteral("b_Localiza"), u("&Localiza"), u("Localiza as conversões"));
    linha->addWidget(new ui::Label(Panel1, QStringLiteral("Label1"), u("Empresa")));
    linha->addWidget(DBLookupComboBox1);
    linha->addWidget(new ui::Label(Panel1, QStringLiteral("Label2"), u("Período")));
    linha->addWidget(cxDateEdit1);
    linha->addWidget(new ui::Label(Panel1, QStringLiteral("Label3"), u("a")));
    linha->addWidget(cxDateEdit2);
    linha->addWidget(b_Localiza);
    linha->addStretch(1);
    formLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_EMPRESA", "Empresa", 60},
             {"SEQUENCIAL_CONVERSAO", "Conversão", 80},
             {"DATA", "Data", 90},
             {"CODIGO_FORNECEDOR", "Código", 70},
             {"RAZAO_SOCIAL", "Razão Social", 300},
             {"VALOR", "Valor", 110}})
        DBGrid1->addColumn(u(campo), u(titulo), largura);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Conversao);
    DBGrid1->setPopupMenu(PopupMenu1);
    DesenhaValorComMascara(DBGrid1, "VALOR");
    formLayout()->addWidget(DBGrid1, 1);

    B_Print->setEnabled(true);
    N3->setVisible(false);
    Permisses1->setVisible(false);
    B_Novo->OnClick = ui::handler(this, &TF_Conversao_Titulos::B_NovoClick);
    b_Localiza->OnClick = ui::handler(this, &TF_Conversao_Titulos::b_LocalizaClick);
    // Qt emits activated only when the user picks an entry, not when code changes the selection,
    // so filling the combo in FormCreate does not start a search.
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this](int) { ui::guarded(this, [this] { DBLookupComboBox1CloseUp(DBLookupComboBox1); }); });
    DBGrid1->OnDblClick = [this](QObject* s) { B_AlteraClick(s); };
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { OnCliqueTitulo(c); };
}

// The handlers capture this and call virtual methods. They are cleared before the member queries
// are destroyed, so nothing a query does during its own destruction can call into a form that is
// already partly gone.
TF_Conversao_Titulos::~TF_Conversao_Titulos() {
    Q_Conversao.BeforeOpen = nullptr;
    Q_Conversao.AfterInsert = nullptr;
    Q_Conversao.BeforePost = nullptr;
}

// The order matters: the combo and the dates must be set before the query opens, because
// Q_ConversaoBeforeOpen reads them. Both dates start as the server's current day, so the first
// list covers that one day.
void TF_Conversao_Titulos::FormCreate(QObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    PreencheComboEmpresas(DBLookupComboBox1, Q_Empresa, "RAZAO_SOCIAL");
    const QDate d = hoje(DataHoraServidor());
    cxDateEdit1->setDate(d);
    cxDateEdit2->setDate(d);
    Q_Conversao.Close();
    Q_Conversao.Open();
    MainTable = &Q_Conversao;
    Grid = DBGrid1;
    // The record screen binds its header controls to this list's data source.
    F_Conversao_Titulos = this;
    // Created after F_Conversao_Titulos is set, because its constructor looks there for the
    // header's data source and would otherwise leave the header controls unbound. It has no owner
    // widget, so FormDestroy has to free it.
    detalhe_ = ui::create<TF_Conversao_Titulo_Detalhe>(nullptr);
    F_Conversao_Titulo_Detalhe = detalhe_;
}

void TF_Conversao_Titulos::FormDestroy(QObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    if (detalhe_) detalhe_->Free();
    // The null pointer makes B_NovoClick, B_AlteraClick and Q_ConversaoAfterInsert skip the record
    // screen from here on.
    detalhe_ = nullptr;
}

// The result 0 has a meaning of its own: the list query reads it as all companies, and the record
// screen's title search falls back to EmpresaAtual().
double TF_Conversao_Titulos::EmpresaLista() const {
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat();
}

void TF_Conversao_Titulos::DBLookupComboBox1CloseUp(QObject*) {
    const int i = DBLookupComboBox1->currentIndex();
    // Combo positions count from 0 and record numbers from 1, so entry 0 is record 1. The query
    // has to move before the click below, since the search takes its company from the current row.
    if (i >= 0 && Q_Empresa.Active()) Q_Empresa.setRecNo(i + 1);
    b_Localiza->Click();
}

void TF_Conversao_Titulos::b_LocalizaClick(QObject*) {
    Q_Conversao.Close();
    Q_Conversao.Open();
}

void TF_Conversao_Titulos::Q_ConversaoBeforeOpen(db::DataSet&) {
    Q_Conversao.ParamByName("codigo_empresa").setAsFloat(EmpresaLista());
    Q_Conversao.ParamByName("data_inicial").setValue(dataDe(cxDateEdit1));
    Q_Conversao.ParamByName("data_final").setValue(dataDe(cxDateEdit2));
}

// The key is drawn from the sequence as soon as the row exists, not when it is saved. The record
// screen can therefore already use it, through Conversao(), to link items to a header that has not
// been written yet.
void TF_Conversao_Titulos::Q_ConversaoAfterInsert(db::DataSet& d) {
    d["SEQUENCIAL_CONVERSAO"].setAsFloat(ProximaSequencia("orbek_fin.SQ_CONVERSAO_TITULO_PAGAR"));
    if (detalhe_) detalhe_->b_fornecedor->setEnabled(true);
    d["CODIGO_EMPRESA"].setAsFloat(EmpresaLista());
    d["USUARIO"].setAsString(UsuarioBanco());
}

void TF_Conversao_Titulos::Q_ConversaoBeforePost(db::DataSet& d) {
    ConfereFornecedorAtivo(d["CODIGO_FORNECEDOR"].value());
}

void TF_Conversao_Titulos::B_NovoClick(QObject*) {
    if (!detalhe_) return;
    detalhe_->NovoRegistro(Q_Conversao);
}

void TF_Conversao_Titulos::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (!detalhe_ || !Q_Conversao.Active() || Q_Conversao.IsEmpty()) return;
    const double conversao = Q_Conversao["SEQUENCIAL_CONVERSAO"].asFloat();
    // An empty result means the lock is now held by this user; a value is the name of the user who
    // already has it. The record screen releases the lock when it closes.
    if (const std::optional<std::string> dono = TomaBloqueioConversao(conversao, UsuarioBanco())) {
        ui::information(u("Não é possível alterar o registro! O registro está sendo alterado pelo usuário " + *dono + "."));
        return;
    }
    detalhe_->AlteraRegistro(Q_Conversao);
}

void TF_Conversao_Titulos::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (!Q_Conversao.Active() || Q_Conversao.IsEmpty()) return;
    // A filled ID_ACERTO marks a conversion generated by the purchase billing. It cannot be
    // deleted here, and the record screen shows it read-only.
    if (!Q_Conversao["ID_ACERTO"].isNull()) {
        ui::warning(u("Atenção! Operação não permitida! Conversão gerada automaticamente no Faturamento de Entrada! OC: " +
                      Q_Conversao["ID_ORDEM_COMPRA_GADO"].asString()));
        return;
    }
    // The question is asked before the unit below begins, so no transaction waits on an open
    // dialog.
    if (ui::confirm(u("Excluindo esta Conversão, serão excluídos todos os títulos que houver nesta operação ! Deseja "
                      "realmente excluir o registro? "),
                    ui::mbYesNo) != ui::mrYes)
        return;
    const double conversao = Q_Conversao["SEQUENCIAL_CONVERSAO"].asFloat();
    // The lock, the destination titles, the items and the header go in one transaction.
    UnidadeConversao unidade(*Q_Conversao.database());
    if (const std::optional<std::string> dono = TomaBloqueioConversao(conversao, UsuarioBanco())) {
        // Undone before the message is shown, for the same reason: the unit must not stay open
        // while the user reads it.
        unidade.Desfaz();
        ui::information(u("Não é possível excluir o registro! O registro está sendo alterado pelo usuário " + *dono + "."));
        return;
    }
    ExcluiConversao(conversao);
    unidade.Confirma();
    // ExcluiConversao receives only the key and works outside this dataset, so the deleted row
    // leaves the grid only when the query is read again.
    Q_Conversao.Close();
    Q_Conversao.Open();
}

void TF_Conversao_Titulos::B_PrintClick(QObject* Sender) {
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

} // namespace orbek
