/*
 * Turns the devolution lines of a settlement into an entry note and an exit note, or removes both
 * when there is nothing to return. GeraDevolucao runs the whole path in one transaction: it reads
 * the lines, generates the entry note first if the settlement qualifies, then the exit note. Two
 * link columns in orbek_pec.acerto tie the settlement to its notes; the generators read them to
 * choose between update and insert, and the removal clears them. A Refusal passes through the
 * generators unchanged, while other exceptions trigger a clean-up and come out as a Refusal of
 * kind Error.
 */
#include "settlement/nota_devolucao_regras.h"

#include "frame/numeracao_nota.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "settlement/consulta_acerto.h"
#include "settlement/faturamento_detalhe_regras.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace orbek {

namespace {

// Writes, series locks and transaction steps below all ask for the database by this one alias.
db::Database& bancoDev() { return db::databaseByAlias(db::kDataBaseAlias); }

// Null reads as 0, so a missing link and a stored 0 look the same; the tests on note sequences,
// such as Seq > 0, rely on this.
double numDev(const db::Query& q, const char* campo) {
    const db::Field& f = q.FieldByName(campo);
    return f.isNull() ? 0.0 : f.asFloat();
}

std::string txtDev(const db::Query& q, const char* campo) {
    const db::Field& f = q.FieldByName(campo);
    return f.isNull() ? std::string() : f.asString();
}

// Keeps null as null, unlike numDev and txtDev. It serves columns that are copied straight into an
// insert, where a 0 or an empty text would be a different fact.
db::Value valDev(const db::Query& q, const char* campo) { return q.FieldByName(campo).value(); }

// Empty text is bound as null. In a comparison such as s.serie = :SERIE a null matches no row, so
// the parameter does not find rows stored with an empty series.
db::Value nuloSeVazio(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }

// A note number as the messages show it.
std::string textoNumero(double n) { return std::to_string(static_cast<long long>(std::llround(n))); }

// A null setting becomes empty text, which ProximoNumeroNFSaida treats as a case of its own when
// it decides whether to count by series.
std::string configuracao(const char* coluna) {
    const db::Value v = LeConfiguracao(coluna);
    return v.isNull() ? std::string() : v.toString();
}

// The settlement with the company's devolution parameters.
struct AcertoDev {
    // The accessors below read this query's row, so it must stay open as long as the struct is
    // used. The row is a snapshot: after a step writes a new link to the settlement, it still
    // gives the old one.
    db::Query q;
    // Copied from the row by leAcertoDev. The select turns null into 0, so 0 also covers a
    // settlement where the flag was not filled in.
    double pj = 0;
    double num(const char* c) const { return numDev(q, c); }
    std::string txt(const char* c) const { return txtDev(q, c); }
    db::Value val(const char* c) const { return valDev(q, c); }
};

void leAcertoDev(AcertoDev& a, const ContextoDevolucao& c) {
    // The purchase order is an inner join, so a settlement without one is refused as not found.
    // Entity and company parameters are left joins: if they are missing, their fields are null and
    // the accessors give 0 or empty text. If the owner has several supplier codes, the highest is
    // taken.
    AbreConsultaAcerto(
        a.q,
        "select a.id_acerto, a.seq_nota_entrada_devolucao, a.seq_nota_saida_devolucao, a.id_propriedade_rural,"
        " nvl(a.acerto_pessoa_juridica, 0) as acerto_pessoa_juridica, o.id_entidade_proprietario,"
        " (select max(f.codigo_fornecedor) from orbek_mat.fornecedor f where f.id_entidade = o.id_entidade_proprietario)"
        "   as codigo_fornecedor,"
        " e.codigo_entidade, p.serie, p.categoria_devolucao_entrada, p.categoria_devolucao_saida,"
        " p.observacao_adicional, p.unidade_medida_nota_entrada, p.destinatario_nf_devolucao_pj,"
        " p.finalidade_emissao_dev_valor, p.natureza_dev_dentro_estado, p.natureza_dev_fora_estado,"
        " nvl(p.soma_devolucao_nota_entrada, 0) as soma_devolucao_nota_entrada"
        "  from orbek_pec.acerto a"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado"
        "  left join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario"
        "  left join orbek_pec.parametros p on p.codigo_empresa = :EMPRESA::double precision"
        " where a.id_acerto = :ID_ACERTO::double precision",
        {{"EMPRESA", db::Value(c.Empresa)}, {"ID_ACERTO", db::Value(c.IdAcerto)}});
    if (a.q.IsEmpty()) throw Refusal("Acerto " + textoNumero(c.IdAcerto) + " não encontrado.");
    a.pj = a.num("ACERTO_PESSOA_JURIDICA");
}

// Missing parameters give empty text, which counts as not KG. The answer decides whether the exit
// note carries its amounts as weight or as quantity.
bool unidadeKg(const AcertoDev& a) { return a.txt("UNIDADE_MEDIDA_NOTA_ENTRADA") == "KG"; }

// Raises the text with the caught error's message on the next line.
[[noreturn]] void relancaDev(const char* Texto, const std::exception& e) {
    // The new exception is itself a Refusal, so a handler further out that lets refusals pass
    // keeps this combined text as it is.
    throw Refusal(std::string(Texto) + "\n" + e.what(), Refusal::Kind::Error);
}

} // namespace

// ---- Lines ----

