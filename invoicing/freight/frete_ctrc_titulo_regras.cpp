/*
 * Takes a freight bill from payer class to generated note and titles. ClassificaFrete sets two
 * flags from the tax ids, and LadoPagarFrete and LadoReceberFrete turn those flags plus
 * GerarTitulo into the sides to write. The dialog class loads its fields in FormShow, lets the
 * exits and verifica_conta_contabil adjust them, and hands them back through OK as a TitulosFrete.
 * ChecaTitulosFrete refuses missing data, ParametrosGeraNotaFrete converts the texts, and
 * ExecutaGeraNota passes the result to the database package. The class given to the dialog should
 * be the one used for the parameters, since both decide the sides from it.
 */
#include "invoicing/freight/frete_ctrc_titulo_regras.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace orbek {

namespace {

// The payer's tax id and the digits of every company's CNPJ; the supplier's entity likewise.
const char* kTituloSqlClasseFrete =
    "WITH CNPJ_GRUPO AS (SELECT REGEXP_REPLACE(E.CGC, '[^0-9]', '', 'g') AS DIGITOS FROM ORBEK_FIS.EMPRESA E"
    "   WHERE NULLIF(REGEXP_REPLACE(E.CGC, '[^0-9]', '', 'g'), '') IS NOT NULL),"
    " PAGADOR AS (SELECT REGEXP_REPLACE(COALESCE(EN.CPF_CNPJ, ''), '[^0-9]', '', 'g') AS DIGITOS"
    "   FROM ORBEK_PEC.FRETE_CTRC F JOIN ORBEK_VEN.ENTIDADE EN ON EN.ID_ENTIDADE ="
    "     CASE WHEN NVL(F.QUEMPAGA, 0) = 0 THEN F.ID_ENTIDADE_REMETENTE ELSE F.ID_ENTIDADE_DESTINATARIO END"
    "   WHERE F.ID_FRETE_CTRC = :ID::double precision),"
    " FORNECEDOR AS (SELECT REGEXP_REPLACE(COALESCE(EN.CPF_CNPJ, ''), '[^0-9]', '', 'g') AS DIGITOS"
    "   FROM ORBEK_VEN.PARAMETROS P JOIN ORBEK_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = P.FORNECEDOR_TITULO_FRETE"
    "   JOIN ORBEK_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FO.ID_ENTIDADE WHERE P.CODIGO_EMPRESA = :EMPRESA::double precision)"
    " SELECT"
    "  CASE WHEN EXISTS (SELECT 1 FROM PAGADOR PG JOIN CNPJ_GRUPO G ON G.DIGITOS = PG.DIGITOS)"
    "        AND EXISTS (SELECT 1 FROM FORNECEDOR FO JOIN CNPJ_GRUPO G ON G.DIGITOS = FO.DIGITOS) THEN 1 ELSE 0 END"
    "    AS COLIGADA,"
    "  CASE WHEN EXISTS (SELECT 1 FROM ORBEK_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA::double precision"
    "          AND P.GERAR_RECEBER_FRETE_TERCEIRO = 1)"
    "        AND EXISTS (SELECT 1 FROM PAGADOR)"
    "        AND NOT EXISTS (SELECT 1 FROM PAGADOR PG JOIN CNPJ_GRUPO G ON G.DIGITOS = PG.DIGITOS) THEN 1 ELSE 0 END"
    "    AS TERCEIROS";

// The order of the tests does not matter for classes read from the database: Coligada needs the
// payer's tax id inside the group and TerceiroReceber needs it outside, so both are not set
// together.
std::string tituloNomeClasse(const ClasseFrete& c) {
    if (c.Coligada) return "coligada";
    if (c.TerceiroReceber) return "terceiro com título a receber";
    return "sem título";
}

// A code typed as text: empty gives nothing; a text that is not a whole number refuses.
std::optional<double> tituloCodigoNumerico(const std::string& Texto, const char* Campo) {
    const std::string t = AparaTexto(Texto);
    if (t.empty()) return std::nullopt;
    const std::optional<double> lido = db::readNumber(t);
    // The 0 is a placeholder that lets the later tests run on a number; a failed read is still
    // caught by the !lido test, so it never passes as code 0.
    const double v = lido.value_or(0);
    if (!lido || !std::isfinite(v) || v != std::floor(v))
        throw Refusal(std::string(Campo) + " \"" + t + "\" não é um código numérico válido." + "\r" + kFreteNaoImpresso,
                      Refusal::Kind::Error);
    return v;
}

// A blank code becomes a default db::Value instead of 0, so "nothing typed" stays distinct from
// the 0 that ParametrosGeraNotaFrete sends for a side that is not written.
db::Value tituloNumeroOuVazio(const std::string& Texto, const char* Campo) {
    const auto v = tituloCodigoNumerico(Texto, Campo);
    return v ? db::Value(*v) : db::Value();
}

} // namespace

