/*
 * Carries service notes to the manager as one text batch and writes each answer back as a
 * situation on the note. A send composes each note, marks it in processing, posts the batch once,
 * then turns each answer line into a consult query whose reply is parsed and stored. Resolving and
 * e-mailing start from notes already sent and reach the manager by integration id, by number and
 * series, or by handle. The integration id is the note's own id_nota_fiscal, which is how an
 * answer is tied back to its row. Within the loops a failure becomes a red log line and the next
 * note or line goes on.
 */
#include "edoc/nfse/transmissao_nfse.h"

#include "edoc/nfe/cancelamento_nfe.h"
#include "edoc/manager/servicos_edoc.h"
#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/manager/tx2.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <stdexcept>

namespace orbek {

namespace {

// The cast to unsigned char matters: toupper on a negative char, as accented bytes can be, is
// undefined. Works byte by byte, so the length never changes; minusculasNFSe shares this and
// entreParenteses depends on it.
std::string maiusculasNFSe(std::string_view t) {
    std::string r(t);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return r;
}
std::string minusculasNFSe(std::string_view t) {
    std::string r(t);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}
// An empty text counts as not a number, so callers need no separate check for a missing value.
// Signs, spaces and decimal points fail too.
bool digitosNFSe(std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos; }
bool alfanumericoNFSe(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}
// Ids and document numbers are held as double; rounding to a whole number first gives "123" rather
// than the "123.000000" that std::to_string would write for a double.
std::string numeroNFSe(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}
// The next field of a delimited line (the line keeps the rest).
std::string pegaCampoNFSe(std::string& Linha, std::string_view Delimitador) {
    // With "|" as delimiter, "12|45|x" returns "12" and leaves "45|x". When no delimiter is left,
    // the whole rest is the field and the line becomes empty, so later calls return empty fields
    // instead of failing on a short answer.
    const std::size_t p = Linha.find(Delimitador);
    std::string campo = AparaTexto(Linha.substr(0, p));
    Linha = p == std::string::npos ? std::string() : Linha.substr(p + Delimitador.size());
    return campo;
}
// The text between Abre and the next ")" in the lower-cased line; empty when missing.
std::string entreParenteses(const std::string& Minusculas, const std::string& Original, std::string_view Abre) {
    // Positions found in the lower-cased copy are used to cut the original, which keeps the case
    // of a series. This requires both strings to have the same length and byte order. For "RPS(12)
    // Serie(A)", "rps(" gives "12" and "rie(" gives "A".
    const std::size_t p = Minusculas.find(Abre);
    if (p == std::string::npos) return {};
    const std::size_t i = p + Abre.size();
    const std::size_t f = Minusculas.find(')', i);
    if (f == std::string::npos) return {};
    return AparaTexto(Original.substr(i, f - i));
}
std::string consultaNFSe(const std::string& Filtro) {
    // Filtro goes into the address as it is, with no encoding here, so callers must pass it
    // already in query form, with "+and+" between conditions and values already checked.
    return std::string(caminho_nfse::kConsulta) + "?Campos=" + caminho_nfse::kCampos + "&Visao=TspdNFSe&Filtro=" + Filtro;
}

// "A" with the city's protocol (digits) and the authorisation's moment; refused before a write
// otherwise.
void setarSituacaoNFSeAutorizada(const TRetornoManager& r) {
    static constexpr const char* falha = "Problemas ao setar a NFSe para Autorizada";
    static const std::regex data(R"(\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2})");
    const std::string protocolo = AparaTexto(r.protocolo);
    const std::string quando = AparaTexto(r.dataAutorizacao);
    if (!digitosNFSe(protocolo) || protocolo.size() > 50)
        throw ErroManager(std::string(falha) + "\nO protocolo \"" + protocolo + "\" devolvido pelo Manager eDoc não é um número.");
    // regex_match demands the whole trimmed text, so a date without its time is refused, as is an
    // empty one. Both checks come before autorizarEDoc, so a refused answer leaves the note's
    // situation untouched.
    if (!std::regex_match(quando, data))
        throw ErroManager(std::string(falha) + "\nA data de autorização \"" + quando +
                          "\" devolvida pelo Manager eDoc não é uma data e hora (dd/mm/aaaa hh:mm:ss).");
    autorizarEDoc("NFSE", r.id_documento, protocolo, quando, "nfse_autorizada", falha);
}

// "C" as the city answers it: its own protocol (digits, none when it gives none) and the moment of
// the cancellation; the system's cancellation of the note runs once. An NF-e's 15-digit protocol
// and key are not asked of a city.
void setarSituacaoNFSeCancelada(const TRetornoManager& r) {
    static constexpr const char* falha = "Problemas ao setar a NFSe para Cancelada";
    static const std::regex data(R"(\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2})");
    const std::string protocolo = AparaTexto(r.protocoloCancelamento);
    const std::string quando = AparaTexto(r.dataCancelamento);
    // Unlike the authorisation, an empty protocol is accepted here; only one that is present must
    // be digits, at most 50 of them.
    if (!protocolo.empty() && (!digitosNFSe(protocolo) || protocolo.size() > 50))
        throw ErroManager(std::string(falha) + "\nO protocolo de cancelamento \"" + protocolo +
                          "\" devolvido pelo Manager eDoc não é um número.");
    if (!std::regex_match(quando, data))
        throw ErroManager(std::string(falha) + "\nA data de cancelamento \"" + quando +
                          "\" devolvida pelo Manager eDoc não é uma data e hora (dd/mm/aaaa hh:mm:ss).");
    db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
    try {
        // The situation check, the system cancellation and the document cancellation run in this
        // one block, in this order. An exception from any of them leaves the block and is raised
        // again below with the common prefix.
        db::EmTransacao(b, "nfse_cancelada", [&] {
            b.execute("select orbek_nfe.trava_situacao_edoc('NFE', $1, 'A,P,C')", {r.id_documento});
            const db::Result j = b.execute(
                "select data_cancelamento is not null from orbek_nfe.nota_fiscal where id_nota_fiscal = $1", {r.id_documento});
            // The query yields "t" once data_cancelamento is filled. The first cancellation answer
            // reads "f" and runs cancelarNFeSistema; a repeated answer reads "t" and goes straight
            // to the document's own cancellation.
            if (std::string(PQgetvalue(j.get(), 0, 0)) != "t") cancelarNFeSistema(r.id_documento, *db::DateTime::parse(quando));
            // The to_timestamp mask has the same layout the regular expression above demands, so
            // the two must change together.
            b.execute("select orbek_nfe.cancelar_edoc('NFSE', $1, 'P,A,C', $2, to_timestamp($3, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),"
                      " null, null, false)",
                      {r.id_documento, protocolo, quando});
        });
    } catch (const std::exception& e) {
        throw ErroManager(std::string(falha) + "\n" + e.what());
    }
}

} // namespace

bool cidadeBirigui(std::string_view Cidade) { return maiusculasNFSe(AparaTexto(Cidade)) == "BIRIGUI"; }

// The header's layout is chosen from the city's name, while montarRPS goes by DadosRPS::birigui.
// Whoever fills that flag must derive it from the same city, or a batch would announce one layout
// and carry the other.
std::vector<std::string> cabecalhoLoteNFSe(const std::string& Cidade) {
    std::vector<std::string> l{"formato=tx2"};
    if (!cidadeBirigui(Cidade)) l.push_back("padrao=TecnoNFSe");
    l.push_back("nomecidade=" + Cidade);
    return l;
}

std::string inscricaoMunicipalPrestador(int AmbienteNFe, const std::string& InscricaoEmpresa) {
    return AmbienteNFe == 2 ? std::string("555555") : InscricaoEmpresa;
}

// Line order is the format here: each block sits between its INCLUIR and SALVAR lines. In the
// common layout the e-mail lines fall inside the RPS block, in the Birigui one they come last,
// after the titles and services.
std::vector<std::string> montarRPS(const DadosRPS& d) {
    std::vector<std::string> l{"INCLUIRRPS"};
    auto linha = [&l](const std::string& Nome, const std::string& Valor) {
        if (Valor.find_first_of("\r\n") != std::string::npos)
            throw ErroManager("O campo " + Nome + " do RPS contém quebra de linha.");
        l.push_back(Nome + "=" + Valor);
    };
    auto campos = [&](const CamposRPS& c) {
        for (const auto& [nome, valor] : c) linha(nome, valor);
    };
    campos(d.campos);
    if (d.impressora) linha("IMPRESSORA", *d.impressora);
    auto email = [&] {
        for (const std::string& e : d.email) {
            // Splits at the first "=" only, so a value may hold more of them: "Texto=a=b" becomes
            // name "Texto" and value "a=b". Going through linha gives e-mail lines the same
            // line-break check as the fields. An entry without "=" is written with an empty value.
            const std::size_t igual = e.find('=');
            linha(e.substr(0, igual), igual == std::string::npos ? std::string() : e.substr(igual + 1));
        }
    };
    if (!d.birigui) {
        email();
        l.push_back("SALVARRPS");
        return l;
    }
    l.push_back("SALVARRPS");
    // No title or a single one writes no block at all; three titles write three blocks.
    if (d.faturas.size() > 1)
        for (const FaturaRPS& f : d.faturas) {
            l.push_back("INCLUIRFATURA");
            linha("NumFatura", f.numero);
            linha("VencimentoFatura", f.vencimento);
            linha("ValorFatura", f.valor);
            l.push_back("SALVARFATURA");
        }
    for (const CamposRPS& s : d.servicos) {
        l.push_back("INCLUIRSERVICO");
        campos(s);
        l.push_back("SALVARSERVICO");
    }
    email();
    return l;
}

std::vector<std::string> gerarNFSe(double IdNotaFiscal, const DadosRPS& Dados) {
    // Must come before the store: montarRPS raises on a refused value, and the text stored earlier
    // is then not overwritten.
    std::vector<std::string> l = montarRPS(Dados);
    gravaArquivoTX2(IdNotaFiscal, textoTX2(l));
    return l;
}

TRetornoManager interpretarRetornoNFSe(std::string_view Resposta, std::string_view Delimitador,
                                       const DescricaoSituacao& Descricao) {
    // Declared outside the try so that the handler can pass on whatever had been read before the
    // failure.
    TRetornoManager r;
    try {
        std::string linha = linhaRetornoManager(Resposta, Delimitador);
        // Kept before the fields are taken, because pegaCampoNFSe consumes the line as it goes.
        r.retorno_completo = linha;
        r.protocolo = pegaCampoNFSe(linha, Delimitador);
        r.chaveAcesso = pegaCampoNFSe(linha, Delimitador);
        if (!r.chaveAcesso.empty()) {
            // Fifteen digits fit both a long long and the exact integer range of a double (up to
            // 2^53, a 16-digit number). So stoll cannot overflow, and the callers' == comparison
            // with the note's id is exact.
            if (!digitosNFSe(r.chaveAcesso) || r.chaveAcesso.size() > 15)
                throw ErroManager("O código de integração \"" + r.chaveAcesso + "\" não é um número.");
            r.id_documento = static_cast<double>(std::stoll(r.chaveAcesso));
        }
        // The first two fields are already taken, so this list continues from "motivo" in kCampos
        // to "nprotcanc". The consult asks for the fields in that order, and a change in one list
        // needs the same change in the other, or values land in the wrong slots.
        for (std::string* campo : {&r.descricaoRetorno, &r.situacao, &r.eMailEnviado, &r.destinatariosEmail,
                                   &r.dataCancelamento, &r.dataAutorizacao, &r.numero_documento, &r.serie_documento,
                                   &r.protocoloCancelamento})
            *campo = pegaCampoNFSe(linha, Delimitador);
        const std::string palavra = maiusculasNFSe(r.situacao);
        // These two words are settled here and never reach mapeiaSituacao, which receives every
        // other situation together with the return text.
        std::string s = (palavra == "REGISTRADA" || palavra == "PENDENTE")
                            ? std::string("P")
                            : mapeiaSituacao(r.situacao, r.descricaoRetorno, false, PaginaManager::NFSe);
        r.situacao = s;
        // An empty situation or an empty Descricao gives no description; calling an empty
        // std::function would throw.
        r.descricaoSituacao = (!s.empty() && Descricao) ? Descricao(s) : std::string();
        if (r.descricaoRetorno.empty()) r.descricaoRetorno = r.descricaoSituacao;
        return r;
    } catch (const std::exception& e) {
        falhaRetornoManager(e, r);
    }
}

std::optional<std::string> verificaSelecaoReenviarEmailNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao) {
    if (Selecao.empty()) return std::string("Atenção! Selecione uma NFS-e para prosseguir! ");
    std::string numeros;
    // One note outside "A" and "C" stops the whole selection. With notes 10 (A), 11 (P) and 12
    // (D), the warning names "11, 12" and no e-mail should go out, not even for 10.
    for (const NotaSelecionadaNFSe& n : Selecao)
        if (n.situacao != "A" && n.situacao != "C") numeros += (numeros.empty() ? "" : ", ") + numeroNFSe(n.numero_documento);
    if (numeros.empty()) return std::nullopt;
    return "Para a(s) NFSe(s) " + numeros +
           " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de NFSes Autorizadas ou Canceladas! ";
}

