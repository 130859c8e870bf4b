/*
 * Edits one species line of a complement note on the dataset behind MainTable. FormShow reads the
 * category's complement flag, which decides whether the line is a bare value or a quantity times a
 * unit value. Leaving the quantity or unit value then recomputes the total, and ValidaQuantidade
 * stands in front of both saving and closing. TipoNota, CategoriaNota, IdAcerto and Empresa must
 * be set before the form is shown, because the flag query, the species search and the quantity
 * check read them.
 */
#include "settlement/u_complemento_nota_linhas.h"

#include "forms/u_pesquisa_global5.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/notas_acerto_regras.h"

#include <QGridLayout>

#include <cmath>

namespace orbek {

namespace {

using ui::u;

// Places the label in column 0 and the edit in column 1 of the given row, which leaves columns 2
// and 3 free for the search button and the description. Only the field name is set here.
ui::DBEdit* campoEspecieCompl(QWidget* pai, QGridLayout* g, int linha, ui::Label* rotulo, const char* nome,
                              const char* campo) {
    g->addWidget(rotulo, linha, 0);
    auto* e = new ui::DBEdit(pai, QString::fromLatin1(nome));
    e->setDataField(QString::fromLatin1(campo));
    g->addWidget(e, linha, 1);
    return e;
}

} // namespace

TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(
    QWidget* Owner)
    : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento"));
    setCaption(u("Detalhes do Acerto - Notas Fiscais - Espécie Complementadas"));
    resize(460, 220);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    formLayout()->addWidget(corpo);
    edtEspecie = campoEspecieCompl(corpo, g, 0, new ui::Label(corpo, {}, u("Espécie")), "edtEspecie", "ID_ESPECIE_GADO");
    btnEspecie = new ui::SpeedButton(corpo, QStringLiteral("btnEspecie"), QStringLiteral("..."), u("Pesquisa Espécie"));
    g->addWidget(btnEspecie, 0, 2);
    lblDescricaoEspecie = new ui::DBText(corpo, QStringLiteral("lblDescricaoEspecie"));
    lblDescricaoEspecie->setDataField(QStringLiteral("DESCRICAO_ESPECIE"));
    g->addWidget(lblDescricaoEspecie, 0, 3);
    edtQuantidade = campoEspecieCompl(corpo, g, 1, new ui::Label(corpo, {}, u("Quantidade")), "edtQuantidade", "QUANTIDADE");
    lblValorUnitario = new ui::Label(corpo, QStringLiteral("lblValorUnitario"), u("Valor Unitário"));
    edtValorUnitario = campoEspecieCompl(corpo, g, 2, lblValorUnitario, "edtValorUnitario", "VALOR_UNITARIO");
    edtValorTotal = campoEspecieCompl(corpo, g, 3, new ui::Label(corpo, {}, u("Valor Total")), "edtValorTotal", "VALOR_TOTAL");

    btnEspecie->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::btnEspecieClick);
    edtEspecie->OnExit = ui::handler(this, &TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::edtEspecieExit);
    // Enter, keypad Enter and F3 all lead to the species search. Setting k to 0 marks the key as
    // used before the search opens.
    edtEspecie->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_F3) return;
        k = 0;
        btnEspecie->Click();
    };
    edtQuantidade->OnExit = [this](QObject*) { CalculaValorTotal(); };
    edtValorUnitario->OnExit = edtQuantidade->OnExit;
}