// The outer SELECT has no FROM, so it yields one row even for an unknown bill or company; that is
// why the fields are read without an IsEmpty test. The group list leaves out companies without
// digits in their tax id, so a payer with a blank tax id does not match one of them and cannot
// count as affiliated.
ClasseFrete ClassificaFrete(db::Database& Banco, double IdFrete, double Empresa) {
    db::Query q(Banco);
    AbreConsulta(q, kTituloSqlClasseFrete, {{"ID", IdFrete}, {"EMPRESA", Empresa}});
    ClasseFrete c;
    c.Coligada = q["COLIGADA"].asFloat() == 1;
    c.TerceiroReceber = q["TERCEIROS"].asFloat() == 1;
    return c;
}

// The first bill sets the reference and the rest are compared with it, at the cost of one query
// per bill. An empty selection gives the default class, with both flags false.
ClasseFrete ClassificaSelecaoFretes(db::Database& Banco, const std::vector<double>& Ids, double Empresa) {
    std::optional<ClasseFrete> primeira;
    for (double id : Ids) {
        const ClasseFrete c = ClassificaFrete(Banco, id, Empresa);
        if (!primeira) primeira = c;
        else if (!(c == *primeira))
            throw Refusal("Os fretes selecionados não são do mesmo tipo de pagador (" + tituloNomeClasse(*primeira) + " e " +
                              tituloNomeClasse(c) + "). Selecione fretes de um só tipo." + "\r" + kFreteNaoImpresso,
                          Refusal::Kind::Error);
    }
    return primeira.value_or(ClasseFrete{});
}

bool PedeTitulosFrete(const ClasseFrete& c, double GerarTitulo) {
    return c.Coligada || GerarTitulo == 1 || c.TerceiroReceber;
}

// Affiliated with GerarTitulo 0 writes the payable side alone; affiliated with 1 writes both
// sides; neither flag with 1 writes the payable side. TerceiroReceber switches the payable side
// off even when GerarTitulo is 1.
bool LadoPagarFrete(const ClasseFrete& c, double GerarTitulo) {
    return (GerarTitulo == 1 || c.Coligada) && !c.TerceiroReceber;
}

// For an affiliated payer the receivable needs GerarTitulo 1, whereas an outside payer with
// receivable gets it whatever GerarTitulo holds.
bool LadoReceberFrete(const ClasseFrete& c, double GerarTitulo) {
    return (c.Coligada && GerarTitulo == 1) || c.TerceiroReceber;
}

void ChecaTitulosFrete(const ClasseFrete& c, double GerarTitulo, double IncluiTituloPagar, const TitulosFrete& T) {
    // IncluiTituloPagar corresponds to the cargo nature's flag that also shows the payable group
    // in the dialog, so the cost object is demanded when the user had a field to fill it in. This
    // check runs first, so its message wins when both data are missing.
    if (AparaTexto(T.objeto_custo).empty() && c.Coligada && IncluiTituloPagar == 1)
        throw Refusal(std::string("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!") + "\r" +
                          kFreteNaoImpresso,
                      Refusal::Kind::Error);
    // An affiliated bill with GerarTitulo 0 passes without a collection kind, because its
    // receivable side is not written.
    if ((!c.Coligada || GerarTitulo == 1) && AparaTexto(T.especie_cobranca_receber).empty())
        throw Refusal(std::string("Dados para o Titulo a Receber não informados!") + "\r" + kFreteNaoImpresso,
                      Refusal::Kind::Error);
}