LinhasDevolucao LeLinhasDevolucao(double IdAcerto) {
    // Reads the lines in id order, which matters later because the exit note takes its kind from
    // the first or the last line. Totals are summed along the way: a C line of 10 at 250.00 and a
    // V line with total 300.00 give TotalDevolucao 2800.00 and TotalQuantidade 10.
    db::Query q;
    AbreConsultaAcerto(q,
                       "select d.id_acerto_devolucao, d.tipo, d.id_especie_gado, e.descricao as descricao_especie,"
                       " d.quantidade, d.valor_unitario, d.valor_total,"
                       " case d.tipo when 'C' then d.quantidade * d.valor_unitario when 'V' then d.valor_total end as total"
                       "  from orbek_pec.acerto_devolucao d"
                       "  left join orbek_pec.especie_gado e on e.id_especie_gado = d.id_especie_gado"
                       " where d.id_acerto = :ID_ACERTO::double precision"
                       " order by d.id_acerto_devolucao",
                       {{"ID_ACERTO", db::Value(IdAcerto)}});
    LinhasDevolucao l;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaDevolucao d;
        d.IdAcertoDevolucao = numDev(q, "ID_ACERTO_DEVOLUCAO");
        d.Tipo = txtDev(q, "TIPO");
        d.IdEspecieGado = numDev(q, "ID_ESPECIE_GADO");
        d.DescricaoEspecie = txtDev(q, "DESCRICAO_ESPECIE");
        d.Quantidade = numDev(q, "QUANTIDADE");
        d.ValorUnitario = numDev(q, "VALOR_UNITARIO");
        d.ValorTotal = numDev(q, "VALOR_TOTAL");
        // Kept as a value, not a number, because the select's case has no else: a line that is
        // neither C nor V has a null total, which must stay distinct from a real 0.
        d.Total = valDev(q, "TOTAL");
        if (!d.Total.isNull()) l.TotalDevolucao += d.Total.toDouble();
        // A V line returns money, so its quantity stays out of the count. A line with an empty or
        // other type still counts here, although its null total adds nothing to TotalDevolucao.
        if (d.Tipo != "V") l.TotalQuantidade += d.Quantidade;
        l.Linhas.push_back(std::move(d));
    }
    return l;
}

// ---- Tax data ----

void BuscaDadosTributacaoDevolucao(double IdAcerto, DadosTributacaoDevolucao& d) {
    db::Query q;
    // One row stands for the whole settlement: the first species item of the first linked note
    // whose type is not C. The nvl lets notes with a null type take part, since a plain comparison
    // with null would drop them. The IPI situation is swapped for its reverse code where the table
    // has one; otherwise the original code stays.
    AbreConsultaAcerto(
        q,
        "select i.codigo_situacao_tributaria, i.situacao_tributaria_icms,"
        " coalesce(sti.codigo_situacao_ipi_reversa, i.situacao_tributaria_ipi) as situacao_tributaria_ipi,"
        " i.situacao_tributaria_pis, i.situacao_tributaria_cofins, i.codigo_natureza_operacao, i.aliquota_icms,"
        " nvl(i.reducao_base_icms, 0) as reducao_base_icms, i.aliquota_percentual_pis, i.aliquota_percentual_cofins,"
        " i.codigo_tipo_credito_piscofins, i.codigo_base_credito_piscofins, i.cred_presumido_piscofins,"
        " g.id_classificacao_fiscal, g.icms_diferido"
        "  from orbek_pec.acerto_nota_fiscal anf"
        "  join orbek_pec.item_especie_nota i on i.sequencial_nota_entrada = anf.sequencial_nota_entrada"
        "  join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado"
        "  join orbek_pec.grupo_especie g on g.id_grupo_especie = e.id_grupo_especie"
        "  left join orbek_fis.situacao_tributaria_ipi sti on sti.codigo_situacao_tributaria = i.situacao_tributaria_ipi"
        " where anf.id_acerto = :ID_ACERTO::double precision and nvl(anf.tipo_nota, ' ') <> 'C'"
        " order by anf.id_acerto_nota_fiscal, i.id_item_especie_nota limit 1",
        {{"ID_ACERTO", db::Value(IdAcerto)}});
    // With no matching note the caller's structure is left untouched, so it should arrive freshly
    // constructed, as both generators here pass it.
    if (q.IsEmpty()) return;
    d.vCodigoSituacaoTributaria = txtDev(q, "CODIGO_SITUACAO_TRIBUTARIA");
    d.vSituacaoTributariaIcms = txtDev(q, "SITUACAO_TRIBUTARIA_ICMS");
    d.vSituacaoTributariaIpi = txtDev(q, "SITUACAO_TRIBUTARIA_IPI");
    d.vSituacaoTributariaPis = txtDev(q, "SITUACAO_TRIBUTARIA_PIS");
    d.vSituacaoTributariaCofins = txtDev(q, "SITUACAO_TRIBUTARIA_COFINS");
    d.vCodigoNaturezaOperacao = numDev(q, "CODIGO_NATUREZA_OPERACAO");
    d.vAliquotaIcms = numDev(q, "ALIQUOTA_ICMS");
    d.v_AliquotaReducaoIcms = numDev(q, "REDUCAO_BASE_ICMS");
    d.vAliquotaPercentualPis = numDev(q, "ALIQUOTA_PERCENTUAL_PIS");
    d.vAliquotaPercentualCofins = numDev(q, "ALIQUOTA_PERCENTUAL_COFINS");
    d.vCodigoTipoCreditoPisCofins = txtDev(q, "CODIGO_TIPO_CREDITO_PISCOFINS");
    d.vCodigoBaseCreditoPisCofins = txtDev(q, "CODIGO_BASE_CREDITO_PISCOFINS");
    d.vCredPresumidoPisCofins = numDev(q, "CRED_PRESUMIDO_PISCOFINS");
    d.vIdClassificacaoFiscal = numDev(q, "ID_CLASSIFICACAO_FISCAL");
    d.V_IcmsDiferido = numDev(q, "ICMS_DIFERIDO");
}

bool SomarQuantidadeDevolvidaNotaEntrada(double Empresa, double AcertoPessoaJuridica) {
    const double soma = NumeroConsultaAcerto(
        "select nvl(soma_devolucao_nota_entrada, 0) from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision",
        {{"EMPRESA", db::Value(Empresa)}});
    // The same condition makes GeraNotaEntradaDevolucao return without creating a note, so the two
    // tests have to change together.
    return soma == 1 && AcertoPessoaJuridica == 0;
}

// ---- Removal ----

