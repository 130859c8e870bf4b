/*
 * Builds and runs the edit screen of one incoming note, working on the current row of the note
 * list's MainTable, which FormShow attaches. Leaving a header field fills the descriptions that
 * belong to it and may refuse the value by aborting. The item, tax, instalment and settlement
 * lists hang on SEQUENCIAL_NOTA_ENTRADA, so list commands first save the note through
 * GravaEditando and then go on editing it. After an item changes, control runs from CalculaValores
 * through B_ExecutaClick to CB_NaturezaExit, which recalculates the other taxes and the totals.
 * The flag numero_automatico decides whether a save draws the note number.
 */
#include "payables/u_nota_entrada_detalhe.h"

#include "forms/pesquisa_sql.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "frame/u_orbek_tela.h"
#include "payables/nota_entrada_regras.h"
#include "payables/nota_entrada_sql.h"
#include "payables/u_nota_entrada.h"
#include "forms/controles_ficha.h"
#include "payables/u_nota_entrada_itens.h"
#include "payables/u_nota_entrada_tributacao.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace orbek {

// A QPointer turns null by itself when the screen is destroyed, so code that reads it has to test
// it first. NotaDoDialogo falls back on it.
QPointer<TF_NotaEntradaDetalhe> F_NotaEntradaDetalhe;

namespace {

using ui::u;

// Update statements of the child lists (one per list, alive with the program).
db::UpdateSQL& neAtualizaItem() {
    // The object is built on the first call and deliberately not deleted. Q_ItemNota keeps only
    // the pointer given to setUpdateObject, so the object must outlive every screen that uses it.
    static db::UpdateSQL* s = [] { auto* x = new db::UpdateSQL; PreparaAtualizacaoItemNota(*x); return x; }();
    return *s;
}
// Same lifetime as neAtualizaItem: one object built on first use and shared by each screen that is
// opened later, so nothing particular to one note may be stored in it.
db::UpdateSQL& neAtualizaEspecie() {
    static db::UpdateSQL* s = [] { auto* x = new db::UpdateSQL; PreparaAtualizacaoItemEspecieNota(*x); return x; }();
    return *s;
}
db::UpdateSQL& neAtualizaTributacao() {
    static db::UpdateSQL* s = [] { auto* x = new db::UpdateSQL; PreparaAtualizacaoTributacao(*x); return x; }();
    return *s;
}
db::UpdateSQL& neAtualizaOutra() {
    static db::UpdateSQL* s = [] { auto* x = new db::UpdateSQL; PreparaAtualizacaoOutraTributacao(*x); return x; }();
    return *s;
}

// The name passes through Latin-1 and must stay plain ASCII, while the caption goes through u()
// and may carry accents.
ui::SpeedButton* neBotao(QWidget* pai, const char* nome, const char* texto) {
    return new ui::SpeedButton(pai, QString::fromLatin1(nome), u(texto));
}
// A rule's refusal shown as an error, stopping the action (nothing when empty).
void neRecusa(const std::string& Recusa) {
    if (Recusa.empty()) return;
    ui::error(u(Recusa));
    orbek::Abort();
}
// A 0 counts as filled here. Handlers for which code 0 also means "nothing chosen", such as those
// of the cost object, carrier and rural property, add their own test for 0.
bool neVazio(const db::Field& f) { return f.isNull() || f.asString().empty(); }

// The lookups of the header fields.
const char* const kNeSqlFornecedor =
    "select /*PRG# 3337*/ e.nome \"Razão Social\", f.codigo_fornecedor \"Código\", f.cgc \"CGC\", e.nome \"Fantasia\""
    "  from orbek_mat.fornecedor f join orbek_ven.entidade e on e.id_entidade = f.id_entidade";
// The position of the code column matters: B_Categoria passes 2 to pesquisa because the code
// stands second. Reordering the columns without changing that number would write the description
// into the code field. The same holds for the other look-ups below.
const char* const kNeSqlCategoria =
    "select /*PRG# 3337*/ descricao \"Descrição\", sequencial_categoria_entrada \"Código\""
    "  from orbek_mat.categoria_nota_entrada where nvl(ativa, 1) = 1";
// Used while the chart of accounts is not unified. The code stands first, so B_Empenho passes
// column 1 for this query and for the unified one; both must keep that order because they fill the
// same field.
const char* const kNeSqlEmpenho = "select /*PRG# 3337*/ codigo_empenho \"Código\", descricao \"Descrição\" from orbek_ger.empenho";
// Offers accounts of the company itself or of a company that has it as a branch, and only those
// without child accounts. The same account number can exist in more than one of these companies,
// so distinct keeps it from being listed twice.
const char* const kNeSqlEmpenhoUnificado =
    "select /*PRG# 3337*/ distinct e.codigo_empenho \"Código\", e.descricao \"Descrição\" from orbek_ger.empenho e"
    "  join orbek_fis.conta_contabil c on c.conta = e.codigo_empenho"
    " where (c.codigo_empresa = :EMPRESA::double precision"
    "        or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
    "                                 where f.codigo_empresa_filial = :EMPRESA::double precision))"
    "   and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0";
const char* const kNeSqlObjetoCusto =
    "select /*PRG# 3337*/ descricao \"Descrição\", codigo_objeto_custo \"Código\" from orbek_ger.objeto_custo where ativo = 1";
const char* const kNeSqlTransportadora =
    "select /*PRG# 3337*/ t.sequencial_transportadora \"Código\", t.razao_social \"Razão Social\""
    "  from orbek_ven.transportadora t left join orbek_ven.entidade e on e.id_entidade = t.id_entidade";
const char* const kNeSqlPropriedade =
    "select /*PRG# 3337*/ p.id_propriedade_rural \"Propriedade Rural\", p.descricao \"Descrição\","
    "       p.rg_inscricao \"Inscrição\", p.cep \"Cep\", p.cnpj_propriedade \"CNPJ Propriedade\","
    "       p.endereco \"Endereço\", p.telefone \"Telefone\""
    "  from orbek_pec.propriedade_rural p where p.id_entidade = :ENTIDADE::double precision";
// FORNECEDOR 0 switches the supplier filter off, so a note without a supplier still gets a list to
// choose from. Any other value limits the orders to the owner whose codigo_entidade equals it.
const char* const kNeSqlOrdemCompra =
    "select /*PRG# 3337*/ o.id_ordem_compra_gado \"Ordem Compra\", e.nome \"Pecuarista\""
    "  from orbek_pec.ordem_compra_gado o join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario"
    " where o.situacao <> 'CA'"
    "   and (:FORNECEDOR::double precision = 0 or e.codigo_entidade = :FORNECEDOR::double precision)";
const char* const kNeSqlIndice = "select /*PRG# 3337*/ descricao \"Descrição\", codigo_indice \"Código\" from orbek_fin.indice";
const char* const kNeSqlCondicao =
    "select /*PRG# 3337*/ descricao \"Descrição\", codigo_condicao_pagamento \"Código\" from orbek_ven.condicao_pagamento";
// A null TIPO lists both kinds of nature. B_Natureza passes "FE" or "DE" once the supplier's state
// is known.
const char* const kNeSqlNatureza =
    "select /*PRG# 3337*/ nome \"Nome\", codigo_natureza_operacao \"Código Natureza\" from orbek_mat.natureza_operacao"
    " where operacao = 'E' and (:TIPO::varchar is null or tipo_natureza = :TIPO::varchar)";

} // namespace

// The build order matters. criaCorpo creates the instalment grid and buttons that criaListas later
// puts into menus, and criaListas creates CB_Natureza, which the F3 table reads. The data source
// is attached last, when the header controls exist.
TF_NotaEntradaDetalhe::TF_NotaEntradaDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalhe"));
    setCaption(u("Detalhes da Nota Fiscal de Entrada"));
    setClientSize(1000, 680);
    auto* topo = new ui::Panel(this, QStringLiteral("Panel_Cabecalho"));
    criaCabecalho(topo);
    formLayout()->addWidget(topo);
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    TS_Corpo = PageControl1->addPage(QStringLiteral("TS_Corpo"), u("Corpo da Nota"));
    TS_Itens = PageControl1->addPage(QStringLiteral("TS_Itens"), u("Itens"));
    TS_ItensEspecie = PageControl1->addPage(QStringLiteral("TS_ItensEspecie"), u("Itens"));
    TS_Tributacao = PageControl1->addPage(QStringLiteral("TS_Tributacao"), u("Tributação ICMS/IPI"));
    TS_OutrasTributacoes = PageControl1->addPage(QStringLiteral("TS_OutrasTributacoes"), u("Outras Tributações"));
    TS_Acerto = PageControl1->addPage(QStringLiteral("TS_Acerto"), u("Acerto"));
    criaCorpo(TS_Corpo);
    criaListas();
    PageControl1->OnChange = ui::handler(this, &TF_NotaEntradaDetalhe::PageControl1Change);
    // F3 in a code field opens its look-up.
    const std::pair<ui::ControlBase*, ui::SpeedButton*> lupas[] = {
        {DBEdit_Fornecedor, B_Fornecedor}, {DBEdit_Propriedade, B_Propriedade}, {DBEdit_Categoria, B_Categoria},
        {DBEdit_Empenho, B_Empenho}, {DBEdit_ObjetoCusto, B_ObjetoCusto}, {DBEdit_Transportadora, B_Transportadora},
        {DBEdit_OrdemCompra, B_OrdemCompra}, {DBEdit_Moeda, B_Moeda}, {DBEdit_CondicaoPagamento, B_CondicaoPagamento},
        {CB_Natureza, B_Natureza}};
    // Each pair joins a field to the button whose click opens its search, so the key and the
    // button share one handler. The table stands after criaListas because CB_Natureza and
    // B_Natureza are null until then.
    for (const auto& [campo, botao] : lupas) neLigaF3(campo, botao);

    // Every header control edits the list's current row.
    if (F_NotaEntrada) {
        // Controls that already have a data source, or that name no field, are left alone; this
        // keeps the list grids on their own queries. The ICMS/IPI dialog is created after this
        // loop, so its fields are not tied to the note row by mistake. Without F_NotaEntrada the
        // header stays unbound, so the list must exist before this screen is created.
        for (QWidget* w : findChildren<QWidget*>()) {
            auto* d = dynamic_cast<ui::DataAware*>(w);
            if (d && !d->dataSource() && !d->dataField().isEmpty()) d->setDataSource(&F_NotaEntrada->DS_MainTable);
        }
    }
    // The ICMS/IPI line dialog lives as long as the screen.
    F_NotaEntradaDetalheTributacao = ui::create<TF_NotaEntradaDetalheTributacao>(this);
}

// The global is cleared before the rest of the destruction runs, so a dialog asking NotaDoDialogo
// meanwhile does not get a half-destroyed screen. The comparison leaves the global alone when it
// already points to another screen.
TF_NotaEntradaDetalhe::~TF_NotaEntradaDetalhe() {
    if (F_NotaEntradaDetalhe == this) F_NotaEntradaDetalhe = nullptr;
}

