/*
 * Sends NF-e notes to the Manager eDoc, reads its answers and brings each note's stored situation
 * in line with them. A batch is claimed, composed, checked and posted in one transaction; its
 * answer is then fetched by batch number and applied note by note through leRetorno and
 * atualizarSituacaoNFe. Resolving is the way out for notes left in 'P': it asks by access key and
 * ends in the same atualizarSituacaoNFe. Situation moves name the situation they expect to start
 * from, so a note that is elsewhere by then is refused.
 */
#include "edoc/nfe/transmissao_nfe.h"

#include "edoc/nfe/cancelamento_nfe.h"

#include "edoc/manager/tx2.h"
#include "edoc/nfe/tx2_nfe.h"

#include "frame/rotinas.h"
#include "platform/db/transacao.h"
#include "platform/db/value.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>

namespace orbek {

namespace {

db::Database& bancoTx() { return db::databaseByAlias(db::kDataBaseAlias); }

std::string maiusculasTx(std::string_view t) {
    std::string s(t);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // accented bytes have where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string numeroTextoTx(double v) { return db::fixedNumber(v, 0); }

bool contemTx(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

// One writer's statement as a unit of its own; a failure raises the writer's text, a line break
// and the database's message.
void escreveTx(const char* Ponto, const char* Falha, const std::string& Sql, const std::vector<db::Value>& Valores) {
    try {
        // Inside enviarLoteNFe this runs within the batch's own transaction, so a write that
        // succeeded here is still taken back when a later note or the post fails.
        db::EmTransacao(bancoTx(), Ponto, [&] { bancoTx().execute(Sql, Valores); });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(Falha) + "\n" + e.what());
    }
}

// An access key the manager may be asked about: 44 digits with its check digit.
void conferirChaveTx(const std::string& Chave) { conferirChaveManager(Chave, "NF-e"); }

// The note's number and key as stored (the composition may have written them).
void releNotaTx(NotaSelecionadaNFe& n) {
    db::Query q;
    q.SQL().Add("select numero_documento, serie, chave_acesso from orbek_nfe.nota_fiscal where id_nota_fiscal = :ID::double precision");
    q.ParamByName("ID").setAsFloat(n.id_nota_fiscal);
    q.Open();
    if (q.Eof()) throw ErroManager("Atenção! A NFe " + db::formatFloat(n.id_nota_fiscal) + " não foi encontrada.");
    // enviarLoteNFe later finds the note of an answer line by this key, so the copy in memory has
    // to be the stored one and not the one read with the selection.
    n.numero_documento = q.FieldByName("NUMERO_DOCUMENTO").asFloat();
    n.chave_acesso = AparaTexto(q.FieldByName("CHAVE_ACESSO").asString());
}

// What goes to the manager: a key with its check digit and a text the strict reader reads.
void conferirTextoNFe(const NotaSelecionadaNFe& n, const std::vector<std::string>& Texto) {
    const std::string numero = db::fixedNumber(n.numero_documento, 0);
    try {
        // The key's own message does not say which note it belongs to, so it is raised again with
        // the number; in a batch the user could not tell otherwise.
        conferirChaveManager(n.chave_acesso, "NF-e");
    } catch (const std::exception& e) {
        throw ErroManager("Atenção! NFe " + numero + ": " + e.what());
    }
    // conferirTX2NFe gives the reason of a refusal, or nothing when the text could be read.
    if (const auto recusa = conferirTX2NFe(Texto))
        throw ErroManager("Atenção! O texto da NFe " + numero + " não pôde ser lido: " + *recusa);
}

std::vector<std::string> linhasTx(const std::string& Texto) {
    // Splits at CR, LF or both and drops empty lines: "A\r\n\r\nB" gives "A" and "B", because
    // every further break character only yields an empty piece. A last line without a break is
    // kept.
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < Texto.size()) {
        std::size_t f = Texto.find_first_of("\r\n", i);
        if (f == std::string::npos) f = Texto.size();
        if (f > i) r.push_back(Texto.substr(i, f - i));
        i = f + 1;
    }
    return r;
}

} // namespace

std::vector<NotaSelecionadaNFe> lerSelecaoNFe(db::DataSet& Notas) {
    std::vector<NotaSelecionadaNFe> r;
    // A data set that is not open counts as an empty selection, which validarSelecaoEnvio then
    // answers with its own message.
    if (!Notas.Active()) return r;
    // Walks the data set itself from its first row, so its cursor stands at the end afterwards.
    for (Notas.First(); !Notas.Eof(); Notas.Next()) {
        NotaSelecionadaNFe n;
        n.id_nota_fiscal = Notas.FieldByName("ID_NOTA_FISCAL").asFloat();
        n.chave_acesso = AparaTexto(Notas.FieldByName("CHAVE_ACESSO").asString());
        n.situacao = AparaTexto(Notas.FieldByName("SITUACAO").asString());
        // A null form counts as 1, the value that enviarLoteNFe replaces with the form chosen for
        // the send.
        n.forma_emissao = Notas.FieldByName("FORMA_EMISSAO").isNull() ? 1 : Notas.FieldByName("FORMA_EMISSAO").asFloat();
        n.tipo_documento = AparaTexto(Notas.FieldByName("TIPO_DOCUMENTO").asString());
        n.numero_documento = Notas.FieldByName("NUMERO_DOCUMENTO").asFloat();
        r.push_back(std::move(n));
    }
    return r;
}

// Gives the message of the first rule broken, or nothing when the operation may go on. Any
// Operacao other than 'E' is held to the rules of a resolve: notes in "P", no size limit and no
// reason asked for.
std::optional<std::string> validarSelecaoEnvio(const std::vector<NotaSelecionadaNFe>& Selecao, char Operacao,
                                               const TFormaEmissao& Forma, const std::string& Motivo) {
    if (Selecao.empty()) return std::string(kMsgSelecioneNota);
    const bool envio = Operacao == 'E';
    if (envio && Selecao.size() > kLimiteEnvioNFe) return std::string(kMsgLimiteEnvio);
    const char* exigida = envio ? "D" : "P";
    // One note in another situation refuses the whole selection; nothing is filtered out.
    for (const NotaSelecionadaNFe& n : Selecao)
        if (n.situacao != exigida) return std::string(envio ? kMsgSomenteDigitacao : kMsgSomenteProcessamento);
    // Form 1 needs no reason; for any other form a text of blanks counts as missing.
    if (envio && Forma.codigo != 1 && AparaTexto(Motivo).empty()) return std::string(kMsgInformeMotivo);
    return std::nullopt;
}

// Chooses text and colour by situation and emission form. "P" is red with the return code in
// normal emission, where the note is still waiting, but green without the code under a contingency
// form such as "EPEC". "A" and "C" are green, "D" and "G" red, and an unknown or empty situation
// is black with its code.
LinhaRetorno linhaRetorno(const TRetornoManager& r, const std::string& Prefixo) {
    const std::string& s = r.situacao;
    const std::string& forma = r.descricaoFormaEmissao;
    const bool contingencia = forma == "FS-DA" || forma == "DPEC" || forma == "SCAN" || forma == "EPEC";
    const std::string simples = Prefixo + ": " + r.numero_documento + " : " + r.descricaoRetorno;
    if ((s == "P" && contingencia) || s == "C") return {simples, CorLog::Verde};
    const std::string comCodigo =
        Prefixo + ": " + r.numero_documento + " : Código " + AparaTexto(r.codigoRetorno) + "  " + r.descricaoRetorno;
    if (s == "P" || s == "D" || s == "G") return {comCodigo, CorLog::Vermelho};
    if (s != "A") return {comCodigo, CorLog::Preto};
    return {simples, CorLog::Verde};
}

// ---- writers ----

void conferirChaveNFe(const std::string& Chave) { conferirChaveManager(Chave, "NF-e"); }

void conferirChaveManager(const std::string& Chave, const char* Documento) {
    // The length is tested first because substr(43) raises on a text shorter than 43 characters.
    // The 44th digit must equal the modulo 11 digit computed over the first 43.
    if (Chave.size() != 44 || Chave.find_first_not_of("0123456789") != std::string::npos ||
        Modulo11(Chave.substr(0, 43), 9, false) != Chave.substr(43))
        throw ErroManager("Atenção! A chave de acesso \"" + Chave + "\" não é uma chave de " + Documento + " válida.");
}

// Run before anything is written, so that an answer with a malformed protocol or date leaves the
// note's situation untouched. Falha opens the message, which then reads like that of a failed
// write.
void conferirAutorizacaoManager(const TRetornoManager& r, const char* Falha) {
    // Tests the shape only: "05/03/2024 10:15:00" matches, while "2024-03-05" or a time zone after
    // the seconds does not. The order day, month, year is the one autorizarEDoc gives to
    // to_timestamp.
    static const std::regex data(R"(\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2})");
    const std::string protocolo = AparaTexto(r.protocolo);
    const std::string quando = AparaTexto(r.dataAutorizacao);
    if (!protocoloValido(protocolo))
        throw std::runtime_error(std::string(Falha) + "\nO protocolo de autorização \"" + protocolo +
                                 "\" devolvido pelo Manager eDoc não tem 15 dígitos.");
    if (!std::regex_match(quando, data))
        throw std::runtime_error(std::string(Falha) + "\nA data de autorização \"" + quando +
                                 "\" devolvida pelo Manager eDoc não é uma data e hora (dd/mm/aaaa hh:mm:ss).");
}

std::vector<std::string> linhasRespostaManager(const std::string& Texto) { return linhasTx(Texto); }

void escreverUnidadeEDoc(const char* Ponto, const char* Falha, const std::string& Sql, const std::vector<db::Value>& Valores) {
    escreveTx(Ponto, Falha, Sql, Valores);
}

bool protocoloValido(const std::string& Protocolo) {
    // An empty protocol fails on the length, so find_first_not_of never gets to accept it.
    return Protocolo.size() == 15 && Protocolo.find_first_not_of("0123456789") == std::string::npos;
}

// De lists the situations the document may leave, one or several parted by commas as in "C,A,P";
// Para is the single target.
void moverSituacaoEDoc(const char* Tipo, double Id, const char* De, const char* Para, const char* Ponto, const char* Falha) {
    escreveTx(Ponto, Falha, "select orbek_nfe.mover_situacao_edoc($1, $2, $3, $4)",
              {std::string(Tipo), Id, std::string(De), std::string(Para)});
}

void autorizarEDoc(const char* Tipo, double Id, const std::string& Protocolo, const std::string& Data, const char* Ponto,
                   const char* Falha) {
    // Data stays text up to the database, which converts it with the same day-first pattern that
    // conferirAutorizacaoManager checks; a caller has to check first.
    escreveTx(Ponto, Falha,
              "select orbek_nfe.autorizar_edoc($1, $2, $3, to_timestamp($4, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0))",
              {std::string(Tipo), Id, Protocolo, Data});
}

void setarSituacaoNFeProcessamento(double Id, const char* De) {
    // With De "P" the situation does not change, and the call serves as a test that the note is
    // still in processing before work goes on.
    moverSituacaoEDoc("NFE", Id, De, "P", "nfe_processamento", "Problemas ao setar a NFe em processamento");
}

void setarSituacaoNFeAutorizada(const TRetornoManager& r) {
    static constexpr const char* falha = "Problemas ao setar a NFe para Autorizada";
    // Any situation but "A" is left alone without an error, so an answer can be passed in
    // unchecked.
    if (r.situacao != "A") return;
    conferirAutorizacaoManager(r, falha);
    // Trimmed again because conferirAutorizacaoManager checks trimmed copies and returns nothing;
    // the values stored must be the ones that passed.
    const std::string protocolo = AparaTexto(r.protocolo);
    const std::string quando = AparaTexto(r.dataAutorizacao);
    autorizarEDoc("NFE", r.id_documento, protocolo, quando, "nfe_autorizada", falha);
}

void setarSituacaoNFeDigitacao(double Id) {
    moverSituacaoEDoc("NFE", Id, "P", "D", "nfe_digitacao", "Problemas ao setar a NFe em digitação");
}

void setarSituacaoNFeDenegada(double Id) {
    // The move from processing first (refused from any other situation), then the package's denial.
    try {
        // Both statements share one unit: if the package refuses the denial, the move to 'G' is
        // taken back too and the note stays in processing.
        db::EmTransacao(bancoTx(), "nfe_denegada", [&] {
            bancoTx().execute("select orbek_nfe.mover_situacao_edoc('NFE', $1, 'P', 'G')", {Id});
            bancoTx().execute("select pkg_nota_fiscal.denegar_nfe_facade($1)", {Id});
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Problemas ao setar a situação da NFe para Denegada!\n") + e.what());
    }
}

void setarFormaEmissaoNFe(double Id, int Codigo, const std::string& Justificativa) {
    escreveTx("nfe_forma_emissao", "Problemas ao setar a forma de Emissão para Contingência! ",
            "select pkg_nota_fiscal.setarformaemissao($1, $2, $3)",
            {Id, static_cast<double>(Codigo), Justificativa});
}

void validarRegraTransportadora(double Id) {
    escreveTx("nfe_regra_transportadora", "Problemas na Validação", "select pkg_nota_fiscal.validaregratransportadora($1)",
            {Id});
}

bool gravarArquivoNFe(double Id, const std::string& Xml) {
    // A blank XML is not written, so it cannot wipe one already stored.
    if (AparaTexto(Xml).empty()) return false;
    // The condition on 'A' means the authorization has to be written before the XML; in any other
    // situation the update touches no row.
    escreveTx("nfe_xml", " Falha ao gravar o XML da NFe!",
            "update orbek_nfe.nota_fiscal set arquivo_nfe = $2 where id_nota_fiscal = $1 and situacao = 'A'", {Id, Xml});
    return true;
}

// ---- manifests and the manager's configuration ----

std::optional<std::string> situacaoMDFeVinculado(double IdCte, double IdNotaFiscal) {
    // The manifests this system writes, carrying the document by its id or by its typed key.
    const db::Result r = bancoTx().execute(
        "select m.situacao_mdfe from orbek_fis.mdfe_documento d join orbek_fis.mdfe m on m.id_mdfe = d.id_mdfe"
        " where m.situacao_mdfe not in ('D', 'C')"
        "   and (($2 > 0 and (d.id_nota_fiscal = $2 or (d.modelo_tipo = 3 and nullif(trim(d.chave_acesso), '') ="
        "          (select trim(n.chave_acesso) from orbek_nfe.nota_fiscal n where n.id_nota_fiscal = $2))))"
        "     or ($1 > 0 and (d.id_cte = $1 or (d.modelo_tipo = 1 and nullif(trim(d.chave_acesso), '') ="
        "          (select trim(c.chave_acesso) from orbek_fis.cte c where c.id_cte = $1)))))"
        " order by m.id_mdfe limit 1",
        {IdCte, IdNotaFiscal});
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return std::string(PQgetvalue(r.get(), 0, 0));
}

bool existeMDFeVinculado(double IdCte, double IdNotaFiscal) { return situacaoMDFeVinculado(IdCte, IdNotaFiscal).has_value(); }

// Reads "name=value" lines, ignoring case and outer blanks in the name: "numeroautomatico = 1"
// asked as "NumeroAutomatico" gives "1". The split is at the first '=', so a value may contain
// more of them. The first match wins, and a name not found gives an empty text.
std::string valorConfiguracaoManager(std::string_view Resposta, std::string_view Nome) {
    const std::string nome = maiusculasTx(Nome);
    for (const std::string& l : linhasTx(std::string(Resposta))) {
        const std::size_t igual = l.find('=');
        if (igual == std::string::npos) continue;
        if (maiusculasTx(AparaTexto(l.substr(0, igual))) == nome) return AparaTexto(l.substr(igual + 1));
    }
    return {};
}

// ---- the operations ----

TransmissaoNFe::TransmissaoNFe(ClienteManager& Cliente, LogManager Log, Compositor Compor)
    : cliente_(Cliente), log_(std::move(Log)), compor_(std::move(Compor)) {}

std::vector<std::string> TransmissaoNFe::compoe(double Id) {
    // A composer given to the constructor replaces the whole composition, database reading
    // included.
    if (compor_) return compor_(Id);
    TNFe nota;
    nota.id_nota = Id;
    gerarTX2NFe(nota, lerContextoNFe(Id, ambiente, log_));
    return nota.NFe;
}

std::string numeracaoAutomaticaManager(const ClienteManager& Cliente, const std::string& Documento) {
    const std::string d = maiusculasTx(Documento);
    // Only these four fixed words reach the path; anything else raises before a request is made.
    const char* tipo = d == "NFCE" ? "nfce" : d == "NFE" ? "nfe" : d == "MDFE" ? "mdfe" : d == "CTE" ? "cte" : nullptr;
    if (!tipo) throw ErroManager("Tipo de documento desconhecido: \"" + Documento + "\".");
    return valorConfiguracaoManager(Cliente.get(std::string("/ManagerAPIWeb/") + tipo + "/modo?GetConfig=1"),
                                    "NumeroAutomatico");
}

void TransmissaoNFe::exibirRetorno(const TRetornoManager& r, const std::string& Prefixo) {
    const LinhaRetorno l = linhaRetorno(r, Prefixo);
    if (log_) log_(l.texto, l.cor);
}

// The last argument lets the reader ask the manager for the note again by key; the lambda keeps
// Id, so that the second answer is tied to the same note.
TRetornoManager TransmissaoNFe::leRetorno(double Id, const std::string& Chave, bool ConsultarNovamente,
                                          const std::string& FormaEmissao, const std::string& Resposta) {
    return tratarRetornoEnvio(Id, Chave, ConsultarNovamente, FormaEmissao, Resposta, cliente_.leitura(),
                              [this, Id](const std::string& c) { return consultarNFe(c, Id); });
}

// Returns the answer of the last note matched, which is an empty one when no line matched. The
// selection is changed on the way: form, number and key are brought up to date. An error after the
// post has been accepted still raises, but the notes then stay in "P" for a resolve.
TRetornoManager TransmissaoNFe::enviarLoteNFe(std::vector<NotaSelecionadaNFe>& Selecao) {
    // Asked before anything is claimed: this system sends its own numbers and keys, and automatic
    // numbering at the manager is refused.
    if (numeracaoAutomaticaManager(cliente_, "NFE") == "1") throw ErroManager(kMsgNumeracaoAutomaticaNFe);
    // On the purchase order page one batch may not mix documents of type "S" with those of type
    // "E".
    if (paginaOrdemCompra) {
        const auto tem = [&](const char* tipo) {
            return std::any_of(Selecao.begin(), Selecao.end(), [&](const NotaSelecionadaNFe& n) { return n.tipo_documento == tipo; });
        };
        if (tem("S") && tem("E")) throw ErroManager(kMsgEntradaAntesDevolucao);
    }
    log_("Montando lote de envio NFe...", CorLog::Preto);
    // The same number goes into the posted text and into the later query, and is the only link
    // between the two requests.
    const long long lote = proximoNumeroLoteNFe();
    // One unit: each note claimed ("D" to "P", its row locked: another session's claim waits and
    // then finds it taken), composed and read back, then the batch posted. Any refusal or a failed
    // post takes every claim back.
    try {
        db::EmTransacao(bancoTx(), "nfe_lote", [&] {
            std::vector<std::string> documentos;
            for (NotaSelecionadaNFe& n : Selecao) {
                // The claim comes first, so the note cannot be taken by another session while it
                // is being composed.
                setarSituacaoNFeProcessamento(n.id_nota_fiscal, "D");
                // Only a note still in form 1 takes the chosen form; one that already has another
                // form keeps it. This has to precede compoe, which reads the stored note.
                if (n.forma_emissao == 1) {
                    setarFormaEmissaoNFe(n.id_nota_fiscal, forma.codigo, motivo);
                    n.forma_emissao = forma.codigo;
                }
                validarRegraTransportadora(n.id_nota_fiscal);
                const std::vector<std::string> texto = compoe(n.id_nota_fiscal);
                // Reading again has to follow compoe and precede the check, which needs the key
                // just written.
                releNotaTx(n);
                conferirTextoNFe(n, texto);
                documentos.push_back(textoTX2(texto));
                log_("NFe " + numeroTextoTx(n.numero_documento) + " adicionado ao lote.", CorLog::Preto);
            }
            log_("Enviando Lote...aguardando retorno da SEFAZ", CorLog::Preto);
            // The post is the last step of the unit: a refusal or lost connection raises here and
            // undoes the claims, while after it the transaction only has to commit.
            const std::string resposta = cliente_.post(caminho_nfe::kEnvia, {{"arquivo", textoLoteNFe(lote, documentos)}});
            cliente_.validaException(resposta);
        });
    } catch (const std::exception& e) {
        log_(std::string("O lote não foi enviado; as notas continuam como estavam: ") + e.what(), CorLog::Vermelho);
        throw;
    }
    log_("Processando retorno...", CorLog::Preto);
    // Outside the transaction on purpose of the order: the claims are committed by now, so a
    // failed query cannot return notes to typing that the manager already holds.
    const std::string consulta = cliente_.get(caminho_nfe::consultaLote(lote));
    cliente_.validaException(consulta);
    TRetornoManager ultimo;
    std::vector<double> respondidas;
    const std::string& d = cliente_.delimitador();
    for (const std::string& linha : linhasTx(consulta)) {
        const std::size_t a = linha.find(d);
        // The key is the second field. With ";" as delimiter, in "12;KEY;100" a is 2 and b is 6,
        // and the three characters after position 2 are cut out. A line with fewer than two
        // delimiters is skipped.
        const std::size_t b = a == std::string::npos ? a : linha.find(d, a + d.size());
        if (b == std::string::npos) continue;
        const std::string chave = AparaTexto(linha.substr(a + d.size(), b - a - d.size()));
        const auto nota = std::find_if(Selecao.begin(), Selecao.end(), [&](const NotaSelecionadaNFe& n) {
            // An empty key is ruled out, or it would match a note that has none.
            return !chave.empty() && n.chave_acesso == chave;
        });
        if (nota == Selecao.end()) continue;  // a line of no note of this batch
        ultimo = leRetorno(nota->id_nota_fiscal, chave, false, forma.descricao, linha);
        // True allows the one further send of an EPEC note.
        atualizarSituacaoNFe(ultimo, true);
        exibirRetorno(ultimo, "NFe");
        respondidas.push_back(nota->id_nota_fiscal);
    }
    // A note the answer does not name is not taken as sent: it stays in processing, to be resolved.
    for (const NotaSelecionadaNFe& n : Selecao)
        if (std::find(respondidas.begin(), respondidas.end(), n.id_nota_fiscal) == respondidas.end())
            log_("NFe " + numeroTextoTx(n.numero_documento) +
                     ": o Manager eDoc não devolveu o retorno desta nota; ela fica em processamento (utilize o botão resolver).",
                 CorLog::Vermelho);
    return ultimo;
}

// Sends one note that is already in processing again, as a batch of its own. Each write is a unit
// by itself, so an error midway leaves the note in "P", where a resolve can take it up.
TRetornoManager TransmissaoNFe::reenviarNFe(double Id, const std::string& Chave) {
    log_("Envio NFe...", CorLog::Preto);
    const long long lote = proximoNumeroLoteNFe();
    setarSituacaoNFeProcessamento(Id, "P");
    const std::vector<std::string> texto = compoe(Id);
    NotaSelecionadaNFe n;
    n.id_nota_fiscal = Id;
    releNotaTx(n);
    conferirTextoNFe(n, texto);
    log_("Enviando NFe...aguardando retorno da SEFAZ", CorLog::Preto);
    const std::string resposta =
        cliente_.post(caminho_nfe::kEnvia, {{"arquivo", textoLoteNFe(lote, {textoTX2(texto)}, true)}});
    cliente_.validaException(resposta);
    log_("Processando retorno...", CorLog::Preto);
    const std::string consulta = cliente_.get(caminho_nfe::consultaLote(lote));
    cliente_.validaException(consulta);
    const std::vector<std::string> ls = linhasTx(consulta);
    if (ls.empty()) throw ErroManager("O Manager eDoc não devolveu o retorno do reenvio da NFe.");
    TRetornoManager r = leRetorno(Id, Chave, false, forma.descricao, ls.front());
    // Checked before any situation is written, so the answer for another key cannot change this
    // note.
    if (r.chaveAcesso != Chave)
        throw ErroManager("Atenção! O retorno do Manager eDoc traz a chave \"" + r.chaveAcesso + "\", e não a da NFe reenviada.");
    // False ends the chain: a further "P" answer with EPEC does not discard and send again, which
    // would otherwise repeat without end.
    atualizarSituacaoNFe(r, false);
    exibirRetorno(r, "NFe");
    return r;
}

TRetornoManager TransmissaoNFe::consultarNFe(const std::string& Chave, double Id) {
    conferirChaveTx(Chave);
    const std::string resposta = cliente_.get(caminho_nfe::consultaChave(Chave));
    // An empty answer and the manager's not-found exception are treated alike. The result has an
    // empty situation, which resolverNFe takes as a reason to post the resolve request.
    if (AparaTexto(resposta).empty() || contemTx(resposta, "EspdManNFeHandleNotFoundException")) {
        // The manager does not know the key: no situation of its own.
        TRetornoManager desconhecida;
        desconhecida.id_documento = Id;
        desconhecida.chaveAcesso = Chave;
        desconhecida.descricaoRetorno = "NFe não localizada no Manager eDoc.";
        return desconhecida;
    }
    TRetornoManager r = cliente_.lerRetornoManager(resposta, Id);
    if (r.chaveAcesso != Chave)
        throw ErroRetornoManager("Atenção! A consulta ao Manager eDoc devolveu a chave \"" + r.chaveAcesso +
                                     "\", e não a chave pedida " + Chave + ".",
                                 TRetornoManager{});
    return r;
}

// Raises on a malformed key as well as on a refusal, so the steps a caller places after it run
// only once the manager has accepted the discard.
void TransmissaoNFe::descartarNFe(const std::string& Chave) {
    try {
        conferirChaveTx(Chave);
        cliente_.validaException(cliente_.post(caminho_nfe::kDescarta, {{"chaveNota", Chave}}));
    } catch (const std::exception& e) {
        throw ErroManager(std::string("Problemas ao descartar NFe do Manager e-Doc!") + e.what());
    }
}

// Uses the XML that came with the answer and asks the manager only when there is none. A failed
// fetch is a red line and false, and the authorization already written stands; a failed database
// write raises.
bool TransmissaoNFe::gravarXmlNFe(const TRetornoManager& r) {
    std::string xml = r.xmlDestinatario;
    try {
        if (AparaTexto(xml).empty()) {
            conferirChaveTx(r.chaveAcesso);
            xml = cliente_.get(caminho_nfe::xml(r.chaveAcesso));
        }
    } catch (const std::exception& e) {
        log_(std::string(" Falha ao obter o XML da NFe!\n") + e.what() + "\nO XML da NFe não foi gravado.", CorLog::Vermelho);
        return false;
    }
    // The manager can report an error as ordinary text, which must be caught here or it would be
    // stored as the note's XML.
    if (validaExceptionSemRetornarExcecao(xml) || AparaTexto(xml).empty()) {
        log_(" Falha ao obter o XML da NFe! O Manager eDoc não devolveu o XML autorizado" +
                 (AparaTexto(xml).empty() ? std::string(".") : ": " + mensagemException(xml, cliente_.delimitador())) +
                 "\nO XML da NFe não foi gravado.",
             CorLog::Vermelho);
        return false;
    }
    return gravarArquivoNFe(r.id_documento, xml);
}

// Applies an answer to the stored note. A situation other than the five handled here, an empty one
// included, changes nothing. Reenvio tells whether an EPEC note still in "P" may be sent again.
void TransmissaoNFe::atualizarSituacaoNFe(const TRetornoManager& r, bool Reenvio) {
    const std::string& s = r.situacao;
    if (s == "A") {
        // Must come before gravarXmlNFe, whose update only reaches notes in 'A'.
        setarSituacaoNFeAutorizada(r);
        gravarXmlNFe(r);
    } else if (s == "G") {
        setarSituacaoNFeDenegada(r.id_documento);
    } else if (s == "C") {
        CancelamentoNFe(cliente_, *this, log_)
            .setarSituacaoNFeCancelada(r.id_documento, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento);
    } else if (s == "P") {
        setarSituacaoNFeProcessamento(r.id_documento, "P");
        validarRegraTransportadora(r.id_documento);
        if (r.EPEC && Reenvio) {
            // An EPEC note goes to the authority again, outside the manager's contingency mode.
            descartarNFe(r.chaveAcesso);
            reenviarNFe(r.id_documento, r.chaveAcesso);
        }
    } else if (s == "D") {
        // The manager lets go of the note first; if that fails the error leaves it in "P" and not
        // editable here while still held there.
        descartarNFe(r.chaveAcesso);
        setarSituacaoNFeDigitacao(r.id_documento);
        // Back to form 1, so the next batch gives the note the form chosen then.
        setarFormaEmissaoNFe(r.id_documento, 1, motivo);
    }
}

// Never lets a standard exception out: the error becomes a red line and the result is empty, so a
// selection goes on with its next note.
TRetornoManager TransmissaoNFe::resolverNFe(double Id, const std::string& Chave) {
    try {
        log_("Consultando NFe ...", CorLog::Preto);
        TRetornoManager r = consultarNFe(Chave, Id);
        const std::string s = maiusculasTx(r.situacao);
        // These are the situations without a final outcome. With "A", "C", "G" or "D" the query is
        // enough, and the answer is applied without a resolve request.
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "RECEBIDA") {
            log_("Setando parâmetros ...", CorLog::Preto);
            log_("Resolvendo NFe...", CorLog::Preto);
            // A request that got no answer leaves the note in processing (it is resolved again later);
            // only the manager's own answer that the note cannot be authorised returns it to typing.
            const std::string resposta = cliente_.post(caminho_nfe::kResolve, {{"chaveNota", Chave}});
            if (validaExceptionSemRetornarExcecao(resposta)) {
                const std::string erro = mensagemException(resposta, cliente_.delimitador());
                // A note the manager does not know has nothing to discard, and an expired
                // certificate says nothing against the note itself; in both cases it returns to
                // typing with its emission form kept.
                if (!contemTx(erro, "EspdManNFeHandleNotFoundException") && !contemTx(maiusculasTx(erro), "CERTIFICADO VENCIDO")) {
                    descartarNFe(Chave);
                    setarFormaEmissaoNFe(Id, 1, motivo);
                }
                setarSituacaoNFeDigitacao(Id);
                // Caught at the end of this method, so it only skips the remaining steps and puts
                // the message in the log; the move to typing stays.
                throw ErroManager(erro);
            }
            r = leRetorno(Id, Chave, true, "", resposta);
        }
        log_("Processando retorno...", CorLog::Preto);
        atualizarSituacaoNFe(r, true);
        exibirRetorno(r, "NFe");
        return r;
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
        return {};
    }
}

std::vector<double> TransmissaoNFe::resolverSelecao(const std::vector<NotaSelecionadaNFe>& Selecao) {
    std::vector<double> processadas;
    for (const NotaSelecionadaNFe& n : Selecao) {
        // Without a key there is nothing to ask the manager about, so the note goes straight back
        // to typing. A database refusal there is not caught and ends the loop.
        if (!n.chave_acesso.empty()) {
            resolverNFe(n.id_nota_fiscal, n.chave_acesso);
        } else {
            log_("Resolvendo NFe...", CorLog::Preto);
            setarSituacaoNFeDigitacao(n.id_nota_fiscal);
            log_("NFe Resolvida!!", CorLog::Preto);
        }
        log_("", CorLog::Preto);
        // Lists the notes gone through, also one whose resolve failed, since resolverNFe only logs
        // that.
        processadas.push_back(n.id_nota_fiscal);
    }
    return processadas;
}

} // namespace orbek
