/*
 * Runs the goods-return wizard as a page machine inside a single database transaction. Each click
 * goes through Clica, which gathers the current conditions, asks devolucao::Transicao for the next
 * step, executes it and redraws the buttons from estado_. The steps use the returns screen's
 * context for the order and its items, and dialogos_ for other screens, while Registro carries the
 * newly created order from novoPedido to transferencia. ExecutaDevolucaoMercadoria surrounds all
 * this: it registers the context, opens the transaction, shows the wizard and finally commits or
 * rolls back by the context's Concluido flag, so no step may commit by itself.
 */
#include "invoicing/returns/u_devolucao_mercadoria_assistente.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/db/sitios.h"
#include "platform/db/transacao.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orbek {

ui::FormRef<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

// Answers false when there is no current wizard, so callers need not check for one first.
bool TituloDevolucaoAssistente() {
    return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao();
}

namespace {

using devolucao::Passo;

// The open receivable titles of an order, of the client and agent given (the abatement lookup and
// its check); the values are bound, never pasted into the text.
constexpr const char* kSqlPedidoAbatimento =
    "SELECT p.sequencial_pedido \"Pedido\", p.codigo_empresa \"Empresa\", p.sequencial_romaneio \"Romaneio\","
    " p.data_emissao \"Emissão\" FROM orbek_ven.pedido p"
    " WHERE EXISTS (SELECT 1 FROM orbek_fin.relacionamento_titulo_receber r, orbek_fin.titulo_receber t"
    "                WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber AND t.Data_Baixa IS NULL"
    "                  AND r.sequencial_pedido = p.sequencial_pedido)"
    "   AND p.codigo_cliente = :codigo_cliente::double precision"
    "   AND p.codigo_representante = :codigo_representante::double precision";

// Q_PedidoAgrupado: the distribution's order of the returned order with its notes, where that
// order has receivable titles.
constexpr const char* kSqlPedidoAgrupado =
    "select d.sequencial_pedido, n.sequencial_nota_saida, n.nota_saida, n.valor_total"
    "  from orbek_ven.item_distribuicao_pedido i"
    "  join orbek_ven.distribuicao_pedido d on d.id_distribuicao_pedido = i.id_distribuicao_pedido"
    "  join orbek_mat.nota_saida n on n.sequencial_pedido = d.sequencial_pedido"
    " where i.sequencial_pedido = :sequencial_pedido::double precision"
    "   and exists (select 1 from orbek_fin.relacionamento_titulo_receber r"
    "                 join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
    "                where r.sequencial_pedido = d.sequencial_pedido)"
    " order by n.sequencial_nota_saida";

// Null and empty both become 0, which the callers here read as "none".
double numero(const db::Value& v) { return v.isNullOrEmpty() ? 0.0 : v.toDouble(); }

}  // namespace

