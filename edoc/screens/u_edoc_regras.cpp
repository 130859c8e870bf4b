/*
 * Turns the manager's text answers and the screen's choices into codes, refusals, request paths
 * and messages, holding no state between calls. Answers are searched for markers, and
 * maiusculasModo supplies the upper-cased copy where case must not matter. The two status readers
 * share lerStatusServico, which cuts the answer from left to right and hands the mode text to
 * codigoModoStatus. An empty string or an empty optional means "nothing to show" or "not known",
 * so callers test it before use. aplicarSelecao and aplicarContingenciaNFCe differ from the rest:
 * they change the caller's objects in place.
 */
#include "edoc/screens/u_edoc_regras.h"

#include "edoc/manager/cliente_manager.h"
#include "frame/rotinas.h"
#include "platform/db/value.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <unordered_map>

namespace orbek {

// Works byte by byte, so the result has the length of the input and a position found in it also
// holds in the original text; certificadoVencidoStatus relies on this. The cast to unsigned char
// is needed because std::toupper is undefined for negative values, which accented UTF-8 bytes can
// be.
std::string maiusculasModo(std::string_view t) {
    std::string r(t);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return r;
}

namespace {

// "|" and ";" as blanks, trimmed.
std::string limpaPecaStatus(std::string t) {
    std::replace(t.begin(), t.end(), '|', ' ');
    std::replace(t.begin(), t.end(), ';', ' ');
    return AparaTexto(t);
}

// Deletes the text through the first Marca and Extra characters more (all of it without the mark).
void cortaAposMarca(std::string& t, std::string_view marca, std::size_t extra = 0) {
    const std::size_t p = t.find(marca);
    if (p == std::string::npos) {
        t.clear();
        return;
    }
    // With the mark "AB=" and extra 4, "AB=12345" becomes "5"; extra characters beyond the end
    // leave the text empty.
    t.erase(0, std::min(t.size(), p + marca.size() + extra));
}

// The cleaned text before the first Marca; empty without it.
std::string textoAteMarca(const std::string& t, std::string_view marca) {
    const std::size_t p = t.find(marca);
    return p == std::string::npos ? std::string() : limpaPecaStatus(t.substr(0, p));
}

// Consumes the answer in marker order: AMBIENTE=, MODOATUAL=, SCAN=, NORMAL=, [Estatística]. Each
// cut drops what was read, so the order of these lines must follow the order in the answer. A mark
// that a cut does not find empties the text, and the fields read after it stay empty.
TStatusNFCe lerStatusServico(std::string_view Retorno, std::string_view fimModo, std::size_t salto, bool nfe) {
    TStatusNFCe s;
    std::string t(Retorno);
    // Line breaks become blanks first, so a value next to a break is trimmed like one next to a
    // space.
    std::replace(t.begin(), t.end(), '\r', ' ');
    std::replace(t.begin(), t.end(), '\n', ' ');
    t = AparaTexto(t);
    cortaAposMarca(t, "AMBIENTE=");
    s.Ambiente = textoAteMarca(t, "MODOATUAL");
    cortaAposMarca(t, "MODOATUAL=");
    // An unknown mode text, or an answer without fimModo, leaves Modo at its initial 0, the same
    // code as "Normal".
    if (const auto c = codigoModoStatus(textoAteMarca(t, fimModo), nfe)) s.Modo = *c;
    cortaAposMarca(t, "SCAN=", salto);
    s.SitScan = textoAteMarca(t, "NORMAL=");
    cortaAposMarca(t, "NORMAL=", salto);
    s.SitSefaz = textoAteMarca(t, "[Estatística]");
    return s;
}

} // namespace

std::string textoVencimentoCertificado(long long DiasRestantes, double DiasNotificacao) {
    // Expired and today are tested before the notice, so both are reported even with a notice of 0
    // days. With a notice of 30, 29 days give "Faltam 29 Dia(s)" and 30 give an empty text.
    if (DiasRestantes < 0) return "O Certificado Digital expirou!";
    if (DiasRestantes == 0) return "O Certificado Digital Vence Hoje!";
    if (static_cast<double>(DiasRestantes) < DiasNotificacao)
        return "Faltam " + std::to_string(DiasRestantes) + " Dia(s) para vencer o Certificado Digital!";
    return {};
}

std::string caminhoVencimentoCertificado(std::string_view Tipo, std::string_view Grupo, std::string_view Cnpj,
                                         std::string_view Cidade) {
    // Tipo enters the path as it is, without encoding, so it must be one of the fixed lower-case
    // kinds; the "nfse" test below is case-sensitive too.
    std::string c = "/ManagerAPIWeb/" + std::string(Tipo) + "/modo?GETVENCIMENTOCERTIFICADO";
    if (Tipo == "nfse") c += "&nomecidade=" + CodificaURL(Cidade);
    return c + "&Grupo=" + CodificaURL(Grupo) + "&CNPJ=" + CodificaURL(SomenteNumeros(Cnpj));
}

TFormaEmissao formaEmissaoSelecionada(int ItemModo, std::string_view TextoModo) {
    // The item index wins over the text. The SVC forms are told apart by text because
    // itemModoConfiguracao gives both the same item, 2. The comparison is exact, and an unmatched
    // text falls to the default form, code 1.
    if (ItemModo == 1) return {5, "FS-DA"};
    if (TextoModo == "SVC-AN") return {6, "SVC-AN"};
    if (TextoModo == "SVC-RS") return {7, "SVC-RS"};
    if (TextoModo == "EPEC") return {4, "EPEC"};
    return {};
}

std::optional<int> itemModoConfiguracao(std::string_view Resposta) {
    std::string valor;
    std::string t(Resposta);
    std::size_t inicio = 0;
    // The bound is inclusive, so the last line is read without a closing break; fim + 1 then
    // passes the size and ends the loop. An empty answer makes one pass and gives none. The empty
    // piece between "\r" and "\n" has no "=" and is skipped.
    while (inicio <= t.size()) {
        std::size_t fim = t.find_first_of("\r\n", inicio);
        if (fim == std::string::npos) fim = t.size();
        const std::string linha = AparaTexto(t.substr(inicio, fim - inicio));
        const std::size_t igual = linha.find('=');
        // A later ModoOperacao line replaces an earlier one. "ModoOperacao = SvcAn" gives "SVCAN",
        // hence item 2.
        if (igual != std::string::npos && maiusculasModo(AparaTexto(linha.substr(0, igual))) == "MODOOPERACAO")
            valor = maiusculasModo(AparaTexto(linha.substr(igual + 1)));
        inicio = fim + 1;
    }
    if (valor == "NORMAL") return 0;
    if (valor == "FSDA" || valor == "FS") return 1;
    if (valor == "SVCAN" || valor == "SVCRS") return 2;
    if (valor == "EPEC") return 3;
    return std::nullopt;
}

std::vector<std::string> motivosContingencia(std::string_view Texto) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    while (inicio <= Texto.size()) {
        std::size_t fim = Texto.find(';', inicio);
        if (fim == std::string_view::npos) fim = Texto.size();
        std::string peca = AparaTexto(std::string(Texto.substr(inicio, fim - inicio)));
        // "a; ;b" gives "a" and "b": the blank piece is dropped after trimming.
        if (!peca.empty()) r.push_back(std::move(peca));
        inicio = fim + 1;
    }
    return r;
}