// Fills both sides whatever the class, since the package call takes a fixed list of ten arguments.
// A side that is not written gets neutral values: zero codes, the server's moment as due date and
// an empty note. Its texts are not converted, so a bad code left there does not refuse.
ParametrosGeraNota ParametrosGeraNotaFrete(double IdFrete, const ClasseFrete& c, double GerarTitulo,
                                           const TitulosFrete& T, const db::DateTime& Servidor) {
    ParametrosGeraNota p;
    p.id_frete_ctrc = IdFrete;
    if (LadoPagarFrete(c, GerarTitulo)) {
        p.objeto_custo_pagar = tituloNumeroOuVazio(T.objeto_custo, "O objeto de custo do título a pagar");
        p.empenho_pagar = tituloNumeroOuVazio(T.empenho_pagar, "A conta do título a pagar");
        // With GerarTitulo other than 1 the dialog hides the payable due date, so the server's
        // moment is sent in place of a date the user could not see.
        p.vencimento_pagar = GerarTitulo == 1 ? T.vencimento_pagar : Servidor;
        p.observacao = T.observacao;
    } else {
        p.objeto_custo_pagar = 0.0;
        p.empenho_pagar = 0.0;
        p.vencimento_pagar = Servidor;
        p.observacao = std::string();
    }
    if (LadoReceberFrete(c, GerarTitulo)) {
        p.objeto_custo_receber = tituloNumeroOuVazio(T.objeto_custo_receber, "O objeto de custo do título a receber");
        // Called for its refusal alone; the result is dropped because the package takes this
        // account as varchar, and the trimmed text is what gets sent below.
        tituloCodigoNumerico(T.empenho_receber, "A conta do título a receber");
        p.especie_cobranca_receber = AparaTexto(T.especie_cobranca_receber);
        p.vencimento_receber = T.vencimento_receber;
        p.observacao_receber = T.observacao_receber;
        p.empenho_receber = AparaTexto(T.empenho_receber);
    } else {
        p.objeto_custo_receber = 0.0;
        // Text "0" and not the number, as this argument and empenho_receber are cast to varchar in
        // the call.
        p.especie_cobranca_receber = std::string("0");
        p.vencimento_receber = Servidor;
        p.observacao_receber = std::string();
        p.empenho_receber = std::string("0");
    }
    return p;
}

// The arguments are matched by position, $1 to $10, so the order of this list has to follow the
// signature of gera_nota. A new or moved field must change the placeholders, the casts and the
// list together.
void ExecutaGeraNota(db::Database& Banco, const ParametrosGeraNota& p) {
    Banco.execute("call pkg_frete_ctrc.gera_nota($1::double precision, $2::double precision, $3::double precision,"
                  " $4::timestamp, $5::varchar, $6::double precision, $7::varchar, $8::timestamp, $9::varchar, $10::varchar)",
                  {p.id_frete_ctrc, p.objeto_custo_pagar, p.empenho_pagar, p.vencimento_pagar, p.observacao,
                   p.objeto_custo_receber, p.especie_cobranca_receber, p.vencimento_receber, p.observacao_receber,
                   p.empenho_receber});
}

