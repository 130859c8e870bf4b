/*
 * Builds the SQL that lists and writes stand-alone outgoing notes, works out their species, series
 * and number, and checks and saves them. Choosing a category leads through
 * NumeradorNotaAvulsa::Numera to one of the two ValidarCategoria functions, and AplicaNumeracao
 * copies the result into the note. On save, GravaNotaAvulsa may read the number again under a
 * lock, using the criterion kept from that choice, and then runs the numbered checks, which also
 * correct fields. The list query depends on ListaSituacoesNotaAvulsa having filled selection list
 * 0 first. Several steps throw unless a transaction is already open.
 */
#include "outgoing/nota_avulsa_regras.h"

#include "frame/numeracao_nota.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "frame/u_orbek_clausula_in.h"
#include "outgoing/campos_nota.h"
#include "platform/db/transacao.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace orbek {

namespace {

using Par = ParametrosConsulta::value_type;

void abre(db::Query& q, const std::string& Sql, const ParametrosConsulta& Params) { AbreConsulta(q, Sql, Params); }

using campos_nota::apara;
using campos_nota::numero;
using campos_nota::texto;
using campos_nota::vazio;

// A null setting becomes an empty string, so callers can ask calculo.empty() without telling a
// missing value from a blank one.
std::string configuracaoTexto(const char* Coluna) {
    const db::Value v = LeConfiguracao(Coluna);
    return v.isNull() ? std::string() : v.toString();
}

// The company may have no parameters row, so callers must test IsEmpty() before they read a
// column.
void leParametros(db::Query& q, double Empresa) {
    abre(q, "select p.* from orbek_ven.parametros p where p.codigo_empresa = :empresa::double precision",
         {{"empresa", Empresa}});
}

// The presence of Serie picks the database overload: with it, type, series and species are all
// sent, and a null Especie goes as an empty string. Without Serie the two-argument form is called
// and Especie is ignored.
double geraNumeroNfe(db::Database& Banco, double Empresa, const std::string& Tipo, const std::string* Serie,
                     const std::string* Especie) {
    db::Query q(Banco);
    if (Serie)
        abre(q, "select orbek_mat.gerar_numero_nfe(:empresa::double precision, :tipo::varchar, :serie::varchar,"
                " :especie::varchar) as numero_nota",
             {{"empresa", Empresa}, {"tipo", Tipo}, {"serie", *Serie}, {"especie", Especie ? *Especie : std::string()}});
    else
        abre(q, "select orbek_mat.gerar_numero_nfe(:empresa::double precision, :tipo::varchar) as numero_nota",
             {{"empresa", Empresa}, {"tipo", Tipo}});
    return q.FieldByName("NUMERO_NOTA").asFloat();
}

} // namespace

// ---- Note query ----

void LeCategoriaPedido(db::Query& q, const db::Value& Categoria) {
    // A null category matches no row, because an SQL comparison with null is not true. Callers
    // therefore treat "no category" and "unknown category" alike through IsEmpty().
    AbreConsulta(q, "select c.* from orbek_ven.categoria_pedido c"
                    " where c.sequencial_categoria_pedido = :categoria::double precision",
                 {{"categoria", Categoria}});
}

namespace {
// The state a note goes to: the supplier's when it has one with a CNPJ, else the client's (CL the
// client, FO the supplier, EF the supplier's entity).
const char* const kUFClienteFornecedor =
    "CASE WHEN FO.CODIGO_FORNECEDOR IS NOT NULL AND EF.CPF_CNPJ IS NOT NULL THEN EF.UF ELSE CL.UF END";
// These joins refer to the note by the alias NOTA_SAIDA and supply the CL, FO and EF that the CASE
// above reads, so a query that uses one needs the other and must keep that alias. They are left
// joins so that a note with only a client, or only a supplier, still appears.
const char* const kJuncaoClienteFornecedor =
    "  LEFT JOIN ORBEK_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"
    "  LEFT JOIN ORBEK_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NOTA_SAIDA.CODIGO_FORNECEDOR"
    "  LEFT JOIN ORBEK_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = FO.ID_ENTIDADE";
} // namespace

// Reads the stored note, so a note that is still being inserted gives no row. A stored note gives
// one row, whose state is null when the chosen party has none.
std::string SqlUFNotaAvulsa() {
    return std::string("SELECT ") + kUFClienteFornecedor + " AS UF_CLIENTE_FORNECEDOR FROM ORBEK_MAT.NOTA_SAIDA NOTA_SAIDA" +
           kJuncaoClienteFornecedor + " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA::double precision";
}

