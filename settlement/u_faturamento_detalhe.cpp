/*
 * Runs the settlement record of the order selected in the settlement list. FormCreate ties the
 * header to the list and creates the items screen; FormShow then reads the company's
 * configuration, opens the settlements and sets the controls from them. From there the events of
 * Q_Acerto keep the category, the notes grid and the close button in step with the current row.
 * ProcessaNotaEntradaAcerto gathers controls and working fields into one input, has the entry note
 * generated inside the caller's transaction and takes the results back. Many calculations are free
 * functions, and the methods here add the company, the current settlement and the messages.
 */
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/encerramento_acerto_regras.h"

#include "forms/c_entry_grid5.h"
#include "forms/u_login_faturamento.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/u_ordem_compra.h"
#include "settlement/u_bonus.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_entrada_atalhos.h"
#include "settlement/nota_entrada_acerto_regras.h"
#include "settlement/u_item_faturamento_detalhe.h"
#include "settlement/u_rfaturamento_entrada.h"
#include "weighing/u_ordem_compra_detalhe_rel_adiantamento.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// Assigned in FormCreate, not in the constructor, so it does not yet point at the record while the
// controls are being built.
ui::FormRef<TF_FaturamentoDetalhe> F_FaturamentoDetalhe;

namespace {

using ui::u;

const char* const kMoedaFatDet = "R$ ##,###,##0.00";
// These names are looked up with FindField after each opening, so one that the header statement
// does not return is passed over.
const char* const kCamposMoedaFatDet[] = {
    "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_LIQUIDO_TELA", "VALOR_FUNRURAL", "VALOR_FUNDEPEC",
    "VALOR_BONUS_FIDELIDADE", "VALOR_BONUS_QUALIDADE", "Valor Total", "VALOR_INCENTIVO", "CUSTO_LIQUIDO",
    "CUSTO_TOTAL", "VALOR_FUNDEINFRA", "VALOR_FUNDESA", "TOTAL_PRECO_OC", "VALOR_BRUTO"};
const char* const kCamposNumeroFatDet[] = {"VALOR_DESPESAS", "VALOR_IRRF", "VALOR_CSLL", "BONUS_FIDELIDADE",
                                           "BONUS_QUALIDADE"};

} // namespace

