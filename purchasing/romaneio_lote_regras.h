#pragma once
// The slip of a slaughter batch by the plant's configured layout (LAYOUT_ROMANEIO_ORDEM_COMPRA,
// compared in upper case): which kind of slip it is and the text printer's page for it; and the
// batches a settlement report covers.
#include <functional>
#include <string>
#include <vector>

namespace orbek {

enum class TipoRomaneio {
    LayoutH,       // banded report of its own (A4)
    LayoutM,       // banded report of its own (letter)
    LayoutN,       // the slaughter list of the batch
    TextoProprio,  // text slips I and J: they set up, open and close the printer themselves
    Texto,         // text slips G, K, L and the standard one: the screen opens and closes the printer
};

struct RotaRomaneio {
    TipoRomaneio tipo = TipoRomaneio::Texto;
    std::string layout;  // the configured value in upper case ("" for the standard slip)
    int linhas = 66, colunas = 90;  // page of the screen-opened text slips
};

// The route of a configured value; any value not named ("", unknown) is the standard slip.
RotaRomaneio RotaLayoutRomaneio(const std::string& Configurado);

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
