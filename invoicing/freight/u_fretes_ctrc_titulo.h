#pragma once
// The window of the title dialog ("Informações para o Título") over its rules
// (TF_Fretes_CTRC_Titulo): the payable group ("Título a Pagar" or "Nota de Entrada") and the
// receivable group "Título a Receber", each code field with its description beside it; the exits
// run the rules and a field they lock is disabled and grey.
#include "invoicing/freight/frete_ctrc_titulo_regras.h"

#include <QDialog>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orbek {

class TF_Fretes_CTRC_Titulo_Janela : public QDialog {
public:
    TF_Fretes_CTRC_Titulo_Janela(TF_Fretes_CTRC_Titulo& Regras, QWidget* Parent = nullptr);

    QGroupBox *GrupoPagar = nullptr, *GrupoReceber = nullptr;
    QLineEdit *ObjetoCustoPagar = nullptr, *ContaPagar = nullptr, *ObjetoCustoReceber = nullptr,
              *EspecieReceber = nullptr, *ContaReceber = nullptr;
    QPlainTextEdit *Observacao = nullptr, *ObservacaoReceber = nullptr;
    QDateTimeEdit *VencimentoPagar = nullptr, *VencimentoReceber = nullptr;
    QLabel* LabelContaReceber = nullptr;

    // OK: the fields into the rules (the caller copies them into the list).
    void B_OKClick();
    // F3 in a code field: its look-up; the chosen code goes into the field and its exit runs.
    void Pesquisa(QLineEdit* Edit);

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    struct Campo {
        QLineEdit* edit;
        QLabel* descricao;
        CampoTitulo* regra;
        TF_Fretes_CTRC_Titulo::CampoPesquisa pesquisa;
        char tipo;
    };
    void mostra();
    void leCampos();
    QLineEdit* campo(QWidget* Pai, class QFormLayout* L, const char* Rotulo, const char* Nome, CampoTitulo& Regra,
                     TF_Fretes_CTRC_Titulo::CampoPesquisa Pesquisa, char Tipo);
    TF_Fretes_CTRC_Titulo& regras_;
    std::vector<Campo> campos_;
    QLabel* vencimentoPagarRotulo_ = nullptr;
};

} // namespace orbek
