// The item form's tax determination: the product or service code exit (description, unit, the
// ICMS group item's values by the client's profile, the presumed-credit parameters checked before
// anything is written, the single-phase values, classification and price-list value), the CFOP
// exit with the state rule and the DIFAL pages, the ICMS CST exit, the four tax situations applied
// to the edits (verifica_situacao) and the PIS/COFINS deductions.
#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "outgoing/campos_nota.h"
#include "outgoing/nota_avulsa_regras.h"
#include "outgoing/tributacao_item_nota.h"
#include "outgoing/u_nota_avulsa_detalhe_item.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QBoxLayout>

namespace orbek {

namespace {

using campos_nota::apara;
using ui::u;

// A column that may be null.
std::optional<double> talvezNumero(db::DataSet& d, const char* Campo) {
    // A column the query lacks and a null both give no value, while a stored 0 stays 0. The choice
    // among the group item's rates needs that difference: a blank simples nacional rate is not a
    // rate of zero.
    db::Field* f = d.FindField(Campo);
    if (!f || f->isNull()) return std::nullopt;
    return f->asFloat();
}
// The text counterpart of talvezNumero: an empty but non-null string still counts as a value.
std::optional<std::string> talvezTexto(db::DataSet& d, const char* Campo) {
    db::Field* f = d.FindField(Campo);
    if (!f || f->isNull()) return std::nullopt;
    return f->asString();
}

// Writes a value into the item's field when the row has it.
void poe(db::DataSet& It, const char* Campo, const db::Value& Valor) {
    // A column absent from the item's query is skipped without an error, so a wrong name in Campo
    // goes unnoticed. Where the field has to exist, the code uses the index operator instead, as
    // pesquisaItem does.
    if (db::Field* f = It.FindField(Campo)) f->setValue(Valor);
}

// The cast drops decimals (1.9 gives 1), which suits the flags and type codes read through it;
// rates and amounts must stay double.
int inteiro(db::DataSet& d, const char* Campo) { return static_cast<int>(campos_nota::numero(d, Campo)); }

// The unit of the product or service read in Q (its column Coluna and its description UNIDADE)
// into the item; none: the refusal of Cadastro ("produto"/"serviço", "produtos"/"serviços").
void poeUnidade(db::DataSet& It, db::DataSet& Q, const char* Coluna, const std::string& Nome, const std::string& Cadastro) {
    // Tested before either field is written, so a refusal leaves the item's unit code and unit
    // description as they were, still matching each other.
    if (Q[Coluna].isNull())
        throw Refusal("ATENÇÃO: O " + Nome + " informado não possui unidade de medida cadastrado. Por favor verifique no "
                      "cadastro de " + Cadastro + "!",
                      Refusal::Kind::Warning);
    poe(It, "CODIGO_UNIDADE_MEDIDA", Q[Coluna].value());
    poe(It, "UNIDADE_MEDIDA", Q["UNIDADE"].value());
}

// The CST's last two characters ("015" -> "15").
std::string doisUltimos(const std::string& Cst) {
    // The size is tested because size() - 2 is unsigned: for a one-character code it would wrap to
    // a huge position and substr would throw. So "5" comes back whole, and "115" gives "15" from
    // position 1.
    const std::string c = apara(Cst);
    return c.size() >= 2 ? c.substr(c.size() - 2) : c;
}

// A lookup button put right after its edit in the edit's row.
ui::SpeedButton* lupaAoLado(ui::DBEdit* Edit, const char* Nome) {
    // Finds the edit in the layout tree of its parent, inserts the new button at the following
    // position and links the two for F3. The edit must already be laid out when this is called,
    // otherwise the search finds no place for the button.
    QWidget* pai = Edit->parentWidget();
    ui::SpeedButton* b = neLupa(pai, Nome);
    // Depth-first search through nested layouts. It is a std::function because the lambda has to
    // call itself, and it returns true as soon as the button is placed, which ends the search at
    // every level.
    std::function<bool(QLayout*)> insere = [&](QLayout* l) {
        // An item that holds a widget or a spacer has no layout of its own, so the recursive call
        // below passes null here and simply moves on.
        if (!l) return false;
        for (int k = 0; k < l->count(); ++k) {
            QLayoutItem* it = l->itemAt(k);
            if (it->widget() == Edit) {
                // Inserting by position needs a box layout. With the edit at index 2 the button
                // goes to index 3, and what followed moves one place on.
                if (auto* box = qobject_cast<QBoxLayout*>(l)) {
                    box->insertWidget(k + 1, b);
                    return true;
                }
            }
            if (insere(it->layout())) return true;
        }
        return false;
    };
    insere(pai->layout());
    neLigaF3(Edit, b);
    return b;
}

const char* const kSqlCstIcms = "SELECT /*PRG# 4489*/ Codigo_Situacao_Tributaria \"Situação Tributária\","
                                " Descricao \"Descrição\" FROM ORBEK_FIS.Situacao_Tributaria";
// A CST without OPERACAO counts as 'S' and is offered too. The PIS/COFINS lists below compare the
// column directly, so rows with a null there are left out.
const char* const kSqlCstIpi = "SELECT /*PRG #7424*/ codigo_situacao_tributaria \"Situação Tributária\","
                               " descricao \"Descrição\" FROM ORBEK_FIS.SITUACAO_TRIBUTARIA_IPI"
                               " WHERE coalesce(OPERACAO, 'S') = 'S' ORDER BY 1";
const char* const kSqlCstPisCofins = "select /*PRG #4489*/ codigo_situacao_tributaria \"Código\", descricao \"Descrição\""
                                     " from orbek_fis.situacao_tributaria_pis_cofins where operacao = 'S'"
                                     " order by \"Código\"";
// The complement pages' PIS and COFINS CSTs.
const char* const kSqlCstPisCofinsComplemento =
    "select codigo_situacao_tributaria \"Situação Tributária\", descricao \"Descrição\""
    " from orbek_fis.situacao_tributaria_pis_cofins where operacao = 'S' order by 1";

} // namespace

// Common path of the lookup buttons on this form: focus the edit, open the lookup, write the
// chosen value into the item's Campo, then run the edit's exit as if the value had been typed.
// Parametros reaches just the Global5 branch as bound values of that form, and the other branch
// through AbrePesquisaGlobal; each must match a placeholder in Sql.
void TF_Nota_Avulsa_Detalhe_Item::pesquisaItem(ui::DBEdit* Edit, const char* Campo, const std::string& Sql, int Coluna,
                                               bool Palavra, bool Global5, const ParametrosPesquisa& Parametros) {
    // Done before the editing test, so the button moves the focus even on a row that is not being
    // edited. isVisibleTo checks the edit against this form, so an edit on a page that is not the
    // current one is not focused.
    if (Edit->isVisibleTo(this)) Edit->setFocus();
    if (!editando()) return;
    db::Value v;
    if (Global5) {
        // Created at the first lookup that needs it and reused by the later ones.
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
        v = F_PesquisaGlobal5->Open(Sql, Coluna, 1, 2, Palavra ? pgWordSearch : pgSingle, {}, Parametros);
    } else {
        v = AbrePesquisaGlobal(Sql, Coluna, Palavra, Parametros);
    }
    // Nothing chosen: the field keeps its value and the exit does not run.
    if (v.isNullOrEmpty()) return;
    item()[Campo].setValue(v);
    // Setting the field does not run the exit, and the exit is what fills the description, checks
    // the code and enables the dependent edits. It may throw a refusal, which then leaves through
    // the button's click.
    if (Edit->OnExit) Edit->OnExit(Edit);
}

// Rereads the state stored with the note into Contexto.UFNota, which both the CFOP lookup's filter
// and the CFOP exit's state rule use. A note without a key yet, or one not found, leaves the
// previous state in place.
void TF_Nota_Avulsa_Detalhe_Item::atualizaUFNota() {
    const double seq = notaNumero("SEQUENCIAL_NOTA_SAIDA");
    if (seq == 0) return;
    db::Query q;
    AbreConsulta(q, SqlUFNotaAvulsa(), {{"SEQUENCIAL_NOTA_SAIDA", db::Value(seq)}});
    if (!q.IsEmpty()) Contexto.UFNota = campos_nota::texto(q, "UF_CLIENTE_FORNECEDOR");
}

void TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick(QObject*) {
    ui::DBEdit* e = DBEdit_Natureza;
    // The states as the note is stored now (its client or supplier may have changed since).
    atualizaUFNota();
    // The natures of outgoing notes; under the document model's check only those of the note's
    // states.
    std::string sql = "select codigo_natureza_operacao \"Código\", upper(nome) \"Descrição\" from orbek_mat.natureza_operacao"
                      " where operacao = 'S'";
    ParametrosPesquisa parametros;
    if (ValidaCfop == 1) {
        // Picks the nature type by comparing the two states. With the company in SP: a note for SP
        // gives "DE", one for RJ gives "FE", and one with state "EX" gives "EI".
        const char* tipo = Contexto.UFEmpresa != Contexto.UFNota ? (Contexto.UFNota == "EX" ? "EI" : "FE") : "DE";
        // The placeholder and its value are added together; a parameter without its placeholder,
        // or the reverse, would not match the statement.
        sql += " and tipo_natureza = :tipo";
        parametros.emplace_back("tipo", db::Value(std::string(tipo)));
    }
    // The ordering is appended last because the type condition may have been added to the WHERE
    // clause in between.
    pesquisaItem(e, "CODIGO_NATUREZA_OPERACAO", sql + " order by nome", 1, true, true, parametros);
}

// Creates the lookup buttons and the complement CST edits, and connects the exits on which the tax
// determination runs. Each call creates new controls, so it belongs once per form, after the pages
// and their edits have been laid out, since lupaAoLado looks for the edits in their layouts.
void TF_Nota_Avulsa_Detalhe_Item::ligaTributacao() {
    b_NaturezaOperacao = lupaAoLado(DBEdit_Natureza, "b_NaturezaOperacao");
    b_NaturezaOperacao->OnClick = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick);
    // Three edits show the same field, CODIGO_SITUACAO_TRIBUTARIA, each with its own button. The
    // table holds the address of the button members because the loop assigns them.
    const std::pair<ui::SpeedButton**, std::pair<ui::DBEdit*, const char*>> cst[] = {
        {&b_situacao, {DBEdit25, "b_situacao"}}, {&SpeedButton8, {DBEdit47, "SpeedButton8"}}, {&btnRubro, {edtRubro, "btnRubro"}}};
    // Each handler captures its edit by value (e), since this table is local and gone by the time
    // a button is clicked.
    for (const auto& [botao, edit] : cst) {
        *botao = lupaAoLado(edit.first, edit.second);
        (*botao)->OnClick = [this, e = edit.first](QObject*) {
            pesquisaItem(e, "CODIGO_SITUACAO_TRIBUTARIA", kSqlCstIcms, 1, false, false);
        };
    }
    // Both IPI edits, on the main and the complement page, write SITUACAO_TRIBUTARIA_IPI and use
    // the same list.
    for (const auto& [botao, edit] :
         {std::pair{&SpeedButton4, std::pair{DBEdit18, "SpeedButton4"}}, {&SpeedButton9, {DBEdit48, "SpeedButton9"}}}) {
        *botao = lupaAoLado(edit.first, edit.second);
        (*botao)->OnClick = [this, e = edit.first](QObject*) {
            pesquisaItem(e, "SITUACAO_TRIBUTARIA_IPI", kSqlCstIpi, 1, false, false);
        };
    }
    SpeedButton7 = lupaAoLado(DBEdit_Pis, "SpeedButton7");
    SpeedButton7->OnClick = [this](QObject*) {
        pesquisaItem(DBEdit_Pis, "SITUACAO_TRIBUTARIA_PIS", kSqlCstPisCofins, 1, true, true);
    };
    // The complement "PIS" and "COFINS" pages: each its own CST in the first row.
    const auto cstComplemento = [](ui::TabSheet* Pagina, ui::DBEdit* Edit, const char* Rotulo) {
        // Index 0 puts the CST row above what the page already holds.
        auto* v = qobject_cast<QVBoxLayout*>(Pagina->layout());
        auto* l = new QHBoxLayout;
        if (v) v->insertLayout(0, l);
        l->addWidget(new ui::Label(Pagina, {}, u(Rotulo)));
        l->addWidget(Edit);
        l->addStretch();
    };
    // The order matters for each page: the edit is created, then its row, and the button comes
    // last, because lupaAoLado places it by finding the edit in the page's layout.
    DBEdit_PisComplemento = neEdit(tsPISComplemento, "DBEdit_PisComplemento", "SITUACAO_TRIBUTARIA_PIS", 60);
    cstComplemento(tsPISComplemento, DBEdit_PisComplemento, "Situação Tributária PIS");
    DBEdit_Cofins = neEdit(tsCOFINS, "DBEdit_Cofins", "SITUACAO_TRIBUTARIA_COFINS", 60);
    cstComplemento(tsCOFINS, DBEdit_Cofins, "Situação Tributária COFINS");
    b_situacao_pis = lupaAoLado(DBEdit_PisComplemento, "b_situacao_pis");
    b_situacao_pis->OnClick = [this](QObject*) {
        pesquisaItem(DBEdit_PisComplemento, "SITUACAO_TRIBUTARIA_PIS", kSqlCstPisCofinsComplemento, 1, false, false);
    };
    b_situacao_cofins = lupaAoLado(DBEdit_Cofins, "b_situacao_cofins");
    b_situacao_cofins->OnClick = [this](QObject*) {
        pesquisaItem(DBEdit_Cofins, "SITUACAO_TRIBUTARIA_COFINS", kSqlCstPisCofinsComplemento, 1, false, false);
    };
    DBEdit_Codigo->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit_CodigoExit);
    // Remembers the CFOP on entry. DBEdit_NaturezaExit compares it with the CFOP on leaving and
    // rereads the PIS/COFINS parameters when they differ.
    DBEdit_Natureza->OnEnter = [this](QObject*) {
        if (MainTable) old_cfop = campos_nota::texto(item(), "CODIGO_NATUREZA_OPERACAO");
    };
    DBEdit_Natureza->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit_NaturezaExit);
    // Both ICMS CST edits share one remembered value and one exit. DBEdit25Exit skips its second
    // half when the CST is the one held here, so merely passing through the edit does not
    // recalculate the exemption or reload the single-phase values.
    for (ui::DBEdit* e : {DBEdit25, DBEdit47}) {
        e->OnEnter = [this](QObject*) {
            if (MainTable) situacaoTributariaICMSAnterior = campos_nota::texto(item(), "CODIGO_SITUACAO_TRIBUTARIA");
        };
        e->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit25Exit);
    }
    DBEdit18->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit18Exit);
    DBEdit48->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit18Exit);
    DBEdit_Pis->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit_PisExit);
    DBEdit_Cofins->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit_CofinsExit);
    DBEdit_PisComplemento->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit_PisComplementoExit);
    // A page of the complement tab shown: its first edit takes the focus ("COFINS" none).
    QObject::connect(PageControlComplemento, &QTabWidget::currentChanged, this, [this](int) {
        ui::TabSheet* p = PageControlComplemento->activePage();
        QWidget* e = p == tsICMSComplemento     ? static_cast<QWidget*>(DBEdit47)
                     : p == tsICMSSTComplemento ? static_cast<QWidget*>(DBEdit_BaseStComplemento)
                     : p == tsIPIComplemento    ? static_cast<QWidget*>(DBEdit48)
                     : p == tsPISComplemento    ? static_cast<QWidget*>(DBEdit_PisComplemento)
                                                : nullptr;
        // The edit may be disabled by verifica_situacao for the current CST; the focus then stays
        // where it was.
        if (e && e->isEnabled() && e->isVisibleTo(this)) e->setFocus();
    });
    edtRubro->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::edtRubroExit);
}