// Builds statements, controls and handlers without opening a query. The order and company come
// from the list's current row, which FormCreate and FormShow read.
TF_FaturamentoDetalhe::TF_FaturamentoDetalhe(QWidget* Owner) : TCF_FaturamentoDetalhe(Owner) {
    setObjectName(QStringLiteral("F_FaturamentoDetalhe"));
    setCaption(u("Detalhes do Faturamento de Entrada"));

    Q_Acerto.SQL().setLines(SqlAcertoFaturamento());
    // Saving a posted header: the insert and modify statements; settlements are deleted by
    // explicit statements only.
    Upd_Acerto.InsertSQL().setText(
        "insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, data, usuario, id_propriedade_rural,"
        " sequencial_nota_entrada, valor_bruto, icms_origem, icms_origem_frete, aliquota_funrural, valor_funrural,"
        " valor_adiantamento, valor_liquido, valor_despesas, situacao_acerto, data_icms, cidade_icms, especie_icms,"
        " documento_icms, serie_icms, adiantamento_compra, acerto_pessoa_juridica, valor_bonus_fidelidade,"
        " valor_bonus_qualidade, bonus_fidelidade, bonus_qualidade, id_nota_fiscal_produtor, subtotaliza,"
        " valor_incentivo, aliquota_fundepec)"
        " values (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, :DATA, :USUARIO, :ID_PROPRIEDADE_RURAL, :SEQUENCIAL_NOTA_ENTRADA,"
        " :VALOR_BRUTO, :ICMS_ORIGEM, :ICMS_ORIGEM_FRETE, :ALIQUOTA_FUNRURAL, :VALOR_FUNRURAL, :VALOR_ADIANTAMENTO,"
        " :VALOR_LIQUIDO, :VALOR_DESPESAS, :SITUACAO_ACERTO, :DATA_ICMS, :CIDADE_ICMS, :ESPECIE_ICMS, :DOCUMENTO_ICMS,"
        " :SERIE_ICMS, :ADIANTAMENTO_COMPRA, :ACERTO_PESSOA_JURIDICA, :VALOR_BONUS_FIDELIDADE, :VALOR_BONUS_QUALIDADE,"
        " :BONUS_FIDELIDADE, :BONUS_QUALIDADE, :ID_NOTA_FISCAL_PRODUTOR, :SUBTOTALIZA,"
        " coalesce(:VALOR_INCENTIVO::double precision, 0), :ALIQUOTA_FUNDEPEC)");
    // The two statements do not cover the same columns. The order, the entry note,
    // SITUACAO_ACERTO, ACERTO_PESSOA_JURIDICA and SUBTOTALIZA are written on insert only; the
    // entry category, VALOR_FUNDEPEC and DEVOLUCAO_FINANCEIRA on modify only. A column added to
    // one needs a decision about the other. The row is found by the key as it was read, through
    // the OLD_ parameter.
    Upd_Acerto.ModifySQL().setText(
        "update orbek_pec.acerto set data = :DATA, usuario = :USUARIO, id_propriedade_rural = :ID_PROPRIEDADE_RURAL,"
        " valor_bruto = :VALOR_BRUTO, icms_origem = :ICMS_ORIGEM, icms_origem_frete = :ICMS_ORIGEM_FRETE,"
        " aliquota_funrural = :ALIQUOTA_FUNRURAL, valor_funrural = :VALOR_FUNRURAL,"
        " valor_adiantamento = :VALOR_ADIANTAMENTO, valor_liquido = :VALOR_LIQUIDO, valor_despesas = :VALOR_DESPESAS,"
        " data_icms = :DATA_ICMS, cidade_icms = :CIDADE_ICMS, especie_icms = :ESPECIE_ICMS,"
        " documento_icms = :DOCUMENTO_ICMS, serie_icms = :SERIE_ICMS, adiantamento_compra = :ADIANTAMENTO_COMPRA,"
        " valor_bonus_fidelidade = :VALOR_BONUS_FIDELIDADE, valor_bonus_qualidade = :VALOR_BONUS_QUALIDADE,"
        " bonus_fidelidade = :BONUS_FIDELIDADE, bonus_qualidade = :BONUS_QUALIDADE,"
        " id_nota_fiscal_produtor = :ID_NOTA_FISCAL_PRODUTOR,"
        " sequencial_categoria_entrada = :SEQ_CATEGORIA_ENTRADA_ACERTO,"
        " valor_incentivo = coalesce(:VALOR_INCENTIVO::double precision, 0), aliquota_fundepec = :ALIQUOTA_FUNDEPEC,"
        " valor_fundepec = :VALOR_FUNDEPEC, devolucao_financeira = :DEVOLUCAO_FINANCEIRA"
        " where id_acerto = :OLD_ID_ACERTO");
    Upd_Acerto.DeleteSQL().setText("/* excluído por comandos próprios */");
    Q_ExibeNF.SQL().setLines(SqlExibeNF());

    Q_Parametros.setName("Q_Parametros");
    // The columns aliquota_fundepec and descricao_campo_fundepec are computed, not the plain table
    // columns. With descontar_fundeinfra = 1 both carry the Fundeinfra rate and label. Otherwise
    // the rate is the Fundepec one, and the label becomes 'Fundesa' when descontar_fundepec is 0.
    // The order number is a parameter because two of the package functions depend on it.
    Q_Parametros.SQL().setText(
        "select p.codigo_empresa, p.funcao, p.descricao_funrural, p.serie, p.categoria_a_prazo,"
        " p.data_entrada_inferior_saida, p.forma_calculo_vencimento, p.descontar_fundeinfra, p.descontar_fundepec,"
        " p.aliquota_fundeinfra, p.funrural_pessoa_fisica, p.funrural_pessoa_juridica, p.utiliza_aliquota_desconto,"
        " p.empenho_transferencia, p.descricao_campo_fundeinfra, p.permite_alterar_titulos_fat,"
        " pkg_acerto.imprime_despesas_acessorias(:ID_ORDEM_COMPRA_GADO::double precision) as imprime_despesas_acessorias,"
        " pkg_acerto.tfsa_utiliza(:ID_ORDEM_COMPRA_GADO::double precision) as tfsa_utiliza,"
        " case when p.descontar_fundeinfra = 1 then p.aliquota_fundeinfra else p.aliquota_fundepec end as aliquota_fundepec,"
        " case when p.descontar_fundeinfra = 1 then p.descricao_campo_fundeinfra"
        "      when p.descontar_fundepec = 0 then 'Fundesa' else p.descricao_campo_fundepec end as descricao_campo_fundepec,"
        " nvl(p.ativa_alcada_compra, 0) as ativa_alcada_compra,"
        " nvl(p.soma_devolucao_nota_entrada, 0) as soma_devolucao_nota_entrada, p.especie_transferencia"
        "  from orbek_pec.parametros p where p.codigo_empresa = :EMPRESA::double precision");
    Q_FormaPagamentoOC.setName("Q_FormaPagamentoOC");
    // The due date is the billing date plus the form's days, returned as text. A form without days
    // falls due on the billing date itself, and a null billing date gives a null due date.
    Q_FormaPagamentoOC.SQL().setText(
        "select f.id_forma_pagamen_ordem_compra, f.id_ordem_compra_gado, f.codigo_forma_pagamento, f.porcentagem,"
        " f.data, f.sequencial_especie_titulo, fp.dias,"
        " to_char(:DATA_FATURAMENTO::timestamp + (nvl(fp.dias, 0) || ' days')::interval, 'DD/MM/YYYY') as \"Data_Vencimento\","
        " f.forma_pagamento"
        "  from orbek_pec.forma_pagamento_ordem_compra f"
        "  join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento"
        " where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    Q_NotaEntrada.setName("Q_NotaEntrada");
    Q_NotaEntrada.SQL().setText(
        "select sequencial_nota_entrada, observacoes, observacoes_adicionais from orbek_mat.nota_entrada"
        " where sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision");
    Q_NotaEntrada.setCachedUpdates(true);
    Q_NotaEntrada.setUpdateObject(&Upd_NotaEntrada);
    Upd_NotaEntrada.ModifySQL().setText(
        "update orbek_mat.nota_entrada set observacoes = :OBSERVACOES, observacoes_adicionais = :OBSERVACOES_ADICIONAIS"
        " where sequencial_nota_entrada = :OLD_SEQUENCIAL_NOTA_ENTRADA");
    // The statements for insert and delete hold nothing but a comment, so through this query only
    // the two observation texts of an existing note can be changed.
    Upd_NotaEntrada.InsertSQL().setText("/* sem inclusão */");
    Upd_NotaEntrada.DeleteSQL().setText("/* sem exclusão */");
    DS_NotaEntrada.setDataSet(&Q_NotaEntrada);
    Q_Entidade.setName("Q_Entidade");
    Q_Entidade.SQL().setText(
        "select r.* from orbek_ven.relacionamento_entidade r"
        "  join orbek_ven.tipo_entidade t on t.id_tipo_entidade = r.id_tipo_entidade"
        " where r.id_entidade = :ID_ENTIDADE::double precision and t.codigo_tipo_entidade = :CODIGO_TIPO::double precision");
    Q_Parametro.setName("Q_Parametro");
    Q_Parametro.SQL().setText("select programa_bonus from orbek_pec.parametro_ordem_compra_gado"
                              " where codigo_empresa = :EMPRESA::double precision");
    Q_NotaEntradaParametro.setName("Q_NotaEntradaParametro");
    Q_NotaEntradaParametro.SQL().setText("select mascara_numero_documento from orbek_mat.nota_entrada_parametros"
                                         " where codigo_empresa = :EMPRESA::double precision");
    Q_PgtoSEFAZ.setName("Q_PgtoSEFAZ");
    Q_PgtoSEFAZ.SQL().setText("select codigo, descricao, codigo || ' - ' || descricao as pgto_sefaz"
                              "  from orbek_fin.v_meio_pagamento_nfe order by codigo");
    DS_PgtoSEFAZ.setDataSet(&Q_PgtoSEFAZ);
    Q_CodSEFAZ.setName("Q_CodSEFAZ");
    // Selects its own two parameters from dual, which gives the payment controls one editable row
    // without a table behind it. The casts fix the types and lengths, since null parameters carry
    // none. Cached updates and the comment-only statements below keep edits in memory.
    Q_CodSEFAZ.SQL().setText("select cast(:COD_SEFAZ as varchar(2)) as cod_sefaz,"
                             " cast(:DESC_MEIO_PAGAMENTO_SEFAZ as varchar(100)) as desc_meio_pagamento_sefaz from dual");
    Q_CodSEFAZ.setCachedUpdates(true);
    Q_CodSEFAZ.setUpdateObject(&Upd_CodSEFAZ);
    Upd_CodSEFAZ.InsertSQL().setText("/* só em memória */");
    Upd_CodSEFAZ.ModifySQL().setText("/* só em memória */");
    Upd_CodSEFAZ.DeleteSQL().setText("/* só em memória */");
    DS_CodSEFAZ.setDataSet(&Q_CodSEFAZ);
    Q_VenParametros.setName("Q_VenParametros");
    Q_VenParametros.SQL().setText("select * from orbek_ven.parametros where codigo_empresa = :CODIGO_EMPRESA::double precision");
    Q_Funcionario.setName("Q_Funcionario");
    Q_Funcionario.SQL().setText(SqlFuncionarioAcerto());

    // Inputs of the header, in two rows so they fit the window: the dates and the entry category,
    // then the payment means.
    auto* linhas = new QVBoxLayout(PanelEntradas);
    linhas->setContentsMargins(6, 2, 6, 2);
    linhas->setSpacing(2);
    auto* linha = new QHBoxLayout;
    linhas->addLayout(linha);
    linha->addWidget(new ui::Label(PanelEntradas, {}, u("Data Emissão")));
    cxDateEdit1 = new ui::DateEdit(PanelEntradas, QStringLiteral("cxDateEdit1"));
    linha->addWidget(cxDateEdit1);
    linha->addWidget(new ui::Label(PanelEntradas, {}, u("Data Entrada")));
    cxDateEdit2 = new ui::DateEdit(PanelEntradas, QStringLiteral("cxDateEdit2"));
    linha->addWidget(cxDateEdit2);
    linha->addWidget(new ui::Label(PanelEntradas, {}, u("Categoria Entrada")));
    edtCategoriaEntrada = new ui::NumberEdit(PanelEntradas, QStringLiteral("edtCategoriaEntrada"));
    edtCategoriaEntrada->setDecimals(0);
    edtCategoriaEntrada->setMaximumWidth(70);
    linha->addWidget(edtCategoriaEntrada);
    spbCategoriaEntrada = new ui::SpeedButton(PanelEntradas, QStringLiteral("spbCategoriaEntrada"), QStringLiteral("..."));
    spbCategoriaEntrada->setHint(u("Consulta Categoria Entrada"));
    linha->addWidget(spbCategoriaEntrada);
    lblDescricaoCategoria = new ui::Label(PanelEntradas, QStringLiteral("lblDescricaoCategoria"));
    lblDescricaoCategoria->setMinimumWidth(160);
    linha->addWidget(lblDescricaoCategoria);
    CheckBox1 = new ui::CheckBox(PanelEntradas, QStringLiteral("CheckBox1"), u("NF de Terceiros (NFe, NF Modelo 1, NFPe)"));
    linha->addWidget(CheckBox1);
    linha->addStretch(1);
    linha = new QHBoxLayout;
    linhas->addLayout(linha);
    linha->addWidget(new ui::Label(PanelEntradas, {}, u("Meio Pagamento SEFAZ")));
    DBLKPgtoSEFAZ = new ui::DBLookupComboBox(PanelEntradas, QStringLiteral("DBLKPgtoSEFAZ"));
    DBLKPgtoSEFAZ->setListSource(&DS_PgtoSEFAZ);
    DBLKPgtoSEFAZ->setKeyField(QStringLiteral("CODIGO"));
    DBLKPgtoSEFAZ->setListField(QStringLiteral("PGTO_SEFAZ"));
    DBLKPgtoSEFAZ->setDataSource(&DS_CodSEFAZ);
    DBLKPgtoSEFAZ->setDataField(QStringLiteral("COD_SEFAZ"));
    DBLKPgtoSEFAZ->setMinimumWidth(180);
    linha->addWidget(DBLKPgtoSEFAZ);
    linha->addWidget(new ui::Label(PanelEntradas, {}, u("Descrição Meio Pagamento")));
    dbeDescricaoMeioPagamento = new ui::DBEdit(PanelEntradas, QStringLiteral("dbeDescricaoMeioPagamento"));
    dbeDescricaoMeioPagamento->setEditMask(QStringLiteral(">"));
    dbeDescricaoMeioPagamento->setDataSource(&DS_CodSEFAZ);
    dbeDescricaoMeioPagamento->setDataField(QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ"));
    linha->addWidget(dbeDescricaoMeioPagamento);
    linha->addStretch(1);

    // Tool bar: the record's actions before "&Detalhes" (B_Grava) and "&Sair".
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    B_Grava->setText(u("&Detalhes"));
    B_Grava->setHint(u("Detalhes da Ordem de Compra"));
    Grava1->setText(u("&Detalhes"));
    SpeedButton4 = ToolBar1->addButton(QStringLiteral("SpeedButton4"), u("Novo Acerto"), u("Novo Acerto"));
    SpeedButton5 = ToolBar1->addButton(QStringLiteral("SpeedButton5"), u("Altera Acerto"), u("Altera Acerto"));
    SpeedButton6 = ToolBar1->addButton(QStringLiteral("SpeedButton6"), u("Exclui Acerto"), u("Exclui Acerto"));
    SpeedButton8 = ToolBar1->addButton(QStringLiteral("SpeedButton8"), u("Documentos Financeiros"),
                                       u("Documentos Financeiros"));
    B_Encerrar = ToolBar1->addButton(QStringLiteral("B_Encerrar"), u("&Encerrar"), u("Encerra Acerto"));
    B_ReenviaWebhook = ToolBar1->addButton(QStringLiteral("B_ReenviaWebhook"), u("Reen&viar"),
                                           u("Reenviar ao WebHooks"));
    B_ReenviaWebhook->setVisible(false);
    SpeedButton15 = ToolBar1->addButton(QStringLiteral("SpeedButton15"), u("e&Doc"), u("Abrir gerenciador eDoc"));
    B_Bonus = ToolBar1->addButton(QStringLiteral("B_Bonus"), u("&Bônus"), u("&Bônus"));
    btnEnviaEmailPecuarista = ToolBar1->addButton(QStringLiteral("btnEnviaEmailPecuarista"), u("E-mail"),
                                                  u("Enviar Acerto Pecuarista por e-mail"));
    Atalhos1 = PopupMenu1->addItem(QStringLiteral("Atalhos1"), u("Atalhos"));
    // The menu item stays hidden and serves to hold the shortcut key that FormKeyDown compares
    // with.
    Atalhos1->setVisible(false);

    SpeedButton4->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::SpeedButton4Click);
    SpeedButton5->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::SpeedButton5Click);
    SpeedButton6->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::SpeedButton6Click);
    SpeedButton8->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::SpeedButton8Click);
    B_Encerrar->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::B_EncerrarClick);
    B_ReenviaWebhook->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::B_ReenviaWebhookClick);
    SpeedButton15->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::SpeedButton15Click);
    B_Bonus->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::B_BonusClick);
    btnEnviaEmailPecuarista->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::btnEnviaEmailPecuaristaClick);
    Atalhos1->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::Atalhos1Click);
    spbCategoriaEntrada->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::spbCategoriaEntradaClick);
    edtCategoriaEntrada->OnExit = ui::handler(this, &TF_FaturamentoDetalhe::edtCategoriaEntradaExit);
    edtCategoriaEntrada->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) {
        edtCategoriaEntradaKeyDown(s, k, m);
    };
    cxDateEdit1->OnExit = ui::handler(this, &TF_FaturamentoDetalhe::cxDateEdit1Exit);
    DBLKPgtoSEFAZ->OnExit = ui::handler(this, &TF_FaturamentoDetalhe::DBLKPgtoSEFAZExit);
    // Enter, click and exit share one handler, so the description box is enabled or disabled
    // whichever way the code was changed.
    DBLKPgtoSEFAZ->OnClick = ui::handler(this, &TF_FaturamentoDetalhe::DBLKPgtoSEFAZExit);
    DBLKPgtoSEFAZ->OnEnter = ui::handler(this, &TF_FaturamentoDetalhe::DBLKPgtoSEFAZExit);
    // Picking an item has to update the description box at once, before the focus leaves the
    // combo.
    connect(DBLKPgtoSEFAZ, &QComboBox::activated, this,
            [this](int) { ui::guarded(this, [this] { DBLKPgtoSEFAZExit(DBLKPgtoSEFAZ); }); });
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnCloseQuery = [this](QObject* s, bool& pode) { FormCloseQuery(s, pode); };

    // Wired after the controls exist, because the handlers read and write them as soon as the
    // header is opened or scrolled.
    Q_Acerto.AfterOpen = [this](db::DataSet& ds) { Q_AcertoAfterOpen(ds); };
    Q_Acerto.AfterScroll = [this](db::DataSet& ds) { Q_AcertoAfterScroll(ds); };
    Q_Acerto.AfterDelete = [this](db::DataSet& ds) { Q_AcertoAfterDelete(ds); };
    Q_Acerto.BeforeDelete = [this](db::DataSet& ds) { Q_AcertoBeforeDelete(ds); };
    Q_Acerto.OnNewRecord = [this](db::DataSet& ds) { Q_AcertoNewRecord(ds); };
    Q_Acerto.AfterInsert = [this](db::DataSet& ds) { Q_AcertoAfterInsert(ds); };
    Q_Acerto.BeforePost = [this](db::DataSet& ds) { Q_AcertoBeforePost(ds); };
    DBGrid1->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        if (cell.current && DBGrid1->hasFocus()) return;  // the selected row of the focused grid: white
        // A null or empty flag counts as 0, so a row without one of them can still be passed to
        // the colour rule.
        const auto num = [&](const char* campo) {
            const db::Value v = cell.valueOf(QString::fromLatin1(campo));
            return v.isNullOrEmpty() ? 0.0 : v.toDouble();
        };
        switch (CorLinhaAcerto(num("ENCERRADO"), num("CANCELADO"), num("DEVOLUCAO"))) {
        case CorAcerto::Encerrado: style.text = QColor(0, 128, 0); break;
        case CorAcerto::Cancelado: style.text = QColor(145, 61, 4); break;
        case CorAcerto::Padrao: break;
        }
    };
    // The notes grid: money in the plant's format; with the company country 5860 the document
    // numbers take the company's mask.
    Q_ExibeNF.AfterOpen = [this](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("VALOR_TOTAL")) f->setDisplayFormat("##,###,##0.00");
        const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        if (pais.isNullOrEmpty() || pais.toDouble() != 5860) return;
        // FormShow opens these parameters before the settlements, whose scroll event opens the
        // notes. If they are closed or have no row, the document numbers stay unmasked.
        if (!Q_NotaEntradaParametro.Active() || Q_NotaEntradaParametro.IsEmpty()) return;
        const std::string mascara = Q_NotaEntradaParametro.FieldByName("MASCARA_NUMERO_DOCUMENTO").asString();
        if (db::Field* f = ds.FindField("NOTA")) {
            f->setDisplayFormat(mascara);
            f->setEditMask(mascara);
        }
    };
    DBGridDevolucoes->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        if (cell.current && DBGridDevolucoes->hasFocus()) return;
        const std::string s = cell.valueOf(QStringLiteral("SITUACAO")).toString();
        // The colour is the one preencheLegendaNotas stored on the legend label, so rows and
        // legend match. A situation other than the three tested takes the colour of the notes not
        // issued.
        ui::Label* legenda = s == "A" ? lblEmitidas : s == "C" ? lblCanceladas : s == "G" ? lblDenegadas : lblNaoEmitidas;
        style.text = legenda->property("cor").value<QColor>();
    };
}

