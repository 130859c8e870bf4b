/*
 * Shows a purchase order's settlements in a read-only grid and lets the user maintain the payment
 * lines of the selected one. The list owns a single detail form, built once and reused, which has
 * no settlement query of its own: it reads the list's current row through a shared data source, so
 * moving the list moves the detail. Payment lines live in a separate cached query that is reopened
 * on show and after each line dialog. While such a dialog runs, DialogoLinha points to it so that
 * the query's BeforePost handler can consult it.
 */
#include "settlement/u_acerto.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/forma_pagamento_acerto_regras.h"
#include "settlement/u_detalhe_acerto_forma_pagamento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

// Active is tested first, so a closed query simply counts as having no rows. Callers use this
// before reading a field and fall back to null or 0 when it is false.
bool temLinhasAc(const db::Query& q) { return q.Active() && !q.IsEmpty(); }

// The order's settlement list as the line dialog's opener.
class AberturaAcertoDetalhe : public AberturaFormaPagamento {
public:
    // Keeps only a reference to the detail form and so must not outlive it. SpeedButton1Click
    // creates it on the stack for the span of one dialog.
    explicit AberturaAcertoDetalhe(TF_AcertoDetalhe& d) : d_(d) {}
    // The dialog gets the form's own query, not a copy, so what it inserts and posts passes
    // through the form's AfterInsert and BeforePost handlers.
    db::Query& LinhasPagamento() override { return d_.Q_FormaPagamento; }
    std::string SituacaoLinha() const override { return {}; }
    double ValorLiquido() const override { return campo("VALOR_LIQUIDO").toDouble(); }
    double Empresa() const override { return campo("Empresa").toDouble(); }
    // A flag kept as a number: 0 means no, and a value other than 0 means yes.
    bool Transferencia() const override { return campo("COMPRA_TRANSFERENCIA").toDouble() != 0; }
    // Comes from the company parameters that the list loaded in its FormShow. Without a list, or
    // when the company has no parameter row, the result is a null value, not 0.
    db::Value EmpenhoTransferencia() const override {
        TF_Acerto* l = d_.Lista();
        return l && temLinhasAc(l->Q_Parametros) ? l->Q_Parametros.FieldByName("EMPENHO_TRANSFERENCIA").value()
                                                 : db::Value();
    }

private:
    // Reads the list's current row at the moment of the call, with nothing stored here. A detail
    // built without a list, or a list without rows, gives a null value.
    db::Value campo(const char* nome) const {
        TF_Acerto* l = d_.Lista();
        return l && temLinhasAc(l->MainTable) ? l->MainTable.FieldByName(nome).value() : db::Value();
    }
    TF_AcertoDetalhe& d_;
};

} // namespace

