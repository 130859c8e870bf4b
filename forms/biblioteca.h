#pragma once
// The frame common to the three libraries: the load step, the hand-shake with the host (DBSync),
// the show routine of every screen export and LibExit.
#include "platform/ui/form.h"

#include <QDateTime>

typedef struct pg_conn PGconn;

namespace orbek {

// The load step: creates the lookup dialogs TF_PesquisaGlobal, TF_PesquisaGlobal2,
// TF_PesquisaGlobal5 and (unless switched off) TF_PesquisaGlobal5Report, the error dialog and the
// data module (all owned by the application owner) once. Runs by itself when the library is loaded
// into a running application; every export also runs it when it has not run yet.
void CarregaBiblioteca();
bool BibliotecaCarregada();
// Whether the load step creates TF_PesquisaGlobal5Report (Brevok and Brevok_3 do, Brevok_2 not).
void DefinePesquisaGlobal5Report(bool Cria);

// DBSync: routes unhandled exceptions to TF_Erro.Translate, attaches Database1 to the host's
// handle (borrowed, never closed here), replaces its parameter list by the session rows the host
// wrote (LeParametrosBDE, which deletes them) and sets the language from LANGUAGE (1 when
// missing or not a number). Database errors are raised to the host; a failure while reading the
// rows leaves Database1 attached with its previous parameter list.
void SincronizaBanco(PGconn* Handle);

// LibExit: frees TF_PesquisaGlobal, TF_PesquisaGlobal2, TF_PesquisaGlobal5, the error dialog and
// the data module, in this order, clearing each global before its object is freed (not
// TF_PesquisaGlobal5Report: it goes with the application owner); closes the audit connection.
void FinalizaBiblioteca();

// True when the workstation's clock is more than 0.125 day (3 hours) away from the server's,
// either way; exactly 3 hours still agrees.
bool RelogiosDivergentes(const QDateTime& Servidor, const QDateTime& Local);

// The show routine of every screen export. Reads both clocks. Modal: shows the warning
// "Data/hora do servidor é muito diferente do computador local." instead of the form when the
// clocks disagree, else shows it modally; frees the form in both cases. Modeless: shows the form
// and returns; the form lives on and frees itself by its own close handling.
void ExibeFormulario(ui::Form* Form, bool Modal);

// A screen export: creates the form (application owner) into its global variable and shows it
// with ExibeFormulario. A library not yet handed the host's session logs in by itself first.
// Errors are routed to the library's error handler, never to the host.
void AbreTela(const std::function<ui::Form*()>& Cria, bool Modal);

template <class T>
void AbreTela(ui::FormRef<T>& Global, bool Modal) {
    AbreTela([&Global]() -> ui::Form* {
        Global = ui::create<T>(nullptr);
        return Global;
    }, Modal);
}

// An export whose screen is not part of this build: tells the user so and opens nothing.
void TelaIndisponivel(const QString& Tela);

} // namespace orbek
