/*
 * Builds the criteria row of a title list and writes the statement that fills its company combo.
 * MontaPainelCriterioLista creates the widgets from left to right, calls the list's own callback
 * in the middle and returns plain pointers to widgets parented under Form. SqlEmpresasCriterio is
 * independent of it and just adds text to a query, which the caller opens.
 */
#include "forms/criterio_lista_painel.h"

#include "platform/db/db.h"
#include "platform/ui/text.h"
#include "platform/ui/controls.h"

#include <QHBoxLayout>

namespace orbek {

using ui::u;

// The operator combo is left empty, since its choices depend on the field selected. The widgets
// are created in the order they are shown because Qt's default tab order follows creation, so
// moving a creation changes the tab order.
PainelCriterioLista MontaPainelCriterioLista(QWidget* Form, const QString& NomeEmpresa, const TextosPainelCriterio& Textos,
                                             const std::vector<CampoCriterio>& Campos,
                                             const std::function<void(PainelCriterioLista&)>& Meio) {
    PainelCriterioLista p;
    p.Panel1 = new ui::Panel(Form, QStringLiteral("Panel1"));
    p.Linha = new QHBoxLayout(p.Panel1);
    p.Linha->setContentsMargins(6, 4, 6, 4);
    p.Label_Empresa = new ui::Label(p.Panel1, QStringLiteral("Label_Empresa"), u(Textos.Empresa));
    p.Empresa = new ui::ComboBox(p.Panel1, NomeEmpresa);
    p.Empresa->setMinimumWidth(240);
    p.Label_Empresa->setBuddy(p.Empresa);
    p.GroupBox1 = new ui::GroupBox(p.Panel1, QStringLiteral("GroupBox1"));
    p.LinhaGrupo = new QHBoxLayout(p.GroupBox1);
    p.Label_Campo = new ui::Label(p.GroupBox1, QStringLiteral("Label_Campo"), u("&Campo"));
    p.ComboBox1 = new ui::ComboBox(p.GroupBox1, QStringLiteral("ComboBox1"));
    QStringList itens;
    // Items keep the order of Campos, so the index chosen in the combo is also the index into
    // Campos.
    for (const CampoCriterio& c : Campos) itens << u(c.Item);
    p.ComboBox1->setItems(itens);
    p.Label_Campo->setBuddy(p.ComboBox1);
    p.Label_Operador = new ui::Label(p.GroupBox1, QStringLiteral("Label_Operador"), u("&Operador"));
    p.ComboBox2 = new ui::ComboBox(p.GroupBox1, QStringLiteral("ComboBox2"));
    p.ComboBox2->setMinimumWidth(110);  // "Contendo" whole
    p.Label_Operador->setBuddy(p.ComboBox2);
    p.Label_Conteudo = new ui::Label(p.GroupBox1, QStringLiteral("Label_Conteudo"), u(Textos.Conteudo));
    p.Word_Search = new ui::Edit(p.GroupBox1, QStringLiteral("Word_Search"));
    p.Word_Search->setMinimumWidth(160);
    p.Label_Conteudo->setBuddy(p.Word_Search);
    for (QWidget* w : std::initializer_list<QWidget*>{p.Label_Campo, p.ComboBox1, p.Label_Operador, p.ComboBox2,
                                                      p.Label_Conteudo, p.Word_Search})
        p.LinhaGrupo->addWidget(w);
    // At this point B_Pesquisa and RG_Caixa are still null, so the callback must not use them. It
    // may add to LinhaGrupo, whose earlier controls are already in place.
    if (Meio) Meio(p);
    // Runs once, before or after the letter-case choice as PesquisaPorUltimo says. Creation and
    // placing stay together so that the tab order matches the position on screen.
    const auto pesquisa = [&] {
        p.B_Pesquisa = new ui::SpeedButton(p.GroupBox1, QStringLiteral("B_Pesquisa"), u("&Pesquisa"),
                                           u("Pesquisa os títulos (F9)"));
        p.LinhaGrupo->addWidget(p.B_Pesquisa);
    };
    if (!Textos.PesquisaPorUltimo) pesquisa();
    p.RG_Caixa = new ui::RadioGroup(p.GroupBox1, QStringLiteral("RG_Caixa"));
    p.RG_Caixa->setItems({u(Textos.Caixa[0]), u(Textos.Caixa[1]), u(Textos.Caixa[2])});
    p.RG_Caixa->setColumns(1);  // one column: the list fits a 1600-pixel screen
    p.RG_Caixa->setItemIndex(0);
    p.LinhaGrupo->addWidget(p.RG_Caixa);
    if (Textos.PesquisaPorUltimo) pesquisa();
    for (QWidget* w : std::initializer_list<QWidget*>{p.Label_Empresa, p.Empresa, p.GroupBox1}) p.Linha->addWidget(w);
    return p;
}

// Lines are added without clearing, so the query's SQL must be empty on entry. FormatoCodigo goes
// inside a quoted SQL literal as it is, so it must be a to_char pattern without apostrophes.
void SqlEmpresasCriterio(db::Query& Q_Empresa, const char* FormatoCodigo) {
    Q_Empresa.SQL().Add("select x.codigo_empresa, x.razao_social, x.descricao from (");
    // The casts give the fixed row definite column types to match the company rows in the union.
    Q_Empresa.SQL().Add("  select 0::double precision as codigo_empresa, '<Todas>'::varchar as razao_social, '<Todas>'::varchar as descricao");
    Q_Empresa.SQL().Add("  union all");
    Q_Empresa.SQL().Add("  select e.codigo_empresa, e.razao_social,");
    Q_Empresa.SQL().Add(std::string("         ('(' || to_char(e.codigo_empresa, '") + FormatoCodigo + "') || ') ' || e.razao_social)::varchar");
    Q_Empresa.SQL().Add("    from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1) x");
    // The "C" collation compares bytes, whatever the database's locale. "(" comes before "<"
    // there, so "<Todas>" sorts after the companies.
    Q_Empresa.SQL().Add(" order by x.descricao collate \"C\"");
}

} // namespace orbek
