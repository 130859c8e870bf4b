/*
 * Wraps a tall part in an area that scrolls only vertically and asks for the part's full minimum
 * width.
 */
#include "forms/rolagem_vertical.h"

#include <QScrollBar>

#include <algorithm>

namespace orbek {

RolagemVertical::RolagemVertical(QWidget* Conteudo, QWidget* Pai) : QScrollArea(Pai) {
    setObjectName(Conteudo->objectName() + QStringLiteral("_Rolagem"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(Conteudo);
}

QSize RolagemVertical::minimumSizeHint() const {
    const int largura = widget() ? widget()->minimumSizeHint().width() : 0;
    // The bar's width is counted even while it is hidden.
    return {largura + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 120};
}

QSize RolagemVertical::sizeHint() const {
    const QSize conteudo = widget() ? widget()->sizeHint() : QSize();
    // A part 900 high asks for 600 and scrolls.
    return {minimumSizeHint().width(), std::min(conteudo.height(), 600)};
}

} // namespace orbek