// Dialogos is borrowed, not owned, and must outlive the wizard. When null, one static default
// instance is shared by all wizards.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QWidget* Owner, DialogosDevolucao* Dialogos)
    : TF_Single_Form(Owner), dialogos_(Dialogos) {
    static DialogosDevolucao padrao;
    if (!dialogos_) dialogos_ = &padrao;
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    setCaption(ui::u("Assistente - Devolução Mercadoria"));
    resize(620, 360);
    estado_ = devolucao::EstadoInicial();

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    std::vector<QWidget*> paginas;
    std::vector<QHBoxLayout*> acoes, barras;
    // The page indexes are those of Pagina in the state's buttons, which index these vectors
    // directly, so each must stay within 0 to 11. Pages 6, 10 and 11 also carry the reason, the
    // abatement order and the choice of instruction or payable title.
    for (int i = 0; i < 12; ++i) {
        auto* p = new QWidget(Notebook1);
        p->setObjectName(QStringLiteral("Pagina%1").arg(i));
        auto* l = new QVBoxLayout(p);
        acoes.push_back(new QHBoxLayout);
        barras.push_back(new QHBoxLayout);
        l->addLayout(acoes.back());
        l->addStretch(1);
        barras.back()->addStretch(1);
        l->addLayout(barras.back());
        Notebook1->addWidget(p);
        paginas.push_back(p);
    }
    CurrencyEdit1 = new ui::NumberEdit(paginas[6], QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setDecimals(0);
    CurrencyEdit1->setDisplayFormat(QStringLiteral("0"));
    CurrencyEdit1->setValue(0);
    acoes[6]->addWidget(new ui::Label(paginas[6], {}, ui::u("Motivo")));
    acoes[6]->addWidget(CurrencyEdit1);
    // Created here but put in its row only after the buttons, so that the description stands to
    // their right and takes the spare width.
    Label16 = new ui::Label(paginas[6], QStringLiteral("Label16"));
    CurrencyEdit2 = new ui::NumberEdit(paginas[10], QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->setDecimals(0);
    CurrencyEdit2->setDisplayFormat(QStringLiteral("0"));
    CurrencyEdit2->setValue(0);
    // The order can't be typed; pesquisaAbatimento fills it from the search.
    CurrencyEdit2->setReadOnly(true);
    acoes[10]->addWidget(new ui::Label(paginas[10], {}, ui::u("Pedido")));
    acoes[10]->addWidget(CurrencyEdit2);
    cxRadioGroup1 = new ui::RadioGroup(paginas[11], QStringLiteral("cxRadioGroup1"));
    cxRadioGroup1->setItems({ui::u("Instrução"), ui::u("Título a Pagar")});
    cxRadioGroup1->setItemIndex(0);
    acoes[11]->addWidget(cxRadioGroup1);

    // The buttons of the page machine, on their pages: actions at the top, the bottom bar below in
    // a wizard's order ("< Voltar", "Avançar >" or "Concluir", then "Cancelar").
    const auto ordemBarra = [](const std::string& Caption) {
        // Ranks within the bottom bar: back is 0, next or conclude 1, cancel 3, and other captions
        // fall between at 2.
        if (Caption == devolucao::kVoltar) return 0;
        if (Caption == devolucao::kAvancar || Caption == devolucao::kConcluir) return 1;
        if (Caption == devolucao::kCancelar) return 3;
        return 2;
    };
    std::vector<std::pair<int, std::pair<int, ui::SpeedButton*>>> barra;
    for (const auto& [nome, b] : estado_.Botoes) {
        // The state also keeps entries for the two number fields, to enable or disable their
        // steps. They aren't buttons and were created above.
        if (nome == "CurrencyEdit1" || nome == "CurrencyEdit2") continue;
        auto* botao = new ui::SpeedButton(paginas[b.Pagina], QString::fromStdString(nome), ui::u(b.Caption));
        // SpeedButton14 goes to the bottom bar in the "next" position whatever its caption says.
        const bool naBarra = b.Caption == devolucao::kCancelar || b.Caption == devolucao::kVoltar ||
                             b.Caption == devolucao::kAvancar || b.Caption == devolucao::kConcluir || nome == "SpeedButton14";
        if (naBarra) barra.push_back({b.Pagina, {nome == "SpeedButton14" ? 1 : ordemBarra(b.Caption), botao}});
        else acoes[b.Pagina]->addWidget(botao);
        // A named copy for the handler to capture by value, as the click comes long after this
        // loop has ended.
        const std::string n = nome;
        botao->OnClick = [this, n](QObject*) { Clica(n); };
        botoes_[nome] = botao;
    }
    // Sorts by page, then by rank: buttons met as cancel (3), back (0), next (1) on one page come
    // out as back, next, cancel. A stable sort keeps buttons of equal rank in the state's own
    // order.
    std::stable_sort(barra.begin(), barra.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.first < b.second.first;
    });
    for (const auto& [pagina, botao] : barra) barras[pagina]->addWidget(botao.second);
    acoes[6]->addWidget(Label16, 1);
    formLayout()->addWidget(Notebook1, 1);

    // The fields feed the same machine as the buttons, under names of their own: leaving a field
    // and pressing F3 in it are separate controls to Transicao. In the reason field, Enter counts
    // as leaving it.
    CurrencyEdit1->OnExit = [this](QObject*) { Clica("CurrencyEdit1Exit"); };
    CurrencyEdit1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) Clica("F3CurrencyEdit1");
        if (k == Qt::Key_Return || k == Qt::Key_Enter) Clica("CurrencyEdit1Exit");
    };
    CurrencyEdit2->OnExit = [this](QObject*) { Clica("CurrencyEdit2Exit"); };
    CurrencyEdit2->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) Clica("F3CurrencyEdit2");
    };
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() = default;