// Controls get only their field names here; the constructor attaches the data source afterwards. A
// new control with a field name is therefore bound without further code.
void TF_NotaEntradaDetalhe::criaCabecalho(QWidget* pai) {
    using T = TF_NotaEntradaDetalhe;
    auto* g = new QGridLayout(pai);
    Label_Empresa = new ui::Label(pai, QStringLiteral("Label_Empresa"));
    g->addWidget(new ui::Label(pai, {}, u("Empresa")), 0, 0);
    g->addWidget(Label_Empresa, 0, 1, 1, 6);
    Panel_AcertoPJ = new ui::Panel(pai, QStringLiteral("Panel_AcertoPJ"));
    auto* pj = new QHBoxLayout(Panel_AcertoPJ);
    CB_AcertoPessoaJuridica = new ui::DBCheckBox(Panel_AcertoPJ, QStringLiteral("CB_AcertoPessoaJuridica"),
                                                 u("Acerto Pessoa Jurídica"));
    CB_AcertoPessoaJuridica->setDataField(QStringLiteral("ACERTO_PESSOA_JURIDICA"));
    // This box stores the numbers 1 and 0, unlike the boxes for COMPLEMENTO and
    // IMPRESSAO_BASE_ICMS, which store the texts "1" and "0". FormShow reads the field as a number
    // to decide whether the numbering fields are locked.
    CB_AcertoPessoaJuridica->ValueChecked = db::Value(1.0);
    CB_AcertoPessoaJuridica->ValueUnchecked = db::Value(0.0);
    pj->addWidget(CB_AcertoPessoaJuridica);
    g->addWidget(Panel_AcertoPJ, 0, 7, 1, 3);
    DBEdit_Especie = neEdit(pai, "DBEdit_Especie", "ESPECIE", 60);
    DBEdit_Serie = neEdit(pai, "DBEdit_Serie", "SERIE", 50);
    DBEdit_Nota = neEdit(pai, "DBEdit_Nota", "NOTA_ENTRADA", 100);
    DBEdit_Documento = neEdit(pai, "DBEdit_Documento", "DOCUMENTO", 100);
    Label_a = new ui::Label(pai, QStringLiteral("Label_a"), u("a"));
    DBEdit_Complemento = neEdit(pai, "DBEdit_Complemento", "NUMERO_COMPLEMENTO", 100);
    // Each of the three pairs takes two columns, so they fill columns 0 to 5. The document then
    // lands in column 6, Label_a in 7 and the complement in 8. FormShow hides these last three
    // according to the configuration.
    int c = 0;
    for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Espécie", DBEdit_Especie}, {"Série", DBEdit_Serie}, {"Nota Entrada", DBEdit_Nota}}) {
        g->addWidget(new ui::Label(pai, {}, u(rotulo)), 1, c++);
        g->addWidget(w, 1, c++);
    }
    g->addWidget(DBEdit_Documento, 1, c++);
    g->addWidget(Label_a, 1, c++);
    g->addWidget(DBEdit_Complemento, 1, c++);
    DBEdit_Fornecedor = neEdit(pai, "DBEdit_Fornecedor", "CODIGO_FORNECEDOR");
    B_Fornecedor = neLupa(pai, "B_Fornecedor");
    DBText_Fornecedor = neTexto(pai, "DBText_Fornecedor", "RAZAO_SOCIAL_FORNECEDOR");
    g->addWidget(new ui::Label(pai, {}, u("Fornecedor")), 2, 0);
    g->addWidget(DBEdit_Fornecedor, 2, 1);
    g->addWidget(B_Fornecedor, 2, 2);
    g->addWidget(DBText_Fornecedor, 2, 3, 1, 4);
    DBEdit_Propriedade = neEdit(pai, "DBEdit_Propriedade", "ID_PROPRIEDADE_RURAL");
    B_Propriedade = neLupa(pai, "B_Propriedade");
    DBText_Propriedade = neTexto(pai, "DBText_Propriedade", "Propriedade Rural");
    g->addWidget(new ui::Label(pai, {}, u("Propriedade Rural")), 3, 0);
    g->addWidget(DBEdit_Propriedade, 3, 1);
    g->addWidget(B_Propriedade, 3, 2);
    g->addWidget(DBText_Propriedade, 3, 3, 1, 4);

    DBEdit_Fornecedor->OnExit = ui::handler(this, &T::DBEdit_FornecedorExit);
    DBEdit_Propriedade->OnExit = ui::handler(this, &T::DBEdit_PropriedadeExit);
    DBEdit_Nota->OnExit = ui::handler(this, &T::DBEdit_NotaExit);
    DBEdit_Especie->OnExit = ui::handler(this, &T::DBEdit_EspecieSerieExit);
    DBEdit_Serie->OnExit = ui::handler(this, &T::DBEdit_EspecieSerieExit);
    CB_AcertoPessoaJuridica->OnClick = ui::handler(this, &T::CB_AcertoPessoaJuridicaClick);
    B_Fornecedor->OnClick = [this](QObject*) {
        pesquisa(DBEdit_Fornecedor, "CODIGO_FORNECEDOR", kNeSqlFornecedor, 2, true);
    };
    // The list is limited by the row's ID_ENTIDADE, which DBEdit_FornecedorExit fills. While it is
    // null the query matches no property, so the supplier has to be chosen first.
    B_Propriedade->OnClick = [this](QObject*) {
        pesquisa(DBEdit_Propriedade, "ID_PROPRIEDADE_RURAL", kNeSqlPropriedade, 1, true,
                 {{"ENTIDADE", nota()["ID_ENTIDADE"].value()}});
    };
}

void TF_NotaEntradaDetalhe::criaCorpo(QWidget* pai) {
    using T = TF_NotaEntradaDetalhe;
    auto* h = new QHBoxLayout(pai);
    auto* info = new ui::GroupBox(pai, QStringLiteral("GB_Informacoes"), u("&Informações"));
    auto* g = new QGridLayout(info);
    int linha = 0;
    // Adds one row to the form: the label in column 0, the controls from column 1 on, then the row
    // counter moves down. Passing rot uses an existing label instead of a new one, which is needed
    // where FormShow later renames or hides that label.
    auto campo = [&](const char* rotulo, std::initializer_list<QWidget*> ws, QWidget* rot = nullptr) {
        g->addWidget(rot ? rot : new ui::Label(info, {}, u(rotulo)), linha, 0);
        int c = 1;
        for (QWidget* w : ws) g->addWidget(w, linha, c++);
        ++linha;
    };
    DBEdit_Categoria = neEdit(info, "DBEdit_Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA");
    B_Categoria = neLupa(info, "B_Categoria");
    DBText_Categoria = neTexto(info, "DBText_Categoria", "NOME_CATEGORIA");
    campo("Categoria Entrada", {DBEdit_Categoria, B_Categoria, DBText_Categoria});
    DBDateEdit_Emissao = new ui::DBDateEdit(info, QStringLiteral("DBDateEdit_Emissao"));
    DBDateEdit_Emissao->setDataField(QStringLiteral("DATA_EMISSAO"));
    DBDateEdit_Entrada = new ui::DBDateEdit(info, QStringLiteral("DBDateEdit_Entrada"));
    DBDateEdit_Entrada->setDataField(QStringLiteral("DATA_ENTRADA"));
    campo("Emissão", {DBDateEdit_Emissao});
    campo("Entrada", {DBDateEdit_Entrada});
    DBEdit_TotalProdutos = neValor(info, "DBEdit_TotalProdutos", "TOTAL_PRODUTOS");
    DBEdit_Descontos = neValor(info, "DBEdit_Descontos", "DESCONTOS");
    DBEdit_Frete = neValor(info, "DBEdit_Frete", "FRETE");
    DBEdit_Despesas = neValor(info, "DBEdit_Despesas", "DESPESAS_ACESSORIAS");
    DBEdit_ValorIpi = neValor(info, "DBEdit_ValorIpi", "VALOR_IPI");
    DBEdit_ValorTotal = neValor(info, "DBEdit_ValorTotal", "VALOR_TOTAL");
    campo("Valor Produtos", {DBEdit_TotalProdutos});
    campo("Descontos", {DBEdit_Descontos});
    campo("Frete", {DBEdit_Frete});
    campo("Despesas Acessórias", {DBEdit_Despesas});
    campo("Valor IPI", {DBEdit_ValorIpi});
    campo("Valor Total", {DBEdit_ValorTotal});
    Label_Empenho = new ui::Label(info, QStringLiteral("Label_Empenho"), u("Empenho"));
    DBEdit_Empenho = neEdit(info, "DBEdit_Empenho", "CODIGO_EMPENHO");
    B_Empenho = neLupa(info, "B_Empenho");
    DBText_Empenho = neTexto(info, "DBText_Empenho", "DESCRICAO_EMPENHO");
    campo("", {DBEdit_Empenho, B_Empenho, DBText_Empenho}, Label_Empenho);
    Label_ObjetoCusto = new ui::Label(info, QStringLiteral("Label_ObjetoCusto"), u("Código Objeto Custo"));
    DBEdit_ObjetoCusto = neEdit(info, "DBEdit_ObjetoCusto", "CODIGO_OBJETO_CUSTO");
    B_ObjetoCusto = neLupa(info, "B_ObjetoCusto");
    DBText_ObjetoCusto = neTexto(info, "DBText_ObjetoCusto", "DESCRICAO_OBJETO_CUSTO");
    campo("", {DBEdit_ObjetoCusto, B_ObjetoCusto, DBText_ObjetoCusto}, Label_ObjetoCusto);
    DBEdit_Transportadora = neEdit(info, "DBEdit_Transportadora", "SEQUENCIAL_TRANSPORTADORA");
    B_Transportadora = neLupa(info, "B_Transportadora");
    DBText_Transportadora = neTexto(info, "DBText_Transportadora", "RAZAO_SOCIAL_TRANSPORTADORA");
    campo("Transportadora", {DBEdit_Transportadora, B_Transportadora, DBText_Transportadora});
    DBEdit_EspecieVolumes = neEdit(info, "DBEdit_EspecieVolumes", "ESPECIE_VOLUMES", 120);
    campo("Espécie Volumes", {DBEdit_EspecieVolumes});
    DBEdit_PesoBruto = neValor(info, "DBEdit_PesoBruto", "PESO_BRUTO", "###,###,##0.000");
    DBEdit_PesoLiquido = neValor(info, "DBEdit_PesoLiquido", "PESO_LIQUIDO", "###,###,##0.000");
    campo("Peso Bruto", {DBEdit_PesoBruto});
    campo("Peso Líquido", {DBEdit_PesoLiquido});
    DBEdit_Placa = neEdit(info, "DBEdit_Placa", "PLACA_VEICULO");
    DBEdit_Placa->setEditMask(QStringLiteral("LLL 0A00"));
    DBEdit_UFPlaca = neEdit(info, "DBEdit_UFPlaca", "UF_PLACA", 40);
    campo("Placa Veículo / UF", {DBEdit_Placa, DBEdit_UFPlaca});
    DBEdit_OrdemCompra = neEdit(info, "DBEdit_OrdemCompra", "ID_ORDEM_COMPRA_GADO");
    B_OrdemCompra = neLupa(info, "B_OrdemCompra");
    DBText_OrdemCompra = neTexto(info, "DBText_OrdemCompra", "NOME_PECUARISTA_ORDEM_COMPRA");
    campo("Ordem Compra", {DBEdit_OrdemCompra, B_OrdemCompra, DBText_OrdemCompra});
    DBEdit_Moeda = neEdit(info, "DBEdit_Moeda", "CODIGO_INDICE");
    B_Moeda = neLupa(info, "B_Moeda");
    DBText_Moeda = neTexto(info, "DBText_Moeda", "DESCRICAO_INDICE");
    campo("Moeda", {DBEdit_Moeda, B_Moeda, DBText_Moeda});
    RG_TipoFrete = new ui::DBRadioGroup(info, QStringLiteral("RG_TipoFrete"), u("Frete por Conta"));
    RG_TipoFrete->setItems({u("Emitente"), u("Destinatário")});
    // Texts and stored values pair up by position: "Emitente" stores "C" and "Destinatário" stores
    // "F". Changing the order of one list requires the same change in the other.
    RG_TipoFrete->setValues({QStringLiteral("C"), QStringLiteral("F")});
    RG_TipoFrete->setDataField(QStringLiteral("TIPO_FRETE"));
    CB_ImprimeBaseIcms = new ui::DBCheckBox(info, QStringLiteral("CB_ImprimeBaseIcms"),
                                            u("Imprime Base ICMS p/ Tributação Outras"));
    CB_ImprimeBaseIcms->setDataField(QStringLiteral("IMPRESSAO_BASE_ICMS"));
    CB_ImprimeBaseIcms->ValueChecked = db::Value("1");
    CB_ImprimeBaseIcms->ValueUnchecked = db::Value("0");
    // Both controls share the last row: the group takes columns 0 and 1, the check box columns 2
    // and 3. The counter moves on only in the second call.
    g->addWidget(RG_TipoFrete, linha, 0, 1, 2);
    g->addWidget(CB_ImprimeBaseIcms, linha++, 2, 1, 2);
    h->addWidget(info, 2);

    auto* direita = new QVBoxLayout;
    auto* tipo = new ui::GroupBox(pai, QStringLiteral("GB_Tipo"));
    auto* tl = new QHBoxLayout(tipo);
    CB_Complementar = new ui::DBCheckBox(tipo, QStringLiteral("CB_Complementar"), u("Complementar"));
    CB_Complementar->setDataField(QStringLiteral("COMPLEMENTO"));
    CB_Complementar->ValueChecked = db::Value("1");
    CB_Complementar->ValueUnchecked = db::Value("0");
    // These two boxes have no data field. FormShow ticks them from the row's TIPO ("D" or "C"),
    // and their click handlers only keep them from being ticked together; those handlers do not
    // write TIPO.
    CB_Devolucao = new ui::CheckBox(tipo, QStringLiteral("CB_Devolucao"), u("Devolução"));
    CB_Condenacao = new ui::CheckBox(tipo, QStringLiteral("CB_Condenacao"), u("Condenação"));
    tl->addWidget(CB_Complementar);
    tl->addWidget(CB_Devolucao);
    tl->addWidget(CB_Condenacao);
    direita->addWidget(tipo);
    GB_Zuva = new ui::GroupBox(pai, QStringLiteral("GB_Zuva"), u("Integração ZUVA"));
    auto* zl = new QGridLayout(GB_Zuva);
    DBEdit_Lote = neEdit(GB_Zuva, "DBEdit_Lote", "NUMERO_LOTE", 120);
    DBEdit_CondicaoPagamento = neEdit(GB_Zuva, "DBEdit_CondicaoPagamento", "CODIGO_CONDICAO_PAGAMENTO");
    B_CondicaoPagamento = neLupa(GB_Zuva, "B_CondicaoPagamento");
    DBText_CondicaoPagamento = neTexto(GB_Zuva, "DBText_CondicaoPagamento", "DESC_CONDICAO_PAGAMENTO");
    zl->addWidget(new ui::Label(GB_Zuva, {}, u("Lote")), 0, 0);
    zl->addWidget(DBEdit_Lote, 0, 1);
    zl->addWidget(new ui::Label(GB_Zuva, {}, u("Condição de Pagamento")), 1, 0);
    zl->addWidget(DBEdit_CondicaoPagamento, 1, 1);
    zl->addWidget(B_CondicaoPagamento, 1, 2);
    zl->addWidget(DBText_CondicaoPagamento, 1, 3);
    direita->addWidget(GB_Zuva);
    GB_Vencimentos = new ui::GroupBox(pai, QStringLiteral("GB_Vencimentos"), u("&Vencimentos"));
    auto* vl = new QVBoxLayout(GB_Vencimentos);
    DBGrid_Titulos = new ui::DBGrid(GB_Vencimentos, QStringLiteral("DBGrid_Titulos"));
    vl->addWidget(DBGrid_Titulos);
    auto* pb = new QHBoxLayout;
    B_IncluiVencimento = neBotao(GB_Vencimentos, "B_IncluiVencimento", "Inclui Vencimento");
    B_ModificaVencimento = neBotao(GB_Vencimentos, "B_ModificaVencimento", "Modifica Vencimento");
    B_ExcluiVencimento = neBotao(GB_Vencimentos, "B_ExcluiVencimento", "Exclui Vencimento");
    B_Promissoria = neBotao(GB_Vencimentos, "B_Promissoria", "Impressão Nota Promissória");
    B_PromissoriaImprime = neBotao(GB_Vencimentos, "B_PromissoriaImprime", "Impressão Nota Promissória Rural");
    for (ui::SpeedButton* b : {B_IncluiVencimento, B_ModificaVencimento, B_ExcluiVencimento}) pb->addWidget(b);
    pb->addWidget(B_Promissoria);
    pb->addWidget(B_PromissoriaImprime);
    vl->addLayout(pb);
    direita->addWidget(GB_Vencimentos, 1);
    Label_ObsCorpo = new ui::Label(pai, QStringLiteral("Label_ObsCorpo"), u("Observação Corpo"));
    Memo_Observacoes = new ui::Memo(pai, QStringLiteral("Memo_Observacoes"));
    Label_ObsAdicionais = new ui::Label(pai, QStringLiteral("Label_ObsAdicionais"), u("Observação - Dados Adicionais"));
    DBMemo_ObservacoesAdicionais = new ui::DBMemo(pai, QStringLiteral("DBMemo_ObservacoesAdicionais"));
    DBMemo_ObservacoesAdicionais->setDataField(QStringLiteral("OBSERVACOES_ADICIONAIS"));
    DBMemo_ObservacoesAdicionais->setMaxLength(520);
    for (QWidget* w : std::initializer_list<QWidget*>{Label_ObsCorpo, Memo_Observacoes, Label_ObsAdicionais,
                                                      DBMemo_ObservacoesAdicionais})
        direita->addWidget(w);
    h->addLayout(direita, 1);
    // Memos take no line breaks.
    for (ui::CustomMemo* m : std::initializer_list<ui::CustomMemo*>{Memo_Observacoes, DBMemo_ObservacoesAdicionais})
        m->OnKeyPress = [](QObject*, QChar& k) {
            if (k == QLatin1Char('\r')) k = QChar();
        };

    DBEdit_Categoria->OnExit = ui::handler(this, &T::DBEdit_CategoriaExit);
    DBEdit_Empenho->OnExit = ui::handler(this, &T::DBEdit_EmpenhoExit);
    DBEdit_ObjetoCusto->OnExit = ui::handler(this, &T::DBEdit_ObjetoCustoExit);
    DBEdit_Transportadora->OnExit = ui::handler(this, &T::DBEdit_TransportadoraExit);
    DBEdit_OrdemCompra->OnExit = ui::handler(this, &T::DBEdit_OrdemCompraExit);
    DBEdit_Moeda->OnExit = ui::handler(this, &T::DBEdit_MoedaExit);
    DBEdit_CondicaoPagamento->OnExit = ui::handler(this, &T::DBEdit_CondicaoPagamentoExit);
    for (ui::DBNumberEdit* e : {DBEdit_TotalProdutos, DBEdit_Descontos, DBEdit_Frete, DBEdit_Despesas})
        e->OnExit = [this](QObject*) { Valor_Total(); };
    CB_Devolucao->OnClick = ui::handler(this, &T::CB_DevolucaoClick);
    CB_Condenacao->OnClick = ui::handler(this, &T::CB_CondenacaoClick);
    B_Categoria->OnClick = [this](QObject*) { pesquisa(DBEdit_Categoria, "SEQUENCIAL_CATEGORIA_ENTRADA", kNeSqlCategoria, 2, false); };
    // With a unified chart of accounts CODIGO_EMPENHO holds an accounting account, so the search
    // offers the company's accounts instead of the plain list. The setting is read at each click,
    // from the list screen.
    B_Empenho->OnClick = [this](QObject*) {
        if (F_NotaEntrada && F_NotaEntrada->plano_contas_unificado == 1)
            pesquisa(DBEdit_Empenho, "CODIGO_EMPENHO", kNeSqlEmpenhoUnificado, 1, true,
                     {{"EMPRESA", nota()["CODIGO_EMPRESA"].value()}});
        else
            pesquisa(DBEdit_Empenho, "CODIGO_EMPENHO", kNeSqlEmpenho, 1, true);
    };
    B_ObjetoCusto->OnClick = [this](QObject*) { pesquisa(DBEdit_ObjetoCusto, "CODIGO_OBJETO_CUSTO", kNeSqlObjetoCusto, 2, true); };
    B_Transportadora->OnClick = [this](QObject*) {
        pesquisa(DBEdit_Transportadora, "SEQUENCIAL_TRANSPORTADORA", kNeSqlTransportadora, 1, true);
    };
    // The supplier goes in as a number, so a row without one is sent as 0, which the query takes
    // as no filter. The supplier code is compared with the entity code of the order's owner.
    B_OrdemCompra->OnClick = [this](QObject*) {
        pesquisa(DBEdit_OrdemCompra, "ID_ORDEM_COMPRA_GADO", kNeSqlOrdemCompra, 1, false,
                 {{"FORNECEDOR", db::Value(nota()["CODIGO_FORNECEDOR"].asFloat())}});
    };
    B_Moeda->OnClick = [this](QObject*) { pesquisa(DBEdit_Moeda, "CODIGO_INDICE", kNeSqlIndice, 2, false); };
    B_CondicaoPagamento->OnClick = [this](QObject*) {
        pesquisa(DBEdit_CondicaoPagamento, "CODIGO_CONDICAO_PAGAMENTO", kNeSqlCondicao, 2, false);
    };
}