// The classification query depends on this setting: without the supplier its FORNECEDOR part is
// empty, and then Coligada comes out false for a payer of the group as well.
void ChecaFornecedorTituloFrete(db::Database& Banco, double Empresa) {
    db::Query q(Banco);
    AbreConsulta(q,
                 "SELECT FORNECEDOR_TITULO_FRETE FROM ORBEK_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA::double precision",
                 {{"EMPRESA", Empresa}});
    // A company without a parameters row and one with the supplier left null get the same warning.
    if (q.IsEmpty() || q["FORNECEDOR_TITULO_FRETE"].isNull())
        throw Refusal(std::string("Fornecedor Nota/Título não Configurado!") + "\r" +
                          "Configure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC",
                      Refusal::Kind::Warning, "Atenção");
}

// ---- TF_Fretes_CTRC_Titulo ----

namespace {

// The ledger account of an account code for the company or a company of which it is a branch,
// without child accounts.
const char* kTituloContaDaEmpresa =
    " FROM ORBEK_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA::double precision"
    " AND (CC.CODIGO_EMPRESA = :EMPRESA::double precision OR CC.CODIGO_EMPRESA IN"
    "  (SELECT FI.CODIGO_EMPRESA FROM ORBEK_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA::double precision))"
    " AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";

// Writes whole numbers without decimals, so a stored 12.0 becomes "12" and matches the
// CODIGO::text comparisons of the exits. The 1e15 limit is tested before the cast, which keeps the
// value well within long long; larger or fractional values use the value's own text.
std::string tituloTexto(const db::Value& v) {
    if (v.isNullOrEmpty()) return {};
    const double d = v.toDouble();
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    return v.toString();
}

// The statement must use :CODIGO as its parameter and return the text as its first column. The
// exits read an empty result as "no such code".
std::string tituloDescricao(db::Database& Banco, const char* Sql, const std::string& Codigo) {
    db::Query q(Banco);
    AbreConsulta(q, Sql, {{"CODIGO", Codigo}});
    return q.IsEmpty() ? std::string() : q.Fields(0).asString();
}

} // namespace

// Keeps a reference to the database, so Banco has to outlive the dialog, while Atuais is copied.
// Just the due dates are set here; the codes, locks and visible groups come from FormShow, which
// has to run before the fields are used.
TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(db::Database& Banco, double Empresa, double IdFrete,
                                             const ClasseFrete& Classe, double GerarTitulo, const TitulosFrete& Atuais)
    : banco_(Banco), empresa_(Empresa), idFrete_(IdFrete), classe_(Classe), gerarTitulo_(GerarTitulo),
      atuais_(Atuais) {
    VencimentoPagar = Atuais.vencimento_pagar;
    VencimentoReceber = Atuais.vencimento_receber;
}

