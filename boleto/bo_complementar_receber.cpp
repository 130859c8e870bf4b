/*
 * Drives the screen that converts a receivable title into a complementary one with its own boleto,
 * and undoes, shows or prints the result. FormShow loads the source title into Q_Titulo, fills the
 * edits and proposes a free number; the exit handlers and search buttons then keep each code, its
 * description and v_sequencial_conta_corrente in step. B_GravarClick checks bank and account again
 * and leaves the conversion to a database function inside a transaction. Q_TituloReceberGerado,
 * reopened around each action, decides whether the screen offers saving or undoing.
 * SequencialTitulo must be set before the screen is shown, since the queries are bound to it.
 */
#include "boleto/bo_complementar_receber.h"

#include "boleto/bo_dialogo_boleto_receber.h"
#include "boleto/bo_producao.h"
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/ui/data_grid.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_boleto.h"
#include "frame/u_orbek_checks.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QApplication>
#include <QFormLayout>
#include <QPalette>
#include <QGridLayout>
#include <QKeyEvent>

#include <cctype>

namespace orbek {

namespace {

using ui::u;

// The local-company restriction of the account lookups and checks (:LOCAL 0 lets every account).
const char* const kFiltroEmpresaConta =
    "   and (:LOCAL::integer = 0 or cc.codigo_empresa = :EMPRESA::double precision"
    "        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
    "                                  where f.codigo_empresa_filial = :EMPRESA::double precision))";

// Drops the time of day. A null or empty value gives an invalid QDate, so callers test isValid()
// before they compare or send the result.
QDate paraQDate(const db::Value& v) {
    if (v.isNullOrEmpty()) return {};
    const db::DateTime d = v.toDateTime();
    return QDate(d.year(), d.month(), d.day());
}

// Keys and account numbers travel as doubles here; this writes them without decimals, both for
// messages and for the varchar comparison with numero_conta.
std::string inteiro(double v) { return db::fixedNumber(v, 0); }


// Makes F3 in the edit act as a click on its search button. The isEnabled test matters for the
// bank: when edtEspecieCobrancaExit locks it, F3 must not open the search either.
void ligaF3(ui::NumberEdit* e, ui::SpeedButton* b) {
    e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
    };
}

} // namespace

// Cuts a title number at the first separator into prefix, digits and the rest. With "-", "900-2/A"
// gives Prefixo "900", Parcela 2 and Sufixo "A". An empty separator counts as "-", which also
// keeps find from matching an empty string at position 0.
NumeroTituloComplementar DivideNumeroTituloComplementar(const std::string& Numero, const std::string& Separador) {
    const std::string sep = Separador.empty() ? std::string("-") : Separador;
    NumeroTituloComplementar r;
    const size_t p = Numero.find(sep);
    // Without a separator the whole text is the prefix, and Parcela and Sufixo keep the defaults
    // of the struct.
    if (p == std::string::npos) {
        r.Prefixo = Numero;
        return r;
    }
    r.Prefixo = Numero.substr(0, p);
    const std::string resto = Numero.substr(p + sep.size());
    // Counts the leading digits after the separator. The cast to unsigned char is needed because
    // isdigit is undefined for negative char values, which accented bytes can be.
    size_t i = 0;
    while (i < resto.size() && std::isdigit(static_cast<unsigned char>(resto[i]))) ++i;
    // With no digit there is nothing to convert, and the cap of 12 digits keeps stoll well inside
    // the range of long long, so it can't throw here.
    if (i > 0 && i <= 12) r.Parcela = std::stoll(resto.substr(0, i));
    std::string sufixo = resto.substr(i);
    // One leading slash is removed because ProximoNumeroTituloComplementar puts it back itself.
    // "/A" and "A" therefore both give the suffix "A".
    if (!sufixo.empty() && sufixo.front() == '/') sufixo.erase(0, 1);
    r.Sufixo = sufixo;
    return r;
}

// Proposes the number of the complementary title by raising Parcela until no title of the same
// company, client and kind has the result. It reserves nothing: the number is just free at the
// time of the query. Throws Refusal when the title doesn't exist or no free number turns up.
std::string ProximoNumeroTituloComplementar(db::Database& Conexao, double SequencialTitulo) {
    db::Query t(Conexao);
    t.SQL().Add("/*PRG #6085*/");
    t.SQL().Add("select t.numero_titulo, t.codigo_empresa, t.codigo_cliente, t.sequencial_especie_titulo,");
    t.SQL().Add("       p.separador_sufixo_parcela");
    t.SQL().Add("  from orbek_fin.titulo_receber t");
    // The left join keeps a title whose company has no parametros row; an empty separator is then
    // handled by DivideNumeroTituloComplementar.
    t.SQL().Add("  left join orbek_fin.parametros p on p.codigo_empresa = t.codigo_empresa");
    t.SQL().Add(" where t.sequencial_titulo_receber = :SEQUENCIAL::double precision");
    t.ParamByName("SEQUENCIAL").setAsFloat(SequencialTitulo);
    t.Open();
    if (t.IsEmpty()) throw Refusal("O título " + inteiro(SequencialTitulo) + " não existe.");
    const std::string separador = t["SEPARADOR_SUFIXO_PARCELA"].asString();
    const double empresa = t["CODIGO_EMPRESA"].asFloat();
    // Q_LocalizaTitulo: the number by equality, so "%" and "_" are plain characters.
    db::Query localiza(Conexao);
    localiza.SQL().Add("select 1 as existe from orbek_fin.titulo_receber t");
    localiza.SQL().Add(" where t.numero_titulo = :NUMERO_TITULO::varchar");
    localiza.SQL().Add("   and t.codigo_empresa = :EMPRESA::double precision");
    // "is not distinct from" treats two nulls as equal. With "=", a title without client or kind
    // would never match another such title, and a number in use would look free.
    localiza.SQL().Add("   and t.codigo_cliente is not distinct from :CLIENTE::double precision");
    localiza.SQL().Add("   and t.sequencial_especie_titulo is not distinct from :ESPECIE::double precision");
    localiza.SQL().Add(" limit 1");
    std::string numero = t["NUMERO_TITULO"].asString();
    // Each round starts from the candidate that was just found taken. If the title is "900-2" and
    // Parcela 3 is in use, the next round splits that candidate and asks for 4. The limit of 10000
    // rounds ends the search when the formatted number stops yielding new values.
    for (int voltas = 0; voltas < 10000; ++voltas) {
        const NumeroTituloComplementar n = DivideNumeroTituloComplementar(numero, separador);
        // A prefix that is empty or all spaces can't serve as the base, so the raised Parcela
        // takes its place: "-3" is formatted from "4" with Parcela 4.
        const bool semPrefixo = n.Prefixo.find_first_not_of(' ') == std::string::npos;
        std::string candidato = FormataNumeroTituloReceber(semPrefixo ? std::to_string(n.Parcela + 1) : n.Prefixo, "", "",
                                                           empresa, static_cast<double>(n.Parcela + 1));
        // The suffix is put back after formatting, so it is part of the text that is compared in
        // the database and of the number returned.
        if (!n.Sufixo.empty()) candidato += "/" + n.Sufixo;
        // The query is closed before it is bound again, so that Open runs it with this round's
        // candidate.
        localiza.Close();
        localiza.ParamByName("NUMERO_TITULO").setAsString(candidato);
        localiza.ParamByName("EMPRESA").setAsFloat(empresa);
        // Client and kind are passed on as raw values, so a null stays null and meets the
        // null-aware comparison in the SQL. The row in t must stay open throughout the loop.
        localiza.ParamByName("CLIENTE").setValue(t["CODIGO_CLIENTE"].value());
        localiza.ParamByName("ESPECIE").setValue(t["SEQUENCIAL_ESPECIE_TITULO"].value());
        localiza.Open();
        if (localiza.IsEmpty()) return candidato;
        numero = candidato;
    }
    throw Refusal("Não foi possível propor um número livre para o título.");
}