// The union is wrapped in a derived table so that edtEspecieExit can append its own where clause
// on "Código". The distinct covers the lots' branch only: a species that is both in a lot and the
// company's early-calf species comes out twice, once with 0 and once with 1 in the third column.
// Both rows carry the same description, so a lookup may take either.
std::string TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::SqlEspeciesAcerto(double IdAcerto, double Empresa) {
    return "select * from ("
           "select distinct e.id_especie_gado as \"Código\", e.descricao as \"Descrição\", 0 as \"Incentivo Precoce\""
           "  from orbek_pec.acerto_lote al"
           "  join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = al.id_lote_abate"
           "  join orbek_pec.especie_gado e on e.id_especie_gado = lp.id_especie_gado_nota"
           " where al.id_acerto = " + db::formatFloat(IdAcerto) +
           " union all "
           "select e.id_especie_gado, e.descricao, 1"
           "  from orbek_pec.parametros p join orbek_pec.especie_gado e on e.id_especie_gado = p.id_especie_gado_novilho"
           " where p.codigo_empresa = " + db::formatFloat(Empresa) + ") especies";
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    db::Query q;
    // Only a visible and active category can switch the complement mode on. A category the filter
    // does not find yields no row, the flag becomes 0, and the line is handled as a quantity line.
    q.SQL().setText("select nvl(nota_complemento, 0) from orbek_mat.categoria_nota_entrada"
                    " where visibilidade = 'F' and nvl(ativa, 0) = 1"
                    "   and sequencial_categoria_entrada = :C::double precision");
    q.ParamByName("C").setAsFloat(CategoriaNota);
    q.Open();
    CategoriaNFComplemento = q.IsEmpty() ? 0 : q.Fields(0).asFloat();
    db::DataSet& l = *MainTable;
    if (CategoriaNFComplemento == 1) {
        // An existing line is taken out of Browse before its fields are written; a line already
        // being inserted or edited is left in its state.
        if (l.State() == db::DataSetState::Browse) l.Edit();
        l.FieldByName("QUANTIDADE").setAsFloat(0);
        l.FieldByName("VALOR_UNITARIO").setAsFloat(0);
        edtValorTotal->setReadOnly(false);
        CalculaValorTotal();
    } else {
        // Only a new line starts with quantity 1; an existing one keeps what was stored. The total
        // is read-only in this branch because it is derived from the other two fields.
        if (l.State() == db::DataSetState::Insert) l.FieldByName("QUANTIDADE").setAsFloat(1);
        edtQuantidade->setEnabled(true);
        edtValorTotal->setReadOnly(true);
    }
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::btnEspecieClick(QObject*) {
    if (!F_PesquisaGlobal5) return;
    const db::Value escolhido = F_PesquisaGlobal5->Open(SqlEspeciesAcerto(IdAcerto, Empresa), 1, 2, 1, pgWordSearch);
    // A cancelled search leaves the line untouched, including its state.
    if (escolhido.isNullOrEmpty()) return;
    db::DataSet& l = *MainTable;
    if (l.State() == db::DataSetState::Browse) l.Edit();
    l.FieldByName("ID_ESPECIE_GADO").setValue(escolhido);
    // The field was set by code, not by leaving the edit, so the exit handler is called directly
    // to refresh the description.
    edtEspecieExit(edtEspecie);
}

// Resolves the code against the same species list the search offers. The description starts as
// null, so a blank, zero or unlisted code clears the text left by the previous code.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::edtEspecieExit(QObject*) {
    db::DataSet& l = *MainTable;
    const db::Field& f = l.FieldByName("ID_ESPECIE_GADO");
    db::Value descricao;
    if (!f.isNull() && f.asFloat() != 0) {
        db::Query q;
        q.SQL().setText(SqlEspeciesAcerto(IdAcerto, Empresa) + " where \"Código\" = :C::double precision");
        q.ParamByName("C").setAsFloat(f.asFloat());
        q.Open();
        if (!q.IsEmpty()) descricao = q.Fields(1).value();
    }
    if (l.State() == db::DataSetState::Browse) l.Edit();
    l.FieldByName("DESCRICAO_ESPECIE").setValue(descricao);
}

// Recomputes only for a new line, or for an edited one whose quantity, unit value or total differs
// from the stored value. Tabbing through an unchanged line therefore rewrites nothing, and a line
// in Browse is left alone.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::CalculaValorTotal() {
    db::DataSet& l = *MainTable;
    const bool muda = l.State() == db::DataSetState::Insert ||
                      (l.State() == db::DataSetState::Edit &&
                       (!(l.FieldByName("QUANTIDADE").value() == l.FieldByName("QUANTIDADE").oldValue()) ||
                        !(l.FieldByName("VALOR_UNITARIO").value() == l.FieldByName("VALOR_UNITARIO").oldValue()) ||
                        !(l.FieldByName("VALOR_TOTAL").value() == l.FieldByName("VALOR_TOTAL").oldValue())));
    if (!muda) return;
    // The rounded quantity goes back into the field, so the line and the total use the same
    // number: 2.5 typed with a unit value of 10 is stored as 3, and the total is computed from 3.
    const double quantidade = std::round(l.FieldByName("QUANTIDADE").asFloat());
    l.FieldByName("QUANTIDADE").setAsFloat(quantidade);
    l.FieldByName("VALOR_TOTAL").setAsFloat(ValorTotalEspecie(quantidade, l.FieldByName("VALOR_UNITARIO").asFloat()));
    // With quantity 0 the amount typed is no longer a price per unit, so the label drops the word
    // "Unitário".
    lblValorUnitario->setText(quantidade != 0 ? u("Valor Unitário") : u("Valor"));
}

bool TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::ValidaQuantidade() {
    if (QuantidadeEspecieValida(CategoriaNFComplemento, MainTable->FieldByName("QUANTIDADE").asFloat(), TipoNota)) return true;
    ui::warning(u(kMsgQuantidadeEspecie), u("Atenção"));
    return false;
}

// An invalid quantity returns before the base class is reached, so the line stays pending and the
// warning has already been shown.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::B_GravaClick(QObject* Sender) {
    if (!ValidaQuantidade()) return;
    TF_DetailGrid5::B_GravaClick(Sender);
}

// Closing repeats the quantity check only while the line is still pending. On failure the close
// action becomes None, which keeps the window open; a line in Browse, or no table at all, goes
// straight to the base class.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::FormClose(QObject* Sender, ui::CloseAction& Action) {
    if (MainTable && MainTable->State() != db::DataSetState::Browse && !ValidaQuantidade()) {
        Action = ui::CloseAction::None;
        return;
    }
    TF_DetailGrid5::FormClose(Sender, Action);
}

} // namespace orbek
