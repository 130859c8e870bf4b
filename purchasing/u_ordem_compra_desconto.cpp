/*
 * Fills an order's own discount table through two dialogs: one copies the company rows matching up
 * to four filters, the other edits a single row of the grid form's dataset. In both, leaving a
 * code field looks up its description and an unknown code aborts the exit; the lookup buttons
 * store the chosen code and call that same exit handler, so typed and picked codes share one path.
 * The bulk dialog needs Empresa and IdOrdemCompra set beforehand and inserts its rows in one
 * transaction. The row dialog unlocks its key fields only while MainTable is in Insert state.
 */
#include "purchasing/u_ordem_compra_desconto.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_itens_regras.h"

#include <QGridLayout>

namespace orbek {

namespace {

using ui::u;


// Label text of a bulk filter whose value is zero or below. The row dialog writes its own literal
// without the trailing space, so the two texts do not compare equal.
const char* const kTodas = "< Todas > ";

// The lookups of both dialogs (word-search style, code and description ordered by description).
db::Value pesquisa(const std::string& sql, const ParametrosPesquisa& parametros = {}) {
    // One global search form is created on first use, without an owner, and reused by later
    // lookups of both dialogs.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    return F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "Descrição", parametros);
}

const char* const kSqlEspecie = "/*PRG# 8968*/ select id_especie_gado \"Código\", descricao \"Descrição\" "
                                "from orbek_pec.especie_gado";
const char* const kSqlTipificacao = "/*PRG# 8968*/ select id_tipificacao_gado \"Código\", descricao \"Descrição\" "
                                    "from orbek_pec.tipificacao_gado";
const char* const kSqlQualidade = "/*PRG# 8968*/ select id_qualidade_carcaca \"Código\", descricao \"Descrição\" "
                                  "from orbek_pec.qualidade_carcaca";
// A species of zero or below switches the species condition off: ESPECIE = 0 lists all classes of
// the company, ESPECIE = 3 only those of species 3. The company condition applies in both cases.
const char* const kSqlClassificacao =
    "/*PRG# 8968*/ select id_classificacao_pesagem \"Código\", descricao \"Descrição\", peso_inicial \"Peso Inicial\", "
    "peso_final \"Peso Final\" from orbek_pec.classificacao_pesagem "
    "where codigo_empresa = :EMPRESA::double precision "
    "and (:ESPECIE::double precision <= 0 or id_especie_gado = :ESPECIE::double precision)";

// The register each key reads its description from.
struct Registro {
    // Both names are passed as text to BuscaCampo together with DESCRICAO, so a register added
    // here must have a column of that name.
    const char* tabela;
    const char* chave;
};
// These four live at namespace scope because the exit handlers keep pointers to them in their
// lookup tables.
constexpr Registro kEspecie{"orbek_pec.especie_gado", "ID_ESPECIE_GADO"};
constexpr Registro kClassificacao{"orbek_pec.classificacao_pesagem", "ID_CLASSIFICACAO_PESAGEM"};
constexpr Registro kTipificacao{"orbek_pec.tipificacao_gado", "ID_TIPIFICACAO_GADO"};
constexpr Registro kQualidade{"orbek_pec.qualidade_carcaca", "ID_QUALIDADE_CARCACA"};

// Callers take a null result as "no such code" and abort on it. The key goes in as text, hence the
// formatting of the number.
db::Value descricao(const Registro& r, double codigo) {
    return BuscaCampo(r.tabela, "DESCRICAO", r.chave, {}, db::formatFloat(codigo));
}

// F3 in a code edit presses its lookup button when that button is enabled.
ui::KeyEvent f3(ui::SpeedButton* botao) {
    // The handler keeps the raw button pointer, so the button must already exist when this is
    // called and must live as long as the edit. Clearing the key marks F3 as consumed; with a
    // disabled button the key passes through untouched, which keeps locked keys locked from the
    // keyboard too.
    return [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && botao->isEnabled()) {
            key = 0;
            botao->Click();
        }
    };
}

// Object names are plain ASCII and go through fromLatin1; the hint carries accents and must go
// through u() to be shown correctly.
ui::SpeedButton* botaoPesquisa(QWidget* pai, const char* nome, const char* dica) {
    return new ui::SpeedButton(pai, QString::fromLatin1(nome), QStringLiteral("..."), u(dica));
}

} // namespace

