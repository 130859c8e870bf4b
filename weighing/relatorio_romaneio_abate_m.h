#pragma once
// The slaughter slip of layout M (ppLayout_M, letter): the carcasses of one batch per species with
// their halves in kilograms and arrobas, and the summaries per class, typification, quality, the
// animals' values and the condemned carcasses.
#include "platform/db/db.h"
#include "platform/report/document.h"

#include <QObject>

#include <memory>

namespace orbek {

class TRelatorioRomaneioAbateM : public QObject {
    Q_OBJECT
public:
    explicit TRelatorioRomaneioAbateM(QObject* Owner = nullptr);
    ~TRelatorioRomaneioAbateM() override;

    db::Query Q_LayoutM;  // one row per carcass weighing of the batch

    // Opens the batch's data; false when there is no carcass to print.
    bool Abre(double IdLoteAbate);
    std::shared_ptr<report::Document> GeraDocumento();
};

}  // namespace orbek