namespace {

// The default state, sequence 0 and empty situation, stands for no linked note.
struct NotaDevolucaoLigada {
    double Sequencial = 0;
    std::string Situacao;
};

NotaDevolucaoLigada notaLigada(double IdAcerto, bool Saida) {
    db::Query q;
    if (Saida)
        AbreConsultaAcerto(q,
                           "select a.seq_nota_saida_devolucao as seq, ns.situacao"
                           "  from orbek_pec.acerto a"
                           "  left join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = a.seq_nota_saida_devolucao"
                           " where a.id_acerto = :ID_ACERTO::double precision",
                           {{"ID_ACERTO", db::Value(IdAcerto)}});
    else
        AbreConsultaAcerto(q,
                           "select a.seq_nota_entrada_devolucao as seq,"
                           " case when ne.situacao in ('C', 'R') then ne.situacao else ne.uso_interno end as situacao"
                           "  from orbek_pec.acerto a"
                           "  left join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.seq_nota_entrada_devolucao"
                           " where a.id_acerto = :ID_ACERTO::double precision",
                           {{"ID_ACERTO", db::Value(IdAcerto)}});
    NotaDevolucaoLigada n;
    // An unknown settlement gives the default state; the removal's update then matches no row and
    // nothing is deleted.
    if (q.IsEmpty()) return n;
    n.Sequencial = numDev(q, "SEQ");
    n.Situacao = txtDev(q, "SITUACAO");
    return n;
}

// Shared by both public removals; Saida selects the tables and the link column. The printed check
// comes before the transaction step, so a refusal leaves nothing to take back on this side.
void excluiNotaLigada(double IdAcerto, bool Saida) {
    const NotaDevolucaoLigada n = notaLigada(IdAcerto, Saida);
    const char* lado = Saida ? "Saída" : "Entrada";
    if (n.Situacao == "I")
        throw Refusal(std::string("Atenção! A Nota de Devolução (") + lado + ") está impressa, portanto não " +
                          (Saida ? "poderá" : "pode") + " ser excluída!.\nPara prosseguir, cancele e depois exclua a Nota de " +
                          "Devolução (" + lado + ") do Acerto.",
                      Refusal::Kind::Warning, "Atenção");
    db::Database& b = bancoDev();
    db::EmTransacao(b, Saida ? "exclui_nota_devolucao_saida" : "exclui_nota_devolucao_entrada", [&] {
        // The link is cleared before the note row is deleted, so the settlement does not point at
        // a deleted note. This runs even for notes that are kept.
        b.execute(Saida ? "update orbek_pec.acerto set seq_nota_saida_devolucao = null where id_acerto = $1"
                        : "update orbek_pec.acerto set seq_nota_entrada_devolucao = null where id_acerto = $1",
                  {db::Value(IdAcerto)});
        // A cancelled or denied note stays, only detached from the settlement.
        if (n.Situacao == "C" || n.Situacao == "R" || n.Sequencial == 0) return;
        // From here on there is a linked note that is neither cancelled nor denied. Its dependent
        // rows are deleted first and the note itself last.
        const db::Value seq(n.Sequencial);
        if (Saida) {
            b.execute("delete from orbek_fis.tributacao_saida where sequencial_nota_saida = $1", {seq});
            b.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida = $1", {seq});
            b.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = $1", {seq});
        } else {
            // An entry note can have items in two tables, by description and by species, and both
            // must be emptied before the note goes.
            b.execute("delete from orbek_mat.tributacao_entrada where sequencial_nota_entrada = $1", {seq});
            b.execute("delete from orbek_pec.item_descricao_nota where sequencial_nota_entrada = $1", {seq});
            b.execute("delete from orbek_pec.item_especie_nota where sequencial_nota_entrada = $1", {seq});
            b.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = $1", {seq});
        }
    });
}

} // namespace

void ExcluiNotaDevolucaoSaida(double IdAcerto) { excluiNotaLigada(IdAcerto, true); }

void ExcluiNotaDevolucaoEntrada(double IdAcerto) { excluiNotaLigada(IdAcerto, false); }

// Checks the listed notes before deleting, then removes the exit and the entry note in one step.
// Each side can still refuse through its own printed check.
void ExcluiNotaDevolucao(double IdAcerto) {
    db::Query q;
    // The same listing that BloqueioNotaDevolucao reads, so a change to its columns affects both
    // functions.
    q.SQL().setLines(SqlExibeNF());
    q.ParamByName("ID_ACERTO").setAsFloat(IdAcerto);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (txtDev(q, "TIPO_NOTA") == "D" && txtDev(q, "SITUACAO") == "A")
            throw Refusal("A NF de Devolução (" + textoNumero(numDev(q, "NOTA")) +
                              ") já foi impressa, portanto não pode ser excluída.\nCaso deseje excluí-la, por favor "
                              "cancele-a primeiro",
                          Refusal::Kind::Warning, "Atenção");
    }
    // The shared step ties both removals together: if the entry note refuses after the exit note
    // was removed, the exit note's removal is taken back as well.
    db::EmTransacao(bancoDev(), "exclui_notas_devolucao", [&] {
        ExcluiNotaDevolucaoSaida(IdAcerto);
        ExcluiNotaDevolucaoEntrada(IdAcerto);
    });
}

// Asks in advance whether the devolution notes may be changed, and returns the message instead of
// throwing. The first blocking note in the listing decides the text; nullopt means none blocks.
// Exclusao changes only the ending of the message, not the conditions.
std::optional<std::string> BloqueioNotaDevolucao(double IdAcerto, bool Exclusao) {
    db::Query q;
    q.SQL().setLines(SqlExibeNF());
    q.ParamByName("ID_ACERTO").setAsFloat(IdAcerto);
    q.Open();
    const std::string fim = Exclusao ? "portanto não pode ser excluída." : "portanto não pode ser alterada.";
    for (q.First(); !q.Eof(); q.Next()) {
        if (txtDev(q, "TIPO_NOTA") != "D") continue;
        const std::string s = txtDev(q, "SITUACAO");
        const std::string nota = "A NF de Devolução (" + textoNumero(numDev(q, "NOTA")) + ") ";
        // The printed case looks at the first character, so a longer situation starting with A or
        // P blocks too, while C and G below must match exactly. The empty test makes sure there is
        // a first character to look at.
        if (!s.empty() && (s[0] == 'A' || s[0] == 'P')) return nota + "já foi impressa, " + fim;
        if (s == "C") return nota + "está cancelada, " + fim;
        if (s == "G") return nota + "está denegada, " + fim;
    }
    return std::nullopt;
}

