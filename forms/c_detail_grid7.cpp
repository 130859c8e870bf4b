#include "forms/c_detail_grid7.h"

namespace orbek {

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* Owner) : TCF_Global_Form7(Owner) {
    setObjectName(QStringLiteral("CF_DetailGrid7"));
    setCaption(QStringLiteral("CF_DetailGrid7"));
    setBorderIcons(true, true, false);
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    B_Grava = ToolBar1->addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    Template_Separator2 = ToolBar1->addDivider(QStringLiteral("Template_Separator2"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    Detail_PopupMenu = new ui::PopupMenu(this, QStringLiteral("Detail_PopupMenu"));
    Novo1 = Detail_PopupMenu->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = Detail_PopupMenu->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = Detail_PopupMenu->addSeparatorItem(QStringLiteral("N1"));
    Sair1 = Detail_PopupMenu->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    setPopupMenu(Detail_PopupMenu);
    Child_PopupMenu = new ui::PopupMenu(this, QStringLiteral("Child_PopupMenu"));
    Adiciona1 = Child_PopupMenu->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                                         QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Modifica1 = Child_PopupMenu->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                         QKeySequence(Qt::CTRL | Qt::Key_Return));
    Exclui1 = Child_PopupMenu->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Delete));

    B_Novo->OnClick = ui::handler(this, &TCF_DetailGrid7::B_NovoClick);
    B_Sair->OnClick = ui::handler(this, &TCF_DetailGrid7::B_SairClick);
    Novo1->OnClick = ui::handler(this, &TCF_DetailGrid7::B_Novo2Click);
    Grava1->OnClick = ui::handler(this, &TCF_DetailGrid7::B_Grava2Click);
}

void TCF_DetailGrid7::B_NovoClick(QObject* Sender) {
    if (OnShow) OnShow(Sender);
}

void TCF_DetailGrid7::B_Novo2Click(QObject*) {
    B_Novo->Click();
}

void TCF_DetailGrid7::B_Grava2Click(QObject*) {
    B_Grava->Click();
}

void TCF_DetailGrid7::B_SairClick(QObject*) {
    Close();
}

} // namespace orbek
