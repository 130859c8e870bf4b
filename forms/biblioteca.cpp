#include "forms/biblioteca.h"

#include "frame/data_module_library.h"
#include "forms/u_erro.h"
#include "frame/u_orbek.h"
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "forms/u_pesquisa_global5.h"
#include "forms/u_pesquisa_global5_report.h"
#include "platform/db/sitios.h"
#include "platform/ui/clock.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"

#include <QPointer>

#include <libpq-fe.h>

namespace orbek {

namespace {

bool g_carregada = false;
bool g_pesquisaGlobal5Report = true;

// Clears a global form variable, then frees its form.
template <class T>
void liberaGlobal(ui::FormRef<T>& global) {
    if (T* form = global) {
        global = nullptr;
        form->Free();
    }
}

QDateTime paraQDateTime(const db::DateTime& d) {
    int ano, mes, dia, hora, minuto, segundo, ms;
    d.decode(ano, mes, dia, hora, minuto, segundo, ms);
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo, ms));
}

} // namespace

void CarregaBiblioteca() {
    if (g_carregada) return;
    g_carregada = true;
    // The global lookup dialogs. TF_PesquisaGlobal5Report is left to the application owner by
    // LibExit, so a load after LibExit keeps the one still alive.
    F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    if (g_pesquisaGlobal5Report && !F_PesquisaGlobal5Report)
        F_PesquisaGlobal5Report = ui::create<TF_PesquisaGlobal5Report>(nullptr);
    F_Erro = ui::create<TF_Erro>(nullptr);
    DataModule_Library = new TDataModule_Library(nullptr);
    ui::setServerTimeSource([] { return paraQDateTime(DataHoraServidor()); });
}

bool BibliotecaCarregada() { return g_carregada; }

void DefinePesquisaGlobal5Report(bool Cria) { g_pesquisaGlobal5Report = Cria; }

void SincronizaBanco(PGconn* Handle) {
    CarregaBiblioteca();
    ui::setExceptionHandler([](QObject* sender, std::exception_ptr erro) {
        if (F_Erro) F_Erro->Translate(sender, erro);
        else std::rethrow_exception(erro);
    });
    db::Database& banco = DataModule_Library->Database1;
    banco.CloseDataSets();
    banco.Close();
    banco.attach(Handle);
    // The audit and site connections of a previous session must not outlive its parameters.
    FechaConexaoAuditoria();
    db::FechaSitios();
    const std::string texto = LeParametrosBDE();
    banco.Close();
    banco.Params().setText(texto);
    banco.attach(Handle);
    bool ok = false;
    const int idioma = QString::fromStdString(banco.Params().Values("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(ok ? idioma : 1);
}

void FinalizaBiblioteca() {
    liberaGlobal(F_PesquisaGlobal);
    liberaGlobal(F_PesquisaGlobal2);
    liberaGlobal(F_PesquisaGlobal5);
    if (TF_Erro* erro = F_Erro) {
        F_Erro = nullptr;
        erro->Free();
    }
    if (TDataModule_Library* dados = DataModule_Library) {
        DataModule_Library = nullptr;
        delete dados;
    }
    FechaConexaoAuditoria();
    db::FechaSitios();
    ui::setExceptionHandler({});
    ui::setServerTimeSource({});
    g_carregada = false;
}

bool RelogiosDivergentes(const QDateTime& Servidor, const QDateTime& Local) {
    constexpr qint64 limite = 3 * 60 * 60 * 1000;  // 0.125 day
    const qint64 diferenca = Servidor.msecsTo(Local);
    return diferenca > limite || diferenca < -limite;
}

void ExibeFormulario(ui::Form* Form, bool Modal) {
    QPointer<ui::Form> form(Form);
    // The form is freed whatever happens before it is shown, a failed clock read included (and,
    // modal, after it closes), so its global variable never keeps a hidden form.
    struct Libera {
        QPointer<ui::Form>& f;
        bool ativa = true;
        ~Libera() {
            if (ativa && f) f->Free();
        }
    } libera{form};
    const QDateTime servidor = ui::serverNow();
    const QDateTime local = ui::workstationNow();
    if (!Modal) {
        libera.ativa = false;  // modeless: the form frees itself by its own close handling
        form->Show();
        return;
    }
    if (RelogiosDivergentes(servidor, local)) {
        ui::messageDlg(QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."),
                       ui::MsgType::Warning, ui::mbOK);
        return;
    }
    form->ShowModal();
}

void AbreTela(const std::function<ui::Form*()>& Cria, bool Modal) {
    ui::guarded(nullptr, [&] {
        CarregaBiblioteca();
        if (!DataModule_Library->Database1.Connected()) DataModule_Library->Conecta();
        ExibeFormulario(Cria(), Modal);
    });
}

void TelaIndisponivel(const QString& Tela) {
    ui::guarded(nullptr, [&] {
        ui::messageDlg(QString::fromUtf8("A tela \"%1\" ainda não está disponível nesta versão da biblioteca.").arg(Tela),
                       ui::MsgType::Information, ui::mbOK);
    });
}

} // namespace orbek
