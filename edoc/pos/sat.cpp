/*
 * Takes one coupon through the SAT manager of its terminal: the settings are read and checked when
 * the object is built, and the same object then composes, sends, consults, cancels and prints. A
 * send runs in a fixed order: text composed, text stored, request posted, answer read, key and
 * protocol stored, consult, print. Each answer is parsed by the functions of sat_resposta and kept
 * in the object's F fields, which later steps read, so the order of calls matters. Requests leave
 * through cliente_, which preparaCliente sets up from the settings. Database writes run on the
 * connection named by tipoConexao_.
 */
#include "edoc/pos/sat.h"

#include "edoc/manager/tx2.h"
#include "edoc/pos/u_sat.h"
#include "frame/rotinas.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/transacao.h"

#include <QString>
#include <libpq-fe.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace orbek {

namespace {

// Ids are held as double; the cast drops the decimals that std::to_string would print for one, so
// 123.0 gives "123" and not "123.000000".
std::string textoNumero(double v) { return std::to_string(static_cast<long long>(v)); }

bool vazioSAT(const std::string& s) { return AparaTexto(s).empty(); }

// One form line of the SAT manager: the name up to the first "=" as written, the rest encoded.
std::string linhaFormularioSAT(const std::string& Linha) {
    // Only the first "=" splits. The TX2 text starts with "Formato=tx2", so the whole of it, later
    // "=" signs and line breaks included, travels encoded as the value of Formato.
    const std::size_t igual = Linha.find('=');
    if (igual == std::string::npos) return net::percentEncode(Linha);
    return Linha.substr(0, igual + 1) + net::percentEncode(std::string_view(Linha).substr(igual + 1));
}

} // namespace

std::string EnderecoSAT(const std::string& SatIp, const std::string& SatPorta, double SequencialPDV,
                        net::Settings& Http) {
    std::string ip = AparaTexto(SatIp);
    const std::string minusculo = QString::fromStdString(ip).toLower().toStdString();
    std::string base;
    if (minusculo.rfind("https://", 0) == 0) base = "https://" + ip.substr(8);
    else base = "http://" + (minusculo.rfind("http://", 0) == 0 ? ip.substr(7) : ip);
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes are gone by now; otherwise the port would land after the slash and become
    // part of the path.
    base += ":" + AparaTexto(SatPorta);
    const std::string host = QString::fromStdString(base.substr(base.find("://") + 3)).section(':', 0, 0).toStdString();
    // The host must be on the list before the check below, which is made with these same settings.
    // An https address adds nothing.
    if (base.rfind("http://", 0) == 0) Http.plainHttpCredentialHosts.push_back(host);
    try {
        net::checkCredentialsUrl(base + "/ManagerAPIWeb/", Http);
    } catch (const net::Error& e) {
        // Only a refusal to send the login over plain http gets the long explanation with the
        // terminal and address; any other net::Error is reported as an invalid address.
        if (e.kind() == net::ErrorKind::InsecureCredentials)
            throw ErroManager(std::string(kMsgSATSemTLS) + textoNumero(SequencialPDV) + " está em " +
                              net::urlForMessages(base) +
                              " por http sem conexão segura: a senha do SAT só é enviada por https ou ao SAT do "
                              "próprio posto (127.0.0.1). Informe o endereço com \"https://\" ou instale o SAT no "
                              "posto. Nada foi enviado.");
        throw ErroManager("Atenção! O endereço do SAT do PDV " + textoNumero(SequencialPDV) + " não é válido.");
    }
    return base;
}

// ---- Construction ----

TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao, const net::Settings& Http)
    : http_(Http), cliente_(http_, LogManager{}) {
    // A constructor that throws never reaches the destructor, so the catch block below has to call
    // LiberaF_SAT itself before passing the error on.
    TF_SAT& f = CriaF_SAT();
    try {
        idCupom_ = id_cupom;
        tipoConexao_ = tipoConexao;
        FIdCupom = textoNumero(id_cupom);
        const std::optional<CupomSAT> c = f.abreCupom(id_cupom, tipoConexao);
        if (!c) throw ErroManager(kMsgSATCupomNaoEncontrado);
        cupom_ = *c;
        // Port, address, series and print form are trimmed here, so later tests such as
        // FFormaImpressao == "E" compare exactly. The delimiter is kept as stored, spaces
        // included, because it is searched for literally.
        FPortaSat = AparaTexto(c->sat_porta);
        FIpSat = AparaTexto(c->sat_ip);
        FSequencialPDV = c->sequencial_pdv;
        FNumeroCupom = c->numero_cupom;
        FDelimitador = c->sat_delimitador;
        FNomeImpressora = c->nfce_impressora;
        FSerie = AparaTexto(c->sat_serie);
        FFormaImpressao = AparaTexto(c->forma_impressao);
        if (FPortaSat.empty() || FIpSat.empty()) throw ErroManager(kMsgSATComunicacao);
        if (FDelimitador.empty()) throw ErroManager(kMsgSATDelimitador);
        if (vazioSAT(c->cnpj_software_house)) throw ErroManager(kMsgSATSoftwareHouse);
        if (vazioSAT(c->sat_versao)) throw ErroManager(kMsgSATVersao);
        if (vazioSAT(c->sat_id_modelo_documento)) throw ErroManager(kMsgSATModelo);
        if (vazioSAT(c->sat_sign_ac)) throw ErroManager(kMsgSATAssinatura);
        // The customer's address is required only when the coupon names a customer; a coupon
        // without one passes with these four fields blank.
        if (c->informado_cliente == 1) {
            if (vazioSAT(c->cli_uf)) throw ErroManager(kMsgSATClienteUF);
            if (vazioSAT(c->cli_muni)) throw ErroManager(kMsgSATClienteMunicipio);
            if (vazioSAT(c->cli_bairro)) throw ErroManager(kMsgSATClienteBairro);
            if (vazioSAT(c->cli_end)) throw ErroManager(kMsgSATClienteEndereco);
        }
        // Comes last because it reads FIpSat, FPortaSat, FDelimitador and cupom_, all filled
        // above.
        preparaCliente();
    } catch (...) {
        LiberaF_SAT();
        throw;
    }
}

// Works for a terminal without a coupon: idCupom_ stays 0 and FIdCupom empty, so composing,
// sending and consulting need an object built from a coupon. Cancelling and printing take the key
// as an argument.
TSAT::TSAT(double sequencialPDV, const net::Settings& Http) : http_(Http), cliente_(http_, LogManager{}) {
    TF_SAT& f = CriaF_SAT();
    try {
        FSequencialPDV = sequencialPDV;
        const std::optional<CupomSAT> c = f.abreTerminal(sequencialPDV);
        // An unknown terminal leaves cupom_ at its defaults; port and address are then blank and
        // the check below raises kMsgSATComunicacao.
        if (c) cupom_ = *c;
        FPortaSat = AparaTexto(cupom_.sat_porta);
        FIpSat = AparaTexto(cupom_.sat_ip);
        FNomeImpressora = cupom_.nfce_impressora;
        FSerie = AparaTexto(cupom_.sat_serie);
        FFormaImpressao = AparaTexto(cupom_.forma_impressao);
        FDelimitador = cupom_.sat_delimitador;
        if (FPortaSat.empty() || FIpSat.empty()) throw ErroManager(kMsgSATComunicacao);
        // An address the login may not go to refuses here; a login gap leaves the client refusing
        // each request with its message.
        net::Settings http = http_;
        // Called for its refusal alone, the result being dropped. It stands outside the inner try
        // because preparaCliente would raise the same ErroManager where it is swallowed.
        EnderecoSAT(FIpSat, FPortaSat, FSequencialPDV, http);
        try {
            preparaCliente();
        } catch (const ErroManager&) {
        }
    } catch (...) {
        LiberaF_SAT();
        throw;
    }
}

