#pragma once
// The print-dialog component of a form: a printer chosen through the print dialog.
#include <QObject>

#include <functional>
#include <memory>

class QPrinter;

namespace orbek::ui {

class PrintDialog : public QObject {
    Q_OBJECT
public:
    explicit PrintDialog(QObject* owner = nullptr, const QString& name = {});
    ~PrintDialog() override;
    // The printer the dialog sets up (made on first use).
    QPrinter& printer();
    // Offers page numbers (from, to) in the dialog.
    bool PrintRange = false;
    // Shows the dialog; true when the user confirmed. In an offscreen run without a chooser it
    // answers false.
    bool Execute();
    // Replaces the dialog in tests: gets the printer, answers whether to print.
    static void setChooser(std::function<bool(QPrinter&)> chooser);

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace orbek::ui
