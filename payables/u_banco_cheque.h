#pragma once
// The cheque print layout of a bank ("Cheque"): a drawing of a cheque whose six buttons open the
// line-and-column dialog of the item they stand for, with the page's lines and width below. Every
// control is bound to the bank list's current row (F_Banco->DS_MainTable); what is typed stays in
// that row and is stored with the bank.
#include "forms/c_single_form5.h"
#include "platform/ui/data_controls.h"

#include <string>

namespace orbek {

// The line-and-column dialog of one cheque item ("&Ok" and "&Cancela"; both keep what was typed).
class TF_BancoDetalheChequeValores : public ui::Form {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeValores(QWidget* Owner = nullptr);
    ui::SpeedButton *B_Ok, *B_Cancela;
    ui::DBEdit *edtLinha, *edtColuna;

protected:
    // Caption and the two columns the member dialog edits.
    void configura(const QString& Nome, const QString& Titulo, const char* Linha, const char* Coluna);
};

class TF_BancoDetalheChequeExtenso1 : public TF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeExtenso1(QWidget* Owner = nullptr);
};
class TF_BancoDetalheChequeExtenso2 : public TF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeExtenso2(QWidget* Owner = nullptr);
};
class TF_BancoDetalheChequeNominal : public TF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeNominal(QWidget* Owner = nullptr);
};
class TF_BancoDetalheChequeData : public TF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeData(QWidget* Owner = nullptr);
};
class TF_BancoDetalheChequeAno : public TF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeAno(QWidget* Owner = nullptr);
};

class TF_BancoDetalheCheque : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_BancoDetalheCheque(QWidget* Owner = nullptr);
    ui::Button *B_Valor, *B_Extenso1, *B_Extenso2, *B_Nominal, *B_Data, *B_Ano;
    ui::DBEdit *edtQuantidadeLinhas, *edtLargura;
    // Moves the focus through the two edits so that a value being typed reaches the row, then closes.
    void B_SairClick(QObject* Sender) override;
};

} // namespace orbek
