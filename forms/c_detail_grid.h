#pragma once
// TF_Detail_Grid: the small modal record form of the older dialogs. It edits the current record of
// a data set owned by its caller: NovoRegistro inserts one, AlteraRegistro edits it,
// ConsultaRegistro shows it with every control switched off. OK posts (and, inserting, starts the
// next record); Cancel and any other close discard what was not posted.
#include "forms/c_filter.h"
#include "platform/db/dataset.h"

#include <QPointer>

namespace orbek {

class TF_Detail_Grid : public DialogoOkCancela {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QWidget* Owner = nullptr);

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    // 'N' insert, 'A' alter, 'C' consult.
    char operation = 'A';
    // The control that takes the focus on insert and alter; set by each descendant.
    QPointer<QWidget> FirstTabField;

    // Each stores the data set, sets the operation and shows the dialog modally; they return when
    // it closes.
    void NovoRegistro(db::DataSet& MTable);
    void AlteraRegistro(db::DataSet& MTable);
    void ConsultaRegistro(db::DataSet& MTable);

    // The dialog's first activation of a showing: 'A' edits the record, 'N' inserts one (both focus
    // FirstTabField), 'C' switches every focusable control off. Without a data set the message
    // "Procedimento inválido de ativação do formulário." is shown and the dialog closes itself.
    virtual void FormActivate(QObject* Sender);
    // Whatever the data set still holds unposted is cancelled.
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);
    // Enter: grid next column (wrapping); memo new line; other controls next control.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    // 'A': post, refresh, close; 'N': post, refresh, next record (the dialog stays); 'C': close.
    virtual void B_OKClick(QObject* Sender);
    // Cancels the pending change and closes.
    virtual void B_CancelaClick(QObject* Sender);

    db::DataSet* dataSet() const { return MainTable; }

private:
    void mostra(db::DataSet& MTable, char Operacao);
    void focaPrimeiro();

    db::DataSet* MainTable = nullptr;
    QPointer<QWidget> ObjectField;   // the control last switched off in consult mode
    QString ObjectFieldClass;        // its class name
    bool press_ok = false;
    bool ativado_ = false;           // the activation steps ran for this showing
};

} // namespace orbek
