#pragma once
// Receipts of a purchase order and its link to a receiving order, without a screen: the
// statements of the receipts and of the received cattle, the lookup of free receiving orders, the
// state of the link controls, and the link and unlink through the purchase-order package.
#include "platform/db/db.h"

#include <string>
#include <utility>
#include <vector>

namespace orbek {

inline constexpr const char* kVincularRecebimento = "Vincular Recebimento";
inline constexpr const char* kDesfazerVinculo = "Desfazer Vínculo";

// Q_Recebimento: the receipts of the order (parameter ID_ORDEM_COMPRA_GADO).
std::string SqlRecebimento();
// Q_GadoRecebido: the cattle of a receipt by species (parameter ID_RECEBIMENTO_GADO).
std::string SqlGadoRecebido();
// The receiving orders no purchase order references: "Código", "Procedência".
std::string SqlPesquisaOrdemRecebimento();

// The procedence stored on a receiving order (null for 0, empty or an unknown id).
db::Value ProcedenciaOrdemRecebimento(const db::Value& IdOrdemRecebimento);
// True when a slaughter batch of the order is released for billing.
bool OrdemLiberadaFaturamento(double IdOrdemCompra);
// The receiving order stored on the order (null without link).
db::Value OrdemRecebimentoVinculada(double IdOrdemCompra);

// The link controls: their caption and whether they may be used.
struct EstadoVinculo {
    std::string Legenda;      // kVincularRecebimento or kDesfazerVinculo
    bool Habilitado = true;   // false once the order is released for billing
};
EstadoVinculo EstadoOrdemRecebimento(double IdOrdemCompra);

// The package's link and unlink (anonymous-block calls with bound values).
void VinculaOrdemRecebimentoBanco(double IdOrdemCompra, double IdOrdemRecebimento);
void DesvinculaOrdemRecebimentoBanco(double IdOrdemCompra);

} // namespace orbek
