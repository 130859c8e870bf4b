/*
 * Runs the window listing the other settlements of the purchase order current in
 * F_FaturamentoEntrada, and starts their inclusion, change, deletion, release and printing. Order,
 * company and producer are read live from that list's MainTable, so the window works on whatever
 * row is current there. Q_OutroAcerto holds the settlements as a cached-update query: its
 * after-insert handler fills a new row, the items screen edits it, and its after-post handler
 * carries the save on to the payment lines. situacao_outroacerto, set before the items screen
 * opens, tells that handler a first save from a later one. These operations finish by reopening
 * the query through AtivaQueryAcerto, so the grid shows what the database holds.
 */
#include "settlement/u_faturamento_detalhe_situacao.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/u_login_ordem_compra.h"
#include "settlement/impressoes_promissoria.h"
#include "settlement/outro_acerto_regras.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe_situacao.h"

#include <QLabel>

namespace orbek {

ui::FormRef<TF_FaturamentoDetalheSituacao> F_FaturamentoDetalheSituacao;

namespace {

using ui::u;

// Gives the list's query only when the list form exists and its table is open with a row. The
// three other situations all become nullptr, so callers need a single test.
const db::Query* listaOutro() {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    return l && l->MainTable.Active() && !l->MainTable.IsEmpty() ? &l->MainTable : nullptr;
}

// Without a current list row the result is a default db::Value, so callers test isNullOrEmpty
// before converting to a number.
db::Value campoListaOutro(const char* campo) {
    const db::Query* l = listaOutro();
    return l ? l->FieldByName(campo).value() : db::Value();
}

} // namespace

TF_FaturamentoDetalheSituacao::TF_FaturamentoDetalheSituacao(QWidget* Owner) : TCF_FaturamentoDetalhe(Owner) {
    setObjectName(QStringLiteral("F_FaturamentoDetalheSituacao"));
    setCaption(u("Detalhes do Faturamento de Entrada"));

    Q_OutroAcerto.setName("Q_OutroAcerto");
    Q_OutroAcerto.SQL().setText(SqlOutroAcerto());
    // With cached updates a post stays in memory until ApplyUpdates sends it through
    // Upd_OutroAcerto. SpeedButton4Click relies on this: its CancelUpdates drops whatever was
    // posted but not applied.
    Q_OutroAcerto.setCachedUpdates(true);
    Q_OutroAcerto.setUpdateObject(&Upd_OutroAcerto);
    DS_OutroAcerto.setDataSet(&Q_OutroAcerto);
    Upd_OutroAcerto.InsertSQL().setText(
        "insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, data, usuario, id_propriedade_rural,"
        " sequencial_nota_entrada, valor_bruto, icms_origem, aliquota_funrural, valor_funrural, valor_adiantamento,"
        " valor_liquido, valor_despesas, situacao_acerto, encerrado, data_icms, cidade_icms, especie_icms,"
        " documento_icms, adiantamento_compra, serie_icms)"
        " values (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, :DATA, :USUARIO, :ID_PROPRIEDADE_RURAL, :SEQUENCIAL_NOTA_ENTRADA,"
        " :VALOR_BRUTO, :ICMS_ORIGEM, :ALIQUOTA_FUNRURAL, :VALOR_FUNRURAL, :VALOR_ADIANTAMENTO, :VALOR_LIQUIDO,"
        " :VALOR_DESPESAS, :SITUACAO_ACERTO, :ENCERRADO, :DATA_ICMS, :CIDADE_ICMS, :ESPECIE_ICMS, :DOCUMENTO_ICMS,"
        " :ADIANTAMENTO_COMPRA, :SERIE_ICMS)");
    // The order, the note sequence, SITUACAO_ACERTO and ENCERRADO are absent from the update, so
    // changing them in the row has no effect on the database through this statement. The row is
    // found by :OLD_ID_ACERTO, the key as it was before the edit.
    Upd_OutroAcerto.ModifySQL().setText(
        "update orbek_pec.acerto set data = :DATA, usuario = :USUARIO, id_propriedade_rural = :ID_PROPRIEDADE_RURAL,"
        " valor_bruto = :VALOR_BRUTO, icms_origem = :ICMS_ORIGEM, aliquota_funrural = :ALIQUOTA_FUNRURAL,"
        " valor_funrural = :VALOR_FUNRURAL, valor_adiantamento = :VALOR_ADIANTAMENTO, valor_liquido = :VALOR_LIQUIDO,"
        " valor_despesas = :VALOR_DESPESAS, data_icms = :DATA_ICMS, cidade_icms = :CIDADE_ICMS,"
        " especie_icms = :ESPECIE_ICMS, documento_icms = :DOCUMENTO_ICMS, adiantamento_compra = :ADIANTAMENTO_COMPRA,"
        " serie_icms = :SERIE_ICMS"
        " where id_acerto = :OLD_ID_ACERTO");
    // The settlement and its dependent rows go together through ExcluiOutroAcerto.
    Upd_OutroAcerto.DeleteSQL().setText("/* excluído com as linhas dependentes */");
    Q_OutroAcerto.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        // The rate keeps four decimals where money takes two; 1.2345 would otherwise show as 1.23.
        if (db::Field* f = ds.FindField("ALIQUOTA_FUNRURAL")) f->setDisplayFormat("##,###,##0.0000");
    };
    Q_OutroAcerto.AfterInsert = [this](db::DataSet& ds) { Q_OutroAcertoAfterInsert(ds); };
    Q_OutroAcerto.AfterPost = [this](db::DataSet& ds) { Q_OutroAcertoAfterPost(ds); };
    Q_OutroAcerto.AfterScroll = [this](db::DataSet& ds) { Q_OutroAcertoAfterScroll(ds); };

    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().setText("select * from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision");
    Q_Entidade.setName("Q_Entidade");
    Q_Entidade.SQL().setText(
        "select r.*, t.codigo_tipo_entidade from orbek_ven.relacionamento_entidade r"
        "  join orbek_ven.tipo_entidade t on t.id_tipo_entidade = r.id_tipo_entidade"
        " where r.id_entidade = :ID_ENTIDADE::double precision and t.codigo_tipo_entidade = :CODIGO_TIPO::double precision");