TSAT::~TSAT() { LiberaF_SAT(); }

// Rebuilds cliente_ from the settings already in the object. It starts from a copy of http_, so
// the host that EnderecoSAT may add stays with this client and does not pile up in the object's
// own settings.
void TSAT::preparaCliente() {
    net::Settings http = http_;
    const std::string base = EnderecoSAT(FIpSat, FPortaSat, FSequencialPDV, http);
    ParametrosEDoc p;
    p.codigo_empresa = cupom_.codigo_empresa;
    p.host = base.substr(0, base.rfind(':'));
    p.porta = AparaTexto(FPortaSat);
    p.grupo = cupom_.sat_grupo;
    p.usuario = cupom_.sat_usuario;
    p.senha = cupom_.sat_senha;
    p.cnpj = cupom_.sat_cnpj;
    // A blank delimiter, possible only with the terminal constructor, leaves the default of
    // ParametrosEDoc in place.
    if (!FDelimitador.empty()) p.delimitador = FDelimitador;
    // The client is replaced before it is configured, since the one made in the initialiser list
    // was given the settings without the plain http host.
    cliente_ = ClienteManager(http, LogManager{});
    try {
        cliente_.configurarManager(p, cupom_.sat_cnpj);
    } catch (const ErroManager& e) {
        // The reason alone (the client's set-up heading is the manager screen's).
        const std::string m = e.what();
        const auto quebra = m.find('\n');
        // Keeps what follows the first line break, so "Heading\nReason" becomes "Reason"; a
        // message of a single line is kept whole.
        throw ErroManager(quebra == std::string::npos ? m : m.substr(quebra + 1));
    }
}

// ---- Answers ----

void TSAT::ValidarDelimitador(std::string_view Retorno) const { ValidarDelimitadorSAT(Retorno, FDelimitador); }

void TSAT::ValidarExcecao(std::string_view Retorno) const { ValidarExcecaoSAT(Retorno, FDelimitador); }

void TSAT::LerRetornoEnvio(std::string_view Retorno) {
    // The answer is parsed into a local first: if the reader throws, no field has been touched yet
    // and the previous answer stays complete. The cancel reader below works the same way.
    RespostaEnvioSAT r = LerRetornoEnvioSAT(Retorno, FDelimitador);
    FProtocolo = std::move(r.protocolo);
    FChave = std::move(r.chave);
    FStat = std::move(r.stat);
    FDescricao = std::move(r.descricao);
}

// A cancel answer carries no key, so FChave keeps the value of the last send or consult while
// protocol, stat and description are replaced.
void TSAT::LerRetornoCancelamento(std::string_view Retorno) {
    RespostaCancelamentoSAT r = LerRetornoCancelamentoSAT(Retorno, FDelimitador);
    FProtocolo = std::move(r.protocolo);
    FStat = std::move(r.stat);
    FDescricao = std::move(r.descricao);
}

void TSAT::LerRetornoConsulta(std::string_view Retorno) { guardaConsulta(LerRetornoConsultaSAT(Retorno, FDelimitador)); }

// FProtocolo is left alone because a consult brings no protocol; the one read from the send
// survives.
void TSAT::guardaConsulta(const RespostaConsultaSAT& c) {
    FChave = c.chave;
    FStat = c.stat;
    FDataEmissao = c.dataEmissao;
    FHoraEmissao = c.horaEmissao;
    FNumeroCupomConsulta = c.numeroCupom;
    // The number read from the database at construction gives way to the SAT's, even when the
    // SAT's is blank.
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = c.descricao;
}

// ---- Text and requests ----