// What is still left to return, rounded to cents with halves away from zero. With notes of
// 10000.00, gross 9500.00, Funrural 142.50 and 100.00 already returned, the result is 257.50.
// Nothing limits it at zero, so it turns negative when the deductions exceed the notes.
double PropostaDevolucaoValor(double TotalNotas, double ValorBruto, double Funrural, double Devolucao) {
    return std::round((TotalNotas - ValorBruto - Funrural - Devolucao) * 100.0) / 100.0;
}

// Compares whole cents, because binary fractions could otherwise invent a difference: 0.1 + 0.7 is
// slightly less than 0.8 as a double, but both sides become 80 here and the answer is false. Equal
// amounts mean there is nothing to return.
bool ExisteValorDevolver(double TotalNotas, double ValorBruto, double Funrural) {
    return std::llround((ValorBruto + Funrural) * 100.0) < std::llround(TotalNotas * 100.0);
}

// ---- Numbering of the exit note ----

double NumeroSeguinteNotaSaida(double Maior) {
    // The maximum arrives as a double, so it is rounded to a whole number before 1 is added. A
    // maximum of 41 passes 42 to PulaNumeroRedondo, which has the last word on the number; an
    // empty range arrives as 0 and passes 1.
    return PulaNumeroRedondo(static_cast<double>(std::llround(Maior) + 1));
}

// Picks species, series and number for a new exit note. The cases are tried in order: electronic
// counter in production, the note's own sequence for two calculation methods, then the highest
// used number plus one. The caller must draw SequencialNotaSaida beforehand, since the second case
// uses it as the number.
NumeroNotaSaida ProximoNumeroNFSaida(const ContextoDevolucao& c, double SequencialNotaSaida) {
    db::Query v;
    AbreConsultaAcerto(v,
                       "select * from orbek_ven.parametros where codigo_empresa = :CODIGO_EMPRESA::double precision",
                       {{"CODIGO_EMPRESA", db::Value(c.Empresa)}});
    NumeroNotaSaida r;
    // Species and series come from the sales parameters in every case below. Without a parameter
    // row both stay empty and are stored as null.
    r.Especie = v.IsEmpty() ? std::string() : txtDev(v, "ESPECIE_DEV_MATERIA_PRIMA");
    r.Serie = v.IsEmpty() ? std::string() : txtDev(v, "SERIE_DEV_MATERIA_PRIMA");
    if (c.UtilizaNfe == 1 && c.TipoAmbiente == 1) {
        // Only in production is the company's electronic counter drawn (and held until commit).
        r.Numero = NumeroConsultaAcerto(
            "SELECT ORBEK_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA::double precision,'DEM') FROM DUAL",
            {{"CODIGO_EMPRESA", db::Value(c.Empresa)}});
        return r;
    }
    const std::string calculo = configuracao("CALCULO_FATURAMENTO");
    // The number equals the sequence, so no maximum is read and no series lock is needed.
    if (calculo == "METODO_A" || calculo == "METODO_I") {
        r.Numero = SequencialNotaSaida;
        return r;
    }
    db::Database& b = bancoDev();
    double maior = 0;
    if (!v.IsEmpty() && numDev(v, "CONTROLA_NUMERACAO_NOTA") != 0) {
        // The lock comes before the maximum is read. In the opposite order two sessions could both
        // read 41 and both issue 42.
        TravaSerieNota(b, c.Empresa, r.Serie);
        // Exit notes share their numbers with entry notes of origin D or F, hence the greater of
        // the two maxima. geraEntrada writes origin F, so an entry note generated just before in
        // the same run is counted if species and series agree.
        maior = NumeroConsultaAcerto(
            "select greatest(coalesce((select max(s.nota_saida) from orbek_mat.nota_saida s"
            "   where s.codigo_empresa = :EMPRESA::double precision and upper(s.especie) = upper(:ESPECIE::varchar)"
            "     and s.serie = :SERIE::varchar), 0),"
            " coalesce((select max(e.nota_entrada) from orbek_mat.nota_entrada e"
            "   where e.codigo_empresa = :EMPRESA::double precision and upper(e.especie) = upper(:ESPECIE::varchar)"
            "     and e.serie = :SERIE::varchar and e.origem in ('D', 'F')), 0))",
            {{"EMPRESA", db::Value(c.Empresa)}, {"ESPECIE", nuloSeVazio(r.Especie)}, {"SERIE", nuloSeVazio(r.Serie)}});
    } else {
        const std::string ramo = RamoAtividade(c.Empresa);
        // Decides whether the series narrows the search. If it does not, the lock below is taken
        // with an empty series, so that callers counting across all series wait for the same lock.
        const bool porSerie = ramo == "FRIG" || ramo == "SOAP" || calculo.empty();
        const std::string serie = v.IsEmpty() ? std::string() : txtDev(v, "SERIE_DEVOLUCAO_ENTRADA");
        TravaSerieNota(b, c.Empresa, porSerie ? serie : std::string());
        // POR_SERIE = 0 switches the series filter off. The filter applies to exit notes alone;
        // entry notes of origin D or F count whatever their series.
        maior = NumeroConsultaAcerto(
            "select greatest(coalesce((select max(s.nota_saida) from orbek_mat.nota_saida s"
            "   where s.codigo_empresa = :EMPRESA::double precision and s.especie = 'NF'"
            "     and (:POR_SERIE::int = 0 or s.serie = :SERIE::varchar)), 0),"
            " coalesce((select max(e.nota_entrada) from orbek_mat.nota_entrada e"
            "   where e.codigo_empresa = :EMPRESA::double precision and e.origem in ('D', 'F')), 0))",
            {{"EMPRESA", db::Value(c.Empresa)}, {"POR_SERIE", db::Value(porSerie ? 1 : 0)},
             {"SERIE", nuloSeVazio(serie)}});
    }
    r.Numero = NumeroSeguinteNotaSaida(maior);
    return r;
}

