#pragma once
// The window of the invoiced-notes screen for an opener that shows it (the host's stand-in of the
// outgoing-invoicing screen): the list, its figures and the screen's buttons, each enabled and
// shown as the screen's rules say; the selection of the grid is the screen's selection.
#include "invoicing/notes/u_nota_faturada.h"
#include "platform/db/data_source.h"
#include "platform/ui/form.h"

#include <functional>
#include <map>
#include <string>

class QLabel;

namespace orbek {

class TF_Faturamento_Nota_Saida;

namespace ui {
class Button;
class DBGrid;
} // namespace ui

class JanelaNotaFaturada : public ui::Form {
    Q_OBJECT
public:
    JanelaNotaFaturada(QWidget* Owner, TelaNotaFaturada& Tela);
    ~JanelaNotaFaturada() override;

    // The outgoing-note record form, created with the window.
    TF_Faturamento_Nota_Saida* Ficha() const { return ficha_; }

private:
    void atualiza();
    void executa(const std::function<void()>& Acao);
    void selecao();

    TelaNotaFaturada& tela_;
    db::DataSource ds_;
    ui::DBGrid* grade_;
    QLabel* rodape_;
    TF_Faturamento_Nota_Saida* ficha_ = nullptr;
    std::map<std::string, ui::Button*> botoes_;
};

// Opens the invoiced notes of a loading list of a company modally (the opener's context read from
// orbek_ven.romaneio on the library's connection).
void AbreNotasFaturadas(double CodigoEmpresa, double SequencialRomaneio);

} // namespace orbek
