/*
 * Holds the rules and SQL behind the fiscal notes of a settlement: what a document model or access
 * key implies, what must hold before a note is saved, and how notes, titles and producer-note
 * links are written or taken back. A note is checked by VerificaNotaAntesGravar before the insert
 * or update text stores it, and GeraAcertoNotaFiscal then works on the stored row by its id.
 * Deletion runs the other way, with the titles going before the note row. Broken business rules
 * are raised as Refusal, so a caller must expect exceptions from checks and deletions alike.
 * Nothing is kept between calls except in the database, which all functions reach through the same
 * alias.
 */
#include "settlement/notas_acerto_regras.h"

#include "frame/rotinas.h"
#include "frame/u_orbek_checks.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/value.h"
#include "settlement/consulta_acerto.h"
#include "settlement/faturamento_detalhe_regras.h"

#include <cctype>
#include <cmath>
#include <utility>

namespace orbek {

namespace {

db::Database& bancoNotasAc() { return db::databaseByAlias(db::kDataBaseAlias); }

// Characters Inicio..Fim (1-based, inclusive) of a text; what exists of them.
std::string trechoNotasAc(const std::string& s, std::size_t Inicio, std::size_t Fim) {
    // substr raises when its start lies beyond the end, so a short text is answered here with an
    // empty result. An end beyond the text is merely cut: 23..25 of a 24-character text gives its
    // last two characters.
    if (s.size() < Inicio) return {};
    return s.substr(Inicio - 1, Fim - Inicio + 1);
}

// An empty text is not a number here, which lets callers hand an accepted text to std::stoi
// without a further test. The unsigned char matters because std::isdigit is undefined for the
// negative values that accented bytes give in a signed char.
bool soDigitosNotasAc(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// Runs Corpo in the caller's transaction, or in one of its own that is committed when Corpo ends
// and rolled back when it raises.
template <class F>
void emTransacaoNotasAc(F&& Corpo) {
    db::Database& banco = bancoNotasAc();
    // Decided once, before anything starts: only the call that opened the transaction may commit
    // it or roll it back. A nested call therefore joins the outer one, and its writes last only if
    // the outer one commits.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        Corpo(banco);
        if (propria) banco.Commit();
    } catch (...) {
        // In a caller's transaction nothing is rolled back here; the exception goes on, and the
        // owner decides. The second test avoids a rollback when the transaction has already ended.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
}

} // namespace

// ---- Type and model rules ----

RegraModeloNota RegraModeloDocumento(int Modelo, bool Terceiro, const std::string& ChaveProdutor) {
    // Only model 5 can carry a key, and only for a third party's note; an own note of model 5
    // shows the key field but gets no key from here. Model 6 gives "NF", and every other number,
    // including the default 4 of ModeloOuPadrao, gives "NFP".
    RegraModeloNota r;
    if (Modelo == 5) {
        r.Especie = "NFe";
        r.ChaveVisivel = true;
        if (Terceiro) r.Chave = ChaveProdutor;
    } else {
        r.Especie = Modelo == 6 ? "NF" : "NFP";
        r.Chave = std::string();
    }
    return r;
}

// Null, empty and 0 all mean that no model was recorded and become 4. Other values are cut to a
// whole number, not rounded.
int ModeloOuPadrao(const db::Value& Modelo) {
    if (Modelo.isNullOrEmpty() || Modelo.toDouble() == 0) return 4;
    return static_cast<int>(Modelo.toDouble());
}

// Reads series and number by their fixed positions in the key. Series "001" becomes "1" and number
// "000001234" becomes 1234, so both compare equal to values typed without leading zeros. A series
// with other characters is kept as it stands, while such a number becomes 0. A key that is too
// short raises nothing: the missing parts come out as an empty series and number 0.
DadosChaveAcesso LeChaveAcesso(const std::string& Chave) {
    DadosChaveAcesso d;
    const std::string serie = trechoNotasAc(Chave, 23, 25);
    if (soDigitosNotasAc(serie))
        d.Serie = std::to_string(std::stoi(serie));
    else
        d.Serie = serie;
    const std::string numero = trechoNotasAc(Chave, 26, 34);
    d.Numero = soDigitosNotasAc(numero) ? db::readNumber(numero).value_or(0) : 0;
    return d;
}

// Checks a key on its own, before there is a settlement to compare it with: state, series and
// number go in as 0 and the document as empty text. VerificaNotaAntesGravar makes the same call
// with the real values. An empty result means that no error was reported.
std::string ErrosFormaChave(const std::string& Chave, db::DateTime DataEmissao) {
    std::string erros;
    try {
        ValidaChaveAcesso(Chave, 0, std::string(), DataEmissao, 55, 0, 0, std::string(), erros);
    } catch (const std::exception&) {
        // An exception from the validation replaces whatever text had been gathered so far, so the
        // caller gets one message instead of an exception.
        erros = "Chave de Acesso Inválida!\n";
    }
    return erros;
}

// ---- Species lines ----

bool TotalEspeciesConfere(const std::string& TipoNota, double Valor, bool TemLinhas, double SomaLinhas) {
    // Only types "C" and "P" with a positive value are compared with their species lines; anything
    // else passes. Having no lines is a mismatch even though their sum would be 0.
    if ((TipoNota != "C" && TipoNota != "P") || !(Valor > 0)) return true;
    if (!TemLinhas) return false;
    // Both sides are rounded to cents first, since sums of doubles rarely match exactly: 0.1 + 0.2
    // against 0.3 would fail without it.
    return Arredonda(Valor, 2) == Arredonda(SomaLinhas, 2);
}

std::string MensagemTotalEspecies(const std::string& Legenda) {
    return "Atenção! O Valor Total da Nota não confere com a soma do valor total lançado em " + Legenda +
           "\rVerifique!";
}

// Any one of the three conditions is enough, so a line without quantity is accepted for a
// complement category or a note of type "C". ValorTotalEspecie has a matching case for such lines.
bool QuantidadeEspecieValida(double CategoriaNFComplemento, double Quantidade, const std::string& TipoNota) {
    return CategoriaNFComplemento != 0 || Quantidade > 0 || TipoNota == "C";
}

// The quantity is rounded to a whole number before it multiplies, with halves going away from
// zero: 2.5 at 100.00 gives 3 x 100.00 = 300.00. When it rounds to 0, as 0.4 does, the unit value
// itself is the total, so a complement line without quantity keeps its value.
double ValorTotalEspecie(double Quantidade, double ValorUnitario) {
    const double inteira = std::round(Quantidade);
    return inteira != 0 ? inteira * ValorUnitario : ValorUnitario;
}

// ---- The notes list of the items screen ----

std::vector<std::string> SqlAcertoNotaFiscal() {
    // The entry note and its electronic note are inner joins, so a row whose
    // sequencial_nota_entrada is not filled yet does not appear in the list. The two categories
    // are left joins because either may be missing.
    return {
        "select anf.id_acerto_nota_fiscal, anf.id_acerto, anf.tipo_nota, anf.id_nota_fiscal_produtor, anf.numero_nota,",
        "       anf.serie, anf.especie, anf.modelo_documento_fiscal, anf.valor, anf.valor as valor_total, anf.base_icms,",
        "       anf.aliquota_icms, anf.data_emissao, anf.data_entrada, anf.chave_acesso, anf.observacao_nfe,",
        "       anf.categoria_nota_propria, anf.categoria_complemento, anf.sequencial_nota_entrada,",
        "       (case when anf.tipo_nota = 'C' then 1 else 0 end)::double precision as complemento,",
        "       cp.descricao as descricao_categoria, cc.descricao as desc_categoria_complemento,",
        "       (case nf.situacao when 'D' then 'Digitação' when 'A' then 'Autorizada' when 'C' then 'Cancelada'",
        "          when 'G' then 'Denegada' else 'Processamento' end)::varchar(20) as situacao,",
        "       (case anf.tipo_nota when 'J' then 'Terceiro' when 'C' then 'Terceiro Complemento'",
        "          when 'P' then 'Própria' when 'F' then 'Própria' else anf.tipo_nota end)::varchar(30) as tipo_nota_descricao",
        "  from orbek_pec.acerto_nota_fiscal anf",
        "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada",
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal",
        "  left join orbek_mat.categoria_nota_entrada cp on cp.sequencial_categoria_entrada = anf.categoria_nota_propria",
        "  left join orbek_mat.categoria_nota_entrada cc on cc.sequencial_categoria_entrada = anf.categoria_complemento",
        " where anf.id_acerto = :ID_ACERTO::double precision",
        " order by anf.id_acerto_nota_fiscal"};
}

// sequencial_nota_entrada is not among the columns, so the inserted row shows in
// SqlAcertoNotaFiscal only once something else has filled it.
std::vector<std::string> SqlInsereAcertoNotaFiscal() {
    return {
        "insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, id_nota_fiscal_produtor,",
        "  numero_nota, serie, especie, modelo_documento_fiscal, valor, base_icms, aliquota_icms, data_emissao,",
        "  data_entrada, chave_acesso, observacao_nfe, categoria_nota_propria, categoria_complemento)",
        "values (:ID_ACERTO_NOTA_FISCAL, :ID_ACERTO, :TIPO_NOTA, :ID_NOTA_FISCAL_PRODUTOR, :NUMERO_NOTA, :SERIE, :ESPECIE,",
        "  :MODELO_DOCUMENTO_FISCAL, :VALOR, :BASE_ICMS, :ALIQUOTA_ICMS, :DATA_EMISSAO, :DATA_ENTRADA, :CHAVE_ACESSO,",
        "  :OBSERVACAO_NFE, :CATEGORIA_NOTA_PROPRIA, :CATEGORIA_COMPLEMENTO)"};
}

// The row is found by its old id and id_acerto is not set, so an edit cannot move a note to
// another settlement. sequencial_nota_entrada is left alone as well, which keeps the link to the
// entry note.
std::vector<std::string> SqlAlteraAcertoNotaFiscal() {
    return {
        "update orbek_pec.acerto_nota_fiscal set tipo_nota = :TIPO_NOTA, id_nota_fiscal_produtor = :ID_NOTA_FISCAL_PRODUTOR,",
        "  numero_nota = :NUMERO_NOTA, serie = :SERIE, especie = :ESPECIE, modelo_documento_fiscal = :MODELO_DOCUMENTO_FISCAL,",
        "  valor = :VALOR, base_icms = :BASE_ICMS, aliquota_icms = :ALIQUOTA_ICMS, data_emissao = :DATA_EMISSAO,",
        "  data_entrada = :DATA_ENTRADA, chave_acesso = :CHAVE_ACESSO, observacao_nfe = :OBSERVACAO_NFE,",
        "  categoria_nota_propria = :CATEGORIA_NOTA_PROPRIA, categoria_complemento = :CATEGORIA_COMPLEMENTO",
        " where id_acerto_nota_fiscal = :OLD_ID_ACERTO_NOTA_FISCAL"};
}

// ---- Checks before a note is saved ----

ContribuinteAcerto ContribuintePropriedade(double IdAcerto) {
    // The document is the first one found: the property's own, then the rancher's (which of two
    // columns depends on utiliza_cnpj_sefaz), then the entity's. nullif turns a text without
    // digits into null so that the search goes on. The result is padded to 14 digits because the
    // access key holds it that way: 12345678901 becomes 00012345678901. Left joins keep the
    // document available when the address leads to no state.
    db::Query q;
    AbreConsultaAcerto(q,
                "select e.codigo_orgao_sefaz,"
                " lpad(coalesce(nullif(orbek.so_numero(p.cnpj_propriedade), ''),"
                "   nullif(orbek.so_numero(case when nvl(pc.utiliza_cnpj_sefaz, 0) = 0 then pc.cpf_cnpj else pc.cnpj end), ''),"
                "   orbek.so_numero(en.cpf_cnpj), ''), 14, '0') as documento"
                "  from orbek_pec.acerto a"
                "  join orbek_pec.propriedade_rural p on p.id_propriedade_rural = a.id_propriedade_rural"
                "  left join orbek_fin.cep c on c.cep = p.cep"
                "  left join orbek_fin.cidade ci on ci.codigo_cidade = c.codigo_cidade"
                "  left join orbek_mat.estado e on e.uf = ci.uf"
                "  left join orbek_pec.pecuarista pc on pc.id_entidade = p.id_entidade"
                "  left join orbek_ven.entidade en on en.id_entidade = p.id_entidade"
                " where a.id_acerto = :ID_ACERTO::double precision",
                {{"ID_ACERTO", db::Value(IdAcerto)}});
    ContribuinteAcerto c;
    // An unknown settlement gives a result with its default values, not an error.
    if (q.IsEmpty()) return c;
    c.Documento = q.FieldByName("DOCUMENTO").asString();
    c.CodigoUF = static_cast<int>(q.FieldByName("CODIGO_ORGAO_SEFAZ").asFloat());
    return c;
}

namespace {

// The settlement's notes other than Excluida whose electronic note is live: their count and value.
std::pair<double, double> notasVivasNotasAc(double IdAcerto, double Excluida) {
    // A null situation is read as "D" and so counts as live; only "C" and "G" are left out.
    // Leaving out the note being saved keeps an edited note from being counted once with its
    // stored value and again with its new one. No type is filtered, so third-party notes count
    // too.
    db::Query q;
    AbreConsultaAcerto(q,
                "select count(*) as quantas, coalesce(sum(anf.valor), 0) as valor"
                "  from orbek_pec.acerto_nota_fiscal anf"
                "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
                "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal"
                " where anf.id_acerto = :ID_ACERTO::double precision"
                "   and anf.id_acerto_nota_fiscal <> :EXCLUIDA::double precision"
                "   and nvl(nf.situacao, 'D') not in ('C', 'G')",
                {{"ID_ACERTO", db::Value(IdAcerto)}, {"EXCLUIDA", db::Value(Excluida)}});
    // An aggregate without group by returns exactly one row, and coalesce gives 0 for no notes, so
    // no test for an empty result is needed.
    return {q.FieldByName("QUANTAS").asFloat(), q.FieldByName("VALOR").asFloat()};
}

// Devolutions and the Funrural shown on the note (company parameter destaca_funrural_nota 2).
double devolucaoFunruralNotasAc(double IdAcerto, double CodigoEmpresa) {
    // The parameters are a left join: a company without a row there still gets its devolutions,
    // just without the Funrural.
    return NumeroConsultaAcerto("select pkg_acerto.valor_devolucao_acerto(a.id_acerto)"
                         "   + case when nvl(p.destaca_funrural_nota, 0) = 2 then nvl(a.valor_funrural, 0) else 0 end"
                         "  from orbek_pec.acerto a"
                         "  left join orbek_pec.parametros p on p.codigo_empresa = :EMPRESA::double precision"
                         " where a.id_acerto = :ID_ACERTO::double precision",
                         {{"ID_ACERTO", db::Value(IdAcerto)}, {"EMPRESA", db::Value(CodigoEmpresa)}});
}

} // namespace

// Checks run in order and the first failure is raised, so the user sees one problem at a time. The
// note may also be changed: a missing ICMS rate becomes 0 for types other than "J", and the
// complement category is cleared for types other than "C". The caller must therefore save this
// same object after the call, not a copy taken before it.
void VerificaNotaAntesGravar(NotaAcerto& n, double ValorBruto, double CodigoEmpresa, db::DateTime DataEmissao) {
    using K = Refusal::Kind;
    const std::string atencao = "Atenção";
    if (n.TipoNota == "C" || n.TipoNota == "P") {
        const auto [quantas, valorNotas] = notasVivasNotasAc(n.IdAcerto, n.IdAcertoNotaFiscal);
        // The ceiling for all live notes together. With a gross value of 10000.00, devolutions of
        // 500.00 and live notes of 8000.00, a new note of 2500.00 passes and one of 2500.01 is
        // refused. The ceiling is applied only when another live note exists.
        const double limite = ValorBruto + devolucaoFunruralNotasAc(n.IdAcerto, CodigoEmpresa);
        if (quantas > 0 && Arredonda(limite, 2) < Arredonda(valorNotas + n.Valor, 2))
            throw Refusal(kMsgNotaSemValor, K::Warning, atencao);
        // A complement or own note needs a third-party note in the settlement. This count looks at
        // the stored rows alone, whatever the situation of their electronic notes.
        if (NumeroConsultaAcerto("select count(*) from orbek_pec.acerto_nota_fiscal"
                          " where id_acerto = :ID_ACERTO::double precision and tipo_nota = 'J'",
                          {{"ID_ACERTO", db::Value(n.IdAcerto)}}) == 0)
            throw Refusal(kMsgNotaSemTerceiro, K::Warning, atencao);
    }
    // A third-party note must point to the producer note it stands for, as that row is the one
    // AtualizaNotaFiscalProdutor updates.
    if (n.TipoNota == "J" && n.IdNotaFiscalProdutor.isNullOrEmpty())
        throw Refusal("Nota Fiscal do Produtor não informada!", K::Warning, atencao);
    if (n.TipoNota.empty())
        throw Refusal("Informar se a nota fiscal é PJ/NFe ou Nota Complementar !", K::Warning, atencao);
    if (n.NumeroNota == 0) throw Refusal("Informar o número da Nota Fiscal!", K::Warning, atencao);
    if (n.Especie.empty()) throw Refusal("Informar a Espécie da Nota Fiscal!", K::Warning, atencao);
    if (n.Serie.empty()) throw Refusal("Informar a Série da Nota Fiscal!", K::Warning, atencao);
    if (n.Valor == 0) throw Refusal("Informar o valor total da Nota Fiscal!", K::Warning, atencao);
    if (n.TipoNota != "J" && n.AliquotaIcms.isNullOrEmpty()) n.AliquotaIcms = db::Value(0.0);
    // Only keys of notes issued by the other party are checked here; a note of type "P" passes
    // without one.
    if ((n.TipoNota == "C" || n.TipoNota == "J") && n.Especie == "NFe") {
        const std::string chave = AparaTexto(n.ChaveAcesso);
        if (chave.empty())
            throw Refusal("A chave de acesso deve ser informada quando nota for complementar ou terceiro e espécie for "
                          "NFe! ",
                          K::Information, atencao);
        const ContribuinteAcerto c = ContribuintePropriedade(n.IdAcerto);
        // Positions 7 to 20 of the key hold the issuer's document in 14 digits, the same padded
        // form that ContribuintePropriedade returns, so a plain text comparison is enough. It
        // comes before the full validation so that the message can show both documents.
        const std::string naChave = trechoNotasAc(chave, 7, 20);
        if (naChave != c.Documento)
            throw Refusal("O CNPJ: " + naChave +
                          " informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou "
                          "Entidade: " + c.Documento + " !");
        std::string erros;
        // A series that is not purely digits goes in as -1, a value that no digit-only series can
        // produce.
        const int serie = soDigitosNotasAc(AparaTexto(n.Serie)) ? std::stoi(AparaTexto(n.Serie)) : -1;
        try {
            ValidaChaveAcesso(chave, c.CodigoUF, c.Documento, DataEmissao, 55, serie,
                              static_cast<int>(n.NumeroNota), std::string(), erros);
        } catch (const std::exception&) {
            erros = "Chave de Acesso Inválida!\n";
        }
        if (!erros.empty()) throw Refusal(erros);
    }
    if (n.TipoNota == "C") {
        if (n.CategoriaComplemento.isNullOrEmpty() || n.CategoriaComplemento.toDouble() == 0)
            throw Refusal("Operação não permitida! Para o Tipo de Nota \"Terceiro Complemento\" é obrigatório informar a "
                          "Categoria Entrada. Por favor verifique.",
                          K::Warning, atencao);
        // The category must be both active and marked for complements; a null flag counts as 0 and
        // fails. One message covers all the cases, including a category that does not exist.
        if (NumeroConsultaAcerto("select count(*) from orbek_mat.categoria_nota_entrada"
                          " where sequencial_categoria_entrada = :CATEGORIA::double precision"
                          "   and nvl(nota_complemento, 0) = 1 and nvl(ativa, 0) = 1",
                          {{"CATEGORIA", n.CategoriaComplemento}}) == 0)
            throw Refusal("Atenção! Categoria não localizada. Verifique se a categoria está ativa e se é uma categoria de "
                          "complemento!",
                          K::Warning, atencao);
    } else {
        // A category left over from when the note was of type "C" would otherwise be saved with a
        // type that has none.
        n.CategoriaComplemento = db::Value();
    }
}

// Model, key and species are written together, so an empty key replaces the one stored before, as
// happens when a note moves from model 5 to another. Without a producer note there is nothing to
// update and the call simply returns.
void AtualizaNotaFiscalProdutor(const db::Value& IdNotaFiscalProdutor, int Modelo, const std::string& Chave,
                                const std::string& Especie) {
    if (IdNotaFiscalProdutor.isNullOrEmpty()) return;
    bancoNotasAc().execute("update orbek_pec.nota_fiscal_produtor set modelo_documento_fiscal = $1, chave_acesso = $2,"
                           " especie = $3 where id_nota_fiscal_produtor = $4",
                           {db::Value(static_cast<double>(Modelo)), db::Value(Chave), db::Value(Especie),
                            IdNotaFiscalProdutor});
}

// The note row must already be stored, as the procedure gets only its id. The Funrural
// apportionment follows the generation and covers the whole settlement. No transaction is opened
// here, so a caller that needs both calls or neither must hold one.
void GeraAcertoNotaFiscal(double IdAcerto, double IdAcertoNotaFiscal) {
    db::Database& banco = bancoNotasAc();
    banco.execute("call pkg_acerto.gera_acerto_nota_fiscal($1, $2)", {db::Value(IdAcerto), db::Value(IdAcertoNotaFiscal)});
    banco.execute("call pkg_acerto.rateio_funrural_tributacao($1)", {db::Value(IdAcerto)});
}

// ---- Deleting a note ----

bool NotaTerceiroPresa(double IdAcerto) {
    // The counterpart of the rule in VerificaNotaAntesGravar: since complement and own notes need
    // a third-party note, that note is held while one of them is live. Once they are cancelled or
    // denied, they no longer hold it.
    return NumeroConsultaAcerto("select count(*) from orbek_pec.acerto_nota_fiscal anf"
                         "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
                         "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal"
                         " where anf.id_acerto = :ID_ACERTO::double precision and anf.tipo_nota <> 'J'"
                         "   and nvl(nf.situacao, 'D') not in ('C', 'G')",
                         {{"ID_ACERTO", db::Value(IdAcerto)}}) > 0;
}

bool NotaEntradaPossuiTitulos(double SequencialNotaEntrada) {
    return NumeroConsultaAcerto("select count(*) from orbek_fin.titulo_pagar"
                         " where sequencial_nota_entrada = :NOTA::double precision",
                         {{"NOTA", db::Value(SequencialNotaEntrada)}}) > 0;
}

// The order of steps matters: lock and test the titles, detach the advances, delete the payment
// lines, then delete the titles. Everything after the test finds its rows through the note number
// still stored in the titles.
void ExcluiTitulosNotaEntrada(double SequencialNotaEntrada) {
    const db::Value nota(SequencialNotaEntrada);
    emTransacaoNotasAc([&](db::Database& banco) {
        // The titles are locked first, so a payment by another session waits or is seen here.
        db::Query q;
        // Rows are locked in id order, so two sessions working on the same note take the locks in
        // the same sequence and do not block each other crosswise. "of t" limits the lock to the
        // titles.
        AbreConsultaAcerto(q,
                    "select t.sequencial_titulo_pagar, t.data_baixa,"
                    " case when t.origem = 'A' or exists (select 1 from orbek_pec.adiantamento_compra_gado ac"
                    "   where ac.sequencial_titulo_pagar = t.sequencial_titulo_pagar) then 1 else 0 end as adiantamento"
                    "  from orbek_fin.titulo_pagar t where t.sequencial_nota_entrada = :NOTA::double precision"
                    " order by t.sequencial_titulo_pagar for update of t",
                    {{"NOTA", nota}});
        std::vector<TituloBaixado> baixados;
        for (q.First(); !q.Eof(); q.Next())
            if (!q.FieldByName("DATA_BAIXA").isNull())
                baixados.push_back({q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat(), q.FieldByName("DATA_BAIXA").asDateTime()});
        // Raised before the first write, with all the titles gathered so that the message can name
        // them together.
        if (!baixados.empty()) throw Refusal(MensagemTitulosBaixados(baixados), Refusal::Kind::Warning, "Atenção");
        // Advances exist apart from this note, so they are detached, not deleted. This must come
        // first: with the note number cleared, neither of the two deletes below can reach them.
        banco.execute("update orbek_fin.titulo_pagar t set sequencial_nota_entrada = null"
                      " where t.sequencial_nota_entrada = $1 and (t.origem = 'A' or exists ("
                      "  select 1 from orbek_pec.adiantamento_compra_gado ac"
                      "   where ac.sequencial_titulo_pagar = t.sequencial_titulo_pagar))",
                      {nota});
        // These lines are found by joining the titles, so they must go while the titles still
        // exist.
        banco.execute("delete from orbek_pec.acerto_forma_pagamento f using orbek_fin.titulo_pagar t"
                      " where f.sequencial_titulo_pagar = t.sequencial_titulo_pagar and t.sequencial_nota_entrada = $1",
                      {nota});
        banco.execute("delete from orbek_fin.titulo_pagar where sequencial_nota_entrada = $1", {nota});
    });
}

void ExcluiNotaAcerto(double IdAcertoNotaFiscal) {
    // The deletion of titles called inside joins this transaction, so a refusal there, or a
    // failure of the last delete, takes back both the titles and the note.
    emTransacaoNotasAc([&](db::Database& banco) {
        db::Query q;
        // The row lock makes a second session that deletes the same note wait; it then finds no
        // row and leaves through the return below.
        AbreConsultaAcerto(q,
                    "select id_acerto, tipo_nota, sequencial_nota_entrada from orbek_pec.acerto_nota_fiscal"
                    " where id_acerto_nota_fiscal = :ID::double precision for update",
                    {{"ID", db::Value(IdAcertoNotaFiscal)}});
        if (q.IsEmpty()) return;
        const std::string tipo = q.FieldByName("TIPO_NOTA").asString();
        // Notes of types "C" and "P" skip this test because they are the ones that hold the
        // others; they can be deleted first and so free the third-party note.
        if (tipo != "C" && tipo != "P" && NotaTerceiroPresa(q.FieldByName("ID_ACERTO").asFloat()))
            throw Refusal(kMsgExcluaComplementoAntes, Refusal::Kind::Warning, "Atenção");
        if (!q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull()) {
            // The titles carry the entry note's number, which is read from this row, so they are
            // handled before the row disappears.
            const double nota = q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
            if (NotaEntradaPossuiTitulos(nota)) ExcluiTitulosNotaEntrada(nota);
        }
        banco.execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = $1",
                      {db::Value(IdAcertoNotaFiscal)});
    });
}

// ---- Referenced producer notes ----

void VinculaNotasProdutorAcerto(double Propriedade, double IdNotaFiscalProdutor, double IdAcerto, double Ordem) {
    // An id of 0 links all the producer notes of the property in the purchase order; any other id
    // links that one note, and only if it belongs to the same order and property.
    bancoNotasAc().execute("update orbek_pec.nota_fiscal_produtor set id_acerto = $1"
                           " where id_ordem_compra_gado = $2 and id_propriedade_rural = $3"
                           "   and ($4::double precision = 0 or id_nota_fiscal_produtor = $4::double precision)",
                           {db::Value(IdAcerto), db::Value(Ordem), db::Value(Propriedade), db::Value(IdNotaFiscalProdutor)});
}

// Only the settlement link is cleared. Order and property stay on the note, so
// VinculaNotasProdutorAcerto can find and link it again.
void DesvinculaNotaProdutor(double IdNotaFiscalProdutor) {
    bancoNotasAc().execute("update orbek_pec.nota_fiscal_produtor set id_acerto = null where id_nota_fiscal_produtor = $1",
                           {db::Value(IdNotaFiscalProdutor)});
}

// A note number of 0 sums the advances of all the settlement's notes; any other number limits the
// sum to that entry note, which must still belong to the settlement.
double valorAdiantamentoNotaFiscalPessoaJuridica(double IdAcerto, double SequencialNotaEntrada) {
    return NumeroConsultaAcerto("select sum(a.valor) from orbek_pec.adiantamento_nota_entrada a"
                         "  join orbek_pec.acerto_nota_fiscal anf on anf.sequencial_nota_entrada = a.sequencial_nota_entrada"
                         " where anf.id_acerto = :ID_ACERTO::double precision"
                         "   and (:NOTA::double precision = 0 or a.sequencial_nota_entrada = :NOTA::double precision)",
                         {{"ID_ACERTO", db::Value(IdAcerto)}, {"NOTA", db::Value(SequencialNotaEntrada)}});
}

std::string SqlPesquisaNotaProdutorAcerto(double Ordem) {
    // Offers only producer notes not yet used by a settlement note, leaving out complements and
    // "GTA" rows. The nvl on the species keeps rows with a null species, which a bare <> would
    // drop. translate swaps the two separators in one pass, so 1,234.50 comes out as 1.234,50; two
    // successive replaces would turn both into the same sign.
    return "select n.especie as \"Espécie\", n.serie as \"Série\","
           " n.numero_nota_fiscal_produtor as \"Nota Fiscal      \","
           " to_char(n.data_emissao, 'DD/MM/YYYY') as \"Data Emissão\","
           " to_char(n.data_entrada, 'DD/MM/YYYY') as \"Data Entrada\","
           " translate(to_char(n.valor_total, 'FM999G999G999G990D00'), ',.', '.,') as \"Valor Total\","
           " nvl(n.modelo_documento_fiscal, 4) as \"Modelo Documento\", n.id_nota_fiscal_produtor as \"ID\""
           "  from orbek_pec.nota_fiscal_produtor n"
           " where n.id_ordem_compra_gado = " + db::formatFloat(Ordem) + " and nvl(n.complemento, 0) = 0"
           "   and nvl(n.especie, ' ') <> 'GTA'"
           "   and not exists (select 1 from orbek_pec.acerto_nota_fiscal anf"
           "                    where anf.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor)"
           " order by 1";
}

// Narrower by owner but wider by kind than the other search: the property and entity must match as
// well, yet complements and notes already used by a settlement note are listed too.
std::string SqlPesquisaNotaProdutorReferencia(double Ordem, double Propriedade, double Entidade) {
    return "select n.numero_nota_fiscal_produtor as \"Nota              \", n.serie as \"Série\","
           " trunc(n.data_emissao) as \"Data Emissão\", n.base_calculo_icms as \"Base ICMS\","
           " n.aliquota_icms as \"Aliquota ICMS\", n.valor_icms as \"Valor ICMS\", n.valor_total as \"valor Total\","
           " n.id_nota_fiscal_produtor as \"Chave\""
           "  from orbek_pec.nota_fiscal_produtor n"
           " where n.id_ordem_compra_gado = " + db::formatFloat(Ordem) +
           "   and n.id_propriedade_rural = " + db::formatFloat(Propriedade) +
           "   and n.id_entidade = " + db::formatFloat(Entidade) +
           " order by 1";
}

// ---- State funds and TFSA ----

void ExecutaFundo(const std::string& Procedimento, double IdAcerto, double CodigoEmpresa) {
    // A procedure name cannot be bound as a parameter and has to be joined to the SQL text, so
    // only these exact names, in lower case, get that far. Any other name raises before the
    // database is reached. A new fund procedure must be added here as well.
    static const char* const kProcedimentos[] = {"calcular_fundepec", "calcular_fundeinfra", "calcular_fundesa",
                                                 "desfazer_fundepec", "desfazer_fundeinfra", "desfazer_fundesa"};
    bool conhecido = false;
    for (const char* p : kProcedimentos) conhecido = conhecido || Procedimento == p;
    if (!conhecido) throw std::invalid_argument("Procedimento de fundo desconhecido: " + Procedimento);
    bancoNotasAc().execute("call pkg_acerto." + Procedimento + "($1, $2)", {db::Value(IdAcerto), db::Value(CodigoEmpresa)});
}

bool CalculaFundesaPermitido(double FundesaCalcular, bool NotaTerceiros, bool TemLotes) {
    return FundesaCalcular == 1 && !NotaTerceiros && TemLotes;
}

// Unlike the fund procedures, both directions work on the entry note, not on the settlement, so
// the note must have been generated first. Inside a caller's transaction the result is committed
// with the caller's work.
void ExecutaTFSA(bool Desfazer, double SequencialNotaEntrada, double CodigoEmpresa) {
    emTransacaoNotasAc([&](db::Database& banco) {
        banco.execute(Desfazer ? "call pkg_acerto.desfazer_tfsa($1, $2)" : "call pkg_acerto.calcular_tfsa($1, $2)",
                      {db::Value(SequencialNotaEntrada), db::Value(CodigoEmpresa)});
    });
}

} // namespace orbek
