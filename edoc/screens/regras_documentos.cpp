/*
 * Decides whether a set of selected documents may be printed, have its invoicing undone or have
 * its observations edited, and which duplicata layout a configuration text stands for. The
 * selection checks are independent, keep no state and share one convention: no value means go
 * ahead, a text is the message to show, and an empty selection is refused.
 */
#include "edoc/screens/regras_documentos.h"

#include "frame/rotinas.h"
#include "platform/db/value.h"

#include <QString>

namespace orbek {

// Gathers every refused number before answering, so the user sees them all at once. Notes 10
// ("A"), 11 ("D" with forma_emissao 1) and 12 ("C") lead to a message naming 11 and 12; with
// another forma_emissao, 11 would pass.
std::optional<std::string> verificaSelecaoAutorizada(const std::vector<DocumentoSelecionado>& Selecao) {
    if (Selecao.empty()) return std::string("Atenção! Selecione uma nota para prosseguir! ");
    std::string recusadas;
    for (const DocumentoSelecionado& d : Selecao) {
        if (d.situacao == "A") continue;
        const bool contingencia = (d.situacao == "D" || d.situacao == "P") && d.forma_emissao != 1;
        if (contingencia) continue;
        recusadas += (recusadas.empty() ? "" : ",") + db::formatFloat(d.numero_documento);
    }
    if (recusadas.empty()) return std::nullopt;
    return "Não é permitido a impressão dos Documentos da(s) nota(s) " + recusadas +
           " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ";
}

// Stops at the first document that fails; Contexto changes only the wording.
std::optional<std::string> verificaSelecaoFaturamento(const std::vector<DocumentoSelecionado>& Selecao,
                                                      ContextoDocumento Contexto) {
    if (Selecao.empty()) {
        switch (Contexto) {
        case ContextoDocumento::MDFe: return std::string("Selecione um MDFe para processeguir!");
        case ContextoDocumento::CTe: return std::string("Selecione um CTe para prosseguir!");
        default: return std::string("Selecione uma nota para prosseguir!");
        }
    }
    for (const DocumentoSelecionado& d : Selecao) {
        // Redelivery and imported third-party CT-e pass whatever their situation, even "A".
        if (d.situacao == "D" || d.reentrega || d.cteImportadoTerceiro) continue;
        // An invoiced order does not make an authorized or processing document undoable.
        if (d.pedidoFaturado && d.situacao != "A" && d.situacao != "P") continue;
        switch (Contexto) {
        case ContextoDocumento::MDFe: return std::string("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!");
        case ContextoDocumento::CTe: return std::string("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!");
        default: return std::string("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
        }
    }
    return std::nullopt;
}

// The flags cover the whole selection, so the order of the notes does not matter. A lone "A" is
// refused, while "D" together with "C" passes.
std::optional<std::string> verificaSelecaoObservacoes(const std::vector<DocumentoSelecionado>& Selecao) {
    if (Selecao.empty()) return std::string("Selecione uma nota para prosseguir!");
    bool foraDigitacao = false, cancelada = false;
    for (const DocumentoSelecionado& d : Selecao) {
        if (d.situacao != "D") foraDigitacao = true;
        if (d.situacao == "C") cancelada = true;
    }
    if (foraDigitacao && !cancelada) return std::string("Somente é permitido alterar observações de notas fiscais em digitaçao!");
    return std::nullopt;
}

namespace {
// Going through QString upper-cases accented UTF-8 letters too, which a byte-wise conversion would
// not.
std::string maiusculasDuplicata(const std::string& Texto) { return AparaTexto(QString::fromStdString(Texto).toUpper().toStdString()); }
} // namespace

// Matching is exact after normalising, so "padrao" gives Padrao. Nenhum means nothing is
// configured; Desconhecido means a text that matches no known layout, and stays distinct so the
// caller can warn.
LayoutDuplicata layoutDuplicata(const std::string& Configuracao) {
    const std::string v = maiusculasDuplicata(Configuracao);
    if (v.empty()) return LayoutDuplicata::Nenhum;
    if (v == "PADRAO") return LayoutDuplicata::Padrao;
    if (v == "EX_EDOC_IMPRESSAO_DUPLICATA_TRUMOVELKS" || v == "EX_EDOC_IMPRESSAO_DUPLICATA_TROVALDIA" ||
        v == "EX_IMPRESSAO_DUPLICATA_TRUMOVELKS")
        return LayoutDuplicata::Cliente;
    return LayoutDuplicata::Desconhecido;
}

// Shows the configured text in upper case, but without the AparaTexto step used for matching.
std::string avisoLayoutDuplicata(const std::string& Configuracao) {
    return "Layout de Duplicata (" + QString::fromStdString(Configuracao).toUpper().toStdString() +
           ") não homologado para o eDoc! Verifique os parametros de configuração do sistema.";
}

} // namespace orbek
