/*
 * Fills a read-only screen about one receivable title with three tabs: instructions, returned
 * items and the commission account. The free functions give the SQL, the constructor ties it to
 * four queries and their controls, and Abre runs the queries when the form is shown. The title
 * query runs first because, outside history mode, it finds the order that filters the item and
 * commission queries. The opener has to set the key and mode fields before showing the form. Where
 * a button creates another form here, the global form reference is replaced for that time and then
 * put back.
 */
#include "invoicing/returns/u_aprovacao_titulo_pagar_detalhe.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "invoicing/returns/u_devolucao_digitacao_pedido.h"
#include "invoicing/returns/u_devolucao_mercadoria_assistente.h"
#include "platform/ui/text.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QGridLayout>
#include <QLabel>

namespace orbek {

ui::FormRef<TF_AprovacaoTituloPagarDetalhe> F_AprovacaoTituloPagarDetalhe;

// Gives at most one row for the title. The subquery drops links without an order and repeated
// pairs, and the left joins keep the title when no order is linked, with the order columns null.
// Ordering by order number with limit 1 takes the lowest: a title linked to orders 12 and 30 shows
// 12. The agent's code is padded to eight digits, so 45 becomes "00000045 - " and the name.
std::string SqlDetalhesDevolucao() {
    return "select t.sequencial_titulo_receber, t.numero_titulo, r.sequencial_pedido,"
           "       lpad(trunc(p.codigo_representante)::bigint::text, 8, '0') || ' - ' || coalesce(rp.razao_social, '')"
           "         as representante,"
           "       substr(orbek_ven.notas_pedido(r.sequencial_pedido), 1, 100) as nota_saida"
           "  from orbek_fin.titulo_receber t"
           "  left join (select distinct x.sequencial_titulo_receber, x.sequencial_pedido"
           "               from orbek_fin.relacionamento_titulo_receber x where x.sequencial_pedido is not null) r"
           "    on r.sequencial_titulo_receber = t.sequencial_titulo_receber"
           "  left join orbek_ven.pedido p on p.sequencial_pedido = r.sequencial_pedido"
           "  left join orbek_fin.representante rp on rp.codigo_representante = p.codigo_representante"
           " where t.sequencial_titulo_receber = :sequencial_titulo_receber::double precision"
           " order by r.sequencial_pedido limit 1";
}

// Instructions come in date order, with their key settling equal dates so the order is stable. The
// left joins keep an instruction that has no matching row in instrucao_cobranca, remessa or
// retorno. The note comes twice: whole as observacao, and cut to 250 characters as
// observacao_mostrar, which is the one the grid shows.
std::string SqlInstrucoesDevolucao() {
    return "select i.data, i.codigo_instrucao_cobranca, i.usuario, i.complemento, i.sequencial_instrucao_receber,"
           "       i.sequencial_titulo_receber, i.usuario_criacao as username, c.descricao,"
           "       rm.numero_remessa, rm.data_remessa, rt.data_retorno, rt.sequencial_retorno,"
           "       i.observacao, substr(i.observacao, 1, 250) as observacao_mostrar"
           "  from orbek_fin.instrucao_titulo i"
           "  left join orbek_fin.instrucao_cobranca c on c.codigo_instrucao_cobranca = i.codigo_instrucao_cobranca"
           "  left join orbek_fin.remessa rm on rm.sequencial_remessa = i.sequencial_remessa"
           "  left join orbek_fin.retorno rt on rt.sequencial_retorno = i.sequencial_retorno"
           " where i.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER::double precision"
           " order by i.data, i.sequencial_instrucao_receber";
}

// Every returned item of the order (non-zero discount) with the commission given back on the order:
// the movements of species of operation "D" or without a species.
std::string SqlComissaoDevolucao() {
    // desconto_total is a window sum, so each row repeats the total of all the rows returned. The
    // commission comes from a subquery on the whole order, not on the item: an order with three
    // returned items and 50.00 given back shows 50.00 on each row, and adding that column up would
    // give a false 150.00. The quoted column names are the ones the grid and the number formats
    // use, so a change here must be made there too.
    return "select pr.descricao as \"Produto\", i.quantidade_devolvida as \"Qtd Devolvida\", i.desconto as \"Desconto\","
           "       sum(i.desconto) over () as desconto_total, m.descricao as \"Motivo\","
           "       coalesce((select sum(c.valor) from orbek_fin.conta_corrente_agente c"
           "                   left join orbek_fin.especie_comissao e on e.id_especie_comissao = c.id_especie_comissao"
           "                  where c.sequencial_pedido = i.sequencial_pedido and coalesce(e.operacao, 'D') = 'D'), 0)"
           "         as \"Desc. Comissão\","
           "       case i.tipo_devolucao when 'D' then 'Devolução' when 'B' then 'Bonificação'"
           "                             when 'Q' then 'Quebra de Peso' when 'R' then 'Refaturamento' end"
           "         as \"tipo_devolução\""
           "  from orbek_ven.item_pedido i"
           "  left join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto"
           "  left join orbek_ven.motivo_devolucao_venda m on m.codigo_motivo_devolucao_venda = i.codigo_motivo_devolucao"
           " where i.sequencial_pedido = :sequencial_pedido::double precision and coalesce(i.desconto, 0) <> 0"
           " order by pr.descricao, i.id_item_pedido";
}

// Lists the order's commission movements, with three totals repeated on each row by window sums.
// Type "D" counts as a reversal and anything else, null included, as a credit. With one movement
// of null type worth 100.00 and one of type "D" worth 30.00, valor_comissao is 100.00 and
// extorno_comissao is 30.00; the reversal is shown apart and is not taken off the commission.
std::string SqlContaCorrenteDevolucao() {
    return "select c.id_conta_corrente_agente, c.sequencial_pedido, c.codigo_representante, c.tipo_liberacao,"
           "       case when c.tipo_liberacao = 'D' then 'D' else 'C' end as tipo, c.data_criacao, c.usuario, c.data,"
           "       c.documento, c.valor, c.valor_base, c.aliquota_comissao,"
           "       sum(case when coalesce(c.tipo_liberacao, ' ') <> 'D' then c.valor_base else 0 end) over () as valor_pedido,"
           "       sum(case when coalesce(c.tipo_liberacao, ' ') <> 'D' then c.valor else 0 end) over () as valor_comissao,"
           "       sum(case when c.tipo_liberacao = 'D' then c.valor else 0 end) over () as extorno_comissao"
           "  from orbek_fin.conta_corrente_agente c"
           " where c.sequencial_pedido = :sequencial_pedido::double precision"
           " order by c.data_criacao, c.id_conta_corrente_agente";
}

namespace {

// Gives every column the same starting width of 110 and makes the grid read-only, which keeps
// these query results from being edited in place.
void grade(ui::DBGrid* g, std::initializer_list<std::pair<const char*, const char*>> Colunas) {
    for (const auto& [campo, titulo] : Colunas) g->addColumn(ui::u(campo), ui::u(titulo), 110);
    g->setReadOnly(true);
}

// Must run after the query has opened, when its fields can be found, which is why it is called
// from AfterOpen. A name that the result lacks is skipped without an error, so a renamed SQL
// column shows up only as a lost format.
void formato(db::DataSet& d, std::initializer_list<const char*> Campos) {
    for (const char* c : Campos)
        if (db::Field* f = d.FindField(c)) f->setDisplayFormat("##,###,##0.00");
}

}  // namespace

// The data sources take the addresses of the queries. The header declares the queries before the
// data sources, so they are built first and destroyed last; keep that order when adding a pair.
TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* Owner)
    : TF_Consult_Form5(Owner), DS_Detalhes(&Q_Detalhes), DS_Instrucao(&Q_Instrucao), DS_Comissao(&Q_Comissao),
      DS_ContaCorrente(&Q_ContaCorrente) {
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    setCaption(ui::u("Detalhes da Devolução"));
    resize(860, 520);
    Q_Detalhes.setName("Q_Detalhes");
    Q_Detalhes.SQL().setText(SqlDetalhesDevolucao());
    Q_Instrucao.setName("Q_Instrucao");
    Q_Instrucao.SQL().setText(SqlInstrucoesDevolucao());
    Q_Comissao.setName("Q_Comissao");
    Q_Comissao.SQL().setText(SqlComissaoDevolucao());
    Q_Comissao.AfterOpen = [](db::DataSet& d) { formato(d, {"Qtd Devolvida", "Desconto", "Desc. Comissão"}); };
    Q_ContaCorrente.setName("Q_ContaCorrente");
    Q_ContaCorrente.SQL().setText(SqlContaCorrenteDevolucao());
    Q_ContaCorrente.AfterOpen = [](db::DataSet& d) {
        formato(d, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"});
    };

    auto* cabecalho = new QGridLayout;
    int coluna = 0;
    // The label goes in row 0 and its value in row 1 of the same column, because coluna moves on
    // only when the second widget has been added. The values come from the single row of
    // Q_Detalhes.
    for (auto [rotulo, campo] : {std::pair{"Pedido", "SEQUENCIAL_PEDIDO"}, std::pair{"Nota Fiscal", "NOTA_SAIDA"},
                                 std::pair{"Título", "NUMERO_TITULO"}, std::pair{"Agente", "REPRESENTANTE"}}) {
        cabecalho->addWidget(new QLabel(ui::u(rotulo), this), 0, coluna);
        auto* t = new ui::DBText(this, QStringLiteral("DBText_%1").arg(QString::fromLatin1(campo)));
        t->setDataField(QString::fromLatin1(campo));
        t->setDataSource(&DS_Detalhes);
        cabecalho->addWidget(t, 1, coluna++);
    }
    formLayout()->addLayout(cabecalho);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    tsInstrucoes = PageControl1->addPage(QStringLiteral("tsInstrucoes"), ui::u("Instruções"));
    tsItens = PageControl1->addPage(QStringLiteral("tsItens"), ui::u("Itens Devolvidos"));
    tsContaCorrente = PageControl1->addPage(QStringLiteral("tsContaCorrente"), ui::u("Conta Corrente"));
    auto emPagina = [](ui::TabSheet* Pagina, ui::DBGrid* Grade) {
        auto* l = new QVBoxLayout(Pagina);
        l->addWidget(Grade);
    };
    grdInstrucoes = new ui::DBGrid(tsInstrucoes, QStringLiteral("grdInstrucoes"));
    grade(grdInstrucoes, {{"DATA", "Data"}, {"USERNAME", "Usuário"}, {"DESCRICAO", "Descrição"},
                          {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO_MOSTRAR", "Observação"}});
    grdInstrucoes->setDataSource(&DS_Instrucao);
    emPagina(tsInstrucoes, grdInstrucoes);
    grdItens = new ui::DBGrid(tsItens, QStringLiteral("grdItens"));
    grade(grdItens, {{"Produto", "Produto"}, {"Qtd Devolvida", "Qtde Devolvida"}, {"Desconto", "Desconto"},
                     {"Motivo", "Motivo"}, {"tipo_devolução", "Tipo"}});
    grdItens->setDataSource(&DS_Comissao);
    emPagina(tsItens, grdItens);
    grdContaCorrente = new ui::DBGrid(tsContaCorrente, QStringLiteral("grdContaCorrente"));
    grade(grdContaCorrente, {{"TIPO", "Tipo"}, {"DATA_CRIACAO", "Data Criação"}, {"USUARIO", "Usuário"},
                             {"DATA", "Liberação"}, {"DOCUMENTO", "Documento"}, {"VALOR", "Comissão"},
                             {"VALOR_BASE", "Valor Base"}, {"ALIQUOTA_COMISSAO", "Alíquota"}});
    grdContaCorrente->setDataSource(&DS_ContaCorrente);
    emPagina(tsContaCorrente, grdContaCorrente);
    formLayout()->addWidget(PageControl1, 1);

    auto* rodape = new QHBoxLayout;
    // The footer reads window sums from the grid's own query. As each row carries the same totals,
    // moving the cursor in the grid does not change them, and no extra query is needed.
    for (auto [rotulo, campo] : {std::pair{"Total Valor Base", "VALOR_PEDIDO"}, std::pair{"Comissão", "VALOR_COMISSAO"},
                                 std::pair{"Extorno Comissão", "EXTORNO_COMISSAO"}}) {
        rodape->addWidget(new QLabel(ui::u(rotulo), this));
        auto* t = new ui::DBText(this, QStringLiteral("DBText_%1").arg(QString::fromLatin1(campo)));
        t->setDataField(QString::fromLatin1(campo));
        t->setDataSource(&DS_ContaCorrente);
        rodape->addWidget(t);
    }
    formLayout()->addLayout(rodape);

    // These two buttons are inherited, so they get their captions and handlers here instead of
    // being created. The shortcut menu below shares the handler of the title button.
    b_detalhe->setText(ui::u("&Título Receber"));
    b_imprime->setText(ui::u("&Pedido"));
    b_detalhe->OnClick = ui::handler(this, &TF_AprovacaoTituloPagarDetalhe::b_detalheClick);
    b_imprime->OnClick = ui::handler(this, &TF_AprovacaoTituloPagarDetalhe::b_imprimeClick);
    auto* menu = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    menu->addItem(QStringLiteral("TituloReceber1"), ui::u("Título Receber"), QKeySequence(QStringLiteral("Ctrl+T")),
                  ui::handler(this, &TF_AprovacaoTituloPagarDetalhe::b_detalheClick));
    menu->addItem(QStringLiteral("Pedido1"), ui::u("Pedido"), QKeySequence(QStringLiteral("Ctrl+P")));
    setPopupMenu(menu);
}

TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe() {
    // The callbacks are detached before the member queries are destroyed, so a query cannot call
    // back into the form while it is being taken down.
    Q_Comissao.AfterOpen = nullptr;
    Q_ContaCorrente.AfterOpen = nullptr;
}

void TF_AprovacaoTituloPagarDetalhe::Abre() {
    // All four are closed before the first one opens, so if an opening fails no tab is left
    // showing rows of the title displayed before.
    for (db::Query* q : {&Q_Detalhes, &Q_Instrucao, &Q_Comissao, &Q_ContaCorrente}) q->Close();
    Q_Detalhes.ParamByName("sequencial_titulo_receber").setAsFloat(SequencialTituloReceber);
    Q_Detalhes.Open();
    // The title found by the query is used only outside history mode. In history mode, or when the
    // query finds nothing, the key given by the opener is used, so the instructions are still
    // searched for that title.
    const double titulo = titulo_historico || Q_Detalhes.IsEmpty()
                              ? SequencialTituloReceber
                              : Q_Detalhes.FieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
    // In history mode the order is the one the opener gave. Otherwise it is the order linked to
    // the title, and a title that is missing or has no order gives 0, which is then passed to the
    // item and commission queries in place of a null.
    double pedido = PedidoHistorico;
    if (!titulo_historico) {
        const db::Field* f = Q_Detalhes.IsEmpty() ? nullptr : &Q_Detalhes.FieldByName("SEQUENCIAL_PEDIDO");
        pedido = f && !f->isNull() ? f->asFloat() : 0;
    }
    Q_Instrucao.ParamByName("SEQUENCIAL_TITULO_RECEBER").setAsFloat(titulo);
    Q_Instrucao.Open();
    Q_Comissao.ParamByName("sequencial_pedido").setAsFloat(pedido);
    Q_Comissao.Open();
    Q_ContaCorrente.ParamByName("sequencial_pedido").setAsFloat(pedido);
    Q_ContaCorrente.Open();
    PageControl1->setActivePage(tsInstrucoes);
    // The order button works only outside history mode, where the order is taken from Q_Detalhes.
    // Setting it on each opening keeps it right when the same form is shown again in the other
    // mode.
    b_imprime->setEnabled(!titulo_historico);
}

// The base class prepares the form first and the data is loaded afterwards. Showing the form again
// loads it again, so changed key fields take effect at the next showing.
void TF_AprovacaoTituloPagarDetalhe::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    Abre();
}

void TF_AprovacaoTituloPagarDetalhe::b_detalheClick(QObject*) {
    // Outside history mode the shared consultation does the work. It receives this form as owner,
    // the opener's company, the title and the opener's timer callback, so those fields must still
    // hold the opener's values at this point.
    if (!titulo_historico) {
        OrigemConsultaTituloReceber origem;
        origem.Owner = this;
        origem.CodigoEmpresa = CodigoEmpresa;
        origem.SequencialTituloReceber = SequencialTituloReceber;
        origem.HabilitaTimer = HabilitaTimerOrigem;
        AbreTituloReceberConsulta(origem);
        return;
    }
    // History mode builds a title list of its own. The global reference is pointed at it while it
    // works, and the earlier list is kept in a QPointer, which turns null by itself if that form
    // is destroyed meanwhile.
    auto* lista = ui::create<TF_Titulo_Receber_Novo>(this);
    QPointer<TF_Titulo_Receber_Novo> anterior = F_Titulo_Receber_Novo;
    F_Titulo_Receber_Novo = lista;
    // A local guard does the cleaning up, so the list is freed and the earlier reference restored
    // on a normal return and also when opening the query or the detail throws. The reference is
    // restored after the free, so whatever the destruction does to it is overwritten.
    struct Libera {
        TF_Titulo_Receber_Novo* l;
        QPointer<TF_Titulo_Receber_Novo> a;
        ~Libera() {
            l->Free();
            F_Titulo_Receber_Novo = a;
        }
    } libera{lista, anterior};
    db::Query& t = lista->Q_Titulo_Receber;
    // The query is closed before its parameters change and opened again once all of them are set.
    t.Close();
    const db::Value empresa = EmpresaAtual();
    // Without a current company the parameter becomes 0 and not null.
    t.ParamByName("EMPRESA").setAsFloat(empresa.isNullOrEmpty() ? 0 : empresa.toDouble());
    t.ParamByName("CHAVE").setAsFloat(SequencialTituloReceber);
    t.ParamByName("ABERTO").setAsString("S");
    t.ParamByName("LIQUIDADO").setAsString("S");
    t.ParamByName("VENCIDO").setAsString("S");
    t.Open();
    // The detail form is prepared before the click below uses it, and only if it exists. All its
    // controls are switched off first and the exit button is switched on again afterwards; in the
    // other order the user would have no working exit button. The new, instalment and save entries
    // are hidden as well.
    if (TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe) {
        HabilitaControles(d, false);
        d->B_Sair->setEnabled(true);
        d->Novo1->setVisible(false);
        d->b_parcela->setVisible(false);
        ui::setDataReadOnly(d->RedivaDBRadioGroup1, true);
        d->Grava1->setVisible(false);
        d->B_ExcluiInstrucao->setEnabled(false);
    }
    // The click runs the list's own edit button on the title just loaded. The list is freed as
    // soon as this function ends, so nothing may keep a pointer to it.
    lista->B_Altera->Click();
}

// The order shown read-only through a wizard's order record and an order form made for the
// purpose; the wizard and order form the session had open stay reachable afterwards.
void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick(QObject*) {
    // The shortcut or a direct call can arrive when there is no order to show, so the mode and the
    // title query are tested again here and not just through the button's enabled state.
    if (titulo_historico || !Q_Detalhes.Active() || Q_Detalhes.IsEmpty()) return;
    const double pedido = Q_Detalhes.FieldByName("SEQUENCIAL_PEDIDO").asFloat();
    QPointer<TF_DevolucaoMercadoriaAssistente> assistenteAnterior = F_DevolucaoMercadoriaAssistente;
    QPointer<TF_DevolucaoDigitacaoPedido> pedidoAnterior = F_DevolucaoDigitacaoPedido;
    TF_DevolucaoMercadoriaAssistente* assistente = nullptr;
    TF_DevolucaoDigitacaoPedido* formulario = nullptr;
    // The guard holds references to the two local pointers, so it sees forms that are created
    // after it. If making the order form throws, the wizard made before it is still freed. The
    // order form goes first because it works on the wizard's Registro, which must outlive it, and
    // the global references are put back last.
    struct Volta {
        TF_DevolucaoMercadoriaAssistente*& a;
        TF_DevolucaoDigitacaoPedido*& f;
        QPointer<TF_DevolucaoMercadoriaAssistente> aa;
        QPointer<TF_DevolucaoDigitacaoPedido> fa;
        ~Volta() {
            if (f) f->Free();
            if (a) a->Free();
            F_DevolucaoDigitacaoPedido = fa;
            F_DevolucaoMercadoriaAssistente = aa;
        }
    } volta{assistente, formulario, assistenteAnterior, pedidoAnterior};
    assistente = ui::create<TF_DevolucaoMercadoriaAssistente>(nullptr);
    F_DevolucaoMercadoriaAssistente = assistente;
    // The order form gets the record of the wizard just created, not that of the session's open
    // wizard, so loading the order for viewing leaves the session's own record alone.
    formulario = ui::create<TF_DevolucaoDigitacaoPedido>(nullptr, assistente->Registro);
    F_DevolucaoDigitacaoPedido = formulario;
    formulario->VisualizaPedido(pedido);
}

}  // namespace orbek
