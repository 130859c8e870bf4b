#include "forms/controles_ficha.h"

#include "platform/ui/text.h"

namespace orbek {

using ui::u;

ui::DBEdit* neEdit(QWidget* Pai, const char* Nome, const char* Campo, int Largura, db::DataSource* Ds) {
    auto* e = new ui::DBEdit(Pai, QString::fromLatin1(Nome));
    if (Ds) e->setDataSource(Ds);
    e->setDataField(u(Campo));
    e->setFixedWidth(Largura);
    return e;
}

ui::DBNumberEdit* neValor(QWidget* Pai, const char* Nome, const char* Campo, const char* Formato, db::DataSource* Ds,
                          int Largura) {
    auto* e = new ui::DBNumberEdit(Pai, QString::fromLatin1(Nome));
    if (Ds) e->setDataSource(Ds);
    e->setDataField(u(Campo));
    e->setFixedWidth(Largura);
    e->setDisplayFormat(QString::fromLatin1(Formato));
    return e;
}

ui::DBText* neTexto(QWidget* Pai, const char* Nome, const char* Campo, db::DataSource* Ds) {
    auto* t = new ui::DBText(Pai, QString::fromLatin1(Nome));
    if (Ds) t->setDataSource(Ds);
    t->setDataField(u(Campo));
    return t;
}

ui::SpeedButton* neLupa(QWidget* Pai, const char* Nome) {
    return new ui::SpeedButton(Pai, QString::fromLatin1(Nome), QStringLiteral("..."));
}

void neLigaF3(ui::ControlBase* Campo, ui::SpeedButton* Botao) { Campo->OnKeyDown = ui::AtalhoF3(Botao); }

void neLinha(QGridLayout* Grade, int& Linha, QWidget* Pai, const char* Rotulo, std::initializer_list<QWidget*> Controles,
            ui::Label* Legenda) {
    Grade->addWidget(Legenda ? Legenda : new ui::Label(Pai, {}, u(Rotulo)), Linha, 0);
    int c = 1;
    for (QWidget* w : Controles) Grade->addWidget(w, Linha, c++);
    ++Linha;
}

} // namespace orbek