// Sets up each list with its query, cached updates and the statements that write it, then builds
// its grid. Cached updates keep posted rows in memory until they are applied, which is why a list
// with pending changes must not be closed and reopened carelessly.
void TF_NotaEntradaDetalhe::criaListas() {
    using T = TF_NotaEntradaDetalhe;
    Q_ItemNota.setName("Q_ItemNota");
    Q_ItemNota.SQL().setText(SqlItemNota());
    Q_ItemNota.setCachedUpdates(true);
    Q_ItemNota.setUpdateObject(&neAtualizaItem());
    DS_ItemNota.setDataSet(&Q_ItemNota);
    DBGrid_Itens = neLista(TS_Itens, "DBGrid_Itens", &DS_ItemNota,
          {{"DESCRICAO_ITEM", "Produto"}, {"CODIGO_UNIDADE_MEDIDA", "Unid"}, {"PESO", "Peso"},
           {"QUANTIDADE", "Quantidade"}, {"VALOR_UNITARIO", "Valor Unitário"}, {"Valor Total", "Valor Total"},
           {"ALIQUOTA_ICMS", "Alíquota ICMS"}, {"REDUCAO_ICMS", "Redução ICMS"}},
          {{&B_IncluiItem, {"B_IncluiItem", "Inclui Item Nota"}},
           {&B_ModificaItem, {"B_ModificaItem", "Modifica Item Nota"}},
           {&B_ExcluiItem, {"B_ExcluiItem", "Exclui Item Nota"}}});
    Q_ItemEspecieNota.setName("Q_ItemEspecieNota");
    Q_ItemEspecieNota.SQL().setText(SqlItemEspecieNota());
    Q_ItemEspecieNota.setCachedUpdates(true);
    Q_ItemEspecieNota.setUpdateObject(&neAtualizaEspecie());
    DS_ItemEspecieNota.setDataSet(&Q_ItemEspecieNota);
    DBGrid_ItensEspecie = neLista(TS_ItensEspecie, "DBGrid_ItensEspecie", &DS_ItemEspecieNota,
          {{"DESCRICAO", "Produto"}, {"CODIGO_UNIDADE_MEDIDA", "Unid"}, {"QUANTIDADE", "Quantidade"},
           {"VALOR_UNITARIO", "Valor Unitário"}, {"VALOR_TOTAL", "Valor Total"}, {"ALIQUOTA_ICMS", "Alíquota ICMS"}},
          {{&B_IncluiEspecie, {"B_IncluiEspecie", "Inclui Item Nota"}},
           {&B_ModificaEspecie, {"B_ModificaEspecie", "Modifica Item Nota"}},
           {&B_ExcluiEspecie, {"B_ExcluiEspecie", "Exclui Item Nota"}}});

    Q_Tributacao.setName("Q_Tributacao");
    Q_Tributacao.SQL().setText(SqlTributacao());
    Q_Tributacao.setCachedUpdates(true);
    Q_Tributacao.setUpdateObject(&neAtualizaTributacao());
    DS_Tributacao.setDataSet(&Q_Tributacao);
    auto* natureza = new QHBoxLayout;
    // An open-style combo, so a nature that is not yet used by the note can be typed. Its text is
    // shared state: the rules for new and stored tax lines take the nature of operation from here,
    // not from the row.
    CB_Natureza = new ui::ComboBox(TS_Tributacao, QStringLiteral("CB_Natureza"), ui::ComboBox::Style::DropDown);
    B_Natureza = neLupa(TS_Tributacao, "B_Natureza");
    B_Natureza->setHint(u("Consulta Natureza Operação"));
    Label_NomeNatureza = new ui::Label(TS_Tributacao, QStringLiteral("Label_NomeNatureza"));
    natureza->addWidget(new ui::Label(TS_Tributacao, {}, u("Natureza Operação")));
    natureza->addWidget(CB_Natureza);
    natureza->addWidget(B_Natureza);
    natureza->addWidget(Label_NomeNatureza, 1);
    DBGrid_Tributacao = neLista(TS_Tributacao, "DBGrid_Tributacao", &DS_Tributacao,
          {{"TIPO_IMPOSTO", "Tipo  Imposto"}, {"DESCRICAO_NATUREZA_OPERACAO", "Natureza"}, {"BASE_CALCULO", "Base Cálculo"},
           {"TRIBUTACAO", "Tipo"}, {"ALIQUOTA", "Alíquota"}, {"IMPOSTO_CREDITADO", "Valor Imposto"},
           {"OBSERVACOES", "Observação"}},
          {{&B_AdicionaTributacao, {"B_AdicionaTributacao", "&Adiciona"}},
           {&B_ModificaTributacao, {"B_ModificaTributacao", "&Modifica"}},
           {&B_ExcluiTributacao, {"B_ExcluiTributacao", "&Exclui"}},
           {&B_Executa, {"B_Executa", "E&xecuta"}}});
    // The row with the nature goes above the grid. The cast relies on neLista having given the
    // page a vertical layout, so this line must stay after that call.
    static_cast<QVBoxLayout*>(TS_Tributacao->layout())->insertLayout(0, natureza);

    Q_Outra_Tributacao.setName("Q_Outra_Tributacao");
    Q_Outra_Tributacao.SQL().setText(SqlOutraTributacao());
    Q_Outra_Tributacao.setCachedUpdates(true);
    Q_Outra_Tributacao.setUpdateObject(&neAtualizaOutra());
    DS_Outra_Tributacao.setDataSet(&Q_Outra_Tributacao);
    DBGrid_OutraTributacao = neLista(TS_OutrasTributacoes, "DBGrid_OutraTributacao", &DS_Outra_Tributacao,
          {{"NOME_IMPOSTO", "Imposto"}, {"BASE_CALCULO", "Base Cálculo"}, {"ALIQUOTA", "Alíquota"},
           {"IMPOSTO_CREDITADO", "Valor"}},
          {{&B_AdicionaOutra, {"B_AdicionaOutra", "&Adiciona"}},
           {&B_ModificaOutra, {"B_ModificaOutra", "&Modifica"}},
           {&B_ExcluiOutra, {"B_ExcluiOutra", "&Exclui"}},
           {&B_ImpostosPais, {"B_ImpostosPais", "Impostos do País"}}});

    // Must run before ligaMenusListas, which takes the grids and buttons of the instalment and
    // settlement lists along with the others.
    criaVencimentos();

    CB_Natureza->OnExit = ui::handler(this, &T::CB_NaturezaExit);
    // The row events are attached before FormShow opens the lists, so the first scroll of the
    // other-tax list already goes through its locking rule.
    regrasListas();
    B_Executa->OnClick = ui::handler(this, &T::B_ExecutaClick);
    B_ImpostosPais->OnClick = ui::handler(this, &T::B_ImpostosPaisClick);
    B_Natureza->OnClick = [this](QObject*) {
        if (!B_Natureza->isEnabled()) return;
        // Compares the company's state with the supplier's, where the rural property can decide
        // the supplier's state. Company in SP and supplier in MG gives "FE"; both in SP gives
        // "DE". An unknown supplier state gives null, and both kinds are listed.
        const std::string ufE = BuscaUFEmpresa(nota()["CODIGO_EMPRESA"].asFloat());
        const std::string ufF = BuscaUFEntidade(nota()["ID_ENTIDADE"].asFloat(), nota()["ID_PROPRIEDADE_RURAL"].asFloat());
        const db::Value tipo = ufF.empty() ? db::Value() : db::Value(ufF != ufE ? "FE" : "DE");
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
        const db::Value v = F_PesquisaGlobal5->Open(kNeSqlNatureza, 2, 1, 3, pgWordSearch, {}, {{"TIPO", tipo}});
        if (v.isNullOrEmpty()) return;
        CB_Natureza->setText(u(v.toString()));
        // Setting the text by code does not count as leaving the field, so the exit handler is
        // called by hand. It validates the chosen nature, shows its name and refreshes the taxes.
        CB_NaturezaExit(CB_Natureza);
    };
    B_IncluiItem->OnClick = [this](QObject*) { ComandoItem(false, 0); };
    B_ModificaItem->OnClick = [this](QObject*) { ComandoItem(false, 1); };
    // The double click gets a copy of the button's handler as it is at this moment and does not
    // look at the button's enabled state. That is enough here because ComandoItem makes its own
    // test. A handler given to the button later would not reach the grid.
    DBGrid_Itens->OnDblClick = B_ModificaItem->OnClick;
    B_ExcluiItem->OnClick = [this](QObject*) { ComandoItem(false, 2); };
    B_IncluiEspecie->OnClick = [this](QObject*) { ComandoItem(true, 0); };
    B_ModificaEspecie->OnClick = [this](QObject*) { ComandoItem(true, 1); };
    DBGrid_ItensEspecie->OnDblClick = B_ModificaEspecie->OnClick;
    B_ExcluiEspecie->OnClick = [this](QObject*) { ComandoItem(true, 2); };
    B_AdicionaTributacao->OnClick = [this](QObject*) { ComandoTributacao(0); };
    B_ModificaTributacao->OnClick = [this](QObject*) { ComandoTributacao(1); };
    DBGrid_Tributacao->OnDblClick = B_ModificaTributacao->OnClick;
    B_ExcluiTributacao->OnClick = [this](QObject*) { ComandoTributacao(2); };
    B_AdicionaOutra->OnClick = [this](QObject*) { ComandoOutraTributacao(0); };
    B_ModificaOutra->OnClick = [this](QObject*) { ComandoOutraTributacao(1); };
    // This double click tests the modify button itself, because ComandoOutraTributacao looks only
    // at the add button. A generated line of an electronic note has modify disabled while add may
    // still be enabled; without the test a double click would open it.
    DBGrid_OutraTributacao->OnDblClick = [this](QObject*) {
        if (B_ModificaOutra->isEnabled()) ComandoOutraTributacao(1);
    };
    B_ExcluiOutra->OnClick = [this](QObject*) { ComandoOutraTributacao(2); };
    // Comes last because it reads the buttons' pointers and their current state; a button created
    // after this call would reach the menus as null.
    ligaMenusListas();
}

