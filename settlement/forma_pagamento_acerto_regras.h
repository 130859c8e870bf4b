#pragma once
// The payment-form lines and the occurrences of a settlement without their screens: the line
// dialog's value, due date and default commitment, the checks and completions before a line is
// saved, the commitment and account checks, the lines' statement with the cash of their dates, and
// the occurrence checks (blank fields, catalogue, note balance).
#include "forms/pesquisa_dialogo.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- Texts ----
inline constexpr const char* kMsgPorcentagem100 = "Porcentagem não deve ultrapassar a 100% !";
inline constexpr const char* kMsgValorUltrapassou = "Valor ultrapassou o Valor Total da Nota Fiscal! ";
inline constexpr const char* kMsgEmpenhoDesativado = "Empenho Desativado!!";
inline constexpr const char* kMsgEmpenhoNaoFinanceiro = "Empenho não ativado para Financeiro!!";
inline constexpr const char* kMsgContaContabilInvalida =
    "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
    "Contas! ";
inline constexpr const char* kMsgContaContabilInvalidaEmpresa =
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la "
    "no cadastro de Plano de Contas! ";
inline constexpr const char* kMsgNotaAntesPagamento =
    "Necessário informar a nota fiscal do produtor antes de informar a forma de pagamento !";

// ---- The line dialog ----

// A line's value from its percentage: cents of percentage × (base + occurrence balance) / 100.
double ValorPelaPorcentagem(double Porcentagem, double Base, double Ocorrencia);
// The default commitment of a line: the transfer commitment for a transfer purchase, else the
// term commitment for more than 10 days, else the cash one (also without days).
db::Value EmpenhoPadraoLinha(bool Transferencia, const db::Value& Dias, const db::Value& EmpenhoTransferencia,
                             const db::Value& EmpenhoAVista, const db::Value& EmpenhoAPrazo);
// The business day the database gives for the company and date; the date itself when it answers
// nothing (a typed due date is never replaced by an empty one).
db::DateTime DiaUtilOuData(double Empresa, const db::DateTime& Data);
// The percentage a typed value stands for in an other settlement; none when the net value is 0.
std::optional<double> PorcentagemPeloValor(double Valor, double Liquido);
// The other settlement's percentage total with a typed percentage, from the stored lines' sum:
// an altered line counts its previous percentage out.
double SomaPorcentagemAcerto(double IdAcerto);
double TotalPorcentagemOutroAcerto(double SomaGravada, bool NovaLinha, double Anterior, double Digitada);

// ---- Commitments and accounts ----

struct SituacaoEmpenho {
    bool Existe = false;
    double Ativo = 1, Financeiro = 1;
};
SituacaoEmpenho LeSituacaoEmpenho(const std::string& CodigoTexto);
// The warning a commitment gets in the dialog (empty when it passes; an unknown code passes).
std::string RecusaEmpenho(const SituacaoEmpenho& s);
// The commitment lookup: the group's active finance commitments; with the unified chart only the
// leaf accounts of the company and of the companies it is a branch of. Group and company bound.
std::string SqlPesquisaEmpenho(bool Unificado);
ParametrosPesquisa ParametrosPesquisaEmpenho(bool Unificado, const db::Value& Grupo, double Empresa);
// An active finance commitment that is a leaf account of the company or of a company whose branch
// it is.
bool ContaContabilValida(double CodigoEmpenho, double Empresa);

// ---- The lines of a settlement's note ----

// The items screen's lines (situation "C") of a note, with the cash of each due date.
std::string SqlLinhasPagamentoAcerto();
// Sums of the stored "C" lines of a settlement's note.
double SomaPorcentagemLinhas(double IdAcerto, const db::Value& SequencialNotaEntrada);
double SomaValorLinhas(double IdAcerto, const db::Value& SequencialNotaEntrada);