// ---- Entry devolution note ----

namespace {

// Writes the entry note and its items. Seq is both input and output: a positive value means update
// that note, and 0 makes the function draw a new sequence and leave it there for the caller.
void geraEntrada(const ContextoDevolucao& c, const LinhasDevolucao& l, const AcertoDev& a, double& Seq) {
    db::Database& b = bancoDev();
    const db::Value total(l.TotalDevolucao);
    if (Seq > 0) {
        // An existing note keeps its number, series and dates; only its totals follow the lines.
        b.execute("update orbek_mat.nota_entrada set valor_total = $2, total_produtos = $2"
                  " where sequencial_nota_entrada = $1",
                  {db::Value(Seq), total});
    } else {
        Seq = ProximaSequencia("ORBEK_MAT.SQ_NOTA_ENTRADA");
        const std::string calculo = configuracao("CALCULO_FATURAMENTO");
        SituacaoNumeracao s;
        s.UtilizaNfe = c.UtilizaNfe;
        s.TipoAmbiente = c.TipoAmbiente;
        s.CalculoFaturamento = calculo;
        const ParametrosVendaNumeracao venda = LeParametrosVendaNumeracao(c.Empresa);
        const std::string seriePar = a.txt("SERIE");
        // The sequence is the fallback number, kept when none of the cases below assigns another.
        // With sequence 5001 and no numbering rule that applies, the note number is 5001, in the
        // series of the settlement parameters and species NF.
        double numero = Seq;
        std::string serie = seriePar, especie = "NF";
        const bool producao = c.UtilizaNfe == 1 && c.TipoAmbiente == 1;
        // METODO_C outside production is tested first, so it wins over the sales parameters'
        // numbering control. Series 3 keeps the sequence as its number; other series draw one, but
        // series and species stay as set above.
        if (calculo == "METODO_C" && (c.UtilizaNfe == 0 || (c.UtilizaNfe == 1 && c.TipoAmbiente == 2))) {
            if (seriePar != "3") numero = ProximoNumeroNF(c.Empresa, s);
        } else if (venda.ControlaNumeracaoNota == 1 || producao) {
            // Number, series and species change together here, because the drawn number belongs to
            // the sales parameters' raw-material series.
            numero = ProximoNumeroNF(c.Empresa, s);
            serie = venda.SerieMateriaPrima;
            especie = venda.EspecieMateriaPrima;
        }
        const double senha = ProximaSequencia("ORBEK_MAT.SQ_SENHA_NOTA");
        b.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, senha, codigo_empresa, codigo_fornecedor,"
                  " especie, serie, nota_entrada, id_propriedade_rural, id_ordem_compra_gado, sequencial_categoria_entrada,"
                  " data_entrada, data_emissao, data_livro, total_produtos, descontos, frete, valor_total, tipo_frete,"
                  " peso_bruto, peso_liquido, despesas_acessorias, conferida, base_icms, aliquota_icms, valor_icms,"
                  " isentos_icms, outras_icms, base_ipi, aliquota_ipi, valor_ipi, outras_ipi, situacao, origem, tipo,"
                  " observacoes_adicionais)"
                  " values ($1, $2, $3, $4, $5, $6, $7, $8, null, $9, $10, $11, $11, $12, 0, 0, $12, $13,"
                  " 0, 0, 0, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'F', 'F', 'D', $14)",
                  {db::Value(Seq), db::Value(senha), db::Value(c.Empresa), a.val("CODIGO_FORNECEDOR"),
                   nuloSeVazio(especie), nuloSeVazio(serie), db::Value(numero), a.val("ID_PROPRIEDADE_RURAL"),
                   a.val("CATEGORIA_DEVOLUCAO_ENTRADA"), db::Value(c.DataEntrada), db::Value(c.DataEmissao), total,
                   c.TipoFrete, a.val("OBSERVACAO_ADICIONAL")});
        // Records the link that makes the next run update this note rather than insert a second
        // one.
        b.execute("update orbek_pec.acerto set seq_nota_entrada_devolucao = $1 where id_acerto = $2",
                  {db::Value(Seq), db::Value(c.IdAcerto)});
    }
    // Items: one per line, the taxes copied from the settlement's notes.
    b.execute("delete from orbek_pec.item_descricao_nota where sequencial_nota_entrada = $1", {db::Value(Seq)});
    DadosTributacaoDevolucao t;
    // Read once before the loop, so all items share the tax data of the settlement's first
    // matching note item.
    BuscaDadosTributacaoDevolucao(c.IdAcerto, t);
    const bool pisCofins = c.MetodoPisCofins == "METODO_B";
    for (const LinhaDevolucao& d : l.Linhas) {
        const double item = d.Quantidade * d.ValorUnitario;
        const db::Value unidade =
            d.Tipo == "C" ? a.val("UNIDADE_MEDIDA_NOTA_ENTRADA") : d.Tipo == "V" ? db::Value("UN") : db::Value();
        // Outside METODO_B the PIS and COFINS columns are stored as null, not 0. With METODO_B an
        // item of 2500.00 at 1.65 percent gets a PIS value of 41.25, since the rate is a
        // percentage and is divided by 100.
        const auto pc = [&](const db::Value& v) { return pisCofins ? v : db::Value(); };
        b.execute("insert into orbek_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, quantidade,"
                  " descricao, valor_unitario, aliquota_icms, valor_total_item, codigo_unidade_medida,"
                  " codigo_situacao_tributaria, codigo_natureza_operacao, situacao_tributaria_icms, situacao_tributaria_ipi,"
                  " id_classificacao_fiscal, situacao_tributaria_pis, situacao_tributaria_cofins, aliquota_percentual_pis,"
                  " aliquota_percentual_cofins, base_calculo_pis, base_calculo_cofins, valor_pis_nfe, valor_cofins_nfe,"
                  " codigo_tipo_credito_piscofins, codigo_base_credito_piscofins, cred_presumido_piscofins,"
                  " id_especie_gado, icms_diferido, reducao_icms, aliquota_ipi, aliquota_ipi_nfe)"
                  " values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20,"
                  " $21, $22, $23, $24, $25, $26, coalesce($27::double precision, 0), 0, 0)",
                  {db::Value(ProximaSequencia("ORBEK_PEC.SQ_ITEM_DESCRICAO_NOTA")), db::Value(Seq), db::Value(d.Quantidade),
                   nuloSeVazio(d.DescricaoEspecie), db::Value(d.ValorUnitario), db::Value(t.vAliquotaIcms),
                   db::Value(item), unidade, nuloSeVazio(t.vCodigoSituacaoTributaria),
                   db::Value(t.vCodigoNaturezaOperacao), nuloSeVazio(t.vSituacaoTributariaIcms),
                   nuloSeVazio(t.vSituacaoTributariaIpi), db::Value(t.vIdClassificacaoFiscal),
                   pc(nuloSeVazio(t.vSituacaoTributariaPis)), pc(nuloSeVazio(t.vSituacaoTributariaCofins)),
                   pc(db::Value(t.vAliquotaPercentualPis)), pc(db::Value(t.vAliquotaPercentualCofins)),
                   pc(db::Value(item)), pc(db::Value(item)), pc(db::Value(item * t.vAliquotaPercentualPis / 100)),
                   pc(db::Value(item * t.vAliquotaPercentualCofins / 100)),
                   pc(nuloSeVazio(t.vCodigoTipoCreditoPisCofins)),
                   pc(nuloSeVazio(t.vCodigoBaseCreditoPisCofins)), pc(db::Value(t.vCredPresumidoPisCofins)),
                   db::Value(d.IdEspecieGado), db::Value(t.V_IcmsDiferido), db::Value(t.v_AliquotaReducaoIcms)});
    }
    // Comes after the loop because the items were deleted and written again; it runs for a new and
    // for an updated note.
    b.execute("call pkg_tributacao_entrada.gera_trib_gado_avulsa($1, $2)", {db::Value(Seq), db::Value(c.Empresa)});
}

} // namespace

