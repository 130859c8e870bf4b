/*
 * Keeps one tax line consistent while it is typed: leaving or clicking a control runs a handler
 * that checks the entry and writes the fields depending on it. HabilitaDesabilita is where the
 * kind of taxation and the tax type meet; it takes the line's state from EstadoLinha and sets the
 * edits by it. The two search buttons write the code and then call the exit handler of the edit,
 * so picked and typed codes take one path. Fields are written just while the row is in insert or
 * edit, so viewing a line changes the controls but not the data.
 */
#include "outgoing/u_nota_avulsa_detalhe_tributacao.h"

#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "outgoing/campos_nota.h"
#include "outgoing/item_nota_avulsa_regras.h"
#include "outgoing/tributacao_nota_avulsa.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>

namespace orbek {

QPointer<TF_Nota_Avulsa_Detalhe_Tributacao> F_Nota_Avulsa_Detalhe_Tributacao;

namespace {

using ui::u;
using campos_nota::numero;

const QColor kJanela(Qt::white);
const QColor kBotao(0xF0, 0xF0, 0xF0);
const QColor kBordaInativa(0xD4, 0xD0, 0xC8);

// The radio items' kinds, in order.
const int kTipos[] = {kLinhaTributado, kLinhaIsentas, kLinhaOutras, kLinhaSubstituicao};

void habilita(ui::DBNumberEdit* e, bool Sim, const QColor& Cor) {
    e->setEnabled(Sim);
    e->setColor(Cor);
}

} // namespace

TF_Nota_Avulsa_Detalhe_Tributacao::TF_Nota_Avulsa_Detalhe_Tributacao(QWidget* Owner) : TF_DetailGrid2(Owner) {
    using T = TF_Nota_Avulsa_Detalhe_Tributacao;
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Tributacao"));
    setCaption(u("Tributação Nota Avulsa"));
    setClientSize(560, 360);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    int l = 0;
    DBEdit1 = neEdit(corpo, "DBEdit1", "CODIGO_NATUREZA_OPERACAO");
    b_nop = neLupa(corpo, "b_nop");
    DBText1 = neTexto(corpo, "DBText1", "NOME_NATUREZA_OPERACAO");
    neLinha(g, l, corpo, "Natureza Operação", {DBEdit1, b_nop, DBText1});
    DBEdit3 = neEdit(corpo, "DBEdit3", "CODIGO_TIPO_IMPOSTO");
    b_imposto = neLupa(corpo, "b_imposto");
    DBText3 = neTexto(corpo, "DBText3", "DESCRICAO_TIPO_IMPOSTO");
    neLinha(g, l, corpo, "Imposto", {DBEdit3, b_imposto, DBText3});
    RedivaDBRadioGroup2 = new ui::DBRadioGroup(corpo, QStringLiteral("RedivaDBRadioGroup2"), u("Tipo"));
    // Captions, stored values and kTipos go by the same position: the fourth item is stored as 5
    // but addressed as index 3 in HabilitaDesabilita. Adding or moving an item means changing all
    // of them together.
    RedivaDBRadioGroup2->setItems({u("Tributado"), u("Isentas"), u("Outras"), u("Substituição Tributária")});
    RedivaDBRadioGroup2->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")});
    RedivaDBRadioGroup2->setDataField(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    g->addWidget(RedivaDBRadioGroup2, l++, 0, 1, 4);
    Label_Base = new ui::Label(corpo, QStringLiteral("Label_Base"), u("Base Cálculo"));
    DBEdit4 = neValor(corpo, "DBEdit4", "BASE_CALCULO", "#,###,###,##0.00");
    g->addWidget(Label_Base, l, 0);
    g->addWidget(DBEdit4, l++, 1);
    DBEdit5 = neValor(corpo, "DBEdit5", "ALIQUOTA", "#,###,###,##0.0000");
    neLinha(g, l, corpo, "Alíquota", {DBEdit5, new ui::Label(corpo, {}, u("%"))});
    DBEdit2 = neValor(corpo, "DBEdit2", "IMPOSTO_DEBITADO", "#,###,###,##0.00");
    neLinha(g, l, corpo, "Valor", {DBEdit2});
    DBEdit6 = neValor(corpo, "DBEdit6", "ALIQUOTA_ICMS_CORRESP", "#,###,###,##0.0000");
    neLinha(g, l, corpo, "Alíquota Correspondente", {DBEdit6, new ui::Label(corpo, {}, u("%"))});
    DBEdit7 = neEdit(corpo, "DBEdit7", "OBSERVACOES", 300);
    neLinha(g, l, corpo, "Observações", {DBEdit7});
    formLayout()->addWidget(corpo, 1);

    b_nop->OnClick = ui::handler(this, &T::b_nopClick);
    b_imposto->OnClick = ui::handler(this, &T::b_impostoClick);
    DBEdit1->OnExit = ui::handler(this, &T::DBEdit1Exit);
    DBEdit3->OnExit = ui::handler(this, &T::DBEdit3Exit);
    DBEdit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) b_nopClick(b_nop);
    };
    DBEdit3->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_imposto->isEnabled()) b_impostoClick(b_imposto);
    };
    RedivaDBRadioGroup2->OnClick = ui::handler(this, &T::RedivaDBRadioGroup2Click);
    RedivaDBRadioGroup2->OnExit = ui::handler(this, &T::RedivaDBRadioGroup2Exit);
    DBEdit5->OnExit = ui::handler(this, &T::DBEdit5Exit);
    FirstTabField = DBEdit1;
}