// ---- The read-only view ----

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget* Owner,
                                                                                                 const db::DataSet& t)
    : ui::Form(Owner) {
    // Builds a plain list of captions and texts from the current row of t. The texts are taken
    // here, once; the form keeps no link to the dataset, so moving or reopening it later doesn't
    // change what is shown.
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    setCaption(u("Detalhes Título Receber"));
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    // Pairs of caption and field name. The field name also becomes the object name of its label,
    // so each one should appear once.
    const std::pair<const char*, const char*> campos[] = {
        {"Chave", "SEQUENCIAL_TITULO_RECEBER"},  {"Empresa Local", "CODIGO_EMPRESA_LOCAL"},
        {"Empresa", "NOME_EMPRESA"},             {"Espécie", "DESCRICAO_ESPECIE_TITULO"},
        {"Número", "NUMERO_TITULO"},             {"Cliente", "NOME_CLIENTE"},
        {"Emitente", "NOME_EMITENTE"},           {"Representante", "NOME_REPRESENTANTE"},
        {"Conta Contábil", "DESCRICAO_EMPENHO"}, {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"},
        {"Banco", "NOME_BANCO"},                 {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO"},
        {"Conta Corrente", "NOME_CONTA_CORRENTE"}, {"Emissão", "DATA_EMISSAO"},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"}, {"Vencimento", "DATA_VENCIMENTO"},
        {"Índice", "DESCRICAO_INDICE"},          {"Valor", "VALOR"},
        {"Multa", "MULTA"},                      {"Mora Diária", "MORA_DIARIA"},
        {"Desconto", "DESCONTO"},                {"Abatimento", "ABATIMENTO"},
        {"Valor Atualizado", "VALOR_ATUALIZADO"}, {"Nº Título Banco", "NUMERO_TITULO_BANCO"},
        {"Observação", "OBSERVACAO"}};
    for (const auto& [rotulo, campo] : campos) {
        // FindField gives null for a column the dataset lacks, and the line then stays empty
        // instead of failing. The display formats come from the field, so those set in AfterOpen
        // of Q_TituloReceberGerado show up here as well.
        const db::Field* c = t.FindField(campo);
        auto* l = new ui::Label(corpo, QString::fromLatin1(campo), c ? ui::displayText(c->value(), c->dataType(), QString::fromStdString(c->displayFormat())) : QString());
        f->addRow(u(rotulo), l);
    }
    formLayout()->addWidget(corpo, 1);
}

// ---- The screen ----

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* Owner)
    : TF_Consult_Form5(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setCaption(u("Título a Receber Detalhe - Boleto Complementar"));
    resize(640, 330);
    // The inherited search and chart buttons have no use on this screen and are hidden; B_Gravar
    // is added to the same tool bar.
    B_Localiza->setVisible(false);
    b_grafico->setVisible(false);
    B_Gravar = ToolBar1->addButton(QStringLiteral("B_Gravar"), u("&Gravar"), u("Gravar boleto complementar"));

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    // Grid row shared by the lambdas below through capture by reference. rotulo writes in the
    // current row without advancing it; the last widget of a row does so with linha++. An
    // increment left out or doubled would stack or split rows.
    int linha = 0;
    const auto rotulo = [&](const char* texto) { g->addWidget(new ui::Label(corpo, {}, u(texto)), linha, 0); };
    const auto numero = [&](const char* nome) {
        auto* e = new ui::NumberEdit(corpo, QString::fromLatin1(nome));
        e->setDecimals(0);
        e->setDisplayFormat(QStringLiteral(",0"));
        return e;
    };
    rotulo("Cliente");
    txtCliente = new ui::Label(corpo, QStringLiteral("txtCliente"));
    g->addWidget(txtCliente, linha++, 1, 1, 3);
    rotulo("Título");
    edtTitulo = new ui::Edit(corpo, QStringLiteral("edtTitulo"));
    g->addWidget(edtTitulo, linha++, 1);
    // Builds one row with code edit, search button and description. The last three parameters are
    // references to the member pointers, which get their widgets here; F3 can be linked only after
    // both edit and button exist.
    const auto pesquisavel = [&](const char* texto, const char* edit, const char* botao, const char* descricao,
                                 ui::NumberEdit*& e, ui::SpeedButton*& b, ui::Label*& d) {
        rotulo(texto);
        e = numero(edit);
        b = new ui::SpeedButton(corpo, QString::fromLatin1(botao), QStringLiteral("..."));
        d = new ui::Label(corpo, QString::fromLatin1(descricao));
        g->addWidget(e, linha, 1);
        g->addWidget(b, linha, 2);
        g->addWidget(d, linha++, 3);
        ligaF3(e, b);
    };
    pesquisavel("Conta Contábil", "edtContaContabil", "btnContaContabil", "txtDescricaoContaContabil", edtContaContabil,
                btnContaContabil, txtDescricaoContaContabil);
    pesquisavel("Espécie Cobrança", "edtEspecieCobranca", "btnEspecieCobranca", "txtDescricaoEspecieCobranca",
                edtEspecieCobranca, btnEspecieCobranca, txtDescricaoEspecieCobranca);
    pesquisavel("Banco", "edtBanco", "btnBanco", "txtDescricaoBanco", edtBanco, btnBanco, txtDescricaoBanco);
    pesquisavel("Conta Corrente", "edtContaCorrente", "btnContaCorrente", "txtDescricaoContaCorrente", edtContaCorrente,
                btnContaCorrente, txtDescricaoContaCorrente);
    rotulo("Data Vencimento");
    edtDataVencimento = new ui::DateEdit(corpo, QStringLiteral("edtDataVencimento"));
    g->addWidget(edtDataVencimento, linha++, 1);
    rotulo("Valor");
    txtValor = new ui::Label(corpo, QStringLiteral("txtValor"));
    cxRadioGroupValor = new ui::RadioGroup(corpo, QStringLiteral("cxRadioGroupValor"));
    cxRadioGroupValor->setItems({u("Aberto"), u("Atualizado")});
    cxRadioGroupValor->setColumns(2);
    // Index 1 is "Atualizado". mostraValor and B_GravarClick test for this index, so the order of
    // the items may not change without them. OnClick is assigned further down, so mostraValor
    // doesn't run at this point.
    cxRadioGroupValor->setItemIndex(1);
    g->addWidget(txtValor, linha, 1);
    g->addWidget(cxRadioGroupValor, linha++, 3);
    formLayout()->addWidget(corpo, 1);

    // Reads the source title with both its own bank and account and those of the correspondent
    // account, and FormShow picks one set. The lookups are left joins, so a title with blank codes
    // still gives its row.
    Q_Titulo.setName("Q_Titulo");
    Q_Titulo.SQL().Add("select t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_empresa_local, t.codigo_cliente,");
    Q_Titulo.SQL().Add("       c.nome_cliente as razao_social_cliente, t.codigo_empenho, e.descricao as descricao_empenho,");
    Q_Titulo.SQL().Add("       t.id_especie_cobranca, ec.descricao as descricao_especie_cobranca, t.codigo_banco,");
    Q_Titulo.SQL().Add("       t.sequencial_conta_corrente, t.seq_conta_correspondente, t.banco_correspondente,");
    Q_Titulo.SQL().Add("       cc.numero_conta, cc.nome as nome_conta_corrente, b.nome_banco,");
    Q_Titulo.SQL().Add("       ccr.numero_conta as numero_conta_corres, ccr.codigo_banco as banco_conta_corres,");
    Q_Titulo.SQL().Add("       ccr.nome as nome_conta_corres, bcr.nome_banco as nome_banco_corres, t.data_vencimento,");
    // Both amounts are computed by the database when the query opens. Switching the radio group
    // later just chooses between these two values and asks the database nothing.
    Q_Titulo.SQL().Add("       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) as valor_aberto,");
    Q_Titulo.SQL().Add("       pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber) as valor_atualizado");
    Q_Titulo.SQL().Add("  from orbek_fin.titulo_receber t");
    Q_Titulo.SQL().Add("  left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente");
    Q_Titulo.SQL().Add("  left join orbek_ger.empenho e on e.codigo_empenho = t.codigo_empenho");
    Q_Titulo.SQL().Add("  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca");
    Q_Titulo.SQL().Add("  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = t.sequencial_conta_corrente");
    Q_Titulo.SQL().Add("  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco");
    Q_Titulo.SQL().Add("  left join orbek_fin.conta_corrente ccr on ccr.sequencial_conta_corrente = t.seq_conta_correspondente");
    Q_Titulo.SQL().Add("  left join orbek_fin.banco bcr on bcr.codigo_banco = ccr.codigo_banco");
    Q_Titulo.SQL().Add(" where t.sequencial_titulo_receber = :SEQUENCIAL::double precision");

    // Finds the titles generated from this one. The conversion table is joined to itself: o is the
    // row with this title as origin, d the rows of the same conversion that have a destination. If
    // title 100 was converted into 501, binding 100 returns the row of 501; no row means there is
    // nothing to undo.
    Q_TituloReceberGerado.setName("Q_TituloReceberGerado");
    Q_TituloReceberGerado.SQL().Add("select t.sequencial_titulo_receber, t.codigo_empresa_local, t.codigo_empresa,");
    Q_TituloReceberGerado.SQL().Add("       emp.razao_social as nome_empresa, et.descricao as descricao_especie_titulo,");
    Q_TituloReceberGerado.SQL().Add("       t.numero_titulo, t.codigo_cliente, c.nome_cliente, ce.nome_cliente as nome_emitente,");
    Q_TituloReceberGerado.SQL().Add("       r.razao_social as nome_representante, t.codigo_empenho, e.descricao as descricao_empenho,");
    Q_TituloReceberGerado.SQL().Add("       oc.descricao as descricao_objeto_custo, t.id_especie_cobranca,");
    Q_TituloReceberGerado.SQL().Add("       ec.descricao as descricao_especie_cobranca, t.codigo_banco, b.nome_banco,");
    Q_TituloReceberGerado.SQL().Add("       t.sequencial_conta_corrente, cc.numero_conta, cc.nome as nome_conta_corrente,");
    Q_TituloReceberGerado.SQL().Add("       t.banco_correspondente, t.seq_conta_correspondente, i.descricao as descricao_indice,");
    Q_TituloReceberGerado.SQL().Add("       t.data_emissao, t.data_vencimento_original, t.data_vencimento, t.valor, t.multa,");
    Q_TituloReceberGerado.SQL().Add("       t.mora_diaria, t.desconto, t.abatimento, t.numero_titulo_banco, t.observacao,");
    Q_TituloReceberGerado.SQL().Add("       pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber) as valor_atualizado");
    Q_TituloReceberGerado.SQL().Add("  from orbek_fin.item_conversao_receber o");
    Q_TituloReceberGerado.SQL().Add("  join orbek_fin.item_conversao_receber d on d.sequencial_conversao = o.sequencial_conversao");
    Q_TituloReceberGerado.SQL().Add("                                         and d.sequencial_titulo_destino is not null");
    Q_TituloReceberGerado.SQL().Add("  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = d.sequencial_titulo_destino");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fis.empresa emp on emp.codigo_empresa = t.codigo_empresa");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = t.sequencial_especie_titulo");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fin.cliente ce on ce.codigo_cliente = t.codigo_cliente_emitente");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fin.representante r on r.codigo_representante = t.codigo_representante");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_ger.empenho e on e.codigo_empenho = t.codigo_empenho");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_ger.objeto_custo oc on oc.codigo_objeto_custo = t.codigo_objeto_custo");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = t.sequencial_conta_corrente");
    Q_TituloReceberGerado.SQL().Add("  left join orbek_fin.indice i on i.codigo_indice = t.codigo_indice");
    Q_TituloReceberGerado.SQL().Add(" where o.sequencial_titulo_origem = :SEQUENCIAL::double precision");
    // The fixed order matters because the success message, the detail view and printing all use
    // the first row.
    Q_TituloReceberGerado.SQL().Add(" order by t.sequencial_titulo_receber");
    // Runs after each Open, so the formats are set again whenever reabreGerado reopens the query.
    // The daily interest gets four decimals, since two could show a small rate as zero.
    Q_TituloReceberGerado.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat(",0.00");
        if (db::Field* f = ds.FindField("MORA_DIARIA")) f->setDisplayFormat(",0.0000");
    };
    DS_TituloReceberGerado.setDataSet(&Q_TituloReceberGerado);

    Q_VerificaBoleto.setName("Q_VerificaBoleto");
    Q_VerificaBoleto.SQL().Add("select b.id_titulo_receber_boleto from orbek_fin.titulo_receber_boleto b");
    Q_VerificaBoleto.SQL().Add(" where b.sequencial_titulo_receber = :SEQUENCIAL::double precision");

    using T = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
    // The handlers are linked last, when the widgets they use exist.
    OnShow = ui::handler(this, &T::FormShow);
    OnClose = [this](QObject* s, ui::CloseAction&) { FormClose(s); };
    B_Gravar->OnClick = ui::handler(this, &T::B_GravarClick);
    b_detalhe->OnClick = ui::handler(this, &T::b_detalheClick);
    b_imprime->OnClick = ui::handler(this, &T::b_imprimeClick);
    cxRadioGroupValor->OnClick = ui::handler(this, &T::cxRadioGroupValorClick);
    edtContaContabil->OnExit = ui::handler(this, &T::edtContaContabilExit);
    edtEspecieCobranca->OnExit = ui::handler(this, &T::edtEspecieCobrancaExit);
    edtBanco->OnEnter = ui::handler(this, &T::edtBancoEnter);
    edtBanco->OnExit = ui::handler(this, &T::edtBancoExit);
    // The account edit shares edtBancoEnter with the bank edit, so entering it also records the
    // current bank as the one to compare with.
    edtContaCorrente->OnEnter = ui::handler(this, &T::edtBancoEnter);
    edtContaCorrente->OnExit = ui::handler(this, &T::edtContaCorrenteExit);
    btnContaContabil->OnClick = ui::handler(this, &T::btnContaContabilClick);
    btnEspecieCobranca->OnClick = ui::handler(this, &T::btnEspecieCobrancaClick);
    btnBanco->OnClick = ui::handler(this, &T::btnBancoClick);
    btnContaCorrente->OnClick = ui::handler(this, &T::btnContaCorrenteClick);
}

