/*
 * Asks for a print queue and a number of copies, either through a modal dialog or through an
 * installed chooser function. Both routes work on the same SetupChoice, which the caller fills
 * with the queues and the starting values and reads back after Imprimir. A preview request is
 * served by the caller's callback without ending the question. The chooser is looked at first, so
 * it also answers in an offscreen run, where the dialog itself is never opened.
 */
#include "platform/textprint/setup_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace orbek::textprint {
namespace {

std::function<SetupAnswer(SetupChoice&)>& setupChooser() {
    static std::function<SetupAnswer(SetupChoice&)> f;
    return f;
}

// Leaves the choice untouched unless the user accepts. `preview` must hold a callable, since the
// button calls it without a check.
SetupAnswer runSetupDialog(SetupChoice& choice, const std::function<void()>& preview, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("RdprintSetup"));
    dialog.setWindowTitle(QStringLiteral("Rdprint Setup"));

    auto* queueBox = new QComboBox(&dialog);
    queueBox->setObjectName(QStringLiteral("CB_Impressora"));
    for (const std::string& q : choice.queues)
        queueBox->addItem(QString::fromStdString(q));
    const int current = queueBox->findText(QString::fromStdString(choice.queue));
    // A queue that is no longer offered, or an empty one, falls back to the first entry.
    queueBox->setCurrentIndex(current >= 0 ? current : 0);
    auto* copiesBox = new QSpinBox(&dialog);
    copiesBox->setObjectName(QStringLiteral("SE_Copias"));
    copiesBox->setRange(1, 999);
    // The range set above also caps the value: 0 copies shows as 1, and 5000 as 999.
    copiesBox->setValue(std::max(1, choice.copies));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Impressora:"), queueBox);
    form->addRow(QStringLiteral("Cópias:"), copiesBox);

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, &dialog);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* previewButton = addButton("B_Visualizar", QStringLiteral("Visualizar"));
    QPushButton* printButton = addButton("B_Imprimir", QStringLiteral("Imprimir"));
    QPushButton* cancelButton = addButton("B_Cancelar", QStringLiteral("Cancelar"));
    printButton->setDefault(true);
    // With no queue to pick, only preview and cancel remain usable.
    printButton->setEnabled(queueBox->count() > 0);
    // The capture by reference holds because exec() returns before the locals go away. The slot
    // does not close the dialog, so the user comes back to the same entries after the preview.
    QObject::connect(previewButton, &QPushButton::clicked, &dialog, [&] { preview(); });
    QObject::connect(printButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);

    if (dialog.exec() != QDialog::Accepted || queueBox->count() == 0)
        return SetupAnswer::Cancelar;
    // Written back only here, after acceptance, so a cancelled dialog cannot alter the caller's
    // queue or copies.
    choice.queue = queueBox->currentText().toStdString();
    choice.copies = copiesBox->value();
    return SetupAnswer::Imprimir;
}

} // namespace

void setSetupChooser(std::function<SetupAnswer(SetupChoice&)> chooser) { setupChooser() = std::move(chooser); }

SetupAnswer askSetup(SetupChoice& choice, const std::function<void()>& preview, QWidget* parent) {
    if (setupChooser()) {
        // The same choice goes into each round, so changes made before a Visualizar are still
        // there in the next one. A chooser that keeps answering Visualizar never gets out of this
        // loop.
        for (;;) {
            const SetupAnswer answer = setupChooser()(choice);
            if (answer != SetupAnswer::Visualizar)
                return answer;
            preview();
        }
    }
    // A modal dialog would wait here for an answer nobody can give.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("orbek: text print set-up in an offscreen run, cancelled");
        return SetupAnswer::Cancelar;
    }
    return runSetupDialog(choice, preview, parent);
}

} // namespace orbek::textprint
