// The read-only tabs of the receivable title detail: receipt history with its footer per currency,
// negotiation batch, conversions, credit-bureau notice, commissions (with the transferred ones) and
// cancelled settlements.
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include "forms/c_entry_grid2.h"
#include "frame/u_orbek.h"
#include "frame/titulo_coluna.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/text.h"
#include "receivables/titulo_receber_historico_sql.h"
#include "receivables/u_titulo_receber_novo.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace orbek {
namespace {

using ui::u;

// One grid column as the field name looked up in the query and the caption shown to the user. Both
// are pointers to string literals, so the tables below need no construction or cleanup.
struct ColunaAbaReceber {
    const char* campo;
    const char* titulo;
};

// The row order is the column order of the receipt grid. A field added here gets a width of 90
// like the rest, but is shown with two decimals only if it is also named in the AfterOpen of
// Q_Baixa.
const ColunaAbaReceber kColunasBaixaReceber[] = {
    {"DATA", "Recebimento"}, {"DATA_LIQUIDACAO", "Crédito Conta"}, {"TIPO_BAIXA", "Tipo Baixa"},
    {"DESCRICAO_BAIXA", "Descrição"}, {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"}, {"BANCO", "Banco"},
    {"AGENCIA", "Agência"}, {"CONTA", "Conta"}, {"SITUACAO", "Situação"}, {"ID_TRANSACAO_LIQUIDACAO", "Código Transação"},
    {"CIFRA", "Moeda"}, {"VALOR", "Valor"}, {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"},
    {"VALOR_LIQUIDO", "Valor Líquido"}, {"VALOR_COTACAO", "Cotação"}, {"USUARIO", "Usuário"},
    {"DATA_CRIACAO", "Data Criação"}, {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção"},
    {"DATA_PAGAMENTO", "Data Pagto"}, {"NUMERO_FATURA", "Fatura"}, {"OBSERVACAO", "Observação"}};

// Shared by the origin, destination and Serasa/PEFIN grids, so a change here shows on three tabs.
// CODIGO_EMPRESA_LOCAL is matched by name in colunasTitulosAbaReceber; renaming it in one place
// only would bring the column back on the grids that leave it out.
const ColunaAbaReceber kColunasTitulosAbaReceber[] = {
    {"CODIGO_EMPRESA_LOCAL", "Empresa Local"}, {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"},
    {"DESCRICAO_INDICE", "Moeda"}, {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número"},
    {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}};

// Makes the grid as a child of the tab and links it to its source, without adding columns. Callers
// add their own afterwards; the commission and cancelled-settlement grids are given no explicit
// ones in criaAbas.
ui::DBGrid* gradeAbaReceber(QWidget* aba, const char* nome, db::DataSource* fonte) {
    auto* g = new ui::DBGrid(aba, u(nome));
    g->setDataSource(fonte);
    return g;
}

// With local false the local company is left out, giving seven of the eight columns. The field
// name is wrapped in std::string so that the text is compared and not the two pointers.
void colunasTitulosAbaReceber(ui::DBGrid* g, bool local) {
    for (const ColunaAbaReceber& c : kColunasTitulosAbaReceber)
        if (local || std::string(c.campo) != "CODIGO_EMPRESA_LOCAL") g->addColumn(u(c.campo), u(c.titulo), 90);
}

// Sets only how the values are displayed, not the values themselves. A name the result does not
// have is skipped silently, so a renamed SQL column shows up as an unformatted amount and not as
// an error.
void formataDinheiroAbaReceber(db::DataSet& ds, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (db::Field* f = ds.FindField(c)) f->setDisplayFormat(formato);
}

// Looks up the currency symbol of an index code. An empty code returns an empty text without a
// database read, which lets LegendasRodape pass unset currencies directly.
std::string cifraAbaReceber(const db::Value& indice) {
    if (indice.isNullOrEmpty()) return {};
    return BuscaCampo("orbek_fin.indice", "cifra", "codigo_indice", "", indice).toString();
}

} // namespace

// Finds a page by its object name, "ts_" followed by the title, so the titles used here must
// match, accents included, the ones the pages were named with. Returns null when no page matches.
ui::TabSheet* TF_Titulo_Receber_Novo_Detalhe::Aba(const char* Titulo) const {
    for (ui::TabSheet* a : abas_)
        if (a->objectName() == QStringLiteral("ts_") + u(Titulo)) return a;
    return nullptr;
}

// One-time set-up that opens no query. PageControl1 must exist and abas_ must be filled
// beforehand, because the pages returned by Aba become the parents of the layouts and controls
// built here.
void TF_Titulo_Receber_Novo_Detalhe::criaAbas() {
    using T = TF_Titulo_Receber_Novo_Detalhe;
    ConfiguraBaixaReceber(Q_Baixa);
    ConfiguraConfigOrbekReceber(Q_ConfigOrbek);
    ConfiguraResumoReceber(Q_Resumo);
    ConfiguraBorderoReceber(Q_Bordero);
    ConfiguraConversaoReceber(Q_Conversao);
    ConfiguraOrigemConversaoReceber(Q_Origem);
    ConfiguraDestinoConversaoReceber(Q_Destino);
    ConfiguraOrigemSerasaReceber(Q_OrigemSerasa);
    ConfiguraComissaoReceber(Q_Comissao);
    ConfiguraComissaoTransferidaReceber(Q_Comissao_Transferida);
    ConfiguraHistCancelamentoBaixaReceber(Q_HistCancelamentoBaixa);
    // Q_ConfigOrbek, Q_Conversao and Q_Comissao_Transferida get no data source: their rows are
    // read by code, for the footer currencies, the conversion list and the memo, and no control is
    // bound to them.
    DS_Baixa.setDataSet(&Q_Baixa);
    DS_Resumo.setDataSet(&Q_Resumo);
    DS_Bordero.setDataSet(&Q_Bordero);
    DS_Origem.setDataSet(&Q_Origem);
    DS_Destino.setDataSet(&Q_Destino);
    DS_OrigemSerasa.setDataSet(&Q_OrigemSerasa);
    DS_Comissao.setDataSet(&Q_Comissao);
    DS_HistCancelamentoBaixa.setDataSet(&Q_HistCancelamentoBaixa);
    // The formats are set in AfterOpen because these queries are closed and reopened for each
    // title, and the fields are looked up in the result that has just been opened.
    Q_Baixa.AfterOpen = [](db::DataSet& ds) {
        formataDinheiroAbaReceber(ds, {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"}, "##,###,##0.00");
    };
    Q_Resumo.AfterOpen = [](db::DataSet& ds) {
        formataDinheiroAbaReceber(ds, {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"}, ",0.00");
    };
    Q_Bordero.AfterOpen = [](db::DataSet& ds) {
        formataDinheiroAbaReceber(ds, {"VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA", "OUTRAS_TAXAS",
                                       "VALOR_LIQUIDO", "CUSTO_REGISTRO"},
                                  "##,###,##0.00");
    };
    // One handler serves the three queries, since their grids share the same column table and
    // VALOR is its only amount.
    for (db::Query* q : {&Q_Origem, &Q_Destino, &Q_OrigemSerasa})
        q->AfterOpen = [](db::DataSet& ds) { formataDinheiroAbaReceber(ds, {"VALOR"}, ",0.00"); };
    // These are result column names with a space or an accent, so they must stay identical to the
    // names the query returns for the format to apply.
    Q_Comissao.AfterOpen = [](db::DataSet& ds) { formataDinheiroAbaReceber(ds, {"Valor Base", "Comissão"}, ",0.00"); };
    Q_HistCancelamentoBaixa.AfterOpen = [](db::DataSet& ds) { formataDinheiroAbaReceber(ds, {"Valor"}, ",0.00"); };

    // Receipt history with its footer.
    QWidget* historico = Aba("Histórico Recebimento");
    auto* lh = new QVBoxLayout(historico);
    DBGrid1 = gradeAbaReceber(historico, "DBGrid1", &DS_Baixa);
    for (const ColunaAbaReceber& c : kColunasBaixaReceber) DBGrid1->addColumn(u(c.campo), u(c.titulo), 90);
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { OrdenaGridColuna(DBGrid1, c); };
    // The stretch of 1 gives the spare height to the grid, while the three footer panels added
    // later keep their own size.
    lh->addWidget(DBGrid1, 1);
    pnlMoedaNacional = new ui::Panel(historico, QStringLiteral("pnlMoedaNacional"));
    auto* gn = new QGridLayout(pnlMoedaNacional);
    lblMoedaNacional = new ui::Label(pnlMoedaNacional, QStringLiteral("lblMoedaNacional"), u("Moeda Nacional"));
    gn->addWidget(lblMoedaNacional, 0, 0, 1, 2);
    // Adds one footer line, with the caption in column 0 and the bound value in column 1, and
    // returns the value control. The last argument hands back the caption label for lines whose
    // text or visibility changes at run time; the other lines leave it out.
    const auto valorRodape = [](QWidget* pai, QGridLayout* g, int linha, const char* nome, const char* rotulo,
                                    db::DataSource* fonte, const char* campo, ui::Label** l = nullptr) {
        auto* r = new ui::Label(pai, QStringLiteral("Label_") + u(nome), u(rotulo));
        auto* v = new ui::DBText(pai, u(nome));
        v->setDataSource(fonte);
        v->setDataField(u(campo));
        g->addWidget(r, linha, 0);
        g->addWidget(v, linha, 1);
        if (l) *l = r;
        return v;
    };
    db::DataSource* titulo = nullptr;  // bound to the list's row by LigaLista
    valorRodape(pnlMoedaNacional, gn, 1, "DBText_ValorOriginal", "Original", titulo, "VALOR_CONVERTIDO");
    DBText_LiquidadoN = valorRodape(pnlMoedaNacional, gn, 2, "DBText_LiquidadoN", "Liquidado", &DS_Resumo, "VALOR_LIQUIDO_N");
    // The two foreign lines keep their labels because LegendasRodape hides or recaptions label and
    // value together. The national line above keeps a fixed caption, as its symbol goes on the
    // panel's heading.
    DBText_LiquidadoE1 =
        valorRodape(pnlMoedaNacional, gn, 3, "DBText_LiquidadoE1", "Liquidado", &DS_Resumo, "VALOR_LIQUIDO_E1", &lblLiquidadoE1);
    DBText_LiquidadoE2 =
        valorRodape(pnlMoedaNacional, gn, 4, "DBText_LiquidadoE2", "Liquidado", &DS_Resumo, "VALOR_LIQUIDO_E2", &lblLiquidadoE2);
    valorRodape(pnlMoedaNacional, gn, 5, "DBText_ValorAberto", "Aberto", titulo, "VALOR_ABERTO");
    valorRodape(pnlMoedaNacional, gn, 6, "DBText_ValorAtualizado", "Atualizado", titulo, "VALOR_ATUALIZADO");
    pnlMoedaEstrangeira = new ui::Panel(historico, QStringLiteral("pnlMoedaEstrangeira"));
    auto* ge = new QGridLayout(pnlMoedaEstrangeira);
    lblMoedaEstrangeira = new ui::Label(pnlMoedaEstrangeira, QStringLiteral("lblMoedaEstrangeira"), QString());
    ge->addWidget(lblMoedaEstrangeira, 0, 0, 1, 2);
    valorRodape(pnlMoedaEstrangeira, ge, 1, "DBText_TotalConvertido", "Original", titulo, "VALOR_TOTAL_CONVERTIDO");
    valorRodape(pnlMoedaEstrangeira, ge, 2, "DBText_AtualizadoDolar", "Atualizado", titulo, "VALOR_ATUALIZADO_DOLAR");
    valorRodape(pnlMoedaEstrangeira, ge, 3, "DBText_LiquidadoDolar", "Liquidado", &DS_Resumo, "VALOR_LIQUIDO_DOLAR");
    valorRodape(pnlMoedaEstrangeira, ge, 4, "DBText_AbertoDolar", "Aberto", titulo, "VALOR_ABERTO_DOLAR");
    pnlCotacao = new ui::Panel(historico, QStringLiteral("pnlCotacao"));
    auto* gc = new QGridLayout(pnlCotacao);
    valorRodape(pnlCotacao, gc, 0, "DBText_CotacaoHoje", "Cotação Hoje", titulo, "COTACAO_HOJE");
    valorRodape(pnlCotacao, gc, 1, "DBText_ValorCambio", "Câmbio", titulo, "VALOR_CAMBIO");
    for (QWidget* p : std::initializer_list<QWidget*>{pnlMoedaNacional, pnlMoedaEstrangeira, pnlCotacao}) lh->addWidget(p);

    // Negotiation.
    QWidget* negociacao = Aba("Negociação");
    auto* ln = new QVBoxLayout(negociacao);
    chkRetornadoCarteira = new ui::CheckBox(negociacao, QStringLiteral("chkRetornadoCarteira"),
                                            u("Título retornado para a Carteira de Cobrança"));
    // The three check boxes of this tab only display state, so they stay disabled.
    // PageControl1Change sets this one and AbreBordero the other two.
    chkRetornadoCarteira->setEnabled(false);
    rbBanco = new ui::CheckBox(negociacao, QStringLiteral("rbBanco"), u("Banco"));
    rbFactoring = new ui::CheckBox(negociacao, QStringLiteral("rbFactoring"), u("Factoring"));
    rbBanco->setEnabled(false);
    rbFactoring->setEnabled(false);
    grdBordero = gradeAbaReceber(negociacao, "grdBordero", &DS_Bordero);
    // The batch's columns, each captioned with its name spelt as words.
    for (const auto& [campo, largura] : std::initializer_list<std::pair<const char*, int>>{
             {"SEQUENCIAL_BORDERO", 90}, {"SEQUENCIAL_AGENCIA", 90}, {"CODIGO_BANCO", 90}, {"NOME_BANCO", 200},
             {"CODIGO_EMPRESA_COLIGADA", 90}, {"CODIGO_FACTORING", 90}, {"CARTEIRA", 200}, {"CODIGO_EMPRESA", 90},
             {"TAXA", 90}, {"DATA", 140}, {"CUSTO_REGISTRO", 90}, {"CODIGO_REPRESENTANTE", 90}, {"QTD_TITULOS", 90},
             {"CONTA_CORRENTE", 200}, {"PRODUTO_FINANCEIRO", 200}, {"VALOR_TAXA_BANCO", 90}, {"VALOR_BRUTO", 90},
             {"VALOR_JUROS", 90}, {"VALOR_TARIFA", 90}, {"RECOMPRA", 90}, {"OUTRAS_TAXAS", 90}, {"VALOR_LIQUIDO", 90},
             {"FACTORING", 200}})
        grdBordero->addColumn(u(campo), TituloColuna(std::string(campo)), largura);
    // The check boxes enter the layout before the grid, although created around it, so they stand
    // above it.
    for (QWidget* w : std::initializer_list<QWidget*>{chkRetornadoCarteira, rbBanco, rbFactoring}) ln->addWidget(w);
    ln->addWidget(grdBordero, 1);

    // Conversions: origins of every conversion, destinations of the last one read.
    QWidget* conversao = Aba("Conversão");
    auto* lc = new QVBoxLayout(conversao);
    grdOrigem = gradeAbaReceber(conversao, "grdOrigem", &DS_Origem);
    // The origin grid leaves out the local company, while the destination grid below shows it.
    colunasTitulosAbaReceber(grdOrigem, false);
    grdDestino = gradeAbaReceber(conversao, "grdDestino", &DS_Destino);
    colunasTitulosAbaReceber(grdDestino, true);
    lc->addWidget(new ui::Label(conversao, QStringLiteral("Label_Origem"), u("Origem")));
    lc->addWidget(grdOrigem, 1);
    lc->addWidget(new ui::Label(conversao, QStringLiteral("Label_Destino"), u("Destino")));
    lc->addWidget(grdDestino, 1);

    QWidget* serasa = Aba("Serasa/PEFIN");
    auto* ls = new QVBoxLayout(serasa);
    grdOrigemSerasa = gradeAbaReceber(serasa, "grdOrigemSerasa", &DS_OrigemSerasa);
    colunasTitulosAbaReceber(grdOrigemSerasa, false);
    ls->addWidget(grdOrigemSerasa, 1);

    QWidget* comissao = Aba("Comissão");
    auto* lm = new QVBoxLayout(comissao);
    pnlComissaoTransferida = new ui::Panel(comissao, QStringLiteral("pnlComissaoTransferida"));
    auto* lt = new QVBoxLayout(pnlComissaoTransferida);
    lblComissaoTransferida = new ui::Label(pnlComissaoTransferida, QStringLiteral("lblComissaoTransferida"),
                                           u("Comissão transferida para o(s) Título(s)"));
    memComissaoTransferida = new ui::Memo(pnlComissaoTransferida, QStringLiteral("memComissaoTransferida"));
    memComissaoTransferida->setReadOnly(true);
    lt->addWidget(lblComissaoTransferida);
    lt->addWidget(memComissaoTransferida, 1);
    // Hidden until PageControl1Change finds transferred commissions for the title; until then the
    // commission grid has the tab to itself.
    pnlComissaoTransferida->setVisible(false);
    grdComissao = gradeAbaReceber(comissao, "grdComissao", &DS_Comissao);
    lm->addWidget(pnlComissaoTransferida, 1);
    lm->addWidget(grdComissao, 1);

    QWidget* cancelamento = Aba("Hist. Cancelamento Baixa");
    auto* lx = new QVBoxLayout(cancelamento);
    grdHistCancelamentoBaixa = gradeAbaReceber(cancelamento, "grdHistCancelamentoBaixa", &DS_HistCancelamentoBaixa);
    lx->addWidget(grdHistCancelamentoBaixa, 1);

    // Connected last because the handler uses the check boxes, the memo and the panel created
    // above.
    PageControl1->OnChange = ui::handler(this, &T::PageControl1Change);
}

// Reloads everything that depends on the title's CHAVE, each query being closed, given its
// parameters and opened again. The order matters: Q_ConfigOrbek supplies two parameters of
// Q_Resumo, and LegendasRodape reads the same row for its captions, so it must come after that
// query is open.
void TF_Titulo_Receber_Novo_Detalhe::AbreHistoricoRecebimento() {
    db::Query& t = titulos();
    const db::Value chave = t["CHAVE"].value();
    Q_Baixa.Close();
    Q_Baixa.ParamByName("sequencial").setValue(chave);
    Q_Baixa.Open();
    Q_ConfigOrbek.Close();
    Q_ConfigOrbek.ParamByName("sequencial").setValue(chave);
    Q_ConfigOrbek.Open();
    Q_Resumo.Close();
    Q_Resumo.ParamByName("moeda_internacional1").setValue(Q_ConfigOrbek["MOEDA_INTERNACIONAL1"].value());
    Q_Resumo.ParamByName("moeda_internacional2").setValue(Q_ConfigOrbek["MOEDA_INTERNACIONAL2"].value());
    Q_Resumo.ParamByName("sequencial").setValue(chave);
    Q_Resumo.Open();
    // These two queries name their parameter CHAVE, not sequencial. They are loaded here together
    // with the history, which is why PageControl1Change opens only the transferred commissions
    // when the commission tab is chosen.
    for (db::Query* q : {&Q_Comissao, &Q_HistCancelamentoBaixa}) {
        q->Close();
        q->ParamByName("CHAVE").setValue(chave);
        q->Open();
    }
    MostraPaineisMoeda();
    LegendasRodape();
}

// Any index other than the configured national currency counts as foreign, not just the two
// foreign currencies in the settings. The symbol is looked up only when the panel is shown, so a
// hidden panel keeps its former text.
void TF_Titulo_Receber_Novo_Detalhe::MostraPaineisMoeda() {
    db::Query& t = titulos();
    const bool estrangeira = !(t["CODIGO_INDICE"].value() == LeConfiguracao("MOEDA_NACIONAL"));
    pnlMoedaEstrangeira->setVisible(estrangeira);
    pnlCotacao->setVisible(estrangeira);
    if (estrangeira) lblMoedaEstrangeira->setText(u(cifraAbaReceber(t["CODIGO_INDICE"].value())));
}

// Chooses among three layouts for the two foreign lines: none, the currencies from the settings,
// or the international currencies in Q_ConfigOrbek. It only reads that query, so
// AbreHistoricoRecebimento has to open it first.
void TF_Titulo_Receber_Novo_Detalhe::LegendasRodape() {
    const std::string nacional = cifraAbaReceber(LeConfiguracao("MOEDA_NACIONAL"));
    const db::Value e1 = LeConfiguracao("MOEDA_ESTRANGEIRA1"), e2 = LeConfiguracao("MOEDA_ESTRANGEIRA2");
    // With the query closed or without a row, conta becomes 0 and both international codes stay
    // empty, so the choice rests on the general settings alone.
    const bool temConfig = Q_ConfigOrbek.Active() && !Q_ConfigOrbek.IsEmpty();
    const double conta = temConfig ? Q_ConfigOrbek["CONTA_MOEDA_INTERNACIONAL"].asFloat() : 0;
    const db::Value i1 = temConfig ? Q_ConfigOrbek["MOEDA_INTERNACIONAL1"].value() : db::Value();
    const db::Value i2 = temConfig ? Q_ConfigOrbek["MOEDA_INTERNACIONAL2"].value() : db::Value();
    const bool semInternacional = i1.isNullOrEmpty() && i2.isNullOrEmpty();
    lblMoedaNacional->setText(u("Moeda Nacional") + u(" (" + nacional + ") "));
    // Label and value are shown or hidden together, and the caption is rewritten only for a
    // visible line.
    const auto linha = [](ui::Label* l, ui::DBText* v, bool mostra, const std::string& cifra) {
        l->setVisible(mostra);
        v->setVisible(mostra);
        if (mostra) l->setText(u("Liquidado") + u(" (" + cifra + ") "));
    };
    // A first foreign currency of 0 counts as not configured, the same as an empty one; the second
    // is not examined. With e1 = 0, conta = 0 and no international code, only the national line
    // remains. With e1 = 2 instead, the next branch shows both lines with the symbols from the
    // settings.
    if ((e1.isNullOrEmpty() || e1.toDouble() == 0) && conta == 0 && semInternacional) {
        linha(lblLiquidadoE1, DBText_LiquidadoE1, false, {});
        linha(lblLiquidadoE2, DBText_LiquidadoE2, false, {});
    } else if (conta != 1 && semInternacional) {
        linha(lblLiquidadoE1, DBText_LiquidadoE1, true, cifraAbaReceber(e1));
        linha(lblLiquidadoE2, DBText_LiquidadoE2, true, cifraAbaReceber(e2));
    } else {
        // Reached when an international code exists or conta is 1, and each line then depends on
        // its own code. With i1 = 5 and i2 empty only the first line shows; with conta = 1 and
        // both codes empty neither does.
        linha(lblLiquidadoE1, DBText_LiquidadoE1, !i1.isNullOrEmpty(), cifraAbaReceber(i1));
        linha(lblLiquidadoE2, DBText_LiquidadoE2, !i2.isNullOrEmpty(), cifraAbaReceber(i2));
    }
}

// Puts back the texts given in criaAbas, without the currency symbols. Visibility is left as it
// is; LegendasRodape sets both again at the next load.
void TF_Titulo_Receber_Novo_Detalhe::RestauraLegendasRodape() {
    lblLiquidadoE1->setText(u("Liquidado"));
    lblLiquidadoE2->setText(u("Liquidado"));
    lblMoedaNacional->setText(u("Moeda Nacional"));
}

// Besides loading the batch, this ticks the kind of institution that holds it. PageControl1Change
// uses it for those effects and ignores the result.
bool TF_Titulo_Receber_Novo_Detalhe::AbreBordero() {
    db::Query& t = titulos();
    Q_Bordero.Close();
    Q_Bordero.ParamByName("sequencial_bordero").setValue(t["SEQUENCIAL_BORDERO"].value());
    Q_Bordero.ParamByName("sequencial").setValue(t["CHAVE"].value());
    Q_Bordero.Open();
    // Both are cleared first so that nothing remains from the title shown before. They are check
    // boxes, not radio buttons, so this code is what keeps them from being ticked together.
    rbBanco->setChecked(false);
    rbFactoring->setChecked(false);
    // A batch with an affiliated company leaves both boxes clear. Otherwise the bank takes
    // precedence: with CODIGO_BANCO = 1 and CODIGO_FACTORING = 7 only "Banco" is ticked.
    if (!Q_Bordero.IsEmpty() && Q_Bordero["CODIGO_EMPRESA_COLIGADA"].isNull()) {
        if (!Q_Bordero["CODIGO_BANCO"].isNull()) rbBanco->setChecked(true);
        else if (!Q_Bordero["CODIGO_FACTORING"].isNull()) rbFactoring->setChecked(true);
    }
    return !Q_Bordero.IsEmpty();
}

// Loads a tab's data when the tab is chosen, so the queries opened only here cost nothing until
// their page is visited. They are read again on each visit, for the list's current title.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(QObject*) {
    // The title row belongs to the list, so there is nothing to read when the list form does not
    // exist.
    if (!F_Titulo_Receber_Novo) return;
    db::Query& t = titulos();
    ui::TabSheet* aba = PageControl1->activePage();
    // Hidden on every change and shown again below only if the commission tab finds rows, so a
    // panel from an earlier title cannot linger.
    pnlComissaoTransferida->setVisible(false);
    AplicaBloqueiosInstrucao();
    if (aba == Aba("Comentários")) AbreComentarios();
    if (aba == Aba("Negociação")) {
        chkRetornadoCarteira->setChecked(t["RETORNADO_CARTEIRA_COBRANC"].asFloat() == 1);
        AbreBordero();
    } else if (aba == Aba("Conversão")) {
        Q_Conversao.Close();
        Q_Conversao.ParamByName("sequencial").setValue(t["CHAVE"].value());
        Q_Conversao.Open();
        // List 50 is emptied before it is filled because InsereClausulaIn is skipped for a title
        // without conversions; the values of the previous title would otherwise stay in it.
        // Q_Origem is given no parameter here, so the list has to be ready before it opens.
        LimpaClausulaIn(50);
        db::Value ultima;
        std::vector<db::Value> conversoes;
        for (Q_Conversao.First(); !Q_Conversao.Eof(); Q_Conversao.Next()) {
            // Ends up holding the last conversion in the order Q_Conversao returns them. If it
            // returns 10 and then 12, both go into the list for the origins, but only 12 selects
            // the destinations. It stays null when there are no conversions.
            ultima = Q_Conversao["SEQUENCIAL_CONVERSAO"].value();
            conversoes.push_back(ultima);
        }
        if (!conversoes.empty()) InsereClausulaIn(50, conversoes);
        Q_Origem.Close();
        Q_Origem.Open();
        Q_Destino.Close();
        Q_Destino.ParamByName("conversao").setValue(ultima);
        Q_Destino.Open();
    } else if (aba == Aba("Boleto")) {
        HabilitaBotoesBoleto();
    } else if (aba == Aba("Serasa/PEFIN")) {
        Q_OrigemSerasa.Close();
        Q_OrigemSerasa.ParamByName("sequencial").setValue(t["CHAVE"].value());
        Q_OrigemSerasa.Open();
    } else if (aba == Aba("Comissão")) {
        Q_Comissao_Transferida.Close();
        Q_Comissao_Transferida.ParamByName("sequencial").setValue(t["CHAVE"].value());
        Q_Comissao_Transferida.Open();
        if (!Q_Comissao_Transferida.IsEmpty()) {
            // Each row becomes a line such as "1234, chave 987", the title number followed by its
            // key.
            QStringList linhas;
            for (Q_Comissao_Transferida.First(); !Q_Comissao_Transferida.Eof(); Q_Comissao_Transferida.Next())
                linhas << u(Q_Comissao_Transferida["NUMERO_TITULO"].asString() + ", chave " +
                            Q_Comissao_Transferida["SEQUENCIAL_TITULO_RECEBER"].asString());
            // Replaces the whole text, so lines of an earlier title need no clearing. When there
            // are no rows the old text stays in the memo, but its panel remains hidden.
            memComissaoTransferida->setPlainText(linhas.join(QStringLiteral("\n")));
            pnlComissaoTransferida->setVisible(true);
        }
    }
    // A title fully received keeps no quote of today.
    const bool resumo = Q_Resumo.Active() && !Q_Resumo.IsEmpty();
    // Runs after a change to any tab, not just the history. An open value of 0 is not enough:
    // something must have been received in at least one of the three currencies, so a title with 0
    // open and 100 received in N loses its quote, while one with 0 open and no receipt keeps it.
    // The emEdicao test keeps the field from being assigned while the title is only being viewed.
    if (resumo && t["VALOR_ABERTO"].asFloat() == 0 && emEdicao() &&
        (Q_Resumo["VALOR_LIQUIDO_N"].asFloat() > 0 || Q_Resumo["VALOR_LIQUIDO_E2"].asFloat() > 0 ||
         Q_Resumo["VALOR_LIQUIDO_E1"].asFloat() > 0))
        t["COTACAO_HOJE"].setAsFloat(0);
}

} // namespace orbek
