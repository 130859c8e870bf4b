#pragma once
// The two small dialogs of the invoiced-notes screen: the volumes form ("Alterar Volumes Nota
// Fiscal Saída", the list itself with its Volume column editable, saved in one transaction) and
// the body-observations dialog ("Atualizar Observação das Notas ").
#include <string>

namespace orbek {

class TelaNotaFaturada;

class TF_Nota_Faturada_Volumes {
public:
    explicit TF_Nota_Faturada_Volumes(TelaNotaFaturada& Tela) : tela_(Tela) {}
    // The Volume cell of a note of the list (QUANTIDADE_VOLUMES); false when the note is not listed.
    bool AlteraVolume(double SequencialNotaSaida, double Volumes);
    // Saves every changed row in one transaction; a failure leaves them all as they were.
    void Grava();
    // Drops the changes.
    void Cancela();

private:
    TelaNotaFaturada& tela_;
};

class TF_AtualizaObservacaoNota {
public:
    explicit TF_AtualizaObservacaoNota(TelaNotaFaturada& Tela) : tela_(Tela) {}
    // "Observação Corpo": the current note's observations on showing.
    std::string Memo;
    // "Sobrepor" (default) or "Acrescentar".
    bool Sobrepor = true;
    void FormShow();
    void B_OKClick();

private:
    TelaNotaFaturada& tela_;
};

} // namespace orbek