// The client is kept by reference and must outlive this object. City and tax id are trimmed once
// here, so the queries and posts below use them directly.
TransmissaoNFSe::TransmissaoNFSe(ClienteManager& Cliente, LogManager Log, Compositor Compor, PedidoChave Chave,
                                 std::string Cidade, std::string Cnpj)
    : cliente_(Cliente), log_(std::move(Log)), compor_(std::move(Compor)), chave_(std::move(Chave)),
      cidade_(AparaTexto(Cidade)), cnpj_(AparaTexto(Cnpj)) {
    // A missing log becomes a function that does nothing, so every log_ call can go unchecked. The
    // key dialog is instead tested at its one use.
    if (!log_) log_ = [](const std::string&, CorLog) {};
}

// All three values are joined into the filter text, so each is limited to digits or letters and
// digits first. This also catches an "already exists" line without its parentheses:
// entreParenteses returns empty and the number check refuses it.
std::string TransmissaoNFSe::consultaPorRps(const std::string& Numero, const std::string& Serie) const {
    if (!digitosNFSe(cnpj_)) throw ErroManager("O CNPJ da empresa \"" + cnpj_ + "\" não é um número.");
    if (!digitosNFSe(Numero)) throw ErroManager("O número do RPS \"" + Numero + "\" não é um número.");
    if (!alfanumericoNFSe(Serie)) throw ErroManager("A série do RPS \"" + Serie + "\" não é válida.");
    return consultaNFSe("cnpj=" + cnpj_ + "+and+nrps=" + Numero + "+and+serie=" + Serie);
}