// ---- Adding company rows by filters ----

TF_OrdemCompraDetalheInsereTabelaDesconto::TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* Owner)
    : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheInsereTabelaDesconto"));
    setCaption(u("Ordem Compra Inserir Tabela Desconto"));
    resize(560, 300);
    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    lblEmpresa = new ui::Label(corpo, QStringLiteral("lblEmpresa"));
    g->addWidget(new ui::Label(corpo, {}, u("Empresa")), 0, 0);
    g->addWidget(lblEmpresa, 0, 1, 1, 3);
    int linha = 1;
    // Builds one filter row and stores its widgets in the members passed by reference. FiltroExit
    // later recognises a filter by that edit's address, so a filter added here also needs an entry
    // there. The call order is the order on screen.
    auto filtro = [&](const char* titulo, const char* nomeEdit, const char* nomeBotao, const char* nomeRotulo,
                      const char* dica, ui::NumberEdit*& edit, ui::SpeedButton*& botao, ui::Label*& rotulo) {
        edit = new ui::NumberEdit(corpo, QString::fromLatin1(nomeEdit));
        edit->setDecimals(0);
        edit->setFixedWidth(80);
        botao = botaoPesquisa(corpo, nomeBotao, dica);
        rotulo = new ui::Label(corpo, QString::fromLatin1(nomeRotulo));
        g->addWidget(new ui::Label(corpo, {}, u(titulo)), linha, 0);
        g->addWidget(edit, linha, 1);
        g->addWidget(botao, linha, 2);
        g->addWidget(rotulo, linha, 3);
        edit->OnExit = ui::handler(this, &TF_OrdemCompraDetalheInsereTabelaDesconto::FiltroExit);
        // Must follow the creation of the button, since f3 copies the pointer at this moment.
        edit->OnKeyDown = f3(botao);
        ++linha;
    };
    filtro("Espécie", "edtEspecie", "btnEspecie", "lblEspecie", "Pesquisa Espécie", edtEspecie, btnEspecie, lblEspecie);
    filtro("Classificação", "edtClassificacao", "btnClassificacao", "lblClassificacao", "Pesquisa Classificação",
           edtClassificacao, btnClassificacao, lblClassificacao);
    filtro("Tipificação", "edtTipificacao", "btnTipificacao", "lblTipificacao", "Pesquisa Tipificação", edtTipificacao,
           btnTipificacao, lblTipificacao);
    filtro("Qualidade", "edtQualidade", "btnQualidade", "lblQualidade", "Pesquisa Qualidade", edtQualidade,
           btnQualidade, lblQualidade);
    ProgressBar1 = new QProgressBar(corpo);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The four filters took rows 1 to 4, so the bar lands on row 5 and the increment leaves row 6
    // for the confirm button.
    g->addWidget(ProgressBar1, linha++, 0, 1, 4);
    btnConfirma = new ui::Button(corpo, QStringLiteral("btnConfirma"), u("&Confirma"));
    g->addWidget(btnConfirma, linha, 3, Qt::AlignRight);
    g->setColumnStretch(3, 1);
    formLayout()->addWidget(corpo, 1);

    using T = TF_OrdemCompraDetalheInsereTabelaDesconto;
    btnConfirma->OnClick = ui::handler(this, &T::btnConfirmaClick);
    btnEspecie->OnClick = ui::handler(this, &T::btnEspecieClick);
    btnClassificacao->OnClick = ui::handler(this, &T::btnClassificacaoClick);
    btnTipificacao->OnClick = ui::handler(this, &T::btnTipificacaoClick);
    btnQualidade->OnClick = ui::handler(this, &T::btnQualidadeClick);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    setActiveControl(edtEspecie);
    const db::Value nome = BuscaCampo("orbek_fis.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, db::formatFloat(Empresa));
    const int codigo = static_cast<int>(Empresa);
    // Pads the company code to two digits, so company 7 reads "07 - name". The number is
    // substituted first and the name last, so a percent sign in the name is not taken for a
    // placeholder.
    lblEmpresa->setText(QStringLiteral("%1 - %2").arg(codigo, 2, 10, QLatin1Char('0')).arg(u(nome.toString())));
    ProgressBar1->setValue(0);
}

