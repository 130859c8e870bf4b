#pragma once
// TF_Erro: the error dialog. The library's exception route sends every unhandled exception to
// Translate, which shows the text the database's error package gives for the message (the
// technical message kept beside it), or, for an error of the online accounting (CTB_ONLINE),
// lists the inconsistencies it left.
#include "platform/db/db.h"
#include "platform/ui/form.h"

#include <QLabel>
#include <QString>

#include <exception>
#include <memory>

namespace orbek {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* Owner = nullptr);
    ~TF_Erro() override;

    QLabel* Image1;              // background
    QLabel* Image2;              // icon
    ui::Memo* Memo1;             // the text shown
    ui::Button* SpeedButton1;    // "&OK"
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Copiarinformaestcnicas1;
    ui::MenuItem* Fechar1;

    // The unchanged message of the last exception shown.
    QString sMensagemTecnica;

    // The application's unhandled-exception event.
    void Translate(QObject* Sender, std::exception_ptr E);
    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The text put on the clipboard by "Copiar informações técnicas".
    QString InformacoesTecnicas() const;

private:
    void TraduzErroBanco(const QString& Mensagem);
    void ListaInconsistencias(std::exception_ptr E);

    std::unique_ptr<db::Query> Query1;  // the translation query, owned by the dialog
};

// The library's error dialog (null before load and after LibExit).
extern ui::FormRef<TF_Erro> F_Erro;

} // namespace orbek