namespace {

// Keeps a menu entry enabled exactly while its button is (the rights freeze, the lock of a closed
// note and each list's own rules switch the buttons).
class EspelhoBotaoMenu : public QObject {
public:
    // The filter is a child of the menu entry, so it disappears with it and Qt detaches it from
    // the button. The state is copied once here because the event arrives only on a change, and a
    // button may already be disabled.
    EspelhoBotaoMenu(ui::SpeedButton* Botao, ui::MenuItem* Item)
        : QObject(Item), alvo_(Botao), botao_(Botao), item_(Item) {
        Botao->installEventFilter(this);
        Item->setEnabled(Botao->isEnabled());
    }
    // The button is matched as a plain object: while it is destroyed it is no longer a button, and
    // its events still come through here.
    bool eventFilter(QObject* o, QEvent* e) override {
        // Qt also sends EnabledChange to a widget when a parent is enabled or disabled, so locking
        // a whole panel reaches the menu entry too. Either side may already be gone while the
        // screen is torn down, hence the two null tests.
        if (e->type() == QEvent::EnabledChange && o == alvo_ && botao_ && item_) item_->setEnabled(botao_->isEnabled());
        // False lets the button go on and handle the event itself; true would swallow it.
        return false;
    }

private:
    // Kept for comparing addresses and not to be used for calls. The QPointer beside it tells
    // whether the button still exists.
    const QObject* alvo_;
    QPointer<ui::SpeedButton> botao_;
    QPointer<ui::MenuItem> item_;
};

// One menu line and the button it stands for. The text pointers need to live only until
// entradaMenuLista has turned them into QString, so ligaMenusListas may pass c_str() of
// temporaries that end with its statement.
struct EntradaMenuLista {
    const char* Nome;
    const char* Texto;
    QKeySequence Tecla;
    ui::SpeedButton* Botao;
};

// The entry clicks the button instead of calling a command, so menu, shortcut and button run the
// same handler. The raw button pointer is captured, so the button must live as long as the menu;
// the enabled test covers a shortcut that arrives while the button is locked.
void entradaMenuLista(ui::PopupMenu* Menu, const EntradaMenuLista& e) {
    ui::SpeedButton* b = e.Botao;
    ui::MenuItem* i = Menu->addItem(QString::fromLatin1(e.Nome), u(e.Texto), e.Tecla, [b](QObject*) {
        if (b->isEnabled()) b->Click();
    });
    new EspelhoBotaoMenu(b, i);
}

ui::PopupMenu* menuLista(QWidget* Dono, ui::DBGrid* Grade, const char* Nome, std::initializer_list<EntradaMenuLista> Entradas) {
    auto* m = new ui::PopupMenu(Dono, QString::fromLatin1(Nome));
    for (const EntradaMenuLista& e : Entradas) entradaMenuLista(m, e);
    Grade->setPopupMenu(m);
    return m;
}

} // namespace