// The handlers capture this form and touch its controls, so they are detached before any member is
// destroyed; an event raised during teardown would otherwise reach a half-destroyed form.
TF_FaturamentoDetalhe::~TF_FaturamentoDetalhe() {
    Q_ExibeNF.AfterOpen = nullptr;
    Q_Acerto.AfterOpen = nullptr;
    Q_Acerto.AfterScroll = nullptr;
    Q_Acerto.AfterDelete = nullptr;
    Q_Acerto.BeforeDelete = nullptr;
    Q_Acerto.OnNewRecord = nullptr;
    Q_Acerto.AfterInsert = nullptr;
    Q_Acerto.BeforePost = nullptr;
}

// ---- The list's current order ----

double TF_FaturamentoDetalhe::EmpresaLista() const {
    // Gives 0 when the list is not there, is closed or is empty, so callers can bind the result as
    // a parameter without checking first.
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    if (!l || !l->MainTable.Active() || l->MainTable.IsEmpty()) return 0;
    return l->MainTable.FieldByName("Empresa").asFloat();
}

// Follows the same rule as EmpresaLista: 0 stands for no current order, and queries bound to it
// search for order 0.
double TF_FaturamentoDetalhe::OrdemLista() const {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    if (!l || !l->MainTable.Active() || l->MainTable.IsEmpty()) return 0;
    return l->MainTable.FieldByName("Número Ordem Compra").asFloat();
}