void TSAT::GerarTX2Sat(int, TNFCe& rCFe, const std::optional<ParametrosNFCe>& q_Parametros, const FitaNFCe&) {
    try {
        TF_SAT& f = CriaF_SAT();
        f.abreTags(idCupom_, tipoConexao_);
        if (f.Q_TagsSAT.Eof()) throw ErroManager(kMsgSATCupomNaoEncontrado);
        rCFe.id_NFCe = idCupom_;
        rCFe.TipoEnvio = TTipoEnvioNFCe::TeCFE;
        std::vector<std::string>& a = rCFe.NFCe;
        // Starting from an empty list lets the same TNFCe be composed again without doubling its
        // lines.
        a.clear();
        // Has to be the first line: linhaFormularioSAT takes the form field's name from the text
        // before the first "=".
        a.push_back("Formato=tx2");
        // The coupon id sent here is the value ConsultarCFeSAT later filters by, which lets a
        // coupon be found without knowing its key.
        a.push_back("IdIntegracao=" + FIdCupom);
        a.push_back("INCLUIR");
        f.GerarTags(a, f.Q_TagsSAT);
        for (f.Q_TagsSatItem.First(); !f.Q_TagsSatItem.Eof(); f.Q_TagsSatItem.Next()) {
            a.push_back("INCLUIRITEM");
            f.GerarTags(a, f.Q_TagsSatItem);
            a.push_back("SALVARITEM");
        }
        for (f.Q_TagsRecebCupom.First(); !f.Q_TagsRecebCupom.Eof(); f.Q_TagsRecebCupom.Next()) {
            a.push_back("INCLUIRPARTE=PAGAMENTO");
            f.GerarTags(a, f.Q_TagsRecebCupom);
            a.push_back("SALVARPARTE=PAGAMENTO");
        }
        // When q_Parametros is given it decides both values, with no fallback for each one: print
        // form "E" with a blank printer there writes no printer line, even if the terminal has a
        // printer of its own.
        const std::string forma = q_Parametros ? q_Parametros->forma_impressao : FFormaImpressao;
        const std::string impressora = AparaTexto(q_Parametros ? q_Parametros->nfce_impressora : FNomeImpressora);
        if (AparaTexto(forma) == "E" && !impressora.empty()) a.push_back("Impressora=" + impressora);
        a.push_back("SALVAR");
    } catch (const std::exception& e) {
        // Every standard exception leaves as a runtime_error with the same text, so its original
        // type is lost to the caller; enviarCFESat puts the heading in front.
        throw std::runtime_error(e.what());
    }
}

// Everything before the post can fail without the SAT having received anything. Once the stat test
// is passed the coupon exists at the SAT, so the steps after it first secure the key and protocol,
// and only then consult and print.
TRetornoManager TSAT::enviarCFESat(int vExisteCST900, TNFCe& rCFe, const std::optional<ParametrosNFCe>& q_Parametros,
                                   const FitaNFCe& mmFita) {
    try {
        GerarTX2Sat(vExisteCST900, rCFe, q_Parametros, mmFita);
        const std::string texto = textoTX2(rCFe.NFCe);
        // The text is kept on the coupon before it goes: a coupon the SAT issued always has the text
        // it was issued from. One statement under a savepoint: the caller's transaction stays open.
        try {
            // If the text cannot be stored the exception ends the send here, before any request.
            db::Database& banco = bancoDaConexao(tipoConexao_);
            db::EmTransacao(banco, "orbek_tx2_sat", [&] {
                banco.execute("update orbek_pdv.cupom set txt2 = $1 where id_cupom = $2",
                              {db::Value(texto), db::Value(idCupom_)});
            });
        } catch (const std::exception& e) {
            throw ErroManager(std::string(kMsgSATErroTX2) + "\n" + e.what());
        }
        const std::string resposta = cliente_.postCorpo("/ManagerAPIWeb/nfce/envia", linhaFormularioSAT(texto));
        // Tested before the fields are read, so that the manager's own error text is raised
        // instead of a complaint about the delimiter.
        ValidarExcecao(resposta);
        // Without this test an empty answer would reach the reader and be reported as a wrong
        // delimiter.
        if (AparaTexto(resposta).empty()) throw ErroManager(kMsgSATEnvioVazio);
        LerRetornoEnvio(resposta);
        if (FStat != kStatSATAutorizado) throw ErroManager(std::string(kMsgSATEnvioStat) + resposta);
        // The SAT issued the coupon: its key and protocol are kept at once, so that a query that
        // does not find it yet never leads to a second issue of the same sale.
        GuardarEmissaoSAT();
        TRetornoManager r;
        try {
            r = ConsultarCFeSAT();
        } catch (const TRegistroNaoEncontrado&) {
            // ConsultarCFeSAT raises this exception before it changes any field, so key, protocol
            // and stat are still those of the send. Any other failure of the consult goes to the
            // outer catch, with the key and protocol already stored.
            r.id_documento = idCupom_;
            r.chaveAcesso = SomenteNumeros(FChave);
            r.protocolo = FProtocolo;
            r.codigoRetorno = FStat;
            r.situacao = "P";
            r.descricaoRetorno = std::string(kMsgSATEmitidoSemConsulta) + r.chaveAcesso + ").";
        }
        // The coupon is issued: a failed print is told and printed again later.
        try {
            ImprimirCFE(FChave);
        } catch (const std::exception& e) {
            // The tape callback may be empty, hence the test before the call.
            if (mmFita) mmFita("   " + std::string(e.what()), CorLog::Vermelho, true);
        }
        return r;
    } catch (const std::exception& e) {
        throw ErroManager(std::string(kMsgSATErroEnvio) + "\n" + e.what());
    }
}

