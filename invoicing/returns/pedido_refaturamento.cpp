/*
 * Builds, checks and writes the order that re-invoices returned goods. Inserting a row takes the
 * company from the open returns screen and draws the order's key; posting it resolves the typed
 * codes to ids and refuses the row when a business rule fails. Posted rows wait in the query's
 * cache until GravaPedido sends them through the statements of the update object. The helper
 * functions run small parameterised lookups, and the checks rest on their convention that no row
 * and a null column both read as null. Nothing here commits a database transaction.
 */
#include "invoicing/returns/pedido_refaturamento.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "invoicing/returns/contexto_devolucao.h"
#include "invoicing/returns/pedido_refaturamento_regras.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"

namespace orbek {

namespace {

using refaturamento::Primeiro;
using refaturamento::TemLinha;
using refaturamento::VazioOuZero;

// One branch of Q_Pedido: the order with its descriptions; the team columns come from the sales
// team in the second branch and are empty in the first.
std::string ramoPedido(bool ComEquipe) {
    // The minimum order is the largest one set for the agent and the species of collection, or 0
    // when there is none. SITUACAO_PEDIDO is 'C' only with at least one item and a total that
    // reaches this minimum: against 500, a total of 500 gives 'C' and 499.99 gives 'E'.
    // CONDICAO_PEDIDO tests for an invoice before it looks at the loading list, so an invoiced
    // order reads FATURADO with or without a list.
    std::string s =
        "SELECT /* PRG #5123 */ P.*,\n"
        "       DATE_TRUNC('day', P.DATA_EMISSAO)::timestamp(0) AS EMISSAO,\n"
        "       RV.DESCRICAO::varchar AS REGIAO_VENDA,\n"
        "       EC.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_CLIENTE, C.CGC::varchar AS CGC_CLIENTE,\n"
        "       COALESCE(EC.FANTASIA, C.NOME_FANTASIA)::varchar AS NOME_FANTASIA_CLIENTE,\n"
        "       COALESCE(C.NOME_CLIENTE, EC.NOME)::varchar AS RAZAO_SOCIAL_CLIENTE,\n"
        "       C.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO::varchar AS DESCRICAO_SITUACAO_CLIENTE,\n"
        "       C.SEQUENCIAL_TABELA_PRECO AS TABELA_CLIENTE,\n"
        "       TP.NUMERO_TABELA, TP.DESCRICAO::varchar AS DESCRICAO_TABELA_PRECO,\n"
        "       CP.CODIGO_CONDICAO_PAGAMENTO::varchar AS CODIGO_CONDICAO_PAGAMENTO,\n"
        "       CP.DESCRICAO::varchar AS DESCRICAO_CONDICAO_PAGAMENTO,\n"
        "       ER.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_REPRESENTANTE, R.RAZAO_SOCIAL::varchar AS RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       COALESCE(R.NOME_FANTASIA, ER.FANTASIA)::varchar AS NOME_FANTASIA_REPRESENTANTE,\n"
        "       ES.DESCRICAO::varchar AS DESCRICAO_ESPECIE_COBRANCA, CAT.DESCRICAO::varchar AS DESCRICAO_CATEGORIA,\n"
        "       SEC.DESCRICAO_SECAO_COMERCIAL::varchar AS DESCRICAO_SECAO_COMERCIAL,\n"
        "       COALESCE(I.VALOR_TOTAL, 0)::double precision AS VALOR_TOTAL,\n"
        "       COALESCE((SELECT MAX(ER2.PEDIDO_MINIMO) FROM ORBEK_FIN.ESPECIE_COBRANCA_REPRES ER2\n"
        "                  WHERE ER2.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "                    AND ER2.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0)::double precision AS PEDIDO_MINIMO,\n"
        "       COALESCE(I.QUANTIA_ITENS, 0)::double precision AS QUANTIA_ITENS,\n"
        "       (SELECT COUNT(*) FROM ORBEK_MAT.NOTA_SAIDA NS\n"
        "         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)::double precision AS NOTA_SAIDA,\n"
        "       COALESCE(I.PESO, 0)::double precision AS PESO,\n"
        "       RO.NUMERO_LACRE::varchar AS NUMERO_LACRE, EMP.RAZAO_SOCIAL::varchar AS RAZAO_SOCIAL,\n"
        "       R.PERCENTUAL_LIMITE_PEDIDO,\n"
        "       (CASE WHEN COALESCE(I.QUANTIA_ITENS, 0) > 0 AND COALESCE(I.VALOR_TOTAL, 0) >=\n"
        "             COALESCE((SELECT MAX(ER3.PEDIDO_MINIMO) FROM ORBEK_FIN.ESPECIE_COBRANCA_REPRES ER3\n"
        "                        WHERE ER3.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "                          AND ER3.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0)\n"
        "             THEN 'C' ELSE 'E' END)::varchar AS SITUACAO_PEDIDO,\n"
        "       (CASE WHEN EXISTS (SELECT 1 FROM ORBEK_MAT.NOTA_SAIDA NS2 WHERE NS2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
        "             THEN 'FATURADO' WHEN P.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END)::varchar\n"
        "         AS CONDICAO_PEDIDO,\n";
    // Both branches must yield the same columns in the same order and with matching types, because
    // UNION ALL pairs them by position; hence the typed nulls in the branch without a team.
    s += ComEquipe ? "       EV.CODIGO_EQUIPE_VENDA::varchar AS CODIGO_EQUIPE_VENDA,\n"
                     "       EV.DESCRICAO::varchar AS DESCRICAO_EQUIPE_VENDA\n"
                   : "       NULL::varchar AS CODIGO_EQUIPE_VENDA, NULL::varchar AS DESCRICAO_EQUIPE_VENDA\n";
    s += "  FROM ORBEK_VEN.PEDIDO P\n";
    // An inner join: an order whose team id has no row in EQUIPE_VENDA appears in neither branch.
    if (ComEquipe) s += "  JOIN ORBEK_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n";
    // Left joins keep the order when a description is missing. The lateral subquery has aggregates
    // and no GROUP BY, so it gives one row even for an order without items, with null sums that
    // the column list turns into 0. Units are priced by weight: 10 units of 2.5 net at 4.00 make
    // 10 * 2.5 * 4 = 100 in value and 25 in weight. For type 'P' the quantity is itself the
    // weight. The situation is coalesced so that an order with a null one is not dropped along
    // with the cancelled ones.
    s +=
        "  LEFT JOIN ORBEK_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA\n"
        "  LEFT JOIN ORBEK_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN ORBEK_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN ORBEK_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
        "  LEFT JOIN ORBEK_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
        "  LEFT JOIN ORBEK_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  LEFT JOIN ORBEK_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN ORBEK_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  LEFT JOIN ORBEK_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN ORBEK_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN ORBEK_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL\n"
        "  LEFT JOIN ORBEK_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN ORBEK_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "  LEFT JOIN LATERAL (\n"
        "       SELECT SUM(IP.QUANTIDADE * CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN COALESCE(PR.PESO_LIQUIDO, 0) ELSE 1 END\n"
        "                  * IP.VALOR_UNITARIO) AS VALOR_TOTAL,\n"
        "              COUNT(*) AS QUANTIA_ITENS,\n"
        "              SUM(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN IP.QUANTIDADE\n"
        "                       ELSE COALESCE(PR.PESO_LIQUIDO, 0) * IP.QUANTIDADE END) AS PESO\n"
        "         FROM ORBEK_VEN.ITEM_PEDIDO IP\n"
        "         LEFT JOIN ORBEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "        WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) I ON TRUE\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO::double precision\n"
        "   AND COALESCE(P.SITUACAO, ' ') <> 'C'\n";
    // The two conditions exclude each other, so an order comes out of one branch at most and UNION
    // ALL needs no removal of duplicates.
    s += ComEquipe ? "   AND P.ID_EQUIPE_VENDA IS NOT NULL\n" : "   AND P.ID_EQUIPE_VENDA IS NULL\n";
    return s;
}

