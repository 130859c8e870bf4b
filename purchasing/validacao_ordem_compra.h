#pragma once
// The checks before saving or deleting a purchase order, without a screen: their messages, the
// slaughter-date window, the calendar text of an order, the rule of VerificaSituacao and the reads
// of the order's batches, receipts, notes and settlements. The list screen (TF_OrdemCompra) runs
// them in order on its MainTable, shows the messages and stops the post.
#include "platform/db/db.h"

#include <optional>
#include <string>

namespace orbek {

// The refusals, as the plant's users know them.
namespace msg_validacao {
inline constexpr const char* EscalaFechada =
    "ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de Compra, não será possivel "
    "alterar Pecuarista e Propriedade Rural.";
inline constexpr const char* SituacaoAtualizada =
    "ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por Outro processo!";
inline constexpr const char* InformePecuarista = "ATENÇÃO! É necessário informar o Pecuarista!";
inline constexpr const char* InformePropriedade = "ATENÇÃO! É necessário informar a Propriedade Rural!";
inline constexpr const char* RecebimentoFornecedorDiferente =
    "Já existe Recebimento para essa Ordem de Compra !\nPara alterar o Pecuarista e/ou Propriedade da Ordem de "
    "Compra, desmarque primeiro o flag de Fornecedor diferente no Recebimento!";
inline constexpr const char* CNPJInativo =
    "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.";
inline constexpr const char* CNPJNaoVerificado =
    "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por favor, tente "
    "novamente mais tarde.";
inline constexpr const char* AtualizaRecebimentos =
    "Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e Notas Fiscais desta Ordem "
    "de Compra. Deseja continuar?";
inline constexpr const char* OrdemFaturada = "Operação não Permitida!\nOrdem de Compra Faturada!";
inline constexpr const char* ValidadeVencida =
    "Operação não Permitida!\nA Data do Abate não poderá ser maior que a Data de Validade da Ordem de Compra!";
inline constexpr const char* SemCadastroAmbiental =
    "Não é possivel efetuar a compra para este pecuarista! \nA propriedade rural não possui o Cadastro Ambiental.";
inline constexpr const char* SemComprador =
    "Não é possivel efetuar a compra para este pecuarista! \nA propriedade rural não possui o Comprador Informado.";
inline constexpr const char* Rastreabilidade =
    "Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é obrigatório informar a "
    "procedência para todas as compras efetuadas, mesmo não sendo animais Rastreados!";
inline constexpr const char* UniaoEuropeia =
    "A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União Européia\" marcado.\n"
    "É obrigatório informar a PROCEDÊNCIA neste caso.";
inline constexpr const char* AssessorInativo =
    "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char* PecuaristaInativo =
    "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char* PropriedadeRecebimentoIgual =
    "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor verifique!";
inline constexpr const char* InformeMoeda = "ATENÇÃO! É necessário informar a Moeda!";
} // namespace msg_validacao

// The currency of an order: the description of a code that is one of the installation's
// currencies (national, first or second foreign of orbek.config_orbek), none for any other code
// or an empty one.
std::optional<std::string> DescricaoMoedaConfigurada(const db::Value& CodigoMoeda);
// "Atenção! A Moeda 99 não é uma das moedas configuradas no sistema!"
std::string MensagemMoedaNaoConfigurada(const db::Value& CodigoMoeda);

// "Não existe parametros de Ordem de Compra de Gado configurado para a empresa 1." and the same for
// "Compra de Gado".
std::string MensagemSemParametroOrdemCompra(double CodigoEmpresa);
std::string MensagemSemParametros(double CodigoEmpresa);
// "Atenção! Não existe tabela de Preço vigente na data 05/03/2031. Por favor verifique!"
std::string MensagemSemTabelaPreco(const db::DateTime& Data);

// The slaughter dates accepted: the server's date minus and plus the limit in days.
struct JanelaAbate {
    db::DateTime Inferior;
    db::DateTime Superior;
};
JanelaAbate JanelaDataAbate(const db::DateTime& HojeServidor, double DiasLimite);
// The refusal of a slaughter date outside the window (its day compared), or none.
std::optional<std::string> ForaDaJanelaAbate(const db::DateTime& DataAbate, const JanelaAbate& Janela);

// The calendar text of an order until the next search: number, rancher and assessor (first 20
// characters each) and heads, one per line.
std::string TextoOrdemCalendario(double Numero, const std::string& Pecuarista, const std::string& Assessor,
                                 double Cabecas);

// Why the order's items and payment terms may not be changed, or none (VerificaSituacao).
std::optional<std::string> MotivoSituacaoBloqueada(const std::string& Situacao, double IdModificaOc,
                                                   bool HabilitaBotaoInclui, bool ValidarRecebimento);

// ---- Reads of the order (each one short statement, values bound) ----

// The stored situation of the order (empty without the order) and its modification number (0 when
// empty).
std::string SituacaoGravada(double IdOrdemCompra);
double ModificacaoGravada(double IdOrdemCompra);
// A batch of the order has a carcass weighing released for entry.
bool ExisteAbateLiberado(double IdOrdemCompra);
// A batch of the order has its slaughter schedule closed.
bool ExisteEscalaFechada(double IdOrdemCompra);
// Every batch of the order is billed (its uncancelled settlement released for billing); false
// without batches.
bool OrdemFaturada(double IdOrdemCompra);
// The first receipt of the order is flagged as another supplier's and names this rancher code.
bool RecebimentoDeOutroFornecedor(double IdOrdemCompra, const db::Value& CodigoPecuarista);
// A receipt of the order has the given property and owner.
bool ExisteRecebimentoCom(double IdOrdemCompra, const db::Value& IdPropriedade, const db::Value& IdProprietario);
// An incoming note of the order exists.
bool ExisteNotaEntrada(double IdOrdemCompra);
// The order has no settlement at all.
bool SemAcerto(double IdOrdemCompra);
// Receipts and producer notes of the order take the property and the rancher.
void AtualizaRecebimentosENotas(double IdOrdemCompra, const db::Value& IdPropriedade, const db::Value& IdProprietario);
// Deletes the order's modification records (items, terms, headers) in one statement.
void ExcluiModificacoes(double IdOrdemCompra);

// The rancher's document, state and kind for the registry query: the property's CNPJ, else the
// entity's document; the property's city's state, else the entity's.
struct DocumentoPecuarista {
    std::string Documento;
    std::string UF;
    std::string TipoEntidade;  // "J" legal entity, "F" natural person
};
std::optional<DocumentoPecuarista> LeDocumentoPecuarista(const db::Value& IdPropriedade, const db::Value& IdPecuarista);

// The switches the checks read of a company.
struct ParametrosValidacao {
    bool ExisteParametros = false;        // orbek_pec.parametros
    bool ExisteParametroCompra = false;   // orbek_pec.parametro_ordem_compra_gado
    std::optional<double> DiasLimiteAbate;
    double AtivaAlcadaCompra = 0;
    double ValidaCadastAmbientalRural = 0;
    double InformarCompradorOc = 0;
    double ValidarCotaOc = 0;
    double CotaAbateDataDigitacao = 0;
};
ParametrosValidacao LeParametrosValidacao(double CodigoEmpresa);

// Runs the daily purchase authority's reprocessing for the order.
void ReprocessaAlcadaCompra(double CodigoEmpresa, double IdOrdemCompra);

// The list's QPrecoOriginacao: active, open price tables of a company valid on :DATA.
void ConfiguraPrecoOriginacaoVigente(db::Query& QPrecoOriginacao);

} // namespace orbek