    // The grid lists the other settlements; the notes group of the base is not used here.
    DBGrid1->setDataSource(&DS_OutroAcerto);
    DBGrid1->setPopupMenu(PopupMenu2);
    DBGridDevolucoes->setVisible(false);
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("PanelLegendaNotas"))) w->setVisible(false);
    // The label is found by its displayed text, so a new caption in the base form would leave it
    // visible here.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == u("Notas Fiscais")) l->setVisible(false);
    PanelEntradas->setVisible(false);

    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    // The base's save button is reused to open the order detail; B_GravaClick is overridden
    // accordingly and saves nothing.
    B_Grava->setText(u("&Detalhes"));
    B_Grava->setHint(u("Detalhes da Ordem de Compra"));
    Grava1->setText(u("&Grava"));
    SpeedButton4 = ToolBar1->addButton(QStringLiteral("SpeedButton4"), u("Inclui Acerto"), u("Inclui Acerto"));
    SpeedButton5 = ToolBar1->addButton(QStringLiteral("SpeedButton5"), u("Altera Acerto"), u("Altera Acerto"));
    SpeedButton6 = ToolBar1->addButton(QStringLiteral("SpeedButton6"), u("Exclui Acerto"), u("Exclui Acerto"));
    SpeedButton8 = ToolBar1->addButton(QStringLiteral("SpeedButton8"), u("Imprimir Documentos"), u("Imprimir Documentos"));
    SpeedButton3 = ToolBar1->addButton(QStringLiteral("SpeedButton3"), u("Liberar Acerto"), u("Liberar Acerto"));
    Adiciona1->setText(u("&Adiciona"));
    Adiciona1->setShortCut(QKeySequence(Qt::Key_Insert));
    Modifica1->setText(u("&Modifica"));
    Modifica1->setShortCut(QKeySequence(Qt::Key_Return));
    Exclui1->setText(u("&Exclui"));
    Exclui1->setShortCut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Imprime1 = PopupMenu2->addItem(QStringLiteral("Imprime1"), u("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_I),
                                   ui::handler(this, &TF_FaturamentoDetalheSituacao::SpeedButton8Click));
    Parametros1 = PopupMenu2->addItem(QStringLiteral("Parametros1"), u("Parametros"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                      ui::handler(this, &TF_FaturamentoDetalheSituacao::Parametros1Click));

    // One handler serves the three buttons and tells them apart by comparing the sender's pointer.
    for (ui::SpeedButton* b : {SpeedButton4, SpeedButton5, SpeedButton6})
        b->OnClick = ui::handler(this, &TF_FaturamentoDetalheSituacao::SpeedButton4Click);
    // The menu items pass the matching button instead of themselves: SpeedButton4Click treats a
    // sender that is neither SpeedButton5 nor SpeedButton6 as an inclusion, so a bare menu item
    // for "Exclui" would start a new settlement.
    Adiciona1->OnClick = [this](QObject*) { SpeedButton4Click(SpeedButton4); };
    Modifica1->OnClick = [this](QObject*) { SpeedButton4Click(SpeedButton5); };
    Exclui1->OnClick = [this](QObject*) { SpeedButton4Click(SpeedButton6); };
    DBGrid1->OnDblClick = [this](QObject*) { SpeedButton4Click(SpeedButton5); };
    SpeedButton8->OnClick = ui::handler(this, &TF_FaturamentoDetalheSituacao::SpeedButton8Click);
    SpeedButton3->OnClick = ui::handler(this, &TF_FaturamentoDetalheSituacao::SpeedButton3Click);
    DBGrid1->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        if (cell.current && DBGrid1->hasFocus()) return;  // the selected cell of the focused grid: white
        const db::Value e = cell.valueOf(QStringLiteral("ENCERRADO"));
        // Closed settlements (ENCERRADO = 1) show in red; these are the rows SpeedButton3 can
        // release.
        if (!e.isNullOrEmpty() && e.toDouble() == 1) style.text = QColor(Qt::red);
    };
}

