// Occurrences of a payable title: the title screen's tab "Ocorrências" (grid, add, delete, the
// defaults and checks of a history row, the title reload), the occurrence dialog and the
// observation viewer.
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"

#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QGridLayout>
#include <QVBoxLayout>

namespace orbek {

// Lets the user add, delete and read the occurrences recorded on a payable title. The title screen
// owns the history query, its update statements and its event handlers, while the dialog edits a
// row of that same query, so entry and deletion pass through the same rules. Adding or deleting
// first saves the title where needed, then runs the dialog or a direct delete, reloads the title
// and requeries the history. The grid and popup menu must be built before ligaAbaOcorrencia wires
// them, and the dialog depends on a title screen being reachable through detalhe().
ui::FormRef<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;

namespace {

// White marks the complement as open for input. The grey below marks it, or a field of the title,
// as locked.
const QColor kCorJanelaOcorrencia(Qt::white);
const QColor kCorBotaoOcorrencia(240, 240, 240);

// Trimmed and upper-cased to match upper(trim(f.username)) in the delete check; a name compared as
// typed could miss its employee row.
std::string usuarioOcorrencia() { return QString::fromStdString(UsuarioBanco()).trimmed().toUpper().toStdString(); }

// Disables the given widgets, which must not be null. The cast picks out the edits for greying;
// other widgets in the list, such as buttons, are just disabled.
void habDetalheOcorrencia(std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws) {
        w->setEnabled(false);
        if (auto* e = dynamic_cast<ui::CustomEdit*>(w)) e->setColor(kCorBotaoOcorrencia);
    }
}

// The title's key as a parameter: 0 while a new title has none.
db::Value chaveTituloOcorrencia(const db::DataSet& t) {
    const db::Field& f = t["SEQUENCIAL_TITULO_PAGAR"];
    return f.isNull() ? db::Value(0.0) : f.value();
}

// True while the row accepts field writes. The handlers ask this before assigning, because a
// control can fire its events while the history is merely being browsed.
bool emEdicaoOcorrencia(const db::DataSet& q) {
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

} // namespace

// Reads one occurrence type for the code field and for the post check. An empty id returns at once
// without a query, and an unknown id returns the same defaults. Since Permissao is also 0 in those
// defaults, callers must test Existe before reading 0 as a denial.
TipoOcorrenciaPagar LeTipoOcorrenciaPagar(const db::Value& Id) {
    TipoOcorrenciaPagar t;
    if (Id.isNullOrEmpty()) return t;
    db::Query q;
    // The permission is computed by the database for the connected user. A null complemento
    // becomes 0, which DBEdit1Exit handles as a type that takes no complement.
    q.SQL().setText("select /*PRG #4044*/ o.tipo_complemento, o.descricao, o.campo_modificacao, coalesce(o.complemento, 0) as complemento,"
                    "       pkg_ocorrencia_pagar.permissao_usuario(o.id_ocorrencia_pagar) as permissao"
                    "  from orbek_fin.ocorrencia_pagar o where o.id_ocorrencia_pagar = :ID::double precision");
    q.ParamByName("ID").setValue(Id);
    q.Open();
    if (q.IsEmpty()) return t;
    t.Existe = true;
    t.TipoComplemento = q["TIPO_COMPLEMENTO"].asString();
    t.Descricao = q["DESCRICAO"].asString();
    t.CampoModificacao = q["CAMPO_MODIFICACAO"].asString();
    t.Complemento = q["COMPLEMENTO"].asFloat();
    t.Permissao = q["PERMISSAO"].asFloat();
    return t;
}

std::string MensagemPermissaoTipoOcorrencia(const std::string& Descricao) {
    return "Operação não permitida! Usuário: \"" + UsuarioBanco() + "\", não tem permissão na oocorrencia a pagar: \"" + Descricao +
           "\".  Por favor, verifique!";
}

// ---- The dialog ----

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* Owner) : TF_DetailGrid2(Owner) {
    // The controls get only their field names here. FormShow connects them to the screen's data
    // source, so the dialog shows no data until then.
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setCaption(ui::u("Detalhes Ocorrências"));
    setClientSize(560, 360);
    auto* g = new QGridLayout;
    formLayout()->addLayout(g);
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Data")), 0, 0);
    RedivaDBDateTimeEdit1 = new ui::DBDateEdit(this, QStringLiteral("RedivaDBDateTimeEdit1"));
    RedivaDBDateTimeEdit1->setDataField(QStringLiteral("DATA"));
    g->addWidget(RedivaDBDateTimeEdit1, 0, 1);
    g->addWidget(new ui::Label(this, {}, ui::u("Ocorrência")), 1, 0);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"));
    DBEdit1->setDataField(QStringLiteral("ID_OCORRENCIA_PAGAR"));
    DBEdit1->setFixedWidth(80);
    g->addWidget(DBEdit1, 1, 1);
    b_ocorrencia = new ui::SpeedButton(this, QStringLiteral("b_ocorrencia"), QStringLiteral("..."));
    g->addWidget(b_ocorrencia, 1, 2);
    DBText3 = new ui::DBText(this, QStringLiteral("DBText3"));
    DBText3->setDataField(QStringLiteral("DESCRICAO_OCORRENCIA"));
    QFont negrito = DBText3->font();
    negrito.setBold(true);
    DBText3->setFont(negrito);
    QPalette marinho = DBText3->palette();
    marinho.setColor(QPalette::WindowText, QColor(0, 0, 128));
    DBText3->setPalette(marinho);
    g->addWidget(DBText3, 1, 3);
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Complemento")), 2, 0);
    // A plain mask edit without a data field, because its mask and its lock depend on the chosen
    // type. RedivaMaskEdit1Change carries the text to COMPLEMENTO.
    RedivaMaskEdit1 = new ui::MaskEdit(this, QStringLiteral("RedivaMaskEdit1"));
    g->addWidget(RedivaMaskEdit1, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    formLayout()->addWidget(new ui::Label(this, {}, ui::u("Observação")));
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setMaxLength(1024);
    formLayout()->addWidget(DBMemo1, 1);
    using T = TF_Titulo_Pagar_Detalhe_Ocorrencia;
    b_ocorrencia->OnClick = ui::handler(this, &T::b_ocorrenciaClick);
    DBEdit1->OnExit = ui::handler(this, &T::DBEdit1Exit);
    RedivaMaskEdit1->OnChange = ui::handler(this, &T::RedivaMaskEdit1Change);
    // F3 in the code field acts as a click on the search button, and does nothing while that
    // button is disabled.
    DBEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_F3 || !b_ocorrencia->isEnabled()) return;
        Key = 0;
        b_ocorrencia->Click();
    };
}

