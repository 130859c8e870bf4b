/*
 * Two dialogs edit one tax line of an incoming note, through controls bound to the data sources of
 * the detail screen that owns them. Each handler reaches its row through linha(), and fields are
 * written only while that row is in edit or insert. For ICMS and IPI, showing the form or clicking
 * a radio group leads to AbilitaDesabilita, which applies one rule to the row and then to the
 * controls. For the other taxes, leaving the code field loads name, base and rate, and leaving
 * base or rate computes the tax. That second dialog also reads the open note through global form
 * references that may be null.
 */
#include "payables/u_nota_entrada_tributacao.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek_tela.h"
#include "payables/nota_entrada_itens_regras.h"
#include "payables/nota_entrada_regras.h"
#include "payables/u_nota_entrada.h"
#include "forms/controles_ficha.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>

namespace orbek {

ui::FormRef<TF_NotaEntradaDetalheTributacao> F_NotaEntradaDetalheTributacao;

namespace {

using ui::u;

// Exit and click handlers also fire while a row is merely being browsed, so this test stands
// before each field write in both dialogs.
bool trEditando(const db::Query& q) {
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

} // namespace

// ---- ICMS/IPI line ----

TF_NotaEntradaDetalheTributacao::TF_NotaEntradaDetalheTributacao(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalheTributacao"));
    setCaption(u("Nota  Entrada Detalhe  Tributação"));
    setClientSize(520, 400);
    // When no detail screen is found from the owner, the source stays null, the controls are bound
    // to nothing and linha() depends on MainTable alone.
    if (TF_NotaEntradaDetalhe* n = NotaDoDialogo(Owner)) DS_Tributacao = &n->DS_Tributacao;
    db::DataSource* ds = DS_Tributacao;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    int l = 0;
    DBEdit_BaseCalculo = neValor(corpo, "DBEdit_BaseCalculo", "BASE_CALCULO", "#,###,###,##0.00", ds, 120);
    neLinha(g, l, corpo, "Base Cálculo", {DBEdit_BaseCalculo});
    RG_TipoImposto = new ui::DBRadioGroup(corpo, QStringLiteral("RG_TipoImposto"), u("Tipo Imposto"));
    RG_TipoImposto->setItems({u("ICMS"), u("IPI")});
    RG_TipoImposto->setValues({QStringLiteral("1"), QStringLiteral("2")});
    RG_TipoImposto->setDataSource(ds);
    RG_TipoImposto->setDataField(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    RG_Tipo = new ui::DBRadioGroup(corpo, QStringLiteral("RG_Tipo"), u("Tipo"));
    RG_Tipo->setItems({u("Tributado"), u("Isentas"), u("Outras"), u("Diferença"), u("Substituição Tributária")});
    // The stored codes start at 1 and follow the item order, so an item's index is its code minus
    // one. AbilitaDesabilita relies on this: "Substituição Tributária" is stored as 5 and sits at
    // index 4.
    RG_Tipo->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5")});
    RG_Tipo->setDataSource(ds);
    RG_Tipo->setDataField(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    g->addWidget(RG_TipoImposto, l, 0, 1, 2);
    g->addWidget(RG_Tipo, l++, 2, 1, 2);
    DBEdit_Aliquota = neValor(corpo, "DBEdit_Aliquota", "ALIQUOTA", "#,###,###,##0.0000", ds, 120);
    neLinha(g, l, corpo, "Alíquota", {DBEdit_Aliquota, new ui::Label(corpo, {}, u("%"))});
    DBEdit_ValorImposto = neValor(corpo, "DBEdit_ValorImposto", "IMPOSTO_CREDITADO", "#,###,###,##0.00", ds, 120);
    neLinha(g, l, corpo, "Valor Imposto", {DBEdit_ValorImposto});
    DBEdit_AliquotaCorresp = neValor(corpo, "DBEdit_AliquotaCorresp", "ALIQUOTA_ICMS_CORRESP", "#,###,###,##0.0000", ds, 120);
    neLinha(g, l, corpo, "Alíquota Correspondente", {DBEdit_AliquotaCorresp, new ui::Label(corpo, {}, u("%"))});
    DBMemo_Observacoes = new ui::DBMemo(corpo, QStringLiteral("DBMemo_Observacoes"));
    DBMemo_Observacoes->setDataSource(ds);
    DBMemo_Observacoes->setDataField(QStringLiteral("OBSERVACOES"));
    DBMemo_Observacoes->setMaxLength(500);
    g->addWidget(new ui::Label(corpo, {}, u("Observações")), l, 0);
    g->addWidget(DBMemo_Observacoes, l++, 1, 1, 3);
    formLayout()->addWidget(corpo, 1);

    RG_TipoImposto->OnClick = [this](QObject*) { AbilitaDesabilita(); };
    RG_Tipo->OnClick = [this](QObject*) { AbilitaDesabilita(); };
    DBEdit_Aliquota->OnExit = ui::handler(this, &TF_NotaEntradaDetalheTributacao::DBEdit_AliquotaExit);
    FirstTabField = DBEdit_BaseCalculo;
}

TF_NotaEntradaDetalheTributacao::~TF_NotaEntradaDetalheTributacao() {
    // The global reference is cleared only if it points at this instance, so destroying another
    // instance leaves it intact.
    if (F_NotaEntradaDetalheTributacao == this) F_NotaEntradaDetalheTributacao = nullptr;
}

// The table handed over by the record base wins over the screen's source. One of the two must be
// set before any handler runs, since the result is dereferenced unchecked and the source's dataset
// is taken to be a Query.
db::Query& TF_NotaEntradaDetalheTributacao::linha() const {
    if (MainTable) return *MainTable;
    return *static_cast<db::Query*>(DS_Tributacao->DataSet());
}

void TF_NotaEntradaDetalheTributacao::FormShow(QObject* Sender) {
    FirstTabField = DBEdit_BaseCalculo;
    TF_DetailGrid2::FormShow(Sender);
    db::Query& t = linha();
    const double imposto = t["CODIGO_TIPO_IMPOSTO"].asFloat();
    // A code such as 0 or 3 matches neither radio item, so it is replaced before the enabling rule
    // reads it. A row that is only being browsed keeps its code.
    if (imposto != 1 && imposto != 2 && trEditando(t)) {
        t["CODIGO_TIPO_IMPOSTO"].setAsFloat(1);
        t["CODIGO_TIPO_TRIBUTACAO"].setAsFloat(kTributado);
    }
    AbilitaDesabilita();
}

// The rule function decides from the two codes alone. Its answer is written to the row only in
// edit or insert, while the controls are opened or closed in either case.
void TF_NotaEntradaDetalheTributacao::AbilitaDesabilita() {
    db::Query& t = linha();
    const int imposto = static_cast<int>(t["CODIGO_TIPO_IMPOSTO"].asFloat());
    const EstadoTributacao e = orbek::AbilitaDesabilita(imposto, static_cast<int>(t["CODIGO_TIPO_TRIBUTACAO"].asFloat()));
    const bool edita = trEditando(t);
    RG_Tipo->setItemEnabled(kSubstituicao - 1, e.Substituicao);
    if (edita) {
        // The rule may return another taxation type than the stored one. Comparing first avoids a
        // write when nothing changes.
        if (t["CODIGO_TIPO_TRIBUTACAO"].asFloat() != e.TipoTributacao) t["CODIGO_TIPO_TRIBUTACAO"].setAsFloat(e.TipoTributacao);
        if (e.ZeraAliquotaValor) {
            t["ALIQUOTA"].setAsFloat(0);
            t["IMPOSTO_CREDITADO"].setAsFloat(0);
        }
        // The corresponding rate goes to null rather than 0, so the line reads as having none.
        if (e.LimpaCorrespondente) t["ALIQUOTA_ICMS_CORRESP"].clear();
    }
    HabilitaCampo(DBEdit_Aliquota, e.Aliquota);
    HabilitaCampo(DBEdit_ValorImposto, e.Valor);
    HabilitaCampo(DBEdit_AliquotaCorresp, e.Correspondente);
}

void TF_NotaEntradaDetalheTributacao::DBEdit_AliquotaExit(QObject*) {
    db::Query& t = linha();
    if (!trEditando(t)) return;
    // A tax typed by hand stands until the rate field is left again, when it is overwritten: a
    // base of 1000.00 at 18 gives 180.00.
    t["IMPOSTO_CREDITADO"].setAsFloat(ValorPercentual(t["BASE_CALCULO"].asFloat(), t["ALIQUOTA"].asFloat()));
}

// ---- Other taxes ----

TCF_NotaEntradaDetalheOutraTributacao::TCF_NotaEntradaDetalheOutraTributacao(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setClientSize(480, 200);
    if (TF_NotaEntradaDetalhe* n = NotaDoDialogo(Owner)) DS_Outra_Tributacao = &n->DS_Outra_Tributacao;
    db::DataSource* ds = DS_Outra_Tributacao;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    int l = 0;
    DBEdit_Imposto = neEdit(corpo, "DBEdit_Imposto", "CODIGO_TIPO_IMPOSTO", 70, ds);
    B_Imposto = neLupa(corpo, "B_Imposto");
    DBText_Imposto = neTexto(corpo, "DBText_Imposto", "NOME_IMPOSTO", ds);
    neLinha(g, l, corpo, "Imposto", {DBEdit_Imposto, B_Imposto, DBText_Imposto});
    DBEdit_BaseCalculo = neValor(corpo, "DBEdit_BaseCalculo", "BASE_CALCULO", "##,###,##0.00", ds, 120);
    neLinha(g, l, corpo, "Base Cálculo", {DBEdit_BaseCalculo});
    DBEdit_Aliquota = neValor(corpo, "DBEdit_Aliquota", "ALIQUOTA", "##,###,##0.0000", ds, 120);
    neLinha(g, l, corpo, "Alíquota", {DBEdit_Aliquota, new ui::Label(corpo, {}, u("%"))});
    DBEdit_Valor = neValor(corpo, "DBEdit_Valor", "IMPOSTO_CREDITADO", "##,###,##0.00", ds, 120);
    neLinha(g, l, corpo, "Valor", {DBEdit_Valor});
    g->setRowStretch(l, 1);
    formLayout()->addWidget(corpo, 1);
}

// Same choice as in the ICMS/IPI dialog: MainTable first, then the dataset behind the screen's
// source, one of which must exist.
db::Query& TCF_NotaEntradaDetalheOutraTributacao::linha() const {
    if (MainTable) return *MainTable;
    return *static_cast<db::Query*>(DS_Outra_Tributacao->DataSet());
}

bool TCF_NotaEntradaDetalheOutraTributacao::editando() const { return trEditando(linha()); }

TF_NotaEntradaDetalheOutraTributacao::TF_NotaEntradaDetalheOutraTributacao(QWidget* Owner)
    : TCF_NotaEntradaDetalheOutraTributacao(Owner) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalheOutraTributacao"));
    setCaption(u("Detalhes do Imposto"));
    using T = TF_NotaEntradaDetalheOutraTributacao;
    // The base class only lays out the controls; the behaviour is attached here.
    B_Imposto->OnClick = ui::handler(this, &T::B_ImpostoClick);
    DBEdit_Imposto->OnExit = ui::handler(this, &T::DBEdit_ImpostoExit);
    DBEdit_BaseCalculo->OnExit = ui::handler(this, &T::CalculaImposto);
    DBEdit_Aliquota->OnExit = ui::handler(this, &T::CalculaImposto);
    neLigaF3(DBEdit_Imposto, B_Imposto);
    FirstTabField = DBEdit_Imposto;
}

void TF_NotaEntradaDetalheOutraTributacao::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The value field stays closed until DBEdit_ImpostoExit has looked at the tax code and decided
    // whether it may be typed.
    HabilitaCampo(DBEdit_Valor, false);
}

void TF_NotaEntradaDetalheOutraTributacao::B_ImpostoClick(QObject*) {
    DBEdit_Imposto->setFocus();
    if (!editando()) return;
    // Without the detail screen the note counts as not electronic, so the reserved taxes are not
    // filtered out of the search.
    const bool nfe = F_NotaEntradaDetalhe && F_NotaEntradaDetalhe->utiliza_nfe == 1;
    const double pais = F_NotaEntradaDetalhe ? F_NotaEntradaDetalhe->codigo_pais : 55;
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v =
        F_PesquisaGlobal5->Open(SqlPesquisaImpostosPais(nfe), 1, 2, 1, pgSingle, {}, {{"codigo_pais", db::Value(pais)}});
    // A search closed without a choice leaves the line as it was.
    if (v.isNullOrEmpty()) return;
    linha()["CODIGO_TIPO_IMPOSTO"].setAsFloat(v.toDouble());
    // Setting the field from code does not leave the edit control, so the exit step is run by
    // hand; a picked code then passes the same refusal and defaults as a typed one.
    DBEdit_ImpostoExit(DBEdit_Imposto);
}

void TF_NotaEntradaDetalheOutraTributacao::DBEdit_ImpostoExit(QObject*) {
    if (!editando()) return;
    db::Query& t = linha();
    const double tipo = t["CODIGO_TIPO_IMPOSTO"].asFloat();
    if (F_NotaEntradaDetalhe && F_NotaEntradaDetalhe->utiliza_nfe == 1 && ImpostoReservadoNfe(tipo)) {
        ui::error(u(kMsgImpostoReservadoNfe));
        DBEdit_Imposto->setFocus();
        // Abort leaves the handler by exception, so name, base and rate are not filled for a
        // refused code.
        orbek::Abort();
    }
    // An empty code empties the name too, instead of looking up a name for a number that was never
    // entered.
    t["NOME_IMPOSTO"].setAsString(t["CODIGO_TIPO_IMPOSTO"].isNull() ? std::string() : NomeImposto(tipo));
    double totalNota = 0;
    // The note's total counts only while its query is open; otherwise the rule receives 0.
    if (F_NotaEntrada && F_NotaEntrada->MainTable.Active()) totalNota = F_NotaEntrada->MainTable["VALOR_TOTAL"].asFloat();
    const SaidaImpostoOutra s = RegraImpostoOutra(tipo, totalNota);
    // Base and rate are optional in the rule's answer, and an unset one keeps what the line
    // already holds. With type 7 and a note total of 2500.00 the base becomes 2500.00. The tax
    // itself is not computed here but in CalculaImposto, when base or rate is left.
    if (s.Base) t["BASE_CALCULO"].setAsFloat(*s.Base);
    if (s.Aliquota) t["ALIQUOTA"].setAsFloat(*s.Aliquota);
    HabilitaCampo(DBEdit_Valor, s.ValorAberto);
}

void TF_NotaEntradaDetalheOutraTributacao::CalculaImposto(QObject*) {
    if (!editando()) return;
    db::Query& t = linha();
    const double tipo = t["CODIGO_TIPO_IMPOSTO"].asFloat();
    // For these types the value is typed by the user, and computing it would overwrite that entry.
    if (ImpostoValorDigitado(tipo)) return;
    t["IMPOSTO_CREDITADO"].setAsFloat(
        ImpostoOutraTributacao(tipo, t["ALIQUOTA"].asFloat(), t["BASE_CALCULO"].asFloat(), 0));
}

} // namespace orbek
