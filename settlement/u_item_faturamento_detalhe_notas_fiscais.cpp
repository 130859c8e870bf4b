/*
 * Builds and runs the dialog in which one note of a settlement is entered: a third-party note
 * taken from a producer note, a third-party complement or an own note, the last two with species
 * lines. It edits the caller's query directly through nota(), and the note type decides which
 * panels show, which fields are locked and which values are proposed. Lookups, the access key and
 * the model rule then fill the same row. Saving checks the species total first, and OnCommit
 * updates the producer note and creates the entry note within the save. Species lines carry the
 * note's key, so the note is saved before the first one.
 */
#include "settlement/u_item_faturamento_detalhe_notas_fiscais.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/notas_acerto_regras.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"
#include "settlement/u_complemento_nota_linhas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// Carries the access key of the producer note picked in b_NumeroNotaClick to the model rule in
// DBLookupComboBox1CloseUp. It lives outside the form, so its value outlasts one dialog.
std::string ChaveAcessoNotaProdutor;
// Set by the items screen when it creates the dialog and cleared there once the dialog is freed.
ui::FormRef<TF_ItemFaturamentoDetalheNotasFiscais> F_ItemFaturamentoDetalheNotasFiscais;

namespace {

using ui::u;

// Places the label in the given column and the edit in the next, so a pair takes two columns. In
// the number panel the number uses 0 and 1, the search button 2, the species 3 and 4, and the
// series 5 and 6.
ui::DBEdit* campoNotasFis(QWidget* pai, QGridLayout* g, int linha, int coluna, const char* rotulo, const char* nome,
                         const char* campo) {
    g->addWidget(new ui::Label(pai, {}, u(rotulo)), linha, coluna);
    auto* e = new ui::DBEdit(pai, QString::fromLatin1(nome));
    e->setDataField(QString::fromLatin1(campo));
    g->addWidget(e, linha, coluna + 1);
    return e;
}

// g is an output: it is pointed at the new panel's grid, so widgets added after a call land in the
// panel created last.
ui::Panel* painelNotasFis(QWidget* pai, QVBoxLayout* v, const char* nome, QGridLayout*& g) {
    auto* p = new ui::Panel(pai, QString::fromLatin1(nome));
    g = new QGridLayout(p);
    g->setContentsMargins(4, 2, 4, 2);
    v->addWidget(p);
    return p;
}

// An invalid date becomes an empty DateTime, so an unfilled date control never turns into a
// made-up day.
db::DateTime dataNotasFis(const QDate& d) {
    if (!d.isValid()) return db::DateTime();
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}

// The company is that of the current row in the entry list; without an open, filled list the
// result is 0.
double empresaNotasFis() {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    return l && l->MainTable.Active() && !l->MainTable.IsEmpty() ? l->MainTable.FieldByName("Empresa").asFloat() : 0;
}

} // namespace