// The steps build on one another: company defaults first, then the cargo nature's codes over them,
// then the exits to check codes and fetch descriptions, and last the groups to show. The plan
// setting is read at the top because ContaExit depends on it.
void TF_Fretes_CTRC_Titulo::FormShow() {
    plano_contas_unificado = LeConfiguracao("PLANO_CONTAS_UNIFICADO").toDouble();
    LabelContaReceber = plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho";
    {
        db::Query q(banco_);
        AbreConsulta(q,
                     "/*PRG# 6758*/ SELECT P.OBJETO_CUSTO_RECEBER_FRETE, P.ESPECIE_COBRANCA_FRETE, P.EMPENHO_RECEBER_DE_FRETE,"
                     " P.EMPENHO_RECEBER_FE_FRETE, P.EMPENHO_FRETE,"
                     " (SELECT ES.CODIGO_REGIAO_UF FROM ORBEK_PEC.FRETE_CTRC F JOIN ORBEK_VEN.ENTIDADE EN"
                     "   ON EN.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE JOIN ORBEK_MAT.ESTADO ES ON ES.UF = EN.UF"
                     "   WHERE F.ID_FRETE_CTRC = :ID::double precision) AS REGIAO_REMETENTE"
                     " FROM ORBEK_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA::double precision",
                     {{"ID", idFrete_}, {"EMPRESA", empresa_}});
        // A company without a parameters row leaves the codes as they were.
        if (!q.IsEmpty()) {
            ObjetoCustoReceber.Codigo = tituloTexto(q["OBJETO_CUSTO_RECEBER_FRETE"].value());
            EspecieReceber.Codigo = tituloTexto(q["ESPECIE_COBRANCA_FRETE"].value());
            VencimentoReceber = atuais_.vencimento_receber;
            ContaPagar.Codigo = tituloTexto(q["EMPENHO_FRETE"].value());
            // A sender whose state is in region "DE" takes EMPENHO_RECEBER_DE_FRETE; other
            // regions, and a sender whose state is not found, take EMPENHO_RECEBER_FE_FRETE.
            ContaReceber.Codigo = q["REGIAO_REMETENTE"].asString() == "DE"
                                      ? tituloTexto(q["EMPENHO_RECEBER_DE_FRETE"].value())
                                      : tituloTexto(q["EMPENHO_RECEBER_FE_FRETE"].value());
        }
    }
    {
        db::Query q(banco_);
        AbreConsulta(q,
                     "SELECT NVL(NC.INCLUI_TITULO_PAGAR, 0) AS INCLUI_TITULO_PAGAR, NC.CODIGO_EMPENHO_PAGAR,"
                     " NC.OBJETO_CUSTO_PAGAR, NC.CODIGO_EMPENHO_RECEBER, NC.OBJETO_CUSTO_RECEBER"
                     " FROM ORBEK_PEC.FRETE_CTRC F JOIN ORBEK_PEC.NATUREZA_CARGA NC ON NC.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA"
                     " WHERE F.ID_FRETE_CTRC = :ID::double precision",
                     {{"ID", idFrete_}});
        // A code on the cargo nature replaces the company default and locks the field; without one
        // the default stays and the field is open. With default 10, a nature code 25 gives 25
        // locked, and an empty nature code gives 10 open. Returns whether the nature fixed the
        // field.
        auto fixa = [&](CampoTitulo& c, const char* Coluna) {
            const std::string v = q.IsEmpty() ? std::string() : tituloTexto(q[Coluna].value());
            if (!v.empty()) c.Codigo = v;
            c.Travado = !v.empty();
            return !v.empty();
        };
        // A bill without a cargo nature counts as 0, which hides the payable group below.
        Inclui_Titulo_Pagar = q.IsEmpty() ? 0 : q["INCLUI_TITULO_PAGAR"].asFloat();
        fixa(ContaPagar, "CODIGO_EMPENHO_PAGAR");
        // The result is kept for the cost objects because verifica_conta_contabil must leave a
        // cost object fixed by the nature alone. Both flags have to be set before ContaExit runs.
        naturezaObjetoPagar_ = fixa(ObjetoCustoPagar, "OBJETO_CUSTO_PAGAR");
        fixa(ContaReceber, "CODIGO_EMPENHO_RECEBER");
        naturezaObjetoReceber_ = fixa(ObjetoCustoReceber, "OBJETO_CUSTO_RECEBER");
    }
    // On each side the cost object goes before the account, since ContaExit may replace, clear or
    // lock the cost object to suit the account. The account's outcome therefore stands when the
    // dialog opens. The warnings ContaExit returns are not used here.
    ObjetoCustoExit('P');
    ContaExit('P');
    ObjetoCustoExit('R');
    EspecieExit();
    ContaExit('R');
    if (gerarTitulo_ == 1 || classe_.Coligada) {
        GrupoPagarVisivel = Inclui_Titulo_Pagar == 1;
        // An affiliated bill without title generation shows just the entry note data: no
        // receivable group and no payable due date. With GerarTitulo 1 both sides and their dates
        // appear, the payable one still subject to Inclui_Titulo_Pagar.
        if (gerarTitulo_ != 1) {
            GrupoReceberVisivel = false;
            VencimentoPagarVisivel = false;
            CaptionGrupoPagar = "Nota de Entrada";
        } else {
            GrupoReceberVisivel = true;
            VencimentoPagarVisivel = true;
            VencimentoPagar = atuais_.vencimento_pagar;
            CaptionGrupoPagar = "Título a Pagar";
        }
    }
    // Runs last so that it overrides the choice above, for example with GerarTitulo 1; this
    // matches LadoPagarFrete, which is false for this class.
    if (classe_.TerceiroReceber) {
        GrupoPagarVisivel = false;
        GrupoReceberVisivel = true;
    }
}

