#pragma once
// Advances of a settlement without the screens: the open advances of a rancher (the discounts
// dialog's upper grid and the leaving check's pending advances), the chosen advances of an order
// (this session's work rows), the checks of adding one, the removals kept until confirmation, the
// application to a legal-entity note, the justification of leaving with advances pending and the
// devolution rule of leaving a legal-entity settlement. Refusals are raised as orbek::Refusal with
// their box kind and caption.
#include "platform/db/dataset.h"
#include "platform/db/errors.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- Statements ----
// The open advances (`Q_Adiantamento`): :ORDEM, :FORNECEDOR, :EMPRESA.
const char* SqlAdiantamentosDisponiveis();
// The pending advances (`Q_VerificaAdiantamento`): :ORDEM, :FORNECEDOR, :EMPRESA, :DATA_ENTRADA_NOTA.
const char* SqlAdiantamentosPendentes();
// The chosen advances of the order (the dialog's lower grid): :ID_ORDEM_COMPRA_GADO.
const char* SqlTempAdiantamentoNotaEntrada();

// The chosen advances of the order (:ORDEM) as a settlement books them: CODIGO_EMPENHO, VALOR,
// CHAVE (the payable title, or the order advance's key) and TITULO_PAGAR (1: tied by the title).
const char* SqlAdiantamentosEscolhidosGravar();
// Books one row of those advances (with its commitment as the caller takes it): tied to its
// payable title (TITULO_PAGAR 1) or to the order's advance, on the entry note Nota, or on the
// settlement IdAcerto while it has no note (other settlements).
void GravaAdiantamentoEscolhido(db::Database& Banco, const db::DataSet& Linha, const db::Value& Empenho,
                                const db::Value& Nota, const db::Value& IdAcerto = db::Value());

// The two classes of the chosen advances of an order: ICMS (types other than "COMPRA" and
// "FINANCEIRO") and purchase ("COMPRA" and "FINANCEIRO"); 0 when none.
struct TotaisAdiantamentoEscolhido {
    double Icms = 0, Compra = 0;
};
TotaisAdiantamentoEscolhido TotaisEscolhidos(double Ordem);

// Deletes this session's chosen rows of the order whose type is not "COMPRA" (SoIcms) or is
// "COMPRA" (otherwise).
void LimpaEscolhidosPorClasse(double Ordem, bool SoIcms);
// Deletes this session's chosen rows of the order.
void LimpaEscolhidos(double Ordem);

// One row of the open advances as the dialog adds it.
struct AdiantamentoDisponivel {
    double Chave = 0;
    std::optional<double> CodigoEmpenho;
    double Valor = 0, RessarcimentoAberto = 0, TituloPagar = 0;
    std::string Tipo;
};
AdiantamentoDisponivel LeAdiantamentoDisponivel(const db::DataSet& Linha);

// Adds an open advance to the order's chosen rows (the dialog's "&Adiciona" for one row).
// NotaAtual: the entry note of the settlement's current producer note (0 when none). Refusals:
// already added ("Atenção", warning); not settled, or overdue for an ICMS advance (error).
// Hoje: the server's date.
void IncluiAdiantamentoEscolhido(const AdiantamentoDisponivel& Linha, double Ordem, double NotaAtual,
                                 const db::DateTime& Hoje);

// "Operação não permitida! O Valor informado … é maior que o valor máximo … (Valor - Ressarcimento
// em Aberto)." when Valor is above Maximo.
std::optional<std::string> RecusaValorMaximo(double Valor, double Maximo);

// A chosen title taken out in the dialog: its note instalments for the current note and its link
// to the entry note are undone only when the dialog is confirmed.
struct RemocaoAdiantamento {
    double Titulo = 0;
    double NotaAtual = 0;
};
// Runs the kept removals on "Data_Base" (inside the caller's transaction, if any).
void AplicaRemocoesAdiantamento(const std::vector<RemocaoAdiantamento>& Remocoes);

// What of the order's advances is already on the settlement's entry note (rule of matching by the
// advance's own key or its title, same commitment); 0 when none.
double AdiantamentoNaNotaEntrada(double Ordem, double NotaEntrada);

// Applies the order's chosen advances to the entry note of a legal-entity settlement and empties
// the chosen rows, in one unit (own transaction or savepoint). Any error takes all of it back and
// is raised as "Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r" + the error.
void AplicaAdiantamentosNotaPessoaJuridica(double Ordem, double NotaEntrada);

// The settlement's advance from the applied advances of the note that carry a title.
double AdiantamentoTituladoNota(double NotaEntrada);

// Writes the justification of leaving with advances pending (more than 2 characters, else the
// warning), in the caller's transaction when one is open, else on its own. A database error is
// raised as "Erro ao gravar justificativa no banco de dados: \r" + the error.
void GravaJustificativaAdiantamento(double IdAcerto, const std::string& Justificativa);
// The number of characters of a UTF-8 text.
std::size_t CaracteresJustificativa(const std::string& Texto);

// The devolution rule of leaving a legal-entity settlement: the divergence message when the
// settlement's gross is below its notes' total T (and above 0) and T less the devolution differs
// from the gross plus the Funrural shown on the note, to the cent.
std::optional<std::string> DivergenciaDevolucaoPessoaJuridica(double TotalNotas, double ValorBruto,
                                                              double FunruralDestacado, double ValorDevolucao);

// The devolution value of a settlement (the database's pkg_acerto.valor_devolucao_acerto); 0 when
// there is none.
double ValorDevolucaoAcerto(double IdAcerto);

} // namespace orbek
