/*
 * Takes CT-es from selection to a recorded outcome at the tax authority, talking to it through the
 * manager's web API. A send checks the selection, composes and validates each text, claims the
 * CT-es from "D" to "P" in the same transaction as the post, then reads the answer back and writes
 * the situation it reports. CT-es left in "P" are settled by the resolve path, which consults the
 * manager first and asks it to resolve only when the situation is still open. Both paths share the
 * emission form, its reason and the status switch kept in TransmissaoCTe, and both write
 * situations through atualizarSituacaoCTe. Most failures end as a red log line, so one bad CT-e
 * does not stop the others.
 */
#include "edoc/cte/transmissao_cte.h"

#include "edoc/manager/tx2.h"
#include "edoc/cte/tx2_cte.h"
#include "edoc/screens/u_edoc_regras.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace orbek {

namespace {

db::Database& bancoCTe() { return db::databaseByAlias(db::kDataBaseAlias); }

// Converts byte by byte, so the result has the same length as the input;
// verificaCertificadoVencido relies on that to use a position found here in the original text. The
// cast to unsigned char is needed because toupper is undefined for negative values, which accented
// bytes can be.
std::string maiusculasCTe(std::string_view t) {
    std::string s(t);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool contemCTe(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

// A NULL column gives no value, while a column holding only blanks gives an empty text. The ICMS
// checks treat both as not filled in.
std::optional<std::string> campo(const db::DataSet& q, const char* nome) {
    const auto& f = q.FieldByName(nome);
    if (f.isNull()) return std::nullopt;
    return AparaTexto(f.asString());
}

void conferirChaveCTe(const std::string& Chave) { conferirChaveManager(Chave, "CT-e"); }

// The key must stay the second field: enviarLoteCTe finds the CT-e of each answer line by the text
// between its first and second delimiters.
constexpr const char* kCamposConsultaLote =
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,"
    "xmlcteautorizado";

} // namespace

// ---- Pre-send checks ----

ICMSCTe lerICMSCTe(double IdCte) {
    // Amounts are formatted by the database, so they arrive as text with two decimals: a rate of
    // 7.5 becomes "7.50" and a zero becomes "0.00", the exact text validarTagsCTe compares the
    // reduction with. Changing these masks means changing that comparison too.
    db::Query q;
    q.SQL().Add("select c.icms_cst as cst, to_char(c.icms_base, 'FM999999999990.00') as base,");
    q.SQL().Add("       to_char(c.icms_aliquota, 'FM990.00') as aliquota, to_char(c.icms_valor, 'FM999999999990.00') as valor,");
    q.SQL().Add("       to_char(c.icms_reducao, 'FM990.00') as reducao,");
    q.SQL().Add("       coalesce(e.icms_simples_nacional, 0) as simples");
    q.SQL().Add("  from orbek_fis.cte c left join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa");
    q.SQL().Add(" where c.id_cte = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdCte);
    q.Open();
    ICMSCTe r;
    // A missing CT-e, or a company flagged in icms_simples_nacional, gives an empty result. With
    // no CST group filled in, validarTagsCTe has no ICMS field to demand.
    if (q.Eof() || q.FieldByName("SIMPLES").asFloat() == 1) return r;
    const std::optional<std::string> cst = campo(q, "CST");
    const auto base = campo(q, "BASE"), aliquota = campo(q, "ALIQUOTA"), valor = campo(q, "VALOR");
    // At most one group is filled, and its CST member tells validarTagsCTe which fields to
    // require. A CST other than 00, 20 or 60 leaves the three groups empty and goes through
    // without ICMS checks.
    if (cst == "00") {
        r.cst_609 = cst, r.vBC_610 = base, r.pICMS_611 = aliquota, r.vICMS_612 = valor;
    } else if (cst == "20") {
        r.cst_613 = cst, r.pRedBC_614 = campo(q, "REDUCAO"), r.vBC_615 = base, r.pICMS_616 = aliquota, r.vICMS_617 = valor;
    } else if (cst == "60") {
        r.cst_619 = cst, r.vBCSTRet_620 = base, r.vICMSSTRet_621 = valor, r.pICMSSTRet_622 = aliquota;
    }
    return r;
}

// The codes are packed in pairs, so a real one starts at an even position. "sp" is found at 0 and
// accepted; "PM" is found at 1, across SP and MG, and refused. An empty value passes, which means
// the state is optional here. A new code must be appended as a full pair to keep the parity.
bool validaUF(std::string_view Valor) {
    static constexpr std::string_view codigos = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";
    if (Valor.empty()) return true;
    const std::size_t p = codigos.find(maiusculasCTe(Valor));
    return p != std::string_view::npos && p % 2 == 0;
}

bool validarTagsCTe(const std::string& Identificacao, const std::vector<VeiculoCTe>& Veiculos, const ICMSCTe& ICMS,
                    const LogManager& Log) {
    bool ok = true;
    // Collects the failures instead of stopping at the first, so the user sees them together. The
    // blank red line is written once, before the first failure, because ok is still true at that
    // moment.
    const auto falha = [&](const std::string& Mensagem) {
        if (ok && Log) Log("", CorLog::Vermelho);
        ok = false;
        if (Log) Log("ERRO TAG CTe " + Identificacao + Mensagem, CorLog::Vermelho);
    };
    // A CT-e without vehicles is reported in black but does not change the result, unlike the
    // failures below.
    if (Veiculos.empty() && Log) Log("ERRO CTE: " + Identificacao + ". É necessário informar um veículo.", CorLog::Preto);
    for (const VeiculoCTe& v : Veiculos) {
        if (v.capKG.size() > 6) falha(".O campo Capacidade (KG) do Veículo " + v.placa + " ultrapassou 6 caracteres.");
        if (!validaUF(v.uf)) falha(".O campo UF Placa do Veículo " + v.placa + " está incorreto.");
        if (!validaUF(v.ufProprietario)) falha(".O campo UF do Proprietário do Veículo " + v.placa + " está incorreto.");
    }
    const auto vazio = [](const std::optional<std::string>& c) { return !c || AparaTexto(*c).empty(); };
    const std::string base = ".O campo Base de Cálculo ICMS deverá ser preenchido.";
    const std::string aliquota = ".O campo Alíquota ICMS deverá ser preenchido.";
    const std::string valor = ".O campo Valor Imposto ICMS deverá ser preenchido.";
    if (ICMS.cst_609) {
        if (vazio(ICMS.vBC_610)) falha(base);
        if (vazio(ICMS.pICMS_611)) falha(aliquota);
        if (vazio(ICMS.vICMS_612)) falha(valor);
    }
    if (ICMS.cst_613) {
        // The blank test comes first so that the optional is dereferenced only when it holds a
        // value. A reduction of zero is refused as well, since CST 20 is the group that carries a
        // reduced base.
        if (vazio(ICMS.pRedBC_614) || AparaTexto(*ICMS.pRedBC_614) == "0.00")
            falha(".O campo Alíquota Redução ICMS deverá ser preenchido.");
        if (vazio(ICMS.vBC_615)) falha(base);
        if (vazio(ICMS.pICMS_616)) falha(aliquota);
        if (vazio(ICMS.vICMS_617)) falha(valor);
    }
    if (ICMS.cst_619) {
        if (vazio(ICMS.vBCSTRet_620)) falha(base);
        if (vazio(ICMS.vICMSSTRet_621)) falha(valor);
        if (vazio(ICMS.pICMSSTRet_622)) falha(aliquota);
    }
    return ok;
}

bool validarTagsCTe(const std::string& Identificacao, double IdCte, const LogManager& Log) {
    return validarTagsCTe(Identificacao, lerVeiculosCTe(IdCte), lerICMSCTe(IdCte), Log);
}

bool servicoSefazParalisado(std::string_view Resposta, const LogManager& Log) {
    // The word and the code must both be present: the digits 108 or 109 alone could be part of a
    // key or a protocol. A reply with the word but neither code gives false, and the caller goes
    // on treating it as an ordinary answer.
    const bool paralisado = contemCTe(maiusculasCTe(Resposta), "PARALISADO");
    const char* linha = nullptr;
    if (paralisado && contemCTe(Resposta, "108")) linha = "SEFAZ: Serviço paralizado Momentaneamente";
    else if (paralisado && contemCTe(Resposta, "109")) linha = "SEFAZ: Serviço paralizado sem Previsão";
    if (!linha) return false;
    if (Log) Log(linha, CorLog::Vermelho);
    return true;
}

std::string extrairEventoCancelamentoCTe(std::string_view Resposta) {
    static constexpr std::string_view fim = "</procEventoCTe>";
    // Drops the first nine characters of the reply and keeps the rest up to and including the
    // closing tag. Without the tag at most 15 characters are returned, and a reply of nine
    // characters or fewer gives an empty text.
    const std::string_view resto = Resposta.size() > 9 ? Resposta.substr(9) : std::string_view{};
    const std::size_t p = resto.find(fim);
    if (p == std::string_view::npos) return std::string(resto.substr(0, 15));
    return std::string(resto.substr(0, p + fim.size()));
}

BotoesCTe botoesSelecaoCTe(std::string_view Especie, bool EmitidoForaSistema) {
    BotoesCTe b;
    if (Especie == "CTe") {
        b.envia = b.resolve = b.cancela = b.encerra = b.reenvia = b.exporta = b.inutiliza = b.documentos =
            b.certificados = b.imprime = b.preview = true;
    } else if (Especie == "CT") {
        b.imprime = b.preview = true;
        b.termoCompromissoVisivel = false;
    }
    // Applied after the species, so it only adds the cancel button: a "CT" issued outside the
    // system gets print, preview and cancel.
    if (EmitidoForaSistema) b.cancela = true;
    return b;
}

// ---- Selection ----

std::vector<CTeSelecionado> selecionarCTe(const std::vector<double>& IdsMarcados) {
    // The ids reach the query through list 1 of orbek.clausula_in. It is emptied first, otherwise
    // ids left there by an earlier use would join this selection. Rows come back ordered by id and
    // not in the grid's order, which is why enviarLoteCTe receives the grid's order separately.
    LimpaClausulaIn(1);
    std::vector<db::Value> ids(IdsMarcados.begin(), IdsMarcados.end());
    InsereClausulaIn(1, ids);
    db::Query q;
    q.SQL().Add("select c.id_cte, c.numero_documento, c.serie, coalesce(c.especie, 'CTe') as especie, c.situacao,");
    q.SQL().Add("       c.chave_acesso, coalesce(c.fechado, 0) as fechado, coalesce(c.forma_emissao, 1) as forma_emissao,");
    q.SQL().Add("       coalesce(c.documento_emitido_fora_sistema, 0) as fora_sistema");
    q.SQL().Add("  from orbek_fis.cte c");
    q.SQL().Add(" where c.id_cte in (select numero from orbek.clausula_in where chave = 1)");
    q.SQL().Add(" order by c.id_cte");
    q.Open();
    std::vector<CTeSelecionado> r;
    for (q.First(); !q.Eof(); q.Next()) {
        CTeSelecionado c;
        c.id_cte = q.FieldByName("ID_CTE").asFloat();
        c.numero_documento = q.FieldByName("NUMERO_DOCUMENTO").asFloat();
        c.serie = campo(q, "SERIE").value_or("");
        c.especie = campo(q, "ESPECIE").value_or("");
        c.situacao = campo(q, "SITUACAO").value_or("");
        c.chave_acesso = campo(q, "CHAVE_ACESSO").value_or("");
        c.fechado = q.FieldByName("FECHADO").asFloat() == 1;
        c.forma_emissao = q.FieldByName("FORMA_EMISSAO").asFloat();
        c.emitidoForaSistema = q.FieldByName("FORA_SISTEMA").asFloat() == 1;
        r.push_back(std::move(c));
    }
    return r;
}

// There are three outcomes: no value lets the operation go on, a text is the warning to show, and
// an empty text stops it silently. Callers must therefore test for the value first and for
// emptiness second. An operation other than 'E' is judged as a resolve.
std::optional<std::string> verificaSelecaoEnvioCTe(const std::vector<CTeSelecionado>& Selecao, char Operacao,
                                                   const TFormaEmissao& Forma, const std::string& Motivo,
                                                   const std::string& NotasNaoAutorizadas) {
    if (Selecao.empty()) return std::string(kMsgSelecioneCTe);
    const bool envio = Operacao == 'E';
    const char* exigida = envio ? "D" : "P";
    // One unsuitable CT-e stops the whole selection. A send needs closed CT-es in "D"; a resolve
    // needs closed ones in "P".
    for (const CTeSelecionado& c : Selecao)
        if (c.situacao != exigida || !c.fechado)
            return std::string(envio ? kMsgEnviarCTeDigitacao : kMsgResolverCTeProcessamento);
    if (!NotasNaoAutorizadas.empty()) {
        if (envio) return std::string(kMsgCTeComNFeNaoAutorizada) + "\nVerifique: \n" + NotasNaoAutorizadas;
        return std::string();  // the resolve stops without a warning
    }
    if (envio && Forma.codigo == 5 && AparaTexto(Motivo).empty()) return std::string(kMsgInformeMotivo);
    return std::nullopt;
}

// The items are the same numbers exibirStatusCTe puts in itemModo, so the two must change
// together: a status with "MODOATUAL=SVCRS" gives item 2, which becomes form 7 here. An unknown
// item falls back to Normal.
TFormaEmissao formaEmissaoCTe(int ItemModo) {
    switch (ItemModo) {
    case 1: return {5, "FS-DA"};
    case 2: return {7, "SVC-RS"};
    case 3: return {8, "SVC-SP"};
    default: return {1, "Normal"};
    }
}

// ---- Result line and status ----

LinhaRetorno linhaRetornoCTe(const TRetornoManager& r) {
    const std::string& s = r.situacao;
    const std::string inicio = "CTe: " + r.numero_documento + " : Resultado: ";
    // This test must come before the general "P" one below: under FS-DA a CT-e still in processing
    // is an expected result and is shown in green without the return code, while under another
    // form the same "P" is shown in red.
    if (s == "C" || (s == "P" && r.descricaoFormaEmissao == "FS-DA")) return {inicio + r.descricaoRetorno, CorLog::Verde};
    const std::string texto = inicio + AparaTexto(r.codigoRetorno) + "  " + r.descricaoRetorno;
    if (s == "P" || s == "D" || s == "G") return {texto, CorLog::Vermelho};
    if (s == "A") return {texto, CorLog::Verde};
    return {texto, CorLog::Preto};
}

// Salto is counted from the start of the marker, so it includes the marker's own length. In
// "AMBIENTE=2|MODOATUAL=Normal" with a jump of 9, the text runs from 9 to 11, giving "2|" and,
// once the separator is a blank and is trimmed, "2". A missing start gives an empty text; a
// missing end takes everything up to the end.
std::string trechoStatus(std::string_view Texto, std::string_view Inicio, std::size_t Salto, std::string_view Fim) {
    const std::size_t a = Texto.find(Inicio);
    if (a == std::string_view::npos) return {};
    // Clamped because substr throws when its start lies past the end, which a reply cut right
    // after the marker would cause.
    const std::size_t de = std::min(Texto.size(), a + Salto);
    std::size_t ate = Fim.empty() ? std::string_view::npos : Texto.find(Fim, de);
    if (ate == std::string_view::npos) ate = Texto.size();
    std::string t(Texto.substr(de, ate - de));
    std::replace(t.begin(), t.end(), '|', ' ');
    std::replace(t.begin(), t.end(), ';', ' ');
    return AparaTexto(t);
}

StatusCTe exibirStatusCTe(std::string_view Texto) {
    StatusCTe st;
    st.ambiente = trechoStatus(Texto, "AMBIENTE=", 9, "MODOATUAL");
    if (const std::size_t m = Texto.find("MODOATUAL="); m != std::string_view::npos) {
        const std::string_view depois = Texto.substr(m + 10);
        const std::string dez = maiusculasCTe(depois.substr(0, 10));
        // The mode has no reliable end mark, so its length is taken from the name recognised in
        // the ten characters after the label. With no known name the length stays 0 and itemModo
        // keeps its default.
        std::size_t tamanho = 0;
        if (contemCTe(dez, "NORMAL")) tamanho = 6;
        else if (contemCTe(dez, "FSDA")) tamanho = 4;
        else if (contemCTe(dez, "SVCRS") || contemCTe(dez, "SVCSP")) tamanho = 5;
        const std::string modo = AparaTexto(depois.substr(0, std::min(tamanho, depois.size())));
        if (modo == "Normal") st.itemModo = 0;
        else if (modo == "FSDA") st.itemModo = 1;
        else if (modo == "SVCRS") st.itemModo = 2;
        else if (modo == "SVCSP") st.itemModo = 3;
    }
    // The jumps of 9 and 11 skip four characters beyond "SCAN=" and "NORMAL=". The search is
    // case-sensitive, so a mode written "Normal" is not mistaken for the "NORMAL=" label.
    st.scan = trechoStatus(Texto, "SCAN=", 9, "NORMAL=");
    st.sefaz = trechoStatus(Texto, "NORMAL=", 11, "[Estatística]");
    return st;
}

std::optional<std::string> verificaCertificadoVencido(std::string_view Texto) {
    static constexpr std::string_view frase = "CERTIFICADO VENCIDO EM";
    const std::size_t p = maiusculasCTe(Texto).find(frase);
    if (p == std::string::npos) return std::nullopt;
    // The position comes from the upper-case copy but the cut is made in the original, so the user
    // sees the manager's own spelling. The 43 characters cover the 22 of the phrase and 21 after
    // it; a shorter reply simply gives what there is.
    return "Atenção! " + std::string(Texto.substr(p, 43));
}

// ---- Situation writers ----

void setarSituacaoCTeProcessamento(double IdCte, const char* De) {
    // De is the situation the CT-e is expected to leave: postaCTe passes "D" to claim it for
    // sending, and atualizarSituacaoCTe passes "P" when the manager reports it as still in
    // processing.
    moverSituacaoEDoc("CTE", IdCte, De, "P", "cte_processamento", "Problemas ao setar a CTe em processamento");
}

void setarSituacaoCTeDigitacao(double IdCte) {
    moverSituacaoEDoc("CTE", IdCte, "P", "D", "cte_digitacao", "Problemas ao setar a CTe em digitação");
}

void setarSituacaoCTeAutorizado(const TRetornoManager& r) {
    static constexpr const char* falha = "Problemas ao setar a CTe para Autorizada";
    // Any situation other than "A" is ignored without an error. For "A", the answer is checked
    // before the protocol and date are trimmed and written.
    if (r.situacao != "A") return;
    conferirAutorizacaoManager(r, falha);
    const std::string protocolo = AparaTexto(r.protocolo);
    const std::string quando = AparaTexto(r.dataAutorizacao);
    autorizarEDoc("CTE", r.id_documento, protocolo, quando, "cte_autorizado", falha);
}

void setarSituacaoCTeDenegado(double IdCte) {
    // One unit: the denial under the replication mode (switched off again in it) and its record. A
    // failure takes both back, the mode's switch included (the setting follows the transaction).
    db::Database& b = bancoCTe();
    try {
        db::EmTransacao(b, "cte_denegado", [&] {
            b.execute("call pkg_rpl.enable_replication_mode()");
            b.execute("select orbek_nfe.mover_situacao_edoc('CTE', $1, 'P', 'G')", {IdCte});
            // Switched off before the next call, so that pkg_cte.cancelar_cte runs with the mode
            // off.
            b.execute("call pkg_rpl.disable_replication_mode()");
            b.execute("select pkg_cte.cancelar_cte($1, localtimestamp(0), 'G')", {IdCte});
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Problemas ao setar a CTe para Denegada\n") + e.what());
    }
}

void setarFormaEmissaoCTe(TCTe& Registro, const TFormaEmissao& Forma, const std::string& Justificativa) {
    // Only form 5 carries a date and a reason. Other forms write NULL in both columns, which
    // clears what an earlier contingency attempt left on the CT-e.
    const bool fsda = Forma.codigo == 5;
    const db::Value quando = fsda ? db::Value(DataHoraServidor()) : db::Value();
    const db::Value motivo = fsda ? db::Value(Justificativa) : db::Value();
    escreverUnidadeEDoc("cte_forma_emissao", "Problemas ao setar a forma de Emissão do CTe! ",
                        "update orbek_fis.cte set forma_emissao = $2, contingencia_data = $3, contingencia_justificativa = $4"
                        " where id_cte = $1",
                        {Registro.id_cte, static_cast<double>(Forma.codigo), quando, motivo});
    // Set only after the write succeeded, so the record does not describe a form the database
    // refused.
    Registro.descricaoFormaEmissao = Forma.descricao;
}

// ---- The operations ----

TransmissaoCTe::TransmissaoCTe(ClienteManager& Cliente, LogManager Log, Compositor Compor)
    : cliente_(Cliente), log_(std::move(Log)), compor_(std::move(Compor)) {}

void TransmissaoCTe::exibirRetornoCTe(const TRetornoManager& r) {
    const LinhaRetorno l = linhaRetornoCTe(r);
    if (log_) log_(l.texto, l.cor);
}

// False means this CT-e was refused and its reason logged; the caller skips it and goes on with
// the rest. On success Registro holds the text and the key to be sent, and the emission form is
// stored, but the situation is untouched until postaCTe.
bool TransmissaoCTe::compoe(TCTe& Registro, const CTeSelecionado& c) {
    const std::string numero = numeroDocumentoTexto(c.numero_documento);
    if (!validarTagsCTe(numero, c.id_cte, log_)) return false;
    Registro.id_cte = c.id_cte;
    Registro.chave_acesso = c.chave_acesso;
    // The text first, under a unit of its own: a CT-e whose text or key is refused is left as it
    // was (its emission form included) and nothing of it goes to the manager.
    try {
        db::EmTransacao(db::databaseByAlias(db::kDataBaseAlias), "cte_compoe", [&] {
            setarFormaEmissaoCTe(Registro, forma, motivo);
            if (!compor_) throw ErroTX2("A composição do CTe ainda não está disponível nesta versão.");
            compor_(Registro);
            // The key is checked after the composition because the composer works on the record
            // and may set it. It must be right before the post, since it is how the answer is
            // matched to the CT-e afterwards.
            if (AparaTexto(Registro.chave_acesso).empty())
                throw ErroTX2("Atenção! A Chave de acesso não foi gerada corretamente!");
            conferirChaveCTe(Registro.chave_acesso);
            // The message about missing cargo quantities is meant for the user as it stands; other
            // refusals concern the text itself and get a prefix saying so.
            if (const auto recusa = conferirEnvioCTe(Registro.CTe))
                throw ErroTX2(*recusa == kMsgCTeSemQuantidadesCarga ? *recusa : "Atenção! O texto do CTe não pôde ser lido: " + *recusa);
        });
    } catch (const std::exception& e) {
        log_("CTe " + numero + ": " + e.what(), CorLog::Vermelho);
        return false;
    }
    return true;
}

void TransmissaoCTe::postaCTe(const std::vector<double>& Ids, const std::string& Arquivo) {
    // The claim ("D" to "P", rows locked) and the post in one unit: a failed post, or a CT-e another
    // session holds, leaves every CT-e as it was.
    try {
        db::EmTransacao(db::databaseByAlias(db::kDataBaseAlias), "cte_envio", [&] {
            // The claims come before the post, so a CT-e that cannot be claimed stops the request
            // from going out. Ids must be those of the CT-es whose text is in Arquivo. The
            // transaction stays open during the request, so the rows remain locked until the
            // manager answers.
            for (double id : Ids) setarSituacaoCTeProcessamento(id, "D");
            cliente_.validaException(cliente_.post("/ManagerAPIWeb/cte/envia", {{"arquivo", Arquivo}}));
        });
    } catch (const std::exception& e) {
        throw ErroManager(std::string("O CTe não foi enviado e continua como estava: ") + e.what());
    }
}

// Reads one line for a known CT-e and refuses it when its key is another's, so that one CT-e's
// protocol is not written on another. The error carries an empty return, hence no situation to
// apply. The form's description is added here because linhaRetornoCTe needs it to recognise FS-DA.
TRetornoManager TransmissaoCTe::leLinha(const std::string& Linha, double Id, const std::string& Chave) {
    TRetornoManager r = cliente_.lerRetornoManager(Linha, Id, PaginaManager::CTe);
    if (r.chaveAcesso != Chave)
        throw ErroRetornoManager("Atenção! O Manager eDoc devolveu a chave \"" + r.chaveAcesso + "\", e não a chave pedida " +
                                     Chave + ".",
                                 TRetornoManager{});
    r.descricaoFormaEmissao = forma.descricao;
    return r;
}

TRetornoManager TransmissaoCTe::enviarLoteCTe(const std::vector<CTeSelecionado>& Selecao,
                                              const std::vector<double>& OrdemGrade) {
    // Checked before anything is composed. The error is left to enviarCTe, which logs it.
    if (numeracaoAutomaticaManager(cliente_, "CTE") == "1") throw ErroManager(kMsgNumeracaoAutomaticaCTe);
    TRetornoManager ultimo;
    // Any version other than "4.00" sends one batch and reads the answers together; "4.00" sends
    // and consults each CT-e separately.
    if (AparaTexto(versaoModal) != "4.00") {
        log_("Montando lote de envio CTe...", CorLog::Preto);
        std::vector<std::string> lote;
        // The number returned here is also the filter of the consult after the post, which is how
        // the answers of this batch alone are found.
        const double numeroLote = gerarLoteCTe(lote, versaoModal);
        lote.push_back("Formato=tx2");
        std::vector<TCTe> enviados;
        for (const CTeSelecionado& c : Selecao) {
            TCTe registro;
            if (!compoe(registro, c)) continue;
            lote.insert(lote.end(), registro.CTe.begin(), registro.CTe.end());
            log_("CTe " + numeroDocumentoTexto(c.numero_documento) + " adicionado ao lote.", CorLog::Preto);
            enviados.push_back(std::move(registro));
        }
        if (enviados.empty()) {
            log_("Nenhum CTe foi adicionado ao lote: nada foi enviado.", CorLog::Vermelho);
            return ultimo;
        }
        log_("Enviando Lote...aguardando retorno da SEFAZ", CorLog::Preto);
        // Only the CT-es that were composed are claimed; the refused ones stay in "D".
        std::vector<double> ids;
        for (const TCTe& e : enviados) ids.push_back(e.id_cte);
        postaCTe(ids, textoTX2(lote));
        // The claim is already committed here. If this request or its check fails, the CT-es stay
        // in "P" and are settled by the resolve.
        const std::string consulta = cliente_.get(std::string("/ManagerAPIWeb/cte/consulta?Campos=") + kCamposConsultaLote +
                                                  "&Visao=TspdCTe&Filtro=lote=" + numeroDocumentoTexto(numeroLote));
        cliente_.validaException(consulta);
        std::vector<double> respondidos;
        const std::string& d = cliente_.delimitador();
        for (const std::string& linha : linhasRespostaManager(consulta)) {
            // Takes the second field as the key. With "|" as delimiter, "X|K|100" gives a = 1 and
            // b = 3, so one character is taken from position 2: "K". A line with fewer than two
            // delimiters carries no key and is skipped.
            const std::size_t a = linha.find(d);
            const std::size_t b = a == std::string::npos ? a : linha.find(d, a + d.size());
            if (b == std::string::npos) continue;
            const std::string chave = AparaTexto(linha.substr(a + d.size(), b - a - d.size()));
            const auto cte = std::find_if(enviados.begin(), enviados.end(),
                                          [&](const TCTe& t) { return !chave.empty() && t.chave_acesso == chave; });
            if (cte == enviados.end()) continue;  // a line of no CT-e of this batch
            // Marked before the line is read, so a CT-e whose answer fails is not reported again
            // below as having had no answer.
            respondidos.push_back(cte->id_cte);
            try {
                ultimo = leLinha(linha, cte->id_cte, chave);
                // With false, an answer of "D" changes nothing here: returning a CT-e to typing
                // belongs to the resolve.
                atualizarSituacaoCTe(ultimo, false);
                exibirRetornoCTe(ultimo);
            } catch (const std::exception& e) {
                // A failure of this write is swallowed on purpose of the flow: the first error is
                // the one logged, and the remaining lines are still read.
                try {
                    setarFormaEmissaoCTe(*cte, forma, motivo);
                } catch (...) {
                }
                log_(e.what(), CorLog::Vermelho);
            }
        }
        for (const TCTe& t : enviados)
            if (std::find(respondidos.begin(), respondidos.end(), t.id_cte) == respondidos.end())
                log_("CTe " + t.chave_acesso +
                         ": o Manager eDoc não devolveu o retorno deste CTe; ele fica em processamento (utilize o botão resolver).",
                     CorLog::Vermelho);
        return ultimo;
    }
    // One request per CT-e, in the grid's order; each CT-e found by its id.
    for (double id : OrdemGrade) {
        // OrdemGrade must hold the id of each selected CT-e: an id outside the selection is
        // skipped, and a selected CT-e absent from the list is not sent.
        const auto c = std::find_if(Selecao.begin(), Selecao.end(), [&](const CTeSelecionado& s) { return s.id_cte == id; });
        if (c == Selecao.end()) continue;
        const std::string numero = numeroDocumentoTexto(c->numero_documento);
        std::vector<std::string> texto{"Formato=tx2"};
        TCTe registro;
        if (!compoe(registro, *c)) continue;
        texto.insert(texto.end(), registro.CTe.begin(), registro.CTe.end());
        log_("CTe " + numero + " enviado a SEFAZ.", CorLog::Preto);
        log_("CTe " + numero + " aguardando retorno da SEFAZ", CorLog::Preto);
        try {
            postaCTe({c->id_cte}, textoTX2(texto));
        } catch (const std::exception& e) {
            log_(e.what(), CorLog::Vermelho);
            // The failed post was rolled back, so the CT-e is still in "D" and there is nothing to
            // consult.
            continue;
        }
        try {
            TRetornoManager r = consultarCTe(registro.chave_acesso, c->id_cte);
            r.descricaoFormaEmissao = forma.descricao;
            // Only an authorisation is written and shown at once. With another situation the CT-e
            // stays in the "P" that postaCTe committed, to be resolved later, though its answer is
            // still returned as the last one.
            if (r.situacao == "A") {
                atualizarSituacaoCTe(r, false);
                exibirRetornoCTe(r);
                log_("", CorLog::Preto);
            }
            ultimo = r;
        } catch (const std::exception& e) {
            log_(e.what(), CorLog::Vermelho);
        }
    }
    return ultimo;
}

// Returns the ids of the whole selection, even when a warning or an error stopped the send, so the
// result does not tell which CT-es went out. Errors are logged and not raised, and posOperacaoCTe
// runs only when no error reached this method.
std::vector<double> TransmissaoCTe::enviarCTe(const std::vector<CTeSelecionado>& Selecao,
                                              const std::vector<double>& OrdemGrade, const std::string& NotasNaoAutorizadas) {
    std::vector<double> ids;
    for (const CTeSelecionado& c : Selecao) ids.push_back(c.id_cte);
    if (const auto aviso = verificaSelecaoEnvioCTe(Selecao, 'E', forma, motivo, NotasNaoAutorizadas)) {
        if (!aviso->empty()) log_(*aviso, CorLog::Vermelho);
        return ids;
    }
    try {
        if (atualizarStatus)
            atualizarStatus();
        else
            consultarStatusCTe();
        // The refresh may have changed the form: a contingency form needs its reason as well.
        if (const auto aviso = verificaSelecaoEnvioCTe(Selecao, 'E', forma, motivo, NotasNaoAutorizadas)) {
            if (!aviso->empty()) log_(*aviso, CorLog::Vermelho);
            return ids;
        }
        enviarLoteCTe(Selecao, OrdemGrade);
        log_("", CorLog::Preto);
        posOperacaoCTe(ids);
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
    }
    return ids;
}

void TransmissaoCTe::posOperacaoCTe(const std::vector<double>& Ids) {
    if (averbacaoSeguro) averbacaoSeguro(Ids);
}

TRetornoManager TransmissaoCTe::consultarCTe(const std::string& Chave, double IdCte) {
    // Checked first because the key is concatenated into the request's filter.
    conferirChaveCTe(Chave);
    const std::string resposta = cliente_.get(
        "/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,"
        "dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=" +
        Chave);
    if (AparaTexto(resposta).empty() || contemCTe(resposta, "HandleNotFoundException")) {
        // The manager does not know the key: no situation of its own (the resolve asks it, and its
        // "not found" returns the CT-e to typing).
        TRetornoManager desconhecido;
        desconhecido.id_documento = IdCte;
        desconhecido.chaveAcesso = Chave;
        return desconhecido;
    }
    TRetornoManager r = cliente_.lerRetornoManager(resposta, IdCte, PaginaManager::CTe);
    // An answer with another key is an error and not an unknown CT-e: treating it as unknown would
    // lead resolverCTe to ask for a resolve.
    if (r.chaveAcesso != Chave)
        throw ErroRetornoManager("Atenção! A consulta ao Manager eDoc devolveu a chave \"" + r.chaveAcesso +
                                     "\", e não a chave pedida " + Chave + ".",
                                 TRetornoManager{});
    return r;
}

void TransmissaoCTe::descartarCTe(const std::string& Chave) {
    // Declared outside the try so that the handler can look at the manager's reply as well as at
    // the error text.
    std::string resposta;
    try {
        conferirChaveCTe(Chave);
        resposta = cliente_.post("/ManagerAPIWeb/cte/descarta", {{"chaveNota", Chave}});
        cliente_.validaException(resposta);
    } catch (const std::exception& e) {
        // A document the manager does not have counts as discarded, so the call can be repeated,
        // and a resolve interrupted after the discard can be run again.
        if (contemCTe(resposta, "não foi encontrad") || contemCTe(e.what(), "não foi encontrad")) return;
        throw ErroManager(std::string("Problemas ao descartar CTe do Manager e-Doc!") + e.what());
    }
}

// Uses the XML that came with the answer and asks the manager only when it is blank. Failing to
// obtain it is logged and gives false, while a failure to store it is raised.
bool TransmissaoCTe::gravarXmlCTe(const TRetornoManager& r) {
    std::string xml = r.xmlDestinatario;
    try {
        if (AparaTexto(xml).empty()) {
            conferirChaveCTe(r.chaveAcesso);
            xml = cliente_.get("/ManagerAPIWeb/cte/xml?ChaveNota=" + r.chaveAcesso);
        }
    } catch (const std::exception& e) {
        log_(std::string("Falha ao obter o XML do CTe!\n") + e.what() + "\nO XML do CTe não foi gravado.", CorLog::Vermelho);
        return false;
    }
    // The manager may report an error in the body of an ordinary reply, so the text is tested
    // before it is stored; otherwise an error message would be saved as the CT-e's XML.
    if (validaExceptionSemRetornarExcecao(xml) || RespostaComErro(xml) || AparaTexto(xml).empty()) {
        log_("Falha ao obter o XML do CTe! O Manager eDoc não devolveu o XML autorizado" +
                 (AparaTexto(xml).empty() ? std::string(".") : ": " + mensagemException(xml, cliente_.delimitador())) +
                 "\nO XML do CTe não foi gravado.",
             CorLog::Vermelho);
        return false;
    }
    escreverUnidadeEDoc("cte_xml", "Problemas ao setar o XML no CTe!",
                        "update orbek_fis.cte set arquivo_cte = $2 where id_cte = $1", {r.id_documento, xml});
    return true;
}

void TransmissaoCTe::atualizarSituacaoCTe(const TRetornoManager& r, bool Resolvendo) {
    const std::string& s = r.situacao;
    if (s == "A") {
        // The authorisation is written first, so a failure to obtain the XML does not lose the
        // protocol.
        setarSituacaoCTeAutorizado(r);
        gravarXmlCTe(r);
    } else if (s == "G") {
        setarSituacaoCTeDenegado(r.id_documento);
    } else if (s == "C") {
        setarSituacaoCTeCancelado(r.id_documento, r.chaveAcesso, "R");
    } else if (s == "P") {
        setarSituacaoCTeProcessamento(r.id_documento, "P");
    } else if (s == "D" && Resolvendo) {
        // The discard comes before the return to typing. If it fails, the error leaves the CT-e in
        // "P", so it does not become editable while the manager may still hold the old document.
        descartarCTe(r.chaveAcesso);
        setarSituacaoCTeDigitacao(r.id_documento);
    }
}

// Does not raise: an error is logged and an empty return is given. A consult that already brings a
// final situation is applied directly, without asking the manager to resolve.
TRetornoManager TransmissaoCTe::resolverCTe(double IdCte, const std::string& Chave) {
    try {
        log_("Consultando CTe ...", CorLog::Preto);
        TRetornoManager r = consultarCTe(Chave, IdCte);
        const std::string s = maiusculasCTe(r.situacao);
        // The text is upper-cased so that names such as "Registrada" match. An empty situation is
        // what consultarCTe gives for a key the manager does not know.
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
            log_("Setando parâmetros ...", CorLog::Preto);
            log_("Resolvendo CTe...", CorLog::Preto);
            // A request that got no answer (time-out, transport, HTTP error) leaves the CT-e in
            // processing; only the manager's own answer returns it to typing.
            const std::string resposta = cliente_.post("/ManagerAPIWeb/cte/resolve", {{"chaveNota", Chave}});
            // A stopped authority says nothing about the CT-e itself, so it stays in "P" and the
            // consulted return is given back unapplied.
            if (servicoSefazParalisado(resposta, log_)) return r;
            if (validaExceptionSemRetornarExcecao(resposta) || RespostaComErro(resposta)) {
                // The message is taken before the discard, whose own reply has nothing to do with
                // the reason. When the manager does not know the key there is nothing to discard.
                // The error raised at the end is caught by this method's handler, which logs it
                // after the CT-e is back in typing.
                const std::string erro = mensagemException(resposta, cliente_.delimitador());
                if (!contemCTe(resposta, "EspdManCTeHandleNotFoundException")) descartarCTe(Chave);
                setarSituacaoCTeDigitacao(IdCte);
                throw ErroManager(erro);
            }
            r = cliente_.lerRetornoManager(resposta, IdCte, PaginaManager::CTe);
        } else if (AparaTexto(r.descricaoRetorno).empty()) {
            r.descricaoRetorno = kMsgCTeResolvido;
        }
        log_("Processando retorno...", CorLog::Preto);
        atualizarSituacaoCTe(r, true);
        exibirRetornoCTe(r);
        return r;
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
        return {};
    }
}

// The ids returned are those tried, not those resolved: resolverCTe logs its own errors and the
// loop goes on. Unlike enviarCTe, a stop before the loop returns an empty list.
std::vector<double> TransmissaoCTe::resolverCTes(const std::vector<CTeSelecionado>& Selecao) {
    std::vector<double> processados;
    if (forma.codigo != 1) {
        log_(kMsgResolveSomenteNormal, CorLog::Vermelho);
        return processados;
    }
    if (const auto aviso = verificaSelecaoEnvioCTe(Selecao, 'R', forma, motivo)) {
        if (!aviso->empty()) log_(*aviso, CorLog::Vermelho);
        return processados;
    }
    try {
        if (atualizarStatus)
            atualizarStatus();
        else
            consultarStatusCTe();
        for (const CTeSelecionado& c : Selecao) {
            resolverCTe(c.id_cte, c.chave_acesso);
            log_("", CorLog::Preto);
            processados.push_back(c.id_cte);
        }
        posOperacaoCTe(processados);
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
    }
    return processados;
}

// No value means that the query was switched off or that the certificate has expired;
// painelCertificado tells the second case. Other errors in the reply go through validaException.
std::optional<StatusCTe> TransmissaoCTe::consultarStatusCTe() {
    if (!statusHabilitado) return std::nullopt;
    // Switched off before the request, so the status is asked once until statusHabilitado is set
    // again, even if the request fails.
    statusHabilitado = false;
    log_("Consultando Status do Serviço...", CorLog::Preto);
    const std::string resposta = cliente_.get("/ManagerAPIWeb/cte/status");
    // Looked for before validaException, so that an expired certificate reaches the panel as a
    // warning even when the reply would count as an error.
    painelCertificado = verificaCertificadoVencido(resposta);
    if (painelCertificado) return std::nullopt;
    cliente_.validaException(resposta);
    return exibirStatusCTe(resposta);
}

} // namespace orbek