// Checks Active before IsEmpty, so it can also be called before the header was ever opened.
bool TF_FaturamentoDetalhe::temAcertos() const { return Q_Acerto.Active() && !Q_Acerto.IsEmpty(); }

// Runs in FormCreate and again in FormShow, because the row selected in the list can differ
// between the two and both company and order are taken from it.
void TF_FaturamentoDetalhe::abreParametros() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("EMPRESA").setAsFloat(EmpresaLista());
    Q_Parametros.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(OrdemLista());
    Q_Parametros.Open();
}

// ---- Creating and showing ----

void TF_FaturamentoDetalhe::FormCreate(QObject* Sender) {
    TCF_FaturamentoDetalhe::FormCreate(Sender);
    // Set before the items screen is created at the end of this method, so the record can already
    // be reached from there.
    F_FaturamentoDetalhe = this;
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    if (l) LigaCabecalho(&l->DS_MainTable);
    abreParametros();
    // The billing date of the payment forms' due dates.
    db::Value base;
    // FORMA_CALCULO_VENCIMENTO picks the base of the due dates: "F" the issue date in the header,
    // "A" the slaughter date, anything else the shipment date. The last two come from the list's
    // current row. Without a date the base stays null, and so do the due dates computed from it.
    const std::string forma = Q_Parametros.IsEmpty() ? "" : Q_Parametros.FieldByName("FORMA_CALCULO_VENCIMENTO").asString();
    if (forma == "F") {
        if (!cxDateEdit1->isEmpty()) base = db::Value(db::DateTime::fromDate(cxDateEdit1->Date().year(),
                                                                            cxDateEdit1->Date().month(),
                                                                            cxDateEdit1->Date().day()));
    } else if (l && l->MainTable.Active() && !l->MainTable.IsEmpty()) {
        base = l->MainTable.FieldByName(forma == "A" ? "Data Abate" : "Data Embarque").value();
    }
    Q_FormaPagamentoOC.Close();
    Q_FormaPagamentoOC.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(OrdemLista());
    Q_FormaPagamentoOC.ParamByName("DATA_FATURAMENTO").setValue(base);
    Q_FormaPagamentoOC.Open();
    // The items screen lives as long as the record.
    ui::create<TF_ItemFaturamentoDetalhe>(this);
}

// Asks the database for the text and colour of each situation and writes them to its legend label.
// The colour is also kept in the label's "cor" property, where the cell style of the returns grid
// reads it. Reopening one query with a new parameter avoids building four.
void TF_FaturamentoDetalhe::preencheLegendaNotas() {
    const std::pair<const char*, ui::Label*> legendas[] = {
        {"D", lblNaoEmitidas}, {"A", lblEmitidas}, {"C", lblCanceladas}, {"R", lblDenegadas}};
    db::Query q;
    q.SQL().setText("select situacao, cor_label from orbek_nfe.descricao_situacao_telas(:SITUACAO::varchar)");
    for (const auto& [situacao, rotulo] : legendas) {
        q.Close();
        q.ParamByName("SITUACAO").setAsString(situacao);
        q.Open();
        rotulo->setText(u("* ") + QString::fromStdString(q.FieldByName("SITUACAO").asString()));
        const QColor cor = ui::CorPorNome(q.FieldByName("COR_LABEL").asString());
        rotulo->setProperty("cor", cor);
        rotulo->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(cor.name()));
    }
}