// Prefers the parent, which is the title screen when that screen created the dialog, and falls
// back to the global reference. The result can be null: FormShow refuses that case, and the other
// handlers rely on it having done so.
TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar_Detalhe_Ocorrencia::detalhe() const {
    if (auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(parentWidget())) return d;
    return F_Titulo_Pagar_Detalhe;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(QObject* Sender) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    if (!d) throw Refusal("As ocorrências precisam da tela do título a pagar.");
    // MainTable is set and the controls are bound before the inherited FormShow runs, so the base
    // class already finds the history query in place.
    MainTable = &d->Q_HistoricoOcorrencia;
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* a = dynamic_cast<ui::DataAware*>(w); a && !a->dataField().isEmpty()) a->setDataSource(&d->DS_HistoricoOcorrencia);
    FirstTabField = RedivaDBDateTimeEdit1;
    TF_DetailGrid2::FormShow(Sender);
    db::Query& h = *MainTable;
    // The date is the server's, not the workstation's, and is written only while the row is in
    // edit or insert. The user cannot change it, as the control is disabled next.
    if (emEdicaoOcorrencia(h)) h["DATA"].setAsDateTime(DataHoraServidor().date());
    RedivaDBDateTimeEdit1->setEnabled(false);
    // The dialog object is kept between uses, so the mask, lock and grey colour left by the
    // previous type have to be undone each time it is shown.
    RedivaMaskEdit1->clear();
    RedivaMaskEdit1->setEditMask({});
    RedivaMaskEdit1->setEnabled(true);
    RedivaMaskEdit1->setColor(kCorJanelaOcorrencia);
    if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(QObject*) {
    if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
    // The search form is created once and shared through its global reference, so the query,
    // result column and word search are all set again for this lookup.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal->Query.Close();
    // Lists only types the user may use. A code typed by hand does not come through this list,
    // which is why DBEdit1Exit and the post handler check the permission too.
    F_PesquisaGlobal->Query.SQL().setText(
        "SELECT descricao \"Descrição\", id_ocorrencia_pagar \"Código\" FROM orbek_fin.ocorrencia_pagar"
        " WHERE descricao like :wordsearch AND pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar) = 1");
    // Counts columns from 1: column 1 is the description and column 2 is id_ocorrencia_pagar, the
    // value wanted back.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const db::Value v = F_PesquisaGlobal->Open();
    // Nothing chosen leaves the row as it was, and it is not put into edit.
    if (v.isNullOrEmpty()) return;
    db::Query& h = *MainTable;
    if (!emEdicaoOcorrencia(h)) h.Edit();
    h["ID_OCORRENCIA_PAGAR"].setValue(v);
    // Called directly because assigning the field from code is not the same as the user leaving
    // the control; without it the description and complement would still belong to the previous
    // code.
    DBEdit1Exit(DBEdit1);
}

