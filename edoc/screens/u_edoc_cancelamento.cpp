/*
 * Builds the cancellation dialog in code and keeps its controls in step with one
 * RegrasCancelamento object, which holds the reason, the reception, the destination order and the
 * list of documents. Typed values enter that object when an edit is left or when leGrade reads the
 * grid; carregaGrade and mostraLayout write its state back to the screen. An action that depends
 * on the grid's rows therefore calls leGrade first and reloads the grid afterwards if it changed
 * them. A number of 0 stands for no reception or no order, and shows as an empty field. OK and
 * Sair both end in Close, where regras_ decides whether the dialog may go.
 */
#include "edoc/screens/u_edoc_cancelamento.h"

#include "edoc/nfe/cancelamento_nfe.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <libpq-fe.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

// Reads a field as a whole number, with 0 for anything else, so callers can't tell an empty field
// from an unreadable one. After trimming, " 1234 " gives 1234, while "12.5", "-3" and "12a" give
// 0. The limit of 15 digits keeps the number within what a double holds exactly.
double numeroEdit(const ui::Edit* e) {
    const std::string t = AparaTexto(e->Text().toStdString());
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 16 ? db::toNumber(t) : 0;
}

// The reverse of numeroEdit: 0 and below become an empty text. The cast to an integer matters
// because QString::number on a double keeps six significant digits by default, so 1234567 would
// show as 1.23457e+06 and would no longer be read back as a number.
QString textoNumero(double v) { return v > 0 ? QString::number(static_cast<long long>(v)) : QString(); }

// The company's two reception parameters (orbek_ven.parametros).
std::pair<bool, bool> parametrosRecepcao(double Empresa) {
    // The pair's order is that of the two select columns: reception required first, automatic
    // reception second. coalesce makes a null parameter count as 0, so it comes out false rather
    // than null.
    const db::Result r = db::databaseByAlias(db::kDataBaseAlias)
                             .execute("select coalesce(exige_recepcao_cancelamento, 0) = 1, coalesce(realiza_recepcao_auto, 0) = 1"
                                      " from orbek_ven.parametros where codigo_empresa = $1",
                                      {Empresa});
    // A company without a parameter row behaves as if both parameters were off.
    if (PQntuples(r.get()) == 0) return {false, false};
    // The comparisons with 1 in the select give booleans, which PostgreSQL sends in text form as
    // "t" or "f".
    return {std::string(PQgetvalue(r.get(), 0, 0)) == "t", std::string(PQgetvalue(r.get(), 0, 1)) == "t"};
}

} // namespace