// The code is compared as text, so letters typed by the user find nothing instead of failing a
// numeric cast. " 12 " matches 12 thanks to TRIM, but "012" does not. An unknown code is wiped,
// leaving the field blank.
void TF_Fretes_CTRC_Titulo::ObjetoCustoExit(char Tipo) {
    CampoTitulo& c = objeto(Tipo);
    if (AparaTexto(c.Codigo).empty()) return;
    c.Descricao = tituloDescricao(banco_,
                            "SELECT DESCRICAO FROM ORBEK_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO::text = TRIM(:CODIGO)",
                            c.Codigo);
    if (c.Descricao.empty()) c.Codigo.clear();
}

// Works like ObjetoCustoExit, on the single collection-kind field of the receivable side.
void TF_Fretes_CTRC_Titulo::EspecieExit() {
    CampoTitulo& c = EspecieReceber;
    if (AparaTexto(c.Codigo).empty()) return;
    c.Descricao = tituloDescricao(
        banco_, "SELECT DESCRICAO FROM ORBEK_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA::text = TRIM(:CODIGO)", c.Codigo);
    if (c.Descricao.empty()) c.Codigo.clear();
}

// An unknown account is cleared and gives no warnings, while a known but unusable one keeps its
// code and returns them. A blank field does nothing.
std::vector<std::string> TF_Fretes_CTRC_Titulo::ContaExit(char Tipo) {
    CampoTitulo& c = conta(Tipo);
    std::vector<std::string> avisos;
    if (AparaTexto(c.Codigo).empty()) return avisos;
    c.Descricao = tituloDescricao(banco_, "SELECT DESCRICAO FROM ORBEK_GER.EMPENHO WHERE CODIGO_EMPENHO::text = TRIM(:CODIGO)",
                            c.Codigo);
    if (c.Descricao.empty()) {
        c.Codigo.clear();
        return avisos;
    }
    // Done before the warnings are worked out, so the cost object follows the account even when
    // the account turns out inactive.
    if (plano_contas_unificado == 1) verifica_conta_contabil(Tipo, c.Codigo);
    const bool unificado = plano_contas_unificado != 0;
    db::Query q(banco_);
    // Under the unified plan the account must also have a childless ledger account for this
    // company or for one it is a branch of. Without it the query has no row, and the account is
    // treated like an inactive one.
    if (unificado)
        AbreConsulta(q,
                     std::string("SELECT NVL(EM.ATIVO, 1) AS ATIVO, NVL(EM.TIPO_EMPENHO_FINANCEIRO, 1) AS FINANCEIRO"
                                 " FROM ORBEK_GER.EMPENHO EM WHERE EM.CODIGO_EMPENHO = :CONTA::double precision"
                                 " AND EXISTS (SELECT 1") + kTituloContaDaEmpresa + ")",
                     {{"CONTA", AparaTexto(c.Codigo)}, {"EMPRESA", empresa_}});
    else
        AbreConsulta(q,
                     "SELECT NVL(EM.ATIVO, 1) AS ATIVO, NVL(EM.TIPO_EMPENHO_FINANCEIRO, 1) AS FINANCEIRO"
                     " FROM ORBEK_GER.EMPENHO EM WHERE EM.CODIGO_EMPENHO = :CONTA::double precision",
                     {{"CONTA", AparaTexto(c.Codigo)}});
    // No row makes both flags false, so both warnings are returned together; a null in either
    // column counts as 1 through NVL.
    const bool ativo = !q.IsEmpty() && q["ATIVO"].asFloat() == 1;
    const bool financeiro = !q.IsEmpty() && q["FINANCEIRO"].asFloat() == 1;
    if (!ativo) avisos.push_back(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!");
    if (!financeiro)
        avisos.push_back(unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!");
    return avisos;
}

// A due date equal to the server's moment is accepted. The server's clock is read on each call,
// not the workstation's.
bool TF_Fretes_CTRC_Titulo::VencimentoValido(const db::DateTime& Data) const {
    return !(Data < DataHoraServidor(&banco_));
}

// Reads the ledger account's cost-centre flag and its number of linked cost objects. Flag 1 with
// one link fills and locks the cost object; a set flag with none or several links opens it and
// keeps the code already there; flag 0 clears and locks it.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(char Tipo, const std::string& codigo_empenho) {
    if (fixadoPelaNatureza(Tipo)) return;
    CampoTitulo& c = objeto(Tipo);
    const auto conta = tituloCodigoNumerico(codigo_empenho, "A conta contábil");
    db::Query q(banco_);
    // A blank account leaves the query unopened, which ends in the clear-and-lock case. If ledger
    // accounts 31 and 47 both match, the cost objects are those of 31, the lowest code.
    if (conta)
        AbreConsulta(q,
                     std::string("SELECT MAX(CC.POSSUI_CENTRO_CUSTO) AS POSSUI_CENTRO_CUSTO,"
                                 " (SELECT COUNT(*) FROM ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
                                 "   WHERE CO.CODIGO_CONTA_CONTABIL = MIN(CC.CODIGO_CONTA_CONTABIL)) AS POSSUI_OBJETO_CUSTO,"
                                 " (SELECT MIN(CO.CODIGO_OBJETO_CUSTO) FROM ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
                                 "   WHERE CO.CODIGO_CONTA_CONTABIL = MIN(CC.CODIGO_CONTA_CONTABIL)) AS OBJETO_CUSTO,"
                                 " COUNT(*) AS CONTAS") + kTituloContaDaEmpresa,
                     {{"CONTA", *conta}, {"EMPRESA", empresa_}});
    // An aggregate without GROUP BY returns a row even when nothing matched, so CONTAS tells
    // whether a ledger account exists. Testing conta first keeps the unopened query from being
    // read.
    const bool temConta = conta && !q.IsEmpty() && q["CONTAS"].asFloat() > 0;
    const double centro = temConta ? q["POSSUI_CENTRO_CUSTO"].asFloat() : 0;
    const double objetos = temConta ? q["POSSUI_OBJETO_CUSTO"].asFloat() : 0;
    if (centro == 1 && objetos == 1) {
        c.Codigo = tituloTexto(q["OBJETO_CUSTO"].value());
        c.Descricao = tituloDescricao(banco_,
                                "SELECT DESCRICAO FROM ORBEK_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO::text = TRIM(:CODIGO)",
                                c.Codigo);
        c.Travado = true;
    } else if (centro != 0) {
        c.Travado = false;
    } else {
        c.Codigo.clear();
        c.Descricao.clear();
        c.Travado = true;
    }
}

// Builds the statement without running it; the caller binds Parametros and takes the code from
// column Coluna. Tipo matters for the cost object alone.
TF_Fretes_CTRC_Titulo::Pesquisa TF_Fretes_CTRC_Titulo::PesquisaCampo(CampoPesquisa Campo, char Tipo) {
    Pesquisa p;
    switch (Campo) {
    case CampoPesquisa::Especie:
        p.Sql = "SELECT ID_ESPECIE_COBRANCA AS \"Código\", DESCRICAO AS \"Descrição\" FROM ORBEK_FIN.ESPECIE_COBRANCA"
                " ORDER BY ID_ESPECIE_COBRANCA";
        return p;
    case CampoPesquisa::Conta:
        p.Sql = "SELECT EM.DESCRICAO AS \"Descrição\", EM.CODIGO_EMPENHO AS \"Código\" FROM ORBEK_GER.EMPENHO EM"
                " WHERE NVL(EM.ATIVO, 1) = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1"
                " AND EXISTS (SELECT 1 FROM ORBEK_GER.GRUPO_EMPENHO GE WHERE GE.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO"
                "   AND GE.TIPO IN ('R', 'I'))";
        if (plano_contas_unificado == 1) {
            p.Sql += " AND EXISTS (SELECT 1 FROM ORBEK_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = EM.CODIGO_EMPENHO"
                     " AND (CC.CODIGO_EMPRESA = :EMPRESA::double precision OR CC.CODIGO_EMPRESA IN"
                     "  (SELECT FI.CODIGO_EMPRESA FROM ORBEK_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA::double precision))"
                     " AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)";
            // Bound just when the clause naming :EMPRESA was added, so the statement and its
            // parameters stay in step.
            p.Parametros.emplace_back("EMPRESA", empresa_);
        }
        p.Sql += " ORDER BY EM.CODIGO_EMPENHO";
        // The description comes first in this list, so the code is in the second column, unlike
        // the other two look-ups.
        p.Coluna = 2;
        return p;
    case CampoPesquisa::ObjetoCusto:
        break;
    }
    p.Sql = "SELECT OC.CODIGO_OBJETO_CUSTO AS \"Código\", OC.DESCRICAO AS \"Descrição\" FROM ORBEK_GER.OBJETO_CUSTO OC"
            " WHERE NVL(OC.ATIVO, 1) = 1";
    if (plano_contas_unificado == 1) {
        // The side's account first fixes, opens or clears the cost object; with several linked cost
        // objects only those of the account's ledger account are offered.
        const std::string codigoConta = conta(Tipo).Codigo;
        // Opening the look-up can thus change the dialog: the side's cost object may be filled,
        // cleared or locked before the list appears.
        verifica_conta_contabil(Tipo, codigoConta);
        const auto numero = tituloCodigoNumerico(codigoConta, "A conta contábil");
        db::Query q(banco_);
        if (numero)
            AbreConsulta(q,
                         std::string("SELECT COUNT(*) AS OBJETOS FROM ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE"
                                     " CO.CODIGO_CONTA_CONTABIL IN (SELECT CC.CODIGO_CONTA_CONTABIL") +
                             kTituloContaDaEmpresa + ")",
                         {{"CONTA", *numero}, {"EMPRESA", empresa_}});
        // With no link or a single one the full list of active cost objects is offered. For a
        // blank account the query was not opened, hence the test of numero first.
        if (numero && q["OBJETOS"].asFloat() > 1) {
            p.Sql += std::string(" AND OC.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO FROM"
                                 " ORBEK_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL IN"
                                 " (SELECT CC.CODIGO_CONTA_CONTABIL") +
                     kTituloContaDaEmpresa + "))";
            p.Parametros.emplace_back("CONTA", *numero);
            p.Parametros.emplace_back("EMPRESA", empresa_);
        }
    }
    p.Sql += " ORDER BY OC.CODIGO_OBJETO_CUSTO";
    return p;
}

// Overwrites the whole set, codes as typed and without checks; ChecaTitulosFrete and
// ParametrosGeraNotaFrete refuse missing or non-numeric ones afterwards.
TitulosFrete TF_Fretes_CTRC_Titulo::OK() const {
    TitulosFrete t = atuais_;
    t.objeto_custo = ObjetoCustoPagar.Codigo;
    t.observacao = Observacao.substr(0, 1024);
    t.observacao_receber = ObservacaoReceber.substr(0, 1024);
    t.vencimento_pagar = VencimentoPagar;
    t.objeto_custo_receber = ObjetoCustoReceber.Codigo;
    t.especie_cobranca_receber = EspecieReceber.Codigo;
    t.vencimento_receber = VencimentoReceber;
    t.empenho_receber = ContaReceber.Codigo;
    t.empenho_pagar = ContaPagar.Codigo;
    return t;
}

} // namespace orbek
