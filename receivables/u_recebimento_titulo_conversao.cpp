/*
 * Replaces the receivable titles chosen on the settlement screen with new ones of the same total.
 * The main dialog shows the screen's work rows as sources and its own cached query as
 * destinations; the detail dialog edits one destination row. Showing the dialog opens a unit of
 * work, and source removals and destination edits happen inside it. OK compares both totals,
 * writes the conversion records and finishes the unit, then triggers the screen's execute button.
 * Cancelling or closing rolls the unit back and empties both queries, so memory and database stay
 * in step.
 */
#include "receivables/u_recebimento_titulo_conversao.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/recebimento_cheque_regras.h"
#include "receivables/recebimento_unidade.h"
#include "receivables/titulo_receber_regras.h"
#include "receivables/u_recebimento_titulo.h"
#include "receivables/u_rrelatorio_nota_promissoria.h"

#include <QGridLayout>

#include <cmath>
#include <tuple>
#include <utility>

namespace orbek {

ui::FormRef<TF_Recebimento_Titulo_Conversao> F_Recebimento_Titulo_Conversao;
ui::FormRef<TF_Recebimento_Titulo_Conversao_Detalhe> F_Recebimento_Titulo_Conversao_Detalhe;

namespace {

using ui::u;


// Gives the two total labels one common format: digit grouping and two decimals.
QString totalConversao(double v) {
    return ui::displayText(db::Value(v), db::FieldType::Float, QStringLiteral(",0.00"));
}

// Single source for the INSERT column list, its parameters and the UPDATE assignments built in the
// constructor. The names are split on a comma plus one space, so each literal piece but the last
// must end with that separator. A column added here must also be selected by Q_Titulo_Destino,
// because the parameters are named after its fields.
const char* const kColunasDestino =
    "SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
    "VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, "
    "CODIGO_REPRESENTANTE, CODIGO_EMPRESA, NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA_ORIGEM, "
    "CODIGO_INDICE, CODIGO_BANCO, OBSERVACAO, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA";

} // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget* Owner) : TFilter(Owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    setCaption(u("Detalhes Recebimento"));
    setBorderIcons(false, false, false);