// Slaughter lots are joined by order, not by settlement, so a settlement comes back once per lot
// of its order, and distinct merges the rows that end up identical. With two lots whose note texts
// are equal it is listed once; if the texts differ, it is listed twice. The left joins keep a
// settlement that has no rural property, entry note or lot yet.
std::string SqlAcertosOrdemCompra() {
    // The tax sums are subqueries, not joins, so several tax rows for one note cannot multiply the
    // settlement's rows; nvl turns a note without such rows into 0. The column devolucao is 1 when
    // the settlement has no row in acerto_lote and 0 when it has at least one. Columns with quoted
    // aliases, such as "Empresa", are read by that name elsewhere in the code, so renaming one
    // here means changing its readers too.
    return "select /*PRG# 7347*/ distinct a.id_acerto, a.id_ordem_compra_gado, e.codigo_entidade, e.nome as proprietario,"
           " a.data, a.usuario, a.id_propriedade_rural, pr.rg_inscricao as inscricao_produtor, pr.descricao,"
           " a.sequencial_nota_entrada, ne.nota_entrada, a.valor_bruto, a.icms_origem, a.aliquota_funrural,"
           " a.valor_adiantamento, a.valor_funrural, a.valor_liquido, a.valor_liquido as \"Valor Total\","
           " a.valor_despesas, a.encerrado, c.compra_transferencia, c.codigo_empresa as \"Empresa\","
           " substr(pkg_lote_abate.notas_fiscais(la.id_lote_abate), 1, 70)::varchar(70) as \"NFP\","
           " a.situacao_acerto, a.cancelado,"
           " case when exists (select 1 from orbek_pec.acerto_lote al where al.id_acerto = a.id_acerto) then 0 else 1 end"
           "   as devolucao,"
           " a.data_icms, a.cidade_icms, a.especie_icms, substr(a.documento_icms, 1, 400)::varchar(400) as documento_icms,"
           " a.serie_icms, ne.situacao, ci.uf,"
           " nvl((select sum(t.imposto_creditado) from orbek_mat.tributacao_entrada t"
           "       where t.sequencial_nota_entrada = a.sequencial_nota_entrada and t.tipo_imposto = 5"
           "         and t.tipo_tributacao = 1), 0) as valor_irrf,"
           " nvl((select sum(t.imposto_creditado) from orbek_mat.tributacao_entrada t"
           "       where t.sequencial_nota_entrada = a.sequencial_nota_entrada and t.tipo_imposto = 11"
           "         and t.tipo_tributacao = 1), 0) as valor_csll"
           "  from orbek_pec.acerto a"
           "  join orbek_pec.ordem_compra_gado c on c.id_ordem_compra_gado = a.id_ordem_compra_gado"
           "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = a.id_propriedade_rural"
           "  left join orbek_ven.entidade e on e.id_entidade = pr.id_entidade"
           "  left join orbek_fin.cep ce on ce.cep = pr.cep"
           "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade"
           "  left join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.sequencial_nota_entrada"
           "  left join orbek_pec.lote_abate la on la.id_ordem_compra_gado = c.id_ordem_compra_gado"
           " where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision and a.situacao_acerto = 'C'"
           " order by a.data, a.id_acerto";
}

// ---- The list ----

TF_Acerto::TF_Acerto(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("F_Acerto"));
    setCaption(u("Acerto"));
    resize(760, 420);
    MainTable.setName("MainTable");
    MainTable.SQL().setText(SqlAcertosOrdemCompra());
    // A placeholder until FormShow binds the real order id.
    MainTable.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(db::Value(0.0));
    // Money columns get two decimals and the rate four. FindField with a null test skips a column
    // that the select does not return, so dropping one from the SQL does not break the opening.
    MainTable.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS",
                              "VALOR_FUNRURAL", "VALOR_IRRF", "VALOR_CSLL"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = ds.FindField("ALIQUOTA_FUNRURAL")) f->setDisplayFormat("##,###,##0.0000");
    };
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(&DS_MainTable);
    // Two columns share the title "Nome": PROPRIETARIO is the name belonging to the entity code,
    // DESCRICAO the description of the rural property.
    const std::pair<const char*, const char*> colunas[] = {{"DATA", "Data"},
                                                           {"CODIGO_ENTIDADE", "Pecuarista"},
                                                           {"PROPRIETARIO", "Nome"},
                                                           {"ID_PROPRIEDADE_RURAL", "Propriedade Rural"},
                                                           {"DESCRICAO", "Nome"}};
    for (const auto& [campo, titulo] : colunas) DBGrid1->addColumn(u(campo), u(titulo), 110);
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    // Goes through the button instead of calling the handler directly, so a double-click does
    // nothing while B_Altera is disabled.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };
    // The buttons and their Novo1 and Exclui1 counterparts are hidden together; leaving one
    // visible would still offer to create or delete a settlement here.
    for (QWidget* w : std::initializer_list<QWidget*>{B_Novo, B_Exclui}) w->setVisible(false);
    Novo1->setVisible(false);
    Exclui1->setVisible(false);
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().setText("select * from orbek_pec.parametros where codigo_empresa = :CODIGO_EMPRESA::double precision");
    // Created without an owner widget, so no parent releases it and the destructor has to. The
    // list passes itself as the second argument, from which the detail reaches MainTable and
    // Q_Parametros.
    F_AcertoDetalhe = ui::create<TF_AcertoDetalhe>(nullptr, this);
}