// Serves both IPI CST edits. The description is refreshed first, then all four situations are
// applied again, because the IPI CST decides whether the IPI rate can be typed.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit18Exit(QObject*) {
    if (!editando()) return;
    db::Query& It = item();
    poe(It, "DESCRICAO_SITUACAO_IPI",
        BuscaCampo("ORBEK_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", {},
                   db::Value(apara(campos_nota::texto(It, "SITUACAO_TRIBUTARIA_IPI")))));
    verificaSituacaoItem();
}

// Exit of the main page's PIS CST. Here one code serves both taxes, while the complement pages
// have a CST and an exit for each.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit_PisExit(QObject*) {
    if (!editando()) return;
    db::Query& It = item();
    const std::string cst = apara(campos_nota::texto(It, "SITUACAO_TRIBUTARIA_PIS"));
    // An empty code is accepted without a lookup; the situations are still applied below.
    if (!cst.empty()) {
        db::Query s;
        AbreConsulta(s,
                     "select /*PRG #1501*/ descricao from orbek_fis.situacao_tributaria_pis_cofins"
                     " where codigo_situacao_tributaria = :cst",
                     {{"cst", db::Value(cst)}});
        if (s.IsEmpty()) {
            // The focus goes back before the throw, since nothing after the throw runs.
            DBEdit_Pis->setFocus();
            throw Refusal("Situação Tributária não cadastrada!", Refusal::Kind::Error);
        }
        poe(It, "DESCRICAO_SITUACAO_PIS", s["DESCRICAO"].value());
        // COFINS takes the same CST: typing 49 stores 49 in both fields. This has to precede
        // verificaSituacaoItem, which reads both CSTs from the row.
        poe(It, "SITUACAO_TRIBUTARIA_COFINS", db::Value(cst));
    }
    verificaSituacaoItem();
    // Tested after the situations were applied, because they decide whether this CST allows a rate
    // to be typed. For one that does not, the focus is left alone.
    if (DBEdit_AliquotaPis->isEnabled() && DBEdit_AliquotaPis->isVisibleTo(this)) DBEdit_AliquotaPis->setFocus();
}

// Fills the PIS description and leaves the COFINS fields alone. Besides being the complement
// edit's exit, it is called by parametros_pis_cofins_metodo_b after that has written a new CST.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit_PisComplementoExit(QObject*) {
    if (!editando()) return;
    db::Query& It = item();
    poe(It, "DESCRICAO_SITUACAO_PIS",
        BuscaCampo("ORBEK_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", "operacao = 'S' ",
                   db::Value(apara(campos_nota::texto(It, "SITUACAO_TRIBUTARIA_PIS")))));
    verificaSituacaoItem();
}

// The COFINS counterpart of DBEdit_PisComplementoExit, likewise called by
// parametros_pis_cofins_metodo_b.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit_CofinsExit(QObject*) {
    if (!editando()) return;
    db::Query& It = item();
    poe(It, "DESCRICAO_SITUACAO_COFINS",
        BuscaCampo("ORBEK_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", "operacao = 'S' ",
                   db::Value(apara(campos_nota::texto(It, "SITUACAO_TRIBUTARIA_COFINS")))));
    verificaSituacaoItem();
}