// Only creates controls, statements and handlers. No note is read here, because nota() refuses to
// work until MainTable is set; the handlers reach the row later, from FormShow on.
TF_ItemFaturamentoDetalheNotasFiscais::TF_ItemFaturamentoDetalheNotasFiscais(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalheNotasFiscais"));
    setCaption(u("Detalhes do Acerto - Notas Fiscais"));
    resize(640, 620);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(4, 4, 4, 4);
    formLayout()->addWidget(corpo);

    cxDBRadioTipoNota = new ui::DBRadioGroup(corpo, QStringLiteral("cxDBRadioTipoNota"), u("Tipo Nota"));
    cxDBRadioTipoNota->setItems({u("Terceiro    "), u("Terceiro Complemento"), u("Própria")});
    // The codes match the captions above by position: J for third party, C for third-party
    // complement, P for own. The rest of the dialog compares against these letters.
    cxDBRadioTipoNota->setValues({QStringLiteral("J"), QStringLiteral("C"), QStringLiteral("P")});
    cxDBRadioTipoNota->setColumns(3);
    cxDBRadioTipoNota->setDataField(QStringLiteral("TIPO_NOTA"));
    v->addWidget(cxDBRadioTipoNota);

    QGridLayout* g = nullptr;
    pnlCategoria = painelNotasFis(corpo, v, "pnlCategoria", g);
    edtCategoriaNotaPropria = campoNotasFis(pnlCategoria, g, 0, 0, "Categoria Entrada", "edtCategoriaNotaPropria",
                                            "CATEGORIA_NOTA_PROPRIA");
    lblDescricaoCategoria = new ui::Label(pnlCategoria, QStringLiteral("lblDescricaoCategoria"));
    g->addWidget(lblDescricaoCategoria, 0, 2);
    pnlCategoriaComplemento = painelNotasFis(corpo, v, "pnlCategoriaComplemento", g);
    edtCategoriaComplemento = campoNotasFis(pnlCategoriaComplemento, g, 0, 0, "Categoria Entrada",
                                            "edtCategoriaComplemento", "CATEGORIA_COMPLEMENTO");
    lblDescricaoCategoriaComplemento = new ui::Label(pnlCategoriaComplemento, QStringLiteral("lblDescricaoCategoriaComplemento"));
    g->addWidget(lblDescricaoCategoriaComplemento, 0, 2);

    auto* pnlModelo = painelNotasFis(corpo, v, "pnlModelo", g);
    g->addWidget(new ui::Label(pnlModelo, {}, u("Modelo Documento")), 0, 0);
    DBLookupComboBox1 = new ui::DBLookupComboBox(pnlModelo, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setDataField(QStringLiteral("MODELO_DOCUMENTO_FISCAL"));
    g->addWidget(DBLookupComboBox1, 0, 1);
    pnlChaveAcesso = painelNotasFis(corpo, v, "pnlChaveAcesso", g);
    DBEdit10ChaveAcesso = campoNotasFis(pnlChaveAcesso, g, 0, 0, "Chave de Acesso", "DBEdit10ChaveAcesso", "CHAVE_ACESSO");

    auto* pnlNumero = painelNotasFis(corpo, v, "pnlNumero", g);
    DBEditNumero = campoNotasFis(pnlNumero, g, 0, 0, "Nr. Nota Fiscal", "DBEditNumero", "NUMERO_NOTA");
    b_NumeroNota = new ui::SpeedButton(pnlNumero, QStringLiteral("b_NumeroNota"), QStringLiteral("..."),
                                       u("Pesquisa nota fiscal de produtor"));
    g->addWidget(b_NumeroNota, 0, 2);
    DBEditEspecie = campoNotasFis(pnlNumero, g, 0, 3, "Espécie", "DBEditEspecie", "ESPECIE");
    DBEditSerie = campoNotasFis(pnlNumero, g, 0, 5, "Série", "DBEditSerie", "SERIE");

    pnlDatas = painelNotasFis(corpo, v, "pnlDatas", g);
    g->addWidget(new ui::Label(pnlDatas, {}, u("Data Emissão")), 0, 0);
    DBDateEmissao = new ui::DBDateEdit(pnlDatas, QStringLiteral("DBDateEmissao"));
    DBDateEmissao->setDataField(QStringLiteral("DATA_EMISSAO"));
    g->addWidget(DBDateEmissao, 0, 1);
    g->addWidget(new ui::Label(pnlDatas, {}, u("Data Entrada")), 0, 2);
    DBDateEntrada = new ui::DBDateEdit(pnlDatas, QStringLiteral("DBDateEntrada"));
    DBDateEntrada->setDataField(QStringLiteral("DATA_ENTRADA"));
    g->addWidget(DBDateEntrada, 0, 3);

    pnlICMS = painelNotasFis(corpo, v, "pnlICMS", g);
    DBEditAliquota = campoNotasFis(pnlICMS, g, 0, 0, "Aliquota ICMS (%)", "DBEditAliquota", "ALIQUOTA_ICMS");
    DBEditBase = campoNotasFis(pnlICMS, g, 0, 2, "Base de Cálculo", "DBEditBase", "BASE_ICMS");
    pnlTotais = painelNotasFis(corpo, v, "pnlTotais", g);
    DBEditValor = campoNotasFis(pnlTotais, g, 0, 0, "Valor Total", "DBEditValor", "VALOR");
    g->addWidget(new ui::Label(pnlTotais, {}, u("Observação")), 1, 0);
    DBMemoObservacao = new ui::DBMemo(pnlTotais, QStringLiteral("DBMemoObservacao"));
    DBMemoObservacao->setDataField(QStringLiteral("OBSERVACAO_NFE"));
    g->addWidget(DBMemoObservacao, 1, 1);

    // This title is more than decoration: cxDBRadioTipoNotaClick changes it with the note type and
    // ValidaTotalEspecies puts it in its warning.
    gbEspecies = new ui::GroupBox(corpo, QStringLiteral("gbEspecies"), u("Espécies que serão complementadas"));
    auto* ve = new QVBoxLayout(gbEspecies);
    cxGridEspecies = new ui::DBGrid(gbEspecies, QStringLiteral("cxGridEspecies"));
    cxGridEspecies->setReadOnly(true);
    // The order matters, since the footer setup and somaEspecies address columns by index: 2 is
    // the quantity and 4 the total value. Moving a column without changing those indexes would sum
    // the wrong figures.
    const std::pair<const char*, const char*> colunas[] = {{"ID_ESPECIE_GADO", "Espécie"},
                                                           {"DESCRICAO_ESPECIE", "Descrição"},
                                                           {"QUANTIDADE", "Quantidade"},
                                                           {"VALOR_UNITARIO", "Valor Unitário"},
                                                           {"VALOR_TOTAL", "Valor Total"}};
    for (const auto& [campo, titulo] : colunas) cxGridEspecies->addColumn(u(campo), u(titulo), 90);
    ve->addWidget(cxGridEspecies, 1);
    auto* botoes = new QHBoxLayout;
    ve->addLayout(botoes);
    btnNovaEspecie = new ui::SpeedButton(gbEspecies, QStringLiteral("btnNovaEspecie"), u("Novo"), u("Novo Acerto"));
    btnAlteraEspecie = new ui::SpeedButton(gbEspecies, QStringLiteral("btnAlteraEspecie"), u("Altera"), u("Altera Acerto"));
    btnExcluiEspecie = new ui::SpeedButton(gbEspecies, QStringLiteral("btnExcluiEspecie"), u("Exclui"), u("Exclui Acerto"));
    for (ui::SpeedButton* b : {btnNovaEspecie, btnAlteraEspecie, btnExcluiEspecie}) botoes->addWidget(b);
    botoes->addStretch(1);
    v->addWidget(gbEspecies, 1);

    // The document models offered.
    Q_documentoFiscal.addField("CODIGO", db::FieldType::Float);
    Q_documentoFiscal.addField("DESCRICAO", db::FieldType::String, 40);
    // This list lives in memory; its rows are added in FormShow, so the combo box has nothing to
    // offer before then.
    DS_documentoFiscal.setDataSet(&Q_documentoFiscal);
    DBLookupComboBox1->setListSource(&DS_documentoFiscal);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));

    Q_AcertoEspecieComplemento.setName("Q_AcertoEspecieComplemento");
    // The left join keeps a line whose species is no longer registered, with an empty description.
    // That description belongs to another table, so the insert and update statements below leave
    // it out.
    Q_AcertoEspecieComplemento.SQL().setText(
        "select c.*, e.descricao as descricao_especie from orbek_pec.acerto_especie_complemento c"
        "  left join orbek_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado"
        " where c.id_acerto = :ID_ACERTO::double precision"
        "   and c.id_acerto_nota_fiscal = :ID_ACERTO_NOTA_FISCAL::double precision"
        " order by c.id_acerto_especie_complemento");
    DS_AcertoEspecieComplemento.setDataSet(&Q_AcertoEspecieComplemento);
    cxGridEspecies->setDataSource(&DS_AcertoEspecieComplemento);

    cxDBRadioTipoNota->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscais::cxDBRadioTipoNotaClick);
    b_NumeroNota->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscais::b_NumeroNotaClick);
    // F3 in the number field acts as the search button. Setting the key to 0 marks it as handled.
    DBEditNumero->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_F3) return;
        k = 0;
        b_NumeroNota->Click();
    };
    // The model rule runs both when the choice changes and when the user leaves the combo box, so
    // it must give the same result when repeated.
    DBLookupComboBox1->OnChange = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscais::DBLookupComboBox1CloseUp);
    DBLookupComboBox1->OnExit = DBLookupComboBox1->OnChange;
    DBEdit10ChaveAcesso->OnExit = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscais::DBEdit10ChaveAcessoExit);
    DBEditBase->OnEnter = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscais::ValorEnter);
    // Base and total share one handler, which tells them apart by Sender.
    DBEditValor->OnEnter = DBEditBase->OnEnter;
    edtCategoriaNotaPropria->OnExit = [this](QObject*) { categoriaExit(false); };
    edtCategoriaComplemento->OnExit = [this](QObject*) { categoriaExit(true); };
    // Enter (or F3) in a category field opens its lookup.
    for (auto [campo, complemento] : {std::pair{edtCategoriaNotaPropria, false}, std::pair{edtCategoriaComplemento, true}})
        campo->OnKeyDown = [this, complemento = complemento](QObject*, int& k, Qt::KeyboardModifiers) {
            // The key is cleared before the search opens, so Enter is not processed a second time
            // as an ordinary key.
            if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_F3) return;
            k = 0;
            pesquisaCategoria(complemento);
        };
    // Line changes are collected in the cache and written through the three statements below.
    Q_AcertoEspecieComplemento.setCachedUpdates(true);
    Upd_AcertoEspecieComplemento.InsertSQL().setText(
        "insert into orbek_pec.acerto_especie_complemento (id_acerto_especie_complemento, id_acerto,"
        " id_acerto_nota_fiscal, id_especie_gado, quantidade, valor_unitario, valor_total)"
        " values (:ID_ACERTO_ESPECIE_COMPLEMENTO, :ID_ACERTO, :ID_ACERTO_NOTA_FISCAL, :ID_ESPECIE_GADO, :QUANTIDADE,"
        " :VALOR_UNITARIO, :VALOR_TOTAL)");
    // The note keys are not updated: a line can change its species and amounts but never moves to
    // another note.
    Upd_AcertoEspecieComplemento.ModifySQL().setText(
        "update orbek_pec.acerto_especie_complemento set id_especie_gado = :ID_ESPECIE_GADO, quantidade = :QUANTIDADE,"
        " valor_unitario = :VALOR_UNITARIO, valor_total = :VALOR_TOTAL"
        " where id_acerto_especie_complemento = :OLD_ID_ACERTO_ESPECIE_COMPLEMENTO");
    Upd_AcertoEspecieComplemento.DeleteSQL().setText(
        "delete from orbek_pec.acerto_especie_complemento"
        " where id_acerto_especie_complemento = :OLD_ID_ACERTO_ESPECIE_COMPLEMENTO");
    Q_AcertoEspecieComplemento.setUpdateObject(&Upd_AcertoEspecieComplemento);
    // A new line gets its own key and copies the two keys of the note being edited, which the note
    // already has from its own insert event.
    Q_AcertoEspecieComplemento.AfterInsert = [this](db::DataSet& l) {
        l.FieldByName("ID_ACERTO_ESPECIE_COMPLEMENTO").setAsFloat(ProximaSequencia("orbek_pec.sq_acerto_especie_complemento"));
        l.FieldByName("ID_ACERTO").setValue(nota().FieldByName("ID_ACERTO").value());
        l.FieldByName("ID_ACERTO_NOTA_FISCAL").setValue(nota().FieldByName("ID_ACERTO_NOTA_FISCAL").value());
    };
    cxGridEspecies->setFooterVisible(true);
    // The sum over column 4 is also data: somaEspecies reads it to compare the lines with the
    // note's value.
    for (int coluna : {2, 4}) {
        cxGridEspecies->column(coluna)->summary = ui::GridColumn::Summary::Sum;
        cxGridEspecies->column(coluna)->summaryFormat = QStringLiteral("##,###,##0.00");
    }
    // Created once and used for every line; preparaEspecie refreshes its context before it opens.
    F_EspecieComplemento = ui::create<TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento>(this);
    btnNovaEspecie->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscais::btnNovaEspecieClick);
    btnAlteraEspecie->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscais::btnAlteraEspecieClick);
    btnExcluiEspecie->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscais::btnExcluiEspecieClick);
}