// Serves all four filters: the sender's address picks the register and the label, and a sender
// outside the table changes nothing.
void TF_OrdemCompraDetalheInsereTabelaDesconto::FiltroExit(QObject* Sender) {
    const std::pair<ui::NumberEdit*, std::pair<const Registro*, ui::Label*>> filtros[] = {
        {edtEspecie, {&kEspecie, lblEspecie}},
        {edtClassificacao, {&kClassificacao, lblClassificacao}},
        {edtTipificacao, {&kTipificacao, lblTipificacao}},
        {edtQualidade, {&kQualidade, lblQualidade}},
    };
    for (const auto& [edit, destino] : filtros) {
        if (edit != Sender) continue;
        const double valor = edit->asFloat();
        // Zero or below needs no register lookup and is a valid way to leave the filter.
        if (valor <= 0) {
            destino.second->setText(u(kTodas));
            return;
        }
        const db::Value d = descricao(*destino.first, valor);
        // Written before the null test, so the previous code's description does not stay beside an
        // unknown code.
        destino.second->setText(u(d.toString()));
        if (d.isNull()) Abort();  // an unknown code keeps the focus on its filter
        return;
    }
}

namespace {
void escolhe(ui::NumberEdit* edit, const db::Value& v, TF_OrdemCompraDetalheInsereTabelaDesconto& d) {
    // Nothing chosen: the filter and its label stay as they were.
    if (v.isNull()) return;
    edit->setValue(v.toDouble());
    // Called directly so that the label follows the picked code without waiting for the user to
    // leave the field.
    d.FiltroExit(edit);
}
} // namespace

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnEspecieClick(QObject*) {
    escolhe(edtEspecie, pesquisa(kSqlEspecie), *this);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick(QObject*) {
    // The class list is narrowed by species, so the species has to be filled in first.
    if (!edtEspecie->Value()) {
        ui::warning(u("É necessário informar a Espécie Gado!"));
        setActiveControl(edtEspecie);
        return;
    }
    escolhe(edtClassificacao,
            pesquisa(kSqlClassificacao, {{"EMPRESA", Empresa}, {"ESPECIE", edtEspecie->asFloat()}}), *this);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnTipificacaoClick(QObject*) {
    escolhe(edtTipificacao, pesquisa(kSqlTipificacao), *this);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnQualidadeClick(QObject*) {
    escolhe(edtQualidade, pesquisa(kSqlQualidade), *this);
}

// Opens the matching rows, asks with their count, then inserts them one by one. With no match, or
// with any answer but Yes, nothing is written and the dialog stays open so the filters can be
// changed.
void TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick(QObject*) {
    db::Query q;
    FiltroTabelaDesconto f;
    f.Empresa = Empresa;
    f.Especie = edtEspecie->asFloat();
    f.Classificacao = edtClassificacao->asFloat();
    f.Tipificacao = edtTipificacao->asFloat();
    f.Qualidade = edtQualidade->asFloat();
    AbreTabelaDescontoFiltro(q, IdOrdemCompra, f);
    if (q.IsEmpty()) {
        ui::warning(u("Não existem registros a serem gerado(s)."));
        return;
    }
    const int n = q.RecordCount();
    if (ui::confirm(u("Existem " + std::to_string(n) + " registro(s) a ser(em) gerados. Deseja continuar?"),
                    ui::mbYesNo) != ui::mrYes)
        return;
    // All the rows or none: a failure in the middle leaves the order's table as it was.
    db::Database& banco = *q.database();
    // A transaction already open belongs to the caller: this method then neither commits nor rolls
    // back, and the rethrown exception tells the caller to decide. Otherwise it opens and ends its
    // own. InsereTabelaDescontoLinha must write through this same connection to be covered.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        // The range is the row count, so 40 rows move the bar from 0 to 40, one step after each
        // insert.
        ProgressBar1->setRange(0, n);
        ProgressBar1->setValue(0);
        int feitos = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            InsereTabelaDescontoLinha(IdOrdemCompra, q["ID_TABELA_DESCONTO"].asFloat());
            ProgressBar1->setValue(++feitos);
        }
        if (propria) banco.Commit();
    } catch (...) {
        // The state is tested again because the failure may have come from the commit or may
        // already have ended the transaction.
        if (propria && banco.InTransaction()) banco.Rollback();
        ProgressBar1->setValue(0);
        // Rethrown so the error is not swallowed; it also skips the Close below, leaving the
        // dialog open after a failure.
        throw;
    }
    Close();
}

// ---- One row of the order's copy ----

TF_TabelaDescontoDetalhe::TF_TabelaDescontoDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_TabelaDescontoDetalhe"));
    setCaption(u("Tabela Desconto Detalhe"));
    resize(600, 300);
    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    // Both helpers bind to DS_Dados, which gets its dataset in FormShow; here just the field names
    // are set. The description texts change when ChaveExit writes the DESC_ fields of the row.
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(corpo, QString::fromLatin1(nome));
        t->setDataSource(&DS_Dados);
        t->setDataField(u(campo));
        return t;
    };
    auto edit = [&](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(corpo, QString::fromLatin1(nome));
        e->setDataSource(&DS_Dados);
        e->setDataField(u(campo));
        e->setFixedWidth(80);
        return e;
    };
    DBTextEmpresa = texto("DBTextEmpresa", "DESC_EMPRESA");
    DBEdtEspecie = edit("DBEdtEspecie", "ID_ESPECIE_GADO");
    btnEspecie = botaoPesquisa(corpo, "btnEspecie", "Pesquisa Espécie");
    DBTextEspecie = texto("DBTextEspecie", "DESC_ESPECIE_GADO");
    DBEdtClassificacao = edit("DBEdtClassificacao", "ID_CLASSIFICACAO_PESAGEM");
    btnClassificacao = botaoPesquisa(corpo, "btnClassificacao", "Pesquisa Classificação");
    DBTextClassificacao = texto("DBTextClassificacao", "DESC_CLASSIFICACAO_PESAGEM");
    // The weight limits are display texts, not edits: their values come from the chosen
    // classification.
    DBTextPesoInicial = texto("DBTextPesoInicial", "PESO_INICIAL");
    DBTextPesoFinal = texto("DBTextPesoFinal", "PESO_FINAL");
    DBEdtTipificacao = edit("DBEdtTipificacao", "ID_TIPIFICACAO_GADO");
    btnTipificacao = botaoPesquisa(corpo, "btnTipificacao", "Pesquisa Tipificação");
    DBTextTipificacao = texto("DBTextTipificacao", "DESC_TIPIFICACAO_GADO");
    DBEdtQualidade = edit("DBEdtQualidade", "ID_QUALIDADE_CARCACA");
    btnQualidade = botaoPesquisa(corpo, "btnQualidade", "Pesquisa Qualidade");
    DBTextQualidade = texto("DBTextQualidade", "DESC_QUALIDADE_CARCACA");
    DBEdtPercentual = edit("DBEdtPercentual", "PERCENTUAL_DESCONTO");

    g->addWidget(new ui::Label(corpo, {}, u("Empresa")), 0, 0);
    g->addWidget(DBTextEmpresa, 0, 1, 1, 3);
    const std::tuple<const char*, ui::DBEdit*, ui::SpeedButton*, ui::DBText*> chaves[] = {
        {"Espécie", DBEdtEspecie, btnEspecie, DBTextEspecie},
        {"Classificação", DBEdtClassificacao, btnClassificacao, DBTextClassificacao},
        {"Tipificação", DBEdtTipificacao, btnTipificacao, DBTextTipificacao},
        {"Qualidade", DBEdtQualidade, btnQualidade, DBTextQualidade},
    };
    int linha = 1;
    // Keys take rows 1 to 4, the weights share row 5, the percentage takes row 6, and row 7
    // stretches to absorb the spare height.
    for (const auto& [titulo, e, b, t] : chaves) {
        g->addWidget(new ui::Label(corpo, {}, u(titulo)), linha, 0);
        g->addWidget(e, linha, 1);
        g->addWidget(b, linha, 2);
        g->addWidget(t, linha, 3);
        e->OnExit = ui::handler(this, &TF_TabelaDescontoDetalhe::ChaveExit);
        e->OnKeyDown = f3(b);
        ++linha;
    }
    g->addWidget(new ui::Label(corpo, {}, u("Peso")), linha, 0);
    g->addWidget(DBTextPesoInicial, linha, 1);
    g->addWidget(DBTextPesoFinal, linha++, 3);
    g->addWidget(new ui::Label(corpo, {}, u("% Desconto")), linha, 0);
    g->addWidget(DBEdtPercentual, linha, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(linha + 1, 1);
    formLayout()->addWidget(corpo, 1);

    using T = TF_TabelaDescontoDetalhe;
    btnEspecie->OnClick = ui::handler(this, &T::btnEspecieClick);
    btnClassificacao->OnClick = ui::handler(this, &T::btnClassificacaoClick);
    btnTipificacao->OnClick = ui::handler(this, &T::btnTipificacaoClick);
    btnQualidade->OnClick = ui::handler(this, &T::btnQualidadeClick);
}