// The comparison leaves the global alone when it points at another instance.
TF_Nota_Avulsa_Detalhe_Tributacao::~TF_Nota_Avulsa_Detalhe_Tributacao() {
    if (F_Nota_Avulsa_Detalhe_Tributacao == this) F_Nota_Avulsa_Detalhe_Tributacao = nullptr;
}

db::Query& TF_Nota_Avulsa_Detalhe_Tributacao::linha() const { return *MainTable; }

bool TF_Nota_Avulsa_Detalhe_Tributacao::editando() const {
    const db::DataSetState s = linha().State();
    return s == db::DataSetState::Insert || s == db::DataSetState::Edit;
}

// The exit rule runs before HabilitaDesabilita because both colour the rate edit and the second
// has the last word. On a row in edit, a kind other than taxed already resets the rate here.
void TF_Nota_Avulsa_Detalhe_Tributacao::FormShow(QObject* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    RedivaDBRadioGroup2Exit(RedivaDBRadioGroup2);
    HabilitaDesabilita();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::RedivaDBRadioGroup2Click(QObject*) { HabilitaDesabilita(); }

// Governs read-only, while HabilitaDesabilita governs enabled; the rate takes typing when both
// allow it. Writing the field from code is not leaving the edit, so DBEdit5Exit is called by hand
// to bring the value in line.
void TF_Nota_Avulsa_Detalhe_Tributacao::RedivaDBRadioGroup2Exit(QObject*) {
    db::Query& t = linha();
    if (numero(t, "CODIGO_TIPO_TRIBUTACAO") != static_cast<double>(kLinhaTributado)) {
        DBEdit5->setReadOnly(true);
        DBEdit5->setColor(kBotao);
        if (editando()) {
            t.FieldByName("ALIQUOTA").setAsFloat(0);
            DBEdit5Exit(DBEdit5);
        }
    } else {
        DBEdit5->setReadOnly(false);
        DBEdit5->setColor(kJanela);
    }
}

void TF_Nota_Avulsa_Detalhe_Tributacao::HabilitaDesabilita() {
    db::Query& t = linha();
    const int indice = RedivaDBRadioGroup2->ItemIndex();
    // The selected radio item wins over the stored field: index 3 gives kLinhaSubstituicao, while
    // index -1, nothing selected, falls back to CODIGO_TIPO_TRIBUTACAO.
    const int tipo = indice >= 0 && indice < 4 ? kTipos[indice] : static_cast<int>(numero(t, "CODIGO_TIPO_TRIBUTACAO"));
    const EstadoLinhaTributacao e = EstadoLinha(tipo, numero(t, "CODIGO_TIPO_IMPOSTO"));
    Label_Base->setText(u(e.RotuloBase.c_str()));
    if (e.ZeraAliquotaValor) {
        if (editando()) {
            t.FieldByName("ALIQUOTA").setAsFloat(0);
            t.FieldByName("IMPOSTO_DEBITADO").setAsFloat(0);
        }
        habilita(DBEdit5, false, kBotao);
        habilita(DBEdit2, false, kBotao);
    } else {
        habilita(DBEdit5, e.Aliquota, e.Aliquota ? kJanela : kBordaInativa);
        habilita(DBEdit2, true, kJanela);
    }
    habilita(DBEdit6, e.Correspondente, e.Correspondente ? kJanela : kBotao);
    // Cleared to null, not set to 0, so the line holds no corresponding rate at all.
    if (!e.Correspondente && editando()) t.FieldByName("ALIQUOTA_ICMS_CORRESP").clear();
    // EstadoLinha may answer with another kind than the one asked for. The row then takes that
    // kind and the radio its first item, which agree as long as the kind fallen back to is the
    // taxed one. The edits already follow e, so no second pass is needed.
    if (e.Tipo != tipo && editando()) {
        t.FieldByName("CODIGO_TIPO_TRIBUTACAO").setAsFloat(e.Tipo);
        RedivaDBRadioGroup2->setItemIndex(0);
    }
    RedivaDBRadioGroup2->setItemEnabled(3, e.Substituicao);
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit5Exit(QObject*) {
    db::Query& t = linha();
    if (!editando() || numero(t, "BASE_CALCULO") == 0) return;
    t.FieldByName("IMPOSTO_DEBITADO").setAsFloat(ImpostoLinha(numero(t, "BASE_CALCULO"), numero(t, "ALIQUOTA")));
}

// One code may have several rows that differ in tipo_natureza, and a single accepted row is
// enough. When all are refused, the reason shown is that of the last one in tipo_natureza order.
void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit1Exit(QObject*) {
    db::Query& t = linha();
    if (!editando() || campos_nota::vazio(t, "CODIGO_NATUREZA_OPERACAO")) return;
    db::Query n(*t.database());
    AbreConsulta(n, "select tipo_natureza, upper(nome) nome from orbek_mat.natureza_operacao"
                    " where codigo_natureza_operacao = :codigo::double precision and operacao = 'S'"
                    " order by tipo_natureza",
                 {{"codigo", t["CODIGO_NATUREZA_OPERACAO"].value()}});
    // Abort ends the handler, and the code after a refusal relies on it: the loop and the name
    // below expect an accepted row.
    auto recusa = [this](const std::string& Texto) {
        ui::error(u(Texto.c_str()));
        DBEdit1->setFocus();
        Abort();
    };
    if (n.IsEmpty()) recusa("Natureza de Operação inexistente !");
    std::string motivo;
    // Leaving the loop at the accepted row keeps the cursor there, so NOME below comes from that
    // row.
    for (n.First(); !n.Eof(); n.Next()) {
        motivo = RecusaNaturezaUF(campos_nota::texto(n, "TIPO_NATUREZA"), UFNota, UFEmpresa);
        if (motivo.empty()) break;
    }
    if (!motivo.empty()) recusa(motivo);
    t.FieldByName("NOME_NATUREZA_OPERACAO").setAsString(campos_nota::texto(n, "NOME"));
}

// Leaves out the same tax types as the search in b_impostoClick; the two lists have to change
// together. HabilitaDesabilita follows because the tax type is one of the two inputs of
// EstadoLinha.
void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit3Exit(QObject*) {
    db::Query& t = linha();
    const db::Value descricao = BuscaCampo("ORBEK_FIS.Tipo_Imposto", "DESCRICAO", "CODIGO_TIPO_IMPOSTO",
                                           " codigo_tipo_imposto NOT IN (1,2,3,4,11)", t["CODIGO_TIPO_IMPOSTO"].value());
    if (editando()) t.FieldByName("DESCRICAO_TIPO_IMPOSTO").setValue(descricao);
    HabilitaDesabilita();
}

// The nature types offered depend on the states, equality being tested first: company SP and note
// SP give "DE", company SP and note RJ give "FE", company SP and note "EX" give "EI". UFEmpresa
// and UFNota must therefore be set before the search; left empty, they compare as equal.
void TF_Nota_Avulsa_Detalhe_Tributacao::b_nopClick(QObject*) {
    DBEdit1->setFocus();
    if (!editando()) return;
    const char* tipo = UFEmpresa == UFNota ? "DE" : UFNota == "EX" ? "EI" : "FE";
    const std::string sql = std::string("select nome \"") + (UFEmpresa == UFNota ? "Nome" : "Descrição") +
                            "\", codigo_natureza_operacao \"Código\" from orbek_mat.natureza_operacao"
                            " where operacao = 'S' and tipo_natureza = :TIPO order by nome";
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const db::Value v = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch, {{"TIPO", db::Value(std::string(tipo))}});
    if (v.isNullOrEmpty()) return;
    linha().FieldByName("CODIGO_NATUREZA_OPERACAO").setValue(v);
    // Gives a picked nature the same check against the states as a typed one, and fills its name.
    DBEdit1Exit(DBEdit1);
}

// Offers the outgoing tax types tied to the country of the company in Empresa, which has to be set
// beforehand. The search screen is shared, so its query is closed and given a new text before
// opening; a cancelled search leaves the line's type as it was.
void TF_Nota_Avulsa_Detalhe_Tributacao::b_impostoClick(QObject*) {
    DBEdit3->setFocus();
    if (!editando()) return;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(
        "select t.codigo_tipo_imposto \"Código\", t.descricao \"Nome\" from orbek_fis.empresa e"
        " join orbek_fis.pais_tipo_imposto pt on pt.id_pais = e.id_pais"
        " join orbek_fis.tipo_imposto t on t.codigo_tipo_imposto = pt.codigo_tipo_imposto"
        " where e.codigo_empresa = :EMPRESA::double precision and t.saida = 1"
        "   and t.codigo_tipo_imposto not in (1, 2, 3, 4, 11) order by t.codigo_tipo_imposto");
    p.Query.ParamByName("EMPRESA").setValue(db::Value(Empresa));
    p.ResultField = 1;
    p.WordSearch = false;
    const db::Value v = p.Open();
    if (v.isNullOrEmpty()) return;
    linha().FieldByName("CODIGO_TIPO_IMPOSTO").setValue(v);
    DBEdit3Exit(DBEdit3);
}

} // namespace orbek