// An unknown name is a programming mistake, so it throws rather than returning null.
ui::SpeedButton* TF_DevolucaoMercadoriaAssistente::Botao(const std::string& Nome) const {
    auto it = botoes_.find(Nome);
    if (it == botoes_.end()) throw std::logic_error("botão do assistente desconhecido: " + Nome);
    return it->second;
}

// The context is looked up on each call instead of being kept, so it follows what
// ExecutaDevolucaoMercadoria has registered. Without a returns screen the step stops with a
// refusal shown as information.
ContextoDevolucao& TF_DevolucaoMercadoriaAssistente::contexto() const {
    ContextoDevolucao* c = F_DevolucaoMercadoria();
    if (!c) throw Refusal(kSemTelaDevolucao, Refusal::Kind::Information);
    return *c;
}

db::Database& TF_DevolucaoMercadoriaAssistente::banco() const { return db::databaseByAlias(db::kDataBaseAlias); }

// Takes a snapshot of what Transicao needs to decide. The queries run only for the control that
// depends on them, and only while that control is active; for other controls those fields keep
// their defaults. FormShow passes an empty name and so triggers none of them.
devolucao::Condicoes TF_DevolucaoMercadoriaAssistente::condicoes(const std::string& Controle) const {
    const ContextoDevolucao& d = contexto();
    devolucao::Condicoes c;
    c.Tipo = d.TipoDevolucao();
    c.Extensao = d.Extensao();
    c.QuebraPeso = d.QuebraPeso();
    c.Motivo = CurrencyEdit1->asFloat();
    c.PedidoAbatimento = CurrencyEdit2->asFloat();
    c.Escolha = cxRadioGroup1->ItemIndex();
    // An order number of 0 means no abatement order was chosen, so there is nothing to look up.
    if (Controle == "CurrencyEdit2Exit" && estado_.Ativo("CurrencyEdit2") && c.PedidoAbatimento > 0)
        c.PedidoAbatimentoValido = pedidoAbatimentoValido(c.PedidoAbatimento);
    if (Controle == "SpeedButton2" && c.Tipo == 4 && estado_.Ativo("SpeedButton2")) {
        // Q_Verifica_Categoria
        const db::Value op = ValorConsulta(
            "select c.operacao from orbek_ven.pedido p join orbek_ven.categoria_pedido c"
            " on c.sequencial_categoria_pedido = p.sequencial_categoria_pedido"
            " where p.sequencial_pedido = :sequencial_pedido::double precision",
            {{"sequencial_pedido", db::Value(d.SequencialPedido())}});
        // A missing category or a null operation becomes an empty string.
        c.OperacaoCategoria = op.isNullOrEmpty() ? std::string() : op.toString();
    }
    if (Controle == "SpeedButton15" && estado_.Ativo("SpeedButton15")) {
        const db::Value m = ValorConsulta("select calculo_faturamento from orbek.config_orbek limit 1", {});
        c.MetodoE = !m.isNullOrEmpty() && m.toString() == "METODO_E";
    }
    return c;
}

// Each showing starts the machine afresh. Registro.pedido is zeroed as well, so that an order
// created in an earlier showing can't be taken as the destination of a transfer.
void TF_DevolucaoMercadoriaAssistente::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    ContextoDevolucao& d = contexto();
    devolucao::Condicoes c = condicoes({});
    estado_ = devolucao::Inicio(c);
    Registro.pedido = 0;
    d.setAssistenteAberto(true);
    aplica();
}

// Copies the state to the widgets. Steps change estado_ alone and rely on this call to make it
// visible; setting a button directly would be undone here at the next click.
void TF_DevolucaoMercadoriaAssistente::aplica() {
    Notebook1->setCurrentIndex(estado_.Pagina);
    for (const auto& [nome, b] : estado_.Botoes) {
        auto it = botoes_.find(nome);
        // The number fields have a state entry but no button in botoes_, so they are passed over.
        if (it == botoes_.end()) continue;
        it->second->setEnabled(b.Enabled);
        it->second->setText(ui::u(b.Caption));
        it->second->setVisible(b.Visible);
    }
}

