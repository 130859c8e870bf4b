#pragma once
// The print set-up dialog of the text-mode printer ("Rdprint Setup"): the print queue among the
// system's queues, the number of copies, and "Visualizar", "Imprimir", "Cancelar". Tests replace
// the dialog with a chooser that scripts the answers.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace orbek::textprint {

enum class SetupAnswer { Imprimir, Visualizar, Cancelar };

struct SetupChoice {
    std::vector<std::string> queues;  // offered
    std::string queue;                // chosen
    int copies = 1;
};

// Asks until the user prints or cancels; every "Visualizar" runs `preview` and the dialog stays.
// Answers Imprimir (with the choice filled in) or Cancelar. In an offscreen run without a
// chooser it cancels.
SetupAnswer askSetup(SetupChoice& choice, const std::function<void()>& preview, QWidget* parent = nullptr);

// Replaces the dialog: called with the choice (it may change queue and copies) until it answers
// Imprimir or Cancelar. An empty function restores the dialog.
void setSetupChooser(std::function<SetupAnswer(SetupChoice&)> chooser);

} // namespace orbek::textprint
