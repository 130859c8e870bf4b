#include "forms/c_print_form.h"

#include "frame/u_orbek_tela.h"

namespace orbek {

TF_Print_Form::TF_Print_Form(QWidget* Owner) : TF_Global_Form(Owner) {
    setObjectName(QStringLiteral("F_Print_Form"));
    preparaFormImpressao(*this);
    B_Visualiza = ToolBar1->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                      QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprime o relatório"));
    ToolButton7 = ToolBar1->addDivider(QStringLiteral("ToolButton7"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));
    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));
    PrintDialog1->PrintRange = true;
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Visualiza1 = PopupMenu1->addItem(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"), QKeySequence(QStringLiteral("Ctrl+L")));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(QStringLiteral("Ctrl+P")));
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);

    OnCreate = ui::handler(this, &TF_Print_Form::FormCreate);
    OnShow = ui::handler(this, &TF_Print_Form::FormShow);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Visualiza->OnClick = ui::handler(this, &TF_Print_Form::B_VisualizaClick);
    B_Imprime->OnClick = ui::handler(this, &TF_Print_Form::B_ImprimeClick);
    B_Sair->OnClick = ui::handler(this, &TF_Print_Form::B_SairClick);
}

TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::FormCreate(QObject*) { guarda_.instala(this, {B_Visualiza, B_Imprime}); }

void TF_Print_Form::FormShow(QObject*) {
    const bool permite = PermiteImprimir();
    B_Imprime->setEnabled(permite);
    B_Visualiza->setEnabled(permite);
}

void TF_Print_Form::FormKeyPress(QObject*, QChar& Key) { ui::enterAsTab(*this, Key, ui::EnterAsTab::Grid); }

void TF_Print_Form::B_VisualizaClick(QObject*) {}

void TF_Print_Form::B_ImprimeClick(QObject*) {}

void TF_Print_Form::B_ConfiguraClick(QObject*) { PrintDialog1->Execute(); }

void TF_Print_Form::B_SairClick(QObject*) { Close(); }

} // namespace orbek