// Company used for the account filter: the title's local company, or its main company when the
// local one is null. Returns 0 while no title is loaded, so it can be called at any time.
double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::empresaLocal() const {
    if (!Q_Titulo.Active() || Q_Titulo.IsEmpty()) return 0;
    const db::Field& l = Q_Titulo["CODIGO_EMPRESA_LOCAL"];
    return l.isNull() ? Q_Titulo["CODIGO_EMPRESA"].asFloat() : l.asFloat();
}

// Loads the source title again by its key and throws Refusal if there is none, so the code after
// it in FormShow can read the fields without testing for an empty result.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::abreTitulo() {
    Q_Titulo.Close();
    Q_Titulo.ParamByName("SEQUENCIAL").setAsFloat(SequencialTitulo);
    Q_Titulo.Open();
    if (Q_Titulo.IsEmpty()) throw Refusal("O título " + inteiro(SequencialTitulo) + " não existe.");
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(QObject*) {
    // B_Gravar first in the tool bar.
    ToolBar1->row()->removeWidget(B_Gravar);
    // Taking the button out and inserting it at position 0 moves it, as the tool bar had appended
    // it in the constructor.
    ToolBar1->row()->insertWidget(0, B_Gravar);
    // When a title detail form is found from the parent, its two settings are taken over. This
    // must come before any exit handler runs, because they steer the account filter and the ledger
    // checks. Without such a form the members keep their values.
    if (TF_Titulo_Receber_Novo_Detalhe* d = DetalheDonoBoleto(parent())) {
        nUtilizaEmpresaLocal = d->nUtilizaEmpresaLocal;
        plano_contas_unificado = d->plano_contas_unificado;
    }
    abreTitulo();
    const db::Query& t = Q_Titulo;
    txtCliente->setText(u(inteiro(t["CODIGO_CLIENTE"].asFloat()) + " - " + t["RAZAO_SOCIAL_CLIENTE"].asString()));
    // A null code becomes an empty edit rather than 0. The difference counts on saving, where an
    // empty edit is sent as null.
    edtContaContabil->setValue(t["CODIGO_EMPENHO"].isNull() ? std::nullopt : std::optional<double>(t["CODIGO_EMPENHO"].asFloat()));
    txtDescricaoContaContabil->setText(u(t["DESCRICAO_EMPENHO"].asString()));
    edtEspecieCobranca->setValue(t["ID_ESPECIE_COBRANCA"].isNull() ? std::nullopt
                                                                   : std::optional<double>(t["ID_ESPECIE_COBRANCA"].asFloat()));
    txtDescricaoEspecieCobranca->setText(u(t["DESCRICAO_ESPECIE_COBRANCA"].asString()));
    // With a correspondent account, bank, number, name and key all come from it; otherwise from
    // the title's own account. The choice has to be the same for all of these, or the check in
    // B_GravarClick would find that key, number and bank don't belong together.
    const bool correspondente = !t["SEQ_CONTA_CORRESPONDENTE"].isNull();
    const char* banco = correspondente ? "BANCO_CONTA_CORRES" : "CODIGO_BANCO";
    edtBanco->setValue(t[banco].isNull() ? std::nullopt : std::optional<double>(t[banco].asFloat()));
    txtDescricaoBanco->setText(u(t[correspondente ? "NOME_BANCO_CORRES" : "NOME_BANCO"].asString()));
    const char* numero = correspondente ? "NUMERO_CONTA_CORRES" : "NUMERO_CONTA";
    // The number is text in the database but the edit is numeric, so an empty text has to become
    // an empty edit before toNumber is reached.
    edtContaCorrente->setValue(t[numero].asString().empty() ? std::nullopt
                                                         : std::optional<double>(db::toNumber(t[numero].asString())));
    v_sequencial_conta_corrente = t[correspondente ? "SEQ_CONTA_CORRESPONDENTE" : "SEQUENCIAL_CONTA_CORRENTE"].asFloat();
    txtDescricaoContaCorrente->setText(u(t[correspondente ? "NOME_CONTA_CORRES" : "NOME_CONTA_CORRENTE"].asString()));
    NewCodBanco = edtBanco->asFloat();
    mostraValor();
    // Today according to the server, so that a wrong clock on the workstation doesn't move the due
    // date. If the server date has serial 0, the local date stands in.
    const QDate dia = DataHoraServidor().date().serial() == 0 ? QDate::currentDate() : paraQDate(db::Value(DataHoraServidor().date()));
    const QDate venc = paraQDate(t["DATA_VENCIMENTO"].value());
    // A missing or past due date is replaced by today: with today on the 15th, a title due on the
    // 10th gets the 15th, while one due on the 20th keeps its date. The user may still change it.
    edtDataVencimento->setDate(!venc.isValid() || venc < dia ? dia : venc);
    v_numero_titulo = ProximoNumeroTituloComplementar(db::databaseByAlias(db::kDataBaseAlias), SequencialTitulo);
    edtTitulo->setText(u(v_numero_titulo));
    reabreGerado();
    // If the title was already converted, the screen opens ready to undo, view or print rather
    // than to save.
    estadoGravar(Q_TituloReceberGerado.IsEmpty());
}