void TF_NotaEntradaDetalhe::ligaMenusListas() {
    // Menu is the address of the member that receives the created menu, so one loop can fill six
    // different members. The three buttons are given in the order add, modify, delete, which the
    // loop relies on for captions and keys.
    struct Lista {
        ui::PopupMenu** Menu;
        ui::DBGrid* Grade;
        const char* Nome;
        ui::SpeedButton *Adiciona, *Modifica, *Exclui;
    };
    const Lista listas[] = {{&PopupMenu_Titulos, DBGrid_Titulos, "Titulos", B_IncluiVencimento, B_ModificaVencimento, B_ExcluiVencimento},
                            {&PopupMenu_Itens, DBGrid_Itens, "Itens", B_IncluiItem, B_ModificaItem, B_ExcluiItem},
                            {&PopupMenu_ItensEspecie, DBGrid_ItensEspecie, "ItensEspecie", B_IncluiEspecie, B_ModificaEspecie,
                             B_ExcluiEspecie},
                            {&PopupMenu_Tributacao, DBGrid_Tributacao, "Tributacao", B_AdicionaTributacao, B_ModificaTributacao,
                             B_ExcluiTributacao},
                            {&PopupMenu_OutraTributacao, DBGrid_OutraTributacao, "OutraTributacao", B_AdicionaOutra, B_ModificaOutra,
                             B_ExcluiOutra},
                            {&PopupMenu_Acerto, DBGrid_Acerto, "Acerto", B_IncluiAcerto, B_AlteraAcerto, B_ExcluiAcerto}};
    for (const Lista& l : listas) {
        const std::string n = l.Nome;
        *l.Menu = menuLista(this, l.Grade, ("PopupMenu_" + n).c_str(),
                            {{("Adiciona_" + n).c_str(), "&Adiciona", QKeySequence(Qt::Key_Insert), l.Adiciona},
                             {("Modifica_" + n).c_str(), "&Modifica", QKeySequence(Qt::Key_Return), l.Modifica},
                             {("Exclui_" + n).c_str(), "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), l.Exclui}});
    }
    // Only the ICMS/IPI list has a fourth command. The menu pointer is filled by the loop above,
    // so this line cannot move before it.
    entradaMenuLista(PopupMenu_Tributacao, {"Executa_Tributacao", "E&xecuta", QKeySequence(Qt::Key_F9), B_Executa});
    // A title click orders the list by that column; the list keeps its note parameters. A list
    // holding changes not yet stored keeps its order (reopening it would drop them).
    for (ui::DBGrid* g : {DBGrid_Titulos, DBGrid_Itens, DBGrid_ItensEspecie, DBGrid_Tributacao, DBGrid_OutraTributacao, DBGrid_Acerto})
        g->OnTitleClick = [this, g](ui::GridColumn* c) {
            db::DataSet* d = g->dataSet();
            if (d && d->UpdatesPending()) return;
            CliqueTitulo(c);
        };
}

// Comando 0 adds, 1 modifies, any other value deletes; modifying and deleting do nothing on an
// empty list. The dialog is freed on every path, also when an abort or error passes through, so
// the caller must hand over a freshly created dialog and not touch it afterwards. The lasting
// ICMS/IPI dialog must not be passed here.
void ComandoRegistro(TF_DetailGrid5* Dialogo, db::Query& Lista, int Comando) {
    try {
        if (Comando == 0) Dialogo->NovoRegistro(Lista);
        else if (!Lista.IsEmpty() && Comando == 1) Dialogo->AlteraRegistro(Lista);
        else if (!Lista.IsEmpty()) Dialogo->ExcluiRegistro(Lista, true, ui::mrNone);
    } catch (...) {
        Dialogo->Free();
        throw;
    }
    Dialogo->Free();
}

// Prefers the note screen that owns the dialog, so a dialog works on its own note even if the
// global points elsewhere. The result can be null when the owner is something else and no note
// screen exists.
TF_NotaEntradaDetalhe* NotaDoDialogo(QObject* Owner) {
    if (auto* n = qobject_cast<TF_NotaEntradaDetalhe*>(Owner)) return n;
    return F_NotaEntradaDetalhe;
}

// Comando has the meaning it has in ComandoRegistro. The note is saved first, so the item's parent
// exists in the database before the item does. What follows the dialog runs even when the user
// cancelled it or the list was empty.
void TF_NotaEntradaDetalhe::ComandoItem(bool Especie, int Comando) {
    GravaEditando();
    // One button decides for all three commands. For items by species an enabled modify button is
    // enough as well, so lines can be changed where adding is locked.
    const bool pode = (Especie ? B_IncluiEspecie : B_IncluiItem)->isEnabled() || (Especie && B_ModificaEspecie->isEnabled());
    if (!pode) return;
    db::Query& lista = Especie ? Q_ItemEspecieNota : Q_ItemNota;
    ComandoRegistro(Especie ? static_cast<TF_DetailGrid5*>(ui::create<TF_NotaEntradaDetalheItemEspecie>(this))
                            : static_cast<TF_DetailGrid5*>(ui::create<TF_NotaEntradaDetalheItem>(this)),
                    lista, Comando);
    // The items changed: the category locks, the totals and the ICMS/IPI lines follow.
    HabilitarCategoria();
    // The order counts: CalculaValores leaves the new totals in the row being edited, and
    // B_ExecutaClick saves them before it generates the tax lines. It is called as a plain method,
    // so it also runs when B_Executa is disabled for electronic notes.
    CalculaValores();
    B_ExecutaClick(B_Executa);
}

// Uses the one dialog that lives with the screen, so nothing is freed here. Each command tests its
// own button, because the grid's double click arrives without passing through the button.
void TF_NotaEntradaDetalhe::ComandoTributacao(int Comando) {
    TF_NotaEntradaDetalheTributacao* dialogo = F_NotaEntradaDetalheTributacao;
    if (!dialogo) return;
    if (Comando == 0) {
        if (!B_AdicionaTributacao->isEnabled()) return;
        // The new line refers to the note's key, so the note is stored first and then put back
        // into edit for the user to go on.
        if (editando()) {
            Grava();
            nota().Edit();
        }
        dialogo->NovoRegistro(Q_Tributacao);
    } else if (Comando == 1) {
        if (!B_ModificaTributacao->isEnabled() || Q_Tributacao.IsEmpty()) return;
        // Only a note that has not yet been stored must be saved before one of its lines is
        // changed; an existing note being edited stays unsaved at this point.
        if (nota().State() == db::DataSetState::Insert) GravaEditando();
        dialogo->AlteraRegistro(Q_Tributacao);
        // Reloads the combo's list of natures and shows the nature of the current line again,
        // since the dialog may have changed it.
        PageControl1Change(PageControl1);
    } else {
        if (!B_ExcluiTributacao->isEnabled() || Q_Tributacao.IsEmpty()) return;
        GravaEditando();
        dialogo->ExcluiRegistro(Q_Tributacao);
        // After a deletion the list may be empty. The exit handler then disables modify, and it
        // recalculates the other taxes when the note has totals.
        CB_NaturezaExit(CB_Natureza);
    }
}

// The add button governs all three commands. The list is reopened even when nothing was done, so
// rows and the TOTAL_IMPOSTOS they carry, which the totals use, come fresh from the database.
void TF_NotaEntradaDetalhe::ComandoOutraTributacao(int Comando) {
    GravaEditando();
    if (B_AdicionaOutra->isEnabled())
        ComandoRegistro(ui::create<TF_NotaEntradaDetalheOutraTributacao>(this), Q_Outra_Tributacao, Comando);
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.Open();
}

// Proposes the ICMS situation that belongs to the note; when there is none, the row's fields stay
// untouched. Both item lists call this, so both queries must carry the code and the two
// description fields.
void TF_NotaEntradaDetalhe::situacaoPadrao(db::DataSet& Item) {
    if (const auto s = SituacaoIcmsPadrao(nota()["SEQUENCIAL_NOTA_ENTRADA"].asFloat())) {
        Item["CODIGO_SITUACAO_TRIBUTARIA"].setAsString(s->Codigo);
        Item["DESCRICAO_SITUACAO_ICMS"].setAsString(s->Descricao);
        Item["DESCRICAO_SITUACAO_TRIBUTARIA"].setAsString(s->Descricao);
    }
}

// Attaches the rules to the data sets instead of the dialogs, so they hold for any code that adds
// or posts a row. The key is taken from the sequence as soon as a row is started, so a cancelled
// row uses up a number.
void TF_NotaEntradaDetalhe::regrasListas() {
    // New rows and the checks before a row is stored, whoever edits the lists.
    Q_ItemNota.OnNewRecord = [this](db::DataSet& i) {
        i["ID_ITEM_DESCRICAO_NOTA"].setAsFloat(ProximaSequencia("orbek_pec.SQ_ITEM_DESCRICAO_NOTA"));
        i["SEQUENCIAL_NOTA_ENTRADA"].setValue(nota()["SEQUENCIAL_NOTA_ENTRADA"].value());
        for (const char* c : {"PESO", "VALOR_UNITARIO", "QUANTIDADE", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "ALIQUOTA_IPI", "VALOR_IPI"})
            i[c].setAsFloat(0);
        i["CODIGO_UNIDADE_MEDIDA"].setAsString("0");
        situacaoPadrao(i);
    };
    Q_ItemNota.BeforePost = [](db::DataSet& i) {
        // The total is derived at every post from unit, price, quantity and weight, so a value put
        // there by hand does not survive. The unit is passed along because it takes part in how
        // the total is formed.
        i["VALOR_TOTAL_ITEM"].setAsFloat(ValorTotalItem(i["CODIGO_UNIDADE_MEDIDA"].asString(), i["VALOR_UNITARIO"].asFloat(),
                                                        i["QUANTIDADE"].asFloat(), i["PESO"].asFloat()));
        i["DESCRICAO_ITEM"].setAsString(i["DESCRICAO"].asString().substr(0, 250));
        // COFINS takes the base and situation of PIS, so the two cannot differ in a stored row.
        // The copy is made before RecusaItemMaterial, which therefore checks the row exactly as it
        // would be stored.
        i["BASE_CALCULO_COFINS"].setValue(i["BASE_CALCULO_PIS"].value());
        i["SITUACAO_TRIBUTARIA_COFINS"].setValue(i["SITUACAO_TRIBUTARIA_PIS"].value());
        neRecusa(RecusaItemMaterial(i));
    };
    Q_ItemEspecieNota.OnNewRecord = [this](db::DataSet& i) {
        i["ID_ITEM_ESPECIE_NOTA"].setAsFloat(ProximaSequencia("orbek_pec.SQ_ITEM_ESPECIE_NOTA"));
        i["SEQUENCIAL_NOTA_ENTRADA"].setValue(nota()["SEQUENCIAL_NOTA_ENTRADA"].value());
        for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "ALIQUOTA_ICMS"}) i[c].setAsFloat(0);
        situacaoPadrao(i);
    };
    Q_ItemEspecieNota.BeforePost = [](db::DataSet& i) {
        // RecusaUnidadeEspecie returns its refusal and hands back the unit through the second
        // argument. The row gets the unit first; a refusal then aborts the post, and the row stays
        // in edit with the unit filled in.
        std::string unidade;
        const std::string recusa = RecusaUnidadeEspecie(i["ID_ESPECIE_GADO"].asFloat(), unidade);
        i["CODIGO_UNIDADE_MEDIDA"].setAsString(unidade);
        i["SITUACAO_TRIBUTARIA_COFINS"].setValue(i["SITUACAO_TRIBUTARIA_PIS"].value());
        neRecusa(recusa);
        neRecusa(RecusaPisCofins(i));
    };
    Q_Tributacao.OnNewRecord = [this](db::DataSet& t) {
        t["SEQUENCIAL_TRIBUTACAO_ENTRADA"].setAsFloat(ProximaSequencia("orbek_mat.SQ_TRIBUTACAO_ENTRADA"));
        t["SEQUENCIAL_NOTA_ENTRADA"].setValue(nota()["SEQUENCIAL_NOTA_ENTRADA"].value());
        for (const char* c : {"ALIQUOTA", "IMPOSTO_CREDITADO", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
            t[c].setAsFloat(0);
    };
    Q_Tributacao.BeforePost = [this](db::DataSet& t) {
        // The nature comes from the combo on the page, not from the dialog, so it is checked here,
        // at the last moment before the row is stored. On refusal the message has already been
        // shown; the abort stops the post and the focus goes to the field to correct.
        if (!ValidaNaturezaOperacao()) {
            CB_Natureza->setFocus();
            orbek::Abort();
        }
        static const char* const kTributacao[] = {"Tributado", "Isentas", "Outras", "Diferença", "Substituição Tributária"};
        t["CODIGO_NATUREZA_OPERACAO"].setAsFloat(TextoParaNumero(CB_Natureza->Text().toStdString(), 0));
        t["DESCRICAO_NATUREZA_OPERACAO"].setAsString(Label_NomeNatureza->text().toStdString());
        // The codes 1 to 5 pick the text at index code minus 1: code 3 reads index 2, "Outras".
        // Any other code gives an empty text instead of reading outside the table. The order of
        // the table must therefore follow the codes.
        const int tipo = static_cast<int>(t["CODIGO_TIPO_TRIBUTACAO"].asFloat());
        t["TRIBUTACAO"].setAsString(tipo >= 1 && tipo <= 5 ? kTributacao[tipo - 1] : "");
        // Tax type 1 is shown as ICMS and any other value as IPI; a further type would need its
        // own case here.
        t["TIPO_IMPOSTO"].setAsString(t["CODIGO_TIPO_IMPOSTO"].asFloat() == 1 ? "ICMS" : "IPI");
    };
    Q_Outra_Tributacao.OnNewRecord = [this](db::DataSet& t) {
        t["SEQUENCIAL_TRIBUTACAO_ENTRADA"].setAsFloat(ProximaSequencia("orbek_mat.SQ_TRIBUTACAO_ENTRADA"));
        t["SEQUENCIAL_NOTA_ENTRADA"].setValue(nota()["SEQUENCIAL_NOTA_ENTRADA"].value());
        // "0" is what CB_NaturezaExit writes into an empty combo. It means no nature, so the row's
        // field is left null instead of receiving the number 0.
        const QString natureza = CB_Natureza->Text().trimmed();
        if (!natureza.isEmpty() && natureza != QStringLiteral("0"))
            t["CODIGO_NATUREZA_OPERACAO"].setAsFloat(TextoParaNumero(natureza.toStdString(), 0));
    };
    Q_Outra_Tributacao.BeforePost = [this](db::DataSet& t) {
        const double tipo = t["CODIGO_TIPO_IMPOSTO"].asFloat();
        // The current IMPOSTO_CREDITADO goes in together with rate and base, so the function can
        // keep a given amount for types that are not calculated from a rate. The result replaces
        // the field before the type is checked.
        t["IMPOSTO_CREDITADO"].setAsFloat(ImpostoOutraTributacao(tipo, t["ALIQUOTA"].asFloat(), t["BASE_CALCULO"].asFloat(),
                                                                 t["IMPOSTO_CREDITADO"].asFloat()));
        // Which tax types are allowed depends on codigo_pais, which FormShow reads before the
        // lists are opened. A type that does not belong to the country aborts the post.
        if (!TipoImpostoEntradaPais(codigo_pais, tipo)) {
            ui::error(u(kMsgTipoImpostoInvalido));
            orbek::Abort();
        }
    };
    // Moving to a line the generation wrote for an electronic note: it is the procedures' own.
    Q_Outra_Tributacao.AfterScroll = [this](db::DataSet& t) {
        // Active and IsEmpty are tested before ORIGEM is read, because the event can also come
        // without a current row. utiliza_nfe must already be set when the list opens, which
        // FormShow ensures by reading it first.
        const bool gerada = utiliza_nfe == 1 && t.Active() && !t.IsEmpty() && t["ORIGEM"].asString() == "A";
        B_ModificaOutra->setEnabled(!gerada);
        B_ExcluiOutra->setEnabled(!gerada);
    };
}

// False as well when MainTable is not attached yet, that is, before FormShow. Many handlers use
// this as their guard, because setting a field outside edit or insert raises an error.
bool TF_NotaEntradaDetalhe::editando() const {
    return MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}

// The kind comes from the list's chosen button at the moment of the call, not from the note
// itself. Without the list the answer is false.
bool TF_NotaEntradaDetalhe::Automatica() const {
    return F_NotaEntrada && F_NotaEntrada->RadioButton2->isChecked();
}

// Runs one search and puts the chosen value into a field of the note. Coluna is the position of
// the code in the select list, counted from 1. Nothing happens when the field is disabled or the
// note is not being edited.
void TF_NotaEntradaDetalhe::pesquisa(ui::DBEdit* Edit, const char* Campo, const std::string& Sql, int Coluna, bool Palavra,
                                     const std::vector<std::pair<std::string, db::Value>>& Parametros) {
    // Focus moves first, so the field the user was in finishes its own exit rules before the
    // search opens, and the user ends up in the field being filled.
    Edit->setFocus();
    if (!Edit->isEnabled() || !editando()) return;
    // One search window is created on first use and kept for later searches. It has no owner, so
    // it does not go away with this screen.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(Sql, Coluna, 1, 3, Palavra ? pgWordSearch : pgSingle, {}, Parametros);
    // An empty result means nothing was chosen; the field keeps its old value and the exit rules
    // are not run.
    if (v.isNullOrEmpty()) return;
    nota()[Campo].setValue(v);
    // Writing the field by code does not make the control leave focus, so its exit handler is
    // called directly. It fetches the description and may refuse the value, just as after typing.
    if (Edit->OnExit) Edit->OnExit(Edit);
}

// Closes and prepares the six lists before opening the first one. The country and company
// parameters are set between the two loops, since a query uses the values it has when it opens.
// codigo_pais must therefore be known before this call.
void TF_NotaEntradaDetalhe::abreListas() {
    db::Query& n = nota();
    const db::Value seq = n["SEQUENCIAL_NOTA_ENTRADA"].value();
    for (db::Query* q : {&Q_ItemNota, &Q_ItemEspecieNota, &Q_Tributacao, &Q_Outra_Tributacao, &Q_Titulo_Pagar, &Q_Acerto}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA").setValue(seq);
    }
    Q_Outra_Tributacao.ParamByName("CODIGO_PAIS").setAsFloat(codigo_pais);
    Q_Titulo_Pagar.ParamByName("CODIGO_EMPRESA").setValue(n["CODIGO_EMPRESA"].value());
    for (db::Query* q : {&Q_ItemNota, &Q_ItemEspecieNota, &Q_Tributacao, &Q_Outra_Tributacao, &Q_Titulo_Pagar, &Q_Acerto})
        q->Open();
}

// Prepares the screen for the current row in numbered steps whose order matters: parameters first,
// then numbering, lists, visibility and locks. Later steps narrow what earlier ones enabled, so a
// new rule that enables controls belongs before the final lock.
void TF_NotaEntradaDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The screen shares the list's data set instead of having its own, so each field change made
    // here is a change to the list's current row.
    if (F_NotaEntrada) MainTable = &F_NotaEntrada->MainTable;
    db::Query& n = nota();
    const double empresa = n["CODIGO_EMPRESA"].asFloat();
    const bool nova = n.State() == db::DataSetState::Insert;
    // 1, 2
    const ParametrosVendaNota v = LeParametrosVendaNota(empresa);
    utiliza_nfe = static_cast<int>(v.UtilizaNfe);
    tipo_ambiente = static_cast<int>(v.TipoAmbiente);
    // For electronic notes the ICMS/IPI lines are not maintained by hand. The menu entries follow
    // these buttons through their event filter, so they need no lines of their own.
    for (ui::SpeedButton* b : {B_AdicionaTributacao, B_ModificaTributacao, B_ExcluiTributacao, B_Executa})
        b->setEnabled(utiliza_nfe != 1);
    Panel_AcertoPJ->setVisible(utiliza_nfe == 1);
    Label_ObsCorpo->setText(u(utiliza_nfe == 1 ? "Reservado ao Fisco" : "Observação Corpo"));
    Label_ObsAdicionais->setText(u(utiliza_nfe == 1 ? "Informações Complementares" : "Observação - Dados Adicionais"));
    // 3
    const bool unificado = F_NotaEntrada && F_NotaEntrada->plano_contas_unificado == 1;
    Label_Empenho->setText(u(unificado ? "Conta Contábil" : "Empenho"));
    // Applies the account's cost-object rule to a note that already has an account. For a new note
    // the rule comes into play in DBEdit_EmpenhoExit, once an account is entered.
    if (n.State() == db::DataSetState::Edit && unificado)
        F_NotaEntrada->verifica_conta_contabil(n["CODIGO_EMPENHO"].asFloat());
    // 4
    if (F_NotaEntrada && F_NotaEntrada->Q_Empresa.Active())
        Label_Empresa->setText(u(F_NotaEntrada->Q_Empresa["RAZAO_SOCIAL"].asString()));
    // Series, species and number as they were on opening. AtualizaNumeroNota compares with them to
    // recognise the note's own pair when the user changes it and changes it back. GravaEditando
    // renews them after each save.
    serie_inicial = n["SERIE"].asString();
    especie_inicial = n["ESPECIE"].asString();
    nota_inicial = n["NOTA_ENTRADA"].asFloat();
    controla_numeracao = v.ControlaNumeracaoNota;
    // 5
    const bool numeracaoSistema = controla_numeracao == 1 || (utiliza_nfe == 1 && tipo_ambiente == 1);
    // The fields are locked when the system gives the number and the legal-entity box is not
    // ticked. With controla_numeracao 0, utiliza_nfe 1 and tipo_ambiente 1 they are locked; with
    // the box ticked the same note has them open for typing.
    const bool travaNumero = numeracaoSistema && n["ACERTO_PESSOA_JURIDICA"].asFloat() == 0;
    for (ui::DBEdit* e : {DBEdit_Especie, DBEdit_Serie, DBEdit_Nota}) e->setEnabled(!travaNumero);
    DBDateEdit_Emissao->setEnabled(true);
    // Only a new note starts with automatic numbering. An existing note keeps its number unless
    // AtualizaNumeroNota turns the flag on for a changed pair.
    numero_automatico = nova && travaNumero;
    // 6
    codigo_pais = CodigoPaisEmpresa(empresa);
    abreListas();
    PageControl1->setPageVisible(TS_Tributacao, codigo_pais == 55);
    B_Promissoria->setEnabled(!Q_Titulo_Pagar.IsEmpty());
    B_PromissoriaImprime->setEnabled(!Q_Titulo_Pagar.IsEmpty());
    // Needs Q_Titulo_Pagar open, so it follows abreListas. It locks the entry date when the note
    // already has instalments.
    verifica_qryTituloPagar();
    // 7
    DBEdit_FornecedorExit(DBEdit_Fornecedor);
    PageControl1->setActivePage(TS_Corpo);
    // 8
    const bool documento = LeConfiguracao("DOCUMENTO_NOTA_ENTRADA").toDouble() == 1;
    DBEdit_Documento->setVisible(documento);
    const bool complemento = LeConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO").toDouble() == 1;
    Label_a->setVisible(complemento);
    DBEdit_Complemento->setVisible(complemento);
    const bool objetoCusto = LeConfiguracao("UTILIZA_OBJETO_CUSTO_ENTRADA").toDouble() == 1;
    // This one setting governs the account fields as well as the cost object; both groups appear
    // or disappear together.
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Empenho, DBEdit_Empenho, B_Empenho, DBText_Empenho,
                                                      Label_ObjetoCusto, DBEdit_ObjetoCusto, B_ObjetoCusto,
                                                      DBText_ObjetoCusto})
        w->setVisible(objetoCusto);
    // 9
    DBEdit_CategoriaExit(DBEdit_Categoria);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_Categoria, B_Categoria, DBEdit_Moeda, B_Moeda})
        w->setEnabled(nova);
    // 10
    const bool automatica = Automatica();
    // The two item pages exclude each other. B_GravaClick and B_ExecutaClick read the automatic
    // kind from the visibility of TS_ItensEspecie, so this line must stay in step with
    // Automatica().
    PageControl1->setPageVisible(TS_Itens, !automatica);
    PageControl1->setPageVisible(TS_ItensEspecie, automatica);
    PageControl1->setPageVisible(TS_Acerto, automatica);
    CB_ImprimeBaseIcms->setVisible(!automatica);
    CB_ImprimeBaseIcms->setEnabled(!automatica);
    // Follows the loop that enables category and currency for new notes, because this method only
    // takes permission away. Called earlier, its lock would be undone by that loop.
    HabilitarCategoria();
    // The type boxes show the stored type.
    CB_Devolucao->setChecked(n["TIPO"].asString() == "D");
    CB_Condenacao->setChecked(n["TIPO"].asString() == "C");
    // 11
    encerrado = nova ? 0 : EncerradoAcertoNota(n["SEQUENCIAL_NOTA_ENTRADA"].asFloat());
    // The settlement lock concerns stored notes of the automatic kind; a new note has no
    // settlement that could be closed.
    const bool bloqueiaAcerto = automatica && !nova && encerrado == 1;
    // 12
    servico_impressa = false;
    // The state is read from the table by the note's key, so it does not depend on whether the row
    // carries these columns. USO_INTERNO "I", or a SITUACAO beginning with "C" or "R", locks the
    // note. A new note is not in the table yet and is skipped.
    if (!nova) {
        db::Query q;
        q.SQL().setText("select /*PRG# 3337*/ uso_interno, situacao from orbek_mat.nota_entrada"
                        " where sequencial_nota_entrada = :nota::double precision");
        q.ParamByName("nota").setValue(n["SEQUENCIAL_NOTA_ENTRADA"].value());
        q.Open();
        if (!q.IsEmpty()) {
            const std::string situacao = q["SITUACAO"].asString();
            servico_impressa = q["USO_INTERNO"].asString() == "I" ||
                               (!situacao.empty() && (situacao[0] == 'C' || situacao[0] == 'R'));
        }
    }
    // 13
    if ((utiliza_nfe == 0 || tipo_ambiente == 2) && nova && F_NotaEntrada &&
        F_NotaEntrada->CALCULO_FATURAMENTO == "METODO_C") {
        // The number is shown at once, but numero_automatico stays on, so the save still receives
        // a numbering routine. The number on the screen is therefore a proposal until the note is
        // stored.
        n["NOTA_ENTRADA"].setAsFloat(F_NotaEntrada->ProximoNumeroNF());
        numero_automatico = true;
    }
    // 14
    integracao_zuva = static_cast<int>(LeConfiguracao("INTEGRACAO_ZUVA").toDouble());
    B_ImpostosPais->setVisible(integracao_zuva == 1);
    GB_Zuva->setVisible(integracao_zuva == 1 && !automatica);
    // Stands at the end on purpose: the steps above enable buttons and fields one by one and would
    // open parts of a locked note again.
    if (bloqueiaAcerto || servico_impressa) bloqueia();
}