// What the before-post step of a line reads and completes.
struct LinhaPagamento {
    bool Nova = true;                    // situacao_pagamento "N"
    double Porcentagem = 0, Valor = 0;   // the line's, as typed
    double ValorOcorrenciaLinha = 0;     // its stored occurrence share
    double PorcentagemAnterior = 0, ValorAnterior = 0;  // when the dialog was shown
    double OcorrenciaAcerto = 0;         // the dialog's occurrence balance
    std::string OldPorcentagem, NewPorcentagem;
    double Base = 0;                     // net value, or the note's value for a legal entity
    double AdiantamentoAcerto = 0;       // the settlement's advance
    double SomaPorcentagem = 0, SomaValor = 0;  // of the stored lines of the note
    // Results
    double ValorAdiantamento = 0, ValorOcorrencia = 0;
    bool PartesCalculadas = false;       // the shares were computed (else they stay as stored)
};
// Step 1: the percentage total of the note's lines may not pass 100 (rounded to cents).
void VerificaTetoPorcentagem(const LinhaPagamento& l);
// Steps 1, 3, 4 and 5 of the line's before-post: the percentage ceiling, the value ceiling and the
// shares. Raises the refusal of a check; nothing is changed then.
void CompletaLinhaPagamento(LinhaPagamento& l);

// ---- Occurrences ----

inline constexpr const char* kMsgOcorrenciaSemData = "Data da Ocorrência não informada!";
inline constexpr const char* kMsgOcorrenciaSemCodigo = "Código da Ocorrência não informado!";
inline constexpr const char* kMsgOcorrenciaSemObservacao = "Observação da Ocorrência não informada!";
inline constexpr const char* kMsgOcorrenciaNaoCadastrada = "Código da Ocorrência não cadastrado!";
inline constexpr const char* kMsgSaldoOcorrenciaPJ =
    "O Valor da Nota menos a Soma (Créditos menos Débitos) das Ocorrências não pode ser menor que zero!";
inline constexpr const char* kMsgSaldoOcorrencia =
    "O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das Ocorrências não pode ser menor que zero!";
inline constexpr const char* kMsgOcorrenciaAutomatica =
    "Ocorrência de cálculo de TFSA automático deve ser excluído através do \"Desfazer TFSA\"?";
inline constexpr const char* kMsgConfirmaExclusaoOcorrencia = "Confirma a exclusão desta Ocorrência?";
inline constexpr const char* kMsgOcorrenciaSemLotes =
    "Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto.";
inline constexpr const char* kMsgOcorrenciaSemAcerto =
    "Necessário informar o acerto antes de informar a ocorrência da nota fiscal do produtor !";
inline constexpr const char* kMsgOcorrenciaSemNota =
    "Necessário informar a nota fiscal do produtor antes de informar a ocorrência !";

// A new row's typed fields: empty when all is there, the message of the first missing one, or
// "descartar" when nothing was typed (the row is dropped).
enum class FaltaOcorrencia { Nada, Descartar, Data, Codigo, Observacao };
FaltaOcorrencia VerificaCamposOcorrencia(const std::string& Data, const std::string& Codigo,
                                         const std::string& Observacao);
const char* MensagemFaltaOcorrencia(FaltaOcorrencia f);

struct OcorrenciaCatalogo {
    bool Existe = false;
    std::string Descricao, Tipo, DescricaoTipo;
};
OcorrenciaCatalogo LeOcorrenciaCatalogo(const std::string& Codigo);
std::string DescricaoTipoOcorrencia(const std::string& Tipo);

// The checks and completion of an occurrence row before it is saved: a row with nothing typed is
// cancelled and the save stopped silently; a missing field or an unregistered code is refused
// ("Atenção" warning); otherwise description, type and type text come from the catalogue, which
// is returned.
OcorrenciaCatalogo CompletaOcorrencia(db::DataSet& Linha);
// Leaving the code column: a blank code does nothing (true); a registered one fills description,
// type and type text (true); an unregistered one changes nothing (false).
bool PreencheOcorrenciaPeloCodigo(db::DataSet& Linha);

// Credits minus debits of the note's other occurrences, as stored (statement lines count nothing).
double SaldoOutrasOcorrencias(const db::Value& IdAcertoNotaFiscal, const db::Value& IdOcorrenciaAcerto);
// True when the note's value less the occurrences would fall below zero with this row.
bool SaldoOcorrenciaNegativo(double SaldoOutras, const std::string& Tipo, double Valor, double ValorNota);

} // namespace orbek
