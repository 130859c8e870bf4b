#include "banking/conversion/u_conversao_titulo.h"

namespace orbek {

ui::FormRef<TF_Conversao_Titulos> F_Conversao_Titulos;

TF_Conversao_Titulos::TF_Conversao_Titulos(QWidget* Owner) : ui::Form(Owner) {
    setObjectName("F_Conversao_Titulos");
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(800, 500);
    siLang_F_Conversao_Titulos = new ui::Translation(this, QStringLiteral("siLang_F_Conversao_Titulos"));
    siLang_F_Conversao_Titulos->addCaption(this, QString::fromUtf8("Conversão de Títulos a Pagar"),
                                           QString::fromUtf8("Conversión de Títulos a Pagar"),
                                           QStringLiteral("Payable Title Conversion"));
}

} // namespace orbek
