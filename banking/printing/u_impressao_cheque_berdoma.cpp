#include "banking/printing/u_impressao_cheque_berdoma.h"

namespace orbek {

ui::FormRef<TF_Impressao_Cheque_Berdoma> F_Impressao_Cheque_Berdoma;

TF_Impressao_Cheque_Berdoma::TF_Impressao_Cheque_Berdoma(QWidget* Owner) : ui::Form(Owner) {
    setObjectName("F_Impressao_Cheque_Berdoma");
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(800, 500);
    siLang_F_Impressao_Cheque_Berdoma =
        new ui::Translation(this, QStringLiteral("siLang_F_Impressao_Cheque_Berdoma"));
    siLang_F_Impressao_Cheque_Berdoma->addCaption(this, QString::fromUtf8("Impressão dos Cheques"),
                                                  QString::fromUtf8("Impresión de los Cheques"),
                                                  QStringLiteral("Cheque Printing"));
}

} // namespace orbek