    // The condition on key -1 is there to open the query without rows while still defining the
    // fields, so the grid starts empty and fills through inserts. The joined names and
    // descriptions are for display; they are absent from kColunasDestino and are not written back.
    Q_Titulo_Destino.setName("Q_Titulo_Destino");
    for (const char* l : {
             "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPENHO, T.CODIGO_CLIENTE, T.DATA_EMISSAO,",
             "       T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.VALOR, T.NUMERO_TITULO, T.MULTA, T.MORA_DIARIA,",
             "       T.DESCONTO, T.DATA_DESCONTO, T.SEQUENCIAL_ESPECIE_TITULO, T.ORIGEM, T.CODIGO_REPRESENTANTE,",
             "       T.CODIGO_EMPRESA, T.NUMERO_TITULO_BANCO, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA_ORIGEM,",
             "       T.CODIGO_INDICE, T.CODIGO_BANCO, T.OBSERVACAO, T.CODIGO_EMPRESA_LOCAL, T.ID_ESPECIE_COBRANCA,",
             "       E.CODIGO_ESPECIE, E.DESCRICAO AS DESCRICAO_ESPECIE_TITULO,",
             "       substr(R.RAZAO_SOCIAL, 1, 40) AS RAZAO_SOCIAL_REPRESENTANTE, EP.DESCRICAO AS DESCRICAO_EMPENHO,",
             "       EM.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA_ORIGEM, I.DESCRICAO AS DESCRICAO_INDICE,",
             "       C.NOME_CLIENTE AS RAZAO_SOCIAL_CLIENTE, EC.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA",
             "  FROM orbek_fin.titulo_receber T",
             "  LEFT JOIN orbek_fin.especie_titulo E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
             "  LEFT JOIN orbek_fin.representante R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE",
             "  LEFT JOIN orbek_ger.empenho EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO",
             "  LEFT JOIN orbek_fis.empresa EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL",
             "  LEFT JOIN orbek_fin.indice I ON I.CODIGO_INDICE = T.CODIGO_INDICE",
             "  LEFT JOIN orbek_fin.cliente C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
             "  LEFT JOIN orbek_fin.especie_cobranca EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
             " WHERE T.SEQUENCIAL_TITULO_RECEBER = -1"})
        Q_Titulo_Destino.SQL().Add(l);
    // Builds the parameter list in the same order as the column list, as in
    // ":SEQUENCIAL_TITULO_RECEBER, :CODIGO_EMPENHO", so each value lands in its own column.
    std::string valores;
    for (const QString& c : QString::fromLatin1(kColunasDestino).split(QStringLiteral(", ")))
        valores += (valores.empty() ? ":" : ", :") + c.toStdString();
    Upd_Titulo_Destino.InsertSQL().Add(std::string("INSERT INTO orbek_fin.titulo_receber (") + kColunasDestino + ")");
    Upd_Titulo_Destino.InsertSQL().Add("VALUES (" + valores + ")");
    // The key is left out of the assignments because it identifies the row; the statement finds
    // the row by the OLD_ value. VALOR, for example, becomes "VALOR = :VALOR".
    std::string sets;
    for (const QString& c : QString::fromLatin1(kColunasDestino).split(QStringLiteral(", ")))
        if (c != QLatin1String("SEQUENCIAL_TITULO_RECEBER"))
            sets += (sets.empty() ? "" : ", ") + c.toStdString() + " = :" + c.toStdString();
    Upd_Titulo_Destino.ModifySQL().Add("UPDATE orbek_fin.titulo_receber SET " + sets);
    Upd_Titulo_Destino.ModifySQL().Add(" WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    Upd_Titulo_Destino.DeleteSQL().Add(
        "DELETE FROM orbek_fin.titulo_receber WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    // A posted row stays in memory until the updates are applied, and then goes through the
    // statements of Upd_Titulo_Destino. They are written by hand because the select joins eight
    // tables, while only titulo_receber is to be changed.
    Q_Titulo_Destino.setCachedUpdates(true);
    Q_Titulo_Destino.setUpdateObject(&Upd_Titulo_Destino);
    // The formats are set after opening, when the fields exist. Daily interest keeps four
    // decimals, since two would hide small rates.
    Q_Titulo_Destino.AfterOpen = [](db::DataSet& d) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"}) d[c].setDisplayFormat(",0.00");
        d["MORA_DIARIA"].setDisplayFormat(",0.0000");
    };
    Q_Titulo_Destino.AfterInsert = [this](db::DataSet& d) { Q_Titulo_DestinoAfterInsert(d); };
    Q_Titulo_Destino.BeforePost = [this](db::DataSet& d) { Q_Titulo_DestinoBeforePost(d); };
    DS_Titulo_Destino.setDataSet(&Q_Titulo_Destino);