void TF_ItemFaturamentoDetalheNotasFiscais::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Inside the save's transaction: the chosen producer note takes the note's model, key and
    // species, and the note gets its entry note; a refused save leaves both as they were.
    OnCommit = [this](bool Exclusao) {
        // Deleting has neither a producer note to update nor an entry note to create.
        if (Exclusao) return;
        db::Query& n = nota();
        // The key is passed on only if its panel is in use; otherwise an empty text goes.
        // isHidden() tells whether the panel itself was hidden, whereas isVisible() would also be
        // false while the whole dialog is not on screen.
        AtualizaNotaFiscalProdutor(n.FieldByName("ID_NOTA_FISCAL_PRODUTOR").value(),
                                   ModeloOuPadrao(n.FieldByName("MODELO_DOCUMENTO_FISCAL").value()),
                                   !pnlChaveAcesso->isHidden() ? AparaTexto(n.FieldByName("CHAVE_ACESSO").asString())
                                                               : std::string(),
                                   n.FieldByName("ESPECIE").asString());
        GeraAcertoNotaFiscal(n.FieldByName("ID_ACERTO").asFloat(), n.FieldByName("ID_ACERTO_NOTA_FISCAL").asFloat());
    };
}

// Single way to the row being edited. It throws a refusal instead of following a null MainTable,
// and the cast relies on the caller having handed over a db::Query, as the items screen does.
db::Query& TF_ItemFaturamentoDetalheNotasFiscais::nota() const {
    if (!MainTable) throw Refusal("As Notas Fiscais do Acerto precisam do Detalhe do Acerto aberto.");
    return *static_cast<db::Query*>(MainTable);
}