void TransmissaoNFSe::processaResposta(const std::string& Consulta, const std::vector<NotaSelecionadaNFSe>& Lote) {
    const std::string resposta = cliente_.get(Consulta);
    cliente_.validaException(resposta);
    TRetornoManager r = interpretarRetornoNFSe(resposta, cliente_.delimitador());
    // Lote holds the notes that actually entered the batch, not the whole selection. The check
    // stands before the update, so an answer without an integration id or for another note changes
    // no row.
    if (std::none_of(Lote.begin(), Lote.end(), [&](const NotaSelecionadaNFSe& n) { return n.id_nota_fiscal == r.id_documento; }))
        throw ErroManager("O Manager eDoc devolveu a NFSe de código de integração \"" + r.chaveAcesso +
                          "\", que não é uma nota deste envio.");
    // Stored first, logged after: a situation line in the log means the update did not raise.
    atualizarSituacaoNFSe(r);
    const LinhaRetorno l = linhaRetorno(r, "NFS-e");
    log_(l.texto, l.cor);
}

void TransmissaoNFSe::transmitirLoteNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao) {
    log_("Montando lote de envio NFSe...", CorLog::Preto);
    std::vector<std::string> lote = cabecalhoLoteNFSe(cidade_);
    std::vector<NotaSelecionadaNFSe> enviadas;
    for (const NotaSelecionadaNFSe& n : Selecao) {
        try {
            // The text first: a note whose text cannot be written stays in typing, outside the batch.
            const std::vector<std::string> texto = compor_(n.id_nota_fiscal);
            // Runs after the text exists and before it joins the batch. If this step raises, the
            // lines are not appended, so the batch carries only notes that were moved to
            // processing.
            setarSituacaoNFeProcessamento(n.id_nota_fiscal, "D");
            lote.insert(lote.end(), texto.begin(), texto.end());
            enviadas.push_back(n);
            log_("NFSe " + numeroNFSe(n.numero_documento) + " adicionada ao lote.", CorLog::Preto);
        } catch (const std::exception& e) {
            log_("NFSe " + numeroNFSe(n.numero_documento) + ": " + e.what(), CorLog::Vermelho);
        }
    }
    // When every note failed to compose, nothing is posted; the reasons are already in the log.
    if (enviadas.empty()) return;
    log_("Enviando Lote...aguardando retorno...", CorLog::Preto);
    // A failure here raises: the notes stay in processing (the RPS may be at the city).
    const std::string resposta = cliente_.post(caminho_nfse::kEnvia, {{"arquivo", textoTX2(lote)}});
    const std::string ultimoNumero = numeroNFSe(enviadas.back().numero_documento);
    for (const std::string& linha : linhasRespostaManager(resposta)) {
        try {
            std::string consulta;
            // An RPS the manager already has brings no handle to resolve. Its number and series
            // are read from the message itself and the existing document is consulted, so
            // resending a note ends with its current situation stored.
            if (maiusculasNFSe(linha).find("ESPDMANNFSEJAEXISTE") != std::string::npos) {
                const std::string minusculas = minusculasNFSe(linha);
                consulta = consultaPorRps(entreParenteses(minusculas, linha, "rps("), entreParenteses(minusculas, linha, "rie("));
            } else {
                // The handle is the line's first field; with no delimiter the whole line is taken
                // as the handle.
                const std::size_t p = linha.find(cliente_.delimitador());
                const std::string handle = AparaTexto(linha.substr(0, p));
                if (handle.empty()) {
                    log_("Linha do retorno sem handle ignorada: " + linha, CorLog::Vermelho);
                    continue;
                }
                // Comes before the digit check, so whatever validaException raises about the line
                // is logged instead of the less telling message about the handle.
                cliente_.validaException(linha);
                if (!digitosNFSe(handle)) throw ErroManager("O handle \"" + handle + "\" devolvido pelo Manager eDoc não é um número.");
                // The key has to be asked before the resolve post. It is asked once for each
                // handle line, each time with the number of the batch's last note.
                if (chave_) chave_(ultimoNumero);
                cliente_.validaException(cliente_.post(caminho_nfse::kResolve, {{"NomeCidade", cidade_}, {"Handle", handle}}));
                consulta = consultaNFSe("handle=" + handle);
            }
            processaResposta(consulta, enviadas);
        } catch (const std::exception& e) {
            // Only this answer line is given up. Its note stays in processing, and resolverNFSe
            // can settle it later.
            log_(e.what(), CorLog::Vermelho);
        }
    }
}