// Adapts the complement and the description to the code just entered. It runs when the field is
// left and after a search, and does nothing outside edit or insert.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(QObject*) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& h = d->Q_HistoricoOcorrencia;
    if (!emEdicaoOcorrencia(h)) return;
    const TipoOcorrenciaPagar tipo = LeTipoOcorrenciaPagar(h["ID_OCORRENCIA_PAGAR"].value());
    if (tipo.Existe) {
        h["COMPLEMENTO"].setEditMask({});
        // A denied type is reported and focus returns to the code before Abort, ahead of the lines
        // that would fill in the complement and description.
        if (tipo.Permissao == 0) {
            ui::error(ui::qs(MensagemPermissaoTipoOcorrencia(tipo.Descricao)));
            if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
            Abort();
        }
        // 1 means the type takes a complement; TipoComplemento then decides how it is entered.
        // Other values go to the branch that stores a fixed ".".
        if (tipo.Complemento == 1) {
            RedivaMaskEdit1->setEnabled(true);
            RedivaMaskEdit1->setColor(kCorJanelaOcorrencia);
            const db::Query& t = *d->MainTable;
            if (tipo.TipoComplemento == "D") {
                // For type "D" the complement is typed as a date. This branch does not assign
                // COMPLEMENTO itself; the value arrives through RedivaMaskEdit1Change as the user
                // types.
                RedivaMaskEdit1->setEditMask(QStringLiteral("!99/99/0000;0;"));
            } else if (tipo.TipoComplemento == "C") {
                // Type "C" is free text, sometimes proposed from the title. With CampoModificacao
                // "U" and NUMERO_TITULO "4711", the editor shows 4711 and the user can alter it.
                // "R" proposes the bank number the same way, while "G" sets "." and locks the
                // editor.
                RedivaMaskEdit1->setEditMask({});
                if (tipo.CampoModificacao == "U") RedivaMaskEdit1->setText(ui::qs(t["NUMERO_TITULO"].asString()));
                else if (tipo.CampoModificacao == "R") RedivaMaskEdit1->setText(ui::qs(t["NUMERO_TITULO_BANCO"].asString()));
                else if (tipo.CampoModificacao == "G") {
                    RedivaMaskEdit1->setText(QStringLiteral("."));
                    RedivaMaskEdit1->setEnabled(false);
                    RedivaMaskEdit1->setColor(kCorBotaoOcorrencia);
                }
                // Copied explicitly so that the field matches the editor for each "C" variant,
                // including a CampoModificacao that proposes nothing and leaves the present text.
                h["COMPLEMENTO"].setAsString(RedivaMaskEdit1->Text().toStdString());
            } else if (tipo.TipoComplemento == "V") {
                // Nothing is typed for type "V". The "." is a filler that gets the row past the
                // post handler, which refuses a blank complement.
                h["COMPLEMENTO"].setAsString(".");
                RedivaMaskEdit1->setEnabled(false);
            }
        } else {
            // The same filler serves types that take no complement; an empty value here would make
            // the row impossible to post.
            h["COMPLEMENTO"].setAsString(".");
            RedivaMaskEdit1->setEnabled(false);
            RedivaMaskEdit1->setColor(kCorBotaoOcorrencia);
        }
    }
    // An unknown code clears the description. The column comes from a join and is absent from the
    // insert and update statements, so this changes the display, not the table.
    h["DESCRICAO_OCORRENCIA"].setValue(tipo.Existe ? db::Value(tipo.Descricao) : db::Value());
}