// The conditions are read before the transition, so a failing lookup leaves the state as it was.
// The buttons are redrawn after the step because the step itself may change the state further.
// When the step throws, they are redrawn too and the exception goes on. Steps may call Clica
// again, as the searches do; the outer call then simply redraws once more.
void TF_DevolucaoMercadoriaAssistente::Clica(const std::string& Controle) {
    const devolucao::Condicoes c = condicoes(Controle);
    const Passo p = devolucao::Transicao(estado_, Controle, c);
    try {
        executa(p, c);
    } catch (...) {
        aplica();
        throw;
    }
    aplica();
}

// C is the snapshot taken before the transition, so a step decides on the same values that chose
// it, even if the fields have changed since.
void TF_DevolucaoMercadoriaAssistente::executa(Passo P, const devolucao::Condicoes& C) {
    switch (P) {
    case Passo::Nenhum: return;
    case Passo::Conclui: conclui(false); return;
    case Passo::ConcluiFinal: conclui(true); return;
    case Passo::Cancela: cancela(true); return;
    case Passo::CancelaSemPergunta: cancela(false); return;
    case Passo::MensagemMotivo:
        ui::information(ui::u(kMsgInformeMotivoDevolucao));
        CurrencyEdit1->setFocus();
        return;
    case Passo::DescricaoMotivo: descricaoMotivo(); return;
    case Passo::PesquisaMotivo: pesquisaMotivo(); return;
    case Passo::RegistroMotivos: dialogos_->RegistroMotivos(); return;
    case Passo::PesquisaAbatimento: pesquisaAbatimento(); return;
    case Passo::AtualizaPedido:
        // Any answer but yes ends the step with nothing written and without AposAtualizacao.
        if (ui::confirm(ui::u(kPerguntaAtualizaPedidoDevolvido)) != ui::mrYes) return;
        // The result picks the follow-up state: true once the return is written, false when it was
        // refused or failed.
        devolucao::AposAtualizacao(estado_, atualizaPedido());
        return;
    case Passo::InstrucaoAbatimento: instrucao(false, C); return;
    case Passo::InstrucaoIntegral: instrucao(true, C); return;
    case Passo::BaixaTitulo: {
        AoFimDoPasso depois{[this] { devolucao::AposBaixaTitulo(estado_); }};
        // The flag is true only for types 0 and 1 with extension 1; type 4 with extension 1, for
        // example, passes false.
        dialogos_->BaixaTitulo(contexto().CodigoCliente(), (C.Tipo == 0 || C.Tipo == 1) && C.Extensao == 1);
        return;
    }
    case Passo::TituloReceber:
        // The receivable-title detail reads titulo_devolucao while the list runs.
        estado_.titulo_devolucao = true;
        dialogos_->TituloReceber();
        devolucao::AposTituloReceber(estado_);
        return;
    case Passo::TituloPagar: tituloPagar(); return;
    case Passo::NovoPedido: novoPedido(); return;
    case Passo::Transferencia: transferencia(C); return;
    case Passo::TransferenciaManual: dialogos_->TransferenciaManual(); return;
    }
}

// Only marks the return as concluded and closes; the commit comes later, in
// ExecutaDevolucaoMercadoria. The visibility test is there because the wizard can be driven by a
// Mostra callback without being shown.
void TF_DevolucaoMercadoriaAssistente::conclui(bool Final) {
    ContextoDevolucao& d = contexto();
    d.setConcluido(true);
    if (Final) d.setAssistenteAberto(false);
    if (isVisible()) Close();
}

void TF_DevolucaoMercadoriaAssistente::cancela(bool Pergunta) {
    if (Pergunta && ui::messageDlg(ui::u(kPerguntaCancelamentoDevolucao), ui::MsgType::Warning, ui::mbYesNo) != ui::mrYes) return;
    ContextoDevolucao& d = contexto();
    // Every returned item goes back to the note's list first (the give-back removes the current row).
    for (std::size_t n = d.Itens().size(); n > 0; --n) {
        // Index 0 is right on every pass, as the list shrinks from the front. With three items, n
        // is 3 and the size drops to 2, so the loop goes on; if the size is still 3 the item
        // wasn't taken back and the loop ends.
        d.DevolveItem(0);
        if (d.Itens().size() >= n) break;  // the give-back refused: stop rather than loop
    }
    // Makes ExecutaDevolucaoMercadoria roll back whatever the earlier steps wrote.
    d.setConcluido(false);
    if (isVisible()) Close();
}