// Locks by switching everything off and then giving back the few things a closed note still
// allows: leaving the screen and printing the promissory notes. The exceptions must come after the
// general lock. Printing stays off when there is no instalment.
void TF_NotaEntradaDetalhe::bloqueia() {
    HabilitaControles(this, false);
    for (ui::SpeedButton* b : findChildren<ui::SpeedButton*>()) b->setEnabled(false);
    for (ui::MenuItem* m : findChildren<ui::MenuItem*>()) m->setEnabled(false);
    B_Sair->setEnabled(true);
    Sair1->setEnabled(true);
    B_Promissoria->setEnabled(!Q_Titulo_Pagar.IsEmpty());
    B_PromissoriaImprime->setEnabled(!Q_Titulo_Pagar.IsEmpty());
}

// The entry date may be changed only while no instalment exists. The method leaves the field as it
// is when the body page is hidden or the instalment query is closed, since then there is nothing
// to judge by.
void TF_NotaEntradaDetalhe::verifica_qryTituloPagar() {
    if (PageControl1->isTabVisible(PageControl1->indexOf(TS_Corpo)) && Q_Titulo_Pagar.Active())
        DBDateEdit_Entrada->setEnabled(Q_Titulo_Pagar.IsEmpty());
}

// The field becomes read-only instead of disabled, so its value stays readable and it can still
// take the focus, while the search button is switched off.
void TF_NotaEntradaDetalhe::HabilitaObjetoCusto(bool Habilita) {
    B_ObjetoCusto->setEnabled(Habilita);
    DBEdit_ObjetoCusto->setReadOnly(!Habilita);
}

// Locks the category once the note has an item in either list; a closed list counts as empty. It
// works in one direction: without items the fields keep the state they had, so an existing note,
// whose category FormShow has disabled, is not opened again.
void TF_NotaEntradaDetalhe::HabilitarCategoria() {
    const bool semItens = (!Q_ItemNota.Active() || Q_ItemNota.IsEmpty()) &&
                          (!Q_ItemEspecieNota.Active() || Q_ItemEspecieNota.IsEmpty());
    DBEdit_Categoria->setEnabled(semItens && DBEdit_Categoria->isEnabled());
    B_Categoria->setEnabled(semItens && B_Categoria->isEnabled());
    if (!semItens) {
        DBEdit_Categoria->setEnabled(false);
        B_Categoria->setEnabled(false);
    }
}

// Stores the note and puts it back into edit, so dependent rows and database routines find it
// stored while the user goes on working. Does nothing when the note is not being edited. If the
// save fails, the error leaves this method before Edit and the starting values are touched.
void TF_NotaEntradaDetalhe::GravaEditando() {
    if (!editando()) return;
    Grava();
    nota().Edit();
    serie_inicial = nota()["SERIE"].asString();
    especie_inicial = nota()["ESPECIE"].asString();
    nota_inicial = nota()["NOTA_ENTRADA"].asFloat();
}

// Returns an empty routine when the number is already settled. A new note uses the list's
// numbering. An existing note gets a new number only under controlled numbering, after
// AtualizaNumeroNota has noticed a changed species or series.
NumeradorNota TF_NotaEntradaDetalhe::numeradorGravacao() {
    if (!numero_automatico || !F_NotaEntrada) return {};
    if (nota().State() == db::DataSetState::Insert) return F_NotaEntrada->NumeradorGravacao();
    if (controla_numeracao != 1) return {};
    const double empresa = nota()["CODIGO_EMPRESA"].asFloat();
    db::Query* n = &nota();
    // The data set is captured by address and species and series are read when the save calls the
    // routine, so the number fits the values being stored then. The routine must therefore run
    // while the list's data set exists. It draws on the connection it is given, that of the save.
    return [empresa, n](db::Database& b) {
        return NumeroNotaNaGravacao(empresa, (*n)["ESPECIE"].asString(), (*n)["SERIE"].asString(), b);
    };
}

void TF_NotaEntradaDetalhe::Grava() {
    GravaNotaEntrada(nota(), Automatica(), numeradorGravacao(), [this] {
        if (OnCommit) OnCommit(false);
    }, false);
    // Reached only after a successful save. After a failure the flag stays on, and the next
    // attempt draws a number again; after a success a second save must not renumber the note.
    numero_automatico = false;
}