// The query is nested because SITUACAO_NOTA is computed: a WHERE clause cannot use an alias of its
// own SELECT, so the filter sits one level up. A note with no stored situation shows 'D' when it
// has at least one divergence and 'P' when it has none, since MAX over no rows gives null and NVL
// turns that into 'P'.
std::string SqlNotaAvulsa() {
    // A null start or end date leaves that side of the period open, and both limits are inclusive.
    // INDICE and EMPRESA are inner joins, so a note whose currency or company is not found drops
    // out of the list; the other joins keep it with null columns. The ORIGEM = 'M' test matches
    // the value DefaultsNotaAvulsa writes, without which a new note would not be listed.
    return "SELECT /*PRG #4486*/ T.* FROM ("
           " SELECT NOTA_SAIDA.*,"
           "  DECODE(NOTA_SAIDA.SITUACAO, NULL, NVL((SELECT MAX('D') FROM ORBEK_MAT.NOTA_SAIDA_DIVERGENCIA DV"
           "    WHERE DV.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 'P'), NOTA_SAIDA.SITUACAO) AS SITUACAO_NOTA,"
           "  SUBSTR(NOTA_SAIDA.OBSERVACOES_CORPO, 1, 250) AS OBS_CORPO,"
           "  CL.NOME_CLIENTE AS RAZAO_SOCIAL_CLIENTE, CL.CGC AS CGC_CLIENTE, CL.UF AS ESTADO_CLIENTE,"
           "  CL.ENDERECO || ' ' || CL.NUMERO AS ENDERECO_CLIENTE, CL.CIDADE AS CIDADE_CLIENTE,"
           "  CL.BAIRRO AS BAIRRO_CLIENTE, CL.CEP AS CEP_CLIENTE, CL.INSCRICAO_ESTADUAL AS INSCRICAO_CLIENTE,"
           "  CL.ENDERECO_COBRANCA AS ENDERECO_COBRANCA_CLIENTE, CL.CEP_COBRANCA AS CEP_COBRANCA_CLIENTE,"
           "  CL.SUFRAMA, CL.DATA_VALIDADE_SUFRAMA, CL.ORGAO_PUBLICO,"
           "  " + std::string(kUFClienteFornecedor) + " AS UF_CLIENTE_FORNECEDOR,"
           "  NVL(NOTA_SAIDA.ID_CUPOM, 0) AS NOTA_PDV, PV.CODIGO_PDV, PV.NOME_PDV,"
           "  CP.OPERACAO, CP.DESCRICAO AS DESCRICAO_CATEGORIA, CP.NOTA_COMPLEMENTO, CP.NFE_PRODUTOR_RURAL,"
           "  TR.RAZAO_SOCIAL AS RAZAO_SOCIAL_TRANSPORTADORA,"
           "  PR.DESCRICAO,"
           "  CO.CODIGO_CONDICAO_PAGAMENTO, CO.DESCRICAO AS DESCRICAO_CONDICAO_PAGAMENTO,"
           "  EC.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA,"
           "  PE.NUMERO_PEDIDO, PE.DATA_EMISSAO AS EMISSAO_PEDIDO,"
           "  IX.DESCRICAO AS DESCRICAO_INDICE,"
           "  EM.UF AS UF_EMPRESA, NVL(EM.INCIDE_ISS, 0) AS INCIDE_ISS, EM.RAMO_ATIVIDADE,"
           "  (SELECT COUNT(*) FROM ORBEK_MAT.TRANSFERENCIA TF"
           "    WHERE TF.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) AS TRANSFERENCIA,"
           "  RF.NOTA_SAIDA AS NUMERO_NOTA_REFERENCIADA, RF.ESPECIE AS ESPECIE_REFERENCIADA,"
           "  RF.SERIE AS SERIE_REFERENCIADA, RF.DATA_EMISSAO AS DATA_EMISSAO_REFERENCIADA,"
           "  SUBSTR(CASE WHEN NF.SITUACAO IS NOT NULL AND NF.EMITENTE = 0"
           "              THEN ORBEK_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF')"
           "              ELSE ORBEK_NFE.DESCRICAO_SITUACAO(NOTA_SAIDA.SITUACAO, 'NS') END, 1, 255) AS DESC_SITUACAO,"
           "  CASE WHEN NF.SITUACAO IS NOT NULL AND NF.EMITENTE = 0"
           "       THEN ORBEK_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)) ELSE '' END AS DESC_FORMA_EMISSAO,"
           "  CASE WHEN MN.ID_MODELO_DOCUMENTO_EFD IS NOT NULL THEN MN.CODIGO ELSE MC.CODIGO END AS MODELO_DOCUMENTO,"
           "  CASE WHEN MN.ID_MODELO_DOCUMENTO_EFD IS NOT NULL THEN MN.VALIDA_CFOP ELSE MC.VALIDA_CFOP END AS VALIDA_CFOP,"
           "  NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY hh:mm') AS CRIACAO,"
           "  AT.DESCRICAO AS DESCRICAO_COD_ATIVIDADE, PO.DESCRICAO AS DESC_PORTO"
           " FROM ORBEK_MAT.NOTA_SAIDA NOTA_SAIDA"
           + kJuncaoClienteFornecedor +
           "  LEFT JOIN ORBEK_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO"
           "  LEFT JOIN ORBEK_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD"
           "  LEFT JOIN ORBEK_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA"
           "  LEFT JOIN ORBEK_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NOTA_SAIDA.ID_PROPRIEDADE_RURAL"
           "  LEFT JOIN ORBEK_VEN.CONDICAO_PAGAMENTO CO ON CO.SEQUENCIAL_CONDICAO_PAGAMENTO = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO"
           "  LEFT JOIN ORBEK_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NOTA_SAIDA.ID_ESPECIE_COBRANCA"
           "  LEFT JOIN ORBEK_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO"
           "  JOIN ORBEK_FIN.INDICE IX ON IX.CODIGO_INDICE = NOTA_SAIDA.CODIGO_INDICE"
           "  JOIN ORBEK_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA"
           "  LEFT JOIN ORBEK_MAT.NOTA_SAIDA RF ON RF.ID_NOTA_FISCAL = NOTA_SAIDA.ID_NOTA_FISCAL_REFERENCIA"
           "  LEFT JOIN ORBEK_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NOTA_SAIDA.ID_NOTA_FISCAL"
           "  LEFT JOIN ORBEK_FIS.MODELO_DOCUMENTO_EFD MN ON MN.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD"
           "  LEFT JOIN ORBEK_FIN.PDV PV ON PV.SEQUENCIAL_PDV = NOTA_SAIDA.SEQUENCIAL_PDV"
           "  LEFT JOIN ORBEK_MAT.CODIGO_ATIVIDADE AT ON AT.CODIGO_ATIVIDADE = NOTA_SAIDA.CODIGO_ATIVIDADE_SERVICO"
           "  LEFT JOIN ORBEK_VEN.PORTO PO ON PO.SEQUENCIAL_PORTO = NOTA_SAIDA.SEQUENCIAL_PORTO"
           " WHERE NOTA_SAIDA.ORIGEM = 'M'"
           "   AND NOTA_SAIDA.CODIGO_EMPRESA = :EMPRESA::double precision"
           "   AND (:DATA_INICIAL::timestamp IS NULL OR NOTA_SAIDA.DATA_EMISSAO >= :DATA_INICIAL::timestamp)"
           "   AND (:DATA_FINAL::timestamp IS NULL OR NOTA_SAIDA.DATA_EMISSAO <= :DATA_FINAL::timestamp)"
           ") T"
           " WHERE T.SITUACAO_NOTA IN (SELECT CARACTER FROM ORBEK.CLAUSULA_IN WHERE CHAVE = 0)"
           " ORDER BY T.DATA_EMISSAO DESC, NOTA_SAIDA DESC";
}

// Wraps the list query instead of replacing it, so the columns stay identical to the list's. The
// inner filters still apply: the company and dates must be bound too, and a note outside the
// chosen period or situations comes back as no row.
std::string SqlNotaAvulsaUmaNota(const std::string& SqlLista) {
    return "select * from (" + SqlLista + ") x where sequencial_nota_saida = :sequencial_nota_saida::double precision";
}