// Unlike the exit of the other two ICMS CST edits, this one refuses an unknown code and does not
// touch the deferral, the exemption or the remembered CST.
void TF_Nota_Avulsa_Detalhe_Item::edtRubroExit(QObject*) {
    if (!editando()) return;
    db::Query& It = item();
    const std::string codigo = apara(campos_nota::texto(It, "CODIGO_SITUACAO_TRIBUTARIA"));
    if (codigo.empty()) {
        // The description is cleared with the code, so the text of the previous CST does not stay
        // on screen.
        poe(It, "DESCRICAO_SITUACAO_TRIBUTARIA", db::Value());
        return;
    }
    const db::Value d = BuscaCampo("ORBEK_FIS.Situacao_Tributaria", "descricao", "codigo_situacao_tributaria", {}, db::Value(codigo));
    // Written before the test, so that an invalid code shows no description. A CST registered with
    // a blank description is refused the same way as one not registered.
    poe(It, "DESCRICAO_SITUACAO_TRIBUTARIA", d);
    if (d.isNullOrEmpty()) {
        edtRubro->setFocus();
        throw Refusal("Rubro inválido ou não cadastrado!", Refusal::Kind::Warning);
    }
    verificaSituacaoItem();
}

// ---- Code exit ----

void TF_Nota_Avulsa_Detalhe_Item::DBEdit_CodigoExit(QObject*) {
    // Control point for a new product or service code. A service is filled from its material and
    // ends there; a product goes through carregaProduto, the PIS/COFINS parameters, the copy from
    // the referenced note and the single-phase panel, in that order, since the later steps read
    // what the earlier ones wrote to the row.
    if (!editando()) return;
    db::Query& It = item();
    if (!ValidaProdutoServico(It)) return;
    // A service has no ICMS group item here: it takes description, unit and classification from
    // the material, and the single-phase panel is hidden.
    if (campos_nota::texto(It, "TIPO") == "S") {
        db::Query m;
        AbreConsulta(m,
                     "select m.descricao, m.codigo_unidade_medida, u.descricao unidade, m.codigo_ncm,"
                     " m.id_classificacao_fiscal from orbek_mat.material m"
                     " left join orbek_mat.unidade_medida u on u.codigo_unidade_medida = m.codigo_unidade_medida"
                     " where m.codigo_material = :material and m.tipo_material = 'S'",
                     {{"material", db::Value(campos_nota::numero(It, "CODIGO_MATERIAL"))}});
        poe(It, "DESCRICAO", m["DESCRICAO"].value());
        poeUnidade(It, m, "CODIGO_UNIDADE_MEDIDA", "serviço", "serviços");
        poe(It, "CODIGO_NCM", m["CODIGO_NCM"].value());
        poe(It, "ID_CLASSIFICACAO_FISCAL", m["ID_CLASSIFICACAO_FISCAL"].value());
        ExibeTributacaoMonofasica(false);
        return;
    }
    const std::string codigo = campos_nota::texto(It, "CODIGO_PRODUTO");
    // A code equal to old_produto is not loaded again, so leaving the edit without a change keeps
    // the rates typed since. When the product is not found the exit stops with old_produto
    // unchanged, and the next exit tries again.
    if (codigo != old_produto && !carregaProduto(It)) return;
    // Runs after carregaProduto, so for a non-empty code this result replaces the flag that method
    // took from the group item.
    if (!apara(codigo).empty())
        V_SomaIpiBaseCalculoIcms = SomaIPIBaseICMS(codigo, Categoria, notaNumero("CODIGO_CLIENTE"));
    // 5: the PIS/COFINS parameters of method B and the referenced note's taxation.
    if (old_produto != DBEdit_Codigo->Text().toStdString()) {
        // The parameters search by the classification that carregaProduto has just stored, so they
        // cannot run before it. The copy comes second and writes over the PIS/COFINS fields filled
        // here; the CFOP exit it triggers may run the parameters once more if the CFOP changed.
        parametros_pis_cofins_metodo_b();
        CopiaImpostosNotaReferenciada(codigo);
    }
    // Without a product key the panel is hidden and ProdutoMonofasico is not asked.
    const double seq = campos_nota::numero(It, "SEQUENCIAL_PRODUTO");
    ExibeTributacaoMonofasica(seq != 0 && ProdutoMonofasico("P", seq) == 1);
    // isHidden looks at the panel's own state. isVisible would also be false while the panel
    // merely sits on a page that is not showing, and the calculation would be skipped.
    if (!PanelMonofasico->isHidden()) CalculaTributacaoMonofasica();
    // Updated last, because the comparisons above need the code of the previous exit.
    old_produto = codigo;
}

