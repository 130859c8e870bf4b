#pragma once
// The captions the filter dialogs show for a list's fields: the title the list's own grids give the
// field's column, else the field's label, else its name spelt as words (TituloColuna). The names
// themselves stay what the criteria and sort lists keep and write into the statement.
#include <QHash>
#include <QString>

class QWidget;

namespace orbek {

namespace db {
class DataSet;
}

class TitulosCampos {
public:
    // Reads the column titles of every grid of the screen (a title equal to its field's name is
    // no caption).
    void leGrades(const QWidget& Tela);
    // Reads the labels the data set's fields were given.
    void leCampos(const db::DataSet& Dados);
    QString operator()(const QString& Nome) const;
    bool empty() const { return titulos_.isEmpty(); }

private:
    QHash<QString, QString> titulos_;  // by the field's name in capitals
};

} // namespace orbek