TF_Acerto::~TF_Acerto() {
    // Done in the destructor body, while MainTable still exists: the detail's DS_Acerto points at
    // that data set, and base class members are destroyed only after this body has finished.
    if (F_AcertoDetalhe) {
        F_AcertoDetalhe->Free();
        F_AcertoDetalhe = nullptr;
    }
}

// The query is closed and given the order id before the base class runs, so whatever the base does
// on show already works with the right order. MainTable is then opened here only if it is still
// closed.
void TF_Acerto::FormShow(QObject* Sender) {
    MainTable.Close();
    MainTable.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(db::Value(FIdOrdemCompraGado));
    TF_EntryGrid5::FormShow(Sender);
    if (!MainTable.Active()) MainTable.Open();
    Q_Parametros.Close();
    // One load serves the whole list: the company comes from the order, and all the rows belong to
    // the same order, so moving between rows cannot change it. With no settlement listed, company
    // 0 is bound. This has to follow the opening of MainTable, whose first row supplies the value.
    Q_Parametros.ParamByName("CODIGO_EMPRESA")
        .setValue(temLinhasAc(MainTable) ? MainTable.FieldByName("Empresa").value() : db::Value(0.0));
    Q_Parametros.Open();
    // Comes last, when both queries are open and it is known whether there is a row to act on.
    Ativa_Desativa_Botoes();
}

void TF_Acerto::B_AlteraClick(QObject*) {
    // Guards against an empty list, where there would be no current row for the detail to show.
    if (!temLinhasAc(MainTable) || !F_AcertoDetalhe) return;
    F_AcertoDetalhe->AlteraRegistro(MainTable);
}

// ---- The settlement's detail ----