void TransmissaoNFSe::resolverNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao) {
    log_("Resolvendo...", CorLog::Preto);
    for (const NotaSelecionadaNFSe& n : Selecao) {
        try {
            log_("NFSe " + numeroNFSe(n.numero_documento), CorLog::Preto);
            log_("Consultando primeira tentativa...", CorLog::Preto);
            const std::string id = numeroNFSe(n.id_nota_fiscal);
            std::string resposta = cliente_.get(consultaNFSe("idintegracao=" + id));
            cliente_.validaException(resposta);
            // "NENHUM" in the reply, in any case, is read as no document found. Only then is the
            // second query, by number and series, made and its reply put in the same variable.
            if (maiusculasNFSe(resposta).find("NENHUM") != std::string::npos) {
                log_("  NFSe não localizada...", CorLog::Preto);
                log_("Consultando segunda tentativa......", CorLog::Preto);
                resposta = cliente_.get(consultaPorRps(numeroNFSe(n.numero_documento), AparaTexto(n.serie)));
                cliente_.validaException(resposta);
            }
            // Tests the latest reply, so it holds only when both queries found nothing. A failed
            // request raises earlier and goes to the handler, so a connection error never sends a
            // note back to typing.
            if (maiusculasNFSe(resposta).find("NENHUM") != std::string::npos) {
                setarSituacaoNFeDigitacao(n.id_nota_fiscal);
                log_("  NFSe não localizada, envie-a novamente...", CorLog::Preto);
                continue;
            }
            log_("Resolvendo NFSe...", CorLog::Preto);
            TRetornoManager r = interpretarRetornoNFSe(resposta, cliente_.delimitador());
            // Stricter than the batch's check: the answer must be for this very note. The second
            // query goes by number and series, not by id, so its reply needs this test before
            // anything is stored.
            if (r.id_documento != n.id_nota_fiscal)
                throw ErroManager("O Manager eDoc devolveu a NFSe de código de integração \"" + r.chaveAcesso +
                                  "\", e não a nota pedida " + id + ".");
            atualizarSituacaoNFSe(r);
            const LinhaRetorno l = linhaRetorno(r, "NFS-e");
            log_(l.texto, l.cor);
        } catch (const std::exception& e) {
            log_(e.what(), CorLog::Vermelho);
        }
    }
    log_("", CorLog::Preto);
}

