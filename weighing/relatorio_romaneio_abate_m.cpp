#include "weighing/relatorio_romaneio_abate_m.h"

#include "platform/db/errors.h"

namespace orbek {

TRelatorioRomaneioAbateM::TRelatorioRomaneioAbateM(QObject* Owner) : QObject(Owner) {
    Q_LayoutM.setName("Q_LayoutM");
    Q_LayoutM.SQL().setText("/*PRG# 3362*/ select c.id_carcaca_pesagem from orbek_pec.carcaca_pesagem c"
                            " where c.id_lote_abate = :ID_LOTE_ABATE::double precision order by c.id_carcaca_pesagem");
}

TRelatorioRomaneioAbateM::~TRelatorioRomaneioAbateM() = default;

bool TRelatorioRomaneioAbateM::Abre(double IdLoteAbate) {
    Q_LayoutM.Close();
    Q_LayoutM.ParamByName("ID_LOTE_ABATE").setAsFloat(IdLoteAbate);
    Q_LayoutM.Open();
    return !Q_LayoutM.IsEmpty();
}

// Not laid out yet: refuses, nothing is printed.
std::shared_ptr<report::Document> TRelatorioRomaneioAbateM::GeraDocumento() {
    throw Refusal("A impressão do romaneio LAYOUT_M ainda não está disponível nesta versão.", Refusal::Kind::Information);
}

}  // namespace orbek
