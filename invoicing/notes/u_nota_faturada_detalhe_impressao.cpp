/*
 * Lists the notes that have open collection titles and prints their boletos along two paths. An
 * opener stores the keys and loads Q_Nota, then FormShow reads the settings and selects every row;
 * it has to come second because it works on the loaded rows and on Empresa. Either print turns
 * Selecionadas into IN-list key 0, which its title query filters on, and a print that runs to its
 * end reloads the list, leaving nothing selected. The bank-routine path hands one prepared query
 * to the bank's routine, while the laser path handles each title separately, number first and
 * output last.
 */
#include "invoicing/notes/u_nota_faturada_detalhe_impressao.h"

#include "boleto/bo_conferencia_boleto.h"
#include "boleto/bo_faixa_nosso_numero.h"
#include "boleto/bo_modelo.h"
#include "boleto/bo_motor_externo.h"
#include "boleto/bo_preenchimento.h"
#include "boleto/bo_producao.h"
#include "forms/rotinas_impressao_nota.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_boleto.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"

#include <QDateTime>
#include <libpq-fe.h>

#include <cstdio>

namespace orbek {

namespace {

// UTF-8 bytes, so it has to pass through QString::fromUtf8 where it is shown.
const char* const kAdvertencia = ".:: Advertência ::.";

// Set by the constructor, so with two screens alive it points to the one built last.
TF_Nota_Faturada_Detalhe_Impressao* gTela = nullptr;

// The listed notes: DISTINCT, by note number, only notes with open collection ('CO') titles.
// Invoiced notes: the titles related to the note's order (or to the note itself when the relation
// names one); the marchant variant reads the note's client. A stand-alone note: its own titles.
std::string sqlNotas(TF_Nota_Faturada_Detalhe_Impressao::Notas Origem, bool Marchant)
{
    const bool avulsa = Origem == TF_Nota_Faturada_Detalhe_Impressao::Notas::Avulsa;
    // The bank is part of the DISTINCT row: a note with two open titles of one bank and client is
    // one row, but titles of two banks give two rows with the same SEQUENCIAL_NOTA_SAIDA. The
    // selection is kept by that key, so such rows are selected together.
    std::string s =
        "/*PRG# 4493*/ select distinct t.codigo_banco, n.sequencial_nota_saida, n.nota_saida, n.valor_total,\n"
        "       n.data_emissao, cl.cgc, cl.nome_cliente as razao_social,\n"
        "       case when nullif(btrim(cl.endereco_cobranca), '') is not null\n"
        "            then concat_ws(', ', cl.endereco_cobranca, cl.numero_cobranca)\n"
        "            else concat_ws(', ', cl.endereco, cl.numero) end as endereco,\n"
        "       case when nullif(btrim(cl.endereco_cobranca), '') is not null then cl.cep_cobranca else cl.cep end as cep,\n"
        "       case when nullif(btrim(cl.endereco_cobranca), '') is not null then cl.cidade_cobranca else cl.cidade end\n"
        "         as descricao,\n"
        "       case when nullif(btrim(cl.endereco_cobranca), '') is not null then cl.uf_cobranca else cl.uf end as uf,\n"
        "       case n.situacao when 'G' then 'Gerado' when 'I' then 'Impresso' else '' end as situacao\n"
        "  from orbek_mat.nota_saida n\n";
    // Several notes can share an order. If notes 5 and 6 come from order 70, a relation without a
    // note joins both, while one that names note 5 joins 5 alone.
    s += avulsa ? "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = n.sequencial_nota_saida\n"
                : "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_pedido = n.sequencial_pedido\n"
                  "   and (r.sequencial_nota_saida is null or r.sequencial_nota_saida = n.sequencial_nota_saida)\n";
    s += "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
         "   and t.data_baixa is null\n"
         "  join orbek_fin.especie_cobranca e on e.id_especie_cobranca = t.id_especie_cobranca and e.tipo = 'CO'\n";
    s += Marchant ? "  join orbek_fin.cliente cl on cl.codigo_cliente = n.codigo_cliente\n"
                  : "  join orbek_fin.cliente cl on cl.codigo_cliente = t.codigo_cliente\n";
    // The test above zero keeps notes without a loading list out when the key itself is 0, as
    // romaneio_ is before an opener sets it.
    s += avulsa ? " where n.sequencial_nota_saida = :sequencial_nota_saida\n"
                : " where n.sequencial_romaneio = :romaneio and n.sequencial_romaneio > 0\n";
    // With DISTINCT, PostgreSQL accepts only sort columns that are in the select list, so
    // nota_saida must stay there.
    s += " order by n.nota_saida\n";
    return s;
}

// The bank-routine print query: the open collection titles of the selected notes (key 0), of the
// bank asked (0 all), with the first boleto number and the value at the base date.
std::string sqlImpressaoBoleto(TF_Nota_Faturada_Detalhe_Impressao::Notas Origem)
{
    // Decided once and used for both the representative and the joins: alias p exists only in the
    // invoiced variant, so the two choices must stay in step.
    const bool avulsa = Origem == TF_Nota_Faturada_Detalhe_Impressao::Notas::Avulsa;
    // The representative: the order's for invoiced notes, the title's for a stand-alone note.
    const char* representante = avulsa ? "t.codigo_representante" : "p.codigo_representante";
    // The discount is a percentage of the value after index conversion: a value of 200.00 with
    // desconto 2.5 gives 5.00. The numeric cast is needed because PostgreSQL's round with a number
    // of decimals does not take double precision.
    std::string s =
        "/*PRG# 4493*/ select distinct :numero_primeiro_boleto::double precision as numero_primeiro_boleto,\n"
        "       t.sequencial_titulo_receber, t.data_emissao, t.numero_titulo, t.numero_titulo_banco,\n"
        "       case when upper(e.impressao_vencimento_fat) = 'O' then coalesce(t.data_vencimento_original, t.data_vencimento)\n"
        "            else t.data_vencimento end as data_vencimento,\n"
        "       v.valor, round((v.valor * coalesce(t.desconto, 0) / 100)::numeric, 2)::double precision as valor_desconto,\n"
        "       t.data_desconto, t.mora_diaria, emp.codigo_empresa, emp.cgc as cnpj, emp.razao_social as nome_empresa,\n"
        "       cl.nome_cliente as razao_social, orbek.formata_cnpj(cl.cgc) as cnpj_cliente,\n"
        "       concat_ws(' - ', nullif(concat_ws(', ', nullif(btrim(cl.endereco_cobranca), ''),\n"
        "                                         nullif(btrim(cl.numero_cobranca), '')), ''),\n"
        "                 nullif(btrim(cl.bairro_cobranca), '')) as endereco_bairro_cliente,\n"
        "       'CEP: ' || coalesce(cl.cep_cobranca, '') || ' - ' || coalesce(cl.cidade_cobranca, '') as cep_cidade_cliente,\n"
        "       ed.endereco, ed.bairro, ed.cep, ed.cidade, ed.uf,\n"
        "       cl.nome_cliente || ', ' || coalesce(orbek.formata_cnpj(cl.cgc), '') as nome_cgc_cliente,\n"
        "       trunc(t.codigo_cliente)::bigint::text || '/' || coalesce(trunc(";
    // Goes into a "client/representative" text: client 123 with representative 7 gives "123/7",
    // and without a representative "123/". The coalesce matters, since joining a null would make
    // the whole text null.
    s += representante;
    s += ")::bigint::text, '')\n"
         "         as codigo_cliente_representante,\n"
         "       ";
    s += representante;
    s += " as codigo_representante,\n"
         "       t.codigo_cliente, e.valor_minimo_boleto, e.taxa_adicional, '' as instrucao, '' as observacao_especie,\n"
         "       coalesce(e.percentual_mora_diaria, 0) / 100 as mora, n.sequencial_nota_saida, n.nota_saida\n"
         "  from orbek_mat.nota_saida n\n";
    // The order is joined with a left join because it only supplies the representative; a note
    // whose order row is absent still prints.
    s += avulsa ? "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = n.sequencial_nota_saida\n"
                : "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_pedido = n.sequencial_pedido\n"
                  "   and (r.sequencial_nota_saida is null or r.sequencial_nota_saida = n.sequencial_nota_saida)\n"
                  "  left join orbek_ven.pedido p on p.sequencial_pedido = n.sequencial_pedido\n";
    // The first lateral decides whether the client has a billing address and the second takes
    // street, district, postal code, city and state all from that one choice, so billing and main
    // address are not mixed. The third converts the value at the base date when the title has an
    // index other than 1; a null index counts as 1.
    s += "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
         "   and t.data_baixa is null\n"
         "  join orbek_fin.especie_cobranca e on e.id_especie_cobranca = t.id_especie_cobranca and e.tipo = 'CO'\n"
         "  join orbek_fin.cliente cl on cl.codigo_cliente = t.codigo_cliente\n"
         "  left join orbek_fis.empresa emp on emp.codigo_empresa = t.codigo_empresa\n"
         "  cross join lateral (\n"
         "    select nullif(btrim(coalesce(cl.endereco_cobranca, '')), '') is not null as cobranca) ec\n"
         "  cross join lateral (\n"
         "    select case when ec.cobranca\n"
         "                then concat_ws(', ', nullif(btrim(cl.endereco_cobranca), ''), nullif(btrim(cl.numero_cobranca), ''))\n"
         "                else concat_ws(', ', nullif(btrim(cl.endereco), ''), nullif(btrim(cl.numero), '')) end as endereco,\n"
         "           case when ec.cobranca then cl.bairro_cobranca else cl.bairro end as bairro,\n"
         "           case when ec.cobranca then cl.cep_cobranca else cl.cep end as cep,\n"
         "           case when ec.cobranca then cl.cidade_cobranca else cl.cidade end as cidade,\n"
         "           case when ec.cobranca then cl.uf_cobranca else cl.uf end as uf) ed\n"
         "  cross join lateral (\n"
         "    select case when coalesce(t.codigo_indice, 1) <> 1\n"
         "                then t.valor * orbek_fin.valor_indice(t.codigo_indice, :data_base::timestamp)\n"
         "                else t.valor end as valor) v\n"
         " where (:banco::double precision = 0 or e.codigo_banco = :banco::double precision)\n"
         "   and n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 0)\n"
         " order by t.numero_titulo\n";
    return s;
}

// First column of the first row. No row and a null both give 0, so a caller that must tell them
// from a stored 0 passes achou.
double numero(db::Database& c, const std::string& sql, const std::vector<db::Value>& p, bool* achou = nullptr)
{
    db::Result r = c.execute(sql, p);
    const bool tem = PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0);
    if (achou)
        *achou = tem;
    return tem ? db::toNumber(PQgetvalue(r.get(), 0, 0)) : 0.0;
}

// Text counterpart of numero: no row, a null and a stored empty text all come back as an empty
// string.
std::string texto(db::Database& c, const std::string& sql, const std::vector<db::Value>& p)
{
    db::Result r = c.execute(sql, p);
    return PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0) ? std::string(PQgetvalue(r.get(), 0, 0)) : std::string();
}