TF_AcertoDetalhe::TF_AcertoDetalhe(QWidget* Owner, TF_Acerto* Lista) : TF_DetailGrid5(Owner), lista_(Lista) {
    setObjectName(QStringLiteral("F_AcertoDetalhe"));
    setCaption(u("Detalhe Acerto"));
    resize(760, 600);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(4, 4, 4, 4);
    formLayout()->addWidget(corpo, 1);
    // Binds to the list's data set itself, so these fields follow its current row without a query
    // of their own. Without a list the source stays unbound.
    if (lista_) DS_Acerto.setDataSet(&lista_->MainTable);

    // Shown only: the list's data set has no statements to save them.
    const auto campo = [this](QWidget* pai, QGridLayout* g, int linha, int coluna, const char* rotulo, const char* nome) {
        // Each field takes two grid cells, the label in the given column and the edit in the next,
        // which is why the calls below use columns 0, 2 and 4. For example, column 2 puts the
        // label in 2 and the edit in 3; an odd column would collide with a neighbour's edit.
        g->addWidget(new ui::Label(pai, {}, u(rotulo)), linha, coluna);
        auto* e = new ui::DBEdit(pai, QString::fromLatin1(nome));
        e->setDataField(u(nome));
        e->setDataSource(&DS_Acerto);
        ui::setDataReadOnly(e, true);
        g->addWidget(e, linha, coluna + 1);
        return e;
    };
    auto* cab = new QWidget(corpo);
    auto* gc = new QGridLayout(cab);
    campo(cab, gc, 0, 0, "Data", "DATA");
    campo(cab, gc, 0, 2, "Pecuarista", "CODIGO_ENTIDADE");
    campo(cab, gc, 0, 4, "", "PROPRIETARIO");
    campo(cab, gc, 1, 0, "Propriedade Rural", "ID_PROPRIEDADE_RURAL");
    campo(cab, gc, 1, 2, "", "DESCRICAO");
    v->addWidget(cab);

    GroupBoxFaturamento = new ui::GroupBox(corpo, QStringLiteral("GroupBoxFaturamento"), u("Faturamento"));
    auto* gf = new QGridLayout(GroupBoxFaturamento);
    campo(GroupBoxFaturamento, gf, 0, 0, "Valor Bruto", "VALOR_BRUTO");
    campo(GroupBoxFaturamento, gf, 0, 2, "ICMS Origem", "ICMS_ORIGEM");
    campo(GroupBoxFaturamento, gf, 0, 4, "NFP", "NFP");
    campo(GroupBoxFaturamento, gf, 1, 0, "Desconto", "VALOR_FUNRURAL");
    gf->addWidget(new ui::Label(GroupBoxFaturamento, QStringLiteral("LabelAliquota"), u("2.3 %")), 1, 2);
    campo(GroupBoxFaturamento, gf, 1, 4, "Adiantamentos", "VALOR_ADIANTAMENTO");
    campo(GroupBoxFaturamento, gf, 2, 0, "Líquido", "VALOR_LIQUIDO");
    campo(GroupBoxFaturamento, gf, 2, 2, "IRRF", "VALOR_IRRF");
    campo(GroupBoxFaturamento, gf, 2, 4, "CSLL", "VALOR_CSLL");
    v->addWidget(GroupBoxFaturamento);

    GroupBoxICMS = new ui::GroupBox(corpo, QStringLiteral("GroupBoxICMS"), u("Demonstrativo de ICMS"));
    auto* gi = new QGridLayout(GroupBoxICMS);
    campo(GroupBoxICMS, gi, 0, 0, "Data", "DATA_ICMS");
    campo(GroupBoxICMS, gi, 0, 2, "Cidade", "CIDADE_ICMS");
    campo(GroupBoxICMS, gi, 1, 0, "Espécie", "ESPECIE_ICMS");
    campo(GroupBoxICMS, gi, 1, 2, "Série", "SERIE_ICMS");
    gi->addWidget(new ui::Label(GroupBoxICMS, {}, u("Documentos")), 2, 0);
    auto* documentos = new ui::DBMemo(GroupBoxICMS, QStringLiteral("DBMemoDocumentos"));
    documentos->setDataField(QStringLiteral("DOCUMENTO_ICMS"));
    documentos->setDataSource(&DS_Acerto);
    ui::setDataReadOnly(documentos, true);
    // Spans columns 1 to 3, so the memo is as wide as the two label and edit pairs above it.
    gi->addWidget(documentos, 2, 1, 1, 3);
    v->addWidget(GroupBoxICMS);

    GroupBoxPagamento = new ui::GroupBox(corpo, QStringLiteral("GroupBoxPagamento"), u("Pagamento"));
    auto* vp = new QVBoxLayout(GroupBoxPagamento);
    DBGrid1 = new ui::DBGrid(GroupBoxPagamento, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    const std::pair<const char*, const char*> colunas[] = {{"Forma Pagamento", "Forma"},
                                                           {"Especie Titulo", "Espécie"},
                                                           {"PERCENTAGEM", "Porcentagem"},
                                                           {"DATA", "Vencimento"},
                                                           {"VALOR", "Valor"}};
    for (const auto& [c, titulo] : colunas) DBGrid1->addColumn(u(c), u(titulo), 110);
    vp->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    SpeedButton1 = new ui::SpeedButton(GroupBoxPagamento, QStringLiteral("SpeedButton1"), u("Inclui"), u("Inclui Forma Pagamento"));
    SpeedButton2 = new ui::SpeedButton(GroupBoxPagamento, QStringLiteral("SpeedButton2"), u("Altera"), u("Altera Forma Pagamento"));
    SpeedButton3 = new ui::SpeedButton(GroupBoxPagamento, QStringLiteral("SpeedButton3"), u("Exclui"), u("Exclui Forma Pagamento"));
    // One handler serves the three buttons and tells them apart by Sender, so a further button
    // wired here would be treated as an alteration unless the handler gets a branch for it.
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        botoes->addWidget(b);
        b->OnClick = ui::handler(this, &TF_AcertoDetalhe::SpeedButton1Click);
    }
    botoes->addStretch(1);
    vp->addLayout(botoes);
    v->addWidget(GroupBoxPagamento, 1);
    // Passes SpeedButton2 as the sender, so a double-click on a line takes the same path as
    // "Altera".
    DBGrid1->OnDblClick = [this](QObject*) { SpeedButton1Click(SpeedButton2); };
    B_Novo->setVisible(false);
    Novo1->setVisible(false);

    // The payment form is an inner join, unlike species and commitment, so a line must carry an
    // existing codigo_forma_pagamento to be listed.
    Q_FormaPagamento.setName("Q_FormaPagamento");
    // A line without an account or species is listed too (outer joins): such a line can be saved.
    Q_FormaPagamento.SQL().setText(
        "select /*PRG# 7347*/ f.id_acerto_forma_pagamento, f.id_acerto, f.codigo_forma_pagamento,"
        " fp.descricao as \"Forma Pagamento\", fp.dias, f.sequencial_especie_titulo, et.codigo_especie as \"Especie Titulo\","
        " et.descricao as \"Descrição Espécie Titulo\", trunc(f.data) as data, f.percentagem, f.valor,"
        " f.sequencial_titulo_pagar, f.codigo_empenho, em.descricao as \"Empenho\", f.situacao_pagamento"
        "  from orbek_pec.acerto_forma_pagamento f"
        "  join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento"
        "  left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = f.sequencial_especie_titulo"
        "  left join orbek_ger.empenho em on em.codigo_empenho = f.codigo_empenho"
        " where f.id_acerto = :ID_ACERTO::double precision and f.situacao_pagamento = 'C'"
        " order by f.data, f.id_acerto_forma_pagamento");
    DS_FormaPagamento.setDataSet(&Q_FormaPagamento);
    DBGrid1->setDataSource(&DS_FormaPagamento);
    // Posted changes are held in the data set, and the statements of Upd_FormaPagamento write them
    // when the updates are applied. Explicit statements are needed because the select joins
    // several tables while only acerto_forma_pagamento is written.
    Q_FormaPagamento.setCachedUpdates(true);
    // Parameters take their values from the select's columns of the same name. A new stored column
    // therefore has to be added to the select, to this insert and to the update below.
    Upd_FormaPagamento.InsertSQL().setText(
        "insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,"
        " sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)"
        " values (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,"
        " :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO)");
    // The row is found by the key it had when read, through the OLD_ prefix. The settlement id and
    // situation are not in the set list, so altering a line cannot move it to another settlement
    // or change its situation.
    Upd_FormaPagamento.ModifySQL().setText(
        "update orbek_pec.acerto_forma_pagamento set codigo_forma_pagamento = :CODIGO_FORMA_PAGAMENTO,"
        " sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO, data = :DATA, percentagem = :PERCENTAGEM,"
        " valor = :VALOR, codigo_empenho = :CODIGO_EMPENHO"
        " where id_acerto_forma_pagamento = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Upd_FormaPagamento.DeleteSQL().setText(
        "delete from orbek_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Q_FormaPagamento.setUpdateObject(&Upd_FormaPagamento);
    Q_FormaPagamento.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"PERCENTAGEM", "VALOR"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = ds.FindField("DATA")) f->setDisplayFormat("dd/mm/yyyy");
    };
    Q_FormaPagamento.AfterInsert = [this](db::DataSet& ds) { Q_FormaPagamentoAfterInsert(ds); };
    Q_FormaPagamento.BeforePost = [this](db::DataSet& ds) { Q_FormaPagamentoBeforePost(ds); };
}