// Each situation has its own writer, and a value outside these five, the empty one included,
// changes nothing. Any writer may raise, which the calling loops turn into a red line.
void TransmissaoNFSe::atualizarSituacaoNFSe(const TRetornoManager& r) {
    const std::string& s = r.situacao;
    if (s == "A") {
        setarSituacaoNFSeAutorizada(r);
    } else if (s == "G") {
        setarSituacaoNFeDenegada(r.id_documento);
    } else if (s == "C") {
        setarSituacaoNFSeCancelada(r);
    } else if (s == "P") {
        setarSituacaoNFeProcessamento(r.id_documento, "P");
    } else if (s == "D") {
        // The RPS leaves the manager first: a failed discard keeps the note as it is.
        descartarNFSe(r.id_documento);
        setarSituacaoNFeDigitacao(r.id_documento);
    }
}

std::string TransmissaoNFSe::consultarHandleNFSe(double IdNotaFiscal) {
    if (!digitosNFSe(cnpj_)) throw ErroManager("O CNPJ da empresa \"" + cnpj_ + "\" não é um número.");
    const std::string id = numeroNFSe(IdNotaFiscal);
    // Asks for the handle field alone and at most one document, so the whole trimmed reply is the
    // handle and can be checked as one number. The "NENHUM" test comes first to give a missing
    // note its own message.
    const std::string resposta = cliente_.get(std::string(caminho_nfse::kConsulta) +
                                              "?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=" + cnpj_ +
                                              "+and+idintegracao=" + id);
    cliente_.validaException(resposta);
    if (maiusculasNFSe(resposta).find("NENHUM") != std::string::npos)
        throw ErroManager("NFSe não encontrada no Manager e-Doc! CNPJ " + cnpj_ + "Código Integração: " + id);
    const std::string handle = AparaTexto(resposta);
    if (!digitosNFSe(handle)) throw ErroManager("O handle \"" + handle + "\" devolvido pelo Manager eDoc não é um número.");
    return handle;
}