// The dataset must be attached before HabilitaChaveDesconto, which chooses the focus. Dados falls
// back to MainTable when it was not set beforehand.
void TF_TabelaDescontoDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (!Dados) Dados = MainTable;
    DS_Dados.setDataSet(Dados);
    // The company comes from the current row and later restricts the classification lookup. With a
    // closed dataset the field is not read and Empresa keeps its value.
    if (Dados && Dados->Active()) Empresa = (*Dados)["CODIGO_EMPRESA"].asFloat();
    HabilitaChaveDesconto();
}

void TF_TabelaDescontoDetalhe::B_NovoClick(QObject* Sender) {
    // The base handler runs first because the next call reads the dataset state to decide whether
    // the keys open.
    TF_DetailGrid5::B_NovoClick(Sender);
    HabilitaChaveDesconto();
}

// The four keys can be changed only on a row being inserted; on an existing row the percentage
// remains editable and takes the focus. Enabling comes before focusing, since a disabled widget
// cannot receive focus.
void TF_TabelaDescontoDetalhe::HabilitaChaveDesconto() {
    const bool novo = MainTable && MainTable->State() == db::DataSetState::Insert;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdtEspecie, btnEspecie, DBEdtClassificacao, btnClassificacao,
                                                      DBEdtTipificacao, btnTipificacao, DBEdtQualidade, btnQualidade})
        w->setEnabled(novo);
    setActiveControl(novo ? static_cast<QWidget*>(DBEdtEspecie) : static_cast<QWidget*>(DBEdtPercentual));
}