// The order of the steps matters. Parameters and the in-memory payment row come first, because
// opening the settlements fires handlers that use them; the category, the buttons, the notes and
// the payment means follow, since they depend on whether a settlement was found.
void TF_FaturamentoDetalhe::FormShow(QObject* Sender) {
    TCF_FaturamentoDetalhe::FormShow(Sender);
    const double empresa = EmpresaLista();
    Q_NotaEntradaParametro.Close();
    Q_NotaEntradaParametro.ParamByName("EMPRESA").setAsFloat(empresa);
    Q_NotaEntradaParametro.Open();
    preencheLegendaNotas();
    db::Value metodo;
    LeConfiguracao("METODO_PIS_COFINS", metodo);
    // A missing setting becomes an empty string.
    vMetodoPisCofins = metodo.isNull() ? std::string() : metodo.toString();
    // Copies the key from the list's own menu item, so the same shortcut works in both windows.
    if (TF_FaturamentoEntrada* l = F_FaturamentoEntrada) Atalhos1->setShortCut(l->Atalhos1->ShortCut());
    Q_VenParametros.Close();
    Q_VenParametros.ParamByName("CODIGO_EMPRESA").setAsFloat(empresa);
    Q_VenParametros.Open();
    // Without a parameter row for the company, the three values keep what they held before.
    if (!Q_VenParametros.IsEmpty()) {
        utiliza_nfe = static_cast<int>(Q_VenParametros.FieldByName("UTILIZA_NFE").asFloat());
        tipo_ambiente = static_cast<int>(Q_VenParametros.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").asFloat());
        tipo_emissor = static_cast<int>(Q_VenParametros.FieldByName("TIPO_EMISSOR").asFloat());
    }
    // No draw: the rate of the calculation never depends on chance.
    ValorRandomico = 0;
    // The working values of an earlier showing are cleared here, since the form is only hidden on
    // closing.
    gerando_acerto = false;
    adiantamento = 0;
    adiantamento_compra = 0;

    abreParametros();
    Q_CodSEFAZ.Close();
    Q_CodSEFAZ.ParamByName("COD_SEFAZ").setValue(db::Value());
    Q_CodSEFAZ.ParamByName("DESC_MEIO_PAGAMENTO_SEFAZ").setValue(db::Value());
    Q_CodSEFAZ.Open();
    // The row is put into Edit at once so that the payment controls can write to it. It has to be
    // open before AtivaQueryAcerto, whose events read the code and may write it.
    Q_CodSEFAZ.Edit();
    Q_PgtoSEFAZ.Close();
    Q_PgtoSEFAZ.Open();

    AtivaQueryAcerto();
    if (temAcertos()) {
        Q_NotaEntrada.Close();
        Q_NotaEntrada.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setValue(Q_Acerto.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        Q_NotaEntrada.Open();
    }

    db::Value categoria = temAcertos() ? Q_Acerto.FieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO").value() : db::Value();
    // The settlement's own category comes first, then the company's CATEGORIA_A_PRAZO. With
    // neither, the box is left blank.
    if (categoria.isNull() && !Q_Parametros.IsEmpty()) categoria = Q_Parametros.FieldByName("CATEGORIA_A_PRAZO").value();
    edtCategoriaEntrada->setValue(categoria.isNull() ? std::nullopt : std::optional<double>(categoria.toDouble()));
    // Setting the value by code does not count as leaving the box, so the handler that fills in
    // the description is called by hand.
    edtCategoriaEntradaExit(edtCategoriaEntrada);

    desconto_pf = 0;
    Q_Entidade.Close();
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    // The owner comes from the list's current row; without one the query runs for entity 0.
    Q_Entidade.ParamByName("ID_ENTIDADE").setAsFloat(
        l && l->MainTable.Active() && !l->MainTable.IsEmpty() ? l->MainTable.FieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat()
                                                              : 0);
    Q_Entidade.ParamByName("CODIGO_TIPO").setAsFloat(3);
    Q_Entidade.Open();
    // The rights have to be read before the next two calls, which decide from the NO_ flags which
    // buttons are enabled.
    LeDireitos(NO_Insert, NO_Update, NO_Delete);
    HabilitaBotoes();
    AtualizaBotaoEncerrar();

    // Taken from the server's clock, so a wrong date on the workstation does not reach the note.
    const QDate hoje = ([] {
        const db::DateTime d = DataHoraServidor();
        return QDate(d.year(), d.month(), d.day());
    })();
    cxDateEdit1->setDate(hoje);
    // With this parameter at 1 the entry date is set one day before the issue date; otherwise both
    // are today.
    const bool anterior = !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("DATA_ENTRADA_INFERIOR_SAIDA").asFloat() == 1;
    cxDateEdit2->setDate(anterior ? hoje.addDays(-1) : hoje);

    Q_ExibeNF.Close();
    Q_ExibeNF.ParamByName("ID_ACERTO").setAsFloat(temAcertos() ? Q_Acerto.FieldByName("ID_ACERTO").asFloat() : 0);
    Q_ExibeNF.Open();

    Q_Parametro.Close();
    Q_Parametro.ParamByName("EMPRESA").setAsFloat(empresa);
    Q_Parametro.Open();
    // The bonus button needs both sides: the order must take part in the programme and the company
    // must have it switched on. It is enabled only as long as the order has no settlement.
    const bool programa = l && l->MainTable.Active() && !l->MainTable.IsEmpty() &&
                          l->MainTable.FieldByName("PARTICIPA_PROGRAMA_BONUS").asFloat() == 1 && !Q_Parametro.IsEmpty() &&
                          Q_Parametro.FieldByName("PROGRAMA_BONUS").asFloat() == 1;
    B_Bonus->setVisible(programa);
    B_Bonus->setEnabled(!temAcertos());
    AtualizaBotaoEncerrar();

    if (temAcertos()) {
        // While a settlement exists the combo is disabled, and edtCategoriaEntradaExit then leaves
        // the payment means alone. They are therefore read from the settlement's note here, and
        // the next call adjusts the description box to the code just loaded.
        mostraMeioPagamento(BuscaFormaPgtoSefazNota(Q_Acerto.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat()));
        DBLKPgtoSEFAZExit(DBLKPgtoSEFAZ);
    }
}

// The base class is not called. Hiding leaves the object and its fields in place, which is why
// FormShow starts by resetting the working values.
void TF_FaturamentoDetalhe::FormClose(QObject*, ui::CloseAction& Action) {
    // Only this session's chosen advances go (the work table shows each session its own rows).
    db::Query q;
    q.SQL().setText("delete from orbek_pec.temp_adiantamento_nota_entrada");
    q.ExecSQL();
    // Whether the record may close was decided by its close query (FormCloseQuery).
    Action = ui::CloseAction::Hide;
}

// ---- The header query ----

void TF_FaturamentoDetalhe::AtivaQueryAcerto() {
    // The current settlement is remembered before closing and located again afterwards, so a
    // refresh does not jump to another row. When that settlement no longer exists, nothing is
    // restored. Opening also runs the AfterOpen and scroll handlers.
    const db::Value atual = temAcertos() ? Q_Acerto.FieldByName("ID_ACERTO").value() : db::Value();
    Q_Acerto.Close();
    if (!Q_Acerto.Prepared()) Q_Acerto.Prepare();
    Q_Acerto.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(OrdemLista());
    Q_Acerto.Open();
    if (!atual.isNull()) Q_Acerto.Locate("ID_ACERTO", atual);
}

void TF_FaturamentoDetalhe::Q_AcertoAfterOpen(db::DataSet& ds) {
    for (const char* campo : kCamposMoedaFatDet)
        if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat(kMoedaFatDet);
    for (const char* campo : {"ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNDEINFRA"})
        if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat("##,###,##0.00 %");
    if (db::Field* f = ds.FindField("ALIQUOTA_FUNDEPEC")) f->setDisplayFormat("##,###,##0.0000");
    for (const char* campo : kCamposNumeroFatDet)
        if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat("##,###,##0.00");
    // An order without settlements is a normal result, so the row is read only when there is one.
    const bool linhas = ds.Active() && !ds.IsEmpty();
    CheckBox1->setChecked(linhas && ds.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1);
    // The payment means can be chosen only while the order has no settlement. This enabled state
    // is also what edtCategoriaEntradaExit tests before it proposes the category's default.
    DBLKPgtoSEFAZ->setEnabled(!linhas);
    dbeDescricaoMeioPagamento->setEnabled(!linhas);
    DBLKPgtoSEFAZExit(DBLKPgtoSEFAZ);
}

void TF_FaturamentoDetalhe::Q_AcertoAfterScroll(db::DataSet& ds) {
    if (!ds.Active() || ds.IsEmpty()) return;
    // A row without a category description leaves the box as it was. Otherwise the settlement's
    // own category is shown, or SEQUENCIAL_CATEGORIA_ENTRADA when it has none.
    if (!QString::fromStdString(ds.FieldByName("DESCRICAO_CATEGORIA").asString()).trimmed().isEmpty()) {
        db::Value c = ds.FieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO").value();
        if (c.isNull()) c = ds.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
        edtCategoriaEntrada->setValue(c.isNull() ? std::nullopt : std::optional<double>(c.toDouble()));
        edtCategoriaEntradaExit(edtCategoriaEntrada);
    }
    // The notes grid is not linked to the header by itself, so it is reopened for each settlement
    // scrolled to.
    Q_ExibeNF.Close();
    Q_ExibeNF.ParamByName("ID_ACERTO").setAsFloat(ds.FieldByName("ID_ACERTO").asFloat());
    Q_ExibeNF.Open();
    AtualizaBotaoEncerrar();
}

void TF_FaturamentoDetalhe::Q_AcertoAfterDelete(db::DataSet&) {
    gerando_acerto = false;
    // The bonus button becomes available again once the last settlement is gone.
    B_Bonus->setEnabled(!temAcertos());
}

void TF_FaturamentoDetalhe::Q_AcertoBeforeDelete(db::DataSet& ds) {
    // The helper has already shown its warning, so the deletion is stopped with Abort, which adds
    // no message of its own.
    if (TituloBaixadoAcerto(true, ds.FieldByName("ID_ACERTO").asFloat())) Abort();
}

// A new settlement starts with an incentive of 0 instead of null.
void TF_FaturamentoDetalhe::Q_AcertoNewRecord(db::DataSet& ds) { ds.FieldByName("VALOR_INCENTIVO").setAsFloat(0); }

// ---- Buttons ----

void TF_FaturamentoDetalhe::HabilitaBotoes() {
    const bool com = temAcertos();
    SpeedButton5->setEnabled(com);
    SpeedButton6->setEnabled(com && !NO_Delete);
    SpeedButton8->setEnabled(com);
    SpeedButton4->setEnabled(!NO_Insert);
}

// One button serves both directions: text and hint switch between closing and releasing according
// to ENCERRADO on the current row. It is called after scrolling and twice while showing, so the
// caption follows the settlement on display.
void TF_FaturamentoDetalhe::AtualizaBotaoEncerrar() {
    const bool encerrado = temAcertos() && Q_Acerto.FieldByName("ENCERRADO").asFloat() == 1;
    B_Encerrar->setText(encerrado ? u("&Liberar") : u("&Encerrar"));
    B_Encerrar->setHint(encerrado ? u("Libera Acerto") : u("Encerra Acerto"));
    // A close or release the console is not known to have is shown, with the action that posts it.
    const double id = temAcertos() ? Q_Acerto.FieldByName("ID_ACERTO").asFloat() : 0;
    // Stays empty when there is no settlement or the lookup fails, and an empty text keeps the
    // resend button hidden.
    std::string naoEnviado;
    try {
        if (id != 0) naoEnviado = MovimentoNaoEnviadoAcerto(id);
    } catch (const db::DatabaseError&) {
        // A session in a failed transaction cannot ask: the next refresh shows it.
    }
    B_ReenviaWebhook->setVisible(!naoEnviado.empty());
    B_ReenviaWebhook->setHint(naoEnviado.empty() ? u("Reenviar ao WebHooks")
                                                 : QString::fromStdString(AvisoNaoEnviado(naoEnviado, id)));
    // A release is authorised by the supervisor's own login; closing needs this login's update right.
    B_Encerrar->setEnabled(encerrado || !NO_Update);
}

// Leaving the issue date sets the entry date again by the same rule as FormShow, replacing a date
// typed there: issued on the 15th gives the 14th when the parameter is 1, the 15th otherwise. An
// empty issue date changes nothing.
void TF_FaturamentoDetalhe::cxDateEdit1Exit(QObject*) {
    if (cxDateEdit1->isEmpty()) return;
    const bool anterior = !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("DATA_ENTRADA_INFERIOR_SAIDA").asFloat() == 1;
    cxDateEdit2->setDate(anterior ? cxDateEdit1->Date().addDays(-1) : cxDateEdit1->Date());
}

// Despite its name this button posts nothing in this form: the base class is not called, and the
// order's details are opened instead.
void TF_FaturamentoDetalhe::B_GravaClick(QObject*) { MostraDetalheOrdemLista(this); }

// Reuses the purchase order window to reach the details of the list's current order. The window is
// created, given the parameters of that order's company, filtered down to the one order, and its
// alter button is clicked by code. Without a current row nothing happens.
void MostraDetalheOrdemLista(QWidget* Owner) {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    if (!l || !l->MainTable.Active() || l->MainTable.IsEmpty()) return;
    db::Query& linha = l->MainTable;
    TF_OrdemCompra* ordens = ui::create<TF_OrdemCompra>(Owner);
    F_OrdemCompra = ordens;
    // Shared by the normal and the failing path. The global is cleared only if it still points at
    // this instance, so a window created in the meantime is not lost.
    const auto libera = [&] {
        if (F_OrdemCompra == ordens) F_OrdemCompra = nullptr;
        ordens->Free();
    };
    try {
        const double empresa = linha.FieldByName("Empresa").asFloat();
        // These queries are opened here for the company of the list's row, before the filter is
        // applied and the order table opened.
        ordens->Q_Parametros.Close();
        ordens->Q_Parametros.ParamByName("EMPRESA").setAsFloat(empresa);
        ordens->Q_Parametros.Open();
        ordens->Q_Empresa.Close();
        ordens->Q_Empresa.Open();
        ordens->Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(empresa));
        ordens->Q_Parametro_Compra.Close();
        ordens->Q_Parametro_Compra.ParamByName("EMPRESA").setAsFloat(empresa);
        ordens->Q_Parametro_Compra.Open();
        FiltroOrdemCompra filtro;
        filtro.Empresa = empresa;
        filtro.IdLinhaProducao = linha.FieldByName("ID_LINHA_PRODUCAO").asFloat();
        filtro.IdOrdemCompraGado = linha.FieldByName("Número Ordem Compra").asFloat();
        const db::DateTime hoje = DataHoraServidor().date();
        filtro.DataInicio = hoje;
        filtro.DataFim = hoje;
        filtro.Situacoes = {"RE", "", "", "", "", ""};
        AplicaFiltro(ordens->MainTable, filtro);
        ordens->MainTable.Open();
        ordens->form = "F";
        // The window is released as soon as this call returns, so it must not be used after that.
        ordens->B_Altera->Click();
    } catch (...) {
        // Releasing before the exception goes on keeps a failed opening from leaving the window
        // and the global behind.
        libera();
        throw;
    }
    libera();
}

void TF_FaturamentoDetalhe::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    // With no shortcut assigned there is nothing to compare, and the key passes on untouched.
    if (Atalhos1->ShortCut().isEmpty()) return;
    if (QKeySequence(QKeyCombination(Shift, Qt::Key(Key))) == Atalhos1->ShortCut()) {
        // The key is marked as used before the panel opens, so it is not handled a second time.
        Key = 0;
        Atalhos1Click(Atalhos1);
    }
}