std::string TF_ItemFaturamentoDetalheNotasFiscais::tipo() const { return nota().FieldByName("TIPO_NOTA").asString(); }

// Moves only a browsing row to edit mode. A row already in insert or edit state is left alone, so
// handlers can call it before any write.
void TF_ItemFaturamentoDetalheNotasFiscais::editaNota() {
    db::Query& n = nota();
    if (n.State() == db::DataSetState::Browse) n.Edit();
}

// No footer value counts as 0. Lines of 100.00 and 250.50 give 350.50, the figure the note's value
// is checked against.
double TF_ItemFaturamentoDetalheNotasFiscais::somaEspecies() {
    // The footer sum of "Valor Total".
    return cxGridEspecies->summaryValue(4).value_or(0);
}

// Prepares the dialog each time it opens: flags, locked or open controls, proposed category, model
// list, layout for the note type and, last, the species lines.
void TF_ItemFaturamentoDetalheNotasFiscais::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Both flags belong to one showing. Left over from an earlier one, they would skip the checks
    // on closing or the save that must precede the first species line.
    SaidaSemGravar = false;
    NotaGravadaParaEspecies = false;
    db::Query& n = nota();
    const bool inserindo = n.State() == db::DataSetState::Insert;
    // Controls are open only while a note is being inserted; an existing note is shown locked. The
    // exit button is left out of the loop and enabled below, so the dialog can be left in either
    // case.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != B_Sair && ui::controlBase(w)) w->setEnabled(inserindo);
    B_Sair->setEnabled(true);
    // A new note starts with the category chosen on the settlement screen; an empty one there
    // becomes null, not 0.
    if (TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe; r && inserindo) {
        n.FieldByName("CATEGORIA_NOTA_PROPRIA").setValue(r->edtCategoriaEntrada->Value() ? db::Value(r->edtCategoriaEntrada->asFloat())
                                                                                           : db::Value());
        n.FieldByName("DESCRICAO_CATEGORIA").setAsString(r->lblDescricaoCategoria->text().toStdString());
        lblDescricaoCategoria->setText(r->lblDescricaoCategoria->text());
    }
    // Filled only while the list is closed, so showing the same dialog again does not add the
    // models twice.
    if (!Q_documentoFiscal.Active()) {
        Q_documentoFiscal.CreateDataSet();
        const std::pair<double, const char*> modelos[] = {{1, "1B - Nota Fiscal Avulsa"},
                                                          {4, "04 - Nota Fiscal de Produtor"},
                                                          {5, "55 - Nota Fiscal Eletrônica"},
                                                          {6, "01 - Nota Fiscal Modelo 1"}};
        for (const auto& [codigo, descricao] : modelos) Q_documentoFiscal.AppendRecord({db::Value(codigo), db::Value(descricao)});
        DBLookupComboBox1->reload();
    }
    // Called by hand because no click happens on opening: it brings panels and proposed values in
    // line with the type the row already has.
    cxDBRadioTipoNotaClick(cxDBRadioTipoNota);
    // A parameter change takes effect on reopening, hence the close first. A new note has a fresh
    // key and so starts without lines.
    Q_AcertoEspecieComplemento.Close();
    Q_AcertoEspecieComplemento.ParamByName("ID_ACERTO").setValue(n.FieldByName("ID_ACERTO").value());
    Q_AcertoEspecieComplemento.ParamByName("ID_ACERTO_NOTA_FISCAL").setValue(n.FieldByName("ID_ACERTO_NOTA_FISCAL").value());
    Q_AcertoEspecieComplemento.Open();
}

