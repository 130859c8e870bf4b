#pragma once
// A tall part of a screen (pages of many fields, of which one shows at a time) in a vertical
// scroll area, so the screen fits the plant's monitor: the area is as wide as the part needs, and
// the part scrolls when the window is lower than it.
#include <QScrollArea>

namespace orbek {

class RolagemVertical : public QScrollArea {
public:
    // Takes Conteudo (reparented into the area).
    RolagemVertical(QWidget* Conteudo, QWidget* Pai);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
};

} // namespace orbek