void TF_FaturamentoDetalhe::Atalhos1Click(QObject*) {
    if (!F_FaturamentoEntradaAtalhos) return;
    // The permission is asked for on each call and before the panel is changed; a refusal leaves
    // its buttons as they were.
    if (!LiberaFuncaoFaturamento(this, "F_FaturamentoDetalhe", "Atalhos")) return;
    // The panel's four buttons are off from here; the rate's key works on the current settlement.
    F_FaturamentoEntradaAtalhos->HabilitaBotoes(false, false, false, false);
    F_FaturamentoEntradaAtalhos->VisualizaAliquota1->setEnabled(true);
    F_FaturamentoEntradaAtalhos->Show();
}

// New, alter and delete share one handler. The button passed as sender is what tells the
// operations apart.
void TF_FaturamentoDetalhe::SpeedButton5Click(QObject*) { SpeedButton4Click(SpeedButton5); }

void TF_FaturamentoDetalhe::SpeedButton6Click(QObject*) { SpeedButton4Click(SpeedButton6); }

void TF_FaturamentoDetalhe::SpeedButton8Click(QObject*) {
    // The settlement's documents are checked, then its financial documents printed.
    validaDocumentos();
    F_RFaturamentoEntrada = ui::create<TF_RFaturamentoEntrada>(this);
    MostraImpressaoModal(F_RFaturamentoEntrada);
    // Read again after the print window closes, so the grid shows the notes as they then stand.
    // The settlement parameter is still the one bound earlier.
    Q_ExibeNF.Close();
    Q_ExibeNF.Open();
}

