/*
 * Fills, checks and describes one payable title held in a dataset row that the caller owns;
 * nothing here posts or deletes that row. A new title is first filled with defaults, is checked
 * and completed before it is saved, and is checked again by other rules before it is deleted. A
 * broken rule leaves as a thrown RecusaTitulo carrying the message, its kind and the field to
 * focus, so a normal return means the title passed. The database is read through short-lived
 * queries, each opened by one shared helper. The remark builders turn the row's current values
 * into one line of text.
 */
#include "payables/titulo_pagar_regras.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "platform/report/display_format.h"

#include <QString>

#include <cmath>

namespace orbek {
namespace {

using Tipo = Refusal::Kind;

// Throws in every case, and [[noreturn]] tells the compiler so. Callers rely on it: the statement
// after a refusal runs only for a title that passed that rule, with no return code to test.
[[noreturn]] void recusaTitulo(const std::string& m, Tipo t, FocoTitulo f = FocoTitulo::Nenhum, std::string c = {}) {
    throw RecusaTitulo(m, t, f, std::move(c));
}

// Appends the lines to the query's SQL without clearing it first, so it needs a freshly declared
// query; a reused one would join two statements. A parameter is bound once by name even when the
// text uses it several times, as :ATUAL below. The same query is returned, already open.
db::Query& abreRegra(db::Query& q, std::initializer_list<const char*> linhas,
                     std::initializer_list<std::pair<const char*, db::Value>> params = {}) {
    for (const char* l : linhas) q.SQL().Add(l);
    for (const auto& [n, v] : params) q.ParamByName(n).setValue(v);
    q.Open();
    return q;
}

// Null and 0 both mean that no key was chosen. The null test comes first so the number is read
// only from a filled field.
bool vazioOuZero(const db::Field& f) { return f.isNull() || f.asFloat() == 0; }

// A missing date becomes empty text, so the remark of an unpaid title reads "Baixa: ; Valor Pago:
// ..." instead of showing a made-up date.
std::string dataCurta(const db::Value& v) {
    return v.isNullOrEmpty() ? std::string() : v.toDateTime().date().toString();
}

std::string valorRemark(const db::Field& f) {
    return report::formatFloat(f.asFloat(), QStringLiteral("###,###,##0.00")).toStdString();
}

// Goes through QString because the upper-casing must also work on accented letters, which a byte
// by byte conversion of UTF-8 text would leave unchanged.
std::string usuarioRegra() { return QString::fromStdString(UsuarioBanco()).trimmed().toUpper().toStdString(); }

} // namespace

// Expects a row that is already open for writing, and takes the title's key from the sequence
// before anything else. Hoje is passed in rather than read from the clock, so the caller decides
// which day counts as today.
void NovoTituloPagar(db::DataSet& t, double EmpresaEscolhida, db::DateTime Hoje) {
    t["SEQUENCIAL_TITULO_PAGAR"].setValue(ProximaSequencia("orbek_fin.SQ_TITULO_PAGAR"));
    const db::Value atual = EmpresaAtual();
    // A choice of 0 means none was made. With current company 3, a choice of 0 gives 3 and a
    // choice of 7 gives 7; the parameters below are still those of company 3 in both cases.
    const double empresa = EmpresaEscolhida != 0 ? EmpresaEscolhida : atual.toDouble();
    // The company, its local company (the current company's parameter) and the company's index.
    db::Query q;
    // The one-row select x drives the left joins, so a row comes back even if the company, its
    // index or the parameters are not found; that is why q is read without an IsEmpty test. With
    // current company 3, chosen company 7 and no local company in the parameters, the local
    // company is 3, not 7.
    abreRegra(q,
              {"select e.codigo_empresa, e.razao_social, e.codigo_indice, i.descricao as descricao_indice,",
               "       coalesce(p.codigo_empresa_local_tit_pagar, :ATUAL::double precision) as codigo_empresa_local,",
               "       (select l.razao_social from orbek_fis.empresa l",
               "         where l.codigo_empresa = coalesce(p.codigo_empresa_local_tit_pagar, :ATUAL::double precision)) as razao_social_local",
               "  from (select :EMPRESA::double precision as codigo) x",
               "  left join orbek_fis.empresa e on e.codigo_empresa = x.codigo",
               "  left join orbek_fin.indice i on i.codigo_indice = e.codigo_indice",
               "  left join orbek_fin.parametros p on p.codigo_empresa = :ATUAL::double precision"},
              {{"EMPRESA", db::Value(empresa)}, {"ATUAL", atual}});
    t["CODIGO_EMPRESA"].setValue(db::Value(empresa));
    t["RAZAO_SOCIAL_EMPRESA"].setValue(q["RAZAO_SOCIAL"].value());
    t["CODIGO_EMPRESA_LOCAL"].setValue(q["CODIGO_EMPRESA_LOCAL"].value());
    t["RAZAO_SOCIAL_LOCAL"].setValue(q["RAZAO_SOCIAL_LOCAL"].value());
    t["CODIGO_USUARIO"].setValue(db::Value(static_cast<double>(CodigoUsuarioBanco())));
    t["USUARIO_CRIACAO"].setAsString(UsuarioBanco());
    t["ORIGEM"].setAsString("D");
    t["MODALIDADE_PAGAMENTO"].setAsString("00");
    // The amounts start at 0 rather than null. With DESCONTO at 0, the save check does not ask for
    // a discount limit date until a discount is entered.
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA",
                          "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        t[c].setAsFloat(0);
    // These two fields must agree. The description is the one that counts: ChecaTituloPagar
    // derives the kind from it again, "%" giving P and anything else V.
    t["TIPO_DESCONTO"].setAsString("P");
    t["DESC_TIPO_DESCONTO"].setAsString("%");
    db::Query e;
    // Picks one species among those allowed to the user: DUP if present, else TIT, else the first
    // code in order. A user allowed BOL and TIT gets TIT; one allowed BOL and NF gets BOL. A
    // separate query is used because q is still read further down.
    abreRegra(e,
              {"select e.sequencial_especie_titulo, e.codigo_especie, e.descricao",
               "  from orbek_fin.especie_titulo e",
               "  join orbek_fin.especie_titulo_usuario u on u.id_especie_titulo = e.sequencial_especie_titulo",
               " where u.usuario = upper(trim(:USUARIO::varchar))",
               " order by case e.codigo_especie when 'DUP' then 0 when 'TIT' then 1 else 2 end, e.codigo_especie",
               " limit 1"},
              {{"USUARIO", db::Value(UsuarioBanco())}});
    if (e.IsEmpty()) {
        // The key 0 is only a placeholder. ChecaTituloPagar either replaces it with the key found
        // by CODIGO_ESPECIE or refuses the title.
        t["SEQUENCIAL_ESPECIE_TITULO"].setAsFloat(0);
        t["CODIGO_ESPECIE"].clear();
        t["DESCRICAO_ESPECIE_TITULO"].clear();
    } else {
        t["SEQUENCIAL_ESPECIE_TITULO"].setValue(e["SEQUENCIAL_ESPECIE_TITULO"].value());
        t["CODIGO_ESPECIE"].setValue(e["CODIGO_ESPECIE"].value());
        t["DESCRICAO_ESPECIE_TITULO"].setValue(e["DESCRICAO"].value());
    }
    t["CODIGO_INDICE"].setValue(q["CODIGO_INDICE"].value());
    t["DESCRICAO_INDICE"].setValue(q["DESCRICAO_INDICE"].value());
    // The time of day is dropped, so the default equals the last day of the window in
    // ValidaDataEmissao and is accepted there.
    t["DATA_EMISSAO"].setValue(db::Value(Hoje.date()));
}

// Brings the approval status and the due date of the row up to what the database holds now,
// leaving the other fields as the user has them. An unsaved due date in the row is therefore
// overwritten by the stored one.
void ReleTituloPagar(db::DataSet& t) {
    db::Query q;
    abreRegra(q,
              {"select situacao_aprovacao,",
               "       case situacao_aprovacao when 'N' then 'Pendente' when 'V' then 'Vistado' when 'A' then 'Aprovado'",
               "                               when 'R' then 'Não Aprovado' end as situacao,",
               "       data_vencimento",
               "  from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :CHAVE::double precision"},
              {{"CHAVE", t["SEQUENCIAL_TITULO_PAGAR"].value()}});
    // A title that is not stored yet has no row to read, and its values stay as they are.
    if (q.IsEmpty()) return;
    // Only what differs is written, so an unchanged title holds no change to ask about.
    for (const char* c : {"SITUACAO_APROVACAO", "SITUACAO"})
        if (!(t[c].value() == q[c].value())) t[c].setValue(q[c].value());
    if (!(t["DATA_VENCIMENTO"].value() == q["DATA_VENCIMENTO"].value()))
        t["DATA_VENCIMENTO"].setValue(q["DATA_VENCIMENTO"].value());
}

// A missing or null setting gives 0, which DataEmissaoControlada takes as no window at all.
int DiasEmissaoTituloAvulso() {
    db::Query q;
    abreRegra(q, {"select valor_n from orbek_fis.parametro_contabil where nome = 'p$dias_emissao_titulo_avulso'"});
    if (q.IsEmpty() || q["VALOR_N"].isNull()) return 0;
    // A 16-bit signed whole number, as the setting is kept.
    return static_cast<std::int16_t>(static_cast<long long>(std::llround(q["VALOR_N"].asFloat())));
}

// The window applies only while inserting, so an older title can still be edited after its
// emission date has left the window. rfind with position 0 tests just the start of the text: an
// origin beginning with D matches, an empty one does not.
bool DataEmissaoControlada(db::DataSet& t, int Dias) {
    return t.State() == db::DataSetState::Insert && t["ORIGEM"].asString().rfind('D', 0) == 0 && Dias > 0;
}

// Both ends of the window are accepted. With 5 days and today 10/03, the dates 05/03 to 10/03
// pass, while 04/03 and 11/03 are refused.
void ValidaDataEmissao(db::DataSet& t, int Dias, db::DateTime Hoje) {
    const db::DateTime hoje = Hoje.date();
    const db::DateTime inicio(hoje.serial() - Dias);
    const db::Field& emissao = t["DATA_EMISSAO"];
    // A null date is given a day number far below any start of the window, so it is refused with
    // the same message as a date that is too old.
    const double d = emissao.isNull() ? -1e9 : emissao.asDateTime().date().serial();
    if (d < inicio.serial() || d > hoje.serial())
        recusaTitulo("Data de Emissão não permitida!\n Informe uma data entre " + inicio.toString() + " e " + hoje.toString(),
                     Tipo::Warning, FocoTitulo::Nenhum, "Atenção");
}

// The steps run in order and the first broken rule ends the check. Several steps also write
// derived values (modality, species key, description, rebate, discount kind, payee account), and a
// refusal does not undo those already written. The order matters: step 12 tests the species key
// that step 3 has just set.
void ChecaTituloPagar(db::DataSet& t, bool CustoComLinhas, db::DateTime Hoje) {
    // 1. modality
    if (t["MODALIDADE_PAGAMENTO"].isNull()) t["MODALIDADE_PAGAMENTO"].setAsString("00");
    // 2. supplier
    if (t["RAZAO_SOCIAL_FORNECEDOR"].isNull()) recusaTitulo("Fornecedor inexistente ou inativo!", Tipo::Error);
    // 3. species key by its code
    {
        // The code is what the user chose, so the key is looked up again from it and any key
        // already in the row is replaced. Otherwise a changed code could be saved with the key of
        // the former species.
        const db::Value chave = BuscaCampo("orbek_fin.especie_titulo", "sequencial_especie_titulo", "codigo_especie", "",
                                           t["CODIGO_ESPECIE"].value());
        if (chave.isNullOrEmpty())
            recusaTitulo("Espécie de título não cadastrada: " + t["CODIGO_ESPECIE"].asString() + ".", Tipo::Error,
                         FocoTitulo::Especie);
        t["SEQUENCIAL_ESPECIE_TITULO"].setValue(db::Value(chave.toDouble()));
    }
    // 4. description of the title
    {
        db::Query q;
        // A select without a from clause returns exactly one row, so the result is read without an
        // IsEmpty test. The text is cut to 40 characters.
        abreRegra(q, {"select substr(orbek_fin.descricao_titulo(:CHAVE::double precision), 1, 40) as descricao"},
                  {{"CHAVE", t["SEQUENCIAL_TITULO_PAGAR"].value()}});
        t["FAVORECIDO"].setValue(q["DESCRICAO"].value());
    }
    const std::string origem = t["ORIGEM"].asString();
    // 5. enrolment of an academic title
    if (origem == "C") {
        const QString doc = QString::fromStdString(t["DOCUMENTO"].asString()).trimmed();
        bool inteiro = false;
        // The whole trimmed text must be a number: " 123 " passes, while "12A" and an empty
        // document clear the flag and are refused.
        const qlonglong matricula = doc.toLongLong(&inteiro);
        if (!inteiro)
            recusaTitulo("'" + doc.toStdString() + "' não é um número de matrícula válido!", Tipo::Error);
        db::Query q;
        // The enrolment has no company of its own in this query; it is reached through the grade
        // and its course. An enrolment number that does not exist also finds no row and gets the
        // same message.
        abreRegra(q,
                  {"select 1 from orbek_acad.matricula m",
                   "  join orbek_acad.serie s on s.id_serie = m.id_serie",
                   "  join orbek_acad.curso c on c.id_curso = s.id_curso",
                   " where m.numero_matricula = :MATRICULA::double precision and c.codigo_empresa = :EMPRESA::double precision"},
                  {{"MATRICULA", db::Value(static_cast<double>(matricula))}, {"EMPRESA", t["CODIGO_EMPRESA"].value()}});
        if (q.IsEmpty()) recusaTitulo("A matrícula informada não pertence a mesma empresa do título!", Tipo::Error);
    }
    // 6. days from emission to due date of a title with a cost split
    if (CustoComLinhas) {
        db::Query q;
        abreRegra(q, {"select coalesce(dias_vencimento_futuro_pagar, 0) as dias from orbek_fin.parametros",
                      " where codigo_empresa = :EMPRESA::double precision"},
                  {{"EMPRESA", t["CODIGO_EMPRESA_LOCAL"].value()}});
        // No parameter row, a null setting and 0 all mean that there is no limit. The setting is
        // that of the local company, not of the title's company.
        const double dias = q.IsEmpty() ? 0 : q["DIAS"].asFloat();
        if (dias > 0 && !t["DATA_EMISSAO"].isNull() && !t["DATA_VENCIMENTO"].isNull()) {
            // Counts whole days, ignoring times. With a limit of 30 and emission on 01/03, a due
            // date of 31/03 is 30 days and passes; 01/04 is 31 days and is refused.
            const double prazo = t["DATA_VENCIMENTO"].asDateTime().date().serial() - t["DATA_EMISSAO"].asDateTime().date().serial();
            if (prazo > dias)
                recusaTitulo("Data vencimento maior que " + q["DIAS"].asString() + " dias!", Tipo::Information);
        }
    }
    // 7. supplier and its entity active
    {
        db::Query q;
        abreRegra(q, {"select situacao, id_entidade from orbek_mat.fornecedor where codigo_fornecedor = :F::double precision"},
                  {{"F", t["CODIGO_FORNECEDOR"].value()}});
        // A supplier code that finds no row is not refused by this step; step 2 has already
        // required a supplier name.
        if (!q.IsEmpty()) {
            if (q["SITUACAO"].asString() == "I") recusaTitulo("ATENÇÃO: Este fornecedor está inativo !", Tipo::Error);
            if (EntidadeAtiva(q["ID_ENTIDADE"].asFloat()) != 1)
                recusaTitulo("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                             Tipo::Error);
        }
    }
    // 8. contract of a contract title without exchange contract
    if (origem == "T" && t["CONTRATO_CAMBIO"].asFloat() == 0 && vazioOuZero(t["ID_CONTRATO_CAMBIO"])) {
        // Reached only when neither exchange-contract field is filled. The contract must be
        // present before its supplier is compared, so that the user gets the message that fits.
        if (vazioOuZero(t["ID_CONTRATO"])) recusaTitulo("É necessário informar o contrato !", Tipo::Warning);
        if (!ContratoDoFornecedor(t["ID_CONTRATO"].value(), t["CODIGO_FORNECEDOR"].value()))
            recusaTitulo("Este contrato não pertence a este fornecedor !", Tipo::Warning);
    }
    // 9. rebates
    {
        db::Query q;
        // The rebate is rebuilt from the title's occurrences, so a value typed into the row is
        // overwritten. The sum returns one row even without occurrences, and coalesce turns its
        // null into 0.
        abreRegra(q,
                  {"select coalesce(sum(orbek_fin.complemento_numero(h.complemento)), 0) as abatimento",
                   "  from orbek_fin.historico_ocorrencia h",
                   "  join orbek_fin.ocorrencia_pagar o on o.id_ocorrencia_pagar = h.id_ocorrencia_pagar",
                   " where h.sequencial_titulo_pagar = :CHAVE::double precision and o.tipo_complemento = 'N'",
                   "   and o.campo_modificacao = 'A' and o.tipo_modificacao = 'A' and o.atualiza_titulo = 1"},
                  {{"CHAVE", t["SEQUENCIAL_TITULO_PAGAR"].value()}});
        t["ABATIMENTO"].setAsFloat(q["ABATIMENTO"].asFloat());
    }
    // 10. companies of the user
    {
        db::Query q;
        // Both answers come in a single row that exists in any case. A null company equals nothing
        // in SQL, so it is refused like a company that is not permitted.
        abreRegra(q,
                  {"select exists (select 1 from orbek.empresas_permitidas where codigo_empresa = :E::double precision) as empresa,",
                   "       exists (select 1 from orbek.empresas_permitidas where codigo_empresa = :L::double precision) as local"},
                  {{"E", t["CODIGO_EMPRESA"].value()}, {"L", t["CODIGO_EMPRESA_LOCAL"].value()}});
        if (!q["EMPRESA"].asBoolean()) recusaTitulo("Empresa não permitida para este usuário! ", Tipo::Error);
        if (!q["LOCAL"].asBoolean()) recusaTitulo("Local de Cobrança não permitido para este usuário! ", Tipo::Error);
    }
    // 11. discount without limit date
    if (t["DESCONTO"].asFloat() != 0 && t["DATA_DESCONTO"].isNull())
        recusaTitulo("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!",
                     Tipo::Error, FocoTitulo::DataDesconto);
    // 12. species allowed to the user
    {
        db::Query q;
        abreRegra(q, {"select 1 from orbek_fin.especie_titulo_usuario",
                      " where id_especie_titulo = :E::double precision and usuario = upper(trim(:U::varchar))"},
                  {{"E", t["SEQUENCIAL_ESPECIE_TITULO"].value()}, {"U", db::Value(usuarioRegra())}});
        if (q.IsEmpty())
            recusaTitulo("Espécie de título não permitida para o usuário! Por favor, verifique!", Tipo::Error,
                         FocoTitulo::Especie);
    }
    // 13. discount kind
    t["TIPO_DESCONTO"].setAsString(t["DESC_TIPO_DESCONTO"].asString() == "%" ? "P" : "V");
    // 14. emission-date window
    const int dias = DiasEmissaoTituloAvulso();
    if (DataEmissaoControlada(t, dias)) ValidaDataEmissao(t, dias, Hoje);
    // 15. payee account
    if (vazioOuZero(t["CODIGO_FAVORECIDO"])) {
        t["ID_CONTA_CORRENTE_ENTIDADE"].clear();
    } else {
        db::Query q;
        // The account must belong to the supplier's entity and name the payee's entity as its
        // beneficiary. When several match, the lowest key is taken, for example 12 out of 12 and
        // 40. When none matches, min gives null and the field ends up empty without a refusal.
        abreRegra(q,
                  {"select min(c.id_conta_corrente_entidade) as conta",
                   "  from orbek_fin.conta_corrente_entidade c",
                   "  join orbek_mat.fornecedor f on f.id_entidade = c.id_entidade",
                   "  join orbek_mat.fornecedor fv on fv.id_entidade = c.id_entidade_favorecido",
                   " where f.codigo_fornecedor = :F::double precision and fv.codigo_fornecedor = :FAV::double precision"},
                  {{"F", t["CODIGO_FORNECEDOR"].value()}, {"FAV", t["CODIGO_FAVORECIDO"].value()}});
        t["ID_CONTA_CORRENTE_ENTIDADE"].setValue(q["CONTA"].value());
    }
    // 16. payee of an approved title
    if (t.State() == db::DataSetState::Edit) {
        const db::Field& fav = t["CODIGO_FAVORECIDO"];
        // Only a real change of payee matters, so other fields of an approved title do not fail
        // this step. Comparing with the old value makes sense only in an edit; an inserted title
        // has no earlier payee.
        if (!(fav.value() == fav.oldValue())) {
            db::Query q;
            // The status is read from the database because the row may have been loaded before the
            // title was approved.
            abreRegra(q, {"select situacao_aprovacao from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :CHAVE::double precision"},
                      {{"CHAVE", t["SEQUENCIAL_TITULO_PAGAR"].value()}});
            if (!q.IsEmpty() && q["SITUACAO_APROVACAO"].asString() == "A")
                recusaTitulo("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
                             "processo de aprovação!",
                             Tipo::Error);
        }
    }
}

// A contract without a supplier is accepted for any supplier; one with a supplier must match
// exactly. An unknown contract, or one of a type outside the three listed, gives false.
bool ContratoDoFornecedor(const db::Value& Contrato, const db::Value& Fornecedor) {
    db::Query q;
    abreRegra(q,
              {"select 1 from orbek_fin.contrato c join orbek_fin.tipo_contrato tc on tc.id_tipo_contrato = c.id_tipo_contrato",
               " where c.id_contrato = :CONTRATO::double precision and tc.tipo in ('FO', 'DP', 'CG')",
               "   and (c.codigo_fornecedor is null or c.codigo_fornecedor = :F::double precision)"},
              {{"CONTRATO", Contrato}, {"F", Fornecedor}});
    return !q.IsEmpty();
}

ItensOrigemTitulo ItensOrigem(const std::string& Origem, bool UtilizaAcademico, bool AdiantamentoFornecedorDetalhe) {
    ItensOrigemTitulo r;
    // For this origin the function returns early, so the two settings have no effect on the
    // result.
    if (Origem == "O") {
        r.Todos = false;
        return r;
    }
    // M, T, A, D, P, C, O, L
    if (!UtilizaAcademico) r.Habilitado[5] = r.Habilitado[6] = false;
    else r.Habilitado[6] = r.Habilitado[7] = false;
    // Position 2 is A in the order above, counted from 0. Position 6 (O) is off in both branches;
    // the academic setting decides whether C (5) or L (7) is switched off with it.
    r.Habilitado[2] = AdiantamentoFornecedorDetalhe;
    return r;
}

// The origin rule holds only for a deletion asked from the screen; with ModoTela false, a title of
// those origins goes straight on to the approval rules.
void ChecaExclusaoTituloPagar(db::DataSet& t, bool ModoTela) {
    const std::string origem = t["ORIGEM"].asString();
    if (ModoTela && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
        recusaTitulo("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
                     "Conversão por suas respectivas Telas!",
                     Tipo::Information);
    // With the setting at anything other than 1, recorded approvals do not block the deletion.
    if (LeConfiguracao("APROVACAO_PAGAMENTO").toDouble() != 1) return;
    db::Query q;
    // Counts recorded entries rather than reading the current status, so a single entry of a kind
    // is enough to block. A title with one V and one A gets the approved message, because A is
    // tested first. Without entries the counts are 0 and the deletion may go on.
    abreRegra(q,
              {"select count(*) filter (where tipo = 'A') as a, count(*) filter (where tipo = 'V') as v,",
               "       count(*) filter (where tipo = 'R') as r",
               "  from orbek_fin.titulo_pagar_aprovacao where sequencial_titulo_pagar = :CHAVE::double precision"},
              {{"CHAVE", t["SEQUENCIAL_TITULO_PAGAR"].value()}});
    if (q["A"].asFloat() > 0) recusaTitulo("Atenção! Não é permitido excluir um título já aprovado!", Tipo::Information);
    if (q["V"].asFloat() > 0) recusaTitulo("Atenção! Não é permitido excluir um título já vistado!", Tipo::Information);
    if (q["R"].asFloat() > 0) recusaTitulo("Atenção! Não é permitido excluir um título reprovado!", Tipo::Information);
}

// Uses the row's current values, so the moment of the call decides whether the text shows the
// title before or after the change.
std::string RemarkAlteracaoTitulo(db::DataSet& t) {
    return "Chave: " + t["SEQUENCIAL_TITULO_PAGAR"].asString() + "; Emissao: " + dataCurta(t["DATA_EMISSAO"].value()) +
           "; Vencimento: " + dataCurta(t["DATA_VENCIMENTO"].value()) + "; Valor: " + valorRemark(t["VALOR"]) +
           "; Baixa: " + dataCurta(t["DATA_BAIXA"].value()) + "; Valor Pago: " + valorRemark(t["VALOR_PAGO"]) +
           "; Local de cobrança: " + t["CODIGO_EMPRESA_LOCAL"].asString();
}

// Must be called while the row still holds the title. Unlike the remark of a change, it starts
// with the title number and leaves out the local company.
std::string RemarkExclusaoTitulo(db::DataSet& t) {
    return "Número: " + t["NUMERO_TITULO"].asString() + "; Chave: " + t["SEQUENCIAL_TITULO_PAGAR"].asString() +
           "; Emissao: " + dataCurta(t["DATA_EMISSAO"].value()) + "; Vencimento: " + dataCurta(t["DATA_VENCIMENTO"].value()) +
           "; Valor: " + valorRemark(t["VALOR"]) + "; Baixa: " + dataCurta(t["DATA_BAIXA"].value()) +
           "; Valor Pago: " + valorRemark(t["VALOR_PAGO"]);
}

} // namespace orbek
