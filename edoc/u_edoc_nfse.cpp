// The manager screen's NFS-e page: its service status (the city's service has no status query).
#include "edoc/u_edoc.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QSignalBlocker>

namespace orbek {

void TF_eDoc::consultarStatusNFSe() {
    if (!btnAtualizaStatus->isEnabled()) return;
    btnAtualizaStatus->setEnabled(false);
    lblAmbiente->setText(ui::u("Produção"));
    {
        const QSignalBlocker bloqueio(comboModo);
        comboModo->setItemIndex(0);
    }
    comboModo->setEnabled(false);
    GroupBoxMotivoContingencia->setVisible(false);
    lblSefaz->setText(ui::u("-"));
    lblScan->setText(ui::u("-"));
    TimerAtualizaStatus->stop();
}

void TF_eDoc::gerenciarNFSe(int /*Chave*/) {
    ui::information(ui::u("O gerenciamento de NFS-e ainda não está disponível nesta versão."));
}

} // namespace orbek
