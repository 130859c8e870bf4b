#pragma once
// The SAT queries of the CF-e coupons ("SAT", never shown; no widget): the coupon's SAT settings on
// either connection kind, a terminal's settings, and the tag queries whose columns are the SAT
// layout's field ids. One instance lives from the first TSAT to that TSAT's end.
#include "edoc/pos/sat.h"
#include "platform/db/db.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// Where the tag queries take their rows from: each opens the query given (already on the
// coupon's connection) for the coupon. The database's own is used unless a caller sets another.
class FonteTagsSAT {
public:
    virtual ~FonteTagsSAT() = default;
    // Issuer, software house, recipient and address; TributosAproximados is the sum of the items'
    // approximate (else total) taxes, the header's vCFeLei12741_W22.
    virtual void abreCabecalho(db::Query& Q, double IdCupom, double TributosAproximados);
    // One row per item, in insertion order (nItem_H02 .. infAdProd_V01, FIM).
    virtual void abreItens(db::Query& Q, double IdCupom);
    // Card receipts, manual receipts, then the manual cash receipts with the change (cMP_WA03,
    // vMP_WA04, cAdmC_WA05, FIM).
    virtual void abreRecebimentos(db::Query& Q, double IdCupom);
};

class TF_SAT {
public:
    static constexpr const char* kCaption = "SAT";

    TF_SAT();
    ~TF_SAT();
    TF_SAT(const TF_SAT&) = delete;
    TF_SAT& operator=(const TF_SAT&) = delete;

    // The coupon's SAT settings (tcDBE: Q_PDV_CUPOM on the point-of-sale connection; tcBDE:
    // Q_PDV_CUPOM_DBE on "Data_Base"); none without the coupon.
    std::optional<CupomSAT> abreCupom(double IdCupom, TTipoConexao TipoConexao);
    // A terminal's port, address, printer, series and print form (Q_PARAMETRO_PDV).
    std::optional<CupomSAT> abreTerminal(double SequencialPDV);

    // The tag lines of the query's current row: the columns in order up to the first named "FIM"
    // (any case), null values skipped, each value with its accented letters replaced, its lines
    // joined and trimmed.
    void GerarTags(std::vector<std::string>& arquivo, const db::DataSet& Q_Tags) const;
    static std::string ReplaceCaracteres(std::string_view value);

    // The tag queries opened on the coupon's connection.
    void abreTags(double IdCupom, TTipoConexao TipoConexao);
    // A caller's rows in place of the database's (nullptr: the database's again); not owned.
    void setFonteTags(FonteTagsSAT* Fonte) { fonte_ = Fonte; }
    // The source every new instance starts with (nullptr: the database's); not owned.
    static void setFonteTagsPadrao(FonteTagsSAT* Fonte);

    // Closes the six queries.
    void fecha();

    db::Query Q_PDV_CUPOM, Q_PDV_CUPOM_DBE, Q_PARAMETRO_PDV, Q_TagsSAT, Q_TagsSatItem, Q_TagsRecebCupom;

private:
    FonteTagsSAT banco_;
    FonteTagsSAT* fonte_ = nullptr;
};

// The one instance: none before the first TSAT and after a TSAT's end.
TF_SAT* F_SAT();
// Creates it when there is none.
TF_SAT& CriaF_SAT();
// Closes its queries and frees it.
void LiberaF_SAT();

} // namespace orbek