void TF_DevolucaoMercadoriaAssistente::descricaoMotivo() {
    const db::Value v = ValorConsulta(
        "select descricao from orbek_ven.motivo_devolucao_venda"
        " where codigo_motivo_devolucao_venda = :codigo::double precision",
        {{"codigo", db::Value(CurrencyEdit1->asFloat())}});
    // An unknown code clears the description, so the text of the previous reason doesn't linger
    // beside it.
    Label16->setText(v.isNullOrEmpty() ? QString() : ui::u(v.toString()));
}

void TF_DevolucaoMercadoriaAssistente::pesquisaMotivo() {
    CurrencyEdit1->setFocus();
    const db::Value v = dialogos_->Pesquisa(
        "select codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\" from orbek_ven.motivo_devolucao_venda", {});
    // Closing the search without a choice keeps the current reason. A chosen code then takes the
    // same path as a typed one, through the field's exit step.
    if (v.isNullOrEmpty()) return;
    CurrencyEdit1->setValue(v.toDouble());
    Clica("CurrencyEdit1Exit");
}

// The agent comes from the returned order itself, and is 0 when that order has none.
double TF_DevolucaoMercadoriaAssistente::representantePedidoDevolvido() const {
    return numero(ValorConsulta(
        "select codigo_representante from orbek_ven.pedido where sequencial_pedido = :pedido::double precision",
        {{"pedido", db::Value(contexto().SequencialPedido())}}));
}

// Wraps the search's own SQL as a subquery and filters it by number, so an order is valid exactly
// when the search would list it. A change to kSqlPedidoAbatimento therefore changes both. The
// quotes around "Pedido" are needed, since the alias is case-sensitive.
bool TF_DevolucaoMercadoriaAssistente::pedidoAbatimentoValido(double Pedido) const {
    const db::Value v = ValorConsulta(std::string("select q.\"Pedido\" from (") + kSqlPedidoAbatimento +
                                          ") q where q.\"Pedido\" = :sequencial_pedido::double precision",
                                      {{"sequencial_pedido", db::Value(Pedido)},
                                       {"codigo_cliente", db::Value(contexto().CodigoCliente())},
                                       {"codigo_representante", db::Value(representantePedidoDevolvido())}});
    return !v.isNullOrEmpty();
}

// Binds the same client and agent as the check does, then sends the chosen order through the exit
// step, where condicoes validates it.
void TF_DevolucaoMercadoriaAssistente::pesquisaAbatimento() {
    const db::Value v = dialogos_->Pesquisa(
        kSqlPedidoAbatimento, {{"codigo_cliente", db::Value(contexto().CodigoCliente())},
                               {"codigo_representante", db::Value(representantePedidoDevolvido())}});
    if (v.isNullOrEmpty()) return;
    CurrencyEdit2->setValue(v.toDouble());
    Clica("CurrencyEdit2Exit");
}

// Returns the distribution's order and its note, or two zeros when there is none. Only the first
// row counts: if the order has notes 501 and 507, the ordering by note number gives 501.
std::pair<double, double> TF_DevolucaoMercadoriaAssistente::pedidoAgrupado() const {
    db::Query q;
    AbreConsulta(q, kSqlPedidoAgrupado, {{"sequencial_pedido", db::Value(contexto().SequencialPedido())}});
    if (q.IsEmpty()) return {0, 0};
    return {q.FieldByName("SEQUENCIAL_PEDIDO").asFloat(), q.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()};
}