// Uses FChave and FProtocolo as the last send left them, so it has to follow LerRetornoEnvio. A
// failure raises, and enviarCFESat then stops before the consult and the print.
void TSAT::GuardarEmissaoSAT() {
    const std::string chave = SomenteNumeros(FChave);
    try {
        db::Database& banco = bancoDaConexao(tipoConexao_);
        db::EmTransacao(banco, "orbek_emissao_sat", [&] {
            banco.execute("select orbek_pdv.guardar_emissao_sat($1, $2, $3)",
                          {db::Value(idCupom_), db::Value(chave), db::Value(AparaTexto(FProtocolo))});
        });
    } catch (const std::exception& e) {
        throw ErroManager(std::string(kMsgSATFalhaCupom) + e.what());
    }
}

TRetornoManager TSAT::ConsultarCFeSAT() {
    const std::string resposta =
        cliente_.get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=" + FIdCupom);
    // An empty, unknown, exceptional or unreadable answer throws here, before the object's fields
    // or the coupon are touched.
    const RespostaConsultaSAT consulta = InterpretarConsultaSAT(resposta, FDelimitador);
    guardaConsulta(consulta);
    TRetornoManager r = RetornoConsultaSAT(consulta);
    r.id_documento = idCupom_;
    r.serie_documento = FSerie;
    r.retorno_completo = resposta;
    // Must follow guardaConsulta, because the date test inside reads FDataEmissao. A failed write
    // raises, and the consult then returns no result.
    AtualizarCupom(r);
    return r;
}

void TSAT::AtualizarCupom(const TRetornoManager& r) {
    // RetornoConsultaSAT fills the situation only for an authorised or cancelled coupon; with any
    // other stat the row stays as it is.
    if (r.situacao.empty()) return;
    try {
        // An authorisation is stored with the SAT's emission date, never an invented one.
        if (r.situacao == "A" && FDataEmissao.empty())
            throw std::runtime_error("o SAT não informou uma data de emissão válida.");
        db::Database& banco = bancoDaConexao(tipoConexao_);
        // A day alone, dd/mm/yyyy, has exactly 10 characters and gets midnight added; a longer
        // text already carries its time and is kept.
        const std::string data = r.dataAutorizacao.size() > 10 ? r.dataAutorizacao : r.dataAutorizacao + " 00:00:00";
        // The database's move locks the coupon and changes it only from a situation a query may
        // change: never a denied or voided coupon, nor an authorised one's key or number.
        db::EmTransacao(banco, "orbek_cupom_sat", [&] {
            // A blank number becomes SQL null through nullif, since an empty text cannot be cast
            // to double precision.
            banco.execute("select orbek_pdv.atualizar_cupom_sat($1, $2, $3, nullif($4::varchar, '')::double precision, $5, $6)",
                          {db::Value(idCupom_), db::Value(r.situacao), db::Value(SomenteNumeros(r.chaveAcesso)),
                           db::Value(SomenteNumeros(r.numero_documento)), db::Value(r.serie_documento), db::Value(data)});
        });
    } catch (const std::exception& e) {
        throw ErroManager(std::string(kMsgSATFalhaCupom) + e.what());
    }
}