namespace {
// The written columns of a note (the key only on insert).
const char* const kColunasNota[] = {
    "SEQUENCIAL_LANCAMENTO", "NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "CODIGO_FORNECEDOR", "CODIGO_EMPRESA", "ESPECIE",
    "SERIE", "DATA_SAIDA", "DATA_EMISSAO", "TOTAL_PRODUTOS", "VALOR_TOTAL", "OBSERVACOES", "DESCONTO", "FRETE",
    "DESPESAS_ACESSORIAS", "OBSERVACOES_LIVROS_FISCAIS", "OBSERVACOES_CORPO", "OBSERVACOES_ADICIONAIS",
    "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "SITUACAO", "PRORROGACAO_VENCIMENTO", "SEQUENCIAL_ROMANEIO",
    "TIPO_FRETE", "SEQUENCIAL_TIPO_TRANSFERENCIA", "NUMERO_LIVROS", "CODIGO_CLIENTE", "CODIGO_EMPRESA_ORIGEM",
    "SEQUENCIAL_DISPLAY", "DATA_CANCELAMENTO", "SEQUENCIAL_TRANSPORTADORA", "USUARIO_CANCELAMENTO",
    "SEQUENCIAL_CATEGORIA_PEDIDO", "PESO_BRUTO", "PESO_LIQUIDO", "ORIGEM", "PLACA_VEICULO", "ID_PROPRIEDADE_RURAL",
    "NOTA_MANUAL", "VALOR_IPI", "ALIQUOTA_FRETE", "ID_ESPECIE_COBRANCA", "SEQUENCIAL_CONDICAO_PAGAMENTO",
    "SELO_FISCAL", "UF", "NUMERO_COMPLEMENTO", "CODIGO_INDICE", "UF_PLACA", "ID_NOTA_FISCAL_REFERENCIA",
    "SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CHAVE_ACESSO_NFE",
    "CODIGO_ATIVIDADE_SERVICO", "ID_PESAGEM", "FINALIDADE_EMISSAO", "DESCONTO_VALOR", "SEQUENCIAL_PORTO"};

// Gives the value expression for a column in both the INSERT and the UPDATE, so the two cannot
// disagree. The two columns named here store 0 in place of null; the cast gives the parameter a
// type that NVL can resolve.
std::string valorColuna(const std::string& c) {
    if (c == "PRORROGACAO_VENCIMENTO" || c == "VALOR_IPI") return "NVL(:" + c + "::double precision, 0)";
    return ":" + c;
}
} // namespace