// Returns whether the entry note was generated. The caller passes the result on as EntradaGerada,
// which affects how the exit note picks its kind. False means that no entry note applies, not that
// one failed; failures are thrown.
bool GeraNotaEntradaDevolucao(const ContextoDevolucao& c, const LinhasDevolucao& l) {
    AcertoDev a;
    leAcertoDev(a, c);
    if (a.num("SOMA_DEVOLUCAO_NOTA_ENTRADA") == 1 && a.pj == 0) return false;
    // A local copy that geraEntrada may overwrite with a new sequence. The value in the settlement
    // row stays as it was read, and the failure path depends on that.
    double seq = a.num("SEQ_NOTA_ENTRADA_DEVOLUCAO");
    db::Database& b = bancoDev();
    try {
        db::EmTransacao(b, "gera_nota_entrada_devolucao", [&] { geraEntrada(c, l, a, seq); });
    } catch (const Refusal&) {
        // A refusal already carries a message for the user, so it leaves without the error heading
        // and without the clean-up below.
        throw;
    } catch (const std::exception& e) {
        // What the step wrote is taken back; an earlier note goes with it, so the settlement is
        // left without entry devolution note (the caller's transaction decides what stays).
        const double antiga = a.num("SEQ_NOTA_ENTRADA_DEVOLUCAO");
        // Only a note from an earlier run needs deleting. One inserted by the failed step
        // disappeared when that step was taken back, and in that case the old link read here is 0.
        if (antiga > 0) {
            db::EmTransacao(b, "desfaz_nota_entrada_devolucao", [&] {
                const db::Value s(antiga);
                b.execute("update orbek_pec.acerto set seq_nota_entrada_devolucao = null where id_acerto = $1",
                          {db::Value(c.IdAcerto)});
                b.execute("delete from orbek_mat.tributacao_entrada where sequencial_nota_entrada = $1", {s});
                b.execute("delete from orbek_pec.item_descricao_nota where sequencial_nota_entrada = $1", {s});
                b.execute("delete from orbek_pec.item_especie_nota where sequencial_nota_entrada = $1", {s});
                b.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = $1", {s});
            });
        }
        relancaDev(kMsgErroNotaEntradaDevolucao, e);
    }
    return true;
}

// ---- Exit devolution note ----