// Switches between the two states of the screen. The caption of B_Gravar is itself the state:
// B_GravarClick compares it with "&Gravar" to choose between saving and undoing, so the text must
// be the same in both places.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::estadoGravar(bool Gravar) {
    B_Gravar->setText(Gravar ? u("&Gravar") : u("&Desfazer"));
    B_Gravar->setEnabled(true);
    b_detalhe->setEnabled(!Gravar);
    b_imprime->setEnabled(!Gravar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose(QObject*) {
    Q_TituloReceberGerado.Close();
    Q_VerificaBoleto.Close();
}

// Shows the open or the updated amount, by radio index. It is display only: saving sends the
// chosen kind, not the figure. The guard covers calls made before the title is loaded.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::mostraValor() {
    if (!Q_Titulo.Active() || Q_Titulo.IsEmpty()) return;
    const double v = cxRadioGroupValor->ItemIndex() == 1 ? Q_Titulo["VALOR_ATUALIZADO"].asFloat() : Q_Titulo["VALOR_ABERTO"].asFloat();
    txtValor->setText(report::formatFloat(v, QStringLiteral("###,###,##0.00")));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(QObject*) { mostraValor(); }

// Fetches the generated titles afresh. Callers use it before they decide anything, so that a
// conversion made or undone elsewhere in the meantime is seen.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::reabreGerado() {
    Q_TituloReceberGerado.Close();
    Q_TituloReceberGerado.ParamByName("SEQUENCIAL").setAsFloat(SequencialTitulo);
    Q_TituloReceberGerado.Open();
}