    QWidget* corpo = nullptr;
    auto* g = CorpoRecebimento(*this, corpo);
    auto rotulo = [&](const char* nome, const char* texto) { return new ui::Label(corpo, QString::fromLatin1(nome), u(texto)); };
    auto botao = [&](const char* nome, const char* texto) { return new ui::SpeedButton(corpo, QString::fromLatin1(nome), u(texto)); };
    Label_Cliente = rotulo("Label_Cliente", "");
    // The source grid is bound to the settlement screen's own data source, so both forms share one
    // cursor and one set of rows. The binding is made once, here, and stays empty if that screen
    // does not exist yet.
    DBGrid1 = GradeRecebimento(corpo, "DBGrid1", F_Recebimento_Titulo ? &F_Recebimento_Titulo->DS_Recebimento_Titulo : nullptr);
    DBGrid2 = GradeRecebimento(corpo, "DBGrid2", &DS_Titulo_Destino);
    // The source grid shows VALOR_BRUTO, the column that Total_Origem sums, so the label below
    // matches the rows above it.
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
             {"NUMERO_TITULO", "Número Titulo"}, {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR_BRUTO", "Valor"}})
        DBGrid1->addColumn(QString::fromLatin1(campo), u(titulo), 90);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
             {"NUMERO_TITULO", "Número Título"}, {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}})
        DBGrid2->addColumn(QString::fromLatin1(campo), u(titulo), 90);
    Label_Total_Origem = rotulo("Label_Total_Origem", "0,00");
    Label_Total_Destino = rotulo("Label_Total_Destino", "0,00");
    b_exclui_origem = botao("b_exclui_origem", "E&xclui");
    b_adiciona = botao("b_adiciona", "Adiciona");
    b_modifica = botao("b_modifica", "Modifica");
    b_exclui = botao("b_exclui", "Exclui");
    B_Imprime = botao("B_Imprime", "Im&prime");
    g->addWidget(rotulo("Label_ClienteTitulo", "Cliente"), 0, 0);
    g->addWidget(Label_Cliente, 0, 1, 1, 4);
    g->addWidget(rotulo("Label_Origem", "Títulos de Origem"), 1, 0);
    g->addWidget(DBGrid1, 2, 0, 1, 5);
    g->addWidget(b_exclui_origem, 3, 0);
    g->addWidget(Label_Total_Origem, 3, 4);
    g->addWidget(rotulo("Label_Destino", "Títulos de Destino"), 4, 0);
    g->addWidget(DBGrid2, 5, 0, 1, 5);
    g->addWidget(b_adiciona, 6, 0);
    g->addWidget(b_modifica, 6, 1);
    g->addWidget(b_exclui, 6, 2);
    g->addWidget(B_Imprime, 6, 3);
    g->addWidget(Label_Total_Destino, 6, 4);

    OnCreate = ui::handler(this, &TF_Recebimento_Titulo_Conversao::FormCreate);
    OnDestroy = ui::handler(this, &TF_Recebimento_Titulo_Conversao::FormDestroy);
    OnShow = ui::handler(this, &TF_Recebimento_Titulo_Conversao::FormShow);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    b_exclui_origem->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Conversao::b_exclui_origemClick);
    b_adiciona->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Conversao::b_adicionaClick);
    b_modifica->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Conversao::b_modificaClick);
    b_exclui->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Conversao::b_excluiClick);
    B_Imprime->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Conversao::B_ImprimeClick);
    DBGrid2->OnDblClick = ui::handler(this, &TF_Recebimento_Titulo_Conversao::b_modificaClick);
    // The shortcuts click the buttons instead of calling the handlers, so keyboard and mouse take
    // the same path, including the confirmation question. Deleting needs Ctrl as well.
    DBGrid1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_Delete && (m & Qt::ControlModifier)) b_exclui_origem->Click();
    };
    DBGrid2->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_Insert) b_adiciona->Click();
        if (k == Qt::Key_Return) b_modifica->Click();
        if (k == Qt::Key_Delete && (m & Qt::ControlModifier)) b_exclui->Click();
    };
}

// Last chance to roll back a unit still open when the form is destroyed. Exceptions are swallowed
// because one that leaves a destructor ends the program.
TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() {
    try {
        if (UnidadeAberta()) fechaUnidade(false);
    } catch (...) {
    }
}

// This form is passed as owner, and the detail's constructor uses it to find DS_Titulo_Destino.
// That works even while the global form reference is not set.
void TF_Recebimento_Titulo_Conversao::FormCreate(QObject*) {
    detalhe_ = ui::create<TF_Recebimento_Titulo_Conversao_Detalhe>(this);
    F_Recebimento_Titulo_Conversao_Detalhe = detalhe_;
}

void TF_Recebimento_Titulo_Conversao::FormDestroy(QObject*) {
    if (detalhe_) detalhe_->Free();
    detalhe_ = nullptr;
}

// Opens the unit on the connection of the destination query, the one the new titles are written
// through. FormShow calls it, and so does each handler that writes, so no handler relies on an
// earlier one having opened it.
void TF_Recebimento_Titulo_Conversao::abreUnidade() {
    unidade_.Abre(*Q_Titulo_Destino.database());
}

void TF_Recebimento_Titulo_Conversao::fechaUnidade(bool Grava) {
    unidade_.Fecha(Grava);
}