// These codes are not those of TFormaEmissao: FS-DA is 1 here and 5 there, SVC-RS 5 here and 7
// there. The match is case-sensitive, unlike itemModoConfiguracao.
std::optional<int> codigoModoStatus(std::string_view ModoTexto, bool NFe) {
    if (ModoTexto == "Normal") return 0;
    if (ModoTexto == "FSDA" || ModoTexto == "FS") return 1;
    if (ModoTexto == "DPEC") return 2;
    if (ModoTexto == "SCAN") return 3;
    if (NFe && (ModoTexto == "SVCAN" || ModoTexto == "EPEC")) return 4;
    if (NFe && ModoTexto == "SVCRS") return 5;
    return std::nullopt;
}

// The mode text ends at "NORMAL=" here and at "SCAN=" for the NF-e. With the flag false, "EPEC",
// "SVCAN" and "SVCRS" are unknown texts and leave Modo at 0.
TStatusNFCe ValidarStatusNFCe(std::string_view Retorno) { return lerStatusServico(Retorno, "NORMAL=", 4, false); }
TStatusNFCe ValidarStatusNFeParametros(std::string_view Retorno) { return lerStatusServico(Retorno, "SCAN=", 13, true); }

std::optional<std::string> certificadoVencidoStatus(std::string_view Retorno) {
    const std::string m = maiusculasModo(Retorno);
    const std::size_t p = m.find("CERTIFICADO VENCIDO EM");
    if (p == std::string::npos) return std::nullopt;
    // The piece is cut from the original answer, so its case is kept; substr stops at the end when
    // fewer than 43 bytes remain.
    return "Atenção! " + std::string(Retorno.substr(p, 43));
}

std::optional<std::string> modoManagerNFCe(std::string_view TipoEmissao) {
    if (TipoEmissao == "1") return "1";
    if (TipoEmissao == "5") return "FSDA";
    if (TipoEmissao == "9") return "10";
    return std::nullopt;
}

std::string modoManagerNFe(std::string_view Modo) { return Modo == "FS-DA" ? "FSDA" : std::string(Modo); }

std::string numeroDocumentoTexto(double Numero) {
    return db::fixedNumber(Numero, 0);
}

std::string mensagemModoAlterado(std::string_view Modo) {
    if (maiusculasModo(Modo) == "NORMAL") return "Modo de Emissão alterado com sucesso para " + std::string(Modo);
    return "Modo de Emissão alterado com sucesso para Contingência " + std::string(Modo) + "\n";
}