namespace {

// Writes the exit note, its items and its tax data. Header values differ between a new and an
// existing note, but everything from the items onward is shared.
void geraSaida(const ContextoDevolucao& c, const LinhasDevolucao& l, bool EntradaGerada, const AcertoDev& a) {
    db::Database& b = bancoDev();
    // Row share mode lets other sessions go on reading and writing entry notes, but keeps out
    // exclusive table locks until the transaction ends.
    b.execute("lock table orbek_mat.nota_entrada in row share mode");
    const bool kg = unidadeKg(a);
    const db::Value total(l.TotalDevolucao);
    double seq = a.num("SEQ_NOTA_SAIDA_DEVOLUCAO");
    // The link alone is not trusted: if it points to a note that no longer exists, a new note is
    // created and the link replaced.
    if (seq > 0 && NumeroConsultaAcerto("select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = :S::double precision",
                                        {{"S", db::Value(seq)}}) > 0) {
        // In kilograms the stored volume count is left as it is, because the lines then hold
        // weight, not a number of volumes.
        b.execute("update orbek_mat.nota_saida set total_produtos = $2, valor_total = $2,"
                  " quantidade_volumes = case when $3::int = 1 then quantidade_volumes else $4 end"
                  " where sequencial_nota_saida = $1",
                  {db::Value(seq), total, db::Value(kg ? 1 : 0), db::Value(l.TotalQuantidade)});
    } else {
        // Drawn before the number, since ProximoNumeroNFSaida may use this sequence as the note
        // number.
        seq = ProximaSequencia("ORBEK_MAT.SQ_NOTA_SAIDA");
        const NumeroNotaSaida n = ProximoNumeroNFSaida(c, seq);
        // The line the note's kind follows: the first, or the last once the entry note walked them.
        const std::string tipo = l.Linhas.empty() ? std::string()
                                 : EntradaGerada   ? l.Linhas.back().Tipo
                                                   : l.Linhas.front().Tipo;
        db::Value volumes = kg ? db::Value() : db::Value(l.TotalQuantidade);
        db::Value finalidade, observacoesCorpo;
        // A return of value moves no cattle: volumes become 0, even where kilograms had made them
        // null, and the note gets its own issue purpose plus a reference to the producer's note.
        if (tipo == "V") {
            volumes = db::Value(0.0);
            finalidade = a.val("FINALIDADE_EMISSAO_DEV_VALOR");
            db::Query p;
            AbreConsultaAcerto(
                p,
                "select n.numero_nota_fiscal_produtor, to_char(n.data_emissao, 'DD/MM/YY') as dia"
                "  from orbek_pec.nota_fiscal_produtor n"
                " where n.id_propriedade_rural = :PROPRIEDADE::double precision"
                "   and n.numero_nota_fiscal_produtor::text = :NUMERO::varchar and n.serie = :SERIE::varchar"
                " order by n.id_nota_fiscal_produtor limit 1",
                {{"PROPRIEDADE", a.val("ID_PROPRIEDADE_RURAL")}, {"NUMERO", nuloSeVazio(c.NumeroNotaProdutor)},
                 {"SERIE", nuloSeVazio(c.SerieNotaProdutor)}});
            // Without a matching producer's note the reference text stays null and the exit note
            // is still generated.
            if (!p.IsEmpty())
                observacoesCorpo = db::Value("DEVOLUCAO DE VALOR REF. NF. " +
                                             textoNumero(numDev(p, "NUMERO_NOTA_FISCAL_PRODUTOR")) + " DO DIA " +
                                             txtDev(p, "DIA"));
        }
        // Both conditions must hold before the property is left off the note; otherwise the note
        // names the rural property.
        const bool semPropriedade = a.pj == 1 && a.txt("DESTINATARIO_NF_DEVOLUCAO_PJ") == "P";
        const db::Value indice = LeConfiguracao("MOEDA_NACIONAL");
        // The situation starts as null and becomes G in the later update, once the items exist.
        // Product total and note total share one parameter, so they are equal at this point.
        b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, especie, serie, nota_saida, origem, situacao,"
                  " data_saida, data_emissao, codigo_empresa, tipo_frete, total_produtos, valor_total, peso_liquido,"
                  " peso_bruto, nota_manual, aliquota_frete, valor_ipi, codigo_indice, codigo_cliente,"
                  " sequencial_categoria_pedido, id_propriedade_rural, quantidade_volumes, finalidade_emissao,"
                  " observacoes_corpo)"
                  " values ($1, $2, $3, $4, 'M', null, $5, $6, $7, $8, $9, $9, 0, 0, 0, 0, 0, $10, $11, $12, $13, $14,"
                  " $15, $16)",
                  {db::Value(seq), nuloSeVazio(n.Especie), nuloSeVazio(n.Serie), db::Value(n.Numero),
                   db::Value(c.DataEntrada), db::Value(c.DataEmissao), db::Value(c.Empresa), c.TipoFrete, total,
                   indice.isNullOrEmpty() ? db::Value() : db::Value(indice.toDouble()), a.val("CODIGO_ENTIDADE"),
                   a.val("CATEGORIA_DEVOLUCAO_SAIDA"), semPropriedade ? db::Value() : a.val("ID_PROPRIEDADE_RURAL"),
                   volumes, finalidade, observacoesCorpo});
        b.execute("update orbek_pec.acerto set seq_nota_saida_devolucao = $1 where id_acerto = $2",
                  {db::Value(seq), db::Value(c.IdAcerto)});
    }

