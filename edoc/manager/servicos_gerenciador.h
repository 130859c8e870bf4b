#pragma once
// Small services of the electronic-document manager that several of its operations share, without
// widgets: the EPEC watch's count and banner text, the
// invoicing undo's reclassification webhook, the receivable title's our-number for the boleto
// web service, the regeneration of an electronic note from its origin, and the lookups of the
// purchase-order page and the mode box.
#include "edoc/manager/cliente_manager.h"

#include <functional>
#include <string>

namespace orbek {

// ---- EPEC watch ----

// The company's NF-e (model 55 in the key) issued in EPEC contingency (form 4) and still in
// processing.
long long contarPendentesEPEC(double CodigoEmpresa);
// "Documentos em Contingência não Autorizados: <n> (Transmitir)".
std::string textoPendentesEPEC(long long Quantidade);
// The watch timer's period for the parameters' interval in minutes.
inline int periodoVigiaEPEC(double IntervaloMinutos) { return static_cast<int>(IntervaloMinutos * 60000); }
inline constexpr const char* kMsgIntervaloEPEC =
    "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor Verique!";

// ---- Reclassification webhook ----

// Whether an order of the loading list has an item joined to its account product, product, batch
// item, material and EFD item type.
bool RomaneioComItensPedido(double SequencialRomaneio);
// The webhook's post of a reclassification (id, operation letter, type, the reply mode): "OK" or
// the failure's text. The outside-service integrations register it when the library loads.
using PostReclassificacao = std::function<std::string(const std::string& Id, const std::string& Operacao,
                                                      const std::string& Tipo, const std::string& JsonRetorno)>;
// Registers (an empty one removes) the post.
void RegistraPostReclassificacao(PostReclassificacao Post);
// The invoicing undo's hand-off to the webhook service: only for a loading list with such items
// while the resource "Reclassificacao" of the API "MarvolenWebhooks" is active, the loading list is
// posted as type "FAT" with the reply mode "N"; a result other than "OK" is raised as
// "Erro ao comunicar com o WebHooks " + CR + the result, and the undo stops. Without a registered
// post it refuses the same way with kMsgWebhookIndisponivel. Otherwise nothing happens.
void enviarWebhookReclassificacao(const std::string& Id, const std::string& Operacao);
inline constexpr const char* kMsgWebhookIndisponivel =
    "O envio da reclassificação ao WebHooks ainda não está disponível nesta versão.";

// ---- Our-number of a receivable title ----

// The title's our-number drawn for the boleto web service (GeraNossoNumeroTitulo): a unit of its
// own that never commits the caller's transaction. A failure is written in red in the log (with
// the title and the reason) and false is returned; nothing else is taken back.
bool gerarNossoNumero(double SequencialTitulo, const LogManager& Log);

// ---- Regeneration of an electronic note ----

// The electronic note refreshed from its origin (pkg_nota_fiscal.gerar_nfe with flag 1) and each of
// its origin's items (pkg_item_nota.gerar_item_nfe) in one unit, under the replication mode; any
// error switches the mode off, takes the unit back and is raised again.
void RegerarNotaEletronica(double IdNotaFiscal);

// ---- Lookups ----

// Whether a slaughter batch of the order's settlements lies in a closed SIGSIF tally that is not
// open ("A").
bool apuracaoSigSifFechada(double IdOrdemCompraGado);
// Whether the company's commercial parameters permit FS-DA contingency (1 when not set).
bool permiteContingenciaFSDA(double CodigoEmpresa);

} // namespace orbek