// Loads everything that follows from the product code. It returns false when the product does not
// exist and throws when the unit or the group item is missing. The description, unit,
// classification and price-list value are written on any row being edited; the taxation is written
// on a new row alone, so changing the product of a stored item keeps its rates.
bool TF_Nota_Avulsa_Detalhe_Item::carregaProduto(db::Query& It) {
    // 1: the product.
    db::Query p;
    AbreConsulta(p,
                 "select p.descricao, p.indice_mistura, p.codigo_produto_anp, p.unidade_medida, u.descricao unidade,"
                 " p.sequencial_grupo_icms, g.codigo_grupo_icms, p.id_classificacao_fiscal, cf.codigo_ncm,"
                 " cf.codigo_situacao_ipi, p.codigo_material"
                 " from orbek_ven.produto p"
                 " left join orbek_ven.grupo_icms g on g.sequencial_grupo_icms = p.sequencial_grupo_icms"
                 " left join orbek_mat.unidade_medida u on u.codigo_unidade_medida = p.unidade_medida"
                 " left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal"
                 " where p.codigo_produto = :codigo",
                 {{"codigo", db::Value(campos_nota::texto(It, "CODIGO_PRODUTO"))}});
    if (p.IsEmpty()) return false;
    const double seq = campos_nota::numero(It, "SEQUENCIAL_PRODUTO");
    poe(It, "DESCRICAO", p["DESCRICAO"].value());
    // Kept for the end of the taxation step, where it decides whether the single-phase panel is
    // shown. A product without a key counts as 0.
    V_TributacaoMonofasica = seq != 0 ? ProdutoMonofasico("P", seq) : 0;
    poe(It, "PERCENTUAL_INDICE_MISTURA", db::Value(campos_nota::numero(p, "INDICE_MISTURA")));
    // Formatted with no decimals and no exponent, since the field takes the code as text:
    // 820101034 becomes "820101034" and not "8.20101e+08".
    if (!p["CODIGO_PRODUTO_ANP"].isNull())
        poe(It, "CODIGO_PRODUTO_ANP", db::Value(QString::number(p["CODIGO_PRODUTO_ANP"].asFloat(), 'f', 0).toStdString()));
    // Refuses a product without a unit before any of the tax queries run.
    poeUnidade(It, p, "UNIDADE_MEDIDA", "produto", "produtos");
    // 2: the destination region and the client's profile.
    const double cliente = notaNumero("CODIGO_CLIENTE");
    // The region, not the state itself, is what the group item's destino is matched against below.
    const std::string regiao = RegiaoUFCliente(cliente);
    db::Query perfil;
    // The left join and the coalesce make a client without an entity, or with blank flags, count
    // as neither simples nacional nor final consumer.
    AbreConsulta(perfil,
                 "select coalesce(e.simples_nacional, 0) simples_nacional, coalesce(c.consumidor_final, 0) consumidor_final"
                 " from orbek_fin.cliente c left join orbek_ven.entidade e on e.id_entidade = c.id_entidade"
                 " where c.codigo_cliente = :cliente",
                 {{"cliente", db::Value(cliente)}});
    const bool simples = campos_nota::numero(perfil, "SIMPLES_NACIONAL") == 1;
    const bool consumidor = campos_nota::numero(perfil, "CONSUMIDOR_FINAL") == 1;
    // 3: the group item with its benefits and the poverty-fund rate of the client's state.
    db::Query g;
    // The benefit table is joined twice: b for the presumed credit ('CP') of this company and
    // category, d for the 'ID' benefit, which depends on the group item alone. Both carry
    // codigo_ajuste, hence the separate aliases. The left joins keep a group item without benefits
    // or poverty-fund rate, with nulls in those columns. When several group items match, the one
    // with the lowest id is taken.
    AbreConsulta(g,
                 "select /*PRG# 4489*/ ig.*, b.aliquota_credito_presumido, b.aliquota_retencao,"
                 " b.gerar_titulo_pagar_retencao, b.uf uf_beneficio, b.codigo_ajuste codigo_ajuste_cp,"
                 " b.codigo_ajuste_apuracao, b.id_historico_icms, b.observacao, b.aliquota_custo_icms,"
                 " b.id_grupo_icms_beneficio_fiscal id_credito_presumido,"
                 " d.possui_resolucao_sefaz_33, d.aliquota_beneficio_fiscal, d.reducao_beneficio_fiscal,"
                 " case when coalesce(d.possui_resolucao_sefaz_33, 0) <> 0 then d.codigo_ajuste end codigo_ajuste_desonerado,"
                 " f.percentual_fundo_pobreza"
                 " from orbek_ven.item_grupo_icms ig"
                 " left join orbek_ven.grupo_icms_beneficio_fiscal b on b.id_item_grupo_icms = ig.id_item_grupo_icms"
                 "  and b.tipo_beneficio = 'CP' and b.codigo_empresa = :empresa and b.sequencial_categoria_pedido = :categoria"
                 " left join orbek_ven.grupo_icms_beneficio_fiscal d on d.id_item_grupo_icms = ig.id_item_grupo_icms"
                 "  and d.tipo_beneficio = 'ID'"
                 " left join orbek_ven.aliquota_fundo_pobreza f on f.uf = :uf and f.id_classificacao_fiscal = :classificacao"
                 " where ig.sequencial_grupo_icms = :grupo and ig.destino = :destino"
                 "  and ig.sequencial_categoria_pedido = :categoria"
                 " order by ig.id_item_grupo_icms limit 1",
                 {{"empresa", db::Value(notaNumero("CODIGO_EMPRESA"))},
                  {"categoria", db::Value(Categoria)},
                  {"uf", db::Value(notaTexto("ESTADO_CLIENTE"))},
                  {"classificacao", db::Value(campos_nota::numero(p, "ID_CLASSIFICACAO_FISCAL"))},
                  {"grupo", db::Value(campos_nota::numero(p, "SEQUENCIAL_GRUPO_ICMS"))},
                  {"destino", db::Value(regiao)}});
    // 4
    if (g.IsEmpty())
        throw Refusal("Verifique o Grupo de ICMS: " + campos_nota::texto(p, "CODIGO_GRUPO_ICMS") +
                          ". Não localizado Item para o Destino: " + regiao +
                          " e Categoria: " + QString::number(Categoria, 'f', 0).toStdString(),
                      Refusal::Kind::Warning);
    // 5: a new item takes the group item's taxation; its presumed credit is checked first, so that
    // a refusal leaves the row as it was.
    if (It.State() == db::DataSetState::Insert) {
        CreditoPresumido cp;
        // The id comes from the left join, so null means that the group item has no 'CP' benefit
        // for this company and category.
        cp.Existe = !g["ID_CREDITO_PRESUMIDO"].isNull();
        cp.Uf = campos_nota::texto(g, "UF_BENEFICIO");
        cp.CodigoAjuste = campos_nota::texto(g, "CODIGO_AJUSTE_CP");
        cp.CodigoAjusteApuracao = campos_nota::texto(g, "CODIGO_AJUSTE_APURACAO");
        cp.IdHistoricoIcms = campos_nota::texto(g, "ID_HISTORICO_ICMS");
        cp.Observacao = campos_nota::texto(g, "OBSERVACAO");
        ChecaCreditoPresumido(cp);
        LinhaGrupoIcms l;
        // Nulls are passed on as missing values, so the choice can tell a variant that was left
        // blank from one registered as 0. The three variants of each value are the general one,
        // simples nacional and final consumer.
        l.Cst = talvezTexto(g, "CODIGO_SITUACAO_TRIBUTARIA");
        l.CstSimplesNacional = talvezTexto(g, "CST_SIMPLES_NACIONAL");
        l.CstConsumidorFinal = talvezTexto(g, "CST_CONSUMIDOR_FINAL");
        l.Aliquota = talvezNumero(g, "ALIQUOTA");
        l.AliquotaSimplesNacional = talvezNumero(g, "ALIQUOTA_SIMPLES_NACIONAL");
        l.AliquotaConsumidorFinal = talvezNumero(g, "ALIQUOTA_CONSUMIDOR_FINAL");
        l.Reducao = talvezNumero(g, "REDUCAO");
        l.ReducaoSimplesNacional = talvezNumero(g, "REDUCAO_SIMPLES_NACIONAL");
        l.ReducaoConsumidorFinal = talvezNumero(g, "REDUCAO_CONSUMIDOR_FINAL");
        l.IcmsDiferido = talvezNumero(g, "ICMS_DIFERIDO");
        l.IcmsDiferidoSimplesNacional = talvezNumero(g, "ICMS_DIFERIDO_SIMPLES_NACIONAL");
        l.IcmsDiferidoConsumidorFinal = talvezNumero(g, "ICMS_DIFERIDO_CONSUMIDOR_FINAL");
        l.ExcecaoSimplesNacional = campos_nota::numero(g, "POSSUI_EXCEC_SIMPLES_NACIONAL") == 1;
        const EscolhaGrupoIcms e = EscolheGrupoIcms(l, simples, consumidor);
        // No CST found is stored as null rather than as an empty string.
        poe(It, "CODIGO_SITUACAO_TRIBUTARIA", e.Cst.empty() ? db::Value() : db::Value(e.Cst));
        poe(It, "ICMS", db::Value(e.Aliquota));
        poe(It, "REDUCAO_BASE_ICMS", db::Value(e.Reducao));
        // The IPI CST comes from the product's fiscal classification; the group item supplies the
        // ICMS values.
        poe(It, "SITUACAO_TRIBUTARIA_IPI", p["CODIGO_SITUACAO_IPI"].value());
        poe(It, "DESCRICAO_SITUACAO_TRIBUTARIA",
            BuscaCampo("ORBEK_FIS.Situacao_Tributaria", "descricao", "codigo_situacao_tributaria", {}, db::Value(e.Cst)));
        poe(It, "DESCRICAO_SITUACAO_IPI",
            BuscaCampo("ORBEK_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", {},
                       p["CODIGO_SITUACAO_IPI"].value()));
        poe(It, "IVA_INCISO", g["IVA_INCISO"].value());
        poe(It, "ALIQUOTA_DESONERACAO", db::Value(campos_nota::numero(g, "ALIQUOTA_BENEFICIO_FISCAL")));
        poe(It, "ICMS_DIFERIDO", db::Value(e.IcmsDiferido));
        poe(It, "ALIQ_ICMS_INTERNA_UF_DESTINO", g["ALIQUOTA_INTERNA_DEST_DIFAL"].value());
        poe(It, "ALIQ_INT_REDUCAO_DEST_DIFAL", g["ALIQ_INT_REDUCAO_DEST_DIFAL"].value());
        // With 'G' the group item's own poverty-fund rate applies, otherwise the one registered
        // for the client's state and the classification. With 2 in the group item and 1 in the
        // state's table, 'G' stores 2 and any other type stores 1.
        poe(It, "PERCENTUAL_COMBATE_POBREZA",
            campos_nota::texto(g, "TIPO_FUNDO_POBREZA_DIFAL") == "G" ? g["ALIQUOTA_FUNDO_POBREZA_DIFAL"].value()
                                                                      : g["PERCENTUAL_FUNDO_POBREZA"].value());
        poe(It, "REDUCAO_BASE_ICMS_ST", db::Value(campos_nota::numero(g, "REDUCAO_SUBSTITUICAO")));
        poe(It, "ALIQUOTA_ICMS_ST", db::Value(campos_nota::numero(g, "ICMS_INTERNO")));
        poe(It, "ALIQUOTA_CREDITO_PRESUMIDO", g["ALIQUOTA_CREDITO_PRESUMIDO"].value());
        poe(It, "ALIQUOTA_CREDITO_PRESUMIDO_MT", g["ALIQUOTA_CUSTO_ICMS"].value());
        // The retention rate is stored just for a benefit that generates the payable title;
        // otherwise the field is not touched.
        if (campos_nota::numero(g, "GERAR_TITULO_PAGAR_RETENCAO") == 1) poe(It, "ALIQUOTA_RETENCAO", g["ALIQUOTA_RETENCAO"].value());
        poe(It, "COD_AJUSTE_CREDITO_PRESUMIDO", g["CODIGO_AJUSTE_CP"].value());
        poe(It, "ID_HISTORICO_CRED_PRESUMIDO", g["ID_HISTORICO_ICMS"].value());
        poe(It, "COD_AJUSTE_PRESUMIDO_APURACAO", g["CODIGO_AJUSTE_APURACAO"].value());
        poe(It, "POSSUI_RESOLUCAO_ICMS_SEFAZ", db::Value(campos_nota::numero(g, "POSSUI_RESOLUCAO_SEFAZ_33")));
        // Reads back the destination's internal rate written a few lines above, so it must stay
        // after it. A rate of 18 sets the share to 100; a rate of 0 or none leaves the share as it
        // was.
        if (campos_nota::numero(It, "ALIQ_ICMS_INTERNA_UF_DESTINO") > 0) poe(It, "PERCENTUAL_ICMS_INTER_PART", db::Value(100.0));
        // The group's deferral and rate are remembered so that DBEdit25Exit can put them back when
        // a CST with deferral is chosen and the fields are at 0.
        vicmsDiferidoGrupoICMS = e.IcmsDiferido;
        V_aliquota_ICMS = e.Aliquota;
        // These five flags have to be loaded before resolveDeducoes, which chooses between them
        // and the company's.
        v_grupo_icms_possui_excecao_base_pis_cofins = inteiro(g, "POSSUI_EXCECAO_BASE_PIS_COFINS");
        v_grupo_icms_deduz_icms_base_pis = inteiro(g, "DEDUZ_ICMS_BASE_PIS");
        v_grupo_icms_deduz_icms_base_cofins = inteiro(g, "DEDUZ_ICMS_BASE_COFINS");
        v_grupo_icms_deduz_fecp_base_pis = inteiro(g, "DEDUZ_FECP_BASE_PIS");
        v_grupo_icms_deduz_fecp_base_cofins = inteiro(g, "DEDUZ_FECP_BASE_COFINS");
        resolveDeducoes();
        // Needs the CSTs and rates already in the row, since it reads them from there. It may
        // write zeros over fields that the CST does not allow.
        verificaSituacaoItem();
        // Kept beyond this method: on a later change of CST, DBEdit25Exit uses the flag and the
        // reduction to fill in the benefit's reduction.
        V_PossuiResolucaoSefaz_33 = inteiro(g, "POSSUI_RESOLUCAO_SEFAZ_33");
        V_AliquotaBeneficioFiscal = campos_nota::numero(g, "ALIQUOTA_BENEFICIO_FISCAL");
        V_ReducaoBeneficioFiscal = campos_nota::numero(g, "REDUCAO_BENEFICIO_FISCAL");
        V_CodigoAjusteIcmsDesonerado = campos_nota::texto(g, "CODIGO_AJUSTE_DESONERADO");
        GrupoMonofasico m;
        m.Aliquota = campos_nota::numero(g, "ALIQUOTA");
        m.AdRemIcmsReten = campos_nota::numero(g, "ADREMICMSRETEN");
        m.AdRemIcmsRet = campos_nota::numero(g, "ADREMICMSRET");
        m.Reducao = campos_nota::numero(g, "REDUCAO");
        m.AliquotaDestino = campos_nota::numero(g, "ALIQUOTA_DESTINO");
        m.IndiceMistura = campos_nota::numero(p, "INDICE_MISTURA");
        m.CodigoProdutoAnp = campos_nota::numero(p, "CODIGO_PRODUTO_ANP");
        // A group item without a reason gets 9; a stored reason is kept, even if it is 0.
        m.MotivoReducao = g["MOTREDADREM"].isNull() ? 9 : inteiro(g, "MOTREDADREM");
        // The row is read into a plain value set, the rule changes the set, and the set is written
        // back. It is read this late so that the rule starts from the rates and zeros written
        // above.
        ValoresItemNota V = LeValores(It);
        AplicaGrupoMonofasico(V, m);
        GravaValores(It, V);
        V_SomaIpiBaseCalculoIcms = inteiro(g, "AGREGAR_IPI_ICMS");
        // 6
        CalculaICMSDesonerado();
        // Uses the answer obtained in step 1, so the product is not queried again.
        ExibeTributacaoMonofasica(V_TributacaoMonofasica == 1);
    }
    // 7: the classification and the material.
    poe(It, "CODIGO_NCM", p["CODIGO_NCM"].value());
    // parametros_pis_cofins_metodo_b reads this field from the row to find its rules, so it must
    // be in place before DBEdit_CodigoExit goes on.
    poe(It, "ID_CLASSIFICACAO_FISCAL", p["ID_CLASSIFICACAO_FISCAL"].value());
    // 8: under 'METODO_C' the kind, the IPI rate and the CFOP of the note's group items.
    const db::Value calculo = LeConfiguracao("CALCULO_FATURAMENTO");
    if (!calculo.isNull() && calculo.toString() == "METODO_C") {
        db::Query t;
        AbreConsulta(t,
                     "select p.natureza, p.tributa_ipi, cf.aliquota_ipi from orbek_ven.produto p"
                     " left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal"
                     " where p.codigo_produto = :codigo",
                     {{"codigo", db::Value(campos_nota::texto(It, "CODIGO_PRODUTO"))}});
        const double nota = campos_nota::numero(It, "SEQUENCIAL_NOTA_SAIDA");
        // The CFOP restricted to this product's group; 0 when there is none.
        const double c1 = NaturezaOperacaoGrupoICMS(true, nota);
        poe(It, "TIPO", db::Value(std::string(campos_nota::texto(t, "NATUREZA") == "S" ? "S" : "P")));
        // For a product that is not subject to IPI the rate already in the row is left alone.
        if (campos_nota::numero(t, "TRIBUTA_IPI") == 1) poe(It, "IPI", db::Value(campos_nota::numero(t, "ALIQUOTA_IPI")));
        if (It.State() == db::DataSetState::Insert) {
            // Order of preference for a new item: the CFOP of the product's group, then the one
            // already in the row, then the one for the whole category. If c1 is 5102 it is stored;
            // if c1 is 0 and the row has 6102, that stays; if both are 0, the wider search
            // decides.
            if (c1 != 0) poe(It, "CODIGO_NATUREZA_OPERACAO", db::Value(c1));
            else if (campos_nota::numero(It, "CODIGO_NATUREZA_OPERACAO") == 0)
                poe(It, "CODIGO_NATUREZA_OPERACAO", db::Value(NaturezaOperacaoGrupoICMS(false, nota)));
        }
        // The CFOP may have been written without its edit being left, so the DIFAL pages are
        // brought into line here.
        HabilitaAbaDifal();
    }
    // 9: the price-list value.
    db::Query pauta;
    // Takes the first positive price, by lowest id, in the price list named in the configuration.
    AbreConsulta(pauta,
                 "select /*PRG# 4488*/ ip.preco from orbek_ven.item_preco ip join orbek.config_orbek c"
                 " on c.tabela_pauta = ip.codigo_tabela where ip.sequencial_produto = :produto and ip.preco > 0"
                 " order by ip.id_item_preco limit 1",
                 {{"produto", db::Value(campos_nota::numero(It, "SEQUENCIAL_PRODUTO"))}});
    // Written even when there is no price, so the value of the previously chosen product does not
    // remain.
    poe(It, "VALOR_UNITARIO_PAUTA", db::Value(pauta.IsEmpty() ? 0.0 : campos_nota::numero(pauta, "PRECO")));
    return true;
}