// The return written into the returned order: the return row, then one call per returned item,
// all in one savepoint of the returns screen's transaction. A failure takes the savepoint back and
// is shown; the buttons then offer going back or trying again.
bool TF_DevolucaoMercadoriaAssistente::atualizaPedido() {
    ContextoDevolucao& d = contexto();
    db::Database& b = banco();
    // The savepoint below must sit inside an open transaction. Without one the user is told and
    // the step reports failure, before anything is written.
    if (!b.InTransaction()) {
        ui::information(ui::u(kMsgSemTransacaoDevolucao));
        return false;
    }
    // Kept in the state so that the return row and each item call get the same type.
    estado_.tipo_devolucao = devolucao::TipoDevolucao(d.TipoDevolucao(), d.QuebraPeso());
    const double motivo = CurrencyEdit1->asFloat();
    // The abatement order, null when none.
    const auto abatimento = [this](db::Param& p) {
        if (estado_.sequencial_pedido_abatimento != 0)
            p.setAsFloat(estado_.sequencial_pedido_abatimento);
        else
            p.clear();
    };
    // Declared outside the lambdas because it is filled inside the savepoint and used after it.
    double id = 0;
    const bool gravou = ui::guarded(this, [&] {
        db::EmTransacao(b, "atualiza_pedido_devolvido", [&] {
            double nota = d.SequencialNotaSaida();
            // For a grouped order the note is the one issued for the distribution's order. If none
            // is found, the screen's own note stays in use. Only the note changes: the order
            // passed below is still the returned one.
            if (d.PedidoAgrupado() == 1) {
                const auto [pedidoDistribuicao, notaDistribuicao] = pedidoAgrupado();
                if (pedidoDistribuicao != 0) nota = notaDistribuicao;
            }
            db::Query inclui(b);
            inclui.SQL().setText(
                "select pkg_devolucao_pedido.inclui_devolucao(:p_sequencial_pedido::double precision,"
                " :p_sequencial_nota_saida::double precision, :p_codigo_motivo_devolucao::double precision,"
                " :p_tipo_devolucao::varchar, :p_sequencial_pedido_abatimento::double precision) as p_id_devolucao_pedido");
            inclui.ParamByName("p_sequencial_pedido").setAsFloat(d.SequencialPedido());
            inclui.ParamByName("p_sequencial_nota_saida").setAsFloat(nota);
            inclui.ParamByName("p_codigo_motivo_devolucao").setAsFloat(motivo);
            inclui.ParamByName("p_tipo_devolucao").setAsString(estado_.tipo_devolucao);
            abatimento(inclui.ParamByName("p_sequencial_pedido_abatimento"));
            // Opened rather than executed because the function's result, the new return's id, is
            // read from the row and links the item calls below to it.
            inclui.Open();
            id = inclui.Fields(0).asFloat();
            for (const ItemDevolvido& item : d.Itens()) {
                db::Query q(b);
                q.SQL().setText(
                    "call pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido::double precision,"
                    " :sequencial_pedido::double precision, :codigo_motivo_devolucao::double precision,"
                    " :sequencial_produto::double precision, :tipo_devolucao::varchar, :desconto::double precision,"
                    " :quantidade_devolvida::double precision, :sequencial_pedido_abatimento::double precision)");
                q.ParamByName("id_devolucao_pedido").setAsFloat(id);
                q.ParamByName("sequencial_pedido").setAsFloat(d.SequencialPedido());
                q.ParamByName("codigo_motivo_devolucao").setAsFloat(motivo);
                q.ParamByName("sequencial_produto").setAsFloat(item.SequencialProduto);
                q.ParamByName("tipo_devolucao").setAsString(estado_.tipo_devolucao);
                q.ParamByName("desconto").setAsFloat(item.Desconto);
                q.ParamByName("quantidade_devolvida").setAsFloat(item.Quantidade);
                abatimento(q.ParamByName("sequencial_pedido_abatimento"));
                q.ExecSQL();
            }
        });
    });
    // The id reaches the context only once the whole savepoint has succeeded, so a failed attempt
    // leaves the context's id untouched.
    if (!gravou) return false;
    d.setIdDevolucaoPedido(id);
    ui::information(ui::u(kMsgProcessamentoConcluidoDevolucao));
    return true;
}

