#pragma once
// Registers the settlement list (TF_Acerto) as the screen the purchase-order detail opens.
namespace orbek {
void RegistraTelasAcertoOrdemCompra();
}
