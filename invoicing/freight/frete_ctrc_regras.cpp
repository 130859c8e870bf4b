/*
 * Builds the SQL that lists and writes freight bills, reads the company's parameters, fills in a
 * new bill, checks it and saves it, and derives the list's button states from it. The parameters
 * are read first and passed to nearly every later step, because whether and how the company uses
 * CT-e changes the series, the checks and the buttons. A new bill passes through
 * DefaultsAposInserirFrete and then DefaultsNovoFrete, whose returned numbering must reach
 * GravaFrete so that the save can tell proposed values from typed ones. The bill itself lives in
 * the dataset's current row, which these functions read and change in place.
 */
#include "invoicing/freight/frete_ctrc_regras.h"

#include "frame/u_orbek.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"

#include <cmath>
#include <vector>

namespace orbek {

namespace {

// A column the dataset lacks reads like a null one, as an empty string, so callers need not know
// which query filled the dataset.
std::string texto(db::DataSet& d, const char* Campo) {
    db::Field* f = d.FindField(Campo);
    return f && !f->isNull() ? f->asString() : std::string();
}
// Missing and null both become 0, so a caller cannot tell an empty field from a stored 0. Where
// that matters, vazio has to be asked first.
double numero(db::DataSet& d, const char* Campo) {
    db::Field* f = d.FindField(Campo);
    return f && !f->isNull() ? f->asFloat() : 0;
}
// Blanks alone count as empty, but 0 does not: a numeric field holding 0 passes as filled. Use
// vazioOuZero for keys, where 0 names no record.
bool vazio(db::DataSet& d, const char* Campo) {
    db::Field* f = d.FindField(Campo);
    return !f || f->isNull() || f->asString().find_first_not_of(' ') == std::string::npos;
}
// Empty or 0.
bool vazioOuZero(db::DataSet& d, const char* Campo) {
    if (vazio(d, Campo)) return true;
    // vazio has already ruled out a missing or null field, so the field exists and holds a value
    // from here on.
    db::Field& f = d.FieldByName(Campo);
    if (f.dataType() == db::FieldType::String) {
        const std::string s = f.asString();
        // A text is zero when it holds nothing but blanks, zeros and separators: "0,00" counts as
        // zero, "10" does not because of the 1.
        return s.find_first_not_of(" 0.,") == std::string::npos;
    }
    return f.asFloat() == 0;
}
// Keeps null apart from 0, for parameters where "not set" and 0 may have to be told apart.
std::optional<double> opcional(db::Query& q, const char* Campo) {
    db::Field& f = q.FieldByName(Campo);
    if (f.isNull()) return std::nullopt;
    return f.asFloat();
}

// The columns of the bill that the list reads as stored and the statements write; the computed
// ones are read through their expressions (kColunasCalculadas) and written from their fields.
const char* const kColunasFrete[] = {
    "CODIGO_EMPRESA", "NUMERO_CTRC", "SERIE", "DATA_RETORNO", "DATA_PREVISAO_ENTREGA", "LIBERADO", "SITUACAO_CTE",
    "TIPO_CONHECIMENTO", "TIPO_FRETE", "TIPO_SERVICO", "TIPO_VIAGEM", "QUEMPAGA", "TIPO_PRECO",
    "ID_ENTIDADE_REMETENTE", "ID_ENTIDADE_DESTINATARIO", "ID_ENTIDADE_CONSIGNATARIO", "ID_PROPRIEDADE_REMETENTE",
    "ID_PROPRIEDADE_DESTINATARIO", "ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO",
    "ENDERECO_CONSIGNATARIO", "CIDADE_CONSIGNATARIO", "UF_CONSIGNATARIO", "ID_CIDADE_COLETA", "ID_CIDADE_ENTREGA",
    "ID_NATUREZA_CARGA", "QTDE_VOLUMES", "ESPECIE", "PESO_FATURA", "M3_LITROS", "UNIDADE_MEDIDA", "TOTAL_FATURA",
    "NOTA_PROPRIA", "SERIE_NF_TRANSPORTADA", "EMISSAO_NF_TRANSPORTADA", "TOTAL_NF_TRANSPORTADA",
    "MODELO_NF_TRANSPORTADA", "SEQUENCIAL_NOTA_SAIDA", "CODIGO_VEICULO", "MARCA_VEICULO", "PLACA",
    "ID_CIDADE_PLACA", "PLACA_CARRETA", "TRANSPORTADORA", "CODIGO_MOTORISTA", "ID_VIAGEM_TRANSPORTADORA",
    "ID_PRECO_FRETE", "PESO_FRETE", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "ALIQUOTA",
    "VALOR_ICMS", "ALIQUOTA_REDUCAO", "SITUACAO_TRIBUTACAO_ICMS", "CODIGO_FRETE", "EMPRESA_ORIGEM_FRETE",
    "NUMERO_RNTRC", "SEGURADORA", "NUMERO_APOLICE", "AVERBACAO", "RESPONSAVEL_SEGURO", "OBSERVACAO",
    "USUARIO_CANCELAMENTO"};

// Columns the list reads through an expression, as they are written back.
struct ColunaCalculada {
    // The name the dataset's field takes, which the write statements bind as a parameter.
    const char* nome;
    // The SQL expression the list selects under that name; it may refer to the joined aliases of
    // SqlFretes, such as NS.
    const char* leitura;
};
// An entry here is only read: PreparaUpdFretes writes these columns one by one, so a new entry
// needs its own call there. The operation code becomes text, 5352 giving "5352" and 5352.1 giving
// "5352.1". UF_PLACA_V carries the bill's own plate state, because the list already uses the name
// UF_PLACA for the state of the joined plate city.
const ColunaCalculada kColunasCalculadas[] = {
    {"NOTA_SAIDA_TRANSPORTADA", "NVL(F.NOTA_SAIDA_TRANSPORTADA, NVL(NS.NOTA_SAIDA, 0))"},
    {"CODIGO_NATUREZA_OPERACAO",
     "CASE WHEN F.CODIGO_NATUREZA_OPERACAO IS NULL THEN NULL"
     " WHEN F.CODIGO_NATUREZA_OPERACAO = TRUNC(F.CODIGO_NATUREZA_OPERACAO)"
     " THEN TO_CHAR(F.CODIGO_NATUREZA_OPERACAO, 'FM0000') ELSE TO_CHAR(F.CODIGO_NATUREZA_OPERACAO, 'FM0000.0') END"},
    {"DATA_EMISSAO", "DATE_TRUNC('day', F.DATA_EMISSAO)"},
    {"VALOR_SUBTOTAL", "ROUND(F.VALOR_SUBTOTAL::numeric, 2)::double precision"},
    {"VALOR_TOTAL", "ROUND(F.VALOR_TOTAL::numeric, 2)::double precision"},
    {"BASE_CALCULO", "ROUND(F.BASE_CALCULO::numeric, 2)::double precision"},
    {"PROPRIEDADE_RURAL_REMETENTE", "NVL(F.PROPRIEDADE_RURAL_REMETENTE, 0)"},
    {"PROPRIEDADE_RURAL_DESTINATARIO", "NVL(F.PROPRIEDADE_RURAL_DESTINATARIO, 0)"},
    {"UF_PLACA_V", "F.UF_PLACA"},
};

// Money columns and flags that the insert writes as 0 when empty.
bool zeroNaInclusao(const std::string& c) {
    static const char* const zeros[] = {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO",
                                        "VALOR_OUTROS", "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS",
                                        "PROPRIEDADE_RURAL_REMETENTE", "PROPRIEDADE_RURAL_DESTINATARIO"};
    for (const char* z : zeros)
        if (c == z) return true;
    return false;
}

} // namespace

// ---- Company parameters ----

std::string SqlParametrosFrete() {
    // The supplier is inner-joined, so the query gives no row when either the parameters or the
    // supplier is missing.
    return "SELECT P.FORNECEDOR_TITULO_FRETE, F.ID_ENTIDADE, P.SERIE, P.OBSERVACAO_CTRC, P.ICMS_PAGO_TOMADOR,"
           " P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE, P.CONTROLA_CTRC_EMPRESA, P.UTILIZA_CTE,"
           " P.IDENTIFICACAO_AMBIENTE_CTE, P.SERIE_CTE"
           " FROM ORBEK_VEN.PARAMETROS P JOIN ORBEK_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = P.FORNECEDOR_FRETE"
           " WHERE P.CODIGO_EMPRESA = :EMPRESA::double precision";
}

ParametrosFrete LeParametrosFrete(db::Database& Banco, double Empresa) {
    db::Query q(Banco);
    AbreConsulta(q, SqlParametrosFrete(), {{"EMPRESA", Empresa}});
    ParametrosFrete p;
    // Without a row the defaults of the struct stand: UtilizaCte is 0, so CteProducao() is false
    // and the CT-e checks are skipped.
    if (q.IsEmpty()) return p;
    p.Existe = true;
    // Null numbers are turned into 0 here; the two parameters read through opcional below keep
    // their null.
    p.FornecedorTituloFrete = q["FORNECEDOR_TITULO_FRETE"].isNull() ? 0 : q["FORNECEDOR_TITULO_FRETE"].asFloat();
    p.IdEntidadeFornecedor = q["ID_ENTIDADE"].isNull() ? 0 : q["ID_ENTIDADE"].asFloat();
    p.Serie = q["SERIE"].asString();
    p.ObservacaoCtrc = q["OBSERVACAO_CTRC"].asString();
    p.IcmsPagoTomador = q["ICMS_PAGO_TOMADOR"].isNull() ? 0 : q["ICMS_PAGO_TOMADOR"].asFloat();
    p.EspecieNotaFrete = q["ESPECIE_NOTA_FRETE"].asString();
    p.SerieNotaFrete = q["SERIE_NOTA_FRETE"].asString();
    p.ControlaCtrcEmpresa = opcional(q, "CONTROLA_CTRC_EMPRESA");
    p.UtilizaCte = q["UTILIZA_CTE"].isNull() ? 0 : q["UTILIZA_CTE"].asFloat();
    // An empty value compares unequal to 1.0, so a company that has not set its environment does
    // not count as being in production.
    p.IdentificacaoAmbienteCte = opcional(q, "IDENTIFICACAO_AMBIENTE_CTE");
    p.SerieCte = q["SERIE_CTE"].asString();
    return p;
}

// ---- List query and write statements ----

std::string SqlFretes() {
    // The plain columns come from the same array the write statements use, so a column added to
    // kColunasFrete is read, inserted and updated without touching this text.
    std::string colunas = "F.ID_FRETE_CTRC, F.SITUACAO";
    for (const char* c : kColunasFrete) colunas += std::string(", F.") + c;
    for (const ColunaCalculada& c : kColunasCalculadas) colunas += std::string(", ") + c.leitura + " AS " + c.nome;
    // Sender, recipient, nature of cargo and the collection and delivery cities are inner-joined:
    // a bill that lacks one of them does not appear in the list, while the left-joined records may
    // be absent. The outer select makes the aliases visible to a condition appended by a caller,
    // such as SEQUENCIAL_ROMANEIO, which comes from the joined invoice.
    return "SELECT /*PRG# 5128*/ * FROM ("
           " SELECT " + colunas + ","
           "  RE.NOME AS NOME_REMETENTE, RE.ENDERECO || ' ' || RE.NUMERO AS END_REMETENTE, RE.CIDADE AS CID_REMETENTE,"
           "  RE.UF AS UF_REMETENTE, RE.CPF_CNPJ AS CPF_CNPJ_REMETENTE, RE.INSCRICAO_ESTADUAL AS RG_INSC_REMETENTE,"
           "  DE.NOME AS NOME_DESTINATARIO, DE.ENDERECO || ' ' || DE.NUMERO AS END_DESTIN, DE.CIDADE AS CID_DESTIN,"
           "  DE.UF AS UF_DESTIN, DE.CPF_CNPJ AS CPF_CNPJ_DESTINATARIO, DE.INSCRICAO_ESTADUAL AS RG_INSC_DESTINATARIO,"
           "  NC.DESCRICAO AS DESCRICAO_NATUREZA,"
           "  CC.NOME AS CIDADE_COLETA, CC.UF AS UF_COLETA, CE.NOME AS CIDADE_ENTREGA, CE.UF AS UF_ENTREGA,"
           "  CO.NOME AS NOME_CONSIGNATARIO, CO.CPF_CNPJ AS CPF_CNPJ_CONSIGNATARIO,"
           "  CO.INSCRICAO_ESTADUAL AS RG_INSC_CONSIGNATARIO,"
           "  NS.CODIGO_EMPRESA AS EMPRESA_NOTA, NS.NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO,"
           "  CP.NOME AS CIDADE_PLACA, CP.UF AS UF_PLACA,"
           "  ST.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA,"
           "  TR.RAZAO_SOCIAL AS RAZAO_SOCIAL_TRANSPORTADORA, TR.ENDERECO AS ENDERECO_TRANSPORTADORA,"
           "  TR.CIDADE AS CIDADE_TRANSPORTADORA, TR.CGC AS CGC_TRANSPORTADORA, TR.TELEFONE AS TELEFONE_TRANSPORTADORA,"
           "  MO.NOME AS NOME_MOTORISTA, MO.CNH AS CNH_MOTORISTA, EM.CPF_CNPJ AS CPF_MOTORISTA,"
           "  NVL(EM.INSCRICAO_ESTADUAL, MO.RG) AS RG_MOTORISTA, EM.FONE AS FONE_MOTORISTA,"
           "  SUBSTR(EQ.DESCRICAO, 1, 30) AS DESCRICAO_VEICULO,"
           "  (CASE F.QUEMPAGA WHEN 0 THEN 'Pago' WHEN 1 THEN 'A Pagar' WHEN 3 THEN 'Pago por' END)::varchar AS PAGO_PAGAR,"
           "  (CASE F.UNIDADE_MEDIDA WHEN 0 THEN 'M3' WHEN 1 THEN 'KG' WHEN 2 THEN 'TON' WHEN 3 THEN 'UNIDADE'"
           "   WHEN 4 THEN 'LITROS' END)::varchar AS DESCRICAO_UNIDADE,"
           "  F.SEQUENCIAL_NOTA_ENTRADA, F.SEQUENCIAL_NOTA_SAIDA_FRETE, F.ALTERADO, F.USUARIO_ALTERACAO,"
           "  F.DATA_INCLUSAO, F.USUARIO_INCLUSAO"
           " FROM ORBEK_PEC.FRETE_CTRC F"
           "  JOIN ORBEK_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
           "  JOIN ORBEK_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO"
           "  JOIN ORBEK_PEC.NATUREZA_CARGA NC ON NC.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA"
           "  JOIN ORBEK_FIN.CIDADE CC ON CC.CODIGO_CIDADE = F.ID_CIDADE_COLETA"
           "  JOIN ORBEK_FIN.CIDADE CE ON CE.CODIGO_CIDADE = F.ID_CIDADE_ENTREGA"
           "  LEFT JOIN ORBEK_VEN.ENTIDADE CO ON CO.ID_ENTIDADE = F.ID_ENTIDADE_CONSIGNATARIO"
           "  LEFT JOIN ORBEK_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA"
           "  LEFT JOIN ORBEK_FIN.CIDADE CP ON CP.CODIGO_CIDADE = F.ID_CIDADE_PLACA"
           "  LEFT JOIN ORBEK_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = F.SITUACAO_TRIBUTACAO_ICMS"
           "  LEFT JOIN ORBEK_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = F.TRANSPORTADORA"
           "  LEFT JOIN ORBEK_RH.FUNCIONARIO MO ON MO.CODIGO_FUNCIONARIO = F.CODIGO_MOTORISTA"
           "  LEFT JOIN ORBEK_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = MO.ID_ENTIDADE"
           "  LEFT JOIN LATERAL ORBEK_FRO.DESCRICAO_EQUIPAMENTO_LINHA(F.CODIGO_VEICULO) EQ ON TRUE"
           " WHERE F.CODIGO_EMPRESA = :EMPRESA::double precision"
           "   AND F.SITUACAO IN (:PENDENTES::varchar, :IMPRESSOS::varchar, :CANCELADOS::varchar)"
           "   AND DATE_TRUNC('day', F.DATA_EMISSAO) BETWEEN :DATA_INICIAL::timestamp AND :DATA_FINAL::timestamp"
           // The same days as a range of the list's index (company, emission).
           "   AND F.DATA_EMISSAO >= DATE_TRUNC('day', :DATA_INICIAL::timestamp)"
           "   AND F.DATA_EMISSAO < DATE_TRUNC('day', :DATA_FINAL::timestamp) + INTERVAL '1 day'"
           " ORDER BY F.NUMERO_CTRC, F.DATA_EMISSAO"
           ") FRETES ";
}

// The three statements grow side by side through one helper, which keeps the insert's column list
// and its value list in the same order. The parameter names must match the field names that
// SqlFretes yields.
void PreparaUpdFretes(db::UpdateSQL& Upd) {
    // The key starts the insert's lists but is left out of the SET list, so an update does not
    // change a bill's id.
    std::string colunas = "ID_FRETE_CTRC", valores = ":ID_FRETE_CTRC", sets;
    // Adds one column to the statements: inclusao is the expression the insert uses, alteracao the
    // one the update uses.
    auto coluna = [&](const std::string& c, const std::string& inclusao, const std::string& alteracao) {
        colunas += ", " + c;
        valores += ", " + inclusao;
        // LIBERADO is written by the insert alone. A change made to that field in the dataset is
        // not saved by the update, so releasing a bill has to go through another statement.
        if (c != "LIBERADO") sets += std::string(sets.empty() ? "" : ", ") + c + " = " + alteracao;
    };
    for (const char* c : kColunasFrete) {
        const std::string n = c;
        if (n == "USUARIO_CANCELAMENTO") continue;  // the database stamps it
        if (n == "CODIGO_FRETE") {
            // This column falls back to 0 in the update too, unlike the money columns below, which
            // an update may set to null.
            coluna(n, "NVL(:CODIGO_FRETE::double precision, 0)", "NVL(:CODIGO_FRETE::double precision, 0)");
        } else if (zeroNaInclusao(n)) {
            // The insert names the column explicitly, so a null would be stored as null even if
            // the column had a default; NVL turns it into 0. The update stores what the field
            // holds, null included.
            coluna(n, "NVL(:" + n + "::double precision, 0)", ":" + n);
        } else {
            coluna(n, ":" + n, ":" + n);
        }
    }
    // The list reads this number from the joined invoice, or as 0, when the bill has none of its
    // own; an update then stores that resolved number on the bill.
    coluna("NOTA_SAIDA_TRANSPORTADA", ":NOTA_SAIDA_TRANSPORTADA", ":NOTA_SAIDA_TRANSPORTADA");
    // Turns the field's text back into a number: " 5352,0 " is trimmed, its comma becomes a point,
    // and 5352 is stored. A blank text becomes null first, since casting an empty string to
    // numeric would raise an error.
    const std::string cfop =
        "TRUNC(REPLACE(NULLIF(TRIM(:CODIGO_NATUREZA_OPERACAO::varchar), ''), ',', '.')::numeric)::double precision";
    coluna("CODIGO_NATUREZA_OPERACAO", cfop, cfop);
    coluna("DATA_EMISSAO", "DATE_TRUNC('day', :DATA_EMISSAO::timestamp)", "DATE_TRUNC('day', :DATA_EMISSAO::timestamp)");
    // The list reads the three amounts rounded to two decimals and the update writes every listed
    // column, so a stored 10.456 is read as 10.46 and becomes 10.46 at the next update, even if
    // nobody touched it.
    for (const char* c : {"VALOR_SUBTOTAL", "VALOR_TOTAL", "BASE_CALCULO", "PROPRIEDADE_RURAL_REMETENTE",
                          "PROPRIEDADE_RURAL_DESTINATARIO"})
        coluna(c, "NVL(:" + std::string(c) + "::double precision, 0)", ":" + std::string(c));
    // The value comes from UF_PLACA_V; the field UF_PLACA holds the state of the plate's city, and
    // binding it would overwrite the state typed on the bill.
    coluna("UF_PLACA", ":UF_PLACA_V", ":UF_PLACA_V");
    // Starts with a comma and so relies on the calls above having put at least one column into the
    // SET list.
    sets += ", ALTERADO = :ALTERADO, USUARIO_ALTERACAO = :USUARIO_ALTERACAO";
    Upd.InsertSQL().setText("INSERT /*PRG# 14960*/ INTO ORBEK_PEC.FRETE_CTRC (" + colunas + ") VALUES (" + valores + ")");
    Upd.ModifySQL().setText("UPDATE /*PRG# 14960*/ ORBEK_PEC.FRETE_CTRC SET " + sets +
                            " WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
    Upd.DeleteSQL().setText("DELETE /*PRG# 14960*/ FROM ORBEK_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
}

void ParametrosFiltroFretes(db::Query& Fretes, double Empresa, const SituacoesFrete& s, const db::DateTime& DataInicial,
                            const db::DateTime& DataFinal) {
    // The blank stands in for the box's letter so that the IN list keeps its three values
    // whichever boxes are ticked.
    Fretes.ParamByName("PENDENTES").setAsString(s.Pendentes ? "P" : " ");
    Fretes.ParamByName("IMPRESSOS").setAsString(s.Impressos ? "I" : " ");
    Fretes.ParamByName("CANCELADOS").setAsString(s.Cancelados ? "C" : " ");
    Fretes.ParamByName("EMPRESA").setAsFloat(Empresa);
    // Only the day counts. The query runs up to, but not including, the day after the final date,
    // so 10 to 10 March finds a bill issued on 10 March at 23:59 and not one issued on 11 March at
    // 00:00.
    Fretes.ParamByName("DATA_INICIAL").setValue(db::Value(DataInicial.date()));
    Fretes.ParamByName("DATA_FINAL").setValue(db::Value(DataFinal.date()));
}

// ---- Defaults and numbering ----

void DefaultsAposInserirFrete(db::DataSet& Frete) {
    // These values need neither the database nor the parameters, so they can be set as soon as the
    // row is appended. They go in before the user types, and the checks later see them as filled
    // fields.
    Frete.FieldByName("NOTA_PROPRIA").setAsFloat(1);
    Frete.FieldByName("PROPRIEDADE_RURAL_REMETENTE").setAsFloat(0);
    Frete.FieldByName("PROPRIEDADE_RURAL_DESTINATARIO").setAsFloat(0);
    Frete.FieldByName("TIPO_VIAGEM").setAsString("I");
    Frete.FieldByName("TIPO_CONHECIMENTO").setAsString("N");
    Frete.FieldByName("SITUACAO_CTE").setAsString("D");
    Frete.FieldByName("TIPO_SERVICO").setAsFloat(0);
    Frete.FieldByName("TIPO_FRETE").setAsString("P");
    // LIBERADO starts at 0, so BotoesParaFrete treats a new bill as not yet released.
    for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
                          "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "CODIGO_FRETE", "LIBERADO"})
        Frete.FieldByName(c).setAsFloat(0);
}

// The same database function answers for both modes. Forma tells the caller which kind of
// numbering applies and does not change the query.
NumeracaoFrete NumeracaoCTRC(db::Database& Banco, double Empresa, const ParametrosFrete& p) {
    NumeracaoFrete n;
    n.Forma = p.CteProducao() ? NumeracaoFrete::Modo::ContadorCte : NumeracaoFrete::Modo::MaiorMaisUm;
    // The database's proposal for the company's pool; the save draws the number there again.
    db::Query Q_NumeroCTRC(Banco);
    AbreConsulta(Q_NumeroCTRC,
                 "SELECT /*PRG# 5129*/ PKG_FRETE_CTRC.NUMERO_CTRC_PROPOSTO(:EMPRESA::double precision) AS NUMERO",
                 {{"EMPRESA", Empresa}});
    n.Numero = Q_NumeroCTRC["NUMERO"].asFloat();
    return n;
}

std::string SerieCTRC(db::Database& Banco, double Empresa, const ParametrosFrete& p) {
    // In CT-e production the parameter is returned as it stands, even when it is empty; the
    // fallback "U" belongs to the category branch below.
    if (p.CteProducao()) return p.SerieCte;
    db::Query Q_Parametro_Categoria(Banco);
    AbreConsulta(Q_Parametro_Categoria,
                 "SELECT C.SERIE FROM ORBEK_VEN.PARAMETROS P JOIN ORBEK_VEN.CATEGORIA_PEDIDO C"
                 " ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA"
                 " WHERE P.CODIGO_EMPRESA = :EMPRESA::double precision",
                 {{"EMPRESA", Empresa}});
    // "U" covers a company without an outgoing-freight category as well as a category whose series
    // is null.
    if (Q_Parametro_Categoria.IsEmpty() || Q_Parametro_Categoria["SERIE"].isNull()) return "U";
    return Q_Parametro_Categoria["SERIE"].asString();
}

// The dataset must be on the new row and open for changes. The result keeps a copy of the proposed
// number and date, since the fields themselves may be edited before the save.
NumeracaoFrete DefaultsNovoFrete(db::DataSet& Frete, db::Database& Banco, double Empresa, const ParametrosFrete& p) {
    Frete.FieldByName("ID_FRETE_CTRC").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_FRETE_CTRC"));
    NumeracaoFrete n = NumeracaoCTRC(Banco, Empresa, p);
    n.Serie = SerieCTRC(Banco, Empresa, p);
    // Kept without its time of day, because GravaFrete compares it with the day of the field.
    n.DataProposta = DataHoraServidor(&Banco).date();
    Frete.FieldByName("NUMERO_CTRC").setAsFloat(n.Numero);
    Frete.FieldByName("SERIE").setAsString(n.Serie);
    Frete.FieldByName("DATA_EMISSAO").setValue(db::Value(n.DataProposta));
    Frete.FieldByName("QUEMPAGA").setAsFloat(0);
    Frete.FieldByName("TIPO_PRECO").setAsFloat(3);
    return n;
}

// ---- Checks and save ----

void ChecaFreteAntesGravar(db::DataSet& Frete, db::Database& Banco, double Empresa, const ParametrosFrete& p,
                           const PerguntaFrete& Pergunta) {
    // Leaves the check by an exception, so nothing after a failing check runs and the order of the
    // checks decides which message the user sees.
    auto recusa = [](const char* t, const char* campo, const char* aba, Refusal::Kind k = Refusal::Kind::Information) {
        throw RecusaFrete(t, campo, aba, k);
    };
    auto pergunta = [&](const char* t) {
        // A callback replaces the dialog entirely, so a caller can save without a screen by
        // answering the questions itself.
        const bool sim = Pergunta ? Pergunta(t) : ui::confirm(QString::fromUtf8(t)) == ui::mrYes;
        if (!sim) Abort();
    };
    // 1-3: return date, number and emission date.
    if (Frete.FieldByName("DATA_RETORNO").isNull())
        Frete.FieldByName("DATA_RETORNO").setValue(Frete.FieldByName("DATA_EMISSAO").value());
    if (vazio(Frete, "NUMERO_CTRC")) recusa("É necessário Informar o número CTRC!", "NUMERO_CTRC", kAbaCTRC);
    // The return date was copied from this field just above; when the emission date is empty too,
    // both stay empty and the bill is refused here.
    if (vazio(Frete, "DATA_EMISSAO")) recusa("É necessário Informar a data de Emissão!", "DATA_EMISSAO", kAbaCTRC);
    // 4: what a CT-e needs.
    const bool cte = p.UtilizaCte == 1;
    // Depends on UtilizaCte alone, not on CteProducao(), so a company that is testing CT-e outside
    // production meets the same requirements.
    if (cte) {
        if (vazio(Frete, "ID_CIDADE_COLETA"))
            recusa("É necessário Informar o Local de Coleta!", "ID_CIDADE_COLETA", kAbaDadosAdicionais);
        // Filled is enough here: an invoice total of 0 passes.
        if (vazio(Frete, "TOTAL_FATURA"))
            recusa("É necessário Informar o Valor da Fatura!", "TOTAL_FATURA", kAbaNotaTransportada);
        if (vazio(Frete, "ID_CIDADE_ENTREGA"))
            recusa("É necessário Informar o Local da Entrega!", "ID_CIDADE_ENTREGA", kAbaDadosAdicionais);
        if (vazio(Frete, "ID_ENTIDADE_REMETENTE"))
            recusa("É necessário Informar dados do Remetente!", "ID_ENTIDADE_REMETENTE", kAbaCTRC);
        if (vazio(Frete, "ID_ENTIDADE_DESTINATARIO"))
            recusa("É necessário Informar dados do Destinatário!", "ID_ENTIDADE_DESTINATARIO", kAbaCTRC);
        if (vazio(Frete, "SITUACAO_TRIBUTACAO_ICMS"))
            recusa("É necessário Informar a Situação Tributária do ICMS!", "SITUACAO_TRIBUTACAO_ICMS", kAbaCTRC);
        {
            db::Query q(Banco);
            // Finds a row only when the tax situation carries a reduction type. With type 2 and a
            // rate that is empty or 0 the bill is refused; with a null type or 0 no rate is asked
            // for.
            AbreConsulta(q,
                         "SELECT 1 FROM ORBEK_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO::varchar"
                         " AND NVL(S.CODIGO_TIPO_REDUCAO, 0) <> 0",
                         {{"CODIGO", texto(Frete, "SITUACAO_TRIBUTACAO_ICMS")}});
            if (!q.IsEmpty() && numero(Frete, "ALIQUOTA_REDUCAO") == 0)
                recusa("É necessário informar o campo Alíquota de Redução!", "ALIQUOTA_REDUCAO", kAbaCTRC);
        }
        if (vazio(Frete, "CODIGO_NATUREZA_OPERACAO"))
            recusa("É necessário Informar o CFOP.", "CODIGO_NATUREZA_OPERACAO", kAbaCTRC);
        if (vazio(Frete, "QUEMPAGA")) recusa("É necessário Informar o campo Quem Paga do Frete!", "QUEMPAGA", kAbaCTRC);
        if (vazio(Frete, "CODIGO_VEICULO"))
            recusa("É necessário Informar o campo Código Veículo!", "CODIGO_VEICULO", kAbaCTRC);
        {
            // A code that does not exist finds no row in the reduction query above and so passes
            // it; this query is what refuses it.
            db::Query q(Banco);
            AbreConsulta(q, "SELECT 1 FROM ORBEK_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO::varchar",
                         {{"CODIGO", texto(Frete, "SITUACAO_TRIBUTACAO_ICMS")}});
            if (q.IsEmpty())
                recusa("Situação Tributária ICMS inexistente !", "SITUACAO_TRIBUTACAO_ICMS", kAbaCTRC, Refusal::Kind::Error);
        }
    }
    // 5: upper-case observation, company, alteration mark.
    if (!vazio(Frete, "OBSERVACAO"))
        Frete.FieldByName("OBSERVACAO").setAsString(
            QString::fromUtf8(texto(Frete, "OBSERVACAO")).toUpper().toUtf8().toStdString());
    // Overwrites whatever company the row held, so the bill is saved under the company of the
    // call.
    Frete.FieldByName("CODIGO_EMPRESA").setAsFloat(Empresa);
    if (Frete.State() != db::DataSetState::Insert) {
        Frete.FieldByName("USUARIO_ALTERACAO").setAsString(UsuarioBanco());
        Frete.FieldByName("ALTERADO").setAsFloat(1);
    }
    // 6: what every bill needs.
    if (vazioOuZero(Frete, "ID_ENTIDADE_REMETENTE"))
        recusa("O campo Entidade do Remetente não foi informado!", "ID_ENTIDADE_REMETENTE", kAbaCTRC);
    // Here 0 is refused as well as empty, because these fields are keys. The five keys checked in
    // this step are the ones SqlFretes inner-joins, so a bill saved without one would vanish from
    // the list.
    if (vazioOuZero(Frete, "ID_ENTIDADE_DESTINATARIO"))
        recusa("O campo Entidade do Destinatário não foi informado!", "ID_ENTIDADE_DESTINATARIO", kAbaCTRC);
    if (vazioOuZero(Frete, "ID_NATUREZA_CARGA"))
        recusa("O campo Natureza Carga não foi informado!", "ID_NATUREZA_CARGA", kAbaNotaTransportada);
    if (vazioOuZero(Frete, "ID_CIDADE_COLETA"))
        recusa("O campo Local de Coleta não foi informado!", "ID_CIDADE_COLETA", kAbaDadosAdicionais);
    if (vazioOuZero(Frete, "ID_CIDADE_ENTREGA"))
        recusa("O campo Local de Entrega não foi informado!", "ID_CIDADE_ENTREGA", kAbaDadosAdicionais);
    if (vazio(Frete, "CODIGO_NATUREZA_OPERACAO"))
        recusa("O campo CFOP não foi informado!", "CODIGO_NATUREZA_OPERACAO", kAbaCTRC);
    {
        // The CFOP as text: digits with at most one decimal; anything else is no operation.
        const std::string cfop = texto(Frete, "CODIGO_NATUREZA_OPERACAO");
        db::Query q(Banco);
        // The pattern is tested twice on purpose: SQL does not promise to evaluate AND from left
        // to right, and the CASE keeps a text like "abc" from reaching the cast and raising an
        // error. "5352,1" is compared as 5352.1; "abc" yields null, matches nothing and is
        // refused. The code must also be an operation of type 'S'.
        AbreConsulta(q,
                     "SELECT 1 FROM ORBEK_MAT.NATUREZA_OPERACAO N WHERE N.OPERACAO = 'S'"
                     " AND :CFOP::varchar ~ '^[0-9]+([.,][0-9])?$'"
                     " AND N.CODIGO_NATUREZA_OPERACAO = CASE WHEN :CFOP::varchar ~ '^[0-9]+([.,][0-9])?$'"
                     "     THEN REPLACE(:CFOP::varchar, ',', '.')::double precision END",
                     {{"CFOP", cfop}});
        if (q.IsEmpty())
            recusa("Natureza de Operação inexistente !", "CODIGO_NATUREZA_OPERACAO", kAbaCTRC, Refusal::Kind::Error);
    }
    // 7: the trip's driver and plate.
    if (!vazio(Frete, "ID_VIAGEM_TRANSPORTADORA")) {
        db::Query q(Banco);
        // Driver and plate are bound as field values rather than through numero or texto. Null
        // equals nothing in SQL, so a bill with a trip but no driver or plate also leads to the
        // question.
        AbreConsulta(q,
                     "SELECT 1 FROM ORBEK_VEN.VIAGEM_TRANSPORTADORA V"
                     " WHERE V.ID_VIAGEM_TRANSPORTADORA = :VIAGEM::double precision"
                     "   AND V.CODIGO_MOTORISTA = :MOTORISTA::double precision AND V.PLACA_VEICULO = :PLACA::varchar",
                     {{"VIAGEM", numero(Frete, "ID_VIAGEM_TRANSPORTADORA")},
                      {"MOTORISTA", Frete.FieldByName("CODIGO_MOTORISTA").value()},
                      {"PLACA", Frete.FieldByName("PLACA").value()}});
        // A mismatch does not block the save: Yes goes on to the next check, No ends it.
        if (q.IsEmpty()) pergunta(kPerguntaViagemFrete);
    }
    // 8: a CT-e vehicle's carrier registration.
    if (!vazio(Frete, "CODIGO_VEICULO") && cte) {
        db::Query q(Banco);
        AbreConsulta(q, "SELECT E.RNTRC FROM ORBEK_FRO.EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = :VEICULO::double precision",
                     {{"VEICULO", numero(Frete, "CODIGO_VEICULO")}});
        // Refuses when the vehicle is found and its registration is blank. A vehicle code without
        // a row is not refused by this check.
        if (!q.IsEmpty() && q["RNTRC"].asString().find_first_not_of(' ') == std::string::npos)
            throw RecusaFrete("É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!",
                              "CODIGO_VEICULO", kAbaCTRC, Refusal::Kind::Error);
    }
    // 9: record 70 of the outgoing-freight category.
    {
        db::Query q(Banco);
        AbreConsulta(q,
                     "SELECT NVL(C.REGISTRO_70, 0) AS REGISTRO_70 FROM ORBEK_VEN.PARAMETROS P"
                     " JOIN ORBEK_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA"
                     " WHERE P.CODIGO_EMPRESA = :EMPRESA::double precision",
                     {{"EMPRESA", Empresa}});
        // One empty field out of the four is enough to ask. A total of 0 counts as filled, because
        // vazio looks for blanks.
        if (!q.IsEmpty() && q["REGISTRO_70"].asFloat() == 1 &&
            (vazio(Frete, "SERIE_NF_TRANSPORTADA") || vazio(Frete, "EMISSAO_NF_TRANSPORTADA") ||
             vazio(Frete, "TOTAL_NF_TRANSPORTADA") || vazio(Frete, "MODELO_NF_TRANSPORTADA")))
            pergunta(kPerguntaRegistro70Frete);
    }
}

void GravaFrete(db::Query& Fretes, double Empresa, const ParametrosFrete& Parametros,
                const std::optional<NumeracaoFrete>& Numeracao, const PerguntaFrete& Pergunta) {
    db::Database& banco = *Fretes.database();
    db::GravaRegistro(Fretes, [&] {
        // The checks and their questions come first: the number is drawn under its pool's lock,
        // which no question may hold while the user answers.
        ChecaFreteAntesGravar(Fretes, banco, Empresa, Parametros, Pergunta);
        // An existing bill keeps its number and date. So does a new one saved without a numbering,
        // whose values then have to be set by the caller.
        if (Fretes.State() == db::DataSetState::Insert && Numeracao) {
            // The number proposed when the record opened may have been taken since: it is drawn
            // again from the pool, whose lock holds until this save ends. A number typed by hand
            // stays (the database refuses one the pool already holds).
            if (numero(Fretes, "NUMERO_CTRC") == Numeracao->Numero) {
                // The comparison is by value: with 120 proposed, an untouched 120 is replaced by
                // the number the pool gives now, perhaps 121, while a typed 500 is kept. Typing
                // 120 again looks the same as leaving it and is drawn anew.
                db::Query q(banco);
                AbreConsulta(q, "SELECT PKG_FRETE_CTRC.NUMERA_CTRC(:EMPRESA::double precision) AS NUMERO",
                             {{"EMPRESA", Empresa}});
                Fretes.FieldByName("NUMERO_CTRC").setAsFloat(q["NUMERO"].asFloat());
            }
            // The emission date proposed is the server's date of the save.
            db::Field& emissao = Fretes.FieldByName("DATA_EMISSAO");
            // Proposed on 10 March and saved after midnight, the bill is dated 11 March; a date
            // typed as 5 March differs from the proposal and is kept.
            if (!emissao.isNull() && emissao.value().toDateTime().date() == Numeracao->DataProposta)
                emissao.setValue(db::Value(DataHoraServidor(&banco).date()));
        }
    });
}

// ---- List buttons ----

BotoesFrete BotoesParaFrete(db::DataSet& Fretes, const ParametrosFrete& p, const BotoesFrete& Anteriores) {
    // Starting from the previous states is what lets a branch leave a button alone: whatever is
    // not assigned below carries over from the bill shown before.
    BotoesFrete b = Anteriores;
    // Set ahead of the early return, so this button's visibility follows the parameters even when
    // the list is closed or empty.
    b.LiberarEmissaoVisivel = p.UtilizaCte == 1;
    if (!Fretes.Active() || Fretes.IsEmpty()) return b;
    const std::string s = texto(Fretes, "SITUACAO");
    b.Exclui = s == "P";
    // A null LIBERADO reads as 0 and is treated as not released.
    if (numero(Fretes, "LIBERADO") != 1) {
        b.ParaAlteracao = false;
        b.LiberarEmissao = true;
    } else {
        b.ParaAlteracao = true;
        b.LiberarEmissao = texto(Fretes, "SITUACAO_CTE") == "D";
    }
    // The states that depend on the bill's situation, shared by companies without CT-e and those
    // using it outside production. "P" enables printing; "I" enables Libera, Cancela and both
    // manifest buttons; any other situation leaves just Libera enabled in this group.
    auto semCte = [&](bool visualiza) {
        b.Print = s == "P";
        b.Libera = s != "P";
        if (visualiza) b.Visualiza = true;  // otherwise it keeps its state
        b.Cancela = b.Manifesto = b.ImprimeManifesto = s == "I";
    };
    if (p.UtilizaCte != 1) {
        semCte(true);
    } else {
        // Replaces the state computed above from SITUACAO_CTE: with CT-e the release button is
        // enabled whatever that status is.
        b.LiberarEmissao = true;
        // An unset environment also takes this branch, because an empty optional is unequal to
        // 1.0.
        if (p.IdentificacaoAmbienteCte != 1.0) {
            semCte(false);
        } else {
            // Print is not assigned in production and keeps its earlier state, while Exclui still
            // follows the situation as set above.
            b.Visualiza = b.Cancela = b.Libera = b.Manifesto = b.ImprimeManifesto = false;
        }
    }
    return b;
}

} // namespace orbek