// Copies each change of the editor into the row. The state test matters because the editor can
// also change from code while the history is only being browsed.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::RedivaMaskEdit1Change(QObject*) {
    db::Query& h = detalhe()->Q_HistoricoOcorrencia;
    if (!emEdicaoOcorrencia(h)) return;
    h["COMPLEMENTO"].setAsString(RedivaMaskEdit1->Text().toStdString());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(QObject* Sender) {
    if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick(Sender);
}

// The viewer opens empty and read-only. DBGrid4CellClick puts the text in after creation and
// before showing it.
TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setCaption(ui::u("Observação"));
    setClientSize(520, 300);
    mObservacao = new ui::Memo(this, QStringLiteral("mObservacao"));
    mObservacao->setReadOnly(true);
    formLayout()->addWidget(mObservacao, 1);
    mObservacao->clear();
}

// ---- The tab of the title screen ----

void TF_Titulo_Pagar_Detalhe::criaAbaOcorrencia() {
    // The cast is unchecked, so the tab sheet must already exist and have a QVBoxLayout.
    auto* l = static_cast<QVBoxLayout*>(TabSheet_Ocorrencia->layout());
    DBGrid4 = new ui::DBGrid(TabSheet_Ocorrencia, QStringLiteral("DBGrid4"));
    // Pairs of field name and heading, in display order. The names must match columns or aliases
    // of the query in ligaAbaOcorrencia.
    const char* const colunas[][2] = {{"ID_HISTORICO_OCORRENCIA", "Id"}, {"DATA", "Data"},
                                      {"USUARIO", "Usuário"},             {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
                                      {"DESCRICAO_OCORRENCIA", "Descrição"}, {"COMPLEMENTO", "Complemento"},
                                      {"OBSERVACAO_MOSTRAR", "Observação"}};
    for (const auto& c : colunas) DBGrid4->addColumn(QString::fromLatin1(c[0]), ui::u(c[1]), 110);
    // Rows are never typed into the grid; new ones come from the dialog, which fills in and checks
    // the dependent fields.
    DBGrid4->setReadOnly(true);
    DBGrid4->setDataSource(&DS_HistoricoOcorrencia);
    l->addWidget(DBGrid4, 1);
    PopupMenu_Ocorrencia = new ui::PopupMenu(this, QStringLiteral("PopupMenu_Ocorrencia"));
    DBGrid4->setPopupMenu(PopupMenu_Ocorrencia);
}

void TF_Titulo_Pagar_Detalhe::ligaAbaOcorrencia() {
    using T = TF_Titulo_Pagar_Detalhe;
    db::Query& q = Q_HistoricoOcorrencia;
    q.setName("Q_HistoricoOcorrencia");
    // The left joins keep a history row visible even when its type or logistics link is not found.
    // The observation also comes cut to 250 characters for the grid, beside the full text that the
    // dialog edits.
    q.SQL().setText(
        "select /*PRG #4044*/ h.id_historico_ocorrencia, h.id_ocorrencia_pagar, h.sequencial_titulo_pagar, h.data, h.usuario,"
        "       h.complemento, h.observacao, h.data_criacao, h.origem, h.sequencial_nota_entrada,"
        "       o.descricao as descricao_ocorrencia, o.campo_modificacao,"
        "       substr(h.observacao, 1, 250) as observacao_mostrar, l.id_ocorrencia_logistica"
        "  from orbek_fin.historico_ocorrencia h"
        "  left join orbek_fin.ocorrencia_pagar o on o.id_ocorrencia_pagar = h.id_ocorrencia_pagar"
        "  left join orbek_fin.ocorrencia_logistica l on l.id_historico_ocorrencia = h.id_historico_ocorrencia"
        " where h.sequencial_titulo_pagar = :sequencial_titulo_pagar::double precision"
        " order by h.data_criacao, h.sequencial_titulo_pagar, h.id_historico_ocorrencia");
    // Placeholder key until AbreOcorrencias supplies the title's own.
    q.ParamByName("sequencial_titulo_pagar").setAsFloat(0);
    // Posted rows and deletions stay in memory until ApplyUpdates sends them through the
    // statements below. Those are written by hand because the select joins three tables and only
    // historico_ocorrencia is to be changed.
    q.setCachedUpdates(true);
    Upd_HistoricoOcorrencia.InsertSQL().setText(
        "insert /*PRG #4044*/ into orbek_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar,"
        " sequencial_titulo_pagar, data, usuario, complemento, observacao, data_criacao) values (:ID_HISTORICO_OCORRENCIA,"
        " :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    // data_criacao is deliberately not in the set list: the deletion order depends on it, so an
    // edit must not move it. The OLD_ parameter finds the row by the key it had when read.
    Upd_HistoricoOcorrencia.ModifySQL().setText(
        "update orbek_fin.historico_ocorrencia set id_historico_ocorrencia = :ID_HISTORICO_OCORRENCIA,"
        " id_ocorrencia_pagar = :ID_OCORRENCIA_PAGAR, sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR, data = :DATA,"
        " usuario = :USUARIO, complemento = :COMPLEMENTO, observacao = :OBSERVACAO"
        " where id_historico_ocorrencia = :OLD_ID_HISTORICO_OCORRENCIA");
    Upd_HistoricoOcorrencia.DeleteSQL().setText(
        "delete from orbek_fin.historico_ocorrencia where id_historico_ocorrencia = :OLD_ID_HISTORICO_OCORRENCIA");
    q.setUpdateObject(&Upd_HistoricoOcorrencia);
    DS_HistoricoOcorrencia.setDataSet(&q);
    // Attached to the dataset rather than to the buttons, so these rules apply both to the dialog
    // and to the direct delete.
    q.AfterInsert = [this](db::DataSet& ds) { Q_HistoricoOcorrenciaAfterInsert(ds); };
    q.BeforePost = [this](db::DataSet& ds) { Q_HistoricoOcorrenciaBeforePost(ds); };
    q.BeforeDelete = [this](db::DataSet& ds) { Q_HistoricoOcorrenciaBeforeDelete(ds); };
    B_AdicionaOcorrencia->OnClick = ui::handler(this, &T::b_add_ocorrenciaClick);
    B_ExcluiOcorrencia->OnClick = ui::handler(this, &T::b_del_ocorrenciaClick);
    // Local copies of the pointers for the menu actions to capture. The menu and its shortcuts go
    // through the buttons, so a disabled button blocks them as well.
    ui::SpeedButton* add = B_AdicionaOcorrencia;
    ui::SpeedButton* del = B_ExcluiOcorrencia;
    Adiciona2 = PopupMenu_Ocorrencia->addItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert),
                                              [add](QObject*) {
                                                  if (add->isEnabled()) add->Click();
                                              });
    Exclui2 = PopupMenu_Ocorrencia->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                                            QKeySequence(Qt::CTRL | Qt::Key_Delete), [del](QObject*) {
                                                if (del->isEnabled()) del->Click();
                                            });
    DBGrid4->OnCellClick = ui::handler(this, &T::DBGrid4CellClick);
}

