/*
 * Builds three modal forms by hand and connects their confirm buttons to rule functions that live
 * elsewhere. The observation editor writes its text to the documents it was given. The other two
 * close through their base class handler, which they call only once their check or update has
 * succeeded; otherwise the message is shown and the dialog stays open. The function at the end
 * wraps the key dialog in a callback, so that a caller can ask for a key knowing just the note
 * number.
 */
#include "edoc/screens/u_edoc_dialogos.h"

#include "frame/u_orbek.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {
using ui::u;
} // namespace

TF_eDocObservacao::TF_eDocObservacao(QWidget* Owner, std::string Tipo, std::vector<double> Documentos, const std::string& Texto,
                                     const std::string& SituacaoPrimeira)
    : TF_DetailGrid5(Owner), tipo_(std::move(Tipo)), documentos_(std::move(Documentos)) {
    setObjectName(QStringLiteral("F_eDocObservacao"));
    setCaption(u("Observações"));
    resize(560, 360);
    // B_Novo comes from the base form; this dialog edits one existing text, so the button is both
    // hidden and disabled.
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    MemoObservacoes = new ui::Memo(this, QStringLiteral("MemoObservacoes"));
    MemoObservacoes->setText(u(Texto));
    // The first selected document's situation decides for the whole selection whether the text can
    // be edited.
    MemoObservacoes->setReadOnly(observacoesSomenteLeitura(SituacaoPrimeira));
    MemoObservacoes->moveCursor(QTextCursor::End);
    formLayout()->addWidget(MemoObservacoes, 1);
}

void TF_eDocObservacao::B_GravaClick(QObject*) {
    // With a read-only text the save button just closes, so nothing is written.
    if (MemoObservacoes->isReadOnly()) {
        Close();
        return;
    }
    // No question is asked when the rule returns none; when it does, anything but Yes leaves the
    // dialog open with the text intact.
    if (const auto pergunta = perguntaObservacoes(tipo_, documentos_.size()))
        if (ui::messageDlg(u(*pergunta), ui::MsgType::Warning, ui::mbYesNo, ui::mrNo, u("Atenção")) != ui::mrYes) return;
    try {
        gravarObservacoes(tipo_, documentos_, MemoObservacoes->Text().toStdString());
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
    Close();
}

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QWidget* Owner) : TFilter5(Owner) {
    setObjectName(QStringLiteral("F_eDocValidaNumeroNota"));
    setCaption(u("Formulário de Confirmação"));
    setPosition(ui::FormPosition::ScreenCenter);
    auto* grupo = new ui::GroupBox(this, QStringLiteral("GroupNumero"), u("Informe o Número da Nota"));
    auto* f = new QFormLayout(grupo);
    edtNumero = new ui::Edit(grupo, QStringLiteral("edtNumero"));
    f->addRow(u("Número"), edtNumero);
    formLayout()->addWidget(grupo);
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(QObject* Sender) {
    // The opener must set v_numero_nota before showing the dialog, since it starts at 0. An empty
    // result means the typed number was accepted.
    if (const auto m = validaNumeroNota(edtNumero->Text().toStdString(), v_numero_nota)) {
        ui::error(u(*m));
        edtNumero->setFocus();
        return;
    }
    TFilter5::SpeedButton2Click(Sender);
}

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget* Owner, std::unique_ptr<BancoNFSeManager> Banco)
    : TFilter(Owner), banco_(std::move(Banco)) {
    setObjectName(QStringLiteral("F_eDocSetaChaveNFSe"));
    setCaption(u("Informe Chave NFSe"));
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    edNFSe = new ui::Edit(corpo, QStringLiteral("edNFSe"));
    edNFSe->setEnabled(false);
    edChave = new ui::Edit(corpo, QStringLiteral("edChave"));
    f->addRow(u("RPS"), edNFSe);
    f->addRow(u("Informe Chave Consultada na Prefeitura"), edChave);
    auto* nota = new ui::Label(corpo, QStringLiteral("lblNota"),
                               u("É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por algum "
                                 "motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras separadas por "
                                 "um hifen, por exemplo: ABCD-XYZW"));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: red"));
    f->addRow(nota);
    formLayout()->addWidget(corpo);
    edChave->OnChange = [this](QObject*) {
        const QString t = edChave->text();
        // setText fires OnChange again; the comparison ends that second call, because the text is
        // then already upper case.
        if (t != t.toUpper()) edChave->setText(t.toUpper());
    };
}

void TF_eDocSetaChaveNFSe::B_OKClick(QObject* Sender) {
    try {
        // Opened at the first OK when no database was handed in, and kept for later attempts.
        // Being inside the try, a failed connection is shown as an error.
        if (!banco_) banco_ = bancoNFSeOdbc();
        const std::string m = aplicarChaveNFSe(*banco_, edChave->Text().toStdString(), edNFSe->Text().toStdString(),
                                               DataHoraServidor());
        ui::information(u(m));
    } catch (const std::invalid_argument& e) {
        // invalid_argument derives from std::exception, so its handler has to come first for the
        // message to appear as a warning.
        ui::warning(u(e.what()));
        return;
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
        return;
    }
    TFilter::B_OKClick(Sender);
}

std::function<void(const std::string&)> pedidoChaveNFSe(QWidget* Owner,
                                                        std::function<std::unique_ptr<BancoNFSeManager>()> Banco) {
    // The callback keeps the bare Owner pointer, so Owner must outlive it. Banco is called at each
    // showing because the dialog takes ownership of the database it receives.
    return [Owner, Banco](const std::string& NumeroNota) {
        auto* d = ui::create<TF_eDocSetaChaveNFSe>(Owner, Banco ? Banco() : nullptr);
        d->edNFSe->setText(u(NumeroNota));
        ui::showModalAndFree(d);
    };
}

} // namespace orbek