// Finds a CFOP among the group items for the region of the note's state and the note's category.
// Limitado narrows them to the group of the product typed in the code edit, not the one in the
// row. If several apply the highest wins: of 5102 and 5405 it returns 5405. The aggregate yields
// one row in any case, and the coalesce turns no match into 0. It reads the note from the
// database, so changes not yet stored there are not seen.
double TF_Nota_Avulsa_Detalhe_Item::NaturezaOperacaoGrupoICMS(bool Limitado, double SequencialNota) {
    // The stored note's state and category.
    db::Query q;
    AbreConsulta(q,
                 std::string("select coalesce(max(ig.codigo_natureza_operacao), 0) cfop from orbek_mat.nota_saida n"
                             " join orbek_mat.estado e on e.uf = n.uf"
                             " join orbek_ven.item_grupo_icms ig on ig.destino = e.codigo_regiao_uf"
                             "  and ig.sequencial_categoria_pedido = n.sequencial_categoria_pedido") +
                     (Limitado ? " join orbek_ven.produto p on p.sequencial_grupo_icms = ig.sequencial_grupo_icms"
                                 "  and p.codigo_produto = :codigo"
                               : "") +
                     " where n.sequencial_nota_saida = :nota",
                 Limitado ? ParametrosConsulta{{"nota", db::Value(SequencialNota)}, {"codigo", db::Value(DBEdit_Codigo->Text().toStdString())}}
                          : ParametrosConsulta{{"nota", db::Value(SequencialNota)}});
    return campos_nota::numero(q, "CFOP");
}

