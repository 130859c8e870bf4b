/*
 * Maps a layout's name to its print routines and runs them, for the purchase-order screen or for a
 * single batch. LayoutRomaneio fills a record with the type, the width, the frame flag and two
 * routine pointers, where null means that the layout does not exist in that mode.
 * ImprimeRomaneioTexto and ImprimeRomaneioLote look the name up there and refuse a null pointer
 * with a message. A new layout needs a branch in LayoutRomaneio and, if its routine has other
 * parameters, an adapter like the ones at the top.
 */
#include "weighing/romaneio_layouts.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "weighing/romaneio_abate_texto.h"
#include "weighing/romaneio_layout_g.h"
#include "weighing/romaneio_lote.h"
#include "weighing/romaneio_padrao.h"
#include "weighing/romaneio_texto.h"

namespace orbek {

namespace {

// The screen's slips that run their own printer frame (printed, no file) and the per-batch
// entries of the layouts whose routine takes no company.
void layoutIRom(ContextoRomaneio& C) { ImprimeRomaneioLayoutI(*C.impressora, true, {}, C.idLoteAbate); }
void layoutJRom(ContextoRomaneio& C) { ImprimeRomaneioLayoutJ(*C.impressora, true, {}, C.idLoteAbate); }
void loteGRom(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo, double,
              double IdLoteAbate) {
    ImprimeRomaneioLayoutGLote(Impressora, Imprime, Arquivo, IdLoteAbate);
}
void loteIRom(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo, double,
              double IdLoteAbate) {
    ImprimeRomaneioLayoutI(Impressora, Imprime, Arquivo, IdLoteAbate);
}
void loteJRom(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo, double,
              double IdLoteAbate) {
    ImprimeRomaneioLayoutJ(Impressora, Imprime, Arquivo, IdLoteAbate);
}

} // namespace

// A name that matches no branch, an empty one included, gets the standard slip and is not refused.
// H has neither routine, and M and N have only the per-batch one, which for K to N is the standard
// slip's.
LayoutRomaneioTexto LayoutRomaneio(std::string_view Valor) {
    LayoutRomaneioTexto l;
    l.valor = MaiusculasRomaneio(Valor);
    const auto define = [&l](TipoRomaneio Tipo, int Colunas, bool Proprio, RotinaRomaneioTela Tela,
                             RotinaRomaneioLote Lote) {
        l.tipo = Tipo;
        l.colunas = Colunas;
        l.quadroProprio = Proprio;
        l.tela = Tela;
        l.lote = Lote;
    };
    if (l.valor == "LAYOUT_G")
        define(TipoRomaneio::G, 80, false, ImprimeRomaneioLayoutG, loteGRom);
    else if (l.valor == "LAYOUT_H")
        define(TipoRomaneio::H, 0, false, nullptr, nullptr);
    else if (l.valor == "LAYOUT_I")
        define(TipoRomaneio::I, 90, true, layoutIRom, loteIRom);
    else if (l.valor == "LAYOUT_J")
        define(TipoRomaneio::J, 90, true, layoutJRom, loteJRom);
    else if (l.valor == "LAYOUT_K")
        define(TipoRomaneio::K, 90, false, ImprimeRomaneioLayoutK, ImprimeRomaneioPadraoLote);
    else if (l.valor == "LAYOUT_L")
        define(TipoRomaneio::L, 90, false, ImprimeRomaneioLayoutL, ImprimeRomaneioPadraoLote);
    else if (l.valor == "LAYOUT_M")
        define(TipoRomaneio::M, 0, false, nullptr, ImprimeRomaneioPadraoLote);
    else if (l.valor == "LAYOUT_N")
        define(TipoRomaneio::N, 0, false, nullptr, ImprimeRomaneioPadraoLote);
    else
        define(TipoRomaneio::Padrao, 90, false, ImprimeRomaneioPadrao, ImprimeRomaneioPadraoLote);
    return l;
}

// The source takes the head range by reference, so it can fill in the ends in C, and C must
// outlive it.
void ImprimeRomaneioPadrao(ContextoRomaneio& C) {
    const std::string sub = LeConfiguracao("layout_pesagem_carcaca").toString();
    PaginaRomaneio pagina(*C.impressora);
    FonteRomaneioOrdemCompra fonte(C.codigoEmpresa, C.idLoteAbate, C.primeiraCabeca, C.ultimaCabeca);
    EscreveRomaneioPadrao(pagina, fonte, sub);
}

void ImprimeRomaneioLayoutL(ContextoRomaneio& C) {
    PaginaRomaneio pagina(*C.impressora);
    FonteRomaneioOrdemCompra fonte(C.codigoEmpresa, C.idLoteAbate, C.primeiraCabeca, C.ultimaCabeca);
    EscreveRomaneioLayoutL(pagina, fonte);
}

bool ImprimeRomaneioTexto(std::string_view Layout, ContextoRomaneio& C, QWidget* Parent) {
    const LayoutRomaneioTexto l = LayoutRomaneio(Layout);
    if (!l.tela)
        throw Refusal("O romaneio \"" + l.valor + "\" não é impresso em modo texto.", Refusal::Kind::Information);
    if (!C.impressora)
        throw Refusal("A impressora do romaneio não foi informada.");
    if (l.quadroProprio) {
        l.tela(C);
        return true;
    }
    return ExecutaRomaneio(*C.impressora, l.colunas, textprint::Pitch::S10cpp, true, {}, [&] { l.tela(C); }, Parent);
}

// Only H is refused here, since the other branches and the fallback all set a per-batch routine.
// The width and the frame flag are not consulted: the routine receives the printer and the output
// choice directly.
void ImprimeRomaneioLote(std::string_view Layout, textprint::TextPrinter& Impressora, bool Imprime,
                         const std::string& Arquivo, double CodigoEmpresa, double IdLoteAbate) {
    const LayoutRomaneioTexto l = LayoutRomaneio(Layout);
    if (!l.lote)
        throw Refusal("O romaneio \"" + l.valor + "\" não é gerado em modo texto por lote.",
                      Refusal::Kind::Information);
    l.lote(Impressora, Imprime, Arquivo, CodigoEmpresa, IdLoteAbate);
}

} // namespace orbek
