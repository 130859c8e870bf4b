/*
 * Turns the manager's delimited answer about a coupon into a TRetornoManager and records the
 * coupon's new state on the point-of-sale connection. The parsing itself touches no database: the
 * situation's description comes from a callback. Every write goes through atualizaCupomNFCe, which
 * runs one statement in a transaction and puts the caller's text before an error. Changes of
 * situation are left to database functions, while the other updates carry their conditions in the
 * where clause. The reads run directly on the same connection.
 */
#include "edoc/pos/nfce_cupom.h"

#include "frame/rotinas.h"
#include "platform/db/transacao.h"

#include <QString>
#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>

namespace orbek {

namespace {

// Upper case without accents, for the texts the answer is searched for.
std::string dobraNFCe(std::string_view Texto) {
    return QString::fromStdString(ReplaceCaracteres(Texto)).toUpper().toStdString();
}

// The next field up to the delimiter (the rest when there is none); consumed from Linha.
std::string corteNFCe(std::string& Linha, std::string_view Delimitador) {
    // An empty delimiter has to count as not found, since find would match it at position 0 and
    // nothing would ever be consumed. "12||x" cut by "|" gives "12", "" and "x"; later calls give
    // empty fields, so a short answer isn't an error.
    const std::size_t p = Delimitador.empty() ? std::string::npos : Linha.find(Delimitador);
    std::string campo = Linha.substr(0, p);
    Linha = p == std::string::npos ? std::string() : Linha.substr(p + Delimitador.size());
    return campo;
}

// One update of the coupon as a unit; FalhaTexto prefixes the database's message.
void atualizaCupomNFCe(const char* FalhaTexto, const std::string& Sql, const std::vector<db::Value>& Valores) {
    db::Database& banco = ConexaoPontoVenda();
    try {
        db::EmTransacao(banco, "orbek_cupom_nfce", [&] { banco.execute(Sql, Valores); });
    } catch (const std::exception& e) {
        // Whatever was thrown leaves as a runtime_error, so callers can tell failures apart by
        // their text only.
        throw std::runtime_error(std::string(FalhaTexto) + e.what());
    }
}

// The coupon's move from one of De to Situacao (orbek_nfe.mover_situacao_edoc, conditional on the
// situation it leaves: another one refuses with the situation found).
void marcaSituacaoNFCe(const char* FalhaTexto, const char* De, const char* Situacao, double IdCupom) {
    atualizaCupomNFCe(FalhaTexto, "select orbek_nfe.mover_situacao_edoc('CUPOM', $1, $2, $3)",
                      {db::Value(IdCupom), db::Value(std::string(De)), db::Value(std::string(Situacao))});
}

} // namespace

std::string descricaoSituacaoNFCe(const std::string& Situacao) {
    db::Result r = ConexaoPontoVenda().execute("select substr(orbek_pdv.descricao_situacao($1), 1, 100)",
                                               {db::Value(Situacao)});
    return PQgetisnull(r.get(), 0, 0) ? std::string() : std::string(PQgetvalue(r.get(), 0, 0));
}

TRetornoManager InterpretarConsultaManager(std::string_view Resposta, std::string_view Delimitador, double IdCupom,
                                           const DescricaoSituacao& Descricao,
                                           const std::function<void(const std::string&)>& Aviso) {
    TRetornoManager r;
    r.id_documento = IdCupom;
    r.retorno_completo = std::string(Resposta);
    std::string linha(Resposta);
    r.protocolo = corteNFCe(linha, Delimitador);
    r.chaveAcesso = corteNFCe(linha, Delimitador);
    // The check digit is the key's last character; without the test, size() - 1 would wrap around
    // on an empty key.
    if (!r.chaveAcesso.empty()) r.digitoChaveAcesso = r.chaveAcesso.substr(r.chaveAcesso.size() - 1);
    // The fields are recognised by position alone, so this list must keep the order of the answer.
    for (std::string* campo : {&r.codigoRetorno, &r.descricaoRetorno, &r.situacao, &r.eMailEnviado,
                               &r.destinatariosEmail, &r.dataCancelamento, &r.dataAutorizacao, &r.numero_documento,
                               &r.serie_documento, &r.protocoloCancelamento})
        *campo = corteNFCe(linha, Delimitador);
    // The rest isn't cut again, so a delimiter inside the XML does no harm.
    if (!AparaTexto(linha).empty()) r.xmlDestinatario = linha;

    const std::string palavra = QString::fromStdString(r.situacao).toUpper().toStdString();
    // A word outside these five is kept as received.
    if (palavra == "AUTORIZADA") r.situacao = "A";
    else if (palavra == "CANCELADA") r.situacao = "C";
    else if (palavra == "DENEGADA") r.situacao = "G";
    else if (palavra == "REJEITADA" || palavra == "INUTILIZADA") r.situacao = "D";

    // Texts of a document still on its way: it stays in processing (compared without case or accents).
    static const char* const kEmCurso[] = {"INDEVIDO", "EXISTE NFE JA AUTORIZADO", "LOTE EM PROCESSAMENTO",
                                           "DUPLICIDADE", "INVALIDCONTENTTYPE", "OPERATION TIMED OUT",
                                           "NAO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA", "ENVIADO"};
    const std::string texto = dobraNFCe(r.descricaoRetorno);
    bool emCurso = false;
    for (const char* t : kEmCurso)
        if (texto.find(t) != std::string::npos) emCurso = true;
    // "NULL" in the description is a weaker sign than the texts above: it leaves A, C and G alone,
    // but turns D or an unknown situation into processing.
    if (!emCurso && texto.find("NULL") != std::string::npos && r.situacao != "A" && r.situacao != "C" &&
        r.situacao != "G")
        emCurso = true;
    // This comes after the translation on purpose: "Rejeitada" with the description "Duplicidade
    // de NF-e" is first D and ends as P, so the coupon isn't taken as rejected.
    if (emCurso) r.situacao = "P";

    // A failed lookup costs only the description; the parsed answer is still returned.
    if (!r.situacao.empty() && Descricao) {
        try {
            r.descricaoSituacao = Descricao(r.situacao);
        } catch (const std::exception& e) {
            r.descricaoSituacao.clear();
            if (Aviso) Aviso(std::string("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + e.what());
        }
    }
    return r;
}

void MarcarCupomAutorizado(const TRetornoManager& Retorno) {
    db::Value data;  // NULL: the database's clock
    // A blank date leaves the value null, but an unreadable one is refused before anything is
    // written.
    if (!AparaTexto(Retorno.dataAutorizacao).empty()) {
        const std::optional<db::DateTime> lida = db::DateTime::parse(AparaTexto(Retorno.dataAutorizacao));
        if (!lida)
            throw std::runtime_error(std::string(kMsgFalhaAutorizado) + "data de autorização inválida (" +
                                     Retorno.dataAutorizacao + ").");
        data = db::Value(*lida);
    }
    // Only a coupon not cancelled, denied or voided takes the authorisation (the database's move).
    atualizaCupomNFCe(kMsgFalhaAutorizado, "select orbek_pdv.autorizar_cupom($4, $1, $2::timestamp, $3)",
                      {db::Value(Retorno.protocolo), data, db::Value(Retorno.chaveAcesso),
                       db::Value(Retorno.id_documento)});
}

// The second argument lists the situations the coupon may leave, separated by commas: here P or A.
void MarcarCupomDenegado(double IdCupom) { marcaSituacaoNFCe(kMsgFalhaDenegado, "P,A", "G", IdCupom); }
void MarcarCupomDigitacao(double IdCupom) { marcaSituacaoNFCe(kMsgFalhaDigitacao, "P", "D", IdCupom); }
void MarcarCupomProcessamento(double IdCupom, const char* De) { marcaSituacaoNFCe(kMsgFalhaProcessamento, De, "P", IdCupom); }
void MarcarCupomNaoTransmitido(double IdCupom) { marcaSituacaoNFCe(kMsgFalhaNaoTransmitido, "I", "B", IdCupom); }

// The date moves only within its month: a coupon of the 31st keeps its date on the 1st. When no
// row matches, nothing changes and no error is raised.
void AtualizarDataEmissaoCupom(double IdCupom) {
    atualizaCupomNFCe("", "update orbek_pdv.cupom set data_emissao = localtimestamp(0)"
                          " where id_cupom = $1 and data_autorizacao is null"
                          "   and date_trunc('month', data_emissao) = date_trunc('month', localtimestamp)",
                      {db::Value(IdCupom)});
}

// The type changes only while id_transmitido is null or zero.
void AtualizarTipoEmissaoCupom(double IdCupom, int Codigo) {
    atualizaCupomNFCe("", "update orbek_pdv.cupom set tipo_emissao_nfce = $1"
                          " where id_cupom = $2 and coalesce(id_transmitido, 0) = 0",
                      {db::Value(Codigo), db::Value(IdCupom)});
}

void GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ, const std::string& RetornoSEFAZ, double id_cupom) {
    std::string xml = XMLEnvio_RetornadoSEFAZ;
    static const std::string abre = "<![CDATA[", fecha = "]]>";
    // The first opening mark and the last closing one are removed, so "<![CDATA[<a/>]]>" is stored
    // as "<a/>" and inner closing marks survive. Without an opening mark the text is kept whole.
    if (const auto a = xml.find(abre); a != std::string::npos) {
        xml.erase(a, abre.size());
        if (const auto f = xml.rfind(fecha); f != std::string::npos) xml.erase(f, fecha.size());
    }
    atualizaCupomNFCe(kMsgFalhaXMLRetorno,
                      "update orbek_pdv.cupom set xml_sefaz = $1, retorno_sefaz = $2 where id_cupom = $3",
                      {db::Value(xml), db::Value(RetornoSEFAZ), db::Value(id_cupom)});
}

std::optional<CupomNFCe> LerCupomNFCe(double IdCupom) {
    db::Result r = ConexaoPontoVenda().execute(
        "select situacao, chave_acesso, coalesce(tipo_emissao_nfce, 1)::int, situacao_cupom_ignorado"
        "  from orbek_pdv.cupom where id_cupom = $1",
        {db::Value(IdCupom)});
    // No value means that the coupon doesn't exist; a null text column of an existing one arrives
    // as an empty string.
    if (PQntuples(r.get()) == 0) return std::nullopt;
    CupomNFCe c;
    c.situacao = PQgetvalue(r.get(), 0, 0);
    c.chave_acesso = PQgetvalue(r.get(), 0, 1);
    c.tipo_emissao_nfce = std::atoi(PQgetvalue(r.get(), 0, 2));
    c.situacao_cupom_ignorado = PQgetvalue(r.get(), 0, 3);
    return c;
}

void MarcarCupomCancelado(double IdCupom, const std::string& Data, const std::string& Motivo, const std::string& Usuario) {
    db::Value data;  // NULL: the database's clock
    if (!AparaTexto(Data).empty()) {
        const std::optional<db::DateTime> lida = db::DateTime::parse(AparaTexto(Data));
        if (!lida) throw std::runtime_error("Data de cancelamento inválida (" + Data + ").");
        data = db::Value(*lida);
    }
    // The database's move: the coupon and its receipts (to be sent again when an active payment
    // form of SEFAZ code 05 exists) change together.
    atualizaCupomNFCe("", "select orbek_pdv.cancelar_cupom($4, $1::timestamp, $2, $3)",
                      {data, db::Value(Motivo), db::Value(Usuario), db::Value(IdCupom)});
}

// Only these two rejections clear the flag, and only from 1 to 0; for other texts the database
// isn't touched.
void TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom) {
    const std::string r = QString::fromStdString(retorno).toUpper().toStdString();
    if (r.find("DATA-HORA DE EMISSAO ATRASADA") == std::string::npos &&
        r.find("ESPDMANNFCESTANDBYEXCEPTION") == std::string::npos)
        return;
    atualizaCupomNFCe("", "update orbek_pdv.cupom set resolver_contingencia_offline = 0"
                          " where id_cupom = $1 and resolver_contingencia_offline = 1",
                      {db::Value(idCupom)});
}

void GravarProtocoloCancelamento(double IdCupom, const std::string& Protocolo) {
    atualizaCupomNFCe(kMsgFalhaProtocoloCancelamento,
                      "update orbek_pdv.cupom set cancelamento_protocolo = $1 where id_cupom = $2",
                      {db::Value(Protocolo), db::Value(IdCupom)});
}

// A closing of the same terminal at or after the coupon's creation counts: created at 10:00 and
// closed at 22:00 gives true. An unknown coupon gives false.
bool CaixaFechado(double IdCupom) {
    db::Result r = ConexaoPontoVenda().execute(
        "select exists (select 1 from orbek_pdv.cupom c join orbek_pdv.fechamento_caixa f"
        "                 on f.sequencial_pdv = c.sequencial_pdv"
        "              where c.id_cupom = $1 and f.data_fechamento >= coalesce(c.criacao_data, c.data_emissao))",
        {db::Value(IdCupom)});
    return std::string(PQgetvalue(r.get(), 0, 0)) == "t";
}

} // namespace orbek