void TF_FaturamentoDetalhe::B_BonusClick(QObject*) {
    // The employee is read again on each click, ahead of the permission check, and a refusal is
    // raised before the bonus window is created.
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    if (!PodeAlterarProgramaBonus()) throw Refusal("Funcionário sem permissão para esta Operação!");
    TF_Bonus* bonus = ui::create<TF_Bonus>(this);
    F_Bonus = bonus;
    // Follows the pattern of MostraDetalheOrdemLista: the window is freed on success and on
    // failure, and the global is reset only while it points at this window.
    const auto libera = [&] {
        if (F_Bonus == bonus) F_Bonus = nullptr;
        bonus->Free();
    };
    try {
        bonus->IdOrdemCompraGado = OrdemLista();
        bonus->ShowModal();
    } catch (...) {
        libera();
        throw;
    }
    libera();
}

void TF_FaturamentoDetalhe::btnEnviaEmailPecuaristaClick(QObject*) {
    // The handler can also be called by code, so a disabled button has to be respected here too.
    if (!btnEnviaEmailPecuarista->isEnabled()) return;
    // The settlement report form of the order, offering only "Envia".
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> f(new TF_OrdemCompraDetalheRelAdiantamento(this));
    F_OrdemCompraDetalheRelAdiantamento = f.get();
    f->vORDEM_COMPRA = OrdemLista();
    f->VCOD_EMPRESA = EmpresaLista();
    f->vFILTRA_LOTE_ABATE = 0;
    f->vINFORMA_ADTO = 0;
    f->vIMPRIME_RECIBO_UNICO = 0;
    // Printing, previewing and the advance inputs are hidden for this use of the form; the changes
    // apply to this instance only, which the unique_ptr destroys on return or on an exception.
    f->B_Imprime->setVisible(false);
    f->B_Visualiza->setVisible(false);
    f->ckbInformaValorAdiantamento->setVisible(false);
    f->edtValorAdiantamento->setVisible(false);
    f->chkRomaneioDoAbate->move(94, 100);
    f->ShowModal();
}

// ---- Entry category and SEFAZ payment means ----

void TF_FaturamentoDetalhe::mostraMeioPagamento(const std::pair<std::string, std::string>& Meio) {
    // Does nothing until FormShow has opened the in-memory row. Both fields are written even when
    // empty, so the means shown for another category or note do not linger.
    if (!Q_CodSEFAZ.Active()) return;
    if (Q_CodSEFAZ.State() == db::DataSetState::Browse) Q_CodSEFAZ.Edit();
    Q_CodSEFAZ.FieldByName("COD_SEFAZ").setAsString(Meio.first);
    Q_CodSEFAZ.FieldByName("DESC_MEIO_PAGAMENTO_SEFAZ").setAsString(Meio.second);
}

// The Active check matters because the header's events can ask for the code; a closed query gives
// an empty string.
std::string TF_FaturamentoDetalhe::CodigoSefaz() const {
    return Q_CodSEFAZ.Active() ? Q_CodSEFAZ.FieldByName("COD_SEFAZ").asString() : std::string();
}

std::string TF_FaturamentoDetalhe::DescricaoSefaz() const {
    return Q_CodSEFAZ.Active() ? Q_CodSEFAZ.FieldByName("DESC_MEIO_PAGAMENTO_SEFAZ").asString() : std::string();
}

void TF_FaturamentoDetalhe::edtCategoriaEntradaExit(QObject*) {
    // Cleared first, so a blank category, an unknown one or a failed lookup does not keep the
    // previous description.
    lblDescricaoCategoria->setText({});
    const std::optional<double> categoria = edtCategoriaEntrada->Value();
    try {
        if (categoria) {
            const db::Value d = BuscaCampo("orbek_mat.categoria_nota_entrada", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA",
                                           TextoSql("VISIBILIDADE = 'F'"), db::formatFloat(*categoria));
            lblDescricaoCategoria->setText(QString::fromStdString(d.isNull() ? std::string() : d.toString()));
        }
    } catch (const db::DatabaseError&) {
        // The description is only shown; a failed lookup leaves it empty.
    }
    // The category's payment means are proposed only while the combo is enabled, that is, while
    // the order has no settlement; otherwise the means of the existing note would be overwritten.
    if (categoria && DBLKPgtoSEFAZ->isEnabled()) mostraMeioPagamento(BuscaFormaPgtoSefazCategoria(*categoria));
}

void TF_FaturamentoDetalhe::edtCategoriaEntradaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) {
        Key = 0;
        spbCategoriaEntrada->Click();
    }
}

void TF_FaturamentoDetalhe::spbCategoriaEntradaClick(QObject*) {
    edtCategoriaEntrada->setFocus();
    if (!F_PesquisaGlobal5) return;
    // The search offers only visible categories with imprime_nota_devolucao set. The description
    // lookup filters on visibility alone, so a typed code may show a description without being in
    // this list.
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select sequencial_categoria_entrada as \"Código\", descricao as \"Descrição\""
        "  from orbek_mat.categoria_nota_entrada"
        " where visibilidade = 'F' and nvl(imprime_nota_devolucao, 0) = 1",
        1, 2, 3, pgWordSearch);
    // A cancelled search keeps the category that was there.
    if (escolhido.isNull()) return;
    edtCategoriaEntrada->setValue(escolhido.toDouble());
    edtCategoriaEntradaExit(edtCategoriaEntrada);
}

void TF_FaturamentoDetalhe::DBLKPgtoSEFAZExit(QObject*) {
    // The free description can be typed only for code "99"; any other code, or none, disables it.
    HabilitaComponente(dbeDescricaoMeioPagamento, CodigoSefaz() == "99");
}

bool TF_FaturamentoDetalhe::ValidaCategoriaEntrada() {
    // The rule returns the text of the refusal, and an empty text means the category is accepted.
    const std::string recusa = RecusaCategoriaEntrada(edtCategoriaEntrada->asFloat());
    if (recusa.empty()) return true;
    ui::warning(QString::fromStdString(recusa), u("Atenção"));
    return false;
}

// The orbek:: qualifier is needed in this and the other wrappers of the same kind: inside the
// class the member's name hides the free function.
double TF_FaturamentoDetalhe::CategoriaEntradaContabiliza() {
    return orbek::CategoriaEntradaContabiliza(edtCategoriaEntrada->asFloat());
}

bool TF_FaturamentoDetalhe::ValidaCodFormaPgtoSefaz(const std::string& vCodPgto, const std::string& vNomePgto) {
    // All the warnings are shown one after another, not just the first, and the payment means pass
    // only when there are none.
    const std::vector<std::string> avisos = AvisosFormaPgtoSefaz(vCodPgto, vNomePgto);
    for (const std::string& a : avisos) ui::warning(QString::fromStdString(a), u("Atenção"));
    return avisos.empty();
}

// ---- Numbering ----

double TF_FaturamentoDetalhe::ProximoNumeroNF() {
    // Reopened for the company chosen in the list, which need not be the company of its current
    // row. proximoNumeroNotaEntradaEspecieSerie relies on finding the query in this state.
    Q_VenParametros.Close();
    Q_VenParametros.ParamByName("CODIGO_EMPRESA").setAsFloat(F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : 0);
    Q_VenParametros.Open();
    db::Value metodo;
    LeConfiguracao("CALCULO_FATURAMENTO", metodo);
    SituacaoNumeracao s;
    // The electronic-note flag and the environment are the values FormShow loaded; reopening the
    // parameters above does not refresh them.
    s.UtilizaNfe = utiliza_nfe;
    s.TipoAmbiente = tipo_ambiente;
    s.CalculoFaturamento = metodo.isNull() ? std::string() : metodo.toString();
    const double empresa = F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : 0;
    // Outside a save the number is only shown: drawn under the series' lock in a unit of its own;
    // the entry note's save draws its number again inside its transaction.
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    double numero = 0;
    db::EmTransacao(banco, "previa_numero_nota", [&] { numero = orbek::ProximoNumeroNF(empresa, s, &banco); });
    return numero;
}