// Returns tipo_remessa of the account in the title's sequencial_conta_corrente, or an empty text
// when the title has no such account. b_imprimeClick hands it to RemessaBoletoWeb to choose the
// way of printing.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(double ATituloReceber) {
    db::Query q;
    q.SQL().Add("select cr.tipo_remessa, cr.nome, cr.numero_conta from orbek_fin.conta_corrente cr");
    q.SQL().Add("  join orbek_fin.titulo_receber t on t.sequencial_conta_corrente = cr.sequencial_conta_corrente");
    q.SQL().Add(" where t.sequencial_titulo_receber = :TITULO::double precision");
    q.ParamByName("TITULO").setAsFloat(ATituloReceber);
    q.Open();
    return q.IsEmpty() ? std::string() : q["TIPO_REMESSA"].asString();
}

// Clears number, name and key together. A key left behind would still point to an account the user
// no longer sees.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::limpaContaCorrente() {
    edtContaCorrente->setValue(std::nullopt);
    txtDescricaoContaCorrente->setText({});
    v_sequencial_conta_corrente = 0;
}

// Runs a query in the shared search form and returns the value of column Coluna, counted from 1,
// in the chosen row. Callers take a null or empty result as no choice made. The placeholder
// :WordSearch isn't in Params, so callers need not bind it.
db::Value TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisa(
    const std::string& Sql, int Coluna, const std::vector<std::pair<std::string, db::Value>>& Params) {
    // The form is created on first use and kept for later searches, so query text, result column
    // and search mode are set anew on each call.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(Sql);
    p.ResultField = Coluna;
    p.WordSearch = true;
    // Parameters are bound after the SQL is set, because their names come from that text. Each
    // name passed must occur in the SQL.
    for (const auto& [nome, valor] : Params) p.Query.ParamByName(nome).setValue(valor);
    return p.Open();
}

// Lists the accounts of the bank now in edtBanco, under the same company filter as the exit and
// save checks. Callers pass 5 to get the account key, which is unique where the number may not be.
db::Value TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(int colunaRetorno) {
    const std::string sql =
        std::string("select cc.numero_conta as \"Conta\", cc.nome as \"Nome\", b.nome_banco as \"Banco\",") +
        " ag.codigo_agencia as \"Agência\", cc.sequencial_conta_corrente as \"ID\"" + "  from orbek_fin.conta_corrente cc" +
        "  join orbek_fin.banco b on b.codigo_banco = cc.codigo_banco" +
        "  left join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia" +
        " where cc.codigo_banco = :BANCO::double precision and upper(coalesce(cc.nome, '')) like :WordSearch" +
        kFiltroEmpresaConta;
    return pesquisa(sql, colunaRetorno,
                    {{"BANCO", db::Value(edtBanco->asFloat())},
                     {"LOCAL", db::Value(static_cast<double>(nUtilizaEmpresaLocal))},
                     {"EMPRESA", db::Value(empresaLocal())}});
}