// Each kind of instruction maps to a column of the company's parameters. The column name is joined
// into the SQL because a name can't be bound, and it comes only from the literals below. Nenhum
// returns 0 without a query, and a missing row or null code gives 0 as well.
double TF_DevolucaoMercadoriaAssistente::codigoInstrucao(devolucao::CodigoInstrucao Qual) const {
    const char* coluna = nullptr;
    switch (Qual) {
    case devolucao::CodigoInstrucao::Nenhum: return 0;
    case devolucao::CodigoInstrucao::Parcial: coluna = "codigo_instrucao_parcial"; break;
    case devolucao::CodigoInstrucao::Integral: coluna = "codigo_instrucao_integral"; break;
    case devolucao::CodigoInstrucao::Bonificacao: coluna = "codigo_bonificacao"; break;
    case devolucao::CodigoInstrucao::ClassificacaoSemEnvio: coluna = "classificacao_sem_envio"; break;
    case devolucao::CodigoInstrucao::OutraVendaSemEnvio: coluna = "devolucao_outra_venda_s_envio"; break;
    }
    // Q_Parametros of the returns screen: the company's instruction codes.
    return numero(ValorConsulta(std::string("select ") + coluna +
                                    " from orbek_fin.parametros where codigo_empresa = :empresa::double precision",
                                {{"empresa", db::Value(contexto().Empresa())}}));
}

void TF_DevolucaoMercadoriaAssistente::instrucao(bool Integral, const devolucao::Condicoes& C) {
    ContextoDevolucao& d = contexto();
    // Disabled before the dialog opens; the state is then settled by the follow-up registered
    // next.
    if (!Integral) estado_["SpeedButton37"].Enabled = false;
    AoFimDoPasso depois{[this, Integral] {
        Integral ? devolucao::AposInstrucaoIntegral(estado_) : devolucao::AposInstrucaoAbatimento(estado_);
    }};
    PedidoInstrucaoDevolucao p;
    p.Integral = Integral;
    p.SqlTitulos = d.SqlInstrucaoTitulo();
    // Chooses whose titles the instruction is for. An integral one goes to the returned order, and
    // type "O" to the abatement order. Otherwise it is the returned order, unless the
    // distribution's order replaces it: with order 100 grouped into 250, a partial instruction
    // uses 250 and an integral one still uses 100.
    if (Integral) {
        p.SequencialPedido = d.SequencialPedido();
    } else if (devolucao::TipoDevolucao(d.TipoDevolucao(), d.QuebraPeso()) == "O") {
        p.SequencialPedido = estado_.sequencial_pedido_abatimento;
    } else {
        p.SequencialPedido = d.SequencialPedido();
        if (d.PedidoAgrupado() == 1) {
            const double agrupado = pedidoAgrupado().first;
            if (agrupado != 0) p.SequencialPedido = agrupado;
        }
    }
    p.CodigoInstrucao = codigoInstrucao(Integral ? devolucao::InstrucaoIntegral(C) : devolucao::InstrucaoAbatimento(C));
    // With code 0 there is no description to look up, and the dialog opens with none set here.
    if (p.CodigoInstrucao != 0) {
        const db::Value v = ValorConsulta(
            "select descricao from orbek_fin.instrucao_cobranca where codigo_instrucao_cobranca = :codigo::double precision",
            {{"codigo", db::Value(p.CodigoInstrucao)}});
        p.DescricaoInstrucao = v.isNullOrEmpty() ? std::string() : v.toString();
    }
    dialogos_->Instrucao(p);
}

// Brackets the payable-title dialog between two state changes. The follow-up needs the title's
// number, so it is called explicitly on both paths instead of being registered beforehand.
void TF_DevolucaoMercadoriaAssistente::tituloPagar() {
    ContextoDevolucao& d = contexto();
    devolucao::AntesTituloPagar(estado_);
    double titulo = 0;
    try {
        titulo = dialogos_->TituloPagar(d.Empresa(), d.CodigoFavorecido(), d.ValorFavorecido());
        // A title of 0 means none was created, so no link row is written. Otherwise the row ties
        // the title to the return whose id atualizaPedido left in the context.
        if (titulo != 0) {
            db::Query q(banco());
            q.SQL().setText(
                "insert into orbek_ven.devolucao_pedido_pagar (id_devolucao_pedido_pagar, id_devolucao_pedido,"
                " sequencial_titulo_pagar) values (nextval('orbek_ven.sq_devolucao_pedido_pagar'),"
                " :id_devolucao_pedido::double precision, :sequencial_titulo_pagar::double precision)");
            q.ParamByName("id_devolucao_pedido").setAsFloat(d.IdDevolucaoPedido());
            q.ParamByName("sequencial_titulo_pagar").setAsFloat(titulo);
            q.ExecSQL();
        }
    } catch (...) {
        // A failure is reported to the state as 0, the same as no title, before the exception goes
        // on.
        devolucao::AposTituloPagar(estado_, 0);
        throw;
    }
    devolucao::AposTituloPagar(estado_, titulo);
}

