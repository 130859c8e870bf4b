// The selection checks of the documents print, the invoicing undo and the observation editor.
#include "edoc/screens/regras_documentos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orbek;

namespace {

// Fills just what the selection checks compare: situation, number and emission form. Form 1, the
// default, is normal emission; the cases below pass 4 for EPEC and 5 for FS-DA.
DocumentoSelecionado doc(const char* situacao, double numero, double forma = 1) {
    DocumentoSelecionado d;
    d.situacao = situacao;
    d.numero_documento = numero;
    d.forma_emissao = forma;
    return d;
}

TEST(RegrasDocumentos, OnlyAuthorizedOrContingencyNotesPrintTheirDocuments) {
    // The refused numbers go between these two halves, joined by commas and without decimals. From
    // 1 (A), 14 (C, form 4) and 15 (D, form 1) the warning names 14,15: note 1 is authorized, and
    // a contingency form does not let a cancelled note through.
    const std::string recusa = "Não é permitido a impressão dos Documentos da(s) nota(s) ";
    const std::string fim =
        " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ";
    const struct {
        const char* caso;
        std::vector<DocumentoSelecionado> selecao;
        std::optional<std::string> aviso;
    } casos[] = {
        {"none", {}, std::string("Atenção! Selecione uma nota para prosseguir! ")},
        {"authorized", {doc("A", 10)}, std::nullopt},
        {"processing in EPEC", {doc("P", 11, 4)}, std::nullopt},
        {"typing in FS-DA", {doc("D", 12, 5)}, std::nullopt},
        {"processing, normal emission", {doc("P", 13)}, recusa + "13" + fim},
        {"cancelled in contingency and typing in normal", {doc("A", 1), doc("C", 14, 4), doc("D", 15)}, recusa + "14,15" + fim},
    };
    for (const auto& c : casos) EXPECT_EQ(verificaSelecaoAutorizada(c.selecao), c.aviso) << c.caso;
}

TEST(RegrasDocumentos, TheUndoPassesTypingReDeliveriesAndImportedCTeButNotAnAuthorizedNoteWithItsOrderInvoiced) {
    // Marks the order as invoiced, which by itself decides nothing: with this flag A and P are
    // refused while C passes.
    auto faturado = [](const char* s) {
        DocumentoSelecionado d = doc(s, 1);
        d.pedidoFaturado = true;
        return d;
    };
    // Both notes are authorized, a situation the last case refuses when no flag is set, so it is
    // the flag alone that lets them through.
    DocumentoSelecionado reentrega = doc("A", 2);
    reentrega.reentrega = true;
    DocumentoSelecionado importado = doc("A", 3);
    importado.cteImportadoTerceiro = true;
    const std::string notas = "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!";
    const struct {
        const char* caso;
        std::vector<DocumentoSelecionado> selecao;
        std::optional<std::string> aviso;
    } casos[] = {
        {"typing", {doc("D", 1)}, std::nullopt},
        {"re-delivery authorized", {reentrega}, std::nullopt},
        {"imported CT-e authorized", {importado}, std::nullopt},
        {"authorized, order invoiced", {faturado("A")}, notas},
        {"processing, order invoiced", {faturado("P")}, notas},
        {"cancelled, order invoiced", {faturado("C")}, std::nullopt},
        {"authorized without invoiced order", {doc("D", 1), doc("A", 2)}, notas},
    };
    // One refused note blocks the whole selection: in the last case the typing note 1 does not
    // rescue the authorized note 2.
    for (const auto& c : casos)
        EXPECT_EQ(verificaSelecaoFaturamento(c.selecao, ContextoDocumento::NFe), c.aviso) << c.caso;

    // An empty selection is answered before any situation is looked at, and the context picks the
    // wording. The texts are compared letter by letter, so a change of wording has to be made here
    // and in the checks together.
    EXPECT_EQ(verificaSelecaoFaturamento({}, ContextoDocumento::NFe), std::string("Selecione uma nota para prosseguir!"));
    EXPECT_EQ(verificaSelecaoFaturamento({}, ContextoDocumento::CTe), std::string("Selecione um CTe para prosseguir!"));
    EXPECT_EQ(verificaSelecaoFaturamento({}, ContextoDocumento::MDFe), std::string("Selecione um MDFe para processeguir!"));
    EXPECT_EQ(verificaSelecaoFaturamento({doc("A", 1)}, ContextoDocumento::CTe),
              std::string("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"));
    EXPECT_EQ(verificaSelecaoFaturamento({doc("A", 1)}, ContextoDocumento::MDFe),
              std::string("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!"));
}

TEST(RegrasDocumentos, ObservationsOpenForTypingNotesOrASelectionWithACancelledNote) {
    // A cancelled note beside a typing one keeps the selection open, while an authorized one in
    // the same place closes it. No numbers are listed in this refusal, unlike the print check.
    const std::string so = "Somente é permitido alterar observações de notas fiscais em digitaçao!";
    const struct {
        const char* caso;
        std::vector<DocumentoSelecionado> selecao;
        std::optional<std::string> aviso;
    } casos[] = {
        {"none", {}, std::string("Selecione uma nota para prosseguir!")},
        {"typing", {doc("D", 1), doc("D", 2)}, std::nullopt},
        {"typing and cancelled", {doc("D", 1), doc("C", 2)}, std::nullopt},
        {"typing and authorized", {doc("D", 1), doc("A", 2)}, so},
    };
    for (const auto& c : casos) EXPECT_EQ(verificaSelecaoObservacoes(c.selecao), c.aviso) << c.caso;
}

} // namespace