TNotaEntrada TF_FaturamentoDetalhe::proximoNumeroNotaEntradaEspecieSerie() {
    TNotaEntrada n;
    // Has to come first, because ProximoNumeroNF reopens the parameters from which series and
    // species are read next. If the company has no parameter row, only the number is filled in.
    n.numero_nota = ProximoNumeroNF();
    if (!Q_VenParametros.IsEmpty()) {
        n.serie = Q_VenParametros.FieldByName("SERIE_MATERIA_PRIMA").asString();
        n.especie = Q_VenParametros.FieldByName("ESPECIE_MATERIA_PRIMA").asString();
    }
    return n;
}

// ---- Helpers ----

bool TF_FaturamentoDetalhe::TituloBaixadoAcerto(bool Alertar, double ID_Acerto) {
    // True means that at least one title of the settlement is already settled. Alertar decides
    // only about the message, not the result, so callers can also use this as a silent test.
    const std::vector<TituloBaixado> titulos = TitulosBaixadosAcerto(ID_Acerto);
    if (titulos.empty()) return false;
    if (Alertar) ui::warning(QString::fromStdString(MensagemTitulosBaixados(titulos)), u("Atenção"));
    return true;
}

double TF_FaturamentoDetalhe::ValorOcorrenciaNFComplementoDebito(double ID_Acerto) {
    return orbek::ValorOcorrenciaNFComplementoDebito(ID_Acerto);
}

void TF_FaturamentoDetalhe::inserirObservacoesNota(db::DataSet& Nota) {
    // Fields are written only while the note is being edited or inserted; in any other state the
    // call has no effect.
    if (Nota.State() != db::DataSetState::Edit && Nota.State() != db::DataSetState::Insert) return;
    const bool semObs = Nota.FieldByName("Observacoes").asString().empty();
    const bool semAdicionais = Nota.FieldByName("Observacoes_Adicionais").asString().empty();
    // The defaults are looked up only if at least one of the two texts is blank, and each text is
    // filled separately, so one already typed is not replaced.
    if (!semObs && !semAdicionais) return;
    // Defaults from the notes of the company being settled only.
    const auto [obs, adicionais] =
        ObservacoesPadraoNota(F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : EmpresaLista());
    if (semObs) Nota.FieldByName("Observacoes").setValue(obs);
    if (semAdicionais) Nota.FieldByName("Observacoes_Adicionais").setValue(adicionais);
}

namespace {

db::DateTime dataControle(const ui::DateEdit* d) {
    // An empty control gives a default DateTime instead of one built from an invalid date.
    if (d->isEmpty()) return db::DateTime();
    const QDate q = d->Date();
    return db::DateTime::fromDate(q.year(), q.month(), q.day());
}

} // namespace

void TF_FaturamentoDetalhe::ProcessaNotaEntradaAcerto() {
    // The posted header is written by its poster, which also posted any pending occurrence first
    // and holds the transaction: the note is written inside it, or nothing is.
    B_Bonus->setEnabled(!temAcertos());
    if (!temAcertos()) return;
    // Stored before the test below, so the settlement's number is available even when no note is
    // generated.
    id_acerto = Q_Acerto.FieldByName("ID_ACERTO").asFloat();
    // With the box for third-party notes checked, no entry note is generated here, and the mode,
    // the lot and the generating flag keep their values.
    if (CheckBox1->isChecked()) return;
    EntradaNotaAcerto e;
    // Everything the generator takes from the screen is copied into one structure, so the rules
    // need no access to the form's controls.
    e.Modo = situacao_acerto;
    e.GerandoAcerto = gerando_acerto;
    e.IdAcerto = id_acerto;
    e.NumeroLote = NumeroLote;
    e.AliquotaNova = ValorCalculado;
    e.Categoria = edtCategoriaEntrada->asFloat();
    e.CodigoSefaz = CodigoSefaz();
    e.DescricaoSefaz = DescricaoSefaz();
    e.DataEmissao = dataControle(cxDateEdit1);
    e.DataEntrada = dataControle(cxDateEdit2);
    e.UtilizaNfe = utiliza_nfe;
    e.TipoAmbiente = tipo_ambiente;
    // The items screen may not exist; the state is then empty and the rate 0.
    e.UFItens = F_ItemFaturamentoDetalhe ? F_ItemFaturamentoDetalhe->UFEstado : std::string();
    e.AliquotaIcms = F_ItemFaturamentoDetalhe ? F_ItemFaturamentoDetalhe->AliquotaIcmsCalculo : 0;
    // An exception here skips everything below, so the mode, the lot and the generating flag stay
    // as they were before the attempt.
    const ResultadoNotaAcerto r = GeraNotaEntradaAcerto(e);
    for (const std::string& a : r.Avisos) ui::warning(QString::fromStdString(a), u("Atenção"));
    nota_entrada = r.NotaEntrada;
    // Mode and lot number go in and come back, because the generator may hand over other values
    // for the steps that follow.
    situacao_acerto = r.Modo;
    NumeroLote = r.NumeroLote;
    // A 0 means that no payment form was returned, and the earlier value is kept.
    if (r.UltimaFormaPagamento != 0) acerto_forma_pagamento = r.UltimaFormaPagamento;
    gerando_acerto = false;
}

int TF_FaturamentoDetalhe::VerificaDestacaFunrural() {
    // Without a settlement there is no producer to look up, so the answer is 0. The company is the
    // one chosen in the list, and the list's current row serves only when the list reference is
    // not set.
    if (!temAcertos()) return 0;
    return orbek::VerificaDestacaFunrural(F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : EmpresaLista(),
                                          Q_Acerto.FieldByName("CODIGO_ENTIDADE").asFloat());
}

double TF_FaturamentoDetalhe::ValorOcorrencia(double ID_Acerto) { return orbek::ValorOcorrencia(ID_Acerto); }

double TF_FaturamentoDetalhe::TotalNotasPessoaJuridica(double p_id_acerto) {
    return orbek::TotalNotasPessoaJuridica(p_id_acerto);
}

double TF_FaturamentoDetalhe::BuscaAliquotaFunrural() {
    // A rate of 0 can therefore also mean that there is no current settlement.
    if (!temAcertos()) return 0;
    return orbek::BuscaAliquotaFunrural(F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : EmpresaLista(),
                                        Q_Acerto.FieldByName("CODIGO_ENTIDADE").asFloat());
}

bool TF_FaturamentoDetalhe::ApuracaoAbateFechada() {
    // No settlement counts as not closed, and the free function is not reached.
    return temAcertos() && orbek::ApuracaoAbateFechada(Q_Acerto.FieldByName("ID_ACERTO").asFloat());
}

double TF_FaturamentoDetalhe::Redonda(double VR, unsigned char casas) { return Arredonda(VR, casas); }

// True means the caller may go on. Titles that cover the note pass without a message. Otherwise
// Alertar chooses the strictness: false shows a warning and refuses, true asks the user and goes
// on only after a yes.
bool TF_FaturamentoDetalhe::ValidaValorTitulosPagar(double ID_Acerto, bool Alertar) {
    // Situation and net value come from the current row, not from ID_Acerto, so the number passed
    // in has to be that of the current settlement for the comparison to fit.
    const std::string situacao = temAcertos() ? Q_Acerto.FieldByName("SITUACAO").asString() : std::string();
    const double liquido = temAcertos() ? Q_Acerto.FieldByName("VALOR_LIQUIDO").asFloat() : 0;
    const double empresa = F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : EmpresaLista();
    if (!TitulosPagarMenoresQueNota(ID_Acerto, situacao, liquido, empresa, edtCategoriaEntrada->asFloat())) return true;
    if (!Alertar) {
        ui::warning(u(kMsgTitulosMenores), u("Atenção"));
        return false;
    }
    return ui::confirm(u(kMsgTitulosMenores) + u("\rDeseja continuar?"), ui::mbYesNo, ui::mrNone, u("Atenção")) ==
           ui::mrYes;
}

} // namespace orbek