void TF_TabelaDescontoDetalhe::ChaveExit(QObject* Sender) {
    // Outside an insert the keys are locked, so there is nothing to look up.
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    db::DataSet& q = *MainTable;
    // Classification has its own branch because it brings the two weight limits along with the
    // description, which the single-field lookup below cannot do.
    if (Sender == DBEdtClassificacao) {
        db::Field& codigo = q["ID_CLASSIFICACAO_PESAGEM"];
        // An empty code may be left without a lookup; the same holds for the other keys.
        if (codigo.isNull()) return;
        db::Query c;
        c.SQL().Add("/*PRG# 8970*/ select descricao, peso_inicial, peso_final from orbek_pec.classificacao_pesagem");
        c.SQL().Add(" where id_classificacao_pesagem = :CLASSIFICACAO::double precision");
        c.ParamByName("CLASSIFICACAO").setAsFloat(codigo.asFloat());
        c.Open();
        if (c.IsEmpty()) {
            // Clears the code together with what was derived from it, so no weights of an earlier
            // class remain on the row, then aborts the exit.
            for (const char* f : {"ID_CLASSIFICACAO_PESAGEM", "DESC_CLASSIFICACAO_PESAGEM", "PESO_INICIAL", "PESO_FINAL"})
                q[f].clear();
            Abort();
        }
        q["DESC_CLASSIFICACAO_PESAGEM"].setValue(c["DESCRICAO"].value());
        q["PESO_INICIAL"].setValue(c["PESO_INICIAL"].value());
        q["PESO_FINAL"].setValue(c["PESO_FINAL"].value());
        return;
    }
    const std::tuple<ui::DBEdit*, const Registro*, const char*, const char*> chaves[] = {
        {DBEdtEspecie, &kEspecie, "ID_ESPECIE_GADO", "DESC_ESPECIE_GADO"},
        {DBEdtTipificacao, &kTipificacao, "ID_TIPIFICACAO_GADO", "DESC_TIPIFICACAO_GADO"},
        {DBEdtQualidade, &kQualidade, "ID_QUALIDADE_CARCACA", "DESC_QUALIDADE_CARCACA"},
    };
    for (const auto& [edit, registro, campo, campoDescricao] : chaves) {
        if (edit != Sender) continue;
        db::Field& codigo = q[campo];
        if (codigo.isNull()) return;
        // Quality alone accepts 0 as "all" without consulting the register. A 0 in species or
        // tipificação is looked up like any other code.
        if (edit == DBEdtQualidade && codigo.asFloat() == 0) {
            q[campoDescricao].setAsString("< Todas >");
            return;
        }
        const db::Value d = descricao(*registro, codigo.asFloat());
        if (d.isNull()) {
            // Unlike the bulk filter, which leaves the wrong number visible, the row drops it, so
            // an unknown code cannot be saved with the row.
            codigo.clear();
            q[campoDescricao].clear();
            Abort();
        }
        q[campoDescricao].setValue(d);
        return;
    }
}