// Writes nothing to the database: the caller receives the result and decides what to do with it. A
// refusal by the SAT is not an exception here; it returns with the situation unset and the SAT's
// stat and description in the message.
TRetornoManager TSAT::CancelarCFESAT(const std::string& Chave_Acesso, const std::string&) {
    // The SAT takes the key alone: no justification is sent.
    const std::string resposta =
        cliente_.postCorpo("/ManagerAPIWeb/nfce/cancela", linhaFormularioSAT("chavenota=" + AparaTexto(Chave_Acesso)));
    ValidarExcecao(resposta);
    LerRetornoCancelamento(resposta);
    TRetornoManager r;
    r.id_documento = idCupom_;
    r.chaveAcesso = Chave_Acesso;
    r.codigoRetorno = FStat;
    r.protocoloCancelamento = FProtocolo;
    r.retorno_completo = resposta;
    if (FStat == kStatSATCancelado) {
        r.situacao = "C";
        r.descricaoRetorno = FDescricao;
    } else {
        r.descricaoRetorno = "\n Problema ao Cancelar CFe pelo SAT. \n" + FStat + ": " + FDescricao;
    }
    return r;
}

std::string TSAT::ImprimirCFE(const std::string& chaveAcesso) {
    const std::string chave = SomenteNumeros(chaveAcesso);
    // Without a key there is nothing to ask for: the result is empty and no request is made.
    if (chave.empty()) return {};
    if (FFormaImpressao == "E") {
        // Url=0 has the manager print by itself, while the request further down uses Url=1 to get
        // back the address of a PDF.
        std::string caminho = "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave + "&Url=0&ModoImpressao=impressora";
        const std::string impressora = AparaTexto(FNomeImpressora);
        if (!impressora.empty()) caminho += "&Impressora=" + net::percentEncode(impressora);
        caminho += "&quantidade=1";
        const std::string resposta = cliente_.get(caminho);
        ValidarExcecao(resposta);
        return resposta;
    }
    const std::string endereco =
        AparaTexto(cliente_.get("/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave + "&Url=1&ModoImpressao=PDF"));
    // The answer is about to be used as an address, so an exception text has to be caught before
    // the download.
    ValidarExcecao(endereco);
    const std::string corpo = cliente_.baixar(endereco);
    // Another kind of body, such as an error page, must not reach the printer. A body shorter than
    // five characters also fails the comparison.
    if (corpo.compare(0, 5, "%PDF-") != 0) throw ErroManager("O arquivo " + chave + ".pdf devolvido pelo SAT não é um PDF.");
    const std::string arquivo = (std::filesystem::path(PastaTemporariaPrivada()) / (chave + ".pdf")).string();
    GravaArquivoPrivado(arquivo, corpo);
    const auto imprime = imprimirArquivo ? imprimirArquivo : [](const std::string& c) { return ImprimeArquivo(c); };
    // The outcome is held until the file has been removed, so a refused print leaves no PDF
    // behind. The error_code form of remove keeps a failed removal from hiding that outcome.
    const bool aceito = imprime(arquivo);
    std::error_code ignorado;
    std::filesystem::remove(arquivo, ignorado);
    if (!aceito) throw ErroManager("O PDF do CF-e não foi aceito pela impressora.");
    return endereco;
}

} // namespace orbek