TF_eDocCancelamento::TF_eDocCancelamento(QWidget* Owner, std::vector<DocumentoCancelamento> Selecao, bool NotaFaturamento,
                                         double CodigoEmpresa, bool UtilizaNFe)
    : TF_Single_Form5(Owner), utilizaNFe_(UtilizaNFe) {
    setObjectName(QStringLiteral("F_eDocCancelamento"));
    setCaption(u("Cancelamento"));
    resize(620, 520);
    // The inherited B_Sair button serves as a second OK here, and the inherited Sair1 takes the
    // leaving path. Both share their handlers with the btnOK and btnSairCancelamento buttons at
    // the foot of the dialog, so a change to either handler affects both places.
    B_Sair->setText(u("&OK"));
    B_Sair->setHint(u("Confirma os dados"));
    B_Sair->OnClick = [this](QObject* s) { btnOKClick(s); };
    Sair1->OnClick = [this](QObject* s) { btnSairClick(s); };

    // Selecao must be tested here, before the next statement moves it into the rules object. An
    // empty selection skips the database query and takes both parameters as false.
    const auto [exige, automatica] = Selecao.empty() ? std::pair<bool, bool>{false, false} : parametrosRecepcao(CodigoEmpresa);
    regras_ = std::make_unique<RegrasCancelamento>(std::move(Selecao), NotaFaturamento, exige, automatica);

    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    l->addWidget(new ui::Label(corpo, {}, u("Justificativa")));
    MemoJustificativaCancelamento = new ui::Memo(corpo, QStringLiteral("MemoJustificativaCancelamento"));
    l->addWidget(MemoJustificativaCancelamento, 1);

    GroupMotivo = new ui::GroupBox(corpo, QStringLiteral("GroupMotivo"), u("Motivo"));
    auto* lm = new QVBoxLayout(GroupMotivo);
    rgMotivo = new ui::RadioGroup(GroupMotivo, QStringLiteral("rgMotivo"));
    // The order of the items is a code: index 0 is reason 'D' and index 1 is reason 'N'.
    // motivoClick and mostraLayout translate between the two, so a reordering has to be carried
    // into both.
    rgMotivo->setItems({u("Desistência da Venda"), u("Novo Faturamento")});
    rgMotivo->setColumns(2);
    // Set before OnClick is attached, so that this first choice can't reach motivoClick, which
    // works on the grid and on edits that don't exist yet at this point.
    rgMotivo->setItemIndex(0);
    rgMotivo->OnClick = [this](QObject*) { motivoClick(rgMotivo->ItemIndex()); };
    lm->addWidget(rgMotivo);
    l->addWidget(GroupMotivo);

    GroupRecepcao = new ui::GroupBox(corpo, QStringLiteral("GroupRecepcao"), u("Recepção Física"));
    auto* lr = new QHBoxLayout(GroupRecepcao);
    edtRecepcaoFisica = new ui::Edit(GroupRecepcao, QStringLiteral("edtRecepcaoFisica"));
    edtRecepcaoFisica->OnExit = [this](QObject* s) { edtRecepcaoFisicaExit(s); };
    lr->addWidget(edtRecepcaoFisica);
    btnPesquisaRecepcao = new ui::Button(GroupRecepcao, QStringLiteral("btnPesquisaRecepcao"), QStringLiteral("..."));
    btnPesquisaRecepcao->OnClick = [this](QObject* s) { btnPesquisaRecepcaoClick(s); };
    lr->addWidget(btnPesquisaRecepcao);
    // F3 looks at the button's enabled state because mostraLayout switches the edit and its lookup
    // together; without the test the key would open a lookup that the current layout has turned
    // off.
    edtRecepcaoFisica->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3 && btnPesquisaRecepcao->isEnabled()) btnPesquisaRecepcaoClick(s);
    };
    l->addWidget(GroupRecepcao);

    GroupDestino = new ui::GroupBox(corpo, QStringLiteral("GroupDestino"), u("Pedido Destino"));
    auto* ld = new QHBoxLayout(GroupDestino);
    edtPedidoDestino = new ui::Edit(GroupDestino, QStringLiteral("edtPedidoDestino"));
    edtPedidoDestino->OnExit = [this](QObject* s) { edtPedidoDestinoExit(s); };
    ld->addWidget(edtPedidoDestino);
    btnPesquisaPedido = new ui::Button(GroupDestino, QStringLiteral("btnPesquisaPedido"), QStringLiteral("..."));
    btnPesquisaPedido->OnClick = [this](QObject* s) { btnPesquisaPedidoClick(s); };
    ld->addWidget(btnPesquisaPedido);
    edtPedidoDestino->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3 && btnPesquisaPedido->isEnabled()) btnPesquisaPedidoClick(s);
    };
    btnTranferenciaExpedicao = new ui::Button(GroupDestino, QStringLiteral("btnTranferenciaExpedicao"), u("Transferir Expedição"));
    btnTranferenciaExpedicao->setToolTip(u("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    btnTranferenciaExpedicao->OnClick = [this](QObject* s) { btnTranferenciaExpedicaoClick(s); };
    ld->addWidget(btnTranferenciaExpedicao);
    ckbRealizaTransferencia = new ui::CheckBox(GroupDestino, QStringLiteral("ckbRealizaTransferencia"),
                                               u("Realizou Transferência dos Produtos Expedidos"));
    // Display only: the user can't tick it. mostraLayout sets it from
    // regras_->realizouTransferencia.
    ckbRealizaTransferencia->setEnabled(false);
    ld->addWidget(ckbRealizaTransferencia);
    l->addWidget(GroupDestino);

    GroupDocumentosLeitor = new ui::GroupBox(corpo, QStringLiteral("GroupDocumentosLeitor"), u(" Documentos com Leitor "));
    auto* lg = new QVBoxLayout(GroupDocumentosLeitor);
    gridDocumentos = new QTableWidget(GroupDocumentosLeitor);
    gridDocumentos->setObjectName(QStringLiteral("gridDocumentos"));
    // The column positions are used as plain numbers elsewhere: leGrade reads 1 and 2,
    // pesquisaGrade searches on 1 and 2, and mostraLayout hides 1 to 4. Column 4 has no title
    // because it holds the row's transfer button.
    gridDocumentos->setColumnCount(5);
    gridDocumentos->setHorizontalHeaderLabels(
        {u("Documento"), u("Recepção Física"), u("Pedido Destino"), u("Transferência Expedição"), QString()});
    gridDocumentos->horizontalHeader()->setStretchLastSection(true);
    // The double click is left out of the edit triggers, since it is taken by the lookup connected
    // below.
    gridDocumentos->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // A double click in the reception or destination column opens its lookup.
    connect(gridDocumentos, &QTableWidget::cellDoubleClicked, this, [this](int Linha, int Coluna) { pesquisaGrade(Linha, Coluna); });
    lg->addWidget(gridDocumentos);
    l->addWidget(GroupDocumentosLeitor, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOK = new ui::Button(corpo, QStringLiteral("btnOK"), u("&OK"));
    btnOK->setToolTip(u("Confirma os dados"));
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    btnSairCancelamento = new ui::Button(corpo, QStringLiteral("btnSairCancelamento"), u("&Sair"));
    btnSairCancelamento->setToolTip(u("Fecha a tela"));
    btnSairCancelamento->OnClick = [this](QObject* s) { btnSairClick(s); };
    botoes->addWidget(btnOK);
    botoes->addWidget(btnSairCancelamento);
    l->addLayout(botoes);
    formLayout()->addWidget(corpo, 1);

    // Unless confirmed, the transfers are undone on leaving; a refused undo keeps the dialog open.
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        // Runs after OK and after Sair alike, as both end in Close. The grid is read first so that
        // fechar() decides on the rows as they stand on the screen.
        leGrade();
        podeFechar = regras_->fechar();
        if (!podeFechar) ui::warning(u("Não foi possível desfazer a transferência da expedição. O cancelamento continua aberto."));
    };
    // These two calls come last because they touch nearly all the controls created above and need
    // regras_ to be built.
    carregaGrade();
    mostraLayout();
}

// Copies the state of the rules to the controls and decides nothing itself. It overwrites the text
// of both edits, so a typed number that has not been stored in regras_ is lost when this runs; the
// exit handlers have to store it first.
void TF_eDocCancelamento::mostraLayout() {
    const LayoutCancelamento& l = regras_->layout();
    GroupMotivo->setVisible(l.motivo);
    GroupRecepcao->setVisible(l.recepcao);
    edtRecepcaoFisica->setEnabled(l.recepcaoHabilitada);
    btnPesquisaRecepcao->setEnabled(l.recepcaoHabilitada);
    GroupDestino->setVisible(l.destino);
    edtPedidoDestino->setEnabled(l.destinoHabilitado);
    btnPesquisaPedido->setEnabled(l.destinoHabilitado);
    btnTranferenciaExpedicao->setVisible(l.transferencia);
    ckbRealizaTransferencia->setVisible(l.transferencia);
    ckbRealizaTransferencia->setChecked(regras_->realizouTransferencia);
    edtRecepcaoFisica->setText(textoNumero(regras_->recepcao));
    edtPedidoDestino->setText(textoNumero(regras_->destino));
    GroupDocumentosLeitor->setVisible(l.grade);
    gridDocumentos->setColumnHidden(1, !l.colunaRecepcao);
    gridDocumentos->setColumnHidden(2, !l.colunaDestino);
    gridDocumentos->setColumnHidden(3, !l.colunasTransferencia);
    gridDocumentos->setColumnHidden(4, !l.colunasTransferencia);
    // Puts the radio button back on the reason in force, which after a refused change is not the
    // one the user clicked.
    rgMotivo->setItemIndex(regras_->motivo() == 'N' ? 1 : 0);
}

// Rebuilds each row from the documents, replacing whatever text the cells held. Callers that want
// to keep typed values run leGrade before it. Row i of the grid is document i of the list, a match
// that leGrade, pesquisaGrade and the transfer buttons depend on, so the grid must not be sorted
// on its own. The table owns the items and buttons given to it.
void TF_eDocCancelamento::carregaGrade() {
    auto& docs = regras_->documentos();
    gridDocumentos->setRowCount(static_cast<int>(docs.size()));
    for (int i = 0; i < static_cast<int>(docs.size()); ++i) {
        auto* doc = new QTableWidgetItem(textoNumero(docs[i].numero_documento));
        doc->setFlags(doc->flags() & ~Qt::ItemIsEditable);
        gridDocumentos->setItem(i, 0, doc);
        auto* rec = new QTableWidgetItem(textoNumero(docs[i].id_recepcao_produto));
        if (!regras_->layout().colunaRecepcaoEditavel) rec->setFlags(rec->flags() & ~Qt::ItemIsEditable);
        gridDocumentos->setItem(i, 1, rec);
        gridDocumentos->setItem(i, 2, new QTableWidgetItem(textoNumero(docs[i].sequencial_pedido_destino)));
        auto* feita = new QTableWidgetItem(docs[i].finalizada_tranferencia_pedido > 0 ? u("Marcado") : u("Desmarcado"));
        feita->setFlags(feita->flags() & ~Qt::ItemIsEditable);
        gridDocumentos->setItem(i, 3, feita);
        auto* b = new QPushButton(u("Transferir"), gridDocumentos);
        // The row number is captured by value and stays right because the buttons are recreated
        // with the rows. The typed destination is stored before the transfer uses it, and the
        // reload then shows the new "Marcado" or "Desmarcado" state.
        connect(b, &QPushButton::clicked, this, [this, i] {
            leGrade();
            if (const auto m = regras_->transferirLinha(static_cast<std::size_t>(i))) ui::information(u(*m));
            carregaGrade();
        });
        gridDocumentos->setCellWidget(i, 4, b);
    }
}

// Stores the cells in the documents, row by row. A check runs just for a value that differs from
// the stored one and belongs to the current reason: receptions under 'D', destinations under 'N'.
// A refusal ends the work on that row with continue, and the remaining rows are still read.
void TF_eDocCancelamento::leGrade() {
    auto& docs = regras_->documentos();
    for (int i = 0; i < gridDocumentos->rowCount() && i < static_cast<int>(docs.size()); ++i) {
        // Same reading as numeroEdit, with a missing cell also counting as 0. Typing "12a" over a
        // stored 120 thus counts as a change from 120 to 0.
        const auto valor = [&](int c) {
            const QTableWidgetItem* it = gridDocumentos->item(i, c);
            const std::string t = it ? AparaTexto(it->text().toStdString()) : std::string();
            return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 16 ? db::toNumber(t) : 0.0;
        };
        const double recepcao = valor(1);
        if (recepcao != docs[i].id_recepcao_produto && regras_->motivo() == 'D') {
            if (const auto m = RegrasCancelamento::validaRecepcao(recepcao, docs[i], true)) {
                ui::warning(u(*m));
                continue;
            }
        }
        docs[i].id_recepcao_produto = recepcao;
        const double destino = valor(2);
        if (destino != docs[i].sequencial_pedido_destino && regras_->motivo() == 'N') {
            // A finished transfer belongs to the old destination, so it is undone before the
            // number may change. Take a row transferred to order 500 whose cell now says 510: if
            // the undo fails, both 500 and the mark stay; if it works, the mark is cleared and 510
            // is checked.
            if (docs[i].finalizada_tranferencia_pedido > 0 &&
                !transferenciaExpedicao().DesfazerTransferenciaPedidoOrigemDestino(docs[i].sequencial_pedido,
                                                                                  docs[i].sequencial_pedido_destino))
                continue;  // the earlier destination stays
            docs[i].finalizada_tranferencia_pedido = 0;
            // An emptied cell needs no check: 0 is stored below and the row is left without a
            // destination.
            if (destino > 0) {
                if (const auto m = RegrasCancelamento::ValidaPedidoDestino(destino, docs[i])) {
                    ui::warning(u(*m));
                    // The old number is not restored here, because its transfer, if there was one,
                    // has already been undone. The row ends with no destination instead of the
                    // refused one.
                    docs[i].sequencial_pedido_destino = 0;
                    continue;
                }
            }
            docs[i].sequencial_pedido_destino = destino;
        }
    }
}

void TF_eDocCancelamento::motivoClick(int Indice) {
    // Index 1 selects 'N' and any other index 'D'. On false the reason has not changed, and the
    // reload below brings the radio button back in line with it.
    if (!regras_->selecionarMotivo(Indice == 1 ? 'N' : 'D'))
        ui::warning(u("Não foi possível desfazer a transferência da expedição; o motivo continua \"Novo Faturamento\"."));
    carregaGrade();
    mostraLayout();
}

void TF_eDocCancelamento::edtRecepcaoFisicaExit(QObject*) {
    // The single edit is checked against the first document of the selection. A refused number is
    // not stored, so regras_ keeps the previous reception; with no documents the number is stored
    // without a check.
    const double recepcao = numeroEdit(edtRecepcaoFisica);
    if (!regras_->documentos().empty())
        if (const auto m = RegrasCancelamento::validaRecepcao(recepcao, regras_->documentos().front(), false)) {
            ui::warning(u(*m));
            return;
        }
    regras_->recepcao = recepcao;
}

void TF_eDocCancelamento::edtPedidoDestinoExit(QObject*) {
    // mostraLayout follows whether or not there was a message, so the edit shows the destination
    // that regras_ holds after the call.
    if (const auto m = regras_->alterarDestino(numeroEdit(edtPedidoDestino))) ui::warning(u(*m));
    mostraLayout();
}

void TF_eDocCancelamento::btnTranferenciaExpedicaoClick(QObject*) {
    // Stores and checks the typed destination before the transfer works with it. The handler
    // ignores its sender, so nullptr will do.
    edtPedidoDestinoExit(nullptr);
    const std::string m = regras_->transferir();
    mostraLayout();
    ui::information(u(m));
}

namespace {

TF_PesquisaGlobal5& pesquisa() {
    // One search form is shared by the lookups: it is created without an owner on first use and
    // kept in the global pointer for later calls.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    return *F_PesquisaGlobal5;
}

// The closed receptions of the note's outgoing note, newest first; 0 when none was chosen.
double pesquisaRecepcao(const DocumentoCancelamento& nota) {
    // The exists clauses demand at least one item in the reception and at least one item with
    // modo_embarque 'L' in the order behind the outgoing note. The key columns go to the query as
    // named parameters taken from the document.
    const db::Value v = pesquisa().Open(
        "select r.id_recepcao_produto as \"Nº Recepção Física\", r.data_recepcao as \"Data Recepção\""
        " from orbek_ven.recepcao_produto r join orbek_mat.nota_saida s on s.sequencial_nota_saida = r.sequencial_nota_saida"
        " where r.tipo = 'N' and r.data_encerramento is not null and r.codigo_empresa = :EMPRESA::double precision"
        " and s.id_nota_fiscal = :NOTA::double precision"
        " and exists (select 1 from orbek_ven.item_recepcao_produto i where i.id_recepcao_produto = r.id_recepcao_produto)"
        " and exists (select 1 from orbek_ven.item_pedido ip where ip.sequencial_pedido = s.sequencial_pedido and ip.modo_embarque = 'L')"
        " order by r.data_recepcao desc, r.id_recepcao_produto desc /* Clausula WHERE */ /* Clausula ORDER BY */",
        1, 1, 1, pgWordSearch, {}, {{"EMPRESA", db::Value(nota.codigo_empresa)}, {"NOTA", db::Value(nota.id_nota_fiscal)}});
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

// The company's approved orders with a loading list and no box yet, newest first; 0 when none.
double pesquisaPedidoDestino(const DocumentoCancelamento& nota) {
    const db::Value v = pesquisa().Open(
        "select p.sequencial_pedido as \"Nº Pedido Destino\", p.codigo_cliente as \"Cliente\", c.nome as \"Nome Fantasia\","
        " p.data_emissao as \"Data Emissao\" from orbek_ven.pedido p left join orbek_ven.entidade c on c.codigo_entidade = p.codigo_cliente"
        " where p.situacao = 'A' and p.sequencial_romaneio is not null and p.codigo_empresa = :EMPRESA::double precision"
        " and not exists (select 1 from orbek_ven.item_pedido_lote l where l.sequencial_pedido = p.sequencial_pedido)"
        " order by p.sequencial_pedido desc /* Clausula WHERE */ /* Clausula ORDER BY */",
        1, 1, 1, pgWordSearch, {}, {{"EMPRESA", db::Value(nota.codigo_empresa)}});
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

} // namespace

void TF_eDocCancelamento::btnPesquisaRecepcaoClick(QObject*) {
    // The lookup searches by the first document's keys, so an empty list must stop here: front()
    // on an empty vector is undefined.
    if (regras_->documentos().empty()) return;
    const double v = pesquisaRecepcao(regras_->documentos().front());
    if (v <= 0) return;
    edtRecepcaoFisica->setText(textoNumero(v));
    // Setting the text from code doesn't leave the field, so the exit handler is called by hand to
    // give a chosen number the same check as a typed one.
    edtRecepcaoFisicaExit(edtRecepcaoFisica);
}

void TF_eDocCancelamento::btnPesquisaPedidoClick(QObject*) {
    if (regras_->documentos().empty()) return;
    const double v = pesquisaPedidoDestino(regras_->documentos().front());
    // Closing the search without a choice gives 0 and leaves the current destination as it was.
    if (v <= 0) return;
    edtPedidoDestino->setText(textoNumero(v));
    edtPedidoDestinoExit(edtPedidoDestino);
}

void TF_eDocCancelamento::pesquisaGrade(int Linha, int Coluna) {
    auto& docs = regras_->documentos();
    if (Linha < 0 || Linha >= static_cast<int>(docs.size())) return;
    const LayoutCancelamento& l = regras_->layout();
    double v = 0;
    // v stays 0 for the other columns, and for a reception column that can't be edited, so a
    // double click there does nothing.
    if (Coluna == 1 && l.colunaRecepcaoEditavel) v = pesquisaRecepcao(docs[static_cast<std::size_t>(Linha)]);
    else if (Coluna == 2 && l.colunaDestino) v = pesquisaPedidoDestino(docs[static_cast<std::size_t>(Linha)]);
    if (v <= 0) return;
    // The number goes into the cell first because leGrade takes its input from the cells. If the
    // check refuses it, the reload replaces it with the stored value.
    if (QTableWidgetItem* it = gridDocumentos->item(Linha, Coluna)) it->setText(textoNumero(v));
    leGrade();  // the chosen value runs the row's checks
    carregaGrade();
}

void TF_eDocCancelamento::btnOKClick(QObject*) {
    leGrade();
    // confirmar returns a message when it refuses, and the dialog then stays open with everything
    // typed still in place. A justification that is too short is shown as an error, the other
    // refusals as warnings.
    if (const auto m = regras_->confirmar(MemoJustificativaCancelamento->Text().toStdString(), imprime, utilizaNFe_)) {
        if (std::string(*m) == kMsgJustificativaCurta) ui::error(u(*m));
        else ui::warning(u(*m));
        return;
    }
    Close();
}

void TF_eDocCancelamento::btnSairClick(QObject*) {
    // The justification is handed over on leaving too. Close comes after it and can still be
    // refused by the close query.
    regras_->sair(MemoJustificativaCancelamento->Text().toStdString());
    Close();
}

} // namespace orbek