// Works in two stages. The layout part applies to any note; from the state test on, values are
// written, which needs a row in insert or edit state.
void TF_ItemFaturamentoDetalheNotasFiscais::cxDBRadioTipoNotaClick(QObject*) {
    db::Query& n = nota();
    const std::string t = tipo();
    // Anything other than C or P is treated as third party, so an empty type gets the same layout
    // as J.
    const bool terceiro = t != "C" && t != "P";
    // A third-party note takes its number, series and amounts from the chosen producer note, so
    // they cannot be typed and the search button is shown instead.
    for (ui::DBEdit* e : {DBEditNumero, DBEditSerie, DBEditAliquota, DBEditBase}) e->setReadOnly(terceiro);
    DBEditValor->setReadOnly(terceiro);
    b_NumeroNota->setVisible(terceiro);
    gbEspecies->setVisible(false);
    pnlCategoria->setVisible(false);
    pnlCategoriaComplemento->setVisible(false);
    gbEspecies->setTitle(u("Espécies que serão complementadas"));
    // Undoes what an earlier choice of own note left behind, which hides this panel and disables
    // these fields.
    pnlICMS->setVisible(true);
    for (ui::DBEdit* e : {DBEditNumero, DBEditSerie, DBEdit10ChaveAcesso}) e->setEnabled(true);
    // A saved note that is merely being viewed stops here; going on would try to clear its values.
    if (n.State() == db::DataSetState::Browse) return;
    // Empties number, series and amounts, so figures from the previously selected type do not stay
    // on a note of another type.
    const auto limpa = [&n] {
        for (const char* c : {"SERIE", "NUMERO_NOTA", "VALOR", "BASE_ICMS", "ALIQUOTA_ICMS"})
            n.FieldByName(c).setValue(db::Value());
    };
    if (terceiro) {
        DBEditEspecie->setEnabled(false);
        pnlDatas->setVisible(false);
        limpa();
        pnlChaveAcesso->setVisible(false);
        DBLookupComboBox1->setEnabled(true);
    } else {
        if (TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe) {
            // Emission and entry dates are proposed from the settlement screen, and a date not
            // filled in there becomes null.
            n.FieldByName("DATA_EMISSAO").setValue(r->cxDateEdit1->Date().isValid() ? db::Value(dataNotasFis(r->cxDateEdit1->Date()))
                                                                                      : db::Value());
            n.FieldByName("DATA_ENTRADA").setValue(r->cxDateEdit2->Date().isValid() ? db::Value(dataNotasFis(r->cxDateEdit2->Date()))
                                                                                      : db::Value());
        }
        // Complement and own notes start from model 4. The call after it applies the model's key
        // and species rule to a complement; for an own note it returns at once.
        n.FieldByName("MODELO_DOCUMENTO_FISCAL").setAsFloat(4);
        DBLookupComboBox1CloseUp(DBLookupComboBox1);
        if (t == "C") {
            DBEditEspecie->setEnabled(true);
            pnlCategoriaComplemento->setVisible(true);
            // The company's category is proposed only if none is set, so switching types back and
            // forth keeps the one the user chose.
            if (n.FieldByName("CATEGORIA_COMPLEMENTO").isNull()) {
                try {
                    const db::Value c = BuscaCampo("orbek_pec.parametros", "CATEGORIA_COMPLEMENTO", "CODIGO_EMPRESA",
                                                   TextoSql(), db::Value(empresaNotasFis()));
                    if (!c.isNullOrEmpty()) {
                        n.FieldByName("CATEGORIA_COMPLEMENTO").setValue(c);
                        // Setting the field in code triggers no exit event, so the description is
                        // looked up here.
                        categoriaExit(true);
                    }
                } catch (const std::exception&) {
                    // No proposal: the user types the category.
                }
            }
        } else {
            DBEditEspecie->setEnabled(false);
        }
        pnlDatas->setVisible(true);
        pnlTotais->setVisible(true);
        limpa();
        // Comes after the model rule and overrides it: the key panel is shown but locked until
        // another model is chosen.
        pnlChaveAcesso->setVisible(true);
        DBEdit10ChaveAcesso->setEnabled(false);
        DBLookupComboBox1->setEnabled(true);
        gbEspecies->setVisible(true);
    }
    // Has to follow the clearing above, which would otherwise wipe the number and series proposed
    // here.
    if (t == "P") {
        if (TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe) {
            const TNotaEntrada proxima = r->proximoNumeroNotaEntradaEspecieSerie();
            n.FieldByName("ESPECIE").setAsString(proxima.especie);
            n.FieldByName("SERIE").setAsString(proxima.serie);
            n.FieldByName("NUMERO_NOTA").setAsFloat(proxima.numero_nota);
        }
        gbEspecies->setTitle(u("Itens"));
        pnlCategoria->setVisible(true);
        n.FieldByName("MODELO_DOCUMENTO_FISCAL").setAsFloat(5);
        // Replaces the species proposed a few lines earlier: an own note always ends up as "NFe"
        // with model 5, keeping only the proposed series and number.
        n.FieldByName("ESPECIE").setAsString("NFe");
        // Number, series and key of an own note are not for the user to type.
        for (ui::DBEdit* e : {DBEditNumero, DBEditSerie, DBEdit10ChaveAcesso}) e->setEnabled(false);
        pnlICMS->setVisible(false);
    }
    // An own note has its number field disabled, so the focus goes to the category; the other
    // types go to the number.
    if (pnlCategoria->isVisible() && edtCategoriaNotaPropria->isEnabled())
        edtCategoriaNotaPropria->setFocus();
    else if (DBEditNumero->isEnabled())
        DBEditNumero->setFocus();
}

