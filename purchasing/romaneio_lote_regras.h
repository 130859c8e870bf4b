#pragma once
// The batches a settlement report of slaughter batches covers (the slip's layout table is
// weighing/romaneio_layouts.h).
#include <functional>
#include <string>
#include <vector>

namespace orbek {

// The batches of the settlement report (IN-list key 1), in order and without repeats. Acerto(l) gives
// the batches sharing an uncancelled settlement with l (l alone when none). Without single receipt:
// those of the focused batch; with it: those of every selected batch when two or more are
// selected, else those of every batch of the order.
std::vector<double> LotesRelatorioAcerto(bool ReciboUnico, double LoteFocado, const std::vector<double>& Selecionados,
                                         const std::vector<double>& LotesOrdem,
                                         const std::function<std::vector<double>(double)>& Acerto);

// The batches sharing an uncancelled settlement with a batch, by batch number (the batch alone when
// it has none).
std::vector<double> LotesAcertoLote(double IdLoteAbate);

}  // namespace orbek