TF_FaturamentoDetalheSituacao::~TF_FaturamentoDetalheSituacao() {
    // The query is a member and is destroyed after this body. Unhooking the handlers first keeps a
    // late dataset event from calling into a form that is already being torn down.
    Q_OutroAcerto.AfterOpen = nullptr;
    Q_OutroAcerto.AfterInsert = nullptr;
    Q_OutroAcerto.AfterPost = nullptr;
    Q_OutroAcerto.AfterScroll = nullptr;
}

// ---- The list's current order ----

double TF_FaturamentoDetalheSituacao::OrdemLista() const {
    // With no list row the order is 0, and AtivaQueryAcerto binds that 0 as the order to look for.
    const db::Value v = campoListaOutro("Número Ordem Compra");
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

double TF_FaturamentoDetalheSituacao::EmpresaLista() const {
    const db::Value v = campoListaOutro("Empresa");
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

// Collects the three inputs of BaseVencimentoOutroAcerto: the company's calculation form, the
// current date from DataHoraServidor and the list's "Data Abate". The form comes from
// Q_Parametros, which FormCreate opens for the company current at that time.
db::Value TF_FaturamentoDetalheSituacao::BaseVencimento() const {
    const std::string forma =
        Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FieldByName("FORMA_CALCULO_VENCIMENTO").asString() : "";
    return BaseVencimentoOutroAcerto(forma, db::Value(DataHoraServidor().date()), campoListaOutro("Data Abate"));
}

// Common guard of the handlers: the fields of the current settlement are read only after it
// returns true.
bool TF_FaturamentoDetalheSituacao::temAcertos() const { return Q_OutroAcerto.Active() && !Q_OutroAcerto.IsEmpty(); }

// ---- Creating and showing ----

void TF_FaturamentoDetalheSituacao::FormCreate(QObject* Sender) {
    TCF_FaturamentoDetalhe::FormCreate(Sender);
    F_FaturamentoDetalheSituacao = this;
    // The header is bound to the list's own data source, so it follows the same current row as
    // OrdemLista and EmpresaLista.
    if (TF_FaturamentoEntrada* l = F_FaturamentoEntrada) LigaCabecalho(&l->DS_MainTable);
    Q_Parametros.Close();
    Q_Parametros.ParamByName("EMPRESA").setAsFloat(EmpresaLista());
    Q_Parametros.Open();
}

void TF_FaturamentoDetalheSituacao::FormShow(QObject* Sender) {
    TCF_FaturamentoDetalhe::FormShow(Sender);
    AtivaQueryAcerto();
    // FormClose only hides the form, so a discount from an earlier showing would still be here
    // without this reset.
    desconto_pf = 0;
    Q_Entidade.Close();
    const db::Value dono = campoListaOutro("ID_ENTIDADE_PROPRIETARIO");
    // An order without an owner searches for entity 0. If the query finds no relationship,
    // SpeedButton4Click refuses to include a settlement.
    Q_Entidade.ParamByName("ID_ENTIDADE").setAsFloat(dono.isNullOrEmpty() ? 0 : dono.toDouble());
    Q_Entidade.ParamByName("CODIGO_TIPO").setAsFloat(3);
    Q_Entidade.Open();
    // Has to come after AtivaQueryAcerto, because the button states are taken from the rows it
    // opened.
    HabilitaBotoes();
}

void TF_FaturamentoDetalheSituacao::FormClose(QObject*, ui::CloseAction& Action) {
    // The view shows and takes only this session's chosen advances.
    db::databaseByAlias(db::kDataBaseAlias).execute("delete from orbek_pec.temp_adiantamento_nota_entrada");
    // Hiding keeps the object and its queries alive; FormShow reloads the settlements and the
    // owner's relationship at the next showing.
    Action = ui::CloseAction::Hide;
}

void TF_FaturamentoDetalheSituacao::AtivaQueryAcerto() {
    // The key is remembered before Close, since the position is lost with the result set. If
    // settlement 812 was current, the reopened query is moved back to 812; after a deletion there
    // may be no such row to return to.
    const db::Value atual = temAcertos() ? Q_OutroAcerto.FieldByName("ID_ACERTO").value() : db::Value();
    Q_OutroAcerto.Close();
    Q_OutroAcerto.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(OrdemLista());
    Q_OutroAcerto.Open();
    if (!atual.isNullOrEmpty()) Q_OutroAcerto.Locate("ID_ACERTO", atual);
}

void TF_FaturamentoDetalheSituacao::HabilitaBotoes() {
    const bool linhas = temAcertos();
    for (ui::SpeedButton* b : {SpeedButton5, SpeedButton6, SpeedButton8}) b->setEnabled(linhas);
    for (ui::MenuItem* m : {Modifica1, Exclui1, Imprime1}) m->setEnabled(linhas);
    // ENCERRADO is read only when there is a row, thanks to the short-circuit; an open settlement
    // has nothing to release.
    SpeedButton3->setEnabled(linhas && Q_OutroAcerto.FieldByName("ENCERRADO").asFloat() == 1);
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterScroll(db::DataSet& ds) {
    // Skips the events raised while a row is being inserted or edited. Only the release button is
    // set here: the others depend on whether rows exist, not on which one is current.
    if (ds.State() != db::DataSetState::Browse) return;
    SpeedButton3->setEnabled(!ds.IsEmpty() && ds.FieldByName("ENCERRADO").asFloat() == 1);
}

void TF_FaturamentoDetalheSituacao::EditaAcerto() {
    // Does nothing without a row, or when the row is already being inserted or edited.
    if (Q_OutroAcerto.Active() && !Q_OutroAcerto.IsEmpty() && Q_OutroAcerto.State() == db::DataSetState::Browse)
        Q_OutroAcerto.Edit();
}

// ---- The settlement row ----

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterInsert(db::DataSet& ds) {
    // The key is drawn at insertion rather than at saving, so the after-post step already has it
    // for the payment lines. A cancelled inclusion leaves a gap in the numbering.
    ds.FieldByName("ID_ACERTO").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_ACERTO"));
    ds.FieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(OrdemLista());
    ds.FieldByName("DATA").setValue(db::Value(DataHoraServidor().date()));
    ds.FieldByName("USUARIO").setAsString(UsuarioBanco());
    ds.FieldByName("SITUACAO_ACERTO").setAsString("R");
    // CODIGO_ENTIDADE, PROPRIETARIO and DESCRICAO are filled for display only; the insert
    // statement does not write them. ID_PROPRIEDADE_RURAL is the one of this group that is saved.
    ds.FieldByName("CODIGO_ENTIDADE").setValue(campoListaOutro("Código Pecuarista"));
    ds.FieldByName("PROPRIETARIO").setValue(campoListaOutro("Pecuarista"));
    ds.FieldByName("ID_PROPRIEDADE_RURAL").setValue(campoListaOutro("ID_PROPRIEDADE_RURAL"));
    ds.FieldByName("DESCRICAO").setValue(campoListaOutro("Propriedade Rural"));
    ds.FieldByName("ENCERRADO").setAsFloat(0);
    ds.FieldByName("ADIANTAMENTO_COMPRA").setAsFloat(0);
    // Amounts start at 0 rather than null, so a new row can be calculated on and posted before
    // each of them has been entered.
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL", "VALOR_ADIANTAMENTO",
                          "VALOR_LIQUIDO", "VALOR_DESPESAS"})
        ds.FieldByName(c).setAsFloat(0);
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterPost(db::DataSet& ds) {
    const double idAcerto = ds.FieldByName("ID_ACERTO").asFloat();
    const double liquido = ds.FieldByName("VALOR_LIQUIDO").asFloat();
    if (situacao_outroacerto == "N") {
        // The first post writes the row at once, then the lines from the order's terms.
        Q_OutroAcerto.ApplyUpdates();
        // Clears the applied row from the cache; left there, a later ApplyUpdates could insert the
        // same settlement again.
        Q_OutroAcerto.CommitUpdates();
        // The settlement must already be in the database at this point, because the generated
        // lines refer to its key.
        GeraLinhasOutroAcerto(idAcerto, OrdemLista(), EmpresaLista(), liquido, BaseVencimento());
        // From here on a post of the same row takes the other branch. Post 1 of a new settlement
        // generates the lines and sets "A"; post 2 only recalculates them. Without the switch the
        // lines would be generated twice.
        situacao_outroacerto = "A";
    } else {
        ReservaAdiantamentosOutroAcerto(idAcerto, OrdemLista());
        RecalculaLinhasOutroAcerto(idAcerto, liquido);
    }
    // Both branches change payment lines outside the items screen, so its payments are reopened.
    // The reference is empty when the post did not come through that screen.
    if (TF_ItemFaturamentoDetalheSituacao* i = F_ItemFaturamentoDetalheSituacao) i->ReabrePagamentos();
}

// ---- Include, alter, delete ----

void TF_FaturamentoDetalheSituacao::SpeedButton4Click(QObject* Sender) {
    const bool altera = Sender == SpeedButton5;
    const bool exclui = Sender == SpeedButton6;
    if ((altera || exclui) && !temAcertos()) return;
    // Only an inclusion needs the owner's supplier relationship, which FormShow looked up;
    // changing or deleting an existing settlement goes on without it.
    if (!altera && !exclui && (!Q_Entidade.Active() || Q_Entidade.IsEmpty())) {
        ui::information(u(kMsgPecuaristaFornecedor));
        return;
    }
    auto* itens = ui::create<TF_ItemFaturamentoDetalheSituacao>(this);
    // Published before the screen opens, because the after-post handler finds the screen through
    // this reference.
    F_ItemFaturamentoDetalheSituacao = itens;
    // Clean-up shared by the normal and the failing path. The reference is cleared before the
    // screen is freed, so nothing reaches a dead object. Cancel then takes the row out of edit,
    // CancelUpdates drops unapplied posts, and only after that is the query read again.
    const auto depois = [&] {
        if (F_ItemFaturamentoDetalheSituacao == itens) F_ItemFaturamentoDetalheSituacao = nullptr;
        itens->Free();
        if (Q_OutroAcerto.Active() && Q_OutroAcerto.State() != db::DataSetState::Browse) Q_OutroAcerto.Cancel();
        if (Q_OutroAcerto.Active()) Q_OutroAcerto.CancelUpdates();
        AtivaQueryAcerto();
        HabilitaBotoes();
    };
    try {
        if (exclui) {
            const double idAcerto = Q_OutroAcerto.FieldByName("ID_ACERTO").asFloat();
            // The deletion itself happens here, since the query's delete statement is only a
            // comment. The key is captured by value beforehand because the row may no longer be
            // current when OnCommit runs.
            itens->OnCommit = [idAcerto](bool Exclusao) {
                if (Exclusao) ExcluiOutroAcerto(idAcerto);
            };
            itens->ExcluiRegistro(Q_OutroAcerto, true, ui::mrNone);
        } else if (altera) {
            // Must be set before the screen opens: the first post inside it already reads this
            // value.
            situacao_outroacerto = "A";
            itens->AlteraRegistro(Q_OutroAcerto);
        } else {
            situacao_outroacerto = "N";
            itens->NovoRegistro(Q_OutroAcerto);
        }
    } catch (...) {
        // Cleans up before passing the error on, so a failed save leaves neither a row in edit nor
        // a screen behind.
        depois();
        throw;
    }
    depois();
}

// ---- Release ----

void TF_FaturamentoDetalheSituacao::LiberaAcertoAtual(db::Database& ConexaoAutorizada, const std::string&) {
    if (!temAcertos()) return;
    // A refusal raises here, so the success message and the refresh below are skipped.
    LiberaOutroAcerto(ConexaoAutorizada, Q_OutroAcerto.FieldByName("ID_ACERTO").asFloat());
    ui::information(u(kMsgOutroAcertoLiberado));
    AtivaQueryAcerto();
    HabilitaBotoes();
}

void TF_FaturamentoDetalheSituacao::SpeedButton3Click(QObject*) {
    // Repeats the condition that enables the button, so an open settlement is turned away whatever
    // state the button is in.
    if (!temAcertos() || Q_OutroAcerto.FieldByName("ENCERRADO").asFloat() != 1) return;
    if (ui::confirm(u(kMsgLiberarOutroAcerto), ui::mbYesNo) != ui::mrYes) return;
    // The release is the authorising login's: its right is checked by the database on its own
    // connection, which also writes the audit row in its name.
    const LoginAutorizado login = LoginOrdemCompraConexao(this);
    // Without a user name or a connection the release ends here, with no message and no change.
    if (login.usuario.empty() || !login.conexao) return;
    LiberaAcertoAtual(*login.conexao, login.usuario);
}

// ---- Print, discounts, order detail ----

void TF_FaturamentoDetalheSituacao::SpeedButton8Click(QObject*) {
    if (!temAcertos()) return;
    const double idAcerto = Q_OutroAcerto.FieldByName("ID_ACERTO").asFloat();
    try {
        AbreRFaturamentoEntradaSituacao(this, idAcerto);
    } catch (...) {
        // The list is read again after a failed print as well as after a successful one.
        AtivaQueryAcerto();
        throw;
    }
    AtivaQueryAcerto();
}

void TF_FaturamentoDetalheSituacao::Parametros1Click(QObject*) {
    // Without an open items screen the dialog works on the settlement current in the grid.
    if (!temAcertos()) return;
    try {
        MostraParametrosOutroAcerto(this, *this);
    } catch (...) {
        // A row the dialog left in edit is cancelled before the reopening, so changes not yet
        // posted are dropped.
        if (Q_OutroAcerto.State() != db::DataSetState::Browse) Q_OutroAcerto.Cancel();
        AtivaQueryAcerto();
        throw;
    }
    if (Q_OutroAcerto.State() != db::DataSetState::Browse) Q_OutroAcerto.Cancel();
    AtivaQueryAcerto();
}

void TF_FaturamentoDetalheSituacao::B_GravaClick(QObject*) { MostraDetalheOrdemLista(this); }

} // namespace orbek