// Applies the rule of the chosen document model to key and species. It concerns J and C notes
// only, since an own note has its model fixed, and it writes nothing to a row in browse state.
void TF_ItemFaturamentoDetalheNotasFiscais::DBLookupComboBox1CloseUp(QObject*) {
    const std::string t = tipo();
    if (t != "J" && t != "C") return;
    db::Query& n = nota();
    if (n.State() == db::DataSetState::Browse) return;
    const RegraModeloNota r = RegraModeloDocumento(ModeloOuPadrao(n.FieldByName("MODELO_DOCUMENTO_FISCAL").value()), t == "J",
                                                   ChaveAcessoNotaProdutor);
    pnlChaveAcesso->setVisible(r.ChaveVisivel);
    DBEdit10ChaveAcesso->setEnabled(r.ChaveVisivel);
    // Three outcomes: no key in the rule leaves the field as it is, an empty one stores null, and
    // a filled one is written.
    if (r.Chave) n.FieldByName("CHAVE_ACESSO").setValue(r.Chave->empty() ? db::Value() : db::Value(*r.Chave));
    n.FieldByName("ESPECIE").setAsString(r.Especie);
    if (r.ChaveVisivel && DBEdit10ChaveAcesso->isVisible()) DBEdit10ChaveAcesso->setFocus();
}

// Lets the user pick a producer note and copies its data into the row. The row is put in edit mode
// first because both outcomes, a choice or none, write to it.
void TF_ItemFaturamentoDetalheNotasFiscais::b_NumeroNotaClick(QObject*) {
    db::Query& n = nota();
    editaNota();
    TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe;
    // Without an open settlement the search runs with order 0.
    const double ordem = r && r->Q_Acerto.Active() ? r->Q_Acerto.FieldByName("ID_ORDEM_COMPRA_GADO").asFloat() : 0;
    db::Value escolhido;
    if (F_PesquisaGlobal5) escolhido = F_PesquisaGlobal5->Open(SqlPesquisaNotaProdutorAcerto(ordem), 8, 3, 1, pgWordSearch);
    // Leaving the search without a choice resets what a previous pick had filled: texts become
    // null and amounts 0.
    if (escolhido.isNullOrEmpty()) {
        for (const char* c : {"NUMERO_NOTA", "ESPECIE", "SERIE"}) n.FieldByName(c).setValue(db::Value());
        for (const char* c : {"BASE_ICMS", "ALIQUOTA_ICMS", "VALOR"}) n.FieldByName(c).setAsFloat(0);
        return;
    }
    db::Query p;
    // The search returns just the key, so the full row is read here. If it no longer exists, the
    // note stays unchanged.
    p.SQL().setText("select * from orbek_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = :ID::double precision");
    p.ParamByName("ID").setValue(escolhido);
    p.Open();
    if (p.IsEmpty()) return;
    n.FieldByName("ID_NOTA_FISCAL_PRODUTOR").setValue(p.FieldByName("ID_NOTA_FISCAL_PRODUTOR").value());
    n.FieldByName("NUMERO_NOTA").setValue(p.FieldByName("NUMERO_NOTA_FISCAL_PRODUTOR").value());
    n.FieldByName("SERIE").setValue(p.FieldByName("SERIE").value());
    n.FieldByName("BASE_ICMS").setValue(p.FieldByName("BASE_CALCULO_ICMS").value());
    n.FieldByName("ALIQUOTA_ICMS").setValue(p.FieldByName("ALIQUOTA_ICMS").value());
    n.FieldByName("VALOR").setValue(p.FieldByName("VALOR_TOTAL").value());
    n.FieldByName("ESPECIE").setValue(p.FieldByName("ESPECIE").value());
    // A producer note without a model gets the default one, so the rule applied below always has a
    // model to work with.
    n.FieldByName("MODELO_DOCUMENTO_FISCAL").setAsFloat(ModeloOuPadrao(p.FieldByName("MODELO_DOCUMENTO_FISCAL").value()));
    n.FieldByName("DATA_EMISSAO").setValue(p.FieldByName("DATA_EMISSAO").value());
    n.FieldByName("DATA_ENTRADA").setValue(p.FieldByName("DATA_ENTRADA").value());
    // Must be stored before the call below, because the model rule reads the key from this global
    // and would otherwise use that of an earlier pick.
    ChaveAcessoNotaProdutor = p.FieldByName("CHAVE_ACESSO").asString();
    DBLookupComboBox1->setEnabled(true);
    DBLookupComboBox1CloseUp(DBLookupComboBox1);
}