// Copies the taxation of the referenced note's item into a new item, then runs the exits of the
// edits concerned. Without an open, non-empty Q_ImpostosNotaComplemento, or on a row already
// stored, it does nothing.
void TF_Nota_Avulsa_Detalhe_Item::CopiaImpostosNotaReferenciada(const std::string& Produto) {
    db::Query& q = Q_ImpostosNotaComplemento;
    if (!q.Active() || q.IsEmpty() || !editando()) return;
    // A product that is not on the referenced note takes the taxation of that note's first item.
    if (!q.Locate("CODIGO_PRODUTO", db::Value(Produto))) q.First();
    db::Query& It = item();
    if (It.State() != db::DataSetState::Insert) return;
    const std::pair<const char*, const char*> copias[] = {
        {"CODIGO_NATUREZA_OPERACAO", "CFOP"},
        {"CODIGO_SITUACAO_TRIBUTARIA", "CST_ICMS"},
        {"ICMS", "ALIQUOTA_ICMS"},
        {"REDUCAO_BASE_ICMS", "ALIQUOTA_REDUCAO"},
        {"MODALIDADE_ICMS", "MODALIDADE_ICMS"},
        {"ICMS_DIFERIDO", "ICMS_DIFERIDO"},
        {"MODALIDADE_ICMS_ST", "MODALIDADE_ICMS_ST"},
        {"ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST"},
        {"REDUCAO_BASE_ICMS_ST", "ALIQUOTA_REDUCAO_ST"},
        {"SITUACAO_TRIBUTARIA_IPI", "CST_IPI"},
        {"IPI", "ALIQUOTA_IPI"},
        {"SITUACAO_TRIBUTARIA_PIS", "CST_PIS"},
        {"SITUACAO_TRIBUTARIA_COFINS", "CST_COFINS"},
        {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PIS"},
        {"ALIQUOTA_PERCENTUAL_COFINS", "ALIQUOTA_COFINS"},
        {"IVA_INCISO", "IVA_INCISO"},
        {"ALIQ_ICMS_INTERNA_UF_DESTINO", "ALIQ_ICMS_INTERNA_UF_DESTINO"},
        {"PERCENTUAL_ICMS_INTER_PART", "PERCENTUAL_ICMS_INTER_PART"},
        {"ALIQ_INT_REDUCAO_DEST_DIFAL", "ALIQ_INT_REDUCAO_DEST_DIFAL"},
        {"ALIQUOTA_ICMS_INTER", "ALIQUOTA_ICMS_INTER"},
        {"PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_COMBATE_POBREZA"}};
    // A target field the item lacks is skipped by poe. The source columns are read directly, so
    // the query has to supply every one named in the table.
    for (const auto& [campo, coluna] : copias) poe(It, campo, q[coluna].value());
    // The exits of the tax tab shown.
    const bool complemento = PageControl1->isTabVisible(PageControl1->indexOf(TabSheetComplemento));
    // The exits are run by hand because writing the fields does not trigger them. They fill the
    // descriptions, apply the situations and recalculate. The CFOP comes first; a refusal thrown
    // by one exit ends the loop, and those after it do not run.
    std::vector<ui::DBEdit*> saidas;
    if (complemento) saidas = {DBEdit_Natureza, DBEdit47, DBEdit48, DBEdit_PisComplemento, DBEdit_Cofins, edtRubro};
    else saidas = {DBEdit_Natureza, DBEdit25, DBEdit18, DBEdit_Pis};
    for (ui::DBEdit* e : saidas)
        if (e->OnExit) e->OnExit(e);
}

// ---- CFOP ----

void TF_Nota_Avulsa_Detalhe_Item::DBEdit_NaturezaExit(QObject*) {
    // Checks the CFOP in two steps, that it exists for outgoing notes and that it fits the note's
    // states, before storing its description. On a changed CFOP it then rereads the PIS/COFINS
    // parameters.
    if (!editando()) return;
    db::Query& It = item();
    const std::string cfop = apara(campos_nota::texto(It, "CODIGO_NATUREZA_OPERACAO"));
    if (cfop.empty()) {
        // Without a CFOP no further check applies, but the DIFAL pages still have to follow the
        // emptied field.
        HabilitaAbaDifal();
        return;
    }
    const auto foca = [this] {
        ui::DBEdit* e = DBEdit_Natureza;
        if (e->isVisibleTo(this)) e->setFocus();
    };
    // The state rule below compares against this state, and the client stored with the note may
    // have changed since the form was opened.
    atualizaUFNota();
    db::Query n;
    AbreConsulta(n,
                 "select /*PRG# 4489*/ tipo_natureza, upper(nome) nome from orbek_mat.natureza_operacao"
                 " where codigo_natureza_operacao = :cfop and operacao = 'S'",
                 {{"cfop", db::Value(campos_nota::numero(It, "CODIGO_NATUREZA_OPERACAO"))}});
    // Done before the refusals, so the DIFAL pages match the CFOP in the row even when it is about
    // to be refused.
    HabilitaAbaDifal();
    if (n.IsEmpty()) {
        foca();
        throw Refusal("Natureza de Operação inexistente !", Refusal::Kind::Error);
    }
    if (ValidaCfop == 1) {
        // The rule returns the text of the refusal; an empty text means that the nature suits the
        // two states.
        const std::string recusa = RecusaNaturezaUF(campos_nota::texto(n, "TIPO_NATUREZA"), Contexto.UFNota, Contexto.UFEmpresa);
        if (!recusa.empty()) {
            foca();
            throw Refusal(recusa, Refusal::Kind::Error);
        }
    }
    poe(It, "DESCRICAO_NATUREZA_OPERACAO", n["NOME"].value());
    // The CFOP is part of the key of two of the parameter rules, so a new one may bring another
    // CST and other rates. With an unchanged CFOP the values in the row are kept.
    if (old_cfop != campos_nota::texto(It, "CODIGO_NATUREZA_OPERACAO")) parametros_pis_cofins_metodo_b();
}

// Shows or hides the DIFAL pages by the item's CFOP. It is called wherever the CFOP may have
// changed, also where its edit's exit does not run.
void TF_Nota_Avulsa_Detalhe_Item::HabilitaAbaDifal() {
    // The test of MainTable comes first because item() needs the table; without it the pages are
    // hidden.
    const bool visivel = MainTable && AbaDifalVisivel(campos_nota::texto(item(), "CODIGO_NATUREZA_OPERACAO"));
    PageControlImpostos->setPageVisible(tsDIFAL, visivel);
    tsDIFAL->setEnabled(visivel);
    // The complement's DIFAL page also gives way to the IVA page: for a CFOP with DIFAL it is
    // shown just while the IVA page is not. The enabled state below follows the CFOP alone.
    PageControlComplemento->setTabVisible(PageControlComplemento->indexOf(tsDIFALComplemento),
                                          visivel && !AbaIvaVisivel());
    tsDIFALComplemento->setEnabled(visivel);
}

// ---- ICMS CST ----

void TF_Nota_Avulsa_Detalhe_Item::DBEdit25Exit(QObject*) {
    // Exit of the two ICMS CST edits, in two halves. The description, the deferral and the
    // situations are refreshed on every exit; the benefit's reduction, the exemption and the
    // single-phase values follow just when the CST differs from the remembered one, so that values
    // typed by hand survive a mere pass through the edit.
    if (!editando()) return;
    db::Query& It = item();
    const std::string cst = campos_nota::texto(It, "CODIGO_SITUACAO_TRIBUTARIA");
    // 1
    db::Query s;
    AbreConsulta(s,
                 "select descricao, diferimento, codigo_tipo_tributacao, codigo_tipo_reducao"
                 " from orbek_fis.situacao_tributaria where codigo_situacao_tributaria = :cst",
                 {{"cst", db::Value(apara(cst))}});
    poe(It, "DESCRICAO_SITUACAO_TRIBUTARIA", s.IsEmpty() ? db::Value() : s["DESCRICAO"].value());
    V_Diferimento = inteiro(s, "DIFERIMENTO");
    V_CodigoTipoTributacao = inteiro(s, "CODIGO_TIPO_TRIBUTACAO");
    V_CodigoTipoReducao = inteiro(s, "CODIGO_TIPO_REDUCAO");
    V_CodigoSituacaoTributaria = cst;
    // 2
    if (PageControlImpostos->isTabVisible(PageControlImpostos->indexOf(tsICMS))) {
        // A CST without deferral sets the percentage to 0 and locks its edit, so an old deferral
        // cannot stay behind.
        if (V_Diferimento != 1) {
            poe(It, "ICMS_DIFERIDO", db::Value(0.0));
            DBEdit_Diferido->setEnabled(false);
        } else {
            DBEdit_Diferido->setEnabled(true);
            // The group's values fill in fields that are at 0 and do not replace typed ones. With
            // a group deferral of 30, a field at 0 becomes 30 and a field at 50 stays 50.
            if (campos_nota::numero(It, "ICMS_DIFERIDO") == 0) poe(It, "ICMS_DIFERIDO", db::Value(vicmsDiferidoGrupoICMS));
            if (campos_nota::numero(It, "ICMS") == 0) poe(It, "ICMS", db::Value(V_aliquota_ICMS));
        }
    }
    // 3
    if (TransferenciaIcms) {
        // Must come after the deferral step, which may just have put the group's rate back, and
        // before the situations are applied, because they read the rate from the row.
        poe(It, "ICMS", db::Value(0.0));
        poe(It, "VALOR_ICMS_NFE", db::Value(0.0));
    }
    // 4
    verificaSituacaoItem();
    // 5
    if (cst == situacaoTributariaICMSAnterior) return;
    // The benefit's reduction is a default for an empty field: with a benefit of 20, a reduction
    // of 0 becomes 20 and a typed 10 stays. The enabled edits show that the CST allows a
    // reduction, which holds because the situations were applied just before.
    if (V_PossuiResolucaoSefaz_33 == 1 && campos_nota::numero(It, "REDUCAO_BASE_ICMS") == 0 && V_ReducaoBeneficioFiscal > 0 &&
        DBEdit_Reducao->isEnabled() && DBEdit_ReducaoComplemento->isEnabled())
        poe(It, "REDUCAO_BASE_ICMS", db::Value(V_ReducaoBeneficioFiscal));
    // Called after the reduction has been settled, so that the exemption is calculated from the
    // row's final values.
    CalculaICMSDesonerado();
    // Stored here as well as on entry, so that a second run of this exit with the same CST stops
    // at the test above.
    situacaoTributariaICMSAnterior = cst;
    const std::string f = doisUltimos(cst);
    // The origin digit is ignored: "015" and "115" both count as 15.
    V_CSTTributacaoMonofasica = f == "02" || f == "15" || f == "53" || f == "61";
    // A service, or a CST outside the single-phase ones, gets the empty parameter set applied, so
    // that values of an earlier single-phase CST do not stay in the row.
    if (campos_nota::texto(It, "TIPO") == "S" || !V_CSTTributacaoMonofasica) {
        ValoresItemNota V = LeValores(It);
        AplicaParametrosMonofasicos(V, ParametrosMonofasicos{}, false);
        GravaValores(It, V);
        HabilitaCamposMonofasica(f);
    } else {
        CarregaTributacaoMonofasica(It);
        if (!PanelMonofasico->isHidden()) CalculaTributacaoMonofasica();
    }
}

// ---- The four situations ----

void TF_Nota_Avulsa_Detalhe_Item::verificaSituacaoItem() {
    // Takes the four CSTs from the row. COFINS goes before PIS in the call, and since all four are
    // strings, swapping them would compile without a warning.
    db::Query& It = item();
    verifica_situacao(campos_nota::texto(It, "CODIGO_SITUACAO_TRIBUTARIA"), campos_nota::texto(It, "SITUACAO_TRIBUTARIA_IPI"),
                      campos_nota::texto(It, "SITUACAO_TRIBUTARIA_COFINS"), campos_nota::texto(It, "SITUACAO_TRIBUTARIA_PIS"));
}

// Works in three stages: one query reads the attributes of the four CSTs, VerificaSituacao turns
// them into decisions, and the rest applies these to the controls and, while editing, to the row.
// It is run after changes of a CST, and it may run several times for one change, so the steps must
// bear repetition.
void TF_Nota_Avulsa_Detalhe_Item::verifica_situacao(const std::string& Icms, const std::string& Ipi,
                                                      const std::string& Cofins, const std::string& Pis) {
    SituacoesItem S;
    db::Query q;
    // Separate scalar subselects return one row even if a CST is empty or unknown; its attributes
    // are then null. A join would lose the whole row because of one missing code.
    AbreConsulta(q,
                 "select (select codigo_tipo_tributacao from orbek_fis.situacao_tributaria where codigo_situacao_tributaria = :icms) t,"
                 " (select codigo_tipo_reducao from orbek_fis.situacao_tributaria where codigo_situacao_tributaria = :icms) r,"
                 " (select substituicao_tributaria from orbek_fis.situacao_tributaria where codigo_situacao_tributaria = :icms) st,"
                 " (select codigo_tipo_tributacao from orbek_fis.situacao_tributaria_ipi where codigo_situacao_tributaria = :ipi) ti,"
                 " (select tributado_aliquota_zero from orbek_fis.situacao_tributaria_ipi where codigo_situacao_tributaria = :ipi) zi,"
                 " (select codigo_tipo_tributacao from orbek_fis.situacao_tributaria_pis_cofins where codigo_situacao_tributaria = :pis) tp,"
                 " (select tributado_aliquota_zero from orbek_fis.situacao_tributaria_pis_cofins where codigo_situacao_tributaria = :pis) zp,"
                 " (select codigo_tipo_tributacao from orbek_fis.situacao_tributaria_pis_cofins where codigo_situacao_tributaria = :cofins) tc,"
                 " (select tributado_aliquota_zero from orbek_fis.situacao_tributaria_pis_cofins where codigo_situacao_tributaria = :cofins) zc",
                 {{"icms", db::Value(apara(Icms))}, {"ipi", db::Value(apara(Ipi))}, {"pis", db::Value(apara(Pis))},
                  {"cofins", db::Value(apara(Cofins))}});
    S.TipoIcms = inteiro(q, "T");
    S.TipoReducao = inteiro(q, "R");
    S.SubstituicaoTributaria = inteiro(q, "ST") == 1;
    S.TipoIpi = inteiro(q, "TI");
    S.IpiAliquotaZero = inteiro(q, "ZI") == 1;
    S.TipoPis = inteiro(q, "TP");
    S.PisAliquotaZero = inteiro(q, "ZP") == 1;
    S.TipoCofins = inteiro(q, "TC");
    S.CofinsAliquotaZero = inteiro(q, "ZC") == 1;
    // DBEdit25Exit sets these three members too; refreshing them here keeps them right when the
    // CST came from the group item or from a copy and no edit was left.
    V_CodigoTipoReducao = S.TipoReducao;
    V_CodigoTipoTributacao = S.TipoIcms;
    V_CodigoSituacaoTributaria = Icms;
    S.MetodoPisCofins = metodo_pis_cofins;
    S.NotaComplementar = v_nota_complementar == 1;
    S.TransferenciaIcms = TransferenciaIcms;
    S.CstIcms = Icms;
    db::Query& It = item();
    // The rule also looks at the current rates, so a caller that changes them has to do so before
    // calling.
    S.Icms = campos_nota::numero(It, "ICMS");
    S.AliquotaIcmsSt = campos_nota::numero(It, "ALIQUOTA_ICMS_ST");
    const ControlesSituacao C = VerificaSituacao(S);
    DBEdit_Reducao->setEnabled(C.Reducao);
    DBEdit_ReducaoComplemento->setEnabled(C.Reducao);
    DBEdit_Icms->setEnabled(C.AliquotaIcms);
    for (ui::DBCheckBox* b : {base_icms_manual, base_icms_manual_complemento}) b->setEnabled(C.BaseIcmsManual);
    DBEdit_BaseIcmsComplemento->setEnabled(C.BaseIcmsComplemento);
    DBEdit_ReducaoST->setEnabled(C.ReducaoStComplemento);
    DBEdit_IcmsComplemento->setEnabled(C.AliquotaIcms);
    // Both ST groups follow the CST's substitution; the complement page's radio its modality rule.
    for (ui::DBNumberEdit* e : {DBEdit_BaseSt, DBEdit_ReducaoStPadrao, DBEdit_AliquotaSt, DBEdit_ValorSt, DBEdit_BaseStRetido,
                                DBEdit_ReducaoStRetido, DBEdit_AliquotaStRetido, DBEdit_ValorStRetido})
        e->setEnabled(C.IcmsSt);
    RG_ModalidadeSt->setEnabled(C.IcmsSt);
    CB_FormatoStRetido->setEnabled(C.IcmsSt);
    RG_ModalidadeStComplemento->setEnabled(C.ModalidadeSt);
    // Reopened so that the ST data is read afresh; for a CST without substitution the query is not
    // touched.
    if (C.IcmsSt) {
        Q_ICMSST.Close();
        Q_ICMSST.Open();
    }
    // The PIS/COFINS CSTs: typed under method A; otherwise only on a complementary note (the
    // parameters give them on a normal one).
    {
        const bool cst = metodo_pis_cofins == "METODO_A" || C.CstPisCofins;
        for (ui::DBEdit* e : {DBEdit_Pis, DBEdit_PisComplemento, DBEdit_Cofins}) e->setEnabled(cst);
        for (ui::SpeedButton* b : {SpeedButton7, b_situacao_pis, b_situacao_cofins}) b->setEnabled(cst);
    }
    for (ui::DBNumberEdit* e : {DBEdit_BaseStComplemento, DBEdit_AliquotaStComplemento, DBEdit_ValorStComplemento})
        e->setEnabled(C.IcmsStComplemento);
    DBEdit_AliquotaIva->setEnabled(C.AliquotaIva);
    DBEdit_BaseIva->setEnabled(C.BaseIva);
    DBEdit_ValorIva->setEnabled(C.ValorIva);
    DBEdit_Ipi->setEnabled(C.AliquotaIpi);
    DBEdit_IpiValor->setEnabled(C.AliquotaIpi);
    DBEdit_AliquotaPis->setEnabled(C.AliquotaPis);
    DBEdit_AliquotaPisComplemento->setEnabled(C.AliquotaPis);
    DBEdit_AliquotaCofins->setEnabled(C.AliquotaCofins);
    DBEdit_AliquotaCofinsComplemento->setEnabled(C.AliquotaCofins);
    for (ui::DBCheckBox* b : {base_pis_manual, base_pis_manual_complemento}) b->setEnabled(C.BasePisManual);
    for (ui::DBCheckBox* b : {base_cofins_manual, base_cofins_manual_complemento}) b->setEnabled(C.BaseCofinsManual);
    // Comes after the general settings because it overrides them: the rate edit may have been
    // disabled above, and a transfer note needs base, rate and value open for typing.
    if (C.BaseIcmsTransferencia) {
        DBEdit_BaseIcms->setEnabled(true);
        DBEdit_Icms->setEnabled(true);
        DBEdit_ValorIcms->setEnabled(true);
    }
    // The controls above follow the CST even on a row that is merely shown; writing fields is
    // limited to a row being edited.
    if (editando()) {
        for (const std::string& c : C.Zerar) poe(It, c.c_str(), db::Value(0.0));
        // The ST modality takes the ICMS modality as its default; one already chosen is kept.
        if (C.ModalidadeStDoIcms && It.FindField("MODALIDADE_ICMS_ST") && It["MODALIDADE_ICMS_ST"].isNull())
            poe(It, "MODALIDADE_ICMS_ST", It["MODALIDADE_ICMS"].value());
        // Run after the zeros were written, so that the IPI is recalculated from the final rates.
        if (C.RecalculaIpi && DBEdit_Ipi->OnExit) DBEdit_Ipi->OnExit(DBEdit_Ipi);
    }
    // The remembered exemption rate and base reduction are reset, so that later comparisons do not
    // start from the values of the former CST.
    if (C.ZeraOlds) old_aliquota_desoneracao = old_reducao_base_icms = 0;
    // The handlers are called directly, without toggling the boxes, so that whatever depends on
    // them follows the states set above.
    for (ui::DBCheckBox* b : {base_icms_manual, base_pis_manual, base_cofins_manual, base_icms_manual_complemento,
                              base_pis_manual_complemento, base_cofins_manual_complemento})
        if (b->OnClick) b->OnClick(b);
    // 8: the single-phase panel of a product with a single-phase CST.
    const std::string a = apara(Icms);
    // The complete code is compared here, so "015" counts as single-phase and "115" does not.
    V_CSTTributacaoMonofasica = a == "002" || a == "015" || a == "053" || a == "061";
    if (V_CSTTributacaoMonofasica && campos_nota::texto(It, "TIPO") != "S") {
        // A single-phase CST is not enough: the panel is hidden if the product itself is not
        // single-phase.
        const double seq = campos_nota::numero(It, "SEQUENCIAL_PRODUTO");
        ExibeTributacaoMonofasica(seq != 0 && ProdutoMonofasico("P", seq) == 1);
        // The calculation is left out on a row that is merely shown.
        if (!PanelMonofasico->isHidden() && editando()) CalculaTributacaoMonofasica();
    }
}

// ---- PIS/COFINS parameters of method B ----

void TF_Nota_Avulsa_Detalhe_Item::parametros_pis_cofins_metodo_b() {
    // Works for METODO_B and normal notes. On a complementary note the CSTs are typed by the user,
    // so they must not be overwritten from the parameters.
    if (metodo_pis_cofins != "METODO_B" || v_nota_complementar == 1 || !MainTable) return;
    db::Query& It = item();
    const double classificacao = campos_nota::numero(It, "ID_CLASSIFICACAO_FISCAL");
    const double cliente = notaNumero("CODIGO_CLIENTE");
    const double cfop = campos_nota::numero(It, "CODIGO_NATUREZA_OPERACAO");
    // Clears both CSTs, both rates, the PIS description and the revenue nature together, so that
    // the row does not combine a rate of one rule with the CST of another.
    auto limpa = [&] {
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                              "DESCRICAO_SITUACAO_PIS", "ID_NATUREZA_RECEITA_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS"})
            poe(It, c, db::Value());
    };
    // Products need a classification because every rule searches by it. A service may go on
    // without one.
    if (campos_nota::texto(It, "TIPO") != "S" && classificacao == 0) {
        ui::information(u("Classificação Fiscal não informada para o produto selecionado, deve ser informada no Cadastro do "
                          "produto! Verifique também se o almoxarifado padrão está preenchido!"));
        old_produto = "0";
        limpa();
        return;
    }
    // The first row by rule; a final consumer or a person takes the consumer rows.
    const std::string colunas = " codigo_situacao_pis_cofins cst, aliquota_pis, aliquota_cofins,"
                                " id_natureza_receita_pis_cofins, id_observacao_pis_cofins";
    // A rule without a company serves all companies. The condition uses the alias r, so each
    // branch of the union below has to give its table that name.
    const std::string empresa = " and (r.codigo_empresa is null or r.codigo_empresa = :empresa)";
    db::Query q;
    // Four sources are ranked by regra and the lowest one found wins: 1 the client with the
    // classification, 2 the CFOP for consumers, 3 the CFOP for other clients, 4 the classification
    // itself. A consumer with no row under 1 or 2 gets the "_fisica" columns of 4; a client with a
    // row under 1 gets that one, whatever the CFOP. An unknown client counts as not a consumer.
    // The shared column list keeps the branches of the union aligned.
    AbreConsulta(q,
                 "with perfil as (select case when coalesce(c.consumidor_final, 0) = 1 or c.tipo_pessoa = 'F' then 1"
                 "  else 0 end consumidor from orbek_fin.cliente c where c.codigo_cliente = :cliente),"
                 " regras as ("
                 " select 1 regra, 0 consumidor," + colunas + " from orbek_fis.classificacao_fiscal_cliente r"
                 "  where r.codigo_cliente = :cliente and r.id_classificacao_fiscal = :classificacao" + empresa +
                 " union all select 2, 1," + colunas + " from orbek_fis.classificacao_fiscal_pc_fisica r"
                 "  where r.codigo_natureza_operacao = :cfop and r.id_classificacao_fiscal = :classificacao" + empresa +
                 "   and coalesce((select consumidor from perfil), 0) = 1"
                 " union all select 3, 0," + colunas + " from orbek_fis.classificacao_fiscal_pc r"
                 "  where r.codigo_natureza_operacao = :cfop and r.id_classificacao_fiscal = :classificacao" + empresa +
                 "   and coalesce((select consumidor from perfil), 0) = 0"
                 " union all select 4, coalesce((select consumidor from perfil), 0),"
                 "  case when coalesce((select consumidor from perfil), 0) = 1 then r.codigo_situacao_pis_cofins_fisica"
                 "   else r.codigo_situacao_pis_cofins end,"
                 "  case when coalesce((select consumidor from perfil), 0) = 1 then r.aliquota_pis_fisica else r.aliquota_pis end,"
                 "  case when coalesce((select consumidor from perfil), 0) = 1 then r.aliquota_cofins_fisica"
                 "   else r.aliquota_cofins end,"
                 "  case when coalesce((select consumidor from perfil), 0) = 1 then r.id_natureza_receita_pis_cofins_fisica"
                 "   else r.id_natureza_receita_pis_cofins end,"
                 "  case when coalesce((select consumidor from perfil), 0) = 1 then r.id_observacao_pis_cofins_fisica"
                 "   else r.id_observacao_pis_cofins end"
                 "  from orbek_fis.classificacao_fiscal r where r.id_classificacao_fiscal = :classificacao)"
                 " select x.*, s.codigo_tipo_tributacao from regras x"
                 " left join orbek_fis.situacao_tributaria_pis_cofins s on s.codigo_situacao_tributaria = x.cst"
                 " where (select upper(metodo_pis_cofins) from orbek.config_orbek limit 1) = 'METODO_B'"
                 " order by x.regra limit 1",
                 {{"cliente", db::Value(cliente)},
                  {"classificacao", db::Value(classificacao)},
                  {"cfop", db::Value(cfop)},
                  {"empresa", db::Value(notaNumero("CODIGO_EMPRESA"))}});
    // No rule at all, as for a service without a classification, leaves the row as it is.
    if (q.IsEmpty()) return;
    // A rule was found but has no CST. The search does not go on to the next rule: the user is
    // told which registration is incomplete, by rule and key, and the fields are cleared.
    if (q["CST"].isNull()) {
        const auto fmt = [](double v) { return QString::number(v, 'f', 0).toStdString(); };
        const AvisoPisCofins a = AvisoCstPisCofinsMetodoB(inteiro(q, "REGRA"), campos_nota::numero(q, "CONSUMIDOR") != 0,
                                                          fmt(classificacao), fmt(cliente), fmt(cfop));
        if (a.Informacao) ui::information(u(a.Texto));
        else ui::warning(u(a.Texto));
        limpa();
        old_produto = old_cfop = "0";
        return;
    }
    // The rule tables hold one CST for both taxes, while the rates are separate.
    poe(It, "SITUACAO_TRIBUTARIA_PIS", q["CST"].value());
    poe(It, "SITUACAO_TRIBUTARIA_COFINS", q["CST"].value());
    poe(It, "ALIQUOTA_PERCENTUAL_PIS", db::Value(campos_nota::numero(q, "ALIQUOTA_PIS")));
    poe(It, "ALIQUOTA_PERCENTUAL_COFINS", db::Value(campos_nota::numero(q, "ALIQUOTA_COFINS")));
    poe(It, "ID_NATUREZA_RECEITA_PIS_COFINS", q["ID_NATUREZA_RECEITA_PIS_COFINS"].value());
    poe(It, "ID_OBSERVACAO_PIS_COFINS", q["ID_OBSERVACAO_PIS_COFINS"].value());
    // Called directly because the fields were written without their edits being left. They fill
    // the two descriptions and apply the situations to the new CST, so they must follow the writes
    // above. Both are needed, as each fills its own description.
    DBEdit_PisComplementoExit(DBEdit_PisComplemento);
    DBEdit_CofinsExit(DBEdit_Cofins);
}