// Builds the three statements from one column list, so a column added to kColunasNota is inserted,
// updated and also watched by NotaAvulsaAlterada. Its name must exist as a field of the note,
// because the parameters carry the column names.
void PreparaUpdNotaSaida(db::UpdateSQL& Upd) {
    std::string colunas = "SEQUENCIAL_NOTA_SAIDA", valores = ":SEQUENCIAL_NOTA_SAIDA", sets;
    for (const char* c : kColunasNota) {
        colunas += std::string(", ") + c;
        valores += ", " + valorColuna(c);
        // The first assignment has no comma before it, unlike the two lists above, which already
        // start with the key. For SERIE this adds "SERIE = :SERIE", and for VALOR_IPI "VALOR_IPI =
        // NVL(:VALOR_IPI::double precision, 0)".
        sets += std::string(sets.empty() ? "" : ", ") + c + " = " + valorColuna(c);
    }
    Upd.InsertSQL().setText("INSERT /*PRG #4486*/ INTO ORBEK_MAT.NOTA_SAIDA (" + colunas + ") VALUES (" + valores + ")");
    // The row is found by the key's old value, and the key itself is not among the assigned
    // columns, so an update cannot move a note to another key.
    Upd.ModifySQL().setText("UPDATE /*PRG #4486*/ ORBEK_MAT.NOTA_SAIDA SET " + sets +
                            " WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
    Upd.DeleteSQL().setText("DELETE /*PRG #4486*/ FROM ORBEK_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
}

// Compares the written columns alone, so a change in a joined column such as the client's name
// does not count as a change to the note. A new row counts as changed even before anything is
// typed, and columns the dataset lacks are skipped.
bool NotaAvulsaAlterada(const db::DataSet& Nota) {
    if (Nota.State() == db::DataSetState::Insert || Nota.UpdateStatus() == db::RecordStatus::Inserted) return true;
    for (const char* c : kColunasNota)
        if (const db::Field* f = Nota.FindField(c); f && !(f->value() == f->oldValue())) return true;
    return false;
}

void ListaSituacoesNotaAvulsa(const SituacoesNotaAvulsa& s) {
    // The old selection is removed first; otherwise situations unticked since the last search
    // would still match. With no box ticked the list stays empty and SqlNotaAvulsa returns no
    // notes.
    LimpaClausulaIn(0);
    // The letters are compared with the computed SITUACAO_NOTA, not with the stored SITUACAO,
    // which is why 'P' and 'D' can be found although such notes may hold a null there.
    const std::pair<bool, const char*> caixas[] = {{s.Abertas, "P"},   {s.Divergentes, "D"}, {s.EmEmissao, "G"},
                                                   {s.Emitidas, "I"},  {s.Canceladas, "C"},  {s.Denegadas, "R"}};
    for (const auto& [marcada, codigo] : caixas)
        if (marcada) InsereClausulaIn(0, db::Value(std::string(codigo)));
}

void DefaultsNotaAvulsa(db::DataSet& Nota, double Empresa) {
    Nota.FieldByName("ORIGEM").setAsString("M");
    // The key is drawn when the note is started, not when it is saved, so it is already there for
    // the numbering that uses the key as the note's number and for the checks that look the note
    // up by key.
    Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(ProximaSequencia("ORBEK_MAT.SQ_NOTA_SAIDA"));
    // The date comes from the database server, so a wrong clock on the workstation does not date
    // the note; the time of day is cut off.
    const db::DateTime hoje = DataHoraServidor(Nota.database()).date();
    Nota.FieldByName("DATA_SAIDA").setValue(db::Value(hoje));
    Nota.FieldByName("DATA_EMISSAO").setValue(db::Value(hoje));
    Nota.FieldByName("CODIGO_EMPRESA").setAsFloat(Empresa);
    Nota.FieldByName("TIPO_FRETE").setAsString("C");
    Nota.FieldByName("FINALIDADE_EMISSAO").setAsString("1");
    // The stored situation stays null while the displayed one is 'P', the same pair SqlNotaAvulsa
    // produces for a saved note without divergences.
    Nota.FieldByName("SITUACAO").clear();
    Nota.FieldByName("SITUACAO_NOTA").setAsString("P");
    for (const char* c : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "PESO_LIQUIDO", "PESO_BRUTO", "NOTA_MANUAL", "ALIQUOTA_FRETE",
                          "NOTA_PDV", "NFE_PRODUTOR_RURAL"})
        Nota.FieldByName(c).setAsFloat(0);
    // When the setting is null the field stays null too, and step 4 of the checks refuses the note
    // until a currency is chosen.
    Nota.FieldByName("CODIGO_INDICE").setValue(LeConfiguracao("MOEDA_NACIONAL"));
}

// Decides from the stored SITUACAO. An issued note ('I') can be changed, but deleted only if
// NOTA_MANUAL is 1; a cancelled or denied one ('C', 'R') allows neither. Any other value, null
// included, allows both, so a divergent note is treated like an open one.
BotoesNotaAvulsa BotoesParaNota(db::DataSet& Nota) {
    BotoesNotaAvulsa b;
    b.Altera = true;
    const std::string s = texto(Nota, "SITUACAO");
    if (s == "I") {
        b.Exclui = numero(Nota, "NOTA_MANUAL") == 1;
    } else if (s == "C" || s == "R") {
        b.Altera = false;
        b.Exclui = false;
    } else {
        b.Exclui = true;
    }
    return b;
}

// ---- Numbering ----

namespace {

// The database's numbering of the company's notes (pkg_nota_saida.numero_nota_avulsa); with Trava
// the series lock is held until the save's transaction ends.
double numeroNotaAvulsa(db::Database& Banco, const CriterioMaiorMaisUm& c, bool Trava) {
    db::Query q(Banco);
    // An unset species or series is sent as a null value, while a set one is sent as its text. The
    // three flags travel as the words true and false and are cast to boolean in the SQL.
    abre(q, "select pkg_nota_saida.numero_nota_avulsa(:empresa::double precision, :especie::varchar, :serie::varchar,"
            " :exata::boolean, :entrada::boolean, :trava::boolean) as numero",
         {{"empresa", c.Empresa},
          {"especie", c.Especie ? db::Value(*c.Especie) : db::Value()},
          {"serie", c.Serie ? db::Value(*c.Serie) : db::Value()},
          {"exata", std::string(c.EspecieExata ? "true" : "false")},
          {"entrada", std::string(c.EntradaFiltrada ? "true" : "false")},
          {"trava", std::string(Trava ? "true" : "false")}});
    return q.FieldByName("NUMERO").asFloat();
}

} // namespace

// Reads without the lock, so the result is a proposal: two users can be shown the same number.
// GravaNotaAvulsa reads it again with the lock, which is why callers must keep the criterion along
// with the number.
double MaiorMaisUm(db::Database& Banco, const CriterioMaiorMaisUm& c) { return numeroNotaAvulsa(Banco, c, false); }

// For categories whose documents have no fiscal validity. Species and series come from the
// category row, and both are empty when there is no such row. The same pair goes into the
// criterion, so the number is counted within exactly what the note will show. Forma is left at its
// initial value.
NumeracaoNotaAvulsa ValidarCategoria_SemValidacao(db::Database& Banco, double Categoria, double Empresa) {
    db::Query cat(Banco);
    LeCategoriaPedido(cat, db::Value(Categoria));
    NumeracaoNotaAvulsa r;
    r.Especie = cat.IsEmpty() ? std::string() : cat["ESPECIE"].asString();
    r.Serie = cat.IsEmpty() ? std::string() : cat["SERIE"].asString();
    r.Criterio.Empresa = Empresa;
    r.Criterio.Especie = r.Especie;
    r.Criterio.Serie = r.Serie;
    r.Numero = MaiorMaisUm(Banco, r.Criterio);
    return r;
}

// Tries the sources in a fixed order and returns at the first that applies: the category's own
// series, the electronic generator, the note's key, and last the highest number plus one. Moving a
// branch changes which rule wins; for instance, a category with its own series is numbered by the
// generator even if UtilizaNfe is 0.
NumeracaoNotaAvulsa ValidarCategoria_ComValidacao(db::Database& Banco, double Categoria, double Empresa,
                                                  double SequencialNota, const ContextoNotaAvulsa& Contexto) {
    db::Query par(Banco), cat(Banco);
    leParametros(par, Empresa);
    LeCategoriaPedido(cat, db::Value(Categoria));
    // Reads a parameter as text, giving an empty string when the company has no parameters row, so
    // the lines below need not test for it.
    auto p = [&](const char* c) { return par.IsEmpty() ? std::string() : par[c].asString(); };
    NumeracaoNotaAvulsa r;
    // The electronic counter is asked with the type the step below would pass: a producer
    // category's notes are 'NSP', any other 'NS'.
    const std::string tipoNota = Contexto.NfeProdutorRural == 1 ? "NSP" : "NS";
    // An electronic service note skips this branch even if its category has a specific series,
    // because it takes its species, and further down its series, from the NFSE parameters.
    if (Contexto.NotaServicoEletronica == 0 && !cat.IsEmpty() && cat["UTILIZA_SERIE_ESPECIFICA"].asFloat() == 1) {
        r.Forma = NumeracaoNotaAvulsa::Modo::GeradorNfe;
        r.Especie = cat["ESPECIE_ESPECIFICA"].asString();
        r.Serie = cat["SERIE_ESPECIFICA"].asString();
        r.Numero = geraNumeroNfe(Banco, Empresa, tipoNota, &r.Serie, &r.Especie);
        return r;
    }
    r.Especie = p(Contexto.NotaServicoEletronica == 1 ? "ESPECIE_NFSE" : "ESPECIE");
    const std::string calculo = configuracaoTexto("CALCULO_FATURAMENTO");
    const std::string ramo = RamoAtividade(Empresa);
    // Tells whether the series must come from the sales parameters. With an empty calculo it does
    // when UtilizaNfe is 0, or when it is 1 and TipoAmbiente is 2. With UtilizaNfe 1 and
    // TipoAmbiente 1 it does not, unless the activity is FRIG or SOAP, so a missing series is not
    // refused here.
    const bool serieDosParametros =
        ramo == "FRIG" || ramo == "SOAP" ||
        (calculo.empty() && (Contexto.UtilizaNfe == 0 || (Contexto.UtilizaNfe == 1 && Contexto.TipoAmbiente == 2)));
    if (serieDosParametros) {
        // Refuses before any number is requested, so a company without a series does not call the
        // generator. A service note passes, since its series is held in SERIE_NFSE.
        if ((par.IsEmpty() || par["SERIE"].isNull()) && Contexto.NotaServicoEletronica == 0)
            throw RecusaNotaAvulsa(4, TipoRecusaNota::Erro,
                                   "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                   "Faturamento, para a empresa " + db::formatFloat(Empresa) + ".");
        r.Serie = p("SERIE");
    }
    if (Contexto.UtilizaNfe == 1) {
        r.Forma = NumeracaoNotaAvulsa::Modo::GeradorNfe;
        const bool servico = Contexto.NotaServicoEletronica == 1;
        // The null series selects the two-argument generator, so the series does not take part in
        // the numbering. The series set on the next line replaces any read above.
        r.Numero = geraNumeroNfe(Banco, Empresa, servico ? "NFS" : tipoNota, nullptr, nullptr);
        r.Serie = p(servico ? "SERIE_NFSE" : "SERIE");
        return r;
    }
    // The note's own key serves as its number, so nothing is counted. calculo is not empty here,
    // hence Serie is filled only for FRIG and SOAP and is otherwise left blank.
    if (calculo == "METODO_A" || calculo == "METODO_I") {
        r.Forma = NumeracaoNotaAvulsa::Modo::Sequencial;
        r.Numero = SequencialNota;
        return r;
    }
    r.Criterio.Empresa = Empresa;
    // With numbering control on, the note and the criterion share species and series, and each
    // pair has its own count.
    if (!par.IsEmpty() && par["CONTROLA_NUMERACAO_NOTA"].asFloat() != 0) {
        r.Especie = p("ESPECIE");
        r.Serie = p("SERIE");
        r.Criterio.Especie = r.Especie;
        r.Criterio.Serie = r.Serie;
    } else {
        // Without control the count runs over species 'NF' whatever species the note shows. With
        // calculo METODO_C and an activity other than FRIG or SOAP, the criterion has no series
        // and the note's series is blank; with an empty calculo the count is kept to the
        // parameters' series.
        r.Criterio.Especie = std::string("NF");
        if (ramo == "FRIG" || ramo == "SOAP" || calculo.empty()) r.Criterio.Serie = p("SERIE");
        r.Criterio.EntradaFiltrada = false;
    }
    r.Numero = MaiorMaisUm(Banco, r.Criterio);
    return r;
}

std::optional<NumeracaoNotaAvulsa> RenumeraPorEspecieSerie(db::Database& Banco, double Empresa, const std::string& Especie,
                                                           const std::string& Serie, const std::string& EspecieInicial,
                                                           const std::string& SerieInicial) {
    // An unchanged pair returns nothing, so the caller keeps its number. Starting from NF and
    // series 1, typing series 2 counts within NF and 2, while typing 1 again gives nullopt.
    if (Especie == EspecieInicial && Serie == SerieInicial) return std::nullopt;
    NumeracaoNotaAvulsa r;
    r.Especie = Especie;
    r.Serie = Serie;
    r.Criterio.Empresa = Empresa;
    r.Criterio.Especie = Especie;
    r.Criterio.Serie = Serie;
    // The typed species must match exactly here; the category numberings above leave this flag at
    // its initial value.
    r.Criterio.EspecieExata = true;
    r.Numero = MaiorMaisUm(Banco, r.Criterio);
    return r;
}

// Returns the number alone, with NotaInicial standing in for an unchanged pair. The criterion is
// lost, so a caller that wants the number read again at save time needs the overload that returns
// the whole numbering.
double RenumeraPorEspecieSerie(db::Database& Banco, double Empresa, const std::string& Especie,
                               const std::string& Serie, const std::string& EspecieInicial,
                               const std::string& SerieInicial, double NotaInicial) {
    const auto r = RenumeraPorEspecieSerie(Banco, Empresa, Especie, Serie, EspecieInicial, SerieInicial);
    return r ? r->Numero : NotaInicial;
}

// The three fields belong together: GravaNotaAvulsa compares the note's species and series with
// those of the numbering, and reads the number again only while both still match.
void AplicaNumeracao(db::DataSet& Nota, const NumeracaoNotaAvulsa& n) {
    Nota.FieldByName("ESPECIE").setAsString(n.Especie);
    Nota.FieldByName("SERIE").setAsString(n.Serie);
    Nota.FieldByName("NOTA_SAIDA").setAsFloat(n.Numero);
}

NumeracaoNotaAvulsa NumeradorNotaAvulsa::Numera(db::Database& Banco, double Categoria, double Empresa,
                                                double SequencialNota, const ContextoNotaAvulsa& Contexto) {
    // A generator number is kept when the same category is chosen again, so the database generator
    // is not called a second time for it. The other forms are worked out afresh. The test compares
    // the category alone, not Empresa or Contexto.
    if (categoria_ && *categoria_ == Categoria && ultima_ && ultima_->Forma == NumeracaoNotaAvulsa::Modo::GeradorNfe) {
        renumerada_.reset();
        return *ultima_;
    }
    db::Query cat(Banco);
    LeCategoriaPedido(cat, db::Value(Categoria));
    const bool semValidade = !cat.IsEmpty() && cat["GERA_DOC_SEM_VALIDADE_FISCAL"].asFloat() == 1;
    NumeracaoNotaAvulsa n = semValidade ? ValidarCategoria_SemValidacao(Banco, Categoria, Empresa)
                                        : ValidarCategoria_ComValidacao(Banco, Categoria, Empresa, SequencialNota, Contexto);
    // Stored after the numbering has succeeded: if it is refused, the exception leaves the earlier
    // category and result in place. Both paths clear renumerada_, so choosing a category drops
    // whatever it held.
    categoria_ = Categoria;
    ultima_ = n;
    renumerada_.reset();
    return n;
}

// ---- Checks and save ----

void ChecaNotaAvulsaAntesGravar(db::DataSet& Nota, db::Database& Banco, const ContextoNotaAvulsa& ctx) {
    // Runs the steps in order and stops at the first refusal. Some steps write to the note, and a
    // later refusal does not take those values back here; the save that calls this does. Steps 16
    // and 18 also act on the database and need an open transaction.
    const bool inserindo = Nota.State() == db::DataSetState::Insert;
    // The step number in each refusal matches the numbered comments below, so renumbering one
    // means renumbering the other. The optional field name tells which field the refusal concerns.
    auto erro = [](int passo, const std::string& t, std::string campo = {}) {
        throw RecusaNotaAvulsa(passo, TipoRecusaNota::Erro, t, std::move(campo));
    };
    const double seq = numero(Nota, "SEQUENCIAL_NOTA_SAIDA");
    // 1-4: required header values.
    if (Nota.FieldByName("DATA_EMISSAO").isNull())
        erro(1, "É necessário informar a Data de Emissão da Nota! Por favor, verifique!");
    if (Nota.FieldByName("DATA_SAIDA").isNull())
        erro(2, "É necessário informar a Data de Saída da Nota! Por favor, verifique!");
    if (Nota.FieldByName("TOTAL_PRODUTOS").isNull())
        erro(3, "É necessário informar o Total dos Produtos! Por favor, verifique!");
    if (Nota.FieldByName("CODIGO_INDICE").isNull()) erro(4, "É necessário informar a Moeda! Por favor, verifique!");
    // 5: the series of a producer's electronic note.
    const std::string serie = apara(texto(Nota, "SERIE"));
    if (ctx.vCategoria == 1 && !serie.empty()) {
        long valor = 0;
        // The whole text must be a number: "930" passes, "970" is out of range, and "92A" fails
        // because reading stops at the A before the end. from_chars accepts no leading blanks,
        // hence the trimming above.
        const auto [fim, erroConversao] = std::from_chars(serie.data(), serie.data() + serie.size(), valor);
        const bool fora = erroConversao != std::errc() || fim != serie.data() + serie.size() || valor < 920 || valor > 969;
        if (fora)
            erro(5, "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                    "configuração nos Parametros Comerciais, aba Faturamento!",
                 "SERIE");
    }
    // 6: coupon number 0 is no coupon.
    if (!Nota.FieldByName("NUMERO_CUPOM_FISCAL").isNull() && Nota.FieldByName("NUMERO_CUPOM_FISCAL").asFloat() == 0)
        Nota.FieldByName("NUMERO_CUPOM_FISCAL").clear();
    // 7: a stored note keeps its number.
    {
        // For a stored note, the number in the table replaces whatever the field holds. A new note
        // has no row yet, so its number, including one just read again by GravaNotaAvulsa, is left
        // alone.
        db::Query q(Banco);
        abre(q, "select nota_saida from orbek_mat.nota_saida where sequencial_nota_saida = :seq::double precision",
             {{"seq", seq}});
        if (!q.IsEmpty()) Nota.FieldByName("NOTA_SAIDA").setValue(q.FieldByName("NOTA_SAIDA").value());
    }
    // 8: an active category.
    db::Field& categoria = Nota.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    // The category is checked when it is new or changed, so an old note can still be edited after
    // its category was made inactive. An empty category is looked up as 0. This step ends through
    // Abort() and not with a numbered refusal.
    const bool categoriaMudou = inserindo || categoria.value().toString() != categoria.oldValue().toString();
    if (categoriaMudou && !CategoriaPedidoAtiva(categoria.isNull() ? 0 : categoria.asFloat()))
        Abort();
    // 9: the referenced note of a complementary note.
    if (ctx.PainelNotaReferencia && vazio(Nota, "ID_NOTA_FISCAL_REFERENCIA"))
        throw RecusaNotaAvulsa(9, TipoRecusaNota::Informacao, "Nota Referencia deve ser informada.",
                               "NUMERO_NOTA_REFERENCIADA", "Corpo da Nota");
    // 10: the coupon of a note that refers to one.
    if (ctx.PainelCupomFiscal) {
        if (apara(ctx.TextoCodigoEcf).empty())
            throw RecusaNotaAvulsa(10, TipoRecusaNota::Informacao,
                                   "ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!",
                                   "CODIGO_PDV", "Corpo da Nota");
        if (apara(ctx.TextoNumeroCupom).empty())
            throw RecusaNotaAvulsa(10, TipoRecusaNota::Excecao,
                                   "ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!",
                                   "NUMERO_CUPOM_FISCAL", "Corpo da Nota");
        // An untouched date box holds the mask with its slashes, which trimming cannot reduce to
        // an empty string, so it is compared literally.
        if (ctx.TextoDataCupom == "  /  /    " || apara(ctx.TextoDataCupom).empty())
            throw RecusaNotaAvulsa(10, TipoRecusaNota::Informacao,
                                   "ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!",
                                   "DATA_EMISSAO_CUPOM_FISCAL", "Corpo da Nota");
    }
    // 11: a sale to a blocked client.
    db::Query cat(Banco);
    if (!categoria.isNull()) LeCategoriaPedido(cat, db::Value(categoria.asFloat()));
    // The category query is opened only for a non-null key. Steps 11 and 17 test this flag first
    // so that they do not read a query that was not opened or has no row.
    const bool temCategoria = !categoria.isNull() && !cat.IsEmpty();
    if (temCategoria && cat["OPERACAO"].asString() == "V") {
        db::Query q(Banco);
        // The newest history entry decides, with the larger id winning on equal dates. A client
        // blocked and later released has another type on top and passes, as does one with no
        // history.
        abre(q, "select h.tipo from orbek_fin.historico_bloqueio_cliente h"
                " where h.codigo_cliente = :cliente::double precision"
                " order by h.data desc, h.id_historico_bloqueio desc limit 1",
             {{"cliente", numero(Nota, "CODIGO_CLIENTE")}});
        if (!q.IsEmpty() && q["TIPO"].asString() == "B")
            throw RecusaNotaAvulsa(11, TipoRecusaNota::Erro, "Não é possível realizar esta operação com um cliente bloqueado.",
                                   {}, {}, "Cliente bloqueado");
    }
    // 12: purpose of the note.
    db::Field& finalidade = Nota.FieldByName("FINALIDADE_EMISSAO");
    // With the reference panel shown, the purpose already in the note stands and "2" only fills a
    // blank. Without the panel the field is overwritten at every save, so a purpose left from an
    // earlier category does not survive.
    if (ctx.PainelNotaReferencia) {
        if (vazio(Nota, "FINALIDADE_EMISSAO")) finalidade.setAsString("2");
    } else {
        finalidade.setAsString(ctx.NfeTransferenciaIcms == 1 ? "3" : "1");
    }
    // 13: the payment condition's key from its code.
    {
        // The key is written in every case: an empty or unknown code leaves seqCondicao null and
        // clears the old key. The code itself is a joined column that is not stored, so without
        // this step a changed condition would be lost.
        db::Field* codigo = Nota.FindField("CODIGO_CONDICAO_PAGAMENTO");
        db::Value seqCondicao;
        if (codigo && !codigo->isNull()) {
            db::Query q(Banco);
            abre(q, "select sequencial_condicao_pagamento from orbek_ven.condicao_pagamento"
                    " where codigo_condicao_pagamento = :codigo::varchar",
                 {{"codigo", codigo->asString()}});
            if (!q.IsEmpty()) seqCondicao = q.Fields(0).value();
        }
        Nota.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(seqCondicao);
    }
    // 14: the order typed.
    {
        // The order is looked up within the note's company, as another company may use the same
        // number. A blank clears both keys, so removing the typed order also unlinks the note from
        // its order and shipment.
        const std::string pedido = apara(texto(Nota, "NUMERO_PEDIDO"));
        if (!pedido.empty()) {
            db::Query q(Banco);
            abre(q, "select sequencial_pedido, sequencial_romaneio from orbek_ven.pedido"
                    " where numero_pedido = :pedido::varchar and codigo_empresa = :empresa::double precision",
                 {{"pedido", pedido}, {"empresa", numero(Nota, "CODIGO_EMPRESA")}});
            if (q.IsEmpty()) erro(14, "Pedido inexistente!", "NUMERO_PEDIDO");
            Nota.FieldByName("SEQUENCIAL_PEDIDO").setValue(q["SEQUENCIAL_PEDIDO"].value());
            Nota.FieldByName("SEQUENCIAL_ROMANEIO").setValue(q["SEQUENCIAL_ROMANEIO"].value());
        } else {
            Nota.FieldByName("SEQUENCIAL_PEDIDO").clear();
            Nota.FieldByName("SEQUENCIAL_ROMANEIO").clear();
        }
    }
    // 15: the state of the rural property's city.
    {
        const std::string calculo = configuracaoTexto("CALCULO_FATURAMENTO");
        // Under the other calculation methods the note's UF is left as it is. Here it is replaced,
        // and it becomes null when the property's postal code or city is not found, because those
        // are left joins.
        if ((calculo == "METODO_C" || calculo == "METODO_F") && !vazio(Nota, "ID_PROPRIEDADE_RURAL")) {
            db::Query q(Banco);
            abre(q, "select ci.uf from orbek_pec.propriedade_rural p"
                    " join orbek_ven.entidade e on e.id_entidade = p.id_entidade"
                    " left join orbek_fin.cep c on c.cep = p.cep"
                    " left join orbek_fin.cidade ci on ci.codigo_cidade = c.codigo_cidade"
                    " where p.id_propriedade_rural = :propriedade::double precision",
                 {{"propriedade", numero(Nota, "ID_PROPRIEDADE_RURAL")}});
            Nota.FieldByName("UF").setValue(q.IsEmpty() ? db::Value() : q.Fields(0).value());
        }
    }
    // 16: a changed total discards the note's titles, so that they are generated again.
    if (!inserindo) {
        db::Field& total = Nota.FieldByName("VALOR_TOTAL");
        // Values are compared as text. This runs for existing notes only, since a new note has no
        // earlier total to differ from.
        if (total.value().toString() != total.oldValue().toString()) {
            // The deletions below must stand or fall with the note's own update; outside a
            // transaction, a failed save would leave the note without its titles.
            if (!Banco.InTransaction()) throw db::DatabaseError("A nota só é gravada dentro de uma transação.");
            db::Query q(Banco);
            // Both refusals, for settled titles and for instructions of origin 'M', come before
            // the first delete, so nothing has been removed when either one stops the save.
            abre(q, "select count(*) as n from orbek_fin.titulo_receber"
                    " where sequencial_nota_saida = :seq::double precision and data_baixa is not null",
                 {{"seq", seq}});
            if (q["N"].asFloat() > 0)
                throw RecusaNotaAvulsa(16, TipoRecusaNota::Excecao,
                                       "A Atualização do valor do Titulo não será permitida, pois existem títulos "
                                       "Baixados para esta Nota");
            abre(q, "select count(*) as n from orbek_fin.instrucao_titulo i join orbek_fin.titulo_receber t"
                    " on t.sequencial_titulo_receber = i.sequencial_titulo_receber"
                    " where t.sequencial_nota_saida = :seq::double precision and i.origem = 'M'",
                 {{"seq", seq}});
            if (q["N"].asFloat() > 0)
                throw RecusaNotaAvulsa(16, TipoRecusaNota::Excecao,
                                       "A Atualização do valor do Titulo não será permitida, pois existem instruções "
                                       "cadastras para este Título");
            // Rows that point to the titles go first and the titles last, because the subselect
            // finds the dependents through the titles and would match nothing once they were gone.
            // It uses $1, so every statement that embeds it must pass the note's key as its first
            // parameter.
            const std::string titulos = "select t.sequencial_titulo_receber from orbek_fin.titulo_receber t"
                                        " where t.sequencial_nota_saida = $1";
            Banco.execute("delete from orbek_fin.instrucao_titulo where origem = 'A' and sequencial_titulo_receber in (" +
                              titulos + ")",
                          {db::Value(seq)});
            Banco.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber in (" +
                              titulos + ") or sequencial_nota_saida = $1",
                          {db::Value(seq)});
            Banco.execute("delete from orbek_fin.titulo_receber where sequencial_nota_saida = $1", {db::Value(seq)});
        }
    }
    // 17: the category must allow stand-alone notes.
    if (temCategoria && cat["PERMITE_NOTA_AVULSA"].asFloat() != 1)
        erro(17, "Categoria informada não permite fazer nota avulsa.");
    // 18: production electronic notes of a new note lock the note tables until the save ends.
    if (ctx.UtilizaNfe == 1 && ctx.TipoAmbiente == 1 && inserindo) {
        // The lock lasts as long as the transaction, so without one it could not protect the save.
        // In PostgreSQL, exclusive mode makes other writers of both tables wait while plain reads
        // go on.
        if (!Banco.InTransaction()) throw db::DatabaseError(kNumeracaoForaDaGravacao);
        Banco.execute("lock table orbek_mat.nota_saida, orbek_mat.nota_entrada in exclusive mode");
    }
    // 19: the category must serve the note's company.
    {
        db::Query q(Banco);
        // A category with permissao_empresa 1 needs a row for this company; one with 0 or null
        // serves every company. A note without a category finds no row and is refused here, which
        // makes the category compulsory.
        abre(q, "select /*PRG# 4488*/ 1 from orbek_ven.categoria_pedido c"
                " where c.sequencial_categoria_pedido = :categoria::double precision and c.permite_nota_avulsa = 1"
                "   and ((c.permissao_empresa = 1 and exists (select 1 from orbek_ven.categoria_pedido_empresa ce"
                "          where ce.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
                "            and ce.codigo_empresa = :empresa::double precision))"
                "        or nvl(c.permissao_empresa, 0) = 0)",
             {{"categoria", categoria.isNull() ? db::Value() : db::Value(categoria.asFloat())},
              {"empresa", numero(Nota, "CODIGO_EMPRESA")}});
        if (q.IsEmpty()) erro(19, "Categoria não encontrada ou não permitida para a Empresa da Nota!");
    }
    // 20: an export note names its port.
    if (ctx.PainelPorto && Nota.FieldByName("SEQUENCIAL_PORTO").isNull() && texto(Nota, "SITUACAO") != "F")
        erro(20, "Categoria informada define que se trata de uma nota de Exportação, portanto é obrigatório informar "
                 "o Porto Embarque da aba transportes! Por favor verifique!");
    // 21-22: active client and carrier.
    const double cliente = numero(Nota, "CODIGO_CLIENTE");
    // A zero key means that no client was chosen, as with a note addressed to a supplier, and
    // skips the check.
    if (cliente != 0) {
        // The active flag belongs to the entity, so the client's entity is found first. A missing
        // entity is asked for as 0. The carrier below is handled the same way.
        const db::Value ent = BuscaCampo("ORBEK_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", {}, db::Value(cliente));
        if (EntidadeAtiva(ent.isNull() ? 0 : ent.toDouble()) == 0)
            erro(21, "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    }
    const double transportadora = numero(Nota, "SEQUENCIAL_TRANSPORTADORA");
    if (transportadora != 0) {
        const db::Value ent = BuscaCampo("ORBEK_VEN.TRANSPORTADORA", "ID_ENTIDADE", "SEQUENCIAL_TRANSPORTADORA", {},
                                         db::Value(transportadora));
        if (EntidadeAtiva(ent.isNull() ? 0 : ent.toDouble()) == 0)
            erro(22, "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
    }
}

// Pass the numbering that was last applied to the note, or nothing if there was none. A refusal
// reaches the caller as RecusaNotaAvulsa, and a number already in use is turned into one as well.
void GravaNotaAvulsa(db::Query& Nota, const ContextoNotaAvulsa& Contexto,
                     const std::optional<NumeracaoNotaAvulsa>& Numeracao) {
    db::Database& banco = *Nota.database();
    const bool manual = numero(Nota, "NOTA_MANUAL") == 1;
    try {
        // The checks' own corrections and the situation 'I' are not kept when the save fails.
        db::GravaRegistro(Nota, [&] {
            // A new reading is due only for a new note numbered as highest plus one whose species
            // and series are still those of the numbering. If the user typed another pair, the
            // criterion no longer describes the note, so the typed number stands and the unique
            // index decides.
            if (Nota.State() == db::DataSetState::Insert && Numeracao &&
                Numeracao->Forma == NumeracaoNotaAvulsa::Modo::MaiorMaisUm &&
                texto(Nota, "SERIE") == Numeracao->Serie && texto(Nota, "ESPECIE") == Numeracao->Especie) {
                // The number read when the category, species or series was chosen may have been
                // taken since: read again under the series lock, held until this save ends.
                if (!banco.InTransaction()) throw db::DatabaseError(kNumeracaoForaDaGravacao);
                // If 120 was proposed and another user has since saved 120, this gives 121, so the
                // saved number may differ from the one first shown. It runs before the checks,
                // whose step 7 keeps it because a new note has no stored row.
                Nota.FieldByName("NOTA_SAIDA").setAsFloat(numeroNotaAvulsa(banco, Numeracao->Criterio, true));
            }
            ChecaNotaAvulsaAntesGravar(Nota, banco, Contexto);
        }, [&] {
            // A note printed by hand is issued by the database's move, in the save's transaction.
            if (manual) banco.execute("select pkg_nota_saida.emitir_nota_avulsa_manual($1)", {Nota["SEQUENCIAL_NOTA_SAIDA"].value()});
        });
        if (manual && Nota.FieldByName("SITUACAO").asString() != "I") {
            // The row takes the situation the move stored.
            db::Query q(banco);
            // The situation is read back from the table, not assumed to be 'I', so the row shows
            // what the database function actually stored.
            AbreConsulta(q, "select situacao from orbek_mat.nota_saida where sequencial_nota_saida = :nota::double precision",
                         {{"nota", Nota["SEQUENCIAL_NOTA_SAIDA"].value()}});
            Nota.Edit();
            Nota.FieldByName("SITUACAO").setValue(q.FieldByName("SITUACAO").value());
            Nota.Post();
            Nota.CommitUpdates();
            Nota.TakeServerRow(q);
        }
    } catch (const db::DatabaseError& e) {
        // One number per company, species and series (index nota_saida_avulsa_numero).
        if (e.sqlState() == "23505" && std::string(e.what()).find("nota_saida_avulsa_numero") != std::string::npos)
            throw RecusaNotaAvulsa(0, TipoRecusaNota::Erro,
                                   "Já existe uma Nota Fiscal de Saída de número " + db::formatFloat(numero(Nota, "NOTA_SAIDA")) +
                                       ", espécie " + texto(Nota, "ESPECIE") + " e série " + texto(Nota, "SERIE") +
                                       " nesta empresa. Verifique a numeração!",
                                   "NOTA_SAIDA");
        // Other database errors pass on unchanged, including unique violations (23505) from a
        // different index; that is why the index name is looked for as well as the code.
        throw;
    }
}

} // namespace orbek