// Rebinds to the settlement that is current in the list now, and reads its lines from the database
// again. Without a current settlement it binds 0 instead of leaving the previous id in place,
// which would show another settlement's lines.
void TF_AcertoDetalhe::AbreFormasPagamento() {
    Q_FormaPagamento.Close();
    Q_FormaPagamento.ParamByName("ID_ACERTO")
        .setValue(lista_ && temLinhasAc(lista_->MainTable) ? lista_->MainTable.FieldByName("ID_ACERTO").value()
                                                           : db::Value(0.0));
    Q_FormaPagamento.Open();
}

void TF_AcertoDetalhe::FormShow(QObject* Sender) {
    // The form is reused for one settlement after another, so the lines must be loaded on each
    // show and not just once in the constructor.
    TF_DetailGrid5::FormShow(Sender);
    AbreFormasPagamento();
}

void TF_AcertoDetalhe::SpeedButton1Click(QObject* Sender) {
    // The state of SpeedButton1 governs all three actions. The test is needed here because the
    // grid's double-click calls this method directly, without passing through a button.
    if (!SpeedButton1->isEnabled()) return;
    // Declared before the dialog that receives its address, and destroyed only when the method
    // ends, after depois has freed the dialog.
    AberturaAcertoDetalhe abertura(*this);
    auto* dialogo = ui::create<TF_AcertoDetalheItem>(this, &abertura);
    // Set before the dialog starts so that BeforePost can read its settings while a line is being
    // posted.
    DialogoLinha = dialogo;
    // Runs on both the normal and the failing path. The pointer is cleared before the dialog is
    // freed, so no handler can reach a released dialog, and the lines are reopened last so that
    // the grid shows what the database holds.
    const auto depois = [&] {
        DialogoLinha = nullptr;
        dialogo->Free();
        AbreFormasPagamento();
    };
    try {
        // Only inclusion works on an empty grid. Deletion and alteration need a current line and
        // otherwise do nothing, though the dialog has been created and is still released by
        // depois.
        if (Sender == SpeedButton1)
            dialogo->NovoRegistro(Q_FormaPagamento);
        else if (Sender == SpeedButton3) {
            if (temLinhasAc(Q_FormaPagamento)) dialogo->ExcluiRegistro(Q_FormaPagamento, true, ui::mrNone);
        } else if (temLinhasAc(Q_FormaPagamento)) {
            // Reached by SpeedButton2 and by the double-click, which passes that same button.
            dialogo->AlteraRegistro(Q_FormaPagamento);
        }
    } catch (...) {
        // Cleans up first and then raises the same exception again, so the caller still learns of
        // the failure while DialogoLinha is not left pointing at an abandoned dialog.
        depois();
        throw;
    }
    depois();
}