// Checks the typed key when the user leaves the field and fills the note from it. An empty key
// passes, as not every model has one.
void TF_ItemFaturamentoDetalheNotasFiscais::DBEdit10ChaveAcessoExit(QObject*) {
    db::Query& n = nota();
    const std::string chave = AparaTexto(n.FieldByName("CHAVE_ACESSO").asString());
    if (chave.empty()) return;
    // The key is also checked against the emission date, so that date should be filled before the
    // key is typed.
    const std::string erros = ErrosFormaChave(chave, dataNotasFis(DBDateEmissao->Date()));
    if (!erros.empty()) {
        ui::error(u(erros));
        DBEdit10ChaveAcesso->setFocus();
        // Ends the handler here, so the fields below are never filled from a malformed key.
        Abort();
    }
    editaNota();
    // Read only after the form check has passed. Series and number then come from the key and
    // replace whatever was in the row.
    const DadosChaveAcesso d = LeChaveAcesso(chave);
    n.FieldByName("MODELO_DOCUMENTO_FISCAL").setAsFloat(5);
    n.FieldByName("SERIE").setAsString(d.Serie);
    n.FieldByName("NUMERO_NOTA").setAsFloat(d.Numero);
    n.FieldByName("ESPECIE").setAsString("NFe");
}

// Copies the note's context into the line dialog. That dialog is reused and the type or category
// may have changed since the last line, so this must run before each opening.
void TF_ItemFaturamentoDetalheNotasFiscais::preparaEspecie() {
    const db::Query& n = nota();
    F_EspecieComplemento->TipoNota = tipo();
    F_EspecieComplemento->CategoriaNota = n.FieldByName("CATEGORIA_NOTA_PROPRIA").asFloat();
    F_EspecieComplemento->IdAcerto = n.FieldByName("ID_ACERTO").asFloat();
    F_EspecieComplemento->Empresa = empresaNotasFis();
}

void TF_ItemFaturamentoDetalheNotasFiscais::btnNovaEspecieClick(QObject*) {
    if (!btnNovaEspecie->isEnabled()) return;
    db::Query& n = nota();
    // The save happens once per showing: after it the flag is set, and further lines are added
    // without saving the note again.
    if (n.State() != db::DataSetState::Browse && !NotaGravadaParaEspecies) {
        // The lines point at the note: the note is saved first (its checks, its entry note).
        Grava();
        // Returns the note to edit mode, so its value can still be adjusted while lines are added.
        n.Edit();
        // Set after the save, so a refused save leaves it false and the next click tries again.
        NotaGravadaParaEspecies = true;
    }
    preparaEspecie();
    F_EspecieComplemento->NovoRegistro(Q_AcertoEspecieComplemento);
}

// Without an open list holding at least one line there is nothing to change, and the click is
// ignored.
void TF_ItemFaturamentoDetalheNotasFiscais::btnAlteraEspecieClick(QObject*) {
    if (!btnAlteraEspecie->isEnabled() || !Q_AcertoEspecieComplemento.Active() || Q_AcertoEspecieComplemento.IsEmpty())
        return;
    preparaEspecie();
    F_EspecieComplemento->AlteraRegistro(Q_AcertoEspecieComplemento);
}

// Same conditions as changing a line: the deletion needs a current row.
void TF_ItemFaturamentoDetalheNotasFiscais::btnExcluiEspecieClick(QObject*) {
    if (!btnExcluiEspecie->isEnabled() || !Q_AcertoEspecieComplemento.Active() || Q_AcertoEspecieComplemento.IsEmpty())
        return;
    ExcluiRegistro(Q_AcertoEspecieComplemento, true, ui::mrNone);
}

void TF_ItemFaturamentoDetalheNotasFiscais::ValorEnter(QObject* Sender) {
    // Entering the base or total of a complement or own note while it is 0 proposes the value the
    // settlement's complement should have; the user may change it.
    TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe;
    db::Query& n = nota();
    // J notes are left out because their amounts come from the producer note.
    if (!r || !n.Active() || n.IsEmpty() || n.FieldByName("TIPO_NOTA").asString() == "J") return;
    const char* campo = Sender == DBEditBase ? "BASE_ICMS" : "VALOR";
    // A value already present is respected: 1500 stays as typed, while 0 is replaced by the
    // suggestion.
    if (n.FieldByName(campo).asFloat() != 0) return;
    const double sugerido = r->vValorsugeridoNFComplemento(n.FieldByName("ID_ACERTO").asFloat());
    editaNota();
    n.FieldByName(campo).setAsFloat(sugerido);
}

void TF_ItemFaturamentoDetalheNotasFiscais::pesquisaCategoria(bool Complemento) {
    if (!F_PesquisaGlobal5) return;
    // The two lists differ: a complement takes active categories marked for complement notes, an
    // own note takes active ones with visibility 'F'. Through nvl a null mark counts as 0, so a
    // category with no active mark is not offered.
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        Complemento ? "select sequencial_categoria_entrada as \"Código\", descricao as \"Descrição\""
                      "  from orbek_mat.categoria_nota_entrada where nvl(nota_complemento, 0) = 1 and nvl(ativa, 0) = 1"
                    : "select sequencial_categoria_entrada as \"Código\", descricao as \"Descrição\","
                      " nvl(nota_complemento, 0) as \"Categoria NF Complemento\""
                      "  from orbek_mat.categoria_nota_entrada where visibilidade = 'F' and nvl(ativa, 0) = 1",
        1, 2, 1, pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    editaNota();
    nota().FieldByName(Complemento ? "CATEGORIA_COMPLEMENTO" : "CATEGORIA_NOTA_PROPRIA").setValue(escolhido);
    // Choosing from the search does not fire the field's exit event, so the description is filled
    // by this call.
    categoriaExit(Complemento);
}