// Shows the description and then checks that the code may be used: it must exist, be active and be
// enabled for financial use. An empty edit passes, since the ledger account is optional. Also
// called directly by btnContaContabilClick after a choice.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit(QObject*) {
    if (!edtContaContabil->Value()) return;
    const double codigo = edtContaContabil->asFloat();
    txtDescricaoContaContabil->setText(
        u(BuscaCampo("orbek_ger.empenho", "descricao", "codigo_empenho", "", db::Value(codigo)).toString()));
    // Only for the value 1 does the owner form run its own check too, before the query below. The
    // query treats every value other than 0 as unified.
    if (plano_contas_unificado == 1)
        if (TF_Titulo_Receber_Novo_Detalhe* d = DetalheDonoBoleto(parent())) d->verifica_conta_contabil(codigo);
    db::Query q;
    if (plano_contas_unificado != 0) {
        q.SQL().Add("select e.ativo, e.tipo_empenho_financeiro from orbek_ger.empenho e");
        q.SQL().Add("  join orbek_fis.conta_contabil c on c.conta = e.codigo_empenho");
        q.SQL().Add(" where e.codigo_empenho = :EMPENHO::double precision");
        q.SQL().Add("   and (c.codigo_empresa = :EMPRESA::double precision");
        q.SQL().Add("        or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f");
        q.SQL().Add("                                 where f.codigo_empresa_filial = :EMPRESA::double precision))");
        // Only accounts without children are accepted, so a code that merely groups others gives
        // no row and is reported like an inactive one.
        q.SQL().Add("   and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0");
        q.ParamByName("EMPRESA").setAsFloat(Q_Titulo.Active() ? Q_Titulo["CODIGO_EMPRESA"].asFloat() : 0);
    } else {
        q.SQL().Add("select e.ativo, e.tipo_empenho_financeiro from orbek_ger.empenho e");
        q.SQL().Add(" where e.codigo_empenho = :EMPENHO::double precision");
    }
    q.ParamByName("EMPENHO").setAsFloat(codigo);
    q.Open();
    const bool unificado = plano_contas_unificado != 0;
    const char* msg = nullptr;
    // The empty test comes first, so no field is read from a result without rows.
    if (q.IsEmpty() || q["ATIVO"].asFloat() == 0)
        msg = unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!";
    else if (q["TIPO_EMPENHO_FINANCEIRO"].asFloat() == 0)
        msg = unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!";
    if (!msg) return;
    ui::warning(u(msg));
    // Focus goes back to the edit, then Abort breaks off the action that made the field lose
    // focus.
    edtContaContabil->setFocus();
    Abort();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit(QObject*) {
    if (!edtEspecieCobranca->Value()) {
        txtDescricaoEspecieCobranca->setText(u("< Todos >"));
        return;
    }
    db::Query q;
    q.SQL().Add("select s.descricao, s.tipo, s.codigo_banco from orbek_fin.especie_cobranca s");
    q.SQL().Add(" where s.id_especie_cobranca = :ESPECIE::double precision");
    q.ParamByName("ESPECIE").setAsFloat(edtEspecieCobranca->asFloat());
    q.Open();
    txtDescricaoEspecieCobranca->setText(q.IsEmpty() ? QString() : u(q["DESCRICAO"].asString()));
    // The account is cleared before the bank is handled. In the reverse order, the account that
    // edtBancoExit may fill in would be wiped out at once.
    limpaContaCorrente();
    const bool semCorrespondente = Q_Titulo.Active() && Q_Titulo["SEQ_CONTA_CORRESPONDENTE"].isNull();
    // The bank is fixed when the kind has type "CO" and a bank of its own and the title has no
    // correspondent account. IsEmpty is tested first, so the fields are read only if the kind was
    // found.
    const bool trava = !q.IsEmpty() && q["TIPO"].asString() == "CO" && semCorrespondente && !q["CODIGO_BANCO"].isNull();
    if (trava) {
        edtBanco->setValue(q["CODIGO_BANCO"].asFloat());
        // Exit is run by hand to validate the bank and load its name and perhaps its account.
        // Enter afterwards makes this bank the new reference, so a later exit with the same bank
        // doesn't load the account again.
        edtBancoExit(edtBanco);
        edtBancoEnter(edtBanco);
    }
    // Set in both directions, so choosing a kind without a fixed bank unlocks the edit and the
    // button and turns the colour back to white.
    edtBanco->setEnabled(!trava);
    btnBanco->setEnabled(!trava);
    edtBanco->setColor(trava ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
}

// Records the bank before an edit. edtBancoExit compares with it to tell a real change from just
// passing through the field; an empty edit counts as 0.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter(QObject*) {
    OldCodBanco = edtBanco->Value() ? edtBanco->asFloat() : 0;
}

// Validates the bank, shows its name and, if so configured, fills in the bank's default account.
// Needs edtBancoEnter to have run before the change. An empty or zero bank is accepted here and
// refused on saving.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit(QObject*) {
    if (!edtBanco->Value() || edtBanco->asFloat() == 0) {
        NewCodBanco = 0;
        txtDescricaoBanco->setText({});
        return;
    }
    const double banco = edtBanco->asFloat();
    const db::Value nome = BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", db::Value(banco));
    if (nome.isNull()) {
        ui::warning(u("Banco inválido! Verifique!"));
        edtBanco->setFocus();
        Abort();
    }
    txtDescricaoBanco->setText(u(nome.toString()));
    NewCodBanco = banco;
    // The default account is loaded only when the setting is 1 and the bank changed. Entering with
    // bank 10 and leaving with 10 keeps an account chosen by hand; leaving with 20 goes on to the
    // query.
    if (LeConfiguracao("CONTA_CORRENTE_TITULO_RECEBER").toDouble() != 1 || NewCodBanco == OldCodBanco) return;
    db::Query q;
    q.SQL().Add("select cc.sequencial_conta_corrente, cc.numero_conta, cc.nome from orbek_fin.banco b");
    q.SQL().Add("  join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = b.sequencial_conta_corrente");
    q.SQL().Add(" where b.codigo_banco = :BANCO::double precision");
    // The filter text uses the alias cc and the parameters LOCAL and EMPRESA, so each query that
    // appends it must join conta_corrente as cc and bind both.
    q.SQL().Add(kFiltroEmpresaConta);
    q.ParamByName("BANCO").setAsFloat(banco);
    q.ParamByName("LOCAL").setAsInteger(nUtilizaEmpresaLocal);
    q.ParamByName("EMPRESA").setAsFloat(empresaLocal());
    q.Open();
    // Without a default account that passes the filter, the account fields stay as they were.
    // B_GravarClick still checks that the account belongs to the new bank.
    if (q.IsEmpty()) return;
    v_sequencial_conta_corrente = q["SEQUENCIAL_CONTA_CORRENTE"].asFloat();
    edtContaCorrente->setValue(db::toNumber(q["NUMERO_CONTA"].asString()));
    txtDescricaoContaCorrente->setText(u(q["NOME"].asString()));
}

// Turns the typed number into the account key that saving needs. The number alone may fit several
// accounts of the bank, so the user then picks one from a search. An empty or zero number resets
// key and name.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(QObject*) {
    if (!edtContaCorrente->Value() || edtContaCorrente->asFloat() == 0) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->setText({});
        return;
    }
    try {
        db::Query q;
        q.SQL().Add("select cc.sequencial_conta_corrente, cc.nome from orbek_fin.conta_corrente cc");
        q.SQL().Add("  join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia");
        q.SQL().Add(" where ag.codigo_banco = :BANCO::double precision");
        q.SQL().Add("   and cc.codigo_banco = :BANCO::double precision");
        q.SQL().Add("   and cc.numero_conta = :NUMERO::varchar");
        q.SQL().Add(kFiltroEmpresaConta);
        q.SQL().Add(" order by cc.sequencial_conta_corrente");
        q.ParamByName("BANCO").setAsFloat(edtBanco->asFloat());
        q.ParamByName("NUMERO").setAsString(inteiro(edtContaCorrente->asFloat()));
        q.ParamByName("LOCAL").setAsInteger(nUtilizaEmpresaLocal);
        q.ParamByName("EMPRESA").setAsFloat(empresaLocal());
        q.Open();
        // One row is taken directly. With no row, the key becomes 0 and the name empty while the
        // typed number stays visible, so the user can correct it.
        if (q.RecordCount() < 2) {
            v_sequencial_conta_corrente = q.IsEmpty() ? 0 : q["SEQUENCIAL_CONTA_CORRENTE"].asFloat();
            txtDescricaoContaCorrente->setText(q.IsEmpty() ? QString() : u(q["NOME"].asString()));
            return;
        }
        ui::warning(u("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa "
                      "a seguir!"));
        const db::Value escolhida = pesquisaContaCorrente(5);
        if (escolhida.isNullOrEmpty()) {
            limpaContaCorrente();
            return;
        }
        // The search lists all accounts of the bank that pass the filter, not just those with the
        // typed number, so the chosen key is looked up among the rows found above before it is
        // accepted.
        for (q.First(); !q.Eof(); q.Next())
            if (q["SEQUENCIAL_CONTA_CORRENTE"].asFloat() == escolhida.toDouble()) {
                v_sequencial_conta_corrente = escolhida.toDouble();
                txtDescricaoContaCorrente->setText(u(q["NOME"].asString()));
                return;
            }
        // A choice outside the typed bank and number is not taken.
        limpaContaCorrente();
    } catch (const SilentAbort&) {
        // A silent abort is passed on, so that it still stops the running action and isn't treated
        // as a failed lookup by the general handler below.
        throw;
    } catch (const std::exception&) {
        // Any other failure, such as a number the database rejects, ends with no account selected
        // instead of an error while leaving the field.
        limpaContaCorrente();
    }
}

