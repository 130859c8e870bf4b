/*
 * Works out the batches that one settlement report covers: a starting set is chosen, then each
 * batch in it is widened to those it shares a settlement with. The lookup is passed in as a
 * function, whose signature LotesAcertoLote fits, so the choice itself needs no database.
 */
#include "purchasing/romaneio_lote_regras.h"

#include "platform/db/db.h"

#include <QString>

#include <algorithm>

namespace orbek {

std::vector<double> LotesRelatorioAcerto(bool ReciboUnico, double LoteFocado, const std::vector<double>& Selecionados,
                                         const std::vector<double>& LotesOrdem,
                                         const std::function<std::vector<double>(double)>& Acerto) {
    std::vector<double> base;
    // With single receipt and just batch 7 selected in an order of 7, 8 and 9, the base is 7, 8
    // and 9.
    if (!ReciboUnico) base = {LoteFocado};
    else if (Selecionados.size() >= 2) base = Selecionados;
    else base = LotesOrdem;
    // The first appearance fixes the place: base 1, 2 with both settled together gives 1, 2 and
    // not 1, 2, 1, 2.
    std::vector<double> lotes;
    for (double l : base)
        for (double a : Acerto(l))
            if (std::find(lotes.begin(), lotes.end(), a) == lotes.end()) lotes.push_back(a);
    return lotes;
}

std::vector<double> LotesAcertoLote(double IdLoteAbate) {
    db::Query q;
    // al finds the settlements of the given batch and ao leads back from them to all their
    // batches. numero_lote is selected though never read, because select distinct can sort only by
    // selected columns.
    q.SQL().setText(
        "/*PRG# 3362*/ select distinct l.id_lote_abate, l.numero_lote"
        "  from orbek_pec.acerto_lote al"
        "  join orbek_pec.acerto a on a.id_acerto = al.id_acerto"
        "  join orbek_pec.acerto_lote ao on ao.id_acerto = a.id_acerto"
        "  join orbek_pec.lote_abate l on l.id_lote_abate = ao.id_lote_abate"
        " where al.id_lote_abate = :ID_LOTE_ABATE::double precision and coalesce(a.situacao_acerto, '') <> 'C'"
        " order by l.numero_lote, l.id_lote_abate");
    q.ParamByName("ID_LOTE_ABATE").setAsFloat(IdLoteAbate);
    q.Open();
    std::vector<double> lotes;
    for (q.First(); !q.Eof(); q.Next()) lotes.push_back(q.FieldByName("ID_LOTE_ABATE").asFloat());
    if (lotes.empty()) lotes.push_back(IdLoteAbate);
    return lotes;
}

}  // namespace orbek
