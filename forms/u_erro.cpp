/*
 * Turns an unhandled exception into something the user can read. Translate picks one of two routes
 * by the message text: TraduzErroBanco fills Memo1 and this dialog is shown, or
 * ListaInconsistencias receives the exception object itself and shows a different form. Memo1 and
 * sMensagemTecnica carry the result of the first route on to the clipboard command, so both have
 * to be filled before the dialog opens.
 */
#include "forms/u_erro.h"

#include "forms/u_processar_contabilizacao_inconsistencia.h"
#include "frame/data_module_library.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>

namespace orbek {

ui::FormRef<TF_Erro> F_Erro;

TF_Erro::TF_Erro(QWidget* Owner) : ui::Form(Owner) {
    setObjectName("F_Erro");
    setBorderStyle(ui::BorderStyle::None);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setStyleSheet("QLabel#Image1 { border: 1px solid rgb(10, 36, 106); background: white; }");
    Image1->lower();

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(16, 16, 48, 48);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new ui::Memo(this, "Memo1");
    Memo1->setGeometry(80, 16, 383, 140);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet("color: navy; background: white;");

    SpeedButton1 = new ui::Button(this, "SpeedButton1", QString::fromUtf8("&OK"));
    SpeedButton1->setGeometry(384, 168, 79, 25);
    SpeedButton1->setFlat(true);
    QFont negrito = SpeedButton1->font();
    negrito.setBold(true);
    SpeedButton1->setFont(negrito);
    SpeedButton1->OnClick = ui::handler(this, &TF_Erro::SpeedButton1Click);

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->addItem("Copiarinformaestcnicas1", QString::fromUtf8("Copiar informações técnicas"),
                                                  {}, ui::handler(this, &TF_Erro::Copiarinformaestcnicas1Click));
    Fechar1 = PopupMenu1->addItem("Fechar1", QString::fromUtf8("Fechar"), QKeySequence(Qt::Key_Return),
                                  ui::handler(this, &TF_Erro::SpeedButton1Click));
    Memo1->setPopupMenu(PopupMenu1);

    Query1 = std::make_unique<db::Query>(db::kDataBaseAlias);
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::SpeedButton1Click(QObject*) { setModalResult(ui::mrOk); }

// Reads Memo1 as it stands, so the result belongs to the last error translated. When no
// translation was found, both sections hold the same text.
QString TF_Erro::InformacoesTecnicas() const {
    const QStringList linhas = {QString::fromUtf8("****** Mensagem Exibida ******"), Memo1->Text(), QString(),
                                QString::fromUtf8("****** Mensagem Técnica ******"), sMensagemTecnica};
    return linhas.join('\n');
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    QApplication::clipboard()->setText(InformacoesTecnicas());
}

void TF_Erro::Translate(QObject*, std::exception_ptr E) {
    const QString mensagem = ui::exceptionMessage(E);
    // The marker is looked for anywhere in the message and is case-sensitive; a message without it
    // takes the ordinary route.
    if (!mensagem.contains(QStringLiteral("CTB_ONLINE"))) {
        TraduzErroBanco(mensagem);
        ShowModal();
        // A lost connection can be opened again here, without leaving the host.
        OfereceReconexao();
        return;
    }
    ListaInconsistencias(E);
}

void TF_Erro::TraduzErroBanco(const QString& Mensagem) {
    // Kept before the query runs, so the technical text is there for the clipboard even if the
    // translation fails.
    sMensagemTecnica = Mensagem;
    QString texto;
    try {
        Query1->Close();
        // Query1 serves each error in turn; without the clear, Add would put a second select after
        // the previous one.
        Query1->SQL().Clear();
        Query1->SQL().Add("select pkg_erro.mensagem_erro(:1) mensagem from dual");
        // The message goes in as a parameter, so quotes inside it cannot break the select.
        Query1->ParamByName("1").setAsString(Mensagem.toStdString());
        Query1->Open();
        if (!Query1->Eof()) texto = QString::fromStdString(Query1->FieldByName("mensagem").asString());
        Query1->Close();
    } catch (...) {
        // The database could not translate (connection lost, session in a failed transaction):
        // the user still sees the error itself rather than the translation's failure.
        texto.clear();
    }
    // No row, a null or blank answer and a failed query all end here with a blank texto, and the
    // raw message is shown instead.
    Memo1->setText(texto.trimmed().isEmpty() ? Mensagem : texto);
}

void TF_Erro::ListaInconsistencias(std::exception_ptr E) {
    // The inconsistencies come with the error (its detail) and are listed on the library's own
    // connection: the statement that failed took its transaction down with it, and a session
    // inside a failed transaction can run nothing more until the host rolls it back.
    std::string notas;
    // The exception is thrown again only to reach its real type: a DatabaseError gives its detail,
    // and with another type notas stays empty and the steps below still run.
    try {
        std::rethrow_exception(E);
    } catch (const db::DatabaseError& e) {
        notas = e.detail();
    } catch (...) {
    }
    db::Database* propria = ConexaoPropria();
    // One connection is chosen here and used for the load, the listing and the cleaning. The rows
    // are tied to a database session, as the DELETE by orbek.id_sessao() shows, so another
    // connection would not find them.
    db::Database& banco = propria ? *propria : db::databaseByAlias(db::kDataBaseAlias);
    banco.execute("CALL pkg_inconsistencia_contabil.grava_inconsistencia($1)", {notas});
    F_ProcessarContabilizacaoInconsistencia = ui::create<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
    // Frees the form before removing the rows its query reads. It runs on both ways out of the try
    // below.
    auto limpa = [&banco] {
        if (F_ProcessarContabilizacaoInconsistencia) F_ProcessarContabilizacaoInconsistencia->Free();
        banco.execute(
            "DO $$BEGIN CALL pkg_inconsistencia_contabil.zera_inconsistencia(); "
            "DELETE FROM orbek_fis.inconsistencia_contabilizacao WHERE sessao = orbek.id_sessao(); END$$");
    };
    try {
        auto& q = *F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        // The form's query is moved to the connection that stored the rows, then closed and opened
        // so that it reads them now.
        q.setDatabase(&banco);
        q.Close();
        q.Open();
        // With nothing to list no window appears, but the cleaning still follows.
        if (!q.IsEmpty()) F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

} // namespace orbek
