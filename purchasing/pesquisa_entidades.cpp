/*
 * Builds the parts that cattle search dialogs share and resolves typed entity codes to ids. The
 * queries are configured once, then opened, and only then can the species combo be filled or a
 * type id be read. That type id feeds both ways of entering a code: the lookup lists only entities
 * related with it, and the exit check refuses an entity without it. A code picked in the lookup is
 * put through the edit's own exit handler, so typed and picked codes follow one path.
 */
#include "purchasing/pesquisa_entidades.h"

#include "forms/u_pesquisa_global5.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/u_ordem_compra_pesquisa.h"

#include <QGridLayout>

namespace orbek {

using ui::u;

// Call it once for each pair of queries, since every Add appends to the statement. Both ids are
// scalar subqueries in a select without a from, so Q_Tipo_Entidade gives one row even when no type
// matches; the column is then null. max reduces a repeated code to one id.
void ConfiguraConsultasPesquisa(db::Query& Q_Tipo_Entidade, db::Query& Q_EspecieGado) {
    Q_Tipo_Entidade.setName("Q_Tipo_Entidade");
    Q_Tipo_Entidade.SQL().Add("select (select max(id_tipo_entidade) from orbek_ven.tipo_entidade");
    Q_Tipo_Entidade.SQL().Add("         where codigo_tipo_entidade = :CODIGO_TIPO_ASSESSOR::double precision) as \"Assessor\",");
    Q_Tipo_Entidade.SQL().Add("       (select max(id_tipo_entidade) from orbek_ven.tipo_entidade");
    Q_Tipo_Entidade.SQL().Add("         where codigo_tipo_entidade = :CODIGO_TIPO_PECUARISTA::double precision) as \"Pecuarista\"");
    Q_EspecieGado.setName("Q_EspecieGado");
    // The casts fix the column types of the union. The final order by 1 sorts the whole union, so
    // row 0 comes first as long as the stored ids are positive.
    Q_EspecieGado.SQL().Add("select 0::double precision as id_especie_gado, '<Todas>'::varchar as descricao");
    Q_EspecieGado.SQL().Add("union all");
    Q_EspecieGado.SQL().Add("select id_especie_gado, descricao from orbek_pec.especie_gado");
    Q_EspecieGado.SQL().Add(" order by 1");
}

void AbreConsultasPesquisa(db::Query& Q_Tipo_Entidade, db::Query& Q_EspecieGado) {
    // Closing first lets the same call serve as a refresh, with the parameters bound before the
    // statement runs.
    Q_Tipo_Entidade.Close();
    Q_Tipo_Entidade.ParamByName("CODIGO_TIPO_ASSESSOR").setAsFloat(6);
    Q_Tipo_Entidade.ParamByName("CODIGO_TIPO_PECUARISTA").setAsFloat(5);
    Q_Tipo_Entidade.Open();
    Q_EspecieGado.Close();
    Q_EspecieGado.Open();
}

double IdTipoPesquisa(const db::Query& Q_Tipo_Entidade, const char* Tipo) {
    // Tipo has to be one of the two column aliases of the query. The 0 lets callers ask for the id
    // before the queries are open.
    return Q_Tipo_Entidade.Active() && !Q_Tipo_Entidade.IsEmpty() ? Q_Tipo_Entidade.FieldByName(Tipo).asFloat() : 0;
}

void CarregaEspeciesPesquisa(ui::ComboBox* Combo, db::Query& Q_EspecieGado) {
    // Clearing the combo and adding the first item both change the current index, which would
    // otherwise signal a choice the user did not make. The blocker ends with the function, on the
    // early return too.
    const QSignalBlocker bloqueio(Combo);
    Combo->clear();
    if (!Q_EspecieGado.Active()) return;
    const int id = Q_EspecieGado.FieldByName("ID_ESPECIE_GADO").index();
    const int descricao = Q_EspecieGado.FieldByName("DESCRICAO").index();
    for (int r = 0; r < Q_EspecieGado.RecordCount(); ++r)
        Combo->addItem(QString::fromStdString(Q_EspecieGado.valueAt(r, descricao).toString()),
                       Q_EspecieGado.valueAt(r, id).toDouble());
}

std::optional<double> EspecieEscolhidaPesquisa(const ui::ComboBox* Combo) {
    // The "<Todas>" row is a choice like the others and gives 0, not nullopt, so a caller has to
    // treat both as no species filter if it wants that.
    if (Combo->currentIndex() < 0 || Combo->currentText().isEmpty()) return std::nullopt;
    return Combo->currentData().toDouble();
}

PaginasPesquisa MontaPaginasPesquisa(TF_Pesquisa5& Dialogo) {
    PaginasPesquisa p;
    p.SpeedButton1 = Dialogo.ToolBar1->addButton(QStringLiteral("SpeedButton1"), u("&Localizar"),
                                                 u("Localizar informações - Use F9"));
    p.PageControl1 = new ui::PageControl(&Dialogo, QStringLiteral("PageControl1"));
    Dialogo.formLayout()->addWidget(p.PageControl1, 1);
    p.TabDetalhes = p.PageControl1->addPage(QStringLiteral("TabDetalhes"), u("Detalhes"));
    p.TabPeriodo = p.PageControl1->addPage(QStringLiteral("TabPeriodo"), u("Período"));
    p.TabSituacao = p.PageControl1->addPage(QStringLiteral("TabSituacao"), u("Situação"));
    return p;
}

// The three widgets are handed back through the reference parameters and belong to Pagina. No
// handler is attached here, so the caller connects the edit's exit and the button's click
// afterwards. The grid columns 0 to 3 hold caption, edit, button and name.
void LinhaEntidadePesquisa(QGridLayout* Grade, QWidget* Pagina, int Linha, const char* Rotulo, const char* NomeEdit,
                           const char* NomeBotao, const char* Dica, const char* NomeLabel, ui::NumberEdit*& Edit,
                           ui::SpeedButton*& Botao, ui::Label*& Label) {
    Grade->addWidget(new ui::Label(Pagina, {}, u(Rotulo)), Linha, 0);
    Edit = new ui::NumberEdit(Pagina, QString::fromLatin1(NomeEdit));
    Edit->setDecimals(0);
    Edit->setFixedWidth(90);
    Grade->addWidget(Edit, Linha, 1);
    Botao = new ui::SpeedButton(Pagina, QString::fromLatin1(NomeBotao), QStringLiteral("..."), u(Dica));
    Grade->addWidget(Botao, Linha, 2);
    Label = new ui::Label(Pagina, QString::fromLatin1(NomeLabel));
    Label->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    Grade->addWidget(Label, Linha, 3);
}

ui::CheckBox* CaixaSituacaoPesquisa(QGridLayout* Grade, QWidget* Pagina, const char* Nome, const char* Texto,
                                    bool Marcada, int Linha, int Coluna) {
    auto* b = new ui::CheckBox(Pagina, QString::fromLatin1(Nome), u(Texto));
    b->setChecked(Marcada);
    Grade->addWidget(b, Linha, Coluna);
    return b;
}

void MarcaPeriodoPesquisa(bool Marcado, ui::RadioGroup* Tipo, ui::DateEdit* Inicial, ui::DateEdit* Final) {
    Tipo->setEnabled(Marcado);
    Inicial->setEnabled(Marcado);
    Final->setEnabled(Marcado);
    if (Marcado) {
        // Ticking the box again overwrites dates typed earlier with today's date, as unticking has
        // already cleared them.
        const QDate hoje = ui::workstationNow().date();
        Inicial->setDate(hoje);
        Final->setDate(hoje);
    } else {
        Inicial->clearDate();
        Final->clearDate();
    }
}

void PesquisaEntidadeEdit(QWidget* Owner, ui::NumberEdit* Edit, double IdTipoEntidade) {
    Edit->setFocus();
    const db::Value escolhido = PesquisaEntidadeTipo(Owner, IdTipoEntidade);
    // A lookup closed without a choice leaves the old code and its name as they were.
    if (escolhido.isNullOrEmpty()) return;
    Edit->setValue(escolhido.toDouble());
    // The exit is run by hand so that the name and id follow the new code at once. If it refuses
    // the code, its abort passes on to the caller.
    if (Edit->OnExit) Edit->OnExit(Edit);
}

// Id is left untouched for code 0, so the caller must go by the result and not by Id. For other
// codes Id is written before the type check, and a refused entity's id is already in it when the
// exit aborts.
bool SaidaEntidadePesquisa(ui::NumberEdit* Edit, ui::Label* Label, double IdTipoEntidade, const char* Recusa, double& Id) {
    const double codigo = Edit->asFloat();
    if (codigo == 0) {
        Label->setText(u("<Todos>"));
        return false;
    }
    Id = LeEntidadePesquisa(codigo, Label);
    // An unknown code takes the same way out: LeEntidadePesquisa gives 0, and no relation is found
    // unless a row carries entity id 0.
    if (!EntidadeTemTipo(Id, IdTipoEntidade)) {
        ui::information(u(Recusa));
        Edit->setValue(std::nullopt);
        Label->clear();
        Edit->setFocus();
        Abort();
    }
    return true;
}

db::Value PesquisaEntidadeTipo(QWidget* Owner, double IdTipoEntidade) {
    // distinct keeps an entity with several relations of the same type from being listed more than
    // once.
    const std::string sql =
        " Select distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ  from orbek_ven.entidade e, "
        "orbek_ven.relacionamento_entidade r  where e.id_entidade = r.id_entidade and r.id_tipo_entidade = "
        ":ID_TIPO_ENTIDADE::double precision";
    // The library's global lookup dialog; one of our own when the load step has not created it.
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    TF_PesquisaGlobal5* propria = nullptr;
    if (!pesquisa) pesquisa = propria = ui::create<TF_PesquisaGlobal5>(Owner);
    db::Value escolhido;
    try {
        escolhido = pesquisa->Open(sql, 1, 2, 1, pgWordSearch, {}, {{"ID_TIPO_ENTIDADE", db::Value(IdTipoEntidade)}});
    } catch (...) {
        // Only a dialog created here is freed, on failure as well as after a normal close; the
        // global one stays for its other users.
        if (propria) propria->Free();
        throw;
    }
    if (propria) propria->Free();
    return escolhido;
}

double LeEntidadePesquisa(double Codigo, ui::Label* Label) {
    db::Query q;
    q.SQL().Add("select id_entidade, nome from orbek_ven.entidade where codigo_entidade = :ENTIDADE::double precision");
    q.ParamByName("ENTIDADE").setAsFloat(Codigo);
    q.Open();
    // An unknown code blanks the label, so the name of the previous entity does not stay beside
    // it.
    Label->setText(q.IsEmpty() ? QString() : QString::fromStdString(q.FieldByName("NOME").asString()));
    return q.IsEmpty() ? 0 : q.FieldByName("ID_ENTIDADE").asFloat();
}

// Only the existence of a relation counts, so the columns are not read and several matching rows
// are as good as one.
bool EntidadeTemTipo(double IdEntidade, double IdTipoEntidade) {
    db::Query q;
    q.SQL().Add("SELECT * FROM ORBEK_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE::double precision");
    q.SQL().Add(" AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE::double precision");
    q.ParamByName("ID_ENTIDADE").setAsFloat(IdEntidade);
    q.ParamByName("ID_TIPO_ENTIDADE").setAsFloat(IdTipoEntidade);
    q.Open();
    return !q.IsEmpty();
}

} // namespace orbek