// Runs when species or series is left. It acts without electronic notes or with them in
// environment 2, and only while the note is being edited.
void TF_NotaEntradaDetalhe::AtualizaNumeroNota() {
    if (!(utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) || !editando()) return;
    db::Query& n = nota();
    const double antes = n["NOTA_ENTRADA"].asFloat();
    const double numero = NumeroNotaAtualizado(controla_numeracao, n["ESPECIE"].asString(), n["SERIE"].asString(),
                                               especie_inicial, serie_inicial, nota_inicial, antes);
    if (controla_numeracao != 1) return;
    // A new pair's number appears when the save has drawn it under the series' lock; the note's
    // own number stays.
    if (numero > 0)
        n["NOTA_ENTRADA"].setAsFloat(numero);
    else
        n["NOTA_ENTRADA"].clear();
    // Example: a stored note opened with series 1 is changed to series 2. The pair is no longer
    // its own, so the flag turns on and the save draws a number. Changed back to series 1, the
    // flag turns off and the note is not renumbered. A new note with its first pair keeps the flag
    // as it was.
    const bool proprio = n["SERIE"].asString() == serie_inicial && n["ESPECIE"].asString() == especie_inicial;
    numero_automatico = !proprio || (n.State() == db::DataSetState::Insert && numero_automatico);
}

// Works out the header totals from the stored items, the country taxes and the amounts in the row.
// Does nothing when the note's totals are not open to calculation. It leaves the note in edit with
// the results unsaved, so a caller that needs them stored must save afterwards.
void TF_NotaEntradaDetalhe::CalculaValores() {
    db::Query& n = nota();
    const double seq = n["SEQUENCIAL_NOTA_ENTRADA"].asFloat();
    const bool automatica = Automatica();
    if (!TotaisAbertos(automatica, seq)) return;
    EntradaTotais e = LeEntradaTotais(seq, automatica);
    // The sum is read from the current row of the list, so the list must have been reopened after
    // any change to the taxes. An empty or closed list leaves ImpostosPais at its initial value.
    if (Q_Outra_Tributacao.Active() && !Q_Outra_Tributacao.IsEmpty())
        e.ImpostosPais = Q_Outra_Tributacao["TOTAL_IMPOSTOS"].asFloat();
    e.Descontos = n["DESCONTOS"].asFloat();
    e.Frete = n["FRETE"].asFloat();
    e.DespesasAcessorias = n["DESPESAS_ACESSORIAS"].asFloat();
    e.ValorIpi = n["VALOR_IPI"].asFloat();
    const TotaisNota t = CalculaTotais(e);
    if (!editando()) n.Edit();
    // The first three results are optional: a missing one means the field keeps its value. The
    // weight is written in any case, and gross and net weight receive the same figure.
    if (t.DespesasAcessorias) n["DESPESAS_ACESSORIAS"].setAsFloat(*t.DespesasAcessorias);
    if (t.TotalProdutos) n["TOTAL_PRODUTOS"].setAsFloat(*t.TotalProdutos);
    if (t.ValorTotal) n["VALOR_TOTAL"].setAsFloat(*t.ValorTotal);
    n["PESO_BRUTO"].setAsFloat(t.Peso);
    n["PESO_LIQUIDO"].setAsFloat(t.Peso);
}

// Recalculates only VALOR_TOTAL, from the amounts in the header, after one of them was edited.
// Unlike CalculaValores it does not read the items, so a products total typed by hand is
// respected. It acts only when VALOR_LIQUIDO_TOTAL_NOTA is 1.
void TF_NotaEntradaDetalhe::Valor_Total() {
    db::Query& n = nota();
    const double seq = n["SEQUENCIAL_NOTA_ENTRADA"].asFloat();
    if (!TotaisAbertos(Automatica(), seq)) return;
    if (LeConfiguracao("VALOR_LIQUIDO_TOTAL_NOTA").toDouble() != 1) return;
    const double pais = Q_Outra_Tributacao.Active() && !Q_Outra_Tributacao.IsEmpty()
                            ? Q_Outra_Tributacao["TOTAL_IMPOSTOS"].asFloat()
                            : 0;
    if (!editando()) n.Edit();
    n["VALOR_TOTAL"].setAsFloat(ValorTotalCabecalho(n["TOTAL_PRODUTOS"].asFloat(), n["DESCONTOS"].asFloat(),
                                                    n["FRETE"].asFloat(), n["DESPESAS_ACESSORIAS"].asFloat(),
                                                    n["VALOR_IPI"].asFloat(), OutrosImpostosNota(seq), pais,
                                                    integracao_zuva != 0));
}

// Works on the note as stored in the database, by its key, so callers save first and reopen
// Q_Tributacao afterwards. Only the value 1 selects the automatic kind.
void TF_NotaEntradaDetalhe::GerarTributacao(int NotaAutomatica) {
    GerarTributacaoNota(nota()["SEQUENCIAL_NOTA_ENTRADA"].asFloat(), nota()["CODIGO_EMPRESA"].asFloat(), NotaAutomatica == 1);
}

// The calculation gets only the note's key, so pending header changes are saved before it. Both
// lists it can affect are reopened, and CalculaValores comes last because it needs the new
// TOTAL_IMPOSTOS. The note is in edit afterwards. A total of 0 or less stops everything, including
// the save.
void TF_NotaEntradaDetalhe::calcula_outras_tributacoes(double sequencial_nota_entrada) {
    if (nota()["VALOR_TOTAL"].asFloat() <= 0) return;
    GravaEditando();
    CalculaOutrosImpostosNota(sequencial_nota_entrada);
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.Open();
    Q_Acerto.Close();
    Q_Acerto.Open();
    CalculaValores();
}

// Does not save by itself: the button and the page change call GravaEditando first, and FormClose
// calls it only for a note that is not being edited. The list is reopened before the totals, which
// read its sum.
void TF_NotaEntradaDetalhe::GeraImpostosPais() {
    GeraTributacaoPaisNota(nota()["SEQUENCIAL_NOTA_ENTRADA"].asFloat());
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.ParamByName("CODIGO_PAIS").setAsFloat(codigo_pais);
    Q_Outra_Tributacao.Open();
    CalculaValores();
}

// Fills the combo with the distinct natures of the note's stored tax lines. The text is kept aside
// and put back, since replacing the items may change it. The exit handler then runs, so this call
// can also validate, abort and recalculate.
void TF_NotaEntradaDetalhe::Lista_Natureza() {
    const QString texto = CB_Natureza->Text();
    db::Query q;
    q.SQL().setText("select /*PRG# 3337*/ distinct codigo_natureza_operacao from orbek_mat.tributacao_entrada"
                    " where sequencial_nota_entrada = :nota::double precision and codigo_natureza_operacao is not null"
                    " order by 1");
    q.ParamByName("nota").setValue(nota()["SEQUENCIAL_NOTA_ENTRADA"].value());
    q.Open();
    QStringList itens;
    for (q.First(); !q.Eof(); q.Next()) itens << u(q["CODIGO_NATUREZA_OPERACAO"].asString());
    CB_Natureza->setItems(itens);
    CB_Natureza->setText(texto);
    CB_NaturezaExit(CB_Natureza);
}

// Checks the combo's text against the company, the supplier's entity and the rural property. On
// refusal it shows the reason and returns false, and the name on the page stays as it was;
// aborting is left to the caller.
bool TF_NotaEntradaDetalhe::ValidaNaturezaOperacao() {
    db::Query& n = nota();
    std::string nome;
    // The namespace prefix is required: inside the class the plain name means this method, which
    // hides the free function.
    const std::string recusa = orbek::ValidaNaturezaOperacao(n["CODIGO_EMPRESA"].asFloat(), n["ID_ENTIDADE"].asFloat(),
                                                             n["ID_PROPRIEDADE_RURAL"].asFloat(),
                                                             CB_Natureza->Text().toStdString(), &nome);
    if (!recusa.empty()) {
        ui::error(u(recusa));
        return false;
    }
    Label_NomeNatureza->setText(u(nome));
    return true;
}

// ---- Handlers ----

void TF_NotaEntradaDetalhe::B_GravaClick(QObject*) {
    // Moving the focus makes the field being edited hand its text to the row and run its exit rule
    // before the save. An abort in those rules ends the click here, with nothing stored.
    DBEdit_Fornecedor->setFocus();
    ExecutaOnExit();
    // A failure comes back with its own text; the note stays in edit and the screen open.
    GravaNotaEntrada(nota(), PageControl1->isTabVisible(PageControl1->indexOf(TS_ItensEspecie)), numeradorGravacao(),
                     [this] {
                         if (OnCommit) OnCommit(false);
                     });
    // This and the closing are reached only when the save has gone through.
    numero_automatico = false;
    Close();
}

// The focus moves first, for the same reason as in B_GravaClick. The dates are enabled again
// because the previous note may have locked its entry date through its instalments.
void TF_NotaEntradaDetalhe::B_NovoClick(QObject* Sender) {
    DBEdit_Fornecedor->setFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
    DBDateEdit_Emissao->setEnabled(true);
    DBDateEdit_Entrada->setEnabled(true);
}

void TF_NotaEntradaDetalhe::FormClose(QObject*, ui::CloseAction& Action) {
    // Closing never asks: the list's opening call cancels what was not saved.
    if (integracao_zuva == 1 && Q_Outra_Tributacao.Active() && Q_Outra_Tributacao.IsEmpty() && MainTable &&
        MainTable->State() == db::DataSetState::Browse && !MainTable->IsEmpty())
        ui::guarded(this, [this] { GeraImpostosPais(); });
    // Hiding keeps the object alive, so the code that opened the screen can still use it after it
    // closes and remains responsible for releasing it.
    Action = ui::CloseAction::Hide;
}

