/*
 * Checks, cancels, e-mails and exports issued electronic notes through the manager's HTTP service
 * and keeps the database in step. A cancellation starts from the dialog's answer, kept in one
 * process-wide object that must be filled before cancelarNFe runs. cancelarNFe cancels in the
 * database inside a transaction unit, asks the manager, and confirms or undoes the unit by the
 * situation that comes back. For an NFe, a second transaction then records protocol, date and XML,
 * followed by the financial step; an NFS-e is recorded inside the first unit. The selection checks
 * return a message for the screen instead of throwing.
 */
#include "edoc/nfe/cancelamento_nfe.h"
#include "edoc/nfe/inutilizacao_edoc.h"
#include "edoc/screens/regras_cancelamento.h"
#include "edoc/nfe/supplier_pay.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/value.h"
#include "platform/db/sitios.h"
#include "platform/db/transacao.h"

#include <libpq-fe.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace orbek {

namespace {

db::Database& bancoCanc() { return db::databaseByAlias(db::kDataBaseAlias); }

// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative values, which accented bytes are where char is signed.
std::string maiusculasCanc(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// The numbers of the notes listed by a check, joined with ",".
std::string listaNumeros(const std::vector<std::string>& Numeros) {
    // The separator goes before each number except the first, so {"15","18"} gives "15,18" and an
    // empty list gives "".
    std::string r;
    for (const std::string& n : Numeros) r += (r.empty() ? "" : ",") + n;
    return r;
}

// Shared check of the e-mail and XML export selections: the text that refuses the selection, or
// nothing when it may go on. One bad note refuses the whole selection, and the text names each of
// them: with situations A, P and C, the second note's number stands between Antes and Depois.
std::optional<std::string> notasForaDeAouC(const std::vector<NotaSelecionadaNFe>& Selecao, const std::string& Antes,
                                           const std::string& Depois) {
    if (Selecao.empty()) return std::string(kMsgSelecioneNota);
    std::vector<std::string> fora;
    // The empty test comes first because n.situacao[0] is read next. A note without a situation is
    // therefore listed as refused.
    for (const NotaSelecionadaNFe& n : Selecao)
        if (n.situacao.empty() || (n.situacao[0] != 'A' && n.situacao[0] != 'C')) fora.push_back(numeroDocumentoTexto(n.numero_documento));
    if (!fora.empty()) return Antes + listaNumeros(fora) + Depois;
    return std::nullopt;
}

// One row of a statement, or none.
struct LinhaNota {
    // While this is false the other fields hold just their defaults, so callers test it before
    // they trust a situation or a number.
    bool existe = false;
    std::string situacao, chave, protocolo, serie, justificativa, dataEmissao, cidade, cnpj;
    double numero = 0, empresa = 0;
    // Tells a stored cancellation date from a substituted one: dataCancelamento is filled in both
    // cases, with the current time when the note has none.
    bool dataCancelamentoGravada = false;
    db::DateTime dataCancelamento;
};

// The left join keeps a note whose company has no register row; city and CNPJ are then empty. The
// coalesce calls turn nulls into "" or 0, so a missing value looks the same as an empty one.
LinhaNota leNota(double Id) {
    const db::Result r = bancoCanc().execute(
        "select coalesce(n.situacao, ''), coalesce(n.chave_acesso, ''), coalesce(n.numero_protocolo, ''),"
        " coalesce(n.serie, ''), coalesce(n.justificativa_cancelamento, ''),"
        " coalesce(to_char(n.data_emissao, 'DD/MM/YYYY'), ''), coalesce(n.numero_documento, 0),"
        " coalesce(n.codigo_empresa, 0), (n.data_cancelamento is not null)::int,"
        " to_char(coalesce(n.data_cancelamento, localtimestamp(0)), 'YYYY-MM-DD HH24:MI:SS'),"
        " coalesce(e.municipio, ''), coalesce(e.cgc, '')"
        " from orbek_nfe.nota_fiscal n left join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa"
        " where n.id_nota_fiscal = $1",
        {Id});
    LinhaNota l;
    if (PQntuples(r.get()) == 0) return l;
    // Columns are read by position. A column added to or moved in the select must be matched by
    // the indexes below.
    const auto v = [&](int c) { return std::string(PQgetvalue(r.get(), 0, c)); };
    l.existe = true;
    l.situacao = AparaTexto(v(0));
    l.chave = AparaTexto(v(1));
    l.protocolo = AparaTexto(v(2));
    l.serie = AparaTexto(v(3));
    l.justificativa = v(4);
    l.dataEmissao = v(5);
    l.numero = db::toNumber(v(6));
    l.empresa = db::toNumber(v(7));
    // The select casts the boolean to int, so its text is "1" or "0".
    l.dataCancelamentoGravada = v(8) == "1";
    l.dataCancelamento = db::DateTime::parse(v(9)).value_or(db::DateTime::now());
    l.cidade = AparaTexto(v(10));
    l.cnpj = SomenteNumeros(v(11));
    return l;
}

// Replaces an existing file of that name. Binary mode keeps the manager's bytes as they came, with
// no line-end translation.
void gravaArquivo(const std::string& Caminho, const std::string& Texto) {
    std::ofstream f(Caminho, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("Não foi possível criar o arquivo " + Caminho + ".");
    f << Texto;
    // Closed before the last test because the text is buffered: a full disk may show up only when
    // the buffer is flushed.
    f.close();
    if (!f) throw std::runtime_error("Não foi possível gravar o arquivo " + Caminho + ".");
}

} // namespace

// ---- the dialog's answer ----

DadosCancelamentoEDoc& dadosCancelamentoEDoc() {
    // One instance for the whole process, built at the first call. An answer stays in force until
    // the next dadosCancelamento, so several notes can be cancelled with one answer.
    static DadosCancelamentoEDoc dados;
    return dados;
}

void dadosCancelamento(const std::string& justificativa, const std::string& motivo, int reimprime,
                       int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota) {
    // Replaces the dialog's answer but leaves variosDocumentosComLeitor and ultimoRetornoNFe as
    // they were; those two are not part of what the dialog passes here.
    DadosCancelamentoEDoc& d = dadosCancelamentoEDoc();
    d.justificativa = justificativa;
    d.motivo = motivo;
    d.reimprime = reimprime;
    d.id_recepcao_produto = id_recepcao_produto;
    d.sequencial_pedido_destino = sequencial_pedido_destino;
    d.cancelamento_nota = cancelamento_nota;
}

// ---- checks ----

bool VerificaBO(double IdNFe) {
    // The note is tied to the occurrence through its order: one item of a return occurrence for
    // any order of the note is enough. count(*) gives one row even when nothing matches, so
    // reading row 0 needs no test.
    const db::Result r = bancoCanc().execute(
        "select count(*) from orbek_mat.nota_saida s"
        "  join orbek_ven.boletim_ocorrencia_dev_item i on i.sequencial_pedido = s.sequencial_pedido"
        " where s.id_nota_fiscal = $1",
        {IdNFe});
    return std::string(PQgetvalue(r.get(), 0, 0)) != "0";
}

int codigoModoManager(const StatusManager& Status) {
    // Case does not matter and SCAN may stand anywhere in the mode's text: "Modo Scan" gives 3,
    // "Normal" gives 1. verificaSelecaoCancelamento compares its ModoManager with this 3.
    return maiusculasCanc(Status.modo).find("SCAN") != std::string::npos ? 3 : 1;
}

// Sorts the selection into notes to cancel, information lines and at most one refusal. Touches no
// database itself: the closed period, the tax guides and the occurrence test come from the caller,
// and an empty Ocorrencia skips that test.
VerificacaoCancelamento verificaSelecaoCancelamento(const std::vector<NotaCancelamento>& Selecao, int ModoManager,
                                                    bool ApuracaoFechada, bool GuiaRecolhimento,
                                                    const TemOcorrenciaDevolucao& Ocorrencia) {
    VerificacaoCancelamento v;
    std::vector<std::string> naoAutorizadas;
    int scan = 0;
    for (const NotaCancelamento& n : Selecao) {
        if (Ocorrencia && Ocorrencia(n.id_nota_fiscal)) {
            const std::string numero = PreencheZeros(db::fixedNumber(n.numero_documento, 0), 8);
            // Left out of the cancellation, as its message says.
            v.informacoes.push_back(std::string("Nota fiscal [") + numero + "] \ncontem Ocorrencia de Devolução não podendo ser cancelada!");
            // A skipped note does not count for the checks below: its situation, document type and
            // emission form are not looked at.
            continue;
        }
        // An unauthorised note still goes into v.notas here; the refusal it causes empties the
        // list at the end.
        if (n.situacao != "A") naoAutorizadas.push_back(numeroDocumentoTexto(n.numero_documento));
        if (n.tipo_documento == "1" || n.tipo_documento == "S") v.reimpressao = "1";
        if (n.forma_emissao == 3) ++scan;
        v.notas.push_back(n);
    }
    // The first condition that holds gives the message, so the order is the priority. An empty
    // list at the second test means either nothing was selected or every note was left out for an
    // occurrence; in the latter case the information lines explain it.
    if (!naoAutorizadas.empty())
        v.aviso = "Não é permitido o cancelamento da(s) nota(s) " + listaNumeros(naoAutorizadas) +
                  " pois somente é permitido o cancelamento de notas fiscais Autorizadas! ";
    else if (v.notas.empty())
        v.aviso = kMsgSelecioneNota;
    else if (ModoManager != 3 && scan > 0)
        v.aviso = "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em "
                  "Contigência SCAN ";
    else if (ApuracaoFechada)
        v.aviso = "Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso "
                  "seja necessário reabra a apuração.!";
    else if (GuiaRecolhimento)
        v.aviso = "Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de "
                  "Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir "
                  "com o cancelamento.";
    // A refusal and a list of notes never come back together, so a caller that looks at v.notas
    // alone cancels nothing after a refusal. The information lines are kept.
    if (v.aviso) v.notas.clear();
    return v;
}

std::optional<std::string> verificaSelecaoReenviarEmail(const std::vector<NotaSelecionadaNFe>& Selecao) {
    return notasForaDeAouC(Selecao, "Para a(s) nota(s) ",
                           " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas "
                           "fiscais Autorizadas ou Canceladas! ");
}

std::optional<std::string> verificaSelecaoExportaXml(const std::vector<NotaSelecionadaNFe>& Selecao) {
    return notasForaDeAouC(Selecao, "A(s) nota(s) ",
                           " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais "
                           "Autorizadas ou Canceladas! ");
}

// ---- the database cancellation ----

void cancelarNFeSistema(double Id, const db::DateTime& Data, double RecepcaoNota, double PedidoDestinoNota) {
    // Builds the arguments from the dialog's answer and hands them to the overload below. The
    // justification is the first non-empty one of three: the dialog's, the one stored on the note,
    // the default text. The note is read only when the dialog gave none.
    const DadosCancelamentoEDoc& d = dadosCancelamentoEDoc();
    ArgumentosCancelamentoNFe a;
    a.reimprime = d.reimprime;
    a.justificativa = d.justificativa;
    if (a.justificativa.empty()) {
        a.justificativa = leNota(Id).justificativa;
        if (a.justificativa.empty()) a.justificativa = kJustificativaPadraoCancelamento;
    }
    a.motivo = d.motivo;
    // The kept value, or the note's own in several-documents mode; empty when neither names one.
    const auto escolhe = [&](double Kept, double DaNota) -> std::string {
        // Values below 1 count as none. With 12 kept and 57 on the note, the result names 57 in
        // several-documents mode and 12 otherwise; with 0 and 0 it is empty.
        if (Kept < 1 && DaNota < 1) return "";
        return numeroDocumentoTexto(d.variosDocumentosComLeitor ? DaNota : Kept);
    };
    a.id_recepcao_fisica = escolhe(d.id_recepcao_produto, RecepcaoNota);
    a.sequencia_pedido_destino = escolhe(d.sequencial_pedido_destino, PedidoDestinoNota);
    cancelarNFeSistema(Id, Data, a);
}

// Sets the package's user and then cancels, both in one transaction on the same connection. Errors
// leave as runtime_error with the translated text, so the original exception type is lost to
// callers.
void cancelarNFeSistema(double Id, const db::DateTime& Data, const ArgumentosCancelamentoNFe& a) {
    try {
        db::Database& b = bancoCanc();
        db::EmTransacao(b, "cancelar_nfe_sistema", [&] {
            b.execute("call pkg_orbek.set_usuario(session_user::varchar)");
            b.execute("select pkg_nota_fiscal.cancelar_nfe($1, $2, $3, $4::timestamp, $5, $6, $7)",
                      {Id, static_cast<double>(a.reimprime), a.justificativa, Data, a.motivo, a.id_recepcao_fisica,
                       a.sequencia_pedido_destino});
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(TraduzMensagemErro(e.what()));
    }
}

// Last step of an NFe cancellation, run after setarSituacaoNFeCancelada; when that one throws,
// this is not reached. cancelarNFe does not call it for an NFS-e.
void etapaFinanceiraCancelamentoNFe(double IdNotaFiscal, const LogManager& Log) {
    cancelarFaturamentoSupplierPay(IdNotaFiscal, Log);
}

// ---- the operations ----

CancelamentoNFe::CancelamentoNFe(ClienteManager& Cliente, TransmissaoNFe& Transmissao, LogManager Log)
    : cliente_(Cliente), transmissao_(Transmissao), log_(std::move(Log)) {}

void CancelamentoNFe::log(const std::string& Texto, CorLog Cor) const {
    // An empty LogManager is allowed: the operations then run without messages.
    if (log_) log_(Texto, Cor);
}

// True when the manager's side reports the note cancelled, false when it answers with another
// situation. Refusals found before the try leave as AvisoCancelamento and are not logged here;
// failures inside it are logged in red and leave as ErroManager. Up to the change of situation to
// processing, the checks come first so that a refused note is left as it was.
bool CancelamentoNFe::cancelarNFe(const std::string& Chave, double Id, double RecepcaoNota, double PedidoDestinoNota) {
    DadosCancelamentoEDoc& dados = dadosCancelamentoEDoc();
    const LinhaNota nota = leNota(Id);
    // The situation is read again from the database, since the selection on the screen may be
    // older than the note's present state.
    if (!nota.existe || nota.situacao != "A") throw AvisoCancelamento(kMsgCancelarSomenteAutorizada);
    if (!paginaNFSe) {
        // Only a note the authority authorised under this key goes to the manager.
        if (nota.chave != Chave) throw AvisoCancelamento("Atenção! A chave de acesso informada não é a da NFe " + numeroDocumentoTexto(nota.numero) + ".");
        // The check reports a bad key by throwing; the text is kept but the type becomes
        // AvisoCancelamento, like the other refusals of this stage.
        try {
            conferirChaveNFe(Chave);
        } catch (const std::exception& e) {
            throw AvisoCancelamento(e.what());
        }
        if (!protocoloValido(nota.protocolo))
            throw AvisoCancelamento("Atenção! A NFe " + numeroDocumentoTexto(nota.numero) +
                                    " não tem protocolo de autorização válido e não pode ser cancelada.");
    }
    // A linked MDFe blocks the cancellation, and its situation goes into the message.
    if (const auto m = situacaoMDFeVinculado(0, Id))
        throw AvisoCancelamento("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação \"" +
                                descricaoSituacao(*m) + "\"!");
    if (!dados.cancelamento_nota) throw AvisoCancelamento("Atenção! O cancelamento não foi confirmado.");
    // Runs before the unit below opens, so it is not part of what Desfaz takes back.
    setarSituacaoNFeProcessamento(Id);
    // Removes a text left by an earlier note whose cancellation threw before the clear at the end
    // of the try.
    dados.ultimoRetornoNFe.clear();
    db::Database& b = bancoCanc();
    bool cancelada = false;
    try {
        log("Configurando Cancelamento...");
        // Holds the database cancellation open while the manager is asked, so that a refusal can
        // still undo it.
        db::UnidadeTransacao unidade(b, "cancelamento_nfe");
        // Done before the request on purpose of order: if the database refuses the note, the
        // exception leaves here and nothing has been sent to the manager.
        cancelarNFeSistema(Id, nota.dataCancelamento, RecepcaoNota, PedidoDestinoNota);
        log("Carregando dados Cancelamento...");
        log("Recebendo Retorno...");
        TRetornoManager r;
        // The client may have no parameters loaded; the group then goes out empty.
        const ParametrosEDoc* p = cliente_.parametros() ? &*cliente_.parametros() : nullptr;
        const std::string cnpj = nota.cnpj;
        const std::string grupo = p ? p->grupo : std::string();
        if (paginaNFSe) {
            const std::string resposta = cliente_.post("/ManagerAPIWeb/nfse/cancela",
                                                       {{"NomeCidade", nota.cidade}, {"SerieRPS", nota.serie},
                                                        {"NumRPS", numeroDocumentoTexto(nota.numero)}, {"IDIntegracao", numeroDocumentoTexto(Id)},
                                                        {"CNPJ", cnpj}, {"Grupo", grupo}});
            cliente_.validaException(resposta);
            const std::string& dl = cliente_.delimitador();
            // A readable answer has at least two delimiters, that is three parts. Anything shorter
            // is treated as a failure, not as a cancellation.
            const std::size_t a = resposta.find(dl);
            if (a == std::string::npos || resposta.find(dl, a + dl.size()) == std::string::npos)
                throw ErroManager("Atenção! O retorno do cancelamento da NFSe não pôde ser lido: \"" + AparaTexto(resposta) + "\".");
            // Recorded inside the open unit, so an NFS-e needs no second transaction: this row
            // change and the cancellation above are confirmed together.
            b.execute("select orbek_nfe.cancelar_edoc('NFSE', $1, 'P,A', null, localtimestamp(0), null, null, false)", {Id});
            r.situacao = "C";
            dados.ultimoRetornoNFe = "Cancelamento de NFSe feito com sucesso!";
        } else {
            // The text checked and sent is the dialog's own. The stored and default texts that
            // cancelarNFeSistema falls back on are not used for the manager.
            conferirJustificativaCancelamento(dados.justificativa);
            const std::string resposta = cliente_.post(
                caminho_nfe::kCancela, {{"ChaveNota", Chave}, {"Justificativa", dados.justificativa}, {"CNPJ", cnpj}, {"Grupo", grupo}});
            cliente_.validaException(resposta);
            r = validaRetornoCancelamento(resposta, Id, Chave);
        }
        // A situation other than "C" is a normal outcome, not an error: the database work is
        // undone, the manager's text is logged and the method returns false.
        if (r.situacao != "C") {
            unidade.Desfaz();
            log("", CorLog::Verde);
        } else {
            // Confirmed before the steps below. An exception from them is still logged and thrown,
            // but it no longer undoes the database cancellation.
            unidade.Confirma();
            cancelada = true;
            if (!paginaNFSe) {
                setarSituacaoNFeCancelada(Id, Chave, r.protocoloCancelamento, r.dataCancelamento);
                etapaFinanceiraCancelamentoNFe(Id, log_);
            }
            log("", CorLog::Verde);
        }
        log(dados.ultimoRetornoNFe, CorLog::Verde);
        dados.ultimoRetornoNFe.clear();
    } catch (const std::exception& e) {
        log(e.what(), CorLog::Vermelho);
        throw ErroManager(e.what());
    }
    return cancelada;
}

// Takes only the message from the cancellation's answer; whether the note is cancelled is decided
// by querying it afterwards. With "," as delimiter, "x,y,feito" has its delimiters at 1 and 3, and
// "feito" is kept as the message.
TRetornoManager CancelamentoNFe::validaRetornoCancelamento(const std::string& Resposta, double Id, const std::string& Chave) {
    const std::string& dl = cliente_.delimitador();
    const std::size_t a = Resposta.find(dl);
    // When the first delimiter is missing, b takes the same npos, so the single test below covers
    // both cases.
    const std::size_t b = a == std::string::npos ? a : Resposta.find(dl, a + dl.size());
    if (b == std::string::npos)
        throw ErroManager("Atenção! O retorno do cancelamento do Manager eDoc não pôde ser lido: \"" + AparaTexto(Resposta) + "\".");
    // Stored before the query, because cancelarNFe logs it whatever situation the query returns.
    dadosCancelamentoEDoc().ultimoRetornoNFe = AparaTexto(Resposta.substr(b + dl.size()));
    return transmissao_.consultarNFe(Chave, Id);
}

// An empty result means the answer held no complete cancellation XML; a bad key or an error answer
// throws instead. setarSituacaoNFeCancelada accepts both and goes on without the XML.
std::string CancelamentoNFe::buscarXmlCancelamento(const std::string& Chave) {
    conferirChaveNFe(Chave);
    const std::string resposta = cliente_.get(caminho_nfe::consultaXmlCancelamento(Chave));
    cliente_.validaException(resposta);
    static const std::string fim = "</procCancNFe>";
    // The length test guards substr, which throws when the start lies beyond the end. An answer of
    // 9 characters or fewer gives an empty text.
    const std::string texto = resposta.size() > 9 ? resposta.substr(9) : std::string();
    const std::size_t f = texto.find(fim);
    // Cuts right after the closing tag, so whatever the manager appends to the XML is dropped.
    return f == std::string::npos ? std::string() : texto.substr(0, f + fim.size());
}

void CancelamentoNFe::setarSituacaoNFeCancelada(double Id, const std::string& Chave, const std::string& Protocolo,
                                                const std::string& Data) {
    static constexpr const char* falha = "Problemas ao setar a NFe para Cancelada";
    // regex_match must cover the whole text, so a date without a time is refused. The pattern
    // checks digits and separators, not whether the day or month exists.
    static const std::regex data(R"(\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2})");
    // Protocol and date are checked before any change, since both are written to the note as they
    // came.
    const std::string protocolo = AparaTexto(Protocolo);
    const std::string quando = AparaTexto(Data);
    if (!protocoloValido(protocolo))
        throw std::runtime_error(std::string(falha) + "\nO protocolo de cancelamento \"" + protocolo +
                                 "\" devolvido pelo Manager eDoc não tem 15 dígitos.");
    if (!std::regex_match(quando, data))
        throw std::runtime_error(std::string(falha) + "\nA data de cancelamento \"" + quando +
                                 "\" devolvida pelo Manager eDoc não é uma data e hora (dd/mm/aaaa hh:mm:ss).");
    const LinhaNota nota = leNota(Id);
    if (!nota.existe) throw std::runtime_error(std::string(falha) + "\nNota fiscal eletrônica " + numeroDocumentoTexto(Id) + " não encontrada.");
    std::string xml;
    std::string motivoSemXml;
    // The XML is optional: a failure is remembered for the log line and the note is still
    // cancelled. It is fetched before the transaction opens, so the note's lock is not held during
    // the request.
    try {
        xml = buscarXmlCancelamento(Chave);
    } catch (const std::exception& e) {
        motivoSemXml = e.what();
    }
    if (xml.empty())
        log("NFe " + numeroDocumentoTexto(nota.numero) + ": o XML do cancelamento não foi obtido do Manager eDoc" +
                (motivoSemXml.empty() ? std::string(".") : ": " + motivoSemXml) + " A nota fica cancelada sem o XML.",
            CorLog::Vermelho);
    db::Database& b = bancoCanc();
    try {
        db::EmTransacao(b, "nfe_cancelada", [&] {
            // The database cancellation runs once per note: only when this note never had it.
            // Only a note in processing, authorised or cancelled already takes the cancellation.
            b.execute("select orbek_nfe.trava_situacao_edoc('NFE', $1, 'P,A,C')", {Id});
            // The flag was read before the lock, in this same method. The call joins the
            // surrounding transaction's work, with the manager's date instead of the note's own.
            if (!nota.dataCancelamentoGravada) cancelarNFeSistema(Id, *db::DateTime::parse(quando));
            // Switched on after the database cancellation and off again before the block ends, so
            // it covers just the statement between.
            db::ModoReplicacao replicacao(b);
            // The placeholders do not follow the argument order: $2, the XML, is written after $3
            // and $4, the protocol and date. Keep the value list in numeric order when changing
            // it.
            b.execute("select orbek_nfe.cancelar_edoc('NFE', $1, 'P,A,C', $3, to_timestamp($4, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),"
                      " $2, null, false)",
                      {Id, xml, protocolo, quando});
            replicacao.Desliga();
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(falha) + "\n" + e.what());
    }
}

// Sends one request per address of type 'FA'. Failures are logged and not thrown, so the caller
// cannot tell them from success; the first one also ends the loop, leaving the remaining addresses
// without a request.
void CancelamentoNFe::enviarEmailNFe(const std::string& Chave, const std::string& Nome, const std::string& Numero,
                                     double IdEntidade) {
    try {
        log("Configurando envio de email...");
        log("Carregando parâmetros...");
        // Trimming before distinct merges addresses that differ only in surrounding blanks, so a
        // recipient entered twice gets one e-mail.
        const db::Result r = bancoCanc().execute(
            "select distinct trim(email) from orbek_ven.entidade_email where id_entidade = $1 and tipo_mail = 'FA'"
            " and coalesce(trim(email), '') <> '' order by 1",
            {IdEntidade});
        if (PQntuples(r.get()) == 0) {
            log("Não  existe email cadastrado para destinatário: " + Nome + ", nota :" + Numero, CorLog::Vermelho);
            return;
        }
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            log("Enviando email...");
            const std::string resposta = cliente_.post(
                caminho_nfe::kEmail, {{"EmailDestinatario", PQgetvalue(r.get(), i, 0)},
                                      {"ChaveNota", Chave},
                                      {"EmailCCo", ""},
                                      {"EmailCC", ""},
                                      {"Assunto", "NOTA FISCAL ELETRÔNICA : " + Numero},
                                      {"Texto", "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"},
                                      {"AnexaPDF", "1"}});
            log("Recuperando retorno...");
            cliente_.validaException(resposta);
            std::string texto = resposta;
            // Removes every "OK," wherever it stands: "OK,OK,enviado" becomes "enviado". Each pass
            // shortens the text by three characters, so the loop ends.
            for (std::size_t p; (p = texto.find("OK,")) != std::string::npos;) texto.erase(p, 3);
            log(texto + "! Nota: " + Numero + " ! Destinatário :" + Nome, CorLog::Verde);
        }
    } catch (const std::exception& e) {
        log(e.what(), CorLog::Vermelho);
    }
}

// Returns the full path of the file written, named after the key for an NFe and after the note's
// number for an NFS-e. Any failure is both logged and thrown as ErroManager with the same text.
std::string CancelamentoNFe::exportarXmlNFe(const std::string& Chave, const std::string& Pasta, double Id) {
    try {
        log("Recuperando XML");
        // Tested before any request, so a wrong folder costs no call to the manager. The folder is
        // not created.
        if (!std::filesystem::is_directory(Pasta)) throw std::runtime_error("A pasta \"" + Pasta + "\" não existe.");
        if (!paginaNFSe) {
            conferirChaveNFe(Chave);
            const std::string xml = cliente_.get(caminho_nfe::xml(Chave));
            cliente_.validaException(xml);
            // A blank answer can pass the exception check; without this test an empty file would
            // be written and reported as exported.
            if (AparaTexto(xml).empty()) throw std::runtime_error("O Manager eDoc não devolveu o XML da NFe.");
            const std::string arquivo = (std::filesystem::path(Pasta) / (Chave + ".xml")).string();
            gravaArquivo(arquivo, xml);
            return arquivo;
        }
        // An NFS-e takes two requests: the first returns the address of the XML, the second
        // fetches it. The note is read because the first needs its date, city and CNPJ, which the
        // caller does not pass.
        const LinhaNota nota = leNota(Id);
        if (!nota.existe) throw std::runtime_error("Nota fiscal eletrônica " + numeroDocumentoTexto(Id) + " não encontrada.");
        const std::string numero = numeroDocumentoTexto(nota.numero);
        // The request names the note itself: its issue date and its own number as the range.
        const std::string endereco = AparaTexto(cliente_.post(
            "/ManagerAPIWeb/nfse/exportaxml", {{"DtInicial", nota.dataEmissao}, {"DtFinal", nota.dataEmissao},
                                               {"NInicial", numero}, {"NFinal", numero}, {"Tipo", "EMISSAO"},
                                               {"NomeCidade", nota.cidade}, {"URL", "1"}, {"CNPJ", nota.cnpj}}));
        cliente_.validaException(endereco);
        // The file is fetched only from the manager itself (the client's login goes with it).
        const std::string base = cliente_.ServerURL();
        // rfind with position 0 tests the prefix only. The slash that opens the path matters: with
        // base M, "M/ManagerAPIWeb/x" passes, while "M2/ManagerAPIWeb/x", another host beginning
        // with the same text, does not.
        if (endereco.rfind(base + "/ManagerAPIWeb/", 0) != 0)
            throw std::runtime_error("O endereço do XML devolvido pelo Manager eDoc não é do próprio Manager: \"" + endereco + "\".");
        // The client's get takes a path, as in the NFe branch, so the server part is cut off.
        const std::string xml = cliente_.get(endereco.substr(base.size()));
        const std::string arquivo = (std::filesystem::path(Pasta) / (numero + ".xml")).string();
        gravaArquivo(arquivo, xml);
        return arquivo;
    } catch (const std::exception& e) {
        log(std::string("Problemas ao exportar XML!\n") + e.what(), CorLog::Vermelho);
        throw ErroManager(std::string("Problemas ao exportar XML!\n") + e.what());
    }
}

} // namespace orbek
