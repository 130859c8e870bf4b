/*
 * Makes the data-bound controls of a screen in one call each and places them in grid rows or on a
 * list page. Each maker creates its control under the parent given, binds the field name and sets
 * the data source when one is passed; with null the control keeps the source its constructor left.
 * neLinha and neLista then arrange the results, and neLigaF3 ties a control's key handler to a
 * search button.
 */
#include "forms/controles_ficha.h"

#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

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

// Assigns the control's single OnKeyDown handler, so a handler set there earlier is replaced.
void neLigaF3(ui::ControlBase* Campo, ui::SpeedButton* Botao) { Campo->OnKeyDown = ui::AtalhoF3(Botao); }

// Linha is read and then advanced, so successive calls with one counter stack their rows. With
// Linha at 3 and two controls, the caption goes to column 0 of row 3, the controls to columns 1
// and 2, and Linha becomes 4. Rotulo is not used when Legenda is given.
void neLinha(QGridLayout* Grade, int& Linha, QWidget* Pai, const char* Rotulo, std::initializer_list<QWidget*> Controles,
            ui::Label* Legenda) {
    Grade->addWidget(Legenda ? Legenda : new ui::Label(Pai, {}, u(Rotulo)), Linha, 0);
    int c = 1;
    for (QWidget* w : Controles) Grade->addWidget(w, Linha, c++);
    ++Linha;
}

ui::DBGrid* neLista(QWidget* Pai, const char* Nome, db::DataSource* Ds,
                    std::initializer_list<std::pair<const char*, const char*>> Colunas,
                    std::initializer_list<std::pair<ui::SpeedButton**, std::pair<const char*, const char*>>> Botoes) {
    // The layout installs itself on Pai, so Pai must not have a layout yet.
    auto* v = new QVBoxLayout(Pai);
    auto* barra = new QHBoxLayout;
    for (auto& [b, nt] : Botoes) {
        *b = new ui::SpeedButton(Pai, QString::fromLatin1(nt.first), u(nt.second));
        barra->addWidget(*b);
    }
    // The stretch takes the spare width, which keeps the buttons together at the left.
    barra->addStretch();
    v->addLayout(barra);
    auto* grade = new ui::DBGrid(Pai, QString::fromLatin1(Nome));
    if (Ds) grade->setDataSource(Ds);
    grade->setReadOnly(true);
    for (auto& [campo, titulo] : Colunas) grade->addColumn(u(campo), u(titulo), 90);
    v->addWidget(grade, 1);
    return grade;
}

} // namespace orbek