// Requeries the history for the current title. The query is closed before its parameter changes,
// because an open one would keep the rows of the earlier key.
void TF_Titulo_Pagar_Detalhe::AbreOcorrencias() {
    Q_HistoricoOcorrencia.Close();
    Q_HistoricoOcorrencia.ParamByName("sequencial_titulo_pagar").setValue(chaveTituloOcorrencia(titulo()));
    Q_HistoricoOcorrencia.Open();
}

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(QObject*) {
    db::Query& t = titulo();
    // Saves pending edits of a title whose DATA_BAIXA is null, as the reload further down reads
    // the row again from the database.
    if (t["DATA_BAIXA"].isNull() && t.State() == db::DataSetState::Edit) Gravar(t);
    // A new title is saved whatever its DATA_BAIXA, since the history row stores the title's key
    // and refers to it. The state is read afresh after the save above.
    if (t.State() == db::DataSetState::Insert) Gravar(t);
    TF_Titulo_Pagar_Detalhe_Ocorrencia* dlg = F_Titulo_Pagar_Detalhe_Ocorrencia;
    if (!dlg) F_Titulo_Pagar_Detalhe_Ocorrencia = dlg = ui::create<TF_Titulo_Pagar_Detalhe_Ocorrencia>(this);
    // Remembered so that a failure inside the dialog cannot leave the screen pointing at another
    // table. The handler then drops the half-entered row and passes the error on.
    db::Query* principal = MainTable;
    try {
        dlg->NovoRegistro(Q_HistoricoOcorrencia);
    } catch (...) {
        MainTable = principal;
        if (emEdicaoOcorrencia(Q_HistoricoOcorrencia)) Q_HistoricoOcorrencia.Cancel();
        throw;
    }
    // A row still open when the dialog returns was not posted, so it is discarded before the
    // history is closed and reopened.
    if (emEdicaoOcorrencia(Q_HistoricoOcorrencia)) Q_HistoricoOcorrencia.Cancel();
    // An occurrence can update data of the title, so the title is read again first, then put back
    // into edit if needed, and the history is requeried last.
    RecarregaTituloOcorrencia();
    if (!emEdicao()) t.Edit();
    AbreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(QObject*) {
    if (Q_HistoricoOcorrencia.IsEmpty()) return;
    db::Query& t = titulo();
    db::Query p;
    // Two separate rights in one query: the employee's general right to delete occurrences and the
    // right to this type. With no matching employee, max yields null and coalesce turns it into 0,
    // so the deletion is refused.
    p.SQL().setText("select /*PRG #4044*/ (select coalesce(max(f.permite_excluir_ocorrencia), 0) from orbek_rh.funcionario f"
                    "         where upper(trim(f.username)) = :USUARIO::varchar) as permite,"
                    "       pkg_ocorrencia_pagar.permissao_usuario(:ID::double precision) as permissao");
    p.ParamByName("USUARIO").setAsString(usuarioOcorrencia());
    p.ParamByName("ID").setValue(Q_HistoricoOcorrencia["ID_OCORRENCIA_PAGAR"].value());
    p.Open();
    if (p["PERMITE"].asFloat() == 0)
        throw Refusal("Usuário não possui permissão para excluir a Ocorrência !", Refusal::Kind::Information);
    if (p["PERMISSAO"].asFloat() == 0)
        throw Refusal("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                          "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
                      Refusal::Kind::Error);
    if (t["DATA_BAIXA"].isNull() && t.State() == db::DataSetState::Edit) Gravar(t);
    // The id comes from the left join and is filled only for rows tied to a logistics occurrence,
    // which must be deleted from that screen. The check comes after the save, so a refusal here
    // does not undo the saved title.
    if (Q_HistoricoOcorrencia["ID_OCORRENCIA_LOGISTICA"].asFloat() > 0)
        throw Refusal("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" +
                          Q_HistoricoOcorrencia["ID_OCORRENCIA_LOGISTICA"].asString() +
                          "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.",
                      Refusal::Kind::Information);
    // This mode deletes without the dialog, so the cached deletion has to be sent with
    // ApplyUpdates and then cleared from the cache with CommitUpdates. BeforeDelete can still
    // refuse it at the first call.
    if (modoDevolucao()) {
        Q_HistoricoOcorrencia.Delete();
        Q_HistoricoOcorrencia.ApplyUpdates();
        Q_HistoricoOcorrencia.CommitUpdates();
    } else {
        TF_Titulo_Pagar_Detalhe_Ocorrencia* dlg = F_Titulo_Pagar_Detalhe_Ocorrencia;
        if (!dlg) F_Titulo_Pagar_Detalhe_Ocorrencia = dlg = ui::create<TF_Titulo_Pagar_Detalhe_Ocorrencia>(this);
        dlg->ExcluiRegistro(Q_HistoricoOcorrencia);
    }
    RecarregaTituloOcorrencia();
    if (!emEdicao()) t.Edit();
    AbreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(db::DataSet& ds) {
    // The number is taken when the row is opened, not when it is posted, so a cancelled entry
    // leaves its number unused.
    ds["ID_HISTORICO_OCORRENCIA"].setAsFloat(ProximaSequencia("orbek_fin.sq_historico_ocorrencia"));
    ds["SEQUENCIAL_TITULO_PAGAR"].setValue(titulo()["SEQUENCIAL_TITULO_PAGAR"].value());
    ds["USUARIO"].setAsString(UsuarioBanco());
    // The clock is read once so both fields agree: at 14:30, DATA gets the day alone and
    // DATA_CRIACAO the day with 14:30. The time is needed to order occurrences made on the same
    // day.
    const db::DateTime agora = DataHoraServidor();
    ds["DATA"].setAsDateTime(agora.date());
    ds["DATA_CRIACAO"].setAsDateTime(agora);
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(db::DataSet& ds) {
    TF_Titulo_Pagar_Detalhe_Ocorrencia* dlg = F_Titulo_Pagar_Detalhe_Ocorrencia;
    // The dialog may not exist when a row is posted, hence the null test before moving the focus.
    const auto foco = [dlg] {
        if (dlg && dlg->DBEdit1->isVisible() && dlg->DBEdit1->isEnabled()) dlg->DBEdit1->setFocus();
    };
    // The type is read again here, because a post can happen without the code field having been
    // left. Throwing stops the post and keeps the row open for correction.
    const TipoOcorrenciaPagar tipo = LeTipoOcorrenciaPagar(ds["ID_OCORRENCIA_PAGAR"].value());
    if (tipo.Existe && tipo.Permissao == 0) {
        foco();
        throw Refusal(MensagemPermissaoTipoOcorrencia(tipo.Descricao), Refusal::Kind::Error);
    }
    // Spaces alone count as empty, while the "." filler passes.
    if (QString::fromStdString(ds["COMPLEMENTO"].asString()).trimmed().isEmpty()) {
        foco();
        throw Refusal("Por Favor informe o Complemento!", Refusal::Kind::Warning);
    }
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(db::DataSet& ds) {
    // All three conditions must hold. rfind with position 0 is a prefix test: "(CVF) text"
    // matches, "text (CVF)" does not.
    if (!ds["SEQUENCIAL_NOTA_ENTRADA"].isNull() && ds["ORIGEM"].asString() == "A" &&
        ds["OBSERVACAO"].asString().rfind("(CVF)", 0) == 0)
        throw Refusal("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. "
                      "Por favor verifique.",
                      Refusal::Kind::Error);
    db::Query q;
    // Fetches whether this type updates the title, and the creation time of the title's newest
    // occurrence among types that do. Types that do not update are left out of the maximum, so
    // they do not block a deletion.
    q.SQL().setText(
        "select /*PRG #4044*/ (select coalesce(o.atualiza_titulo, 0) from orbek_fin.ocorrencia_pagar o"
        "         where o.id_ocorrencia_pagar = :ID::double precision) as atualiza,"
        "       (select max(h.data_criacao) from orbek_fin.historico_ocorrencia h"
        "          join orbek_fin.ocorrencia_pagar o on o.id_ocorrencia_pagar = h.id_ocorrencia_pagar"
        "         where h.sequencial_titulo_pagar = :TITULO::double precision and o.atualiza_titulo = 1) as ultima");
    q.ParamByName("ID").setValue(ds["ID_OCORRENCIA_PAGAR"].value());
    q.ParamByName("TITULO").setValue(ds["SEQUENCIAL_TITULO_PAGAR"].value());
    q.Open();
    // Enforces last in, first out. With updating occurrences from 10:00 and 11:00, deleting the
    // first is refused because the newest is 11:00; once that one is gone, the 10:00 row becomes
    // the newest and can go. Types that do not update the title may be deleted in any order.
    if (q["ATUALIZA"].asFloat() == 1 && !q["ULTIMA"].isNull() &&
        q["ULTIMA"].asDateTime().serial() != ds["DATA_CRIACAO"].asDateTime().serial())
        throw Refusal("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas "
                      "de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.",
                      Refusal::Kind::Error);
}

void TF_Titulo_Pagar_Detalhe::RecarregaTituloOcorrencia() {
    db::Query& t = titulo();
    // The row read again from the database; nothing is written back. Changes still pending on the
    // row were saved by the caller first.
    if (t.State() == db::DataSetState::Edit && !t.Modified()) t.Cancel();
    // A row still in edit with changes, or one with cached updates waiting, is not refreshed,
    // because that would overwrite values not yet saved.
    if (t.State() == db::DataSetState::Browse && !(t.CachedUpdates() && t.UpdatesPending())) {
        db::Field& chave = t["SEQUENCIAL_TITULO_PAGAR"];
        const db::ProviderFlags flags = chave.providerFlags();
        // The key field is flagged as key just for the refresh, so the row can be located by it.
        // The former flags are restored on success and on error alike, as later updates would
        // otherwise work with the altered ones.
        chave.setProviderFlags(flags | db::pfInKey);
        try {
            t.RefreshRecord();
        } catch (...) {
            chave.setProviderFlags(flags);
            throw;
        }
        chave.setProviderFlags(flags);
    }
    AbreCusto();
    // Applied again after each reload, whether or not the row was refreshed, so these title fields
    // are locked once an occurrence has been added or deleted.
    habDetalheOcorrencia({RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                          DBEdit7, DBEdit2, b_Fornecedor});
    Label32->setVisible(false);
    PageControl1->setPageVisible(TabSheet6, false);
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(QObject*) {
    if (DBGrid4->SelectedIndex() != 4) return;
    // A closed query counts as no text, so its field is not read. The text shown is the same cut
    // of up to 250 characters that the grid has.
    const std::string texto = Q_HistoricoOcorrencia.Active() ? Q_HistoricoOcorrencia["OBSERVACAO_MOSTRAR"].asString() : std::string();
    if (texto.empty()) return;
    // Unlike the occurrence dialog, the viewer is created for a single showing and freed
    // afterwards.
    auto* v = ui::create<TF_Titulo_Pagar_Ocorrencia>(this);
    v->mObservacao->setPlainText(ui::qs(texto));
    v->ShowModal();
    v->Free();
    if (Q_HistoricoOcorrencia.State() == db::DataSetState::Browse) Q_HistoricoOcorrencia.Edit();
}

} // namespace orbek