namespace {
void escolheChave(db::Query* q, const char* campo, const db::Value& v, ui::DBEdit* edit, TF_TabelaDescontoDetalhe& d) {
    // A lookup closed without a choice, or a form without a dataset, leaves the row untouched.
    if (v.isNull() || !q) return;
    (*q)[campo].setValue(v);
    // Fills the description, and for a classification the weights too, exactly as if the code had
    // been typed.
    d.ChaveExit(edit);
}
} // namespace

void TF_TabelaDescontoDetalhe::btnEspecieClick(QObject*) {
    escolheChave(MainTable, "ID_ESPECIE_GADO", pesquisa(kSqlEspecie), DBEdtEspecie, *this);
}

void TF_TabelaDescontoDetalhe::btnClassificacaoClick(QObject*) {
    // Tests for null only, so a species of 0 passes and the query then lists the classes of all
    // species.
    if (!MainTable || (*MainTable)["ID_ESPECIE_GADO"].isNull()) {
        ui::warning(u("É necessário informar a Espécie Gado!"));
        setActiveControl(DBEdtEspecie);
        return;
    }
    // Uses the company read in FormShow and the species now on the row: company 1 with species 2
    // offers just company 1's classes for species 2.
    escolheChave(MainTable, "ID_CLASSIFICACAO_PESAGEM",
                 pesquisa(kSqlClassificacao, {{"EMPRESA", Empresa}, {"ESPECIE", (*MainTable)["ID_ESPECIE_GADO"].asFloat()}}),
                 DBEdtClassificacao, *this);
}

void TF_TabelaDescontoDetalhe::btnTipificacaoClick(QObject*) {
    escolheChave(MainTable, "ID_TIPIFICACAO_GADO", pesquisa(kSqlTipificacao), DBEdtTipificacao, *this);
}

// The list holds register rows, so the special code 0 for "all" is normally typed rather than
// picked.
void TF_TabelaDescontoDetalhe::btnQualidadeClick(QObject*) {
    escolheChave(MainTable, "ID_QUALIDADE_CARCACA", pesquisa(kSqlQualidade), DBEdtQualidade, *this);
}

} // namespace orbek