ModoCTe lerModoCTe(std::string_view Resposta) {
    const std::string m = maiusculasModo(Resposta);
    // A normal answer returns here with ambiente empty; the environment is read for contingency
    // alone.
    if (m.find("MODOOPERACAO=FSDA") == std::string::npos) return {"NORMAL", {}};
    ModoCTe r{"CONTINGENCIA", "Produção"};
    const std::size_t p = m.find("AMBIENTE=");
    // 9 is the length of "AMBIENTE=", so p + 9 is the character after it, and the size test covers
    // an answer that ends at the mark. "modoOperacao=FSDA ambiente=2" gives "CONTINGENCIA" and
    // "Homologação".
    if (p != std::string::npos && p + 9 < m.size() && m[p + 9] == '2') r.ambiente = "Homologação";
    return r;
}

std::optional<std::string> recusaDataFaturamento(const std::optional<std::string>& Situacao, int Comparacao,
                                                 const std::string& DataNota, const std::string& DataFaturamento) {
    if (!Situacao || Situacao->empty() || *Situacao == "P")
        return std::string("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (*Situacao == "F") return std::string("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    if (Comparacao < 0)
        return "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
               "principal! (Data Saída Nota: " + DataNota + " Data de Faturamento: " + DataFaturamento + ")";
    if (Comparacao > 0) return "A Data Movimento " + DataNota + " maior que a Data do Faturamento " + DataFaturamento;
    return std::nullopt;
}

void aplicarSelecao(std::vector<LinhaSelecao>& Linhas, const std::vector<double>& OrdemGrade, AcaoSelecao Acao,
                    std::optional<std::size_t> Limite) {
    std::unordered_map<double, std::size_t> porId;
    // emplace keeps the first row of a repeated id, so a second list row with that id is not
    // reached by the walk.
    for (std::size_t i = 0; i < Linhas.size(); ++i) porId.emplace(Linhas[i].id_nota_fiscal, i);
    // The clearing happens whatever the action, so a limit belongs with SelecionarTodos; Inverter
    // would start from marks already at 0.
    if (Limite)
        for (auto& l : Linhas) l.sel = 0;
    std::size_t marcadas = 0;
    for (const double id : OrdemGrade) {
        if (Limite && marcadas >= *Limite) break;
        const auto it = porId.find(id);
        // A grid id missing from the list does not use up the limit. With a limit of 2, grid order
        // 7, 99, 5, 3 and a list of 3, 5, 7, the rows 7 and 5 are marked and 3 stays at 0.
        if (it == porId.end()) continue;
        LinhaSelecao& l = Linhas[it->second];
        switch (Acao) {
        case AcaoSelecao::SelecionarTodos: l.sel = 1; break;
        case AcaoSelecao::DesmarcarTodos: l.sel = 0; break;
        case AcaoSelecao::Inverter: l.sel = l.sel == 1 ? 0 : 1; break;
        }
        ++marcadas;
    }
}

std::vector<double> idsSelecionados(const std::vector<LinhaSelecao>& Linhas) {
    std::vector<double> r;
    for (const auto& l : Linhas)
        if (l.sel == 1) r.push_back(l.id_nota_fiscal);
    return r;
}

bool aplicarContingenciaNFCe(TRetornoManager& Retorno, std::string_view Resposta, std::string_view Forma, bool NotaFiscal) {
    const std::string r = maiusculasModo(Resposta);
    const auto tem = [&r](const char* t) { return r.find(t) != std::string::npos; };
    const bool aceita = (Forma == "FS-DA" && tem("REGISTRADA") && tem("999")) ||
                        (Forma == "DPEC" && tem("DPEC") && tem("124") && tem("RECEBIDO")) ||
                        (Forma == "OFFLINE" && tem("REGISTRADA")) || Forma == "FSDA" || Forma == "Contingencia Offline";
    // A refused answer leaves before Retorno is touched, so the caller keeps what it had read.
    // "FS-DA" needs its markers while "FSDA" passes without any, so the two spellings are not
    // interchangeable.
    if (!aceita) return false;
    if (Forma == "FS-DA") {
        Retorno.codigoRetorno = "999";
    } else if (Forma == "DPEC") {
        Retorno.codigoRetorno = "124";
    } else if (Forma == "OFFLINE") {
        Retorno.situacao = "R";
        Retorno.descricaoSituacao = "Em Digitação";
    } else if (maiusculasModo(Retorno.situacao) != "REGISTRADA") {
        Retorno.situacao = "P";
        Retorno.descricaoSituacao = "Processamento";
    }
    Retorno.descricaoRetorno = std::string(NotaFiscal ? "NFe" : "NFCe") + " emitida em Contingência " + std::string(Forma);
    Retorno.descricaoFormaEmissao = std::string(Forma);
    return true;
}

} // namespace orbek