// Offers the active codes enabled for financial use whose group has type R or I. In unified mode
// it adds the company and no-children conditions of edtContaContabilExit, so the list doesn't
// offer what that check would refuse for those reasons.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick(QObject*) {
    std::string sql = "select e.descricao as \"Descrição\", e.codigo_empenho as \"Código\" from orbek_ger.empenho e"
                      " where e.ativo = 1 and e.tipo_empenho_financeiro = 1"
                      "   and exists (select 1 from orbek_ger.grupo_empenho g"
                      "                where g.codigo_grupo_empenho = e.codigo_grupo_empenho and g.tipo in ('R', 'I'))"
                      "   and upper(coalesce(e.descricao, '')) like :WordSearch";
    std::vector<std::pair<std::string, db::Value>> p;
    if (plano_contas_unificado != 0) {
        sql += "   and exists (select 1 from orbek_fis.conta_contabil c where c.conta = e.codigo_empenho"
               "                 and (c.codigo_empresa = :EMPRESA::double precision"
               "                      or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
               "                                               where f.codigo_empresa_filial = :EMPRESA::double precision))"
               "                 and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0)";
        // EMPRESA is bound only in this branch, because only here does the SQL contain it.
        p.emplace_back("EMPRESA", db::Value(Q_Titulo.Active() ? Q_Titulo["CODIGO_EMPRESA"].asFloat() : 0.0));
    }
    // The order clause has to follow the optional condition. Column 2 is the code, which is also
    // the column returned.
    sql += " order by 2";
    const db::Value v = pesquisa(sql, 2, p);
    if (v.isNullOrEmpty()) return;
    edtContaContabil->setValue(v.toDouble());
    // The exit handler is called directly so that a picked code goes through the same description
    // lookup and checks as a typed one.
    edtContaContabilExit(edtContaContabil);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick(QObject*) {
    const db::Value v = pesquisa("select s.id_especie_cobranca as \"Código\", s.descricao as \"Descrição\""
                                 "  from orbek_fin.especie_cobranca s where upper(coalesce(s.descricao, '')) like :WordSearch"
                                 " order by 1",
                                 1);
    if (v.isNullOrEmpty()) return;
    edtEspecieCobranca->setValue(v.toDouble());
    // Running the exit handler applies the effects of the new kind: the account is cleared and the
    // bank fixed or released.
    edtEspecieCobrancaExit(edtEspecieCobranca);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick(QObject*) {
    const db::Value v = pesquisa("select b.nome_banco as \"Nome\", b.codigo_banco as \"Código\" from orbek_fin.banco b"
                                 " where upper(coalesce(b.nome_banco, '')) like :WordSearch order by 1",
                                 2);
    if (v.isNullOrEmpty()) return;
    // The old bank must be recorded before the edit changes. Called after setValue, it would hold
    // the new bank, and edtBancoExit would see no change and skip the default account.
    edtBancoEnter(edtBanco);
    edtBanco->setValue(v.toDouble());
    edtBancoExit(edtBanco);
}

// Picks an account by key and reads it again together with the bank, so key, number and name all
// come from one row. If the account doesn't belong to the bank in the edit, the selection is
// cleared.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick(QObject*) {
    const db::Value v = pesquisaContaCorrente(5);
    if (v.isNullOrEmpty()) return;
    db::Query q;
    q.SQL().Add("select cc.numero_conta, cc.nome from orbek_fin.conta_corrente cc");
    q.SQL().Add(" where cc.sequencial_conta_corrente = :CONTA::double precision");
    q.SQL().Add("   and cc.codigo_banco = :BANCO::double precision");
    q.ParamByName("CONTA").setValue(v);
    q.ParamByName("BANCO").setAsFloat(edtBanco->asFloat());
    q.Open();
    if (q.IsEmpty()) {
        limpaContaCorrente();
        return;
    }
    v_sequencial_conta_corrente = v.toDouble();
    edtContaCorrente->setValue(db::toNumber(q["NUMERO_CONTA"].asString()));
    txtDescricaoContaCorrente->setText(u(q["NOME"].asString()));
}