// The unit is opened before anything can be edited. The client label comes from the current work
// row; when the client is not found the name stays blank, giving for example "12 - ". The totals
// come last, once the destination query is open.
void TF_Recebimento_Titulo_Conversao::FormShow(QObject*) {
    abreUnidade();
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    if (w.Active() && !w.IsEmpty()) {
        const db::Value nome = BuscaCampo("orbek_fin.cliente", "nome_cliente", "codigo_cliente", "", w["CODIGO_CLIENTE"].value());
        Label_Cliente->setText(u(w["CODIGO_CLIENTE"].asString() + " - " + (nome.isNull() ? std::string() : nome.toString())));
    }
    if (!Q_Titulo_Destino.Active()) Q_Titulo_Destino.Open();
    Total_Origem();
    Total_Titulo();
}

// Sums the gross amounts in the work table, not the rows held by the screen's query. A removed
// source therefore leaves this total only once its deletion has been applied to the database.
double TF_Recebimento_Titulo_Conversao::Total_Origem() {
    db::Query q;
    q.SQL().Add("/*PRG# 8003*/ SELECT SUM(VALOR_BRUTO) AS TOTAL FROM WORK_RECEBIMENTO");
    q.Open();
    const double total = q["TOTAL"].asFloat();
    Label_Total_Origem->setText(totalConversao(total));
    return total;
}

