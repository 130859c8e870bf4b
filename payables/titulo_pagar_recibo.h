#pragma once
// Payment receipts of payable titles: the texts each receipt states and its pages. The payment-date
// dialog (u_titulo_pagar_data_pagamento.*) reads the rows; this unit decides the sentences, the
// amounts in figures and words, and lays out the six layouts (A to F).
#include "platform/report/document.h"

#include <QDate>
#include <QImage>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

// The paying company as the receipt header shows it.
struct EmpresaRecibo {
    std::string Nome, Filial, Endereco, Cidade, CidadeUF, Fone, Cnpj, InscricaoEstadual;
};

// The payee (client or supplier) of a receipt.
struct FavorecidoRecibo {
    std::string Nome, Endereco, Cidade, UF, CnpjCpf, Fone, Banco, Agencia, Conta;
};

// One payment of a payee on the receipt's day (layouts C and D).
struct PagamentoHistorico {
    double Titulo = 0;        // the paid title's key
    std::string LinhaTitulo;  // "Título No. " + number + ": "
    std::string Descricao;    // how it was paid
    std::string Observacao;
};

// One receipt of layouts B to F (one per payee, company and settled-or-not).
struct ReciboPagamento {
    FavorecidoRecibo Favorecido;
    double Valor = 0;  // stated in figures and in words
    std::string Titulos, Emissoes, Vencimentos, Observacoes;
    std::string Data;        // the day in words
    std::string Referencia;  // "referente ao pagamento ... do(s):"
    std::vector<std::string> Formas;  // payment descriptions (C: the first 4; D: all) or F's lines
    std::vector<std::pair<std::string, std::string>> ObservacoesC;  // C: title line beside each remark
    bool Liquidado = true;   // F: the row's titles are settled
};

// One receipt of layout A (one per title).
struct ReciboLayoutA {
    FavorecidoRecibo Favorecido;
    std::string Numero;
    double Valor = 0, Acrescimos = 0, Descontos = 0, Liquido = 0;
    std::string RecebemosDe;  // "Recebemos de " + the company in capitals
    std::string CidadeData;   // the company city in capitals, ", ", the due date in words
};

inline constexpr const char* kReferenciaRecibo = "referente ao pagamento do(s):";
inline constexpr const char* kQuitacaoRecibo =
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ";
inline constexpr const char* kQuitacaoParcialRecibo = "Por ser verdade, firmo o presente recibo. ";

// The day the receipt is for: the date when between 01/01/1970 and today + 3650 days, else none.
std::optional<QDate> DataPagamentoRecibo(const QDate& Data, const QDate& Hoje);

// Layouts C and D: the sentence for the payee's payments on the day, from the first payment's
// count of payments of its title, the day and the title's settlement day: one payment, total when
// it settled the title that day, else partial; more, final when they are equal, else partial; no
// payment, empty.
std::string FraseReferenciaRecibo(int QtdBaixas, const QDate& Pagamento, const QDate& Baixa);

// Layout C: the remarks of the first 4 payments that have one, each with the title line when its
// title differs from the previous remark's title, else blank.
std::vector<std::pair<std::string, std::string>> ObservacoesReciboC(const std::vector<PagamentoHistorico>& Pagamentos);

// "1.234,56"
std::string ValorRecibo(double Valor);
// "(mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)"
std::string ValorExtensoRecibo(double Valor);
// "05 de Março de 2026"
std::string DataExtensoRecibo(const QDate& Data);
// "05 de MARÇO    de 2026" (the month in capitals, padded to 9)
std::string DataExtensoReciboA(const QDate& Data);

// The pages of receipts of a layout ('B' to 'F'), one receipt after the other.
std::shared_ptr<report::Document> DocumentoRecibo(char Layout, const EmpresaRecibo& Empresa,
                                                  const std::vector<ReciboPagamento>& Recibos, const QImage& Logo = {});
// The pages of layout A.
std::shared_ptr<report::Document> DocumentoReciboA(const std::vector<ReciboLayoutA>& Recibos, const QImage& Logo = {});

} // namespace orbek