bool TransmissaoNFSe::enviarEmailNFSe(double IdNotaFiscal, const std::string& Nome, const std::string& Numero,
                                      double IdEntidade) {
    try {
        log_("Configurando envio de email...", CorLog::Preto);
        log_("Carregando parâmetros...", CorLog::Preto);
        const std::vector<std::string> emails = emailsFaturamentoEntidade(IdEntidade);
        if (emails.empty()) {
            log_("Não existe email cadastrado para destinatário: " + Nome + ", nota :" + Numero, CorLog::Vermelho);
            // No registered address counts as done: the red line tells the user, but the result is
            // true, so false is left for a real failure.
            return true;
        }
        const std::string assunto = "Envio de Nota de Serviço Eletronica - " + Numero;
        const std::string texto = "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: " + Numero;
        for (const std::string& email : emails) {
            const std::string handle = consultarHandleNFSe(IdNotaFiscal);
            log_("Enviando email...", CorLog::Preto);
            const std::string resposta = cliente_.post(caminho_nfse::kEmail, {{"EmailTomador", email},
                                                                             {"Handle", handle},
                                                                             {"CNPJ", cnpj_},
                                                                             {"NomeCidade", cidade_},
                                                                             {"EmailCCo", ""},
                                                                             {"EmailCC", ""},
                                                                             {"Assunto", assunto},
                                                                             {"Texto", texto}});
            log_("Recuperando retorno...", CorLog::Preto);
            cliente_.validaException(resposta);
            std::string lido = resposta;
            // Removes each "OK," from the reply before it is shown: "OK,Enviado" is logged as
            // "Enviado".
            for (std::size_t p; (p = lido.find("OK,")) != std::string::npos;) lido.erase(p, 3);
            log_(lido + "! Nota: " + Numero + " ! Destinatário :" + Nome, CorLog::Verde);
        }
        return true;
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
        // Addresses already handled before the failure are not undone, so repeating the call sends
        // to them again.
        return false;
    }
}

void TransmissaoNFSe::descartarNFSe(double IdNotaFiscal) {
    try {
        const std::string handle = consultarHandleNFSe(IdNotaFiscal);
        cliente_.validaException(cliente_.post(caminho_nfse::kDescarta, {{"NomeCidade", cidade_}, {"handle", handle}}));
    } catch (const std::exception& e) {
        // Raised again rather than logged, because atualizarSituacaoNFSe relies on the exception
        // to skip the return to typing when the discard fails.
        throw ErroManager(std::string("Problemas ao descartar NFse do Manager e-Doc!") + e.what());
    }
}

} // namespace orbek