// Adds whole cents, so fractions that binary floating point cannot hold do not build up. Rounding
// matters: 0.29 * 100 gives 28.999999999999996, which truncation would turn into 28 cents. Three
// titles of 33.33 add 3333 each, 9999 in all, and return 99.99. A closed query counts as zero.
double TF_Recebimento_Titulo_Conversao::Total_Titulo() {
    long long centavos = 0;
    if (Q_Titulo_Destino.Active()) {
        // The scan moves the cursor that the destination grid also uses, so the user's row is
        // remembered and selected again. The bookmark is tested first because it may not point to
        // a row, as with an empty set.
        const db::Bookmark atual = Q_Titulo_Destino.GetBookmark();
        for (Q_Titulo_Destino.First(); !Q_Titulo_Destino.Eof(); Q_Titulo_Destino.Next())
            centavos += std::llround(Q_Titulo_Destino["VALOR"].asFloat() * 100);
        if (Q_Titulo_Destino.BookmarkValid(atual)) Q_Titulo_Destino.GotoBookmark(atual);
    }
    const double total = static_cast<double>(centavos) / 100.0;
    Label_Total_Destino->setText(totalConversao(total));
    return total;
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick(QObject*) {
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) throw SilentAbort();
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    // The unit is opened only after the user agrees, and the deletion is applied at once, because
    // Total_Origem reads the table and would otherwise still count the row.
    abreUnidade();
    ExcluiAplicandoRecebimento(w);
    Total_Origem();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick(QObject*) {
    abreUnidade();
    // Must be set before NovoRegistro: the insert event reads this member to propose the new
    // title's value. Both totals are computed afresh, so the proposal reflects the sources and
    // destinations as they are now.
    valor_novo_titulo = ValorNovoTituloConversao(Total_Origem(), Total_Titulo());
    detalhe_->NovoRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick(QObject*) {
    if (!Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty()) return;
    abreUnidade();
    detalhe_->AlteraRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick(QObject*) {
    if (!Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty()) return;
    abreUnidade();
    detalhe_->ExcluiDestino(Q_Titulo_Destino);
    Total_Titulo();
}

// Prepares a new destination title. What the conversion can supply comes from the current source
// row, so that row decides the company, client, index and agent proposed. The due dates are not
// filled here and are left to the detail dialog.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoAfterInsert(db::DataSet& d) {
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    const double chave = ProximaSequencia("orbek_fin.sq_titulo_receber");
    d["SEQUENCIAL_TITULO_RECEBER"].setAsFloat(chave);
    // The title number starts as the key. Format 'f' with no decimals writes all the digits; the
    // default format would turn 1234567 into "1.23457e+06".
    d["NUMERO_TITULO"].setAsString(QString::number(chave, 'f', 0).toStdString());
    if (w.Active() && !w.IsEmpty()) {
        // One company code of the source fills all three company fields; the detail dialog lets
        // the user change two of them, CODIGO_EMPRESA and CODIGO_EMPRESA_LOCAL.
        for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
            d[c].setValue(w["CODIGO_EMPRESA"].value());
        for (const char* c : {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
            d[c].setValue(w[c].value());
        d["DATA_EMISSAO"].setValue(w["DATA"].value());
        const db::Value nome = BuscaCampo("orbek_fin.cliente", "nome_cliente", "codigo_cliente", "", w["CODIGO_CLIENTE"].value());
        d["RAZAO_SOCIAL_CLIENTE"].setValue(nome);
    }
    d["ORIGEM"].setAsString("D");
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) d[c].setAsFloat(0);
    d["NUMERO_TITULO_BANCO"].setAsString(".");
    // NPR is proposed only when that code is registered; otherwise the user must enter one. The
    // internal key of the kind is not set here, because Q_Titulo_DestinoBeforePost looks it up
    // from the code.
    const db::Value npr = BuscaCampo("orbek_fin.especie_titulo", "descricao", "codigo_especie", "", db::Value(std::string("NPR")));
    if (!npr.isNull()) {
        d["CODIGO_ESPECIE"].setAsString("NPR");
        d["DESCRICAO_ESPECIE_TITULO"].setValue(npr);
    }
    // A proposal of zero or less becomes 0, so no negative value is offered: -50 gives 0, while 50
    // stays 50.
    d["VALOR"].setAsFloat(valor_novo_titulo > 0 ? valor_novo_titulo : 0);
}

// Checks a title before it is posted; an exception raised here stops the post. The user edits the
// code of the kind but the table stores its internal key, so the key is looked up again at each
// post and follows a changed code.
void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforePost(db::DataSet& d) {
    d["SEQUENCIAL_ESPECIE_TITULO"].setValue(
        BuscaCampo("orbek_fin.especie_titulo", "sequencial_especie_titulo", "codigo_especie", "", d["CODIGO_ESPECIE"].value()));
    const int unificado = ConfiguracaoRecebimento("plano_contas_unificado");
    // The group check's own refusal is replaced by a message that speaks of an account or of an
    // "empenho", whichever term the configuration uses. Other exceptions pass through unchanged.
    try {
        ChecaGrupoEmpenhoReceber(d, unificado != 0);
    } catch (const Refusal&) {
        throw Refusal(unificado != 0 ? "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
                                     : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !",
                      Refusal::Kind::Error);
    }
    if (unificado == 1) ChecaContaContabilReceber(d);
}

// Writes one header, then one item per source and one per destination. Sources and destinations
// are not paired: each item fills one side and leaves the other null, and the shared conversion
// key ties them together. Two sources turned into three titles give one header and five items. It
// must run inside the open unit, so that a failure halfway can be undone as a whole.
void TF_Recebimento_Titulo_Conversao::gravaConversao() {
    TF_Recebimento_Titulo& tela = TelaRecebimentoAberta();
    db::Query& w = tela.Q_Recebimento_Titulo;
    const double chave = ProximaSequencia("orbek_fin.sq_conversao_titulo_receber");
    db::Query cabecalho;
    cabecalho.SQL().Add("insert into orbek_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente)");
    cabecalho.SQL().Add("values (:CONVERSAO, trunc(cast(:DATA as timestamp)), :CLIENTE)");
    cabecalho.ParamByName("CONVERSAO").setAsFloat(chave);
    // Date and client are taken from the current source row, before the loops below move the
    // cursor.
    cabecalho.ParamByName("DATA").setAsDateTime(w["DATA"].asDateTime());
    cabecalho.ParamByName("CLIENTE").setValue(w["CODIGO_CLIENTE"].value());
    cabecalho.ExecSQL();
    w.CancelUpdates();
    db::Query item;
    item.SQL().Add("insert into orbek_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao,");
    item.SQL().Add("  sequencial_titulo_origem, sequencial_titulo_destino)");
    item.SQL().Add("values (nextval('orbek_fin.sq_item_conversao_receber'), :CONVERSAO, :ORIGEM, :DESTINO)");
    for (w.First(); !w.Eof(); w.Next()) {
        item.ParamByName("CONVERSAO").setAsFloat(chave);
        item.ParamByName("ORIGEM").setAsFloat(w["SEQUENCIAL_TITULO_RECEBER"].asFloat());
        item.ParamByName("DESTINO").clear();
        item.ExecSQL();
    }
    Q_Titulo_Destino.CancelUpdates();
    for (Q_Titulo_Destino.First(); !Q_Titulo_Destino.Eof(); Q_Titulo_Destino.Next()) {
        item.ParamByName("CONVERSAO").setAsFloat(chave);
        // The statement is reused from the first loop, so this parameter still holds the last
        // source's key. Without clearing it, each destination item would also point to that
        // source.
        item.ParamByName("ORIGEM").clear();
        item.ParamByName("DESTINO").setAsFloat(Q_Titulo_Destino["SEQUENCIAL_TITULO_RECEBER"].asFloat());
        item.ExecSQL();
    }
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(QObject*) {
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    const bool semOrigem = !w.Active() || w.IsEmpty();
    // Refuses only when both sides are empty. A single empty side is left to the comparison below,
    // where its total is 0: sources of 100.00 with no new title are refused as different.
    if (semOrigem && (!Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty())) {
        ui::error(u("Dados inválidos ! Processo Cancelado."));
        return;
    }
    // Both totals are recalculated here rather than read from the labels, so the decision rests on
    // the current rows.
    if (!TotaisIguaisCentavos(Total_Origem(), Total_Titulo())) {
        ui::warning(u("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\nProcessamento Cancelado."));
        return;
    }
    abreUnidade();
    // Nothing of the conversion stays on an error: its new titles and items go back together.
    ConcluiUnidadeRecebimento(
        *this, [this](bool Grava) { fechaUnidade(Grava); }, [this] { gravaConversao(); },
        [this] { Cancelar_Operacao(); });
    // Comes after the unit has been finished, so the screen acts on the final state of the
    // conversion. If finishing throws, neither this click nor the closing below happens, and the
    // dialog stays open.
    TelaRecebimentoAberta().b_executa->Click();
    setModalResult(ui::mrOk);
    Close();
}

// Clears only what is in memory; undoing the database work is the job of fechaUnidade, which the
// cancel paths call first. The screen is tested instead of required, since it may already be gone.
// Closing the destination query makes the next FormShow reopen it empty.
void TF_Recebimento_Titulo_Conversao::Cancelar_Operacao() {
    if (F_Recebimento_Titulo) {
        F_Recebimento_Titulo->Q_Recebimento_Titulo.CancelUpdates();
        F_Recebimento_Titulo->Q_Recebimento_Titulo.Close();
    }
    // The destination titles went back with the unit; the set is emptied to match.
    Q_Titulo_Destino.CancelUpdates();
    Q_Titulo_Destino.Close();
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
    Close();
    fechaUnidade(false);
    Cancelar_Operacao();
}

// Handles a close that did not come through OK. Once the unit is closed there is nothing to undo,
// and the early return keeps a completed conversion from having the screen's query closed under
// it.
void TF_Recebimento_Titulo_Conversao::FormClose(QObject*, ui::CloseAction&) {
    if (!UnidadeAberta()) return;
    fechaUnidade(false);
    Cancelar_Operacao();
}

void TF_Recebimento_Titulo_Conversao::B_ImprimeClick(QObject*) {
    if (!Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty()) return;
    // The report call receives no key as an argument; the title is left in list 0 beforehand.
    // Clearing the list first keeps keys from an earlier use out of it, so only the current title
    // is listed.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Q_Titulo_Destino["SEQUENCIAL_TITULO_RECEBER"].value());
    ImprimeNotasPromissorias(this);
}

// ---------------------------------------------------------------------------------------------
// The destination dialog

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    setCaption(u("Detalhes Recebimento"));
    // The owner's data source takes precedence over the global form's. The owner is known while
    // the main form is still being created, so the controls bind to the right query.
    db::DataSource* ds = F_Recebimento_Titulo_Conversao ? &F_Recebimento_Titulo_Conversao->DS_Titulo_Destino : nullptr;
    if (auto* dono = qobject_cast<TF_Recebimento_Titulo_Conversao*>(Owner)) ds = &dono->DS_Titulo_Destino;
    QWidget* corpo = nullptr;
    auto* g = CorpoRecebimento(*this, corpo);
    auto edicao = [&](const char* nome, const char* campo) { return EdicaoRecebimento(corpo, nome, ds, campo); };
    auto data = [&](const char* nome, const char* campo) { return DataRecebimento(corpo, nome, ds, campo); };
    auto rotulo = [&](const char* t) { return new ui::Label(corpo, {}, u(t)); };
    DBEdit_Local = edicao("DBEdit_Local", "CODIGO_EMPRESA_LOCAL");
    DBEdit_Empresa = edicao("DBEdit_Empresa", "CODIGO_EMPRESA");
    DBEdit_Numero = edicao("DBEdit_Numero", "NUMERO_TITULO");
    DBEdit_Cliente = edicao("DBEdit_Cliente", "CODIGO_CLIENTE");
    // The client is copied from the source row when the title is inserted, and the new titles must
    // remain with that client.
    DBEdit_Cliente->setReadOnly(true);
    Label_Cliente = new ui::Label(corpo, QStringLiteral("Label_Cliente"), {});
    DBEdit_Especie = edicao("DBEdit_Especie", "CODIGO_ESPECIE");
    DBEdit_Agente = edicao("DBEdit_Agente", "CODIGO_REPRESENTANTE");
    DBEdit_Empenho = edicao("DBEdit_Empenho", "CODIGO_EMPENHO");
    Label_Empenho_Titulo = new ui::Label(corpo, QStringLiteral("Label_Empenho_Titulo"), u("Empenho"));
    DBEdit_Especie_Cobranca = edicao("DBEdit_Especie_Cobranca", "ID_ESPECIE_COBRANCA");
    DBEdit_Banco = edicao("DBEdit_Banco", "CODIGO_BANCO");
    DBEdit_Moeda = edicao("DBEdit_Moeda", "CODIGO_INDICE");
    DBDate_Emissao = data("DBDate_Emissao", "DATA_EMISSAO");
    DBDate_Vencimento_Original = data("DBDate_Vencimento_Original", "DATA_VENCIMENTO_ORIGINAL");
    DBDate_Vencimento = data("DBDate_Vencimento", "DATA_VENCIMENTO");
    DBEdit_Valor = edicao("DBEdit_Valor", "VALOR");
    DBEdit_Multa = edicao("DBEdit_Multa", "MULTA");
    DBEdit_Mora = edicao("DBEdit_Mora", "MORA_DIARIA");
    DBEdit_Desconto = edicao("DBEdit_Desconto", "DESCONTO");
    DBDate_Desconto = data("DBDate_Desconto", "DATA_DESCONTO");
    DBEdit_Despesas = edicao("DBEdit_Despesas", "DESPESAS");
    DBEdit_Titulo_Banco = edicao("DBEdit_Titulo_Banco", "NUMERO_TITULO_BANCO");
    DBMemo_Observacao = new ui::DBMemo(corpo, QStringLiteral("DBMemo_Observacao"));
    DBMemo_Observacao->setDataSource(ds);
    DBMemo_Observacao->setDataField(QStringLiteral("OBSERVACAO"));
    DBText_Chave = new ui::DBText(corpo, QStringLiteral("DBText_Chave"));
    DBText_Chave->setDataSource(ds);
    DBText_Chave->setDataField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    const std::tuple<const char*, QWidget*, QWidget*> linhas[] = {
        {"Local", DBEdit_Local, nullptr},
        {"Empresa", DBEdit_Empresa, nullptr},
        {"Chave", DBText_Chave, nullptr},
        {"Número", DBEdit_Numero, nullptr},
        {"Cliente", DBEdit_Cliente, Label_Cliente},
        {"Espécie", DBEdit_Especie, nullptr},
        {"Agente", DBEdit_Agente, nullptr},
        {"", DBEdit_Empenho, Label_Empenho_Titulo},
        {"Espécie Cobrança", DBEdit_Especie_Cobranca, nullptr},
        {"Banco", DBEdit_Banco, nullptr},
        {"Emissão", DBDate_Emissao, nullptr},
        {"Vencimento Original", DBDate_Vencimento_Original, nullptr},
        {"Vencimento", DBDate_Vencimento, nullptr},
        {"Moeda", DBEdit_Moeda, nullptr},
        {"Valor", DBEdit_Valor, nullptr},
        {"Multa", DBEdit_Multa, nullptr},
        {"Mora Diária", DBEdit_Mora, nullptr},
        {"Desconto", DBEdit_Desconto, nullptr},
        {"%  até", DBDate_Desconto, nullptr},
        {"Despesas", DBEdit_Despesas, nullptr},
        {"Nº Título Banco", DBEdit_Titulo_Banco, nullptr},
        {"Observação", DBMemo_Observacao, nullptr}};
    int l = 0;
    for (const auto& [texto, campo, extra] : linhas) {
        // Places two fields per row, each taking three grid columns for caption, field and extra
        // label. The sixth entry, l = 5, goes to row 2, column 3. An entry without text uses its
        // extra label as the caption, which lets FormShow change that caption later.
        const int linha = l / 2, coluna = (l % 2) * 3;
        if (std::string(texto).empty() && extra) g->addWidget(extra, linha, coluna);
        else g->addWidget(rotulo(texto), linha, coluna);
        g->addWidget(campo, linha, coluna + 1);
        if (extra && !std::string(texto).empty()) g->addWidget(extra, linha, coluna + 2);
        ++l;
    }
    FirstTabField = DBEdit_Local;
    DBDate_Vencimento_Original->OnExit = [this](QObject*) { VencimentoOriginalSaida(); };
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(QObject* Sender) {
    setActiveControl(DBEdit_Local);
    TF_DetailGrid2::FormShow(Sender);
    // Read at each showing, so the caption follows the current configuration.
    plano_contas_unificado = ConfiguracaoRecebimento("plano_contas_unificado");
    Label_Empenho_Titulo->setText(u(plano_contas_unificado != 0 ? "Conta Contábil" : "Empenho"));
    if (MainTable) Label_Cliente->setText(u((*MainTable)["RAZAO_SOCIAL_CLIENTE"].asString()));
    // Undoes the lock that VencimentoOriginalSaida may have left from an earlier insert; without
    // this, the due date of the next title could not be edited.
    DBDate_Vencimento->setEnabled(true);
}

// While a title is being inserted, the due date follows the original one and is locked. An
// existing title is left alone, so a due date changed on purpose is not overwritten. The focus
// then jumps to the currency field, if visible, because the next date field has just been
// disabled.
void TF_Recebimento_Titulo_Conversao_Detalhe::VencimentoOriginalSaida() {
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    (*MainTable)["DATA_VENCIMENTO"].setValue((*MainTable)["DATA_VENCIMENTO_ORIGINAL"].value());
    DBDate_Vencimento->setEnabled(false);
    if (DBEdit_Moeda->isVisible()) setActiveControl(DBEdit_Moeda);
}

// Saving goes through the settlement's shared routine instead of the base dialog's, so that the
// record is written inside the unit; the text is the refusal for a save outside a conversion.
void TF_Recebimento_Titulo_Conversao_Detalhe::Grava() {
    GravaNaUnidadeRecebimento(*this, "O título só pode ser gravado durante a conversão.");
}

// The caller must have opened the unit already. MainTable is set here because deleting does not
// show the dialog, so nothing else in this path points it at the destination query.
void TF_Recebimento_Titulo_Conversao_Detalhe::ExcluiDestino(db::Query& Destinos) {
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    MainTable = &Destinos;
    ExcluiAplicandoRecebimento(Destinos);
}

} // namespace orbek