void TF_AcertoDetalhe::Q_FormaPagamentoAfterInsert(db::DataSet& ds) {
    // The key is assigned as soon as the row is inserted, before the user has filled in anything.
    ds.FieldByName("ID_ACERTO_FORMA_PAGAMENTO").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    // Ties the new line to the list's current settlement. If there is none, the field stays null
    // instead of receiving the 0 that AbreFormasPagamento uses for its search.
    ds.FieldByName("ID_ACERTO").setValue(
        lista_ && temLinhasAc(lista_->MainTable) ? lista_->MainTable.FieldByName("ID_ACERTO").value() : db::Value());
    // Must match the situation that the select of Q_FormaPagamento filters on; with another value
    // the saved line would vanish from the grid at the next reopening.
    ds.FieldByName("SITUACAO_PAGAMENTO").setAsString("C");
}

void TF_AcertoDetalhe::Q_FormaPagamentoBeforePost(db::DataSet& ds) {
    TCF_DetalheAcertoFormaPagamento* d = DialogoLinha;
    // The account is checked only while a line dialog is open, its plano_contas_unificado is 1 and
    // the line has a commitment code. In the other cases the row is posted without this check, so
    // a line with no commitment is accepted.
    if (!d || d->plano_contas_unificado != 1 || ds.FieldByName("CODIGO_EMPENHO").isNull()) return;
    // Uses the company of the settlement's order, taken from the list; 0 when there is no current
    // settlement.
    const double empresa = lista_ && temLinhasAc(lista_->MainTable) ? lista_->MainTable.FieldByName("Empresa").asFloat() : 0;
    // Raising from BeforePost stops the post, so the refused line does not enter the cached
    // changes.
    if (!ContaContabilValida(ds.FieldByName("CODIGO_EMPENHO").asFloat(), empresa))
        throw Refusal(kMsgContaContabilInvalidaEmpresa);
}

} // namespace orbek