    // Items, for a new and an existing note alike.
    const db::Value nota(seq);
    // Items are rebuilt from scratch, so lines removed or changed since the last run leave nothing
    // behind in an existing note.
    b.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida = $1", {nota});
    db::Query uf;
    AbreConsultaAcerto(uf,
                       "select ci.uf from orbek_pec.propriedade_rural pr"
                       "  join orbek_ven.entidade e on e.id_entidade = pr.id_entidade"
                       "  left join orbek_fin.cep cp on cp.cep = pr.cep"
                       "  left join orbek_fin.cidade ci on ci.codigo_cidade = cp.codigo_cidade"
                       " where pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL::double precision",
                       {{"ID_PROPRIEDADE_RURAL", a.val("ID_PROPRIEDADE_RURAL")}});
    // The state is found through the property's postal code. If that chain breaks, the text is
    // empty and differs from any filled-in company state, so the out-of-state operation nature is
    // used. A property in GO with a company in SP takes that nature too.
    const std::string ufPropriedade = uf.IsEmpty() ? std::string() : txtDev(uf, "UF");
    const db::Value natureza =
        ufPropriedade != c.UFEmpresa ? a.val("NATUREZA_DEV_FORA_ESTADO") : a.val("NATUREZA_DEV_DENTRO_ESTADO");
    DadosTributacaoDevolucao t;
    BuscaDadosTributacaoDevolucao(c.IdAcerto, t);
    const bool pisCofins = c.MetodoPisCofins == "METODO_B";
    const auto pc = [&](const db::Value& v) { return pisCofins ? v : db::Value(); };
    for (const LinhaDevolucao& d : l.Linhas) {
        // C lines are priced by quantity and V lines carry their stored total, the same split
        // LeLinhasDevolucao uses for TotalDevolucao. Other types get a null total.
        const db::Value valorTotal = d.Tipo == "C"   ? db::Value(d.Quantidade * d.ValorUnitario)
                                     : d.Tipo == "V" ? db::Value(d.ValorTotal)
                                                     : db::Value();
        const db::Value unidade =
            d.Tipo == "C" ? a.val("UNIDADE_MEDIDA_NOTA_ENTRADA") : d.Tipo == "V" ? db::Value("UN") : db::Value();
        // The line's quantity goes to one of two columns: 300 in kilograms is stored as quantity 0
        // and weight 300, otherwise as quantity 300 and weight 0. A species id of 0 becomes null,
        // because numDev turned a missing species into 0. Under METODO_B the PIS and COFINS
        // situations are fixed at 49 instead of being copied from the original note, while rates
        // and credit codes are copied.
        b.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                  " id_especie_gado, descricao, quantidade, peso, valor_unitario, valor_total, inss, irrf, iss, ipi,"
                  " desconto_percentual, desconto_valor, ipi_valor, csll, codigo_unidade_medida, codigo_ncm, tipo,"
                  " tipo_devolucao, codigo_natureza_operacao, codigo_situacao_tributaria, situacao_tributaria_icms,"
                  " situacao_tributaria_ipi, icms, icms_diferido, reducao_base_icms, situacao_tributaria_pis,"
                  " situacao_tributaria_cofins, aliquota_percentual_pis, aliquota_percentual_cofins,"
                  " codigo_tipo_credito_piscofins, codigo_base_credito_piscofins, cred_presumido_piscofins)"
                  " values ($1, $2, $3, $4, $5, $6, $7, $8, 0, 0, 0, 0, 0, 0, 0, 0, $9, null, 'P', $10, $11, $12, $13,"
                  " $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24)",
                  {db::Value(ProximaSequencia("ORBEK_MAT.SQ_ITEM_NOTA_SERVICO")), nota,
                   d.IdEspecieGado == 0 ? db::Value() : db::Value(d.IdEspecieGado), nuloSeVazio(d.DescricaoEspecie),
                   db::Value(kg ? 0.0 : d.Quantidade), db::Value(kg ? d.Quantidade : 0.0), db::Value(d.ValorUnitario),
                   valorTotal, unidade, nuloSeVazio(d.Tipo), natureza, nuloSeVazio(t.vCodigoSituacaoTributaria),
                   nuloSeVazio(t.vSituacaoTributariaIcms), nuloSeVazio(t.vSituacaoTributariaIpi),
                   db::Value(t.vAliquotaIcms), db::Value(t.V_IcmsDiferido), db::Value(t.v_AliquotaReducaoIcms),
                   pisCofins ? db::Value("49") : db::Value(), pisCofins ? db::Value("49") : db::Value(),
                   pc(db::Value(t.vAliquotaPercentualPis)), pc(db::Value(t.vAliquotaPercentualCofins)),
                   pc(nuloSeVazio(t.vCodigoTipoCreditoPisCofins)),
                   pc(nuloSeVazio(t.vCodigoBaseCreditoPisCofins)), pc(db::Value(t.vCredPresumidoPisCofins))});
    }

    // Volume species: the greatest group of the items' species (none in kilograms).
    b.execute("update orbek_mat.nota_saida n set situacao = 'G',"
              " especie_volumes = case when $2::int = 1 then null else"
              "  (select max(g.descricao) from orbek_mat.item_nota_servico i"
              "     join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado"
              "     join orbek_pec.grupo_especie g on g.id_grupo_especie = e.id_grupo_especie"
              "    where i.sequencial_nota_saida = n.sequencial_nota_saida) end"
              " where n.sequencial_nota_saida = $1",
              {nota, db::Value(kg ? 1 : 0)});
    // The package calls work from the stored note, so they come after the items and the header
    // update: first the items, then the taxes.
    b.execute("call pkg_nota_saida.atualizar_item_nota_servico(1, $1)", {nota});
    if (seq > 0) b.execute("call pkg_tributacao_saida.gera_tributacao_devolucao_gado($1)", {nota});
    // For these settlements the devolution total is also recorded as an abatement. The update
    // filters by settlement alone, so each of its payment rows receives the full total; it is not
    // divided among them.
    if (a.pj == 0) {
        b.execute("call pkg_rpl.enable_replication_mode()");
        b.execute("update orbek_pec.acerto_forma_pagamento set valor_abatimento_dev = $2 where id_acerto = $1",
                  {db::Value(c.IdAcerto), total});
        b.execute("call pkg_rpl.disable_replication_mode()");
    }
}

} // namespace

// EntradaGerada does not decide whether the exit note is created; it only selects the line whose
// type the new note follows, the last if true and the first if false.
void GeraNotaSaidaDevolucao(const ContextoDevolucao& c, const LinhasDevolucao& l, bool EntradaGerada) {
    AcertoDev a;
    // Read again here rather than handed over, so the function also works when called by itself.
    leAcertoDev(a, c);
    db::Database& b = bancoDev();
    try {
        db::EmTransacao(b, "gera_nota_saida_devolucao", [&] { geraSaida(c, l, EntradaGerada, a); });
    } catch (const Refusal&) {
        // Refusals leave without removing either note; the removal below is kept for unexpected
        // errors.
        throw;
    } catch (const std::exception& e) {
        // Both devolution notes go (or the removal refuses with its own message).
        ExcluiNotaDevolucao(c.IdAcerto);
        relancaDev(kMsgErroNotaSaidaDevolucao, e);
    }
}

// Entry point for bringing both notes into line with the current devolution lines. The outer
// transaction encloses the steps of the functions it calls, so an exception from the exit note
// also takes back the entry note made just before.
void GeraDevolucao(const ContextoDevolucao& c) {
    db::EmTransacao(bancoDev(), "gera_devolucao", [&] {
        // Read once and passed to both generators, so the two notes are built from the same lines
        // and totals.
        const LinhasDevolucao l = LeLinhasDevolucao(c.IdAcerto);
        // Nothing to return means that notes from an earlier run must go. The total is also 0 when
        // lines exist but none of them has a value.
        if (l.TotalDevolucao == 0 || l.Linhas.empty()) {
            ExcluiNotaDevolucao(c.IdAcerto);
            return;
        }
        AcertoDev a;
        leAcertoDev(a, c);
        // When pj is not 0 the entry generator is not called at all and entrada is false. The
        // entry note has to come first: the exit note needs to know whether it was made, and its
        // numbering may count the entry note's number.
        const bool entrada = a.pj == 0 && GeraNotaEntradaDevolucao(c, l);
        GeraNotaSaidaDevolucao(c, l, entrada);
    });
}

} // namespace orbek