// Fills name, CGC and entity from the supplier code. An unknown code sets all three to null, so no
// data of an earlier supplier remains. ID_ENTIDADE is the important one: the property search, the
// nature check and the state comparison depend on it.
void TF_NotaEntradaDetalhe::DBEdit_FornecedorExit(QObject*) {
    db::Query& n = nota();
    if (neVazio(n["CODIGO_FORNECEDOR"])) return;
    db::Query q;
    q.SQL().setText("select /*PRG# 3337*/ f.razao_social, f.cgc, f.id_entidade from orbek_mat.fornecedor f"
                    " where f.codigo_fornecedor = :fornecedor::double precision");
    q.ParamByName("fornecedor").setValue(n["CODIGO_FORNECEDOR"].value());
    q.Open();
    const bool muda = editando();
    if (muda) {
        n["RAZAO_SOCIAL_FORNECEDOR"].setValue(q.IsEmpty() ? db::Value() : q["RAZAO_SOCIAL"].value());
        n["CGC_FORNECEDOR"].setValue(q.IsEmpty() ? db::Value() : q["CGC"].value());
        n["ID_ENTIDADE"].setValue(q.IsEmpty() ? db::Value() : q["ID_ENTIDADE"].value());
    }
    // An inactive supplier is refused only while the note is being edited, so an old note can
    // still be viewed. The three fields are already filled when the abort comes.
    if (!q.IsEmpty() && muda && EntidadeAtiva(q["ID_ENTIDADE"].asFloat()) != 1) {
        ui::error(u("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        orbek::Abort();
    }
}

// An inactive category is not found, so its name comes out empty; a null in ativa counts as
// active.
void TF_NotaEntradaDetalhe::DBEdit_CategoriaExit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    const db::Value d = BuscaCampo("orbek_mat.categoria_nota_entrada", "descricao", "sequencial_categoria_entrada",
                                   "nvl(ativa, 1) = 1", n["SEQUENCIAL_CATEGORIA_ENTRADA"].value());
    n["NOME_CATEGORIA"].setValue(d);
}

// Checks a new note for a number already registered for the same supplier and aborts if there is
// one. An existing note is skipped, as it would find itself.
void TF_NotaEntradaDetalhe::DBEdit_NotaExit(QObject*) {
    db::Query& n = nota();
    if (n.State() != db::DataSetState::Insert || neVazio(n["NOTA_ENTRADA"])) return;
    if (NotaJaCadastrada(n["NOTA_ENTRADA"].asFloat(), n["CODIGO_FORNECEDOR"].asFloat())) {
        ui::error(u(kMsgNotaJaCadastrada));
        orbek::Abort();
    }
    // A number accepted in this field is final: numeradorGravacao then returns no routine, and the
    // save stores the number as it stands.
    numero_automatico = false;
}

void TF_NotaEntradaDetalhe::DBEdit_EspecieSerieExit(QObject*) {
    AtualizaNumeroNota();
}

void TF_NotaEntradaDetalhe::DBEdit_EmpenhoExit(QObject*) {
    if (!editando() || DBEdit_Especie->Text().isEmpty()) return;
    db::Query& n = nota();
    n["DESCRICAO_EMPENHO"].setValue(
        BuscaCampo("orbek_ger.empenho", "descricao", "codigo_empenho", "", n["CODIGO_EMPENHO"].value()));
    const bool unificado = F_NotaEntrada && F_NotaEntrada->plano_contas_unificado == 1;
    // Called before the test for an empty account, so clearing the account also reapplies the
    // cost-object rule, with 0 as the account.
    if (unificado) F_NotaEntrada->verifica_conta_contabil(n["CODIGO_EMPENHO"].asFloat());
    if (neVazio(n["CODIGO_EMPENHO"])) return;
    // The refusal depends on the company and on whether the chart is unified. The user is warned,
    // sent back to the field, and the abort stops whatever action caused the exit, such as a save.
    const std::string recusa = RecusaEmpenho(n["CODIGO_EMPENHO"].asFloat(), n["CODIGO_EMPRESA"].asFloat(), unificado);
    if (!recusa.empty()) {
        ui::warning(u(recusa));
        DBEdit_Empenho->setFocus();
        orbek::Abort();
    }
}

// Empty and 0 both mean no cost object and leave the description alone. The description is written
// before the activity check, so the user sees which object was refused. A null in ativo counts as
// active.
void TF_NotaEntradaDetalhe::DBEdit_ObjetoCustoExit(QObject*) {
    db::Query& n = nota();
    if (!editando() || neVazio(n["CODIGO_OBJETO_CUSTO"]) || n["CODIGO_OBJETO_CUSTO"].asFloat() == 0) return;
    db::Query q;
    q.SQL().setText("select /*PRG# 3337*/ descricao, nvl(ativo, 1) as ativo from orbek_ger.objeto_custo"
                    " where codigo_objeto_custo = :objeto::double precision");
    q.ParamByName("objeto").setValue(n["CODIGO_OBJETO_CUSTO"].value());
    q.Open();
    n["DESCRICAO_OBJETO_CUSTO"].setValue(q.IsEmpty() ? db::Value() : q["DESCRICAO"].value());
    if (!q.IsEmpty() && q["ATIVO"].asFloat() != 1) {
        ui::warning(u("Objeto de Custo não esta Ativo!!"));
        orbek::Abort();
    }
}

void TF_NotaEntradaDetalhe::DBEdit_TransportadoraExit(QObject*) {
    db::Query& n = nota();
    if (!editando() || neVazio(n["SEQUENCIAL_TRANSPORTADORA"]) || n["SEQUENCIAL_TRANSPORTADORA"].asFloat() == 0) return;
    db::Query q;
    q.SQL().setText("select /*PRG# 3337*/ razao_social, id_entidade from orbek_ven.transportadora"
                    " where sequencial_transportadora = :transportadora::double precision");
    q.ParamByName("transportadora").setValue(n["SEQUENCIAL_TRANSPORTADORA"].value());
    q.Open();
    n["RAZAO_SOCIAL_TRANSPORTADORA"].setValue(q.IsEmpty() ? db::Value() : q["RAZAO_SOCIAL"].value());
    // The activity check belongs to the entity behind the carrier. A carrier without an entity has
    // nothing to check and is accepted.
    if (!q.IsEmpty() && !q["ID_ENTIDADE"].isNull() && EntidadeAtiva(q["ID_ENTIDADE"].asFloat()) != 1) {
        ui::error(u("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
        orbek::Abort();
    }
}

void TF_NotaEntradaDetalhe::DBEdit_PropriedadeExit(QObject*) {
    db::Query& n = nota();
    if (!editando() || neVazio(n["ID_PROPRIEDADE_RURAL"]) || n["ID_PROPRIEDADE_RURAL"].asFloat() == 0) return;
    // The field's name really contains a space. It is the name of the query's column and is the
    // one DBText_Propriedade shows, so both places must match.
    n["Propriedade Rural"].setValue(BuscaCampo("orbek_pec.propriedade_rural", "descricao", "id_propriedade_rural", "",
                                               n["ID_PROPRIEDADE_RURAL"].value()));
}

// Brings the owner's name from the purchase order. The left joins keep the order in the result
// even when its owner or currency has no record.
void TF_NotaEntradaDetalhe::DBEdit_OrdemCompraExit(QObject*) {
    db::Query& n = nota();
    if (!editando() || neVazio(n["ID_ORDEM_COMPRA_GADO"])) return;
    db::Query q;
    q.SQL().setText("select /*PRG# 3337*/ e.nome, o.codigo_indice, i.descricao from orbek_pec.ordem_compra_gado o"
                    "  left join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario"
                    "  left join orbek_fin.indice i on i.codigo_indice = o.codigo_indice"
                    " where o.id_ordem_compra_gado = :ordem::double precision");
    q.ParamByName("ordem").setValue(n["ID_ORDEM_COMPRA_GADO"].value());
    q.Open();
    n["NOME_PECUARISTA_ORDEM_COMPRA"].setValue(q.IsEmpty() ? db::Value() : q["NOME"].value());
    // The order's currency is proposed only for a new note. FormShow locks the currency of an
    // existing one, and this rule keeps an order change from altering it through the back.
    if (n.State() == db::DataSetState::Insert && !q.IsEmpty() && !q["CODIGO_INDICE"].isNull()) {
        n["CODIGO_INDICE"].setValue(q["CODIGO_INDICE"].value());
        n["DESCRICAO_INDICE"].setValue(q["DESCRICAO"].value());
    }
}

void TF_NotaEntradaDetalhe::DBEdit_MoedaExit(QObject*) {
    db::Query& n = nota();
    if (!editando()) return;
    n["DESCRICAO_INDICE"].setValue(BuscaCampo("orbek_fin.indice", "descricao", "codigo_indice", "", n["CODIGO_INDICE"].value()));
}

// The user types the code, while the row also keeps the condition's internal key, so both must
// change together. An empty or unknown code sets key and description to null, so no key of an
// earlier condition stays behind.
void TF_NotaEntradaDetalhe::DBEdit_CondicaoPagamentoExit(QObject*) {
    db::Query& n = nota();
    if (!editando()) return;
    if (neVazio(n["CODIGO_CONDICAO_PAGAMENTO"])) {
        n["SEQUENCIAL_CONDICAO_PAGAMENTO"].setValue(db::Value());
        n["DESC_CONDICAO_PAGAMENTO"].setValue(db::Value());
        return;
    }
    db::Query q;
    q.SQL().setText("select /*PRG# 3337*/ sequencial_condicao_pagamento, descricao from orbek_ven.condicao_pagamento"
                    " where codigo_condicao_pagamento = :codigo::varchar");
    q.ParamByName("codigo").setAsString(n["CODIGO_CONDICAO_PAGAMENTO"].asString());
    q.Open();
    n["SEQUENCIAL_CONDICAO_PAGAMENTO"].setValue(q.IsEmpty() ? db::Value() : q["SEQUENCIAL_CONDICAO_PAGAMENTO"].value());
    n["DESC_CONDICAO_PAGAMENTO"].setValue(q.IsEmpty() ? db::Value() : q["DESCRICAO"].value());
}

// Switches between a number given by the system and one typed by the user. It needs the list's
// parameters open and the note in edit; otherwise the click changes nothing in the row.
void TF_NotaEntradaDetalhe::CB_AcertoPessoaJuridicaClick(QObject*) {
    if (!F_NotaEntrada || !F_NotaEntrada->Q_Parametros.Active() || !editando()) return;
    db::Query& n = nota();
    const ParametrosVendaNota v = LeParametrosVendaNota(n["CODIGO_EMPRESA"].asFloat());
    const bool sistema = controla_numeracao == 1 || (utiliza_nfe == 1 && tipo_ambiente == 1);
    // Same rule as in FormShow: with system numbering and the box unticked, the fields are locked
    // and filled with a number and the raw-material species and series. In every other case they
    // are emptied and opened, and the save draws no number.
    if (sistema && !CB_AcertoPessoaJuridica->Checked()) {
        for (ui::DBEdit* e : {DBEdit_Especie, DBEdit_Serie, DBEdit_Nota}) e->setEnabled(false);
        DBEdit_Fornecedor->setFocus();
        n["NOTA_ENTRADA"].setAsFloat(F_NotaEntrada->ProximoNumeroNF());
        n["ESPECIE"].setAsString(v.EspecieMateriaPrima);
        n["SERIE"].setAsString(v.SerieMateriaPrima);
        numero_automatico = true;
    } else {
        for (const char* c : {"NOTA_ENTRADA", "ESPECIE", "SERIE"}) n[c].setValue(db::Value());
        for (ui::DBEdit* e : {DBEdit_Especie, DBEdit_Serie, DBEdit_Nota}) e->setEnabled(true);
        DBEdit_Especie->setFocus();
        numero_automatico = false;
    }
}

void TF_NotaEntradaDetalhe::CB_DevolucaoClick(QObject*) {
    // Unticking the other box may raise its click event, but that handler acts only on a ticked
    // box, so the two cannot call each other endlessly.
    if (CB_Devolucao->Checked()) CB_Condenacao->setChecked(false);
}

void TF_NotaEntradaDetalhe::CB_CondenacaoClick(QObject*) {
    if (CB_Condenacao->Checked()) CB_Devolucao->setChecked(false);
}

// Checks the nature, sets the tax buttons and recalculates. Besides the field's own exit, page
// changes and the tax commands call it, so its effects appear without the user touching the combo.
void TF_NotaEntradaDetalhe::CB_NaturezaExit(QObject*) {
    // A blank text becomes "0", the mark for no nature. It skips validation and clears the name;
    // any other text must pass the check or the exit is aborted.
    if (CB_Natureza->Text().trimmed().isEmpty()) CB_Natureza->setText(QStringLiteral("0"));
    if (CB_Natureza->Text() != QStringLiteral("0")) {
        if (!ValidaNaturezaOperacao()) {
            CB_Natureza->setFocus();
            orbek::Abort();
        }
    } else {
        Label_NomeNatureza->setText({});
    }
    const bool fechada = encerrado == 1 || servico_impressa;
    // Without lines there is nothing to modify, and the lines of an electronic note are not
    // changed by hand; modify is off in both cases. For a stored note, add also requires that it
    // is neither closed nor locked.
    if (Q_Tributacao.IsEmpty() || utiliza_nfe == 1) {
        if (nota().State() == db::DataSetState::Insert)
            B_AdicionaTributacao->setEnabled(true);
        else
            B_AdicionaTributacao->setEnabled(!fechada && utiliza_nfe != 1);
        B_ModificaTributacao->setEnabled(false);
    } else {
        B_ModificaTributacao->setEnabled(true);
    }
    // Both totals must be above 0, so a note without items yet is not saved and calculated.
    // Otherwise this call saves pending changes and leaves the note in edit with new totals.
    if (nota()["TOTAL_PRODUTOS"].asFloat() > 0 && nota()["VALOR_TOTAL"].asFloat() > 0)
        calcula_outras_tributacoes(nota()["SEQUENCIAL_NOTA_ENTRADA"].asFloat());
}

// The generation reads the stored note, so pending changes are saved first. The visible item page
// tells which kind of items to use. The exit handler at the end sets the buttons for the new lines
// and carries the result into the other taxes and totals.
void TF_NotaEntradaDetalhe::B_ExecutaClick(QObject*) {
    GravaEditando();
    GerarTributacao(PageControl1->isTabVisible(PageControl1->indexOf(TS_ItensEspecie)) ? 1 : 0);
    Q_Tributacao.Close();
    Q_Tributacao.Open();
    CB_NaturezaExit(CB_Natureza);
}

void TF_NotaEntradaDetalhe::B_ImpostosPaisClick(QObject*) {
    if (integracao_zuva != 1) return;
    GravaEditando();
    GeraImpostosPais();
}

void TF_NotaEntradaDetalhe::PageControl1Change(QObject*) {
    // Only the list of the page being opened is read again, so it shows what procedures or other
    // steps have written since it was last loaded.
    ui::TabSheet* aba = PageControl1->activePage();
    if (aba == TS_Itens) {
        Q_ItemNota.Close();
        Q_ItemNota.Open();
    } else if (aba == TS_ItensEspecie) {
        Q_ItemEspecieNota.Close();
        Q_ItemEspecieNota.Open();
    } else if (aba == TS_Acerto) {
        Q_Acerto.Close();
        Q_Acerto.Open();
    }
    // Runs on every page change, not only for the tax page, so the other-tax page also starts with
    // a current nature.
    Lista_Natureza();
    // On the ICMS/IPI page the combo shows the nature of the current line, replacing the text that
    // was there, and then goes through the usual check.
    if (aba == TS_Tributacao && !Q_Tributacao.IsEmpty() && !Q_Tributacao["CODIGO_NATUREZA_OPERACAO"].isNull()) {
        CB_Natureza->setText(u(Q_Tributacao["CODIGO_NATUREZA_OPERACAO"].asString()));
        CB_NaturezaExit(CB_Natureza);
    }
    // The country taxes are generated on the first visit to the page, while the list is empty.
    // Existing lines are not generated again from here; the button does that on request.
    if (aba == TS_OutrasTributacoes && integracao_zuva == 1 && Q_Outra_Tributacao.IsEmpty()) {
        GravaEditando();
        GeraImpostosPais();
    }
}

} // namespace orbek