// Looks up the description of the category, typed or chosen. Its conditions repeat those of
// pesquisaCategoria and must change together with them, or a category offered by the search would
// show no description.
void TF_ItemFaturamentoDetalheNotasFiscais::categoriaExit(bool Complemento) {
    db::Query& n = nota();
    const db::Field& f = n.FieldByName(Complemento ? "CATEGORIA_COMPLEMENTO" : "CATEGORIA_NOTA_PROPRIA");
    if (f.isNull() || f.asFloat() == 0) return;
    db::Query q;
    q.SQL().setText(Complemento ? "select descricao from orbek_mat.categoria_nota_entrada"
                                  " where nvl(nota_complemento, 0) = 1 and nvl(ativa, 0) = 1"
                                  "   and sequencial_categoria_entrada = :C::double precision"
                                : "select descricao from orbek_mat.categoria_nota_entrada"
                                  " where visibilidade = 'F' and nvl(ativa, 0) = 1"
                                  "   and sequencial_categoria_entrada = :C::double precision");
    q.ParamByName("C").setAsFloat(f.asFloat());
    q.Open();
    // A code outside the allowed list gives an empty description; the code itself is not removed
    // from the row.
    const std::string d = q.IsEmpty() ? std::string() : q.Fields(0).asString();
    // The description is stored only in a row that accepts changes, while the label is updated for
    // a saved note as well.
    if (n.State() != db::DataSetState::Browse)
        n.FieldByName(Complemento ? "DESC_CATEGORIA_COMPLEMENTO" : "DESCRICAO_CATEGORIA").setAsString(d);
    (Complemento ? lblDescricaoCategoriaComplemento : lblDescricaoCategoria)->setText(u(d));
}

// Compares the note's value with the footer sum of its lines, leaving to the rule what a type or
// an empty list requires. It warns and returns false instead of throwing, so both saving and
// closing can simply stop.
bool TF_ItemFaturamentoDetalheNotasFiscais::ValidaTotalEspecies() {
    db::Query& n = nota();
    const bool linhas = Q_AcertoEspecieComplemento.Active() && !Q_AcertoEspecieComplemento.IsEmpty();
    if (TotalEspeciesConfere(tipo(), n.FieldByName("VALOR").asFloat(), linhas, somaEspecies())) return true;
    ui::warning(u(MensagemTotalEspecies(gbEspecies->title().toStdString())), u("Atenção"));
    return false;
}

// Checks come before any write: first the species total, then the dates of a complement. A refusal
// at any step leaves the dialog open with the row as it was.
void TF_ItemFaturamentoDetalheNotasFiscais::B_GravaClick(QObject*) {
    if (!ValidaTotalEspecies()) return;
    db::Query& n = nota();
    if (tipo() == "C") {
        const db::Field& emissao = n.FieldByName("DATA_EMISSAO");
        const db::Field& entrada = n.FieldByName("DATA_ENTRADA");
        // Compared only when both dates are filled. Entry on the 9th with emission on the 10th is
        // refused, while the same day for both passes.
        if (!emissao.isNull() && !entrada.isNull() && entrada.asDateTime().serial() < emissao.asDateTime().serial())
            throw Refusal("Data da Emissão é maior do que a data de Entrada! ");
    }
    // The producer note's model, key and species are written by the save's transaction (OnCommit).
    ExecutaOnExit();
    // If the save throws, Close() is not reached and the user can correct the note.
    Grava();
    Close();
}

// Leaves without saving: the pending row and its cached changes are discarded. The flag must be
// set before Close(), because FormClose reads it to skip its checks and its own save.
void TF_ItemFaturamentoDetalheNotasFiscais::B_SairClick(QObject*) {
    db::Query& n = nota();
    if (n.State() != db::DataSetState::Browse) n.Cancel();
    n.CancelUpdates();
    SaidaSemGravar = true;
    Close();
}

void TF_ItemFaturamentoDetalheNotasFiscais::B_NovoClick(QObject* Sender) {
    TF_DetailGrid5::B_NovoClick(Sender);
    // The base class has started a new row by now, and the layout must follow the type that row
    // begins with.
    cxDBRadioTipoNotaClick(cxDBRadioTipoNota);
}

// Closing by any way other than the exit button still has to pass the total check, and a mismatch
// keeps the dialog open.
void TF_ItemFaturamentoDetalheNotasFiscais::FormClose(QObject*, ui::CloseAction& Action) {
    if (SaidaSemGravar) return;
    if (!ValidaTotalEspecies()) {
        Action = ui::CloseAction::None;
        return;
    }
    db::Query& n = nota();
    // A pending complement or own note is saved on closing. A pending J note is not; when the
    // dialog was opened from the items screen, that screen cancels it afterwards.
    if (tipo() != "J" && n.State() != db::DataSetState::Browse) {
        try {
            Grava();
        } catch (...) {
            // Set before the error goes on, so a failed save keeps the dialog open and the typed
            // data is not lost.
            Action = ui::CloseAction::None;
            throw;
        }
    }
}

} // namespace orbek