void TF_DevolucaoMercadoriaAssistente::novoPedido() {
    AoFimDoPasso depois{[this] { devolucao::AposNovoPedido(estado_); }};
    // Registro is prepared from the returned order before the dialog receives it, and the number
    // of the new order is read back from it afterwards.
    Registro.Abre(contexto().SequencialPedido());
    // The IN-list key 0 gathers the orders this return creates.
    LimpaClausulaIn(0, banco());
    // The list must be emptied before this call, or orders left from an earlier return would mix
    // with the new ones. The manual export screen offers its orders from the same key.
    dialogos_->NovoPedido(Registro);
    estado_.pedido = Registro.pedido;
}

// Type 1 with extension 1 moves all boxes at once, after a confirmation naming both orders. Other
// cases open the transfer dialog for the same two orders. The destination is the order novoPedido
// left in Registro, so that step has to come first.
void TF_DevolucaoMercadoriaAssistente::transferencia(const devolucao::Condicoes& C) {
    const double origem = contexto().SequencialPedido();
    const double destino = Registro.pedido;
    if (C.Tipo == 1 && C.Extensao == 1) {
        const std::string pergunta = "Deseja exportar todas as caixas do pedido origem (" + db::generalNumber(origem, 15) +
                                     ") para o pedido destino (" + db::generalNumber(destino, 15) + ") gerado?";
        if (ui::confirm(ui::u(pergunta)) != ui::mrYes) return;
        dialogos_->TransfereTodas(origem, destino);
    } else {
        dialogos_->Transferencia(origem, destino);
    }
}

bool ExecutaDevolucaoMercadoria(ContextoDevolucao& Contexto, db::Database& Banco, DialogosDevolucao* Dialogos,
                                const std::function<void(TF_DevolucaoMercadoriaAssistente&)>& Mostra) {
    ContextoDevolucao* anterior = F_DevolucaoMercadoria();
    RegistraDevolucaoMercadoria(&Contexto);
    // A guarded pointer: if the previous wizard is destroyed in the meantime, null is restored
    // rather than a dangling address.
    QPointer<TF_DevolucaoMercadoriaAssistente> assistenteAnterior = F_DevolucaoMercadoriaAssistente;
    // Puts back the previous context and wizard on every way out, exceptions included, so one run
    // may be nested in another. It is set up before the transaction starts, so a failure to start
    // it also restores them.
    struct Volta {
        ContextoDevolucao* c;
        QPointer<TF_DevolucaoMercadoriaAssistente> a;
        ~Volta() {
            RegistraDevolucaoMercadoria(c);
            F_DevolucaoMercadoriaAssistente = a;
        }
    } volta{anterior, assistenteAnterior};
    // Cleared first, since a true left over from an earlier run would make an abandoned wizard
    // commit.
    Contexto.setConcluido(false);
    Banco.StartTransaction();
    try {
        auto* w = ui::create<TF_DevolucaoMercadoriaAssistente>(nullptr, Dialogos);
        F_DevolucaoMercadoriaAssistente = w;
        // Frees the wizard at the end of the try block, so it is already gone when the transaction
        // is committed or rolled back, whether it closed normally or threw.
        struct Libera {
            TF_DevolucaoMercadoriaAssistente* w;
            ~Libera() { w->Free(); }
        } libera{w};
        // A caller can supply Mostra to drive the wizard itself; otherwise it runs as a modal
        // window. Either way the outcome is judged only by the context's flag afterwards.
        if (Mostra)
            Mostra(*w);
        else
            w->ShowModal();
    } catch (...) {
        // The box transfer may have opened the master site's side of this transaction.
        db::DesfazSitios(Banco);
        throw;
    }
    // One unit over the local database and every site the return wrote on (two phases when the
    // master took part): concluded, both commit; otherwise both are rolled back.
    if (Contexto.Concluido())
        db::ConfirmaSitios(Banco);
    else
        db::DesfazSitios(Banco);
    // True means the return was concluded and confirmed, false that it was undone; errors leave as
    // exceptions instead.
    return Contexto.Concluido();
}

}  // namespace orbek