// Saves or undoes, depending on the caption set by estadoGravar. Both branches end by reading the
// generated titles again and switch the state only when the result shows there, so the caption
// follows the database and not the mere end of the call.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(QObject*) {
    db::Database& c = db::databaseByAlias(db::kDataBaseAlias);
    if (B_Gravar->text() == u("&Gravar")) {
        const double banco = edtBanco->asFloat();
        // The bank is checked here too, since an empty one passes edtBancoExit. Abort keeps the
        // save from going on.
        if (!edtBanco->Value() || BuscaCampo("orbek_fin.banco", "codigo_banco", "codigo_banco", "", db::Value(banco)).isNull()) {
            ui::warning(u("Banco inválido! Verifique!"));
            edtBanco->setFocus();
            Abort();
        }
        // The chosen account must be the typed number in an agency of the typed bank.
        db::Query conta;
        conta.SQL().Add("select cc.sequencial_conta_corrente from orbek_fin.conta_corrente cc");
        conta.SQL().Add("  join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia");
        conta.SQL().Add(" where cc.sequencial_conta_corrente = :CONTA::double precision");
        conta.SQL().Add("   and ag.codigo_banco = :BANCO::double precision and cc.codigo_banco = :BANCO::double precision");
        conta.SQL().Add("   and cc.numero_conta = :NUMERO::varchar");
        conta.SQL().Add(kFiltroEmpresaConta);
        // The key is tested together with bank and number. If one was changed without the others,
        // for instance a new bank with the old account, no row comes back and the save stops.
        conta.ParamByName("CONTA").setAsFloat(v_sequencial_conta_corrente);
        conta.ParamByName("BANCO").setAsFloat(banco);
        conta.ParamByName("NUMERO").setAsString(inteiro(edtContaCorrente->asFloat()));
        conta.ParamByName("LOCAL").setAsInteger(nUtilizaEmpresaLocal);
        conta.ParamByName("EMPRESA").setAsFloat(empresaLocal());
        conta.Open();
        if (conta.IsEmpty()) {
            ui::warning(u("Número da conta inválido ou não pertence ao Banco! Verifique!"));
            edtContaCorrente->setFocus();
            Abort();
        }
        const QDate venc = edtDataVencimento->Date();
        // The database function does the whole conversion, and the transaction encloses that one
        // call. Its arguments are positional, so their order here has to match the function.
        db::EmTransacao(c, "titulo_complementar", [&] {
            // The title number is the text in the edit, which the user may have changed from the
            // proposal. Empty ledger account, collection kind and due date go as null, not as 0.
            // The last argument tells which amount to use: "VT" for the updated one, "VA" for the
            // open one.
            c.execute("select pkg_titulo_receber.gera_titulo_complementar($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                      {db::Value(SequencialTitulo), db::Value(edtTitulo->Text().trimmed().toStdString()),
                       edtContaContabil->Value() ? db::Value(edtContaContabil->asFloat()) : db::Value(),
                       edtEspecieCobranca->Value() ? db::Value(edtEspecieCobranca->asFloat()) : db::Value(),
                       db::Value(banco), db::Value(v_sequencial_conta_corrente),
                       venc.isValid() ? db::Value(db::DateTime::fromDate(venc.year(), venc.month(), venc.day())) : db::Value(),
                       db::Value(v_origem_processo), db::Value(std::string(cxRadioGroupValor->ItemIndex() == 1 ? "VT" : "VA"))});
        });
        reabreGerado();
        if (Q_TituloReceberGerado.IsEmpty()) return;
        ui::information(u("Conversão realizada com sucesso! Gerado a Chave " +
                          inteiro(Q_TituloReceberGerado["SEQUENCIAL_TITULO_RECEBER"].asFloat())));
        estadoGravar(false);
        return;
    }
    if (ui::confirm(u("Deseja realmente desfazer a Conversão do Título?")) != ui::mrYes) return;
    // Read again after the confirmation, so the check below covers the titles that exist now.
    reabreGerado();
    // Every generated title is checked before anything is deleted. If 501 has no boleto but 502
    // has one, the undo is refused as a whole and both stay.
    for (Q_TituloReceberGerado.First(); !Q_TituloReceberGerado.Eof(); Q_TituloReceberGerado.Next()) {
        Q_VerificaBoleto.Close();
        Q_VerificaBoleto.ParamByName("SEQUENCIAL").setValue(Q_TituloReceberGerado["SEQUENCIAL_TITULO_RECEBER"].value());
        Q_VerificaBoleto.Open();
        if (!Q_VerificaBoleto.IsEmpty()) {
            ui::error(u("Operação não permitida o boleto já foi impresso!"));
            return;
        }
    }
    db::EmTransacao(c, "desfaz_titulo_complementar", [&] {
        // The key passed is that of the source title, not of a generated one, so a single call
        // undoes the conversion.
        c.execute("select pkg_titulo_receber.exclui_titulo_complementar($1)", {db::Value(SequencialTitulo)});
    });
    reabreGerado();
    if (!Q_TituloReceberGerado.IsEmpty()) return;
    ui::information(u("Conversão desfeita com sucesso!"));
    estadoGravar(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(QObject*) {
    reabreGerado();
    if (Q_TituloReceberGerado.IsEmpty()) return;
    // The view copies its texts from the current row, the first after reopening. The unique_ptr
    // destroys it when this method ends; otherwise, being owned by this screen, it would stay
    // until the screen itself is destroyed.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza> v(
        ui::create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this, Q_TituloReceberGerado));
    v->ShowModal();
}

// Prints the first generated title in one of three ways: an existing boleto is printed again
// through TF_eDocImpressaoBoleto or through the web route, according to the account's type, and a
// title without a boleto goes to the dialog that creates one.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(QObject*) {
    reabreGerado();
    if (Q_TituloReceberGerado.IsEmpty()) return;
    const double gerado = Q_TituloReceberGerado["SEQUENCIAL_TITULO_RECEBER"].asFloat();
    Q_VerificaBoleto.Close();
    Q_VerificaBoleto.ParamByName("SEQUENCIAL").setAsFloat(gerado);
    Q_VerificaBoleto.Open();
    const bool web = RemessaBoletoWeb(TipoParametrizacao(gerado));
    if (!Q_VerificaBoleto.IsEmpty() && !web) {
        TF_eDocImpressaoBoleto producao(db::databaseByAlias(db::kDataBaseAlias));
        producao.Empresa = Q_Titulo.Active() ? Q_Titulo["CODIGO_EMPRESA"].asFloat() : 0;
        producao.ImprimeBoletoGerado(gerado, true);
        return;
    }
    if (!Q_VerificaBoleto.IsEmpty()) {
        // ProcessaBoletosWeb isn't given the title as an argument; it goes into list 10. The list
        // is cleared first so that it holds just this title.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, db::Value(gerado));
        const QDate hoje = QDate::currentDate();
        ProcessaBoletosWeb(db::databaseByAlias(db::kDataBaseAlias), ParametrosBoletoWebTitulo(db::databaseByAlias(db::kDataBaseAlias), 0, hoje), "Print", "", false);
        return;
    }
    // As in FormShow, the correspondent account takes precedence over the title's own.
    const double conta = Q_TituloReceberGerado["SEQ_CONTA_CORRESPONDENTE"].isNull()
                             ? Q_TituloReceberGerado["SEQUENCIAL_CONTA_CORRENTE"].asFloat()
                             : Q_TituloReceberGerado["SEQ_CONTA_CORRESPONDENTE"].asFloat();
    const std::string numero = Q_TituloReceberGerado["NUMERO_CONTA"].asString();
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> dlg(ui::create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this));
    // If the check fails, the method ends before the dialog is shown, and the unique_ptr frees the
    // dialog already created.
    if (!BoletoHomologado(numero, true, Q_TituloReceberGerado["ID_ESPECIE_COBRANCA"].asFloat(), conta)) return;
    dlg->setSequencialTitulo(gerado);
    db::Query venda;
    venda.SQL().Add("select desconto_abatimento_boleto from orbek_ven.parametros where codigo_empresa = :EMPRESA::double precision");
    venda.ParamByName("EMPRESA").setAsFloat(Q_Titulo.Active() ? Q_Titulo["CODIGO_EMPRESA"].asFloat() : 0);
    venda.Open();
    // The option needs a sales parameter row for the company with the value 1. A missing row
    // counts as off, and IsEmpty is tested first so that no field is read without one.
    dlg->habilitaOpcaoValorDocumento(!venda.IsEmpty() && venda["DESCONTO_ABATIMENTO_BOLETO"].asFloat() == 1);
    dlg->ShowModal();
}

} // namespace orbek