// ---- PIS/COFINS deductions ----

void TF_Nota_Avulsa_Detalhe_Item::CarregaDeducoesPisCofins() {
    // All nine flags start from 0, so nothing remains of an earlier company or group item. Without
    // MainTable the group's exception stays 0 and the company's flags decide.
    v_empresa_deduz_icms_pis = v_empresa_deduz_icms_cofins = v_empresa_deduz_fecp_base_pis = v_empresa_deduz_fecp_base_cofins = 0;
    v_grupo_icms_possui_excecao_base_pis_cofins = v_grupo_icms_deduz_icms_base_pis = v_grupo_icms_deduz_icms_base_cofins = 0;
    v_grupo_icms_deduz_fecp_base_pis = v_grupo_icms_deduz_fecp_base_cofins = 0;
    db::Query e;
    AbreConsulta(e,
                 "select deduz_icms_pis, deduz_fecp_base_pis, deduz_icms_cofins, deduz_fecp_base_cofins"
                 " from orbek_fis.empresa where codigo_empresa = :empresa",
                 {{"empresa", db::Value(notaNumero("CODIGO_EMPRESA"))}});
    v_empresa_deduz_icms_pis = inteiro(e, "DEDUZ_ICMS_PIS");
    v_empresa_deduz_fecp_base_pis = inteiro(e, "DEDUZ_FECP_BASE_PIS");
    v_empresa_deduz_icms_cofins = inteiro(e, "DEDUZ_ICMS_COFINS");
    v_empresa_deduz_fecp_base_cofins = inteiro(e, "DEDUZ_FECP_BASE_COFINS");
    // The group item can be found through the item's row alone, hence the test.
    if (MainTable) {
        db::Query g;
        abreItemGrupo(g,
                      "ig.possui_excecao_base_pis_cofins, ig.deduz_icms_base_pis, ig.deduz_icms_base_cofins,"
                      " ig.deduz_fecp_base_pis, ig.deduz_fecp_base_cofins",
                      "");
        v_grupo_icms_possui_excecao_base_pis_cofins = inteiro(g, "POSSUI_EXCECAO_BASE_PIS_COFINS");
        v_grupo_icms_deduz_icms_base_pis = inteiro(g, "DEDUZ_ICMS_BASE_PIS");
        v_grupo_icms_deduz_icms_base_cofins = inteiro(g, "DEDUZ_ICMS_BASE_COFINS");
        v_grupo_icms_deduz_fecp_base_pis = inteiro(g, "DEDUZ_FECP_BASE_PIS");
        v_grupo_icms_deduz_fecp_base_cofins = inteiro(g, "DEDUZ_FECP_BASE_COFINS");
    }
    // Must come last: it derives the four effective deductions from the flags loaded above.
    resolveDeducoes();
}

// Chooses the source of the four deductions as a block. If the group item has an exception, its
// four flags replace the company's, also where they are 0. With the company deducting ICMS from
// PIS (1) and an exception whose own flag is 0, DeduzIcmsPis becomes false; without the exception
// it is true. Called again by carregaProduto when a new item brings another group item, it relies
// on the company flags that CarregaDeducoesPisCofins loaded.
void TF_Nota_Avulsa_Detalhe_Item::resolveDeducoes() {
    const bool grupo = v_grupo_icms_possui_excecao_base_pis_cofins == 1;
    DeduzIcmsPis = (grupo ? v_grupo_icms_deduz_icms_base_pis : v_empresa_deduz_icms_pis) == 1;
    DeduzPobrezaPis = (grupo ? v_grupo_icms_deduz_fecp_base_pis : v_empresa_deduz_fecp_base_pis) == 1;
    DeduzIcmsCofins = (grupo ? v_grupo_icms_deduz_icms_base_cofins : v_empresa_deduz_icms_cofins) == 1;
    DeduzPobrezaCofins = (grupo ? v_grupo_icms_deduz_fecp_base_cofins : v_empresa_deduz_fecp_base_cofins) == 1;
}

} // namespace orbek