// Drops decimals before PreencheZeros gets the width of 11; b_imprimeClick then checks that the
// result has exactly that length.
std::string onzeDigitos(double v)
{
    return PreencheZeros(db::fixedNumber(v, 0), 11);
}

} // namespace

// con_ is declared after Q_Impressao_Boleto and so is initialised later; the query must therefore
// be built from the parameter, not from con_.
TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(db::Database& Conexao, Notas Origem_)
    : Origem(Origem_), Q_Impressao_Boleto(Conexao), con_(Conexao)
{
    SaidaBoleto = [](TboTitulo& b) { b.Imprimir(); };
    gTela = this;
    RDprint.setTamanhoQteLinhas(24);
    RDprint.setTamanhoQteColunas(82);
    RDprint.setNumerodeCopias(1);
    // Captures this, which stays valid because the screen can be neither copied nor assigned.
    RotinaBanco = [this](const std::string& Rotina, db::Query& Q) {
        // Both by reference: the addresses of the screen's fields.
        db::Query* consulta = &Q;
        // Local pointers whose addresses are passed on: a routine may use them during the call but
        // must not keep them.
        textprint::TextPrinter* impressora = &RDprint;
        ExecutaRotinaImpressao<db::Query**, textprint::TextPrinter**>(Rotina, &consulta, &impressora);
    };
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao()
{
    // Another screen may have been built meanwhile; destroying the older one must not clear the
    // pointer to the newer.
    if (gTela == this)
        gTela = nullptr;
}

TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao() { return gTela; }

// Runs from both openers and at the end of the prints, always with the keys stored by the opener.
// The rows are copied into Q_Nota, so the query can be closed at once.
void TF_Nota_Faturada_Detalhe_Impressao::AbreQ_Nota()
{
    db::Query q(con_);
    q.SQL().setText(sqlNotas(Origem, marchant_));
    // Each variant of the text contains just one of these parameters, so the binding has to follow
    // the same Origem test as sqlNotas.
    if (Origem == Notas::Avulsa)
        q.ParamByName("sequencial_nota_saida").setAsFloat(notaAvulsa_);
    else
        q.ParamByName("romaneio").setAsFloat(romaneio_);
    Q_Nota.clear();
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        Q_Nota.push_back(LinhaAtual(q));
    q.Close();
    // The selection is not restored after a reload.
    Selecionadas.clear();
}

void TF_Nota_Faturada_Detalhe_Impressao::AbreNotasFaturadas(double Romaneio, double CodigoEmpresa,
                                                           bool MarchantOuDistribuido)
{
    // The three fields come first because AbreQ_Nota takes its key and variant from them.
    Empresa = CodigoEmpresa;
    romaneio_ = Romaneio;
    marchant_ = MarchantOuDistribuido;
    AbreQ_Nota();
    regraDataBase("/*PRG# 4493*/ select 1 from orbek_mat.nota_saida n"
                  "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_pedido = n.sequencial_pedido"
                  "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                  " where n.sequencial_romaneio = $1 and coalesce(t.codigo_indice, 1) <> 1 limit 1",
                  Romaneio);
}

// Only the existence of a row counts, so the number read is discarded. When none is found DataBase
// is left alone; on a new screen it is then an invalid date, which b_imprimeClick binds as null.
void TF_Nota_Faturada_Detalhe_Impressao::regraDataBase(const char* Sql, double Chave)
{
    bool indice = false;
    numero(con_, Sql, {Chave}, &indice);
    DataBaseHabilitada = indice;
    if (indice) {
        // The server's date, so that the index value does not depend on the workstation's clock.
        const db::DateTime d = DataHoraServidor(&con_);
        DataBase = QDate(d.year(), d.month(), d.day());
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::AbreNotaAvulsa(double SequencialNotaSaida, double CodigoEmpresa)
{
    Empresa = CodigoEmpresa;
    notaAvulsa_ = SequencialNotaSaida;
    AbreQ_Nota();
    // Looks the titles up directly by note, as the stand-alone list does, instead of through the
    // order.
    regraDataBase("/*PRG# 4493*/ select 1 from orbek_fin.relacionamento_titulo_receber r"
                  "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                  " where r.sequencial_nota_saida = $1 and coalesce(t.codigo_indice, 1) <> 1 limit 1",
                  SequencialNotaSaida);
}

void TF_Nota_Faturada_Detalhe_Impressao::FormShow()
{
    const ConfiguracaoBoleto config = LeConfiguracaoBoleto(con_);
    Metodo_Faturamento = config.MetodoFaturamento;
    Calculo_Mora = config.CalculoMora;
    Calculo_Multa = config.CalculoMulta;
    // An opener may pass company 0, which here means the current company.
    const double empresa = Empresa != 0 ? Empresa : EmpresaAtual(&con_).toDouble();
    // A company without a parameter row reads as 0 and so gets the pre-printed path with a
    // suggested first number.
    ImprimeBoletoLaser = static_cast<int>(numero(
        con_, "/*PRG# 4493*/ select imprime_boleto_laser from orbek_fin.parametros where codigo_empresa = $1", {empresa}));
    // The two buttons exclude each other: a setting of 1 offers the laser print, any other value
    // the bank routine.
    LaserVisivel = ImprimeBoletoLaser == 1;
    ImprimirHabilitado = !LaserVisivel;
    // The orbek:: is required: inside the class the plain name means the string field, not the
    // function.
    RamoAtividade = orbek::RamoAtividade(empresa);
    SelecionarTodos();
    // An empty list gives 0, which stands for all banks; the call below then sets the label to
    // match.
    CurrencyEdit1 = Q_Nota.empty() ? 0 : NumeroColuna(Q_Nota.front(), "CODIGO_BANCO");
    CurrencyEdit1Exit();
    boleto_1 = boleto_2 = 0;
    BoletosHabilitados = false;
    if (ImprimeBoletoLaser == 0) {
        bool achou = false;
        // Takes the title with the highest key among those whose bank number has 11 characters,
        // whatever its bank or company.
        const char* const Q_SequenciaBoleto =
            "/*PRG# 4493*/ select numero_titulo_banco from orbek_fin.titulo_receber"
            " where sequencial_titulo_receber = (select max(sequencial_titulo_receber)"
            "   from orbek_fin.titulo_receber where length(numero_titulo_banco) = 11)";
        const double ultimo = numero(con_, Q_SequenciaBoleto, {}, &achou);
        if (achou) {
            BoletosHabilitados = true;
            // Both fields get the same suggestion, so an unchanged pair passes the equality check
            // in b_imprimeClick. A last number of 00000001234 suggests 1235. With no such title
            // both stay 0 and disabled.
            boleto_1 = boleto_2 = ultimo + 1;
        }
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit()
{
    Label5 = CurrencyEdit1 == 0
                 ? std::string("<Todos>")
                 : texto(con_, "select nome_banco from orbek_fin.banco where codigo_banco = $1", {CurrencyEdit1});
}

void TF_Nota_Faturada_Detalhe_Impressao::SelecionarTodos()
{
    // Inserting into a set makes repeated rows of one note harmless.
    for (const LinhaBoleto& l : Q_Nota)
        Selecionadas.insert(NumeroColuna(l, "SEQUENCIAL_NOTA_SAIDA"));
}

// Shared first step of both prints: puts the selected notes under key 0 in the database and as
// text in clausula_in.
void TF_Nota_Faturada_Detalhe_Impressao::coletaSelecionadas()
{
    // The keys reach the statements through the session's IN-list only; clausula_in keeps the
    // comma-separated list for the bank routines that read it.
    clausula_in.clear();
    // Keys left from an earlier print would otherwise be printed again with the new ones.
    LimpaClausulaIn(0, con_);
    std::vector<db::Value> chaves;
    for (const LinhaBoleto& l : Q_Nota) {
        const double nota = NumeroColuna(l, "SEQUENCIAL_NOTA_SAIDA");
        // Set before the selection test, so it ends up as the bank of the last listed row,
        // selected or not. b_imprimeClick replaces it when a bank is chosen or the selected rows
        // have one bank.
        banco = NumeroColuna(l, "CODIGO_BANCO");
        if (!Selecionadas.count(nota))
            continue;
        // A note listed under two banks is added twice; the print queries test with "in", so this
        // does not double their rows.
        chaves.emplace_back(nota);
        clausula_in += (clausula_in.empty() ? "" : ",") + db::Value(nota).toString();
    }
    InsereClausulaIn(0, chaves, con_);
}

bool TF_Nota_Faturada_Detalhe_Impressao::AcabouFaixaNN(double CodigoBanco, double SeqContaCorrente)
{
    // Without orbek:: the name would resolve to this member, which hides the function with three
    // parameters.
    return orbek::AcabouFaixaNN(con_, CodigoBanco, SeqContaCorrente);
}

// Checks the typed numbers, settles on one bank, prepares the query and hands it to that bank's
// routine. Refusals are thrown, and then the list is not reloaded and the selection stays.
void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick()
{
    // Emptied before the checks, so a refused number does not leave the previous print's notes in
    // the list.
    clausula_in.clear();
    LimpaClausulaIn(0, con_);
    if (boleto_1 == 0)
        throw Refusal("Digite o número do primeiro boleto!", Refusal::Kind::Error);
    // The number is typed twice as a check. With 1235 and 1253 both fields go back to 0, so
    // another click is refused until both are typed again.
    if (boleto_1 != boleto_2) {
        boleto_1 = boleto_2 = 0;
        throw Refusal("Número do boleto não confere! Digite novamente!", Refusal::Kind::Warning);
    }
    if ((RamoAtividade == "FRIG" || RamoAtividade == "SOAP") && onzeDigitos(boleto_1).size() != 11)
        throw Refusal("Número de Boleto inválido!", Refusal::Kind::Error);
    coletaSelecionadas();
    // One routine prints one bank's forms: the chosen bank's; all banks only when the selected
    // notes' titles are of one bank.
    if (CurrencyEdit1 != 0) {
        banco = CurrencyEdit1;
    } else {
        // Only selected rows count. Selected titles of banks 1 and 33 are refused, while an
        // unselected note of bank 33 does not matter.
        std::set<double> bancos;
        for (const LinhaBoleto& l : Q_Nota)
            if (Selecionadas.count(NumeroColuna(l, "SEQUENCIAL_NOTA_SAIDA")))
                bancos.insert(NumeroColuna(l, "CODIGO_BANCO"));
        if (bancos.size() > 1)
            throw Refusal("As notas selecionadas têm boletos de mais de um banco: escolha o banco cujos boletos serão "
                          "impressos.",
                          Refusal::Kind::Warning);
        if (bancos.size() == 1)
            banco = *bancos.begin();
    }
    // Closed before the text changes, and left closed after binding: the routine is the one that
    // opens it.
    Q_Impressao_Boleto.Close();
    Q_Impressao_Boleto.SQL().setText(sqlImpressaoBoleto(Origem));
    Q_Impressao_Boleto.ParamByName("numero_primeiro_boleto").setAsFloat(boleto_1);
    // Binds the field rather than banco, so 0 leaves the bank filter off; the check above has
    // already held the selection to one bank.
    Q_Impressao_Boleto.ParamByName("banco").setAsFloat(CurrencyEdit1);
    if (DataBase.isValid())
        Q_Impressao_Boleto.ParamByName("data_base")
            .setAsDateTime(db::DateTime::fromDate(DataBase.year(), DataBase.month(), DataBase.day()));
    else
        Q_Impressao_Boleto.ParamByName("data_base").clear();
    // Here banco is needed, since a field value of 0 names no bank row. Without a stored name the
    // routine hook receives an empty string.
    const std::string rotina =
        texto(con_, "select procedure_imprime_boleto from orbek_fin.banco where codigo_banco = $1", {banco});
    // Only a routine that cannot be loaded becomes a message, after which the reload still runs.
    // Other errors go to the caller and skip the reload.
    try {
        RotinaBanco(rotina, Q_Impressao_Boleto);
    } catch (const ErroCarregandoDll&) {
        ui::messageDlg(QStringLiteral("Não foi possível executar a impressão de boletos do banco"), ui::MsgType::Warning,
                       ui::mbOK, ui::mrNone, QStringLiteral("Erro na impressão"));
    }
    AbreQ_Nota();
}

std::vector<LinhaBoleto> TF_Nota_Faturada_Detalhe_Impressao::titulosLaser()
{
    db::Query q(con_);
    // The laser select is wrapped as t so that one filter and sort serve both origins; it must
    // therefore expose sequencial_nota_saida, codigo_banco, nota_saida and
    // sequencial_titulo_receber.
    q.SQL().setText(std::string("select t.* from (\n") +
                    (Origem == Notas::Avulsa ? SqlImpressaoBoletoAvulsaLaser() : SqlImpressaoBoletoLaser()) +
                    ") t\n"
                    " where t.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 0)\n"
                    "   and (:BANCO::double precision = 0 or t.codigo_banco = :BANCO::double precision)\n"
                    " order by t.nota_saida, t.sequencial_titulo_receber\n");
    q.ParamByName("BANCO").setAsFloat(CurrencyEdit1);
    return AbreSelecaoBoleto(q, 0, DataBase);
}

// All checks on the selection come before the first title is printed. The early ones return with a
// message, the later ones throw.
void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick()
{
    // Unlike the bank-routine print, this one needs a definite bank; 0 is not taken as all.
    if (CurrencyEdit1 == 0) {
        ui::showMessage(QStringLiteral("Não é possível imprimir os boletos para o banco 000!!!"));
        return;
    }
    if (Selecionadas.empty()) {
        ui::messageDlg(QStringLiteral("Selecione alguma Nota para poder imprimir o boleto!!!"), ui::MsgType::Warning,
                       ui::mbOK, ui::mrNone, QString::fromUtf8(kAdvertencia));
        return;
    }
    coletaSelecionadas();
    // Every selected note may be printed, or none is.
    bool pode = true;
    // Does not stop at the first refusal, so PodeImprimirBoletosNota runs for every selected row,
    // twice for a note listed under two banks.
    for (const LinhaBoleto& l : Q_Nota) {
        const double nota = NumeroColuna(l, "SEQUENCIAL_NOTA_SAIDA");
        if (Selecionadas.count(nota) && !PodeImprimirBoletosNota(nota))
            pode = false;
    }
    if (!pode) {
        AbreQ_Nota();
        return;
    }
    const std::vector<LinhaBoleto> titulos = titulosLaser();
    if (titulos.empty())
        throw Refusal("Não há boletos a serem impressos para este banco!", Refusal::Kind::Error);
    // Looks at the first title in print order, the one with the lowest nota_saida.
    if (ValorColuna(titulos.front(), "CONTA_CORRENTE_DEFAULT").isNullOrEmpty())
        throw Refusal("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!",
                      Refusal::Kind::Error);
    const ConfiguracaoBoleto config{Metodo_Faturamento, Calculo_Mora, Calculo_Multa};
    // Titles are handled one after another, each complete before the next. An exception ends the
    // loop: earlier titles are already printed and the reload below is skipped.
    for (const LinhaBoleto& t : titulos)
        imprimeTitulo(t, config);
    AbreQ_Nota();
}

// Chooses the way out first, then builds the context, draws the number and prints. The context
// exists before the number does, which is why NossoNumero is filled in afterwards.
void TF_Nota_Faturada_Detalhe_Impressao::imprimeTitulo(const LinhaBoleto& t, const ConfiguracaoBoleto& config)
{
    const double titulo = NumeroColuna(t, "SEQUENCIAL_TITULO_RECEBER");
    Codigo_Banco = NumeroColuna(t, "CODIGO_BANCO");
    const db::Value& correspondente = ValorColuna(t, "BANCO_CORRESPONDENTE");
    // Null, empty and 0 all mean that there is no correspondent bank.
    const bool temCorrespondente = !correspondente.isNullOrEmpty() && correspondente.toDouble() != 0;
    Banco_Correspondente = temCorrespondente ? correspondente : db::Value();

    // An account of the outside component: our own set when its bank has rules, else a registered
    // engine; without either it is refused before its our-number is drawn.
    const bool externo = NumeroColuna(t, "UTILIZA_COBREBEMX") == 1;
    MotorBoletoExterno* motor = nullptr;
    // The order of the tests matters: the engine is looked up only for a flagged account whose
    // bank has no rules. So motor is non-null exactly when the engine must print.
    if (externo && !BancoTemClasseRegras(Codigo_Banco) && !(motor = MotorBoletoExternoRegistrado()))
        throw Refusal(MensagemSemComponenteExterno, Refusal::Kind::Error);

    ContextoBoleto c = ContextoDaLinha(con_, t, config, 0);
    // For this correspondent the observation is read from the correspondent's own account and put
    // into the context before filling.
    if (TextoColuna(t, "BANCO_CORRESPONDENTE") == "320") {
        const LinhaBoleto obs = LinhaObservacaoBanco(con_, correspondente, ValorColuna(t, "SEQ_CONTA_CORRESPONDENTE"));
        c.ObservacaoModelo = TextoColuna(obs, "OBSERVACAO_BOLETO");
    }

    // A title that already has an our-number keeps it (a reprint draws none).
    NumeroBoletoTitulo = GeraNossoNumeroTitulo(con_, titulo);
    // Bank and account must come from the same side. A title of bank 10 with correspondent 20 has
    // its range checked on 20 and the correspondent's account, not on 10 and the default account.
    banco_NN = temCorrespondente ? correspondente.toDouble() : Codigo_Banco;
    sequencial_conta = temCorrespondente ? NumeroColuna(t, "SEQ_CONTA_CORRESPONDENTE")
                                         : NumeroColuna(t, "SEQ_CONTA_CORRENTE_DEFAULT");
    // The result is ignored, so an exhausted range does not stop this title.
    AcabouFaixaNN(banco_NN, sequencial_conta);

    c.NossoNumero = NumeroBoletoTitulo;
    c.DataProcessamento = QDateTime::currentDateTime();
    if (motor) {
        ImprimeBoletoCobreBemX(*motor, c, config.CalculoMulta, AjustesMotorBoletoInstalacao(), con_);
        return;
    }
    TboTitulo boleto;
    const std::string documento = TextoColuna(t, "NUMERO_TITULO");
    // With motor null, a flagged account here means that its bank has a rule class.
    if (externo) {
        // As the production run prints it: its filling, the PDF printed and kept in the history.
        const ResultadoPreenchimento p = PreencheBoleto(boleto, c, &con_);
        // Comes before the PDF is made, stored or printed, so an exception from the check leaves
        // none of these behind.
        ConfereBoletoAntesDeImprimir(boleto, documento);
        TF_eDocImpressaoBoleto producao(con_);
        std::vector<std::string> mensagem;
        const std::string caminho = boleto.GerarPDF("X", "M", mensagem);
        // Deletes the PDF when the block ends, also when storing or printing throws. The file
        // still exists while GravaBoletoGerado and SaidaBoleto run.
        struct Remove {
            std::string c;
            ~Remove() { std::remove(c.c_str()); }
        } remove{caminho};
        const LinhasHistoricoBoleto h = LinhasHistorico(boleto, p.Observacao.Texto);
        producao.GravaBoletoGerado(caminho, "M", titulo, NumeroColuna(t, "VALOR"), "", boleto.CodigoBarra().LinhaDigitavel(),
                                   std::vector<std::string>(h.Linhas.begin(), h.Linhas.end()), h.LocalPagamento, mensagem);
        SaidaBoleto(boleto);
        return;
    }
    // Both flags belong to the direct print alone and must be set before PreencheBoleto receives
    // the context.
    c.ImpressaoDireta = true;
    c.ProtestoMetodoB = true;
    PreencheBoleto(boleto, c, &con_);
    ConfereBoletoAntesDeImprimir(boleto, documento);
    SaidaBoleto(boleto);
}

void AbreBoletosNotaAvulsa(db::Database& Conexao, double CodigoEmpresa, double SequencialNotaSaida,
                           const std::function<void(TF_Nota_Faturada_Detalhe_Impressao&)>& Mostra)
{
    // Lives only for this call: Mostra must finish its work before returning and must not keep the
    // reference. With an empty Mostra the screen is opened and released without being shown.
    TF_Nota_Faturada_Detalhe_Impressao d(Conexao, TF_Nota_Faturada_Detalhe_Impressao::Notas::Avulsa);
    d.AbreNotaAvulsa(SequencialNotaSaida, CodigoEmpresa);
    d.FormShow();
    if (Mostra)
        Mostra(d);
}

} // namespace orbek