// Drops the time of day; the database connection supplies the clock.
db::Value hoje(db::Database& Banco) { return db::Value(DataHoraServidor(&Banco).date()); }

// Leaves by exception, so no statement after a call runs; inside the BeforePost handler this is
// what keeps the row from being posted. Anything the user should still see, such as a moved focus,
// has to happen before the call.
[[noreturn]] void recusa(const std::string& Texto, Refusal::Kind Tipo) { throw Refusal(Texto, Tipo); }

} // namespace

namespace refaturamento {

// Opens a statement that returns rows, with parameters bound by name. A name the statement does
// not contain is skipped, which lets callers pass one fixed list to a text whose optional
// conditions may be left out, such as the company condition on price tables. The other side of
// this is that a misspelt name raises nothing here.
void Abre(db::Query& q, const std::string& Sql, const ParametrosConsulta& Params) {
    q.Close();
    q.SQL().setText(Sql);
    for (const auto& [nome, valor] : Params)
        if (db::Param* p = q.FindParam(nome)) p->setValue(valor);
    // Opened only after the binding, since the values are used when the statement runs.
    q.Open();
}

// Existence test for the checks: the selected columns do not matter, only whether a row comes
// back. A null parameter compared with = matches nothing in SQL, so a missing code gives false.
bool TemLinha(db::Database& Banco, const std::string& Sql, const ParametrosConsulta& Params) {
    db::Query q(Banco);
    Abre(q, Sql, Params);
    return !q.IsEmpty();
}

// Gives the first column of the first row. No row and a null in that column both come back as a
// null value, so a caller that must tell them apart cannot use this. When several rows can match,
// the statement needs an ORDER BY for a stable answer.
db::Value Primeiro(db::Database& Banco, const std::string& Sql, const ParametrosConsulta& Params) {
    db::Query q(Banco);
    Abre(q, Sql, Params);
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

// Translates an entity code into a client code. When several clients share the entity, the
// ordering picks the lowest code.
double CodigoClienteDaEntidade(db::Database& Banco, const db::Value& Entidade) {
    const db::Value v = Primeiro(Banco,
                                 "SELECT C.CODIGO_CLIENTE FROM ORBEK_FIN.CLIENTE C"
                                 " JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
                                 " WHERE E.CODIGO_ENTIDADE = :ENTIDADE::double precision ORDER BY C.CODIGO_CLIENTE",
                                 {{"ENTIDADE", Entidade}});
    // 0 stands for "no client"; the caller must test for it before storing the result.
    return v.isNull() ? 0 : v.toDouble();
}

// The same translation for agents, with the same lowest-code choice and the same 0 for none.
double CodigoRepresentanteDaEntidade(db::Database& Banco, const db::Value& Entidade) {
    const db::Value v = Primeiro(Banco,
                                 "SELECT R.CODIGO_REPRESENTANTE FROM ORBEK_FIN.REPRESENTANTE R"
                                 " JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
                                 " WHERE E.CODIGO_ENTIDADE = :ENTIDADE::double precision ORDER BY R.CODIGO_REPRESENTANTE",
                                 {{"ENTIDADE", Entidade}});
    return v.isNull() ? 0 : v.toDouble();
}

// Gives the statement that checks an order category under the company's filter; a returned row
// means the category is allowed. The caller binds AGENTE, CLIENTE, EMPRESA and CAT whatever the
// filter, and Abre ignores those the chosen text does not use.
std::string SqlCategoriaDoPedido(int Filtro) {
    // Company restriction shared by both variants: a category with permission 0 or null is open to
    // every company, one with permission 1 needs a row for this company, and one with another
    // value matches neither side and is refused.
    const std::string empresa =
        " AND (COALESCE(CP.PERMISSAO_EMPRESA, 0) = 0 OR (CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM"
        " ORBEK_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
        " AND CE.CODIGO_EMPRESA = :EMPRESA::double precision)))";
    const std::string agente =
        "SELECT /*PRG# 0263*/ CP.DESCRICAO::varchar AS DESCRICAO FROM ORBEK_VEN.CATEGORIA_PEDIDO CP"
        " JOIN ORBEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR ON CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE CR.CODIGO_REPRESENTANTE = :AGENTE::double precision AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT::double precision" +
        empresa;
    const std::string cliente =
        "SELECT /*PRG# 0263*/ CP.DESCRICAO::varchar AS DESCRICAO FROM ORBEK_VEN.CATEGORIA_PEDIDO CP"
        " JOIN ORBEK_VEN.CATEGORIA_PEDIDO_CLIENTE CC ON CC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE CC.CODIGO_CLIENTE = :CLIENTE::double precision AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT::double precision" +
        empresa;
    // Filter 0 asks for a link to the agent, 1 for a link to the client, and 2 and 3 accept
    // either, since the union has a row as soon as one half has. Other values give an empty text
    // that must not be opened, so the caller decides first whether the filter calls for a check.
    switch (Filtro) {
    case 0: return agente;
    case 1: return cliente;
    case 2:
    case 3: return agente + " UNION " + cliente;
    default: return {};
    }
}

// Counts a field as not filled in when it is null, empty or zero. The tests stop at the first hit,
// so the conversion to a number is reached only by a non-empty text other than "0"; a numeric 0
// shown in another form, such as 0.00, is caught there.
bool VazioOuZero(const db::Field& f) {
    return f.isNull() || f.asString().empty() || f.asString() == "0" || f.asFloat() == 0;
}

} // namespace refaturamento

// Wraps the two branches so that the window sums run over their union and not over one branch. The
// totals repeat on each row: with two rows of 100 and 50, both would carry VALOR_TOTAL_GERAL 150
// and TOTAL_PEDIDO 2.
std::string SqlPedidoRefaturamento() {
    return "SELECT X.*,\n"
           "       SUM(X.VALOR_TOTAL) OVER ()::double precision AS VALOR_TOTAL_GERAL,\n"
           "       SUM(X.PESO) OVER ()::double precision AS TOTAL_PESO,\n"
           "       COUNT(*) OVER ()::double precision AS TOTAL_PEDIDO\n"
           "  FROM (\n" +
           ramoPedido(false) + " UNION ALL\n" + ramoPedido(true) + ") X";
}

// Writes the insert, update and delete statements that ApplyUpdates uses for the joined query.
// Parameters carry the names of the query's fields, and those with the OLD_ prefix stand for the
// value before the edit. With Ocorrencia set, the insert also writes the occurrence row; the
// update and delete stay the same. Calling it again replaces the texts, which Q_PedidoAfterInsert
// relies on.
void PreparaUpdPedido(db::UpdateSQL& Upd, bool Ocorrencia) {
    // Each parameter gets an explicit cast, so that PostgreSQL knows its type even when the value
    // bound is null.
    const auto num = [](const char* c) { return std::string(":") + c + "::double precision"; };
    // For the commission and the discounts, where a field left blank is stored as 0 and not as
    // null.
    const auto zero = [&](const char* c) { return "COALESCE(" + num(c) + ", 0)"; };
    const auto txt = [](const char* c) { return std::string(":") + c + "::varchar"; };
    const auto data = [](const char* c) { return std::string(":") + c + "::timestamp(0)"; };
    // NULLIF turns an empty text into null, so blank and null end in the same default: "" and null
    // are stored as 'S/N', while "123" stays "123".
    const std::string pedidoCliente = "COALESCE(NULLIF(" + txt("PEDIDO_CLIENTE") + ", ''), 'S/N')";
    const std::string mercado = "COALESCE(NULLIF(" + txt("MERCADO") + ", ''), 'I')";
    // The update leaves the key, number, company, situation and loading position of the order as
    // they are; these are set by the insert. The row is found by its old key.
    Upd.ModifySQL().setText(
        "UPDATE /* PRG #5123 */ ORBEK_VEN.PEDIDO SET DATA_EMISSAO = " + data("DATA_EMISSAO") +
        ", SEQUENCIAL_CATEGORIA_PEDIDO = " + num("SEQUENCIAL_CATEGORIA_PEDIDO") + ", CODIGO_CLIENTE = " +
        num("CODIGO_CLIENTE") + ", SEQUENCIAL_TABELA_PRECO = " + num("SEQUENCIAL_TABELA_PRECO") +
        ", SEQUENCIAL_CONDICAO_PAGAMENTO = " + num("SEQUENCIAL_CONDICAO_PAGAMENTO") + ", CODIGO_REPRESENTANTE = " +
        num("CODIGO_REPRESENTANTE") + ", COMISSAO = " + zero("COMISSAO") + ", DATA_CHEGADA = " + data("DATA_CHEGADA") +
        ", SEQUENCIAL_COTA = " + num("SEQUENCIAL_COTA") + ", SEQUENCIAL_REDESPACHO = " + num("SEQUENCIAL_REDESPACHO") +
        ", DESCONTO_PROMOCIONAL = " + zero("DESCONTO_PROMOCIONAL") + ", DESCONTO_CONCEDIDO = " +
        zero("DESCONTO_CONCEDIDO") + ", DESCONTO_DUPLICATA = " + zero("DESCONTO_DUPLICATA") +
        ", DESCONTO_ESPECIAL = " + zero("DESCONTO_ESPECIAL") + ", PEDIDO_CLIENTE = " + pedidoCliente +
        ", PREFERENCIA_FATURAMENTO = " + txt("PREFERENCIA_FATURAMENTO") + ", MERCADO = " + mercado +
        ", OBSERVACAO = " + txt("OBSERVACAO") + ", OBSERVACAO_NOTA = " + txt("OBSERVACAO_NOTA") +
        ", VALOR_FRETE = " + num("VALOR_FRETE") + ", CODIGO_NATUREZA_OPERACAO = " + num("CODIGO_NATUREZA_OPERACAO") +
        ", CODIGO_NATUREZA_REMESSA = " + num("CODIGO_NATUREZA_REMESSA") + ", USUARIO_DIGITACAO = " +
        txt("USUARIO_DIGITACAO") + ", FORMA_PEDIDO = " + txt("FORMA_PEDIDO") + ", ID_ESPECIE_COBRANCA = " +
        num("ID_ESPECIE_COBRANCA") + ", SEQUENCIAL_REGIAO_VENDA = " + num("SEQUENCIAL_REGIAO_VENDA") +
        ", DATA_CANCELAMENTO = " + data("DATA_CANCELAMENTO") + ", DATA_ENTREGA = " + data("DATA_ENTREGA") +
        ", ID_SECAO_COMERCIAL = " + num("ID_SECAO_COMERCIAL") + ", ID_EQUIPE_VENDA = " + num("ID_EQUIPE_VENDA") +
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO::double precision");
    // Column names and values are matched by position only, so a column added to the first list
    // needs its value at the same place in the second. Keep the text free of a trailing clause,
    // because the variant with the occurrence appends RETURNING to it.
    const std::string insere =
        "INSERT INTO ORBEK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
        " CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA,"
        " DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO,"
        " ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO,"
        " DATA_ENTREGA, ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA, PERCENTUAL_FATURAMENTO, PERCENTUAL_RECEBIMENTO)"
        " VALUES (" +
        num("SEQUENCIAL_PEDIDO") + ", " + txt("NUMERO_PEDIDO") + ", " + num("CODIGO_EMPRESA") + ", " +
        data("DATA_EMISSAO") + ", " + num("SEQUENCIAL_CATEGORIA_PEDIDO") + ", " + num("CODIGO_CLIENTE") + ", " +
        num("SEQUENCIAL_TABELA_PRECO") + ", " + num("SEQUENCIAL_CONDICAO_PAGAMENTO") + ", " +
        num("CODIGO_REPRESENTANTE") + ", " + data("DATA_CHEGADA") + ", " + zero("DESCONTO_PROMOCIONAL") + ", " +
        zero("DESCONTO_CONCEDIDO") + ", " + zero("DESCONTO_DUPLICATA") + ", " + zero("DESCONTO_ESPECIAL") + ", " +
        pedidoCliente + ", " + txt("OBSERVACAO") + ", " + txt("OBSERVACAO_NOTA") + ", " + txt("USUARIO_DIGITACAO") +
        ", " + txt("FORMA_PEDIDO") + ", " + num("ID_ESPECIE_COBRANCA") + ", " + txt("SITUACAO") + ", " + mercado +
        ", " + num("ORDEM_CARREGAMENTO") + ", " + num("SEQUENCIAL_REGIAO_VENDA") + ", " + data("DATA_CANCELAMENTO") +
        ", " + data("DATA_ENTREGA") + ", " + num("ID_SECAO_COMERCIAL") + ", " + num("ID_EQUIPE_VENDA") + ", " +
        txt("PERCENTUAL_FATURAMENTO") + ", " + txt("PERCENTUAL_RECEBIMENTO") + ")";
    if (!Ocorrencia) {
        Upd.InsertSQL().setText(insere);
    } else {
        // I_OcorrenciaPedido: the order and its occurrence row in one statement, so the occurrence
        // exists exactly when the order was written.
        Upd.InsertSQL().setText(
            "WITH NOVO AS (" + insere +
            " RETURNING SEQUENCIAL_PEDIDO, CODIGO_EMPRESA)"
            " INSERT INTO ORBEK_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA,"
            " DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, STATUS_FATURAMENTO, DATA_PEDIDO)"
            " SELECT NEXTVAL('orbek_ven.sq_ocorrencia_pedido'), NOVO.SEQUENCIAL_PEDIDO, NOVO.CODIGO_EMPRESA,"
            " LOCALTIMESTAMP(0), 0, UPPER(SESSION_USER), 0, LOCALTIMESTAMP(0) FROM NOVO");
    }
    // Removes the order row alone; the statement itself touches neither items nor occurrences.
    Upd.DeleteSQL().setText(
        "DELETE FROM ORBEK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO::double precision");
}

// Without a database the query is left unassigned, and one must be set before the order is opened,
// since the handlers reach it through banco. The insert starts in the variant without an
// occurrence; the real choice is made when a row is inserted.
PedidoRefaturamento::PedidoRefaturamento(db::Database* Banco) {
    if (Banco) Q_Pedido.setDatabase(Banco);
    Q_Pedido.setName("Q_Pedido");
    Q_Pedido.SQL().setText(SqlPedidoRefaturamento());
    // Holds posted rows in memory until ApplyUpdates. The query is a union with joins, so the
    // writing is left to the explicit statements of the update object.
    Q_Pedido.setCachedUpdates(true);
    PreparaUpdPedido(UPD_Pedido, false);
    Q_Pedido.setUpdateObject(&UPD_Pedido);
    // The handlers capture this, so the object must stay at its address while they are attached.
    Q_Pedido.AfterOpen = [this](db::DataSet&) { Q_PedidoAfterOpen(); };
    Q_Pedido.AfterInsert = [this](db::DataSet&) { Q_PedidoAfterInsert(); };
    Q_Pedido.BeforePost = [this](db::DataSet&) { Q_PedidoBeforePost(); };
}

// Detaches the handlers before the members are destroyed, so that no event raised while the query
// is torn down can call into an object that is already going away.
PedidoRefaturamento::~PedidoRefaturamento() {
    Q_Pedido.AfterOpen = nullptr;
    Q_Pedido.AfterInsert = nullptr;
    Q_Pedido.BeforePost = nullptr;
}

// Dereferences the query's database without a test: it must have been assigned by the time a row
// is inserted or posted.
db::Database& PedidoRefaturamento::banco() { return *Q_Pedido.database(); }

// Loads one order by its key. The query is closed first, so that the new key takes effect on a
// fresh run of the statement. A cancelled or unknown order opens as an empty set, not as an error.
void PedidoRefaturamento::Abre(double SequencialPedido) {
    Q_Pedido.Close();
    Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").setAsFloat(SequencialPedido);
    Q_Pedido.Open();
}

// Sets display formats only; stored values keep their full precision. Fields are looked up
// tolerantly, so a query text without one of these columns still opens.
void PedidoRefaturamento::Q_PedidoAfterOpen() {
    for (const char* c : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"})
        if (db::Field* f = Q_Pedido.FindField(c)) f->setDisplayFormat(",0.00");
    if (db::Field* f = Q_Pedido.FindField("TOTAL_PESO")) f->setDisplayFormat(",0.0");
}

// Fills a new row with its defaults. The key and the company must be set here, because the checks
// before posting read both. The row can only be started while a returns screen is registered.
void PedidoRefaturamento::Q_PedidoAfterInsert() {
    ContextoDevolucao* devolucao = F_DevolucaoMercadoria();
    // Tested before anything else, so a refused insert draws no order number.
    if (!devolucao) throw Refusal(kSemTelaDevolucao, Refusal::Kind::Information);
    db::Database& b = banco();
    const double empresa = devolucao->Empresa();
    const db::Value sq = Primeiro(b,
                                  "SELECT /* PRG #5123 */ sq_pedido FROM orbek_ven.parametros"
                                  " WHERE codigo_empresa = :codigo_empresa::double precision",
                                  {{"codigo_empresa", db::Value(empresa)}});
    // Keeps "no sequence name configured" apart from a name; SequenciaPedido decides what to use
    // in that case.
    const std::optional<std::string> nome =
        sq.isNull() ? std::nullopt : std::optional<std::string>(sq.toString());
    // Drawn when the row is started and not when it is posted, so the key is known to the form and
    // to step 13 before the order exists in the table. It is also kept in the member.
    pedido = ProximaSequencia(SequenciaPedido(nome));

    db::Query& q = Q_Pedido;
    q["SEQUENCIAL_PEDIDO"].setAsFloat(pedido);
    q["CODIGO_EMPRESA"].setAsFloat(empresa);
    q["USUARIO_DIGITACAO"].setAsString(UsuarioBanco());
    // The same value that the statements fall back to when the field is blank.
    q["MERCADO"].setAsString("I");
    q["SITUACAO"].setAsString("A");
    q["DATA_CHEGADA"].setValue(hoje(b));
    q["DATA_EMISSAO"].setValue(hoje(b));
    q["PERCENTUAL_FATURAMENTO"].setAsString("0");
    q["PERCENTUAL_RECEBIMENTO"].setAsString("0");
    // The visible order number is the key written as text: key 4711 gives number "4711".
    q["NUMERO_PEDIDO"].setAsString(db::Value(pedido).toString());
    q["ORDEM_CARREGAMENTO"].setAsFloat(0);

    // Read on every insert, so a changed setting applies from the next new order. A missing
    // setting counts as 0, and only the exact value 1 brings in the occurrence row.
    const db::Value controla = LeConfiguracao("controla_numeracao_pedido");
    v_controla_numeracao_pedido = controla.isNull() ? 0 : static_cast<int>(controla.toDouble());
    // The occurrence row goes with the order's first write (never for an order never posted).
    PreparaUpdPedido(UPD_Pedido, v_controla_numeracao_pedido == 1);
}

// Runs before each post, for new and edited orders alike. The steps depend on their order: client
// and agent are resolved first, and later steps use ids that earlier ones derived. A refusal
// leaves by exception and the row stays unposted; fields already filled by earlier steps are not
// put back. Many checks refuse a null code by themselves, because their lookup then finds no row.
void PedidoRefaturamento::Q_PedidoBeforePost() {
    db::Database& b = banco();
    db::Query& q = Q_Pedido;
    // Without a form the filter is empty, which is neither "E" nor "R": step 6 clears the team and
    // step 11 is skipped.
    const std::string filtro = Formulario ? Formulario->vFiltro_digitacao_pedido() : std::string();
    const std::string usuario = UsuarioBanco();

    // Client and agent are the codes of the entities typed (an entity code is no client code).
    if (!q["CODIGO_ENTIDADE_CLIENTE"].isNull()) {
        // An entity code without a client clears the field instead of keeping the old client.
        // Steps 2 and 3 then find nothing for the null code, and step 4 refuses the order.
        const double c = refaturamento::CodigoClienteDaEntidade(b, q["CODIGO_ENTIDADE_CLIENTE"].value());
        c ? q["CODIGO_CLIENTE"].setAsFloat(c) : q["CODIGO_CLIENTE"].clear();
    }
    // The agent follows the same rule. With no entity code typed, the agent code already in the
    // row is kept.
    if (!q["CODIGO_ENTIDADE_REPRESENTANTE"].isNull()) {
        const double r = refaturamento::CodigoRepresentanteDaEntidade(b, q["CODIGO_ENTIDADE_REPRESENTANTE"].value());
        r ? q["CODIGO_REPRESENTANTE"].setAsFloat(r) : q["CODIGO_REPRESENTANTE"].clear();
    }
    // These values are read only after the two translations above; taken earlier, the checks below
    // would run against the previous client or agent.
    const db::Value cliente = q["CODIGO_CLIENTE"].value();
    const db::Value representante = q["CODIGO_REPRESENTANTE"].value();
    const db::Value empresa = q["CODIGO_EMPRESA"].value();

    // 1. The agent's default order form.
    q["FORMA_PEDIDO"].setValue(Primeiro(b,
                                        "SELECT VENDA_PADRAO::varchar FROM ORBEK_FIN.REPRESENTANTE"
                                        " WHERE CODIGO_REPRESENTANTE = :R::double precision",
                                        {{"R", representante}}));

    // 2. Another order of the client dated today.
    if (q.State() == db::DataSetState::Insert &&
        TemLinha(b,
                 "SELECT 1 FROM ORBEK_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C::double precision"
                 " AND DATA_EMISSAO >= DATE_TRUNC('day', LOCALTIMESTAMP)"
                 " AND DATA_EMISSAO < DATE_TRUNC('day', LOCALTIMESTAMP) + INTERVAL '1 day'"
                 " AND SEQUENCIAL_PEDIDO <> :P::double precision",
                 {{"C", cliente}, {"P", q["SEQUENCIAL_PEDIDO"].value()}}) &&
        ui::confirm(QString::fromUtf8(kPedidoMesmaData)) != ui::mrYes)
        Abort();

    // 3. Blocked client: its latest blocking history row.
    const db::Value tipo = Primeiro(b,
                                    "SELECT TIPO::varchar FROM ORBEK_FIN.HISTORICO_BLOQUEIO_CLIENTE"
                                    " WHERE CODIGO_CLIENTE = :C::double precision ORDER BY DATA DESC NULLS LAST LIMIT 1",
                                    {{"C", cliente}});
    // Only the latest dated row counts: a client blocked in March with a later row of another type
    // in May passes. Rows without a date sort last, so they decide only when no dated row exists.
    // A client without history passes too.
    if (!tipo.isNull() && tipo.toString() == "B") recusa(kClienteBloqueado, Refusal::Kind::Error);

    // 4. The client must be one of the agent's.
    const std::string clienteDoRepresentante =
        "SELECT 1 FROM ORBEK_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C::double precision"
        " AND CODIGO_REPRESENTANTE = :R::double precision";
    // Refuses a null client or agent as well, which makes this the point where an unresolved
    // entity code stops the order.
    if (!TemLinha(b, clienteDoRepresentante, {{"C", cliente}, {"R", representante}}))
        recusa(kClienteOutroRepresentante, Refusal::Kind::Error);

    // 5. Sales region: the client's when the order has none.
    if (VazioOuZero(q["SEQUENCIAL_REGIAO_VENDA"])) {
        // A region already on the order is kept even where it differs from the client's; the
        // lookup only fills a gap.
        const db::Value regiao = Primeiro(b,
                                          "SELECT SEQUENCIAL_REGIAO_VENDA FROM ORBEK_FIN.CLIENTE"
                                          " WHERE CODIGO_CLIENTE = :C::double precision",
                                          {{"C", cliente}});
        // Null covers both a client without a region and a client that was not found.
        if (regiao.isNull()) recusa(MensagemClienteSemRegiao(), Refusal::Kind::Information);
        q["SEQUENCIAL_REGIAO_VENDA"].setValue(regiao);
    }

    // 6. Sales team: only for entry by team, one of the session user's teams.
    if (filtro != "E") {
        // Entry by another filter stores no team, even if the row carried one when it was loaded,
        // which also moves the order to the first branch of the query.
        q["ID_EQUIPE_VENDA"].clear();
    } else {
        // Ends inside the WHERE clause, so that each use below can append its own condition or
        // ordering. The join to the user's teams is what limits the choice to teams the session
        // user belongs to.
        const std::string equipes =
            "SELECT EV.ID_EQUIPE_VENDA, EV.CODIGO_EQUIPE_VENDA::varchar AS CODIGO_EQUIPE_VENDA,"
            " EV.DESCRICAO::varchar AS DESCRICAO FROM ORBEK_VEN.EQUIPE_VENDA EV"
            " JOIN ORBEK_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
            " WHERE EU.USERNAME = :U::varchar";
        const db::Field& codigo = q["CODIGO_EQUIPE_VENDA"];
        // A typed code is looked up among the user's teams only, so an existing team of other
        // users is refused just like an unknown code.
        if (!VazioOuZero(codigo)) {
            db::Query e(b);
            refaturamento::Abre(e, equipes + " AND EV.CODIGO_EQUIPE_VENDA = :CODIGO::varchar",
                         {{"U", db::Value(usuario)}, {"CODIGO", db::Value(codigo.asString())}});
            if (e.IsEmpty()) {
                // The focus moves before the refusal, because recusa does not return.
                if (Formulario) Formulario->FocaEquipeVenda();
                recusa(MensagemEquipeVendaInvalida(usuario), Refusal::Kind::Information);
            }
            // The id is what the statements write; the code and the description are query columns
            // for display and are set to match it.
            q["ID_EQUIPE_VENDA"].setValue(e["ID_EQUIPE_VENDA"].value());
            q["DESCRICAO_EQUIPE_VENDA"].setValue(e["DESCRICAO"].value());
        } else {
            db::Query e(b);
            refaturamento::Abre(e, equipes + " ORDER BY EV.CODIGO_EQUIPE_VENDA", {{"U", db::Value(usuario)}});
            // With no code typed, the number of the user's teams decides: none is refused, exactly
            // one is taken without asking, and two or more are refused with the focus on the
            // field, so that the user picks one.
            if (e.IsEmpty()) recusa(MensagemSemEquipeVenda(usuario), Refusal::Kind::Information);
            if (e.RecordCount() > 1) {
                if (Formulario) Formulario->FocaEquipeVenda();
                recusa(MensagemVariasEquipesVenda(usuario), Refusal::Kind::Information);
            }
            q["ID_EQUIPE_VENDA"].setValue(e["ID_EQUIPE_VENDA"].value());
            q["CODIGO_EQUIPE_VENDA"].setValue(e["CODIGO_EQUIPE_VENDA"].value());
            q["DESCRICAO_EQUIPE_VENDA"].setValue(e["DESCRICAO"].value());
        }
    }

    // 7. Order category by the company's category filter.
    const db::Value filtroCategoria = Primeiro(b,
                                               "SELECT FILTRO_CATEGORIA_PEDIDO FROM ORBEK_VEN.PARAMETROS"
                                               " WHERE CODIGO_EMPRESA = :E::double precision",
                                               {{"E", empresa}});
    // A company without a parameters row, or with a null filter, gets filter 0, the check by
    // agent.
    const int fc = filtroCategoria.isNull() ? 0 : static_cast<int>(filtroCategoria.toDouble());
    // A filter without a message means that no check is made. A new filter with a message
    // therefore also needs its statement in SqlCategoriaDoPedido, which has texts for 0 to 3 only.
    if (const std::optional<std::string> msg = MensagemCategoriaInvalida(fc)) {
        if (!TemLinha(b, refaturamento::SqlCategoriaDoPedido(fc),
                      {{"AGENTE", representante}, {"CLIENTE", cliente}, {"EMPRESA", empresa},
                       {"CAT", q["SEQUENCIAL_CATEGORIA_PEDIDO"].value()}}))
            recusa(*msg, Refusal::Kind::Information);
    }

    // 8. Price table by its number (of the company when tables belong to companies); linked to
    // the agent while its field is open to the user.
    const db::Value descentralizada = Primeiro(b,
                                               "SELECT TABELA_PRECO_DESCENTRALIZADA FROM ORBEK_VEN.PARAMETROS"
                                               " WHERE CODIGO_EMPRESA = :E::double precision",
                                               {{"E", empresa}});
    // Only the exact value 1 ties price tables to companies. Otherwise the condition is left out
    // of both statements below, and the company value passed along is ignored by Abre.
    const bool porEmpresa = !descentralizada.isNull() && descentralizada.toDouble() == 1;
    const std::string daEmpresa = porEmpresa ? " AND T.CODIGO_EMPRESA = :E::double precision" : "";
    // The id is derived from the table number on each post and replaces whatever id the row held.
    // When several tables share the number, the lowest id wins; when none has it, the field
    // becomes null.
    q["SEQUENCIAL_TABELA_PRECO"].setValue(Primeiro(
        b,
        "SELECT T.SEQUENCIAL_TABELA_PRECO FROM ORBEK_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :N::double precision" +
            daEmpresa + " ORDER BY T.SEQUENCIAL_TABELA_PRECO",
        {{"N", q["NUMERO_TABELA"].value()}, {"E", empresa}}));
    // Without a form the field counts as open, so the link to the agent is still checked.
    const bool tabelaAberta = Formulario ? Formulario->TabelaPrecoHabilitada() : true;
    if (tabelaAberta && (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert) &&
        !TemLinha(b,
                  "SELECT 1 FROM ORBEK_VEN.TABELA_PRECO T JOIN ORBEK_VEN.TABELA_PRECO_REPRESENTANTE TR"
                  " ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                  " WHERE T.SEQUENCIAL_TABELA_PRECO = :T::double precision AND TR.CODIGO_REPRESENTANTE = :R::double precision" +
                      daEmpresa,
                  {{"T", q["SEQUENCIAL_TABELA_PRECO"].value()}, {"R", representante}, {"E", empresa}}))
        recusa(kTabelaOutroRepresentante, Refusal::Kind::Error);

    // 9. Payment condition allowed for the client's situation.
    q["SEQUENCIAL_CONDICAO_PAGAMENTO"].setValue(Primeiro(
        b,
        "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM ORBEK_VEN.CONDICAO_PAGAMENTO"
        " WHERE CODIGO_CONDICAO_PAGAMENTO::varchar = :CODIGO::varchar ORDER BY SEQUENCIAL_CONDICAO_PAGAMENTO",
        {{"CODIGO", db::Value(q["CODIGO_CONDICAO_PAGAMENTO"].asString())}}));
    // The allowed conditions hang on the client's situation and not on the client, so a client
    // without a situation is refused whatever condition was typed. An unknown condition code gave
    // a null id just above and fails here too.
    if (!TemLinha(b,
                  "SELECT 1 FROM ORBEK_FIN.CONDICAO_SITUACAO CS JOIN ORBEK_FIN.CLIENTE C"
                  " ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
                  " WHERE C.CODIGO_CLIENTE = :C::double precision"
                  " AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :S::double precision",
                  {{"C", cliente}, {"S", q["SEQUENCIAL_CONDICAO_PAGAMENTO"].value()}}))
        recusa(kCondicaoNaoAutorizada, Refusal::Kind::Error);

    // 10. Species of collection: the client's own or the agent's.
    const db::Value especie = q["ID_ESPECIE_COBRANCA"].value();
    // The form chooses which list applies, and only that one is asked: a species allowed for the
    // agent does not help when the client's list is in force. Without a form the agent's list is
    // used.
    if (Formulario && Formulario->especie_pagamento_cliente() != 0) {
        if (!TemLinha(b,
                      "SELECT 1 FROM ORBEK_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :S::double precision"
                      " AND CODIGO_CLIENTE = :C::double precision",
                      {{"S", especie}, {"C", cliente}}))
            recusa(kEspecieNaoAutorizadaCliente, Refusal::Kind::Error);
    } else if (!TemLinha(b,
                         "SELECT 1 FROM ORBEK_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :S::double precision"
                         " AND CODIGO_REPRESENTANTE = :R::double precision",
                         {{"S", especie}, {"R", representante}})) {
        recusa(kEspecieOutroRepresentante, Refusal::Kind::Error);
    }

    // 11. Entry by region: the agent must be one of the order's region (of the user's regions
    // unless the user sees every order).
    if (filtro == "R") {
        // Without a form the user does not count as seeing every order, so the narrower rule
        // applies.
        const bool todas = Formulario && Formulario->VisualizarPedidos() != 0;
        // The region compared is the one on the order, possibly filled in by step 5. The agent is
        // searched by the typed entity code, so a row without that code is refused here even if
        // its agent code is set.
        const std::string sql =
            "SELECT 1 FROM ORBEK_FIN.REPRESENTANTE R"
            " JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
            " JOIN ORBEK_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
            " JOIN ORBEK_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
            " WHERE E.CODIGO_ENTIDADE = :ENTIDADE::double precision"
            " AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO::double precision" +
            std::string(todas ? ""
                              : " AND EXISTS (SELECT 1 FROM ORBEK_FIN.REGIAO_USUARIO RU"
                                " WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = :U::varchar)");
        // The user name is passed in both variants; Abre drops it when the condition on the user's
        // regions is absent.
        if (!TemLinha(b, sql,
                      {{"ENTIDADE", q["CODIGO_ENTIDADE_REPRESENTANTE"].value()},
                       {"REGIAO", q["SEQUENCIAL_REGIAO_VENDA"].value()},
                       {"U", db::Value(usuario)}}))
            recusa(kAgenteInvalido, Refusal::Kind::Information);
    }

    // 12. The client of the typed entity must be a client of the agent.
    if (!TemLinha(b, clienteDoRepresentante, {{"C", cliente}, {"R", representante}}))
        recusa(kClienteOutroAgente, Refusal::Kind::Information);

    // 13. The order joins the orders of this wizard (IN-list key 0).
    InsereClausulaIn(0, std::vector<db::Value>{q["SEQUENCIAL_PEDIDO"].value()}, b);

    // 14. Commercial section: one of the client's, else none.
    db::Field& secao = q["ID_SECAO_COMERCIAL"];
    const bool temSecoes = TemLinha(b,
                                    "SELECT 1 FROM ORBEK_VEN.SECAO_COMERCIAL_CLIENTE"
                                    " WHERE CODIGO_CLIENTE = :C::double precision",
                                    {{"C", cliente}});
    // A client with sections 3 and 5 accepts 3, refuses 4 and may leave the field blank. For a
    // client without any section, a value in the field is cleared silently and not refused.
    if (temSecoes && !secao.isNull()) {
        if (!TemLinha(b,
                      "SELECT 1 FROM ORBEK_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C::double precision"
                      " AND ID_SECAO_COMERCIAL = :S::double precision",
                      {{"C", cliente}, {"S", secao.value()}}))
            recusa(kSecaoInvalida, Refusal::Kind::Error);
    } else {
        secao.clear();
    }
}

// Sends the order to the database. Post runs the checks first, and a refusal there leaves before
// ApplyUpdates, so nothing is written. A row that is merely being browsed is not posted, but
// changes already cached are still sent. CommitUpdates comes last, because it clears the cache: if
// ApplyUpdates throws, the changes stay pending for another attempt. The surrounding transaction
// is left to its owner.
void PedidoRefaturamento::GravaPedido() {
    if (Q_Pedido.State() == db::DataSetState::Edit || Q_Pedido.State() == db::DataSetState::Insert) Q_Pedido.Post();
    Q_Pedido.ApplyUpdates();
    Q_Pedido.CommitUpdates();
}

} // namespace orbek
